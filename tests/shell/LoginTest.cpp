/*
 * Drives the login window with simulated keys and clicks, then checks the open windows, the
 * recorded messages and the globals NamaUser and KodeUser. Tests put rows into MasterUser first,
 * because the login is expected to be passed over when there are none. Globals, recorded messages
 * and open windows all outlive a single attempt, so tests that try several times clear what their
 * next checks depend on and call hapusSemuaJendela in between.
 */
#include "ShellFixture.h"
#include "shell/TataLetakTetap.h"

#include "core/Global.h"
#include "core/Password.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/ui/Ribbon.h"
#include "shell/FrmUtama.h"
#include "shell/Jendela.h"
#include "shell/frmLogin.h"
#include "support/LayarUji.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPasswordDigestor>
#include <QPushButton>
#include <QStyleHints>
#include <QTest>

namespace {

// The padding spaces belong to the expected text, since the tests compare the whole string.
const QString kSalah = QStringLiteral("         Kombinasi Nama dan Password Salah        ");

class LoginTest : public ShellTest {
protected:
    void SetUp() override
    {
        // The shared set-up comes first, so the test folder and the start-up globals are in place
        // before the database is made.
        ShellTest::SetUp();
        buatDatabase();
    }

    // Types the name and password into a fresh login and presses a key or
    // clicks "Login".
    void masuk(const QString& nama, const QString& password, bool denganEnter = false)
    {
        frmLogin* login = frmLogin::Tampilkan();
        // A failed ASSERT in this helper leaves only masuk, not the test that called it, so
        // callers still check the outcome themselves.
        ASSERT_NE(login, nullptr);
        auto* txtNama = login->findChild<QComboBox*>("TxtNama");
        auto* txtPassword = login->findChild<QLineEdit*>("TxtPassword");
        ASSERT_TRUE(txtNama && txtPassword);
        // The list opens with the last user preselected; without clearing, the typed name would be
        // added to that one.
        txtNama->lineEdit()->clear();
        QTest::keyClicks(txtNama->lineEdit(), nama);
        // An editable combo box may complete or recase what is typed. This makes sure the login
        // sees exactly the given name, for example "budi" and not "Budi".
        ASSERT_EQ(txtNama->currentText(), nama);
        // The password box is not cleared here, so it has to be empty on entry; that is why
        // repeated attempts delete the old window first.
        QTest::keyClicks(txtPassword, password);
        if (denganEnter)
            QTest::keyClick(txtPassword, Qt::Key_Return);
        else
            QTest::mouseClick(login->findChild<QPushButton*>("CmdLogin"), Qt::LeftButton);
    }
};

TEST_F(LoginTest, NameWithoutRegardToCaseAndExactPassword)
{
    // Kode and Nama differ on purpose: a login as "budi" must give NamaUser "Budi" and KodeUser
    // "BUDI01", which shows that each global comes from its own column.
    tambahUser("BUDI01", "Budi", "Rahasia 1", {"AkunKas"});
    tambahUser("ani", "Ani", "a'b\"c d", {"Hutang"});
    struct Kasus {
        QString nama;
        QString password;
        bool masuk;
        QString namaUser;
        QString kodeUser;
    };
    // Accepted rows expect the name as stored, not as typed. Refused ones cover a password in
    // another case or with a trailing space, a name with a leading space, a longer name that
    // merely begins with a known one, and names with quotes, which must count as plain unknown
    // names.
    const Kasus kasus[] = {
        {"Budi", "Rahasia 1", true, "Budi", "BUDI01"},
        {"budi", "Rahasia 1", true, "Budi", "BUDI01"},
        {"BUDI", "Rahasia 1", true, "Budi", "BUDI01"},
        {"ani", "a'b\"c d", true, "Ani", "ani"},
        {"Budi", "rahasia 1", false, "", ""},
        {"Budi", "RAHASIA 1", false, "", ""},
        {"Budi", "Rahasia 1 ", false, "", ""},
        {"Budi", "", false, "", ""},
        {" Budi", "Rahasia 1", false, "", ""},
        {"Budiman", "Rahasia 1", false, "", ""},
        {"Nobody", "x", false, "", ""},
        {"Budi'", "Rahasia 1", false, "", ""},
        {"x' OR '1'='1", "x' OR '1'='1", false, "", ""},
        {"Budi' --", "", false, "", ""},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(("name <" + k.nama + "> password <" + k.password + ">").toStdString());
        // Emptied for each row, so that a refused login is not judged by the values an accepted
        // one left behind.
        NamaUser.clear();
        KodeUser.clear();
        platform::MessageScript::clear();
        masuk(k.nama, k.password);
        if (k.masuk) {
            EXPECT_TRUE(platform::MessageScript::shown().isEmpty());
            ASSERT_NE(FrmUtama::terbuka(), nullptr);
            EXPECT_TRUE(FrmUtama::terbuka()->isVisible());
            EXPECT_TRUE(jendela::utamaEnabled());
            // Passes whether the login window is gone or merely hidden.
            EXPECT_FALSE(frmLogin::terbuka() && frmLogin::terbuka()->isVisible());
        } else {
            // Exactly one message: a refusal must not be reported twice.
            ASSERT_EQ(platform::MessageScript::shown().size(), 1);
            EXPECT_EQ(platform::MessageScript::shown().at(0).text, kSalah);
            EXPECT_TRUE(platform::MessageScript::shown().at(0).title.isEmpty());
            EXPECT_EQ(FrmUtama::terbuka(), nullptr);
            // The login stays, both boxes keep their text.
            ASSERT_NE(frmLogin::terbuka(), nullptr);
            EXPECT_EQ(frmLogin::terbuka()->findChild<QComboBox*>("TxtNama")->currentText(), k.nama);
            EXPECT_EQ(frmLogin::terbuka()->findChild<QLineEdit*>("TxtPassword")->text(), k.password);
        }
        EXPECT_EQ(NamaUser, k.namaUser);
        EXPECT_EQ(KodeUser, k.kodeUser);
        // The next row may expect no main window, so the one opened here has to be gone by then.
        hapusSemuaJendela();
    }
    // Nothing the names held changed the table.
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM MasterUser").toInt(), 2);
}

TEST_F(LoginTest, EnterInThePasswordBoxLogsIn)
{
    tambahUser("Budi", "Budi", "pw");
    masuk("budi", "pw", true);
    EXPECT_EQ(NamaUser, "Budi");
    EXPECT_NE(FrmUtama::terbuka(), nullptr);

    // Removes the main window of the accepted login, otherwise the check for none after the
    // refused one would fail.
    hapusSemuaJendela();
    NamaUser.clear();
    masuk("budi", "PW", true);
    EXPECT_EQ(platform::MessageScript::lastText(), kSalah);
    EXPECT_EQ(FrmUtama::terbuka(), nullptr);
}

TEST_F(LoginTest, ListsTheUsersInStoredOrderWithTheLastPreselected)
{
    // Budi is added before Ani, so a list sorted by name would come out the other way round and
    // fail.
    tambahUser("Budi", "Budi", "1");
    tambahUser("Ani", "Ani", "2");
    frmLogin* login = frmLogin::Tampilkan();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    auto* txtNama = login->findChild<QComboBox*>("TxtNama");
    ASSERT_EQ(txtNama->count(), 2);
    EXPECT_EQ(txtNama->itemText(0), "Budi");
    EXPECT_EQ(txtNama->itemText(1), "Ani");
    EXPECT_EQ(txtNama->currentText(), "Ani");
}

// After a wrong password, choosing another user with the mouse leaves the
// password box empty for that user's own password.
TEST_F(LoginTest, ChoosingAUserWithTheMouseEmptiesThePassword)
{
    tambahUser("Budi", "Budi", "rahasia budi");
    tambahUser("Ani", "Ani", "rahasia ani");
    // Qt's combo box popup ignores a mouse release that comes within the double-click interval of
    // opening, so a short interval keeps the mouse choice below quick. The setting belongs to the
    // whole application; -1 at the end returns it to the platform's value.
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(60);
    frmLogin* login = frmLogin::Tampilkan();
    ASSERT_NE(login, nullptr);
    login->activateWindow();
    // hasFocus() is true only in the active window, so the focus check further down depends on
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(login));
    auto* txtNama = login->findChild<QComboBox*>("TxtNama");
    auto* txtPassword = login->findChild<QLineEdit*>("TxtPassword");
    QTest::keyClicks(txtPassword, "salah sekali");
    QTest::mouseClick(login->findChild<QPushButton*>("CmdLogin"), Qt::LeftButton);
    ASSERT_EQ(platform::MessageScript::lastText(), kSalah);
    // The refusal itself keeps the password, so the empty box seen later is due to choosing a
    // user.
    EXPECT_EQ(txtPassword->text(), "salah sekali");

