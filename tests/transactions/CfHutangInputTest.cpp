/*
 * Drives the payable dialog through its boxes and buttons, then compares the stored debt, its
 * journal row, the contact's and the cash account's balances, the message boxes and the printouts
 * with fixed values. Several tests change the database behind an open dialog, which shows whether
 * a save works from the stored rows or from what the boxes display. Tests that need an existing
 * debt save one through the dialog first and reopen it by its number. Message boxes and print jobs
 * are recorded, so a test clears the record before it counts again.
 */
#include "DialogTransaksiFixture.h"

#include "core/Ini.h"
#include "core/Teks.h"
#include "masterdata/DaftarKategori.h"
#include "platform/Shell.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "transactions/pattern/FrameAkunKas.h"
#include "transactions/pattern/FrameAkunKontak.h"
#include "transactions/pattern/PickerTransaksi.h"
#include "transactions/payables/CfHutangInput.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QFocusEvent>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

namespace {

// The number the dialog gives the first debt of a test: the prefix HUT, the test's fixed time
// 2026-03-05 14:30, and 0001.
const QString kFaktur = QStringLiteral("HUT-202603051430-0001");

// Adds payable balances to the fixture's contacts. The sums in the tests start from 200 owed to C1
// and from 1000 in cash account K1, so a debt of 1500 leads to 1700 and 2500.
class CfHutangInputTest : public DialogTransaksiFixture {
protected:
    void SetUp() override
    {
        DialogTransaksiFixture::SetUp();
        // One contact with a balance and one with NULL, so that the previews are tried on both.
        KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = '200' WHERE Kode = 'C1'");
        KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = NULL WHERE Kode = 'C2'");
    }
    // Fills what the save asks for, apart from the number, which AturTambah() gives. Setting the
    // two codes also runs the lookups that fill the names and balances, so the rows of C1 and K1
    // must exist by then. The angle brackets in the description let the page test see whether it
    // is escaped.
    static void isiLengkap(CfHutangInput& d, const QString& jumlah = QStringLiteral("1500"))
    {
        d.txtKeterangan->setPlainText(QStringLiteral("Pinjaman <modal>"));
        d.txtJumlah->setText(jumlah);
        d.TxtAkunKontakKode->setText(QStringLiteral("C1"));
        d.TxtAkunKasKode->setText(QStringLiteral("K1"));
    }
    // Reads the table and not the dialog, so a preview that is right cannot hide a balance stored
    // wrongly.
    static QString saldoHutang(const QString& kode)
    {
        return teks(QStringLiteral("SELECT SaldoHutang FROM AkunKontak WHERE Kode = ?"), {kode});
    }
    static QString kolomHutang(const QString& kolom, const QString& faktur = kFaktur)
    {
        // A column name cannot be a bound parameter, so it is put into the text; the number is
        // bound.
        return teks(QStringLiteral("SELECT %1 FROM Hutang WHERE Faktur = ?").arg(kolom), {faktur});
    }
    // The state after a successful save: input and saving are off and both print buttons are on,
    // so what is printed is what was stored.
    static bool terkunci(CfHutangInput& d)
    {
        return !d.txtJumlah->isEnabled() && !d.txtFaktur->isEnabled() && !d.TxtAkunKontakKode->isEnabled() &&
               !d.txtStatus->isEnabled() && !d.CmdStatus->isEnabled() && !d.CmdSimpan->isEnabled() &&
               d.CmdCetak->isEnabled() && d.CmdCetakHTML->isEnabled();
    }
    static QString pesanTerakhir()
    {
        // An empty answer means that no box was shown; the cases that expect success compare with
        // it.
        return platform::MessageScript::shown().isEmpty() ? QString() : platform::MessageScript::lastText();
    }
    // A new payable saved through the dialog.
    static void simpanBaru(const QString& jumlah = QStringLiteral("1500"))
    {
        // The dialog goes at the end of the helper, so a test that follows must load the debt from
        // the database. A failed assertion leaves only this helper and not the test that called
        // it.
        CfHutangInput d;
        d.AturTambah();
        isiLengkap(d, jumlah);
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
        ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    }
};

// Nothing is saved here: the previews follow from the boxes and the looked-up balances alone,
// whichever of them changes.
TEST_F(CfHutangInputTest, ContactAndCashFramesShowTheBalancesAndPreviewBothRaisedByTheAmount)
{
    CfHutangInput d;
    EXPECT_EQ(d.windowTitle(), "Hutang");
    EXPECT_EQ(d.objectName(), "CfHutangInput");
    EXPECT_EQ(d.TxtAkunKontakSaldoHutang->objectName(), "TxtAkunKontakSaldoHutang");
    EXPECT_EQ(d.TxtAkunKontakSaldoHutangBaru->objectName(), "TxtAkunKontakSaldoHutangBaru");
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->objectName(), "TxtAkunKasSaldoBaru");
    // The name and both balances are filled by the lookups, never typed.
    for (QLineEdit* e : {d.TxtAkunKontakNama, d.TxtAkunKontakSaldoHutang, d.TxtAkunKontakSaldoHutangBaru,
                         d.TxtAkunKasNama, d.TxtAkunKasSaldo, d.TxtAkunKasSaldoBaru})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    // The address may be edited, as it is stored with the debt; the save test checks that the
    // contact keeps its own.
    EXPECT_FALSE(d.TxtAkunKontakAlamat->isReadOnly());
    // Paid and open amounts ride along hidden; status and its list are shown.
    EXPECT_FALSE(d.txtDibayar->isVisibleTo(&d));
    EXPECT_FALSE(d.UanglblSisa->isVisibleTo(&d));
    EXPECT_TRUE(d.txtStatus->isVisibleTo(&d));
    EXPECT_TRUE(d.CmdStatus->isVisibleTo(&d));
    // Without an amount the money label holds a single blank, not a zero.
    EXPECT_EQ(d.UanglblJumlah->text(), " ");

