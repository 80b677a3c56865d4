// Worksheets are read by a hand-written scanner, no XML library: measured here, a sheet of 100,000 rows x 8 columns
// into the same cells took 590 ms vs 890 ms with expat, 1,700 ms with QXmlStreamReader (the XML alone 150/440/1,250).
#include "platform/Xlsx.h"

#include "platform/Xls.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <unzip.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

namespace {

// ------------------------------------------------------------------ the zip

struct ZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};

bool readCurrent(unzFile zip, QByteArray* data, ZipFailure* why)
{
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
        *why = ZipFailure::Damaged;
        return false;
    }
    // Bit 0: the entry is encrypted with a zip password.
    if (info.flag & 1) {
        *why = ZipFailure::Encrypted;
        return false;
    }
    if (unzOpenCurrentFile(zip) != UNZ_OK) {
        *why = ZipFailure::Damaged;
        return false;
    }
    // What this entry may unpack to: a part made to unpack to gigabytes
    // stops here, before its bytes are all in memory.
    const qint64 limit = std::min<qint64>(
        ZipPartLimit, std::max<qint64>(ZipPartFree, qint64(std::min<ZPOS64_T>(info.compressed_size, ZipPartLimit))
                                                        * ZipPartRatio));
    if (info.uncompressed_size > ZPOS64_T(limit)) {
        unzCloseCurrentFile(zip);
        *why = ZipFailure::TooBig;
        return false;
    }
    QByteArray bytes;
    // The stated size is only a hint: a damaged entry may lie about it.
    bytes.reserve(static_cast<qsizetype>(std::min<ZPOS64_T>(info.uncompressed_size, 64u << 20)));
    // The stated packed size may lie too: the ratio is held against the
    // packed bytes actually taken from the file so far.
    const ZPOS64_T packedStart = unzGetCurrentFileZStreamPos64(zip);
    char buffer[64 * 1024];
    int got = 0;
    while ((got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        const qint64 packed = qint64(unzGetCurrentFileZStreamPos64(zip) - packedStart);
        const qint64 allowed = std::min(limit, std::max(ZipPartFree, packed * ZipPartRatio));
        if (bytes.size() + got > allowed) {
            unzCloseCurrentFile(zip);
            *why = ZipFailure::TooBig;
            return false;
        }
        bytes.append(buffer, got);
    }
    // Closing checks the entry's CRC.
    const int closed = unzCloseCurrentFile(zip);
    if (got < 0 || closed != UNZ_OK) {
        *why = ZipFailure::Damaged;
        return false;
    }
    *data = std::move(bytes);
    return true;
}

// A part's name inside the zip from a relationship's target: relative to
// the folder of the part that names it, or absolute from the zip's root.
QString resolvePart(const QString& fromFolder, const QString& target)
{
    QStringList parts;
    if (!target.startsWith(QLatin1Char('/')))
        parts = fromFolder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& piece : target.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (piece == QLatin1String("..")) {
            if (!parts.isEmpty())
                parts.removeLast();
        } else if (piece != QLatin1String(".")) {
            parts << piece;
        }
    }
    return parts.join(QLatin1Char('/'));
}

QString folderOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

QString relsOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

struct Relationship {
    QString id;
    QString type;    // the last word of the type, e.g. "worksheet"
    QString target;  // the resolved part name
};

}  // namespace

// ---------------------------------------------------------------- numbers

char kindOfBuiltin(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return 'd';
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47) || id == 32 || id == 33)
        return 't';
    if (id == 22)
        return 'b';
    return 0;
}

char kindOfCode(const QString& code)
{
    // Only the first section counts; quoted text, escaped characters and
    // bracketed colours or locales are no date parts ("[h]" is a time).
    bool date = false, time = false, month = false;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (quoted) {
            quoted = c != QLatin1Char('"');
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else if (c == QLatin1Char(';')) {
            break;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i);
            const QString inside = code.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            if (!inside.isEmpty() && inside.count(inside.at(0)) == inside.size()
                && QStringLiteral("hms").contains(inside.at(0)))
                time = true;
            if (end < 0)
                break;
            i = end;
        } else if (c == QLatin1Char('y') || c == QLatin1Char('d')) {
            date = true;
        } else if (c == QLatin1Char('h') || c == QLatin1Char('s')) {
            time = true;
        } else if (c == QLatin1Char('m')) {
            month = true;
        } else if (code.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            time = true;
            i += 4;
        }
    }
    // "m" is a month beside days or years and with nothing else, minutes
    // beside hours or seconds.
    if (month && !time)
        date = true;
    if (date && time)
        return 'b';
    return date ? 'd' : time ? 't' : 0;
}

