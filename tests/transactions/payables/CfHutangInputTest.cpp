/*
 * Runs the debt dialogs, payable and receivable, through the same checks by way of their buttons
 * and boxes, then compares the database, the messages, the printed lines and the HTML page. A
 * table of differences supplies the factories, names and cash sign, and the test parameter is an
 * index into it. A save touches the debt row, its CashFlow row, the contact's debt balance and the
 * cash balance, so most checks follow these together. The contact's balance grows with the debt in
 * both modules, while the cash moves by the sign. Tests start from contact C1 owing 200, K1 at
 * 1000 and K2 at 50.
 */
#include "transactions/DialogTransaksiFixture.h"

#include "core/BarisDimuat.h"
#include "transactions/pattern/FrameAkunKas.h"
#include "transactions/pattern/FrameAkunKontak.h"
#include "transactions/pattern/PickerTransaksi.h"
#include "transactions/pattern/DialogBayar.h"
#include "transactions/pattern/LayarTransaksi.h"
#include "transactions/payablepayments/ChBayarHutangInput.h"
#include "transactions/payables/CfHutang.h"
#include "transactions/payables/CfHutangInput.h"
#include "transactions/receivablecollections/ChBayarPiutangInput.h"
#include "transactions/receivables/CgPiutang.h"
#include "transactions/receivables/CgPiutangInput.h"

#include <QFocusEvent>
#include <QPointer>

namespace {

// The payable and the receivable dialogs are one pattern over two tables,
// with the cash going in (a payable) or out (a receivable): each check below
// runs for both.
struct KembarDialog {
    // Also the stem of other names the tests build: the balance column, the payment table, the
    // list tables, the settings keys and the page's file name.
    QString tabel;    // "Hutang"
    QString prefiks;  // "HUT-"
    QString nama;     // the dialog's name
    int tandaKas;     // +1: the cash account gains the amount
    // Makes a new dialog that the caller owns; the tests wrap it in a unique_ptr at once.
    std::function<DialogGerakHutang*()> buat;
    QString labelKontak;  // the full receipt's contact and cash-account labels
    QString labelKas;
    bool alamatHanyaBaca;  // the contact's address comes from the lookup only
    bool daftarTampil;     // the status and operator rows are shown
    bool updateSamaSimpan; // "Update" checks what "Simpan" checks
    // The payment dialog and the list screen of the debt.
    std::function<DialogBayar*()> buatBayar;
    // The three factories return base class pointers, so one test body can work with either
    // module's dialogs and screen.
    std::function<LayarTransaksi*()> buatLayar;
};

// The position matters: index 0 is the payable and 1 the receivable, matching the values given to
// INSTANTIATE_TEST_SUITE_P. A further row is not tested until its index is added there.
const KembarDialog kKembarDialog[] = {
    {"Hutang", "HUT-", "CfHutangInput", +1, [] { return new CfHutangInput(); }, "Terima dari: ", "Dibayar ke: ",
     false, true, true, [] { return new ChBayarHutangInput(); }, [] { return new CfHutang(); }},
    {"Piutang", "PIU-", "CgPiutangInput", -1, [] { return new CgPiutangInput(); }, "Dibayar kepada: ",
     "Dibayar dari: ", true, false, false, [] { return new ChBayarPiutangInput(); }, [] { return new CgPiutang(); }},
};

// Helpers here are static and read the current parameter through k(), so they work only while a
// parameterised test is running.
class DialogHutangTest : public DialogTransaksiFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // The base SetUp must come first, since these updates need its contacts. The column
        // depends on the module, which is why the shared fixture cannot set it.
        DialogTransaksiFixture::SetUp();
        KoneksiDB.exec("UPDATE AkunKontak SET " + saldoKontak() + " = '200' WHERE Kode = 'C1'");
        // NULL and not 0: one test needs a contact whose balance box stays empty, in the preview
        // and in the fuller check of "Update".
        KoneksiDB.exec("UPDATE AkunKontak SET " + saldoKontak() + " = NULL WHERE Kode = 'C2'");
    }
    static const KembarDialog& k() { return kKembarDialog[GetParam()]; }
    // Lets one expression serve both directions. With 1500 on K1, 1000 + t() * 1500 is 2500 for
    // the payable and -500 for the receivable.
    static int t() { return k().tandaKas; }
    // The number the first "Auto" draws.
    static QString kFaktur() { return k().prefiks + "202603051430-0001"; }
    // The contact's debt balance column ("SaldoHutang").
    static QString saldoKontak() { return "Saldo" + k().tabel; }
    static std::unique_ptr<DialogGerakHutang> buat() { return std::unique_ptr<DialogGerakHutang>(k().buat()); }

    // Setting the two codes triggers the lookups that fill names and balances, so those boxes are
    // not set here. The number is not set either: call AturTambah first. When the function itself
    // is handed to simpanUntukCetak, the default amount does not go with it.
    static void isiLengkap(DialogGerakHutang& d, const QString& jumlah = QStringLiteral("1500"))
    {
        d.txtKeterangan->setPlainText(QStringLiteral("Pinjaman <modal>"));
        d.txtJumlah->setText(jumlah);
        d.TxtAkunKontakKode->setText(QStringLiteral("C1"));
        d.TxtAkunKasKode->setText(QStringLiteral("K1"));
    }
    static QString saldoHutang(const QString& kode)
    {
        return teks(QStringLiteral("SELECT %1 FROM AkunKontak WHERE Kode = ?").arg(saldoKontak()), {kode});
    }
    // Reads from the debt with the first drawn number, so it fits tests that store a single debt.
    // The column name is put into the text and the number is bound.
    static QString kolomHutang(const QString& kolom)
    {
        return teks(QStringLiteral("SELECT %1 FROM %2 WHERE Faktur = ?").arg(kolom, k().tabel), {kFaktur()});
    }
    // The state after a stored save: entry and "Simpan" are off and both print buttons are on.
    // CmdOperator and CmdSimpanEdit are not looked at here.
    static bool terkunci(DialogGerakHutang& d)
    {
        return !d.txtJumlah->isEnabled() && !d.txtFaktur->isEnabled() && !d.TxtAkunKontakKode->isEnabled() &&
               !d.txtStatus->isEnabled() && !d.CmdStatus->isEnabled() && !d.CmdSimpan->isEnabled() &&
               d.CmdCetak->isEnabled() && d.CmdCetakHTML->isEnabled();
    }
    // A new debt saved through the dialog.
    static void simpanBaru(const QString& jumlah = QStringLiteral("1500"))
    {
        // The dialog lives only in this helper, so tests open the stored debt in a fresh one. The
        // debt gets the number kFaktur() expects only if no other was drawn before. A failed
        // ASSERT leaves this helper but not the calling test.
        auto dp = buat();
        DialogGerakHutang& d = *dp;
        d.AturTambah();
        isiLengkap(d, jumlah);
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
        ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    }
};

