#include "platform/Xls.h"

#include "platform/Xlsx.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <freexl.h>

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

namespace {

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

}  // namespace

QString plainDecimal(double value)
{
    if (!std::isfinite(value))
        return {};
    char digits[24];
    if (const std::optional<QByteArrayView> whole = wholeDigits(value, digits))
        return QString::fromLatin1(*whole);
    // Round to what a spreadsheet shows first, so 0.1 + 0.2 reads "0.3",
    // then write the shortest decimal of that without an exponent.
    const double shown = QString::number(value, 'g', 15).toDouble();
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

namespace {

QString freexlMessage(int rc)
{
    switch (rc) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("file tidak dapat dibuka");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("memori tidak cukup");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
        return QStringLiteral("bukan workbook .xls");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
        return QStringLiteral("file tidak berisi workbook .xls");
    case FREEXL_CRAFTED_FILE:
        return QStringLiteral("workbook rusak berat");
    default:
        return QStringLiteral("workbook rusak atau bukan workbook .xls");
    }
}

[[noreturn]] void fail(int code, const QString& path, const QString& why)
{
    throw XlsError(code, QStringLiteral("File \"%1\" tidak dapat dibaca: %2").arg(path, why));
}

// A FreeXL cell into the sheet's cells: numbers as plain decimals, dates
// and times as FreeXL writes them; an empty text is no cell.
void addCell(SheetCells& found, unsigned row, unsigned col, const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT: {
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, cell.value.int_value).ptr;
        found.add(row, col, CellKind::Number, QByteArrayView(digits, end - digits));
        return;
    }
    case FREEXL_CELL_DOUBLE: {
        // A whole number (most amounts) is written as plainDecimal writes
        // it, straight into bytes.
        const double value = cell.value.double_value;
        char digits[24];
        if (const std::optional<QByteArrayView> whole = wholeDigits(value, digits)) {
            found.add(row, col, CellKind::Number, *whole);
            return;
        }
        // An infinite or NaN number has no text: it is no empty cell.
        const QString text = plainDecimal(value);
        found.add(row, col, text.isEmpty() ? CellKind::Unreadable : CellKind::Number, text.toUtf8());
        return;
    }
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        if (cell.value.text_value && *cell.value.text_value)
            found.add(row, col,
                      cell.type == FREEXL_CELL_TEXT || cell.type == FREEXL_CELL_SST_TEXT ? CellKind::Text
                                                                                         : CellKind::Number,
                      QByteArrayView(cell.value.text_value));
        return;
    default:  // FREEXL_CELL_NULL and anything FreeXL may add
        return;
    }
}

// ------------------------------------------------- the workbook's records
//
// FreeXL passes over formula cells (it reads them as empty, whatever value
// the file keeps for them) and reads a boolean or an error value as the
// number 1 or 0. Those cells are found here, in the records of the workbook
// stream, with what the file keeps in them (a formula's last result, a
// boolean's value), so the sheet can say what they are. The stream is
// taken from the compound file the workbook is kept in, before FreeXL opens
// it.

