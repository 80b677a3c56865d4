/*
 * Drives the settings screen's user editor through its own buttons and boxes and reads the result
 * back from MasterUser. A test opens the editor to add or edit, fills in the name, the password
 * and the rights, presses save, then checks the stored row, the message told, whether the editor
 * stayed open and whether the main window came back. The rights' columns come from the schema and
 * their boxes from the module registry, so some tests hold the two against each other and against
 * the fixed layout. Users written straight to the table need the list filled again before a row of
 * it is picked. Closed editors are deleted late, so the tests run those deletions before they
 * judge whether an editor is gone.
 */
#include "core/Global.h"
#include "shell/TataLetakTetap.h"
#include "core/Password.h"
#include "platform/MessageBox.h"
#include "platform/ui/StripedList.h"
#include "shell/AaUserInput.h"
#include "shell/DaftarModul.h"
#include "shell/FfPengaturan.h"
#include "shell/Jendela.h"
#include "support/EscapeUji.h"
#include "support/ProgramTest.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

using platform::MessageScript;
using platform::MsgAnswer;

// Each test starts with a database without users and a settings screen of its own. A test that
// adds users by SQL sets KodeUser to one holding the settings right, and calls IsiLV1 before it
// picks a row, as the list holds what it last read.
class AaUserInputTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        buatDatabase();
        layar = std::make_unique<FfPengaturan>();
    }
    void TearDown() override
    {
        // The screen goes first, while the database it works on still stands. Closed editors then
        // still waiting for their deletion go before the base class takes the rest down.
        layar.reset();
        hapusTertunda();
        ProgramTest::TearDown();
    }
    // Qt holds a deferred delete until control returns to an event loop, which a test body does
    // not do by itself. Sending these events by hand deletes closed editors now, so a QPointer
    // that is null afterwards means the editor closed, and one still set means it stayed open.
    static void hapusTertunda() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The editor the settings screen opened last.
    AaUserInput* editor() const
    {
        // Children are listed in the order they were added, so the last is the newest. An editor
        // that closed but was not yet deleted is still among them: run hapusTertunda before
        // counting on a null answer.
        const auto semua = layar->findChildren<AaUserInput*>();
        return semua.isEmpty() ? nullptr : semua.last();
    }
    // The click returns with the editor open rather than waiting for it to close, so a test can go
    // on filling it in.
    AaUserInput* bukaTambah()
    {
        layar->findChild<QPushButton*>("CmdUserTambah")->click();
        return editor();
    }
    AaUserInput* bukaUbah(int baris)
    {
        // The row counts from 0 in the list as last filled, and must be current before the click,
        // since the button edits the current row; -1 selects none.
        layar->LV1()->setCurrentRow(baris);
        layar->findChild<QPushButton*>("CmdUserUbah")->click();
        return editor();
    }
    // Sets the texts without key events, so the editor need not be shown or have the focus.
    static void ketik(AaUserInput* e, const QString& nama, const QString& password)
    {
        e->findChild<QLineEdit*>("TxtNama")->setText(nama);
        e->findChild<QLineEdit*>("TxtPassword")->setText(password);
    }
    // Sets each box both ways: a right not in `hak` is unticked, whatever the editor loaded. It
    // needs a box for each right of the schema, so it does not fit an editor that lacks one.
    static void centang(AaUserInput* e, const QSet<QString>& hak)
    {
        for (const QString& k : AaUserInput::KolomHak())
            e->findChild<QCheckBox*>(k)->setChecked(hak.contains(k));
    }
    // Answers all rows with exactly this code, so that a count of 1 also proves no second row was
    // added.
    db::RecordSet baris(const QString& kode)
    {
        return KoneksiDB.query("SELECT * FROM MasterUser WHERE Kode = ? ORDER BY rowid", {kode});
    }
    int jumlahUser() { return KoneksiDB.scalar("SELECT count(*) FROM MasterUser").toInt(); }
    // Stores a user without the editor, the password encoded as CocokPassword expects it. A right
    // not named in `hak` is written as 0.
    void tambahUser(const QString& kode, const QString& nama, const QString& password, const QSet<QString>& hak)
    {
        QStringList kolom = {"Kode", "Nama", "Password"};
        QVariantList nilai = {kode, nama, EnkodePassword(password)};
        for (const QString& k : AaUserInput::KolomHak()) {
            kolom << k;
            nilai << (hak.contains(k) ? 1 : 0);
        }
        // The column names are joined into the statement and the values are bound, one question
        // mark for each column: three columns would give "?,?,?". Both lists must grow in step, as
        // they do above.
        KoneksiDB.exec(QString("INSERT INTO MasterUser (%1) VALUES (%2)")
                           .arg(kolom.join(','), QStringList(kolom.size(), "?").join(',')),
                       nilai);
    }
    // Goes through all rights, not just those expected, so a right stored without being ticked
    // fails as well.
    void periksaHak(const db::RecordSet& rs, const QSet<QString>& hak)
    {
        for (const QString& k : AaUserInput::KolomHak())
            EXPECT_EQ(rs.value(k).toInt(), hak.contains(k) ? 1 : 0) << k.toStdString();
    }

    // Owns the screen and, through it, the editors, which are found among its children.
    std::unique_ptr<FfPengaturan> layar;
};

