#include "core/Excel.h"

#include <gtest/gtest.h>

namespace {

QString fixture(const QString& name)
{
    return QStringLiteral(TULMIRA_FIXTURES "/xls/") + name;
}

class ExcelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KoneksiExcel.reset();
        FileExcel.clear();
    }
    void TearDown() override { KoneksiExcel.reset(); }

    // The failure number of BacaExcel, 0 when it read.
    static int readFailure(const QString& sql)
    {
        try {
            BacaExcel(sql);
            return 0;
        } catch (const platform::XlsError& e) {
            return e.code();
        }
    }
};

}  // namespace

TEST_F(ExcelTest, OpensAWorkbookAndReadsASheetByItsQuery)
{
    ASSERT_EQ(BukaExcel(fixture("accounts.xls")), 0);
    ASSERT_TRUE(KoneksiExcel);
    EXPECT_EQ(KoneksiExcel->sheetNames().first(), "Akun");

    db::RecordSet rs = BacaExcel(QStringLiteral("Select * From [Akun]"));
    ASSERT_EQ(rs.count(), 5);
    EXPECT_EQ(rs.columns(), QStringList({"Kode", "Nama", "Saldo"}));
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
    EXPECT_TRUE(rs.value("Nama").isNull());
    EXPECT_EQ(rs.text("Saldo"), "0");
    // A column the sheet does not have reads empty.
    EXPECT_EQ(rs.text("Telpon"), "");
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
}

TEST_F(ExcelTest, EveryFormOfTheSheetNameReadsTheSameSheet)
{
    ASSERT_EQ(BukaExcel(fixture("accounts.xls")), 0);
    const char* forms[] = {
        "Akun",
        "Select * From [Akun]",
        "select * from [akun]",
        "  SELECT  *  FROM  [Akun]  ",
        "Select * From [Akun];",
        "Select * From [Akun$]",
    };
    for (const char* form : forms) {
        const db::RecordSet rs = BacaExcel(QString::fromUtf8(form));
        EXPECT_EQ(rs.count(), 5) << form;
        EXPECT_EQ(rs.text("Kode"), "KAS0001") << form;
    }
    EXPECT_EQ(BacaExcel(QStringLiteral("Select * From [Data Lain]")).count(), 4);
    EXPECT_EQ(BacaExcel(QStringLiteral("Select * From [Kosong]")).count(), 0);
    EXPECT_EQ(BacaExcel(QStringLiteral("Select * From [Kosong]")).columns(),
              QStringList({"Kode", "Nama", "Saldo"}));
}

TEST_F(ExcelTest, TheTextCanOnlyNameASheet)
{
    ASSERT_EQ(BukaExcel(fixture("accounts.xls")), 0);
    const struct {
        const char* sql;
        int failure;
    } cases[] = {
        {"Select * From [Tidak Ada]", platform::XlsError::SheetNotFound},
        {"Tidak Ada", platform::XlsError::SheetNotFound},
        {"Select * From []", platform::XlsError::SheetNotFound},
        {"Select Kode From [Akun]", platform::XlsError::NotASheetQuery},
        {"Select * From [Akun] Where Kode = 'x'", platform::XlsError::NotASheetQuery},
        {"Select * From [Akun]; Drop Table Akun", platform::XlsError::NotASheetQuery},
        {"Select * From [Akun] Union Select * From [Kosong]", platform::XlsError::NotASheetQuery},
        {"Select * From [Ak]un]", platform::XlsError::NotASheetQuery},
        {"Select * From Akun", platform::XlsError::NotASheetQuery},
        {"[Akun]", platform::XlsError::NotASheetQuery},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readFailure(QString::fromUtf8(c.sql)), c.failure) << c.sql;
}

TEST_F(ExcelTest, FailedOpeningAnswersANumberAndLeavesNoWorkbook)
{
    const char* files[] = {"does-not-exist.xls", "text.xls", "truncated.xls", "protected.xls",
                           "../xlsx/damaged.xlsx", "../xlsx/notworkbook.xlsx", "../xlsx/protected.xlsx"};
    for (const char* name : files) {
        // A good workbook first: a failed opening must not leave it readable.
        ASSERT_EQ(BukaExcel(fixture("accounts.xls")), 0);
        EXPECT_NE(BukaExcel(fixture(QString::fromUtf8(name))), 0) << name;
        EXPECT_FALSE(KoneksiExcel) << name;
        EXPECT_EQ(readFailure(QStringLiteral("Select * From [Akun]")),
                  platform::XlsError::NoWorkbookOpen) << name;
    }
    EXPECT_NE(BukaExcel(QString()), 0);
}

TEST_F(ExcelTest, NothingOpenMeansNothingToRead)
{
    EXPECT_EQ(readFailure(QStringLiteral("Select * From [Akun]")), platform::XlsError::NoWorkbookOpen);
    EXPECT_EQ(readFailure(QStringLiteral("Akun")), platform::XlsError::NoWorkbookOpen);
}

TEST_F(ExcelTest, OpeningAnotherWorkbookReplacesTheFirst)
{
    ASSERT_EQ(BukaExcel(fixture("accounts.xls")), 0);
    const std::shared_ptr<platform::XlsFile> first = KoneksiExcel;
    ASSERT_EQ(BukaExcel(fixture("big.xls")), 0);
    EXPECT_NE(KoneksiExcel, first);
    EXPECT_EQ(KoneksiExcel->sheetNames(), QStringList({"Sheet1"}));
    EXPECT_EQ(readFailure(QStringLiteral("Select * From [Akun]")), platform::XlsError::SheetNotFound);
    const db::RecordSet rs = BacaExcel(QStringLiteral("Select * From [Sheet1]"));
    EXPECT_EQ(rs.count(), 10000);
}
