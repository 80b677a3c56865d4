#include "platform/XlsBiffRecords.h"

#include <algorithm>
#include <iterator>

namespace platform::biff {

void Utf8Out::unit(char16_t u)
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

void Utf8Out::point(char32_t c)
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

bool Body::u32(quint32& v)
{
    quint16 a = 0, b = 0;
    if (!u16(a) || !u16(b))
        return false;
    v = quint32(a) | quint32(b) << 16;
    return true;
}

bool Body::skip(quint64 n)
{
    while (n > 0) {
        if (!more())
            return false;
        const qsizetype here = qsizetype(std::min<quint64>(n, quint64(left_)));
        part_ += here;
        left_ -= here;
        n -= quint64(here);
    }
    return true;
}

bool Body::characters(quint32 count, bool wide, Utf8Out* out)
{
    while (count > 0) {
        if (left_ == 0) {
            // The rest in the next record, after its own width flag.
            uchar flags = 0;
            if (!u8(flags))
                return false;
            wide = flags & 0x01;
            continue;
        }
        const qsizetype unit = wide ? 2 : 1;
        const qsizetype took = std::min<qsizetype>(qsizetype(count), left_ / unit);
        if (out && wide)
            out->utf16(part_, took);
        else if (out)
            out->latin1(part_, took);
        // A wide character cut in two by the record's end is damage: its
        // odd byte is passed over.
        const qsizetype used = took == 0 ? left_ : took * unit;
        part_ += used;
        left_ -= used;
        count -= quint32(took);
    }
    return true;
}

bool Body::bytes(quint32 count, QByteArray& out)
{
    while (count > 0) {
        if (!more())
            return false;
        const qsizetype here = std::min<qsizetype>(qsizetype(count), left_);
        out.append(reinterpret_cast<const char*>(part_), here);
        part_ += here;
        left_ -= here;
        count -= quint32(here);
    }
    return true;
}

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

namespace {

// A BIFF5 byte string in the workbook's code page.
bool readBytes(Body& body, quint32 count, QStringDecoder& decoder, QByteArray& utf8)
{
    QByteArray bytes;
    const bool whole = body.bytes(count, bytes);
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    if (std::all_of(data, data + bytes.size(), [](uchar c) { return c < 0x80; })) {
        utf8.append(bytes);
    } else {
        // Each string on its own: nothing of a character cut off at the end
        // of one goes into the next.
        decoder.resetState();
        Utf8Out(utf8).text(decoder.decode(bytes));
    }
    return whole;
}

}  // namespace

bool readString(Body& body, bool biff8, int countBytes, QStringDecoder& decoder, QByteArray& utf8, quint64* after)
{
    if (after)
        *after = 0;
    quint16 count = 0;
    uchar small = 0;
    if (countBytes == 1 ? !body.u8(small) : !body.u16(count))
        return false;
    if (countBytes == 1)
        count = small;
    if (!biff8)
        return readBytes(body, count, decoder, utf8);
    uchar flags = 0;
    quint16 runs = 0;
    quint32 phonetic = 0;
    if (!body.u8(flags) || ((flags & 0x08) && !body.u16(runs)) || ((flags & 0x04) && !body.u32(phonetic)))
        return false;
    if (after)
        *after = 4 * quint64(runs) + phonetic;
    Utf8Out out(utf8);
    return body.characters(count, flags & 0x01, &out);
}

bool skipString(Body& body, bool biff8, int countBytes)
{
    quint16 count = 0;
    uchar small = 0;
    if (countBytes == 1 ? !body.u8(small) : !body.u16(count))
        return false;
    if (countBytes == 1)
        count = small;
    if (!biff8)
        return body.skip(count);
    uchar flags = 0;
    quint16 runs = 0;
    quint32 phonetic = 0;
    if (!body.u8(flags) || ((flags & 0x08) && !body.u16(runs)) || ((flags & 0x04) && !body.u32(phonetic)))
        return false;
    return body.characters(count, flags & 0x01, nullptr) && body.skip(4 * quint64(runs) + phonetic);
}

namespace {

// The record table: the least and the greatest body of a record type in
// BIFF5 and in BIFF8, for the types whose size the format fixes or bounds.
// `None` is a type the version has not. A type not here may be of any
// size; the rules of inStep() hold for it too.
constexpr quint16 None = 0xFFFF;
struct Size {
    quint16 type;
    quint16 least5, most5, least8, most8;
};
constexpr Size sizes[] = {
    {0x0001, None, None, None, None},  // the cell records of the versions before BIFF5
    {0x0002, None, None, None, None},
    {0x0003, None, None, None, None},
    {0x0004, None, None, None, None},
    {0x0005, None, None, None, None},
    {rec::Formula, 22, 0xFFFF, 22, 0xFFFF},
    {0x0007, None, None, None, None},
    {0x0008, None, None, None, None},
    {0x0009, None, None, None, None},
    {rec::Eof, 0, 0, 0, 0},
    {0x000C, 2, 2, 2, 2},  // CALCCOUNT
    {0x000D, 2, 2, 2, 2},  // CALCMODE
    {0x000E, 2, 2, 2, 2},  // PRECISION
    {0x000F, 2, 2, 2, 2},  // REFMODE
    {0x0010, 8, 8, 8, 8},  // DELTA
    {0x0011, 2, 2, 2, 2},  // ITERATION
    {0x0012, 2, 2, 2, 2},  // PROTECT
    {0x0013, 2, 2, 2, 2},  // PASSWORD
    {0x0019, 2, 2, 2, 2},  // WINDOWPROTECT
    {rec::DateMode, 2, 2, 2, 2},
    {0x0026, 8, 8, 8, 8},  // the margins
    {0x0027, 8, 8, 8, 8},
    {0x0028, 8, 8, 8, 8},
    {0x0029, 8, 8, 8, 8},
    {0x002A, 2, 2, 2, 2},  // PRINTHEADERS
    {0x002B, 2, 2, 2, 2},  // PRINTGRIDLINES
    {0x003D, 18, 18, 18, 18},  // WINDOW1
    {0x0040, 2, 2, 2, 2},      // BACKUP
    {rec::CodePage, 2, 2, 2, 2},
    {0x0055, 2, 2, 2, 2},       // DEFCOLWIDTH
    {0x005C, 1, 32, 112, 112},  // WRITEACCESS
    {0x005F, 2, 2, 2, 2},       // SAVERECALC
    {0x007D, 11, 12, 11, 12},   // COLINFO
    {0x0080, 8, 8, 8, 8},       // GUTS
    {0x0081, 2, 2, 2, 2},       // WSBOOL
    {0x0082, 2, 2, 2, 2},       // GRIDSET
    {0x0083, 2, 2, 2, 2},       // HCENTER
    {0x0084, 2, 2, 2, 2},       // VCENTER
    {0x008C, 4, 4, 4, 4},       // COUNTRY
    {0x008D, 2, 2, 2, 2},       // HIDEOBJ
    {0x009C, 2, 2, 2, 2},       // FNGROUPCOUNT
    {0x00A1, 34, 34, 34, 34},   // SETUP
    {rec::MulRk, 12, 0xFFFF, 12, 0xFFFF},
    {0x00BE, 8, 0xFFFF, 8, 0xFFFF},  // MULBLANK
    {0x00C1, 2, 2, 2, 2},            // MMS
    {0x00D7, 4, 0xFFFF, 4, 0xFFFF},  // DBCELL
    {0x00DA, 2, 2, 2, 2},            // BOOKBOOL
    {0x00DD, 2, 2, 2, 2},            // SCENPROTECT
    {rec::Xf, 16, 16, 20, 20},
    {0x00E1, 0, 2, 0, 2},  // INTERFACEHDR
    {0x00E2, 0, 0, 0, 0},  // INTERFACEEND
    {rec::Sst, None, None, 8, 0xFFFF},
    {rec::LabelSst, None, None, 10, 10},
    // BIFF8's records, which one spreadsheet program writes into BIFF5 too.
    {0x00FF, 2, 0xFFFF, 2, 0xFFFF},  // EXTSST
    {0x0160, 2, 2, 2, 2},            // USESELFS
    {0x0161, 2, 2, 2, 2},            // DSF
    {0x01AF, 2, 2, 2, 2},            // PROT4REV
    {0x01B7, 2, 2, 2, 2},            // REFRESHALL
    {0x01BC, 2, 2, 2, 2},            // PROT4REVPASS
    {0x01C1, 8, 8, 8, 8},            // RECALCID
    {rec::Dimensions, 10, 10, 14, 14},
    {rec::Blank, 6, 6, 6, 6},
    {rec::Number, 14, 14, 14, 14},
    {rec::Label, 6, 0xFFFF, 6, 0xFFFF},
    {rec::BoolErr, 8, 9, 8, 9},  // a spreadsheet program writes a byte more
    {0x0206, None, None, None, None},  // the formula and BOF of the versions before
    {rec::Row, 16, 16, 16, 16},
    {0x0209, None, None, None, None},
    {rec::Array, 14, 0xFFFF, 14, 0xFFFF},
    {0x0225, 4, 4, 4, 4},          // DEFAULTROWHEIGHT
    {rec::Table, 16, 16, 16, 16},
    {0x023E, 10, 10, 10, 18},      // WINDOW2 (a chart sheet's is shorter)
    {rec::Rk, 10, 10, 10, 10},
    {0x0406, None, None, None, None},
    {0x0409, None, None, None, None},
    {rec::SharedFormula, 10, 0xFFFF, 10, 0xFFFF},
    {rec::Bof, 8, 16, 16, 16},
};

constexpr bool sortedByType()
{
    for (size_t i = 1; i < std::size(sizes); ++i) {
        if (sizes[i - 1].type >= sizes[i].type)
            return false;
    }
    return true;
}
static_assert(sortedByType(), "the record table is looked up by halves");

const Size* sizeOf(quint16 type)
{
    const auto it = std::lower_bound(std::begin(sizes), std::end(sizes), type,
                                     [](const Size& s, quint16 t) { return s.type < t; });
    return it != std::end(sizes) && it->type == type ? it : nullptr;
}

// The bytes a formula's tokens (`count` bytes from `p`) have after them:
// the values of their array constants and the areas of their memory
// areas. -1 where the tokens run past their count or past the record
// (`bytes` in all), -2 where one of them is not one the format has for
// these versions, so the tokens' own size cannot be told.
qint64 tokensExtra(const uchar* p, quint16 count, qsizetype bytes, bool biff8)
{
    enum Extra : char { ArrayValues, MemoryAreas };
    char extras[64];
    int nExtras = 0;
    qsizetype at = 0;
    while (at < count) {
        const uchar ptg = p[at++];
        qsizetype operand = -1;
        if (ptg < 0x20) {
            switch (ptg) {
            case 0x01:  // tExp
            case 0x02:  // tTbl
                operand = 4;
                break;
            case 0x17:  // tStr
                if (at >= count)
                    return -1;
                operand = biff8 ? (at + 1 < count ? 2 + qsizetype(p[at]) * ((p[at + 1] & 0x01) ? 2 : 1) : 2)
                                : 1 + qsizetype(p[at]);
                break;
            case 0x19:  // tAttr; a choice carries its jump table
                if (at + 3 > count)
                    return -1;
                operand = 3 + ((p[at] & 0x04) ? 2 * (qsizetype(le16(p + at + 1)) + 1) : 0);
                break;
            case 0x1C:  // tErr
            case 0x1D:  // tBool
                operand = 1;
                break;
            case 0x1E:  // tInt
                operand = 2;
                break;
            case 0x1F:  // tNum
                operand = 8;
                break;
            default:
                if (ptg >= 0x03 && ptg <= 0x16)  // the operators
                    operand = 0;
                break;
            }
        } else {
            switch ((ptg & 0x1F) | 0x20) {
            case 0x20:  // tArray: its values after the tokens
                operand = 7;
                if (nExtras == int(std::size(extras)))
                    return -2;
                extras[nExtras++] = ArrayValues;
                break;
            case 0x21:  // tFunc
            case 0x29:  // tMemFunc
            case 0x2E:  // tMemAreaN
            case 0x2F:  // tMemNoMemN
                operand = 2;
                break;
            case 0x22:  // tFuncVar
                operand = 3;
                break;
            case 0x23:  // tName
                operand = biff8 ? 4 : 14;
                break;
            case 0x24:  // tRef
            case 0x2A:  // tRefErr
            case 0x2C:  // tRefN
                operand = biff8 ? 4 : 3;
                break;
            case 0x25:  // tArea
            case 0x2B:  // tAreaErr
            case 0x2D:  // tAreaN
                operand = biff8 ? 8 : 6;
                break;
            case 0x26:  // tMemArea: its areas after the tokens
                if (nExtras == int(std::size(extras)))
                    return -2;
                extras[nExtras++] = MemoryAreas;
                operand = 6;
                break;
            case 0x27:  // tMemErr
            case 0x28:  // tMemNoMem
                operand = 6;
                break;
            case 0x39:  // tNameX
                operand = biff8 ? 6 : 24;
                break;
            case 0x3A:  // tRef3d
            case 0x3C:  // tRefErr3d
                operand = biff8 ? 6 : 17;
                break;
            case 0x3B:  // tArea3d
            case 0x3D:  // tAreaErr3d
                operand = biff8 ? 10 : 20;
                break;
            default:
                break;
            }
        }
        if (operand < 0)
            return -2;
        at += operand;
    }
    if (at != count)
        return -1;
    // What the array constants and memory areas keep after the tokens.
    qsizetype extra = count;
    const auto has = [&](qsizetype n) { return extra + n <= bytes; };
    for (int i = 0; i < nExtras; ++i) {
        if (extras[i] == MemoryAreas) {
            if (!has(2))
                return -1;
            extra += 2 + qsizetype(le16(p + extra)) * (biff8 ? 8 : 6);
            continue;
        }
        if (!has(3))
            return -1;
        const qint64 values = (qint64(p[extra]) + 1) * (qint64(le16(p + extra + 1)) + 1);
        extra += 3;
        for (qint64 v = 0; v < values; ++v) {
            if (!has(1))
                return -1;
            const uchar kind = p[extra++];
            if (kind == 0x02) {  // a text
                if (biff8) {
                    if (!has(3))
                        return -1;
                    extra += 3 + qsizetype(le16(p + extra)) * ((p[extra + 2] & 0x01) ? 2 : 1);
                } else {
                    if (!has(1))
                        return -1;
                    extra += 1 + qsizetype(p[extra]);
                }
            } else if (kind == 0x00 || kind == 0x01 || kind == 0x04 || kind == 0x10) {
                extra += 8;
            } else {
                return -1;
            }
        }
    }
    return extra - count;
}

// Tokens whose count stands at `offset`, and what their constants keep
// after them, fill the record; where a token cannot be told, they fit in it.
bool filledByTokens(const Record& r, bool biff8, qsizetype offset)
{
    const quint16 tokens = le16(r.data + offset);
    const qsizetype start = offset + 2;
    if (r.size < start + tokens)
        return false;
    const qint64 extra = tokensExtra(r.data + start, tokens, r.size - start, biff8);
    return extra == -2 || (extra >= 0 && r.size == start + tokens + extra);
}

// A text at `offset` that fills the rest of the record's body.
bool filledByString(QByteArrayView stream, const Record& r, bool biff8, qsizetype offset, int countBytes)
{
    Body body(stream, r);
    return body.skip(quint64(offset)) && skipString(body, biff8, countBytes) && body.atEnd();
}

}  // namespace

bool inStep(QByteArrayView stream, const Record& r, bool biff8)
{
    if (const Size* s = sizeOf(r.type)) {
        const quint16 least = biff8 ? s->least8 : s->least5, most = biff8 ? s->most8 : s->most5;
        if (least == None || r.size < least || r.size > most)
            return false;
    }
    switch (r.type) {
    case rec::Formula:  // the place, format, result and options, then its tokens
        return filledByTokens(r, biff8, 20);
    case rec::SharedFormula:  // the range, then the tokens its cells share
        return filledByTokens(r, biff8, 8);
    case rec::Array:  // the range and options, then the tokens
        return filledByTokens(r, biff8, 12);
    case rec::Label:
    case rec::Rstring: {
        // A text that goes on past the record cannot be given, and is told
        // as such; a record holding more than its text (and a rich text's
        // runs) took in the records after it.
        Body body(stream, r);
        body.skip(6);
        if (!skipString(body, biff8, 2))
            return true;
        if (r.type == rec::Rstring) {
            quint16 runs = 0;
            uchar small = 0;
            if (biff8 ? !body.u16(runs) : !body.u8(small))
                return false;
            if (!body.skip(biff8 ? 4 * quint64(runs) : 2 * quint64(small)))
                return false;
        }
        return body.atEnd();
    }
    case rec::Format:
        return filledByString(stream, r, biff8, 2, biff8 ? 2 : 1);
    case 0x0031:  // FONT: its name after 14 bytes
        return filledByString(stream, r, biff8, 14, 1);
    case rec::BoundSheet:
        return filledByString(stream, r, biff8, 6, 1);
    case 0x0014:  // HEADER and FOOTER: empty, or their text
    case 0x0015:
        return r.size == 0 || filledByString(stream, r, biff8, 0, biff8 ? 2 : 1);
    case 0x0017:  // EXTERNSHEET: BIFF8's references, BIFF5's encoded name
        if (biff8)
            return r.size >= 2 && r.size == 2 + 6 * quint32(le16(r.data));
        // Its count takes in the name's first byte, which says how it is
        // encoded, or (as one spreadsheet program writes it) leaves it out.
        return r.size >= 1 && (r.size == 1 + quint32(r.data[0]) || r.size == 2 + quint32(r.data[0]));
    case 0x001D:  // SELECTION: its areas
        return r.size >= 9 && r.size == 9 + 6 * quint32(le16(r.data + 7));
    case 0x0092:  // PALETTE: its colours
        return r.size >= 2 && r.size == 2 + 4 * quint32(le16(r.data));
    case 0x00E5:  // MERGECELLS: its areas
        return r.size >= 2 && r.size == 2 + 8 * quint32(le16(r.data));
    case 0x00FF:  // EXTSST: its buckets
        return (r.size - 2) % 8 == 0;
    case 0x020B:  // INDEX: the places of its row blocks
        return r.size >= (biff8 ? 16 : 12) && (r.size - (biff8 ? 16 : 12)) % 4 == 0;
    case 0x00D7:  // DBCELL: its rows' offsets
        return r.size % 2 == 0;
    case rec::MulRk:
        return (r.size - 6) % 6 == 0 && le16(r.data + r.size - 2) == quint32(le16(r.data + 2)) + (r.size - 6) / 6 - 1;
    case 0x00BE:  // MULBLANK: a format per column it names
        return r.size % 2 == 0 && le16(r.data + r.size - 2) == quint32(le16(r.data + 2)) + (r.size - 6) / 2 - 1;
    case 0x0867:  // SHEETPROTECTION: the options of a protected sheet
        if (r.size >= 14 && le16(r.data + 12) == 2 && r.size != 23)
            return false;
        break;
    default:
        break;
    }
    // The format's record types stand in these ranges (the chart's in 0x10xx,
    // the later versions' in 0x08xx); a type elsewhere is two bytes of
    // another record's body. The later versions' records but the BOF name
    // their own type first.
    const int high = r.type >> 8;
    if (high == 0x08 && r.type != rec::Bof)
        return r.size >= 4 && le16(r.data) == r.type;
    return high <= 0x02 || high == 0x04 || high == 0x08 || high == 0x10;
}

}  // namespace platform::biff
