// .xlsx files made to hurt the reader: parts that unpack to gigabytes, a
// stray cell far to the right, parts named again and again, row numbers past
// any counter. Each is read in bounded memory and time, or refused as
// damaged.
#include "platform/Xls.h"
#include "platform/Xlsx.h"
#include "support/BerkasBahaya.h"

#include <QElapsedTimer>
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

// A part that unpacks to far more than its packed size allows is refused
// before it is unpacked: the sheet when it is read, the shared strings when
// the file is opened.
TEST_F(XlsxBahayaTest, APartThatUnpacksToGigabytesIsDamagedWithoutTakingTheMemory)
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
        QElapsedTimer waktu;
        waktu.start();
        try {
            XlsFile file(path);
            EXPECT_FALSE(k.saatBuka) << "the file opened";
            file.readSheet(0);
            ADD_FAILURE() << "the sheet was read";
        } catch (const XlsError& e) {
            EXPECT_EQ(e.code(), XlsError::Damaged) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(k.bagian))) << e.what();
            EXPECT_TRUE(e.message().contains("terlalu besar")) << e.what();
        }
        EXPECT_LT(memori.naikMB(), 64);
        EXPECT_LT(waktu.elapsed(), 2000);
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
    QElapsedTimer waktu;
    waktu.start();
    const XlsSheet s = XlsFile(path).readSheet(0);
    EXPECT_LT(waktu.elapsed(), 1000);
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