// The code is the name without its outer blanks while the name is kept as typed: "  Ani Wijaya  "
// is stored with the code "Ani Wijaya" and the name unchanged. The password holds a quote and a
// trailing blank, to show that neither is lost on the way to the hash.
TEST_F(AaUserInputTest, NewUserIsStoredTrimmedHashedWithTheTickedRights)
{
    // The schema's rights and the fixed layout are counted separately; a right added to one alone
    // fails here.
    EXPECT_EQ(AaUserInput::KolomHak().size(), tata_letak::jumlahKolomHak());
    QPointer<AaUserInput> e = bukaTambah();
    ASSERT_TRUE(e);
    // The main window stays disabled as long as an editor is open, and the tests below check that
    // each way of closing gives it back.
    EXPECT_FALSE(jendela::utamaEnabled());
    EXPECT_FALSE(e->modeEdit());
    // isHidden asks about the button itself; isVisible would also need the editor to be on the
    // screen.
    EXPECT_FALSE(e->findChild<QPushButton*>("CmdSimpan")->isHidden());
    EXPECT_TRUE(e->findChild<QPushButton*>("CmdSimpanEdit")->isHidden());
    // Every right has its box, named after its column, and starts unticked.
    for (const QString& k : AaUserInput::KolomHak()) {
        QCheckBox* box = e->findChild<QCheckBox*>(k);
        ASSERT_TRUE(box) << k.toStdString();
        EXPECT_FALSE(box->isChecked());
    }

    // HutangC and CashFlowA are ticked without their module's own right, and AkunKas with just one
    // of its three: each box is stored by itself, none implying another.
    const QSet<QString> hak = {"Pengaturan", "AkunKas", "AkunKasB", "HutangC", "CashFlowA"};
    ketik(e, "  Ani Wijaya  ", "rah'asia ");
    centang(e, hak);
    e->findChild<QPushButton*>("CmdSimpan")->click();

    EXPECT_TRUE(MessageScript::shown().isEmpty());
    const db::RecordSet rs = baris("Ani Wijaya");
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text("Nama"), "  Ani Wijaya  ");
    const QString hash = rs.text("Password");
    EXPECT_NE(hash, "rah'asia ");
    EXPECT_FALSE(hash.contains("rah'asia"));
    EXPECT_TRUE(CocokPassword("rah'asia ", hash));
    // The trailing blank is part of the password, so the same text without it must not match.
    EXPECT_FALSE(CocokPassword("rah'asia", hash));
    periksaHak(rs, hak);

    // The editor closed, gave the main window back and the list was refilled.
    hapusTertunda();
    EXPECT_FALSE(e);
    EXPECT_TRUE(jendela::utamaEnabled());
    ASSERT_EQ(layar->LV1()->rowCount(), 1);
    EXPECT_EQ(layar->LV1()->text(0, 1), "Ani Wijaya");
    EXPECT_EQ(layar->LV1()->text(0, 2), "  Ani Wijaya  ");
}

