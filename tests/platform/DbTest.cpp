#include "platform/Db.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

TEST_F(DbTest, BoundValuesKeepQuotesAndWildcards)
{
    const db::Connection c = db::Connection::create(path("a.db"), "k");
    c.exec("CREATE TABLE t (Kode TEXT COLLATE NOCASE, n)");
    c.exec("INSERT INTO t VALUES (?, ?)", {QString("O'Brien"), 5});
    c.exec("INSERT INTO t VALUES (?, ?)", {QString("50% off"), QVariant()});

    EXPECT_EQ(c.scalar("SELECT n FROM t WHERE Kode = ?", {QString("o'brien")}).toInt(), 5);
    const db::RecordSet rs = c.query("SELECT * FROM t WHERE Kode LIKE '%' || ? || '%' ORDER BY Kode", {QString("%")});
    EXPECT_EQ(rs.count(), 2);
    EXPECT_TRUE(rs.hasField("N"));
    EXPECT_EQ(rs.text("kode"), "50% off");
    EXPECT_THROW(c.exec("INSERT INTO t VALUES (?)", {1, 2}), db::Error);
}

TEST_F(DbTest, RecordSetFindsFieldsRegardlessOfCaseAndWalksRows)
{
    const db::Connection c = db::Connection::create(path("a.db"), "k");
    c.exec("CREATE TABLE t (Kode, Nama)");
    for (int i = 0; i < 3; ++i)
        c.exec("INSERT INTO t VALUES (?, ?)", {QString::number(i), QVariant()});
    db::RecordSet rs = c.query("SELECT * FROM t ORDER BY Kode");
    QStringList seen;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        seen << rs.text("kode") + "/" + rs.text("NAMA");
    EXPECT_EQ(seen, QStringList({"0/", "1/", "2/"}));
    EXPECT_FALSE(rs.value("Kode").isValid());  // past the last row
    EXPECT_EQ(rs.indexOf("nothing"), -1);
}

TEST_F(DbTest, TransactionRollsBackUnlessCommittedAndNests)
{
    const db::Connection c = db::Connection::create(path("a.db"), "k");
    c.exec("CREATE TABLE t (x)");
    {
        db::Transaction t(c);
        c.exec("INSERT INTO t VALUES (1)");
    }
    EXPECT_EQ(c.scalar("SELECT count(*) FROM t").toInt(), 0);
    {
        db::Transaction outer(c);
        c.exec("INSERT INTO t VALUES (1)");
        {
            db::Transaction inner(c);
            c.exec("INSERT INTO t VALUES (2)");
        }
        outer.commit();
    }
    EXPECT_EQ(c.scalar("SELECT group_concat(x) FROM t").toString(), "1");
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(DbTest, FailureHookRefusesChosenStatements)
{
    const db::Connection c = db::Connection::create(path("a.db"), "k");
    c.exec("CREATE TABLE t (x)");
    db::Connection::setFailureHook([](const QString& sql) { return sql.contains("VALUES (2)"); });
    {
        db::Transaction t(c);
        c.exec("INSERT INTO t VALUES (1)");
        EXPECT_THROW(c.exec("INSERT INTO t VALUES (2)"), db::Error);
    }
    db::Connection::setFailureHook({});
    EXPECT_EQ(c.scalar("SELECT count(*) FROM t").toInt(), 0);
}

TEST_F(DbTest, StillValidTracksTheFileItself)
{
    const db::Connection c = db::Connection::create(path("a.db"), "k");
    EXPECT_TRUE(c.stillValid());
    ASSERT_TRUE(QFile::rename(path("a.db"), path("b.db")));
    EXPECT_FALSE(c.stillValid());
}

TEST_F(DbTest, ASecondProgramWaitsForTheWriteLock)
{
    const db::Connection a = db::Connection::create(path("a.db"), "k");
    a.exec("CREATE TABLE t (x)");
    const db::Connection b = db::Connection::open(path("a.db"), "k");
    auto holder = std::make_unique<db::Transaction>(a);
    a.exec("INSERT INTO t VALUES (1)");
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        holder->commit();
    });
    // Without a busy timeout this would fail at once with "database is locked".
    EXPECT_NO_THROW(b.exec("INSERT INTO t VALUES (2)"));
    release.join();
    EXPECT_EQ(b.scalar("SELECT count(*) FROM t").toInt(), 2);
}

