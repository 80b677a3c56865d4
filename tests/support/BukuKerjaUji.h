#pragma once
// Workbook files in tests: hand-made zips (for .xlsx files of every shape),
// and a written .xlsx read back as its own XML says it, cell by cell.

#include "platform/Shell.h"
#include "platform/Workbook.h"
#include "platform/Xlsx.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QXmlStreamReader>

#include <zip.h>

#include <functional>

// Writes a zip holding these entries, deflated, in this order. The entry
// named `mentah`, when given, is taken as raw deflate data that unpacks to
// `ukuranMentah` bytes with CRC-32 `crcMentah` (a part made in the test,
// such as one that unpacks far beyond its size); the file ends in a comment
// of `komentar` bytes.
inline bool tulisZip(const QString& path, const QList<QPair<QString, QByteArray>>& isi,
                     const QString& mentah = {}, quint64 ukuranMentah = 0, quint32 crcMentah = 0, int komentar = 0)
{
    const QByteArray file = QFile::encodeName(path);
    zipFile zip = zipOpen64(file.constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    bool ok = true;
    for (const auto& [nama, data] : isi) {
        const QByteArray n = nama.toUtf8();
        zip_fileinfo info{};
        const bool raw = !mentah.isEmpty() && nama == mentah;
        ok = ok && zipOpenNewFileInZip2(zip, n.constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_DEFAULT_COMPRESSION, raw ? 1 : 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, data.constData(), unsigned(data.size())) == ZIP_OK;
        ok = ok && (raw ? zipCloseFileInZipRaw64(zip, ukuranMentah, crcMentah) : zipCloseFileInZip(zip)) == ZIP_OK;
    }
    const QByteArray catatan(komentar, 'z');
    return zipClose(zip, komentar > 0 ? catatan.constData() : nullptr) == ZIP_OK && ok;
}

// The <sheetData> rows of a list of codes and balances: a "Kode" and
// "Saldo" header, then rows 2 to `akhir` holding "K<row>" and the number
// `saldo` gives; `lagi` may add cells to a row.
inline QByteArray barisKodeSaldo(int akhir, const std::function<QByteArray(int)>& saldo,
                                 const std::function<QByteArray(int)>& lagi = {})
{
    QByteArray rows = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is></c>"
                      "<c r=\"B1\" t=\"inlineStr\"><is><t>Saldo</t></is></c></row>";
    for (int r = 2; r <= akhir; ++r) {
        const QByteArray n = QByteArray::number(r);
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>K" + n + "</t></is></c><c r=\"B" + n +
                "\"><v>" + saldo(r) + "</v></c>" + (lagi ? lagi(r) : QByteArray()) + "</row>";
    }
    return rows;
}

// A minimal .xlsx around the given sheets' XML (the <sheetData> content of
// each), with optional shared strings (<si> items) and cell formats
// (<numFmts> and <cellXfs> content), as another program might write it.
struct BukuXlsx {
    QList<QPair<QString, QByteArray>> sheet;  // name, <sheetData> content (or a whole "<?xml" document)
    QByteArray sharedStrings;                 // <si> items
    QByteArray numFmts;                       // <numFmt .../> items
    QByteArray cellXfs = "<xf numFmtId=\"0\"/>";
    QByteArray workbookPr;                    // e.g. date1904="1"
};

inline bool tulisXlsx(const QString& path, const BukuXlsx& buku)
{
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    QByteArray sheets, rels;
    QList<QPair<QString, QByteArray>> isi;
    for (int i = 0; i < buku.sheet.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        sheets += "<sheet name=\"" + buku.sheet[i].first.toUtf8() + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel + "worksheet\" Target=\"worksheets/sheet" + n +
                ".xml\"/>";
        // A whole document as given, or the <sheetData> content wrapped.
        const QByteArray& isiSheet = buku.sheet[i].second;
        isi << qMakePair(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1),
                         isiSheet.startsWith("<?xml") ? isiSheet
                                                      : "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet " + ns +
                                                            "><sheetData>" + isiSheet + "</sheetData></worksheet>");
    }
    rels += "<Relationship Id=\"rS\" Type=\"" + rel + "sharedStrings\" Target=\"sharedStrings.xml\"/>";
    rels += "<Relationship Id=\"rT\" Type=\"" + rel + "styles\" Target=\"/xl/styles.xml\"/>";
    isi << qMakePair(QStringLiteral("[Content_Types].xml"), QByteArray("<?xml version=\"1.0\"?><Types/>"));
    isi << qMakePair(QStringLiteral("_rels/.rels"),
                     "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                     "relationships\"><Relationship Id=\"rId1\" Type=\"" + rel +
                         "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    isi << qMakePair(QStringLiteral("xl/workbook.xml"), "<?xml version=\"1.0\"?><workbook " + ns + "><workbookPr " +
                                                            buku.workbookPr + "/><sheets>" + sheets +
                                                            "</sheets></workbook>");
    isi << qMakePair(QStringLiteral("xl/_rels/workbook.xml.rels"),
                     "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                     "relationships\">" + rels + "</Relationships>");
    isi << qMakePair(QStringLiteral("xl/sharedStrings.xml"),
                     "<?xml version=\"1.0\"?><sst " + ns + ">" + buku.sharedStrings + "</sst>");
    isi << qMakePair(QStringLiteral("xl/styles.xml"), "<?xml version=\"1.0\"?><styleSheet " + ns + "><numFmts>" +
                                                          buku.numFmts + "</numFmts><cellXfs>" + buku.cellXfs +
                                                          "</cellXfs></styleSheet>");
    return tulisZip(path, isi);
}

