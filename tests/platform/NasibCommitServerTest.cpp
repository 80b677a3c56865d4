// What became of a transaction whose COMMIT was cut off, as the server
// answers txid_status: an id past the server's horizon ("in the future")
// was never committed, as the server knows it, and is told "not stored";
// only a server that cannot be asked leaves it unknown. The decision on the
// answers of the test server itself, and a commit cut off and lost with the
// end of the server's log in a crash.

#include "core/Global.h"
#include "platform/Db.h"
#include "platform/DbServerInternal.h"
#include "support/PotongCommit.h"
#include "support/ServerPribadiTest.h"
#include "support/ServerUji.h"

#include <libpq-fe.h>

#include <memory>

namespace {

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

    db::Connection koneksi;
};

TEST_F(CommitHilangServerTest, ACommitLostInACrashAfterItsAnswerWasCutOffIsToldNotStored)
{
    // The look-up has the program's usual bound; the server is back before
    // it starts.
    koneksi = db::Connection::connect(server->alamat("buku"), QString(), db::kServerTimeoutMs);
    simpan("PEN-SEBELUM");
    // The id the next transaction takes: nothing else here takes one.
    const qint64 berikut = koneksi.scalar("SELECT txid_current()").toLongLong() + 1;
    ASSERT_TRUE(server->tahanLog()) << server->galat().toStdString();
    // The server commits and answers; the answer is cut off, and the server
    // crashes before its log holds the commit.
    PotongCommitBerikut(PotongCommit::SetelahDiproses,
                        [this] { EXPECT_TRUE(server->runtuhkan()) << server->galat().toStdString(); });
    db::Error::Kind jenis = db::Error::Kind::Refused;
    QString pesan;
    try {
        simpan("PEN-HILANG");
        pesan = "stored";
    } catch (const db::Error& e) {
        jenis = e.kind();
        pesan = e.message();
    }
    LepasPotongCommit();
    EXPECT_EQ(jenis, db::Error::Kind::ConnectionLost) << pesan.toStdString();
    EXPECT_TRUE(
        pesan.startsWith("koneksi ke server database terputus saat COMMIT; server memastikan transaksi "
                         "tidak disimpan"))
        << pesan.toStdString();
    // Indeed not stored; what was stored before stays, and the next save
    // is stored once.
    EXPECT_EQ(jumlah("PEN-HILANG"), 0);
    // The server answered for it "in the future", not "aborted": its id is
    // past the horizon the crash left.
    QString status;
    try {
        status = koneksi.scalar("SELECT txid_status(?::bigint)", {berikut}).toString();
    } catch (const db::Error& e) {
        status = e.message();
    }
    EXPECT_TRUE(status.contains("is in the future")) << status.toStdString();
    EXPECT_EQ(jumlah("PEN-SEBELUM"), 1);
    simpan("PEN-SESUDAH");
    EXPECT_EQ(jumlah("PEN-SESUDAH"), 1);
}

}  // namespace
