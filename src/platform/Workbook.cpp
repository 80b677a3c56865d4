/*
 * Builds .xlsx files through libxlsxwriter in two ways. Workbook keeps its sheets in memory, where
 * cells can be read back and changed until save() writes them; WorkbookStream passes cells on as
 * they come, so its rows must arrive in ascending order. Both share the date checks, the width
 * estimate and the Formats cache. Both end in show(), which writes into a fresh temporary folder
 * and opens the file, or keeps the workbook in memory while recording is on. Callers count rows
 * and columns from 1, the library from 0.
 */
#include "platform/Workbook.h"

#include "platform/Clock.h"
#include "platform/Shell.h"
#include "platform/StoredDate.h"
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

// The library's limits are counts, and positions here start at 1, so the limit itself is still a
// usable row or column.
constexpr int MaxRows = LXW_ROW_MAX;
constexpr int MaxCols = LXW_COL_MAX;
constexpr int MaxText = 32767;             // characters a cell holds
constexpr double MaxWidth = 255;           // widest column a spreadsheet allows

bool inside(int row, int col)
{
    return row >= 1 && row <= MaxRows && col >= 1 && col <= MaxCols;
}

// Dates show in the short date form; the time stays in the value.
constexpr const char* DateFormat = "m/d/yyyy";
// Or, where a list shows the time of day, with it.
constexpr const char* DateTimeFormat = "m/d/yyyy h:mm:ss AM/PM";
// Characters "12/31/2024" and "12/31/2024 12:59:59 PM" take.
constexpr qsizetype DateLength = 10;
constexpr qsizetype DateTimeLength = 22;

// Midnight counts as no time: a value at 00:00:00 shows as a date alone even where the time was
// asked for.
bool hasTime(const WorkbookDateTime& v) { return v.hour != 0 || v.minute != 0 || v.second != 0; }
// What the message says when no program opens a written workbook.
const QString WrittenIntro = QStringLiteral("File workbook telah disimpan di:");
// Whole amounts in full ("1250000000000", not 1.25E+12).
constexpr const char* WholeFormat = "0";

// The widest line of a text, in characters.
qsizetype longestLine(QStringView text)
{
    if (!text.contains(QLatin1Char('\n')))
        return text.size();
    // Line breaks themselves take no width: "ab\ncdef" measures 4.
    qsizetype longest = 0;
    for (const QStringView line : text.split(QLatin1Char('\n')))
        longest = std::max(longest, line.size());
    return longest;
}

// Characters a number takes as the sheet shows it.
qsizetype numberLength(double value)
{
    // The limit keeps the cast to long long in range. -1250 has four digits and a sign, so it
    // measures 5; fractions and larger numbers are measured from their decimal text.
    if (std::floor(value) == value && std::fabs(value) < 1e15) {
        auto whole = static_cast<long long>(std::fabs(value));
        qsizetype digits = 1;
        while (whole >= 10) {
            whole /= 10;
            ++digits;
        }
        return digits + (value < 0 ? 1 : 0);
    }
    return plainDecimal(value).size();
}

// What autofit would give: the longest shown line of the column in
// characters, a little more for bold.
double shownWidth(qsizetype length, bool bold) { return double(length) * (bold ? 1.1 : 1.0); }

// The width a column gets from its widest shown text, with a margin.
double columnWidthFor(double widest) { return std::min(MaxWidth, std::ceil((widest + 1.5) * 4) / 4); }

// Both writers ask this to choose between a date cell and plain text.
bool dateInRange(const WorkbookDateTime& v) { return v.year >= 1900 && v.year <= 9999; }

