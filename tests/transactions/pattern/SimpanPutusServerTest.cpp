// Saves whose connection to the server breaks while their COMMIT is on its
// way, on a server of the test's own (bound 2 seconds): the save is reported
// as what it is (stored, not stored, or not known, naming what to look for),
// and saving the same thing again never books it twice. A program that hangs
// holding the writers' lock loses it within the bound.

#include "core/Berkas.h"
#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/Perubahan.h"
#include "masterdata/AaAkunKasImport.h"
#include "masterdata/AaAkunKasInput.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/CandyButton.h"
#include "screens/ImportData.h"
#include "shell/AaUserInput.h"
#include "support/LayarUji.h"
#include "support/Pekerja.h"
#include "support/PotongCommit.h"
#include "support/ProgramTest.h"
#include "support/ServerPribadiTest.h"
#include "support/WaktuUji.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"
#include "transactions/receipts/ModulPenerimaanKas.h"
#include "support/BukuContoh.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <iostream>
#include <memory>

#include <signal.h>

namespace {

using platform::MessageScript;

// The second program: opens the books its folder names, begins a save that
// changes K1's name and says so (the file "memegang"), then hangs there
// until it is killed.
int tahanKunci(const QStringList& argumen)
{
    // A different exit code for each way to fail before the hang: 2 for wrong arguments, 3 for
    // books that do not open, 4 for the mark file.
    if (argumen.size() != 1)
        return 2;
    platform::setProgramFolderForTesting(argumen[0]);
    BacaLokasiDatabase();
    if (!Koneksi())
        return 3;
    // Never committed, so the lock and the changed name last until the process is killed or the
    // server drops them.
    db::Transaction t(KoneksiDB);
    KoneksiDB.exec("UPDATE AkunKas SET Nama = 'dipegang' WHERE Kode = 'K1'");
    // Written only after the UPDATE went through, so the waiting test knows from the file that the
    // lock is held.
    QFile tanda(QDir(argumen[0]).filePath("memegang"));
    if (!tanda.open(QIODevice::WriteOnly))
        return 4;
    tanda.close();
    // Longer than the 60 seconds the test waits for the mark, so the program does not end by
    // itself in the middle of the test.
    QThread::sleep(120);
    return 0;
}

// Registered while the program's globals are set up, before any test runs, so the same executable
// can be started again as this worker.
const bool terdaftar = DaftarPekerja("tahan-kunci", tahanKunci);

// Gives the tests books of one cash account K1 with 1000 and one contact C1, along with helpers
// that save a receipt of 250 and arm the cut of a COMMIT.
class SimpanPutusServerTest : public ServerPribadiTest {
protected:
    void siapkanBuku() override
    {
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 12)));
        NamaUser = QStringLiteral("Kasir");
        isiKasBesar();
        KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama) VALUES ('C1', 'Budi')");
    }
    void TearDown() override
    {
        // An armed cut that no COMMIT used up must go first, or it could strike during the
        // cleanup. The server goes last, after the program has finished with it.
        LepasPotongCommit();
        ProgramTest::TearDown();
        server.reset();
    }

    // Saves through SimpanBaru without a dialog. Only the number varies, so saving with the same
    // number again is the same receipt, and each one stored adds 250 to K1.
    static HasilSimpan terima(const QString& faktur)
    {
        return SimpanBaru(ModulPenerimaanKas(), {{"Faktur", faktur},
                                                 {"Tanggal", QDate(2026, 3, 5)},
                                                 {"Jumlah", "250"},
                                                 {"AkunKontakKode", "C1"},
                                                 {"AkunKasKode", "K1"}});
    }
    static int hitung(const QString& sql, const QVariantList& nilai = {})
    {
        return KoneksiDB.scalar(sql, nilai).toInt();
    }
    static QString saldo() { return KoneksiDB.scalar("SELECT Saldo FROM AkunKas WHERE Kode = 'K1'").toString(); }
    // The next COMMIT is cut once the server did it; with `berhenti` the
    // server then stops, so the program cannot ask it.
    void potongSetelahDiproses(bool berhenti)
    {
        // The callback runs later, during the save, so berhenti is captured by value: the
        // parameter is gone by then.
        PotongCommitBerikut(PotongCommit::SetelahDiproses, [this, berhenti] {
            if (berhenti) {
                EXPECT_TRUE(server->berhenti()) << server->galat().toStdString();
            }
        });
    }
};

