#include "platform/Db.h"
#include "platform/ui/ListRows.h"
#include "support/DbKeduaMesin.h"
#include "support/ServerUji.h"
#include "support/WaktuUji.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <thread>

namespace {

class DbTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QTemporaryDir dir;
};

TEST_F(DbTest, OpeningNeverCreatesAFile)
{
    EXPECT_THROW(db::Connection::open(path("missing.db"), "k"), db::Error);
    EXPECT_FALSE(QFile::exists(path("missing.db")));
}

TEST_F(DbTest, BadFilesFailTheOpen)
{
    db::Connection::create(path("a.db"), "first key").exec("CREATE TABLE t (x)");
    QFile text(path("text.db"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is not a database at all, only some words in a file.\n");
    text.close();
    QDir(dir.path()).mkdir("folder.db");

    EXPECT_THROW(db::Connection::open(path("a.db"), "other key"), db::Error);
    EXPECT_THROW(db::Connection::open(path("text.db"), "k"), db::Error);
    EXPECT_THROW(db::Connection::open(path("folder.db"), "k"), db::Error);
    EXPECT_THROW(db::Connection::open("", "k"), db::Error);
    const db::Connection ok = db::Connection::open(path("a.db"), "first key");
    EXPECT_TRUE(ok.isOpen());
    EXPECT_TRUE(ok.tableExists("T"));
}

// A long read on a connection of its own (a big list filled behind the
// window) holds the file's shared lock: the program's own save would wait
// for it and give up after 5 seconds. The read gives way instead.
TEST_F(DbTest, ALongReadGivesWayToTheProgramsOwnSave)
{
    const db::Connection tulis = db::Connection::create(path("a.db"), "k");
    tulis.exec("CREATE TABLE t (x)");
    tulis.exec("INSERT INTO t (x) VALUES (1), (2)");
    std::atomic<bool> mulai{false};
    bool utuh = true;
    int baris = 0;
    std::thread pembaca([&] {
        const db::Connection baca = db::Connection::open(path("a.db"), "k");
        utuh = baca.forEachRawYielding(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
            "SELECT (SELECT max(x) FROM t) FROM n",
            {}, [&](const db::RawRow&) {
                ++baris;
                mulai = true;
            });
    });
    while (!mulai)
        std::this_thread::yield();
    QElapsedTimer jam;
    jam.start();
    {
        db::Transaction t(tulis);
        tulis.exec("INSERT INTO t (x) VALUES (3)");
        EXPECT_NO_THROW(t.commit());
    }
    pembaca.join();
    // Not the 5 seconds a save waits for the file (slack for a busy machine).
    EXPECT_LT(jam.elapsed(), 4500);
    EXPECT_FALSE(utuh);
    EXPECT_GT(baris, 0);
    EXPECT_FALSE(db::fileWriterOpen());
    EXPECT_EQ(tulis.scalar("SELECT count(*) FROM t").toInt(), 3);
}

// A read nobody waits for any more stops at once, also where its next row
// is far off (a search that finds little): its caller gives it up between
// rows, and it answers false.
TEST_F(DbTest, ALongReadGivenUpByItsCallerStopsBetweenRows)
{
    const db::Connection c = db::Connection::create(path("a.db"), "k");
    int gelar = 0;
    int baris = 0;
    const bool utuh = c.forEachRawYielding(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n WHERE i < 0", {},
        [&](const db::RawRow&) { ++baris; }, [&] { return ++gelar > 100; });
    EXPECT_FALSE(utuh);
    EXPECT_EQ(baris, 0);
    EXPECT_EQ(gelar, 101);
}

TEST_F(DbTest, StillValidTracksTheFileItself)
{
    const db::Connection c = db::Connection::create(path("a.db"), "k");
    EXPECT_TRUE(c.stillValid());
    ASSERT_TRUE(QFile::rename(path("a.db"), path("b.db")));
    EXPECT_FALSE(c.stillValid());
}

// A full database ends the whole transaction on the file, not only the
// statement: whatever the caller does next fails, under a savepoint or not,
// and nothing is stored, neither before the failure nor after it.
TEST_F(DbTest, ATransactionTheFileEndedItselfIsNeverFollowedByWritesOfItsOwn)
{
    for (const bool savepoint : {false, true}) {
        SCOPED_TRACE(savepoint ? "under a savepoint" : "without a savepoint");
        const QString nama = path(savepoint ? "s.db" : "t.db");
        const db::Connection c = db::Connection::create(nama, "k");
        c.exec("CREATE TABLE t (k TEXT PRIMARY KEY, v TEXT)");
        c.exec("INSERT INTO t (k, v) VALUES ('lama', 'x')");
        // A few pages more than the file holds now.
        c.execScript(QStringLiteral("PRAGMA max_page_count = %1").arg(c.scalar("PRAGMA page_count").toInt() + 3));
        const QString sisip = "INSERT INTO t (k, v) VALUES (?, ?)";
        const QString isi(60, QLatin1Char('v'));
        {
            db::Transaction t(c);
            std::optional<db::Transaction> blok;
            if (savepoint)
                blok.emplace(c);
            QString galat;
            for (int i = 0; i < 100000 && galat.isEmpty(); ++i) {
                try {
                    c.exec(sisip, {QStringLiteral("k%1").arg(i), isi});
                } catch (const db::Error& e) {
                    galat = e.message();
                }
            }
            EXPECT_EQ(galat, "database or disk is full");
            blok.reset();
            EXPECT_TRUE(c.inTransaction()) << "nothing begins underneath its guard";
            EXPECT_TRUE(c.transactionLost());
            EXPECT_THROW(c.exec(sisip, {QString("sesudah"), isi}), db::Error);
            EXPECT_THROW(db::Transaction lagi(c), db::Error);
            EXPECT_THROW(t.commit(), db::Error);
        }
        EXPECT_FALSE(c.inTransaction());
        EXPECT_FALSE(c.transactionLost());
        EXPECT_EQ(c.scalar("SELECT group_concat(k) FROM t").toString(), "lama");

        // The connection goes on as before once the guard has ended.
        c.execScript("PRAGMA max_page_count = 1000000");
        db::Transaction t(c);
        c.exec(sisip, {QString("baru"), isi});
        t.commit();
        EXPECT_EQ(c.scalar("SELECT count(*) FROM t").toInt(), 2);
    }
}

// The same behaviour on both engines: a new file, or a new empty database of
// this test on the test server.
class DbMesinTest : public DbKeduaMesinTest {
protected:
    static QVector<db::ColumnSpec> kolom(std::initializer_list<std::pair<const char*, const char*>> daftar)
    {
        QVector<db::ColumnSpec> hasil;
        for (const auto& [nama, tipe] : daftar)
            hasil.push_back({QString::fromLatin1(nama), QString::fromLatin1(tipe), false});
        return hasil;
    }
};

// A list's first rows are looked for a moment only: the read is given up at
// its bound (the file keeps the rows it handed over), and the connection
// goes on unbound.
TEST_P(DbMesinTest, AReadGivenUpAtItsBoundLeavesTheConnectionUnbound)
{
    const db::Connection c = buka();
    const bool file = GetParam() == db::Engine::File;
    const QString tanpaAkhir = file ? "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                      "SELECT i FROM n WHERE i % 1000 = 0"
                                    : "SELECT i FROM generate_series(1, 1000000000000) i WHERE i % 100000 = 0";
    // Twice: the first time the server prepares the statements on their
    // way, the second time it has them; the bound travels with them.
    for (int kali = 0; kali < 2; ++kali) {
        // A statement without end, ended about its bound. On the file the
        // rows read within it stay handed over: a machine too busy to read
        // one within 30 ms gets a longer bound.
        QList<qint64> baris;
        for (int ms = 30;; ms *= 2) {
            baris.clear();
            QElapsedTimer jam;
            jam.start();
            EXPECT_FALSE(
                c.forEachRawWithin(tanpaAkhir, {}, ms, [&](const db::RawRow& r) { baris << r.value(0).toLongLong(); }));
            EXPECT_LT(jam.elapsed(), ms + kLonggarMs);
            if (!file || !baris.isEmpty() || ms > 4000)
                break;
        }
        if (file) {
            ASSERT_FALSE(baris.isEmpty());
            EXPECT_EQ(baris.first(), 1000);
            EXPECT_EQ(baris.last(), 1000 * baris.size());
        }

        int n = 0;
        const qint64 sebelum = c.roundTrips();
        EXPECT_TRUE(c.forEachRawWithin("SELECT 1 UNION ALL SELECT 2", {}, 30, [&](const db::RawRow&) { ++n; }));
        EXPECT_EQ(n, 2);
        if (!file) {
            EXPECT_EQ(c.roundTrips() - sebelum, 1);
        }
        EXPECT_THROW(c.forEachRawWithin("SELECT * FROM hilang", {}, 30, [](const db::RawRow&) {}), db::Error);
    }
    // A long statement afterwards is not cut by the bound of an earlier one.
    const QString lama = file ? "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000000) "
                                "SELECT count(*) FROM n"
                              : "SELECT count(*) FROM (SELECT pg_sleep(0.2)) s, generate_series(1, 3000000)";
    EXPECT_EQ(c.scalar(lama).toLongLong(), 3000000);
}

// A bounded read its caller gives up (a list's first rows, once the whole
// list read beside them came) ends then, not at its bound. On the server it
// runs on to its bound there, and the connection is the program's at once
// all the same: not inside a transaction, a save and a read go on, the
// session, and its setting, stay; a session ended meanwhile is opened
// again by the next read, as after any read.
TEST_P(DbMesinTest, ABoundedReadGivenUpByItsCallerEndsThenAndTheConnectionGoesOn)
{
    const db::Connection c = buka();
    const bool server = GetParam() == db::Engine::Server;
    c.createTable("t", kolom({{"Kode", "Text(250)"}, {"n", "Long"}}));
    c.exec("INSERT INTO t (Kode, n) VALUES ('A', 1)");
    // A search that finds nothing, without end: the server runs it unnamed,
    // planned with its text, as it runs a list's search.
    const QString tanpaAkhir = server ? "SELECT i FROM generate_series(1, 1000000000000) i WHERE i::text LIKE '%x%'"
                                      : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                        "SELECT i FROM n WHERE CAST(i AS TEXT) LIKE '%x%'";
    const QString setelan = "SELECT current_setting('statement_timeout')";
    const QString semula = server ? c.scalar(setelan).toString() : QString();
    // Long enough that no machine, however busy, reaches it before the
    // caller's third question; short enough that the server's end of the
    // read does not hold the test up.
    const int batas = kLonggarMs;
    for (const char* setelahnya : {"a save", "a read", "a session ended by the server"}) {
        SCOPED_TRACE(setelahnya);
        const QString sesi = "SELECT pg_backend_pid()";
        const qint64 pid = server ? c.scalar(sesi).toLongLong() : 0;
        int ditanya = 0;
        bool utuh = true;
        EXPECT_NO_THROW(utuh = c.forEachRawWithin(tanpaAkhir, {}, batas, [](const db::RawRow&) {}, [&] {
            // Given up at its third question: the read has been waited on.
            return ++ditanya >= 3;
        }));
        // Not asked again once it said so.
        EXPECT_FALSE(utuh);
        EXPECT_EQ(ditanya, 3);
        EXPECT_FALSE(c.inTransaction());
        const QString s = setelahnya;
        if (s == "a save") {
            EXPECT_NO_THROW({
                db::Transaction t(c);
                c.exec("INSERT INTO t (Kode, n) VALUES ('B', 2)");
                t.commit();
            });
        } else if (s != "a read" && server) {
            const db::Connection lain = buka();
            EXPECT_TRUE(lain.scalar("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = "
                                    "current_database() AND pid <> pg_backend_pid() AND query LIKE '%generate_series%'")
                            .toBool());
        }
        int n = 0;
        EXPECT_NO_THROW(EXPECT_TRUE(
            c.forEachRawWithin("SELECT Kode FROM t ORDER BY Kode", {}, batas, [&](const db::RawRow&) { ++n; })));
        EXPECT_EQ(n, 2);
        if (server) {
            EXPECT_EQ(c.scalar(setelan).toString(), semula);
            // The session stays, its prepared statements with it: only the
            // one the server ended is a new one.
            EXPECT_EQ(c.scalar(sesi).toLongLong() == pid, s != "a session ended by the server");
        }
    }
}

// A list's whole read, on a connection of its own: on the server its rows
// reach the caller as they are sent, not once the statement ended. A caller
// that stops between rows, or gives the read up while its first row is
// awaited, leaves the connection to the next statement, outside any
// transaction. On the server an answer still coming ends with the session
// there, whose statement would otherwise wait to send rows nobody reads,
// holding its snapshot and its tables' locks: the next statement opens a
// new one. An answer whose end came already keeps the session.
TEST_P(DbMesinTest, ALongReadsRowsComeAsTheyAreSentAndACallerThatStopsLeavesTheConnectionToTheNext)
{
    const db::Connection c = buka();
    const bool server = GetParam() == db::Engine::Server;
    c.createTable("t", kolom({{"Kode", "Text(250)"}, {"n", "Long"}}));
    c.exec("INSERT INTO t (Kode, n) VALUES ('A', 1)");
    const QString sesi = "SELECT pg_backend_pid()";
    qint64 pid = server ? c.scalar(sesi).toLongLong() : 0;
    const db::Connection lain = server ? buka() : db::Connection();
    if (server) {
        // The third row is half a minute in coming. The caller, once it has
        // the first, has the statement cancelled: read whole before its rows
        // were handed over, it would have none before its bound.
        QList<qint64> baris;
        std::optional<db::Error> galat;
        try {
            c.forEachRawYielding(
                "SELECT i, repeat('x', 100000) FROM generate_series(1, 3) i "
                "WHERE pg_sleep(CASE WHEN i = 3 THEN 30 ELSE 0 END)::text = ''",
                {}, [&](const db::RawRow& r) {
                    baris << r.value(0).toLongLong();
                    EXPECT_EQ(r.text(1).size(), 100000);
                    if (baris.size() == 1)
                        lain.scalar("SELECT pg_cancel_backend(?)", {pid});
                });
        } catch (const db::Error& e) {
            galat = e;
        }
        ASSERT_TRUE(galat);
        EXPECT_EQ(galat->kind(), db::Error::Kind::Refused) << qPrintable(galat->message());
        ASSERT_FALSE(baris.isEmpty());
        EXPECT_EQ(baris.first(), 1);
        EXPECT_LE(baris.size(), 2);
        EXPECT_EQ(c.scalar(sesi).toLongLong(), pid);
    }
    struct Cukup {};
    // Many rows, most of them still on their way when the caller stops.
    const QString banyak = server ? "SELECT i, repeat('x', 200) FROM generate_series(1, 300000) i"
                                  : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
                                    "SELECT i, printf('%.200c', 'x') FROM n";
    // A few rows, all of them sent before the caller stops.
    const QString sedikit = server ? "SELECT i, repeat('x', 200) FROM generate_series(1, 10) i"
                                   : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
                                     "SELECT i, printf('%.200c', 'x') FROM n";
    // A first row long in coming: a second on the server; on the file
    // never, the read asking its caller now and then as it runs.
    const QString lambat = server ? "SELECT 1 FROM pg_sleep(1)"
                                  : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
                                    "SELECT i FROM n WHERE i < 0";
    // Whether the server's session is done with its statement: all of its
    // answer sent.
    const auto terkirim = [&](qint64 p) {
        return lain.scalar("SELECT count(*) FROM pg_stat_activity WHERE pid = ? AND state = 'idle'", {p}).toInt() == 1;
    };
    struct Kasus {
        const char* cara;
        // On the server: whether the session outlives the stop.
        bool sesiSama;
    };
    int disimpan = 1;
    for (const Kasus& k : {Kasus{"stopped between rows, most of its answer still coming", false},
                           Kasus{"given up while its first row is awaited", false},
                           Kasus{"stopped between rows, its whole answer come", true}}) {
        const QString cara = QString::fromLatin1(k.cara);
        SCOPED_TRACE(k.cara);
        int baris = 0;
        if (cara.startsWith("stopped")) {
            const bool semua = cara.endsWith("come");
            EXPECT_THROW(
                c.forEachRawYielding(semua ? sedikit : banyak, {},
                                     [&](const db::RawRow& r) {
                                         EXPECT_EQ(r.value(0).toLongLong(), ++baris);
                                         if (server && semua && baris == 1) {
                                             EXPECT_TRUE(QTest::qWaitFor([&] { return terkirim(pid); }, 30000));
                                         }
                                         if (baris == (semua ? 2 : 5))
                                             throw Cukup{};
                                     }),
                Cukup);
            EXPECT_EQ(baris, semua ? 2 : 5);
        } else {
            int ditanya = 0;
            bool utuh = true;
            EXPECT_NO_THROW(utuh = c.forEachRawYielding(
                                lambat, {}, [&](const db::RawRow&) { ++baris; }, [&] { return ++ditanya >= 3; }));
            EXPECT_FALSE(utuh);
            EXPECT_EQ(ditanya, 3);
            EXPECT_EQ(baris, 0);
        }
        if (server && !k.sesiSama) {
            // The stopped statement's session is gone from the server.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return lain.scalar("SELECT count(*) FROM pg_stat_activity WHERE pid = ?", {pid}).toInt() == 0; },
                30000));
        }
        EXPECT_FALSE(c.inTransaction());
        EXPECT_NO_THROW({
            db::Transaction t(c);
            c.exec("INSERT INTO t (Kode, n) VALUES (?, 2)", {cara});
            t.commit();
        });
        ++disimpan;
        QStringList kode;
        EXPECT_NO_THROW(EXPECT_TRUE(c.forEachRawYielding("SELECT Kode FROM t ORDER BY n", {},
                                                         [&](const db::RawRow& r) { kode << r.value(0).toString(); })));
        EXPECT_EQ(kode.size(), disimpan);
        EXPECT_EQ(kode.value(disimpan - 1), cara);
        if (server) {
            const qint64 sekarang = c.scalar(sesi).toLongLong();
            if (k.sesiSama)
                EXPECT_EQ(sekarang, pid);
            else
                EXPECT_NE(sekarang, pid);
            pid = sekarang;
        }
    }
}

