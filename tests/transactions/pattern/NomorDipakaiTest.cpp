// A save's checks asked together, on the file and on the server: a number
// taken in several ways is refused with the message of the first check in
// the save's order; a table another program makes later is looked through;
// a row the database refuses only when the save commits leaves nothing of
// the save behind.

#include "core/Global.h"
#include "core/PesanDatabase.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"
#include "transactions/disbursements/ModulPengeluaranKas.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/receipts/ModulPenerimaanKas.h"
#include "transactions/transfers/ModulMutasiKas.h"
#include "support/BukuContoh.h"

#include <QDate>

namespace {

class NomorDipakaiTest : public BukuMesinTest {
protected:
    void isiBuku() override
    {
        NamaUser = "kasir";
        isiDuaKas();
        isiTigaKontak();
    }
    static QVariantMap baris(const QString& faktur, const QString& keterangan = "Setoran")
    {
        return {{"Faktur", faktur},         {"Tanggal", QDate(2026, 3, 5)}, {"Keterangan", keterangan},
                {"Jumlah", "100"},          {"AkunKontakKode", "C1"},       {"AkunKasKode", "K1"},
                {"AkunKasAsalKode", "K1"}, {"AkunKasTujuanKode", "K2"}};
    }
    // Every row of the tables a save writes, and the balances.
    static QString buku()
    {
        return gabungKolom("SELECT Faktur FROM PenerimaanKas ORDER BY Faktur") + ";" +
               gabungKolom("SELECT Faktur FROM PengeluaranKas ORDER BY Faktur") + ";" +
               gabungKolom("SELECT Faktur FROM MutasiKas ORDER BY Faktur") + ";" +
               gabungKolom("SELECT Faktur FROM CashFlow ORDER BY Faktur") + ";" +
               gabungKolom("SELECT Kode || '=' || Saldo FROM AkunKas ORDER BY Kode");
    }
};

TEST_P(NomorDipakaiTest, ANumberTakenSeveralWaysIsNamedByTheFirstCheck)
{
    KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur) VALUES ('PEN-1')");
    KoneksiDB.exec("INSERT INTO PengeluaranKas (Faktur) VALUES ('PEN-2'), ('PEN-3'), ('A%2B'), ('R-kas-asal')");
    KoneksiDB.exec("INSERT INTO MutasiKas (Faktur) VALUES ('MUT-6')");
    KoneksiDB.exec("INSERT INTO Hutang (Faktur) VALUES ('Q-kas-tujuan')");
    KoneksiDB.exec("INSERT INTO CashFlow (Faktur) VALUES ('PEN-1'), ('PEN-2'), ('MUT-5-kas-asal'), ('R-kas-tujuan')");
    const QString sebelum = buku();
    struct Kasus {
        const ModulTransaksi* modul;
        const char* faktur;
        const char* pesan;
    };
    const Kasus kasus[] = {
        // In its own table and the journal: its own table first.
        {&ModulPenerimaanKas(), "PEN-1", "Nomor PEN-1 sudah dipakai."},
        // In the journal and owned by a disbursement: the journal first.
        {&ModulPenerimaanKas(), "pen-2", "Nomor pen-2 sudah dipakai di CashFlow."},
        {&ModulPenerimaanKas(), "PEN-3", "Nomor PEN-3 sudah dipakai transaksi PengeluaranKas PEN-3."},
        {&ModulPenerimaanKas(), "A%2B", "Nomor A%2B sudah dipakai transaksi PengeluaranKas A%2B."},
        {&ModulPenerimaanKas(), "MUT-6-KAS-TUJUAN", "Nomor MUT-6-KAS-TUJUAN sudah dipakai transaksi MutasiKas MUT-6."},
        {&ModulMutasiKas(), "MUT-6", "Nomor MUT-6 sudah dipakai."},
        {&ModulMutasiKas(), "MUT-5", "Nomor MUT-5-kas-asal sudah dipakai di CashFlow."},
        {&ModulMutasiKas(), "PEN-3", "Nomor PEN-3 sudah dipakai transaksi PengeluaranKas PEN-3."},
        {&ModulMutasiKas(), "Q", "Nomor Q-kas-tujuan sudah dipakai transaksi Hutang Q-kas-tujuan."},
        // Its first journal number's owner before its second's journal row.
        {&ModulMutasiKas(), "R", "Nomor R-kas-asal sudah dipakai transaksi PengeluaranKas R-kas-asal."},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.faktur);
        const HasilSimpan h = SimpanBaru(*k.modul, baris(k.faktur));
        EXPECT_FALSE(h.berhasil);
        EXPECT_EQ(h.pesan.toStdString(), (QString(k.pesan) + " Klik Auto untuk nomor baru.").toStdString());
        EXPECT_EQ(h.kolom, "Faktur");
    }
    EXPECT_EQ(buku(), sebelum);

    ASSERT_TRUE(SimpanBaru(ModulPenerimaanKas(), baris("PEN-4")).berhasil);
    ASSERT_TRUE(SimpanBaru(ModulMutasiKas(), baris("MUT-7")).berhasil);
    EXPECT_EQ(gabungKolom("SELECT Kode || '=' || Saldo FROM AkunKas ORDER BY Kode"), "K1=1000,K2=150");
}

