// .xlsx workbooks read through the same sheet interface as .xls files:
// files another program wrote, and hand-made ones of every shape.
#include "platform/Xls.h"
#include "platform/Xlsx.h"
#include "support/BerkasBahaya.h"
#include "support/BukuKerjaUji.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::XlsError;
using platform::XlsFile;
using platform::XlsSheet;

namespace {

QString fixture(const QString& name) { return QStringLiteral(TULMIRA_FIXTURES "/") + name; }

class XlsxTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Writes the workbook and opens it.
    std::unique_ptr<XlsFile> buka(const BukuXlsx& buku, const QString& nama = QStringLiteral("buku.xlsx"))
    {
        const QString path = dir.filePath(nama);
        EXPECT_TRUE(tulisXlsx(path, buku));
        return std::make_unique<XlsFile>(path);
    }

    static int gagal(const QString& path)
    {
        try {
            XlsFile file(path);
            return 0;
        } catch (const XlsError& e) {
            EXPECT_TRUE(e.message().contains(path)) << e.what();
            return e.code();
        }
    }

    QTemporaryDir dir;
};

}  // namespace

// The same workbook saved by another program as .xlsx (under an .xls name)
// reads as its .xls form does, a formula as the value both files keep for it.
TEST_F(XlsxTest, ReadsWhatTheXlsFormOfTheSameWorkbookGives)
{
    const XlsFile xls(fixture("xls/accounts.xls"));
    const XlsFile xlsx(fixture("xls/xlsx-renamed.xls"));
    EXPECT_FALSE(xls.isXlsx());
    EXPECT_TRUE(xlsx.isXlsx());
    ASSERT_EQ(xlsx.sheetNames(), xls.sheetNames());
    for (const QString& name : xls.sheetNames()) {
        const XlsSheet a = xls.readSheet(name);
        const XlsSheet b = xlsx.readSheet(name);
        const QVector<QStringList> rowsA = a.allRows();
        if (name == QLatin1String("Data Lain")) {
            const int jumlah = a.indexOf("Jumlah");
            EXPECT_EQ(a.field(1, "Jumlah"), "0.3") << "the formula's computed value";
            EXPECT_EQ(a.kind(1, jumlah), platform::CellKind::Number);
            EXPECT_EQ(b.field(1, "Jumlah"), "0.3");
            EXPECT_EQ(b.kind(1, jumlah), platform::CellKind::Number);
        }
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(b.columns, a.columns) << name.toStdString();
        EXPECT_EQ(b.allRows(), rowsA) << name.toStdString();
        for (int r = 0; r < a.rowCount(); ++r)
            EXPECT_EQ(b.sheetRow(r), a.sheetRow(r));
    }
    EXPECT_EQ(xlsx.sheetIndex("'Data Lain$'"), 2);
}

// The program's own import template, filled in a spreadsheet program and
// saved there as .xlsx.
TEST_F(XlsxTest, ReadsTheProgramsTemplateFilledElsewhere)
{
    const XlsFile file(fixture("xlsx/template-filled.xlsx"));
    EXPECT_EQ(file.sheetNames(), QStringList({"Sheet1"}));
    const XlsSheet s = file.readSheet(QStringLiteral("Sheet1"));
    EXPECT_EQ(s.columns, QStringList({"Kode", "Nama", "Telpon", "Alamat", "Kategori", "SaldoPiutang", "SaldoHutang",
                                      "Whatsapp"}));
    const QVector<QStringList> rows = {
        {"007", QString::fromUtf8("Toko Médan"), "0812-1111", "Jl. Merdeka 1\nMedan", "Pelanggan", "1250000", "0",
         "+62 812 1111"},
        {"K0002", "Budi's Shop", "021 555", "", "Anggota", "300000000", "1250000.5", ""},
        {"", "", "", "", "", "", "", ""},
        {"K0004", "  Sari  ", "", "Jl. B", "", "-50000", "", "0812"},
    };
    EXPECT_EQ(s.allRows(), rows);
}

