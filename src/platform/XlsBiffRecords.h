#pragma once
// The records of an .xls workbook stream, for the .xls reader (XlsBiff.h):
// each record read together with the CONTINUE records that carry on its
// body, and the strings of both versions read from such a body, wherever
// the records cut them. Every size is checked against the bytes the stream
// has; nothing here reads past them.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace platform::biff {

inline quint16 le16(const uchar* p) { return quint16(p[0] | p[1] << 8); }
inline quint32 le32(const uchar* p)
{
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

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
constexpr quint16 Blank = 0x0201;
constexpr quint16 Number = 0x0203;
constexpr quint16 Label = 0x0204;
constexpr quint16 BoolErr = 0x0205;
constexpr quint16 String = 0x0207;
constexpr quint16 Row = 0x0208;
constexpr quint16 Array = 0x0221;
constexpr quint16 Table = 0x0236;
constexpr quint16 Rk = 0x027E;
constexpr quint16 Format = 0x041E;
constexpr quint16 SharedFormula = 0x04BC;
constexpr quint16 Bof = 0x0809;
}  // namespace rec

// The greatest body a record has (a CONTINUE record's too): a record
// stating more is bytes of another record read as a header.
constexpr quint16 mostBody(bool biff8) { return biff8 ? 8224 : 2080; }

// A record: its type, its own body (`data`, `size` bytes), and where it and
// the CONTINUE records after it stand in the stream.
struct Record {
    quint16 type = 0;
    quint16 size = 0;
    const uchar* data = nullptr;
    qsizetype at = 0;   // its header
    qsizetype end = 0;  // past its last CONTINUE record
};

// The records of a stream from a place in it, one after the other, each
// with its CONTINUE records (which are never handed out on their own). A
// record that would run past the stream's end or states a body longer than
// the version's greatest (`most`), or the zero record of the padding after
// the last one, ends them.
class Records {
public:
    Records(QByteArrayView stream, qsizetype from, quint16 most = mostBody(true))
        : p_(reinterpret_cast<const uchar*>(stream.data())), n_(stream.size()), at_(from), most_(most)
    {
    }
    void setMostBody(quint16 most) { most_ = most; }
    // Where the next record starts.
    qsizetype at() const { return at_; }
    // Every record of a sheet passes here: kept small enough to be inlined.
    Q_ALWAYS_INLINE bool next(Record& r)
    {
        if (at_ < 0 || at_ + 4 > n_)
            return false;
        const quint16 type = le16(p_ + at_), size = le16(p_ + at_ + 2);
        if ((type == 0 && size == 0) || at_ + 4 + size > n_ || size > most_)
            return false;
        r.type = type;
        r.size = size;
        r.data = p_ + at_ + 4;
        r.at = at_;
        at_ += 4 + size;
        while (at_ + 4 <= n_ && le16(p_ + at_) == rec::Continue && le16(p_ + at_ + 2) <= most_
               && at_ + 4 + le16(p_ + at_ + 2) <= n_)
            at_ += 4 + le16(p_ + at_ + 2);
        r.end = at_;
        return true;
    }

private:
    const uchar* p_;
    qsizetype n_;
    qsizetype at_;
    quint16 most_;
};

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
    void unit(char16_t u);
    void point(char32_t c);

    QByteArray& out_;
    char16_t high_ = 0;
};

// A record's body read on through its CONTINUE records, as one run of
// bytes; except that characters of a BIFF8 string that go on in the next
// record start there with a width flag of their own. Each read says
// whether the body held what it asked for.
class Body {
public:
    Body(QByteArrayView stream, const Record& r)
        : p_(reinterpret_cast<const uchar*>(stream.data())), part_(r.data), left_(r.size), next_(r.at + 4 + r.size),
          end_(r.end)
    {
    }

    bool u8(uchar& v)
    {
        if (!more())
            return false;
        v = *part_++;
        --left_;
        return true;
    }
    bool u16(quint16& v)
    {
        if (left_ >= 2) {  // within this part, as nearly always
            v = le16(part_);
            part_ += 2;
            left_ -= 2;
            return true;
        }
        uchar a = 0, b = 0;
        if (!u8(a) || !u8(b))
            return false;
        v = quint16(a | b << 8);
        return true;
    }
    bool u32(quint32& v);
    bool skip(quint64 n);
    // Whether every byte of the body, its CONTINUE records' too, is read.
    bool atEnd() { return !more(); }
    // `count` characters of a BIFF8 string, one byte each (the low byte of
    // UTF-16) or two as `wide` says, the flag renewed in each next record;
    // passed over without `out`.
    bool characters(quint32 count, bool wide, Utf8Out* out);
    // `count` bytes as they stand, on through the records.
    bool bytes(quint32 count, QByteArray& out);

private:
    // Into the next CONTINUE record once this part is read; false past the
    // last one.
    bool more()
    {
        while (left_ == 0) {
            if (next_ >= end_)
                return false;
            left_ = le16(p_ + next_ + 2);
            part_ = p_ + next_ + 4;
            next_ += 4 + left_;
        }
        return true;
    }

    const uchar* p_;
    const uchar* part_;
    qsizetype left_;  // bytes still unread in this part
    qsizetype next_;  // the next CONTINUE record's header
    qsizetype end_;
};

// The name the text decoder knows a BIFF5 code page by; the code page of
// Western Europe where the file names none or one unknown.
QByteArray codecOf(quint16 page);

// A string of either version from a body: BIFF8 its character count
// (`countBytes`, 1 or 2 bytes), option flags, the counts of its rich-text
// runs and phonetic data, then its characters; BIFF5 its byte count, then
// bytes in the workbook's code page (`decoder`). Its text goes to `utf8`;
// false when the body ends before every character it declares. The runs
// and phonetic data after the characters are left unread: `*after` hears
// their size when asked.
bool readString(Body& body, bool biff8, int countBytes, QStringDecoder& decoder, QByteArray& utf8,
                quint64* after = nullptr);
// A string of either version passed over whole, its runs and phonetic data
// too; false when the body ends before it does.
bool skipString(Body& body, bool biff8, int countBytes);

// Whether a record holds what the format says a record of its type holds
// in the workbook's version: a size the record table gives its type, a
// text or formula that fills its body, as many values as it names, a type
// the version has. A record that does not is where the walk lost the
// records' step (a record before it, or it, stating a length that is not
// its own): what it and the records after it hold is no part of the
// workbook. Every record a reader takes passed here, so the readers rely on
// the sizes the table gives.
bool inStep(QByteArrayView stream, const Record& r, bool biff8);

}  // namespace platform::biff