quint16 le16(const uchar* p) { return quint16(p[0] | p[1] << 8); }
quint32 le32(const uchar* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

enum class Container { NotCompound, NoWorkbook, Damaged, Ok };

// The workbook stream ("Workbook", or "Book" of older versions) of a
// compound file, found as FreeXL finds it: in the first sector of the
// directory.
Container workbookStream(QByteArrayView file, QByteArray* stream)
{
    const auto* d = reinterpret_cast<const uchar*>(file.data());
    const quint64 n = quint64(file.size());
    if (n < 512 || std::memcmp(d, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) != 0)
        return Container::NotCompound;
    const quint16 shift = le16(d + 0x1E);
    if (shift != 9 && shift != 12)
        return Container::Damaged;
    const quint32 sector = quint32(1) << shift;
    if (n < 2 * quint64(sector))
        return Container::Damaged;
    const quint64 sectors = n / sector - 1;
    const auto sectorAt = [&](quint32 s) -> const uchar* {
        return s < sectors ? d + (quint64(s) + 1) * sector : nullptr;
    };

    // The sector map, from the sectors the header lists and then those of
    // its chain of extension sectors.
    const quint32 perSector = sector / 4;
    const quint32 mapSectors = le32(d + 0x2C);
    if (mapSectors > sectors)
        return Container::Damaged;
    std::vector<quint32> map;
    map.reserve(size_t(mapSectors) * perSector);
    const auto addMapSector = [&](quint32 s) {
        const uchar* p = sectorAt(s);
        if (!p)
            return false;
        for (quint32 i = 0; i < perSector; ++i)
            map.push_back(le32(p + 4 * i));
        return true;
    };
    quint32 listed = 0;
    for (quint32 i = 0; i < 109 && listed < mapSectors; ++i, ++listed) {
        if (!addMapSector(le32(d + 0x4C + 4 * i)))
            return Container::Damaged;
    }
    quint32 extension = le32(d + 0x44);
    for (quint64 steps = 0; listed < mapSectors; ++steps) {
        const uchar* p = sectorAt(extension);
        if (!p || steps > sectors)
            return Container::Damaged;
        for (quint32 i = 0; i + 1 < perSector && listed < mapSectors; ++i, ++listed) {
            if (!addMapSector(le32(p + 4 * i)))
                return Container::Damaged;
        }
        extension = le32(p + sector - 4);
    }
    // The first `size` bytes of the chain from sector `s`, in units of
    // `unit` bytes taken by `at`.
    const auto readChain = [](quint32 s, quint64 size, const std::vector<quint32>& next, quint32 unit, auto at,
                              QByteArray* out) {
        out->clear();
        out->reserve(qsizetype(size));
        for (quint64 steps = 0; quint64(out->size()) < size; ++steps) {
            const uchar* p = at(s);
            if (!p || steps >= next.size() || s >= next.size())
                return false;
            out->append(reinterpret_cast<const char*>(p), qsizetype(std::min<quint64>(unit, size - out->size())));
            s = next[s];
        }
        return true;
    };

    const uchar* directory = sectorAt(le32(d + 0x30));
    if (!directory)
        return Container::Damaged;
    quint32 workbookStart = 0, miniStart = 0;
    quint64 workbookSize = 0, miniSize = 0;
    bool found = false;
    for (quint32 e = 0; e < sector / 128; ++e) {
        const uchar* entry = directory + 128 * e;
        // A name holds at most 32 UTF-16 units with its terminator. FreeXL
        // takes the length as given and reads past its own copy of the
        // directory sector when it is longer.
        const quint16 nameBytes = le16(entry + 64);
        if (nameBytes > 64)
            return Container::Damaged;
        const QString name = nameBytes >= 2 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(entry), nameBytes / 2 - 1)
                                            : QString();
        if (e == 0) {
            miniStart = le32(entry + 116);
            miniSize = le32(entry + 120);
        } else if (!found && (name == QLatin1String("Workbook") || name == QLatin1String("Book"))) {
            workbookStart = le32(entry + 116);
            workbookSize = le32(entry + 120);
            found = true;
        }
    }
    if (!found)
        return Container::NoWorkbook;
    // A stream is never bigger than its file.
    if (workbookSize > n || miniSize > n)
        return Container::Damaged;

    if (workbookSize >= le32(d + 0x38)) {
        return readChain(workbookStart, workbookSize, map, sector, sectorAt, stream) ? Container::Ok
                                                                                     : Container::Damaged;
    }
    // A small stream lives in 64-byte pieces of the mini stream, mapped by
    // the mini sector map.
    QByteArray mini, miniMapBytes;
    const quint64 miniMapSize = quint64(le32(d + 0x40)) * sector;
    if (miniMapSize > n || !readChain(miniStart, miniSize, map, sector, sectorAt, &mini)
        || !readChain(le32(d + 0x3C), miniMapSize, map, sector, sectorAt, &miniMapBytes))
        return Container::Damaged;
    std::vector<quint32> miniMap(size_t(miniMapBytes.size() / 4));
    for (size_t i = 0; i < miniMap.size(); ++i)
        miniMap[i] = le32(reinterpret_cast<const uchar*>(miniMapBytes.constData()) + 4 * i);
    const auto miniAt = [&](quint32 s) -> const uchar* {
        return quint64(s) * 64 + 64 <= quint64(mini.size()) ? reinterpret_cast<const uchar*>(mini.constData()) + quint64(s) * 64
                                                             : nullptr;
    };
    return readChain(workbookStart, workbookSize, miniMap, 64, miniAt, stream) ? Container::Ok : Container::Damaged;
}

// The characters of a BIFF8 string's body: `count` of them, one byte each
// (the low byte of UTF-16) or two, as `wide` says; as many as `size` holds.
void appendChars(QString& out, const uchar* data, qsizetype size, quint32 count, bool wide)
{
    const qsizetype unit = wide ? 2 : 1;
    const qsizetype n = std::min<qsizetype>(qsizetype(count), size / unit);
    for (qsizetype i = 0; i < n; ++i)
        out += QChar(wide ? le16(data + 2 * i) : char16_t(data[i]));
}