INSTANTIATE_TEST_SUITE_P(HutangPiutang, DialogHutangTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                             // Names the runs after the table, so a failure report shows Hutang or
                             // Piutang instead of an index.
                             return kKembarDialog[i.param].tabel.toStdString();
                         });

TEST_P(DialogHutangTest, ContactAndCashFramesShowTheBalancesAndPreviewTheMove)
{
    auto dp = buat();
    DialogGerakHutang& d = *dp;
    EXPECT_EQ(d.windowTitle(), k().tabel);
    EXPECT_EQ(d.objectName(), k().nama);
    EXPECT_EQ(d.TxtAkunKontakSaldo->objectName(), "TxtAkunKontak" + saldoKontak());
    EXPECT_EQ(d.TxtAkunKontakSaldoBaru->objectName(), "TxtAkunKontak" + saldoKontak() + "Baru");
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->objectName(), "TxtAkunKasSaldoBaru");
    // The name and both balances are filled by the lookups, never typed.
    for (QLineEdit* e : {d.TxtAkunKontakNama, d.TxtAkunKontakSaldo, d.TxtAkunKontakSaldoBaru,
                         d.TxtAkunKasNama, d.TxtAkunKasSaldo, d.TxtAkunKasSaldoBaru})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    // Address and phone can be typed for a payable; for a receivable they come from the lookup
    // alone.
    EXPECT_EQ(d.TxtAkunKontakAlamat->isReadOnly(), k().alamatHanyaBaca);
    EXPECT_EQ(d.TxtAkunKontakTelpon->isReadOnly(), k().alamatHanyaBaca);
    // Paid and open amounts ride along hidden; status, operator and their
    // lists are shown in one module only.
    EXPECT_FALSE(d.txtDibayar->isVisibleTo(&d));
    // isVisibleTo asks whether the widget would show if the dialog were shown, so this works
    // although the dialog never is.
    EXPECT_FALSE(d.UanglblSisa->isVisibleTo(&d));
    for (QWidget* w : std::initializer_list<QWidget*>{d.txtStatus, d.CmdStatus, d.txtOperator, d.CmdOperator})
        EXPECT_EQ(w->isVisibleTo(&d), k().daftarTampil) << w->objectName().toStdString();
    // An empty amount gives a blank label, unlike text that is no number, which gives "0" further
    // down.
    EXPECT_EQ(d.UanglblJumlah->text(), " ");

    // Amount first, then the codes: every change recomputes both previews.
    d.txtJumlah->setText("300");
    // With no contact chosen the old balance counts as 0, so the preview is the amount, 300.
    EXPECT_EQ(d.TxtAkunKontakSaldoBaru->text(), "300");
    d.TxtAkunKontakKode->setText(" C1 ");
    EXPECT_EQ(d.TxtAkunKontakNama->text(), "Budi");
    EXPECT_EQ(d.TxtAkunKontakAlamat->text(), "Jl. Mawar 1");
    EXPECT_EQ(d.TxtAkunKontakTelpon->text(), "0812");
    EXPECT_EQ(d.TxtAkunKontakSaldo->text(), "200");
    // 200 + 300. The spaces around the code do not stop the lookup from finding C1.
    EXPECT_EQ(d.TxtAkunKontakSaldoBaru->text(), "500");
    d.TxtAkunKasKode->setText("K2");
    EXPECT_EQ(d.TxtAkunKasSaldo->text(), "50");
    // 50 + 300 = 350 for the payable and 50 - 300 = -250 for the receivable; the preview may go
    // below zero.
    EXPECT_EQ(Val(d.TxtAkunKasSaldoBaru->text()), 50 + t() * 300);
    // A contact without a debt balance previews the amount alone.
    d.TxtAkunKontakKode->setText("C2");
    EXPECT_EQ(d.TxtAkunKontakSaldo->text(), "");
    EXPECT_EQ(d.TxtAkunKontakSaldoBaru->text(), "300");
    d.TxtAkunKontakKode->setText("C1");
    d.txtJumlah->setText("-50");
    // A negative amount is previewed like any other: 200 - 50 = 150 for the contact, and on K2 0
    // for the payable or 100 for the receivable.
    EXPECT_EQ(d.TxtAkunKontakSaldoBaru->text(), "150");
    EXPECT_EQ(Val(d.TxtAkunKasSaldoBaru->text()), 50 - t() * 50);
    EXPECT_EQ(d.UanglblJumlah->text(), "-50");

    // The hidden amounts have their money labels too.
    d.txtDibayar->setText("1250000");
    d.txtSisa->setText("abc");
    EXPECT_EQ(d.UanglblDibayar->text(), "1,250,000");
    EXPECT_EQ(d.UanglblSisa->text(), "0");
}

