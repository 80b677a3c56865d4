// The server's refusals told in their own words, on a server of the test's
// own: a book another computer holds past the lock's wait is "locked" at
// every press, also when the press makes the statement cache let a prepared
// statement go; a right on the commit marks taken away while the program
// runs is read again at its first refusal, and the program saves on without
// marks; a COMMIT the server holds for a synchronous standby that does not
// answer is never ended by the program, and is told held, not stored.

#include "core/Global.h"
#include "platform/Db.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "support/BukuContoh.h"
#include "support/LayarUji.h"
#include "support/ServerPribadiTest.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QThread>

#include <libpq-fe.h>

#include <functional>

namespace {

using platform::MessageScript;

// The writers' lock every save takes on a server.
const char* const kKunciBuku = "7135420918";

class PenolakanServerTest : public ServerPribadiTest {
protected:
    void siapkanBuku() override
    {
        NamaUser = QStringLiteral("Kasir");
        isiKasBesar();
        KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama) VALUES ('C1', 'Budi')");
        lain_ = PQconnectdb(server->alamat("buku").toUtf8().constData());
        ASSERT_EQ(PQstatus(lain_), CONNECTION_OK) << PQerrorMessage(lain_);
    }
    void TearDown() override
    {
        if (lain_)
            PQfinish(lain_);
        KoneksiDB = db::Connection();
        ProgramTest::TearDown();
        server.reset();
    }

    // A statement of the other computer (the book's owner, in psql), whose
    // answer's first value is answered.
    QString diLain(const QString& sql) const
    {
        PGresult* r = PQexec(lain_, sql.toUtf8().constData());
        const ExecStatusType s = PQresultStatus(r);
        const QString nilai = s == PGRES_TUPLES_OK && PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0))
                                                                         : QString();
        EXPECT_TRUE(s == PGRES_TUPLES_OK || s == PGRES_COMMAND_OK)
            << sql.toStdString() << ": " << PQerrorMessage(lain_);
        PQclear(r);
        return nilai;
    }
    int jumlah(const QString& sql) const { return diLain(sql).toInt(); }

    // A new receipt of 250 from C1 into K1, typed as a person types it, with
    // the number the dialog drew.
    static void isi(CdPenerimaanKasInput& d)
    {
        d.AturTambah();
        QTest::keyClicks(d.txtKeterangan, "Setoran");
        QTest::keyClicks(d.txtJumlah, "250");
        QTest::keyClicks(d.TxtAkunKontakKode, "C1");
        QTest::keyClicks(d.TxtAkunKasKode, "K1");
    }

    // The message a press of `tombol` shows: exactly one.
    static QString tekan(platform::CandyButton* tombol)
    {
        MessageScript::clear();
        QTest::mouseClick(tombol, Qt::LeftButton);
        EXPECT_EQ(MessageScript::shown().size(), 1);
        return pesanTerakhir();
    }

    // The program's connection reads statements it never read before, each
    // prepared, until its statement cache holds only them: the next
    // statement it has not kept makes the cache let a prepared one go.
    // Answers how many the cache holds.
    int penuhiCache() const
    {
        int penuh = -1;
        for (int i = 0; i < 1000 && penuh < 0; ++i) {
            const int sebelum = KoneksiDB.statementsCached();
            for (int j = 0; j < 8; ++j)
                KoneksiDB.scalar(QString("SELECT ?::integer + %1").arg(++isiCache_), {1});
            if (KoneksiDB.statementsCached() == sebelum && sebelum > 8)
                penuh = sebelum;
        }
        EXPECT_GT(penuh, 0) << "the statement cache never filled";
        // Once more as many: nothing kept from before them.
        for (int j = 0; j < penuh; ++j)
            KoneksiDB.scalar(QString("SELECT ?::integer + %1").arg(++isiCache_), {1});
        EXPECT_EQ(KoneksiDB.statementsCached(), penuh);
        return penuh;
    }

    // Waits until `syarat` holds, asking it again every few milliseconds;
    // answers whether it came within a minute.
    static bool tungguSampai(const std::function<bool()>& syarat)
    {
        QElapsedTimer jam;
        jam.start();
        while (!syarat()) {
            if (jam.elapsed() > 60000)
                return false;
            QThread::msleep(10);
        }
        return true;
    }

    PGconn* lain_ = nullptr;
    mutable int isiCache_ = 0;
};