    // Amount first, then the codes: every change recomputes both previews.
    d.txtJumlah->setText("300");
    // No contact is chosen yet, so the balance counts as 0 and the preview is the amount itself.
    EXPECT_EQ(d.TxtAkunKontakSaldoHutangBaru->text(), "300");
    // The blanks around the code must not keep the lookup from finding C1. Its 200 plus the amount
    // of 300 gives the 500 expected below.
    d.TxtAkunKontakKode->setText(" C1 ");
    EXPECT_EQ(d.TxtAkunKontakNama->text(), "Budi");
    EXPECT_EQ(d.TxtAkunKontakAlamat->text(), "Jl. Mawar 1");
    EXPECT_EQ(d.TxtAkunKontakTelpon->text(), "0812");
    EXPECT_EQ(d.TxtAkunKontakSaldoHutang->text(), "200");
    EXPECT_EQ(d.TxtAkunKontakSaldoHutangBaru->text(), "500");
    d.TxtAkunKasKode->setText("K2");
    EXPECT_EQ(d.TxtAkunKasSaldo->text(), "50");
    // K2 holds 50, and a debt brings cash in: 50 + 300 = 350.
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "350");
    // A contact without a payable balance previews the amount alone.
    d.TxtAkunKontakKode->setText("C2");
    EXPECT_EQ(d.TxtAkunKontakSaldoHutang->text(), "");
    EXPECT_EQ(d.TxtAkunKontakSaldoHutangBaru->text(), "300");
    d.TxtAkunKontakKode->setText("C1");
    // A negative amount is taken by the previews as it is: 200 - 50 = 150 for the contact and 50 -
    // 50 = 0 for the cash account.
    d.txtJumlah->setText("-50");
    EXPECT_EQ(d.TxtAkunKontakSaldoHutangBaru->text(), "150");
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "0");
    EXPECT_EQ(d.UanglblJumlah->text(), "-50");

    // The hidden amounts have their money labels too.
    d.txtDibayar->setText("1250000");
    // Text that is no number is shown as 0 by the label.
    d.txtSisa->setText("abc");
    EXPECT_EQ(d.UanglblDibayar->text(), "1,250,000");
    EXPECT_EQ(d.UanglblSisa->text(), "0");
}