// A string record's text (a formula's string result, a format's code):
// the character count (16 bits), the option flags, the rich-text and
// phonetic counts they announce, the characters. `rest`, when given, hears
// how many characters did not fit in this record (they follow in CONTINUE
// records).
QString biffString(const uchar* data, qsizetype size, quint32* rest = nullptr)
{
    QString text;
    if (size < 3) {
        if (rest)
            *rest = 0;
        return text;
    }
    const quint32 count = le16(data);
    const uchar flags = data[2];
    qsizetype at = 3 + ((flags & 0x08) ? 2 : 0) + ((flags & 0x04) ? 4 : 0);
    if (at <= size)
        appendChars(text, data + at, size - at, count, flags & 0x01);
    if (rest)
        *rest = count - quint32(text.size());
    return text;
}

}  // namespace

// The cells of each sheet that FreeXL does not give as they are: formulas
// (as the result the file keeps for them), booleans and error values, by
// the sheet's place among the sheet records (FreeXL's own order of sheets),
// each sheet's by row, then column.
std::vector<std::vector<XlsFile::Marked>> XlsFile::markedCells(const QByteArray& stream)
{
    const auto* p = reinterpret_cast<const uchar*>(stream.constData());
    const qsizetype n = stream.size();
    std::vector<std::pair<quint32, int>> sheetAt;  // where each sheet's records begin
    std::vector<std::vector<Marked>> marked;
    bool sorted = false;
    int current = -1;
    // A formula's number shows as the cell's format says: the formats by
    // number, and the format number of each cell format (XF), in order.
    QHash<quint16, char> formats;
    std::vector<quint16> cellFormats;
    bool date1904 = false;
    const auto numberKind = [&](quint16 xf) -> char {
        if (xf >= cellFormats.size())
            return 0;
        const quint16 id = cellFormats[xf];
        const auto own = formats.constFind(id);
        return own != formats.constEnd() ? *own : kindOfBuiltin(id);
    };
    // The formula whose text result is still to come in a STRING record, or
    // whose text goes on in CONTINUE records; kept as its place, not a
    // pointer, as a sheet's list grows.
    constexpr size_t none = size_t(-1);
    size_t pendingSheet = none, pendingAt = 0;
    bool continued = false;
    const auto pendingCell = [&]() -> Marked& { return marked[pendingSheet][pendingAt]; };
    quint32 stillToCome = 0;
    QString pendingText;
    for (qsizetype at = 0; at + 4 <= n;) {
        const quint16 type = le16(p + at);
        const quint16 size = le16(p + at + 2);
        // FreeXL ends the stream there too.
        if ((type == 0 && size == 0) || at + 4 + size > n)
            break;
        const uchar* data = p + at + 4;
        if (continued && pendingSheet != none && type == 0x003C && size >= 1) {
            // The rest of a long text result, with its own width flag.
            const qsizetype before = pendingText.size();
            appendChars(pendingText, data + 1, size - 1, stillToCome, data[0] & 0x01);
            stillToCome -= quint32(pendingText.size() - before);
            pendingCell().text = pendingText.toUtf8();
            at += 4 + size;
            continue;
        }
        if (continued) {
            continued = false;
            pendingSheet = none;
        }
        // Between a formula and its STRING record only the records of a
        // shared or array formula may stand.
        if (pendingSheet != none && type != 0x0207 && type != 0x04BC && type != 0x0221 && type != 0x0236)
            pendingSheet = none;
        switch (type) {
        case 0x0085:  // a sheet: where its records begin
            if (size >= 4) {
                sheetAt.emplace_back(le32(data), int(marked.size()));
                marked.emplace_back();
                sorted = false;
            }
            break;
        case 0x0809: {  // the beginning of the workbook or of a sheet
            if (!sorted) {
                std::sort(sheetAt.begin(), sheetAt.end());
                sorted = true;
            }
            const auto it = std::lower_bound(sheetAt.begin(), sheetAt.end(), std::make_pair(quint32(at), -1));
            current = it != sheetAt.end() && it->first == quint32(at) ? it->second : -1;
            break;
        }
        case 0x000A:  // the end of one
            current = -1;
            break;
        case 0x0022:  // the workbook's date system
            if (current < 0 && size >= 2)
                date1904 = le16(data) != 0;
            break;
        case 0x041E:  // a number format: its number and code
            if (current < 0 && size >= 2)
                formats.insert(le16(data), kindOfCode(biffString(data + 2, size - 2)));
            break;
        case 0x00E0:  // a cell format (XF) and its number format
            if (current < 0 && size >= 4)
                cellFormats.push_back(le16(data + 2));
            break;
        case 0x0006:  // a formula, and the result the file keeps for it
            if (current >= 0 && size >= 14) {
                Marked cell{le16(data), le16(data + 2), CellKind::Unreadable, {}};
                const uchar* result = data + 6;
                if (le16(result + 6) != 0xFFFF) {
                    double value = 0;
                    std::memcpy(&value, result, sizeof value);
                    const char kind = numberKind(le16(data + 4));
                    const QString text = kind ? serialText(value, kind, date1904) : plainDecimal(value);
                    if (!text.isEmpty()) {
                        cell.kind = CellKind::Number;
                        cell.text = text.toUtf8();
                    }
                } else if (result[0] == 1) {
                    cell.kind = CellKind::Boolean;
                    cell.text = result[2] ? "TRUE" : "FALSE";
                }
                // An error stays unreadable; so does an empty result, which
                // is also what a program that never worked the formula out
                // writes. A text result is read from the STRING record
                // after it; without one the formula has no result.
                marked[size_t(current)].push_back(std::move(cell));
                pendingSheet = result[0] == 0 && le16(result + 6) == 0xFFFF ? size_t(current) : none;
                pendingAt = marked[size_t(current)].size() - 1;
            }
            break;
        case 0x0207:  // a formula's text result
            if (pendingSheet != none) {
                Marked& cell = pendingCell();
                pendingText = biffString(data, size, &stillToCome);
                cell.kind = pendingText.isEmpty() && stillToCome == 0 ? CellKind::Empty : CellKind::Text;
                cell.text = pendingText.toUtf8();
                continued = stillToCome > 0;
                if (!continued)
                    pendingSheet = none;
            }
            break;
        case 0x0205:  // a boolean or an error value
            if (current >= 0 && size >= 8) {
                const bool error = data[7] != 0;
                marked[size_t(current)].push_back({le16(data), le16(data + 2),
                                                   error ? CellKind::Unreadable : CellKind::Boolean,
                                                   error ? QByteArray() : QByteArray(data[6] ? "TRUE" : "FALSE")});
            }
            break;
        default:
            break;
        }
        at += 4 + size;
    }
    for (std::vector<Marked>& cells : marked) {
        std::stable_sort(cells.begin(), cells.end(), [](const Marked& a, const Marked& b) {
            return a.row != b.row ? a.row < b.row : a.col < b.col;
        });
    }
    return marked;
}