// Gives the 19 characters of kStoredDateTimeForm: ten for the day, a blank and eight for the time.
// dateTime() and save() parse this text back, so the forms must stay in step.
QString storedText(const WorkbookDateTime& v)
{
    QString text;
    text.reserve(19);
    appendStoredDay(text, v.year, v.month, v.day);
    text += QLatin1Char(' ');
    appendTwoDigits(text, v.hour);
    text += QLatin1Char(':');
    appendTwoDigits(text, v.minute);
    text += QLatin1Char(':');
    appendTwoDigits(text, v.second);
    return text;
}

lxw_datetime toLxw(const WorkbookDateTime& v)
{
    return lxw_datetime{v.year, v.month, v.day, v.hour, v.minute, double(v.second)};
}

}  // namespace

namespace {

char16_t unitOf(QChar c) { return c.unicode(); }
// Going through unsigned char keeps a byte above 127 from being sign-extended into an unrelated
// code unit.
char16_t unitOf(char c) { return static_cast<unsigned char>(c); }

// By hand: an export reads one date per row, a list shows one per row, and
// a QDateTime would look up the local time zone every time.
template <class Text>
bool readStored(Text t, WorkbookDateTime* value, bool withT)
{
    // Answers -1 when a character is not a digit. No range check below accepts -1, so a bad
    // character needs no test of its own.
    const auto number = [&](qsizetype from, qsizetype count) {
        int n = 0;
        for (qsizetype i = from; i < from + count; ++i) {
            const char16_t c = unitOf(t[i]);
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    // Just a day or a day with its time. Fixing the length first also keeps the fixed positions
    // read below inside the text.
    if (t.size() != 10 && t.size() != 19)
        return false;
    if (unitOf(t[4]) != u'-' || unitOf(t[7]) != u'-')
        return false;
    // Filled apart and handed over at the end, so a refused text leaves the caller's value
    // untouched.
    WorkbookDateTime v;
    v.year = number(0, 4);
    v.month = number(5, 2);
    v.day = number(8, 2);
    if (t.size() == 19) {
        const char16_t between = unitOf(t[10]);
        // The blank is accepted in any case, the "T" of ISO 8601 when withT is set.
        if ((between != u' ' && (!withT || between != u'T')) || unitOf(t[13]) != u':' || unitOf(t[16]) != u':')
            return false;
        v.hour = number(11, 2);
        v.minute = number(14, 2);
        v.second = number(17, 2);
        if (v.hour < 0 || v.hour > 23 || v.minute < 0 || v.minute > 59 || v.second < 0 || v.second > 59)
            return false;
    }
    // Checks the calendar as well as the digits: "2025-02-29" is refused, "2024-02-29" is
    // accepted.
    if (v.year < 0 || !QDate::isValid(v.year, v.month, v.day))
        return false;
    *value = v;
    return true;
}

}  // namespace

// Text takes either separator; the byte overload leaves that choice to its caller.
bool readStoredDateTime(QStringView text, WorkbookDateTime* value) { return readStored(text, value, true); }

bool readStoredDateTime(QByteArrayView text, WorkbookDateTime* value, bool withT)
{
    return readStored(text, value, withT);
}

// ------------------------------------------------------------ WorkbookSheet

WorkbookSheet::WorkbookSheet(const QString& name) : name_(name) {}

// Grows the sheet as far as the cell asked for and answers nullptr outside the sheet's limits.
// Rows have lengths of their own: cellAt(3, 2) on an empty sheet makes three rows, two of them
// without cells and the third with two. A later call may move the cells as it grows, so the
// pointer is for immediate use.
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

// Reading does not grow the sheet. A place beyond the stored rows or cells gives nullptr, which
// the readers below treat as an empty cell.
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
        // Clearing instead of storing an empty text keeps such cells out of rowCount(),
        // columnCount() and the written file.
        clear(row, col);
        return;
    }
    // Longer text is cut to what a cell can hold, since the library refuses longer strings and
    // save() would then fail as a whole.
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
    const QDate d = value.date();
    const QTime t = value.time();
    // Milliseconds are dropped here; the stored form ends at whole seconds.
    setDateTime(row, col, WorkbookDateTime{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()});
}