TEST_F(DbTest, ARepeatedStatementIsPreparedOnceAndRunsAgainFromInsideItsOwnRows)
{
    const db::Connection c = db::Connection::create(path("a.db"), "k");
    c.exec("CREATE TABLE t (Kode TEXT, n INTEGER)");
    const qint64 awal = c.statementsPrepared();
    for (int i = 0; i < 50; ++i)
        c.exec("INSERT INTO t VALUES (?, ?)", {QStringLiteral("K%1").arg(i), i});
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

TEST_F(DbTest, AKeptStatementFollowsTheTableWhenItChanges)
{
    const db::Connection c = db::Connection::create(path("a.db"), "k");
    c.exec("CREATE TABLE t (a)");
    c.exec("INSERT INTO t VALUES (1)");
    const QString semua = "SELECT * FROM t";
    EXPECT_EQ(c.query(semua).columns(), QStringList({"a"}));

    c.exec("ALTER TABLE t ADD COLUMN b");
    c.exec("UPDATE t SET b = 'dua'");
    db::RecordSet rs = c.query(semua);
    EXPECT_EQ(rs.columns(), QStringList({"a", "b"})) << "the kept statement sees the new column";
    EXPECT_EQ(rs.text("b"), "dua");
    QVariantList baris;
    c.forEach(semua, {}, [&](const QVariantList& r) { baris = r; });
    EXPECT_EQ(baris, QVariantList({qint64(1), QString("dua")}));

    c.exec("DROP TABLE t");
    EXPECT_THROW(c.query(semua), db::Error);
    c.exec("CREATE TABLE t (x, y, z)");
    EXPECT_EQ(c.query(semua).columns(), QStringList({"x", "y", "z"})) << "and works again once the table is back";
    EXPECT_TRUE(c.query(semua).isEmpty());

    // Another program changing the table is followed too.
    const db::Connection lain = db::Connection::open(path("a.db"), "k");
    lain.exec("ALTER TABLE t ADD COLUMN w");
    lain.exec("INSERT INTO t (w) VALUES ('dari lain')");
    rs = c.query(semua);
    EXPECT_EQ(rs.fieldCount(), 4);
    EXPECT_EQ(rs.text("w"), "dari lain");
}

TEST_F(DbTest, TheStatementCacheStaysSmallAndTheFailureHookSeesEveryRun)
{
    const db::Connection c = db::Connection::create(path("a.db"), "k");
    c.exec("CREATE TABLE t (x)");
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT %1 + count(*) FROM t").arg(i)).toInt(), i);
    EXPECT_GT(c.statementsCached(), 0);
    EXPECT_LE(c.statementsCached(), 64);

    int gilir = 0;
    db::Connection::setFailureHook([&](const QString& sql) { return sql.startsWith("INSERT") && ++gilir == 2; });
    EXPECT_NO_THROW(c.exec("INSERT INTO t VALUES (1)"));
    EXPECT_THROW(c.exec("INSERT INTO t VALUES (1)"), db::Error) << "a kept statement is still refused";
    EXPECT_NO_THROW(c.exec("INSERT INTO t VALUES (1)"));
    db::Connection::setFailureHook({});
    EXPECT_EQ(c.scalar("SELECT count(*) FROM t").toInt(), 2);

    // A statement refused for its values is handed back intact.
    EXPECT_THROW(c.exec("INSERT INTO t VALUES (?)", {1, 2}), db::Error);
    EXPECT_EQ(c.exec("INSERT INTO t VALUES (?)", {3}), 1);
}

TEST_F(DbTest, RawRowsReadTheSameTextsAsValues)
{
    const db::Connection c = db::Connection::create(path("a.db"), "k");
    c.exec("CREATE TABLE t (v)");
    const QVariantList nilai{QString("Jl. Ma\u00e9n 'satu'"), qint64(1250000), qint64(-50000), 1000.0, 2000.5,
                             1e20,    0.1,  -3.25, QString(""), QVariant(), QString("12.50")};
    for (const QVariant& v : nilai)
        c.exec("INSERT INTO t VALUES (?)", {v});
    QStringList mentah, lewatNilai;
    QList<bool> kosong;
    c.forEachRaw("SELECT v, v FROM t ORDER BY rowid", {}, [&](const db::RawRow& r) {
        ASSERT_EQ(r.count(), 2);
        // Two floats of one row both stay readable.
        mentah << QString::fromUtf8(r.text(0)) + "|" + QString::fromUtf8(r.text(1));
        lewatNilai << r.value(0).toString() + "|" + r.value(1).toString();
        kosong << r.isNull(0);
        EXPECT_TRUE(r.text(2).isNull());
    });
    EXPECT_EQ(mentah, lewatNilai);
    EXPECT_EQ(mentah.value(3), "1000|1000");
    EXPECT_EQ(mentah.value(4), "2000.5|2000.5");
    EXPECT_EQ(kosong, QList<bool>({false, false, false, false, false, false, false, false, false, true, false}));
}

}  // namespace