TEST_P(DialogHutangTest, SimpanStoresAnUnpaidDebtItsJournalRowAndMovesBothBalancesFromTheDatabase)
{
    auto dp = buat();
    DialogGerakHutang& d = *dp;
    d.AturTambah();
    EXPECT_EQ(d.txtFaktur->text(), kFaktur());
    // The setting holds the prefix without its dash, such as HUT.
    EXPECT_EQ(BacaIni(k().tabel + "Faktur"), k().prefiks.left(3));
    isiLengkap(d);
    d.txtStatus->setEditText("Lunas");        // a status chosen in add mode is not stored
    d.txtOperator->setEditText("Shift Pagi");  // nor the operator box
    d.TxtAkunKontakAlamat->setText("Jl. Baru 9");
    // The previews as the user sees them, 200 + 1500 for the contact. They are checked before the
    // balances are changed so that the stored results below can be told apart from them.
    ASSERT_EQ(d.TxtAkunKontakSaldoBaru->text(), "1700");
    ASSERT_EQ(Val(d.TxtAkunKasSaldoBaru->text()), 1000 + t() * 1500);
    // Another program moves both balances after the previews.
    KoneksiDB.exec("UPDATE AkunKontak SET " + saldoKontak() + " = '900' WHERE Kode = 'C1'");
    // From here the previews are out of date. A save that wrote them back would give the contact
    // 1700; one that reads the database again gives 900 + 1500 = 2400.
    KoneksiDB.exec("UPDATE AkunKas SET Saldo = '4000' WHERE Kode = 'K1'");
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();

    // The row must hold the balances from just before the save, 900 and 4000, and the address as
    // typed in the dialog. A new debt always starts with nothing paid: Dibayar 0, Sisa equal to
    // Jumlah, status "Belum Dibayar".
    const db::RecordSet rs = KoneksiDB.query("SELECT * FROM " + k().tabel);
    ASSERT_EQ(rs.count(), 1);
    const QList<QPair<QString, QString>> harapBaris = {
        {"Faktur", kFaktur()},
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
        {"AkunKontak" + saldoKontak(), "900"},
        {"AkunKasKode", "K1"},
        {"AkunKasNama", "Kas Besar"},
        {"AkunKasSaldo", "4000"},
    };
    for (const auto& [kolom, nilai] : harapBaris)
        EXPECT_EQ(rs.text(kolom), nilai) << kolom.toStdString();

    const db::RecordSet jurnal = KoneksiDB.query("SELECT * FROM CashFlow");
    // One journal row, with the amount on the side given by the cash sign; the other side reads as
    // empty text and not as 0.
    ASSERT_EQ(jurnal.count(), 1);
    const QList<QPair<QString, QString>> harapJurnal = {
        {"Faktur", kFaktur()},         {"Tanggal", "2026-03-05 00:00:00"}, {"Keterangan", "Pinjaman <modal>"},
        {"KasMasuk", t() > 0 ? "1500" : ""},  {"KasKeluar", t() > 0 ? "" : "1500"},
        {"PihakKode", "C1"},          {"PihakNama", "Budi"},       {"Kategori", k().tabel},
        {"AkunKasKode", "K1"},        {"AkunKasNama", "Kas Besar"}, {"Arah", t() > 0 ? "KasMasuk" : "KasKeluar"},
        {"Operator", "Kasir"},
    };
    for (const auto& [kolom, nilai] : harapJurnal)
        EXPECT_EQ(jurnal.text(kolom), nilai) << kolom.toStdString();

    EXPECT_EQ(saldoHutang("C1"), "2400");
    // 5500 for the payable and 2500 for the receivable.
    EXPECT_EQ(Val(saldo("K1")), 4000 + t() * 1500);
    // The contact's own address is not touched.
    EXPECT_EQ(teks("SELECT Alamat FROM AkunKontak WHERE Kode = 'C1'"), "Jl. Mawar 1");

    // Locked; the boxes show what was stored.
    EXPECT_TRUE(terkunci(d));
    EXPECT_FALSE(d.CmdOperator->isEnabled());
    // The old balance box was 200 before the press. It now shows the 900 read during the save, so
    // that the two boxes and the amount agree again.
    EXPECT_EQ(d.TxtAkunKontakSaldo->text(), "900");
    EXPECT_EQ(d.TxtAkunKontakSaldoBaru->text(), "2400");
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), saldo("K1"));
    EXPECT_EQ(d.txtDibayar->text(), "0");
    EXPECT_EQ(d.txtSisa->text(), "1500");
    EXPECT_EQ(d.UanglblSisa->text(), "1,500");
    EXPECT_EQ(d.txtStatus->currentText(), "Belum Dibayar");

    // "Baru": empty, unlocked, the next number drawn; the list buttons stay
    // locked.
    QTest::mouseClick(d.CmdBaru, Qt::LeftButton);
    EXPECT_EQ(d.txtFaktur->text(), k().prefiks + "202603051430-0002");
    EXPECT_EQ(d.txtSisa->text(), "");
    EXPECT_EQ(d.txtStatus->currentText(), "");
    // With amount and contact both empty the preview is 0 and not blank.
    EXPECT_EQ(d.TxtAkunKontakSaldoBaru->text(), "0");
    EXPECT_TRUE(d.txtStatus->isEnabled());
    EXPECT_FALSE(d.CmdStatus->isEnabled());
    EXPECT_TRUE(d.CmdSimpan->isEnabled());
    EXPECT_FALSE(d.CmdCetak->isEnabled());
    EXPECT_FALSE(d.CmdCetakHTML->isEnabled());
    // The number is already drawn, so the first thing asked for is the description. This also
    // shows that the new entry starts empty.
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    EXPECT_EQ(pesanTerakhir(), "Isikan Keterangan");
}

TEST_P(DialogHutangTest, ChecksRunInOrderOneMessagePerPressForBothCommands)
{
    // An account that is found by its code and has a name but no balance. "Simpan" has nothing
    // against it; the fuller "Update" asks for the balance.
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K3', 'Kas Kosong', NULL)");
    // One step of a walk through a single dialog: a change, and the box that each kind of check
    // asks for next.
    struct Langkah {
        std::function<void(DialogGerakHutang&)> ubah;
        QString simpan;   // the message of "Simpan"; empty: it would save, not pressed
        QString lengkap;  // the message of the fuller "Update"
    };
    // Each step fills what the message before it asked for.
    const QString saldoBox = "AkunKontak" + saldoKontak();
    // The order is the order of the checks, and the changes add up, so a step cannot be moved or
    // left out alone. A description of one space counts as filled, since the next message is about
    // the amount.
    const std::vector<Langkah> langkah = {
        {[](DialogGerakHutang&) {}, "Faktur", "Faktur"},
        {[](DialogGerakHutang& d) { d.txtFaktur->setText("X-1"); }, "Keterangan", "Keterangan"},
        {[](DialogGerakHutang& d) { d.txtKeterangan->setPlainText(" "); }, "Jumlah", "Jumlah"},
        {[](DialogGerakHutang& d) { d.txtJumlah->setText("10"); }, "AkunKontakKode", "AkunKontakKode"},
        // A code that names no contact leaves the name empty.
        {[](DialogGerakHutang& d) { d.TxtAkunKontakKode->setText("C9"); }, "AkunKontakNama", "AkunKontakNama"},
        // C2 has no address and no debt balance.
        {[](DialogGerakHutang& d) { d.TxtAkunKontakKode->setText("C2"); }, "AkunKasKode", "AkunKontakAlamat"},
        {[](DialogGerakHutang& d) {
             // The address is filled and the phone emptied in one step, so the phone is the next
             // gap whatever the lookup had put there.
             d.TxtAkunKontakAlamat->setText("Jl. X");
             d.TxtAkunKontakTelpon->clear();
         },
         "AkunKasKode", "AkunKontakTelpon"},
        {[](DialogGerakHutang& d) { d.TxtAkunKontakTelpon->setText("0813"); }, "AkunKasKode", saldoBox},
        {[](DialogGerakHutang& d) { d.TxtAkunKontakSaldo->setText("0"); }, "AkunKasKode", "AkunKasKode"},
        {[](DialogGerakHutang& d) { d.TxtAkunKasKode->setText("K9"); }, "AkunKasNama", "AkunKasNama"},
        {[](DialogGerakHutang& d) { d.TxtAkunKasKode->setText("K3"); }, "", "AkunKasSaldo"},
    };
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "Update" : "Simpan");
        // Only the receivable's "Update" asks for address, phone and the balances. The payable's
        // "Update" uses the same messages as "Simpan".
        const bool lengkap = edit && !k().updateSamaSimpan;
        auto dp = buat();
        DialogGerakHutang& d = *dp;
        d.show();
        for (const Langkah& l : langkah) {
            const QString kolom = lengkap ? l.lengkap : l.simpan;
            // An empty entry means that all checks would pass. The loop ends there because the
            // press would go on to save, and this test expects an empty table.
            if (kolom.isEmpty())
                break;
            // Cleared for each step, so the count of one below belongs to this press alone and not
            // to the earlier ones.
            platform::MessageScript::clear();
            l.ubah(d);
            // "Update" is pressed without AturEdit having loaded a row. The messages still name
            // empty boxes, so these checks run before the row is looked for.
            QTest::mouseClick(edit ? d.CmdSimpanEdit : d.CmdSimpan, Qt::LeftButton);
            ASSERT_EQ(platform::MessageScript::shown().size(), 1);
            EXPECT_EQ(pesanTerakhir(), "Isikan " + kolom);
            EXPECT_EQ(platform::MessageScript::shown().at(0).title, "");
            // The box named in the message also gets the focus, so the user can type at once.
            // kotakKolom finds the box by its column name.
            EXPECT_EQ(d.focusWidget(), d.kotakKolom(kolom)) << kolom.toStdString();
        }
        EXPECT_EQ(jumlahBaris(k().tabel), 0);
        EXPECT_TRUE(d.CmdSimpan->isEnabled());
    }
}

