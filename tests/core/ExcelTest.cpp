/*
 * Checks the opening of workbooks and the reading of a sheet into a record set, against files in
 * the fixtures folder. BukaExcel answers 0 for success and fills the shared pointer buku;
 * BacaExcel reads through that pointer and throws platform::XlsError, which readFailure turns into
 * a number. Each test starts with no workbook, so a reading that should succeed needs an opening
 * first.
 */
#include "core/Excel.h"

#include <gtest/gtest.h>

namespace {

// The macro is joined to the text beside it at compile time, so the build must define it as a
// quoted string. A name starting with "../xlsx/" reaches the neighbouring folder.
QString fixture(const QString& name)
{
    return QStringLiteral(TULMIRA_FIXTURES "/xls/") + name;
}

class ExcelTest : public ::testing::Test {
protected:
    // The failure number of BacaExcel, 0 when it read.
    int readFailure(const QString& nama) const
    {
        // Just XlsError becomes a number; another exception escapes and fails the test.
        try {
            BacaExcel(buku.get(), nama);
            return 0;
        } catch (const platform::XlsError& e) {
            return e.code();
        }
    }

    // Null before the first opening and after a failed one; readFailure passes it on even then, as
    // that case is tested too.
    std::unique_ptr<platform::XlsFile> buku;
};

}  // namespace

TEST_F(ExcelTest, OpensAWorkbookAndReadsASheetByItsName)
{
    ASSERT_EQ(BukaExcel(fixture("accounts.xls"), buku), 0);
    ASSERT_TRUE(buku);
    EXPECT_EQ(buku->sheetNames().first(), "Akun");

    db::RecordSet rs = BacaExcel(buku.get(), QStringLiteral("Akun"));
    ASSERT_EQ(rs.count(), 5);
    EXPECT_EQ(rs.columns(), QStringList({"Kode", "Nama", "Saldo"}));
    // Column names match without regard to case: "kode" and "NAMA" find Kode and Nama.
    EXPECT_EQ(rs.text("kode"), "KAS0001");
    EXPECT_EQ(rs.text("NAMA"), "Kas Besar");
    EXPECT_EQ(rs.text("Saldo"), "1250000");
    rs.moveNext();
    EXPECT_EQ(rs.text("Kode"), "KAS'0002");
    EXPECT_EQ(rs.text("Saldo"), "1250000.5");
    rs.moveNext();  // the blank row: every field empty, and null
    EXPECT_TRUE(rs.value("Kode").isNull());
    EXPECT_EQ(rs.text("Kode"), "");
    rs.moveNext();
    EXPECT_EQ(rs.text("Nama"), "  Kas Kecil  ");
    rs.moveNext();
    // An empty cell is null, unlike a zero: the same row's balance reads "0".
    EXPECT_TRUE(rs.value("Nama").isNull());
    EXPECT_EQ(rs.text("Saldo"), "0");
    // A column the sheet does not have reads empty.
    EXPECT_EQ(rs.text("Telpon"), "");
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
}

TEST_F(ExcelTest, EveryFormOfTheSheetNameReadsTheSameSheet)
{
    ASSERT_EQ(BukaExcel(fixture("accounts.xls"), buku), 0);
    // Other capitals, one trailing $ and quotes around the name are accepted; a second $ is not,
    // as the next test shows with "Akun$$".
    const char* forms[] = {"Akun", "akun", "AKUN", "Akun$", "'Akun$'"};
    for (const char* form : forms) {
        const db::RecordSet rs = BacaExcel(buku.get(), QString::fromUtf8(form));
        EXPECT_EQ(rs.count(), 5) << form;
        EXPECT_EQ(rs.text("Kode"), "KAS0001") << form;
    }
    EXPECT_EQ(BacaExcel(buku.get(), QStringLiteral("Data Lain")).count(), 4);
    EXPECT_EQ(BacaExcel(buku.get(), QStringLiteral("Kosong")).count(), 0);
    EXPECT_EQ(BacaExcel(buku.get(), QStringLiteral("Kosong")).columns(), QStringList({"Kode", "Nama", "Saldo"}));
}

// The name is only ever looked up among the sheets: a text that is no
// sheet's name reads nothing, whatever it holds.
TEST_F(ExcelTest, ANameThatIsNoSheetsReadsNothing)
{
    ASSERT_EQ(BukaExcel(fixture("accounts.xls"), buku), 0);
    const char* names[] = {
        "Tidak Ada", "", "Select * From [Akun]", "Select * From [Akun]; Drop Table Akun", "[Akun]", "Akun$$",
    };
    for (const char* name : names)
        EXPECT_EQ(readFailure(QString::fromUtf8(name)), platform::XlsError::SheetNotFound) << name;
}

TEST_F(ExcelTest, FailedOpeningAnswersANumberAndLeavesNoWorkbook)
{
    // The tests fix no particular number for these failures, just that it is not 0.
    const char* files[] = {"does-not-exist.xls", "text.xls", "truncated.xls", "protected.xls",
                           "../xlsx/damaged.xlsx", "../xlsx/notworkbook.xlsx", "../xlsx/protected.xlsx"};
    for (const char* name : files) {
        // A good workbook first: a failed opening must not leave it readable.
        ASSERT_EQ(BukaExcel(fixture("accounts.xls"), buku), 0);
        EXPECT_NE(BukaExcel(fixture(QString::fromUtf8(name)), buku), 0) << name;
        EXPECT_FALSE(buku) << name;
        EXPECT_EQ(readFailure(QStringLiteral("Akun")), platform::XlsError::NoWorkbookOpen) << name;
    }
    EXPECT_NE(BukaExcel(QString(), buku), 0);
}

TEST_F(ExcelTest, NothingOpenMeansNothingToRead)
{
    // No opening has run, so buku is null: the readers must throw on it rather than read through
    // it.
    EXPECT_EQ(readFailure(QStringLiteral("Akun")), platform::XlsError::NoWorkbookOpen);
    EXPECT_THROW(BacaSheetExcel(nullptr, QStringLiteral("Akun")), platform::XlsError);
}

TEST_F(ExcelTest, OpeningAnotherWorkbookReplacesTheFirst)
{
    ASSERT_EQ(BukaExcel(fixture("accounts.xls"), buku), 0);
    ASSERT_EQ(BukaExcel(fixture("big.xls"), buku), 0);
    ASSERT_TRUE(buku);
    EXPECT_EQ(buku->path(), fixture("big.xls"));
    EXPECT_EQ(buku->sheetNames(), QStringList({"Sheet1"}));
    // A workbook is open but lacks this sheet, so the answer is SheetNotFound and not
    // NoWorkbookOpen; nothing of the first workbook remains readable.
    EXPECT_EQ(readFailure(QStringLiteral("Akun")), platform::XlsError::SheetNotFound);
    const db::RecordSet rs = BacaExcel(buku.get(), QStringLiteral("Sheet1"));
    EXPECT_EQ(rs.count(), 10000);
}
