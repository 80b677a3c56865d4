// What became of a transaction whose COMMIT was cut off, as the server
// answers txid_status: an id past the server's horizon ("in the future")
// was never committed, as the server knows it, and is told "not stored";
// only a server that cannot be asked leaves it unknown. The decision on the
// answers of the test server itself, and a commit cut off and lost with the
// end of the server's log in a crash: alone, and when another computer's
// transaction took the lost id meanwhile, so the server reports it
// committed. Users granted only some of the rights the commit marks take
// save without a mark; such a user's lost commit whose id another took is
// "cannot tell", never "stored".

#include "core/Global.h"
#include "platform/Db.h"
#include "platform/DbServerInternal.h"
#include "support/Pekerja.h"
#include "support/PotongCommit.h"
#include "support/ServerPribadiTest.h"
#include "support/ServerUji.h"

#include <QProcess>

#include <libpq-fe.h>

#include <cstdio>
#include <memory>

namespace {

// The other computer: saves one row a transaction on the books its folder's
// database.ini names until a transaction of its own has taken the id given.
int ambilId(const QStringList& argumen)
{
    if (argumen.size() != 2)
        return 2;
    if (!BukaBukuPekerja(argumen[0]))
        return 3;
    const qint64 sampai = argumen[1].toLongLong();
    try {
        for (int i = 0; i < 10000; ++i) {
            db::Transaction t(KoneksiDB);
            KoneksiDB.exec("INSERT INTO CashFlow (Faktur, KasMasuk) VALUES (?, '1')", {QString("LAIN-%1").arg(i)});
            const qint64 id = KoneksiDB.scalar("SELECT txid_current()").toLongLong();
            t.commit();
            if (id >= sampai)
                return 0;
        }
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 4;
}

const bool terdaftar = DaftarPekerja("ambil-id", ambilId);

using db::server::NasibTransaksi;

std::string nama(NasibTransaksi n)
{
    switch (n) {
        case NasibTransaksi::Tersimpan:
            return "stored";
        case NasibTransaksi::Batal:
            return "not stored";
        case NasibTransaksi::Terbuka:
            return "still open";
        case NasibTransaksi::TakDiketahui:
            return "unknown";
    }
    return "?";
}

class NasibCommitServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (AlamatServerUji().isEmpty())
            GTEST_SKIP() << AlasanTanpaServer().toStdString();
        c = PQconnectdb(AlamatServerUji().toUtf8().constData());
        ASSERT_EQ(PQstatus(c), CONNECTION_OK) << PQerrorMessage(c);
    }
    void TearDown() override
    {
        if (c)
            PQfinish(c);
    }
    // The statement's answer, as the program's look-up reads it.
    std::string nasib(const char* sql)
    {
        PGresult* r = PQexec(c, sql);
        const std::string hasil = nama(db::server::nasibTransaksi(r));
        PQclear(r);
        return hasil;
    }
    // The id of a transaction run to its end with `akhir`.
    std::string selesai(const char* akhir)
    {
        PQclear(PQexec(c, "BEGIN"));
        PGresult* r = PQexec(c, "SELECT txid_current()");
        const std::string id = PQresultStatus(r) == PGRES_TUPLES_OK ? PQgetvalue(r, 0, 0) : "0";
        PQclear(r);
        PQclear(PQexec(c, akhir));
        return id;
    }

    PGconn* c = nullptr;
};