// One cell as the sheet's XML holds it: its type attribute ("" for a
// number, "s", "inlineStr", "str", "b"), its value (a shared string looked
// up) and the number format code of its style ("" for the general format).
struct SelXml {
    QString jenis;
    QString nilai;
    QString format;
    bool angka() const { return jenis.isEmpty() || jenis == QLatin1String("n"); }
    bool teks() const { return jenis == QLatin1String("s") || jenis == QLatin1String("inlineStr") || jenis == QLatin1String("str"); }
};

struct SheetXml {
    QHash<QString, SelXml> sel;        // by reference, "A1"
    QMap<int, double> lebar;           // column (from 1) -> width, from <cols>
    QHash<int, QString> formatBaris;   // row (from 1) -> its style's number format, for styled rows
    bool ok = false;
};

// The date a cell's serial number stands for (days since 1899-12-30, the
// time as the fraction).
inline QDateTime tanggalSerial(const QString& nilai)
{
    const double serial = nilai.toDouble();
    const qint64 detik = qRound64(serial * 86400.0);
    return QDateTime(QDate(1899, 12, 30).addDays(detik / 86400), QTime(0, 0).addSecs(int(detik % 86400)));
}

// Reads the first worksheet of an .xlsx file the way a spreadsheet program
// would see its cells.
inline SheetXml bacaSheetXml(const QString& path)
{
    SheetXml hasil;
    QByteArray sheet, styles, strings;
    if (!platform::readZipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"), &sheet))
        return hasil;
    platform::readZipEntry(path, QStringLiteral("xl/styles.xml"), &styles);
    platform::readZipEntry(path, QStringLiteral("xl/sharedStrings.xml"), &strings);

    QStringList shared;
    for (QXmlStreamReader xml(strings); !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("si"))
            continue;
        QString teks;
        while (!xml.atEnd()) {
            const auto t = xml.readNext();
            if (t == QXmlStreamReader::EndElement && xml.name() == QLatin1String("si"))
                break;
            if (t == QXmlStreamReader::StartElement && xml.name() == QLatin1String("t"))
                teks += xml.readElementText();
        }
        shared << teks;
    }
    QHash<int, QString> kode{{14, "m/d/yyyy"}, {22, "m/d/yyyy h:mm"}, {1, "0"}};
    QStringList formatXf;
    bool dalamXf = false;
    for (QXmlStreamReader xml(styles); !xml.atEnd();) {
        const auto t = xml.readNext();
        if (t == QXmlStreamReader::EndElement && xml.name() == QLatin1String("cellXfs"))
            dalamXf = false;
        if (t != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("numFmt"))
            kode.insert(xml.attributes().value("numFmtId").toInt(), xml.attributes().value("formatCode").toString());
        else if (xml.name() == QLatin1String("cellXfs"))
            dalamXf = true;
        else if (dalamXf && xml.name() == QLatin1String("xf"))
            formatXf << kode.value(xml.attributes().value("numFmtId").toInt());
    }
    for (QXmlStreamReader xml(sheet); !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("col")) {
            for (int c = a.value("min").toInt(); c <= a.value("max").toInt(); ++c)
                hasil.lebar.insert(c, a.value("width").toDouble());
        } else if (xml.name() == QLatin1String("row") && a.hasAttribute("s")) {
            hasil.formatBaris.insert(a.value("r").toInt(), formatXf.value(a.value("s").toInt()));
        } else if (xml.name() == QLatin1String("c")) {
            SelXml sel;
            sel.jenis = a.value("t").toString();
            sel.format = formatXf.value(a.value("s").toInt());
            const QString ref = a.value("r").toString();
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("v"))
                    sel.nilai = xml.readElementText();
                else if (xml.name() == QLatin1String("is")) {
                    while (xml.readNextStartElement()) {
                        if (xml.name() == QLatin1String("t"))
                            sel.nilai += xml.readElementText();
                        else
                            xml.skipCurrentElement();
                    }
                } else
                    xml.skipCurrentElement();
            }
            if (sel.jenis == QLatin1String("s"))
                sel.nilai = shared.value(sel.nilai.toInt());
            hasil.sel.insert(ref, sel);
        }
    }
    hasil.ok = true;
    return hasil;
}

// An export run for real: the workbook is written (the shell still only
// records the opening). Holds the file it wrote, and removes its folder when
// the test is done with it.
class EksporNyata {
public:
    template <class Klik>
    explicit EksporNyata(Klik klik)
    {
        const bool rekam = platform::WorkbookRecorder::enabled();
        const qsizetype sebelum = platform::ShellRecorder::openedFiles().size();
        platform::WorkbookRecorder::disable();
        klik();
        if (rekam)
            platform::WorkbookRecorder::enable();
        if (platform::ShellRecorder::openedFiles().size() > sebelum)
            path_ = platform::ShellRecorder::openedFiles().last();
    }
    ~EksporNyata()
    {
        if (!path_.isEmpty())
            QDir(QFileInfo(path_).absolutePath()).removeRecursively();
    }
    EksporNyata(const EksporNyata&) = delete;
    EksporNyata& operator=(const EksporNyata&) = delete;

    const QString& path() const { return path_; }
    QString nama() const { return QFileInfo(path_).fileName(); }
    SheetXml sheet() const { return bacaSheetXml(path_); }

private:
    QString path_;
};