// Cuts the COMMIT in three ways, compares what the save reports with what the table holds, then
// saves the same receipt again and counts its rows.
TEST_F(SimpanPutusServerTest, ACutCommitIsToldAsItIsAndTheSameReceiptSavedAgainIsBookedOnce)
{
    // Here cara says on which side of the server's work the cut falls, berhenti whether the server
    // then stops, berhasil what the save must answer, and awalPesan how its message must begin.
    struct Kasus {
        const char* faktur;
        PotongCommit cara;
        bool berhenti;
        bool berhasil;
        const char* awalPesan;
    };
    // Cut before sending, the server can confirm that nothing was stored. Cut afterwards, it can
    // confirm that the receipt was stored, and the save counts as a success. If it has also
    // stopped, nobody can be asked and the outcome stays open.
    const Kasus kasus[] = {
        {"PEN-SEBELUM", PotongCommit::SebelumDikirim, false, false,
         "Database tidak dapat ditulis. Data tidak disimpan.\nkoneksi ke server database terputus saat COMMIT; server "
         "memastikan transaksi tidak disimpan"},
        {"PEN-SESUDAH", PotongCommit::SetelahDiproses, false, true, ""},
        {"PEN-TAKTAHU", PotongCommit::SetelahDiproses, true, false,
         "Koneksi ke server terputus saat data disimpan. Belum dapat dipastikan apakah data sudah tersimpan: cari "
         "Faktur PEN-TAKTAHU di daftar sebelum menyimpan lagi.\nkoneksi ke server database terputus saat COMMIT, dan "
         "server belum dapat ditanya apakah transaksi tersimpan"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.faktur);
        // A null server means it keeps running, so the program can reconnect and ask about the
        // transaction.
        PotongCommitBerikut(k.cara, k.berhenti ? server.get() : nullptr);
        QElapsedTimer jam;
        jam.start();
        const HasilSimpan h = terima(k.faktur);
        std::cout << k.faktur << ": the save answered after " << jam.elapsed() << " ms\n";
        EXPECT_EQ(h.berhasil, k.berhasil) << h.pesan.toStdString();
        // Only a server that cannot be asked leaves the outcome unknown; the other two cases must
        // give a definite answer.
        EXPECT_EQ(h.tidakPasti, k.berhenti);
        EXPECT_TRUE(k.berhasil ? h.pesan.isEmpty() : h.pesan.startsWith(k.awalPesan)) << h.pesan.toStdString();
        if (k.berhenti) {
            // Needed before the count below, which asks the same server.
            ASSERT_TRUE(server->mulaiLagi()) << server->galat().toStdString();
        }
        const bool tersimpan = hitung("SELECT count(*) FROM PenerimaanKas WHERE Faktur = ?", {k.faktur}) == 1;
        // What is stored depends on the cut alone: PEN-TAKTAHU is in the table although its save
        // did not report success.
        EXPECT_EQ(tersimpan, k.cara == PotongCommit::SetelahDiproses);

        // The treasurer saves the same receipt again: stored once, whatever
        // the first save's outcome was.
        const HasilSimpan lagi = terima(k.faktur);
        // The second save succeeds only where the first stored nothing; otherwise the number is
        // taken and the message says so.
        EXPECT_EQ(lagi.berhasil, !tersimpan) << lagi.pesan.toStdString();
        if (tersimpan) {
            EXPECT_TRUE(lagi.pesan.startsWith(QString("Nomor %1 sudah dipakai.").arg(k.faktur)))
                << lagi.pesan.toStdString();
        }
        EXPECT_EQ(hitung("SELECT count(*) FROM PenerimaanKas WHERE Faktur = ?", {k.faktur}), 1);
        // The cash flow row belongs to the same save, so it too must be there once.
        EXPECT_EQ(hitung("SELECT count(*) FROM CashFlow WHERE Faktur = ?", {k.faktur}), 1);
    }
    // 1000 plus three receipts of 250. One booked twice would give 2000.
    EXPECT_EQ(saldo(), "1750");
}

// The lists are told of the save's own table (the reconnect after the cut
// also tells them, apart, that any table may have changed meanwhile).
static bool diumumkanTabel(const QSignalSpy& diumumkan, const QString& tabel)
{
    // Goes through all signals because the reconnect sends its own next to the one for the save;
    // the first argument is the list of table names.
    for (const QList<QVariant>& sinyal : diumumkan) {
        if (sinyal.at(0).toStringList().contains(tabel))
            return true;
    }
    return false;
}

