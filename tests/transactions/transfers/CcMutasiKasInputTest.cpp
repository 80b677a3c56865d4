/*
 * Tests the dialog that moves cash from one account to another, through its buttons and against
 * the database. A save writes one MutasiKas row, two CashFlow rows whose numbers are the
 * transfer's number plus "-kas-asal" or "-kas-tujuan", and both AkunKas balances, and the tests
 * check that these change together or not at all. An edit first takes the stored transfer's effect
 * off and then applies the new one, so several expected balances build on the steps before them.
 * Receipts, the HTML page, the pickers and the operator list are checked on the same dialog.
 */
#include "transactions/DialogTransaksiFixture.h"

#include "platform/Db.h"
#include "platform/ui/JcFrame.h"
#include "transactions/pattern/FrameAkunKas.h"
#include "transactions/pattern/PickerTransaksi.h"
#include "transactions/transfers/CcMutasiKasInput.h"

#include <QDir>
#include <QRegularExpression>

#include <vector>

namespace {

// The number a new transfer is expected to get: the prefix MUT, the moment 2026-03-05 14:30
// written as 202603051430, and a counter that starts at 0001. Journal numbers are built by adding
// a suffix to it.
const QString kNomor = QStringLiteral("MUT-202603051430-0001");

class CcMutasiKasInputTest : public DialogTransaksiFixture {
protected:
    void SetUp() override
    {
        DialogTransaksiFixture::SetUp();
        // A third account next to K1 (1000) and K2 (50), so that a transfer can change its source
        // or target to an account it has not touched. The picker test counts on exactly these
        // three rows.
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K3', 'Laci', '500')");
    }
    static void isi(CcMutasiKasInput& d, const QString& jumlah = "250", const QString& asal = "K1",
                    const QString& tujuan = "K2")
    {
        // The amount goes in before the codes, so both previews are worked out again when the
        // accounts are looked up.
        d.txtKeterangan->setPlainText("Pindah kas");
        d.txtJumlah->setText(jumlah);
        d.TxtAkunKasAsalKode->setText(asal);
        d.TxtAkunKasTujuanKode->setText(tujuan);
    }
    // A new transfer saved through its dialog.
    static void simpanBaru(const QString& jumlah = "250", const QString& asal = "K1", const QString& tujuan = "K2")
    {
        // The dialog ends with this function, so a test that edits the transfer afterwards gets it
        // from the database and not from boxes still filled here.
        CcMutasiKasInput d;
        d.AturTambah();
        isi(d, jumlah, asal, tujuan);
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
        // A failed ASSERT returns from this helper only; the calling test carries on, and its own
        // balance checks then fail as well.
        ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    }
    // A journal row, column -> text.
    static QMap<QString, QString> jurnal(const QString& faktur)
    {
        // With no matching row the map stays empty and value() gives an empty string, so a missing
        // journal row shows up as a mismatch in the caller and not as a crash.
        const db::RecordSet rs = KoneksiDB.query("SELECT * FROM CashFlow WHERE Faktur = ?", {faktur});
        QMap<QString, QString> m;
        for (int i = 0; i < rs.fieldCount() && !rs.isEmpty(); ++i)
            m.insert(rs.columns()[i], rs.text(i));
        return m;
    }
};

// One transfer followed from the empty dialog to the stored rows. The balance of K1 is changed
// behind the dialog's back before the save, which separates what the preview showed from what is
// written.
TEST_F(CcMutasiKasInputTest, ATransferMovesBothBalancesFromTheDatabaseAndJournalsTwoRows)
{
    CcMutasiKasInput d;
    EXPECT_EQ(d.windowTitle(), "Mutasi Kas");
    // Both groups with their own names; every balance box is the system's.
    EXPECT_EQ(d.FrameAkunKasAsal->objectName(), "FrameAkunKasAsal");
    EXPECT_EQ(d.FrameAkunKasTujuan->objectName(), "FrameAkunKasTujuan");
    EXPECT_EQ(d.findChild<QLabel*>("UangJumlah"), d.UanglblJumlah);
    // Read-only boxes keep the user from typing a balance; setText() from code still works on
    // them.
    for (QLineEdit* saldo : {d.TxtAkunKasAsalSaldo, d.TxtAkunKasAsalSaldoBaru, d.TxtAkunKasTujuanSaldo,
                             d.TxtAkunKasTujuanSaldoBaru})
        EXPECT_TRUE(saldo->isReadOnly()) << saldo->objectName().toStdString();
    EXPECT_TRUE(d.txtOperator->isHidden());
    EXPECT_TRUE(d.CmdOperator->isHidden());

    d.AturTambah();
    EXPECT_EQ(d.txtFaktur->text(), kNomor);
    EXPECT_EQ(BacaIni("MutasiKasFaktur"), "MUT");
    // The amount first: each side previews from nothing until its account is chosen.
    d.txtJumlah->setText("250");
    // An empty balance counts as 0 here: 0 - 250 = -250 on the source and 0 + 250 = 250 on the
    // target.
    EXPECT_EQ(d.TxtAkunKasAsalSaldoBaru->text(), "-250");
    EXPECT_EQ(d.TxtAkunKasTujuanSaldoBaru->text(), "250");
    // The blanks around K2 are deliberate: the lookup must still find the account, and the stored
    // row must hold the bare code.
    isi(d, "250", "K1", " K2 ");
    EXPECT_EQ(d.TxtAkunKasAsalNama->text(), "Kas Besar");
    EXPECT_EQ(d.TxtAkunKasAsalSaldo->text(), "1000");
    EXPECT_EQ(d.TxtAkunKasAsalSaldoBaru->text(), "750");
    EXPECT_EQ(d.TxtAkunKasTujuanNama->text(), "Bank");
    // The target's preview adds the amount, 50 + 250 = 300, while the source's takes it off, 1000
    // - 250 = 750.
    EXPECT_EQ(d.TxtAkunKasTujuanSaldoBaru->text(), "300");
    EXPECT_EQ(d.UangJumlah->text(), "250");
    EXPECT_EQ(d.TerbilangJumlah->text(), "Dua Ratus Lima Puluh");

    // Money moved meanwhile elsewhere: the save takes the stored balances.
    KoneksiDB.exec("UPDATE AkunKas SET Saldo = '2000' WHERE Kode = 'K1'");
    // The boxes still show 1000 and 750 at this point. The save reads 2000 and writes 2000 - 250 =
    // 1750; writing the preview would lose the 1000 that came in meanwhile.
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_EQ(saldo("K1"), "1750");
    EXPECT_EQ(saldo("K2"), "300");

    const db::RecordSet rs = KoneksiDB.query("SELECT * FROM MutasiKas");
    ASSERT_EQ(rs.count(), 1);
    // The values stand in the table's column order, because SELECT * is read column by column; a
    // column added to MutasiKas must be added here too. The balances are those from before the
    // transfer, 2000 and 50.
    const QStringList harap{"K1", "Kas Besar", "2000", "K2", "Bank", "50", kNomor, "2026-03-05 00:00:00",
                            "Pindah kas", "250", "Kasir"};
    QStringList tersimpan;
    for (int i = 0; i < rs.fieldCount(); ++i)
        tersimpan << rs.text(i);
    EXPECT_EQ(tersimpan, harap) << "the code is stored trimmed";

    // One row for each side, since the two accounts need separate entries: money out of K1 and
    // money into K2.
    ASSERT_EQ(jumlahBaris("CashFlow"), 2);
    const QMap<QString, QString> asal = jurnal(kNomor + "-kas-asal");
    const QMap<QString, QString> tujuan = jurnal(kNomor + "-kas-tujuan");
    const QMap<QString, QString> harapAsal{{"Faktur", kNomor + "-kas-asal"}, {"Tanggal", "2026-03-05 00:00:00"},
                                {"Keterangan", "Pindah kas"},      {"KasMasuk", ""},
                                {"KasKeluar", "250"},               {"PihakKode", "MutasiKas"},
                                {"PihakNama", "MutasiKas"},         {"Kategori", "MutasiKas"},
                                {"AkunKasKode", "K1"},              {"AkunKasNama", "Kas Besar"},
                                {"Arah", "KasKeluar"},              {"Operator", "Kasir"}};
    EXPECT_EQ(asal, harapAsal);
    // The target's row is the source's with six columns changed, so a difference in the date, the
    // description, the party, the category or the operator fails the comparison.
    QMap<QString, QString> harapTujuan = harapAsal;
    harapTujuan["Faktur"] = kNomor + "-kas-tujuan";
    harapTujuan["KasMasuk"] = "250";
    harapTujuan["KasKeluar"] = "";
    harapTujuan["AkunKasKode"] = "K2";
    harapTujuan["AkunKasNama"] = "Bank";
    harapTujuan["Arah"] = "KasMasuk";
    EXPECT_EQ(tujuan, harapTujuan);

    // Locked, the balances it took shown with their previews.
    EXPECT_FALSE(d.CmdSimpan->isEnabled());
    EXPECT_FALSE(d.TxtAkunKasAsalKode->isEnabled());
    EXPECT_FALSE(d.TxtAkunKasTujuanKode->isEnabled());
    EXPECT_FALSE(d.FrameAkunKasTujuan->CmdCari->isEnabled());
    EXPECT_TRUE(d.CmdCetak->isEnabled());
    EXPECT_TRUE(d.CmdCetakHTML->isEnabled());
    EXPECT_EQ(d.TxtAkunKasAsalSaldo->text(), "2000");
    EXPECT_EQ(d.TxtAkunKasAsalSaldoBaru->text(), "1750");
}

// Walks through the required fields one at a time. Each click must stop at the first field that
// fails, with its message and the focus on its box; the step then fills that field, so the next
// click gets one check further. The order of the list is therefore the order of the checks.
TEST_F(CcMutasiKasInputTest, SimpanAndUpdateTestTheirFieldsInOrder)
{
    // A balance of NULL passes Simpan, where it counts as 0, but stops Update, which asks for both
    // balances.
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K4', 'Laci Kosong', NULL), "
                   "('K5', 'Dompet', NULL)");
    struct Langkah {
        const char* pesan;
        const char* kolomFokus;
        std::function<void(CcMutasiKasInput&)> isi;  // fills the field that failed
    };
    using D = CcMutasiKasInput;
    // QLineEdit reports a change only when the text differs. Setting K4 over K4 would not start
    // the lookup again, and the balance box would stay empty, so the code is cleared first.
    const auto ulangCari = [](QLineEdit* kode, const QString& teks) {
        kode->setText("");
        kode->setText(teks);
    };
    // "Simpan": the date always holds one; blanks pass; a code that names no
    // account leaves the name empty.
    const std::vector<Langkah> simpan = {
        {"Isikan Faktur", "Faktur", [](D& d) { d.txtFaktur->setText("MUT-1"); }},
        {"Isikan Keterangan", "Keterangan", [](D& d) { d.txtKeterangan->setPlainText("   "); }},
        {"Isikan Jumlah", "Jumlah", [](D& d) { d.txtJumlah->setText("100"); }},
        {"Isikan AkunKasAsalKode", "AkunKasAsalKode", [](D& d) { d.TxtAkunKasAsalKode->setText("K9"); }},
        {"Isikan AkunKasAsalNama", "AkunKasAsalNama", [](D& d) { d.TxtAkunKasAsalKode->setText("K4"); }},
        {"Isikan AkunKasTujuanKode", "AkunKasTujuanKode", [](D& d) { d.TxtAkunKasTujuanKode->setText("K9"); }},
        {"Isikan AkunKasTujuanNama", "AkunKasTujuanNama", [](D& d) { d.TxtAkunKasTujuanKode->setText("K5"); }},
    };
    // "Update" also wants both balances.
    const std::vector<Langkah> update = {
        {"Isikan Faktur", "Faktur", [](D& d) { d.txtFaktur->setText("MUT-1"); }},
        {"Isikan Keterangan", "Keterangan", [](D& d) { d.txtKeterangan->setPlainText("Ubah"); }},
        {"Isikan Jumlah", "Jumlah", [](D& d) { d.txtJumlah->setText("30"); }},
        {"Isikan AkunKasAsalKode", "AkunKasAsalKode", [](D& d) { d.TxtAkunKasAsalKode->setText("K9"); }},
        {"Isikan AkunKasAsalNama", "AkunKasAsalNama", [](D& d) { d.TxtAkunKasAsalKode->setText("K4"); }},
        {"Isikan AkunKasAsalSaldo", "AkunKasAsalSaldo",
         [&](D& d) {
             // The account gets its balance while the dialog is open, so the box has to be filled
             // by a new lookup. From here on 40 is also the stored balance that Update starts
             // from.
             KoneksiDB.exec("UPDATE AkunKas SET Saldo = '40' WHERE Kode = 'K4'");
             ulangCari(d.TxtAkunKasAsalKode, "K4");
         }},
        {"Isikan AkunKasTujuanKode", "AkunKasTujuanKode", [](D& d) { d.TxtAkunKasTujuanKode->setText("K9"); }},
        {"Isikan AkunKasTujuanNama", "AkunKasTujuanNama", [](D& d) { d.TxtAkunKasTujuanKode->setText("K5"); }},
        {"Isikan AkunKasTujuanSaldo", "AkunKasTujuanSaldo",
         [&](D& d) {
             // The same on the target's side: 5 is the balance from which Update takes back the
             // old 100 before it adds 30.
             KoneksiDB.exec("UPDATE AkunKas SET Saldo = '5' WHERE Kode = 'K5'");
             ulangCari(d.TxtAkunKasTujuanKode, "K5");
         }},
    };
    // The order matters: the first pass stores MUT-1, and the second pass opens it for editing.
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "Update" : "Simpan");
        std::unique_ptr<D> d(new D());
        d->show();
        // Both passes share the loop below and differ in the button they press and in the list of
        // steps.
        platform::CandyButton* tombol = edit ? d->CmdSimpanEdit : d->CmdSimpan;
        if (edit) {
            // Both accounts without a balance again, so the balance checks can fail.
            KoneksiDB.exec("UPDATE AkunKas SET Saldo = NULL WHERE Kode IN ('K4', 'K5')");
            ASSERT_TRUE(d->AturEdit("MUT-1"));
            // Every box emptied, the number too (it is read-only to the user only).
            d->txtFaktur->setText("");
            d->txtKeterangan->setPlainText("");
            d->txtJumlah->setText("");
            d->TxtAkunKasAsalKode->setText("");
            d->TxtAkunKasTujuanKode->setText("");
        }
        // Taken before the clicks so that a refused Update can be shown to leave the stored amount
        // alone. In the first pass there is no such row yet.
        const QString jumlahSebelum = teks("SELECT Jumlah FROM MutasiKas WHERE Faktur = 'MUT-1'");
        for (const Langkah& l : edit ? update : simpan) {
            SCOPED_TRACE(l.pesan);
            // The script collects messages, so it is emptied before each click; the count of one
            // then belongs to this click.
            platform::MessageScript::clear();
            QTest::mouseClick(tombol, Qt::LeftButton);
            ASSERT_EQ(platform::MessageScript::shown().size(), 1);
            EXPECT_EQ(platform::MessageScript::shown()[0].text, l.pesan);
            EXPECT_EQ(platform::MessageScript::shown()[0].title, "");
            EXPECT_EQ(platform::MessageScript::shown()[0].icon, platform::MsgIcon::None);
            EXPECT_EQ(d->focusWidget(), d->kotakKolom(l.kolomFokus));
            // The two journal rows in the second pass come from the first pass; a refused click
            // adds none and removes none.
            EXPECT_EQ(jumlahBaris("CashFlow"), edit ? 2 : 0);
            EXPECT_EQ(teks("SELECT Jumlah FROM MutasiKas WHERE Faktur = 'MUT-1'"), jumlahSebelum);
            EXPECT_TRUE(d->txtJumlah->isEnabled());
            l.isi(*d);
        }
        platform::MessageScript::clear();
        // The last step filled the last missing field, so this click must go through without a
        // message and lock the boxes.
        QTest::mouseClick(tombol, Qt::LeftButton);
        ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
        EXPECT_FALSE(d->txtJumlah->isEnabled());
    }
    // The new transfer took 100 from K4 (0) to K5 (0); the update gave it
    // back and moved 30 from K4 (40 + 100) to K5 (5 - 100).
    EXPECT_EQ(saldo("K4"), "110");
    EXPECT_EQ(saldo("K5"), "-65");
    EXPECT_EQ(teks("SELECT Keterangan || '|' || Jumlah FROM MutasiKas WHERE Faktur = 'MUT-1'"), "Ubah|30");
}

