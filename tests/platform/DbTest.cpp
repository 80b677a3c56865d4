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

}  // namespace
