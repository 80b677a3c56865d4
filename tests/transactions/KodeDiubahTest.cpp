// A cash account's or a contact's code changed in its register dialog is
// changed in every row that names it, in the same transaction: afterwards
// each of those rows can be updated, a payable paid and a receivable
// collected, and the journal names the new code. A transfer's journal party
// is no contact's code: no contact takes it, and a contact that holds it
// from before renamed leaves the transfers' rows alone. On both engines.

#include "core/GantiKode.h"
#include "core/Global.h"
#include "core/Perubahan.h"
#include "core/Skema.h"
#include "masterdata/AaAkunKas.h"
#include "masterdata/AaAkunKasInput.h"
#include "masterdata/AbAkunKontak.h"
#include "masterdata/AbAkunKontakInput.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "support/BarisBerkode.h"
#include "support/BukuContoh.h"
#include "support/LayarUji.h"
#include "support/PrintTo.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"
#include "transactions/cashflow/DdCashFlow.h"
#include "transactions/cashflow/DdCashFlowInput.h"
#include "transactions/cashflow/ModulCashFlow.h"
#include "transactions/disbursements/CePengeluaranKasInput.h"
#include "transactions/disbursements/ModulPengeluaranKas.h"
#include "transactions/pattern/DaftarModulTransaksi.h"
#include "transactions/pattern/DialogBayar.h"
#include "transactions/pattern/LayarGerakHutang.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/payablepayments/ChBayarHutangInput.h"
#include "transactions/payablepayments/ModulBayarHutang.h"
#include "transactions/payables/CfHutang.h"
#include "transactions/payables/CfHutangInput.h"
#include "transactions/payables/ModulHutang.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"
#include "transactions/receipts/ModulPenerimaanKas.h"
#include "transactions/receivablecollections/ChBayarPiutangInput.h"
#include "transactions/receivablecollections/ModulBayarPiutang.h"
#include "transactions/receivables/CgPiutang.h"
#include "transactions/receivables/CgPiutangInput.h"
#include "transactions/receivables/ModulPiutang.h"
#include "transactions/transfers/CcMutasiKasInput.h"
#include "transactions/transfers/ModulMutasiKas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using platform::MessageScript;

using barisberkode::kTabel;
using barisberkode::Tabel;

// A row of each module (support/BarisBerkode.h) and the dialog that edits it.
struct Baris {
    const ModulTransaksi& (*modul)();
    const char* faktur;
    std::function<DialogTransaksi*()> dialog;
};
const QVector<Baris>& semuaBaris()
{
    static const QVector<Baris> baris = [] {
        const QVector<std::function<DialogTransaksi*()>> dialog = {
            [] { return new CdPenerimaanKasInput(); }, [] { return new CePengeluaranKasInput(); },
            [] { return new CcMutasiKasInput(); },     [] { return new CfHutangInput(); },
            [] { return new ChBayarHutangInput(); },   [] { return new CgPiutangInput(); },
            [] { return new ChBayarPiutangInput(); },  [] { return new DdCashFlowInput(); },
        };
        QVector<Baris> b;
        for (int i = 0; i < barisberkode::semuaBaris().size(); ++i) {
            const barisberkode::Baris& r = barisberkode::semuaBaris()[i];
            b.push_back({r.modul, r.faktur, dialog.value(i)});
        }
        return b;
    }();
    return baris;
}

using barisberkode::bayar;