TEST_P(DialogHutangTest, ARefusedSaveStoresAndMovesNothingAndStaysEditable)
{
    // A journal row without a debt behind it, so the number is taken in CashFlow while the debt
    // table itself has no such row.
    KoneksiDB.exec("INSERT INTO CashFlow (Faktur, KasMasuk) VALUES ('HUT-JURNAL', '5')");
    struct Kasus {
        const char* nama;
        std::function<void(DialogGerakHutang&)> ubah;
        QString pesan;
        QString saldoKas;  // K1's balance afterwards ("" when the test removed it)
    };
    // The first two cases are faults in what was typed; the last two change the register after the
    // boxes were filled, which only a check made during the save itself can notice.
    const Kasus kasus[] = {
        {"amount with grouping dots", [](DialogGerakHutang& d) { d.txtJumlah->setText("1.500.000"); },
         "Jumlah harus berupa angka, tanpa titik atau koma pemisah ribuan.", "1000"},
        {"number already journalled", [](DialogGerakHutang& d) { d.txtFaktur->setText("HUT-JURNAL"); },
         "Nomor HUT-JURNAL sudah dipakai di CashFlow. Klik Auto untuk nomor baru.", "1000"},
        {"contact gone after the lookup",
         [](DialogGerakHutang&) { KoneksiDB.exec("UPDATE AkunKontak SET Kode = 'C1x' WHERE Kode = 'C1'"); },
         "AkunKontak dengan kode \"C1\" tidak ada. Data tidak disimpan.", "1000"},
        // The contact is moved first inside the save: it is rolled back too.
        {"cash account gone after the lookup",
         [](DialogGerakHutang&) { KoneksiDB.exec("DELETE FROM AkunKas WHERE Kode = 'K1'"); },
         "AkunKas dengan kode \"K1\" tidak ada. Data tidak disimpan.", ""},
    };
    for (const Kasus& c : kasus) {
        SCOPED_TRACE(c.nama);
        platform::MessageScript::clear();
        // Undoes what the previous case did to the register, a removed K1 or a renamed C1, so that
        // the cases do not depend on each other.
        KoneksiDB.exec("DELETE FROM AkunKas");
        isiKasBesar();
        KoneksiDB.exec("UPDATE AkunKontak SET Kode = 'C1' WHERE Kode = 'C1x'");
        auto dp = buat();
        DialogGerakHutang& d = *dp;
        d.AturTambah();
        isiLengkap(d);
        // Runs after isiLengkap, so the lookups have already succeeded and the dialog still shows
        // a valid contact and account.
        c.ubah(d);
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        EXPECT_EQ(pesanTerakhir(), c.pesan);
        EXPECT_EQ(jumlahBaris(k().tabel), 0);
        EXPECT_EQ(jumlahBaris("CashFlow"), 1);
        // Both codes are searched because one case leaves the contact renamed. Its balance must
        // still be the 200 from SetUp.
        EXPECT_EQ(teks("SELECT " + saldoKontak() + " FROM AkunKontak WHERE Kode IN ('C1', 'C1x')"), "200");
        EXPECT_EQ(saldo("K1"), c.saldoKas);
        EXPECT_TRUE(d.txtJumlah->isEnabled());
        EXPECT_TRUE(d.CmdSimpan->isEnabled());
        EXPECT_FALSE(d.CmdCetak->isEnabled());
    }
}