// A bound of a millisecond or two cuts many reads, of statements prepared
// already and of statements prepared on their way, each in one trip on the
// server; it never stays on the connection: the save and the long statement
// after them run to their end.
TEST_P(DbMesinTest, ABoundOfAMillisecondOrTwoNeverStaysOnTheConnection)
{
    const db::Connection c = buka();
    const bool server = GetParam() == db::Engine::Server;
    c.createTable("t", kolom({{"Kode", "Text(250)"}, {"n", "Long"}}));
    c.exec("INSERT INTO t (Kode, n) VALUES ('A', 1), ('B', 2)");
    const QString setelan = "SELECT current_setting('statement_timeout')";
    const QString semula = server ? c.scalar(setelan).toString() : QString();
    const QString berat = server ? "SELECT i FROM generate_series(1, 3000000) i WHERE i % %1 = 0"
                                 : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000000) "
                                   "SELECT i FROM n WHERE i % %1 = 0";
    const QString lama = server ? "SELECT count(*) FROM (SELECT pg_sleep(0.05)) s, generate_series(1, 3000000)"
                                : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000000) "
                                  "SELECT count(*) FROM n";
    int dipotong = 0;
    int utuh = 0;
    int diT = 2;
    for (const int ms : {1, 2}) {
        for (int i = 0; i < 30; ++i) {
            // Six texts of each kind: each is new once, then prepared.
            const QString sql[] = {berat.arg(1000 + i % 6),
                                   QStringLiteral("SELECT Kode, n FROM t WHERE n > %1 ORDER BY Kode").arg(i % 6 - 10)};
            for (const QString& s : sql) {
                const qint64 sebelum = c.roundTrips();
                int baris = 0;
                bool selesai = false;
                EXPECT_NO_THROW(selesai = c.forEachRawWithin(s, {}, ms, [&](const db::RawRow&) { ++baris; }))
                    << qPrintable(s);
                ++(selesai ? utuh : dipotong);
                if (selesai && s.contains("FROM t")) {
                    EXPECT_EQ(baris, diT) << qPrintable(s);
                }
                if (server) {
                    EXPECT_EQ(c.roundTrips() - sebelum, 1) << qPrintable(s);
                }
            }
        }
        EXPECT_NO_THROW({
            db::Transaction t(c);
            c.exec("INSERT INTO t (Kode, n) VALUES (?, ?)", {QStringLiteral("S%1").arg(ms), ms});
            t.commit();
            ++diT;
        }) << "a save after reads bounded at " << ms << " ms";
        EXPECT_NO_THROW(EXPECT_EQ(c.scalar(lama).toLongLong(), 3000000)) << ms << " ms";
        if (server) {
            EXPECT_EQ(c.scalar(setelan).toString(), semula) << ms << " ms";
        }
    }
    EXPECT_GT(dipotong, 0) << "the bound cuts";
    EXPECT_EQ(c.scalar("SELECT count(*) FROM t WHERE Kode LIKE 'S%'").toInt(), 2);
    if (server) {
        // A bounded read (a list's first rows, read while the whole list is
        // read beside them) is planned for one process of the server; the
        // session keeps its own setting.
        const QString paralel = "SELECT current_setting('max_parallel_workers_per_gather')";
        QByteArray didalam;
        EXPECT_TRUE(c.forEachRawWithin(paralel, {}, 5000,
                                       [&](const db::RawRow& r) { didalam = r.text(0).toByteArray(); }));
        EXPECT_EQ(didalam, "0");
        EXPECT_NE(c.scalar(paralel).toString(), "0");
    }
}