void WorkbookSheet::setDateTime(int row, int col, const WorkbookDateTime& value, bool showTime)
{
    // Spreadsheet dates run from 1900 to 9999; others stay readable as text.
    if (!dateInRange(value)) {
        // 1899-12-30 at midnight, for example, becomes the text "1899-12-30 00:00:00", and kind()
        // answers Text for it.
        setText(row, col, storedText(value));
        return;
    }
    // The cell keeps the date as text, with the full time even when it is not shown; showTime
    // merely chooses the display format and the column width.
    if (Cell* cell = cellAt(row, col))
        *cell = Cell{storedText(value), 0, CellKind::DateTime, showTime && hasTime(value)};
}

void WorkbookSheet::setValue(int row, int col, const QVariant& value)
{
    // A database NULL arrives as a null variant and empties the cell, rather than becoming 0 or an
    // empty text.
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
        // Spreadsheet numbers are doubles, so whole values are exact up to 2 to the power of 53.
        setNumber(row, col, value.toDouble());
        return;
    case QMetaType::QDateTime:
        setDateTime(row, col, value.toDateTime());
        return;
    case QMetaType::QDate:
        setDateTime(row, col, value.toDate().startOfDay());
        return;
    default:
        // Other types go in as their text, a bool as "true" or "false". A type without a text form
        // gives an empty string, which clears the cell.
        setText(row, col, value.toString());
    }
}

// Resets the cell without shrinking or growing the storage. Empty cells can therefore remain at
// the end of a row, which is why the counts below look at kinds and not at sizes.
void WorkbookSheet::clear(int row, int col)
{
    if (row < 1 || col < 1 || static_cast<size_t>(row) > rows_.size())
        return;
    std::vector<Cell>& cells = rows_[static_cast<size_t>(row - 1)];
    if (static_cast<size_t>(col) <= cells.size())
        cells[static_cast<size_t>(col - 1)] = Cell{};
}

// Styles are kept by row number apart from the cells, so a row can be styled before it has cells,
// or without having any.
void WorkbookSheet::setRowBold(int row, bool bold)
{
    if (inside(row, 1))
        rowStyles_[row].bold = bold;
}

void WorkbookSheet::setRowColor(int row, quint32 rgb)
{
    if (!inside(row, 1))
        return;
    // A flag of its own, because black is colour 0 and must differ from no colour.
    rowStyles_[row].colored = true;
    // Just the 24 colour bits stay; Formats relies on this for its "no colour" mark.
    rowStyles_[row].color = rgb & 0xFFFFFF;
}

int WorkbookSheet::rowCount() const
{
    // Searched from the end, so empty rows after the last filled one do not count while gaps
    // before it do.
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
        // Looks just at columns beyond the best so far. If one row ends at column 3, the next is
        // searched from its end down to column 4 and can only raise the result.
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
    // Text, dates and empty cells also give 0; kind() tells them from a real zero.
    return cell && cell->kind == CellKind::Number ? cell->number : 0;
}

QDateTime WorkbookSheet::dateTime(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    if (!cell || cell->kind != CellKind::DateTime)
        return {};
    // Parsed on each call from the text that storedText() made.
    return QDateTime::fromString(cell->text, kStoredDateTimeForm);
}

bool WorkbookSheet::showsTime(int row, int col) const
{
    const Cell* cell = cellAt(row, col);
    return cell && cell->kind == CellKind::DateTime && cell->showTime;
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
    // 0 stands for black as well as for no colour; hasRowColor() tells which.
    return it != rowStyles_.end() && it->second.colored ? it->second.color : 0;
}