// Each entry of kKolomHak is one column of the form, its modules listed from top to bottom. The
// columns must stand from left to right, the boxes of one column share their left edge, and each
// stands below the one before it.
TEST_F(AaUserInputTest, ModuleBoxesStandInTheirColumnsInTheFormsOrderWithSettingsBesideThem)
{
    AaUserInput* e = bukaTambah();
    ASSERT_NE(e, nullptr);
    e->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
    const QVector<QStringList>& kolom = tata_letak::kKolomHak;
    // Where a module's box stands: its add right's check box.
    const auto tempat = [&](const QString& modul) {
        auto* b = e->findChild<QCheckBox*>(modul + "A");
        // A module without a box answers (-1, -1), which fails the comparisons below instead of
        // ending the test on a null pointer.
        return b ? b->mapTo(e, QPoint(0, 0)) : QPoint(-1, -1);
    };
    // Starts at -1 so that a first column at the very left edge, x = 0, still passes while a
    // missing box, x = -1, does not.
    int kiri = -1;
    for (const QStringList& k : kolom) {
        SCOPED_TRACE(k.join(',').toStdString());
        const QPoint atas = tempat(k.first());
        EXPECT_GT(atas.x(), kiri);
        kiri = atas.x();
        for (int i = 1; i < k.size(); ++i) {
            EXPECT_EQ(tempat(k[i]).x(), atas.x()) << k[i].toStdString();
            EXPECT_GT(tempat(k[i]).y(), tempat(k[i - 1]).y()) << k[i].toStdString();
        }
    }
    // After the loop `kiri` holds the left edge of the last column, so the settings box must stand
    // to the right of all modules.
    EXPECT_GT(e->findChild<QCheckBox*>("Pengaturan")->mapTo(e, QPoint(0, 0)).x(), kiri);
}

// The rights columns come from the schema's entries, the boxes from the
// module registry: every table with a right has its module's box, and
// every box its table's four columns.
TEST_F(AaUserInputTest, TheSchemasRightsAndTheRegistrysBoxesAgree)
{
    const QStringList kolom = AaUserInput::KolomHak();
    ASSERT_FALSE(kolom.isEmpty());
    EXPECT_EQ(kolom.first(), "Pengaturan");
    // After "Pengaturan" the columns come in fours, the table's name and the same name with A, B
    // and C, so the size less one divides by four: two tables would make 1 + 8 = 9 columns.
    ASSERT_EQ((kolom.size() - 1) % 4, 0);
    QStringList tabelHak;
    for (int i = 1; i + 3 < kolom.size(); i += 4) {
        const QString t = kolom[i];
        tabelHak << t;
        EXPECT_EQ(kolom.mid(i + 1, 3), QStringList({t + "A", t + "B", t + "C"})) << t.toStdString();
    }
    QStringList kotak;
    for (const ModulShell& m : ModulHak())
        kotak << m.nama;
    // The two sources may list the modules in different orders, so both are sorted first. They
    // stay lists rather than sets, so a module named twice is seen too.
    std::sort(tabelHak.begin(), tabelHak.end());
    std::sort(kotak.begin(), kotak.end());
    EXPECT_EQ(tabelHak, kotak);
}