QString serialText(double serial, char kind, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)  // past 9999-12-31
        return plainDecimal(serial);
    qint64 seconds = std::llround(serial * 86400.0);
    qint64 days = seconds / 86400;
    seconds %= 86400;
    if (days >= 2958466)  // rounded up past 9999-12-31
        return plainDecimal(serial);
    // The 1900 system counts a 29 February 1900 that never was: the days
    // before it stand one later than their count from the epoch.
    if (!date1904 && days < 60)
        ++days;
    const QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const QString day = epoch.addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
    const QString clock = QStringLiteral("%1:%2:%3")
                              .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                              .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                              .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    switch (kind) {
    case 'd':
        return day;
    case 't':
        return clock;
    default:
        return day + QLatin1Char(' ') + clock;
    }
}

namespace {

// A date cell written as ISO text ("2024-01-15T13:45:30").
QString isoDateText(const QString& iso, char kind)
{
    const QString day = iso.left(10);
    const qsizetype t = iso.indexOf(QLatin1Char('T'));
    const QString clock = t < 0 ? QStringLiteral("00:00:00") : iso.mid(t + 1, 8);
    if (t == 2 || iso.size() == 8)  // a time alone
        return iso.left(8);
    if (kind == 'd' || t < 0)
        return day;
    return day + QLatin1Char(' ') + clock;
}

// "AB12" -> column 27 (0-based 27), row 11 (0-based); false when malformed.
bool cellPosition(QByteArrayView ref, unsigned* row, unsigned* col)
{
    qsizetype i = 0;
    unsigned c = 0;
    while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
        c = c * 26 + unsigned((ref[i] & ~0x20) - 'A' + 1);
        if (c > 16384)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    unsigned r = 0;
    for (; i < ref.size(); ++i) {
        if (ref[i] < '0' || ref[i] > '9')
            return false;
        r = r * 10 + unsigned(ref[i] - '0');
        if (r > 1048576)
            return false;
    }
    if (r == 0)
        return false;
    *row = r - 1;
    *col = c - 1;
    return true;
}

// A number cell's text as the .xls reader gives it: a plain decimal, or a
// date, time or both when its format shows one. A whole number of up to 15
// digits without leading zeros is already its own plain decimal.
QByteArray numberText(const QByteArray& v, char kind, bool date1904)
{
    if (!kind) {
        const qsizetype sign = v.startsWith('-') ? 1 : 0;
        const qsizetype digits = v.size() - sign;
        bool plain = digits > 0 && digits <= 15 && (v[sign] != '0' || digits == 1) && v != "-0";
        for (qsizetype i = sign; plain && i < v.size(); ++i)
            plain = v[i] >= '0' && v[i] <= '9';
        if (plain)
            return v;
    }
    bool ok = false;
    const double number = v.toDouble(&ok);
    if (!ok)
        return v;
    return (kind ? serialText(number, kind, date1904) : plainDecimal(number)).toUtf8();
}

// ------------------------------------------------------------ the scanner

// The worksheet and the shared strings are the big parts of a workbook (a
// 10,000-row sheet is about a megabyte of XML): they are read by this small
// scanner, several times faster than a general XML reader. It takes what
// those parts are made of (elements, attributes, text, the five named and
// the numbered character references, CDATA, comments, processing
// instructions) and checks that every element is closed where it should
// be; anything else (a document type, an unknown reference, a cut-off
// part) makes the part damaged.
class Scanner {
public:
    enum Token { Start, End, Text, Done, Failed };

    explicit Scanner(const QByteArray& data) : p_(data.constData()), end_(p_ + data.size()) {}

