#include "platform/XlsBiff.h"

#include "platform/Xlsx.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

[[noreturn]] void fail(int code, const QString& path, const QString& why)
{
    throw XlsError(code, QStringLiteral("File \"%1\" tidak dapat dibaca: %2").arg(path, why));
}

[[noreturn]] void damaged(const QString& path) { fail(XlsError::Damaged, path, QStringLiteral("workbook rusak")); }

quint16 le16(const uchar* p) { return quint16(p[0] | p[1] << 8); }
quint32 le32(const uchar* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

// ------------------------------------------------------ the compound file

enum class Container { NotCompound, NoWorkbook, Encrypted, Damaged, Ok };

// The workbook stream ("Workbook", or "Book" of BIFF5) of a compound file.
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
    // The header takes the place of sector -1.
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
    // `unit` bytes taken by `at`; a chain that leaves the file or comes back
    // to a sector it took is damage.
    const auto readChain = [](quint32 s, quint64 size, const std::vector<quint32>& next, quint32 unit, auto at,
                              QByteArray* out) {
        out->clear();
        out->reserve(qsizetype(size));
        std::vector<bool> taken(next.size());
        while (quint64(out->size()) < size) {
            const uchar* p = at(s);
            if (!p || s >= next.size() || taken[s])
                return false;
            taken[s] = true;
            out->append(reinterpret_cast<const char*>(p), qsizetype(std::min<quint64>(unit, size - out->size())));
            s = next[s];
        }
        return true;
    };

    // The directory: a chain of sectors of 128-byte entries, the first the
    // root (which holds the mini stream).
    quint32 workbookStart = 0, miniStart = 0;
    quint64 workbookSize = 0, miniSize = 0;
    int found = 0;  // 2 "Workbook", 1 "Book"
    bool encrypted = false;
    quint32 s = le32(d + 0x30);
    for (quint64 steps = 0, e = 0; s != 0xFFFFFFFE; ++steps) {
        const uchar* directory = sectorAt(s);
        if (!directory || steps > sectors || s >= map.size())
            return Container::Damaged;
        for (quint32 i = 0; i < sector / 128; ++i, ++e) {
            const uchar* entry = directory + 128 * i;
            // A name holds at most 32 UTF-16 units with its terminator.
            const quint16 nameBytes = le16(entry + 64);
            if (nameBytes > 64)
                return Container::Damaged;
            const QString name = nameBytes >= 2
                                     ? QString::fromUtf16(reinterpret_cast<const char16_t*>(entry), nameBytes / 2 - 1)
                                     : QString();
            if (e == 0) {
                miniStart = le32(entry + 116);
                miniSize = le32(entry + 120);
                continue;
            }
            if (entry[66] != 2)  // not a stream
                continue;
            const int which = name.compare(QLatin1String("Workbook"), Qt::CaseInsensitive) == 0 ? 2
                              : name.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0   ? 1
                                                                                                : 0;
            if (which > found) {
                workbookStart = le32(entry + 116);
                workbookSize = le32(entry + 120);
                found = which;
            }
            // A workbook saved with a password to open by a later version
            // keeps an encrypted package instead of a workbook stream.
            if (name.compare(QLatin1String("EncryptedPackage"), Qt::CaseInsensitive) == 0)
                encrypted = true;
        }
        s = map[s];
    }
    if (!found)
        return encrypted ? Container::Encrypted : Container::NoWorkbook;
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
    const auto miniAt = [&](quint32 m) -> const uchar* {
        return quint64(m) * 64 + 64 <= quint64(mini.size())
                   ? reinterpret_cast<const uchar*>(mini.constData()) + quint64(m) * 64
                   : nullptr;
    };
    return readChain(workbookStart, workbookSize, miniMap, 64, miniAt, stream) ? Container::Ok : Container::Damaged;
}

// ------------------------------------------------------------ the records