// Another computer holds the book past the lock's wait: every press of the
// receipt dialog that writes is refused with the lock's words. Each press
// comes with a statement cache full of prepared statements and a statement
// the cache does not keep, so the cache lets one go (DEALLOCATE) while the
// transaction's BEGIN and lock are still held back, every time.
TEST_F(PenolakanServerTest, ABookHeldPastTheLockWaitIsToldLockedAtEveryPressAsTheCacheTurnsOver)
{
    CdPenerimaanKasInput d;
    isi(d);
    const QString faktur = d.txtFaktur->text();
    ASSERT_FALSE(faktur.isEmpty());
    diLain(QString("SELECT pg_advisory_lock(%1)").arg(kKunciBuku));

    struct Tekan {
        const char* nama;
        platform::CandyButton* tombol;
        const char* awal;
    };
    const Tekan tekanan[] = {
        {"Simpan", d.CmdSimpan, "Database tidak dapat ditulis. Data tidak disimpan.\n"},
        {"Auto", d.CmdAutoPlus, "Nomor baru tidak dapat diambil: penghitung "},
    };
    for (int putaran = 0; putaran < 3; ++putaran) {
        for (const Tekan& t : tekanan) {
            SCOPED_TRACE(std::string(t.nama) + " #" + std::to_string(putaran + 1));
            // A refused draw leaves the box empty: the person types the
            // number again.
            d.txtFaktur->clear();
            QTest::keyClicks(d.txtFaktur, faktur);
            penuhiCache();
            const QString pesan = tekan(t.tombol);
            EXPECT_TRUE(pesan.startsWith(t.awal)) << pesan.toStdString();
            EXPECT_TRUE(pesan.endsWith("\ndatabase is locked")) << pesan.toStdString();
            EXPECT_FALSE(pesan.contains("terputus")) << pesan.toStdString();
        }
    }
    EXPECT_EQ(jumlah("SELECT count(*) FROM PenerimaanKas"), 0);

    // The other computer lets go: the same dialog saves, once.
    diLain(QString("SELECT pg_advisory_unlock(%1)").arg(kKunciBuku));
    d.txtFaktur->clear();
    QTest::keyClicks(d.txtFaktur, faktur);
    penuhiCache();
    MessageScript::clear();
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_EQ(jumlah(QString("SELECT count(*) FROM PenerimaanKas WHERE Faktur = '%1'").arg(faktur)), 1);
    EXPECT_EQ(diLain("SELECT Saldo FROM AkunKas WHERE Kode = 'K1'"), "1250");
}

// A write held back inside a transaction that the server refuses is the
// refusal of the statement after it, in the server's words, also when that
// statement makes the cache let a prepared one go first; and the commit
// says the same.
TEST_F(PenolakanServerTest, AHeldBackWriteRefusedIsToldInItsOwnWordsAsTheCacheTurnsOver)
{
    penuhiCache();
    db::Transaction t(KoneksiDB);
    KoneksiDB.execDeferred("INSERT INTO AkunKas (Kode, Nama) VALUES (?, ?)", {"K1", "Kas Kedua"});
    QString pesan;
    try {
        KoneksiDB.scalar(QString("SELECT ?::integer + %1").arg(++isiCache_), {1});
    } catch (const db::Error& e) {
        pesan = e.message();
    }
    EXPECT_TRUE(pesan.startsWith("duplicate key value violates unique constraint")) << pesan.toStdString();
    EXPECT_THROW(t.commit(), db::Error);
    EXPECT_EQ(jumlah("SELECT count(*) FROM AkunKas"), 1);
}

// A cashier's program keeps the commit marks as it starts (it holds
// SELECT, INSERT and UPDATE on their table); the book's owner takes one of
// them away, or drops the table, while it runs. The first save after it is
// refused by the mark, reads again whether it keeps marks and saves at once
// without one, as a program started then would; so do the draws and saves
// after it.
TEST_F(PenolakanServerTest, ARightOnTheMarksTakenAwayWhileTheProgramRunsIsReadAgainAndTheSavesGoOn)
{
    diLain("CREATE ROLE kasir LOGIN PASSWORD 'sandi-kasir'");
    diLain("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO kasir");
    diLain("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO kasir");
    QString alamat = server->alamat("buku");
    alamat.replace("postgres@", "kasir@");
    struct Kasus {
        const char* nama;
        const char* ambil;
    };
    // The table dropped last: the cashier may not make it again.
    const Kasus kasus[] = {
        {"SELECT revoked", "REVOKE SELECT ON tulmira_commit FROM kasir"},
        {"INSERT revoked", "REVOKE INSERT ON tulmira_commit FROM kasir"},
        {"UPDATE revoked", "REVOKE UPDATE ON tulmira_commit FROM kasir"},
        {"the table dropped", "DROP TABLE tulmira_commit"},
    };
    int disimpan = 0;
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        diLain("GRANT SELECT, INSERT, UPDATE ON tulmira_commit TO kasir");
        KoneksiDB = db::Connection::connect(alamat, "sandi-kasir", kBatasMs);
        const int tanda = jumlah("SELECT count(*) FROM tulmira_commit");
        CdPenerimaanKasInput d;
        isi(d);
        // The draw wrote the session's mark.
        ASSERT_EQ(jumlah("SELECT count(*) FROM tulmira_commit"), tanda + 1);
        ASSERT_FALSE(d.txtFaktur->text().isEmpty());
        const QString marks = diLain("SELECT string_agg(sesi || ':' || xid, ',' ORDER BY sesi) FROM tulmira_commit");

        diLain(k.ambil);
        MessageScript::clear();
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
        EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
        EXPECT_EQ(jumlah("SELECT count(*) FROM PenerimaanKas"), ++disimpan);

        // A new receipt: a number drawn, and saved.
        CdPenerimaanKasInput lagi;
        isi(lagi);
        EXPECT_FALSE(lagi.txtFaktur->text().isEmpty());
        EXPECT_NE(lagi.txtFaktur->text(), d.txtFaktur->text());
        QTest::mouseClick(lagi.CmdSimpan, Qt::LeftButton);
        EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
        EXPECT_EQ(jumlah("SELECT count(*) FROM PenerimaanKas"), ++disimpan);

        // Without a mark: none written since the right went.
        if (diLain("SELECT to_regclass('tulmira_commit') IS NOT NULL") == "t") {
            EXPECT_EQ(diLain("SELECT string_agg(sesi || ':' || xid, ',' ORDER BY sesi) FROM tulmira_commit"), marks);
        }
    }
    EXPECT_EQ(diLain("SELECT to_regclass('tulmira_commit') IS NULL"), "t");
    EXPECT_EQ(diLain("SELECT Saldo FROM AkunKas WHERE Kode = 'K1'"), QString::number(1000 + 250 * disimpan));
}