class KodeDiubahTest : public BukuMesinTest {
protected:
    void isiBuku() override
    {
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 12)));
        NamaUser = QStringLiteral("Kasir");
        barisberkode::isiBuku();
    }

    // The codes every row names, table by table.
    static QString kode() { return barisberkode::kodeTiapTabel(); }
    // The registers' codes and balances and the debts' figures.
    static QString saldo()
    {
        QStringList s;
        for (const char* q : {"SELECT Kode || '=' || Saldo FROM AkunKas ORDER BY rowid",
                              "SELECT Kode || '=' || coalesce(SaldoHutang, '') || '/' || coalesce(SaldoPiutang, '') "
                              "FROM AkunKontak ORDER BY rowid",
                              "SELECT Faktur || '=' || Dibayar || '/' || Sisa || '/' || Status FROM Hutang",
                              "SELECT Faktur || '=' || Dibayar || '/' || Sisa || '/' || Status FROM Piutang"})
            s << gabungKolom(q, {}, " ");
        return s.join(" | ");
    }

    template <class Layar>
    static Layar* bukaRegister()
    {
        auto* layar = new Layar();
        layar->resize(1100, 640);
        layar->show();
        EXPECT_TRUE(tungguDaftarUtuh(layar));
        QCoreApplication::processEvents();
        return layar;
    }

    // Opens the register's row `lama` for editing, types `baru` over its code
    // and saves, as a person does. Answers the message shown, empty when none
    // was; the dialog is closed either way.
    template <class Layar, class Dialog>
    static QString gantiKode(const QString& lama, const QString& baru)
    {
        std::unique_ptr<Layar> layar(bukaRegister<Layar>());
        const int r = static_cast<int>(kolom(layar->LV1, 1).indexOf(lama));
        EXPECT_GE(r, 0) << lama.toStdString();
        layar->LV1->setCurrentRow(r);
        QTest::mouseClick(layar->CmdRubah, Qt::LeftButton);
        Dialog* d = jendelaTerbuka<Dialog>();
        if (!d) {
            ADD_FAILURE() << "no dialog";
            return {};
        }
        EXPECT_EQ(d->TxtKode->text(), lama);
        d->TxtKode->selectAll();
        QTest::keyClicks(d->TxtKode, baru);
        MessageScript::clear();
        QTest::mouseClick(d->CmdSimpanEdit, Qt::LeftButton);
        QCoreApplication::processEvents();
        const QString pesan = pesanTerakhir();
        if (pesan.isEmpty()) {
            EXPECT_EQ(layar->TxtInformasi->text(), "Sukses update data");
        }
        if (Dialog* tetap = jendelaTerbuka<Dialog>())
            delete tetap;
        return pesan;
    }
    static QString gantiKontak(const QString& lama, const QString& baru)
    {
        return gantiKode<AbAkunKontak, AbAkunKontakInput>(lama, baru);
    }
    static QString gantiKas(const QString& lama, const QString& baru)
    {
        return gantiKode<AaAkunKas, AaAkunKasInput>(lama, baru);
    }
    // "Tambah" on the contacts' list, then a contact typed and saved as a
    // person does; answers the message shown, empty when none was. The
    // dialog is closed either way.
    static QString tambahKontak(const QString& kode, const QString& nama)
    {
        std::unique_ptr<AbAkunKontak> layar(bukaRegister<AbAkunKontak>());
        layar->CmdTambah->setFocus();
        QTest::keyClick(layar->CmdTambah, Qt::Key_Return);
        auto* d = jendelaTerbuka<AbAkunKontakInput>();
        if (!d) {
            ADD_FAILURE() << "no dialog";
            return {};
        }
        QTest::keyClicks(d->TxtKode, kode);
        QTest::keyClicks(d->TxtNama, nama);
        MessageScript::clear();
        d->CmdSimpan->setFocus();
        QTest::keyClick(d->CmdSimpan, Qt::Key_Return);
        QCoreApplication::processEvents();
        const QString pesan = pesanTerakhir();
        if (!pesan.isEmpty()) {
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(d->focusWidget(), d->TxtKode);
        }
        if (auto* tetap = jendelaTerbuka<AbAkunKontakInput>())
            delete tetap;
        return pesan;
    }
};

INSTANTIATE_TEST_SUITE_P(Mesin, KodeDiubahTest, KeduaMesin(), NamaMesin);