namespace rec {
constexpr quint16 Formula = 0x0006;
constexpr quint16 Eof = 0x000A;
constexpr quint16 DateMode = 0x0022;
constexpr quint16 FilePass = 0x002F;
constexpr quint16 Continue = 0x003C;
constexpr quint16 CodePage = 0x0042;
constexpr quint16 BoundSheet = 0x0085;
constexpr quint16 MulRk = 0x00BD;
constexpr quint16 Xf = 0x00E0;
constexpr quint16 Rstring = 0x00D6;
constexpr quint16 Sst = 0x00FC;
constexpr quint16 LabelSst = 0x00FD;
constexpr quint16 Dimensions = 0x0200;
constexpr quint16 Number = 0x0203;
constexpr quint16 Label = 0x0204;
constexpr quint16 BoolErr = 0x0205;
constexpr quint16 String = 0x0207;
constexpr quint16 Array = 0x0221;
constexpr quint16 Table = 0x0236;
constexpr quint16 Rk = 0x027E;
constexpr quint16 Format = 0x041E;
constexpr quint16 SharedFormula = 0x04BC;
constexpr quint16 Bof = 0x0809;
}  // namespace rec

struct Record {
    quint16 type = 0;
    quint16 size = 0;
    const uchar* data = nullptr;
    qsizetype at = 0;  // where its header stands in the stream
};

// The records of a stream from a place in it, one after the other: a record
// that would run past the stream's end, or the zero record of the padding
// after the last one, ends them.
class Records {
public:
    Records(const QByteArray& stream, qsizetype from)
        : p_(reinterpret_cast<const uchar*>(stream.constData())), n_(stream.size()), at_(from)
    {
    }
    bool next(Record& r)
    {
        if (at_ < 0 || at_ + 4 > n_)
            return false;
        r.type = le16(p_ + at_);
        r.size = le16(p_ + at_ + 2);
        if ((r.type == 0 && r.size == 0) || at_ + 4 + r.size > n_)
            return false;
        r.data = p_ + at_ + 4;
        r.at = at_;
        at_ += 4 + r.size;
        return true;
    }

private:
    const uchar* p_;
    qsizetype n_;
    qsizetype at_;
};

// ------------------------------------------------------------------ texts

// UTF-16 units into UTF-8 bytes as they come, a surrogate pair also when its
// halves stand in two records; a half without its other half is U+FFFD.
class Utf8Out {
public:
    explicit Utf8Out(QByteArray& out) : out_(out) {}
    ~Utf8Out() { finish(); }
    Utf8Out(const Utf8Out&) = delete;
    Utf8Out& operator=(const Utf8Out&) = delete;