namespace {

// A workbook saved with a password is an OLE file holding the encrypted
// package instead of a workbook stream; FreeXL only sees no workbook.
bool encryptedPackage(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (f.read(8) != signature)
        return false;
    const QString name = QStringLiteral("EncryptedPackage");
    const QByteArray utf16(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    // The directory sits anywhere in the file; an encrypted workbook is
    // small enough to look through whole.
    constexpr qint64 limit = 64 << 20;
    return f.size() <= limit && f.readAll().contains(utf16);
}

// A workbook saved with a password to open keeps a FILEPASS record among
// its first records, before the end of the workbook's own part; FreeXL
// answers such a file, as it answers a damaged one, without a handle.
bool hasFilePass(const QByteArray& stream)
{
    const auto* p = reinterpret_cast<const uchar*>(stream.constData());
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 type = le16(p + at);
        if (type == 0x002F)
            return true;
        if (type == 0x000A)
            return false;
        at += 4 + le16(p + at + 2);
    }
    return false;
}

}  // namespace

XlsFile::XlsFile(const QString& path) : path_(path)
{
    const QFileInfo info(path);
    // FreeXL would happily fopen a folder; say what is wrong instead.
    if (path.isEmpty() || !info.exists())
        fail(XlsError::NotAFile, path, QStringLiteral("file tidak ada"));
    if (!info.isFile())
        fail(XlsError::NotAFile, path, QStringLiteral("bukan file"));

    // A zip is an .xlsx workbook (or nothing readable), whatever its name.
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.read(4) == QByteArray("PK\x03\x04", 4)) {
            xlsx_ = std::make_unique<XlsxBook>(path);
            sheetNames_ = xlsx_->sheetNames();
            return;
        }
    }

    // Our own look at the workbook's records comes first: it finds the
    // cells FreeXL does not give as they are, and refuses a directory FreeXL
    // would read past.
    bool filePass = false;
    {
        QFile f(path);
        QByteArray stream;
        Container found = Container::NotCompound;
        if (f.open(QIODevice::ReadOnly) && f.size() > 0) {
            const uchar* bytes = f.map(0, f.size());
            if (bytes) {
                found = workbookStream(QByteArrayView(bytes, f.size()), &stream);
                f.unmap(const_cast<uchar*>(bytes));
            } else {
                const QByteArray all = f.readAll();
                found = workbookStream(all, &stream);
            }
        }
        if (found == Container::Damaged)
            fail(XlsError::Damaged, path, QStringLiteral("workbook rusak"));
        if (found == Container::Ok) {
            marked_ = markedCells(stream);
            filePass = hasFilePass(stream);
        }
    }

    const QByteArray encoded = QFile::encodeName(path);
    const void* handle = nullptr;
    const int rc = freexl_open(encoded.constData(), &handle);
    if (rc != FREEXL_OK) {
        if (handle)
            freexl_close(handle);  // FreeXL wants a close even after a failed open
        if (encryptedPackage(path))
            fail(XlsError::PasswordProtected, path, QStringLiteral("workbook dilindungi password"));
        fail(rc, path, freexlMessage(rc));
    }
    // FreeXL answers OK without a handle for an encrypted workbook, and for
    // one whose records it refuses (a sheet claiming billions of rows).
    if (!handle) {
        if (filePass)
            fail(XlsError::PasswordProtected, path, QStringLiteral("workbook dilindungi password"));
        fail(XlsError::Damaged, path, QStringLiteral("workbook rusak"));
    }
    handle_ = handle;

    try {
        unsigned int protection = 0;
        if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK
            && protection == FREEXL_BIFF_OBFUSCATED)
            fail(XlsError::PasswordProtected, path, QStringLiteral("workbook dilindungi password"));

        unsigned int count = 0;
        int r = freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count);
        if (r != FREEXL_OK)
            fail(r, path, freexlMessage(r));
        for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
            const char* name = nullptr;
            r = freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name);
            if (r != FREEXL_OK)
                fail(r, path, freexlMessage(r));
            sheetNames_ << (name ? QString::fromUtf8(name) : QString());
        }
    } catch (...) {
        freexl_close(handle_);
        handle_ = nullptr;
        throw;
    }
}

