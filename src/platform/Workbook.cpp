#include "platform/Workbook.h"

#include "platform/Shell.h"
#include "platform/Xls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <memory>
#include <tuple>

namespace platform {

namespace {

constexpr int MaxRows = LXW_ROW_MAX;
constexpr int MaxCols = LXW_COL_MAX;
constexpr int MaxText = 32767;             // characters a cell holds
constexpr double MaxWidth = 255;           // widest column a spreadsheet allows

bool inside(int row, int col)
{
    return row >= 1 && row <= MaxRows && col >= 1 && col <= MaxCols;
}

bool isMidnight(const QDateTime& value)
{
    return value.time() == QTime(0, 0);
}

const char* dateFormat(const QDateTime& value)
{
    return isMidnight(value) ? "m/d/yyyy" : "m/d/yyyy h:mm";
}

}  // namespace

// ------------------------------------------------------------ WorkbookSheet

WorkbookSheet::WorkbookSheet(const QString& name) : name_(name) {}

WorkbookSheet::Cell* WorkbookSheet::cellAt(int row, int col)
{
    if (!inside(row, col))
        return nullptr;
    if (rows_.size() < static_cast<size_t>(row))
        rows_.resize(static_cast<size_t>(row));
    std::vector<Cell>& cells = rows_[static_cast<size_t>(row - 1)];
    if (cells.size() < static_cast<size_t>(col))
        cells.resize(static_cast<size_t>(col));
    return &cells[static_cast<size_t>(col - 1)];
}

const WorkbookSheet::Cell* WorkbookSheet::cellAt(int row, int col) const
{
    if (row < 1 || col < 1 || static_cast<size_t>(row) > rows_.size())
        return nullptr;
    const std::vector<Cell>& cells = rows_[static_cast<size_t>(row - 1)];
    if (static_cast<size_t>(col) > cells.size())
        return nullptr;
    return &cells[static_cast<size_t>(col - 1)];
}

void WorkbookSheet::setText(int row, int col, const QString& text)
{
    if (text.isEmpty()) {
        clear(row, col);
        return;
    }
    if (Cell* cell = cellAt(row, col))
        *cell = Cell{text.left(MaxText), 0, CellKind::Text};
}

void WorkbookSheet::setNumber(int row, int col, double value)
{
    if (!std::isfinite(value)) {  // a spreadsheet has no such numbers
        clear(row, col);
        return;
    }
    if (Cell* cell = cellAt(row, col))
        *cell = Cell{QString(), value, CellKind::Number};
}

void WorkbookSheet::setDateTime(int row, int col, const QDateTime& value)
{
    if (!value.isValid()) {
        clear(row, col);
        return;
    }
    // Spreadsheet dates run from 1900 to 9999; others stay readable as text.
    if (value.date().year() < 1900 || value.date().year() > 9999) {
        setText(row, col, value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return;
    }
    if (Cell* cell = cellAt(row, col))
        *cell = Cell{value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), 0, CellKind::DateTime};
}

void WorkbookSheet::setValue(int row, int col, const QVariant& value)
{
    if (value.isNull() || !value.isValid()) {
        clear(row, col);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        setNumber(row, col, value.toDouble());
        return;
    case QMetaType::QDateTime:
        setDateTime(row, col, value.toDateTime());
        return;
    case QMetaType::QDate:
        setDateTime(row, col, value.toDate().startOfDay());
        return;
    default:
        setText(row, col, value.toString());
    }
}

void WorkbookSheet::clear(int row, int col)
{
    if (row < 1 || col < 1 || static_cast<size_t>(row) > rows_.size())
        return;
    std::vector<Cell>& cells = rows_[static_cast<size_t>(row - 1)];
    if (static_cast<size_t>(col) <= cells.size())
        cells[static_cast<size_t>(col - 1)] = Cell{};
}

void WorkbookSheet::setRowBold(int row, bool bold)
{
    if (inside(row, 1))
        rowStyles_[row].bold = bold;
}

void WorkbookSheet::setRowColor(int row, quint32 rgb)
{
    if (!inside(row, 1))
        return;
    rowStyles_[row].colored = true;
    rowStyles_[row].color = rgb & 0xFFFFFF;
}

int WorkbookSheet::rowCount() const
{
    for (size_t r = rows_.size(); r > 0; --r) {
        for (const Cell& cell : rows_[r - 1]) {
            if (cell.kind != CellKind::Empty)
                return static_cast<int>(r);
        }
    }
    return 0;
}

int WorkbookSheet::columnCount() const
{
    size_t last = 0;
    for (const std::vector<Cell>& cells : rows_) {
        for (size_t c = cells.size(); c > last; --c) {
            if (cells[c - 1].kind != CellKind::Empty) {
                last = c;
                break;
            }
        }
    }
    return static_cast<int>(last);
}

WorkbookSheet::CellKind WorkbookSheet::kind(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    return cell ? cell->kind : CellKind::Empty;
}

QString WorkbookSheet::shownText(const Cell& cell)
{
    switch (cell.kind) {
    case CellKind::Number:
        return plainDecimal(cell.number);
    case CellKind::Text:
    case CellKind::DateTime:
        return cell.text;
    case CellKind::Empty:
        break;
    }
    return {};
}

QString WorkbookSheet::text(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    return cell ? shownText(*cell) : QString();
}

double WorkbookSheet::number(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    return cell && cell->kind == CellKind::Number ? cell->number : 0;
}

QDateTime WorkbookSheet::dateTime(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    if (!cell || cell->kind != CellKind::DateTime)
        return {};
    return QDateTime::fromString(cell->text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool WorkbookSheet::isBold(int row) const
{
    const auto it = rowStyles_.find(row);
    return it != rowStyles_.end() && it->second.bold;
}

bool WorkbookSheet::hasRowColor(int row) const
{
    const auto it = rowStyles_.find(row);
    return it != rowStyles_.end() && it->second.colored;
}

quint32 WorkbookSheet::rowColor(int row) const
{
    const auto it = rowStyles_.find(row);
    return it != rowStyles_.end() && it->second.colored ? it->second.color : 0;
}

double WorkbookSheet::columnWidth(int col) const
{
    // What autofit would give: the longest shown line of the column in
    // characters, a little more for bold, plus a margin.
    double widest = 0;
    bool any = false;
    for (size_t r = 0; r < rows_.size(); ++r) {
        const std::vector<Cell>& cells = rows_[r];
        if (col < 1 || static_cast<size_t>(col) > cells.size())
            continue;
        const Cell& cell = cells[static_cast<size_t>(col - 1)];
        if (cell.kind == CellKind::Empty)
            continue;
        any = true;
        qsizetype length = 0;
        if (cell.kind == CellKind::DateTime) {
            // "12/31/2024", or "12/31/2024 23:59" with a time
            length = cell.text.endsWith(QLatin1String(" 00:00:00")) ? 10 : 16;
        } else {
            const QString shown = shownText(cell);
            for (const QStringView line : QStringView(shown).split(QLatin1Char('\n')))
                length = std::max(length, line.size());
        }
        const double factor = isBold(static_cast<int>(r + 1)) ? 1.1 : 1.0;
        widest = std::max(widest, double(length) * factor);
    }
    if (!any)
        return 0;
    return std::min(MaxWidth, std::ceil((widest + 1.5) * 4) / 4);
}

// ----------------------------------------------------------------- Workbook

Workbook::Workbook(const QString& fileName)
{
    // Only a plain file name: the name can never lead out of the folder.
    QString name = QFileInfo(QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
        name = QStringLiteral("Book1");
    fileName_ = name;
}

WorkbookSheet& Workbook::addSheet(const QString& name)
{
    QString clean;
    for (const QChar ch : name) {
        static const QString refused = QStringLiteral("[]:*?/\\");
        clean += refused.contains(ch) || ch.category() == QChar::Other_Control ? QLatin1Char('_') : ch;
    }
    while (clean.startsWith(QLatin1Char('\'')))
        clean.remove(0, 1);
    clean = clean.left(31);
    while (clean.endsWith(QLatin1Char('\'')))
        clean.chop(1);
    if (clean.trimmed().isEmpty())
        clean = QStringLiteral("Sheet%1").arg(sheets_.size() + 1);
    const QString base = clean;
    for (int n = 2; sheet(clean); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        clean = base.left(31 - suffix.size()) + suffix;
    }
    sheets_.emplace_back(clean);
    return sheets_.back();
}

const WorkbookSheet* Workbook::sheet(const QString& name) const
{
    for (const WorkbookSheet& s : sheets_) {
        if (s.name().compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

namespace {

// Formats belong to the workbook being written; one per combination in use.
class Formats {
public:
    explicit Formats(lxw_workbook* workbook) : workbook_(workbook) {}

    // numberFormat: nullptr for the general format.
    lxw_format* get(bool bold, bool colored, quint32 color, const char* numberFormat)
    {
        if (!bold && !colored && !numberFormat)
            return nullptr;
        const auto key = std::make_tuple(bold, colored ? color : 0x1000000u,
                                         std::string(numberFormat ? numberFormat : ""));
        auto it = cache_.find(key);
        if (it != cache_.end())
            return it->second;
        lxw_format* format = workbook_add_format(workbook_);
        if (format) {
            if (bold)
                format_set_bold(format);
            if (colored)
                format_set_font_color(format, color);
            if (numberFormat)
                format_set_num_format(format, numberFormat);
        }
        cache_.emplace(key, format);
        return format;
    }

private:
    lxw_workbook* workbook_;
    std::map<std::tuple<bool, quint32, std::string>, lxw_format*> cache_;
};

}  // namespace

bool Workbook::save(const QString& path)
{
    error_.clear();
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(file.constData());
    if (!workbook) {
        error_ = QStringLiteral("Cannot create the workbook \"%1\"").arg(path);
        return false;
    }
    Formats formats(workbook);

    std::deque<WorkbookSheet> fallback;
    const std::deque<WorkbookSheet>& sheets = sheets_.empty() ? fallback : sheets_;
    if (sheets_.empty())
        fallback.emplace_back(QStringLiteral("Sheet1"));

    for (const WorkbookSheet& sheet : sheets) {
        const QByteArray sheetName = sheet.name().toUtf8();
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheetName.constData());
        if (!worksheet) {
            error_ = QStringLiteral("Cannot add the sheet \"%1\"").arg(sheet.name());
            break;
        }
        // Row styles reach the empty cells of the row too.
        for (const auto& [row, style] : sheet.rowStyles_) {
            if (lxw_format* format = formats.get(style.bold, style.colored, style.color, nullptr))
                worksheet_set_row(worksheet, static_cast<lxw_row_t>(row - 1), LXW_DEF_ROW_HEIGHT, format);
        }
        for (size_t r = 0; r < sheet.rows_.size() && error_.isEmpty(); ++r) {
            const int row = static_cast<int>(r + 1);
            const auto styleIt = sheet.rowStyles_.find(row);
            const WorkbookSheet::RowStyle style =
                styleIt != sheet.rowStyles_.end() ? styleIt->second : WorkbookSheet::RowStyle{};
            const std::vector<WorkbookSheet::Cell>& cells = sheet.rows_[r];
            for (size_t c = 0; c < cells.size(); ++c) {
                const WorkbookSheet::Cell& cell = cells[c];
                const auto xr = static_cast<lxw_row_t>(r);
                const auto xc = static_cast<lxw_col_t>(c);
                lxw_error rc = LXW_NO_ERROR;
                switch (cell.kind) {
                case WorkbookSheet::CellKind::Empty:
                    break;
                case WorkbookSheet::CellKind::Text: {
                    const QByteArray utf8 = cell.text.toUtf8();
                    rc = worksheet_write_string(worksheet, xr, xc, utf8.constData(),
                                                formats.get(style.bold, style.colored, style.color, nullptr));
                    break;
                }
                case WorkbookSheet::CellKind::Number: {
                    // Whole amounts in full ("1250000000000", not 1.25E+12).
                    const bool whole = std::floor(cell.number) == cell.number;
                    rc = worksheet_write_number(
                        worksheet, xr, xc, cell.number,
                        formats.get(style.bold, style.colored, style.color, whole ? "0" : nullptr));
                    break;
                }
                case WorkbookSheet::CellKind::DateTime: {
                    const QDateTime value = sheet.dateTime(row, static_cast<int>(c + 1));
                    lxw_datetime when{value.date().year(), value.date().month(), value.date().day(),
                                      value.time().hour(), value.time().minute(),
                                      double(value.time().second())};
                    rc = worksheet_write_datetime(
                        worksheet, xr, xc, &when,
                        formats.get(style.bold, style.colored, style.color, dateFormat(value)));
                    break;
                }
                }
                if (rc != LXW_NO_ERROR) {
                    error_ = QStringLiteral("Cannot write cell %1,%2 of \"%3\": %4")
                                 .arg(row).arg(c + 1).arg(sheet.name(), QString::fromUtf8(lxw_strerror(rc)));
                    break;
                }
            }
        }
        const int columns = sheet.columnCount();
        for (int col = 1; col <= columns && error_.isEmpty(); ++col) {
            const double width = sheet.columnWidth(col);
            if (width > 0)
                worksheet_set_column(worksheet, static_cast<lxw_col_t>(col - 1),
                                     static_cast<lxw_col_t>(col - 1), width, nullptr);
        }
        if (!error_.isEmpty())
            break;
    }

    // The file is written only now; a failure here leaves no usable file.
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR && error_.isEmpty())
        error_ = QStringLiteral("Cannot write the workbook \"%1\": %2")
                     .arg(path, QString::fromUtf8(lxw_strerror(closed)));
    if (!error_.isEmpty()) {
        QFile::remove(path);
        return false;
    }
    path_ = path;
    return true;
}

namespace {
struct Recording {
    bool enabled = false;
    std::vector<Workbook> shown;
};

Recording& recording()
{
    static Recording r;
    return r;
}
}  // namespace

bool Workbook::show()
{
    if (recording().enabled) {
        recording().shown.push_back(*this);
        return true;
    }
    // A folder of its own each time: a workbook still open in the
    // spreadsheet program is never overwritten by the next export.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tulmira-workbook-XXXXXX"));
    if (!folder.isValid()) {
        error_ = QStringLiteral("Cannot make a temporary folder: %1").arg(folder.errorString());
        return false;
    }
    folder.setAutoRemove(false);
    if (!save(folder.filePath(fileName_ + QStringLiteral(".xlsx")))) {
        QDir(folder.path()).removeRecursively();
        return false;
    }
    openFile(path_);
    return true;
}

void WorkbookRecorder::enable() { recording() = Recording{true, {}}; }
void WorkbookRecorder::disable() { recording() = Recording{}; }
bool WorkbookRecorder::enabled() { return recording().enabled; }
void WorkbookRecorder::clear() { recording().shown.clear(); }
int WorkbookRecorder::count() { return static_cast<int>(recording().shown.size()); }
const Workbook* WorkbookRecorder::last()
{
    return recording().shown.empty() ? nullptr : &recording().shown.back();
}

}  // namespace platform
