#include "ShellFixture.h"

#include "core/Berkas.h"
#include "core/Global.h"
#include "core/Koneksi.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "shell/Aaaa.h"
#include "shell/FrmLokasiDatabase.h"
#include "shell/FrmUtama.h"
#include "shell/frmLogin.h"
#include "support/ServerUji.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QTest>
#include <QUrl>

namespace {

class FrmLokasiDatabaseTest : public ShellTest {
protected:
    // A database with one user that database.ini does not name yet; nothing
    // is open afterwards.
    QString databaseLain(const QString& nama, bool denganUser = true)
    {
        const QString file = buatDatabase(nama);
        if (denganUser)
            tambahUser("Budi", "Budi", "pw");
        KoneksiDB = db::Connection();
        LokasiDB.clear();
        QFile::remove(path("database.ini"));
        return file;
    }

    static QString isiDatabaseIni(const QString& file)
    {
        QString isi;
        return BacaFile(file, &isi) ? isi : QStringLiteral("<none>");
    }

    QLineEdit* kotak() const { return FrmLokasiDatabase::terbuka()->findChild<QLineEdit*>("TxtLokasi"); }
    void klik(const char* tombol) const
    {
        QTest::mouseClick(FrmLokasiDatabase::terbuka()->findChild<QPushButton*>(tombol), Qt::LeftButton);
    }
};

TEST_F(FrmLokasiDatabaseTest, AnEmptyBoxAsksForTheLocation)
{
    ASSERT_NE(FrmLokasiDatabase::Tampilkan(), nullptr);
    EXPECT_TRUE(FrmLokasiDatabase::terbuka()->isVisible());
    EXPECT_EQ(FrmLokasiDatabase::terbuka()->windowTitle(), "Select Database Location");
    EXPECT_TRUE(kotak()->text().isEmpty());
    klik("CmdOK");
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_EQ(platform::MessageScript::shown().at(0).text, "Please select the database location");
    EXPECT_TRUE(platform::MessageScript::shown().at(0).title.isEmpty());
    EXPECT_NE(FrmLokasiDatabase::terbuka(), nullptr);
    EXPECT_EQ(frmLogin::terbuka(), nullptr);
    EXPECT_EQ(akhirProgram, 0);
    EXPECT_FALSE(QFile::exists(path("database.ini")));
}

TEST_F(FrmLokasiDatabaseTest, AGoodFileIsTrimmedWrittenAndLeadsToTheLogin)
{
    const QString file = databaseLain("Data Kas.accdb");
    FrmLokasiDatabase::Tampilkan();
    QTest::keyClicks(kotak(), "  " + file + "  ");
    klik("CmdOK");
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty());
    EXPECT_EQ(LokasiDB, file);
    EXPECT_EQ(isiDatabaseIni(path("database.ini")), file + "\r\n");
    EXPECT_TRUE(KoneksiDB.isOpen());
    EXPECT_EQ(FrmLokasiDatabase::terbuka(), nullptr);
    ASSERT_NE(frmLogin::terbuka(), nullptr);
    EXPECT_TRUE(frmLogin::terbuka()->isVisible());
    EXPECT_EQ(frmLogin::terbuka()->findChild<QComboBox*>("TxtNama")->currentText(), "Budi");
    EXPECT_EQ(akhirProgram, 0);

    // The dialog opened again shows the path database.ini now holds.
    hapusSemuaJendela();
    LokasiDB.clear();
    FrmLokasiDatabase::Tampilkan();
    EXPECT_EQ(kotak()->text(), file);
}

TEST_F(FrmLokasiDatabaseTest, AGoodFileWithoutUsersOpensTheMainWindow)
{
    const QString file = databaseLain("Kosong.accdb", false);
    FrmLokasiDatabase::Tampilkan();
    kotak()->setText(file);
    klik("CmdOK");
    EXPECT_NE(FrmUtama::terbuka(), nullptr);
    EXPECT_EQ(isiDatabaseIni(path("database.ini")), file + "\r\n");
}