// Follows one save from the boxes to the tables and back. The boxes are given values that must not
// be stored, and the balances are moved after the previews, so each expected value tells which
// source the save used.
TEST_F(CfHutangInputTest, SimpanStoresAnUnpaidDebtItsJournalRowAndRaisesBothBalancesFromTheDatabase)
{
    CfHutangInput d;
    d.AturTambah();
    EXPECT_EQ(d.txtFaktur->text(), kFaktur);
    // The prefix in use is found in the settings file as well, under the module's own key.
    EXPECT_EQ(BacaIni("HutangFaktur"), "HUT");
    isiLengkap(d);
    d.txtStatus->setEditText("Lunas");        // a status chosen in add mode is not stored
    d.txtOperator->setEditText("Shift Pagi");  // nor the operator box
    d.TxtAkunKontakAlamat->setText("Jl. Baru 9");
    // The previews before the other program steps in: 200 + 1500 and 1000 + 1500. They must not be
    // what is stored.
    ASSERT_EQ(d.TxtAkunKontakSaldoHutangBaru->text(), "1700");
    ASSERT_EQ(d.TxtAkunKasSaldoBaru->text(), "2500");
    // Another program moves both balances after the previews.
    KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = '900' WHERE Kode = 'C1'");
    // From here the right results are 900 + 1500 = 2400 and 4000 + 1500 = 5500; a save that
    // trusted the previews would store 1700 and 2500.
    KoneksiDB.exec("UPDATE AkunKas SET Saldo = '4000' WHERE Kode = 'K1'");
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();

    const db::RecordSet rs = KoneksiDB.query("SELECT * FROM Hutang");
    ASSERT_EQ(rs.count(), 1);
    // Nothing is paid yet, so Sisa equals Jumlah. The two balance columns hold what was in the
    // database just before this debt, 900 and 4000, and the date is stored without its time of
    // day.
    const QList<QPair<QString, QString>> harapBaris = {
        {"Faktur", kFaktur},
        {"Tanggal", "2026-03-05 00:00:00"},
        {"Keterangan", "Pinjaman <modal>"},
        {"Jumlah", "1500"},
        {"Dibayar", "0"},
        {"Sisa", "1500"},
        {"Status", "Belum Dibayar"},
        {"Operator", "Kasir"},
        {"AkunKontakKode", "C1"},
        {"AkunKontakNama", "Budi"},
        {"AkunKontakAlamat", "Jl. Baru 9"},
        {"AkunKontakTelpon", "0812"},
        {"AkunKontakSaldoHutang", "900"},
        {"AkunKasKode", "K1"},
        {"AkunKasNama", "Kas Besar"},
        {"AkunKasSaldo", "4000"},
    };
    for (const auto& [kolom, nilai] : harapBaris)
        EXPECT_EQ(rs.text(kolom), nilai) << kolom.toStdString();

    // The borrowed money enters the cash account, so the journal row has the amount under KasMasuk
    // and leaves KasKeluar empty. It carries the same number as the debt, which ties the two rows
    // together.
    const db::RecordSet jurnal = KoneksiDB.query("SELECT * FROM CashFlow");
    ASSERT_EQ(jurnal.count(), 1);
    const QList<QPair<QString, QString>> harapJurnal = {
        {"Faktur", kFaktur},         {"Tanggal", "2026-03-05 00:00:00"}, {"Keterangan", "Pinjaman <modal>"},
        {"KasMasuk", "1500"},        {"KasKeluar", ""},                  {"PihakKode", "C1"},
        {"PihakNama", "Budi"},       {"Kategori", "Hutang"},             {"AkunKasKode", "K1"},
        {"AkunKasNama", "Kas Besar"}, {"Arah", "KasMasuk"},              {"Operator", "Kasir"},
    };
    for (const auto& [kolom, nilai] : harapJurnal)
        EXPECT_EQ(jurnal.text(kolom), nilai) << kolom.toStdString();

    EXPECT_EQ(saldoHutang("C1"), "2400");
    EXPECT_EQ(saldo("K1"), "5500");
    // The contact's own address is not touched.
    EXPECT_EQ(teks("SELECT Alamat FROM AkunKontak WHERE Kode = 'C1'"), "Jl. Mawar 1");

    // Locked; the boxes show what was stored.
    EXPECT_TRUE(terkunci(d));
    // Checked apart, since terkunci() does not look at this button.
    EXPECT_FALSE(d.CmdOperator->isEnabled());
    EXPECT_EQ(d.TxtAkunKontakSaldoHutang->text(), "900");
    EXPECT_EQ(d.TxtAkunKontakSaldoHutangBaru->text(), "2400");
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "5500");
    EXPECT_EQ(d.txtDibayar->text(), "0");
    EXPECT_EQ(d.txtSisa->text(), "1500");
    EXPECT_EQ(d.UanglblSisa->text(), "1,500");
    EXPECT_EQ(d.txtStatus->currentText(), "Belum Dibayar");

    // "Baru": empty, unlocked, no number; the list buttons stay locked.
    QTest::mouseClick(d.CmdBaru, Qt::LeftButton);
    EXPECT_EQ(d.txtFaktur->text(), "");
    EXPECT_EQ(d.txtSisa->text(), "");
    EXPECT_EQ(d.txtStatus->currentText(), "");
    // With amount and contact both emptied the preview falls back to 0 instead of keeping the 2400
    // of the debt before.
    EXPECT_EQ(d.TxtAkunKontakSaldoHutangBaru->text(), "0");
    EXPECT_TRUE(d.txtStatus->isEnabled());
    EXPECT_FALSE(d.CmdStatus->isEnabled());
    EXPECT_TRUE(d.CmdSimpan->isEnabled());
    EXPECT_FALSE(d.CmdCetak->isEnabled());
    EXPECT_TRUE(d.CmdCetakHTML->isEnabled());
    // "Baru" gave no number, so the first check of the save stops here and no second debt is
    // stored.
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    EXPECT_EQ(pesanTerakhir(), "Isikan Faktur");
}