    Token next()
    {
        for (;;) {
            if (failed_)
                return Failed;
            if (pendingEnd_) {
                pendingEnd_ = false;
                return closeElement(qualified_) ? End : fail();
            }
            if (p_ >= end_)
                return stack_.empty() && rootSeen_ ? Done : fail();
            if (*p_ != '<') {
                if (readText())
                    return Text;
                continue;
            }
            ++p_;
            if (p_ >= end_)
                return fail();
            if (*p_ == '/')
                return readEndTag();
            if (*p_ == '?') {
                if (!skipPast("?>"))
                    return fail();
                continue;
            }
            if (*p_ == '!') {
                if (startsWith("!--")) {
                    if (!skipPast("-->"))
                        return fail();
                    continue;
                }
                if (startsWith("![CDATA[") && !stack_.empty()) {
                    p_ += 8;
                    const char* close = find("]]>");
                    if (!close)
                        return fail();
                    text_ = QByteArrayView(p_, close - p_);
                    rawText_ = true;
                    p_ = close + 3;
                    return Text;
                }
                return fail();  // a document type or worse
            }
            return readStartTag();
        }
    }

    // The element's local name (without a prefix).
    QByteArrayView name() const { return name_; }
    // An attribute of the start tag just read, by local name; empty when
    // it has none.
    QByteArrayView attribute(QByteArrayView local) const
    {
        for (int i = 0; i < attributeCount_; ++i) {
            if (attributes_[i].first == local)
                return attributes_[i].second;
        }
        return {};
    }
    // The text just read, its references resolved, appended to `out`;
    // false for a reference that is not allowed.
    bool appendText(QByteArray& out) const
    {
        if (rawText_ || !text_.contains('&')) {
            out.append(text_);
            return true;
        }
        return decode(text_, out);
    }

private:
    static bool decode(QByteArrayView in, QByteArray& out)
    {
        qsizetype i = 0;
        while (i < in.size()) {
            const qsizetype amp = in.indexOf('&', i);
            if (amp < 0) {
                out.append(in.sliced(i));
                break;
            }
            out.append(in.sliced(i, amp - i));
            const qsizetype semi = in.indexOf(';', amp);
            if (semi < 0)
                return false;
            const QByteArrayView ref = in.sliced(amp + 1, semi - amp - 1);
            if (ref == "lt") {
                out.append('<');
            } else if (ref == "gt") {
                out.append('>');
            } else if (ref == "amp") {
                out.append('&');
            } else if (ref == "quot") {
                out.append('"');
            } else if (ref == "apos") {
                out.append('\'');
            } else if (ref.startsWith('#')) {
                bool ok = false;
                const uint code = ref.startsWith("#x") ? ref.sliced(2).toUInt(&ok, 16) : ref.sliced(1).toUInt(&ok, 10);
                if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                    return false;
                const char32_t c = char32_t(code);
                out.append(QString::fromUcs4(&c, 1).toUtf8());
            } else {
                return false;
            }
            i = semi + 1;
        }
        return true;
    }

    Token fail()
    {
        failed_ = true;
        return Failed;
    }
    bool startsWith(const char* s) const
    {
        const auto n = qsizetype(std::strlen(s));
        return end_ - p_ >= n && std::memcmp(p_, s, size_t(n)) == 0;
    }
    const char* find(const char* s) const
    {
        const qsizetype at = QByteArrayView(p_, end_ - p_).indexOf(QByteArrayView(s));
        return at < 0 ? nullptr : p_ + at;
    }
    bool skipPast(const char* s)
    {
        const char* at = find(s);
        if (!at)
            return false;
        p_ = at + std::strlen(s);
        return true;
    }
    static bool space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static QByteArrayView local(QByteArrayView qualified)
    {
        const void* colon = std::memchr(qualified.data(), ':', size_t(qualified.size()));
        return colon ? qualified.sliced(static_cast<const char*>(colon) - qualified.data() + 1) : qualified;
    }