// Makes the same cuts through the receipt dialog: first with the server still there to confirm the
// save, then with it stopped.
TEST_F(SimpanPutusServerTest, TheReceiptDialogLocksWhenTheCutCommitWasStoredAndNamesItsNumberWhenItCannotTell)
{
    // Created before the first save so that no signal is missed.
    QSignalSpy diumumkan(&PerubahanData::instance(), &PerubahanData::tabelBerubah);
    const auto isi = [](CdPenerimaanKasInput& d) {
        d.AturTambah();
        d.txtKeterangan->setPlainText("Setoran");
        d.txtJumlah->setText("250");
        d.TxtAkunKontakKode->setText("C1");
        d.TxtAkunKasKode->setText("K1");
    };

    {
        // The inner block destroys the first dialog before the second one opens.
        CdPenerimaanKasInput d;
        isi(d);
        const QString faktur = d.txtFaktur->text();
        // The server keeps running, so the cut ends as an ordinary success without a message.
        potongSetelahDiproses(false);
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
        EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
        // As after any save: locked, printing offered, the lists told.
        EXPECT_FALSE(d.CmdSimpan->isEnabled());
        EXPECT_FALSE(d.txtJumlah->isEnabled());
        EXPECT_TRUE(d.CmdCetak->isEnabled());
        EXPECT_TRUE(diumumkanTabel(diumumkan, "PenerimaanKas"));
        EXPECT_EQ(hitung("SELECT count(*) FROM PenerimaanKas WHERE Faktur = ?", {faktur}), 1);
        // The locked dialog still shows the balance the receipt started from; the stored one is
        // 1250 by now.
        EXPECT_EQ(d.TxtAkunKasSaldo->text(), "1000");
    }

    // Drops the first save's signals, which would otherwise satisfy the check on the second.
    diumumkan.clear();
    CdPenerimaanKasInput d;
    isi(d);
    const QString faktur = d.txtFaktur->text();
    potongSetelahDiproses(true);
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_TRUE(pesanTerakhir().contains(QString("cari Faktur %1 di daftar sebelum menyimpan lagi.").arg(faktur)))
        << pesanTerakhir().toStdString();
    // Still editable, and the open lists refill, where the number is looked
    // for.
    EXPECT_TRUE(d.CmdSimpan->isEnabled());
    EXPECT_TRUE(d.txtJumlah->isEnabled());
    EXPECT_TRUE(diumumkanTabel(diumumkan, "PenerimaanKas"));

    ASSERT_TRUE(server->mulaiLagi()) << server->galat().toStdString();
    MessageScript::clear();
    // The dialog still holds the same number, so this click tries the same receipt again and must
    // be refused because the first try was stored.
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    EXPECT_TRUE(pesanTerakhir().startsWith(QString("Nomor %1 sudah dipakai.").arg(faktur)))
        << pesanTerakhir().toStdString();
    EXPECT_EQ(hitung("SELECT count(*) FROM PenerimaanKas WHERE Faktur = ?", {faktur}), 1);
    // 1000 plus one receipt of 250 from each dialog; the refused click added nothing.
    EXPECT_EQ(saldo(), "1500");
}