// The steps build on each other in one dialog: each fills a single box, and the next press must
// get past that check and stop at the following one. A description of one blank passes, and a code
// that finds nothing is reported through the empty name.
TEST_F(CfHutangInputTest, ChecksRunInOrderOneMessagePerPressForBothCommands)
{
    // Each step fills what the message before it asked for.
    const std::vector<std::pair<std::function<void(CfHutangInput&)>, QString>> langkah = {
        {[](CfHutangInput&) {}, "Isikan Faktur"},
        {[](CfHutangInput& d) { d.txtFaktur->setText("HUT-X"); }, "Isikan Keterangan"},
        {[](CfHutangInput& d) { d.txtKeterangan->setPlainText(" "); }, "Isikan Jumlah"},
        {[](CfHutangInput& d) { d.txtJumlah->setText("10"); }, "Isikan AkunKontakKode"},
        // A code that names no contact leaves the name empty.
        {[](CfHutangInput& d) { d.TxtAkunKontakKode->setText("C9"); }, "Isikan AkunKontakNama"},
        {[](CfHutangInput& d) { d.TxtAkunKontakKode->setText("C2"); }, "Isikan AkunKasKode"},
        {[](CfHutangInput& d) { d.TxtAkunKasKode->setText("K9"); }, "Isikan AkunKasNama"},
    };
    // Both commands must make the same checks in the same order, each starting from an empty
    // dialog.
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "Update" : "Simpan");
        CfHutangInput d;
        d.show();
        for (const auto& [ubah, pesan] : langkah) {
            // Cleared for each step, so that the size of 1 below counts this press alone.
            platform::MessageScript::clear();
            ubah(d);
            QTest::mouseClick(edit ? d.CmdSimpanEdit : d.CmdSimpan, Qt::LeftButton);
            ASSERT_EQ(platform::MessageScript::shown().size(), 1);
            EXPECT_EQ(pesanTerakhir(), pesan);
            EXPECT_EQ(platform::MessageScript::shown().at(0).title, "");
            // The rest of the message is the name of the box: "Isikan Jumlah" leaves "Jumlah", and
            // that box must have the focus.
            const QString kolom = pesan.mid(QStringLiteral("Isikan ").size());
            EXPECT_EQ(d.focusWidget(), d.kotakKolom(kolom)) << kolom.toStdString();
        }
        EXPECT_EQ(jumlahBaris("Hutang"), 0);
        EXPECT_TRUE(d.CmdSimpan->isEnabled());
    }
}

// Each case passes the checks for empty boxes and is refused later. Debt, journal and both
// balances must then stand as before, and the dialog must stay open for a correction.
TEST_F(CfHutangInputTest, ARefusedSaveStoresAndMovesNothingAndStaysEditable)
{
    // This row takes the number used by the second case. It is also why the journal count below is
    // 1 and not 0 after a refused save.
    KoneksiDB.exec("INSERT INTO CashFlow (Faktur, KasMasuk) VALUES ('HUT-JURNAL', '5')");
    struct Kasus {
        const char* nama;
        // Applied when the form is already complete, so it spoils one thing only.
        std::function<void(CfHutangInput&)> ubah;
        QString pesan;
        QString saldoKas;  // K1's balance afterwards ("" when the test removed it)
    };
    const Kasus kasus[] = {
        {"amount with grouping dots", [](CfHutangInput& d) { d.txtJumlah->setText("1.500.000"); },
         "Jumlah harus berupa angka, tanpa titik atau koma pemisah ribuan.", "1000"},
        {"number already journalled", [](CfHutangInput& d) { d.txtFaktur->setText("HUT-JURNAL"); },
         "Nomor HUT-JURNAL sudah dipakai di CashFlow. Klik Auto untuk nomor baru.", "1000"},
        {"contact gone after the lookup",
         [](CfHutangInput&) { KoneksiDB.exec("UPDATE AkunKontak SET Kode = 'C1x' WHERE Kode = 'C1'"); },
         "AkunKontak dengan kode \"C1\" tidak ada. Data tidak disimpan.", "1000"},
        // The contact is moved first inside the save: it is rolled back too.
        {"cash account gone after the lookup",
         [](CfHutangInput&) { KoneksiDB.exec("DELETE FROM AkunKas WHERE Kode = 'K1'"); },
         "AkunKas dengan kode \"K1\" tidak ada. Data tidak disimpan.", ""},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        platform::MessageScript::clear();
        // Puts back what the case before may have broken: the cash account is made anew with 1000,
        // and a contact renamed to C1x gets its code C1 again. Without this the later cases would
        // fail for the wrong reason.
        KoneksiDB.exec("DELETE FROM AkunKas");
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K1', 'Kas Besar', '1000')");
        KoneksiDB.exec("UPDATE AkunKontak SET Kode = 'C1' WHERE Kode = 'C1x'");
        CfHutangInput d;
        d.AturTambah();
        isiLengkap(d);
        // The cases that change the database do it after the lookups, so the names are still in
        // the boxes and only the save itself can notice that the row is gone.
        k.ubah(d);
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        EXPECT_EQ(pesanTerakhir(), k.pesan);
        EXPECT_EQ(jumlahBaris("Hutang"), 0);
        EXPECT_EQ(jumlahBaris("CashFlow"), 1);
        // Both codes are asked for, because one case leaves the contact renamed; in each case its
        // balance must still be 200.
        EXPECT_EQ(teks("SELECT SaldoHutang FROM AkunKontak WHERE Kode IN ('C1', 'C1x')"), "200");
        EXPECT_EQ(saldo("K1"), k.saldoKas);
        EXPECT_TRUE(d.txtJumlah->isEnabled());
        EXPECT_TRUE(d.CmdSimpan->isEnabled());
        // In contrast to a stored debt, the list button stays usable and printing stays off.
        EXPECT_TRUE(d.CmdStatus->isEnabled());
        EXPECT_FALSE(d.CmdCetak->isEnabled());
    }
}