    // True for text inside an element; blanks outside the root are passed over.
    bool readText()
    {
        const char* start = p_;
        const void* lt = std::memchr(p_, '<', size_t(end_ - p_));
        p_ = lt ? static_cast<const char*>(lt) : end_;
        text_ = QByteArrayView(start, p_ - start);
        rawText_ = false;
        if (!stack_.empty())
            return true;
        for (const char c : text_) {
            if (!space(c)) {
                fail();
                return true;  // next() then answers Failed
            }
        }
        return false;
    }

    Token readEndTag()
    {
        ++p_;
        const char* start = p_;
        while (p_ < end_ && *p_ != '>' && !space(*p_))
            ++p_;
        const QByteArrayView qualified(start, p_ - start);
        while (p_ < end_ && space(*p_))
            ++p_;
        if (p_ >= end_ || *p_ != '>')
            return fail();
        ++p_;
        name_ = local(qualified);
        return closeElement(qualified) ? End : fail();
    }

    bool closeElement(QByteArrayView qualified)
    {
        if (stack_.empty() || stack_.back() != qualified)
            return false;
        stack_.pop_back();
        return true;
    }

    Token readStartTag()
    {
        const char* start = p_;
        while (p_ < end_ && *p_ != '>' && *p_ != '/' && !space(*p_))
            ++p_;
        const QByteArrayView qualified(start, p_ - start);
        if (qualified.isEmpty() || (stack_.empty() && rootSeen_))
            return fail();
        attributeCount_ = 0;
        for (;;) {
            while (p_ < end_ && space(*p_))
                ++p_;
            if (p_ >= end_)
                return fail();
            if (*p_ == '>') {
                ++p_;
                break;
            }
            if (*p_ == '/') {
                if (p_ + 1 >= end_ || p_[1] != '>')
                    return fail();
                p_ += 2;
                pendingEnd_ = true;
                break;
            }
            const char* nameStart = p_;
            while (p_ < end_ && *p_ != '=' && !space(*p_) && *p_ != '>')
                ++p_;
            const QByteArrayView attrName(nameStart, p_ - nameStart);
            while (p_ < end_ && space(*p_))
                ++p_;
            if (p_ >= end_ || *p_ != '=' || attrName.isEmpty())
                return fail();
            ++p_;
            while (p_ < end_ && space(*p_))
                ++p_;
            if (p_ >= end_ || (*p_ != '"' && *p_ != '\''))
                return fail();
            const char quote = *p_++;
            const char* valueStart = p_;
            const void* close = std::memchr(p_, quote, size_t(end_ - p_));
            if (!close)
                return fail();
            p_ = static_cast<const char*>(close);
            const QByteArrayView value(valueStart, p_ - valueStart);
            ++p_;
            if (value.contains('<'))
                return fail();
            if (attributeCount_ < MaxAttributes)
                attributes_[attributeCount_++] = {local(attrName), value};
        }
        if (stack_.size() > 64)
            return fail();
        stack_.push_back(qualified);
        qualified_ = qualified;
        rootSeen_ = true;
        name_ = local(qualified);
        return Start;
    }

    static constexpr int MaxAttributes = 16;
    const char* p_;
    const char* end_;
    std::vector<QByteArrayView> stack_;
    QByteArrayView qualified_;
    QByteArrayView name_;
    QByteArrayView text_;
    bool rawText_ = false;
    std::pair<QByteArrayView, QByteArrayView> attributes_[MaxAttributes];
    int attributeCount_ = 0;
    bool pendingEnd_ = false;
    bool rootSeen_ = false;
    bool failed_ = false;
};

// The text of a string item (<si> or <is>), the scanner standing on its
// start: its <t> and its runs' <t>, without the phonetic hints.
bool readStringItem(Scanner& xml, QByteArray& text)
{
    int depth = 1;
    int phonetic = 0;
    bool inText = false;
    while (depth > 0) {
        switch (xml.next()) {
        case Scanner::Start:
            ++depth;
            if (xml.name() == "rPh")
                ++phonetic;
            else if (xml.name() == "t")
                inText = phonetic == 0;
            break;
        case Scanner::End:
            --depth;
            if (xml.name() == "rPh")
                --phonetic;
            inText = false;
            break;
        case Scanner::Text:
            if (inText && !xml.appendText(text))
                return false;
            break;
        default:
            return false;
        }
    }
    return true;
}

}  // namespace