// A table given a right before its module is registered with a box (README,
// "How a module is added", step 4 before step 2): the editor offers no box
// for it, and "Simpan" stores the rights it shows. A new user does not hold
// the right without a box; an edited one keeps what the row holds.
TEST_F(AaUserInputTest, ARightWithoutItsModulesBoxIsLeftOutOfTheSave)
{
    // A copy kept for the whole test: `asli` points into it and stays valid while DaftarModul
    // changes the registry.
    const QVector<ModulShell> semua = SemuaModulShell();
    const auto asli = std::find_if(semua.begin(), semua.end(), [](const ModulShell& m) { return m.nama == "Hutang"; });
    ASSERT_NE(asli, semua.end());
    ASSERT_TRUE(asli->hak);
    ModulShell tanpaKotak = *asli;
    tanpaKotak.hak.reset();
    DaftarModul(tanpaKotak);
    // The registry outlives this test, so the module gets its box back even when an assertion
    // leaves early. The guard holds its own copy of the entry.
    const auto pulihkan = qScopeGuard([m = *asli] { DaftarModul(m); });
    ASSERT_TRUE(AaUserInput::KolomHak().contains("HutangA"));

    // Clicks with the mouse at the middle of the button, so the editor must be shown first. A
    // missing button is recorded as a failure and skipped, not dereferenced.
    const auto klik = [](AaUserInput* e, const char* nama) {
        QAbstractButton* b = e->findChild<QAbstractButton*>(nama);
        if (!b) {
            ADD_FAILURE() << "no " << nama;
            return;
        }
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    };
    QPointer<AaUserInput> e = bukaTambah();
    ASSERT_TRUE(e);
    e->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
    for (const char* k : {"Hutang", "HutangA", "HutangB", "HutangC"})
        EXPECT_FALSE(e->findChild<QCheckBox*>(k)) << k;
    QTest::keyClicks(e->findChild<QLineEdit*>("TxtNama"), "Ani Wijaya");
    QTest::keyClicks(e->findChild<QLineEdit*>("TxtPassword"), "rahasia");
    for (const char* k : {"Pengaturan", "AkunKas", "PiutangA"})
        klik(e, k);
    klik(e, "CmdSimpan");
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << MessageScript::lastText().toStdString();
    db::RecordSet rs = baris("Ani Wijaya");
    ASSERT_EQ(rs.count(), 1);
    // The loop follows the schema, so Hutang and its A, B and C are checked too, and must read 0
    // although the editor had no box for them.
    for (const QString& k : AaUserInput::KolomHak()) {
        const bool diberi = k == "Pengaturan" || k == "AkunKas" || k == "PiutangA";
        EXPECT_EQ(rs.value(k).toInt(), diberi ? 1 : 0) << k.toStdString();
    }
    hapusTertunda();
    EXPECT_FALSE(e);

    // The right given elsewhere stays through an edit that cannot show it.
    KoneksiDB.exec("UPDATE MasterUser SET HutangB = 1 WHERE Kode = 'Ani Wijaya'");
    KodeUser = "Ani Wijaya";
    layar->IsiLV1();
    e = bukaUbah(0);
    ASSERT_TRUE(e);
    e->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
    // The click below toggles the box, so it takes the right away only if the stored right was
    // loaded as ticked.
    ASSERT_TRUE(e->findChild<QCheckBox*>("AkunKas")->isChecked());
    klik(e, "AkunKas");
    klik(e, "CmdSimpanEdit");
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << MessageScript::lastText().toStdString();
    rs = baris("Ani Wijaya");
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.value("AkunKas").toInt(), 0);
    EXPECT_EQ(rs.value("Pengaturan").toInt(), 1);
    // An edit that wrote 0 for rights it has no box for would have cleared this one.
    EXPECT_EQ(rs.value("HutangB").toInt(), 1);
}

