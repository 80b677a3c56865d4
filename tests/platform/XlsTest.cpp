#include "platform/Xls.h"
#include "platform/XlsBiff.h"
#include "platform/XlsNumberFormat.h"
#include "support/BerkasBahaya.h"
#include "support/BukuXlsUji.h"
#include "support/WaktuUji.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <thread>

#include <malloc.h>

using platform::XlsError;
using platform::XlsFile;
using platform::XlsSheet;

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(TULMIRA_FIXTURES "/xls/") + name;
}

}  // namespace

TEST(Xls, ListsSheetNamesInWorkbookOrder)
{
    const XlsFile file(fixture("accounts.xls"));
    EXPECT_EQ(file.sheetNames(),
              QStringList({"Akun", "Kosong", "Data Lain", "Kosong Sama Sekali"}));
    EXPECT_EQ(file.path(), fixture("accounts.xls"));
}

TEST(Xls, ReadsHeaderAndRowsAsText)
{
    const XlsFile file(fixture("accounts.xls"));
    const XlsSheet sheet = file.readSheet(QStringLiteral("Akun"));
    EXPECT_EQ(sheet.name, "Akun");
    EXPECT_EQ(sheet.columns, QStringList({"Kode", "Nama", "Saldo"}));
    // The blank row between filled ones stays a row; the file's numbers read
    // as plain decimals, texts exactly as typed (blanks and quotes kept).
    const QVector<QStringList> expected = {
        {"KAS0001", "Kas Besar", "1250000"},
        {"KAS'0002", "Bank O'Neil", "1250000.5"},
        {"", "", ""},
        {"KAS0004", "  Kas Kecil  ", "-50000"},
        {"KAS0005", "", "0"},
    };
    EXPECT_EQ(sheet.allRows(), expected);
    // Rows are numbered as the spreadsheet program numbers them: the header
    // is row 1, the blank row counts.
    EXPECT_EQ(sheet.sheetRow(0), 2);
    EXPECT_EQ(sheet.sheetRow(4), 6);
}

TEST(Xls, FindsFieldsByHeaderIgnoringCaseAndBlanks)
{
    const XlsFile file(fixture("accounts.xls"));
    const XlsSheet sheet = file.readSheet(QStringLiteral("Akun"));
    EXPECT_EQ(sheet.indexOf(" NAMA "), 1);
    EXPECT_EQ(sheet.indexOf("saldo"), 2);
    EXPECT_EQ(sheet.indexOf("Telpon"), -1);
    EXPECT_EQ(sheet.field(1, "kode"), "KAS'0002");
    EXPECT_EQ(sheet.field(1, "Telpon"), "");  // a column the sheet lacks
    EXPECT_EQ(sheet.field(99, "Kode"), "");   // a row past the end
    EXPECT_EQ(sheet.field(-1, "Kode"), "");

    // Headers typed with blanks and in other case, a blank header, and a
    // block that does not start at A1.
    const XlsSheet other = file.readSheet(QStringLiteral("Data Lain"));
    EXPECT_EQ(other.columns, QStringList({"kode", "NAMA", "F3", "Tanggal", "Waktu", "Jam", "Jumlah"}));
    EXPECT_EQ(other.field(0, "Kode"), "1001");
    EXPECT_EQ(other.field(0, "Nama"), "Andi");
    EXPECT_EQ(other.field(0, "F3"), "tanpa judul");
}

TEST(Xls, ReadsDatesTimesAndNumbersReadably)
{
    const XlsFile file(fixture("accounts.xls"));
    const XlsSheet sheet = file.readSheet(QStringLiteral("Data Lain"));
    ASSERT_EQ(sheet.rowCount(), 4);
    EXPECT_EQ(sheet.field(0, "Tanggal"), "2024-01-15");
    EXPECT_EQ(sheet.field(0, "Waktu"), "2024-01-15 13:45:30");
    EXPECT_EQ(sheet.field(0, "Jam"), "08:30:00");
    EXPECT_EQ(sheet.field(0, "Jumlah"), "999999999999");
    EXPECT_EQ(sheet.field(2, "Jumlah"), "100000000000000000000");
    EXPECT_EQ(sheet.field(3, "Jumlah"), "0.00000015");
    // Every row is as wide as the header, also where the file has fewer cells.
    for (const QStringList& row : sheet.allRows())
        EXPECT_EQ(row.size(), sheet.columns.size());
}

TEST(Xls, SheetsWithoutRows)
{
    const XlsFile file(fixture("accounts.xls"));
    const XlsSheet headerOnly = file.readSheet(QStringLiteral("Kosong"));
    EXPECT_EQ(headerOnly.columns, QStringList({"Kode", "Nama", "Saldo"}));
    EXPECT_EQ(headerOnly.rowCount(), 0);

    const XlsSheet blank = file.readSheet(QStringLiteral("Kosong Sama Sekali"));
    EXPECT_TRUE(blank.columns.isEmpty());
    EXPECT_EQ(blank.rowCount(), 0);
    EXPECT_EQ(blank.field(0, "Kode"), "");
}