// An update must work from the difference between the stored and the new amount, and from the
// payments in the database, not from what the dialog loaded. The first part does one update with a
// payment made meanwhile; the second runs several amounts and statuses on the same debt.
TEST_F(CfHutangInputTest, UpdateAppliesTheDifferenceAndKeepsWhatHasBeenPaid)
{
    simpanBaru("1000");
    ASSERT_EQ(saldoHutang("C1"), "1200");
    ASSERT_EQ(saldo("K1"), "2000");

    CfHutangInput d;
    ASSERT_TRUE(d.AturEdit(kFaktur));
    EXPECT_EQ(d.txtDibayar->text(), "0");
    EXPECT_EQ(d.txtSisa->text(), "1000");
    EXPECT_EQ(d.txtStatus->currentText(), "Belum Dibayar");
    // When a debt is reopened, the box shows the balance without it, 1200 - 1000 = 200, and the
    // preview adds the amount again.
    EXPECT_EQ(d.TxtAkunKontakSaldoHutang->text(), "200");
    EXPECT_EQ(d.TxtAkunKontakSaldoHutangBaru->text(), "1200");
    EXPECT_FALSE(d.CmdSimpan->isVisibleTo(&d));
    EXPECT_TRUE(d.CmdSimpanEdit->isVisibleTo(&d));
    EXPECT_TRUE(d.txtFaktur->isReadOnly());

    // A payment of 300 is saved elsewhere while the dialog is open.
    KoneksiDB.exec("UPDATE Hutang SET Dibayar = '300', Sisa = '700', Status = 'Belum Lunas'");
    // The payment lowers both balances by 300: 1200 to 900 and 2000 to 1700. The open dialog still
    // shows 0 paid and 1000 open.
    KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = '900' WHERE Kode = 'C1'");
    KoneksiDB.exec("UPDATE AkunKas SET Saldo = '1700' WHERE Kode = 'K1'");

    d.txtJumlah->setText("1500");
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_EQ(jumlahBaris("Hutang"), 1);
    EXPECT_EQ(kolomHutang("Jumlah"), "1500");
    EXPECT_EQ(kolomHutang("Dibayar"), "300");
    // 1500 - 300 = 1200; the 0 paid that the dialog had loaded would give 1500.
    EXPECT_EQ(kolomHutang("Sisa"), "1200");
    EXPECT_EQ(kolomHutang("Status"), "Belum Lunas");
    // Only the difference of 500 moves each balance.
    EXPECT_EQ(saldoHutang("C1"), "1400");
    // 1700 + (1500 - 1000) = 2200. Adding the whole amount again would give 3200.
    EXPECT_EQ(saldo("K1"), "2200");
    // The balance before the debt: today's balance without the debt's old amount.
    EXPECT_EQ(kolomHutang("AkunKontakSaldoHutang"), "-100");
    // The same rule for both accounts: 900 - 1000 = -100 for the contact, which may go below zero,
    // and 1700 - 1000 = 700 for the cash account.
    EXPECT_EQ(kolomHutang("AkunKasSaldo"), "700");
    EXPECT_EQ(teks("SELECT KasMasuk FROM CashFlow WHERE Faktur = ?", {kFaktur}), "1500");
    // The journal row is rewritten in place, so there is still one.
    EXPECT_EQ(jumlahBaris("CashFlow"), 1);
    EXPECT_TRUE(terkunci(d));
    EXPECT_EQ(d.txtSisa->text(), "1200");
    EXPECT_EQ(d.txtStatus->currentText(), "Belum Lunas");
    // Pressed again: nothing accumulates.
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    EXPECT_EQ(saldoHutang("C1"), "1400");
    EXPECT_EQ(saldo("K1"), "2200");

    // One update: the amount and status typed, then the status and open amount that must be in the
    // table afterwards. An empty message stands for a save that went through.
    struct Kasus {
        QString jumlah;
        QString status;
        QString harapStatus;
        QString harapSisa;
        QString pesan;
    };
    const std::vector<Kasus> kasus{
        // Down to what has been paid: settled.
        {"300", "Belum Lunas", "Lunas", "0", ""},
        // A status from the user's own list stays.
        {"800", "Ditunda", "Ditunda", "500", ""},
        // A status the amounts give follows them, whatever the box said.
        {"800", "lunas", "Belum Lunas", "500", ""},
        // Below what has been paid: refused, nothing changes.
        {"299", "Belum Lunas", "Belum Lunas", "500",
         "Jumlah tidak boleh kurang dari yang sudah dibayar (300). Data tidak disimpan."},
    };
    // The cases run on one debt, each from what the one before stored: 1500 goes to 300, then to
    // 800, stays at 800, and the 299 is refused. So the order of the list matters, and the last
    // case expects the values of the third.
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.jumlah.toStdString() + " " + k.status.toStdString());
        platform::MessageScript::clear();
        CfHutangInput e;
        ASSERT_TRUE(e.AturEdit(kFaktur));
        e.txtJumlah->setText(k.jumlah);
        // The status "lunas" is recognised in lower case as one that the amounts decide: 800 - 300
        // leaves 500 open, so "Belum Lunas" is stored instead.
        e.txtStatus->setEditText(k.status);
        QTest::mouseClick(e.CmdSimpanEdit, Qt::LeftButton);
        EXPECT_EQ(pesanTerakhir(), k.pesan);
        EXPECT_EQ(kolomHutang("Status"), k.harapStatus);
        EXPECT_EQ(kolomHutang("Sisa"), k.harapSisa);
        EXPECT_EQ(kolomHutang("Dibayar"), "300");
        // Each balance follows the stored amount by its differences.
        EXPECT_EQ(Val(saldoHutang("C1")), 900 + Val(kolomHutang("Jumlah")) - 1000);
        // 900 and 1700 were the balances when the stored amount was 1000. An amount of 300
        // therefore gives 200 and 1000, and 800 gives 700 and 1500; after the refused 299 they
        // must still be those of 800.
        EXPECT_EQ(Val(saldo("K1")), 1700 + Val(kolomHutang("Jumlah")) - 1000);
    }
}