TEST_P(DbMesinTest, BoundValuesKeepQuotesAndWildcards)
{
    const db::Connection c = buka();
    c.createTable("t", kolom({{"Kode", "Text(250)"}, {"n", "Long"}}));
    c.exec("INSERT INTO t (Kode, n) VALUES (?, ?)", {QString("O'Brien"), 5});
    c.exec("INSERT INTO t (Kode, n) VALUES (?, ?)", {QString("50% off"), QVariant()});
    c.exec("INSERT INTO t (Kode, n) VALUES (?, ?)", {QString("a\\b_c"), 7});

    EXPECT_EQ(c.scalar("SELECT n FROM t WHERE Kode = ?", {QString("o'brien")}).toInt(), 5);
    const QString cari = "SELECT Kode FROM t WHERE " + c.containsValue("Kode") + " ORDER BY Kode";
    const auto temu = [&](const QString& teks) {
        QStringList kode;
        c.forEach(cari, {teks}, [&](const QVariantList& r) { kode << r.value(0).toString(); });
        return kode;
    };
    // A typed "%" or "_" is a wildcard still; a backslash is only itself.
    EXPECT_EQ(temu("%"), QStringList({"50% off", "a\\b_c", "O'Brien"}));
    EXPECT_EQ(temu("b_"), QStringList({"a\\b_c", "O'Brien"}));
    EXPECT_EQ(temu("A\\B"), QStringList({"a\\b_c"}));
    EXPECT_EQ(temu("'B"), QStringList({"O'Brien"}));
    EXPECT_TRUE(temu("zzz").isEmpty());
    EXPECT_THROW(c.exec("INSERT INTO t (Kode) VALUES (?)", {1, 2}), db::Error);
    EXPECT_THROW(c.exec("INSERT INTO t (Kode, n) VALUES (?, ?)", {QString("x")}), db::Error);
}