TEST_F(FrmLokasiDatabaseTest, AFileThatDoesNotOpenEndsThisRunAndStartsANewOne)
{
    const QString baik = databaseLain("Baik.accdb");
    ASSERT_TRUE(TulisFile(path("database.ini"), baik));
    ASSERT_TRUE(TulisFile(path("bukan.accdb"), "not a database"));
    for (const QString& pilihan : {path("tidak-ada.accdb"), path("bukan.accdb"), QStringLiteral("   ")}) {
        SCOPED_TRACE(pilihan.toStdString());
        platform::MessageScript::clear();
        platform::ShellRecorder::clear();
        akhirProgram = 0;
        FrmLokasiDatabase::Tampilkan();
        kotak()->setText(pilihan);
        klik("CmdOK");
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        EXPECT_EQ(platform::MessageScript::shown().at(0).text,
                  "Lokasi database yang anda pilih tidak bisa diakses, koneksi gagal !         ");
        EXPECT_EQ(platform::MessageScript::shown().at(0).title, "Koneksi Gagal");
        EXPECT_EQ(platform::ShellRecorder::startedPrograms(), QStringList{QCoreApplication::applicationFilePath()});
        EXPECT_EQ(akhirProgram, 1);
        EXPECT_EQ(isiDatabaseIni(path("database.ini")), baik + "\r\n");
        EXPECT_EQ(frmLogin::terbuka(), nullptr);
        hapusSemuaJendela();
    }
}

TEST_F(FrmLokasiDatabaseTest, CancelEndsWithoutStartingAnythingOrWriting)
{
    buatProgram("SimparonD.exe");
    ASSERT_TRUE(TulisFile(path("database.ini"), "lama.accdb"));
    FrmLokasiDatabase::Tampilkan();
    EXPECT_EQ(kotak()->text(), "lama.accdb");
    kotak()->setText(path("lain.accdb"));
    klik("CmdKeluar");
    EXPECT_EQ(akhirProgram, 1);
    EXPECT_TRUE(platform::ShellRecorder::startedPrograms().isEmpty());
    EXPECT_EQ(isiDatabaseIni(path("database.ini")), "lama.accdb\r\n");
    EXPECT_EQ(FrmLokasiDatabase::terbuka(), nullptr);
}

// A password written into database.ini by hand never shows in the box,
// and the screen says that several computers share a server.
TEST_F(FrmLokasiDatabaseTest, TheBoxNeverShowsAPasswordAndTheScreenNamesTheServerWay)
{
    const struct {
        const char* ditulis;
        const char* tampil;
    } kasus[] = {
        {"postgresql://kasir:rahasia@server.local:5432/buku", "postgresql://kasir@server.local:5432/buku"},
        {"postgresql://kasir@server.local/buku?password=rahasia&sslmode=prefer",
         "postgresql://kasir@server.local/buku?sslmode=prefer"},
        {"postgresql://kasir@server.local/buku", "postgresql://kasir@server.local/buku"},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.ditulis);
        ASSERT_TRUE(TulisFile(path("database.ini"), k.ditulis));
        FrmLokasiDatabase::Tampilkan();
        EXPECT_EQ(kotak()->text(), k.tampil);
        EXPECT_FALSE(kotak()->text().contains("rahasia"));
        const QLabel* server = FrmLokasiDatabase::terbuka()->findChild<QLabel*>("LblServer");
        ASSERT_TRUE(server);
        EXPECT_TRUE(server->isVisible());
        EXPECT_EQ(server->text(), "Beberapa komputer memakai satu database bersama melalui server PostgreSQL "
                                  "(contoh: postgresql://kasir@server.local:5432/buku), bukan file di folder jaringan.");
        delete FrmLokasiDatabase::terbuka();
    }
}

TEST_F(FrmLokasiDatabaseTest, EscapeDoesNotCloseTheDialog)
{
    FrmLokasiDatabase::Tampilkan();
    QTest::keyClick(FrmLokasiDatabase::terbuka(), Qt::Key_Escape);
    FrmLokasiDatabase::terbuka()->close();
    ASSERT_NE(FrmLokasiDatabase::terbuka(), nullptr);
    EXPECT_TRUE(FrmLokasiDatabase::terbuka()->isVisible());
}

