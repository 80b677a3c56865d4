// Statements sent together and rows loaded in one go, on both engines: a
// deferred write is seen by what follows it and stored by the commit, or
// fails the whole transaction; a bulk load stores exactly what one INSERT
// per row stores; the tables a connection found stay found until it drops
// or alters one.

#include "platform/Db.h"
#include "support/DbKeduaMesin.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iterator>

namespace {

class DbKirimBersamaTest : public DbKeduaMesinTest {
protected:
    void SetUp() override
    {
        DbKeduaMesinTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        c = buka();
        c.createTable("t", {{"Kode", "Text(250)", true}, {"n", "Long", false}});
    }
    void TearDown() override
    {
        c = db::Connection();
        DbKeduaMesinTest::TearDown();
    }
    // Every row of a table as "value|value", nulls as <null>, in row order.
    static QStringList isi(const db::Connection& k, const QString& tabel)
    {
        QStringList baris;
        k.forEach(QString("SELECT * FROM %1 ORDER BY rowid").arg(tabel), {}, [&](const QVariantList& r) {
            QStringList sel;
            for (const QVariant& v : r)
                sel << (v.isNull() ? QString("<null>") : v.toString());
            baris << sel.join('|');
        });
        return baris;
    }

    db::Connection c;
};

const QString kTambah = "INSERT INTO t (Kode, n) VALUES (?, ?)";

TEST_P(DbKirimBersamaTest, ADeferredWriteIsSeenByWhatFollowsAndStoredByTheCommit)
{
    const db::Connection lain = buka();
    {
        db::Transaction t(c);
        c.execDeferred(kTambah, {"a", 1});
        EXPECT_EQ(c.scalar("SELECT n FROM t WHERE Kode = 'a'").toInt(), 1);
        c.execDeferred("UPDATE t SET n = ? WHERE Kode = ?", {2, "A"});
        c.execDeferred(kTambah, {"b", QVariant()});
        c.execDeferred("UPDATE t SET n = n + 10 WHERE Kode = ?", {"a"});
        EXPECT_EQ(lain.scalar("SELECT count(*) FROM t").toInt(), 0) << "nothing is stored before the commit";
        t.commit();
    }
    EXPECT_EQ(isi(lain, "t"), QStringList({"a|12", "b|<null>"}));
    EXPECT_FALSE(c.inTransaction());

    // A statement that waited went prepared, as one run at once does: sent
    // again, waiting or not, it prepares nothing more.
    const qint64 disiapkan = c.statementsPrepared();
    for (int i = 0; i < 3; ++i) {
        db::Transaction t(c);
        c.execDeferred(kTambah, {QString("x%1").arg(i), i});
        t.commit();
    }
    c.exec(kTambah, {"x3", 3});
    c.exec("UPDATE t SET n = ? WHERE Kode = ?", {4, "x3"});
    EXPECT_EQ(c.statementsPrepared(), disiapkan);
    EXPECT_EQ(c.scalar("SELECT count(*) FROM t").toInt(), 6);
    EXPECT_EQ(c.scalar("SELECT n FROM t WHERE Kode = 'x3'").toInt(), 4);

    // Outside a transaction it is written at once.
    c.execDeferred(kTambah, {"sendiri", 7});
    EXPECT_EQ(lain.scalar("SELECT n FROM t WHERE Kode = 'sendiri'").toInt(), 7);
}

// A "?" or "$1" inside a quoted literal or name or in a comment is text,
// not a value's place: each statement stores what it says, run at once and
// deferred alike.
TEST_P(DbKirimBersamaTest, PlaceholdersCountOnlyOutsideQuotesAndComments)
{
    struct Kasus {
        const char* sql;
        QVariantList nilai;
        const char* kode;
    };
    const Kasus kasus[] = {
        {"INSERT INTO t (Kode, n) VALUES ('a ? $1 ''?'' \"?\"', ?)", {1}, "a ? $1 '?' \"?\""},
        {"INSERT INTO t (Kode, n) -- ? $1 'x\nVALUES (?, ?)", {"b", 2}, "b"},
        {"INSERT INTO \"t\" (Kode, n) VALUES (? || '-- ?$1', ?)", {"c", 3}, "c-- ?$1"},
        {"INSERT INTO t (Kode, n) VALUES ('d', ?) -- ?", {4}, "d"},
        {"INSERT INTO t (Kode, n) VALUES (?, ?)", {"e", 5}, "e"},
    };
    for (const bool tunda : {false, true}) {
        c.exec("DELETE FROM t");
        {
            db::Transaction t(c);
            for (const Kasus& k : kasus) {
                if (tunda)
                    c.execDeferred(k.sql, k.nilai);
                else
                    c.exec(k.sql, k.nilai);
            }
            t.commit();
        }
        QStringList harapan;
        for (const Kasus& k : kasus)
            harapan << QString("%1|%2").arg(k.kode, k.nilai.constLast().toString());
        EXPECT_EQ(isi(c, "t"), harapan) << (tunda ? "deferred" : "at once");
    }
    // A deferred write ending in a comment, the last before the COMMIT: the
    // transaction is stored all the same.
    const db::Connection lain = buka();
    {
        db::Transaction t(c);
        c.execDeferred("INSERT INTO t (Kode, n) VALUES (?, ?) -- the last", {"f", 6});
        t.commit();
    }
    EXPECT_EQ(lain.scalar("SELECT n FROM t WHERE Kode = 'f'").toInt(), 6);
    EXPECT_EQ(lain.scalar("SELECT count(*) FROM t").toInt(), int(std::size(kasus)) + 1);
}

TEST_P(DbKirimBersamaTest, ADeferredWriteTheDatabaseRefusesFailsTheWholeTransaction)
{
    struct Kasus {
        const char* nama;
        QString sql;
        QVariantList nilai;
        const char* pesan;
    };
    // A repeated key (the statement runs and fails), and a statement the
    // database cannot prepare at all.
    const Kasus kasus[] = {
        {"repeated key", kTambah, {"A", 2}, "unique"},
        {"unknown column", "INSERT INTO t (Kode, nanti) VALUES (?, ?)", {"c", 3}, "nanti"},
    };
    // The refusal comes with the COMMIT, or with a read that follows the
    // writes and goes after them.
    for (const Kasus& k : kasus) {
        for (const bool bacaDulu : {false, true}) {
            SCOPED_TRACE(std::string(k.nama) + (bacaDulu ? ", a read follows" : ""));
            QString pesan;
            bool dibaca = false;
            try {
                db::Transaction t(c);
                c.exec(kTambah, {"a", 1});
                c.execDeferred("UPDATE t SET n = 5 WHERE Kode = 'a'");
                c.execDeferred(k.sql, k.nilai);
                c.execDeferred(kTambah, {"d", 4});
                if (bacaDulu) {
                    c.scalar("SELECT count(*) FROM t");
                    dibaca = true;
                }
                t.commit();
            } catch (const db::Error& e) {
                pesan = e.message();
            }
            EXPECT_FALSE(dibaca);
            EXPECT_TRUE(pesan.contains(k.pesan, Qt::CaseInsensitive)) << pesan.toStdString();
            EXPECT_FALSE(c.inTransaction());
            EXPECT_EQ(c.scalar("SELECT count(*) FROM t").toInt(), 0);
        }
    }

    // The connection goes on as before, and the statement the database could
    // not prepare is prepared again once it can be.
    c.addColumn("t", {"nanti", "Long", false});
    {
        db::Transaction t(c);
        c.execDeferred("INSERT INTO t (Kode, nanti) VALUES (?, ?)", {"c", 3});
        t.commit();
    }
    c.exec("INSERT INTO t (Kode, nanti) VALUES (?, ?)", {"e", 6});
    EXPECT_EQ(isi(c, "t"), QStringList({"c|<null>|3", "e|<null>|6"}));
}

TEST_P(DbKirimBersamaTest, WhatARollbackUndoesIsNeverSent)
{
    {
        db::Transaction t(c);
        c.execDeferred(kTambah, {"hilang", 1});
    }
    {
        db::Transaction luar(c);
        c.execDeferred(kTambah, {"a", 1});
        {
            db::Transaction dalam(c);
            c.execDeferred(kTambah, {"b", 2});
        }
        {
            db::Transaction dalam(c);
            c.execDeferred(kTambah, {"c", 3});
            dalam.commit();
        }
        c.execDeferred(kTambah, {"d", 4});
        luar.commit();
    }
    EXPECT_EQ(isi(c, "t"), QStringList({"a|1", "c|3", "d|4"}));
}

TEST_P(DbKirimBersamaTest, MoreWaitingStatementsThanTheCacheKeepsAllArrive)
{
    // Each its own text: the cache holds 64, and none that waits may go.
    {
        db::Transaction t(c);
        for (int i = 0; i < 100; ++i)
            c.execDeferred(QString("INSERT INTO t (Kode, n) VALUES (?, %1)").arg(i), {QString("k%1").arg(i)});
        t.commit();
    }
    EXPECT_EQ(c.scalar("SELECT count(*) FROM t").toInt(), 100);
    EXPECT_EQ(c.scalar("SELECT sum(n) FROM t").toInt(), 4950);
    EXPECT_LE(c.statementsCached(), 100);
    // Past them the cache is back to its size, and its statements still run.
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(c.scalar(QString("SELECT n + %1 FROM t WHERE Kode = 'k1'").arg(i)).toInt(), 1 + i);
    EXPECT_LE(c.statementsCached(), 64);
    EXPECT_EQ(c.exec("INSERT INTO t (Kode, n) VALUES (?, 99)", {"lagi"}), 1);
}

// On a server a transaction's BEGIN and the writers' lock travel with its
// first statement, and its writes with the COMMIT: a save that reads once
// is two trips, and the lock is held from the first.
TEST_P(DbKirimBersamaTest, ATransactionsBeginTravelsWithItsFirstStatement)
{
    if (GetParam() != db::Engine::Server)
        GTEST_SKIP() << "the file makes no trips";
    const db::Connection lain = buka();
    const QString baca = "SELECT count(*) FROM t WHERE Kode = ?";
    c.scalar(baca, {"a"});  // prepared, as a statement run before is

    qint64 awal = c.roundTrips();
    {
        db::Transaction t(c);
        EXPECT_EQ(c.roundTrips(), awal) << "nothing is sent by the BEGIN alone";
        EXPECT_EQ(c.scalar(baca, {"a"}).toInt(), 0);
        EXPECT_EQ(c.roundTrips() - awal, 1);
        EXPECT_FALSE(lain.scalar("SELECT pg_try_advisory_lock(7135420918)").toBool())
            << "the writers' lock came with the first statement";
        c.execDeferred(kTambah, {"a", 1});
        t.commit();
    }
    EXPECT_EQ(c.roundTrips() - awal, 2);
    EXPECT_EQ(isi(lain, "t"), QStringList({"a|1"}));

    // So does a first statement reading "*", planned as it runs (once
    // before, so the columns' spelling is known already).
    const QString semua = "SELECT * FROM t WHERE Kode = ?";
    c.query(semua, {"a"});
    awal = c.roundTrips();
    {
        db::Transaction t(c);
        EXPECT_FALSE(c.query(semua, {"a"}).isEmpty());
        EXPECT_EQ(c.roundTrips() - awal, 1);
        t.commit();
    }

    // A transaction that sent nothing commits nothing, in no trip.
    awal = c.roundTrips();
    {
        db::Transaction t(c);
        t.commit();
    }
    EXPECT_EQ(c.roundTrips(), awal);

    // The first statement refused: the transaction is over, as after a
    // refused statement sent on its own, and the next one begins anew.
    const QString bagiNol = "SELECT n / 0 FROM t WHERE Kode = ?";
    EXPECT_THROW(c.scalar(bagiNol, {"a"}), db::Error);
    {
        db::Transaction t(c);
        awal = c.roundTrips();
        EXPECT_THROW(c.scalar(bagiNol, {"a"}), db::Error);
        EXPECT_EQ(c.roundTrips() - awal, 1);
        EXPECT_THROW(t.commit(), db::Error);
    }
    {
        db::Transaction t(c);
        EXPECT_EQ(c.scalar(baca, {"a"}).toInt(), 1);
        c.execDeferred(kTambah, {"b", 2});
        t.commit();
    }
    EXPECT_EQ(isi(lain, "t"), QStringList({"a|1", "b|2"}));

    // Another program holds the writers' lock past the wait: the statement
    // that brought the BEGIN is refused with the lock's words, and nothing
    // more runs under its transaction.
    const db::Connection sabar = buka(2000);
    sabar.scalar(baca, {"a"});
    lain.scalar("SELECT pg_advisory_lock(7135420918)");
    {
        db::Transaction t(sabar);
        try {
            sabar.scalar(baca, {"a"});
            ADD_FAILURE() << "read while another held the lock";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.message(), "database is locked");
        }
        sabar.execDeferred(kTambah, {"c", 3});
        EXPECT_THROW(t.commit(), db::Error);
    }
    lain.scalar("SELECT pg_advisory_unlock(7135420918)");
    {
        db::Transaction t(sabar);
        EXPECT_EQ(sabar.scalar(baca, {"a"}).toInt(), 1);
        sabar.execDeferred(kTambah, {"d", 4});
        t.commit();
    }
    EXPECT_EQ(isi(lain, "t"), QStringList({"a|1", "b|2", "d|4"}));
}

