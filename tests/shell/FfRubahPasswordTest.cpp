#include "core/Global.h"
#include "core/Password.h"
#include "platform/MessageBox.h"
#include "shell/FfRubahPassword.h"
#include "shell/Jendela.h"
#include "support/ProgramTest.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <memory>

namespace {

using platform::MessageScript;

class FfRubahPasswordTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        buatDatabase();
        // A second row named "Ani" stands before the logged-in one.
        KoneksiDB.exec("INSERT INTO MasterUser (Kode, Nama, Password) VALUES (?, ?, ?), (?, ?, ?), (?, ?, ?)",
                       {"lain", "Ani", EnkodePassword("lain"), "ani", "Ani", EnkodePassword("lama"), "budi", "Budi",
                        EnkodePassword("b1")});
        NamaUser = "Ani";
        KodeUser = "ani";
        layar = std::make_unique<FfRubahPassword>();
        layar->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        layar.reset();
        ProgramTest::TearDown();
    }
    QString password(const QString& kode)
    {
        return KoneksiDB.scalar("SELECT Password FROM MasterUser WHERE Kode = ?", {kode}).toString();
    }
    QLineEdit* kotak(const char* nama) { return layar->findChild<QLineEdit*>(nama); }
    void coba(const QString& nama, const QString& lama, const QString& baru1, const QString& baru2)
    {
        layar->findChild<QComboBox*>("TxtNama")->setEditText(nama);
        kotak("TxtPasswordLama")->setText(lama);
        kotak("TxtPasswordBaru1")->setText(baru1);
        kotak("TxtPasswordBaru2")->setText(baru2);
        layar->findChild<QPushButton*>("CmdRubah")->click();
    }

    std::unique_ptr<FfRubahPassword> layar;
};

TEST_F(FfRubahPasswordTest, LoadListsTheUsersAndNamesTheLoggedInOne)
{
    EXPECT_EQ(layar->findChild<QLabel*>("TxtJudul")->text(), "UBAH PASSWORD");
    auto* nama = layar->findChild<QComboBox*>("TxtNama");
    ASSERT_EQ(nama->count(), 3);
    EXPECT_EQ(nama->itemText(2), "Budi");
    EXPECT_EQ(nama->currentText(), "Ani");
    for (const char* k : {"TxtPasswordLama", "TxtPasswordBaru1", "TxtPasswordBaru2"})
        EXPECT_EQ(kotak(k)->echoMode(), QLineEdit::Password);
    // Showing it again puts the logged-in name back.
    nama->setEditText("Budi");
    layar->TampilkanUserName();
    EXPECT_EQ(nama->currentText(), "Ani");
}

TEST_F(FfRubahPasswordTest, TurningBackToTheScreenPutsTheLoggedInNameBack)
{
    QMainWindow utama;
    auto* area = new QMdiArea(&utama);
    utama.setCentralWidget(area);
    jendela::daftarUtama(&utama, area, nullptr);
    utama.show();

    FfRubahPassword* anak = jendela::bukaLayar<FfRubahPassword>();
    auto* nama = anak->findChild<QComboBox*>("TxtNama");
    EXPECT_EQ(nama->currentText(), "Ani");
    nama->setEditText("Budi");
    // The same screen again: brought to the front, not made anew.
    EXPECT_EQ(jendela::bukaLayar<FfRubahPassword>(), anak);

    auto* lain = new QWidget();
    jendela::tampilkanLayar(lain);
    EXPECT_EQ(nama->currentText(), "Budi");
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(anak->parentWidget()));
    EXPECT_EQ(nama->currentText(), "Ani");
    EXPECT_EQ(nama->count(), 3);

    jendela::lepasUtama(&utama);
}