TEST_F(FrmLokasiDatabaseTest, BrowsePutsTheChosenFileInTheBox)
{
    FrmLokasiDatabase::Tampilkan();
    kotak()->setText("ketikan");
    platform::FileDialogScript::answer("/data/kas.accdb");
    klik("CmdCari");
    EXPECT_EQ(kotak()->text(), "/data/kas.accdb");
    ASSERT_EQ(platform::FileDialogScript::asked().size(), 1);
    const platform::FileRequest& minta = platform::FileDialogScript::asked().at(0);
    EXPECT_EQ(minta.caption, "Lokasi File Database");
    EXPECT_EQ(minta.filter, "File Database Access 2000-2007  (*.mdb, * accdb)|*.mdb;*.accdb");
    EXPECT_EQ(minta.folder, platform::programFolder());

    // Cancel leaves the box as it was.
    kotak()->setText("ketikan lagi");
    klik("CmdCari");
    EXPECT_EQ(kotak()->text(), "ketikan lagi");
}

TEST_F(FrmLokasiDatabaseTest, CancelInTheBrowserKeepsWhatWasTypedInTheBox)
{
    const char* ketikan[] = {"postgresql://kasir@server.local:5432/buku?sslmode=prefer", "/data/Kas Lama.accdb", ""};
    FrmLokasiDatabase::Tampilkan();
    for (const char* teks : ketikan) {
        SCOPED_TRACE(teks);
        kotak()->clear();
        QTest::keyClicks(kotak(), teks);
        platform::FileDialogScript::clear();
        platform::FileDialogScript::answer("");
        klik("CmdCari");
        EXPECT_EQ(platform::FileDialogScript::asked().size(), 1);
        EXPECT_EQ(kotak()->text(), teks);
        ASSERT_NE(FrmLokasiDatabase::terbuka(), nullptr);
    }
}

TEST_F(FrmLokasiDatabaseTest, EnterInThePathBoxDoesWhatOkDoes)
{
    for (const Qt::Key tombol : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(tombol == Qt::Key_Return ? "Return" : "Enter");
        const QString file = databaseLain(tombol == Qt::Key_Return ? "Kas A.accdb" : "Kas B.accdb");
        platform::FileDialogScript::clear();
        platform::MessageScript::clear();
        FrmLokasiDatabase::Tampilkan();
        // An empty box: the same request for a location as "Ok" makes.
        QTest::keyClick(kotak(), tombol);
        EXPECT_TRUE(platform::FileDialogScript::asked().isEmpty());
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        EXPECT_EQ(platform::MessageScript::shown().at(0).text, "Please select the database location");
        ASSERT_NE(FrmLokasiDatabase::terbuka(), nullptr);

        // A good file: written, and on to the login.
        platform::MessageScript::clear();
        QTest::keyClicks(kotak(), file);
        QTest::keyClick(kotak(), tombol);
        EXPECT_TRUE(platform::FileDialogScript::asked().isEmpty());
        EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
        EXPECT_EQ(LokasiDB, file);
        EXPECT_EQ(isiDatabaseIni(path("database.ini")), file + "\r\n");
        EXPECT_EQ(FrmLokasiDatabase::terbuka(), nullptr);
        ASSERT_NE(frmLogin::terbuka(), nullptr);
        EXPECT_EQ(akhirProgram, 0);
        hapusSemuaJendela();
    }
}

TEST_F(FrmLokasiDatabaseTest, OpenedWhileTheMainWindowStandsItClosesIt)
{
    const QString file = databaseLain("Utama.accdb", false);
    LokasiDB = file;
    SimpanLokasiDatabase();
    ASSERT_TRUE(Koneksi());
    QStringList program;
    for (QChar huruf : QStringLiteral("DEFGHIJ"))
        program << buatProgram(QStringLiteral("Simparon%1.exe").arg(huruf));
    ASSERT_NE(FrmUtama::Tampilkan(), nullptr);
    ASSERT_TRUE(platform::ShellRecorder::startedPrograms().isEmpty());

    FrmLokasiDatabase::Tampilkan();
    EXPECT_EQ(FrmUtama::terbuka(), nullptr);
    EXPECT_EQ(platform::ShellRecorder::startedPrograms(), program);
    EXPECT_TRUE(FrmLokasiDatabase::terbuka()->isVisible());
    EXPECT_EQ(kotak()->text(), file);

    // "Ok" on the same file: back in (an empty user table passes the login).
    klik("CmdOK");
    EXPECT_NE(FrmUtama::terbuka(), nullptr);
    EXPECT_EQ(FrmLokasiDatabase::terbuka(), nullptr);
}