// A list's date range holds the rows whose day falls within it, whatever
// time follows the day, on the first and the last day too; a year below
// 1000 is written with its leading zeros, as the stored dates have it.
TEST_P(DbMesinTest, ADateRangeHoldsEveryRowOfItsDays)
{
    const db::Connection c = buka();
    c.createTable("t", kolom({{"Kode", "Text(20)"}, {"Tanggal", "Text(30)"}}));
    const std::pair<const char*, const char*> baris[] = {
        {"sebelum", "2026-03-04 23:59:59"},  {"awal", "2026-03-05"},
        {"awal-jam", "2026-03-05 00:00:00"}, {"akhir", "2026-03-31 23:59:59"},
        {"sesudah", "2026-04-01 00:00:00"},  {"lama", "0999-12-31 08:00:00"},
        {"lama-sesudah", "1000-01-01"},
    };
    for (const auto& [kode, tanggal] : baris)
        c.exec("INSERT INTO t (Kode, Tanggal) VALUES (?, ?)", {QString(kode), QString(tanggal)});
    const auto dalam = [&](QDate dari, QDate sampai) {
        QVariantList nilai;
        const QString syarat = c.daysWithin("Tanggal", dari, sampai, nilai);
        QStringList kode;
        c.forEach("SELECT Kode FROM t WHERE " + syarat + " ORDER BY Tanggal", nilai,
                  [&](const QVariantList& r) { kode << r.value(0).toString(); });
        return kode;
    };
    EXPECT_EQ(dalam(QDate(2026, 3, 5), QDate(2026, 3, 31)), QStringList({"awal", "awal-jam", "akhir"}));
    EXPECT_EQ(dalam(QDate(2026, 3, 31), QDate(2026, 3, 31)), QStringList({"akhir"}));
    EXPECT_EQ(dalam(QDate(999, 12, 1), QDate(999, 12, 31)), QStringList({"lama"}));
    EXPECT_TRUE(dalam(QDate(2026, 4, 2), QDate(2026, 4, 1)).isEmpty());
}