// The row disappears after the dialog has loaded it. The update must not insert it again, and must
// not move the balances for a debt that no longer exists.
TEST_F(CfHutangInputTest, UpdateOfARowGoneMeanwhileWritesNothing)
{
    simpanBaru();
    CfHutangInput d;
    ASSERT_TRUE(d.AturEdit(kFaktur));
    KoneksiDB.exec("DELETE FROM Hutang");
    d.txtJumlah->setText("10");
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    EXPECT_EQ(pesanTerakhir(), "Data " + kFaktur + " sudah tidak ada. Tidak ada yang disimpan.");
    EXPECT_EQ(jumlahBaris("Hutang"), 0);
    // Still the balances of the first save, 200 + 1500 and 1000 + 1500: the row was deleted
    // directly, without taking its amount back.
    EXPECT_EQ(saldoHutang("C1"), "1700");
    EXPECT_EQ(saldo("K1"), "2500");
}

// Prints the same saved debt under several layout names and compares each recorded document line
// by line, so an added, missing or moved line fails too.
TEST_F(CfHutangInputTest, PrintsTheWideAndTheNarrowReceiptLineByLine)
{
    HeaderNilai01 = "TOKO MAJU";
    // An empty header line is left out of the print, with no blank line in its place: "Jl.
    // Merdeka" follows "TOKO MAJU" directly.
    HeaderNilai02 = "";
    HeaderNilai03 = "Jl. Merdeka";
    HeaderNilai11 = "Terima kasih";
    CfHutangInput d;
    d.show();
    d.AturTambah();
    isiLengkap(d, "1250000");
    // Typed but not stored. The wide receipt prints the operator Kasir, while the narrow one
    // prints this text from the box.
    d.txtOperator->setEditText("Shift Pagi");
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    ASSERT_TRUE(terkunci(d));

    d.TxtCetak->setEditText("");  // no layout named: the wide receipt
    d.TxtFontSize->setEditText("9");
    QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
    EXPECT_EQ(d.focusWidget(), d.CmdBaru);
    ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
    const QStringList lebar = {
        "TOKO MAJU",
        "Jl. Merdeka",
        QString(100, '-'),
        "HUTANG",
        "Faktur = " + kFaktur,
        "Terima dari: C1  Budi",
        "Uang sejumlah: Rp. 1,250,000",
        "Terbilang: Satu Juta Dua Ratus Lima Puluh Ribu Rupiah",
        "Keterangan: Pinjaman <modal>",
        QString(100, '-'),
        "Dibayar ke: K1 Kas Besar",
        "Kamis,  05-03-2026",
        "Operator: Kasir",
        QString(100, '-'),
        "Cetak: Kamis, 05-03-2026 14:30",
        "Terima kasih",
    };
    EXPECT_EQ(platform::PrinterRecorder::documents()[0].lines(), lebar);
    EXPECT_EQ(platform::PrinterRecorder::documents()[0].texts[0].fontSize, 9);

    // The recorder keeps earlier documents; without this the count below would be 2.
    platform::PrinterRecorder::clear();
    d.TxtCetak->setEditText("Kecil58");
    QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
    ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
    // The label is padded so that the colon stands in column 20, then come four blanks and the
    // amount: "TotalSisa" has 9 letters and gets 20 - 1 - 9 = 10 blanks.
    const auto total = [](const QString& label, const QString& jumlah) {
        return label + QString(20 - 1 - label.size(), ' ') + ":" + QString(4, ' ') + AngkaStruk(jumlah);
    };
    // The narrow receipt lists the fields with the amount as stored, without grouping, and the
    // date as month/day/year: 3/5/2026 is 5 March.
    const QStringList sempit = {
        "TOKO MAJU",
        "Jl. Merdeka",
        "     ",
        "Hutang",
        "Faktur = " + kFaktur,
        "Tanggal = 3/5/2026",
        "Keterangan = Pinjaman <modal>",
        "Jumlah = 1250000",
        "Dibayar = 0",
        "Sisa = 1250000",
        "Status = Belum Dibayar",
        "Operator = Shift Pagi",
        QString(15, '-'),
        "AkunKontak:",
        "C1 - Budi",
        "AkunKas:",
        "K1 - Kas Besar",
        total("TotalJumlah", "1250000"),
        total("TotalDibayar", "0"),
        total("TotalSisa", "1250000"),
        "Terima kasih",
    };
    EXPECT_EQ(platform::PrinterRecorder::documents()[0].lines(), sempit);

    // "suratjalan": the title alone; "faktur": nothing.
    platform::PrinterRecorder::clear();
    d.TxtCetak->setEditText("SuratJalan");
    QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
    ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
    EXPECT_EQ(platform::PrinterRecorder::documents()[0].lines(), QStringList{QString(29, ' ') + "SURAT JALAN"});
    platform::PrinterRecorder::clear();
    d.TxtCetak->setEditText("faktur");
    QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
    EXPECT_TRUE(platform::PrinterRecorder::documents().isEmpty());
}