// Measures the filled cells of the column, with bold rows a tenth wider, and answers 0 when there
// are none. A bold text of 12 characters counts 13.2; the margin makes it 14.7, rounded up to the
// next quarter: 14.75.
double WorkbookSheet::columnWidth(int col) const
{
    double widest = 0;
    bool any = false;
    for (size_t r = 0; r < rows_.size(); ++r) {
        const std::vector<Cell>& cells = rows_[r];
        if (col < 1 || static_cast<size_t>(col) > cells.size())
            continue;
        const Cell& cell = cells[static_cast<size_t>(col - 1)];
        qsizetype length = 0;
        switch (cell.kind) {
        case CellKind::Empty:
            // This continues the row loop, not the switch, so an empty cell leaves "any" unset.
            continue;
        case CellKind::DateTime:
            // Dates are measured by their longest shown form, not by the stored text, which is 19
            // characters long whatever is shown.
            length = cell.showTime ? DateTimeLength : DateLength;
            break;
        case CellKind::Number:
            length = numberLength(cell.number);
            break;
        case CellKind::Text:
            length = longestLine(cell.text);
            break;
        }
        any = true;
        // rows_ counts from 0 and the row styles from 1.
        widest = std::max(widest, shownWidth(length, isBold(static_cast<int>(r + 1))));
    }
    return any ? columnWidthFor(widest) : 0;
}

// ----------------------------------------------------------------- Workbook

