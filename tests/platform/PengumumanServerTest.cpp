// Programs on one server tell each other which tables their writes changed:
// a commit announces the tables whose rows (or columns) it changed, a
// rollback or a write that changed nothing announces nothing, a connection
// never hears itself, and taking what arrived sends the server nothing.

#include "platform/Db.h"
#include "support/ServerUji.h"
#include "support/PrintTo.h"

#include <QTest>

#include <functional>
#include <vector>

namespace {

}  // namespace

namespace {

// Each test runs on a database of its own, with two connections open on it: one writes, the other
// listens and adds the table list of each announcement to a shared list. The tests then compare
// that list, after a marker write whose own announcement shows that the earlier ones are in, or
// after waiting or asking for them directly. The tables and the first contact are stored before
// the listening starts, so the setup is not among what is heard. Without a server the tests are
// skipped.
class PengumumanServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip leaves SetUp here with alamat_ still empty; TearDown runs all the same and
        // checks for that.
        if (AlamatServerUji().isEmpty())
            GTEST_SKIP() << AlasanTanpaServer().toStdString();
        alamat_ = BuatDatabaseServerUji(false);
        penulis = db::Connection::connect(alamat_, QString());
        pendengar = db::Connection::connect(alamat_, QString());
        const QVector<db::ColumnSpec> kolom{{"Kode", "Text(250)", true}, {"Nama", "Text(250)", false}};
        // Penanda is written by the marker alone, so an announcement of exactly that table cannot
        // come from a case.
        for (const char* t : {"Kas", "Kontak", "Penanda"})
            penulis.createTable(t, kolom);
        penulis.exec("INSERT INTO Kontak (Kode, Nama) VALUES ('K1', 'Budi')");
        // The callback writes into a member that is destroyed before the connections are, being
        // declared after them; TearDown therefore replaces the listener while the list still
        // exists.
        pendengar.listenForChanges([this](const QStringList& tabel) { terdengar << tabel; });
    }

    void TearDown() override
    {
        // The hook is static, so one left behind by a case that stopped halfway would reach the
        // tests after it.
        db::Connection::setFailureHook({});
        // Both sessions end before the drop, since the server refuses to drop a database somebody
        // is connected to.
        penulis = db::Connection();
        pendengar = db::Connection();
        if (!alamat_.isEmpty())
            HapusDatabaseServerUji(alamat_);
    }

    // The writer's last write, waited for: announcements arrive in the order
    // of their commits, so all before it have arrived too. Answers those,
    // and forgets them.
    QList<QStringList> terdengarSampaiPenanda()
    {
        // A new Kode at each call ('1', '2' and so on): the table refuses a repeated one, and a
        // refused marker would announce nothing.
        penulis.exec("INSERT INTO Penanda (Kode) VALUES (?)", {QString::number(++penanda_)});
        const QStringList tandanya{"Penanda"};
        // Waiting this way runs the event loop, through which the announcements reach the
        // callback.
        if (!QTest::qWaitFor([&] { return terdengar.contains(tandanya); }, 30000)) {
            ADD_FAILURE() << "the writer's last announcement was not heard";
            return {};
        }
        // With {Kontak}, {Kas}, {Penanda} heard, the marker is at index 2 and the first two are
        // answered. Clearing the list lets the next case start from nothing.
        QList<QStringList> sebelum = terdengar.mid(0, terdengar.indexOf(tandanya));
        terdengar.clear();
        return sebelum;
    }

    // The time the server began the listening connection's last statement.
    QString mulaiPerintahTerakhir(qint64 pid) const
    {
        // Asked over the writer's connection: asked over the listener's, the question itself would
        // become its last statement.
        return penulis.scalar("SELECT CAST(query_start AS text) FROM pg_stat_activity WHERE pid = ?", {pid}).toString();
    }

    QString alamat_;
    int penanda_ = 0;
    db::Connection penulis;
    db::Connection pendengar;
    QList<QStringList> terdengar;
};