TEST_P(DialogHutangTest, UpdateAppliesTheDifferenceAndKeepsWhatHasBeenPaid)
{
    // The contact goes to 200 + 1000 = 1200, and K1 to 2000 for the payable or 0 for the
    // receivable.
    simpanBaru("1000");
    ASSERT_EQ(saldoHutang("C1"), "1200");
    ASSERT_EQ(Val(saldo("K1")), 1000 + t() * 1000);

    auto dp = buat();
    DialogGerakHutang& d = *dp;
    ASSERT_TRUE(d.AturEdit(kFaktur()));
    EXPECT_EQ(d.txtDibayar->text(), "0");
    EXPECT_EQ(d.txtSisa->text(), "1000");
    EXPECT_EQ(d.txtStatus->currentText(), "Belum Dibayar");
    // For a stored debt the first box shows the balance without it, 200, and the preview adds the
    // 1000 again. Showing 1200 as the old balance would count the debt twice.
    EXPECT_EQ(d.TxtAkunKontakSaldo->text(), "200");
    EXPECT_EQ(d.TxtAkunKontakSaldoBaru->text(), "1200");
    EXPECT_FALSE(d.CmdSimpan->isVisibleTo(&d));
    EXPECT_TRUE(d.CmdSimpanEdit->isVisibleTo(&d));
    EXPECT_TRUE(d.txtFaktur->isReadOnly());

    // A payment of 300 is saved elsewhere while the dialog is open; the
    // cash moves against the debt's own direction.
    const double kasBayar = 1000 + t() * 1000 - t() * 300;
    // Written directly to the three places a payment changes, without a payment row or a journal
    // row. The contact drops to 1200 - 300 = 900, and K1 becomes 1700 for the payable or 300 for
    // the receivable.
    KoneksiDB.exec("UPDATE " + k().tabel + " SET Dibayar = '300', Sisa = '700', Status = 'Belum Lunas'");
    KoneksiDB.exec("UPDATE AkunKontak SET " + saldoKontak() + " = '900' WHERE Kode = 'C1'");
    KoneksiDB.exec("UPDATE AkunKas SET Saldo = ? WHERE Kode = 'K1'", {AngkaPolos(kasBayar)});

    // The dialog has not seen that payment: its Update is refused and stores
    // nothing. Opened again, it has.
    d.txtJumlah->setText("1500");
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_EQ(pesanTerakhir(), PesanBarisBerubah());
    EXPECT_EQ(kolomHutang("Jumlah"), "1000");
    EXPECT_EQ(kolomHutang("Dibayar"), "300");
    EXPECT_EQ(saldoHutang("C1"), "900");
    platform::MessageScript::clear();
    // AturEdit on the same dialog loads the row again. From then on the payment counts as seen and
    // the same change is accepted.
    ASSERT_TRUE(d.AturEdit(kFaktur()));
    EXPECT_EQ(d.txtDibayar->text(), "300");

    d.txtJumlah->setText("1500");
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_EQ(jumlahBaris(k().tabel), 1);
    EXPECT_EQ(kolomHutang("Jumlah"), "1500");
    EXPECT_EQ(kolomHutang("Dibayar"), "300");
    // Sisa is worked out from the new amount and what is paid: 1500 - 300 = 1200. Dibayar itself
    // is not changed by an update.
    EXPECT_EQ(kolomHutang("Sisa"), "1200");
    EXPECT_EQ(kolomHutang("Status"), "Belum Lunas");
    // Only the difference of 500 moves each balance.
    EXPECT_EQ(saldoHutang("C1"), "1400");
    // The contact goes from 900 to 1400, and K1 from 1700 to 2200 for the payable or from 300 to
    // -200 for the receivable.
    EXPECT_EQ(Val(saldo("K1")), kasBayar + t() * 500);
    // The balance before the debt: today's balance without the debt's old amount.
    EXPECT_EQ(kolomHutang("AkunKontak" + saldoKontak()), "-100");
    // 1700 - 1000 = 700 for the payable and 300 + 1000 = 1300 for the receivable.
    EXPECT_EQ(Val(kolomHutang("AkunKasSaldo")), kasBayar - t() * 1000);
    EXPECT_EQ(teks(QStringLiteral("SELECT %1 FROM CashFlow WHERE Faktur = ?").arg(t() > 0 ? "KasMasuk" : "KasKeluar"),
                   {kFaktur()}),
              "1500");
    EXPECT_EQ(jumlahBaris("CashFlow"), 1);
    EXPECT_TRUE(terkunci(d));
    EXPECT_EQ(d.txtSisa->text(), "1200");
    EXPECT_EQ(d.txtStatus->currentText(), "Belum Lunas");
    // Pressed again: nothing accumulates.
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    // The second press compares 1500 with the 1500 now stored, so the difference is 0.
    EXPECT_EQ(saldoHutang("C1"), "1400");
    EXPECT_EQ(Val(saldo("K1")), kasBayar + t() * 500);

    struct Kasus {
        QString jumlah;
        QString status;
        QString harapStatus;
        QString harapSisa;
        QString pesan;
    };
    // The cases run one after another on the same debt, starting at 1500 with 300 paid. The
    // refused ones at the end expect the status and rest left by the save before them, 800 - 300 =
    // 500, so the order matters.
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
        // A cent below: what has been paid shows the cents that make it larger.
        {"299.99", "Belum Lunas", "Belum Lunas", "500",
         "Jumlah tidak boleh kurang dari yang sudah dibayar (300.00). Data tidak disimpan."},
    };
    for (const Kasus& c : kasus) {
        SCOPED_TRACE(c.jumlah.toStdString() + " " + c.status.toStdString());
        platform::MessageScript::clear();
        // A fresh dialog for each case loads the row as the previous case left it; a dialog opened
        // earlier would be refused as out of date.
        auto ep = buat();
        DialogGerakHutang& e = *ep;
        ASSERT_TRUE(e.AturEdit(kFaktur()));
        e.txtJumlah->setText(c.jumlah);
        e.txtStatus->setEditText(c.status);
        QTest::mouseClick(e.CmdSimpanEdit, Qt::LeftButton);
        // With nothing shown since the clear the last message is empty, which is how the accepted
        // cases state that they went through.
        EXPECT_EQ(pesanTerakhir(), c.pesan);
        EXPECT_EQ(kolomHutang("Status"), c.harapStatus);
        EXPECT_EQ(kolomHutang("Sisa"), c.harapSisa);
        EXPECT_EQ(kolomHutang("Dibayar"), "300");
        // Each balance follows the stored amount by its differences.
        EXPECT_EQ(Val(saldoHutang("C1")), 900 + Val(kolomHutang("Jumlah")) - 1000);
        // At 300, for example, the contact is back at 900 + 300 - 1000 = 200 and K1 is at 1000 in
        // both modules, as before the debt.
        EXPECT_EQ(Val(saldo("K1")), kasBayar + t() * (Val(kolomHutang("Jumlah")) - 1000));
    }
}