TEST_P(DbMesinTest, KeysAndSearchesIgnoreCaseAndSortAsTheFileSorts)
{
    const db::Connection c = buka();
    QVector<db::ColumnSpec> k = kolom({{"Kode", "Text(250)"}, {"Nama", "Memo"}});
    k[0].key = true;
    c.createTable("t", k);
    const char* const kodeDisimpan[] = {"abc", "ABD", "_z", "Z", "a\\b", "\xc3\x89tang", "b", "[k", "a", "9"};
    for (const char* kode : kodeDisimpan)
        c.exec("INSERT INTO t (Kode, Nama) VALUES (?, ?)", {QString::fromUtf8(kode), QString::fromUtf8(kode)});
    EXPECT_THROW(c.exec("INSERT INTO t (Kode) VALUES ('ABC')"), db::Error) << "a key differing in case only";
    EXPECT_EQ(c.scalar("SELECT Kode FROM t WHERE Kode = ?", {QString("aBc")}).toString(), "abc");

    QStringList urut;
    c.forEach("SELECT Kode FROM t ORDER BY " + c.listOrder("Kode"), {},
              [&](const QVariantList& r) { urut << r.value(0).toString(); });
    EXPECT_EQ(urut,
              QStringList({"9", "[k", "_z", "a", "a\\b", "abc", "ABD", "b", "Z", QString::fromUtf8("\xc3\x89tang")}));

    // The program's own sort of a list gives the same order, and numbers
    // the rows anew; sorting it again changes nothing.
    platform::ListRows baris;
    int nomor = 0;
    for (const char* kode : kodeDisimpan) {
        baris.beginRow();
        baris.addNumber(++nomor);
        baris.addCell(QByteArrayView(kode));
        baris.endRow();
    }
    for (int kali = 0; kali < 2; ++kali) {
        baris.sortCaseBlind(1, 0);
        ASSERT_EQ(baris.rowCount(), urut.size());
        for (int r = 0; r < baris.rowCount(); ++r) {
            EXPECT_EQ(baris.text(r, 1), urut[r]) << r;
            EXPECT_EQ(baris.text(r, 0), QString::number(r + 1));
        }
    }

    QStringList cocok;
    c.forEach(
        "SELECT Kode FROM t WHERE " + c.containsValue("coalesce(Kode, '') || coalesce(Nama, '')") + " ORDER BY Kode",
        {QString("AB")}, [&](const QVariantList& r) { cocok << r.value(0).toString(); });
    EXPECT_EQ(cocok, QStringList({"abc", "ABD"}));

    // Two bound values, and the same trimmed (a function's text result).
    struct Kasus {
        QVariant a, b;
        qint64 sama, samaDipangkas;
    };
    const Kasus kasus[] = {{QString("Kas-01"), QString("KAS-01"), 1, 1},
                           {QString("kas"), QString(" KAS "), 0, 1},
                           {QString("1"), QString("01"), 0, 0},
                           {QString("a_c"), QString("abc"), 0, 0},
                           {QVariant(), QString(""), -1, 1}};
    const QString dipangkas = "trim(coalesce(?, ''))";
    for (const Kasus& s : kasus) {
        const QVariant sama = c.scalar("SELECT " + c.equalsCaseBlind("?", "?"), {s.a, s.b});
        EXPECT_EQ(sama.isNull() ? -1 : sama.toLongLong(), s.sama)
            << s.a.toString().toStdString() << " / " << s.b.toString().toStdString();
        EXPECT_EQ(c.scalar("SELECT " + c.equalsCaseBlind(dipangkas, dipangkas), {s.a, s.b}).toLongLong(),
                  s.samaDipangkas)
            << s.a.toString().toStdString() << " / " << s.b.toString().toStdString();
    }
}

TEST_P(DbMesinTest, RowsNameTheirColumnsAsCreatedAndKeepTheRowIdOutOfStar)
{
    const db::Connection c = buka();
    QVector<db::ColumnSpec> k = kolom({{"Kode", "Text(250)"}, {"NamaPanjang", "Text(250)"}, {"Tanggal", "DateTime"}});
    k[0].key = true;
    c.createTable("AkunUji", k);
    EXPECT_TRUE(c.tableExists("akunuji"));
    EXPECT_TRUE(c.tableExists("AKUNUJI"));
    EXPECT_FALSE(c.tableExists("AkunLain"));
    EXPECT_EQ(c.columns("akunUJI"), QStringList({"Kode", "NamaPanjang", "Tanggal"}));
    EXPECT_TRUE(c.columns("AkunLain").isEmpty());
    c.addColumn("AkunUji", {"Saldo", "Text(250)", false});
    c.createIndex("ux_AkunUji_Saldo", "AkunUji", "Saldo", true);
    EXPECT_TRUE(c.indexExists("UX_AKUNUJI_SALDO", "akunuji"));
    EXPECT_FALSE(c.indexExists("ux_AkunUji_Saldo", "AkunLain"));
    EXPECT_EQ(c.columns("AkunUji"), QStringList({"Kode", "NamaPanjang", "Tanggal", "Saldo"}));

    for (const char* kode : {"K3", "K1", "K2"})
        c.exec("INSERT INTO AkunUji (Kode, NamaPanjang, Saldo) VALUES (?, 'n', ?)",
               {QString(kode), QString(kode) + "00"});
    EXPECT_THROW(c.exec("INSERT INTO AkunUji (Kode, Saldo) VALUES ('K4', 'K100')"), db::Error);

    db::RecordSet rs = c.query("SELECT * FROM AkunUji WHERE kode = ?", {QString("K1")});
    EXPECT_EQ(rs.columns(), QStringList({"Kode", "NamaPanjang", "Tanggal", "Saldo"}));
    rs = c.query("SELECT rowid AS nomor, * FROM AkunUji ORDER BY rowid");
    EXPECT_EQ(rs.columns(), QStringList({"nomor", "Kode", "NamaPanjang", "Tanggal", "Saldo"}));
    QStringList urut;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        urut << rs.text("kode");
    EXPECT_EQ(urut, QStringList({"K3", "K1", "K2"})) << "row ids follow the order rows came in";
    // A table's column is named as it was created however a statement
    // spells it; a name given with AS as the statement spells it.
    EXPECT_EQ(c.query("SELECT namapanjang, Saldo AS Uang, count(*) AS Jumlah_Semua FROM AkunUji GROUP BY "
                      "namapanjang, saldo")
                  .columns(),
              QStringList({"NamaPanjang", "Uang", "Jumlah_Semua"}));

    const QVariant id = c.scalar("SELECT rowid FROM AkunUji WHERE Kode = 'K2'");
    EXPECT_EQ(id.typeId(), QMetaType::LongLong);
    EXPECT_EQ(c.exec("UPDATE AkunUji SET NamaPanjang = ? WHERE rowid = ?", {QString("dua"), id}), 1);
    EXPECT_EQ(c.scalar("SELECT NamaPanjang FROM AkunUji WHERE Kode = 'k2'").toString(), "dua");
}