TEST_F(PengumumanServerTest, ACommitAnnouncesTheTablesItChangedAndNothingElseIsHeard)
{
    struct Kasus {
        const char* nama;
        std::function<void(const db::Connection& penulis, const db::Connection& pendengar)> tulis;
        // One inner list for each announcement, in order of arrival: {{"Kas", "Kontak"}} is one
        // commit naming two tables, {{"Kontak"}, {"Kas"}} is two commits, and {} is silence.
        QList<QStringList> harapan;
    };
    // The order of the cases matters, as they share one database. Row 'B' from the two commits is
    // later updated, skipped as a duplicate and collided with; row 'C' from the script is renamed
    // by the inner transaction.
    const std::vector<Kasus> kasus{
        {"rows of two tables in one transaction",
         [](const db::Connection& c, const db::Connection&) {
             db::Transaction t(c);
             c.exec("INSERT INTO Kas (Kode, Nama) VALUES ('A', 'Kas')");
             c.exec("UPDATE Kontak SET Nama = 'Ani' WHERE Kode = 'K1'");
             // Kas is changed a second time here, yet the announcement names it once.
             c.exec("UPDATE Kas SET Nama = 'Kas Besar' WHERE Kode = 'A'");
             t.commit();
         },
         {{"Kas", "Kontak"}}},
        {"a write of its own, outside a transaction",
         [](const db::Connection& c, const db::Connection&) { c.exec("DELETE FROM Kas WHERE Kode = 'A'"); },
         {{"Kas"}}},
        {"two commits, in their order",
         [](const db::Connection& c, const db::Connection&) {
             c.exec("INSERT INTO Kontak (Kode, Nama) VALUES ('K2', 'Citra')");
             c.exec("INSERT INTO Kas (Kode, Nama) VALUES ('B', 'Bank')");
         },
         {{"Kontak"}, {"Kas"}}},
        {"a script of writes outside a transaction",
         [](const db::Connection& c, const db::Connection&) {
             c.execScript("INSERT INTO Kas (Kode, Nama) VALUES ('C', 'Kecil'); DELETE FROM Kontak WHERE Kode = 'K2'");
         },
         {{"Kas", "Kontak"}}},
        {"a table named only in a literal or a comment",
         [](const db::Connection& c, const db::Connection&) {
             // Looking for table names anywhere in the text would wrongly add Kontak here.
             c.exec("UPDATE Kas SET Nama = 'DELETE FROM Kontak' WHERE Kode = 'B' -- ; DELETE FROM Kontak");
         },
         {{"Kas"}}},
        {"a schema script outside a transaction that ends in a comment",
         [](const db::Connection& c, const db::Connection&) {
             // Anything joined to the end of this script on the same line would become part of the
             // comment and not run.
             c.execScript("ALTER TABLE Kontak ADD COLUMN Catatan text -- the last");
         },
         {{"Kontak"}}},
        {"an inner transaction's rows, with the outer commit",
         [](const db::Connection& c, const db::Connection&) {
             db::Transaction luar(c);
             {
                 db::Transaction dalam(c);
                 c.exec("UPDATE Kas SET Nama = 'Kas Kecil' WHERE Kode = 'C'");
                 dalam.commit();
             }
             luar.commit();
         },
         {{"Kas"}}},
        {"a new column",
         [](const db::Connection& c, const db::Connection&) { c.addColumn("Kontak", {"Alamat", "Text(250)", false}); },
         {{"Kontak"}}},
        {"a new column inside a transaction",
         [](const db::Connection& c, const db::Connection&) {
             db::Transaction t(c);
             c.addColumn("Kas", {"Saldo", "Text(250)", false});
             t.commit();
         },
         {{"Kas"}}},
        {"an update that found no row",
         [](const db::Connection& c, const db::Connection&) {
             c.exec("UPDATE Kas SET Nama = 'x' WHERE Kode = 'none'");
         },
         {}},
        {"a duplicate skipped",
         [](const db::Connection& c, const db::Connection&) {
             // 'B' is already stored, so the statement succeeds without adding a row.
             c.exec(c.insertUnlessDuplicate("Kas", {"Kode", "Nama"}), {"B", "Bank"});
         },
         {}},
        {"rolled back",
         [](const db::Connection& c, const db::Connection&) {
             // No commit follows: t rolls back the row and the new column as it goes out of scope.
             db::Transaction t(c);
             c.exec("INSERT INTO Kas (Kode, Nama) VALUES ('D', 'Batal')");
             c.addColumn("Kontak", {"Telpon", "Text(250)", false});
         },
         {}},
        {"a statement refused inside the transaction",
         [](const db::Connection& c, const db::Connection&) {
             db::Transaction t(c);
             c.exec("INSERT INTO Kas (Kode, Nama) VALUES ('E', 'Gagal')");
             // The refusal spoils the whole transaction, so the commit throws too and row 'E' is
             // lost with it.
             EXPECT_THROW(c.exec("INSERT INTO Kas (Kode, Nama) VALUES ('B', 'Kembar')"), db::Error);
             EXPECT_THROW(t.commit(), db::Error);
         },
         {}},
        {"a refused commit",
         [](const db::Connection& c, const db::Connection&) {
             db::Transaction t(c);
             c.exec("INSERT INTO Kas (Kode, Nama) VALUES ('F', 'Gagal')");
             // Answering true makes a statement fail, here the COMMIT alone, so the insert before
             // it is still accepted. It is cleared again before the marker is written.
             db::Connection::setFailureHook([](const QString& sql) { return sql == "COMMIT"; });
             EXPECT_THROW(t.commit(), db::Error);
             db::Connection::setFailureHook({});
         },
         {}},
        {"the listener's own write",
         [](const db::Connection&, const db::Connection& c) {
             // In this case c is the listener: it writes once in a transaction and once outside,
             // and should hear neither.
             db::Transaction t(c);
             c.exec("INSERT INTO Kas (Kode, Nama) VALUES ('G', 'Sendiri')");
             t.commit();
             c.exec("DELETE FROM Kontak WHERE Kode = 'K1'");
         },
         {}},
    };
    for (const Kasus& k : kasus) {
        k.tulis(penulis, pendengar);
        // The marker is written after the case by the same writer, so an announcement the case
        // should not have made would show up before it.
        EXPECT_EQ(terdengarSampaiPenanda(), k.harapan) << k.nama;
    }
    // What the cases stored, so the rolled-back ones did roll back.
    EXPECT_EQ(penulis.scalar("SELECT count(*) FROM Kas WHERE Kode IN ('D', 'E', 'F')").toInt(), 0);
    // The listener's row is stored, so the silence in that case does not come from a write that
    // failed.
    EXPECT_EQ(penulis.scalar("SELECT count(*) FROM Kas WHERE Kode = 'G'").toInt(), 1);
}