// The server's administrator asked for every COMMIT to wait until a
// synchronous standby has its copy, and the standby does not answer. The
// save waits its bound; the program then finds the COMMIT held in its
// session, leaves that session alone (ending it would tell the save stored
// on this server alone) and tells the person it cannot tell yet, with the
// number to look for. Once the administrator lets it go, it is stored once.
TEST_F(PenolakanServerTest, ACommitHeldForItsSynchronousStandbyIsNeverEndedAndIsToldHeldWithItsNumber)
{
    // A bound long enough that the look-up in its last quarter has its time
    // on a busy machine.
    constexpr int kBatasSalinanMs = 8000;
    KoneksiDB = db::Connection::connect(server->alamat("buku"), QString(), kBatasSalinanMs);
    CdPenerimaanKasInput d;
    isi(d);
    const QString faktur = d.txtFaktur->text();
    ASSERT_FALSE(faktur.isEmpty());

    // The test server starts with synchronous_commit off: the database's own
    // setting comes before it.
    diLain("ALTER DATABASE buku SET synchronous_commit = on");
    diLain("ALTER SYSTEM SET synchronous_standby_names = 'cadangan'");
    diLain("SELECT pg_reload_conf()");
    ASSERT_TRUE(tungguSampai([&] {
        KoneksiDB = db::Connection::connect(server->alamat("buku"), QString(), kBatasSalinanMs);
        return KoneksiDB.scalar("SELECT current_setting('synchronous_standby_names') || ' ' || "
                                "current_setting('synchronous_commit')")
                   .toString() == "cadangan on";
    }));

    MessageScript::clear();
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_TRUE(pesanTerakhir().startsWith(
        QString("Server database menahan penyimpanan ini sampai server cadangannya mengonfirmasi salinannya. Belum "
                "dapat dipastikan apakah data sudah tersimpan: cari Faktur %1 di daftar setelah server cadangan "
                "menjawab, sebelum menyimpan lagi.\nserver database menahan COMMIT sampai server cadangan")
            .arg(faktur)))
        << pesanTerakhir().toStdString();
    EXPECT_TRUE(d.CmdSimpan->isEnabled());
    // The server still holds it, in the session that sent it.
    EXPECT_EQ(jumlah("SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'SyncRep'"), 1);
    EXPECT_EQ(jumlah("SELECT count(*) FROM PenerimaanKas"), 0);

    // The administrator lets the wait go: the save is stored.
    diLain("ALTER SYSTEM RESET synchronous_standby_names");
    diLain("SELECT pg_reload_conf()");
    ASSERT_TRUE(tungguSampai([&] { return jumlah("SELECT count(*) FROM PenerimaanKas") == 1; }));
    EXPECT_EQ(jumlah("SELECT count(*) FROM pg_stat_activity WHERE wait_event = 'SyncRep'"), 0);

    // Pressed again, it is refused by its number, and stands once.
    MessageScript::clear();
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    EXPECT_TRUE(pesanTerakhir().startsWith(QString("Nomor %1 sudah dipakai.").arg(faktur)))
        << pesanTerakhir().toStdString();
    EXPECT_EQ(jumlah(QString("SELECT count(*) FROM PenerimaanKas WHERE Faktur = '%1'").arg(faktur)), 1);
    EXPECT_EQ(diLain("SELECT Saldo FROM AkunKas WHERE Kode = 'K1'"), "1250");
}

}  // namespace
