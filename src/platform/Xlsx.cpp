#include "platform/Xlsx.h"

#include "platform/XlsxInternal.h"
#include "platform/XlsxScanner.h"

#include <QHash>
#include <QXmlStreamReader>

#include <limits>
#include <new>

namespace platform {

namespace xlsx {

void fail(int code, const QString& path, const QString& why)
{
    throw XlsError(code, QStringLiteral("File \"%1\" tidak dapat dibaca: %2").arg(path, why));
}

void damaged(const QString& path, const QString& name)
{
    fail(XlsError::Damaged, path, QStringLiteral("bagian workbook \"%1\" rusak").arg(name));
}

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
        // An honest part that packs very tightly (long texts repeated) is
        // held to the same limits as a damaged one: it is too large, not
        // damaged.
        fail(XlsError::TooLarge, path,
             QStringLiteral("bagian workbook \"%1\" terlalu besar untuk diimport: bagi datanya ke beberapa file yang "
                            "lebih kecil, lalu import lagi")
                 .arg(name));
    default:
        fail(XlsError::Damaged, path, QStringLiteral("bagian workbook \"%1\" rusak").arg(name));
    }
}

}  // namespace xlsx

namespace {

using namespace xlsx;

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
    QHash<QString, QString> worksheets;  // each worksheet's part by its relationship's id, the first kept
    for (qsizetype i = rels.size() - 1; i >= 0; --i) {
        if (rels[i].type == QLatin1String("worksheet"))
            worksheets.insert(rels[i].id, rels[i].target);
        else
            worksheets.remove(rels[i].id);
    }
    readWorkbook(workbookPart, worksheets);
    // A workbook has one part of shared strings and one of styles; a file
    // naming them again is not read again.
    if (const Relationship* r = firstOfType(rels, QLatin1String("sharedStrings")))
        readSharedStrings(r->target);
    if (const Relationship* r = firstOfType(rels, QLatin1String("styles")))
        readStyles(r->target);
}

// Sheets in workbook order, worksheets only (no chart sheets), and the
// date system.
void XlsxBook::readWorkbook(const QString& name, const QHash<QString, QString>& worksheets)
{
    QXmlStreamReader xml(part(path_, name, IfMissing::NotAWorkbook));
    bool isWorkbook = false;
    int depth = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement)
            --depth;
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++depth;
        if (xml.name() == QLatin1String("workbook")) {
            isWorkbook = true;
        } else if (xml.name() == QLatin1String("workbookPr") && depth == 2) {
            // The workbook's own settings; a later program's extension
            // writes another element of that name under extLst, without
            // the date system. Where the flag is not written, it is 1900.
            const QStringView v = xml.attributes().value(QLatin1String("date1904"));
            if (!v.isEmpty())
                date1904_ = v == QLatin1String("1") || v == QLatin1String("true");
        } else if (xml.name() == QLatin1String("sheet")) {
            const QXmlStreamAttributes a = xml.attributes();
            QString id;
            for (const QXmlStreamAttribute& at : a) {
                if (at.name() == QLatin1String("id"))  // r:id, whatever the prefix
                    id = at.value().toString();
            }
            const auto it = worksheets.constFind(id);
            if (it == worksheets.constEnd())
                continue;
            names_ << a.value(QLatin1String("name")).toString();
            parts_ << *it;
        }
    }
    checkXml(xml, path_, name);
    if (!isWorkbook)
        fail(XlsError::NotAWorkbook, path_, QStringLiteral("file bukan workbook"));
}

void XlsxBook::readSharedStrings(const QString& name)
{
    const QByteArray data = part(path_, name, IfMissing::Damaged);
    Scanner xml(data);
    for (Scanner::Token t = xml.next(); t != Scanner::Done; t = xml.next()) {
        if (t == Scanner::Failed)
            damaged(path_, name);
        if (t != Scanner::Start || xml.name() != "si")
            continue;
        if (!readStringItem(xml, sharedText_))
            damaged(path_, name);
        if (sharedText_.size() > qsizetype(std::numeric_limits<quint32>::max()))
            throw std::bad_alloc();
        sharedEnd_.push_back(quint32(sharedText_.size()));
    }
}

// What each cell format's number format shows.
void XlsxBook::readStyles(const QString& name)
{
    QXmlStreamReader xml(part(path_, name, IfMissing::Damaged));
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
    checkXml(xml, path_, name);
}

}  // namespace platform