TEST(Xls, FindsSheetsByNameOrDriverName)
{
    const XlsFile file(fixture("accounts.xls"));
    const struct {
        const char* name;
        int index;
    } cases[] = {
        {"Akun", 0},          {"akun", 0},         {"AKUN$", 0},
        {"Data Lain", 2},     {"'Data Lain$'", 2}, {"data lain$", 2},
        {"Tidak Ada", -1},    {"", -1},            {"Akun$$", -1},
        {"'Akun'", -1},       {"Aku", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(file.sheetIndex(QString::fromUtf8(c.name)), c.index) << c.name;

    EXPECT_EQ(file.readSheet(QStringLiteral("akun$")).name, "Akun");
}

TEST(Xls, UnknownSheetFailsClearly)
{
    const XlsFile file(fixture("accounts.xls"));
    try {
        file.readSheet(QStringLiteral("Tidak Ada"));
        FAIL() << "an unknown sheet was read";
    } catch (const XlsError& e) {
        EXPECT_EQ(e.code(), XlsError::SheetNotFound);
        EXPECT_TRUE(e.message().contains("Tidak Ada")) << e.what();
    }
    for (int index : {-1, 4, 1000}) {
        try {
            file.readSheet(index);
            FAIL() << "sheet number " << index << " was read";
        } catch (const XlsError& e) {
            EXPECT_EQ(e.code(), XlsError::SheetNotFound);
        }
    }
}

TEST(Xls, FilesThatAreNotWorkbooksFailWithAMessage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString empty = dir.filePath("empty.xls");
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString paths[] = {
        fixture("does-not-exist.xls"),
        dir.path(),  // a folder
        empty,
        fixture("text.xls"),
        fixture("truncated.xls"),
        QString(),
    };
    for (const QString& path : paths) {
        try {
            XlsFile file(path);
            ADD_FAILURE() << "opened " << path.toStdString();
        } catch (const XlsError& e) {
            EXPECT_NE(e.code(), 0) << path.toStdString();
            EXPECT_TRUE(e.message().contains(path)) << e.what();
        }
    }
}

TEST(Xls, PasswordProtectedWorkbookFailsWithItsOwnMessage)
{
    try {
        XlsFile file(fixture("protected.xls"));
        FAIL() << "opened a password-protected workbook";
    } catch (const XlsError& e) {
        EXPECT_EQ(e.code(), XlsError::PasswordProtected);
        EXPECT_TRUE(e.message().contains("password")) << e.what();
    }
}

TEST(Xls, ReadsTenThousandRowsQuickly)
{
    const JamCpu timer;
    const XlsFile file(fixture("big.xls"));
    const XlsSheet sheet = file.readSheet(QStringLiteral("Sheet1"));
    const qint64 elapsed = timer.ms();

    ASSERT_EQ(sheet.rowCount(), 10000);
    EXPECT_EQ(sheet.row(0), QStringList({"K00001", "Nama 1", "1000"}));
    EXPECT_EQ(sheet.row(9999), QStringList({"K10000", "Nama 0", "10000000"}));
    qint64 total = 0;
    for (int r = 0; r < sheet.rowCount(); ++r) {
        EXPECT_EQ(sheet.text(r, 0), QStringLiteral("K%1").arg(r + 1, 5, 10, QLatin1Char('0')));
        total += sheet.text(r, 2).toLongLong();
    }
    EXPECT_EQ(total, 1000LL * 10000 * 10001 / 2);
    // It takes tens of milliseconds; the bound only catches a slow path
    // (work per row growing with the sheet).
    EXPECT_LT(elapsed, 3000) << "reading took " << elapsed << " ms";
}

TEST(Xls, PlainDecimals)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1250000, "1250000"},
        {1250000.5, "1250000.5"},
        {-50000, "-50000"},
        {0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
        {999999999999999.0, "999999999999999"},
        {1e20, "100000000000000000000"},
        {1.5e-7, "0.00000015"},
        {-0.25, "-0.25"},
        // Whole numbers a double holds exactly keep every digit.
        {3201234567890123.0, "3201234567890123"},
        {3201234567890124.0, "3201234567890124"},
        {-3201234567890129.0, "-3201234567890129"},
        {9007199254740992.0, "9007199254740992"},    // 2^53
        {-9007199254740992.0, "-9007199254740992"},
        // Past 2^53, and fractions, as a spreadsheet shows them.
        {9007199254740994.0, "9007199254740990"},
        {1234567890123456.5, "1234567890123460"},
        {1234567890.1234567, "1234567890.12346"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::plainDecimal(c.value), QString::fromLatin1(c.text)) << c.text;
    EXPECT_EQ(platform::plainDecimal(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(platform::plainDecimal(std::numeric_limits<double>::infinity()), "");
}

// A sheet saved by a spreadsheet program as .xls (cells.fods beside it is
// its source): a formula reads as the result the file keeps for it, not as
// an empty cell, an error as unreadable. That program keeps a
// boolean as the number 1 or 0 with a TRUE/FALSE format, a number cell to
// the reader, and kept 0 as the result of its text formula.
TEST(Xls, FormulasBooleansAndErrorsAreToldApartFromEmptyAndNumberCells)
{
    using platform::CellKind;
    const XlsFile file(fixture("cells.xls"));
    const XlsSheet s = file.readSheet(QStringLiteral("Akun"));
    ASSERT_EQ(s.columns, QStringList({"Kode", "Nama", "Saldo", "Catatan"}));
    ASSERT_EQ(s.rowCount(), 10);
    const struct {
        int sheetRow;
        const char* column;
        const char* text;
        CellKind kind;
    } cases[] = {
        {2, "Kode", "KAS01", CellKind::Text},
        {2, "Saldo", "3000", CellKind::Number},      // =1000*3
        {2, "Catatan", "4", CellKind::Number},       // =2+2
        {3, "Saldo", "1", CellKind::Number},         // TRUE, kept as a number
        {4, "Saldo", "", CellKind::Unreadable},      // =1/0
        {5, "Kode", "", CellKind::Empty},            // the blank row
        {5, "Saldo", "", CellKind::Empty},
        {6, "Saldo", "250.000", CellKind::Text},
        {7, "Saldo", "12.345", CellKind::Number},
        {8, "Saldo", "12.3456", CellKind::Number},
        {9, "Nama", "", CellKind::UnkeptResult},     // ="Kas "&"Gabung", which the file keeps as 0
        {9, "Saldo", "5", CellKind::Number},
        {10, "Nama", "0", CellKind::Number},         // FALSE, kept as a number
        {11, "Saldo", "2024-01-15", CellKind::Number},
        {11, "Catatan", "", CellKind::Empty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.sheetRow) + " " + c.column);
        const int row = c.sheetRow - 2;
        ASSERT_EQ(s.sheetRow(row), c.sheetRow);
        EXPECT_EQ(s.field(row, c.column), QString::fromUtf8(c.text));
        EXPECT_EQ(s.kind(row, s.indexOf(c.column)), c.kind);
    }
}

// Booleans and an error value kept as such (boolerr.py beside the file
// made it): TRUE and #DIV/0! are no number 1.
TEST(Xls, BooleanAndErrorConstantsAreNoNumbers)
{
    using platform::CellKind;
    const XlsFile file(fixture("boolerr.xls"));
    const XlsSheet s = file.readSheet(0);
    ASSERT_EQ(s.columns, QStringList({"Kode", "Nama", "Saldo"}));
    ASSERT_EQ(s.rowCount(), 4);
    const struct {
        int row;
        int column;
        const char* text;
        CellKind kind;
    } cases[] = {
        {0, 2, "TRUE", CellKind::Boolean},
        {1, 1, "FALSE", CellKind::Boolean},
        {1, 2, "5", CellKind::Number},
        {2, 2, "", CellKind::Unreadable},    // #DIV/0!
        // =10*3, its result never worked out: the script keeps the empty
        // text for it, as a spreadsheet program keeps ="", and so it reads.
        {3, 2, "", CellKind::Empty},
        {3, 1, "Kas Rumus", CellKind::Text},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        EXPECT_EQ(s.text(c.row, c.column), QString::fromUtf8(c.text));
        EXPECT_EQ(s.kind(c.row, c.column), c.kind);
    }
}

// A directory entry whose name is longer than the format allows (one byte
// of the file damaged) is refused as damaged.
TEST(Xls, ADirectoryNameLongerThanTheFormatAllowsIsDamaged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile source(fixture("cells.xls"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray bytes = source.readAll();
    const auto u16 = [&](int at) { return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8; };
    const auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
    const int sector = 1 << u16(0x1E);
    const int directory = (u32(0x30) + 1) * sector;
    // Entry 1, the workbook stream or another one before it.
    const int nameSize = directory + 128 + 64;
    ASSERT_LE(u16(nameSize), 64);
    bytes[nameSize + 1] = char(0xFF);
    const QString damaged = dir.filePath("damaged.xls");
    QFile out(damaged);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    try {
        XlsFile file(damaged);
        FAIL() << "a damaged directory was read";
    } catch (const XlsError& e) {
        EXPECT_EQ(e.code(), XlsError::Damaged) << e.what();
    }
}

namespace {

// A fixture with some of its bytes changed, written into `dir`.
QString ubahFixture(const QTemporaryDir& dir, const QString& name, qsizetype at, const QByteArray& bytes)
{
    QFile in(fixture(name));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QByteArray data = in.readAll();
    data.replace(at, bytes.size(), bytes);
    const QString path = dir.filePath(name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size())
        return {};
    return path;
}

// The byte where a record of this type and size starts in a fixture's
// workbook stream (its first), -1 when there is none.
qsizetype recordAt(const QString& name, quint16 type, quint16 size)
{
    QFile in(fixture(name));
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    const char header[4] = {char(type), char(type >> 8), char(size), char(size >> 8)};
    return in.readAll().indexOf(QByteArrayView(header, 4));
}

}  // namespace

// A sheet whose dimensions claim billions of rows is a damaged workbook,
// not one protected by a password; a protected one still says so.
TEST(Xls, ADamagedWorkbookIsCalledDamagedNotProtected)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // DIMENSIONS: first row, one past the last row (32 bits each), columns.
    const qsizetype dimensions = recordAt("cells.xls", 0x0200, 14);
    ASSERT_GT(dimensions, 0);
    const QString rusak = ubahFixture(dir, "cells.xls", dimensions + 8, QByteArray(4, char(0xFF)));
    ASSERT_FALSE(rusak.isEmpty());
    const struct {
        QString path;
        int code;
        const char* pesan;
    } kasus[] = {
        {rusak, XlsError::Damaged, "workbook rusak"},
        {fixture("protected.xls"), XlsError::PasswordProtected, "workbook dilindungi password"},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.path.toStdString());
        try {
            XlsFile file(k.path);
            ADD_FAILURE() << "opened";
        } catch (const XlsError& e) {
            EXPECT_EQ(e.code(), k.code) << e.what();
            EXPECT_EQ(e.message(), QStringLiteral("File \"%1\" tidak dapat dibaca: %2").arg(k.path, k.pesan));
        }
    }
}

// A NUMBER cell holding an infinite or NaN value has no text: the reader
// cannot read it, and the cell is not taken for an empty one.
TEST(Xls, AnInfiniteOrNaNNumberIsUnreadable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The NUMBER record of row 7's balance, 12.345: row, column, format,
    // then the value.
    const qsizetype number = recordAt("cells.xls", 0x0203, 14);
    ASSERT_GT(number, 0);
    const struct {
        const char* nama;
        double nilai;
        platform::CellKind jenis;
        const char* teks;
    } kasus[] = {
        {"+inf", std::numeric_limits<double>::infinity(), platform::CellKind::Unreadable, ""},
        {"-inf", -std::numeric_limits<double>::infinity(), platform::CellKind::Unreadable, ""},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), platform::CellKind::Unreadable, ""},
        {"a number", 250.5, platform::CellKind::Number, "250.5"},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        QByteArray bytes(8, '\0');
        std::memcpy(bytes.data(), &k.nilai, 8);
        const QString path = ubahFixture(dir, "cells.xls", number + 10, bytes);
        ASSERT_FALSE(path.isEmpty());
        const XlsSheet sheet = XlsFile(path).readSheet(QStringLiteral("Akun"));
        ASSERT_EQ(sheet.field(5, "Kode"), "KAS06");
        const int saldo = sheet.indexOf("Saldo");
        EXPECT_EQ(sheet.kind(5, saldo), k.jenis);
        EXPECT_EQ(sheet.text(5, saldo), k.teks);
        EXPECT_EQ(sheet.text(6, saldo), "12.3456") << "the next row reads as it is";
    }
}

namespace {

// An .xls of one sheet, written here: a header row (Kode, Nilai), then one
// row per given cell record of the Nilai column, whose Kode is "R<row>".
QString tulisNilaiXls(const QString& path, const QList<QByteArray>& nilai)
{
    QByteArray sel = xlsuji::teks(0, 0, "Kode") + xlsuji::teks(0, 1, "Nilai");
    quint16 row = 0;
    for (const QByteArray& n : nilai) {
        ++row;
        sel += xlsuji::teks(row, 0, QStringLiteral("R%1").arg(row)) + n;
    }
    EXPECT_TRUE(xlsuji::tulisXls(path, xlsuji::streamBuku("Data", sel, quint16(row + 1), 2)));
    return path;
}

}  // namespace

// Each cell as the file keeps it: a formula as the result kept for it
// (number, text, boolean; an error or no result is unreadable), numbers
// with all their digits, booleans as the sheet shows them.
TEST(Xls, FormulaResultsNumbersAndBooleansReadAsTheFileKeepsThem)
{
    using platform::CellKind;
    using namespace xlsuji;
    const QString panjang = QString(300, QChar(0x00E9)) + QString(100, QLatin1Char('x'));
    // A text result too long for its STRING record goes on in a CONTINUE
    // record, here in one-byte characters.
    const QByteArray teksPanjang = [&] {
        const QByteArray awal = u16(quint16(panjang.size())) + u8(1) +
                                QByteArray(reinterpret_cast<const char*>(panjang.utf16()), 300 * 2);
        return rumus(13, 1, hasilLain(0)) + rekam(0x0207, awal) + rekam(0x003C, u8(0) + QByteArray(100, 'x'));
    }();
    const struct {
        QByteArray record;
        const char* text;
        CellKind kind;
    } cases[] = {
        {angka(1, 1, 3201234567890123.0), "3201234567890123", CellKind::Number},
        {angka(2, 1, 3201234567890124.0), "3201234567890124", CellKind::Number},
        {rumus(3, 1, hasilAngka(3000)), "3000", CellKind::Number},
        {rumus(4, 1, hasilAngka(0.1 + 0.2)), "0.3", CellKind::Number},
        {rumus(5, 1, hasilAngka(6402469135780246.0)), "6402469135780246", CellKind::Number},
        {rumusTeks(6, 1, QString::fromUtf8("Kas Médan")), "Kas Médan", CellKind::Text},
        {rumus(7, 1, hasilLain(1, 1)), "TRUE", CellKind::Boolean},
        {rumus(8, 1, hasilLain(1, 0)), "FALSE", CellKind::Boolean},
        {rumus(9, 1, hasilLain(2, 0x07)), "", CellKind::Unreadable},   // #DIV/0!
        {rumus(10, 1, hasilLain(3)), "", CellKind::Empty},             // the empty text, no STRING after it
        {rumus(11, 1, hasilLain(0)), "", CellKind::Unreadable},        // a text result without its text
        {rumus(12, 1, hasilAngka(45306.573263888888), FormatTanggal), "2024-01-15", CellKind::Number},
        {teksPanjang, nullptr, CellKind::Text},
        {rumus(14, 1, hasilAngka(45306.573263888888), FormatTanggalJam), "2024-01-15 13:45:30", CellKind::Number},
        // A shared formula's record between a formula and its text.
        {rumus(15, 1, hasilLain(0)) + rekam(0x04BC, QByteArray(10, '\0')) + rekam(0x0207, teksBiff("Bersama")),
         "Bersama", CellKind::Text},
        {boolean(16, 1, true), "TRUE", CellKind::Boolean},
        {boolean(17, 1, false), "FALSE", CellKind::Boolean},
        {rumusTeks(18, 1, QString()), "", CellKind::Empty},              // the empty text
        {rumus(19, 1, hasilAngka(-12.5)) + rekam(0x0207, teksBiff("lain")), "-12.5", CellKind::Number},
        {rumus(20, 1, hasilAngka(std::numeric_limits<double>::infinity())), "", CellKind::Unreadable},
    };
    QList<QByteArray> records;
    for (const auto& c : cases)
        records << c.record;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const XlsFile file(tulisNilaiXls(dir.filePath("nilai.xls"), records));
    EXPECT_FALSE(file.isXlsx());
    const XlsSheet s = file.readSheet(0);
    ASSERT_EQ(s.columns, QStringList({"Kode", "Nilai"}));
    ASSERT_EQ(s.rowCount(), int(std::size(cases)));
    for (int r = 0; r < s.rowCount(); ++r) {
        SCOPED_TRACE(r + 2);
        EXPECT_EQ(s.text(r, 0), QStringLiteral("R%1").arg(r + 1)) << "the cell beside the formula";
        EXPECT_EQ(s.text(r, 1), cases[r].text ? QString::fromUtf8(cases[r].text) : panjang);
        EXPECT_EQ(s.kind(r, 1), cases[r].kind);
    }
}