TEST_F(AaUserInputTest, MissingOrTakenNamesAreRefusedAndTheEditorStaysOpen)
{
    // Logged in as a user who holds the settings right.
    tambahUser("budi", "Budi Santoso", "x", {"Pengaturan"});
    KodeUser = "budi";
    QPointer<AaUserInput> e = bukaTambah();
    ASSERT_TRUE(e);
    e->show();

    struct Kasus {
        const char* nama;
        const char* pesan;
    };
    // The message quotes the stored text that matched, not what was typed: " BUDI " is answered
    // with the code "budi", and "budi santoso" with the name "Budi Santoso".
    const Kasus kasus[] = {
        {"", "Isikan Kode"},
        {"    ", "Isikan Kode"},
        // The trimmed name matches another user's code or name, any case.
        {" BUDI ", "  User \"budi\" sudah ada, silakan gunakan nama lain.  "},
        {"budi santoso", "  User \"Budi Santoso\" sudah ada, silakan gunakan nama lain.  "},
    };
    for (const Kasus& k : kasus) {
        MessageScript::clear();
        ketik(e, k.nama, "pw");
        e->findChild<QPushButton*>("CmdSimpan")->click();
        // Without this an editor that closed would still be there, waiting for its deletion, and
        // the next check would pass wrongly.
        hapusTertunda();
        ASSERT_TRUE(e) << k.nama;
        EXPECT_TRUE(e->isVisible()) << k.nama;
        EXPECT_EQ(MessageScript::lastText(), k.pesan) << k.nama;
        EXPECT_EQ(jumlahUser(), 1) << k.nama;
        EXPECT_FALSE(jendela::utamaEnabled());
    }

    // A refused name leaves no stale code: the next name makes its own.
    MessageScript::clear();
    ketik(e, "Citra", "pw");
    e->findChild<QPushButton*>("CmdSimpan")->click();
    EXPECT_TRUE(MessageScript::shown().isEmpty());
    EXPECT_EQ(baris("Citra").count(), 1);
    EXPECT_EQ(baris("Citra").text("Nama"), "Citra");
    EXPECT_EQ(jumlahUser(), 2);
}

TEST_F(AaUserInputTest, AFailedSaveStoresNothingAndKeepsTheEditorOpen)
{
    QPointer<AaUserInput> e = bukaTambah();
    e->show();
    // Lets just the insert of the user fail; other statements run as usual.
    db::Connection::setFailureHook([](const QString& sql) { return sql.startsWith("INSERT INTO MasterUser"); });
    ketik(e, "Dewi", "pw");
    e->findChild<QPushButton*>("CmdSimpan")->click();
    hapusTertunda();
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isVisible());
    // The first line is what the person is told; the lines after it name the statement that
    // failed.
    EXPECT_EQ(MessageScript::lastText().section('\n', 0, 0), "  Data user gagal disimpan, tidak ada data yang berubah.  ");
    EXPECT_TRUE(MessageScript::lastText().section('\n', 1).contains("INSERT INTO MasterUser"));
    EXPECT_EQ(jumlahUser(), 0);
    // A transaction left open would take in whatever is written next on this connection.
    EXPECT_FALSE(KoneksiDB.inTransaction());
}

