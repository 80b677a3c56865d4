#include "platform/Xlsx.h"

#include "platform/Xls.h"

#include <QDate>
#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

#include <unzip.h>

#include <cmath>
#include <memory>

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
    QByteArray bytes;
    // The stated size is only a hint: a damaged entry may lie about it.
    bytes.reserve(static_cast<qsizetype>(std::min<ZPOS64_T>(info.uncompressed_size, 64u << 20)));
    char buffer[64 * 1024];
    int got = 0;
    while ((got = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, got);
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
    QString type;    // the last word of the type, e.g. "worksheet"
    QString target;  // the resolved part name
};

// ---------------------------------------------------------------- numbers

// What a number format shows: 0 a number, 'd' a date, 't' a time, 'b' both.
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
    const qint64 days = seconds / 86400;
    seconds %= 86400;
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
bool cellPosition(QStringView ref, unsigned* row, unsigned* col)
{
    qsizetype i = 0;
    unsigned c = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > 16384)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    unsigned r = 0;
    for (; i < ref.size(); ++i) {
        if (!ref[i].isDigit())
            return false;
        r = r * 10 + ref[i].digitValue();
        if (r > 1048576)
            return false;
    }
    if (r == 0)
        return false;
    *row = r - 1;
    *col = c - 1;
    return true;
}

// The text of a string item (<si> or <is>): its <t> and its runs' <t>,
// without the phonetic hints.
QString readStringItem(QXmlStreamReader& xml)
{
    QString text;
    int depth = 1;
    int phonetic = 0;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0) {
                text += xml.readElementText();
                --depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            break;
        default:
            break;
        }
    }
    return text;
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
    throw XlsError(code, QStringLiteral("Cannot read \"%1\": %2").arg(path, why));
}

QByteArray part(const QString& path, const QString& name, bool required)
{
    QByteArray data;
    ZipFailure why = ZipFailure::None;
    if (readZipEntry(path, name, &data, &why))
        return data;
    switch (why) {
    case ZipFailure::Missing:
        if (!required)
            return {};
        fail(XlsError::NotAWorkbook, path, QStringLiteral("the file holds no workbook part \"%1\"").arg(name));
    case ZipFailure::Encrypted:
        fail(XlsError::PasswordProtected, path, QStringLiteral("the workbook is protected by a password"));
    case ZipFailure::NotAZip:
        fail(XlsError::Damaged, path, QStringLiteral("the workbook's zip container is damaged"));
    default:
        fail(XlsError::Damaged, path, QStringLiteral("the workbook part \"%1\" is damaged").arg(name));
    }
}

void checkXml(const QXmlStreamReader& xml, const QString& path, const QString& name)
{
    if (xml.hasError())
        fail(XlsError::Damaged, path,
             QStringLiteral("the workbook part \"%1\" is damaged (%2)").arg(name, xml.errorString()));
}

// Relationship id -> type and target, of the part whose rels file this is.
QHash<QString, Relationship> readRelationships(const QString& path, const QString& ofPart, bool required)
{
    QHash<QString, Relationship> result;
    const QString relsName = relsOf(ofPart);
    const QByteArray data = part(path, relsName, required);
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
        result.insert(a.value(QLatin1String("Id")).toString(),
                      {type.mid(type.lastIndexOf(QLatin1Char('/')) + 1),
                       resolvePart(folder, a.value(QLatin1String("Target")).toString())});
    }
    checkXml(xml, path, relsName);
    return result;
}

}  // namespace