    void latin1(const uchar* p, qsizetype count)
    {
        finish();
        for (qsizetype i = 0; i < count; ++i) {
            const uchar c = p[i];
            if (c < 0x80) {
                out_.append(char(c));
            } else {
                out_.append(char(0xC0 | c >> 6));
                out_.append(char(0x80 | (c & 0x3F)));
            }
        }
    }
    void utf16(const uchar* p, qsizetype count)
    {
        for (qsizetype i = 0; i < count; ++i)
            unit(le16(p + 2 * i));
    }
    void text(const QString& s) { utf16(reinterpret_cast<const uchar*>(s.utf16()), s.size()); }
    // A high half still waiting for its low half stands alone after all.
    void finish()
    {
        if (high_) {
            point(0xFFFD);
            high_ = 0;
        }
    }

private:
    void unit(char16_t u)
    {
        if (high_) {
            if (u >= 0xDC00 && u <= 0xDFFF) {
                point(0x10000 + ((char32_t(high_) - 0xD800) << 10) + (u - 0xDC00));
                high_ = 0;
                return;
            }
            finish();
        }
        if (u >= 0xD800 && u <= 0xDBFF)
            high_ = u;
        else if (u >= 0xDC00 && u <= 0xDFFF)
            point(0xFFFD);
        else
            point(u);
    }
    void point(char32_t c)
    {
        if (c < 0x80) {
            out_.append(char(c));
        } else if (c < 0x800) {
            out_.append(char(0xC0 | c >> 6));
            out_.append(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out_.append(char(0xE0 | c >> 12));
            out_.append(char(0x80 | (c >> 6 & 0x3F)));
            out_.append(char(0x80 | (c & 0x3F)));
        } else {
            out_.append(char(0xF0 | c >> 18));
            out_.append(char(0x80 | (c >> 12 & 0x3F)));
            out_.append(char(0x80 | (c >> 6 & 0x3F)));
            out_.append(char(0x80 | (c & 0x3F)));
        }
    }

    QByteArray& out_;
    char16_t high_ = 0;
};

// The characters of a string's body: `count` of them, one byte each (the
// low byte of UTF-16) or two, as `wide` says; as many as `size` holds.
// Answers how many it took.
quint32 appendChars(Utf8Out& out, const uchar* data, qsizetype size, quint32 count, bool wide)
{
    const qsizetype unit = wide ? 2 : 1;
    const qsizetype n = std::min<qsizetype>(qsizetype(count), size / unit);
    if (wide)
        out.utf16(data, n);
    else
        out.latin1(data, n);
    return quint32(n);
}

// A BIFF8 string within one record: its character count (`countBytes`, 1
// or 2 bytes), the option flags, the rich-text and phonetic counts they
// announce, the characters. Answers how many characters did not fit (they
// follow in CONTINUE records).
quint32 biff8String(const uchar* data, qsizetype size, int countBytes, Utf8Out& out)
{
    if (size < countBytes + 1)
        return 0;
    const quint32 count = countBytes == 1 ? data[0] : le16(data);
    const uchar flags = data[countBytes];
    const qsizetype at = countBytes + 1 + ((flags & 0x08) ? 2 : 0) + ((flags & 0x04) ? 4 : 0);
    if (at > size)
        return count;
    return count - appendChars(out, data + at, size - at, count, flags & 0x01);
}

// The name the text decoder knows a BIFF5 code page by; the code page of
// Western Europe where the file names none or one unknown.
QByteArray codecOf(quint16 page)
{
    QByteArray name;
    switch (page) {
    case 367:
        name = "US-ASCII";
        break;
    case 932:
        name = "Shift_JIS";
        break;
    case 936:
        name = "GBK";
        break;
    case 949:
        name = "windows-949";
        break;
    case 950:
        name = "Big5";
        break;
    case 1361:
        name = "johab";
        break;
    case 10000:
    case 32768:
        name = "macintosh";
        break;
    default:
        if (page == 874 || (page >= 1250 && page <= 1258))
            name = "windows-" + QByteArray::number(page);
        else if (page >= 437 && page <= 869)
            name = "cp" + QByteArray::number(page);
        break;
    }
    if (name.isEmpty() || !QStringDecoder(name.constData()).isValid())
        name = "windows-1252";
    return name;
}

// A BIFF5 byte string (`count` bytes at most, as `size` holds) in the
// workbook's code page.
void appendBytes(Utf8Out& out, QStringDecoder& decoder, const uchar* data, qsizetype size, quint32 count)
{
    const qsizetype n = std::min<qsizetype>(qsizetype(count), size);
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i)
        ascii = data[i] < 0x80;
    if (ascii) {
        out.latin1(data, n);
    } else {
        // Each string on its own: nothing of a character cut off at the end
        // of one goes into the next.
        decoder.resetState();
        out.text(decoder.decode(QByteArrayView(data, n)));
    }
}

