#include "platform/Xls.h"

#include "platform/XlsBiff.h"
#include "platform/Xlsx.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <optional>

namespace platform {

XlsError::XlsError(int code, const QString& message)
    : std::runtime_error(message.toStdString()), code_(code)
{
}

// A whole number a double holds exactly (up to 2^53: an amount, an identity
// number, a telephone number) as its digits, every one kept, so codes that
// differ in the last one stay apart; "0" also for -0. Nothing for any other
// value.
std::optional<QByteArrayView> wholeDigits(double value, char (&digits)[24])
{
    constexpr double exactWhole = 9007199254740992.0;
    if (!(std::fabs(value) <= exactWhole) || std::trunc(value) != value)
        return std::nullopt;
    const char* end = std::to_chars(digits, digits + sizeof digits, static_cast<qint64>(value)).ptr;
    return QByteArrayView(digits, end - digits);
}

QString plainDecimal(double value)
{
    if (!std::isfinite(value))
        return {};
    char digits[24];
    if (const std::optional<QByteArrayView> whole = wholeDigits(value, digits))
        return QString::fromLatin1(*whole);
    // Round to what a spreadsheet shows first, so 0.1 + 0.2 reads "0.3",
    // then write the shortest decimal of that without an exponent.
    // A number within a hair of the largest a double holds rounds past it:
    // that one is written as it is, no infinity.
    const double rounded = QString::number(value, 'g', 15).toDouble();
    const double shown = std::isfinite(rounded) ? rounded : value;
    return QString::number(shown, 'f', QLocale::FloatingPointShortest);
}

void SheetCells::add(quint64 row, quint64 col, CellKind kind, QByteArrayView utf8)
{
    if (row >= 1048576 || col >= 16384)
        return;
    // Where a cell's text starts is kept in 32 bits, and so is a row's first
    // cell: far beyond what the readers let through.
    if (quint64(text.size()) + quint64(utf8.size()) > std::numeric_limits<quint32>::max()
        || cells.size() >= std::numeric_limits<quint32>::max())
        throw std::bad_alloc();
    const auto start = quint32(text.size());
    text.append(utf8.data(), utf8.size());
    addHeld(row, col, kind, start, quint32(utf8.size()));
}

void SheetCells::addHeld(quint64 row, quint64 col, CellKind kind, quint32 start, quint32 size)
{
    if (row >= 1048576 || col >= 16384)
        return;
    Q_ASSERT(quint64(start) + size <= quint64(text.size()));
    if (cells.size() >= std::numeric_limits<quint32>::max())
        throw std::bad_alloc();
    SheetCell cell;
    cell.row = quint32(row);
    cell.col = quint16(col);
    cell.kind = kind;
    cell.start = start;
    cell.size = size;
    cells.push_back(cell);
}

const SheetCell* XlsSheet::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columns.size())
        return nullptr;
    const auto first = cells_.begin() + rowStart_[size_t(row)];
    const auto last = cells_.begin() + rowStart_[size_t(row) + 1];
    const quint32 col = firstCol_ + quint32(column);
    const auto it = std::lower_bound(first, last, col, [](const SheetCell& c, quint32 wanted) { return c.col < wanted; });
    return it != last && it->col == col ? &*it : nullptr;
}

QByteArrayView XlsSheet::utf8(int row, int column) const
{
    const SheetCell* c = cell(row, column);
    return c ? QByteArrayView(text_.constData() + c->start, c->size) : QByteArrayView();
}

QString XlsSheet::text(int row, int column) const
{
    const QByteArrayView bytes = utf8(row, column);
    return bytes.isEmpty() ? QString() : QString::fromUtf8(bytes);
}

CellKind XlsSheet::kind(int row, int column) const
{
    const SheetCell* c = cell(row, column);
    return c ? c->kind : CellKind::Empty;
}

QStringList XlsSheet::row(int row) const
{
    QStringList texts;
    if (row < 0 || row >= rowCount())
        return texts;
    texts.reserve(columns.size());
    for (int c = 0; c < columns.size(); ++c)
        texts << text(row, c);
    return texts;
}

QVector<QStringList> XlsSheet::allRows() const
{
    QVector<QStringList> rows;
    rows.reserve(rowCount());
    for (int r = 0; r < rowCount(); ++r)
        rows << row(r);
    return rows;
}