// Here the required fields are all filled, and the save is refused for what they contain. Every
// case must end with the same rows and balances as before and a dialog that can be corrected and
// saved again.
TEST_F(CcMutasiKasInputTest, RefusedTransfersShowWhyStoreNothingAndStayEditable)
{
    // One row in each table, there before any save. They supply the number clashes below, and they
    // are why the counts after a refusal are 1 and not 0.
    KoneksiDB.exec("INSERT INTO MutasiKas (Faktur, Jumlah) VALUES ('MUT-LAMA', '1')");
    // Only the target's journal number is taken, so the clash is found only if the second number
    // is checked as well as the first.
    KoneksiDB.exec("INSERT INTO CashFlow (Faktur, KasMasuk) VALUES ('MUT-JURNAL-kas-tujuan', '1')");
    struct Kasus {
        const char* nama;
        std::function<void(CcMutasiKasInput&)> ubah;
        const char* pesan;
    };
    const Kasus kasus[] = {
        {"unknown source, name typed by hand",
         [](CcMutasiKasInput& d) {
             // The code goes first, because the lookup for an unknown code leaves the name empty.
             // The name typed afterwards gets past the check for an empty name, so it is the
             // missing account that stops the save.
             d.TxtAkunKasAsalKode->setText("K9");
             d.TxtAkunKasAsalNama->setText("Kas Hantu");
         },
         "AkunKasAsal dengan kode \"K9\" tidak ada. Data tidak disimpan."},
        {"unknown target",
         [](CcMutasiKasInput& d) {
             // The leading blanks are not repeated in the message, which quotes the code as K8.
             d.TxtAkunKasTujuanKode->setText("  K8");
             d.TxtAkunKasTujuanNama->setText("Bank Hantu");
         },
         "AkunKasTujuan dengan kode \"K8\" tidak ada. Data tidak disimpan."},
        // The account table finds "k1 " as K1: the same account on both sides.
        {"same account", [](CcMutasiKasInput& d) { d.TxtAkunKasTujuanKode->setText("k1 "); },
         "AkunKasAsal dan AkunKasTujuan tidak boleh sama. Data tidak disimpan."},
        {"amount not a number", [](CcMutasiKasInput& d) { d.txtJumlah->setText("1.500.000"); },
         "Jumlah harus berupa angka, tanpa titik atau koma pemisah ribuan."},
        {"number already in the table", [](CcMutasiKasInput& d) { d.txtFaktur->setText("MUT-LAMA"); },
         "Nomor MUT-LAMA sudah dipakai. Klik Auto untuk nomor baru."},
        {"journal number already in CashFlow", [](CcMutasiKasInput& d) { d.txtFaktur->setText("MUT-JURNAL"); },
         "Nomor MUT-JURNAL-kas-tujuan sudah dipakai di CashFlow. Klik Auto untuk nomor baru."},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        platform::MessageScript::clear();
        // A new dialog for each case keeps one case's wrong value out of the next.
        CcMutasiKasInput d;
        d.AturTambah();
        isi(d);
        k.ubah(d);
        // Guards the cases themselves: with an empty name the click would stop at the "Isikan"
        // message and not reach the check that is meant.
        ASSERT_FALSE(d.TxtAkunKasAsalNama->text().isEmpty());
        ASSERT_FALSE(d.TxtAkunKasTujuanNama->text().isEmpty());
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        EXPECT_EQ(pesanTerakhir(), k.pesan);
        EXPECT_EQ(jumlahBaris("MutasiKas"), 1);
        EXPECT_EQ(jumlahBaris("CashFlow"), 1);
        EXPECT_EQ(saldo("K1"), "1000");
        EXPECT_EQ(saldo("K2"), "50");
        EXPECT_TRUE(d.CmdSimpan->isEnabled());
        EXPECT_TRUE(d.TxtAkunKasAsalKode->isEnabled());
        // There is nothing to print until the transfer is stored.
        EXPECT_FALSE(d.CmdCetak->isEnabled());
    }
}

