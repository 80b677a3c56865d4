/*
 * Drives the bulk deletion dialog through its buttons on a seeded database and checks the messages
 * shown, the captions and the rows left behind. The database is built before the dialog, and the
 * answers to its questions are queued in MessageScript before a click, because the click comes
 * back only once the deletion has finished or given up. Refused statements are simulated by a hook
 * that is given the SQL text and returns true to refuse it. Events run during a deletion, so one
 * test uses a timer to act in the middle of it.
 */
#include "core/Global.h"
#include "shell/TataLetakTetap.h"
#include "platform/MessageBox.h"
#include "shell/FfDbHapus.h"
#include "support/ProgramTest.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

using platform::MessageScript;
using platform::MsgAnswer;

class FfDbHapusTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        buatDatabase();
        // The row counts differ on purpose: 3 in AkunKas, 1 in PenerimaanKas and 0 in Hutang, so a
        // caption carrying another table's count is noticed.
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES "
                       "('K1', 'Kas', '100'), ('K2', 'Bank', '200'), ('K3', 'Bon', '0')");
        // This row names account K1, which the deletion of AkunKas removes; the row itself must
        // survive that.
        KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, AkunKasKode, Jumlah) VALUES ('PEN-1', 'K1', '50')");
        dialog = std::make_unique<FfDbHapus>();
    }
    void TearDown() override
    {
        // The dialog has to go first, while the database and whatever else the base class takes
        // down are still there.
        dialog.reset();
        ProgramTest::TearDown();
    }
    int jumlah(const QString& tabel) { return KoneksiDB.scalar("SELECT count(*) FROM " + tabel).toInt(); }
    // Buttons are found by object name, "Cmd" plus the table name, as in CmdAkunKas. Other names
    // give null, so pass only tables the dialog lists.
    QPushButton* tombol(const QString& tabel) { return dialog->findChild<QPushButton*>("Cmd" + tabel); }
    void isiBanyak(int n)
    {
        // One transaction holds all the inserts, and they stay only because of the commit at the
        // end. The numbers run from CAS-0 to CAS-(n-1), so no Faktur repeats.
        db::Transaction t(KoneksiDB);
        for (int i = 0; i < n; ++i)
            KoneksiDB.exec("INSERT INTO CashFlow (Faktur, KasMasuk) VALUES (?, '1')", {QString("CAS-%1").arg(i)});
        t.commit();
    }

    std::unique_ptr<FfDbHapus> dialog;
};

TEST_F(FfDbHapusTest, CaptionsStartPlainAndCountHalfASecondLater)
{
    // Every module's table, top to bottom in the order the rights screen
    // reads its modules.
    const QStringList urutan = tata_letak::modulHak();
    ASSERT_EQ(FfDbHapus::Tabel(), urutan);
    dialog->show();
    for (int i = 1; i < urutan.size(); ++i)
        EXPECT_LT(tombol(urutan[i - 1])->y(), tombol(urutan[i])->y()) << urutan[i].toStdString();
    // The event loop has not been run by the test yet, so the captions are still plain; the wait
    // below is what lets the counts in.
    EXPECT_EQ(tombol("AkunKas")->text(), "HAPUS SELURUH DATA  AKUNKAS");
    EXPECT_EQ(tombol("CashFlow")->text(), "HAPUS SELURUH DATA  CASHFLOW");
    EXPECT_EQ(dialog->windowTitle(), "");
    // The counts come in a moment, all at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tombol("AkunKas")->text() != "HAPUS SELURUH DATA  AKUNKAS"; }, 30000));
    // The wait watched AkunKas alone. Reading the other captions without a further wait proves
    // that the counts arrive together.
    EXPECT_EQ(tombol("AkunKas")->text(), "Hapus Seluruh Data AkunKas  (3 data)");
    EXPECT_EQ(tombol("PenerimaanKas")->text(), "Hapus Seluruh Data PenerimaanKas  (1 data)");
    EXPECT_EQ(tombol("Hutang")->text(), "Hapus Seluruh Data Hutang  (0 data)");
}