// A number cell reads as plainDecimal writes its value, whichever record
// holds it: a NUMBER record (any double), or an RK record (a whole number
// of 30 bits, or one of hundredths).
TEST(Xls, NumberCellsReadAsPlainDecimalsInEveryRecordThatHoldsThem)
{
    using namespace xlsuji;
    const auto rk = [](quint16 row, qint32 nilai, bool perSeratus = false) {
        return rekam(0x027E, u16(row) + u16(1) + u16(FormatUmum) +
                                 u32(quint32(nilai) << 2 | 0x02 | (perSeratus ? 0x01 : 0x00)));
    };
    const struct {
        QByteArray record;
        double value;  // what the record holds
        const char* text;
    } cases[] = {
        {angka(1, 1, 1250000), 1250000, "1250000"},
        {angka(2, 1, -50000), -50000, "-50000"},
        {angka(3, 1, 0), 0, "0"},
        {angka(4, 1, -0.0), -0.0, "0"},
        {angka(5, 1, 9007199254740992.0), 9007199254740992.0, "9007199254740992"},
        {angka(6, 1, -9007199254740992.0), -9007199254740992.0, "-9007199254740992"},
        {angka(7, 1, 9007199254740994.0), 9007199254740994.0, "9007199254740990"},
        {angka(8, 1, 1250000.5), 1250000.5, "1250000.5"},
        {angka(9, 1, -0.25), -0.25, "-0.25"},
        {angka(10, 1, 1e20), 1e20, "100000000000000000000"},
        {rk(11, 0), 0, "0"},
        {rk(12, -123), -123, "-123"},
        {rk(13, 536870911), 536870911, "536870911"},
        {rk(14, -536870912), -536870912, "-536870912"},
        {rk(15, 12345, true), 123.45, "123.45"},
    };
    QList<QByteArray> records;
    for (const auto& c : cases)
        records << c.record;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const XlsFile file(tulisNilaiXls(dir.filePath("angka.xls"), records));
    const XlsSheet s = file.readSheet(0);
    ASSERT_EQ(s.rowCount(), int(std::size(cases)));
    for (int r = 0; r < s.rowCount(); ++r) {
        SCOPED_TRACE(cases[r].text);
        EXPECT_EQ(s.text(r, 1), QString::fromLatin1(cases[r].text));
        EXPECT_EQ(s.text(r, 1), platform::plainDecimal(cases[r].value));
        EXPECT_EQ(s.kind(r, 1), platform::CellKind::Number);
    }
}

namespace {

using namespace xlsuji;

// A sheet of a workbook written by bukuBiff.
struct SheetUji {
    QByteArray nama;     // as its sheet record keeps it: BIFF8 count, flags, characters; BIFF5 count, bytes
    quint8 jenis = 0;    // 0 a worksheet, 2 a chart
    quint8 tampak = 0;   // 0 shown, 1 hidden
    QByteArray rekaman;  // its records between its BOF and EOF
};

QByteArray bof(quint16 versi, quint16 jenis)
{
    return versi == 0x0600 ? rekam(0x0809, u16(0x0600) + u16(jenis) + u16(0x0DBB) + u16(0x07CC) + u32(0) + u32(6))
                           : rekam(0x0809, u16(0x0500) + u16(jenis) + u16(0x0DBB) + u16(0x07CC));
}

// A workbook stream of either version: the workbook's BOF, the `global`
// records, the cell formats of BukuXlsUji.h (16 a built-in date, 17 the
// format 164), a sheet record per sheet, EOF; then each sheet.
QByteArray bukuBiff(quint16 versi, const QByteArray& global, const QList<SheetUji>& sheets)
{
    QByteArray awal = bof(versi, 0x0005) + global;
    for (int xf = 0; xf < 18; ++xf) {
        const quint16 format = xf == FormatTanggal ? 14 : xf == FormatTanggalJam ? 164 : 0;
        // BIFF8's cell format holds 20 bytes, BIFF5's 16.
        awal += rekam(0x00E0, u16(0) + u16(format) + u16(xf < 15 ? 0xFFF5 : 0x0001) +
                                  QByteArray(versi == 0x0600 ? 14 : 10, '\0'));
    }
    const QByteArray eof = rekam(0x000A, {});
    qsizetype mulai = awal.size() + eof.size();
    for (const SheetUji& s : sheets)
        mulai += 4 + 6 + s.nama.size();
    QByteArray badan;
    for (const SheetUji& s : sheets) {
        awal += rekam(0x0085, u32(quint32(mulai + badan.size())) + u8(s.tampak) + u8(s.jenis) + s.nama);
        badan += bof(versi, s.jenis == 2 ? 0x0020 : 0x0010) + s.rekaman + eof;
    }
    return awal + eof + badan;
}

QByteArray nama8(const QString& t)
{
    return u8(quint8(t.size())) + u8(1) + QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
}
QByteArray cp1251(const QString& t) { return QStringEncoder("windows-1251").encode(t); }

// BIFF5 cells: a byte string in the workbook's code page.
QByteArray label5(quint16 row, quint16 col, const QByteArray& bytes)
{
    return rekam(0x0204, u16(row) + u16(col) + u16(FormatUmum) + u16(quint16(bytes.size())) + bytes);
}

platform::XlsSheet bacaBuku(const QTemporaryDir& dir, const QByteArray& stream, const QString& namaStream,
                            QStringList* sheets)
{
    const QString path = dir.filePath("buku.xls");
    EXPECT_TRUE(tulisXls(path, stream, namaStream));
    const XlsFile file(path);
    *sheets = file.sheetNames();
    return file.readSheet(0);
}

}  // namespace

// A BIFF5 workbook (the "Book" stream) keeps its texts as bytes in its code
// page, the sheet names too; chart sheets are no sheets to read, hidden
// worksheets are.
TEST(Xls, ABiff5WorkbookReadsItsTextsInItsCodePage)
{
    using platform::CellKind;
    const QByteArray k = label5(0, 0, "Kode") + label5(0, 1, "Nama") + label5(0, 2, "Saldo");
    QByteArray sel = k;
    sel += label5(1, 0, "KAS01") + label5(1, 1, cp1251(QString::fromUtf8("Касса"))) + angka(1, 2, 1250000);
    sel += label5(2, 0, "KAS02") + rumus(2, 1, hasilLain(0)) +
           rekam(0x0207, u16(5) + cp1251(QString::fromUtf8("Итого")));
    sel += rekam(0x027E, u16(2) + u16(2) + u16(FormatUmum) + u32(quint32(12345) << 2 | 0x03));
    sel += label5(3, 0, "KAS03") + boolean(3, 1, true) + rumus(3, 2, hasilAngka(45306), FormatTanggal);
    const QByteArray format = rekam(0x041E, u16(164) + u8(19) + QByteArray("dd/mm/yyyy hh:mm:ss"));
    const QList<SheetUji> sheets = {
        {u8(5) + cp1251(QString::fromUtf8("Счета")), 0, 0, sel},
        {u8(9) + cp1251(QString::fromUtf8("Диаграмма")), 2, 0, angka(0, 0, 1)},
        {u8(5) + cp1251(QString::fromUtf8("Лист2")), 0, 1, label5(0, 0, "x")},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList names;
    const XlsSheet s = bacaBuku(dir, bukuBiff(0x0500, rekam(0x0042, u16(1251)) + format, sheets), "Book", &names);
    EXPECT_EQ(names, QStringList({QString::fromUtf8("Счета"), QString::fromUtf8("Лист2")}));
    ASSERT_EQ(s.columns, QStringList({"Kode", "Nama", "Saldo"}));
    const QVector<QStringList> harap = {
        {"KAS01", QString::fromUtf8("Касса"), "1250000"},
        {"KAS02", QString::fromUtf8("Итого"), "123.45"},
        {"KAS03", "TRUE", "2024-01-15"},
    };
    EXPECT_EQ(s.allRows(), harap);
    EXPECT_EQ(s.kind(1, 1), CellKind::Text);
    EXPECT_EQ(s.kind(2, 1), CellKind::Boolean);
    EXPECT_EQ(s.kind(2, 2), CellKind::Number);
}

// The shared strings of a BIFF8 workbook go on in CONTINUE records: a
// string's characters with a new width flag there (a surrogate pair's
// halves too), its rich-text runs and phonetic data without one. Cells of
// every kind of record, and an embedded chart's records, which are no cells.
TEST(Xls, SharedStringsGoOnInContinueRecordsAndEveryCellRecordReads)
{
    using platform::CellKind;
    const auto latin = [](const QByteArray& t) { return u16(quint16(t.size())) + u8(0) + t; };
    const auto lebar = [](const QString& t) {
        return QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
    };
    const QString medan = QString::fromUtf8("Médan €");
    const QString senyum = QString::fromUtf8("\xF0\x9F\x98\x80!");  // a surrogate pair, then "!"
    QByteArray sst = u32(9) + u32(7) + latin("Kode") + latin("Nama") + latin("Saldo");
    sst += u16(quint16(10 + medan.size())) + u8(0) + "Kas Besar ";                      // 3, goes on wide
    QByteArray lanjut1 = u8(1) + lebar(medan);
    lanjut1 += u16(4) + u8(0x0C) + u16(2) + u32(3) + "Bank" + QByteArray(4, '\x01');  // 4, runs cut
    QByteArray lanjut2 = QByteArray(4, '\x02') + QByteArray(3, '\x03');                 // the rest, no flag
    lanjut2 += u16(3) + u8(1) + lebar(senyum.left(1));                                   // 5, the pair cut
    QByteArray lanjut3 = u8(1) + lebar(senyum.mid(1)) + latin("");                      // 6, empty
    const QByteArray global = rekam(0x00FC, sst) + rekam(0x003C, lanjut1) + rekam(0x003C, lanjut2) +
                              rekam(0x003C, lanjut3);
    const auto sstSel = [](quint16 row, quint16 col, quint32 i) {
        return rekam(0x00FD, u16(row) + u16(col) + u16(FormatUmum) + u32(i));
    };
    QByteArray sel = sstSel(0, 0, 0) + sstSel(0, 1, 1) + sstSel(0, 2, 2);
    sel += teks(1, 0, "KAS01") + sstSel(1, 1, 3) + angka(1, 2, 1250000);
    // MULRK: the row, the first column, a format and a number per column,
    // the last column.
    sel += rekam(0x00BD, u16(2) + u16(1) + u16(FormatUmum) + u32(7u << 2 | 0x02) + u16(FormatUmum) +
                             u32(quint32(12345) << 2 | 0x03) + u16(2));
    sel += rekam(0x00D6, u16(3) + u16(0) + u16(FormatUmum) + teksBiff("KAS03") + u16(0)) + sstSel(3, 1, 4) +
           sstSel(3, 2, 5);
    sel += teks(4, 0, "KAS04") + sstSel(4, 1, 6) + sstSel(4, 2, 99);
    sel += rekam(0x00BE, u16(5) + u16(0) + u16(FormatUmum) + u16(FormatUmum) + u16(FormatUmum) + u16(2));
    sel += bof(0x0600, 0x0020) + angka(5, 1, 99) + teks(5, 2, "grafik") + rekam(0x000A, {});
    sel += teks(6, 0, "KAS06") + rekam(0x0201, u16(6) + u16(2) + u16(FormatUmum));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList names;
    const XlsSheet s = bacaBuku(dir, bukuBiff(0x0600, global, {{nama8("Akun"), 0, 0, sel}}), "Workbook", &names);
    EXPECT_EQ(names, QStringList({"Akun"}));
    ASSERT_EQ(s.columns, QStringList({"Kode", "Nama", "Saldo"}));
    const QVector<QStringList> harap = {
        {"KAS01", "Kas Besar " + medan, "1250000"},
        {"", "7", "123.45"},
        {"KAS03", "Bank", senyum},
        {"KAS04", "", ""},
        {"", "", ""},
        {"KAS06", "", ""},
    };
    EXPECT_EQ(s.allRows(), harap);
    EXPECT_EQ(s.kind(1, 0), CellKind::Empty);
    EXPECT_EQ(s.kind(1, 1), CellKind::Number);
    EXPECT_EQ(s.kind(3, 1), CellKind::Empty) << "an empty shared string";
    EXPECT_EQ(s.kind(3, 2), CellKind::Unreadable) << "a shared string the table does not have";
    EXPECT_EQ(s.kind(4, 1), CellKind::Empty) << "the embedded chart's number";
}

// A sheet declaring every row and column the format has (a few kilobytes)
// costs what its cells cost, not a grid of 16 million cells.
TEST(Xls, ASheetDeclaringEveryRowAndColumnCostsOnlyItsCells)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("luas.xls");
    const QByteArray sel = teks(0, 0, "Kode") + teks(0, 1, "Nama") + teks(1, 0, "K1") + teks(65535, 255, "ujung");
    ASSERT_TRUE(tulisXls(path, streamBuku("Data", sel, 65536, 256)));
    ASSERT_LT(QFileInfo(path).size(), 8192);
    malloc_trim(0);
    PuncakMemori memori;
    {
        const XlsFile file(path);
        const XlsSheet s = file.readSheet(0);
        ASSERT_EQ(s.rowCount(), 65535);
        ASSERT_EQ(s.columns.size(), 256);
        EXPECT_EQ(s.text(0, 0), "K1");
        EXPECT_EQ(s.text(65534, 255), "ujung");
        EXPECT_EQ(s.sheetRow(65534), 65536);
    }
    // The row index alone is 256 KB; the old dense grid took 270 MB.
    EXPECT_LT(memori.naikMB(), 16);
}