// Changes the amount, then the source, then both sides of one stored transfer, and checks that the
// accounts it leaves get their money back. The steps run on one dialog and build on each other, so
// their order cannot be changed without new expected numbers.
TEST_F(CcMutasiKasInputTest, UpdateAppliesTheDifferenceOnBothAccountsAndRewritesBothJournalRows)
{
    simpanBaru("250");  // K1 1000 -> 750, K2 50 -> 300
    // Later movements on the target.
    KoneksiDB.exec("UPDATE AkunKas SET Saldo = '400' WHERE Kode = 'K2'");

    CcMutasiKasInput d;
    ASSERT_TRUE(d.AturEdit(kNomor));
    // The balances stored with the transfer; the previews show what Update
    // writes: the balances stored now, the transfer's effect taken off and
    // applied again (the target's later 400 stays).
    EXPECT_EQ(d.TxtAkunKasAsalSaldo->text(), "1000");
    // Source: 750 + 250 - 250 = 750. Target: 400 - 250 + 250 = 400. Working from the stored
    // "before" balance of 50 would give 300 and drop the later 100.
    EXPECT_EQ(d.TxtAkunKasAsalSaldoBaru->text(), "750");
    EXPECT_EQ(d.TxtAkunKasTujuanSaldo->text(), "50");
    EXPECT_EQ(d.TxtAkunKasTujuanSaldoBaru->text(), "400");
    EXPECT_TRUE(d.txtFaktur->isReadOnly());
    EXPECT_FALSE(d.CmdAutoPlus->isEnabled());
    EXPECT_TRUE(d.CmdSimpanEdit->isVisibleTo(&d));
    EXPECT_FALSE(d.CmdSimpan->isVisibleTo(&d));

    struct Langkah {
        const char* nama;
        std::function<void()> ubah;
        const char* k1;
        const char* k2;
        const char* k3;
        const char* asalKode;    // the source's journal row
        const char* tujuanKode;  // the target's journal row
        const char* jumlah;
    };
    // Amount: K1 750 + 250 - 100 = 900, K2 400 - 250 + 100 = 250. Source: K1 900 + 100 = 1000, K3
    // 500 - 100 = 400. Swapped: the old transfer comes off first, giving K3 500 and K2 150, and
    // then K2 150 - 100 = 50 and K3 500 + 100 = 600.
    const Langkah langkah[] = {
        // 250 -> 100: 150 back to the source, 150 off the target.
        {"amount", [&] { d.txtJumlah->setText("100"); }, "900", "250", "500", "K1", "K2", "100"},
        // Another source: K1 gets its 100 back, K3 gives it.
        {"source", [&] { d.TxtAkunKasAsalKode->setText("K3"); }, "1000", "250", "400", "K3", "K2", "100"},
        // The two sides swapped: K2 gives, K3 receives.
        {"swapped",
         [&] {
             // For a moment both sides name K2. That is allowed while typing; the two codes are
             // compared when the button is pressed.
             d.TxtAkunKasAsalKode->setText("K2");
             d.TxtAkunKasTujuanKode->setText("K3");
         },
         "1000", "50", "600", "K2", "K3", "100"},
    };
    for (const Langkah& l : langkah) {
        SCOPED_TRACE(l.nama);
        platform::MessageScript::clear();
        // A successful save locks the boxes, so they are opened again before the next change.
        d.EnableIsian();
        l.ubah();
        QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
        ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
        EXPECT_EQ(saldo("K1"), l.k1);
        EXPECT_EQ(saldo("K2"), l.k2);
        EXPECT_EQ(saldo("K3"), l.k3);
        // Still two rows: an update rewrites the journal rows under the same numbers and adds
        // none.
        EXPECT_EQ(jumlahBaris("CashFlow"), 2);
        EXPECT_EQ(jurnal(kNomor + "-kas-asal").value("AkunKasKode"), l.asalKode);
        EXPECT_EQ(jurnal(kNomor + "-kas-asal").value("KasKeluar"), l.jumlah);
        EXPECT_EQ(jurnal(kNomor + "-kas-tujuan").value("AkunKasKode"), l.tujuanKode);
        EXPECT_EQ(jurnal(kNomor + "-kas-tujuan").value("KasMasuk"), l.jumlah);
        EXPECT_EQ(teks("SELECT Jumlah FROM MutasiKas"), l.jumlah);
    }
    // The "before" columns hold each balance without this transfer.
    EXPECT_EQ(teks("SELECT AkunKasAsalSaldo || '|' || AkunKasTujuanSaldo FROM MutasiKas"), "150|500");

    // An update onto one account on both sides is refused; nothing moves.
    platform::MessageScript::clear();
    // The source is already K2 after the swap, so setting the target to K2 makes both sides equal.
    d.EnableIsian();
    d.TxtAkunKasTujuanKode->setText("K2");
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    EXPECT_EQ(pesanTerakhir(), "AkunKasAsal dan AkunKasTujuan tidak boleh sama. Data tidak disimpan.");
    EXPECT_EQ(saldo("K2"), "50");
    EXPECT_EQ(saldo("K3"), "600");
    EXPECT_EQ(jurnal(kNomor + "-kas-tujuan").value("AkunKasKode"), "K3");
}