TEST_P(DbMesinTest, RecordSetFindsFieldsRegardlessOfCaseAndWalksRows)
{
    const db::Connection c = buka();
    c.createTable("t", kolom({{"Kode", "Text(250)"}, {"Nama", "Text(250)"}}));
    for (int i = 0; i < 3; ++i)
        c.exec("INSERT INTO t (Kode, Nama) VALUES (?, ?)", {QString::number(i), QVariant()});
    db::RecordSet rs = c.query("SELECT * FROM t ORDER BY Kode");
    QStringList seen;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        seen << rs.text("kode") + "/" + rs.text("NAMA");
    EXPECT_EQ(seen, QStringList({"0/", "1/", "2/"}));
    EXPECT_FALSE(rs.value("Kode").isValid());  // past the last row
    EXPECT_EQ(rs.indexOf("nothing"), -1);
}

TEST_P(DbMesinTest, TransactionRollsBackUnlessCommittedAndNests)
{
    const db::Connection c = buka();
    c.createTable("t", kolom({{"x", "Long"}}));
    {
        db::Transaction t(c);
        c.exec("INSERT INTO t (x) VALUES (1)");
    }
    EXPECT_EQ(c.scalar("SELECT count(*) FROM t").toInt(), 0);
    {
        db::Transaction outer(c);
        c.exec("INSERT INTO t (x) VALUES (1)");
        {
            db::Transaction inner(c);
            c.exec("INSERT INTO t (x) VALUES (2)");
        }
        {
            // A refused statement inside an inner guard costs the inner
            // guard alone.
            db::Transaction inner(c);
            c.exec("INSERT INTO t (x) VALUES (3)");
            EXPECT_THROW(c.exec("INSERT INTO t (y) VALUES (4)"), db::Error);
        }
        c.exec("INSERT INTO t (x) VALUES (5)");
        outer.commit();
    }
    QStringList x;
    c.forEach("SELECT x FROM t ORDER BY x", {}, [&](const QVariantList& r) { x << r.value(0).toString(); });
    EXPECT_EQ(x, QStringList({"1", "5"}));
    EXPECT_FALSE(c.inTransaction());

    // A refusal that the caller passed over still fails the commit: nothing
    // of it is stored.
    {
        db::Transaction t(c);
        c.exec("INSERT INTO t (x) VALUES (6)");
        try {
            c.exec("INSERT INTO t (y) VALUES (7)");
        } catch (const db::Error&) {
        }
        if (GetParam() == db::Engine::Server) {
            EXPECT_THROW(t.commit(), db::Error);
        }
    }
    EXPECT_FALSE(c.inTransaction());
}

// A savepoint that cannot be rolled back to (the transaction ended or the
// savepoint released underneath its guard) is never passed over: the whole
// transaction is lost, no later statement of it runs, outside it least of
// all, and its commit fails.
TEST_P(DbMesinTest, ASavepointThatCannotBeRolledBackToLosesTheWholeTransaction)
{
    const db::Connection c = buka();
    c.createTable("t", kolom({{"x", "Long"}}));
    const struct {
        const char* nama;
        std::function<void(const QString& savepoint)> rusak;
    } kasus[] = {
        {"the transaction ended", [&](const QString&) { c.execScript("ROLLBACK"); }},
        {"the savepoint released", [&](const QString& savepoint) { c.execScript("RELEASE " + savepoint); }},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        {
            db::Transaction outer(c);
            c.exec("INSERT INTO t (x) VALUES (1)");
            QString savepoint;
            db::Connection::setTraceHook([&](const QString& sql) {
                if (sql.startsWith("SAVEPOINT "))
                    savepoint = sql.mid(10);
            });
            {
                db::Transaction inner(c);
                db::Connection::setTraceHook({});
                ASSERT_FALSE(savepoint.isEmpty());
                c.exec("INSERT INTO t (x) VALUES (2)");
                k.rusak(savepoint);
            }
            EXPECT_TRUE(c.inTransaction());
            EXPECT_TRUE(c.transactionLost());
            EXPECT_THROW(c.exec("INSERT INTO t (x) VALUES (3)"), db::Error);
            EXPECT_THROW(c.scalar("SELECT count(*) FROM t"), db::Error);
            EXPECT_THROW(db::Transaction again(c), db::Error);
            EXPECT_THROW(outer.commit(), db::Error);
        }
        EXPECT_FALSE(c.inTransaction());
        EXPECT_FALSE(c.transactionLost());
        EXPECT_EQ(c.scalar("SELECT count(*) FROM t").toInt(), 0) << "nothing of it is stored";
    }
    // A transaction afterwards commits as ever.
    db::Transaction t(c);
    c.exec("INSERT INTO t (x) VALUES (4)");
    t.commit();
    EXPECT_EQ(c.scalar("SELECT count(*) FROM t").toInt(), 1);
}

TEST_P(DbMesinTest, FailureHookRefusesChosenStatements)
{
    const db::Connection c = buka();
    c.createTable("t", kolom({{"x", "Long"}}));
    db::Connection::setFailureHook([](const QString& sql) { return sql.contains("VALUES (2)"); });
    {
        db::Transaction t(c);
        c.exec("INSERT INTO t (x) VALUES (1)");
        EXPECT_THROW(c.exec("INSERT INTO t (x) VALUES (2)"), db::Error);
    }
    db::Connection::setFailureHook({});
    EXPECT_EQ(c.scalar("SELECT count(*) FROM t").toInt(), 0);
}