TEST_F(FfDbHapusTest, YesEmptiesOnlyThatTableAndNoKeepsIt)
{
    MessageScript::answer(MsgAnswer::No);
    tombol("AkunKas")->click();
    ASSERT_EQ(MessageScript::shown().size(), 1);
    const platform::ShownMessage tanya = MessageScript::shown()[0];
    // The question states 3 records although the captions have not been counted yet, so the number
    // is taken at the click and not from the caption.
    EXPECT_EQ(tanya.text, "HAPUS DATA AKUNKAS\r\r\r\rApakah Anda Yakin Akan Menghapus Seluruh Isi Tabel Berikut: "
                          "AkunKas sebanyak 3 record ?\r\r\r\rKlik Yes jika ingin menghapus, klik No jika ingin "
                          "membatalkan !");
    EXPECT_EQ(tanya.title, "HAPUS DATA");
    EXPECT_EQ(tanya.buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(jumlah("AkunKas"), 3);
    // After a No the caption is still the plain one: declining does not start a recount.
    EXPECT_EQ(tombol("AkunKas")->text(), "HAPUS SELURUH DATA  AKUNKAS");

    MessageScript::clear();
    MessageScript::answer(MsgAnswer::Yes);
    tombol("AkunKas")->click();
    // The question comes first and the report second, counted from the clear() above.
    ASSERT_EQ(MessageScript::shown().size(), 2);
    EXPECT_EQ(MessageScript::lastText(), "Proses hapus tabel AkunKas sebanyak 3 record telah berhasil dilaksanakan!");
    EXPECT_EQ(MessageScript::shown()[1].title, "Info");
    EXPECT_EQ(jumlah("AkunKas"), 0);
    // Nothing else changes with it.
    EXPECT_EQ(jumlah("PenerimaanKas"), 1);
    // A finished deletion recounts the whole dialog: PenerimaanKas was not touched, yet its
    // caption changes from plain to counted as well.
    EXPECT_EQ(tombol("AkunKas")->text(), "Hapus Seluruh Data AkunKas  (0 data)");
    EXPECT_EQ(tombol("PenerimaanKas")->text(), "Hapus Seluruh Data PenerimaanKas  (1 data)");
    EXPECT_EQ(dialog->windowTitle(), "");

    // An empty table: 0 rows asked about, 0 deleted.
    MessageScript::clear();
    MessageScript::answer(MsgAnswer::Yes);
    tombol("AkunKas")->click();
    EXPECT_TRUE(MessageScript::shown()[0].text.contains("sebanyak 0 record ?"));
    EXPECT_EQ(MessageScript::lastText(), "Proses hapus tabel AkunKas sebanyak 0 record telah berhasil dilaksanakan!");
}

TEST_F(FfDbHapusTest, ABigTableGoesWholeOrNotAtAll)
{
    // Enough rows to need more than one DELETE statement; with a single one the hook below would
    // never refuse anything.
    isiBanyak(1234);
    // The second batch of rows is refused: the first one comes back.
    int hapus = 0;
    // The counter rises only for a DELETE on CashFlow, since && stops at the first false, so
    // exactly the second such statement is refused. The hook refers to a local variable and must
    // be taken off before the test ends.
    db::Connection::setFailureHook([&](const QString& sql) {
        return sql.startsWith("DELETE FROM CashFlow") && ++hapus == 2;
    });
    MessageScript::answer(MsgAnswer::Yes);
    tombol("CashFlow")->click();
    // The first line is the dialog's own sentence; the lines after it carry the error with the
    // refused statement.
    EXPECT_EQ(MessageScript::lastText().section('\n', 0, 0),
              "Proses hapus tabel CashFlow belum selesai dilaksanakan! Tidak ada data yang dihapus.");
    EXPECT_TRUE(MessageScript::lastText().section('\n', 1).contains("DELETE FROM CashFlow"));
    EXPECT_EQ(jumlah("CashFlow"), 1234);
    // The failed run must close its transaction and release its busy state, or the second try
    // below could not start.
    EXPECT_FALSE(KoneksiDB.inTransaction());
    EXPECT_EQ(dialog->windowTitle(), "");
    EXPECT_TRUE(tombol("CashFlow")->isEnabled());
    EXPECT_FALSE(dialog->sedangMenghapus());

    db::Connection::setFailureHook({});
    MessageScript::clear();
    MessageScript::answer(MsgAnswer::Yes);
    tombol("CashFlow")->click();
    EXPECT_EQ(MessageScript::lastText(), "Proses hapus tabel CashFlow sebanyak 1234 record telah berhasil dilaksanakan!");
    EXPECT_EQ(jumlah("CashFlow"), 0);
}

TEST_F(FfDbHapusTest, AMissingTableSaysSoAndAsksNothing)
{
    // The table is dropped after the dialog was built, so its button exists and can still be
    // pressed.
    KoneksiDB.exec("DROP TABLE Hutang");
    tombol("Hutang")->click();
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(MessageScript::shown()[0].buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(MessageScript::lastText(), "Tabel Hutang tidak dapat dibuka, tidak ada data yang dihapus.");
    // Called directly instead of waiting for the delayed count. A table that cannot be counted
    // gets an empty number, not 0, and does not stop the others from being counted.
    dialog->HitungJumlah();
    EXPECT_EQ(tombol("Hutang")->text(), "Hapus Seluruh Data Hutang  ( data)");
    EXPECT_EQ(tombol("AkunKas")->text(), "Hapus Seluruh Data AkunKas  (3 data)");
    EXPECT_EQ(jumlah("AkunKas"), 3);
}

TEST_F(FfDbHapusTest, NothingElseStartsOrClosesWhileADeletionRuns)
{
    isiBanyak(600);
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode) VALUES ('C1')");
    dialog->show();
    bool dilihat = false;
    QStringList tombolAktif;
    QString judul;
    // Runs while the deletion lets the window repaint.
    QTimer::singleShot(0, dialog.get(), [&] {
        dilihat = true;
        judul = dialog->windowTitle();
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->isEnabled())
                tombolAktif << b->objectName();
        // Four ways to interfere: another table's button, the deletion method called directly, the
        // close button and close(). The direct call goes past the disabled buttons, so the method
        // has to refuse by itself.
        tombol("AkunKontak")->click();
        dialog->HAPUSDATAMASSAL("AkunKontak");
        dialog->findChild<QPushButton*>("CmdClose")->click();
        dialog->close();
    });
    // Two answers for one expected question: the spare Yes would let a wrongly started second
    // deletion go through, and the counts below would show it.
    MessageScript::answer(MsgAnswer::Yes);
    MessageScript::answer(MsgAnswer::Yes);
    tombol("CashFlow")->click();

    // Needed first, because the list of enabled buttons would also be empty if the timer had never
    // fired.
    ASSERT_TRUE(dilihat);
    EXPECT_TRUE(tombolAktif.isEmpty()) << tombolAktif.join(' ').toStdString();
    EXPECT_TRUE(judul.startsWith("Prosessing.... "));
    // Only the one deletion asked and ran; the dialog stayed.
    ASSERT_EQ(MessageScript::shown().size(), 2);
    EXPECT_EQ(MessageScript::lastText(), "Proses hapus tabel CashFlow sebanyak 600 record telah berhasil dilaksanakan!");
    EXPECT_EQ(jumlah("CashFlow"), 0);
    EXPECT_EQ(jumlah("AkunKontak"), 1);
    EXPECT_TRUE(dialog->isVisible());
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

}  // namespace