// Makes one statement fail in the middle of a save and then of an update, and checks that
// everything written before it is rolled back and the dialog stays open for another try.
TEST_F(CcMutasiKasInputTest, AFailureBetweenStatementsLeavesNothingBehind)
{
    // The second journal row fails, after the row, the first journal row and
    // both balances were written inside the transaction.
    const auto gagalKedua = [](const QString& awal) {
        // The count is held by a shared pointer because the hook lives on after this lambda
        // returns, and copies of it must go on with the same count.
        auto n = std::make_shared<int>(0);
        // The && counts just the statements that start with the given text. The first match
        // passes, the second fails, and later ones pass again.
        db::Connection::setFailureHook([awal, n](const QString& sql) { return sql.startsWith(awal) && ++*n == 2; });
    };
    {
        CcMutasiKasInput d;
        d.AturTambah();
        isi(d);
        gagalKedua("INSERT INTO CashFlow");
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
        // The hook is static and not tied to this connection or test, so it is removed as soon as
        // the click is done; left in place it would also see the statements of later tests.
        db::Connection::setFailureHook({});
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        // The part after the line break is not compared.
        EXPECT_TRUE(pesanTerakhir().startsWith("Database tidak dapat ditulis. Data tidak disimpan.\n"))
            << pesanTerakhir().toStdString();
        EXPECT_EQ(jumlahBaris("MutasiKas"), 0);
        EXPECT_EQ(jumlahBaris("CashFlow"), 0);
        EXPECT_EQ(saldo("K1"), "1000");
        EXPECT_EQ(saldo("K2"), "50");
        EXPECT_TRUE(d.CmdSimpan->isEnabled());
        // Once the fault is gone the same dialog saves.
        platform::MessageScript::clear();
        // The same number can be used again, because the rollback also removed the first attempt's
        // row and journal entry.
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
        ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    }
    // The second half builds on this saved transfer, so the test stops here if it is not there.
    ASSERT_EQ(saldo("K1"), "750");
    platform::MessageScript::clear();
    CcMutasiKasInput d;
    ASSERT_TRUE(d.AturEdit(kNomor));
    // Two changes at once, so that three accounts are involved. Had the update gone through, K1
    // would be 900, K2 50 and K3 600; the checks below expect the old 750, 300 and 500.
    d.txtJumlah->setText("100");
    d.TxtAkunKasTujuanKode->setText("K3");
    gagalKedua("UPDATE CashFlow");
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    db::Connection::setFailureHook({});
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_EQ(saldo("K1"), "750");
    EXPECT_EQ(saldo("K2"), "300");
    EXPECT_EQ(saldo("K3"), "500");
    EXPECT_EQ(teks("SELECT Jumlah || AkunKasTujuanKode FROM MutasiKas"), "250K2");
    EXPECT_EQ(jurnal(kNomor + "-kas-asal").value("KasKeluar"), "250");
    EXPECT_EQ(jurnal(kNomor + "-kas-tujuan").value("AkunKasKode"), "K2");
    EXPECT_TRUE(d.CmdSimpanEdit->isEnabled());
    EXPECT_TRUE(d.txtJumlah->isEnabled());
}