TEST_P(DialogHutangTest, ADebtWithPaymentsKeepsItsContactAndCannotBeDeleted)
{
    // Gives C3 a known starting balance for the move of the debt at the end of the test.
    KoneksiDB.exec("UPDATE AkunKontak SET " + saldoKontak() + " = '0' WHERE Kode = 'C3'");
    simpanBaru("1000");
    {
        // A real payment made through the payment dialog, so that a row exists in the payment
        // table. The number of the debt is set before AturTambah, and the dialog is gone before
        // the debt is opened for editing.
        std::unique_ptr<DialogBayar> b(k().buatBayar());
        b->TxtTagihanFaktur->setText(kFaktur());
        b->AturTambah();
        b->TxtAkunKasKode->setText("K1");
        b->txtKeterangan->setPlainText("Cicilan");
        b->txtJumlah->setText("400");
        QTest::mouseClick(b->CmdSimpan, Qt::LeftButton);
        ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    }
    // The payment moved the cash the other way.
    ASSERT_EQ(saldoHutang("C1"), "800");
    // 1000 + 1000 - 400 = 1600 for the payable, 1000 - 1000 + 400 = 400 for the receivable. The
    // contact is at 200 + 1000 - 400 = 800.
    ASSERT_EQ(Val(saldo("K1")), 1000 + t() * 600);
    const QString bayar = teks("SELECT Faktur FROM Bayar" + k().tabel);
    // Joins all that a refused change must leave alone into one text, so a single comparison
    // covers it. coalesce is needed because joining with NULL in SQL gives NULL, which would hide
    // the whole journal row.
    auto keadaan = [&] {
        return QStringList{saldoHutang("C1"), saldoHutang("C3"), saldo("K1"), saldo("K2"), kolomHutang("AkunKontakKode"),
                           kolomHutang("Jumlah"), kolomHutang("Sisa"),
                           gabungKolom("SELECT Faktur || '=' || AkunKasKode || '/' || coalesce(KasMasuk, '') || "
                                       "'/' || coalesce(KasKeluar, '') FROM CashFlow ORDER BY rowid")}
            .join(" | ");
    };
    const QString awal = keadaan();

    // Another contact: refused, the dialog stays editable, nothing moves.
    auto dp = buat();
    DialogGerakHutang& d = *dp;
    ASSERT_TRUE(d.AturEdit(kFaktur()));
    d.TxtAkunKontakKode->setText("C3");
    platform::MessageScript::clear();
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    // The placeholder %1 stands twice in the text and arg fills both with the table name.
    EXPECT_EQ(pesanTerakhir(), QStringLiteral("Kontak %1 %2 tidak dapat diganti: sudah ada 1 pembayaran (Bayar%1). "
                                              "Data tidak disimpan.")
                                   .arg(k().tabel, kFaktur()));
    EXPECT_EQ(keadaan(), awal);
    EXPECT_TRUE(d.CmdSimpanEdit->isEnabled());
    EXPECT_TRUE(d.TxtAkunKontakKode->isEnabled());

    // The same contact written otherwise is the same contact; the amount, the
    // description and the cash account may change. Only the debt's own cash
    // movement goes to the other account: the payment's stays on K1.
    d.TxtAkunKontakKode->setText(" c1 ");
    d.txtJumlah->setText("1200");
    d.txtKeterangan->setPlainText("Pinjaman ditambah");
    d.TxtAkunKasKode->setText("K2");
    platform::MessageScript::clear();
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    // The difference of 200 on top of 800.
    EXPECT_EQ(saldoHutang("C1"), "1000");
    // K1 loses the debt's old 1000 but keeps the payment: 600 for the payable, 1400 for the
    // receivable. K2 takes the new amount in full, giving 1250 or -1150.
    EXPECT_EQ(Val(saldo("K1")), 1000 - t() * 400);
    EXPECT_EQ(Val(saldo("K2")), 50 + t() * 1200);
    EXPECT_EQ(kolomHutang("Sisa"), "800");
    EXPECT_EQ(teks("SELECT AkunKasKode FROM CashFlow WHERE Faktur = ?", {kFaktur()}), "K2");
    EXPECT_EQ(teks("SELECT AkunKasKode FROM CashFlow WHERE Faktur = ?", {bayar}), "K1");
    EXPECT_EQ(teks("SELECT AkunKasKode FROM Bayar" + k().tabel), "K1");

    // Deleting it from the list is refused before any question.
    const QString sebelumHapus = keadaan();
    std::unique_ptr<LayarTransaksi> l(k().buatLayar());
    // The row is found by its number in column 1 rather than by position, since the delete button
    // works on the current row.
    l->LV1->setCurrentRow(static_cast<int>(kolom(l->LV1, 1).indexOf(kFaktur())));
    platform::MessageScript::clear();
    // A Yes is kept ready so that a question, if one came, would be answered and the deletion
    // would go ahead. The single message below shows that none was asked.
    platform::MessageScript::answer(platform::MsgAnswer::Yes);
    l->CmdHapus->click();
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_EQ(pesanTerakhir(), QStringLiteral("%1 %2 tidak dapat dihapus: sudah ada 1 pembayaran (Bayar%1). "
                                              "Data tidak dihapus.")
                                   .arg(k().tabel, kFaktur()));
    EXPECT_EQ(platform::MessageScript::shown().at(0).title, "Hapus");
    EXPECT_TRUE(kolom(l->LV1, 1).contains(kFaktur()));
    EXPECT_EQ(jumlahBaris(k().tabel), 1);
    EXPECT_EQ(keadaan(), sebelumHapus);

    // Without payments the contact may change and the debt may go.
    KoneksiDB.exec("DELETE FROM Bayar" + k().tabel);
    // Only the payment rows are gone; the debt still carries its 400 paid and the balances are as
    // before. So the refusals depend on rows in the payment table and not on the paid amount.
    auto ep = buat();
    DialogGerakHutang& e = *ep;
    ASSERT_TRUE(e.AturEdit(kFaktur()));
    e.TxtAkunKontakKode->setText("C3");
    platform::MessageScript::clear();
    QTest::mouseClick(e.CmdSimpanEdit, Qt::LeftButton);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    // The whole debt moves, not just its open part: C1 goes from 1000 to 1000 - 1200 = -200 and C3
    // from 0 to 1200.
    EXPECT_EQ(saldoHutang("C1"), "-200");
    EXPECT_EQ(saldoHutang("C3"), "1200");
    platform::MessageScript::clear();
    platform::MessageScript::answer(platform::MsgAnswer::Yes);
    // The refused attempt left the row selected in this same list, so it can be pressed again;
    // this time the Yes above answers the question.
    l->CmdHapus->click();
    EXPECT_EQ(jumlahBaris(k().tabel), 0);
}

TEST_P(DialogHutangTest, UpdateOfARowGoneMeanwhileWritesNothing)
{
    simpanBaru();
    auto dp = buat();
    DialogGerakHutang& d = *dp;
    ASSERT_TRUE(d.AturEdit(kFaktur()));
    // Takes away the debt row alone. The balances keep its 1500, and the update must not try to
    // apply 10 - 1500 to them.
    KoneksiDB.exec("DELETE FROM " + k().tabel);
    d.txtJumlah->setText("10");
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    EXPECT_EQ(pesanTerakhir(), "Data " + kFaktur() + " sudah tidak ada. Tidak ada yang disimpan.");
    EXPECT_EQ(jumlahBaris(k().tabel), 0);
    EXPECT_EQ(saldoHutang("C1"), "1700");
    EXPECT_EQ(Val(saldo("K1")), 1000 + t() * 1500);
}