XlsxBook::XlsxBook(const QString& path) : path_(path)
{
    // The package names its workbook part; the usual place otherwise.
    QString workbookPart = QStringLiteral("xl/workbook.xml");
    for (const Relationship& r : readRelationships(path, QString(), false)) {
        if (r.type == QLatin1String("officeDocument"))
            workbookPart = r.target;
    }
    const QHash<QString, Relationship> rels = readRelationships(path, workbookPart, true);

    // Sheets in workbook order, worksheets only (no chart sheets).
    {
        QXmlStreamReader xml(part(path, workbookPart, true));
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
                const auto it = rels.constFind(id);
                if (it == rels.constEnd() || it->type != QLatin1String("worksheet"))
                    continue;
                names_ << a.value(QLatin1String("name")).toString();
                parts_ << it->target;
            }
        }
        checkXml(xml, path, workbookPart);
        if (!isWorkbook)
            fail(XlsError::NotAWorkbook, path, QStringLiteral("the file is not a workbook"));
    }

    for (const Relationship& r : rels) {
        if (r.type == QLatin1String("sharedStrings")) {
            QXmlStreamReader xml(part(path, r.target, true));
            while (!xml.atEnd()) {
                if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
                    shared_ << readStringItem(xml);
            }
            checkXml(xml, path, r.target);
        } else if (r.type == QLatin1String("styles")) {
            QXmlStreamReader xml(part(path, r.target, true));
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
            checkXml(xml, path, r.target);
        }
    }
}

std::vector<SheetCell> XlsxBook::readCells(int index) const
{
    if (index < 0 || index >= parts_.size())
        throw XlsError(XlsError::SheetNotFound,
                       QStringLiteral("The workbook \"%1\" has no sheet number %2").arg(path_).arg(index + 1));
    const QString name = parts_.at(index);
    QXmlStreamReader xml(part(path_, name, true));

    std::vector<SheetCell> cells;
    long long row = -1;   // the row being read, from 0
    long long col = -1;   // the last cell's column
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row")) {
            const QStringView r = xml.attributes().value(QLatin1String("r"));
            bool ok = false;
            const long long given = r.toLongLong(&ok);
            row = ok && given >= 1 ? given - 1 : row + 1;
            col = -1;
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;

        const QXmlStreamAttributes a = xml.attributes();
        unsigned r = 0, c = 0;
        if (cellPosition(a.value(QLatin1String("r")), &r, &c)) {
            row = r;
            col = c;
        } else {
            row = std::max(row, 0LL);
            ++col;
        }
        const QStringView type = a.value(QLatin1String("t"));
        const int style = a.value(QLatin1String("s")).toInt();
        const char kind = style >= 0 && size_t(style) < dateKind_.size() ? dateKind_[size_t(style)] : 0;

        // The cell's value: <v>, or the inline string <is>; a formula's <f>
        // is passed over, its cached result is the <v>.
        QString value;
        bool inlineText = false;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("v")) {
                value = xml.readElementText();
            } else if (xml.name() == QLatin1String("is")) {
                value = readStringItem(xml);
                inlineText = true;
            } else {
                xml.skipCurrentElement();
            }
        }
        QString text;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int i = value.toInt(&ok);
            text = ok ? shared_.value(i) : QString();
        } else if (type == QLatin1String("inlineStr") || type == QLatin1String("str") || inlineText) {
            text = value;
        } else if (type == QLatin1String("b")) {
            text = value.trimmed() == QLatin1String("1") || value.trimmed() == QLatin1String("true")
                       ? QStringLiteral("1")
                       : value.isEmpty() ? QString() : QStringLiteral("0");
        } else if (type == QLatin1String("e")) {
            // An error value reads as an empty cell, as in .xls files.
        } else if (type == QLatin1String("d")) {
            text = isoDateText(value.trimmed(), kind ? kind : 'b');
        } else if (!value.isEmpty()) {
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            if (ok)
                text = kind ? serialText(number, kind, date1904_) : plainDecimal(number);
            else
                text = value;
        }
        if (!text.isEmpty() && row >= 0 && row < 1048576 && col >= 0 && col < 16384)
            cells.push_back({unsigned(row), unsigned(col), std::move(text)});
    }
    checkXml(xml, path_, name);
    return cells;
}

}  // namespace platform
