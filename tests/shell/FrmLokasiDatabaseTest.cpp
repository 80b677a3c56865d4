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

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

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

    // A cancelled dialog hands back the name it still holds.
    kotak()->setText("ketikan lagi");
    klik("CmdCari");
    EXPECT_EQ(kotak()->text(), "/data/kas.accdb");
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

}  // namespace
