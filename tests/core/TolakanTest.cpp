#include "core/Global.h"
#include "core/Tolakan.h"
#include "platform/Db.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"

namespace {

class TolakanTest : public BukuMesinTest {
protected:
    void isiBuku() override { KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama) VALUES ('K1', 'Kas')"); }
    static int jumlah(const QString& kode)
    {
        return KoneksiDB.scalar("SELECT count(*) FROM AkunKas WHERE Kode = ?", {kode}).toInt();
    }
    static void tulis(const QString& kode)
    {
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama) VALUES (?, 'x')", {kode});
    }
};

// Each way a step ends: what is stored, what is answered, and that the book
// is free again when the caller tells the person.
TEST_P(TolakanTest, ARefusalRollsBackAndIsAnsweredOnceTheBookIsFree)
{
    bool dipegangDiDalam = false;
    const std::optional<Tolakan> ditolak = TulisAtauTolak(KoneksiDB, [&] {
        dipegangDiDalam = db::writeTransactionHeld();
        tulis("K2");
        throw Tolakan{"Kode K2 sudah dipakai", "Kode"};
    });
    EXPECT_TRUE(dipegangDiDalam);
    ASSERT_TRUE(ditolak.has_value());
    EXPECT_EQ(ditolak->pesan, "Kode K2 sudah dipakai");
    EXPECT_EQ(ditolak->kolom, "Kode");
    EXPECT_FALSE(db::writeTransactionHeld());
    EXPECT_EQ(jumlah("K2"), 0);
    // Another program writes at once: nothing holds the book.
    db::Connection lain = koneksiLain();
    lain.exec("INSERT INTO AkunKas (Kode, Nama) VALUES ('K4', 'lain')");
    EXPECT_EQ(jumlah("K4"), 1);

    EXPECT_FALSE(TulisAtauTolak(KoneksiDB, [] { tulis("K3"); }).has_value());
    EXPECT_FALSE(db::writeTransactionHeld());
    EXPECT_EQ(jumlah("K3"), 1);

    // A database error is not a refusal: it passes to the caller, who words
    // it, and what the step wrote before it is gone.
    EXPECT_THROW(
        static_cast<void>(TulisAtauTolak(KoneksiDB,
                                         [] {
                                             tulis("K5");
                                             KoneksiDB.exec("INSERT INTO TabelYangTidakAda (Kode) VALUES ('x')");
                                         })),
        db::Error);
    EXPECT_FALSE(db::writeTransactionHeld());
    EXPECT_EQ(jumlah("K5"), 0);
}

INSTANTIATE_TEST_SUITE_P(Mesin, TolakanTest, KeduaMesin(), NamaMesin);

}  // namespace