// Workbooks whose container or records are not what they claim: each is
// refused with its own answer, never read past.
TEST(Xls, DamagedContainersAndRecordsAreRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray sel = teks(0, 0, "Kode") + teks(1, 0, "K1");
    const QByteArray baik = streamBuku("Data", sel, 2, 1);
    // The sheet record's place of the sheet's records.
    const qsizetype sheetRec = baik.indexOf(QByteArray("\x85\x00", 2));
    ASSERT_GT(sheetRec, 0);
    const auto ubah = [](QByteArray b, qsizetype at, const QByteArray& bytes) {
        return b.replace(at, bytes.size(), bytes);
    };
    const auto tulis = [&](const char* nama, const QByteArray& stream, const QString& namaStream = "Workbook") {
        const QString path = dir.filePath(QString::fromLatin1(nama) + ".xls");
        EXPECT_TRUE(tulisXls(path, stream, namaStream));
        return path;
    };
    QString berputar = tulis("berputar", baik);
    {
        // The map's entry of the stream's second sector leads back to its first.
        QFile f(berputar);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(512 + 4 * 3));
        f.write(u32(2));
    }
    QByteArray tanpaSheet = bof(0x0600, 0x0005) + rekam(0x0042, u16(1200)) + rekam(0x000A, {});
    const struct {
        const char* nama;
        QString path;
        int code;
    } kasus[] = {
        {"the workbook's records cut off", tulis("terpotong", baik.left(sheetRec)), XlsError::Damaged},
        {"a sheet beginning past the stream", tulis("jauh", ubah(baik, sheetRec + 4, u32(0x7FFFFFFF))),
         XlsError::Damaged},
        {"a sheet beginning inside a record", tulis("tengah", ubah(baik, sheetRec + 4, u32(quint32(sheetRec + 1)))),
         XlsError::Damaged},
        {"a workbook naming no sheet", tulis("kosong", tanpaSheet), XlsError::Damaged},
        {"a BIFF4 workbook", tulis("biff4", ubah(baik, 4, u16(0x0400))), XlsError::Damaged},
        {"a sector chain coming back on itself", berputar, XlsError::Damaged},
        {"a compound file without a workbook", tulis("dokumen", baik, "WordDocument"), XlsError::NotAWorkbook},
        {"an encrypted package", tulis("terkunci", baik, "EncryptedPackage"), XlsError::PasswordProtected},
        {"a file of text", fixture("text.xls"), XlsError::Unrecognised},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        try {
            XlsFile file(k.path);
            ADD_FAILURE() << "opened";
        } catch (const XlsError& e) {
            EXPECT_EQ(e.code(), k.code) << e.what();
            EXPECT_TRUE(e.message().contains(k.path)) << e.what();
        }
    }
    // The good one reads.
    EXPECT_EQ(XlsFile(tulis("baik", baik)).readSheet(0).row(0), QStringList{"K1"});
}

// Every byte of two workbooks changed in turn: each one opens and reads, or
// is refused with an XlsError; nothing else (under AddressSanitizer, no
// read outside what the reader holds).
TEST(Xls, EveryByteOfAWorkbookChangedEndsInAnAnswer)
{
    for (const char* nama : {"cells.xls", "boolerr.xls"}) {
        SCOPED_TRACE(nama);
        QFile f(fixture(nama));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray asli = f.readAll();
        int dibaca = 0, ditolak = 0;
        for (qsizetype i = 0; i < asli.size(); ++i) {
            for (const int ubah : {0xFF, 0x80}) {
                QByteArray b = asli;
                b[i] = char(b[i] ^ ubah);
                try {
                    const platform::BiffBook book(b, QStringLiteral("x.xls"));
                    for (int s = 0; s < book.sheetNames().size(); ++s) {
                        const XlsSheet sheet = platform::sheetFromCells(book.sheetNames()[s], book.readCells(s));
                        ASSERT_LE(sheet.rowCount(), 65536);
                        ASSERT_LE(sheet.columns.size(), 16384);
                    }
                    ++dibaca;
                } catch (const XlsError& e) {
                    ASSERT_NE(e.code(), 0);
                    ++ditolak;
                }
            }
        }
        // Most bytes are cell data and unused sectors; the header's and the
        // records' are refused.
        EXPECT_GT(dibaca, asli.size());
        EXPECT_GT(ditolak, 50);
        std::printf("      %s: %d read, %d refused\n", nama, dibaca, ditolak);
    }
}

namespace {

// The workbook stream of an .xls file as its compound file holds it: where
// each of its sectors lies in the file, in order, and where the directory
// states its size.
struct StreamDalamFile {
    QList<qsizetype> sektor;
    qsizetype besarSektor = 0;
    qsizetype tempatUkuran = -1;
    quint32 ukuran = 0;

    qsizetype tempat(quint32 k) const { return sektor[k / besarSektor] + k % besarSektor; }
};

StreamDalamFile cariStream(const QByteArray& b)
{
    const auto u16 = [&](qsizetype at) { return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8; };
    const auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    StreamDalamFile s;
    s.besarSektor = qsizetype(1) << u16(0x1E);
    const auto tempat = [&](quint32 sektor) { return (qsizetype(sektor) + 1) * s.besarSektor; };
    // The sector map from the sectors the header lists: a small file needs
    // no more.
    QList<quint32> peta;
    for (quint32 i = 0; i < u32(0x2C) && i < 109; ++i) {
        for (qsizetype k = 0; k < s.besarSektor; k += 4)
            peta << u32(tempat(u32(0x4C + 4 * i)) + k);
    }
    const auto rantai = [&](quint32 awal) {
        QList<qsizetype> hasil;
        for (quint32 x = awal; x < quint32(peta.size()) && hasil.size() < peta.size(); x = peta[x])
            hasil << tempat(x);
        return hasil;
    };
    const QList<qsizetype> direktori = rantai(u32(0x30));
    quint32 awal = 0;
    for (const qsizetype d : direktori) {
        for (qsizetype e = d; e < d + s.besarSektor; e += 128) {
            // BIFF8's stream, or BIFF5's.
            if (QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + e), 9) ==
                    QStringLiteral("Workbook") + QChar(0) ||
                QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + e), 5) ==
                    QStringLiteral("Book") + QChar(0)) {
                s.tempatUkuran = e + 120;
                s.ukuran = u32(e + 120);
                awal = u32(e + 116);
                s.sektor = rantai(awal);
            }
        }
    }
    // A stream below the cutoff lies in the mini stream: 64-byte sectors
    // within the root entry's stream, chained by the mini sector map.
    if (s.ukuran < u32(0x38) && !direktori.isEmpty()) {
        const QList<qsizetype> akar = rantai(u32(direktori[0] + 116));
        QList<quint32> petaMini;
        for (const qsizetype m : rantai(u32(0x3C))) {
            for (qsizetype k = 0; k < s.besarSektor; k += 4)
                petaMini << u32(m + k);
        }
        const qsizetype besar = s.besarSektor;
        QList<qsizetype> mini;
        for (quint32 x = awal; x < quint32(petaMini.size()) && quint64(x) * 64 / quint64(besar) < quint64(akar.size()) &&
             mini.size() < petaMini.size();
             x = petaMini[x])
            mini << akar[qsizetype(x) * 64 / besar] + qsizetype(x) * 64 % besar;
        s.sektor = mini;
        s.besarSektor = 64;
    }
    return s;
}