TEST_F(AaUserInputTest, EditLoadsWithoutThePasswordAndAnEmptyBoxKeepsIt)
{
    const QSet<QString> awal = {"AkunKontak", "AkunKontakA", "PenerimaanKasC"};
    tambahUser("ani", "Ani", "lama", awal);
    tambahUser("budi", "Budi", "b", {"Pengaturan"});
    KodeUser = "budi";
    layar->IsiLV1();
    // Kept as stored: if the same text is found after the edit, the password was not written anew
    // from the empty box.
    const QString hashAwal = baris("ani").text("Password");

    QPointer<AaUserInput> e = bukaUbah(0);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->modeEdit());
    EXPECT_TRUE(e->findChild<QPushButton*>("CmdSimpan")->isHidden());
    EXPECT_FALSE(e->findChild<QPushButton*>("CmdSimpanEdit")->isHidden());
    EXPECT_EQ(e->findChild<QLineEdit*>("TxtNama")->text(), "Ani");
    EXPECT_EQ(e->findChild<QLineEdit*>("TxtKode")->text(), "ani");
    EXPECT_EQ(e->findChild<QLineEdit*>("TxtPassword")->text(), "");
    for (const QString& k : AaUserInput::KolomHak())
        EXPECT_EQ(e->findChild<QCheckBox*>(k)->isChecked(), awal.contains(k)) << k.toStdString();

    // Renamed, rights changed, password box left empty.
    const QSet<QString> baru = {"AkunKontak", "MutasiKasB"};
    e->findChild<QLineEdit*>("TxtNama")->setText("Ani Baru");
    centang(e, baru);
    e->findChild<QPushButton*>("CmdSimpanEdit")->click();
    EXPECT_TRUE(MessageScript::shown().isEmpty());
    db::RecordSet rs = baris("ani");
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text("Nama"), "Ani Baru");
    EXPECT_EQ(rs.text("Password"), hashAwal);
    periksaHak(rs, baru);
    // The other user is untouched.
    EXPECT_EQ(baris("budi").text("Nama"), "Budi");
    EXPECT_EQ(baris("budi").value("Pengaturan").toInt(), 1);
    hapusTertunda();
    EXPECT_FALSE(e);
    EXPECT_TRUE(jendela::utamaEnabled());
    EXPECT_EQ(layar->LV1()->text(0, 2), "Ani Baru");

    // A typed password replaces the stored one. A double-click on the list
    // opens the editor as "Ubah" does.
    layar->LV1()->setCurrentRow(0);
    Q_EMIT layar->LV1()->rowDoubleClicked(0);
    // The first editor was deleted above, so this can only be the one the double-click opened.
    e = editor();
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->modeEdit());
    e->findChild<QLineEdit*>("TxtPassword")->setText("baru");
    e->findChild<QPushButton*>("CmdSimpanEdit")->click();
    rs = baris("ani");
    EXPECT_NE(rs.text("Password"), hashAwal);
    EXPECT_TRUE(CocokPassword("baru", rs.text("Password")));
    EXPECT_EQ(rs.text("Nama"), "Ani Baru");
}

TEST_F(AaUserInputTest, EditRewritesOnlyTheRowItOpened)
{
    tambahUser("ani", "Ani", "a", {});
    tambahUser("budi", "Budi", "b", {"Pengaturan"});
    KodeUser = "budi";
    layar->IsiLV1();

    // Renaming onto another user's name is refused.
    QPointer<AaUserInput> e = bukaUbah(0);
    e->show();
    e->findChild<QLineEdit*>("TxtNama")->setText("BUDI");
    e->findChild<QPushButton*>("CmdSimpanEdit")->click();
    EXPECT_EQ(MessageScript::lastText(), "  User \"budi\" sudah ada, silakan gunakan nama lain.  ");
    hapusTertunda();
    ASSERT_TRUE(e);
    EXPECT_EQ(baris("ani").text("Nama"), "Ani");

    // The row vanished meanwhile: nothing is written, nothing is added.
    KoneksiDB.exec("DELETE FROM MasterUser WHERE Kode = 'ani'");
    MessageScript::clear();
    // Back to a name nobody else holds, so that the refusal of a taken name cannot stand in for
    // that of the vanished row.
    e->findChild<QLineEdit*>("TxtNama")->setText("Ani");
    e->findChild<QPushButton*>("CmdSimpanEdit")->click();
    EXPECT_EQ(MessageScript::lastText(), "  Data user ini sudah tidak ada, tidak ada yang disimpan.  ");
    EXPECT_EQ(jumlahUser(), 1);
    EXPECT_EQ(baris("budi").text("Nama"), "Budi");
    e->close();
    hapusTertunda();

    // Edit without a selected user opens empty and refuses to save.
    layar->LV1()->setCurrentRow(-1);
    layar->findChild<QPushButton*>("CmdUserUbah")->click();
    e = editor();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->findChild<QLineEdit*>("TxtNama")->text(), "");
    MessageScript::clear();
    e->findChild<QPushButton*>("CmdSimpanEdit")->click();
    EXPECT_EQ(MessageScript::lastText(), "Isikan Kode");
    EXPECT_EQ(jumlahUser(), 1);
    // Closing without saving gives the main window back.
    e->findChild<QPushButton*>("CmdKeluar")->click();
    EXPECT_TRUE(jendela::utamaEnabled());
}

