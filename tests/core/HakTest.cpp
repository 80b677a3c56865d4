/*
 * Checks the answers of PunyaHak, which come from the current KodeUser's row in MasterUser, and
 * the cases where no such row can decide.
 */
#include "core/Global.h"
#include "core/Hak.h"
#include "support/ProgramTest.h"

namespace {

class HakTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        buatDatabase();
    }
};

TEST_F(HakTest, EveryRightWhileTheUserTableIsEmptyOrMissing)
{
    EXPECT_TRUE(TabelUserKosong());
    EXPECT_TRUE(PunyaHak("AkunKasA"));
    // A dropped table on an open connection still grants the right, whereas the
    // default-constructed connection assigned next makes both calls answer false.
    KoneksiDB.exec("DROP TABLE MasterUser");
    EXPECT_TRUE(PunyaHak("Pengaturan"));
    KoneksiDB = db::Connection();
    EXPECT_FALSE(TabelUserKosong());
    EXPECT_FALSE(PunyaHak("Pengaturan"));
}

TEST_F(HakTest, RightsComeFromTheMatchedUsersRowAndFailClosed)
{
    KoneksiDB.exec("INSERT INTO MasterUser (Kode, Nama, Pengaturan, AkunKas, AkunKasA) VALUES "
                   "('budi', 'Budi', 1, 0, 'True'), ('ani', 'Ani', 0, 1, NULL)");
    KodeUser = "budi";
    EXPECT_TRUE(PunyaHak("Pengaturan"));
    EXPECT_FALSE(PunyaHak("AkunKas"));
    EXPECT_TRUE(PunyaHak("AkunKasA"));
    // A name that is no column of the table, SQL text included, gives false.
    EXPECT_FALSE(PunyaHak("NoSuchColumn"));
    EXPECT_FALSE(PunyaHak("Pengaturan FROM MasterUser --"));
    KodeUser = "ani";
    EXPECT_FALSE(PunyaHak("Pengaturan"));
    EXPECT_TRUE(PunyaHak("AkunKas"));
    EXPECT_FALSE(PunyaHak("AkunKasA"));
    // Once users exist, an empty or unmatched code gets nothing.
    KodeUser = "";
    EXPECT_FALSE(PunyaHak("AkunKas"));
    KodeUser = "nobody";
    EXPECT_FALSE(PunyaHak("AkunKas"));
}

}  // namespace