// A first dialog stores the choices and a second one reads them back, so the values must pass
// through the settings file.
TEST_F(CfHutangInputTest, PrintSettingsAreStoredUnderTheModulesKeys)
{
    {
        CfHutangInput d;
        EXPECT_EQ(d.TxtCetak->currentText(), "");
        d.TxtCetak->setCurrentIndex(0);
        // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so
        // the test emits it by hand.
        Q_EMIT d.TxtCetak->activated(0);
        d.TxtFontSize->setCurrentIndex(2);
        Q_EMIT d.TxtFontSize->activated(2);
    }
    EXPECT_EQ(BacaIni("CetakHutang"), "KECIL");
    EXPECT_EQ(BacaIni("FontSizeHutang"), "7");
    // Opened after the first dialog is gone; the boxes are filled without any call to AturTambah()
    // or AturEdit().
    CfHutangInput d;
    EXPECT_EQ(d.TxtCetak->currentText(), "KECIL");
    EXPECT_EQ(d.TxtFontSize->currentText(), "7");
}

// Checks the page written for the browser: the fields of the debt must be escaped, while the
// shop's header line is placed as it is and may hold markup.
TEST_F(CfHutangInputTest, RecordPageShowsTheStoredDebtWithItsPaymentsEscaped)
{
    HeaderNilai01 = "<b>TOKO</b>";
    simpanBaru();
    // The name is changed in the debt alone; contact C1 is still Budi. The page must show the name
    // kept with the debt, and its quote, ampersand and brackets try the escaping.
    KoneksiDB.exec("UPDATE Hutang SET Dibayar = '500', Sisa = '1000', Status = 'Belum Lunas', "
                   "AkunKontakNama = 'O''Neil & <Co>'");
    CfHutangInput d;
    ASSERT_TRUE(d.AturEdit(kFaktur));
    // Saved once without a change, after which the page button must be on.
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    ASSERT_TRUE(d.CmdCetakHTML->isEnabled());
    QTest::mouseClick(d.CmdCetakHTML, Qt::LeftButton);

    const QString halaman = path("htm/HutangInput.htm");
    ASSERT_EQ(platform::ShellRecorder::openedFiles(), QStringList{halaman});
    QFile f(halaman);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString isi = QString::fromUtf8(f.readAll());
    const QStringList baris = {
        "<br><strong><b>TOKO</b></strong>",
        "<strong>HUTANG</strong>",
        "<tr><td>Faktur</td><td>:</td><td>" + kFaktur + "</td></tr>",
        "<tr><td>Tanggal</td><td>:</td><td>3/5/2026</td></tr>",
        "<tr><td>Keterangan</td><td>:</td><td>Pinjaman &lt;modal&gt;</td></tr>",
        "<tr><td>Jumlah</td><td>:</td><td>1500</td></tr>",
        "<tr><td>Dibayar</td><td>:</td><td>500</td></tr>",
        "<tr><td>Sisa</td><td>:</td><td>1000</td></tr>",
        "<tr><td>Status</td><td>:</td><td>Belum Lunas</td></tr>",
        "<tr><td>Operator</td><td>:</td><td>Kasir</td></tr>",
        "<tr><td>AkunKontakKode</td><td>:</td><td>C1</td></tr>",
        "<tr><td>AkunKontakNama</td><td>:</td><td>O&#39;Neil &amp; &lt;Co&gt;</td></tr>",
        "<tr><td>AkunKontakSaldoHutang</td><td>:</td><td>200</td></tr>",
        "<tr><td>AkunKasSaldo</td><td>:</td><td>1000</td></tr>",
    };
    // Each search starts at the last line found, so lines in the wrong order are reported as
    // missing. After a miss the position stays, and the remaining lines are still checked.
    qsizetype dari = 0;
    for (const QString& b : baris) {
        const qsizetype i = isi.indexOf(b, dari);
        EXPECT_GE(i, 0) << "in order: " << b.toStdString();
        if (i >= 0)
            dari = i;
    }
    // No value used in this test holds an "@", so one found on the page would not come from the
    // debt's data.
    EXPECT_FALSE(isi.contains("@"));
    EXPECT_TRUE(QFile::exists(path("Template/HutangTemplate.htm")));
}