// Every column of a module's table that ends in "Kode" names a register
// row: each must be in the list a renamed code is rewritten in, or a new
// module's column would keep the old code.
TEST_P(KodeDiubahTest, EveryCodeColumnOfEveryModuleIsInTheRewrittenList)
{
    const QVector<KolomRujukan> kontak = RujukanKe("AkunKontak");
    const QVector<KolomRujukan> kas = RujukanKe("AkunKas");
    QStringList ditemukan;
    for (const KolomRujukan& r : kontak + kas)
        ditemukan << r.tabel + "." + r.kolom;
    QStringList tabel;
    for (const ModulTransaksi* m : SemuaDeskripsiTransaksi())
        tabel << m->tabel;
    QStringList hilang;
    for (const QString& t : tabel) {
        for (const QString& k : KoneksiDB.columns(t)) {
            if (k.endsWith("Kode", Qt::CaseInsensitive) && !ditemukan.contains(t + "." + k, Qt::CaseInsensitive))
                hilang << t + "." + k;
        }
    }
    EXPECT_TRUE(hilang.isEmpty()) << hilang.join(", ").toStdString();
    // The hand list of this file holds every table they name.
    for (const KolomRujukan& r : kontak + kas) {
        bool ada = false;
        for (const Tabel& t : kTabel)
            ada = ada || r.tabel == QLatin1String(t.tabel);
        EXPECT_TRUE(ada) << r.tabel.toStdString();
    }
    // A contact is named by all but the transfer, a cash account by all.
    EXPECT_EQ(kontak.size(), 7);
    EXPECT_EQ(kas.size(), 9);
}

TEST_P(KodeDiubahTest, ARenamedCodeIsRenamedInEveryRowAndEveryRowCanBeUpdatedAndPaid)
{
    ASSERT_EQ(kode(), "PenerimaanKas=C1/K1 | PengeluaranKas=C1/K1 | MutasiKas=K1/K2 | Hutang=C1/K1 | "
                      "BayarHutang=C1/K1 | Piutang=C1/K1 | BayarPiutang=C1/K1 | "
                      "CashFlow=BAY-1:C1/K1 BAY-2:C1/K1 CAS-1:C1/K1 HUT-1:C1/K1 MUT-1-kas-asal:MutasiKas/K1 "
                      "MUT-1-kas-tujuan:MutasiKas/K2 PEN-1:C1/K1 PEN-2:C1/K1 PIU-1:C1/K1");
    const QString saldoAwal = saldo();

    // The open lists of every table rewritten refill when next shown.
    QSignalSpy umumkan(&PerubahanData::instance(), &PerubahanData::tabelBerubah);
    EXPECT_EQ(gantiKontak("C1", "S01"), "");
    ASSERT_EQ(umumkan.count(), 1);
    EXPECT_EQ(umumkan.at(0).at(0).toStringList(),
              QStringList({"AkunKontak", "PenerimaanKas", "PengeluaranKas", "Hutang", "BayarHutang", "Piutang",
                           "BayarPiutang", "CashFlow"}));
    EXPECT_EQ(gantiKas("K1", "KB"), "");
    ASSERT_EQ(umumkan.count(), 2);
    EXPECT_EQ(umumkan.at(1).at(0).toStringList(),
              QStringList({"AkunKas", "PenerimaanKas", "PengeluaranKas", "MutasiKas", "Hutang", "BayarHutang",
                           "Piutang", "BayarPiutang", "CashFlow"}));
    EXPECT_EQ(kode(), "PenerimaanKas=S01/KB | PengeluaranKas=S01/KB | MutasiKas=KB/K2 | Hutang=S01/KB | "
                      "BayarHutang=S01/KB | Piutang=S01/KB | BayarPiutang=S01/KB | "
                      "CashFlow=BAY-1:S01/KB BAY-2:S01/KB CAS-1:S01/KB HUT-1:S01/KB MUT-1-kas-asal:MutasiKas/KB "
                      "MUT-1-kas-tujuan:MutasiKas/K2 PEN-1:S01/KB PEN-2:S01/KB PIU-1:S01/KB");
    // Only the codes changed: no balance moved.
    QString diharapkan = saldoAwal;
    diharapkan.replace("C1=", "S01=").replace("K1=", "KB=");
    EXPECT_EQ(saldo(), diharapkan);

    // Each row updated through its dialog: the save finds the accounts its
    // row names, takes its old effect off and puts the same one back.
    for (const Baris& b : semuaBaris()) {
        SCOPED_TRACE(b.faktur);
        std::unique_ptr<DialogTransaksi> d(b.dialog());
        d->show();
        ASSERT_TRUE(d->AturEdit(b.faktur));
        auto* keterangan = qobject_cast<QPlainTextEdit*>(d->kotakKolom("Keterangan"));
        ASSERT_NE(keterangan, nullptr);
        keterangan->selectAll();
        QTest::keyClicks(keterangan, "Diubah");
        MessageScript::clear();
        QTest::mouseClick(d->CmdSimpanEdit, Qt::LeftButton);
        EXPECT_EQ(pesanTerakhir(), "");
        EXPECT_EQ(KoneksiDB
                      .scalar(QStringLiteral("SELECT Keterangan FROM %1 WHERE Faktur = ?").arg(b.modul().tabel),
                              {QString::fromLatin1(b.faktur)})
                      .toString(),
                  "Diubah");
    }
    EXPECT_EQ(saldo(), diharapkan);

    // The payable and the receivable are paid through "Bayar" on their lists.
    EXPECT_EQ(bayar<CfHutang>("HUT-1", "100", "KB"), "");
    EXPECT_EQ(bayar<CgPiutang>("PIU-1", "40", "KB"), "");
    EXPECT_EQ(gabungKolom("SELECT Faktur || '=' || Dibayar || '/' || Sisa FROM Hutang"), "HUT-1=110/449890");
    EXPECT_EQ(gabungKolom("SELECT Faktur || '=' || Dibayar || '/' || Sisa FROM Piutang"), "PIU-1=50/250");
    EXPECT_EQ(gabungKolom("SELECT AkunKontakKode || '/' || AkunKasKode FROM BayarHutang ORDER BY Faktur"),
              "S01/KB,S01/KB");

    // The journal's list shows the new codes and none of the old.
    std::unique_ptr<DdCashFlow> jurnal(new DdCashFlow());
    jurnal->show();
    QStringList pihak;
    QStringList kas;
    for (int c = 0; c < jurnal->LV1->columnCount(); ++c) {
        if (jurnal->LV1->headerText(c) == "PihakKode")
            pihak = kolom(jurnal->LV1, c);
        if (jurnal->LV1->headerText(c) == "AkunKasKode")
            kas = kolom(jurnal->LV1, c);
    }
    ASSERT_EQ(pihak.size(), 11);
    EXPECT_EQ(pihak.count("S01"), 9);
    EXPECT_EQ(pihak.count("MutasiKas"), 2);
    EXPECT_EQ(kas.count("KB"), 10);
    EXPECT_EQ(kas.count("K2"), 1);
}