    EXPECT_EQ(pilihDenganMouse(txtNama, "Budi"), "Budi");
    EXPECT_EQ(txtNama->currentText(), "Budi");
    EXPECT_TRUE(txtPassword->text().isEmpty());
    EXPECT_TRUE(txtPassword->hasFocus());
    QTest::keyClicks(txtPassword, "rahasia budi");
    QTest::keyClick(txtPassword, Qt::Key_Return);
    QGuiApplication::styleHints()->setMouseDoubleClickInterval(-1);
    EXPECT_EQ(KodeUser, "Budi");
    EXPECT_NE(FrmUtama::terbuka(), nullptr);
}

TEST_F(LoginTest, AnEmptyNameIsAskedFor)
{
    tambahUser("Budi", "Budi", "pw");
    // A name of spaces alone counts as empty and gets this request rather than the
    // wrong-combination message.
    for (const QString& nama : {QString(), QStringLiteral("   ")}) {
        platform::MessageScript::clear();
        masuk(nama, "pw");
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        EXPECT_EQ(platform::MessageScript::shown().at(0).text, "        Isikan Username Anda         ");
        EXPECT_TRUE(platform::MessageScript::shown().at(0).title.isEmpty());
        EXPECT_EQ(FrmUtama::terbuka(), nullptr);
        hapusSemuaJendela();
    }
}