// A string of either version within one record (BIFF5: its byte count, 1
// or 2 bytes, then the bytes); answers how many characters are still to
// come in CONTINUE records.
quint32 recordString(bool biff8, QStringDecoder& decoder, const uchar* data, qsizetype size, int countBytes,
                     Utf8Out& out)
{
    if (biff8)
        return biff8String(data, size, countBytes, out);
    if (size < countBytes)
        return 0;
    const quint32 count = countBytes == 1 ? data[0] : le16(data);
    appendBytes(out, decoder, data + countBytes, size - countBytes, count);
    return 0;
}

// The shared strings: the SST record's body and its CONTINUE records, read
// as one run of bytes, except that a string's characters going on in the
// next record start there with a new width flag.
class SharedStrings {
public:
    void add(const uchar* data, quint16 size) { parts_.emplace_back(data, size); }

    // Reads the strings into `text` (UTF-8 end to end), `end` hearing where
    // each ends; stops at the first one the records do not hold whole.
    void read(quint32 count, QByteArray& text, std::vector<quint32>& end)
    {
        for (quint32 i = 0; i < count; ++i) {
            quint16 chars = 0;
            uchar flags = 0;
            quint16 runs = 0;
            quint32 phonetic = 0;
            if (!u16(chars) || !u8(flags) || ((flags & 0x08) && !u16(runs)) || ((flags & 0x04) && !u32(phonetic)))
                return;
            {
                Utf8Out out(text);
                if (!characters(chars, flags & 0x01, out))
                    return;
            }
            if (!skip(4 * quint64(runs)) || !skip(phonetic))
                return;
            if (text.size() > qsizetype(std::numeric_limits<quint32>::max()))
                throw std::bad_alloc();
            end.push_back(quint32(text.size()));
        }
    }

private:
    // Past the end of a part, into the next.
    bool more()
    {
        while (part_ < parts_.size() && at_ >= parts_[part_].second) {
            ++part_;
            at_ = 0;
        }
        return part_ < parts_.size();
    }
    bool u8(uchar& v)
    {
        if (!more())
            return false;
        v = parts_[part_].first[at_++];
        return true;
    }
    bool u16(quint16& v)
    {
        uchar a = 0, b = 0;
        if (!u8(a) || !u8(b))
            return false;
        v = quint16(a | b << 8);
        return true;
    }
    bool u32(quint32& v)
    {
        quint16 a = 0, b = 0;
        if (!u16(a) || !u16(b))
            return false;
        v = quint32(a) | quint32(b) << 16;
        return true;
    }
    bool skip(quint64 n)
    {
        while (n > 0) {
            if (!more())
                return false;
            const quint64 here = std::min<quint64>(n, parts_[part_].second - at_);
            at_ += qsizetype(here);
            n -= here;
        }
        return true;
    }
    bool characters(quint32 count, bool wide, Utf8Out& out)
    {
        while (count > 0) {
            if (at_ >= parts_[part_].second) {
                // The rest in the next record, after its own width flag.
                uchar flags = 0;
                if (!u8(flags))
                    return false;
                wide = flags & 0x01;
                continue;
            }
            const qsizetype left = parts_[part_].second - at_;
            const quint32 took = appendChars(out, parts_[part_].first + at_, left, count, wide);
            // A wide character cut in two by the record's end is damage:
            // its odd byte is passed over.
            at_ += took == 0 ? left : qsizetype(took) * (wide ? 2 : 1);
            count -= took;
        }
        return true;
    }

    std::vector<std::pair<const uchar*, qsizetype>> parts_;
    size_t part_ = 0;
    qsizetype at_ = 0;
};

// A number of an RK record or a MULRK's: a whole number of 30 bits, or the
// high 30 bits of a double, either perhaps in hundredths.
double rkValue(quint32 rk, bool* whole)
{
    double value;
    if (rk & 0x02) {
        value = double(qint32(rk) >> 2);
        *whole = !(rk & 0x01);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
        *whole = false;
    }
    return (rk & 0x01) ? value / 100 : value;
}