// The lists behind the two combos are tables made when their editor is first opened. The combos
// read them when they get the focus, and must never lose what the user has typed.
TEST_F(CfHutangInputTest, StatusAndOperatorListsShareOneEditorAndFillTheirCombosOnFocus)
{
    CfHutangInput d;
    d.show();
    // Sent straight to the combo, so the refill does not depend on the window really getting the
    // focus.
    QFocusEvent masuk(QEvent::FocusIn);
    ASSERT_FALSE(KoneksiDB.tableExists("HutangStatus"));
    // Before the list exists the combo stays empty and keeps its text.
    d.txtStatus->setEditText("Ditunda");
    QApplication::sendEvent(d.txtStatus, &masuk);
    EXPECT_EQ(d.txtStatus->count(), 0);
    EXPECT_EQ(d.txtStatus->currentText(), "Ditunda");

    QTest::mouseClick(d.CmdStatus, Qt::LeftButton);
    DaftarKategori* editor = d.editorDaftar();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), "CfHutangKategori");
    EXPECT_EQ(editor->windowTitle(), "HutangStatus");
    EXPECT_TRUE(KoneksiDB.tableExists("HutangStatus"));
    // The editor must not block the dialog while it is open.
    EXPECT_TRUE(d.isEnabled());
    // The same status twice, once with blanks around it, to see what editor and combo make of it:
    // the editor lists 3 rows, the combo offers it once and without the blanks.
    for (const char* kode : {"  Ditunda  ", "Sengketa", "Ditunda"}) {
        editor->TxtKode->setText(kode);
        QTest::mouseClick(editor->CmdTambah, Qt::LeftButton);
    }
    EXPECT_EQ(editor->LV1->rowCount(), 3);

    // The operator button shows the other list in the one editor.
    QPointer<DaftarKategori> statusEditor(editor);
    QTest::mouseClick(d.CmdOperator, Qt::LeftButton);
    // deleteLater() takes effect only when the event loop runs, so it is forced here. The old
    // editor may be deleted or just hidden; either is accepted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(statusEditor.isNull() || !statusEditor->isVisible());
    ASSERT_NE(d.editorDaftar(), nullptr);
    EXPECT_EQ(d.editorDaftar()->windowTitle(), "HutangOperator");
    EXPECT_TRUE(KoneksiDB.tableExists("HutangOperator"));

    // A text that is not in the list: the refill must bring in the two statuses and still leave
    // this one in the box.
    d.txtStatus->setEditText("Lain");
    QApplication::sendEvent(d.txtStatus, &masuk);
    QStringList daftar;
    for (int i = 0; i < d.txtStatus->count(); ++i)
        daftar << d.txtStatus->itemText(i);
    // Sorted first, so the check does not depend on the order in which the combo lists them.
    daftar.sort();
    EXPECT_EQ(daftar, (QStringList{"Ditunda", "Sengketa"}));
    EXPECT_EQ(d.txtStatus->currentText(), "Lain");
}

// One picker serves both frames: opened from the contact it fills the contact's code, opened from
// the cash account the other one. Setting the code runs the usual lookup, so name and balance
// follow without further calls.
TEST_F(CfHutangInputTest, PickerListsContactsWithTheirPayableBalanceAndFillsTheCodeBox)
{
    CfHutangInput d;
    d.show();
    QTest::mouseClick(d.FrameAkunKontak_->CmdCari, Qt::LeftButton);
    PickerTransaksi* p = d.picker();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->objectName(), "CfHutangCari");
    EXPECT_EQ(p->windowTitle(), "AkunKontak");
    QStringList kepala;
    for (int c = 0; c < p->LV1->columnCount(); ++c)
        kepala << p->LV1->headerText(c);
    EXPECT_EQ(kepala, (QStringList{"No", "Kode", "Nama", "Alamat", "Telpon", "SaldoHutang"}));
    ASSERT_EQ(p->LV1->rowCount(), 3);
    // The address is searched too.
    p->TxtCari->setText("melati");
    p->LakukanPencarian();
    ASSERT_EQ(p->LV1->rowCount(), 1);
    p->LV1->setCurrentRow(0);
    p->Pilih();
    EXPECT_EQ(d.TxtAkunKontakKode->text(), "C3");
    // The name arrives as plain text, with its quote, ampersand and brackets unchanged.
    EXPECT_EQ(d.TxtAkunKontakNama->text(), "O'Neil & <Co>");

    // Carries out the pending deletions before the second picker is opened and asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mouseClick(d.FrameAkunKas_->CmdCari, Qt::LeftButton);
    p = d.picker();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), "AkunKas");
    EXPECT_EQ(p->LV1->headerText(3), "Saldo");
    // Rows count from 0, so this is the second cash account, K2 with its balance of 50.
    p->LV1->setCurrentRow(1);
    p->Pilih();
    EXPECT_EQ(d.TxtAkunKasKode->text(), "K2");
    EXPECT_EQ(d.TxtAkunKasSaldo->text(), "50");
}

}  // namespace
