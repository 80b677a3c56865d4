// No box, question or file dialog waits for a person while this program
// holds a write transaction: every other program's save would wait on it.
// The test programs fail a test that shows one (their main sets the
// watcher); the box is still shown. On the file as on the server.

#include "platform/Db.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "support/DbKeduaMesin.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest-spi.h>

#include <functional>

namespace {

using platform::FileDialogScript;
using platform::MessageScript;

// The tests show boxes and file dialogs while a write transaction is open and after it has ended,
// and expect a reported failure in the first situation only, with the box shown in both. Each step
// runs inside a helper that catches its failures and answers them as text, so an expected failure
// can be compared instead of failing the test. Boxes and dialogs are scripted and recorded, except
// in the last test, which shows a real box and lets a timer close it.
class PesanSelagiTransaksiTest : public DbKeduaMesinTest {
protected:
    void SetUp() override
    {
        DbKeduaMesinTest::SetUp();
        // A skip in the base class only leaves its own SetUp, so without this check the lines
        // below would still run.
        if (IsSkipped())
            return;
        koneksi = buka();
        koneksi.execScript("CREATE TABLE T (Kode text)");
        MessageScript::enable();
        FileDialogScript::enable();
    }
    void TearDown() override
    {
        // Scripting is shared by the whole program, so it is switched off for whatever test runs
        // next.
        MessageScript::disable();
        FileDialogScript::disable();
        koneksi = db::Connection();
        DbKeduaMesinTest::TearDown();
    }

    // The failures `langkah` reports, held back from the test.
    static std::vector<std::string> kegagalan(const std::function<void()>& langkah)
    {
        ::testing::TestPartResultArray hasil;
        {
            ::testing::ScopedFakeTestPartResultReporter tangkap(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &hasil);
            // Failures on this thread go into hasil until the block ends; after it the usual
            // reporting is back, and the callers' own checks count again.
            langkah();
        }
        std::vector<std::string> pesan;
        for (int i = 0; i < hasil.size(); ++i) {
            const ::testing::TestPartResult& r = hasil.GetTestPartResult(i);
            // ADD_FAILURE's own first line, "Failed", and the traces of the
            // test left out.
            std::string teks = r.message();
            // "Failed\n" is 7 characters, removed only at the very start.
            if (teks.rfind("Failed\n", 0) == 0)
                teks.erase(0, 7);
            // The trace would carry the case's name into the text. Where there is none, find
            // answers npos and the whole text is kept.
            teks = teks.substr(0, teks.find("\nGoogle Test trace:"));
            pesan.push_back(std::string(r.nonfatally_failed() ? "nonfatal: " : "fatal: ") + teks);
        }
        return pesan;
    }