XlsFile::~XlsFile()
{
    if (handle_)
        freexl_close(handle_);
}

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

    if (xlsx_)
        return sheetFromCells(sheetNames_[index], xlsx_->readCells(index));

    // One FreeXL handle reads one worksheet at a time.
    int rc = freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index));
    unsigned int rowCount = 0;
    unsigned short colCount = 0;
    if (rc == FREEXL_OK)
        rc = freexl_worksheet_dimensions(handle_, &rowCount, &colCount);
    if (rc != FREEXL_OK)
        fail(rc, path_, freexlMessage(rc));

    // FreeXL gives the dimensions as counts (one past the last row and
    // column), which may cover far more than the filled cells: only the
    // filled ones are kept. A cell our look at the records marked is taken
    // as marked, in its place among the others.
    static const std::vector<Marked> none;
    const std::vector<Marked>& marks = size_t(index) < marked_.size() ? marked_[size_t(index)] : none;
    size_t m = 0;
    SheetCells found;
    const auto addMarked = [&](const Marked& mark) {
        // A formula whose result is the empty text is an empty cell.
        if (mark.kind != CellKind::Empty)
            found.add(mark.row, mark.col, mark.kind, mark.text);
    };
    for (unsigned int r = 0; r < rowCount; ++r) {
        for (unsigned short c = 0; c < colCount; ++c) {
            while (m < marks.size() && (marks[m].row < r || (marks[m].row == r && marks[m].col < c)))
                addMarked(marks[m++]);
            if (m < marks.size() && marks[m].row == r && marks[m].col == c) {
                addMarked(marks[m++]);
                continue;
            }
            FreeXL_CellValue cell;
            cell.type = FREEXL_CELL_NULL;
            const int got = freexl_get_cell_value(handle_, r, c, &cell);
            if (got != FREEXL_OK)
                fail(got, path_, freexlMessage(got));
            addCell(found, r, c, cell);
        }
    }
    for (; m < marks.size(); ++m)
        addMarked(marks[m]);
    return sheetFromCells(sheetNames_[index], std::move(found));
}

}  // namespace platform