Workbook::Workbook(const QString& fileName)
{
    // Only a plain file name: the name can never lead out of the folder.
    QString name = QFileInfo(QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    // A path ending in a slash leaves no name, and the dots would mean a folder. "C:\reports\June"
    // has become "June" by now and passes.
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
        name = QStringLiteral("Book1");
    fileName_ = name;
}

QString Workbook::nameFor(const QString& what)
{
    // For "Sales" on 5 March 2026 at 14:05 this gives "Sales-20260305-1405". Two exports in the
    // same minute share the name; show() keeps them apart by folder.
    return what + QLatin1Char('-') + now().toString(QStringLiteral("yyyyMMdd-HHmm"));
}

// Makes the name acceptable to a spreadsheet: none of the refused characters, no apostrophe at
// either end, at most 31 characters, and unique in the workbook. The answered name can therefore
// differ from the one asked for, so callers should keep the reference.
WorkbookSheet& Workbook::addSheet(const QString& name)
{
    QString clean;
    for (const QChar ch : name) {
        static const QString refused = QStringLiteral("[]:*?/\\");
        clean += refused.contains(ch) || ch.category() == QChar::Other_Control ? QLatin1Char('_') : ch;
    }
    while (clean.startsWith(QLatin1Char('\'')))
        clean.remove(0, 1);
    // Cut before the trailing apostrophes are removed, because the cut can bring one to the end.
    clean = clean.left(31);
    while (clean.endsWith(QLatin1Char('\'')))
        clean.chop(1);
    if (clean.trimmed().isEmpty())
        clean = QStringLiteral("Sheet%1").arg(sheets_.size() + 1);
    const QString base = clean;
    // sheet() ignores case, as spreadsheets do, so "sales" after "Sales" becomes "sales (2)". Each
    // round starts again from the base, cut to make room: " (2)" leaves 27 of its characters, "
    // (10)" leaves 26.
    for (int n = 2; sheet(clean); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        clean = base.left(31 - suffix.size()) + suffix;
    }
    sheets_.emplace_back(clean);
    // The sheets live in a deque, so this reference stays good when more sheets are added at the
    // end.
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
        // A plain cell needs no format; the library takes nullptr as the default one.
        if (!bold && !colored && !numberFormat)
            return nullptr;
        // The mark for "no colour" lies one above the largest 24-bit colour, so it cannot meet a
        // real one, black included. The number format is compared by its text, not by its address.
        const auto key = std::make_tuple(bold, colored ? color : 0x1000000u,
                                         std::string(numberFormat ? numberFormat : ""));
        auto it = cache_.find(key);
        if (it != cache_.end())
            return it->second;
        // The workbook owns the format and frees it on closing, so the cached pointers must not be
        // used after workbook_close().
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

// Writes all sheets to the path and answers whether that worked; error_ then holds the first
// failure. The sheets themselves stay unchanged, so a workbook can be saved again.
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
    // A workbook needs at least one sheet, so an empty one is written with a blank "Sheet1". The
    // reference is bound before that sheet exists and sees it once it is added.
    const std::deque<WorkbookSheet>& sheets = sheets_.empty() ? fallback : sheets_;
    if (sheets_.empty())
        fallback.emplace_back(QStringLiteral("Sheet1"));

    for (const WorkbookSheet& sheet : sheets) {
        const QByteArray sheetName = sheet.name().toUtf8();
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheetName.constData());
        if (!worksheet) {
            error_ = QStringLiteral("Cannot add the sheet \"%1\"").arg(sheet.name());
            // Leaves the loop but not the method: the workbook still has to be closed below.
            break;
        }
        // Row styles reach the empty cells of the row too.
        for (const auto& [row, style] : sheet.rowStyles_) {
            // A row whose style was set back to plain gives nullptr and needs no row format.
            if (lxw_format* format = formats.get(style.bold, style.colored, style.color, nullptr))
                worksheet_set_row(worksheet, static_cast<lxw_row_t>(row - 1), LXW_DEF_ROW_HEIGHT, format);
        }
        // error_ doubles as the stop signal: the break after a failed cell leaves just the cell
        // loop, and the conditions here and below end the rest.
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
                    // Whole numbers get the "0" format; fractions keep the general one, so their
                    // decimals show.
                    const bool whole = std::floor(cell.number) == cell.number;
                    rc = worksheet_write_number(
                        worksheet, xr, xc, cell.number,
                        formats.get(style.bold, style.colored, style.color, whole ? WholeFormat : nullptr));
                    break;
                }
                case WorkbookSheet::CellKind::DateTime: {
                    WorkbookDateTime value;
                    // The cell holds the text from storedText(), which this reads back into the
                    // fields the library wants.
                    readStoredDateTime(cell.text, &value);
                    lxw_datetime when = toLxw(value);
                    rc = worksheet_write_datetime(
                        worksheet, xr, xc, &when,
                        formats.get(style.bold, style.colored, style.color, cell.showTime ? DateTimeFormat : DateFormat));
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
            // 0 means the column has no filled cell; it keeps the default width.
            if (width > 0)
                worksheet_set_column(worksheet, static_cast<lxw_col_t>(col - 1),
                                     static_cast<lxw_col_t>(col - 1), width, nullptr);
        }
        if (!error_.isEmpty())
            break;
    }

    // The file is written only now; a failure here leaves no usable file.
    const lxw_error closed = workbook_close(workbook);
    // Closing also frees the workbook, so it runs after a failed cell too. The earlier error is
    // kept, as it names the cause.
    if (closed != LXW_NO_ERROR && error_.isEmpty())
        error_ = QStringLiteral("Cannot write the workbook \"%1\": %2")
                     .arg(path, QString::fromUtf8(lxw_strerror(closed)));
    if (!error_.isEmpty()) {
        // Closing may have produced a file even though a cell failed, so a partial one is taken
        // away.
        QFile::remove(path);
        return false;
    }
    // Set on success alone; show() reads it to know what to open.
    path_ = path;
    return true;
}