// Compares the full and the narrow receipt line by line, so a line added, dropped or moved in a
// layout fails here.
TEST_F(CcMutasiKasInputTest, CetakPrintsBothReceiptsLineByLine)
{
    // The header texts are globals read when printing. With the second and third empty, the line
    // below the shop name is five blanks.
    HeaderNilai01 = "TOKO MAJU";
    HeaderNilai02 = "";
    HeaderNilai03 = "";
    HeaderNilai11 = "Terima kasih";
    CcMutasiKasInput d;
    d.show();
    d.AturTambah();
    isi(d);
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    ASSERT_TRUE(d.CmdCetak->isEnabled());
    // The hidden operator list's text is what the narrow receipt shows.
    d.txtOperator->setEditText("Shift Pagi");

    d.TxtCetak->setEditText("");  // no layout chosen: the full receipt
    d.TxtFontSize->setEditText("9");
    QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
    // After printing the focus goes to CmdBaru, ready for the next transfer.
    EXPECT_EQ(d.focusWidget(), d.CmdBaru);
    ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
    // The full layout names the operator who saved, Kasir, although the hidden box says Shift
    // Pagi. It also prints the old and new balances: 1000 to 750 and 50 to 300.
    const QStringList penuh = {
        "TOKO MAJU",
        "     ",
        "MutasiKas",
        "Faktur = " + kNomor,
        "Tanggal = Kamis,  05-03-2026",
        "Keterangan = Pindah kas",
        "Jumlah = 250",
        "Operator = Kasir",
        QString(100, '-'),
        "AkunKasAsal:",
        "K1 - Kas Besar",
        "SaldoLama: 1000   SaldoBaru: 750",
        "AkunKasTujuan:",
        "K2 - Bank",
        "SaldoLama: 50   SaldoBaru: 300",
        QString(100, '-'),
        "Cetak: Kamis, 05-03-2026 14:30",
        "Terima kasih",
    };
    const platform::PrintedDocument& dok = platform::PrinterRecorder::documents()[0];
    EXPECT_EQ(dok.lines(), penuh);
    ASSERT_FALSE(dok.texts.isEmpty());
    EXPECT_EQ(dok.texts.first().fontSize, 9);
    EXPECT_EQ(dok.texts.first().fontName, "Arial");
    EXPECT_TRUE(dok.texts.first().bold);
    EXPECT_FALSE(dok.texts.at(1).bold);

    platform::PrinterRecorder::clear();
    // The mixed case checks that the layout name is matched without regard to case.
    d.TxtCetak->setEditText("KeCiL58");
    QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
    ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
    // The narrow layout takes the operator from the hidden box, writes the date as month/day/year,
    // uses a rule of 15 dashes and leaves out the balances and the time of printing.
    const QStringList sempit = {
        "TOKO MAJU",
        "     ",
        "MutasiKas",
        "Faktur = " + kNomor,
        "Tanggal = 3/5/2026",
        "Keterangan = Pindah kas",
        "Jumlah = 250",
        "Operator = Shift Pagi",
        QString(15, '-'),
        "AkunKasAsal:",
        "K1 - Kas Besar",
        "AkunKasTujuan:",
        "K2 - Bank",
        // The total shows the amount moved.
        "TotalJumlah" + QString(8, ' ') + ":" + QString(4, ' ') + AngkaStruk("250"),
        "Terima kasih",
    };
    EXPECT_EQ(platform::PrinterRecorder::documents()[0].lines(), sempit);

    // A source name of blanks leaves its block out of both receipts.
    d.TxtAkunKasAsalNama->setText("   ");
    for (const char* layout : {"kecil58", "kecil"}) {
        SCOPED_TRACE(layout);
        platform::PrinterRecorder::clear();
        d.TxtCetak->setEditText(layout);
        QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
        ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
        const QStringList baris = platform::PrinterRecorder::documents()[0].lines();
        EXPECT_FALSE(baris.contains("AkunKasAsal:"));
        EXPECT_FALSE(baris.contains("SaldoLama: 1000   SaldoBaru: 750"));
        // The target's heading must come directly after the first rule, so the missing source
        // block leaves no empty line behind. The pattern fits a rule of either length.
        EXPECT_EQ(baris.indexOf("AkunKasTujuan:"), baris.indexOf(QRegularExpression("^-+$")) + 1);
    }
}