TEST_P(DbMesinTest, ASecondProgramWaitsForTheWriteLock)
{
    const db::Connection a = buka();
    a.createTable("t", kolom({{"x", "Long"}}));
    const db::Connection b = buka();
    auto holder = std::make_unique<db::Transaction>(a);
    a.exec("INSERT INTO t (x) VALUES (1)");
    // Counted from before the other transaction's end is even planned: a
    // busy machine only makes the wait longer.
    QElapsedTimer jam;
    jam.start();
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder->commit();
    });
    // Without waiting this would fail at once with "database is locked"; on
    // the server the write would go ahead beside the open transaction.
    EXPECT_NO_THROW(b.exec("INSERT INTO t (x) VALUES (2)"));
    EXPECT_GE(jam.elapsed(), 250) << "the write waited for the other transaction";
    release.join();
    EXPECT_EQ(b.scalar("SELECT count(*) FROM t").toInt(), 2);
}

TEST_P(DbMesinTest, AWriterWaitingPastTheTimeoutFailsAsABusyFileAndWritesNothing)
{
    // On the server a writer waits a moment longer than half the
    // connection's bound (4 seconds here: 2.5 seconds), and only a writer
    // still at work keeps the lock that long: the server ends a session
    // idle in its transaction after half the bound, as a hung program's.
    const bool server = GetParam() == db::Engine::Server;
    const db::Connection a = buka(4000);
    a.createTable("t", kolom({{"x", "Long"}}));
    const db::Connection b = buka(4000);
    db::Transaction holder(a);
    a.exec("INSERT INTO t (x) VALUES (1)");
    std::thread bekerja;
    if (server)
        bekerja = std::thread([&] { a.scalar("SELECT pg_sleep(3.5)"); });
    QElapsedTimer jam;
    jam.start();
    try {
        db::Transaction t(b);
        b.exec("INSERT INTO t (x) VALUES (2)");
        t.commit();
        ADD_FAILURE() << "the second writer did not wait for the first";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.message(), "database is locked");
    }
    EXPECT_GE(jam.elapsed(), server ? 2400 : 4500);
    EXPECT_FALSE(b.inTransaction());
    if (bekerja.joinable())
        bekerja.join();
    holder.commit();
    EXPECT_EQ(b.scalar("SELECT count(*) FROM t").toInt(), 1);
}

TEST_P(DbMesinTest, ARepeatedStatementIsPreparedOnceAndRunsAgainFromInsideItsOwnRows)
{
    const db::Connection c = buka();
    c.createTable("t", kolom({{"Kode", "Text(250)"}, {"n", "Long"}}));
    const qint64 awal = c.statementsPrepared();
    for (int i = 0; i < 50; ++i)
        c.exec("INSERT INTO t (Kode, n) VALUES (?, ?)", {QStringLiteral("K%1").arg(i), i});
    EXPECT_EQ(c.statementsPrepared() - awal, 1) << "fifty inserts, one compile";
    EXPECT_EQ(c.scalar("SELECT count(*) FROM t").toInt(), 50);
    EXPECT_EQ(c.scalar("SELECT count(*) FROM t").toInt(), 50);
    EXPECT_EQ(c.statementsPrepared() - awal, 2);

    // The same text run while its rows are still being read gets a statement
    // of its own; both see their own values.
    const QString satu = "SELECT n FROM t WHERE Kode = ?";
    QStringList pasangan;
    c.forEach("SELECT Kode FROM t WHERE n < 3 ORDER BY n", {}, [&](const QVariantList& r) {
        c.forEach(satu, {r.value(0)}, [&](const QVariantList& dalam) {
            pasangan << r.value(0).toString() + "=" + dalam.value(0).toString();
            pasangan << "lagi=" + c.scalar(satu, {QString("K49")}).toString();
        });
    });
    EXPECT_EQ(pasangan, QStringList({"K0=0", "lagi=49", "K1=1", "lagi=49", "K2=2", "lagi=49"}));

    // A statement left after its first row holds no lock: the table can go.
    EXPECT_EQ(c.scalar("SELECT Kode FROM t ORDER BY n").toString(), "K0");
    EXPECT_NO_THROW(c.exec("DROP TABLE t"));
}

TEST_P(DbMesinTest, AKeptStatementFollowsTheTableWhenItChanges)
{
    const db::Connection c = buka();
    c.createTable("t", kolom({{"a", "Long"}}));
    c.exec("INSERT INTO t (a) VALUES (1)");
    const QString semua = "SELECT * FROM t";
    EXPECT_EQ(c.query(semua).columns(), QStringList({"a"}));

    c.addColumn("t", {"b", "Text(250)", false});
    c.exec("UPDATE t SET b = 'dua'");
    db::RecordSet rs = c.query(semua);
    EXPECT_EQ(rs.columns(), QStringList({"a", "b"})) << "the kept statement sees the new column";
    EXPECT_EQ(rs.text("b"), "dua");
    QVariantList baris;
    c.forEach(semua, {}, [&](const QVariantList& r) { baris = r; });
    EXPECT_EQ(baris, QVariantList({qint64(1), QString("dua")}));

    c.exec("DROP TABLE t");
    EXPECT_THROW(c.query(semua), db::Error);
    c.createTable("t", kolom({{"x", "Long"}, {"y", "Long"}, {"z", "Long"}}));
    EXPECT_EQ(c.query(semua).columns(), QStringList({"x", "y", "z"})) << "and works again once the table is back";
    EXPECT_TRUE(c.query(semua).isEmpty());

    // Another program changing the table is followed too.
    const db::Connection lain = buka();
    lain.addColumn("t", {"w", "Text(250)", false});
    lain.exec("INSERT INTO t (w) VALUES ('dari lain')");
    rs = c.query(semua);
    EXPECT_EQ(rs.fieldCount(), 4);
    EXPECT_EQ(rs.text("w"), "dari lain");

    // So is a list's first read, under its bound, when the types it reads change.
    const auto bacaAwal = [&] {
        QStringList isi;
        EXPECT_TRUE(c.forEachRawWithin("SELECT w, x FROM t ORDER BY x", {}, 10000,
                                       [&](const db::RawRow& r) { isi << r.value(0).toString(); }));
        return isi;
    };
    EXPECT_EQ(bacaAwal(), QStringList({"dari lain"}));
    EXPECT_EQ(bacaAwal(), QStringList({"dari lain"}));
    lain.exec("DROP TABLE t");
    lain.createTable("t", kolom({{"w", "Long"}, {"x", "Long"}}));
    lain.exec("INSERT INTO t (w, x) VALUES (7, 1)");
    EXPECT_EQ(bacaAwal(), QStringList({"7"}));
}