TEST_F(NasibCommitServerTest, TheServersAnswerAboutATransactionIdDecidesItsFate)
{
    const std::string tersimpan = "SELECT txid_status(" + selesai("COMMIT") + ")";
    const std::string batal = "SELECT txid_status(" + selesai("ROLLBACK") + ")";
    struct Kasus {
        const char* nama;
        std::string sql;
        const char* nasib;
    };
    const Kasus kasus[] = {
        {"committed", tersimpan, "stored"},
        {"rolled back", batal, "not stored"},
        // Past the server's horizon: it answers SQLSTATE 22023, "is in the
        // future". The id was never given to a transaction that committed.
        {"in the future", "SELECT txid_status(txid_current() + 1000000)", "not stored"},
        {"in the future, past the epoch", "SELECT txid_status(txid_current() + 4294967296 * 3)", "not stored"},
        // No status (as for an id too old for the server to remember).
        {"null", "SELECT txid_status(NULL)", "unknown"},
        {"another refusal", "SELECT txid_status('abc'::bigint)", "unknown"},
        {"no answer", "", "unknown"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        if (k.sql.empty()) {
            EXPECT_EQ(nama(db::server::nasibTransaksi(nullptr)), k.nasib);
            continue;
        }
        EXPECT_EQ(nasib(k.sql.c_str()), k.nasib);
    }
    // Its own transaction, still open.
    PQclear(PQexec(c, "BEGIN"));
    EXPECT_EQ(nasib("SELECT txid_status(txid_current())"), "still open");
    PQclear(PQexec(c, "ROLLBACK"));
}

class CommitHilangServerTest : public ServerPribadiTest {
protected:
    void TearDown() override
    {
        LepasPotongCommit();
        koneksi = db::Connection();
        KoneksiDB = db::Connection();
        server.reset();
        ProgramTest::TearDown();
    }
    void simpan(const QString& faktur) const
    {
        db::Transaction t(koneksi);
        koneksi.exec("INSERT INTO CashFlow (Faktur, KasMasuk) VALUES (?, '5')", {faktur});
        t.commit();
    }
    int jumlah(const QString& faktur) const
    {
        return koneksi.scalar("SELECT count(*) FROM CashFlow WHERE Faktur = ?", {faktur}).toInt();
    }
    // Saves `faktur`-A, then `faktur`-B whose COMMIT's answer is cut off
    // (looked up, as for everyone, and told stored): each stands once.
    void simpanLaluPotong(const QString& faktur) const
    {
        try {
            simpan(faktur + "-A");
            PotongCommitBerikut(PotongCommit::SetelahDiproses);
            simpan(faktur + "-B");
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        LepasPotongCommit();
        EXPECT_EQ(jumlah(faktur + "-A"), 1);
        EXPECT_EQ(jumlah(faktur + "-B"), 1);
    }

    // Saves "PEN-HILANG" while the server commits it and answers; the answer
    // is cut off, and the server crashes before its log holds the commit.
    // `lalu` runs once the server is back, before the program asks it.
    // Answers the save's failure, and the id the lost transaction had. The
    // save is the user's of `alamat` and `sandi` when given, else the
    // owner's.
    qint64 simpanYangHilang(db::Error::Kind* jenis, QString* pesan, const std::function<void(qint64)>& lalu = {},
                            const QString& alamat = {}, const QString& sandi = {})
    {
        // The crash, the server's recovery and whatever `lalu` does happen
        // while the program waits on its COMMIT, within the bound it shares
        // with the look-up: a long bound here, so a busy machine still
        // leaves the look-up its time once the server is back.
        koneksi = db::Connection::connect(alamat.isEmpty() ? server->alamat("buku") : alamat, sandi, kBatasRuntuhMs);
        simpan("PEN-SEBELUM");
        // The id the next transaction takes: nothing else here takes one.
        const qint64 berikut = koneksi.scalar("SELECT txid_current()").toLongLong() + 1;
        if (!server->tahanLog()) {
            ADD_FAILURE() << server->galat().toStdString();
            return 0;
        }
        PotongCommitBerikut(PotongCommit::SetelahDiproses, [&] {
            EXPECT_TRUE(server->runtuhkan()) << server->galat().toStdString();
            if (lalu)
                lalu(berikut);
        });
        *jenis = db::Error::Kind::Refused;
        try {
            simpan("PEN-HILANG");
            *pesan = "stored";
        } catch (const db::Error& e) {
            *jenis = e.kind();
            *pesan = e.message();
        }
        LepasPotongCommit();
        return berikut;
    }
    QString status(qint64 xid) const
    {
        try {
            return koneksi.scalar("SELECT txid_status(?::bigint)", {xid}).toString();
        } catch (const db::Error& e) {
            return e.message();
        }
    }
    static bool dipastikanHilang(const QString& pesan)
    {
        return pesan.startsWith("koneksi ke server database terputus saat COMMIT; server memastikan transaksi "
                                "tidak disimpan");
    }
    // A role that logs in with `sandi` and may read and write the book's
    // tables, as a cashier is set up, with only `hakTanda` (none: "") on
    // the marks. Answers its address.
    QString buatPengguna(const db::Connection& pemilik, const QString& nama, const QString& hakTanda) const
    {
        pemilik.execScript(QString("CREATE ROLE %1 LOGIN PASSWORD 'sandi-kasir'; "
                                   "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1; "
                                   "GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO %1; "
                                   "REVOKE ALL ON tulmira_commit FROM %1")
                               .arg(nama));
        if (!hakTanda.isEmpty())
            pemilik.execScript(QString("GRANT %1 ON tulmira_commit TO %2").arg(hakTanda, nama));
        QString alamat = server->alamat("buku");
        alamat.replace("postgres@", nama + "@");
        return alamat;
    }

    static constexpr int kBatasRuntuhMs = 60000;
    db::Connection koneksi;
};

TEST_F(CommitHilangServerTest, ACommitLostInACrashAfterItsAnswerWasCutOffIsToldNotStored)
{
    db::Error::Kind jenis;
    QString pesan;
    const qint64 hilang = simpanYangHilang(&jenis, &pesan);
    ASSERT_GT(hilang, 0);
    EXPECT_EQ(jenis, db::Error::Kind::ConnectionLost) << pesan.toStdString();
    EXPECT_TRUE(dipastikanHilang(pesan)) << pesan.toStdString();
    // Indeed not stored; what was stored before stays, and the next save
    // is stored once.
    EXPECT_EQ(jumlah("PEN-HILANG"), 0);
    // The server answered for it "in the future", not "aborted": its id is
    // past the horizon the crash left.
    EXPECT_TRUE(status(hilang).contains("is in the future")) << status(hilang).toStdString();
    EXPECT_EQ(jumlah("PEN-SEBELUM"), 1);
    simpan("PEN-SESUDAH");
    EXPECT_EQ(jumlah("PEN-SESUDAH"), 1);
}

// A book's user whom the server lets write the book's tables only saves as
// before, and a COMMIT whose answer was cut off is still told stored.
TEST_F(CommitHilangServerTest, AUserWhoMayNotWriteTheMarksSavesAndIsToldWhatBecameOfACutCommit)
{
    const db::Connection pemilik = db::Connection::connect(server->alamat("buku"), QString(), db::kServerTimeoutMs);
    pemilik.execScript("CREATE ROLE kasir LOGIN PASSWORD 'sandi-kasir'; "
                       "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO kasir; "
                       "GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO kasir; "
                       "REVOKE ALL ON tulmira_commit FROM kasir");
    QString alamat = server->alamat("buku");
    alamat.replace("postgres@", "kasir@");
    struct Kasus {
        const char* nama;
        const char* siapkan;
    };
    const Kasus kasus[] = {
        {"the marks are not theirs to write", ""},
        // The public schema of a new database takes no one's tables but its
        // owner's.
        {"no marks, and none they may make", "DROP TABLE tulmira_commit"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        if (*k.siapkan)
            pemilik.execScript(k.siapkan);
        koneksi = db::Connection::connect(alamat, "sandi-kasir", db::kServerTimeoutMs);
        EXPECT_EQ(koneksi.scalar("SELECT current_user").toString(), "kasir");
        simpanLaluPotong(QString("PEN-%1").arg(&k - kasus));
    }
    EXPECT_FALSE(pemilik.tableExists("tulmira_commit"));
}

TEST_F(CommitHilangServerTest, ALostCommitWhoseIdAnotherComputerTookMeanwhileIsToldNotStored)
{
    ASSERT_TRUE(terdaftar);
    db::Error::Kind jenis;
    QString pesan;
    const qint64 hilang = simpanYangHilang(&jenis, &pesan, [this](qint64 id) {
        // Another computer saves on the server that came back, before this
        // program asks it: one of its transactions takes the lost id.
        QProcess lain;
        lain.start(QCoreApplication::applicationFilePath(),
                   ArgumenPekerja("ambil-id", {folder.path(), QString::number(id)}));
        ASSERT_TRUE(lain.waitForFinished(60000));
        ASSERT_EQ(lain.exitCode(), 0) << lain.readAllStandardError().toStdString();
    });
    ASSERT_GT(hilang, 0);
    // The server reports the id committed: the other computer's commit.
    ASSERT_EQ(status(hilang), "committed");
    EXPECT_EQ(jenis, db::Error::Kind::ConnectionLost) << pesan.toStdString();
    EXPECT_TRUE(dipastikanHilang(pesan)) << pesan.toStdString();
    EXPECT_EQ(jumlah("PEN-HILANG"), 0);
    EXPECT_GE(koneksi.scalar("SELECT count(*) FROM CashFlow WHERE Faktur LIKE 'LAIN-%'").toInt(), 1);
    EXPECT_EQ(jumlah("PEN-SEBELUM"), 1);
    // This program's next save is stored, and its mark names it.
    simpan("PEN-SESUDAH");
    EXPECT_EQ(jumlah("PEN-SESUDAH"), 1);
}

// Writing a mark takes each of SELECT, INSERT and UPDATE on the marks' table
// (the lock statement inserts the session's row or updates it, and reads
// its id back). A user who holds only some of them, as one given SELECT on
// every table and the writes on the book's tables alone, saves without a
// mark; one who holds all three saves with it.
TEST_F(CommitHilangServerTest, AUserWithSomeOfTheMarksRightsSavesWithoutAMark)
{
    const db::Connection pemilik = db::Connection::connect(server->alamat("buku"), QString(), db::kServerTimeoutMs);
    struct Kasus {
        const char* hak;
        bool bertanda;
    };
    const Kasus kasus[] = {
        {"SELECT", false},         {"INSERT", false},         {"UPDATE", false},
        {"SELECT, INSERT", false}, {"SELECT, UPDATE", false}, {"INSERT, UPDATE", false},
        {"SELECT, INSERT, UPDATE", true},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.hak);
        const int n = int(&k - kasus);
        const QString alamat = buatPengguna(pemilik, QString("kasir%1").arg(n), k.hak);
        const int tanda = pemilik.scalar("SELECT count(*) FROM tulmira_commit").toInt();
        try {
            koneksi = db::Connection::connect(alamat, "sandi-kasir", db::kServerTimeoutMs);
        } catch (const db::Error& e) {
            ADD_FAILURE() << e.message().toStdString();
            continue;
        }
        simpanLaluPotong(QString("PEN-%1").arg(n));
        // The session's one row names its last transaction.
        EXPECT_EQ(pemilik.scalar("SELECT count(*) FROM tulmira_commit").toInt(), tanda + (k.bertanda ? 1 : 0));
    }
}

// A user without marks, whose commit a crash lost: an id past the server's
// horizon is still told not stored; an id another computer's transaction
// took meanwhile, which the server reports committed, cannot be told from
// this user's own: the server came back from a crash since the session
// began, so the save is "cannot tell", never "stored".
TEST_F(CommitHilangServerTest, AUserWithoutMarksIsToldCannotTellForALostCommitWhoseIdAnotherTook)
{
    ASSERT_TRUE(terdaftar);
    const db::Connection pemilik = db::Connection::connect(server->alamat("buku"), QString(), db::kServerTimeoutMs);
    const QString alamat = buatPengguna(pemilik, "kasir", "SELECT");
    struct Kasus {
        const char* nama;
        bool diambil;
        db::Error::Kind jenis;
        const char* pesan;
        const char* status;
    };
    const Kasus kasus[] = {
        {"no one took its id", false, db::Error::Kind::ConnectionLost,
         "koneksi ke server database terputus saat COMMIT; server memastikan transaksi tidak disimpan",
         "is in the future"},
        {"another computer took its id", true, db::Error::Kind::OutcomeUnknown,
         "koneksi ke server database terputus saat COMMIT, dan server tidak dapat memastikan apakah transaksi "
         "tersimpan: server dimulai ulang sejak itu",
         "committed"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        db::Error::Kind jenis;
        QString pesan;
        const auto ambil = [&](qint64 id) {
            QProcess lain;
            lain.start(QCoreApplication::applicationFilePath(),
                       ArgumenPekerja("ambil-id", {folder.path(), QString::number(id)}));
            ASSERT_TRUE(lain.waitForFinished(60000));
            ASSERT_EQ(lain.exitCode(), 0) << lain.readAllStandardError().toStdString();
        };
        const qint64 hilang =
            simpanYangHilang(&jenis, &pesan, k.diambil ? std::function<void(qint64)>(ambil) : nullptr, alamat,
                             "sandi-kasir");
        ASSERT_GT(hilang, 0);
        EXPECT_EQ(koneksi.scalar("SELECT current_user").toString(), "kasir");
        EXPECT_TRUE(status(hilang).contains(k.status)) << status(hilang).toStdString();
        EXPECT_EQ(jenis, k.jenis) << pesan.toStdString();
        EXPECT_TRUE(pesan.startsWith(k.pesan)) << pesan.toStdString();
        EXPECT_EQ(jumlah("PEN-HILANG"), 0);
        EXPECT_EQ(jumlah("PEN-SEBELUM"), 1);
        koneksi.execScript("DELETE FROM CashFlow");
    }
}

}  // namespace
