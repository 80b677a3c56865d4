// .xlsx files made to hurt the reader: parts that unpack to gigabytes, a
// stray cell far to the right, parts named again and again, row numbers past
// any counter. Each is read in bounded memory and time, or refused as
// damaged or too large.
#include "platform/Xls.h"
#include "platform/Xlsx.h"
#include "support/BerkasBahaya.h"
#include "support/BukuPadatUji.h"
#include "support/WaktuUji.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using platform::CellKind;
using platform::XlsError;
using platform::XlsFile;
using platform::XlsSheet;

namespace {

class XlsxBahayaTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString tulis(const BukuXlsx& buku, const QString& nama = QStringLiteral("buku.xlsx"))
    {
        const QString path = dir.filePath(nama);
        EXPECT_TRUE(tulisXlsx(path, buku));
        return path;
    }

    QTemporaryDir dir;
};

BukuXlsx bukuKecil()
{
    BukuXlsx buku;
    buku.sharedStrings = "<si><t>Kode</t></si><si><t>Saldo</t></si>";
    buku.sheet = {{"Sheet1", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
                             "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>K1</t></is></c><c r=\"B2\"><v>5</v></c>"
                             "</row>"}};
    return buku;
}

}  // namespace

// A part that unpacks to far more than its packed size allows is refused as
// too large before it is unpacked: the sheet when it is read, the shared
// strings when the file is opened.
TEST_F(XlsxBahayaTest, APartThatUnpacksToGigabytesIsTooLargeWithoutTakingTheMemory)
{
    const struct {
        const char* bagian;
        quint64 ukuran;
        bool saatBuka;  // refused when the file is opened, not when the sheet is read
    } kasus[] = {
        {"xl/worksheets/sheet1.xml", quint64(1) << 30, false},
        {"xl/sharedStrings.xml", quint64(3) << 30, true},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.bagian);
        const QString baik = tulis(bukuKecil(), QStringLiteral("baik.xlsx"));
        const QString path = dir.filePath(QStringLiteral("bom.xlsx"));
        QFile::remove(path);
        ASSERT_TRUE(tulisZipBom(path, isiXlsx(baik, 1), QString::fromLatin1(k.bagian), k.ukuran));
        ASSERT_LT(QFileInfo(path).size(), qint64(k.ukuran / 100)) << "packed far smaller than it unpacks";

        const PuncakMemori memori;
        const JamCpu waktu;
        try {
            XlsFile file(path);
            EXPECT_FALSE(k.saatBuka) << "the file opened";
            file.readSheet(0);
            ADD_FAILURE() << "the sheet was read";
        } catch (const XlsError& e) {
            EXPECT_EQ(e.code(), XlsError::TooLarge) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(k.bagian))) << e.what();
            EXPECT_TRUE(e.message().contains("terlalu besar")) << e.what();
        }
        EXPECT_LT(memori.naikMB(), 64);
        EXPECT_LT(waktu.ms(), 2000);
    }
}

// An honest big sheet passes the limits: 300,000 rows written as the
// program's export writes them pack far below the ratio and read whole.
TEST_F(XlsxBahayaTest, AnHonestBigSheetPassesTheLimits)
{
    BukuXlsx buku;
    QByteArray rows = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is></c>"
                      "<c r=\"B1\" t=\"inlineStr\"><is><t>Saldo</t></is></c></row>";
    for (int r = 2; r <= 300001; ++r) {
        const QByteArray n = QByteArray::number(r);
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>K" + n + "</t></is></c><c r=\"B" + n +
                "\" s=\"1\"><v>" + QByteArray::number(r * 37 % 100003) + ".5</v></c></row>";
    }
    buku.sheet = {{"Sheet1", rows}};
    const QString path = tulis(buku);
    const XlsSheet s = XlsFile(path).readSheet(0);
    ASSERT_EQ(s.rowCount(), 300000);
    EXPECT_EQ(s.text(299999, 0), "K300001");
    EXPECT_EQ(s.kind(299999, 1), CellKind::Number);
}