TEST_F(XlsxTest, CellsOfEveryKind)
{
    BukuXlsx buku;
    buku.sharedStrings = "<si><t>Kode</t></si><si><t>007</t></si>"
                         "<si><r><t>Toko </t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">M\xc3\xa9" "dan </t></r>"
                         "<rPh><t>x</t></rPh></si>"
                         "<si><t>Nilai</t></si>";
    buku.numFmts = "<numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\\ hh:mm\"/>"
                   "<numFmt numFmtId=\"165\" formatCode=\"[h]:mm\"/>"
                   "<numFmt numFmtId=\"166\" formatCode=\"mm:ss\"/>"
                   "<numFmt numFmtId=\"167\" formatCode=\"mmm\\-yy\"/>"
                   "<numFmt numFmtId=\"168\" formatCode=\"#,##0 &quot;days&quot;\"/>"
                   "<numFmt numFmtId=\"169\" formatCode=\"[Red]0.00\"/>"
                   "<numFmt numFmtId=\"170\" formatCode=\"mmmm\"/>";
    buku.cellXfs = "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/>"
                   "<xf numFmtId=\"166\"/><xf numFmtId=\"167\"/><xf numFmtId=\"168\"/><xf numFmtId=\"169\"/>"
                   "<xf numFmtId=\"22\"/><xf numFmtId=\"3\"/><xf numFmtId=\"170\"/><xf numFmtId=\"46\"/>";
    using platform::CellKind;
    const struct {
        const char* cell;  // the <c> element's attributes and content
        const char* text;  // what the sheet gives
        CellKind kind;
    } cases[] = {
        {"t=\"s\"><v>1</v>", "007", CellKind::Text},                     // text that looks numeric
        {"t=\"inlineStr\"><is><t>0812-1111</t></is>", "0812-1111", CellKind::Text},
        {"t=\"str\"><f>\"1\"&amp;\"e5\"</f><v>1e5</v>", "1e5", CellKind::Text},  // a formula's text
        {"t=\"s\"><v>2</v>", "Toko M\xc3\xa9" "dan ", CellKind::Text},  // runs, no phonetic hint
        // Whole numbers up to 2^53 keep every digit, others read as a
        // spreadsheet shows them.
        {"><v>3201234567890123</v>", "3201234567890123", CellKind::Number},
        {"><v>3201234567890124</v>", "3201234567890124", CellKind::Number},
        {"><v>3.201234567890125E+15</v>", "3201234567890125", CellKind::Number},
        {"><f>A1*2</f><v>-9007199254740992</v>", "-9007199254740992", CellKind::Number},
        {"><v>12345678901234567</v>", "12345678901234600", CellKind::Number},
        {"><v>0.30000000000000004</v>", "0.3", CellKind::Number},
        {"t=\"b\"><v>1</v>", "TRUE", CellKind::Boolean},
        {"t=\"b\"><v>0</v>", "FALSE", CellKind::Boolean},
        {"t=\"e\"><f>1/0</f><v>#DIV/0!</v>", "", CellKind::Unreadable},
        {"t=\"e\"><v>#N/A</v>", "", CellKind::Unreadable},
        {"><f>2*21</f><v>42</v>", "42", CellKind::Number},                 // the cached value
        {"><f>2*21</f>", "", CellKind::Unreadable},                        // never computed
        {"t=\"str\"><f>A1&amp;B1</f>", "", CellKind::Unreadable},
        {"t=\"b\"><f>1=1</f>", "", CellKind::Unreadable},
        {"t=\"str\"><f>\"\"</f><v></v>", "", CellKind::Empty},           // an empty text worked out
        {"t=\"s\"><v>99</v>", "", CellKind::Unreadable},                  // no such shared string
        {"><v>1250000.5</v>", "1250000.5", CellKind::Number},
        {"><v>1E+20</v>", "100000000000000000000", CellKind::Number},
        {"><v>-0.1</v>", "-0.1", CellKind::Number},
        {"s=\"1\"><v>45306</v>", "2024-01-15", CellKind::Number},
        {"s=\"2\"><v>45306.573263888888</v>", "2024-01-15 13:45:30", CellKind::Number},
        {"s=\"3\"><v>1.5</v>", "36:00:00", CellKind::Number},           // a duration keeps its hours
        {"s=\"4\"><v>0.000694444444</v>", "00:01:00", CellKind::Number},
        {"s=\"5\"><v>45306</v>", "2024-01-15", CellKind::Number},
        {"s=\"6\"><v>45306</v>", "45306", CellKind::Number},              // "days" is quoted text
        {"s=\"7\"><v>45306</v>", "45306", CellKind::Number},              // a colour is no date
        {"s=\"8\"><v>45306.999999</v>", "2024-01-15 23:59:59", CellKind::Number},  // keeps its day
        {"s=\"8\"><v>45306.99999999999</v>", "2024-01-16 00:00:00", CellKind::Number},  // the next day, a hair short
        {"s=\"1\"><v>45000.99999537037</v>", "2023-03-15", CellKind::Number},
        {"s=\"11\"><v>1.5</v>", "36:00:00", CellKind::Number},          // the built-in [h]:mm:ss
        {"s=\"9\"><v>1234567</v>", "1234567", CellKind::Number},
        {"s=\"10\"><v>45306</v>", "2024-01-15", CellKind::Number},        // a month alone is a date
        {"t=\"d\"><v>2024-01-15T13:45:30</v>", "2024-01-15 13:45:30", CellKind::Number},
        {"t=\"d\" s=\"1\"><v>2024-01-15T00:00:00</v>", "2024-01-15", CellKind::Number},
    };
    QByteArray rows = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>3</v></c></row>";
    int r = 1;
    for (const auto& c : cases) {
        ++r;
        const QByteArray n = QByteArray::number(r);
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c><c r=\"B" + n + "\" " + c.cell +
                "</c></row>";
    }
    buku.sheet = {{"Jenis", rows}};
    const XlsSheet s = buka(buku)->readSheet(0);
    ASSERT_EQ(s.columns, QStringList({"Kode", "Nilai"}));
    ASSERT_EQ(s.rowCount(), int(std::size(cases)));
    for (int i = 0; i < s.rowCount(); ++i) {
        EXPECT_EQ(s.text(i, 1), QString::fromUtf8(cases[i].text)) << cases[i].cell;
        EXPECT_EQ(s.kind(i, 1), cases[i].kind) << cases[i].cell;
        EXPECT_EQ(s.kind(i, 0), CellKind::Number);
    }
}