// The server notes a new query_start whenever a session begins a statement, so an unchanged value
// shows that the listener sent none.
TEST_F(PengumumanServerTest, TakingWhatArrivedSendsTheServerNothing)
{
    const qint64 pid = pendengar.scalar("SELECT pg_backend_pid()").toLongLong();
    // Asking for the pid was the listener's latest statement, so its start is the value to compare
    // with.
    const QString mulai = mulaiPerintahTerakhir(pid);
    ASSERT_FALSE(mulai.isEmpty());
    // Nothing arrived, then an announcement arrived: neither is fetched with
    // a statement.
    pendengar.takeChanges();
    EXPECT_EQ(mulaiPerintahTerakhir(pid), mulai);
    penulis.exec("INSERT INTO Kas (Kode, Nama) VALUES ('A', 'Kas')");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !terdengar.isEmpty(); }, 30000));
    // The event loop has already delivered this announcement; asking again should neither repeat
    // it nor send a statement.
    pendengar.takeChanges();
    EXPECT_EQ(terdengar, QList<QStringList>{{"Kas"}});
    EXPECT_EQ(mulaiPerintahTerakhir(pid), mulai);
    // The check can tell: a statement of the listener's moves it.
    pendengar.scalar("SELECT 1");
    EXPECT_NE(mulaiPerintahTerakhir(pid), mulai);
}

// Announcements the event loop has not seen yet (they came in while the
// listener ran a statement of its own) are taken when asked for.
TEST_F(PengumumanServerTest, AnnouncementsThatCameDuringAStatementAreTakenWhenAskedFor)
{
    penulis.exec("INSERT INTO Kas (Kode, Nama) VALUES ('A', 'Kas')");
    // The listener is busy until the announcement has surely reached it.
    pendengar.scalar("SELECT pg_sleep(0.3)");
    // The sleep blocks the thread without running the event loop, so the callback has had no
    // chance to be called.
    ASSERT_TRUE(terdengar.isEmpty()) << "no event loop ran meanwhile";
    // The callback runs before this returns, so the list can be compared without waiting.
    pendengar.takeChanges();
    EXPECT_EQ(terdengar, QList<QStringList>{{"Kas"}});
}

}  // namespace