// A change of capitals alone is a change of the code, and the register row
// does not trip over its own key; the rows follow it exactly.
TEST_P(KodeDiubahTest, ACapitalsOnlyRenameRewritesTheRowsToTheNewSpelling)
{
    EXPECT_EQ(gantiKontak("C1", "c1"), "");
    EXPECT_EQ(gantiKas("K1", "k1"), "");
    EXPECT_EQ(gabungKolom("SELECT Kode FROM AkunKontak ORDER BY rowid"), "c1,C2,C3");
    EXPECT_EQ(gabungKolom("SELECT Kode FROM AkunKas ORDER BY rowid"), "k1,K2");
    EXPECT_EQ(kode(), "PenerimaanKas=c1/k1 | PengeluaranKas=c1/k1 | MutasiKas=k1/K2 | Hutang=c1/k1 | "
                      "BayarHutang=c1/k1 | Piutang=c1/k1 | BayarPiutang=c1/k1 | "
                      "CashFlow=BAY-1:c1/k1 BAY-2:c1/k1 CAS-1:c1/k1 HUT-1:c1/k1 MUT-1-kas-asal:MutasiKas/k1 "
                      "MUT-1-kas-tujuan:MutasiKas/K2 PEN-1:c1/k1 PEN-2:c1/k1 PIU-1:c1/k1");
    EXPECT_EQ(bayar<CfHutang>("HUT-1", "100", "k1"), "");
}