TEST_F(FfRubahPasswordTest, RefusedChangesKeepThePasswordAndTheTypedText)
{
    const QString aniLama = password("ani");
    const QString budiLama = password("budi");
    struct Kasus {
        const char* nama;
        const char* lama;
        const char* baru1;
        const char* baru2;
        const char* pesan;
    };
    const Kasus kasus[] = {
        {"Ani", "salah", "x", "x", " Password Lama Salah !!!          "},
        {"Ani", "lain", "x", "x", " Password Lama Salah !!!          "},
        {"Ani", "lama", "x", "y", "     Password baru harus diketik dua kali yang sama      "},
        // The database finds the name in any case; the check wants it exact.
        {"budi", "b1", "x", "x", " Password Lama Salah !!!          "},
        {"Zed", "lama", "x", "x", "Eksekusi tidak dapat dijalankan.."},
        {"O'Hara", "lama", "x", "x", "Eksekusi tidak dapat dijalankan.."},
    };
    for (const Kasus& k : kasus) {
        MessageScript::clear();
        coba(k.nama, k.lama, k.baru1, k.baru2);
        ASSERT_EQ(MessageScript::shown().size(), 1) << k.nama << " " << k.lama;
        EXPECT_EQ(MessageScript::lastText(), k.pesan) << k.nama << " " << k.lama;
        EXPECT_EQ(password("ani"), aniLama);
        EXPECT_EQ(password("budi"), budiLama);
        EXPECT_EQ(kotak("TxtPasswordLama")->text(), k.lama);
        EXPECT_EQ(kotak("TxtPasswordBaru2")->text(), k.baru2);
    }
    EXPECT_EQ(MessageScript::shown()[0].title, "");
}

TEST_F(FfRubahPasswordTest, TheRightOldPasswordStoresTheNewHashOnTheLoggedInRow)
{
    const QString lainLama = password("lain");
    coba("Ani", "lama", "baru 'pw'", "baru 'pw'");
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(MessageScript::lastText(), "  Password berhasil dirubah          ");
    EXPECT_EQ(MessageScript::shown()[0].icon, platform::MsgIcon::Information);
    // The row the login matched changed, not the first row of that name.
    EXPECT_TRUE(CocokPassword("baru 'pw'", password("ani")));
    EXPECT_FALSE(CocokPassword("lama", password("ani")));
    EXPECT_EQ(password("lain"), lainLama);
    for (const char* k : {"TxtPasswordLama", "TxtPasswordBaru1", "TxtPasswordBaru2"})
        EXPECT_EQ(kotak(k)->text(), "");

    // Another user's password changes with that user's old password.
    MessageScript::clear();
    coba("Budi", "b1", "", "");
    EXPECT_EQ(MessageScript::lastText(), "  Password berhasil dirubah          ");
    EXPECT_TRUE(CocokPassword("", password("budi")));
    EXPECT_TRUE(CocokPassword("baru 'pw'", password("ani")));
}

// The row found by the name is deleted as the write begins (here on the
// screen's own connection, inside its write, so the refusal's rollback takes
// the deletion back too): no password changes, and the message comes once
// the write is over.
TEST_F(FfRubahPasswordTest, ARowGoneAtTheWriteChangesNoPasswordAndSaysSo)
{
    const QString lama = password("ani");
    bool dihapus = false;
    db::Connection::setFailureHook([&](const QString& sql) {
        if (!dihapus && sql.startsWith("UPDATE MasterUser")) {
            dihapus = true;
            KoneksiDB.exec("DELETE FROM MasterUser WHERE Kode = 'ani'");
        }
        return false;
    });
    MessageScript::clear();
    coba("Ani", "lama", "n", "n");
    db::Connection::setFailureHook({});
    EXPECT_TRUE(dihapus);
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(MessageScript::lastText(), "Eksekusi tidak dapat dijalankan..");
    EXPECT_FALSE(KoneksiDB.inTransaction());
    EXPECT_EQ(password("ani"), lama);
    EXPECT_EQ(kotak("TxtPasswordBaru1")->text(), "n") << "what was typed stays to try again";
}

TEST_F(FfRubahPasswordTest, AFailedWriteOrNoUsersEndInTheExecutionMessage)
{
    const QString lama = password("ani");
    db::Connection::setFailureHook([](const QString& sql) { return sql.startsWith("UPDATE MasterUser"); });
    coba("Ani", "lama", "n", "n");
    EXPECT_EQ(MessageScript::lastText(), "Eksekusi tidak dapat dijalankan..");
    EXPECT_EQ(password("ani"), lama);
    EXPECT_FALSE(KoneksiDB.inTransaction());
    db::Connection::setFailureHook({});

    // The login was passed over: no user, no row.
    KoneksiDB.exec("DELETE FROM MasterUser");
    NamaUser.clear();
    KodeUser.clear();
    layar->TampilkanUserName();
    EXPECT_EQ(layar->findChild<QComboBox*>("TxtNama")->count(), 0);
    MessageScript::clear();
    coba("", "", "", "");
    EXPECT_EQ(MessageScript::lastText(), "Eksekusi tidak dapat dijalankan..");
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM MasterUser").toInt(), 0);
}

}  // namespace
