/*
 * Checks the settings screen: what it shows when built, what its Repair Table command does to a
 * file or server database, and which dialogs its buttons open. There is no common SetUp, because
 * each test picks its own database through LokasiDB and KoneksiDB and has to do so before it
 * builds the screen. Repair is tried on an empty file, with a refused statement, and on servers
 * that reject the tables or only the search indexes. The server tests are skipped without a server
 * address, and each drops its own database at the end.
 */
#include "core/Global.h"
#include "shell/TataLetakTetap.h"
#include "core/KunciDatabase.h"
#include "platform/MessageBox.h"
#include "platform/ui/StripedList.h"
#include "shell/FfDbHapus.h"
#include "shell/FfPengaturan.h"
#include "shell/FfPengaturanHeader.h"
#include "shell/FrmLokasiDatabase.h"
#include "core/Koneksi.h"
#include "core/Skema.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace {

using platform::MessageScript;

class FfPengaturanTest : public ProgramTest {
protected:
    void TearDown() override
    {
        // Dialogs closed by a test may still wait for their deletion; they go before the base
        // class tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramTest::TearDown();
    }
    static QString label(QWidget* w, const char* nama) { return w->findChild<QLabel*>(nama)->text(); }
    // Reads SQLite's own catalogue, so it serves the file databases only; the server tests ask
    // KoneksiDB for its tables instead.
    int jumlahTabel() { return KoneksiDB.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'table'").toInt(); }
};

TEST_F(FfPengaturanTest, LoadShowsHeadingUsersLocationAndVersion)
{
    buatDatabase();
    // The globals are filled before the screen is built, because the labels are read straight
    // after construction, without showing it.
    HeaderNilai01 = "<b>Koperasi</b> Maju";
    HeaderNilai02 = "Jl. Mawar 1";
    HeaderNilai03 = "";
    HeaderNilai11 = "Terima kasih";
    JudulAplikasi = "Tulmira";
    KodeAplikasi = "Zelvo";
    JudulLengkap = "Tulmira (Zelvo)";
    TanggalVersi = "Selasa, 23-02-2021 10:36";
    NamaPerusahaan = "kalvoria";
    KoneksiDB.exec("INSERT INTO MasterUser (Kode, Nama, Password) VALUES ('  ani ', ' Ani ', 'h'), ('budi', 'Budi', 'h')");

    FfPengaturan layar;
    EXPECT_EQ(label(&layar, "TxtJudul"), "PENGATURAN");
    EXPECT_EQ(label(&layar, "TxtHeader01"), "<b>Koperasi</b> Maju");
    // Plain text keeps the typed <b> visible as characters; the bold face comes from the label's
    // font.
    EXPECT_EQ(layar.findChild<QLabel*>("TxtHeader01")->textFormat(), Qt::PlainText);
    EXPECT_TRUE(layar.findChild<QLabel*>("TxtHeader01")->font().bold());
    EXPECT_EQ(label(&layar, "TxtHeader02"), "Jl. Mawar 1");
    EXPECT_EQ(label(&layar, "TxtLD"), LokasiDB);
    const QStringList versi = {"Tulmira", "Zelvo", "Tulmira (Zelvo)", "Selasa, 23-02-2021 10:36", "kalvoria"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(label(&layar, QString("TxtV%1").arg(i + 1).toLatin1().constData()), versi[i]);

    platform::StripedList* lv = layar.LV1();
    ASSERT_EQ(lv->columnCount(), 3);
    EXPECT_EQ(lv->headerText(0), "NO");
    // The number column may be hidden by flag or by a width of 0; either counts.
    EXPECT_TRUE(lv->isColumnHidden(0) || lv->columnWidth(0) == 0);
    ASSERT_EQ(lv->rowCount(), 2);
    // The code is trimmed, "  ani " to "ani", while the name keeps its blanks.
    EXPECT_EQ(lv->rowCells(0), QStringList({"1", "ani", " Ani "}));
    EXPECT_EQ(lv->rowCells(1), QStringList({"2", "budi", "Budi"}));
    // No password reaches the list.
    for (int r = 0; r < lv->rowCount(); ++r)
        EXPECT_FALSE(lv->rowCells(r).contains("h"));
}

TEST_F(FfPengaturanTest, RepairTableMakesTheTablesOfAnEmptyFile)
{
    LokasiDB = path("baru.accdb");
    // The new file has no tables at all, so the screen must also open without MasterUser and show
    // an empty user list.
    KoneksiDB = db::Connection::create(LokasiDB, KataSandiDatabase(2));
    FfPengaturan layar;
    EXPECT_EQ(layar.LV1()->rowCount(), 0);
    layar.findChild<QPushButton*>("CmdRepairTable")->click();
    // A successful repair says nothing; only a failure or a warning brings a message.
    EXPECT_TRUE(MessageScript::shown().isEmpty());
    // The expected numbers come from the layout table, so a table added there is expected here
    // without a change to this test.
    EXPECT_EQ(jumlahTabel(), tata_letak::jumlahTabelBuku());
    EXPECT_EQ(KoneksiDB.columns("MasterUser").size(), tata_letak::jumlahKolomMasterUser());
    EXPECT_EQ(KoneksiDB.columns("Pengaturan").size(), 16);
}

TEST_F(FfPengaturanTest, ARefusedRepairStatementRollsEverythingBackAndSaysSo)
{
    LokasiDB = path("baru.accdb");
    KoneksiDB = db::Connection::create(LokasiDB, KataSandiDatabase(2));
    FfPengaturan layar;
    // The ninth table of the run is refused: the eight before it go too.
    int dibuat = 0;
    // Counts the CREATE TABLE statements, the refused one included, and lets all others pass. It
    // refers to a local variable, so it is taken off before the test ends.
    db::Connection::setFailureHook([&](const QString& sql) {
        if (!sql.startsWith("CREATE TABLE"))
            return false;
        ++dibuat;
        return sql.startsWith("CREATE TABLE Hutang");
    });
    layar.findChild<QPushButton*>("CmdRepairTable")->click();
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(MessageScript::shown()[0].title, "GAGAL");
    EXPECT_EQ(MessageScript::lastText(),
              "  Repair Table gagal dijalankan, tidak ada tabel atau kolom yang diubah.  ");
    // Eight tables made plus the refused Hutang give 9, which also shows that the run stops at the
    // first refusal.
    EXPECT_EQ(dibuat, 9);
    // SQLite can roll back CREATE TABLE, so the eight tables disappear with the transaction.
    EXPECT_EQ(jumlahTabel(), 0);
    EXPECT_FALSE(KoneksiDB.inTransaction());

    // With the database gone altogether it says so as well.
    db::Connection::setFailureHook({});
    // Only the location changes and KoneksiDB is not reassigned, so the command must look at
    // LokasiDB again to notice. The messages are not cleared, hence 2 in total.
    LokasiDB = path("tidak-ada.accdb");
    layar.findChild<QPushButton*>("CmdRepairTable")->click();
    EXPECT_EQ(MessageScript::shown().size(), 2);
}

TEST_F(FfPengaturanTest, RepairTableOnAServerDatabaseFoldingBeyondAZSaysWhyAndWritesNothing)
{
    if (AlamatServerUji().isEmpty())
        GTEST_SKIP() << AlasanTanpaServer().toStdString();
    // This character type folds letters beyond A to Z, which is what the repair must refuse before
    // it writes a table.
    const QString alamat = BuatDatabaseServerUjiLokal("LC_CTYPE 'C.UTF-8' LC_COLLATE 'C.UTF-8'");
    ASSERT_FALSE(alamat.isEmpty());
    LokasiDB = alamat;
    ASSERT_TRUE(Koneksi());
    {
        // The inner block ends the screen's life before the connection is dropped and the database
        // removed.
        FfPengaturan layar;
        layar.findChild<QPushButton*>("CmdRepairTable")->click();
        ASSERT_EQ(MessageScript::shown().size(), 1);
        EXPECT_EQ(MessageScript::shown()[0].title, "GAGAL");
        // The usual failure sentence is followed by an empty line and the reason, so the user
        // learns which setting the database needs.
        EXPECT_EQ(MessageScript::lastText(),
                  "  Repair Table gagal dijalankan, tidak ada tabel atau kolom yang diubah.  \n\n" +
                      TolakanLipatanHuruf());
        EXPECT_TRUE(MessageScript::lastText().contains("LC_CTYPE 'C'"));
        EXPECT_TRUE(KoneksiDB.tables().isEmpty());
    }
    // PostgreSQL does not drop a database that still has connections, so the connection is let go
    // first.
    KoneksiDB = db::Connection();
    HapusDatabaseServerUji(alamat);
}

// The tables stand once their transaction is in; search indexes the server
// then cannot make are told as a warning, not as a failed repair.
TEST_F(FfPengaturanTest, RepairTableOnAServerWhoseSearchIndexesCannotBeMadeWarnsAndKeepsTheTables)
{
    if (AlamatServerUji().isEmpty())
        GTEST_SKIP() << AlasanTanpaServer().toStdString();
    const QString alamat = BuatDatabaseServerUji(false);
    LokasiDB = alamat;
    ASSERT_TRUE(Koneksi());
    {
        FfPengaturan layar;
        // Refuses only the statements for the search indexes; the tables are created as usual.
        db::Connection::setFailureHook([](const QString& sql) { return sql.contains("USING gin"); });
        layar.findChild<QPushButton*>("CmdRepairTable")->click();
        // Taken off at once, so that the second repair below can make the indexes.
        db::Connection::setFailureHook({});
        ASSERT_EQ(MessageScript::shown().size(), 1);
        // A warning and not a failure: the checks below find the tables in place.
        EXPECT_EQ(MessageScript::shown()[0].icon, platform::MsgIcon::Warning);
        EXPECT_TRUE(MessageScript::lastText().startsWith("Indeks pencarian tidak dapat dibuat; pencarian membaca "
                                                         "seluruh tabel sampai \"Repair Table\" berhasil membuatnya."))
            << MessageScript::lastText().toStdString();
        EXPECT_TRUE(KoneksiDB.tableExists("CashFlow"));
        EXPECT_EQ(KoneksiDB.columns("MasterUser").size(), tata_letak::jumlahKolomMasterUser());

        // Again, the server willing: nothing to say.
        layar.findChild<QPushButton*>("CmdRepairTable")->click();
        // Still the one message from the first run, as nothing was cleared: the second run was
        // silent.
        EXPECT_EQ(MessageScript::shown().size(), 1);
        // The second repair made the missing index although the tables already stood, so repeating
        // the command completes an earlier partial run.
        EXPECT_TRUE(AdaIndeksCari("CashFlow", KolomCari("CashFlow").first()));
    }
    KoneksiDB = db::Connection();
    HapusDatabaseServerUji(alamat);
}

TEST_F(FfPengaturanTest, ButtonsOpenTheHeadingEditorTheBulkDeletionAndTheLocationDialog)
{
    buatDatabase();
    aturHeaderNilai("H1", "H2", "H3", "F1", "F2", "F3");
    auto layar = std::make_unique<FfPengaturan>();

    layar->findChild<QPushButton*>("CmdHeaderUbah")->click();
    auto* header = layar->findChild<FfPengaturanHeader*>();
    ASSERT_TRUE(header);
    EXPECT_TRUE(header->isVisible());
    // Being non-modal, the editor leaves the screen usable: the next buttons are pressed while it
    // is still open.
    EXPECT_EQ(header->windowModality(), Qt::NonModal);
    const char* kotak[] = {"TxtHeader01", "TxtHeader02", "TxtHeader03", "TxtHeader11", "TxtHeader12", "TxtHeader13"};
    const char* isi[] = {"H1", "H2", "H3", "F1", "F2", "F3"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(header->findChild<QLineEdit*>(kotak[i])->text(), isi[i]);

    layar->findChild<QPushButton*>("CmdHapusData")->click();
    auto* hapus = layar->findChild<FfDbHapus*>();
    ASSERT_TRUE(hapus);
    EXPECT_TRUE(hapus->isVisible());

    layar->findChild<QPushButton*>("CmdLD")->click();
    ASSERT_TRUE(FrmLokasiDatabase::terbuka());
    // The location dialog is reached through terbuka() and not as a child of the screen, so the
    // test deletes it itself and leaves none open for the next one.
    delete FrmLokasiDatabase::terbuka();
}

}  // namespace