// A row names a code as the saves look it up: trimmed and in any capitals.
// Those rows follow the rename; a code that only begins or ends alike stays.
TEST_P(KodeDiubahTest, RowsNamingTheCodeInOtherCapitalsOrWithBlanksFollowAndOthersStay)
{
    const struct {
        const char* faktur;
        const char* kontak;
        const char* sesudah;
    } kasus[] = {{"X-1", "c1", "S01"}, {"X-2", " C1 ", "S01"}, {"X-3", "C10", "C10"},
                 {"X-4", "XC1", "XC1"}, {"X-5", "C_", "C_"},   {"X-6", "C%", "C%"}};
    for (const auto& k : kasus) {
        KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, AkunKontakKode, AkunKasKode, Jumlah) VALUES (?, ?, 'K2', '1')",
                       {QString::fromLatin1(k.faktur), QString::fromLatin1(k.kontak)});
    }
    EXPECT_EQ(gantiKontak("C1", "S01"), "");
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.faktur);
        EXPECT_EQ(KoneksiDB.scalar("SELECT AkunKontakKode FROM PenerimaanKas WHERE Faktur = ?",
                                   {QString::fromLatin1(k.faktur)})
                      .toString(),
                  k.sesudah);
    }
}

// A rename to a code another row holds (in any capitals) is refused, and
// no row is touched.
TEST_P(KodeDiubahTest, ARenameToACodeInUseIsRefusedAndChangesNothing)
{
    const QString kodeAwal = kode();
    const QString saldoAwal = saldo();
    const struct {
        const char* lama;
        const char* baru;
        bool kontak;
    } kasus[] = {{"C1", "C2", true}, {"C1", "c3", true}, {"K1", "K2", false}, {"K1", "k2", false}};
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.baru);
        const QString pesan = k.kontak ? gantiKontak(k.lama, k.baru) : gantiKas(k.lama, k.baru);
        EXPECT_EQ(pesan, QStringLiteral("Kode %1 sudah dipakai, data tidak disimpan").arg(k.baru));
        EXPECT_EQ(kode(), kodeAwal);
        EXPECT_EQ(saldo(), saldoAwal);
    }
}

// The last table's rewrite fails: the register row and every table before
// it stay as they were, and the dialog says the data was not saved.
TEST_P(KodeDiubahTest, AFailureHalfWayLeavesNothingRenamed)
{
    const QVector<KolomRujukan> rujukan = RujukanKe("AkunKontak");
    ASSERT_FALSE(rujukan.isEmpty());
    const QString terakhir = rujukan.last().tabel;
    if (mesin == db::Engine::Server) {
        KoneksiDB.execScript(QStringLiteral("CREATE FUNCTION tolak_ubah() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                            "RAISE EXCEPTION 'ubah ditolak'; END $$; CREATE TRIGGER tolak_ubah BEFORE "
                                            "UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION tolak_ubah()")
                                 .arg(terakhir));
    } else {
        KoneksiDB.execScript(
            QStringLiteral("CREATE TRIGGER tolak_ubah BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'ubah ditolak'); END")
                .arg(terakhir));
    }
    const QString kodeAwal = kode();
    const QString saldoAwal = saldo();
    const QString pesan = gantiKontak("C1", "S01");
    EXPECT_TRUE(pesan.contains("ubah ditolak")) << pesan.toStdString();
    EXPECT_EQ(kode(), kodeAwal);
    EXPECT_EQ(saldo(), saldoAwal);
    EXPECT_EQ(gabungKolom("SELECT Kode FROM AkunKontak ORDER BY rowid"), "C1,C2,C3");
    EXPECT_FALSE(KoneksiDB.inTransaction());
}

const QString kTolakMutasiKas = QStringLiteral("Kode \"%1\" tidak dapat dipakai untuk kontak: \"MutasiKas\" adalah "
                                                "pihak pada jurnal setiap Mutasi Kas, bukan kontak, data tidak "
                                                "disimpan");