// The cells of a sheet as its records give them, each text as the reader
// gives it.
class Cells {
public:
    Cells(SheetCells& found, const std::vector<char>& xfKind, bool date1904)
        : found_(found), xfKind_(xfKind), date1904_(date1904)
    {
    }

    char kindOf(quint16 xf) const { return xf < xfKind_.size() ? xfKind_[xf] : 0; }

    // A number shows as its cell's format says: a date, a time or both, or
    // a plain decimal; an infinite or NaN number has no text.
    void number(quint32 row, quint32 col, quint16 xf, double value)
    {
        const char kind = kindOf(xf);
        char digits[24];
        if (!kind) {
            if (const std::optional<QByteArrayView> whole = wholeDigits(value, digits)) {
                found_.add(row, col, CellKind::Number, *whole);
                return;
            }
        }
        const QString text = kind ? serialText(value, kind, date1904_) : plainDecimal(value);
        found_.add(row, col, text.isEmpty() ? CellKind::Unreadable : CellKind::Number, text.toUtf8());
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
    void held(quint32 row, quint32 col, quint32 start, quint32 size)
    {
        if (size > 0)
            found_.addHeld(row, col, CellKind::Text, start, size);
    }

private:
    SheetCells& found_;
    const std::vector<char>& xfKind_;
    bool date1904_;
};

}  // namespace