bool readZipEntry(const QString& zipPath, const QString& entry, QByteArray* data, ZipFailure* why)
{
    ZipFailure ignored = ZipFailure::None;
    if (!why)
        why = &ignored;
    *why = ZipFailure::None;
    const QByteArray file = QFile::encodeName(zipPath);
    std::unique_ptr<void, ZipCloser> zip(unzOpen64(file.constData()));
    if (!zip) {
        *why = ZipFailure::NotAZip;
        return false;
    }
    const QByteArray name = entry.toUtf8();
    // 2: names compare without regard to case, as the package's parts do.
    if (unzLocateFile(zip.get(), name.constData(), 2) != UNZ_OK) {
        *why = ZipFailure::Missing;
        return false;
    }
    return readCurrent(zip.get(), data, why);
}

namespace {

[[noreturn]] void fail(int code, const QString& path, const QString& why)
{
    throw XlsError(code, QStringLiteral("File \"%1\" tidak dapat dibaca: %2").arg(path, why));
}

[[noreturn]] void damaged(const QString& path, const QString& name)
{
    fail(XlsError::Damaged, path, QStringLiteral("bagian workbook \"%1\" rusak").arg(name));
}

// What a missing part means: nothing, a zip that is no workbook (the
// workbook part and its relationships), or a damaged workbook (a part the
// workbook names).
enum class IfMissing { Nothing, NotAWorkbook, Damaged };

QByteArray part(const QString& path, const QString& name, IfMissing missing)
{
    QByteArray data;
    ZipFailure why = ZipFailure::None;
    if (readZipEntry(path, name, &data, &why))
        return data;
    switch (why) {
    case ZipFailure::Missing:
        if (missing == IfMissing::Nothing)
            return {};
        if (missing == IfMissing::Damaged)
            fail(XlsError::Damaged, path, QStringLiteral("bagian workbook \"%1\" tidak ada").arg(name));
        fail(XlsError::NotAWorkbook, path, QStringLiteral("file tidak berisi bagian workbook \"%1\"").arg(name));
    case ZipFailure::Encrypted:
        fail(XlsError::PasswordProtected, path, QStringLiteral("workbook dilindungi password"));
    case ZipFailure::NotAZip:
        fail(XlsError::Damaged, path, QStringLiteral("wadah zip workbook rusak"));
    case ZipFailure::TooBig:
        fail(XlsError::Damaged, path,
             QStringLiteral("bagian workbook \"%1\" rusak: setelah dibuka isinya terlalu besar").arg(name));
    default:
        fail(XlsError::Damaged, path, QStringLiteral("bagian workbook \"%1\" rusak").arg(name));
    }
}

void checkXml(const QXmlStreamReader& xml, const QString& path, const QString& name)
{
    if (xml.hasError())
        fail(XlsError::Damaged, path,
             QStringLiteral("bagian workbook \"%1\" rusak (%2)").arg(name, xml.errorString()));
}

// The relationships of the part whose rels file this is, in their order.
QList<Relationship> readRelationships(const QString& path, const QString& ofPart, IfMissing missing)
{
    QList<Relationship> result;
    const QString relsName = relsOf(ofPart);
    const QByteArray data = part(path, relsName, missing);
    if (data.isEmpty())
        return result;
    QXmlStreamReader xml(data);
    const QString folder = folderOf(ofPart);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Relationship"))
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
            continue;
        const QString type = a.value(QLatin1String("Type")).toString();
        result.push_back({a.value(QLatin1String("Id")).toString(), type.mid(type.lastIndexOf(QLatin1Char('/')) + 1),
                          resolvePart(folder, a.value(QLatin1String("Target")).toString())});
    }
    checkXml(xml, path, relsName);
    return result;
}

// The first relationship of a type; nullptr when there is none.
const Relationship* firstOfType(const QList<Relationship>& rels, QLatin1String type)
{
    for (const Relationship& r : rels) {
        if (r.type == type)
            return &r;
    }
    return nullptr;
}

}  // namespace