TEST_P(NomorDipakaiTest, ATableAnotherProgramMakesLaterIsLookedThrough)
{
    // A book whose collections table is not there yet.
    KoneksiDB.exec("DROP TABLE BayarPiutang");
    ASSERT_TRUE(SimpanBaru(ModulPenerimaanKas(), baris("PEN-8")).berhasil);
    const db::Connection lain = koneksiLain();
    lain.createTable("BayarPiutang", {{"Faktur", "Text(250)", true}});
    lain.exec("INSERT INTO BayarPiutang (Faktur) VALUES ('PEN-9')");
    const HasilSimpan h = SimpanBaru(ModulPenerimaanKas(), baris("PEN-9"));
    EXPECT_FALSE(h.berhasil);
    EXPECT_EQ(h.pesan, "Nomor PEN-9 sudah dipakai transaksi BayarPiutang PEN-9. Klik Auto untuk nomor baru.");
}

TEST_P(NomorDipakaiTest, ARowRefusedAtTheCommitLeavesNothingOfTheSave)
{
    // The journal refuses a row when it is written, not when it is checked.
    if (GetParam() == db::Engine::Server) {
        KoneksiDB.execScript("CREATE FUNCTION tolak_jurnal() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                             "IF NEW.Keterangan = 'tolak' THEN RAISE EXCEPTION 'jurnal ditolak'; END IF; "
                             "RETURN NEW; END $$; CREATE TRIGGER tolak_jurnal BEFORE INSERT ON CashFlow "
                             "FOR EACH ROW EXECUTE FUNCTION tolak_jurnal()");
    } else {
        KoneksiDB.execScript("CREATE TRIGGER tolak_jurnal BEFORE INSERT ON CashFlow WHEN NEW.Keterangan = 'tolak' "
                             "BEGIN SELECT RAISE(ABORT, 'jurnal ditolak'); END");
    }
    const QString sebelum = buku();
    for (const ModulTransaksi* modul : {&ModulPenerimaanKas(), &ModulMutasiKas()}) {
        SCOPED_TRACE(modul->tabel.toStdString());
        const HasilSimpan h = SimpanBaru(*modul, baris("X-1", "tolak"));
        EXPECT_FALSE(h.berhasil);
        EXPECT_EQ(h.pesan, kDataTidakDisimpan + "\njurnal ditolak");
        EXPECT_FALSE(KoneksiDB.inTransaction());
        EXPECT_EQ(buku(), sebelum);
    }
    // The next save goes on as ever, its balance moved once.
    ASSERT_TRUE(SimpanBaru(ModulPenerimaanKas(), baris("X-1")).berhasil);
    EXPECT_EQ(gabungKolom("SELECT Kode || '=' || Saldo FROM AkunKas ORDER BY Kode"), "K1=1100,K2=50");
    EXPECT_EQ(gabungKolom("SELECT Faktur FROM CashFlow"), "X-1");
}

INSTANTIATE_TEST_SUITE_P(Mesin, NomorDipakaiTest, KeduaMesin(), NamaMesin);

}  // namespace