// An honest sheet of 9,999 rows of long texts repeated packs more than
// 100:1 and unpacks to 57 MB: the limits refuse it as they refuse a part
// made to hurt the reader, and it is told too large to import, not
// damaged; the texts in the sheet's cells when the sheet is read, as
// shared strings when the file is opened.
TEST_F(XlsxBahayaTest, AnHonestSheetPackingMoreThanTheRatioIsTooLargeNotDamaged)
{
    for (const bool bersama : {false, true}) {
        SCOPED_TRACE(bersama ? "shared strings" : "texts in their cells");
        const BukuXlsx buku = bukuTeksBerulang(bersama);
        const QByteArray& besar = bersama ? buku.sharedStrings : buku.sheet[0].second;
        ASSERT_GT(besar.size(), 57'000'000);
        const QString path = tulis(buku, bersama ? QStringLiteral("bersama.xlsx") : QStringLiteral("sel.xlsx"));
        ASSERT_LT(QFileInfo(path).size() * platform::ZipPartRatio, besar.size()) << "packs more than the ratio";

        const QString bagian =
            bersama ? QStringLiteral("xl/sharedStrings.xml") : QStringLiteral("xl/worksheets/sheet1.xml");
        try {
            XlsFile file(path);
            EXPECT_FALSE(bersama) << "the file opened";
            file.readSheet(0);
            ADD_FAILURE() << "the sheet was read";
        } catch (const XlsError& e) {
            EXPECT_EQ(e.code(), XlsError::TooLarge) << e.what();
            EXPECT_EQ(e.message(), QStringLiteral("File \"%1\" tidak dapat dibaca: bagian workbook \"%2\" terlalu "
                                                  "besar untuk diimport: bagi datanya ke beberapa file yang lebih "
                                                  "kecil, lalu import lagi")
                                       .arg(path, bagian));
        }
    }
}

// One stray value far to the right of a long list costs one cell, not a
// grid as wide as the sheet.
TEST_F(XlsxBahayaTest, AStrayCellInTheLastColumnCostsOneCell)
{
    BukuXlsx buku;
    const QByteArray rows = barisKodeSaldo(6001, [](int r) { return QByteArray::number(r); }, [](int r) {
        return r == 3000 ? QByteArray("<c r=\"XFD3000\" t=\"inlineStr\"><is><t>nyasar</t></is></c>") : QByteArray();
    });
    buku.sheet = {{"Sheet1", rows}};
    const QString path = tulis(buku);

    const PuncakMemori memori;
    const XlsSheet s = XlsFile(path).readSheet(0);
    EXPECT_LT(memori.naikMB(), 32);
    ASSERT_EQ(s.columns.size(), 16384);
    EXPECT_EQ(s.columns.last(), "F16384");
    ASSERT_EQ(s.rowCount(), 6000);
    EXPECT_EQ(s.text(2998, 16383), "nyasar");
    EXPECT_EQ(s.sheetRow(2998), 3000);
    EXPECT_EQ(s.text(5999, 0), "K6001");
    EXPECT_EQ(s.text(5999, 1), "6001");
    EXPECT_EQ(s.kind(5999, 16383), CellKind::Empty);
}

// A workbook naming its shared strings many times has them read once: the
// strings are what the part holds, not that many copies.
TEST_F(XlsxBahayaTest, SharedStringsNamedManyTimesAreReadOnce)
{
    BukuXlsx buku = bukuKecil();
    QByteArray strings;
    for (int i = 0; i < 20000; ++i)
        strings += "<si><t>nama panjang nomor " + QByteArray::number(i) + "</t></si>";
    buku.sharedStrings = "<si><t>Kode</t></si><si><t>Saldo</t></si>" + strings;
    // Row 2 names the string past the last one.
    buku.sheet = {{"Sheet1", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
                             "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>20001</v></c><c r=\"B2\" t=\"s\"><v>20002</v></c>"
                             "</row>"}};
    const QString satu = tulis(buku, QStringLiteral("satu.xlsx"));
    QList<QPair<QString, QByteArray>> isi = isiXlsx(satu, 1);
    for (auto& [nama, data] : isi) {
        if (nama != QLatin1String("xl/_rels/workbook.xml.rels"))
            continue;
        QByteArray lagi;
        for (int i = 0; i < 300; ++i)
            lagi += "<Relationship Id=\"rS" + QByteArray::number(i) +
                    "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
                    "Target=\"sharedStrings.xml\"/>";
        data.replace("</Relationships>", lagi + "</Relationships>");
    }
    const QString path = dir.filePath(QStringLiteral("banyak.xlsx"));
    ASSERT_TRUE(tulisZip(path, isi));

    const PuncakMemori memori;
    const JamCpu waktu;
    const XlsSheet s = XlsFile(path).readSheet(0);
    EXPECT_LT(waktu.ms(), 1000);
    EXPECT_LT(memori.naikMB(), 32);
    EXPECT_EQ(s.text(0, 0), "nama panjang nomor 19999");
    // Read 300 times, the string after the last would be the first again.
    EXPECT_EQ(s.text(0, 1), "");
    EXPECT_EQ(s.kind(0, 1), CellKind::Unreadable);
}