// No contact takes the transfers' journal party for its code, new or
// renamed to it, in any capitals and with blanks around: the dialog says why
// and stays, and nothing changes.
TEST_P(KodeDiubahTest, AContactMayNotTakeTheTransfersJournalPartyForItsCode)
{
    const QString kodeAwal = kode();
    const QString kontakAwal = gabungKolom("SELECT Kode || '=' || Nama FROM AkunKontak ORDER BY rowid");
    const struct {
        const char* lama;  // the contact renamed; none for a new one
        const char* baru;
    } kasus[] = {{nullptr, "MutasiKas"}, {nullptr, " mutasikas "}, {"C1", "MUTASIKAS"}, {"C2", "mutasiKas"}};
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.baru);
        const QString baru = QString::fromLatin1(k.baru);
        const QString pesan = k.lama ? gantiKontak(QString::fromLatin1(k.lama), baru) : tambahKontak(baru, "Toko Baru");
        EXPECT_EQ(pesan, kTolakMutasiKas.arg(baru.trimmed()));
        EXPECT_EQ(kode(), kodeAwal);
        EXPECT_EQ(gabungKolom("SELECT Kode || '=' || Nama FROM AkunKontak ORDER BY rowid"), kontakAwal);
    }
    // Another code that only begins alike is a code like any other.
    EXPECT_EQ(tambahKontak("MutasiKas2", "Toko Baru"), "");
    EXPECT_EQ(gabungKolom("SELECT Kode FROM AkunKontak ORDER BY rowid"), "C1,C2,C3,MutasiKas2");
}

// A contact an older version let take the code "mutasikas", with a receipt:
// it may be saved keeping its code, not renamed to the same word in other
// capitals, and renamed to another code it takes its receipt and the
// receipt's journal row, while the transfer's two journal rows keep their
// party.
TEST_P(KodeDiubahTest, AContactCodedAsTheTransfersPartyRenamedLeavesTheTransfersJournalRows)
{
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, SaldoHutang, SaldoPiutang) VALUES ('mutasikas', 'Toko M', '0', "
                   "'0')");
    QVariantMap isi = barisC1K1("PEN-9", QDateTime(QDate(2026, 3, 5), QTime(9, 0)), "Awal", "10");
    isi.insert("AkunKontakKode", "mutasikas");
    isi.insert("AkunKontakNama", "Toko M");
    const HasilSimpan h = SimpanBaru(ModulPenerimaanKas(), isi);
    ASSERT_TRUE(h.berhasil) << h.pesan.toStdString();
    const QString jurnal = "SELECT Faktur || ':' || PihakKode FROM CashFlow WHERE Faktur IN "
                           "('MUT-1-kas-asal', 'MUT-1-kas-tujuan', 'PEN-9') ORDER BY Faktur";
    // The transfer's journal party is the word the registers refuse.
    ASSERT_EQ(gabungKolom(jurnal), "MUT-1-kas-asal:" + PihakMutasiKas() + ",MUT-1-kas-tujuan:" + PihakMutasiKas() +
                                       ",PEN-9:mutasikas");

    EXPECT_EQ(gantiKontak("mutasikas", "mutasikas"), "");
    EXPECT_EQ(gantiKontak("mutasikas", "MutasiKas"), kTolakMutasiKas.arg("MutasiKas"));
    EXPECT_EQ(gabungKolom(jurnal), "MUT-1-kas-asal:MutasiKas,MUT-1-kas-tujuan:MutasiKas,PEN-9:mutasikas");

    EXPECT_EQ(gantiKontak("mutasikas", "C7"), "");
    EXPECT_EQ(gabungKolom(jurnal), "MUT-1-kas-asal:MutasiKas,MUT-1-kas-tujuan:MutasiKas,PEN-9:C7");
    EXPECT_EQ(KoneksiDB.scalar("SELECT AkunKontakKode FROM PenerimaanKas WHERE Faktur = 'PEN-9'").toString(), "C7");
    // The journal's list shows the receipt under the new code, the transfer
    // under its party.
    std::unique_ptr<DdCashFlow> daftar(new DdCashFlow());
    daftar->resize(1100, 640);
    daftar->show();
    ASSERT_TRUE(tungguDaftarUtuh(daftar.get()));
    QStringList pihak;
    for (int c = 0; c < daftar->LV1->columnCount(); ++c) {
        if (daftar->LV1->headerText(c) == "PihakKode")
            pihak = kolom(daftar->LV1, c);
    }
    EXPECT_EQ(pihak.count("C7"), 1);
    EXPECT_EQ(pihak.count("MutasiKas"), 2);
}

}  // namespace