TEST_P(DialogHutangTest, PrintsTheWideAndTheNarrowReceiptLineByLine)
{
    // The second header line is empty on purpose: neither receipt may print a blank line for it.
    HeaderNilai01 = "TOKO MAJU";
    HeaderNilai02 = "";
    HeaderNilai03 = "Jl. Merdeka";
    HeaderNilai11 = "Terima kasih";
    auto dp = buat();
    DialogGerakHutang& d = *dp;
    // Printing is open only after a save, so the debt is stored first, with the amount of 1250000
    // seen in the lines below.
    simpanUntukCetak(d, isiLengkap);
    ASSERT_TRUE(terkunci(d));

    d.TxtCetak->setEditText("");  // no layout named: the wide receipt
    d.TxtFontSize->setEditText("9");
    QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
    EXPECT_EQ(d.focusWidget(), d.CmdBaru);
    ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
    // The wide receipt shows the amount with separators and again in words, and leaves out the
    // rest and the status.
    const QStringList lebar = QStringList{
        "TOKO MAJU",
        "Jl. Merdeka",
        QString(100, '-'),
        k().tabel.toUpper(),
        "Faktur = " + kFaktur(),
        k().labelKontak + "C1  Budi",
        "Uang sejumlah: Rp. 1,250,000",
        "Terbilang: Satu Juta Dua Ratus Lima Puluh Ribu Rupiah",
        "Keterangan: Pinjaman <modal>",
        QString(100, '-'),
        k().labelKas + "K1 Kas Besar",
    } + kakiStrukLebar();
    EXPECT_EQ(platform::PrinterRecorder::documents()[0].lines(), lebar);
    EXPECT_EQ(platform::PrinterRecorder::documents()[0].texts[0].fontSize, 9);

    QStringList dicetak;
    // cetakDengan can fail inside itself, and a fatal failure there ends only the helper. The
    // macro stops this test too, before it compares lines that were never collected.
    ASSERT_NO_FATAL_FAILURE(cetakDengan(d, "Kecil58", &dicetak));
    // Pads the label to 19 characters so that the colons stand under each other in column 20:
    // "TotalJumlah" has 11 characters and gets 8 spaces.
    const auto total = [](const QString& label, const QString& jumlah) {
        return label + QString(20 - 1 - label.size(), ' ') + ":" + QString(4, ' ') + AngkaStruk(jumlah);
    };
    // The narrow receipt lists the fields by column name with plain amounts, and the date as
    // month/day/year without leading zeros.
    const QStringList sempit = QStringList{
        "TOKO MAJU",
        "Jl. Merdeka",
        "     ",
        k().tabel,
        "Faktur = " + kFaktur(),
        "Tanggal = 3/5/2026",
        "Keterangan = Pinjaman <modal>",
        "Jumlah = 1250000",
        "Dibayar = 0",
        "Sisa = 1250000",
        "Status = Belum Dibayar",
    } + akunStrukSempit() + QStringList{
        total("TotalJumlah", "1250000"),
        total("TotalDibayar", "0"),
        total("TotalSisa", "1250000"),
        "Terima kasih",
    };
    EXPECT_EQ(dicetak, sempit);

    // "suratjalan": the title alone; "faktur": nothing.
    ASSERT_NO_FATAL_FAILURE(cetakDengan(d, "SuratJalan", &dicetak));
    EXPECT_EQ(dicetak, QStringList{QString(29, ' ') + "SURAT JALAN"});
    // The recorder keeps earlier documents, so without this the check for an empty list would fail
    // on the receipts above.
    platform::PrinterRecorder::clear();
    d.TxtCetak->setEditText("faktur");
    QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
    EXPECT_TRUE(platform::PrinterRecorder::documents().isEmpty());
}

TEST_P(DialogHutangTest, PrintSettingsAreStoredUnderTheModulesKeys)
{
    {
        // The inner block destroys this dialog before the settings are read, so the values cannot
        // come from its boxes.
        auto dp = buat();
    DialogGerakHutang& d = *dp;
        EXPECT_EQ(d.TxtCetak->currentText(), "");
        d.TxtCetak->setCurrentIndex(0);
        // Qt sends activated for a choice made by the user and not for setCurrentIndex, so the
        // test has to send it itself for the choice to be stored.
        Q_EMIT d.TxtCetak->activated(0);
        d.TxtFontSize->setCurrentIndex(2);
        Q_EMIT d.TxtFontSize->activated(2);
    }
    EXPECT_EQ(BacaIni("Cetak" + k().tabel), "KECIL");
    EXPECT_EQ(BacaIni("FontSize" + k().tabel), "7");
    // A second dialog must start with the stored layout and size, where the first one started with
    // no layout.
    auto dp = buat();
    DialogGerakHutang& d = *dp;
    EXPECT_EQ(d.TxtCetak->currentText(), "KECIL");
    EXPECT_EQ(d.TxtFontSize->currentText(), "7");
}

TEST_P(DialogHutangTest, RecordPageShowsTheStoredDebtWithItsPaymentsEscaped)
{
    HeaderNilai01 = "<b>TOKO</b>";
    simpanBaru();
    // The doubled quote is SQL's way of writing one, so the name is O'Neil & <Co>. It differs from
    // Budi in the register, which shows that the page is made from the stored debt.
    KoneksiDB.exec("UPDATE " + k().tabel + " SET Dibayar = '500', Sisa = '1000', Status = 'Belum Lunas', "
                   "AkunKontakNama = 'O''Neil & <Co>'");
    auto dp = buat();
    DialogGerakHutang& d = *dp;
    ASSERT_TRUE(d.AturEdit(kFaktur()));
    // Opening a debt alone does not unlock printing here, so it is stored again unchanged. With a
    // difference of 0 the balances before the debt stay 200 and 1000, as the page shows.
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    ASSERT_TRUE(d.CmdCetakHTML->isEnabled());
    QTest::mouseClick(d.CmdCetakHTML, Qt::LeftButton);

    const QString halaman = path("htm/" + k().tabel + "Input.htm");
    ASSERT_EQ(platform::ShellRecorder::openedFiles(), QStringList{halaman});
    QFile f(halaman);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString isi = QString::fromUtf8(f.readAll());
    const QStringList baris = {
        "<br><strong><b>TOKO</b></strong>",
        "<strong>" + k().tabel.toUpper() + "</strong>",
        "<tr><td>Faktur</td><td>:</td><td>" + kFaktur() + "</td></tr>",
        "<tr><td>Tanggal</td><td>:</td><td>3/5/2026</td></tr>",
        "<tr><td>Keterangan</td><td>:</td><td>Pinjaman &lt;modal&gt;</td></tr>",
        "<tr><td>Jumlah</td><td>:</td><td>1500</td></tr>",
        "<tr><td>Dibayar</td><td>:</td><td>500</td></tr>",
        "<tr><td>Sisa</td><td>:</td><td>1000</td></tr>",
        "<tr><td>Status</td><td>:</td><td>Belum Lunas</td></tr>",
        "<tr><td>Operator</td><td>:</td><td>Kasir</td></tr>",
        "<tr><td>AkunKontakKode</td><td>:</td><td>C1</td></tr>",
        "<tr><td>AkunKontakNama</td><td>:</td><td>O&#39;Neil &amp; &lt;Co&gt;</td></tr>",
        "<tr><td>AkunKontak" + saldoKontak() + "</td><td>:</td><td>200</td></tr>",
        "<tr><td>AkunKasSaldo</td><td>:</td><td>1000</td></tr>",
    };
    // Each search starts where the last line was found, which checks the order as well. A missing
    // line leaves the start where it was, so the lines after it are still tested.
    qsizetype dari = 0;
    for (const QString& b : baris) {
        const qsizetype i = isi.indexOf(b, dari);
        EXPECT_GE(i, 0) << "in order: " << b.toStdString();
        if (i >= 0)
            dari = i;
    }
    EXPECT_FALSE(isi.contains("@"));
    EXPECT_TRUE(QFile::exists(path("Template/" + k().tabel + "Template.htm")));
}