// Saves a transfer, exports it as a page and reads the table rows back out of the file, to check
// their order and how special characters are written.
TEST_F(CcMutasiKasInputTest, CetakHTMLShowsTheStoredTransferInTheTemplatesOrder)
{
    HeaderNilai01 = "Toko <b>Maju</b>";
    CcMutasiKasInput d;
    d.AturTambah();
    isi(d);
    // The text has characters that HTML reserves and a word that looks like a placeholder. The
    // characters must be escaped, and @Jumlah must stay as typed and not turn into 250.
    d.txtKeterangan->setPlainText("A & <B> @Jumlah");
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    QTest::mouseClick(d.CmdCetakHTML, Qt::LeftButton);

    const QString halaman = path("htm/MutasiKasInput.htm");
    ASSERT_EQ(platform::ShellRecorder::openedFiles(), QStringList{halaman});
    const QString isiHalaman = isiBerkas(halaman);
    EXPECT_TRUE(isiHalaman.contains("Lalu simpan dan berilah nama MutasiKasInput.htm <br>"));
    EXPECT_TRUE(isiHalaman.contains("\r\n<br><strong>Toko <b>Maju</b></strong>\r\n"));
    EXPECT_TRUE(isiHalaman.contains("\r\n<strong>MUTASIKAS</strong>\r\n"));
    // The greedy last group relies on one table row per line: the dot does not match a line break,
    // so a match cannot run on into the next row.
    const QRegularExpression barisTabel("<tr><td>(\\w+)</td><td>:</td><td>(.*)</td></tr>");
    QStringList baris;
    for (auto it = barisTabel.globalMatch(isiHalaman); it.hasNext();) {
        const auto m = it.next();
        baris << m.captured(1) + "=" + m.captured(2);
    }
    // The balances on the page are those from before the transfer, 1000 and 50, not the new 750
    // and 300.
    const QStringList harap{"Faktur=" + kNomor,
                            "Tanggal=3/5/2026",
                            "Keterangan=A &amp; &lt;B&gt; @Jumlah",
                            "Jumlah=250",
                            "Operator=Kasir",
                            "AkunKasAsalKode=K1",
                            "AkunKasAsalNama=Kas Besar",
                            "AkunKasAsalSaldo=1000",
                            "AkunKasTujuanKode=K2",
                            "AkunKasTujuanNama=Bank",
                            "AkunKasTujuanSaldo=50"};
    EXPECT_EQ(baris, harap);
    EXPECT_TRUE(QFile::exists(path("Template/MutasiKasTemplate.htm")));
}