TEST_F(FrmLokasiDatabaseTest, StartShowsTheLoginOrTheLocationDialog)
{
    const QString file = databaseLain("Mulai.accdb");
    // No database.ini: the location dialog.
    Aaaa::Tampilkan();
    EXPECT_NE(FrmLokasiDatabase::terbuka(), nullptr);
    EXPECT_EQ(frmLogin::terbuka(), nullptr);
    hapusSemuaJendela();

    // database.ini naming a good file: the login with its users.
    ASSERT_TRUE(TulisFile(path("database.ini"), file));
    LokasiDB.clear();
    KoneksiDB = db::Connection();
    Aaaa::Tampilkan();
    EXPECT_EQ(FrmLokasiDatabase::terbuka(), nullptr);
    ASSERT_NE(frmLogin::terbuka(), nullptr);
    EXPECT_TRUE(frmLogin::terbuka()->isVisible());
    EXPECT_EQ(frmLogin::terbuka()->findChild<QComboBox*>("TxtNama")->currentText(), "Budi");
}

// Books on a server: the box takes its address, the password comes from the
// keys file beside the program and shows nowhere.
class FrmLokasiDatabaseServerTest : public FrmLokasiDatabaseTest {
protected:
    void SetUp() override
    {
        FrmLokasiDatabaseTest::SetUp();
        if (AlamatServerUji().isEmpty())
            GTEST_SKIP() << AlasanTanpaServer().toStdString();
        // A database with one user, reached as a login role of its own that
        // needs its password.
        mesin = db::Engine::Server;
        const QString alamat = buatDatabase();
        tambahUser("Budi", "Budi", "pw");
        KoneksiDB = db::Connection();
        LokasiDB.clear();
        QFile::remove(path("database.ini"));
        peran = QStringLiteral("kasir_%1").arg(QCoreApplication::applicationPid());
        PerintahServerUji(QStringLiteral("DROP ROLE IF EXISTS %1").arg(peran));
        PerintahServerUji(QStringLiteral("CREATE ROLE %1 LOGIN SUPERUSER PASSWORD '%2'").arg(peran, kSandi));
        uri = QString(alamat).replace("://postgres@", "://" + peran + "@") + "?sslmode=prefer";
        ASSERT_TRUE(uri.contains(peran));
    }
    void TearDown() override
    {
        hapusSemuaJendela();
        KoneksiDB = db::Connection();
        if (!peran.isEmpty())
            PerintahServerUji(QStringLiteral("DROP ROLE IF EXISTS %1").arg(peran));
        FrmLokasiDatabaseTest::TearDown();
    }
    void tulisSandiServer(const QString& sandi) const
    {
        ASSERT_TRUE(TulisFile(path("kunci.ini"), "[Database]\nPasswordServer=" + sandi + "\n"));
    }

    static constexpr const char* kSandi = "Rahasia #7;x";
    QString peran;
    QString uri;
};

TEST_F(FrmLokasiDatabaseServerTest, AServerAddressIsKeptWholeAndLeadsToTheLogin)
{
    tulisSandiServer(kSandi);
    FrmLokasiDatabase::Tampilkan();
    QTest::keyClicks(kotak(), "  " + uri + "  ");
    klik("CmdOK");
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty());
    EXPECT_EQ(LokasiDB, uri);
    EXPECT_EQ(isiDatabaseIni(path("database.ini")), uri + "\r\n");
    ASSERT_TRUE(KoneksiDB.isOpen());
    EXPECT_EQ(KoneksiDB.engine(), db::Engine::Server);
    EXPECT_EQ(KoneksiDB.scalar("SELECT current_user").toString(), peran);
    EXPECT_EQ(FrmLokasiDatabase::terbuka(), nullptr);
    ASSERT_NE(frmLogin::terbuka(), nullptr);
    EXPECT_EQ(frmLogin::terbuka()->findChild<QComboBox*>("TxtNama")->currentText(), "Budi");

    // The next start reads the address back whole and opens the same books;
    // the location screen shows the address, never the password.
    hapusSemuaJendela();
    KoneksiDB = db::Connection();
    LokasiDB.clear();
    Aaaa::Tampilkan();
    EXPECT_EQ(LokasiDB, uri);
    EXPECT_EQ(FrmLokasiDatabase::terbuka(), nullptr);
    ASSERT_NE(frmLogin::terbuka(), nullptr);
    hapusSemuaJendela();
    FrmLokasiDatabase::Tampilkan();
    EXPECT_EQ(kotak()->text(), uri);
    EXPECT_FALSE(isiDatabaseIni(path("database.ini")).contains(kSandi));
}