BiffBook::BiffBook(QByteArrayView file, const QString& path) : path_(path)
{
    switch (workbookStream(file, &stream_)) {
    case Container::NotCompound:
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

    // The workbook's own records, from its BOF to its EOF: the version, the
    // code page, the date system, the number and cell formats, the shared
    // strings and the sheets.
    Records records(stream_, 0);
    Record r;
    if (!records.next(r) || r.type != rec::Bof || r.size < 4)
        damaged(path_);
    const quint16 version = le16(r.data);
    if (version == 0x0600)
        biff8_ = true;
    else if (version == 0x0500)
        biff8_ = false;
    else
        damaged(path_);
    quint16 codePage = 1252;
    QHash<quint16, char> formats;
    std::vector<quint16> xfFormat;
    std::vector<std::pair<quint32, QString>> sheets;
    SharedStrings shared;
    quint32 sharedCount = 0;
    bool inShared = false;
    // The records of the formats and sheet names come before the code page
    // that BIFF5 reads them in only in a damaged file; they are read after.
    std::vector<Record> named;
    bool ended = false, anySheet = false;
    while (records.next(r) && !(ended = r.type == rec::Eof)) {
        if (inShared && r.type == rec::Continue) {
            shared.add(r.data, r.size);
            continue;
        }
        inShared = false;
        switch (r.type) {
        case rec::FilePass:
            // The records after it are encrypted.
            fail(XlsError::PasswordProtected, path_, QStringLiteral("workbook dilindungi password"));
        case rec::CodePage:
            if (r.size >= 2)
                codePage = le16(r.data);
            break;
        case rec::DateMode:
            if (r.size >= 2)
                date1904_ = le16(r.data) != 0;
            break;
        case rec::Xf:
            if (r.size >= 4)
                xfFormat.push_back(le16(r.data + 2));
            break;
        case rec::BoundSheet:
            anySheet = true;
            named.push_back(r);
            break;
        case rec::Format:
            named.push_back(r);
            break;
        case rec::Sst:
            if (biff8_ && r.size >= 8) {
                sharedCount = le32(r.data + 4);
                shared.add(r.data + 8, quint16(r.size - 8));
                inShared = true;
            }
            break;
        default:
            break;
        }
    }

    // A workbook's own records end in their EOF and name its sheets (every
    // workbook has one at least); records that run into the end of the
    // stream, or name no sheet, are no workbook's.
    if (!ended || !anySheet)
        damaged(path_);

    codec_ = biff8_ ? QByteArray() : codecOf(codePage);
    QStringDecoder decoder = biff8_ ? QStringDecoder() : QStringDecoder(codec_.constData());
    for (const Record& n : named) {
        QByteArray utf8;
        {
            Utf8Out out(utf8);
            if (n.type == rec::Format && n.size >= 2)
                recordString(biff8_, decoder, n.data + 2, n.size - 2, biff8_ ? 2 : 1, out);
            // A sheet: where its records begin, whether it is shown, its
            // kind (0 a worksheet), its name.
            else if (n.type == rec::BoundSheet && n.size >= 6 && n.data[5] == 0)
                recordString(biff8_, decoder, n.data + 6, n.size - 6, 1, out);
        }
        if (n.type == rec::Format && n.size >= 2)
            formats.insert(le16(n.data), kindOfCode(QString::fromUtf8(utf8)));
        else if (n.type == rec::BoundSheet && n.size >= 6 && n.data[5] == 0)
            sheets.emplace_back(le32(n.data), QString::fromUtf8(utf8));
    }
    xfKind_.reserve(xfFormat.size());
    for (const quint16 id : xfFormat) {
        const auto own = formats.constFind(id);
        xfKind_.push_back(own != formats.constEnd() ? *own : kindOfBuiltin(id));
    }
    shared.read(sharedCount, sharedText_, sharedEnd_);

    // Each worksheet begins with a BOF where the workbook says it does.
    for (const auto& [start, name] : sheets) {
        Records sheet(stream_, qsizetype(start));
        if (!sheet.next(r) || r.type != rec::Bof)
            damaged(path_);
        names_ << name;
        sheetStart_.push_back(start);
    }
    // A sheet claiming more rows than the format has (its dimensions: the
    // first row, one past the last) is damaged, as the library that read
    // these files before held it. One walk over the stream, whatever the
    // sheets' places.
    if (biff8_) {
        Records all(stream_, 0);
        while (all.next(r)) {
            if (r.type == rec::Dimensions && r.size >= 8 && le32(r.data + 4) > 65536)
                damaged(path_);
        }
    }
}

SheetCells BiffBook::readCells(int index) const
{
    SheetCells found;
    if (index < 0 || size_t(index) >= sheetStart_.size())
        return found;
    // A shared string a cell names is held once, in front of the cells'
    // own texts.
    found.text = sharedText_;
    Cells cells(found, xfKind_, date1904_);
    QStringDecoder decoder = biff8_ ? QStringDecoder() : QStringDecoder(codec_.constData());
    QByteArray scratch;

    // The formula whose text result is still to come in a STRING record
    // (and perhaps CONTINUE records after it).
    struct Pending {
        bool formula = false;  // a formula waits for its STRING
        bool text = false;     // a STRING's characters go on in CONTINUE records
        quint16 row = 0, col = 0;
        quint32 stillToCome = 0;
        QByteArray utf8;
    } pending;
    const auto settle = [&] {
        if (pending.text) {
            // A formula whose result is the empty text is an empty cell.
            if (!pending.utf8.isEmpty() || pending.stillToCome > 0)
                cells.other(pending.row, pending.col, CellKind::Text, pending.utf8);
        } else if (pending.formula) {
            // A text result without its text: no result kept.
            cells.other(pending.row, pending.col, CellKind::Unreadable);
        }
        pending.formula = pending.text = false;
    };

    Records records(stream_, qsizetype(sheetStart_[size_t(index)]));
    Record r;
    records.next(r);  // the sheet's BOF
    for (int depth = 1; depth > 0 && records.next(r);) {
        if (r.type == rec::Bof) {
            ++depth;  // an embedded chart's records, no cells of the sheet
            continue;
        }
        if (r.type == rec::Eof) {
            --depth;
            continue;
        }
        if (depth != 1)
            continue;
        const uchar* d = r.data;
        if (pending.text && r.type == rec::Continue && r.size >= 1) {
            // The rest of a long text result, with its own width flag.
            Utf8Out out(pending.utf8);
            pending.stillToCome -= appendChars(out, d + 1, r.size - 1, pending.stillToCome, d[0] & 0x01);
            continue;
        }
        // Between a formula and its STRING record only the records of a
        // shared or array formula may stand.
        if (pending.text || (pending.formula && r.type != rec::String && r.type != rec::SharedFormula
                             && r.type != rec::Array && r.type != rec::Table))
            settle();
        switch (r.type) {
        case rec::Number:
            if (r.size >= 14) {
                double value = 0;
                std::memcpy(&value, d + 6, sizeof value);
                cells.number(le16(d), le16(d + 2), le16(d + 4), value);
            }
            break;
        case rec::Rk:
            if (r.size >= 10) {
                bool whole = false;
                cells.number(le16(d), le16(d + 2), le16(d + 4), rkValue(le32(d + 6), &whole));
            }
            break;
        case rec::MulRk:
            // The row, the first column, a format and a number per column,
            // the last column.
            if (r.size >= 6) {
                const quint16 row = le16(d), first = le16(d + 2);
                const int count = (r.size - 6) / 6;
                for (int i = 0; i < count; ++i) {
                    bool whole = false;
                    const uchar* one = d + 4 + 6 * i;
                    cells.number(row, quint32(first) + quint32(i), le16(one), rkValue(le32(one + 2), &whole));
                }
            }
            break;
        case rec::Label:
        case rec::Rstring:
            if (r.size >= 6) {
                scratch.clear();
                {
                    Utf8Out out(scratch);
                    recordString(biff8_, decoder, d + 6, r.size - 6, 2, out);
                }
                cells.text(le16(d), le16(d + 2), scratch);
            }
            break;
        case rec::LabelSst:
            if (biff8_ && r.size >= 10) {
                const quint32 i = le32(d + 6);
                // A string the table does not have: the sheet holds
                // something there the reader cannot give.
                if (i >= sharedEnd_.size())
                    cells.other(le16(d), le16(d + 2), CellKind::Unreadable);
                else
                    cells.held(le16(d), le16(d + 2), i == 0 ? 0 : sharedEnd_[i - 1],
                               sharedEnd_[i] - (i == 0 ? 0 : sharedEnd_[i - 1]));
            }
            break;
        case rec::BoolErr:
            if (r.size >= 8) {
                if (d[7] != 0)  // an error value
                    cells.other(le16(d), le16(d + 2), CellKind::Unreadable);
                else
                    cells.other(le16(d), le16(d + 2), CellKind::Boolean, d[6] ? "TRUE" : "FALSE");
            }
            break;
        case rec::Formula:
            // The place, the format, the 8 bytes of the result the file
            // keeps: a number, or (ending in FFFF) a type and its value.
            if (r.size >= 14) {
                const quint16 row = le16(d), col = le16(d + 2);
                const uchar* result = d + 6;
                if (le16(result + 6) != 0xFFFF) {
                    double value = 0;
                    std::memcpy(&value, result, sizeof value);
                    cells.number(row, col, le16(d + 4), value);
                } else if (result[0] == 0) {
                    // A text, in the STRING record after it.
                    pending.formula = true;
                    pending.row = row;
                    pending.col = col;
                } else if (result[0] == 1) {
                    cells.other(row, col, CellKind::Boolean, result[2] ? "TRUE" : "FALSE");
                } else {
                    // An error, or the empty result that is also what a
                    // program that never worked the formula out writes.
                    cells.other(row, col, CellKind::Unreadable);
                }
            }
            break;
        case rec::String:
            if (pending.formula) {
                pending.formula = false;
                pending.text = true;
                pending.utf8.clear();
                Utf8Out out(pending.utf8);
                pending.stillToCome = recordString(biff8_, decoder, d, r.size, 2, out);
            }
            break;
        default:
            break;
        }
    }
    settle();
    return found;
}

}  // namespace platform
