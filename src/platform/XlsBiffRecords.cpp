#include "platform/XlsBiffRecords.h"

#include <algorithm>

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

bool Body::characters(quint32 count, bool wide, Utf8Out& out)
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
        if (wide)
            out.utf16(part_, took);
        else
            out.latin1(part_, took);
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
    return body.characters(count, flags & 0x01, out);
}

}  // namespace platform::biff