int XlsSheet::indexOf(const QString& column) const
{
    const QString wanted = column.trimmed();
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString XlsSheet::field(int row, const QString& column) const
{
    return text(row, indexOf(column));
}

XlsSheet sheetFromCells(const QString& name, SheetCells&& found)
{
    XlsSheet sheet;
    sheet.name = name;
    std::vector<SheetCell>& cells = found.cells;
    if (cells.empty())
        return sheet;
    const auto before = [](const SheetCell& a, const SheetCell& b) {
        return a.row != b.row ? a.row < b.row : a.col < b.col;
    };
    // Readers give their cells in order; a file that does not is sorted,
    // and of a cell given twice the later one stays.
    if (!std::is_sorted(cells.begin(), cells.end(), before)) {
        std::stable_sort(cells.begin(), cells.end(), before);
    }
    const auto same = [](const SheetCell& a, const SheetCell& b) { return a.row == b.row && a.col == b.col; };
    if (std::adjacent_find(cells.begin(), cells.end(), same) != cells.end()) {
        auto out = cells.begin();
        for (auto it = cells.begin(); it != cells.end(); ++it) {
            if (it + 1 != cells.end() && same(*it, *(it + 1)))
                continue;
            *out++ = *it;
        }
        cells.erase(out, cells.end());
    }

    const quint32 firstRow = cells.front().row;
    const quint32 lastRow = cells.back().row;
    quint32 firstCol = cells.front().col, lastCol = firstCol;
    for (const SheetCell& c : cells) {
        firstCol = std::min<quint32>(firstCol, c.col);
        lastCol = std::max<quint32>(lastCol, c.col);
    }
    const auto text = [&](const SheetCell& c) { return QByteArrayView(found.text.constData() + c.start, c.size); };

    // The header: the first row of the range.
    size_t i = 0;
    sheet.columns.reserve(qsizetype(lastCol - firstCol) + 1);
    for (quint32 col = firstCol; col <= lastCol; ++col) {
        QString header;
        if (i < cells.size() && cells[i].row == firstRow && cells[i].col == col)
            header = QString::fromUtf8(text(cells[i++])).trimmed();
        sheet.columns << (header.isEmpty() ? QStringLiteral("F%1").arg(col - firstCol + 1) : header);
    }
    cells.erase(cells.begin(), cells.begin() + qsizetype(i));

    // The data rows under it, blank ones included.
    sheet.firstRow_ = firstRow + 1;
    sheet.firstCol_ = firstCol;
    sheet.rowStart_.reserve(size_t(lastRow - firstRow) + 1);
    size_t at = 0;
    for (quint32 r = firstRow + 1; r <= lastRow; ++r) {
        sheet.rowStart_.push_back(quint32(at));
        while (at < cells.size() && cells[at].row == r)
            ++at;
    }
    sheet.rowStart_.push_back(quint32(at));
    if (sheet.rowStart_.size() == 1)
        sheet.rowStart_.clear();
    sheet.cells_ = std::move(cells);
    sheet.text_ = std::move(found.text);
    return sheet;
}


XlsFile::XlsFile(const QString& path) : path_(path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        throw XlsError(XlsError::NotAFile, QStringLiteral("File \"%1\" tidak dapat dibaca: file tidak ada").arg(path));
    if (!info.isFile())
        throw XlsError(XlsError::NotAFile, QStringLiteral("File \"%1\" tidak dapat dibaca: bukan file").arg(path));

    QFile f(path);
    // A file that is there but may not be read is no missing one.
    if (!f.open(QIODevice::ReadOnly))
        throw XlsError(XlsError::Unrecognised,
                       QStringLiteral("File \"%1\" tidak dapat dibaca: file tidak dapat dibuka").arg(path));
    // A zip is an .xlsx workbook (or nothing readable), whatever its name.
    if (f.peek(4) == QByteArray("PK\x03\x04", 4)) {
        f.close();
        xlsx_ = std::make_unique<XlsxBook>(path);
        sheetNames_ = xlsx_->sheetNames();
        return;
    }
    // The file is looked at where it lies; the reader keeps a copy of the
    // workbook stream only.
    const qint64 size = f.size();
    const uchar* bytes = size > 0 ? f.map(0, size) : nullptr;
    if (bytes) {
        biff_ = std::make_unique<BiffBook>(QByteArrayView(bytes, size), path);
        f.unmap(const_cast<uchar*>(bytes));
    } else {
        const QByteArray all = f.readAll();
        biff_ = std::make_unique<BiffBook>(QByteArrayView(all), path);
    }
    sheetNames_ = biff_->sheetNames();
}

XlsFile::~XlsFile() = default;

int XlsFile::sheetIndex(const QString& name) const
{
    int i = static_cast<int>(sheetNames_.indexOf(name));
    if (i >= 0)
        return i;
    for (i = 0; i < sheetNames_.size(); ++i) {
        if (sheetNames_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    // The spreadsheet driver names a sheet's table "Name$", quoted when the
    // name holds blanks: accept those forms of a name we have.
    QString bare = name;
    if (bare.size() >= 2 && bare.startsWith(QLatin1Char('\'')) && bare.endsWith(QLatin1Char('\'')))
        bare = bare.mid(1, bare.size() - 2);
    if (!bare.endsWith(QLatin1Char('$')))
        return -1;
    bare.chop(1);
    for (i = 0; i < sheetNames_.size(); ++i) {
        if (sheetNames_[i].compare(bare, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

XlsSheet XlsFile::readSheet(const QString& name) const
{
    const int index = sheetIndex(name);
    if (index < 0)
        throw XlsError(XlsError::SheetNotFound,
                       QStringLiteral("The workbook \"%1\" has no sheet \"%2\"").arg(path_, name));
    return readSheet(index);
}

XlsSheet XlsFile::readSheet(int index) const
{
    if (index < 0 || index >= sheetNames_.size())
        throw XlsError(XlsError::SheetNotFound,
                       QStringLiteral("The workbook \"%1\" has no sheet number %2").arg(path_).arg(index + 1));
    return sheetFromCells(sheetNames_[index], xlsx_ ? xlsx_->readCells(index) : biff_->readCells(index));
}

}  // namespace platform