namespace {
// What the recorder keeps. Workbook::show() adds to it, and WorkbookStream looks at the flag when
// it is constructed.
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

// Answers whether the file was written, or recorded. A missing program for it does not turn the
// answer to false, since openWrittenFile() tells the person where the file is.
bool Workbook::show()
{
    if (recording().enabled) {
        // A copy, so later changes to this workbook do not reach the recorded one. Nothing is
        // written to disk.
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
    // The file must outlive this method, because the spreadsheet program opens it in the
    // background. From here on a failure has to remove the folder by hand.
    folder.setAutoRemove(false);
    if (!save(folder.filePath(fileName_ + QStringLiteral(".xlsx")))) {
        QDir(folder.path()).removeRecursively();
        return false;
    }
    openWrittenFile(path_, WrittenIntro);
    return true;
}

// ----------------------------------------------------------- WorkbookStream

struct WorkbookStream::Impl {
    // Recording: the cells go into a workbook the recorder keeps.
    std::unique_ptr<Workbook> recorded;
    // Points into the recorded workbook. Being set is what marks recording: the setters test it
    // first and pass the call on.
    WorkbookSheet* sheet = nullptr;

    // Writing.
    std::unique_ptr<QTemporaryDir> folder;
    QByteArray tmpdir;                // kept for as long as the writer may use it
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* worksheet = nullptr;
    std::unique_ptr<Formats> formats;
    // Starts below the first valid row, so entering row 1 counts as a move and picks its formats.
    int row = 0;                      // the row being written
    bool bold = false;                // its style
    bool colored = false;
    quint32 color = 0;
    // The formats of the current row, looked up when the row or its style changes instead of for
    // each cell.
    lxw_format* textFormat = nullptr;
    lxw_format* wholeFormat = nullptr;
    lxw_format* numberFormat = nullptr;
    lxw_format* dateFormat = nullptr;
    lxw_format* dateTimeFormat = nullptr;
    std::vector<double> widest;       // per column, 0 for none yet
    // Tells a column that received a cell from one that was merely passed over when the list grew.
    std::vector<bool> used;
    QString error;

    // False after the first error or a failed setup, which turns the remaining setter calls into
    // no-ops until show() reports the error.
    bool writing() const { return worksheet && error.isEmpty(); }

    // Moves to a row; a row already left cannot be written again.
    bool enter(int r)
    {
        // In constant-memory mode the library lets go of a row once a later one begins, so going
        // back cannot work. After row 5, a cell for row 4 is dropped without an error.
        if (r < row)
            return false;
        if (r > row) {
            row = r;
            // A style lasts for one row: the next begins plain until setRowStyle() is called for
            // it.
            bold = colored = false;
            color = 0;
            pickFormats();
        }
        return true;
    }

    void pickFormats()
    {
        textFormat = formats->get(bold, colored, color, nullptr);
        wholeFormat = formats->get(bold, colored, color, WholeFormat);
        numberFormat = formats->get(bold, colored, color, nullptr);
        dateFormat = formats->get(bold, colored, color, DateFormat);
        dateTimeFormat = formats->get(bold, colored, color, DateTimeFormat);
    }

    // Widths are collected while writing, because the cells are not kept to be measured later. It
    // uses the row's current bold setting, so it belongs after enter() and any style change.
    void measure(int col, qsizetype length)
    {
        const auto c = static_cast<size_t>(col - 1);
        if (widest.size() <= c) {
            widest.resize(c + 1, 0);
            used.resize(c + 1, false);
        }
        used[c] = true;
        widest[c] = std::max(widest[c], shownWidth(length, bold));
    }

    void check(lxw_error rc, int col)
    {
        // The first error stays. The row named is the current one, which enter() has already set
        // to the cell's row.
        if (rc != LXW_NO_ERROR && error.isEmpty())
            error = QStringLiteral("Cannot write cell %1,%2: %3").arg(row).arg(col).arg(QString::fromUtf8(lxw_strerror(rc)));
    }
};

// Decides the mode for the stream's whole life: recorded in memory, or written to a temporary
// file. A failure is left in error_ and the setters then do nothing, so a caller may go on and
// learn of it from show().
WorkbookStream::WorkbookStream(const QString& fileName, const QString& sheetName) : d(std::make_unique<Impl>())
{
    // The name and the sheet name follow the in-memory workbook's rules.
    d->recorded = std::make_unique<Workbook>(fileName);
    d->sheet = &d->recorded->addSheet(sheetName);
    if (WorkbookRecorder::enabled())
        return;
    const QString file = d->recorded->fileName() + QStringLiteral(".xlsx");
    const QByteArray sheet = d->sheet->name().toUtf8();
    // The file and sheet names have been copied, so the workbook that checked them can go.
    // Clearing the pointer first keeps it from dangling and switches the setters to writing.
    d->sheet = nullptr;
    d->recorded.reset();

    // A folder of its own each time, as Workbook::show() does.
    d->folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tulmira-workbook-XXXXXX"));
    if (!d->folder->isValid()) {
        error_ = QStringLiteral("Cannot make a temporary folder: %1").arg(d->folder->errorString());
        return;
    }
    const QString path = d->folder->filePath(file);
    const QByteArray encoded = QFile::encodeName(path);
    // The library gets a plain pointer to these bytes, so they belong to Impl and not to this
    // constructor.
    d->tmpdir = QFile::encodeName(d->folder->path());
    // Only the current row stays in memory; the rest waits in a file of the
    // export's own folder until the workbook is put together.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = d->tmpdir.data();
    d->workbook = workbook_new_opt(encoded.constData(), &options);
    if (!d->workbook) {
        error_ = QStringLiteral("Cannot create the workbook \"%1\"").arg(path);
        return;
    }
    // If this fails, the workbook stays set, and the destructor or show() closes it.
    d->worksheet = workbook_add_worksheet(d->workbook, sheet.constData());
    if (!d->worksheet) {
        error_ = QStringLiteral("Cannot add the sheet \"%1\"").arg(QString::fromUtf8(sheet));
        return;
    }
    d->formats = std::make_unique<Formats>(d->workbook);
    d->pickFormats();
    path_ = path;
}

WorkbookStream::~WorkbookStream()
{
    // A stream dropped without show() leaves no file behind.
    if (d->workbook) {
        // Closing is how the library frees its memory, but it also writes the file, so the folder
        // is removed after it. show() sets the pointer to null, and then nothing happens here.
        workbook_close(d->workbook);
        d->workbook = nullptr;
        if (d->folder)
            d->folder->remove();
    }
}

// Call this before the row's cells: those already written keep the formats they were given, and a
// row that has been left is not changed any more.
void WorkbookStream::setRowStyle(int row, bool bold, quint32 rgb)
{
    if (!inside(row, 1))
        return;
    if (d->sheet) {
        d->sheet->setRowBold(row, bold);
        d->sheet->setRowColor(row, rgb);
        return;
    }
    // enter() must come before the style is stored, since moving to a new row resets it.
    if (!d->writing() || !d->enter(row))
        return;
    d->bold = bold;
    d->colored = true;
    d->color = rgb & 0xFFFFFF;
    d->pickFormats();
    // Row styles reach the row's empty cells too.
    worksheet_set_row(d->worksheet, static_cast<lxw_row_t>(row - 1), LXW_DEF_ROW_HEIGHT, d->textFormat);
}

void WorkbookStream::setText(int row, int col, const QString& text)
{
    if (d->sheet) {
        d->sheet->setText(row, col, text);
        return;
    }
    // An empty text is skipped, while a sheet in memory would clear the cell. enter() stands last
    // because it moves the stream: a call refused for another reason must not end the current row.
    if (text.isEmpty() || !inside(row, col) || !d->writing() || !d->enter(row))
        return;
    // A view avoids copying the text; the cut part is also what gets measured.
    const QStringView shown = QStringView(text).left(MaxText);
    const QByteArray utf8 = shown.toUtf8();
    d->check(worksheet_write_string(d->worksheet, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(col - 1),
                                    utf8.constData(), d->textFormat),
             col);
    d->measure(col, longestLine(shown));
}

void WorkbookStream::setNumber(int row, int col, double value)
{
    if (d->sheet) {
        d->sheet->setNumber(row, col, value);
        return;
    }
    if (!std::isfinite(value) || !inside(row, col) || !d->writing() || !d->enter(row))
        return;
    // The same choice of format as in Workbook::save(), so both ways show a number alike.
    const bool whole = std::floor(value) == value;
    d->check(worksheet_write_number(d->worksheet, static_cast<lxw_row_t>(row - 1), static_cast<lxw_col_t>(col - 1),
                                    value, whole ? d->wholeFormat : d->numberFormat),
             col);
    d->measure(col, numberLength(value));
}

void WorkbookStream::setDateTime(int row, int col, const WorkbookDateTime& value, bool showTime)
{
    if (d->sheet) {
        d->sheet->setDateTime(row, col, value, showTime);
        return;
    }
    if (!dateInRange(value)) {
        // setText() makes its own checks of place, state and row.
        setText(row, col, storedText(value));
        return;
    }
    if (!inside(row, col) || !d->writing() || !d->enter(row))
        return;
    lxw_datetime when = toLxw(value);
    // The same rule the in-memory cell applies: the time shows when it was asked for and is not
    // midnight.
    const bool withTime = showTime && hasTime(value);
    d->check(worksheet_write_datetime(d->worksheet, static_cast<lxw_row_t>(row - 1),
                                      static_cast<lxw_col_t>(col - 1), &when,
                                      withTime ? d->dateTimeFormat : d->dateFormat),
             col);
    d->measure(col, withTime ? DateTimeLength : DateLength);
}

// Finishes the stream: sets the widths, closes the workbook and opens the file. It can succeed
// once when writing; a second call finds no workbook and answers false.
bool WorkbookStream::show()
{
    // Workbook::show() looks at the recorder again, so a stream begun while recording writes a
    // real file if recording has been switched off since.
    if (d->recorded)
        return d->recorded->show();
    if (!d->workbook)
        return false;
    if (!d->worksheet && error_.isEmpty())
        error_ = QStringLiteral("The workbook was not made");
    // An error from the constructor goes before one from a cell.
    if (error_.isEmpty())
        error_ = d->error;
    // The final widths are known only after the last cell, and they must be set before closing
    // puts the file together.
    for (size_t c = 0; c < d->widest.size() && error_.isEmpty(); ++c) {
        if (d->used[c])
            worksheet_set_column(d->worksheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 columnWidthFor(d->widest[c]), nullptr);
    }
    // The file is put together only now; a failure leaves no usable file.
    const lxw_error closed = workbook_close(d->workbook);
    // Closing has freed the workbook whatever it answered; null keeps the destructor from closing
    // it again.
    d->workbook = nullptr;
    if (closed != LXW_NO_ERROR && error_.isEmpty())
        error_ = QStringLiteral("Cannot write the workbook \"%1\": %2").arg(path_, QString::fromUtf8(lxw_strerror(closed)));
    if (!error_.isEmpty()) {
        d->folder->remove();
        path_.clear();
        return false;
    }
    // Reached on success alone. Until here the folder would have gone with the stream; now it must
    // stay for the program that opens the file.
    d->folder->setAutoRemove(false);
    openWrittenFile(path_, WrittenIntro);
    return true;
}

// Starts with an empty list, so workbooks from an earlier recording do not count.
void WorkbookRecorder::enable() { recording() = Recording{true, {}}; }
void WorkbookRecorder::disable() { recording() = Recording{}; }
bool WorkbookRecorder::enabled() { return recording().enabled; }
void WorkbookRecorder::clear() { recording().shown.clear(); }
int WorkbookRecorder::count() { return static_cast<int>(recording().shown.size()); }
// The pointer leads into the recorder's own list: it is good until the next workbook is recorded
// or the list is cleared. nullptr when nothing was recorded.
const Workbook* WorkbookRecorder::last()
{
    return recording().shown.empty() ? nullptr : &recording().shown.back();
}

}  // namespace platform
