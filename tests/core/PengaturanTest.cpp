/*
 * Tests the values kept as text in the Pengaturan table: counters stepped up or down by key, the
 * header lines and the window title. The routines work on the global KoneksiDB, so a test changes
 * what they see by swapping that connection or by writing rows through it.
 */
#include "core/Global.h"
#include "core/Pengaturan.h"
#include "support/ProgramTest.h"

#include <QProcess>

#include <thread>

namespace {

class PengaturanTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        buatDatabase();
    }
    QVariant stored(const QString& key)
    {
        return KoneksiDB.scalar("SELECT Nilai01 FROM Pengaturan WHERE Kode = ?", {key});
    }
};

TEST_F(PengaturanTest, CountersStepFromTheirStoredValue)
{
    struct Case {
        QVariant before;  // invalid: no row
        bool up;
        const char* after;
    };
    // A missing row answers 1 in both directions, while a row without a number counts as 0, so
    // "abc" steps down to -1. Blanks inside the digits are skipped: " 1 2" reads as 12 and steps
    // to 13.
    const Case cases[] = {
        {QVariant(), true, "1"}, {QVariant(), false, "1"},     {"7", true, "8"},        {"7", false, "6"},
        {"", true, "1"},         {"abc", false, "-1"},         {"0", false, "-1"},      {"9999", true, "10000"},
        {" 1 2", true, "13"},    {QVariant::fromValue(QString()), true, "1"},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString key = QString("Key%1").arg(++n);
        if (c.before.isValid())
            KoneksiDB.exec("INSERT INTO Pengaturan (Kode, Nilai01) VALUES (?, ?)", {key, c.before});
        const QString result = c.up ? NomorUrutPlus(key) : NomorUrutMin(key);
        EXPECT_EQ(result, c.after) << key.toStdString();
        EXPECT_EQ(stored(key).toString(), c.after) << key.toStdString();
    }
    // The seventh case left -1 behind, so one step up gives 0.
    EXPECT_EQ(NomorUrutPlus("Key7"), "0");
}

TEST_F(PengaturanTest, TwoConnectionsNeverDrawTheSameValue)
{
    const db::Connection other = koneksiLain();
    const db::Connection mine = KoneksiDB;
    QStringList drawn;
    std::mutex lock;
    // The shared routine works on KoneksiDB; each thread swaps in its own
    // connection under the lock, so the two interleave between draws.
    auto draw = [&](const db::Connection& c) {
        for (int i = 0; i < 50; ++i) {
            // The lock covers the swap and the draw together; otherwise one thread could draw on
            // the connection the other had just set. It guards the list as well.
            std::lock_guard<std::mutex> guard(lock);
            KoneksiDB = c;
            drawn << NomorUrutPlus("PenerimaanKasFaktur");
        }
    };
    std::thread a(draw, mine);
    std::thread b(draw, other);
    a.join();
    b.join();
    // Whichever thread ran last left its own connection in the global.
    KoneksiDB = mine;
    // Two threads of 50 draws give 100 values; a number drawn twice would leave fewer.
    drawn.removeDuplicates();
    EXPECT_EQ(drawn.size(), 100);
    EXPECT_EQ(stored("PenerimaanKasFaktur").toString(), "100");
}

TEST_F(PengaturanTest, CountersWithoutATableAnswerOneAndStoreNothing)
{
    KoneksiDB.exec("DROP TABLE Pengaturan");
    EXPECT_EQ(NomorUrutPlus("AkunKasKode"), "1");
    KoneksiDB = db::Connection();
    EXPECT_EQ(NomorUrutMin("AkunKasKode"), "1");
}

TEST_F(PengaturanTest, HeaderLinesComeFromTheHeaderRow)
{
    HeaderNilai01 = "old 1";
    HeaderNilai12 = "old 12";
    BacaHeader();  // no row yet
    EXPECT_EQ(HeaderNilai01, "old 1");
    KoneksiDB.exec("INSERT INTO Pengaturan (Kode, Nilai01, Nilai02, Nilai03, Nilai11, Nilai13) VALUES "
                   "('Header', ' <b>Kas</b> ', 'Jl. O''Hara', '', 'f1', 'f3')");
    BacaHeader();
    EXPECT_EQ(HeaderNilai01, " <b>Kas</b> ");
    EXPECT_EQ(HeaderNilai02, "Jl. O'Hara");
    EXPECT_EQ(HeaderNilai03, "");
    EXPECT_EQ(HeaderNilai11, "f1");
    EXPECT_EQ(HeaderNilai12, "old 12");  // no value: left as it was
    EXPECT_EQ(HeaderNilai13, "f3");
}

TEST_F(PengaturanTest, WindowTitleRowIsFoundByItsKind)
{
    EXPECT_EQ(BacaJudulTitleBar(), "");
    // The key is an arbitrary 'x': the row is found by Jenis.
    KoneksiDB.exec("INSERT INTO Pengaturan (Kode, Jenis, Nilai01) VALUES ('x', 'TitleBar', 'Kas Masjid')");
    EXPECT_EQ(BacaJudulTitleBar(), "Kas Masjid");
}

}  // namespace
