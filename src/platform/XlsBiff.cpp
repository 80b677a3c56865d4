#include "platform/XlsBiff.h"

#include "platform/XlsBiffRecords.h"
#include "platform/XlsCompound.h"
#include "platform/XlsNumberFormat.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <new>

namespace platform {

namespace {

using namespace biff;

[[noreturn]] void fail(int code, const QString& path, const QString& why)
{
    throw XlsError(code, QStringLiteral("File \"%1\" tidak dapat dibaca: %2").arg(path, why));
}

[[noreturn]] void damaged(const QString& path) { fail(XlsError::Damaged, path, QStringLiteral("workbook rusak")); }

// ------------------------------------------------------ the workbook's own

// What the workbook's own records say, from its BOF to its EOF.
struct Globals {
    bool biff8 = true;  // else BIFF5
    quint16 codePage = 1252;
    bool date1904 = false;
    std::vector<quint16> xfFormat;  // each cell format's number format
    // The records of the formats and sheet names: read once the code page
    // is known, since BIFF5 reads them in it and a damaged file may state
    // it after them.
    std::vector<Record> named;
    Record sst;  // the shared strings, type 0 when there are none
    bool anySheet = false;
    qsizetype end = 0;  // past the EOF: where the first sheet's BOF stands
};

// One of the workbook's own records into what they say.
void takeGlobal(const Record& r, Globals& g, const QString& path)
{
    switch (r.type) {
    case rec::FilePass:
        // The records after it are encrypted.
        fail(XlsError::PasswordProtected, path, QStringLiteral("workbook dilindungi password"));
    case rec::CodePage:
        g.codePage = le16(r.data);
        break;
    case rec::DateMode:
        g.date1904 = le16(r.data) != 0;
        break;
    case rec::Xf:
        g.xfFormat.push_back(le16(r.data + 2));
        break;
    case rec::BoundSheet:
        g.anySheet = true;
        g.named.push_back(r);
        break;
    case rec::Format:
        g.named.push_back(r);
        break;
    case rec::Sst:
        g.sst = r;
        break;
    default:
        break;
    }
}

// The workbook's own records: its BOF (BIFF8 or BIFF5), then every record
// to its EOF. Records that run into the end of the stream or lose their
// step, or name no sheet (every workbook has one at least), are no
// workbook's.
Globals readGlobalRecords(const QByteArray& stream, const QString& path)
{
    Records records(stream, 0);
    Record r;
    if (!records.next(r) || r.type != rec::Bof || r.size < 4)
        damaged(path);
    const quint16 version = le16(r.data);
    if (version != 0x0600 && version != 0x0500)
        damaged(path);
    Globals g;
    g.biff8 = version == 0x0600;
    records.setMostBody(mostBody(g.biff8));
    if (!inStep(stream, r, g.biff8))
        damaged(path);
    bool ended = false;
    while (records.next(r)) {
        if (!inStep(stream, r, g.biff8))
            damaged(path);
        if ((ended = r.type == rec::Eof))
            break;
        takeGlobal(r, g, path);
    }
    if (!ended || !g.anySheet)
        damaged(path);
    g.end = records.at();
    return g;
}

// The shared strings, from the SST record on through its CONTINUE records:
// their UTF-8 end to end into `text`, `end` hearing where each ends. Stops
// at the first one the records do not hold whole.
void readSharedStrings(const QByteArray& stream, const Record& sst, QByteArray& text, std::vector<quint32>& end)
{
    Body body(stream, sst);
    quint32 total = 0, count = 0;
    if (!body.u32(total) || !body.u32(count))
        return;
    QStringDecoder none;
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype start = text.size();
        quint64 after = 0;
        if (!readString(body, true, 2, none, text, &after) || !body.skip(after)) {
            text.truncate(start);
            return;
        }
        if (text.size() > qsizetype(std::numeric_limits<quint32>::max()))
            throw std::bad_alloc();
        end.push_back(quint32(text.size()));
    }
}

// A sheet claiming more rows than the format has (its dimensions: the first
// row, one past the last) is damaged, as the library that read these files
// before held it. One walk over the stream, whatever the sheets' places.
bool dimensionsFit(const QByteArray& stream)
{
    Records all(stream, 0);
    Record r;
    while (all.next(r)) {
        if (r.type == rec::Dimensions && inStep(stream, r, true) && le32(r.data + 4) > 65536)
            return false;
    }
    return true;
}

// ------------------------------------------------------------ the cells

// A number of an RK record or a MULRK's: a whole number of 30 bits, or the
// high 30 bits of a double, either perhaps in hundredths.
double rkValue(quint32 rk)
{
    double value;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

// What reading a sheet's cells needs of its workbook.
struct SheetContext {
    const QByteArray& stream;
    bool biff8;
    const QByteArray& codec;
    const std::vector<char>& xfKind;
    bool date1904;
    const std::vector<quint32>& sharedEnd;
};

// A sheet's records into its cells, each text as the reader gives it.
class SheetReader {
public:
    SheetReader(const SheetContext& book, SheetCells& found)
        : book_(book),
          found_(found),
          decoder_(book.biff8 ? QStringDecoder() : QStringDecoder(book.codec.constData()))
    {
    }

    // The records from the sheet's BOF at `start` to its EOF, an embedded
    // chart's on the way passed over. False when they stop before that EOF,
    // or when the reader is out of step with them (see inStep()): also when
    // what it took for the sheet's EOF is followed by anything but the next
    // sheet's BOF or the stream's end, as four bytes in another record's
    // body can look like an EOF.
    // `end` is where the workbook says the next sheet's records begin, -1
    // for the last sheet: the sheet's EOF ends just there.
    bool read(qsizetype start, qsizetype end)
    {
        Records records(book_.stream, start, mostBody(book_.biff8));
        Record r;
        if (!records.next(r) || !inStep(book_.stream, r, book_.biff8))  // the sheet's BOF
            return false;
        int depth = 1;
        while (depth > 0 && records.next(r)) {
            if (!inStep(book_.stream, r, book_.biff8))
                return false;
            if (r.type == rec::Bof) {
                ++depth;  // an embedded chart's records, no cells of the sheet
            } else if (r.type == rec::Eof) {
                --depth;
            } else if (depth == 1) {
                if (!blockInStep(r))
                    return false;
                take(r);
            }
        }
        settle();
        if (lost_ || depth != 0)
            return false;
        return end >= 0 ? records.at() == end : !records.next(r) || r.type == rec::Bof;
    }

private:
    // A DBCELL ends a block of rows and says where its first ROW record
    // stands, counted back from itself: a ROW record the walk met. (The
    // offsets of its rows' cells are not held against a file: one
    // spreadsheet program writes them wrong.) The records' places are kept
    // for one block at a time, bounded: a writer's block has at most 32
    // rows of 256 cells.
    bool blockInStep(const Record& r)
    {
        if (r.type != 0x00D7) {
            if (block_.size() < 65536)
                block_.push_back(r.at);
            else
                blockLost_ = true;
            return true;
        }
        const bool known = !blockLost_;
        std::vector<qsizetype> block;
        block.swap(block_);
        blockLost_ = false;
        const quint32 back = le32(r.data);
        if (!known || back == 0)
            return true;
        const qsizetype firstRow = r.at - qsizetype(back);
        return std::binary_search(block.begin(), block.end(), firstRow)
               && le16(reinterpret_cast<const uchar*>(book_.stream.constData()) + firstRow) == rec::Row;
    }

    void take(const Record& r)
    {
        // Between a formula and its STRING record only the records of a
        // shared or array formula may stand.
        if (pending_ && r.type != rec::String && r.type != rec::SharedFormula && r.type != rec::Array
            && r.type != rec::Table)
            settle();
        switch (r.type) {
        case rec::Number:
            numberRecord(r);
            break;
        case rec::Rk:
            number(le16(r.data), le16(r.data + 2), le16(r.data + 4), rkValue(le32(r.data + 6)));
            break;
        case rec::MulRk:
            mulRk(r);
            break;
        case rec::Label:
        case rec::Rstring:
            label(r);
            break;
        case rec::LabelSst:
            labelSst(r);
            break;
        case rec::BoolErr:
            boolErr(r);
            break;
        case rec::Formula:
            formula(r);
            break;
        case rec::String:
            string(r);
            break;
        default:
            break;
        }
    }

    void numberRecord(const Record& r)
    {
        double value = 0;
        std::memcpy(&value, r.data + 6, sizeof value);
        number(le16(r.data), le16(r.data + 2), le16(r.data + 4), value);
    }

    // The row, the first column, a format and a number per column, the
    // last column.
    void mulRk(const Record& r)
    {
        const quint16 row = le16(r.data), first = le16(r.data + 2);
        const int count = (r.size - 6) / 6;
        for (int i = 0; i < count; ++i) {
            const uchar* one = r.data + 4 + 6 * i;
            number(row, quint32(first) + quint32(i), le16(one), rkValue(le32(one + 2)));
        }
    }

    // A text of its own after the place and the format; one that declares
    // more characters than its records hold cannot be given.
    void label(const Record& r)
    {
        Body body(book_.stream, r);
        body.skip(6);
        scratch_.clear();
        if (readString(body, book_.biff8, 2, decoder_, scratch_))
            text(le16(r.data), le16(r.data + 2), scratch_);
        else
            other(le16(r.data), le16(r.data + 2), CellKind::Unreadable);
    }

    // A shared string by its number; one the table does not have is
    // something the sheet holds that the reader cannot give.
    void labelSst(const Record& r)
    {
        const quint16 row = le16(r.data), col = le16(r.data + 2);
        const quint32 i = le32(r.data + 6);
        const std::vector<quint32>& end = book_.sharedEnd;
        if (i >= end.size()) {
            other(row, col, CellKind::Unreadable);
            return;
        }
        const quint32 start = i == 0 ? 0 : end[i - 1];
        if (end[i] > start)
            found_.addHeld(row, col, CellKind::Text, start, end[i] - start);
    }

    void boolErr(const Record& r)
    {
        if (r.data[7] != 0)  // an error value
            other(le16(r.data), le16(r.data + 2), CellKind::Unreadable);
        else
            other(le16(r.data), le16(r.data + 2), CellKind::Boolean, r.data[6] ? "TRUE" : "FALSE");
    }

    // The place, the format, the 8 bytes of the result the file keeps: a
    // number, or (ending in FFFF) a type and its value.
    // The walk held the record to its smallest body (inStep()) before it
    // came here.
    void formula(const Record& r)
    {
        const quint16 row = le16(r.data), col = le16(r.data + 2);
        const uchar* result = r.data + 6;
        if (le16(result + 6) != 0xFFFF) {
            double value = 0;
            std::memcpy(&value, result, sizeof value);
            // A spreadsheet program saving the file again as .xls keeps 0
            // for a result it did not write, text or number, of a lone
            // formula as of a shared range; a 0 kept cannot be told from a
            // real one.
            if (value == 0)
                other(row, col, CellKind::UnkeptResult);
            else
                number(row, col, le16(r.data + 4), value);
            return;
        }
        switch (result[0]) {
        case 0:  // a text, in the STRING record after it
            pending_ = true;
            pendingRow_ = row;
            pendingCol_ = col;
            break;
        case 1:
            other(row, col, CellKind::Boolean, result[2] ? "TRUE" : "FALSE");
            break;
        case 3:  // the empty text, kept without a STRING record: no cell, as an empty text
            break;
        default:  // an error value
            other(row, col, CellKind::Unreadable);
            break;
        }
    }

    // The text result of the formula before it, on through its CONTINUE
    // records.
    void string(const Record& r)
    {
        if (!pending_)
            return;
        pending_ = false;
        Body body(book_.stream, r);
        scratch_.clear();
        quint64 after = 0;
        if (!readString(body, book_.biff8, 2, decoder_, scratch_, &after)) {
            other(pendingRow_, pendingCol_, CellKind::Unreadable);
            return;
        }
        // The record holds its text and nothing more: one stating a longer
        // body took in the records after it.
        if (!body.skip(after) || !body.atEnd())
            lost_ = true;
        text(pendingRow_, pendingCol_, scratch_);
    }

    // A formula whose text result never came: no result kept.
    void settle()
    {
        if (pending_)
            other(pendingRow_, pendingCol_, CellKind::Unreadable);
        pending_ = false;
    }

    // A number shows as its cell's format says: a date, a time, both or a
    // duration, or a plain decimal; an infinite or NaN number has no text.
    void number(quint32 row, quint32 col, quint16 xf, double value)
    {
        const char kind = xf < book_.xfKind.size() ? book_.xfKind[xf] : 0;
        char digits[24];
        if (!kind) {
            if (const std::optional<QByteArrayView> whole = wholeDigits(value, digits)) {
                found_.add(row, col, CellKind::Number, *whole);
                return;
            }
        }
        const QString shown = kind ? serialText(value, kind, book_.date1904) : plainDecimal(value);
        found_.add(row, col, shown.isEmpty() ? CellKind::Unreadable : CellKind::Number, shown.toUtf8());
    }
    void text(quint32 row, quint32 col, QByteArrayView utf8)
    {
        // An empty text is no cell.
        if (!utf8.isEmpty())
            found_.add(row, col, CellKind::Text, utf8);
    }
    void other(quint32 row, quint32 col, CellKind kind, QByteArrayView utf8 = {})
    {
        found_.add(row, col, kind, utf8);
    }

    const SheetContext& book_;
    SheetCells& found_;
    QStringDecoder decoder_;
    QByteArray scratch_;
    bool pending_ = false;  // a formula waits for its STRING
    bool lost_ = false;     // a record took in bytes not its own
    std::vector<qsizetype> block_;  // where the records of this block of rows stand
    bool blockLost_ = false;        // more of them than a block has: not kept
    quint16 pendingRow_ = 0, pendingCol_ = 0;
};

// A file of the versions before BIFF5 (Excel 2.x to 4.x) is their bare
// record stream, no compound file: it begins with their BOF, which names
// its version and what the stream holds (a worksheet, a chart, macros, or
// BIFF4's workbook of sheets).
bool oldFormat(QByteArrayView file)
{
    if (file.size() < 8)
        return false;
    const auto* p = reinterpret_cast<const uchar*>(file.data());
    const quint16 type = le16(p), size = le16(p + 2), kind = le16(p + 6);
    return (type == 0x0009 || type == 0x0209 || type == 0x0409) && size >= 4 && size <= 16
           && (kind == 0x0010 || kind == 0x0020 || kind == 0x0040 || kind == 0x0100);
}

}  // namespace

BiffBook::BiffBook(QByteArrayView file, const QString& path) : path_(path)
{
    switch (workbookStream(file, &stream_)) {
    case Container::NotCompound:
        if (oldFormat(file))
            fail(XlsError::OldFormat, path_, QStringLiteral("workbook Excel versi lama (2.x-4.x)"));
        fail(XlsError::Unrecognised, path_, QStringLiteral("bukan workbook .xls"));
    case Container::NoWorkbook:
        fail(XlsError::NotAWorkbook, path_, QStringLiteral("file tidak berisi workbook .xls"));
    case Container::Encrypted:
        fail(XlsError::PasswordProtected, path_, QStringLiteral("workbook dilindungi password"));
    case Container::Damaged:
        damaged(path_);
    case Container::Ok:
        break;
    }
    readGlobals();
    if (biff8_ && !dimensionsFit(stream_))
        damaged(path_);
}

// The version, the code page, the date system, the number and cell
// formats, the shared strings and the sheets; each sheet (of any kind)
// begins with a BOF where the workbook says it does, the first just past
// the workbook's own EOF, each at its own place.
void BiffBook::readGlobals()
{
    const Globals g = readGlobalRecords(stream_, path_);
    biff8_ = g.biff8;
    date1904_ = g.date1904;
    codec_ = biff8_ ? QByteArray() : codecOf(g.codePage);
    QStringDecoder decoder = biff8_ ? QStringDecoder() : QStringDecoder(codec_.constData());
    QHash<quint16, char> formats;
    for (const Record& n : g.named) {
        Body body(stream_, n);
        QByteArray utf8;
        if (n.type == rec::Format) {
            body.skip(2);
            readString(body, biff8_, biff8_ ? 2 : 1, decoder, utf8);
            formats.insert(le16(n.data), kindOfCode(QString::fromUtf8(utf8)));
        } else if (n.type == rec::BoundSheet) {
            // A sheet: where its records begin, whether it is shown, its
            // kind (0 a worksheet), its name.
            Records sheet(stream_, qsizetype(le32(n.data)));
            Record bof;
            if (!sheet.next(bof) || bof.type != rec::Bof)
                damaged(path_);
            substreams_.push_back(le32(n.data));
            if (n.data[5] != 0)
                continue;
            body.skip(6);
            readString(body, biff8_, 1, decoder, utf8);
            names_ << QString::fromUtf8(utf8);
            sheetStart_.push_back(le32(n.data));
        }
    }
    std::sort(substreams_.begin(), substreams_.end());
    if (substreams_.empty() || qsizetype(substreams_.front()) != g.end
        || std::adjacent_find(substreams_.begin(), substreams_.end()) != substreams_.end())
        damaged(path_);
    xfKind_.reserve(g.xfFormat.size());
    for (const quint16 id : g.xfFormat) {
        const auto own = formats.constFind(id);
        xfKind_.push_back(own != formats.constEnd() ? *own : kindOfBuiltin(id));
    }
    if (g.sst.type == rec::Sst)
        readSharedStrings(stream_, g.sst, sharedText_, sharedEnd_);
}

SheetCells BiffBook::readCells(int index) const
{
    SheetCells found;
    if (index < 0 || size_t(index) >= sheetStart_.size())
        return found;
    // A shared string a cell names is held once, in front of the cells'
    // own texts.
    found.text = sharedText_;
    const SheetContext book{stream_, biff8_, codec_, xfKind_, date1904_, sharedEnd_};
    SheetReader sheet(book, found);
    const quint32 start = sheetStart_[size_t(index)];
    const auto next = std::upper_bound(substreams_.begin(), substreams_.end(), start);
    if (!sheet.read(qsizetype(start), next != substreams_.end() ? qsizetype(*next) : -1))
        damaged(path_);
    return found;
}

}  // namespace platform