TEST_P(DbKirimBersamaTest, ABulkInsertStoresWhatAnInsertPerRowStores)
{
    const QVector<db::ColumnSpec> kolom{{"Kode", "Text(250)", false}, {"Catatan", "Memo", false},
                                        {"Tanggal", "DateTime", false}, {"Aktif", "YesNo", false},
                                        {"Bilangan", "Long", false},   {"Pecahan", "Double", false}};
    c.createTable("muat", kolom);
    c.createTable("satu", kolom);
    QStringList nama;
    for (const db::ColumnSpec& k : kolom)
        nama << k.name;
    const QString teksAneh[] = {"tab\there",
                                "baris\nbaru\r\nlagi\r",
                                "garis \\ miring \\N \\. \\t",
                                "kutip ' dan \" dan ''",
                                "\u00c9lan \u00fc \u4e2d\u6587 \U0001F600",
                                "",
                                "\\",
                                "\\.",
                                "  spasi  "};
    QVector<QVariantList> baris;
    int i = 0;
    for (const QString& t : teksAneh) {
        baris.push_back({t, t, QDateTime(QDate(2026, 3, 1 + i), QTime(i, 5, 9)), i % 2 == 0,
                         qint64(999999999999999) - i, 1250000.5 + i});
        ++i;
    }
    baris.push_back({QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
    baris.push_back({"", "", "", QVariant(), qint64(-9007199254740993LL), -0.25});
    baris.push_back({"123", "007", QDate(2026, 12, 31), 1, qint64(0), 1e15});

    {
        db::Transaction t(c);
        db::BulkInsert muat(c, "muat", nama);
        for (const QVariantList& b : baris) {
            // Text columns as their bytes, the rest as values.
            for (int k = 0; k < b.size(); ++k) {
                const QByteArray utf8 = b[k].toString().toUtf8();
                if (k < 2)
                    muat.text(b[k].isNull() ? QByteArrayView() : QByteArrayView(utf8.constData(), utf8.size()));
                else
                    muat.value(b[k]);
            }
            muat.endRow();
        }
        EXPECT_EQ(muat.finish(), baris.size());
        for (const QVariantList& b : baris)
            c.exec(db::insertStatement("satu", nama), b);
        t.commit();
    }
    const QStringList dimuat = isi(c, "muat");
    EXPECT_EQ(dimuat, isi(c, "satu"));
    ASSERT_EQ(dimuat.size(), baris.size());
    EXPECT_EQ(dimuat[0], "tab\there|tab\there|2026-03-01 00:05:09|1|999999999999999|1250000.5");
    EXPECT_TRUE(dimuat[1].startsWith("baris\nbaru\r\nlagi\r|"));
    EXPECT_TRUE(dimuat[2].startsWith("garis \\ miring \\N \\. \\t|"));
    EXPECT_EQ(dimuat[9], "<null>|<null>|<null>|<null>|<null>|<null>");
    EXPECT_EQ(dimuat[10], "|||<null>|-9007199254740993|-0.25");
    EXPECT_EQ(c.scalar("SELECT count(*) FROM muat WHERE Catatan = ''").toInt(), 2);
    EXPECT_EQ(c.scalar("SELECT count(*) FROM muat WHERE Catatan IS NULL").toInt(), 1);
}

TEST_P(DbKirimBersamaTest, ABulkInsertThatFailsOrIsLeftLeavesNothingAndTheConnectionGoesOn)
{
    // Only inside a transaction, and rows whole.
    EXPECT_THROW(db::BulkInsert(c, "t", {"Kode", "n"}), db::Error);
    {
        db::Transaction t(c);
        db::BulkInsert muat(c, "t", {"Kode", "n"});
        muat.text("a");
        EXPECT_THROW(muat.endRow(), db::Error);
        muat.value(1);
        EXPECT_THROW(muat.value(2), db::Error);
    }
    EXPECT_FALSE(c.inTransaction());

    // A key loaded twice: the load fails, nothing of it stays.
    QString pesan;
    try {
        db::Transaction t(c);
        c.execDeferred(kTambah, {"sebelum", 0});
        db::BulkInsert muat(c, "t", {"Kode", "n"});
        for (const char* kode : {"x", "y", "X"}) {
            muat.text(kode);
            muat.value(1);
            muat.endRow();
        }
        muat.finish();
        t.commit();
    } catch (const db::Error& e) {
        pesan = e.message();
    }
    EXPECT_TRUE(pesan.contains("unique", Qt::CaseInsensitive)) << pesan.toStdString();
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(c.scalar("SELECT count(*) FROM t").toInt(), 0);

    // A load left unfinished is abandoned with its transaction.
    {
        db::Transaction t(c);
        db::BulkInsert muat(c, "t", {"Kode", "n"});
        muat.text("z");
        muat.value(1);
        muat.endRow();
    }
    EXPECT_EQ(c.scalar("SELECT count(*) FROM t").toInt(), 0);

    {
        db::Transaction t(c);
        db::BulkInsert muat(c, "t", {"Kode", "n"});
        muat.text("ok");
        muat.value(QVariant());
        muat.endRow();
        EXPECT_EQ(muat.finish(), 1);
        c.exec(kTambah, {"sesudah", 2});
        t.commit();
    }
    EXPECT_EQ(isi(c, "t"), QStringList({"ok|<null>", "sesudah|2"}));
}

TEST_P(DbKirimBersamaTest, TablesFoundStayFoundUntilThisConnectionDropsOrAltersOne)
{
    const db::Connection lain = buka();
    EXPECT_EQ(c.existingTables({"T", "u"}), QStringList({"T"}));
    // A table another program makes is found: not all were known.
    lain.createTable("u", {{"x", "Long", false}});
    EXPECT_EQ(c.existingTables({"t", "U"}), QStringList({"t", "U"}));
    // Once all were found they are not asked for again.
    lain.exec("DROP TABLE u");
    EXPECT_EQ(c.existingTables({"t", "u"}), QStringList({"t", "u"}));
    // This connection's own DROP or ALTER asks again.
    c.exec("ALTER TABLE t ADD COLUMN y Text");
    EXPECT_EQ(c.existingTables({"t", "u"}), QStringList({"t"}));
    lain.createTable("u", {{"x", "Long", false}});
    EXPECT_EQ(c.existingTables({"t", "u"}), QStringList({"t", "u"}));
    c.exec("DROP TABLE u");
    EXPECT_EQ(c.existingTables({"t", "u"}), QStringList({"t"}));
    EXPECT_EQ(c.existingTables({}), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Mesin, DbKirimBersamaTest, KeduaMesin(), NamaMesin);

}  // namespace