TEST_F(XlsxTest, GapsSeveralSheetsAndCellsWithoutPositions)
{
    BukuXlsx buku;
    buku.sharedStrings = "<si><t>Kode</t></si><si><t>Nama</t></si><si><t>Saldo</t></si>";
    // A block from C3, a blank row, a row without a number, cells without
    // a reference that follow the one before.
    buku.sheet = {
        {"Akun",
         "<row r=\"3\"><c r=\"C3\" t=\"s\"><v>0</v></c><c r=\"D3\" t=\"s\"><v>1</v></c><c r=\"F3\" t=\"s\"><v>2</v></c></row>"
         "<row r=\"4\"><c r=\"C4\" t=\"inlineStr\"><is><t>K1</t></is></c><c r=\"F4\"><v>10</v></c></row>"
         "<row r=\"5\"></row>"
         "<row r=\"7\"><c r=\"C7\" t=\"inlineStr\"><is><t>K2</t></is></c><c t=\"inlineStr\"><is><t>Dua</t></is></c></row>"
         "<row><c r=\"D8\" t=\"inlineStr\"><is><t>Tiga</t></is></c><c><v>30</v></c><c><v>31</v></c></row>"},
        {"Kosong", ""},
        {"Judul Saja", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"},
    };
    const auto file = buka(buku);
    EXPECT_EQ(file->sheetNames(), QStringList({"Akun", "Kosong", "Judul Saja"}));
    const XlsSheet akun = file->readSheet(QStringLiteral("akun"));
    EXPECT_EQ(akun.columns, QStringList({"Kode", "Nama", "F3", "Saldo"}));
    const QVector<QStringList> rows = {
        {"K1", "", "", "10"},
        {"", "", "", ""},
        {"", "", "", ""},
        {"K2", "Dua", "", ""},
        {"", "Tiga", "30", "31"},
    };
    EXPECT_EQ(akun.allRows(), rows);
    // The header stands in row 3: the first data row is row 4, and the row
    // without a number follows row 7.
    EXPECT_EQ(akun.sheetRow(0), 4);
    EXPECT_EQ(akun.sheetRow(4), 8);
    EXPECT_TRUE(file->readSheet(1).columns.isEmpty());
    EXPECT_EQ(file->readSheet(1).rowCount(), 0);
    EXPECT_EQ(file->readSheet(2).columns, QStringList({"Kode"}));
    EXPECT_EQ(file->readSheet(2).rowCount(), 0);
    EXPECT_THROW(file->readSheet(3), XlsError);
}

TEST_F(XlsxTest, DatesOfA1904Workbook)
{
    BukuXlsx buku;
    buku.workbookPr = "date1904=\"1\"";
    buku.cellXfs = "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>";
    buku.sheet = {{"S", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Tanggal</t></is></c></row>"
                        "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>43844</v></c></row>"}};
    EXPECT_EQ(buka(buku)->readSheet(0).field(0, "Tanggal"), "2024-01-15");
}

TEST_F(XlsxTest, DamagedEncryptedAndForeignFilesFailWithTheirOwnNumber)
{
    const struct {
        QString path;
        int code;
    } cases[] = {
        {fixture("xlsx/damaged.xlsx"), XlsError::Damaged},
        {fixture("xlsx/notworkbook.xlsx"), XlsError::NotAWorkbook},
        {fixture("xlsx/protected.xlsx"), XlsError::PasswordProtected},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gagal(c.path), c.code) << c.path.toStdString();

    // A workbook naming a sheet its zip does not hold.
    const QString tanpaSheet = dir.filePath("tanpa-sheet.xlsx");
    {
        BukuXlsx buku;
        buku.sheet = {{"S", ""}};
        ASSERT_TRUE(tulisXlsx(tanpaSheet, buku));
    }
    QByteArray workbook, rels;
    ASSERT_TRUE(platform::readZipEntry(tanpaSheet, "xl/workbook.xml", &workbook));
    ASSERT_TRUE(platform::readZipEntry(tanpaSheet, "xl/_rels/workbook.xml.rels", &rels));
    ASSERT_TRUE(tulisZip(tanpaSheet, {{"xl/workbook.xml", workbook}, {"xl/_rels/workbook.xml.rels", rels}}));
    try {
        XlsFile(tanpaSheet).readSheet(0);
        ADD_FAILURE() << "a missing sheet was read";
    } catch (const XlsError& e) {
        EXPECT_EQ(e.code(), XlsError::Damaged) << e.what();
    }

    // A zip whose workbook part is not XML.
    const QString rusak = dir.filePath("rusak.xlsx");
    ASSERT_TRUE(tulisZip(rusak, {{"xl/workbook.xml", "<workbook><sheets><sheet"},
                                 {"xl/_rels/workbook.xml.rels", "<Relationships/>"}}));
    EXPECT_EQ(gagal(rusak), XlsError::Damaged);
}

TEST_F(XlsxTest, ADamagedSheetFailsWhenReadAndTheOthersStillRead)
{
    BukuXlsx buku;
    buku.sheet = {{"Baik", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is></c></row>"},
                  {"Rusak", "<row r=\"1\"><c r=\"A1\"><v>1</v></row>"}};
    const auto file = buka(buku);
    EXPECT_EQ(file->sheetNames(), QStringList({"Baik", "Rusak"}));
    EXPECT_EQ(file->readSheet(0).columns, QStringList({"Kode"}));
    try {
        file->readSheet(1);
        FAIL() << "a damaged sheet was read";
    } catch (const XlsError& e) {
        EXPECT_EQ(e.code(), XlsError::Damaged);
        EXPECT_TRUE(e.message().contains("xl/worksheets/sheet2.xml")) << e.what();
    }
}

TEST_F(XlsxTest, SheetXmlAsOtherProgramsWriteIt)
{
    // Prefixed names, single quotes, blanks and line breaks inside tags,
    // references, CDATA, comments and processing instructions, empty
    // elements.
    BukuXlsx buku;
    buku.sheet = {{"S", "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>\r\n"
                        "<!-- made elsewhere -->\n"
                        "<x:worksheet xmlns:x='http://schemas.openxmlformats.org/spreadsheetml/2006/main'>\n"
                        " <x:sheetData>\n"
                        "  <x:row r='1'><x:c r='A1' t='inlineStr'><x:is><x:t>Kode</x:t></x:is></x:c>"
                        "<x:c r='B1' t='inlineStr'><x:is><x:t>Nama</x:t></x:is></x:c></x:row>\n"
                        "  <x:row\n r = \"2\" ><x:c r=\"A2\" t=\"inlineStr\" ><x:is><x:t>A&amp;B &lt;1&gt; &#233;&#xE9;"
                        "&quot;&apos;</x:t></x:is></x:c><?pi x?>"
                        "<x:c r='B2' t='str'><x:f>x</x:f><x:v><![CDATA[<teks> & ]]>lagi</x:v></x:c></x:row>\n"
                        "  <x:row r='3'><x:c r='A3'/><x:c r='B3'><x:v/></x:c></x:row>\n"
                        "  <x:row r='4'><x:c r='A4'><!-- nol --><x:v>0</x:v></x:c></x:row>\n"
                        " </x:sheetData>\n"
                        "</x:worksheet>\n"}};
    const XlsSheet s = buka(buku)->readSheet(0);
    EXPECT_EQ(s.columns, QStringList({"Kode", "Nama"}));
    const QVector<QStringList> rows = {
        {QString::fromUtf8("A&B <1> \xC3\xA9\xC3\xA9\"'"), "<teks> & lagi"},
        {"", ""},
        {"0", ""},
    };
    EXPECT_EQ(s.allRows(), rows);
}

TEST_F(XlsxTest, MalformedSheetXmlIsDamaged)
{
    const char* bad[] = {
        "<row r=\"1\"><c r=\"A1\"><v>1</v></row>",                     // an element left open
        "<row r=\"1\"><c r=\"A1\"><v>1</c></v></row>",                 // closed out of order
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&nbsp;</t></is></c></row>",  // unknown reference
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>&#0;</t></is></c></row>",
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>a & b</t></is></c></row>",
        "<row r=\"1\"><c r=A1><v>1</v></c></row>",                      // an unquoted value
        "<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><",                // cut off
    };
    for (const char* sheet : bad) {
        BukuXlsx buku;
        buku.sheet = {{"S", sheet}};
        const auto file = buka(buku);
        try {
            file->readSheet(0);
            ADD_FAILURE() << "read: " << sheet;
        } catch (const XlsError& e) {
            EXPECT_EQ(e.code(), XlsError::Damaged) << sheet;
        }
    }
    // A document type (which could declare entities) is refused too.
    BukuXlsx dtd;
    dtd.sheet = {{"S", "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY e \"x\">]><worksheet><sheetData/>"
                       "</worksheet>"}};
    EXPECT_THROW(buka(dtd)->readSheet(0), XlsError);
    // A damaged shared-strings part makes the whole workbook unreadable.
    BukuXlsx strings;
    strings.sharedStrings = "<si><t>Kode</si>";
    strings.sheet = {{"S", ""}};
    EXPECT_EQ(gagal([&] {
                  const QString path = dir.filePath("strings.xlsx");
                  EXPECT_TRUE(tulisXlsx(path, strings));
                  return path;
              }()),
              XlsError::Damaged);
}

// A workbook counted from 1904 that a later spreadsheet program saved
// (date1904-ext.py beside it): after the workbook's own settings its
// extension writes a second element of their name, without the date
// system; the dates read as that workbook shows them. Line ends written in
// a text (CR LF, a CR alone) read as LF, as XML reads them, in a shared
// string as in a cell's own text; a CR written as a reference stays.
TEST_F(XlsxTest, A1904WorkbookWithSettingsInItsExtensionAndTextsWithLineEnds)
{
    const XlsFile file(fixture("xlsx/date1904-ext.xlsx"));
    ASSERT_EQ(file.sheetNames(), QStringList({"Tanggal", "Akun"}));
    const XlsSheet tanggal = file.readSheet(QStringLiteral("Tanggal"));
    EXPECT_EQ(tanggal.allRows(), QVector<QStringList>({{"T1", "1904-04-21"}, {"T2", "2024-01-15"}}));
    const XlsSheet akun = file.readSheet(QStringLiteral("Akun"));
    ASSERT_EQ(akun.columns, QStringList({"Kode", "Nama", "Catatan"}));
    EXPECT_EQ(akun.allRows(), QVector<QStringList>({{"KAS01", "Kas\nBesar", "baris satu\nbaris dua"},
                                                    {"KAS02", "Kas\nBesar", "baris satu\nbaris dua"},
                                                    {"KAS03", "Kas\r\nBesar", "baris satu\r\nbaris dua"}}));

    // The date system is the workbook's own settings' (its workbookPr, a
    // child of the workbook), where they write it; 1900 otherwise.
    const struct {
        const char* settings;  // the workbook's elements before its sheets
        const char* date;      // serial 111 as a date
    } cases[] = {
        {"<workbookPr date1904=\"1\"/><extLst><ext><x15:workbookPr chartTrackingRefBase=\"1\"/></ext></extLst>",
         "1904-04-21"},
        {"<workbookPr date1904=\"true\"/><extLst><ext><x15:workbookPr/></ext></extLst>", "1904-04-21"},
        {"<workbookPr/><extLst><ext><x15:workbookPr date1904=\"1\"/></ext></extLst>", "1900-04-20"},
        {"<workbookPr date1904=\"0\"/>", "1900-04-20"},
        {"<workbookPr codeName=\"Buku\"/><extLst><ext><x15:workbookPr date1904=\"0\"/></ext></extLst>",
         "1900-04-20"},
        {"<extLst><ext><x15:workbookPr date1904=\"1\"/></ext></extLst>", "1900-04-20"},
    };
    BukuXlsx buku;
    buku.cellXfs = "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>";
    buku.sheet = {{"S", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Tanggal</t></is></c></row>"
                        "<row r=\"2\"><c r=\"A2\" s=\"1\"><v>111</v></c></row>"}};
    buku.workbookPr = "codeName=\"Ganti\"";
    const QString dasar = dir.filePath("dasar.xlsx");
    ASSERT_TRUE(tulisXlsx(dasar, buku));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        QList<QPair<QString, QByteArray>> isi = isiXlsx(dasar, 1);
        for (auto& [nama, data] : isi) {
            if (nama == QLatin1String("xl/workbook.xml")) {
                data.replace("<workbookPr codeName=\"Ganti\"/>", c.settings);
                data.replace("<workbook ", "<workbook xmlns:x15=\"urn:tulmira:test:x15\" ");
            }
        }
        const QString path = dir.filePath("sistem.xlsx");
        QFile::remove(path);
        ASSERT_TRUE(tulisZip(path, isi));
        EXPECT_EQ(XlsFile(path).readSheet(0).field(0, "Tanggal"), QString::fromLatin1(c.date));
    }
}
