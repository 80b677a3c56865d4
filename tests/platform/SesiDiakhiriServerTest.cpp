// A program stopped (as a frozen computer is) while it waited on a
// statement, whose session the server ended meanwhile, finds on waking that
// the connection was ended by the other end, not that the server did not
// answer: the bound passed while the program itself was not running, and
// what the server sent meanwhile is still read. The frozen program is a
// second process of this test program, stopped with SIGSTOP.

#include "core/Global.h"
#include "core/Koneksi.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "support/Pekerja.h"
#include "support/ServerPribadiTest.h"

#include <QProcess>
#include <QTest>

#include <csignal>
#include <cstdio>

namespace {

// The program that is frozen: tells its server process id, then waits on a
// statement inside a transaction, as an import does; prints what ended it.
int tungguLalu(const QStringList& argumen)
{
    if (argumen.size() != 1)
        return 2;
    platform::setProgramFolderForTesting(argumen[0]);
    platform::MessageScript::enable();
    BacaLokasiDatabase();
    if (!Koneksi())
        return 3;
    std::printf("%lld\n", KoneksiDB.scalar("SELECT pg_backend_pid()").toLongLong());
    std::fflush(stdout);
    try {
        db::Transaction t(KoneksiDB);
        KoneksiDB.scalar("SELECT pg_sleep(1.5)");
        t.commit();
        std::printf("none\n");
    } catch (const db::Error& e) {
        const char* jenis = e.kind() == db::Error::Kind::ConnectionLost ? "connection lost"
                            : e.kind() == db::Error::Kind::TimedOut     ? "timed out"
                                                                        : "other";
        std::printf("%s|%s\n", jenis, qPrintable(e.message()));
    }
    std::fflush(stdout);
    return 0;
}

const bool terdaftar = DaftarPekerja("tunggu-lalu", tungguLalu);

class SesiDiakhiriServerTest : public ServerPribadiTest {
protected:
    void TearDown() override
    {
        KoneksiDB = db::Connection();
        server.reset();
        ProgramTest::TearDown();
    }
};

TEST_F(SesiDiakhiriServerTest, AProgramFrozenPastTheBoundWhoseSessionTheServerEndedIsToldTheConnectionWasEnded)
{
    ASSERT_TRUE(terdaftar);
    QProcess beku;
    beku.start(QCoreApplication::applicationFilePath(), ArgumenPekerja("tunggu-lalu", {folder.path()}));
    ASSERT_TRUE(beku.waitForStarted(10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return beku.canReadLine(); }, 20000)) << beku.readAllStandardError().toStdString();
    const qint64 pid = beku.readLine().trimmed().toLongLong();
    ASSERT_GT(pid, 0);
    // Frozen while it waits on its statement.
    const auto sedangTidur = [&] {
        return KoneksiDB.scalar("SELECT count(*) FROM pg_stat_activity WHERE pid = ? AND state = 'active' AND "
                                "query LIKE '%pg_sleep%'",
                                {pid})
                   .toInt() == 1;
    };
    ASSERT_TRUE(QTest::qWaitFor(sedangTidur, 30000));
    ASSERT_EQ(::kill(static_cast<pid_t>(beku.processId()), SIGSTOP), 0);
    EXPECT_TRUE(KoneksiDB.scalar("SELECT pg_terminate_backend(?)", {pid}).toBool());
    // Past the bound (2 s) before it runs again.
    QTest::qWait(kBatasMs + 1000);
    ASSERT_EQ(::kill(static_cast<pid_t>(beku.processId()), SIGCONT), 0);
    ASSERT_TRUE(beku.waitForFinished(20000));
    ASSERT_EQ(beku.exitCode(), 0) << beku.readAllStandardError().toStdString();

    const QString hasil = QString::fromUtf8(beku.readAllStandardOutput()).trimmed();
    EXPECT_TRUE(hasil.startsWith("connection lost|koneksi ke server database terputus: koneksi diakhiri oleh server "
                                 "atau jaringan"))
        << hasil.toStdString();
    EXPECT_FALSE(hasil.contains("tidak menjawab")) << hasil.toStdString();
}

}  // namespace