TEST_P(DialogHutangTest, StatusAndOperatorListsShareOneEditorAndFillTheirCombosOnFocus)
{
    auto dp = buat();
    DialogGerakHutang& d = *dp;
    d.show();
    // A person entering the combo.
    QFocusEvent masuk(QEvent::FocusIn, Qt::TabFocusReason);
    const QString daftarStatus = k().tabel + "Status";
    const QString daftarOperator = k().tabel + "Operator";
    // The list table does not exist in a new database. Filling the combo has to cope with that;
    // pressing the list button creates the table.
    ASSERT_FALSE(KoneksiDB.tableExists(daftarStatus));
    // Before the list exists the combo stays empty and keeps its text.
    d.txtStatus->setEditText("Ditunda");
    // The focus event is sent directly, so filling the combo does not depend on which window is
    // active.
    QApplication::sendEvent(d.txtStatus, &masuk);
    EXPECT_EQ(d.txtStatus->count(), 0);
    EXPECT_EQ(d.txtStatus->currentText(), "Ditunda");

    // A hidden button still opens the editor when pressed by code.
    d.CmdStatus->click();
    DaftarKategori* editor = d.editorDaftar();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), QString(k().nama).replace("Input", "Kategori"));
    EXPECT_EQ(editor->windowTitle(), daftarStatus);
    EXPECT_TRUE(KoneksiDB.tableExists(daftarStatus));
    EXPECT_TRUE(d.isEnabled());
    // The same status is entered twice, once with spaces around it. The editor keeps all three
    // rows; the combo later shows it once, trimmed.
    for (const char* kode : {"  Ditunda  ", "Sengketa", "Ditunda"}) {
        editor->TxtKode->setText(kode);
        QTest::mouseClick(editor->CmdTambah, Qt::LeftButton);
    }
    EXPECT_EQ(editor->LV1->rowCount(), 3);

    // The operator button shows the other list in the one editor.
    QPointer<DaftarKategori> statusEditor(editor);
    d.CmdOperator->click();
    // Qt carries out deleteLater from the event loop, which is not running here, so the pending
    // deletions are delivered by hand. The first editor may then be deleted or merely hidden; both
    // count as one editor in view.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(statusEditor.isNull() || !statusEditor->isVisible());
    ASSERT_NE(d.editorDaftar(), nullptr);
    EXPECT_EQ(d.editorDaftar()->windowTitle(), daftarOperator);
    EXPECT_TRUE(KoneksiDB.tableExists(daftarOperator));

    d.txtStatus->setEditText("Lain");
    QApplication::sendEvent(d.txtStatus, &masuk);
    QStringList daftar;
    for (int i = 0; i < d.txtStatus->count(); ++i)
        daftar << d.txtStatus->itemText(i);
    // Sorted because the test does not fix the order in which the combo lists its entries.
    daftar.sort();
    EXPECT_EQ(daftar, (QStringList{"Ditunda", "Sengketa"}));
    // Filling the list must not replace what was typed, even when the text is not among the
    // entries.
    EXPECT_EQ(d.txtStatus->currentText(), "Lain");
}

TEST_P(DialogHutangTest, PickerListsContactsWithTheirDebtBalanceAndFillsTheCodeBox)
{
    auto dp = buat();
    DialogGerakHutang& d = *dp;
    d.show();
    QTest::mouseClick(d.FrameAkunKontak_->CmdCari, Qt::LeftButton);
    PickerTransaksi* p = d.picker();
    ASSERT_NE(p, nullptr);
    // The rows are counted and chosen only after this wait has succeeded; it is repeated after a
    // new search for the same reason.
    ASSERT_TRUE(tungguPickerUtuh(p));
    EXPECT_EQ(p->objectName(), QString(k().nama).replace("Input", "Cari"));
    EXPECT_EQ(p->windowTitle(), "AkunKontak");
    QStringList kepala;
    for (int c = 0; c < p->LV1->columnCount(); ++c)
        kepala << p->LV1->headerText(c);
    // The last column is the module's own balance, SaldoHutang or SaldoPiutang, so one picker
    // pattern serves both tables.
    EXPECT_EQ(kepala, (QStringList{"No", "Kode", "Nama", "Alamat", "Telpon", saldoKontak()}));
    ASSERT_EQ(p->LV1->rowCount(), 3);
    // The address is searched too.
    p->TxtCari->setText("melati");
    p->LakukanPencarian();
    ASSERT_TRUE(tungguPickerUtuh(p));
    ASSERT_EQ(p->LV1->rowCount(), 1);
    p->LV1->setCurrentRow(0);
    // Puts the code of the current row into the dialog's code box. That change starts the same
    // lookup as typing does, which is why the name is filled as well.
    p->Pilih();
    EXPECT_EQ(d.TxtAkunKontakKode->text(), "C3");
    EXPECT_EQ(d.TxtAkunKontakNama->text(), "O'Neil & <Co>");

    // Pending deletions are delivered before the second picker is opened, and p is read again,
    // because the first picker must not be used after its choice.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mouseClick(d.FrameAkunKas_->CmdCari, Qt::LeftButton);
    p = d.picker();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), "AkunKas");
    EXPECT_EQ(p->LV1->headerText(3), "Saldo");
    // Rows count from 0, so this is the second account, K2 with its balance of 50.
    p->LV1->setCurrentRow(1);
    p->Pilih();
    EXPECT_EQ(d.TxtAkunKasKode->text(), "K2");
    EXPECT_EQ(d.TxtAkunKasSaldo->text(), "50");
}

}  // namespace