XlsxBook::XlsxBook(const QString& path) : path_(path)
{
    // The package names its workbook part; the usual place otherwise.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    const QList<Relationship> packageRels = readRelationships(path, QString(), IfMissing::Nothing);
    if (const Relationship* r = firstOfType(packageRels, QLatin1String("officeDocument")))
        workbookPart = r->target;
    const QList<Relationship> rels = readRelationships(path, workbookPart, IfMissing::NotAWorkbook);
    QHash<QString, qsizetype> byId;
    byId.reserve(rels.size());
    for (qsizetype i = rels.size() - 1; i >= 0; --i)
        byId.insert(rels[i].id, i);

    // Sheets in workbook order, worksheets only (no chart sheets).
    {
        QXmlStreamReader xml(part(path, workbookPart, IfMissing::NotAWorkbook));
        bool isWorkbook = false;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("workbook")) {
                isWorkbook = true;
            } else if (xml.name() == QLatin1String("workbookPr")) {
                const QStringView v = xml.attributes().value(QLatin1String("date1904"));
                date1904_ = v == QLatin1String("1") || v == QLatin1String("true");
            } else if (xml.name() == QLatin1String("sheet")) {
                const QXmlStreamAttributes a = xml.attributes();
                QString id;
                for (const QXmlStreamAttribute& at : a) {
                    if (at.name() == QLatin1String("id"))  // r:id, whatever the prefix
                        id = at.value().toString();
                }
                const auto it = byId.constFind(id);
                if (it == byId.constEnd() || rels[*it].type != QLatin1String("worksheet"))
                    continue;
                names_ << a.value(QLatin1String("name")).toString();
                parts_ << rels[*it].target;
            }
        }
        checkXml(xml, path, workbookPart);
        if (!isWorkbook)
            fail(XlsError::NotAWorkbook, path, QStringLiteral("file bukan workbook"));
    }

    // A workbook has one part of shared strings and one of styles; a file
    // naming them again is not read again.
    if (const Relationship* r = firstOfType(rels, QLatin1String("sharedStrings"))) {
        const QByteArray data = part(path, r->target, IfMissing::Damaged);
        Scanner xml(data);
        for (Scanner::Token t = xml.next(); t != Scanner::Done; t = xml.next()) {
            if (t == Scanner::Failed)
                damaged(path, r->target);
            if (t != Scanner::Start || xml.name() != "si")
                continue;
            if (!readStringItem(xml, sharedText_))
                damaged(path, r->target);
            if (sharedText_.size() > qsizetype(std::numeric_limits<quint32>::max()))
                throw std::bad_alloc();
            sharedEnd_.push_back(quint32(sharedText_.size()));
        }
    }
    if (const Relationship* r = firstOfType(rels, QLatin1String("styles"))) {
        QXmlStreamReader xml(part(path, r->target, IfMissing::Damaged));
        QHash<int, char> custom;
        bool inCellFormats = false;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs"))
                inCellFormats = false;
            if (token != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == QLatin1String("numFmt")) {
                custom.insert(a.value(QLatin1String("numFmtId")).toInt(),
                              kindOfCode(a.value(QLatin1String("formatCode")).toString()));
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellFormats = true;
            } else if (inCellFormats && xml.name() == QLatin1String("xf")) {
                const int id = a.value(QLatin1String("numFmtId")).toInt();
                dateKind_.push_back(custom.contains(id) ? custom.value(id) : kindOfBuiltin(id));
            }
        }
        checkXml(xml, path, r->target);
    }
}