TEST_F(LoginTest, PassedOverOnlyOnAnOpenConnectionWithoutUsers)
{
    // An empty user table, then a missing one: straight to the main window
    // with every button.
    for (bool hapusTabel : {false, true}) {
        if (hapusTabel)
            KoneksiDB.exec("DROP TABLE MasterUser");
        // Leftover values show that passing over the login empties both globals instead of just
        // leaving them alone.
        NamaUser = "sisa";
        KodeUser = "sisa";
        // A null result means that no login was needed and the main window was opened instead.
        EXPECT_EQ(frmLogin::Tampilkan(), nullptr);
        ASSERT_NE(FrmUtama::terbuka(), nullptr);
        EXPECT_TRUE(NamaUser.isEmpty());
        EXPECT_TRUE(KodeUser.isEmpty());
        EXPECT_FALSE(frmLogin::terbuka() && frmLogin::terbuka()->isVisible());
        platform::Ribbon* ribbon = FrmUtama::terbuka()->ACPRibbon1();
        // The three categories together must hold 2 + 6 + 2 = 10 buttons, the total that the fixed
        // layout gives.
        EXPECT_EQ(ribbon->buttonIds("1").size() + ribbon->buttonIds("2").size() + ribbon->buttonIds("3").size(),
                  tata_letak::jumlahTombol());
        hapusSemuaJendela();
    }

    // Without a connection nobody gets in: the login waits with an empty
    // list and refuses every name.
    KoneksiDB = db::Connection();
    // Names a file this test never creates, so there is no database to be found at that path.
    LokasiDB = path("gone.accdb");
    frmLogin* login = frmLogin::Tampilkan();
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    EXPECT_EQ(FrmUtama::terbuka(), nullptr);
    EXPECT_EQ(login->findChild<QComboBox*>("TxtNama")->count(), 0);
    hapusSemuaJendela();
    masuk("admin", "");
    EXPECT_EQ(platform::MessageScript::lastText(), kSalah);
    EXPECT_EQ(FrmUtama::terbuka(), nullptr);
}