// Row numbers past any counter stop at the spreadsheet's last row; the
// rows before them read as they are.
TEST_F(XlsxBahayaTest, RowNumbersPastTheLastRowAreLeftOut)
{
    BukuXlsx buku = bukuKecil();
    buku.sheet = {{"Sheet1", "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
                             "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>K1</t></is></c></row>"
                             "<row r=\"9223372036854775807\"><c><v>1</v></c></row>"
                             "<row><c><v>2</v></c></row><row><c><v>3</v></c></row>"
                             "<row r=\"99999999999999999999\"><c><v>4</v></c></row>"
                             "<row r=\"1048576\"><c><v>5</v></c></row>"}};
    const XlsSheet s = XlsFile(tulis(buku)).readSheet(0);
    ASSERT_EQ(s.rowCount(), 1048575);
    EXPECT_EQ(s.text(0, 0), "K1");
    EXPECT_EQ(s.text(1048574, 0), "5");
    EXPECT_EQ(s.sheetRow(1048574), 1048576);
}

// A part whose packed size is stated larger than it is still stops at the
// limits: the ratio is held against the bytes the part really takes. The
// same part with a few rows, lying the same way, reads whole.
TEST_F(XlsxBahayaTest, APartLyingAboutItsPackedSizeStopsAtTheLimitAllTheSame)
{
    const QByteArray awal = "<?xml version=\"1.0\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
                            "2006/main\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is></c>"
                            "<c r=\"B1\" t=\"inlineStr\"><is><t>Saldo</t></is></c></row>";
    const QByteArray akhir = "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>K5</t></is></c></row></sheetData>"
                             "</worksheet>";
    const struct {
        const char* nama;
        quint64 kali;  // empty rows; one more than a multiple of 43
        bool rusak;
    } kasus[] = {
        {"268 million rows, 1.5 GiB", 43 * quint64(6232558) + 1, true},
        {"43,001 rows", 43 * 1000 + 1, false},
    };
    const QString baik = tulis(bukuKecil(), QStringLiteral("baik.xlsx"));
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        quint32 crc = 0;
        quint64 ukuran = 0;
        const QByteArray mentah = deflateUlang(awal, "<row/>", k.kali, akhir, &crc, &ukuran);
        const QString path = dir.filePath(QStringLiteral("bohong.xlsx"));
        QFile::remove(path);
        ASSERT_TRUE(tulisZipBohong(path, isiXlsx(baik, 1), QStringLiteral("xl/worksheets/sheet1.xml"), mentah, crc,
                                   ukuran, 16u << 20, 40000));
        if (k.rusak) {
            ASSERT_GT(ukuran, quint64(1500) << 20);
            ASSERT_LT(ukuran, quint64(platform::ZipPartLimit)) << "the stated size alone lets it through";
        }

        const PuncakMemori memori;
        const JamCpu waktu;
        try {
            const XlsSheet s = XlsFile(path).readSheet(0);
            EXPECT_FALSE(k.rusak) << "the sheet was read";
            EXPECT_EQ(s.columns, QStringList({"Kode", "Saldo"}));
            EXPECT_EQ(s.text(3, 0), "K5");
        } catch (const XlsError& e) {
            EXPECT_TRUE(k.rusak) << e.what();
            EXPECT_EQ(e.code(), XlsError::TooLarge) << e.what();
            EXPECT_TRUE(e.message().contains("xl/worksheets/sheet1.xml")) << e.what();
            EXPECT_TRUE(e.message().contains("terlalu besar")) << e.what();
        }
        EXPECT_LT(memori.naikMB(), 96);
        EXPECT_LT(waktu.ms(), 3000);
    }
}