// Checks that a choice made in a picker lands on the side whose button opened it and leaves the
// other side alone, and that the hidden operator list still works on its own table.
TEST_F(CcMutasiKasInputTest, EachPickerButtonFillsItsOwnSideAndTheOperatorListIsTheTransfers)
{
    CcMutasiKasInput d;
    d.show();
    QTest::mouseClick(d.FrameAkunKasTujuan->CmdCari, Qt::LeftButton);
    PickerTransaksi* picker = d.picker();
    ASSERT_NE(picker, nullptr);
    // The rows are counted and chosen only after this wait has succeeded.
    ASSERT_TRUE(tungguPickerUtuh(picker));
    EXPECT_EQ(picker->objectName(), "CcMutasiKasCari");
    EXPECT_EQ(picker->windowTitle(), "AkunKas");
    // The letter tells the two sides apart: p when the target's button opened the picker, o for
    // the source's.
    EXPECT_EQ(picker->strAbjad, "p");
    ASSERT_EQ(picker->LV1->rowCount(), 3);
    // Rows count from 0, so row 1 is K2, and row 2 in the second half is K3.
    picker->LV1->setCurrentRow(1);
    picker->Pilih();
    EXPECT_EQ(d.TxtAkunKasTujuanKode->text(), "K2");
    EXPECT_EQ(d.TxtAkunKasTujuanSaldo->text(), "50");
    EXPECT_EQ(d.TxtAkunKasAsalKode->text(), "");

    QTest::mouseClick(d.FrameAkunKasAsal->CmdCari, Qt::LeftButton);
    // The pointer is fetched again after the second click and not carried over from the first
    // picker.
    picker = d.picker();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(tungguPickerUtuh(picker));
    EXPECT_EQ(picker->strAbjad, "o");
    picker->LV1->setCurrentRow(2);
    picker->Pilih();
    EXPECT_EQ(d.TxtAkunKasAsalKode->text(), "K3");
    EXPECT_EQ(d.TxtAkunKasAsalNama->text(), "Laci");
    EXPECT_EQ(d.TxtAkunKasTujuanKode->text(), "K2");

    // The operator list is not offered, but its editor keeps the transfers' table.
    for (QLabel* label : d.findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible() && label->text() == "Operator");
    // The button is hidden, so it is triggered by click() and not by a simulated mouse press.
    d.CmdOperator->click();
    DaftarKategori* editor = d.editorDaftar();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), "CcMutasiKasKategori");
    EXPECT_EQ(editor->windowTitle(), "MutasiKasOperator");
    EXPECT_TRUE(KoneksiDB.tableExists("MutasiKasOperator"));
    editor->TxtKode->setText("  Shift Malam ");
    QTest::mouseClick(editor->CmdTambah, Qt::LeftButton);
    // The list is loaded again to pick up the new entry, which was stored without the blanks typed
    // around it.
    d.TampilkanOperator();
    ASSERT_EQ(d.txtOperator->count(), 1);
    EXPECT_EQ(d.txtOperator->itemText(0), "Shift Malam");
}

}  // namespace