QByteArray bacaFixture(const QString& name)
{
    QFile f(fixture(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString tulisBerkas(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return {};
    return path;
}

}  // namespace

// A sheet saved by a spreadsheet program (500 accounts, its shared strings
// going on in CONTINUE records) whose records stop before its EOF record is
// refused as damaged when it is read, never read in part: its stream's
// tail zeroed, its stated size cut in a record or just before its EOF. The
// workbook's own records are whole, so the file opens.
TEST(Xls, ASheetWhoseRecordsStopBeforeItsEndIsDamaged)
{
    const QByteArray asli = bacaFixture("accounts-500.xls");
    const StreamDalamFile s = cariStream(asli);
    ASSERT_GT(s.ukuran, 40000u);
    ASSERT_EQ(quint32(s.sektor.size()), (s.ukuran + s.besarSektor - 1) / s.besarSektor);
    // The stream ends in the sheet's EOF record.
    const QByteArray eof("\x0A\x00\x00\x00", 4);
    QByteArray ekor;
    for (quint32 k = s.ukuran - 4; k < s.ukuran; ++k)
        ekor += asli[s.tempat(k)];
    ASSERT_EQ(ekor, eof);

    const auto nol = [&](quint32 berapa) {
        QByteArray b = asli;
        for (quint32 k = s.ukuran - berapa; k < s.ukuran; ++k)
            b[s.tempat(k)] = '\0';
        return b;
    };
    const auto ukuran = [&](quint32 baru) {
        QByteArray b = asli;
        b.replace(s.tempatUkuran, 4, xlsuji::u32(baru));
        return b;
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* nama;
        QByteArray isi;
    } kasus[] = {
        {"the tail zeroed", nol(2000)},
        {"the EOF record zeroed", nol(4)},
        {"the size cut in a record", ukuran(s.ukuran - 2001)},
        {"the size cut before the EOF record", ukuran(s.ukuran - 4)},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        const QString path = tulisBerkas(dir, "terpotong.xls", k.isi);
        ASSERT_FALSE(path.isEmpty());
        const XlsFile file(path);
        ASSERT_EQ(file.sheetNames(), QStringList{"Akun"});
        try {
            const XlsSheet sheet = file.readSheet(0);
            ADD_FAILURE() << "read " << sheet.rowCount() << " rows";
        } catch (const XlsError& e) {
            EXPECT_EQ(e.code(), XlsError::Damaged);
            EXPECT_EQ(e.message(), QStringLiteral("File \"%1\" tidak dapat dibaca: workbook rusak").arg(path));
        }
    }
    // The whole file reads every row, its shared strings across their
    // CONTINUE records.
    const XlsSheet utuh = XlsFile(fixture("accounts-500.xls")).readSheet(0);
    ASSERT_EQ(utuh.rowCount(), 500);
    EXPECT_EQ(utuh.row(0), QStringList({"KAS0001", "Kas Cabang 1", "1000"}));
    EXPECT_EQ(utuh.row(499), QStringList({"KAS0500", "Kas Cabang 500", "500000"}));
    for (int r = 0; r < utuh.rowCount(); ++r)
        ASSERT_EQ(utuh.text(r, 1), QStringLiteral("Kas Cabang %1").arg(r + 1));
}

// A text cell or a formula's text that declares more characters than its
// records hold cannot be given: it is unreadable, never stored cut ("Kas" of
// 40). One that goes on in a CONTINUE record reads whole.
TEST(Xls, ATextDeclaringMoreCharactersThanItsRecordsHoldIsUnreadable)
{
    using namespace xlsuji;
    using platform::CellKind;
    const auto label = [](quint16 row, quint16 jumlah, const QByteArray& huruf) {
        return rekam(0x0204, u16(row) + u16(1) + u16(FormatUmum) + u16(jumlah) + u8(0) + huruf);
    };
    const struct {
        QByteArray record;
        const char* text;
        CellKind kind;
    } cases[] = {
        {label(1, 40, "Kas"), "", CellKind::Unreadable},
        {label(2, 3, "Kas"), "Kas", CellKind::Text},
        {label(3, 9, "Kas") + rekam(0x003C, u8(0) + " Besar"), "Kas Besar", CellKind::Text},
        {label(4, 40, "Kas") + rekam(0x003C, u8(0) + " Besar"), "", CellKind::Unreadable},
        {rekam(0x0204, u16(5) + u16(1) + u16(FormatUmum) + u8(3)), "", CellKind::Unreadable},  // no count
        {rumus(6, 1, hasilLain(0)) + rekam(0x0207, u16(40) + u8(0) + "Kas"), "", CellKind::Unreadable},
        {rumus(7, 1, hasilLain(0)) + rekam(0x0207, u16(9) + u8(0) + "Kas") + rekam(0x003C, u8(1) + QByteArray(" \0B\0e\0s\0a\0r\0", 12)),
         "Kas Besar", CellKind::Text},
        {rumus(8, 1, hasilLain(0)) + rekam(0x0207, u16(9) + u8(0) + "Kas") + rekam(0x003C, u8(0) + " Be"),
         "", CellKind::Unreadable},
        {label(9, 3, "Kas"), "Kas", CellKind::Text},
    };
    QList<QByteArray> records;
    for (const auto& c : cases)
        records << c.record;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const XlsSheet s = XlsFile(tulisNilaiXls(dir.filePath("teks.xls"), records)).readSheet(0);
    ASSERT_EQ(s.rowCount(), int(std::size(cases)));
    for (int r = 0; r < s.rowCount(); ++r) {
        SCOPED_TRACE(r + 2);
        EXPECT_EQ(s.text(r, 0), QStringLiteral("R%1").arg(r + 1)) << "the cell beside it";
        EXPECT_EQ(s.text(r, 1), QString::fromUtf8(cases[r].text));
        EXPECT_EQ(s.kind(r, 1), cases[r].kind);
    }
}

// A BIFF5 text cell keeps its bytes in the code page: one that declares
// more bytes than it holds is unreadable as well.
TEST(Xls, ABiff5TextDeclaringMoreBytesThanItHoldsIsUnreadable)
{
    using namespace xlsuji;
    const QByteArray k = label5(0, 0, "Kode") + label5(0, 1, "Nama");
    const QByteArray sel = k + label5(1, 0, "KAS01") +
                           rekam(0x0204, u16(1) + u16(1) + u16(FormatUmum) + u16(40) + cp1251(QString::fromUtf8("Касса"))) +
                           label5(2, 0, "KAS02") + label5(2, 1, cp1251(QString::fromUtf8("Банк")));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList names;
    const XlsSheet s = bacaBuku(dir, bukuBiff(0x0500, rekam(0x0042, u16(1251)), {{u8(4) + "Akun", 0, 0, sel}}),
                                "Book", &names);
    ASSERT_EQ(s.rowCount(), 2);
    EXPECT_EQ(s.kind(0, 1), platform::CellKind::Unreadable);
    EXPECT_EQ(s.text(0, 1), "");
    EXPECT_EQ(s.text(1, 1), QString::fromUtf8("Банк"));
}

// A sheet saved by a spreadsheet program whose formulas give the empty text
// (=IF(ISBLANK(C3);"";C3) beside a blank telephone): the file keeps that
// result without a STRING record, and the cell reads as the empty text, as
// the same cell of an .xlsx does; a formula's text result reads as its text.
TEST(Xls, AFormulaWhoseResultIsTheEmptyTextReadsAsTheEmptyText)
{
    using platform::CellKind;
    const XlsFile file(fixture("empty-text.xls"));
    ASSERT_EQ(file.sheetNames(), QStringList({"Kontak", "Akun"}));
    const XlsSheet kontak = file.readSheet(QStringLiteral("Kontak"));
    ASSERT_EQ(kontak.columns, QStringList({"Kode", "Nama", "Telpon", "Alamat", "Whatsapp"}));
    const QVector<QStringList> harap = {
        {"K01", "Budi Santoso", "0812-1111", "Jl. Kenanga 1", "0812-1111"},
        {"K02", "Sari Dewi", "", "Jl. Melati 2", ""},
        {"K03", "Toko Maju", "0813-3333", "0813-3333", "0813-3333"},
    };
    EXPECT_EQ(kontak.allRows(), harap);
    const int wa = kontak.indexOf("Whatsapp");
    EXPECT_EQ(kontak.kind(0, wa), CellKind::Text);
    EXPECT_EQ(kontak.kind(1, wa), CellKind::Empty);
    EXPECT_EQ(kontak.kind(2, wa), CellKind::Text);

    const XlsSheet akun = file.readSheet(QStringLiteral("Akun"));
    ASSERT_EQ(akun.columns, QStringList({"Kode", "Nama", "Saldo", "Catatan"}));
    EXPECT_EQ(akun.allRows(), QVector<QStringList>({{"KAS01", "Kas Besar", "1250000", "besar"},
                                                    {"KAS02", "", "5000", ""}}));
    EXPECT_EQ(akun.kind(1, akun.indexOf("Nama")), CellKind::Empty);
}

// Date, time and duration cells of a workbook saved by a spreadsheet
// program, in .xls and .xlsx alike (dates.py beside it made its source).
// The day is the day the spreadsheet shows under a date format; the time of
// day is rounded to the second as the spreadsheet shows it (12:00:00.6 is
// 12:00:01), but keeps its day (23:59:59.6 is 23:59:59, where the spreadsheet
// program shows a date and time rounded to the next day); what a calculation leaves
// a hair under a whole day is that day; a duration keeps its hours past a
// day, as the spreadsheet shows it, rounded to the second. Serials below 60
// count the 29 February 1900 the 1900 system has (that program does not).
TEST(Xls, DatesTimesAndDurationsReadAsTheSpreadsheetShowsThem)
{
    const QStringList kolom = {"Nilai", "TanggalJam", "Tanggal", "Jam", "Durasi", "Menit"};
    const QVector<QStringList> harap = {
        {"45000.99999537037", "2023-03-15 23:59:59", "2023-03-15", "23:59:59", "1080024:00:00", "1080024:00:00"},
        {"44999.9999999", "2023-03-14 23:59:59", "2023-03-14", "23:59:59", "1080000:00:00", "1080000:00:00"},
        {"44999.99999999999", "2023-03-15 00:00:00", "2023-03-15", "00:00:00", "1080000:00:00", "1080000:00:00"},
        {"45000.0000000001", "2023-03-15 00:00:00", "2023-03-15", "00:00:00", "1080000:00:00", "1080000:00:00"},
        {"45000.999999999", "2023-03-16 00:00:00", "2023-03-16", "00:00:00", "1080024:00:00", "1080024:00:00"},
        {"45000.5000069", "2023-03-15 12:00:01", "2023-03-15", "12:00:01", "1080012:00:01", "1080012:00:01"},
        {"0.50000694", "1899-12-31 12:00:01", "1899-12-31", "12:00:01", "12:00:01", "12:00:01"},
        {"0.99999537", "1899-12-31 23:59:59", "1899-12-31", "23:59:59", "24:00:00", "24:00:00"},
        {"1.5", "1900-01-01 12:00:00", "1900-01-01", "12:00:00", "36:00:00", "36:00:00"},
        {"25.25", "1900-01-25 06:00:00", "1900-01-25", "06:00:00", "606:00:00", "606:00:00"},
        {"45306.573263888888", "2024-01-15 13:45:30", "2024-01-15", "13:45:30", "1087357:45:30", "1087357:45:30"},
        {"45306", "2024-01-15 00:00:00", "2024-01-15", "00:00:00", "1087344:00:00", "1087344:00:00"},
    };
    for (const QString& nama : {fixture("dates.xls"), QStringLiteral(TULMIRA_FIXTURES "/xlsx/dates.xlsx")}) {
        SCOPED_TRACE(nama.toStdString());
        const XlsFile file(nama);
        const XlsSheet s = file.readSheet(QStringLiteral("Tanggal"));
        ASSERT_EQ(s.columns, kolom);
        EXPECT_EQ(s.allRows(), harap);
        for (int r = 0; r < s.rowCount(); ++r) {
            for (int k = 1; k < kolom.size(); ++k)
                EXPECT_EQ(s.kind(r, k), platform::CellKind::Number) << r << " " << k;
        }
    }
}

// Each number format says what its cells show, and a serial reads as that:
// a date the day it falls in, a time of day rounded to the second on its
// own day, a duration
// every hour. Hand-made cases beside the saved ones above: the 1904
// system, negatives, the end of the calendar, the built-in formats.
TEST(Xls, SerialsReadAsTheirNumberFormatShowsThem)
{
    const struct {
        const char* code;
        char kind;
    } formats[] = {
        {"dd/mm/yyyy", 'd'},   {"yyyy-mm-dd hh:mm:ss", 'b'}, {"hh:mm:ss", 't'},     {"h:mm AM/PM", 't'},
        {"mm:ss", 't'},        {"[h]:mm:ss", 'e'},           {"[HH]:MM", 'e'},      {"[mm]:ss", 'e'},
        {"[ss]", 'e'},         {"[Red][h]:mm", 'e'},         {"mmm-yy", 'd'},       {"[$-409]d-mmm", 'd'},
        {"#,##0", 0},          {"\"[h]\" 0", 0},            {"d/m/yyyy [h]:mm", 'b'},
    };
    for (const auto& f : formats)
        EXPECT_EQ(platform::kindOfCode(QString::fromLatin1(f.code)), f.kind) << f.code;
    EXPECT_EQ(platform::kindOfBuiltin(46), 'e') << "[h]:mm:ss";
    EXPECT_EQ(platform::kindOfBuiltin(45), 't') << "mm:ss";
    EXPECT_EQ(platform::kindOfBuiltin(22), 'b');

    const struct {
        double serial;
        char kind;
        bool date1904;
        const char* text;
    } cases[] = {
        {45000.99999537037, 'b', false, "2023-03-15 23:59:59"},  // 23:59:59.6
        {45000.99999537037, 'd', false, "2023-03-15"},
        {45000.99999537037, 't', false, "23:59:59"},
        {45000.9999999999, 'b', false, "2023-03-16 00:00:00"},   // 9 microseconds short
        {45000.9999999999, 'd', false, "2023-03-16"},
        {44999.9999999, 'd', false, "2023-03-14"},               // 8.6 ms short: shown so
        {45000 - 1e-11, 'd', false, "2023-03-15"},
        {45000 + 1e-11, 'b', false, "2023-03-15 00:00:00"},
        {0.1 + 0.2, 't', false, "07:12:00"},
        {43844, 'd', true, "2024-01-15"},
        {43844.99999537037, 'b', true, "2024-01-15 23:59:59"},
        {1.5, 'e', false, "36:00:00"},
        {1.5, 't', false, "12:00:00"},
        {0.5000069, 'e', false, "12:00:01"},
        {0.5000069, 't', false, "12:00:01"},                       // 12:00:00.596
        {45000.5000069, 'b', false, "2023-03-15 12:00:01"},
        {0.5 + 0.4 / 86400, 't', false, "12:00:00"},                // 12:00:00.4
        {0.5 + 0.5 / 86400, 't', false, "12:00:01"},                // half a second up
        {(13 * 3600 - 0.5) / 86400, 't', false, "13:00:00"},        // 12:59:59.5 into the next hour
        {45000 + 86399.4 / 86400, 'b', false, "2023-03-15 23:59:59"},
        {45000 + 86399.5 / 86400, 'b', false, "2023-03-15 23:59:59"},  // not into the next day
        {45000 + 86399.5 / 86400, 't', false, "23:59:59"},
        {-0.5, 'e', false, "-12:00:00"},
        {-0.0000001, 'e', false, "00:00:00"},
        {-0.5, 'd', false, "-0.5"},
        {2958465.99999, 'b', false, "9999-12-31 23:59:59"},
        {2958465.999999999, 'b', false, "2958466"},             // rounds past 9999-12-31
        {2958466, 'd', false, "2958466"},
        {std::numeric_limits<double>::infinity(), 'e', false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::serialText(c.serial, c.kind, c.date1904), QString::fromLatin1(c.text))
            << c.serial << " " << c.kind;
    }
}

// A sheet saved by a spreadsheet program, opened and saved again as .xls
// (shared-formula.sh beside it): formulas grouped into a shared range keep
// the number 0 for every result that is no number, the empty text too, and
// a real 0 looks the same. Each such cell is told apart from a number:
// its value cannot be read; the range's numbers read as they are.
TEST(Xls, AZeroKeptForACellOfASharedRangeIsNoValue)
{
    using platform::CellKind;
    const XlsFile file(fixture("shared-formula.xls"));
    ASSERT_EQ(file.sheetNames(), QStringList({"Akun", "Kontak"}));
    const XlsSheet akun = file.readSheet(QStringLiteral("Akun"));
    ASSERT_EQ(akun.columns, QStringList({"Kode", "Nama", "Saldo", "Awal"}));
    EXPECT_EQ(akun.allRows(), QVector<QStringList>({{"KAS01", "Kas Besar", "1250000", "1250000"},
                                                    {"KAS02", "Kas Kecil", "", ""},
                                                    {"KAS03", "Bank", "", "0"},
                                                    {"KAS04", "Kas Cabang", "5000", "5000"}}));
    const int saldo = akun.indexOf("Saldo");
    const CellKind saldoKind[] = {CellKind::Number, CellKind::UnkeptResult, CellKind::UnkeptResult, CellKind::Number};
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(akun.kind(r, saldo), saldoKind[r]) << r;

    const XlsSheet kontak = file.readSheet(QStringLiteral("Kontak"));
    ASSERT_EQ(kontak.columns, QStringList({"Kode", "Nama", "Telpon", "Whatsapp"}));
    ASSERT_EQ(kontak.rowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(kontak.text(r, 3), "") << r;
        EXPECT_EQ(kontak.kind(r, 3), CellKind::UnkeptResult) << r;
    }
    EXPECT_EQ(kontak.text(0, 2), "0812-1111");

    // Cell by cell: a formula of a shared range whose kept result is the
    // number 0 (or -0), as a lone formula's 0; a shared one's other results
    // read as the file keeps them.
    using namespace xlsuji;
    const auto bersama = [](quint16 row, const QByteArray& hasil) {
        return rekam(0x0006, u16(row) + u16(1) + u16(FormatUmum) + hasil + u16(0x0008) + u32(0) + u16(5) + u8(0x01) +
                                 u16(1) + u16(1));
    };
    const struct {
        QByteArray record;
        const char* text;
        CellKind kind;
    } cases[] = {
        {bersama(1, hasilAngka(0)), "", CellKind::UnkeptResult},
        {bersama(2, hasilAngka(-0.0)), "", CellKind::UnkeptResult},
        {bersama(3, hasilAngka(1250000)), "1250000", CellKind::Number},
        {bersama(4, hasilAngka(0.5)), "0.5", CellKind::Number},
        {bersama(5, hasilLain(0)) + rekam(0x0207, teksBiff("Kas")), "Kas", CellKind::Text},
        {bersama(6, hasilLain(3)), "", CellKind::Empty},
        {bersama(7, hasilLain(1, 0)), "FALSE", CellKind::Boolean},
        {rumus(8, 1, hasilAngka(0)), "", CellKind::UnkeptResult},
    };
    QList<QByteArray> records;
    for (const auto& c : cases)
        records << c.record;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const XlsSheet s = XlsFile(tulisNilaiXls(dir.filePath("bersama.xls"), records)).readSheet(0);
    ASSERT_EQ(s.rowCount(), int(std::size(cases)));
    for (int r = 0; r < s.rowCount(); ++r) {
        SCOPED_TRACE(r + 2);
        EXPECT_EQ(s.text(r, 0), QStringLiteral("R%1").arg(r + 1));
        EXPECT_EQ(s.text(r, 1), QString::fromUtf8(cases[r].text));
        EXPECT_EQ(s.kind(r, 1), cases[r].kind);
    }
}

// A sheet whose names are lone formulas, one every other row, opened and
// saved again as .xls by a spreadsheet program (lone-formula.py beside it):
// every formula that is no number keeps the number 0, text and empty text
// alike, with no text after it; so does a formula whose result is a real 0.
// Each such cell is no value; a lone formula's number reads as it is.
TEST(Xls, AZeroKeptForALoneFormulaIsNoValue)
{
    using platform::CellKind;
    const XlsSheet s = XlsFile(fixture("lone-formula.xls")).readSheet(QStringLiteral("Akun"));
    ASSERT_EQ(s.columns, QStringList({"Kode", "Nama", "Saldo", "Awal"}));
    ASSERT_EQ(s.rowCount(), 40);
    int tanpaNilai = 0;
    for (int r = 0; r < s.rowCount(); ++r) {
        const int baris = s.sheetRow(r);
        SCOPED_TRACE(baris);
        EXPECT_EQ(s.text(r, 0), QStringLiteral("KAS%1").arg(baris - 1, 2, 10, QLatin1Char('0')));
        if (baris % 2 == 0) {  // ="Kas "&ROW()
            EXPECT_EQ(s.kind(r, 1), CellKind::UnkeptResult);
            EXPECT_EQ(s.text(r, 1), "");
        } else {
            EXPECT_EQ(s.kind(r, 1), CellKind::Text);
            EXPECT_EQ(s.text(r, 1), QStringLiteral("Kas Tetap %1").arg(baris));
        }
        tanpaNilai += s.kind(r, 2) == CellKind::UnkeptResult;
    }
    EXPECT_EQ(tanpaNilai, 4);
    for (const int baris : {5, 13, 21, 33}) {  // the empty text three times, a real 0
        EXPECT_EQ(s.kind(baris - 2, 2), CellKind::UnkeptResult) << baris;
        EXPECT_EQ(s.text(baris - 2, 2), "") << baris;
    }
    EXPECT_EQ(s.text(29 - 2, 2), "5000");  // =D29*2
    EXPECT_EQ(s.kind(29 - 2, 2), CellKind::Number);
    EXPECT_EQ(s.text(3 - 2, 2), "3000");

    // Cell by cell, formulas a file marks as of a shared range while each
    // carries its own tokens (a spreadsheet program writes =A2 filled right
    // so): its kept result is read as a lone formula's, its 0 is no value.
    using namespace xlsuji;
    const auto ditandai = [](quint16 row, const QByteArray& hasil) {
        return rekam(0x0006, u16(row) + u16(1) + u16(FormatUmum) + hasil + u16(0x0008) + u32(0) + u16(3) + u8(0x1E) +
                                 u16(1));
    };
    const struct {
        QByteArray record;
        const char* text;
        CellKind kind;
    } cases[] = {
        {ditandai(1, hasilAngka(0)), "", CellKind::UnkeptResult},
        {ditandai(2, hasilAngka(-0.0)), "", CellKind::UnkeptResult},
        {ditandai(3, hasilAngka(7)), "7", CellKind::Number},
        {ditandai(4, hasilLain(0)) + rekam(0x0207, teksBiff("Kas Besar")), "Kas Besar", CellKind::Text},
        {ditandai(5, hasilLain(3)), "", CellKind::Empty},
        {ditandai(6, hasilLain(1, 0)), "FALSE", CellKind::Boolean},
        {ditandai(7, hasilLain(2, 7)), "", CellKind::Unreadable},
        {rumus(8, 1, hasilLain(1, 0)), "FALSE", CellKind::Boolean},
        {rumus(9, 1, hasilAngka(-0.0)), "", CellKind::UnkeptResult},
        {rumus(10, 1, hasilAngka(0.25)), "0.25", CellKind::Number},
    };
    QList<QByteArray> records;
    for (const auto& c : cases)
        records << c.record;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const XlsSheet t = XlsFile(tulisNilaiXls(dir.filePath("ditandai.xls"), records)).readSheet(0);
    ASSERT_EQ(t.rowCount(), int(std::size(cases)));
    for (int r = 0; r < t.rowCount(); ++r) {
        SCOPED_TRACE(r + 2);
        EXPECT_EQ(t.text(r, 1), QString::fromUtf8(cases[r].text));
        EXPECT_EQ(t.kind(r, 1), cases[r].kind);
    }
}

// The largest numbers a double holds are written with their digits: their
// 15 significant digits round past what a double holds, and that is no
// "inf".
TEST(Xls, TheLargestNumbersAreWrittenAsTheirDigits)
{
    constexpr double terbesar = std::numeric_limits<double>::max();
    const QString digits = QStringLiteral("17976931348623157") + QString(292, QLatin1Char('0'));
    EXPECT_EQ(platform::plainDecimal(terbesar), digits);
    EXPECT_EQ(platform::plainDecimal(-terbesar), QLatin1Char('-') + digits);
    EXPECT_EQ(platform::plainDecimal(1.79769313486231e308), QStringLiteral("179769313486231") + QString(294, '0'));

    using namespace xlsuji;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const XlsSheet s = XlsFile(tulisNilaiXls(dir.filePath("besar.xls"), {angka(1, 1, terbesar),
                                                                          rumus(2, 1, hasilAngka(-terbesar))}))
                           .readSheet(0);
    EXPECT_EQ(s.text(0, 1), digits);
    EXPECT_EQ(s.kind(0, 1), platform::CellKind::Number);
    EXPECT_EQ(s.text(1, 1), QLatin1Char('-') + digits);
}

namespace {

// The workbook stream of a fixture, gathered from its sectors.
QByteArray streamDari(const QByteArray& file, const StreamDalamFile& s)
{
    QByteArray stream;
    for (quint32 k = 0; k < s.ukuran; ++k)
        stream += file[s.tempat(k)];
    return stream;
}

// Reads every sheet of a workbook held in memory; the XlsError code, 0 when
// each reads. `baris` hears the first sheet's row count, `isi` every sheet's
// rows.
int bacaSemua(const QByteArray& file, int* baris = nullptr, QList<QVector<QStringList>>* isi = nullptr)
{
    try {
        const platform::BiffBook book(file, QStringLiteral("x.xls"));
        for (int s = 0; s < book.sheetNames().size(); ++s) {
            const XlsSheet sheet = platform::sheetFromCells(book.sheetNames()[s], book.readCells(s));
            if (baris && s == 0)
                *baris = sheet.rowCount();
            if (isi)
                *isi << sheet.allRows();
        }
        return 0;
    } catch (const XlsError& e) {
        return e.code();
    }
}

}  // namespace

// A sheet saved by a spreadsheet program (500 accounts) with the length of
// one of its cell or row records made longer, still inside the stream: the
// reader would go on from the middle of the records after it, and could
// meet two bytes it takes for the sheet's end. Every such file is refused
// as damaged, whichever record and however much longer; none is read in
// part.
TEST(Xls, ARecordStatingAnotherLengthIsADamagedSheet)
{
    const QByteArray asli = bacaFixture("accounts-500.xls");
    const StreamDalamFile s = cariStream(asli);
    const QByteArray stream = streamDari(asli, s);
    ASSERT_EQ(stream.size(), qsizetype(s.ukuran));
    int baris = 0;
    ASSERT_EQ(bacaSemua(asli, &baris), 0);
    ASSERT_EQ(baris, 500);

    // The sheet's records: after the workbook's own EOF.
    const auto le16 = [&](qsizetype at) { return quint16(uchar(stream[at]) | uchar(stream[at + 1]) << 8); };
    qsizetype at = 0;
    while (le16(at) != 0x000A)
        at += 4 + le16(at + 2);
    at += 4;
    QMap<quint16, int> diubah;
    for (; at + 4 <= stream.size() && le16(at) != 0x000A; at += 4 + le16(at + 2)) {
        const quint16 type = le16(at);
        if (type != 0x00FD && type != 0x027E && type != 0x0208)  // LABELSST, RK, ROW
            continue;
        // Every 7th, each longer by one byte to a whole cell record's worth.
        if (diubah[type]++ % 7)
            continue;
        for (const int lebih : {1, 2, 4, 10, 14}) {
            QByteArray b = asli;
            const quint16 baru = quint16(le16(at + 2) + lebih);
            b[s.tempat(quint32(at + 2))] = char(baru & 0xFF);
            b[s.tempat(quint32(at + 3))] = char(baru >> 8);
            int dibaca = -1;
            ASSERT_EQ(bacaSemua(b, &dibaca), XlsError::Damaged)
                << "record " << std::hex << type << std::dec << " at " << at << " longer by " << lebih << ": read "
                << dibaca << " rows";
        }
    }
    EXPECT_GT(diubah[0x00FD], 1000);
    EXPECT_EQ(diubah[0x027E], 500);
    EXPECT_GT(diubah[0x0208], 500);
}

// A fixed-size cell, row or settings record states its size (a BOOLERR in 8
// bytes or, as a spreadsheet program writes it, 9), a MULRK a number for
// each column it names, a formula holds its tokens (a cell of a shared
// range its one token and no more), a formula's text result its text, every
// record is of a type the format has, and an
// EOF has no body and ends the sheet before the next sheet or the stream's
// end: a sheet whose records do not is damaged, refused whole. Each case
// stands in a sheet that reads without it.
TEST(Xls, CellRecordsOfAnotherSizeAndAnEofWithABodyAreADamagedSheet)
{
    using namespace xlsuji;
    const QByteArray sel = teks(0, 0, "Kode") + teks(0, 1, "Nilai") + teks(1, 0, "K1") + angka(1, 1, 5);
    const QByteArray sesudah = teks(2, 0, "K2") + angka(2, 1, 7);
    const auto mulrk = [](quint16 first, quint16 last, int count) {
        QByteArray b = u16(3) + u16(first);
        for (int i = 0; i < count; ++i)
            b += u16(FormatUmum) + u32(0x02 | (quint32(i + 1) << 2));
        return rekam(0x00BD, b + u16(last));
    };
    const QByteArray tempat = u16(3) + u16(1) + u16(FormatUmum);
    // A formula of a shared range: the one token naming the range's first cell.
    const auto bersama = [&](const QByteArray& hasil) {
        return rekam(0x0006, tempat + hasil + u16(0x0008) + u32(0) + u16(5) + u8(0x01) + u16(3) + u16(1));
    };
    const struct {
        const char* nama;
        QByteArray record;
        bool dibaca;
    } kasus[] = {
        {"NUMBER of 14 bytes", rekam(0x0203, tempat + f64(1.5)), true},
        {"NUMBER of 15 bytes", rekam(0x0203, tempat + f64(1.5) + u8(0)), false},
        {"NUMBER of 13 bytes", rekam(0x0203, tempat + f64(1.5).left(7)), false},
        {"RK of 10 bytes", rekam(0x027E, tempat + u32(0x06)), true},
        {"RK of 11 bytes", rekam(0x027E, tempat + u32(0x06) + u8(0)), false},
        {"LABELSST of 11 bytes", rekam(0x00FD, tempat + u32(0) + u8(0)), false},
        {"BLANK of 6 bytes", rekam(0x0201, tempat), true},
        {"BLANK of 8 bytes", rekam(0x0201, tempat + u16(0)), false},
        {"BOOLERR of 8 bytes", rekam(0x0205, tempat + u8(1) + u8(0)), true},
        {"BOOLERR of 9 bytes", rekam(0x0205, tempat + u8(1) + u8(0) + u8(0)), true},
        {"BOOLERR of 10 bytes", rekam(0x0205, tempat + u8(1) + u8(0) + u16(0)), false},
        {"MULRK of two numbers", mulrk(1, 2, 2), true},
        {"MULRK naming three columns, holding two", mulrk(1, 3, 2), false},
        {"MULRK with half a number", mulrk(1, 2, 2).append(u8(0)).replace(2, 2, u16(6 + 12 + 1)), false},
        {"ROW of 16 bytes", rekam(0x0208, u16(3) + u16(0) + u16(2) + QByteArray(10, '\0')), true},
        {"ROW of 17 bytes", rekam(0x0208, u16(3) + u16(0) + u16(2) + QByteArray(11, '\0')), false},
        {"CALCCOUNT of 2 bytes", rekam(0x000C, u16(100)), true},
        {"CALCCOUNT of 3 bytes", rekam(0x000C, u16(100) + u8(0)), false},
        {"DEFAULTROWHEIGHT of 5 bytes", rekam(0x0225, u32(0x00FF0000) + u8(0)), false},
        {"DIMENSIONS of 12 bytes", rekam(0x0200, u32(0) + u32(4) + u16(0) + u16(2)), false},
        // A later version's record names its own type first.
        {"a record the format has, of any length", rekam(0x0867, u16(0x0867) + QByteArray(21, '\x01')), true},
        {"a record of a type the format has not", rekam(0x0D8E, QByteArray(6, '\0')), false},
        {"a formula of a shared range", bersama(hasilAngka(2)), true},
        {"a formula of a shared range taking in the record after it", [&] {
             QByteArray f = bersama(hasilAngka(2));
             return f.replace(2, 2, u16(27 + 18)) + angka(3, 2, 1.5);
         }(), false},
        {"a formula whose tokens do not fit in it", rekam(0x0006, tempat + hasilAngka(2) + u16(0) + u32(0) + u16(9) + u8(0x1E) + u16(1)),
         false},
        {"a formula's text result", rumus(3, 1, hasilLain(0)) + rekam(0x0207, teksBiff("Kas")), true},
        {"a formula's text result taking in the record after it",
         rumus(3, 1, hasilLain(0)) + rekam(0x0207, teksBiff("Kas") + angka(3, 2, 1.5)), false},
        {"an EOF with a body", rekam(0x000A, u16(0)), false},
        // A text record stating four bytes more: the reader goes on at the
        // next record's body, a number of row 10, column 0, whose first
        // bytes read as an EOF without a body.
        {"an EOF in the middle of the records", [&] {
             QByteArray label = teks(3, 1, "Kas");
             return label.replace(2, 2, u16(quint16(label.size() - 4 + 4))) + angka(10, 0, 1.5);
         }(), false},
        {"an EOF with a body of a record", rekam(0x000A, tempat + f64(1.5)), false},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        const QString path = dir.filePath("sel.xls");
        ASSERT_TRUE(tulisXls(path, streamBuku("Data", sel + k.record + sesudah, 4, 2)));
        const XlsFile file(path);
        try {
            const XlsSheet s = file.readSheet(0);
            EXPECT_TRUE(k.dibaca) << "read " << s.rowCount() << " rows";
            EXPECT_EQ(s.field(1, "Kode"), "K2") << "the cells after it";
        } catch (const XlsError& e) {
            EXPECT_FALSE(k.dibaca);
            EXPECT_EQ(e.code(), XlsError::Damaged);
            EXPECT_EQ(e.message(), QStringLiteral("File \"%1\" tidak dapat dibaca: workbook rusak").arg(path));
        }
    }
}

// Workbooks saved by a spreadsheet program whose file's tail is zeroed
// from every 64th byte on (a copy broken off): each is refused as damaged,
// when it is opened or when its sheet is read, never as a file of another
// kind; one whose zeroed bytes are no part of it reads whole.
TEST(Xls, ACompoundFileWhoseTailIsZeroedIsDamaged)
{
    for (const char* nama : {"accounts-500.xls", "shared-formula.xls", "empty-text.xls"}) {
        SCOPED_TRACE(nama);
        const QByteArray asli = bacaFixture(nama);
        ASSERT_GT(asli.size(), 4096);
        QList<QVector<QStringList>> utuh;
        ASSERT_EQ(bacaSemua(asli, nullptr, &utuh), 0);
        QMap<int, int> jawaban;
        for (qsizetype dari = 512; dari < asli.size(); dari += 64) {
            QByteArray b = asli;
            std::memset(b.data() + dari, 0, size_t(b.size() - dari));
            QList<QVector<QStringList>> isi;
            const int code = bacaSemua(b, nullptr, &isi);
            ++jawaban[code];
            ASSERT_TRUE(code == 0 || code == XlsError::Damaged) << "zeroed from " << dari << ": " << code;
            if (code == 0) {
                ASSERT_EQ(isi, utuh) << "zeroed from " << dari;
            }
        }
        EXPECT_GT(jawaban[XlsError::Damaged], 0);
        std::printf("      %s: %d read, %d damaged\n", nama, jawaban[0], jawaban[XlsError::Damaged]);
    }
}

namespace {

// What a workbook reads as: each sheet's name, columns, and rows with every
// cell's kind; or the XlsError code it is refused with.
struct Bacaan {
    int code = 0;
    QStringList isi;
};

Bacaan bacaan(const QByteArray& file)
{
    Bacaan b;
    try {
        const platform::BiffBook book(file, QStringLiteral("x.xls"));
        for (int s = 0; s < book.sheetNames().size(); ++s) {
            const XlsSheet sheet = platform::sheetFromCells(book.sheetNames()[s], book.readCells(s));
            b.isi << sheet.name + QLatin1Char(':') + sheet.columns.join(QLatin1Char('|'));
            for (int r = 0; r < sheet.rowCount(); ++r) {
                QString baris = QString::number(sheet.sheetRow(r));
                for (int c = 0; c < sheet.columns.size(); ++c)
                    baris += QStringLiteral("|%1/%2").arg(int(sheet.kind(r, c))).arg(sheet.text(r, c));
                b.isi << baris;
            }
        }
    } catch (const XlsError& e) {
        b.code = e.code();
    }
    return b;
}

// Every record of a workbook's stream, the workbook's own and its sheets',
// stating a length 1 to `paling` bytes longer and shorter than its own:
// how many copies read as the original, how many are refused as damaged,
// and the copies that read otherwise (another answer, or cells that are not
// the original's), named by record.
struct Sapuan {
    int salinan = 0, sama = 0, rusak = 0;
    QStringList lain;
};

Sapuan sapuPanjangRekam(const QByteArray& asli, int paling)
{
    Sapuan hasil;
    const StreamDalamFile s = cariStream(asli);
    const QByteArray stream = streamDari(asli, s);
    const Bacaan semula = bacaan(asli);
    if (semula.code != 0 || stream.size() != qsizetype(s.ukuran)) {
        hasil.lain << QStringLiteral("the original does not read: %1").arg(semula.code);
        return hasil;
    }
    const auto le16 = [&](qsizetype at) { return quint16(uchar(stream[at]) | uchar(stream[at + 1]) << 8); };
    QList<qsizetype> rekam;
    for (qsizetype at = 0; at + 4 <= stream.size() && (le16(at) != 0 || le16(at + 2) != 0); at += 4 + le16(at + 2))
        rekam << at;
    // Four workers, each on every fourth record and a copy of its own.
    constexpr int pekerja = 4;
    Sapuan bagian[pekerja];
    std::vector<std::thread> jalan;
    for (int p = 0; p < pekerja; ++p) {
        jalan.emplace_back([&, p] {
            Sapuan& h = bagian[p];
            QByteArray b = asli;
            for (qsizetype i = p; i < rekam.size(); i += pekerja) {
                const qsizetype at = rekam[i];
                const int panjang = le16(at + 2);
                for (int beda = -paling; beda <= paling; ++beda) {
                    const int baru = panjang + beda;
                    if (beda == 0 || baru < 0 || baru > 0xFFFF)
                        continue;
                    b[s.tempat(quint32(at + 2))] = char(baru & 0xFF);
                    b[s.tempat(quint32(at + 3))] = char(baru >> 8);
                    const Bacaan salinan = bacaan(b);
                    ++h.salinan;
                    if (salinan.code == XlsError::Damaged)
                        ++h.rusak;
                    else if (salinan.code == 0 && salinan.isi == semula.isi)
                        ++h.sama;
                    else
                        h.lain << QStringLiteral("record %1 at %2 stating %3 bytes for %4: %5")
                                      .arg(le16(at), 4, 16, QLatin1Char('0'))
                                      .arg(at)
                                      .arg(baru)
                                      .arg(panjang)
                                      .arg(salinan.code);
                }
                b[s.tempat(quint32(at + 2))] = char(panjang & 0xFF);
                b[s.tempat(quint32(at + 3))] = char(panjang >> 8);
            }
        });
    }
    for (std::thread& t : jalan)
        t.join();
    for (const Sapuan& h : bagian) {
        hasil.salinan += h.salinan;
        hasil.sama += h.sama;
        hasil.rusak += h.rusak;
        hasil.lain += h.lain;
    }
    return hasil;
}

}  // namespace

// Every record of workbooks saved by two spreadsheet programs (dates,
// texts, formulas, two sheets and four; both versions) stating a length up to 16 bytes
// longer or shorter than its own: each copy reads exactly as the original
// or is refused as damaged, never read in part, another sheet's cells
// never taken for its own. TULMIRA_SAPU_XLS names more workbooks to sweep
// (paths separated by ':').
TEST(Xls, EveryRecordStatingAnotherLengthReadsAsTheOriginalOrIsDamaged)
{
    QStringList berkas;
    for (const char* nama :
         {"dates.xls", "cells.xls", "two-sheets.xls", "accounts-gnumeric.xls", "accounts-gnumeric-95.xls"})
        berkas << fixture(QString::fromLatin1(nama));
    berkas += qEnvironmentVariable("TULMIRA_SAPU_XLS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& path : berkas) {
        SCOPED_TRACE(path.toStdString());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const Sapuan hasil = sapuPanjangRekam(f.readAll(), 16);
        std::printf("      %s: %d copies, %d read as the original, %d damaged, %lld otherwise\n",
                    qPrintable(QFileInfo(path).fileName()), hasil.salinan, hasil.sama, hasil.rusak,
                    static_cast<long long>(hasil.lain.size()));
        EXPECT_GT(hasil.salinan, 1000);
        EXPECT_GT(hasil.rusak, 0);
        EXPECT_EQ(hasil.lain.mid(0, 20), QStringList()) << hasil.lain.size() << " in all";
        // Swept on request: every copy read otherwise, to mend the reader by.
        if (berkas.indexOf(path) >= 5) {
            for (const QString& l : hasil.lain)
                std::printf("        %s\n", qPrintable(l));
        }
    }
}

// A workbook of the versions before BIFF5 (Excel 2.x to 4.x) is its bare
// record stream: each is told as that old format, not as a file that is
// no workbook; a bare stream of another kind stays unrecognised.
TEST(Xls, AWorkbookOfAVersionBeforeBiff5IsToldAsTheOldFormat)
{
    using namespace xlsuji;
    // BOF, a text cell, EOF: the version, then what the stream holds.
    const auto lama = [](quint16 bof, quint16 jenis) {
        return rekam(bof, u16(0) + u16(jenis) + u16(0x0DBB)) +
               rekam(0x0204, u16(0) + u16(0) + u16(FormatUmum) + u16(4) + QByteArray("Kode")) + rekam(0x000A, {});
    };
    const struct {
        const char* nama;
        QByteArray isi;
        int code;
    } kasus[] = {
        {"an Excel 2.x worksheet", lama(0x0009, 0x0010), XlsError::OldFormat},
        {"an Excel 3.x worksheet", lama(0x0209, 0x0010), XlsError::OldFormat},
        {"an Excel 4.x worksheet", lama(0x0409, 0x0010), XlsError::OldFormat},
        {"an Excel 4.x workbook", lama(0x0409, 0x0100), XlsError::OldFormat},
        {"a BIFF8 stream outside a compound file", lama(0x0809, 0x0010), XlsError::Unrecognised},
        {"an old BOF naming no kind of stream", lama(0x0409, 0x0077), XlsError::Unrecognised},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        const QString path = tulisBerkas(dir, "lama.xls", k.isi);
        ASSERT_FALSE(path.isEmpty());
        try {
            const XlsFile file(path);
            ADD_FAILURE() << "opened, " << file.sheetNames().size() << " sheets";
        } catch (const XlsError& e) {
            EXPECT_EQ(e.code(), k.code);
            if (k.code == XlsError::OldFormat) {
                EXPECT_EQ(e.message(),
                          QStringLiteral("File \"%1\" tidak dapat dibaca: workbook Excel versi lama (2.x-4.x)").arg(path));
            }
        }
    }
}
