// A write asks the user's rights first; with the server stopped that read
// fails, and the refusal says the server cannot be reached, nothing was
// stored (deleted) and to try again once connected, never that the user
// lacks the right. Rights still fail closed: nothing is written. With the
// server back the same rights read as they are.

#include "core/Global.h"
#include "core/Hak.h"
#include "core/HapusBaris.h"
#include "masterdata/AaAkunKasImport.h"
#include "platform/MessageBox.h"
#include "screens/ImportData.h"
#include "support/ServerPribadiTest.h"

namespace {

using platform::MessageScript;

// The expected refusal is kTakTerhubung, then what was not done, then kCobaLagi. The tests compare
// with startsWith, so whatever follows the closing newline of kCobaLagi is left unchecked.
const QString kTakTerhubung = QStringLiteral("Server database tidak dapat dihubungi. ");
const QString kCobaLagi = QStringLiteral("Coba lagi setelah koneksi ke server tersambung kembali.\n");

// Seeds one user and one AkunKas row while the server runs; each test then stops the server, tries
// its writes, and starts it again to read what the tables hold.
class HakServerMatiServerTest : public ServerPribadiTest {
protected:
    void siapkanBuku() override
    {
        MessageScript::enable();
        // budi holds AkunKasA and AkunKasC but neither AkunKasB nor Pengaturan, so the cases below
        // cover rights held, not held and mixed.
        KoneksiDB.exec("INSERT INTO MasterUser (Kode, Nama, Pengaturan, AkunKasA, AkunKasB, AkunKasC) VALUES "
                       "('budi', 'Budi', 0, 1, 0, 1)");
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K1', 'Kas', '0')");
        KodeUser = "budi";
    }
    void TearDown() override
    {
        // The user is cleared and the base teardown runs while the server object still exists; the
        // server is released last.
        KodeUser.clear();
        ProgramTest::TearDown();
        server.reset();
    }
    static int jumlahAkunKas()
    {
        return KoneksiDB.scalar("SELECT count(*) FROM AkunKas").toInt();
    }
};

TEST_F(HakServerMatiServerTest, ARightThatCouldNotBeReadIsRefusedAsAConnectionFailureAndReadAsItIsOnceBack)
{
    struct Kasus {
        QStringList hak;
        bool hapus;
        QString akibat;
    };
    // The outage must give the same answer whether or not budi holds the right: the second case
    // mixes a held right with a missing one, and the last is not held at all.
    const std::vector<Kasus> kasus{
        {{"AkunKasA"}, false, "Data tidak disimpan. "},
        {{"AkunKasA", "AkunKasB"}, false, "Data tidak disimpan. "},
        {{"AkunKasC"}, true, "Data tidak dihapus. "},
        {{"Pengaturan"}, true, "Data tidak dihapus. "},
    };
    ASSERT_TRUE(server->berhenti()) << server->galat().toStdString();
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.hak.join('+').toStdString());
        // Cleared in each round so that the count of one below belongs to this case alone.
        MessageScript::clear();
        EXPECT_FALSE(CekHak(k.hak, nullptr, k.hapus));
        ASSERT_EQ(MessageScript::shown().size(), 1);
        const platform::ShownMessage& m = MessageScript::shown().last();
        EXPECT_EQ(m.title, "Koneksi Gagal");
        EXPECT_TRUE(m.text.startsWith(kTakTerhubung + k.akibat + kCobaLagi)) << m.text.toStdString();
        EXPECT_FALSE(m.text.contains("hak")) << m.text.toStdString();
        EXPECT_FALSE(GalatBacaHak().isEmpty());
        // TolakHak returns the refusal as text, the form the deletion test hands to HapusBaris.
        EXPECT_TRUE(TolakHak(k.hak, k.hapus).startsWith(kTakTerhubung + k.akibat + kCobaLagi));
    }

    ASSERT_TRUE(server->mulaiLagi()) << server->galat().toStdString();
    MessageScript::clear();
    EXPECT_TRUE(CekHak({"AkunKasA"}));
    EXPECT_TRUE(MessageScript::shown().isEmpty());
    // The successful read has also emptied the error that the failed reads left behind.
    EXPECT_TRUE(GalatBacaHak().isEmpty());
    // A right not held is told as such again.
    EXPECT_FALSE(CekHak({"Pengaturan"}, nullptr, true));
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(MessageScript::shown().last().title, "Hak Akses");
    EXPECT_EQ(MessageScript::shown().last().text, "Anda tidak memiliki hak Pengaturan. Data tidak dihapus.");
}

TEST_F(HakServerMatiServerTest, ADeletionAndAnImportWithTheServerStoppedSayItCannotBeReachedAndWriteNothing)
{
    ASSERT_TRUE(server->berhenti()) << server->galat().toStdString();

    MessageScript::clear();
    // budi does hold AkunKasC, so only the stopped server can cause this refusal.
    EXPECT_FALSE(HapusBaris("AkunKas", "K1", 2, "Kode", {}, [] { return TolakHak({"AkunKasC"}, true); }));
    ASSERT_EQ(MessageScript::shown().size(), 1) << "refused before the question";
    EXPECT_TRUE(MessageScript::shown().last().text.startsWith(kTakTerhubung + "Data tidak dihapus. " + kCobaLagi))
        << MessageScript::lastText().toStdString();

    const HasilImport h = SimpanImport(KoneksiDB, TabelImportAkunKas(), ModeImport::Normal, "NORMAL",
                                       {{"1", "K9", "Bank", "0"}});
    EXPECT_TRUE(h.gagal());
    EXPECT_TRUE(h.tanpaHak.isEmpty()) << h.tanpaHak.toStdString();
    // Unlike the refusals above, this text has no "Data tidak disimpan. " in the middle;
    // PesanImportGagal opens with that statement itself.
    EXPECT_TRUE(h.galat.startsWith(kTakTerhubung + kCobaLagi)) << h.galat.toStdString();
    EXPECT_TRUE(PesanImportGagal(h).startsWith("Import gagal, tidak ada data yang disimpan."));
    EXPECT_EQ(h.ditambah + h.diubah, 0);

    ASSERT_TRUE(server->mulaiLagi()) << server->galat().toStdString();
    EXPECT_EQ(jumlahAkunKas(), 1);
    // The count alone is not enough: losing K1 and gaining K9 would also give 1 - 1 + 1 = 1.
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM AkunKas WHERE Kode = 'K1'").toInt(), 1);
}

}  // namespace