    db::Connection koneksi;
};

TEST_P(PesanSelagiTransaksiTest, ABoxOrFileDialogShownInsideATransactionFailsTheTestThatShowedIt)
{
    const auto kotak = [] { platform::showMessage("Kode K1 sudah dipakai, data tidak disimpan"); };
    const auto berkas = [] { platform::chooseOpenFile(nullptr, "Pilih Berkas Impor", "Excel|*.xls"); };
    const std::string gagalKotak =
        "nonfatal: a box is shown while a write transaction is held: Kode K1 sudah dipakai, data tidak disimpan";
    // For a file dialog the failure names its title.
    const std::string gagalBerkas = "nonfatal: a box is shown while a write transaction is held: Pilih Berkas Impor";
    struct Kasus {
        const char* nama;
        std::function<void()> langkah;
        std::vector<std::string> gagal;
        // Boxes and file dialogs shown.
        int ditampilkan;
    };
    const Kasus kasus[] = {
        {"a box inside a transaction",
         [&] {
             db::Transaction t(koneksi);
             // T has no key, so 'K1' can be stored again in case after case.
             koneksi.exec("INSERT INTO T (Kode) VALUES ('K1')");
             kotak();
         },
         {gagalKotak},
         1},
        {"a file dialog inside a transaction",
         [&] {
             // Nothing is written here: the open transaction alone is enough for the failure.
             db::Transaction t(koneksi);
             berkas();
         },
         {gagalBerkas},
         1},
        {"a box inside a savepoint",
         [&] {
             db::Transaction t(koneksi);
             {
                 db::Transaction sp(koneksi);
                 koneksi.exec("INSERT INTO T (Kode) VALUES ('K1')");
                 kotak();
                 // Committing the inner one releases only the savepoint; the outer transaction
                 // stays open until its own commit.
                 sp.commit();
             }
             t.commit();
         },
         {gagalKotak},
         1},
        {"a box after a savepoint, still inside its transaction",
         [&] {
             db::Transaction t(koneksi);
             {
                 // This one ends without a commit, back to its savepoint. Taking the end of any
                 // Transaction for the end of the write transaction would miss the box that
                 // follows.
                 db::Transaction sp(koneksi);
             }
             kotak();
         },
         {gagalKotak},
         1},
        {"a box inside a transaction on another connection",
         [&] {
             // The fixture's own connection holds nothing here, so the check has to know of
             // transactions on other connections too.
             const db::Connection lain = buka();
             db::Transaction t(lain);
             lain.exec("INSERT INTO T (Kode) VALUES ('K1')");
             berkas();
             kotak();
         },
         {gagalBerkas, gagalKotak},
         2},
        {"a box and a file dialog after the commit",
         [&] {
             {
                 db::Transaction t(koneksi);
                 koneksi.exec("INSERT INTO T (Kode) VALUES ('K1')");
                 t.commit();
             }
             kotak();
             berkas();
         },
         {},
         2},
        {"a box after the rollback",
         [&] {
             {
                 db::Transaction t(koneksi);
                 // Without a commit the closing brace rolls back, before the box is shown.
                 koneksi.exec("INSERT INTO T (Kode) VALUES ('K1')");
             }
             kotak();
         },
         {},
         1},
        {"a box outside any transaction, and a read",
         [&] {
             koneksi.scalar("SELECT count(*) FROM T");
             kotak();
         },
         {},
         1},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        // Both records start empty, so the sum below counts this case alone: 2 for one box and one
        // file dialog.
        MessageScript::clear();
        FileDialogScript::clear();
        EXPECT_EQ(kegagalan(k.langkah), k.gagal);
        // Shown all the same: a message is never lost.
        EXPECT_EQ(MessageScript::shown().size() + FileDialogScript::asked().size(), k.ditampilkan);
        // The transactions are local to each step and have ended by now; one still held would also
        // spoil the cases after it.
        EXPECT_FALSE(db::writeTransactionHeld());
    }
}

TEST_P(PesanSelagiTransaksiTest, TheRealBoxIsCheckedAndStillShown)
{
    MessageScript::disable();
    QString dibaca;
    QTimer tutup;
    // showMessage does not return until its box is closed, so the closing has to come from a timer
    // running in the box's own event loop. It repeats, because a tick may come before the box is
    // up and a second box follows later.
    QObject::connect(&tutup, &QTimer::timeout, [&] {
        // The cast answers null when no modal widget is open or it is not a message box, and that
        // tick does nothing.
        if (auto* kotak = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            dibaca = kotak->text();
            kotak->accept();
        }
    });
    tutup.start(10);
    const std::vector<std::string> gagal = kegagalan([&] {
        db::Transaction t(koneksi);
        koneksi.exec("INSERT INTO T (Kode) VALUES ('K1')");
        platform::showMessage("Data ini sudah diubah");
    });
    EXPECT_EQ(gagal, std::vector<std::string>{
                         "nonfatal: a box is shown while a write transaction is held: Data ini sudah diubah"});
    EXPECT_EQ(dibaca, "Data ini sudah diubah");
    // Emptied so that the last check cannot pass on the first box's text.
    dibaca.clear();
    // No transaction is open now, so the real box appears without a failure; the same timer closes
    // it.
    EXPECT_EQ(kegagalan([] { platform::showMessage("Sukses"); }), std::vector<std::string>{});
    EXPECT_EQ(dibaca, "Sukses");
}

// The TEST_P tests run only through this line, once for each value KeduaMesin() gives.
INSTANTIATE_TEST_SUITE_P(Mesin, PesanSelagiTransaksiTest, KeduaMesin(), NamaMesin);

}  // namespace
