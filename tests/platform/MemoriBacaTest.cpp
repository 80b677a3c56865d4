// What a big read of a file book leaves resident: the page cache of a
// connection holds its setting, 32,000 KB, with the library's own records
// of each page and the allocator's share of each block counted in; and
// what the list reader's connection held goes back to the system once that
// connection is closed (the program changed books), instead of staying on
// its thread's heap.

#include "platform/Db.h"
#include "platform/ListReader.h"
#include "platform/ui/ListRows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sqlcipher/sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <malloc.h>

namespace {

constexpr qint64 kCacheBytes = 32000 * 1024;

// The process's anonymous resident memory (its heaps), in bytes.
qint64 rssAnon()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

// Reads every row of `sql` on the list reader's thread and waits for it.
bool readOnReader(const db::Connection& books, const QString& sql)
{
    auto ticket = std::make_shared<platform::ListReader::Ticket>();
    bool done = false, ok = false;
    platform::ListReader::start(
        ticket, books, sql, {}, platform::ListReader::Resume::FromStart,
        [](int number, const db::RawRow&, platform::ListRows& into) {
            into.beginRow();
            into.addNumber(number);
            into.endRow();
        },
        {},
        [&](platform::ListReader::Outcome& outcome) {
            done = true;
            ok = !outcome.error.has_value();
        });
    return QTest::qWaitFor([&] { return done; }, 120000) && ok;
}

class MemoriBacaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = QDir(dir.path()).filePath("besar.db");
        db::Connection c = db::Connection::create(path, "k");
        c.exec("CREATE TABLE t (n INTEGER, teks TEXT)");
        // About 45 MB of rows, more than any cache holds.
        c.exec("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 45000) "
               "INSERT INTO t SELECT i, printf('%0900d', i) FROM c");
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(MemoriBacaTest, APageCacheHoldsItsSettingWithItsOwnRecordsOfEachPage)
{
    const db::Connection c = db::Connection::open(path, "k");
    const size_t before = mallinfo2().uordblks;
    qint64 rows = 0;
    c.forEachRaw("SELECT n, teks FROM t", {}, [&](const db::RawRow&) { ++rows; });
    ASSERT_EQ(rows, 45000);
    // What the heap gave the read, its blocks as the allocator holds them
    // (the library's own count of its cache leaves the allocator's share out).
    const qint64 held = qint64(mallinfo2().uordblks) - qint64(before);
    int used = 0, peak = 0;
    ASSERT_EQ(sqlite3_db_status(c.raw(), SQLITE_DBSTATUS_CACHE_USED, &used, &peak, 0), SQLITE_OK);
    // Full, and no fuller than its setting, by the library's count and by
    // the heap's (the statement's own few blocks come with it).
    EXPECT_GT(used, kCacheBytes * 9 / 10);
    EXPECT_LE(used, kCacheBytes + 2048);
    EXPECT_LE(held, kCacheBytes + (64 << 10));
}

TEST_F(MemoriBacaTest, TheReadersPagesGoBackToTheSystemWhenItsConnectionCloses)
{
    // A big block given back first, as a long list's sort gives back its
    // room: by default the allocator would then keep twice as much free
    // on each thread's heap.
    void* room = std::malloc(size_t(24) << 20);
    ASSERT_NE(room, nullptr);
    std::memset(room, 1, size_t(24) << 20);
    std::free(room);
    const db::Connection c = db::Connection::open(path, "k");
    ASSERT_TRUE(readOnReader(c, "SELECT n, teks FROM t"));
    const qint64 read = rssAnon();
    platform::ListReader::closeConnection();
    // The close is the reader's next job: a read after it follows it.
    ASSERT_TRUE(readOnReader(c, "SELECT 1"));
    const qint64 closed = rssAnon();
    // The cache's 31 MB, less the little the new connection holds.
    EXPECT_GT(read - closed, 28 << 20) << "read " << read << ", closed " << closed;
}

}  // namespace