TEST_P(DbMesinTest, TheStatementCacheStaysSmallAndTheFailureHookSeesEveryRun)
{
    const db::Connection c = buka();
    c.createTable("t", kolom({{"x", "Long"}}));
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT %1 + count(*) FROM t").arg(i)).toInt(), i);
    EXPECT_GT(c.statementsCached(), 0);
    EXPECT_LE(c.statementsCached(), 64);

    int gilir = 0;
    db::Connection::setFailureHook([&](const QString& sql) { return sql.startsWith("INSERT") && ++gilir == 2; });
    EXPECT_NO_THROW(c.exec("INSERT INTO t (x) VALUES (1)"));
    EXPECT_THROW(c.exec("INSERT INTO t (x) VALUES (1)"), db::Error) << "a kept statement is still refused";
    EXPECT_NO_THROW(c.exec("INSERT INTO t (x) VALUES (1)"));
    db::Connection::setFailureHook({});
    EXPECT_EQ(c.scalar("SELECT count(*) FROM t").toInt(), 2);

    // A statement refused for its values is handed back intact.
    EXPECT_THROW(c.exec("INSERT INTO t (x) VALUES (?)", {1, 2}), db::Error);
    EXPECT_EQ(c.exec("INSERT INTO t (x) VALUES (?)", {3}), 1);
}

TEST_P(DbMesinTest, ValuesReadBackWithTheFilesTypesAndRawRowsReadTheSameTexts)
{
    const db::Connection c = buka();
    c.createTable("t", kolom({{"teks", "Text(250)"}, {"bulat", "Long"}, {"pecahan", "Double"}, {"benar", "YesNo"}}));
    struct Baris {
        QVariant teks, bulat, pecahan, benar;
    };
    const Baris isi[] = {
        {QString("Jl. Ma\u00e9n 'satu'"), qint64(1250000), 1000.0, true},
        {QString("007"), qint64(-50000), 2000.5, false},
        {QString(""), QVariant(), 1e20, QVariant()},
        {QVariant(), qint64(0), 0.1, true},
        {QString("12.50"), qint64(9007199254740993), -3.25, false},
    };
    for (const Baris& b : isi)
        c.exec("INSERT INTO t (teks, bulat, pecahan, benar) VALUES (?, ?, ?, ?)",
               {b.teks, b.bulat, b.pecahan, b.benar});

    QStringList mentah, lewatNilai;
    QList<QMetaType::Type> tipe;
    c.forEachRaw(
        "SELECT teks, bulat, pecahan, benar, bulat > 0, pecahan * 2, (SELECT count(*) FROM t) FROM t ORDER BY rowid",
        {}, [&](const db::RawRow& r) {
            ASSERT_EQ(r.count(), 7);
            QStringList a, b;
            for (int i = 0; i < r.count(); ++i) {
                a << (r.isNull(i) ? "<null>" : QString::fromUtf8(r.text(i)));
                b << (r.value(i).isNull() ? "<null>" : r.value(i).toString());
                tipe << static_cast<QMetaType::Type>(r.value(i).typeId());
            }
            mentah << a.join("|");
            lewatNilai << b.join("|");
            EXPECT_TRUE(r.text(7).isNull());
        });
    EXPECT_EQ(mentah, lewatNilai);
    EXPECT_EQ(mentah, QStringList({QString("Jl. Ma\u00e9n 'satu'|1250000|1000|1|1|2000|5"),
                                   "007|-50000|2000.5|0|0|4001|5", "|<null>|1e+20|<null>|<null>|2e+20|5",
                                   "<null>|0|0.1|1|0|0.2|5", "12.50|9007199254740993|-3.25|0|1|-6.5|5"}));
    EXPECT_EQ(tipe.mid(0, 7),
              QList<QMetaType::Type>({QMetaType::QString, QMetaType::LongLong, QMetaType::Double, QMetaType::LongLong,
                                      QMetaType::LongLong, QMetaType::Double, QMetaType::LongLong}));
    // The text "007" stays the text typed.
    EXPECT_EQ(c.scalar("SELECT teks FROM t WHERE bulat = -50000").toString(), "007");
}

TEST_P(DbMesinTest, UniqueKeysAreFoundAndARepeatedKeyIsSkippedWithoutAnError)
{
    const db::Connection c = buka();
    QVector<db::ColumnSpec> k = kolom({{"Kode", "Text(250)"}, {"Nama", "Text(250)"}, {"Sandi", "Text(250)"}});
    k[0].key = true;
    c.createTable("berkunci", k);
    c.createTable("tanpakunci", kolom({{"Kode", "Text(250)"}, {"Nama", "Text(250)"}, {"Sandi", "Text(250)"}}));
    c.createIndex("ux_tanpakunci_nama", "tanpakunci", "Nama", true);
    c.createIndex("ix_tanpakunci_sandi", "tanpakunci", "Sandi", false);
    c.execScript("CREATE UNIQUE INDEX ux_tanpakunci_dua ON tanpakunci (Kode, Sandi)");
    struct Kasus {
        const char* tabel;
        const char* kolom;
        bool unik;
    };
    const Kasus kasus[] = {{"berkunci", "Kode", true},   {"BERKUNCI", "kode", true},    {"berkunci", "Nama", false},
                           {"tanpakunci", "Nama", true}, {"tanpakunci", "Kode", false}, {"tanpakunci", "Sandi", false},
                           {"takada", "Kode", false}};
    for (const Kasus& s : kasus)
        EXPECT_EQ(c.hasUniqueKey(s.tabel, s.kolom), s.unik) << s.tabel << "." << s.kolom;

    const QString sisip = c.insertUnlessDuplicate("berkunci", {"Kode", "Nama"});
    db::Transaction t(c);
    EXPECT_EQ(c.exec(sisip, {QString("KAS01"), QString("Kas")}), 1);
    // A key differing in case only is the same key: nothing changes, and
    // the transaction goes on.
    EXPECT_EQ(c.exec(sisip, {QString("kas01"), QString("Lain")}), 0);
    EXPECT_EQ(c.exec(sisip, {QString("KAS02"), QString("Bank")}), 1);
    t.commit();
    QStringList isi;
    c.forEach("SELECT Kode, Nama FROM berkunci ORDER BY Kode", {},
              [&](const QVariantList& r) { isi << r.value(0).toString() + "=" + r.value(1).toString(); });
    EXPECT_EQ(isi, QStringList({"KAS01=Kas", "KAS02=Bank"}));
}

INSTANTIATE_TEST_SUITE_P(Mesin, DbMesinTest, KeduaMesin(), NamaMesin);

}  // namespace