TEST_F(LoginTest, AnOlderHashIsStoredAgainWithTheCurrentCountAtTheNextLogin)
{
    // Budi's hash as an older build made it: 25,000 iterations.
    const QByteArray garam(16, '\x05');
    // Four fields parted by "$": the scheme, the iteration count, the salt in Base64 and the
    // 32-byte key in Base64.
    const QString lama =
        "pbkdf2-sha256$25000$" + QString::fromLatin1(garam.toBase64()) + "$" +
        QString::fromLatin1(
            QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "Rahasia 1", garam, 25000, 32).toBase64());
    // Both users get the same old hash, so ani's row can show that a login rewrites only its own
    // row.
    KoneksiDB.exec("INSERT INTO MasterUser (Kode, Nama, Password) VALUES ('budi', 'Budi', ?), ('ani', 'Ani', ?)",
                   {lama, lama});
    auto tersimpan = [](const char* kode) {
        return KoneksiDB.scalar("SELECT Password FROM MasterUser WHERE Kode = ?", {QString::fromLatin1(kode)})
            .toString();
    };

    // A wrong password changes nothing.
    masuk("Budi", "rahasia 1");
    EXPECT_EQ(platform::MessageScript::lastText(), kSalah);
    EXPECT_EQ(tersimpan("budi"), lama);
    hapusSemuaJendela();

    // Drops the refusal recorded above, so the check for no messages covers the second attempt
    // alone.
    platform::MessageScript::clear();
    masuk("Budi", "Rahasia 1");
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty());
    EXPECT_EQ(NamaUser, "Budi");
    const QString baru = tersimpan("budi");
    EXPECT_NE(baru, lama);
    // Section 1 is the iteration count: "25000" in the old hash, the current count in the new one.
    EXPECT_EQ(baru.section('$', 1, 1), QString::number(IterasiPassword()));
    EXPECT_TRUE(CocokPassword("Rahasia 1", baru));
    // Only the row that logged in.
    EXPECT_EQ(tersimpan("ani"), lama);
    hapusSemuaJendela();

    // The next login verifies the new hash and leaves it as it is.
    masuk("budi", "Rahasia 1");
    EXPECT_EQ(NamaUser, "Budi");
    EXPECT_EQ(tersimpan("budi"), baru);
}

TEST_F(LoginTest, KeluarStartsTwoProgramsBesideTheProgramAndEnds)
{
    tambahUser("Budi", "Budi", "pw");
    // The full path is kept because the recorder's list is compared with it.
    const QString e = buatProgram("SimparonE.exe");
    buatProgram("SimparonF.exe");
    frmLogin* login = frmLogin::Tampilkan();
    ASSERT_NE(login, nullptr);
    QTest::mouseClick(login->findChild<QPushButton*>("CmdBatal"), Qt::LeftButton);
    // SimparonD.exe is missing and skipped; F is not the login's.
    EXPECT_EQ(platform::ShellRecorder::startedPrograms(), QStringList{e});
    // The fixture counts requests to end the program, so a single click on the button must give
    // exactly one.
    EXPECT_EQ(akhirProgram, 1);
    EXPECT_EQ(FrmUtama::terbuka(), nullptr);
}

}  // namespace