TEST_F(AaUserInputTest, EscapeClosesAnUnchangedEditorAndAsksBeforeDroppingTyping)
{
    // Logged in as a user who holds the settings right.
    tambahUser("budi", "Budi Santoso", "x", {"Pengaturan"});
    KodeUser = "budi";
    layar->IsiLV1();
    // Shown, so the editors it opens are shown as a person sees them.
    layar->show();
    // All users as one text, with their stored passwords, to show that no way out of the editor
    // wrote anything.
    const QString awal = gabungKolom("SELECT Kode || '/' || Nama || '/' || Password FROM MasterUser ORDER BY rowid");
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "edit" : "add");
        // ujiEscape is given how to open the editor, which box to type into, and a check to run
        // for its cases: after each the users are unchanged and the main window is enabled again.
        ujiEscape([&]() -> QDialog* { return edit ? bukaUbah(0) : bukaTambah(); },
                  [](QDialog* d) { return d->findChild<QLineEdit*>("TxtNama"); },
                  [&](const KasusEscape&) {
                      hapusTertunda();
                      EXPECT_EQ(gabungKolom("SELECT Kode || '/' || Nama || '/' || Password FROM MasterUser ORDER BY rowid"),
                                awal);
                      EXPECT_TRUE(jendela::utamaEnabled());
                  });
    }

    // A right ticked with the space bar is a change too.
    QPointer<AaUserInput> e = bukaUbah(0);
    ASSERT_TRUE(e);
    QCheckBox* hak = e->findChild<QCheckBox*>(AaUserInput::KolomHak().first());
    QTest::keyClick(hak, Qt::Key_Space);
    MessageScript::clear();
    // The answer is set before the key, as the question is asked while the key is handled. "No"
    // keeps the editor and its change.
    MessageScript::answer(MsgAnswer::No);
    QTest::keyClick(hak, Qt::Key_Escape);
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(MessageScript::lastText(), kTanyaEscape);
    EXPECT_TRUE(e->isVisible());
    e->close();
}

TEST_F(AaUserInputTest, DeleteAsksAndRemovesTheSelectedUser)
{
    tambahUser("ani", "Ani", "a", {"Pengaturan"});
    tambahUser("budi", "Budi", "b", {});
    KodeUser = "ani";
    layar->IsiLV1();
    auto* hapus = layar->findChild<QPushButton*>("CmdUserHapus");

    // Nothing selected: no question.
    layar->LV1()->setCurrentRow(-1);
    hapus->click();
    EXPECT_TRUE(MessageScript::shown().isEmpty());

    // Row 1 is "budi", not the user logged in.
    layar->LV1()->setCurrentRow(1);
    MessageScript::answer(MsgAnswer::No);
    hapus->click();
    ASSERT_EQ(MessageScript::shown().size(), 1);
    // The question shows the code and the name, never the password.
    EXPECT_EQ(MessageScript::lastText(),
              "Apakah anda yakin akan menghapus data berikut:\r\n\r\nbudi\r\nBudi\r\n\r\n\r\nJika yakin HAPUS silakan "
              "klik YES\r\n\r\n");
    EXPECT_EQ(jumlahUser(), 2);
    EXPECT_EQ(layar->LV1()->rowCount(), 2);

    // The same button on the same row, now answered with yes: the refusal above left the selection
    // as it was.
    MessageScript::answer(MsgAnswer::Yes);
    hapus->click();
    EXPECT_EQ(jumlahUser(), 1);
    EXPECT_EQ(baris("budi").count(), 0);
    ASSERT_EQ(layar->LV1()->rowCount(), 1);
    EXPECT_EQ(layar->LV1()->text(0, 1), "ani");
}

}  // namespace