TEST_F(FrmLokasiDatabaseServerTest, AServerThatRefusesKeepsTheLocationScreenAndWritesNothing)
{
    const QString file = databaseLain("Lama.accdb");
    ASSERT_TRUE(TulisFile(path("database.ini"), file));
    const QString gagal = QStringLiteral("Koneksi ke server database gagal: periksa alamat, nama user dan "
                                         "PasswordServer di kunci.ini.\n");
    const QString adaSandi = QStringLiteral("Alamat database tidak boleh memuat password. Tulis password server "
                                            "sebagai PasswordServer di kunci.ini, di samping program. Lokasi "
                                            "database tidak disimpan.");
    QString dalamAlamat = uri;
    dalamAlamat.replace(peran + "@", peran + ":" + QUrl::toPercentEncoding(kSandi) + "@");
    const struct {
        const char* nama;
        QString alamat;
        QString sandi;
        QString pesan;
        QString kotakSesudah;
    } kasus[] = {
        {"wrong password", uri, "Rahasia #8;x", gagal, uri},
        {"no password", uri, "", gagal, uri},
        {"unreachable server", "postgresql://" + peran + "@%2Ftmp%2Ftulmira-tidak-ada/buku", kSandi, gagal,
         "postgresql://" + peran + "@%2Ftmp%2Ftulmira-tidak-ada/buku"},
        {"password in the address", dalamAlamat, kSandi, adaSandi, uri},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        platform::MessageScript::clear();
        platform::ShellRecorder::clear();
        tulisSandiServer(k.sandi);
        LokasiDB = file;
        FrmLokasiDatabase::Tampilkan();
        kotak()->setText(k.alamat);
        klik("CmdOK");
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        const QString pesan = platform::MessageScript::shown().at(0).text;
        EXPECT_TRUE(pesan.startsWith(k.pesan)) << pesan.toStdString();
        EXPECT_FALSE(pesan.contains("Rahasia")) << pesan.toStdString();
        EXPECT_EQ(platform::MessageScript::shown().at(0).title, "Koneksi Gagal");
        // The person stays on the location screen to mend the address or
        // the password: no restart, no end, no login, nothing written.
        ASSERT_NE(FrmLokasiDatabase::terbuka(), nullptr);
        EXPECT_TRUE(FrmLokasiDatabase::terbuka()->isVisible());
        EXPECT_EQ(kotak()->text(), k.kotakSesudah);
        EXPECT_EQ(frmLogin::terbuka(), nullptr);
        EXPECT_EQ(akhirProgram, 0);
        EXPECT_TRUE(platform::ShellRecorder::startedPrograms().isEmpty());
        EXPECT_EQ(isiDatabaseIni(path("database.ini")), file + "\r\n");
        EXPECT_EQ(LokasiDB, file);
        hapusSemuaJendela();
    }

    // Mended in the keys file, the same address goes through.
    tulisSandiServer(kSandi);
    FrmLokasiDatabase::Tampilkan();
    kotak()->setText(uri);
    klik("CmdOK");
    EXPECT_EQ(isiDatabaseIni(path("database.ini")), uri + "\r\n");
    EXPECT_NE(frmLogin::terbuka(), nullptr);
}

TEST_F(FrmLokasiDatabaseServerTest, AtStartAServerThatRefusesSaysWhyAndShowsTheLocationScreen)
{
    tulisSandiServer("salah");
    ASSERT_TRUE(TulisFile(path("database.ini"), uri));
    Aaaa::Tampilkan();
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    const QString pesan = platform::MessageScript::shown().at(0).text;
    EXPECT_TRUE(pesan.startsWith("Koneksi ke server database gagal: ")) << pesan.toStdString();
    EXPECT_TRUE(pesan.contains("password authentication failed")) << pesan.toStdString();
    EXPECT_FALSE(KoneksiDB.isOpen());
    ASSERT_NE(FrmLokasiDatabase::terbuka(), nullptr);
    EXPECT_EQ(kotak()->text(), uri);
    EXPECT_EQ(frmLogin::terbuka(), nullptr);
    EXPECT_EQ(akhirProgram, 0);
    EXPECT_EQ(isiDatabaseIni(path("database.ini")), uri + "\r\n");
}

}  // namespace