// Repeats the unknown outcome for an account, an import and a user, since each words its message
// differently and must name its own thing to look for.
TEST_F(SimpanPutusServerTest, EveryKindOfSaveNamesWhatToLookForWhenItCannotTell)
{
    // The query in tersimpan counts the row that the save was meant to write.
    struct Kasus {
        const char* nama;
        std::function<QString()> simpan;  // answers the message shown
        const char* pesan;
        const char* tersimpan;
    };
    const Kasus kasus[] = {
        {"register",
         [] {
             AaAkunKasInput d(nullptr);
             d.TxtKode->setText("K7");
             d.TxtNama->setText("Kas Kecil");
             d.CmdSimpan->click();
             return pesanTerakhir();
         },
         "Koneksi ke server terputus saat data disimpan. Belum dapat dipastikan apakah data sudah tersimpan: cari "
         "Kode K7 di daftar sebelum menyimpan lagi.\n",
         "SELECT count(*) FROM AkunKas WHERE Kode = 'K7'"},
        {"import",
         [] {
             // Calls the import directly, without its screen, so the text comes from
             // PesanImportGagal and not from a message box.
             const HasilImport h = SimpanImport(KoneksiDB, TabelImportAkunKas(), ModeImport::Normal, "NORMAL",
                                                {{"1", "K8", "Bank", "500"}});
             EXPECT_TRUE(h.gagal());
             EXPECT_TRUE(h.tidakPasti);
             return PesanImportGagal(h);
         },
         "Koneksi ke server terputus saat import disimpan. Belum dapat dipastikan apakah import sudah tersimpan: "
         "periksa daftarnya sebelum mengimport lagi.",
         "SELECT count(*) FROM AkunKas WHERE Kode = 'K8'"},
        {"user",
         [] {
             AaUserInput e(false);
             // The boxes are found by object name, so renaming them in the dialog would leave a
             // null pointer here.
             e.findChild<QLineEdit*>("TxtNama")->setText("Ani");
             e.findChild<QLineEdit*>("TxtPassword")->setText("rahasia");
             e.findChild<QPushButton*>("CmdSimpan")->click();
             return pesanTerakhir();
         },
         "Koneksi ke server terputus saat data disimpan. Belum dapat dipastikan apakah data sudah tersimpan: cari "
         "user \"Ani\" di daftar sebelum menyimpan lagi.\n",
         "SELECT count(*) FROM MasterUser WHERE Nama = 'Ani'"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        MessageScript::clear();
        // Armed anew in each round because a cut applies to the next COMMIT only. It is set before
        // the dialog is built, so the save must be the first thing in there to commit.
        potongSetelahDiproses(true);
        const QString pesan = k.simpan();
        EXPECT_TRUE(pesan.startsWith(k.pesan)) << pesan.toStdString();
        ASSERT_TRUE(server->mulaiLagi()) << server->galat().toStdString();
        // The row is there although the message could not promise it, which is why the user is
        // told to look before saving again.
        EXPECT_EQ(hitung(k.tersimpan), 1);
    }
}

// Starts a second program that takes the writers' lock, freezes it, and measures how long a save
// here has to wait.
TEST_F(SimpanPutusServerTest, AProgramHungWhileHoldingTheWritersLockLosesItWithinTheBound)
{
    ASSERT_TRUE(terdaftar);
    QProcess lain;
    // Runs this same executable as the registered worker and gives it the test's folder, through
    // which it finds the same books.
    lain.start(QCoreApplication::applicationFilePath(), ArgumenPekerja("tahan-kunci", {folder.path()}));
    QElapsedTimer jam;
    jam.start();
    // Waits for the mark file, but gives up after 60 seconds or as soon as the worker has ended,
    // for instance with one of its exit codes.
    while (!QFile::exists(path("memegang"))) {
        ASSERT_LT(jam.elapsed(), 60000) << "the other program did not take the lock";
        ASSERT_NE(lain.state(), QProcess::NotRunning) << lain.readAllStandardError().toStdString();
        QThread::msleep(5);
    }
    // Its computer hangs in the middle of the save.
    ASSERT_EQ(::kill(static_cast<pid_t>(lain.processId()), SIGSTOP), 0);
    // A stopped process keeps its connection open, so the lock is not freed by a disconnect; only
    // the server's bound can end it. The clock starts again here to leave out the worker's start.
    jam.start();
    const HasilSimpan h = terima("PEN-1");
    const qint64 waktu = jam.elapsed();
    std::cout << "a save behind a hung program's lock took " << waktu << " ms\n";
    ::kill(static_cast<pid_t>(lain.processId()), SIGKILL);
    // Gives the killed process time to end before the QProcess object is destroyed.
    lain.waitForFinished(10000);
    EXPECT_TRUE(h.berhasil) << h.pesan.toStdString();
    // The server's bound plus some slack for the save itself and a busy machine.
    EXPECT_LT(waktu, kBatasMs + kLonggarMs);
    EXPECT_EQ(hitung("SELECT count(*) FROM PenerimaanKas WHERE Faktur = 'PEN-1'"), 1);
    // The hung program's half-done save was rolled back.
    EXPECT_EQ(KoneksiDB.scalar("SELECT Nama FROM AkunKas WHERE Kode = 'K1'").toString(), "Kas Besar");
    // 1000 plus the one receipt of 250.
    EXPECT_EQ(saldo(), "1250");
}

}  // namespace