// A long shared string named by many cells is held once, not once per
// cell: a few kilobytes of file never take gigabytes.
TEST_F(XlsxBahayaTest, ASharedStringNamedByManyCellsIsHeldOnce)
{
    constexpr int panjang = 16 << 20;
    BukuXlsx buku;
    buku.sharedStrings = "<si><t>Kode</t></si><si><t>Nama</t></si><si><t>" + QByteArray(panjang, 'A') + "</t></si>";
    for (const int kali : {40, 130}) {
        SCOPED_TRACE(kali);
        QByteArray rows = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>";
        for (int r = 2; r <= kali + 1; ++r) {
            const QByteArray n = QByteArray::number(r);
            rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>K" + n + "</t></is></c><c r=\"B" +
                    n + "\" t=\"s\"><v>2</v></c></row>";
        }
        buku.sheet = {{"Sheet1", rows}};
        const QString path = tulis(buku, QStringLiteral("banyak%1.xlsx").arg(kali));
        ASSERT_LT(QFileInfo(path).size(), 64 << 10);

        const PuncakMemori memori;
        const JamCpu waktu;
        {
            const XlsSheet s = XlsFile(path).readSheet(0);
            ASSERT_EQ(s.rowCount(), kali);
            for (int r = 0; r < kali; ++r) {
                ASSERT_EQ(s.utf8(r, 1).size(), panjang) << r;
                ASSERT_TRUE(s.utf8(r, 1).startsWith("AAAA") && s.utf8(r, 1).endsWith("AAAA")) << r;
                ASSERT_EQ(s.kind(r, 1), CellKind::Text) << r;
                ASSERT_EQ(s.text(r, 0), QStringLiteral("K%1").arg(r + 2));
            }
        }
        EXPECT_LT(memori.naikMB(), 128);
        EXPECT_LT(waktu.ms(), 3000);
    }
}

// A number without a text (infinite, NaN) and a cell holding two values
// are cells the reader cannot read, not empty ones nor both joined.
TEST_F(XlsxBahayaTest, ANumberWithoutATextAndACellWithTwoValuesAreUnreadable)
{
    const struct {
        const char* sel;
        CellKind jenis;
        const char* teks;
    } kasus[] = {
        {"<c r=\"C2\"><v>inf</v></c>", CellKind::Unreadable, ""},
        {"<c r=\"C2\"><v>-inf</v></c>", CellKind::Unreadable, ""},
        {"<c r=\"C2\"><v>nan</v></c>", CellKind::Unreadable, ""},
        {"<c r=\"C2\" s=\"1\"><v>inf</v></c>", CellKind::Unreadable, ""},  // as a date
        {"<c r=\"C2\"><is><t>12</t></is><v>99</v></c>", CellKind::Unreadable, ""},
        {"<c r=\"C2\" t=\"inlineStr\"><v>99</v><is><t>12</t></is></c>", CellKind::Unreadable, ""},
        {"<c r=\"C2\" t=\"s\"><is><t>12</t></is><v>0</v></c>", CellKind::Unreadable, ""},
        // Beside them, cells that read as they are.
        {"<c r=\"C2\"><v>99</v></c>", CellKind::Number, "99"},
        {"<c r=\"C2\" s=\"1\"><v>45306</v></c>", CellKind::Number, "2024-01-15"},
        {"<c r=\"C2\"><is><t>12</t></is></c>", CellKind::Text, "12"},
        {"<c r=\"C2\" t=\"inlineStr\"><is><t>12</t></is></c>", CellKind::Text, "12"},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.sel);
        BukuXlsx buku;
        buku.cellXfs = "<xf numFmtId=\"0\"/><xf numFmtId=\"14\"/>";
        buku.sheet = {{"Sheet1", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is></c>"
                                 "<c r=\"C1\" t=\"inlineStr\"><is><t>Saldo</t></is></c></row>"
                                 "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>K2</t></is></c>" +
                                     QByteArray(k.sel) + "</row>"}};
        const XlsSheet s = XlsFile(tulis(buku)).readSheet(0);
        ASSERT_EQ(s.rowCount(), 1);
        EXPECT_EQ(s.kind(0, 2), k.jenis);
        EXPECT_EQ(s.text(0, 2), k.teks);
    }
}