SheetCells XlsxBook::readCells(int index) const
{
    if (index < 0 || index >= parts_.size())
        throw XlsError(XlsError::SheetNotFound,
                       QStringLiteral("The workbook \"%1\" has no sheet number %2").arg(path_).arg(index + 1));
    const QString name = parts_.at(index);
    const QByteArray data = part(path_, name, IfMissing::Damaged);
    Scanner xml(data);

    // Rows past a spreadsheet's last are no rows of it: the count stops
    // there, whatever row number the file gives.
    constexpr long long pastLastRow = 1048576;
    // The shared strings lead the cells' text, and a cell naming one refers
    // to it there: a string named by many cells is held once.
    SheetCells cells;
    cells.text = sharedText_;
    long long row = -1;   // the row being read, from 0
    long long col = -1;   // the last cell's column
    QByteArray value;
    for (Scanner::Token t = xml.next(); t != Scanner::Done; t = xml.next()) {
        if (t == Scanner::Failed)
            damaged(path_, name);
        if (t != Scanner::Start)
            continue;
        if (xml.name() == "row") {
            bool ok = false;
            const long long given = xml.attribute("r").toLongLong(&ok);
            row = std::min(ok && given >= 1 ? given - 1 : row + 1, pastLastRow);
            col = -1;
            continue;
        }
        if (xml.name() != "c")
            continue;

        unsigned r = 0, c = 0;
        if (cellPosition(xml.attribute("r"), &r, &c)) {
            row = r;
            col = c;
        } else {
            row = std::max(row, 0LL);
            col = std::min(col + 1, 16384LL);
        }
        const QByteArrayView type = xml.attribute("t");
        const int style = xml.attribute("s").toInt();
        const char kind = style >= 0 && size_t(style) < dateKind_.size() ? dateKind_[size_t(style)] : 0;

        // The cell's value: <v>, or the inline string <is>; a formula's <f>
        // is passed over, its cached result is the <v>.
        value.clear();
        bool inlineText = false;
        bool hasValue = false;
        bool formula = false;
        int depth = 1;
        bool inValue = false;
        while (depth > 0) {
            switch (xml.next()) {
            case Scanner::Start:
                if (depth == 1 && xml.name() == "is") {
                    if (!readStringItem(xml, value))
                        damaged(path_, name);
                    inlineText = true;
                } else {
                    ++depth;
                    inValue = depth == 2 && xml.name() == "v";
                    hasValue = hasValue || inValue;
                    formula = formula || (depth == 2 && xml.name() == "f");
                }
                break;
            case Scanner::End:
                --depth;
                inValue = false;
                break;
            case Scanner::Text:
                if (inValue && !xml.appendText(value))
                    damaged(path_, name);
                break;
            default:
                damaged(path_, name);
            }
        }
        if (inlineText && hasValue) {
            // Two values in one cell: which one the sheet shows is not known.
            cells.add(row, col, CellKind::Unreadable, {});
        } else if (type == "s") {
            bool ok = false;
            const qsizetype i = value.trimmed().toLongLong(&ok);
            if (ok && i >= 0 && size_t(i) < sharedEnd_.size()) {
                const quint32 start = i == 0 ? 0 : sharedEnd_[size_t(i) - 1];
                if (sharedEnd_[size_t(i)] > start)
                    cells.addHeld(row, col, CellKind::Text, start, sharedEnd_[size_t(i)] - start);
            } else if (hasValue) {
                // A shared string the workbook does not have.
                cells.add(row, col, CellKind::Unreadable, {});
            }
        } else if (type == "inlineStr" || inlineText) {
            if (!value.isEmpty())
                cells.add(row, col, CellKind::Text, value);
        } else if (type == "str") {
            // A formula's text; without one cached, the formula was never
            // worked out.
            if (!value.isEmpty())
                cells.add(row, col, CellKind::Text, value);
            else if (!hasValue && formula)
                cells.add(row, col, CellKind::Unreadable, {});
        } else if (type == "e") {
            cells.add(row, col, CellKind::Unreadable, {});
        } else if (!value.trimmed().isEmpty()) {
            const QByteArray v = value.trimmed();
            if (type == "b")
                cells.add(row, col, CellKind::Boolean, v == "1" || v == "true" ? "TRUE" : "FALSE");
            else if (type == "d")
                cells.add(row, col, CellKind::Number, isoDateText(QString::fromUtf8(v), kind ? kind : 'b').toUtf8());
            else {
                // An infinite or NaN number has no text: it is no empty cell.
                const QByteArray number = numberText(v, kind, date1904_);
                cells.add(row, col, number.isEmpty() ? CellKind::Unreadable : CellKind::Number, number);
            }
        } else if (formula) {
            cells.add(row, col, CellKind::Unreadable, {});
        }
    }
    return cells;
}

}  // namespace platform
