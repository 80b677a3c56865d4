/*
 * Runs a PostgreSQL server of its own by calling a shell script with bash, and keeps the folder
 * the script printed as the handle for all later commands. An empty folder means the start failed,
 * and then the destructor has nothing to stop. Freezing the server or stopping its log writer
 * leaves a mark in the object, so that the destructor can undo it before it asks for the stop.
 * Failures are answered with false or an empty string, and their reason is kept in one shared text
 * that the next failure replaces.
 */
#include "support/ServerPribadi.h"

#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/Skema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QThread>

#include <libpq-fe.h>

#include <csignal>

#include <sys/types.h>

namespace {

QString skripServer()
{
    return QDir(QStringLiteral(TULMIRA_FIXTURES)).absoluteFilePath(QStringLiteral("../../scripts/pg-server.sh"));
}

// The server's main process, by the pid file of its data folder (0: none).
long pidUtama(const QString& folder)
{
    // The first line of postmaster.pid is the process id; a line that is no number also gives 0.
    QFile f(QDir(folder).filePath(QStringLiteral("data/postmaster.pid")));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return f.readLine().trimmed().toLong();
}

// The log writer among the server's processes (0: none now).
long pidPenulisLog(long utama)
{
    if (utama <= 0)
        return 0;
    for (const QString& nama : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool angka = false;
        const long pid = nama.toLong(&angka);
        if (!angka)
            continue;
        // A process may end between the listing and the opening of its files; it is then passed
        // over.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        QFile cmd(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!stat.open(QIODevice::ReadOnly) || !cmd.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold blanks.
        const QByteArray s = stat.readAll();
        // Cutting after the last ')' and its blank leaves the state at index 0 and the parent at
        // index 1: "12 (a b) S 7 ..." gives "S" and "7".
        const QList<QByteArray> sesudah = s.mid(s.lastIndexOf(')') + 2).split(' ');
        if (sesudah.size() > 1 && sesudah[1].toLong() == utama && cmd.readAll().contains("walwriter"))
            return pid;
    }
    return 0;
}

}  // namespace

bool ServerPribadi::adaProgram()
{
    const QDir dir(QStringLiteral("/usr/lib/postgresql"));
    for (const QString& versi : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFile::exists(dir.filePath(versi + QStringLiteral("/bin/initdb"))))
            return true;
    }
    return false;
}

int ServerPribadi::portBebas()
{
    QTcpServer s;
    // Port 0 lets the system choose. The listener is gone when the function returns, which leaves
    // the port for the server to bind.
    return s.listen(QHostAddress::LocalHost, 0) ? s.serverPort() : 0;
}

ServerPribadi::ServerPribadi(bool tcp)
{
    if (!adaProgram()) {
        galat_ = QStringLiteral("no PostgreSQL programs under /usr/lib/postgresql");
        return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (tcp) {
        port_ = portBebas();
        env.insert(QStringLiteral("TULMIRA_PG_PORT"), QString::number(port_));
    } else {
        // The environment is a copy of the test program's own, so a port set there would otherwise
        // reach the script.
        env.remove(QStringLiteral("TULMIRA_PG_PORT"));
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"), {skripServer(), QStringLiteral("start")});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        galat_ = QStringLiteral("pg-server.sh start failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return;
    }
    // On success the script's standard output is the server's folder; jalan() rests on it not
    // being empty.
    folder_ = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

ServerPribadi::~ServerPribadi()
{
    if (folder_.isEmpty())
        return;
    // A frozen server would not stop.
    if (beku_)
        cairkan();
    // A process held by SIGSTOP does not act on a request to end until it is continued, so this
    // comes before the stop.
    if (penulisLog_)
        ::kill(static_cast<pid_t>(penulisLog_), SIGCONT);
    skrip({QStringLiteral("stop"), folder_});
}

// Runs one command of the script and waits up to 120 seconds. Only a normal exit with code 0
// counts as success; `keluaran` is written in that case alone, and otherwise galat_ gets the
// script's error output.
bool ServerPribadi::skrip(const QStringList& argumen, QString* keluaran)
{
    QProcess p;
    p.start(QStringLiteral("bash"), QStringList{skripServer()} + argumen);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        galat_ = QStringLiteral("pg-server.sh %1 failed: %2")
                     .arg(argumen.join(QLatin1Char(' ')), QString::fromLocal8Bit(p.readAllStandardError()));
        return false;
    }
    if (keluaran)
        *keluaran = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    return true;
}

QString ServerPribadi::alamat(const QString& database) const
{
    // In a connection URI a socket folder stands where the host does, so its slashes must be
    // encoded: "/tmp/x" with port 5433 becomes "%2Ftmp%2Fx:5433".
    QString folder = folder_;
    folder.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    // A server on TCP names its socket after its port too.
    if (port_)
        folder += QStringLiteral(":%1").arg(port_);
    return QStringLiteral("postgresql://postgres@%1/%2").arg(folder, database);
}

QString ServerPribadi::alamatTcp(const QString& database, int port) const
{
    return QStringLiteral("postgresql://postgres@127.0.0.1:%1/%2").arg(port).arg(database);
}

QString ServerPribadi::buatBuku(const QString& database)
{
    try {
        db::Connection::connect(alamat(QStringLiteral("postgres")), QString())
            .execScript(QStringLiteral("CREATE DATABASE %1").arg(database));
    } catch (const db::Error& e) {
        galat_ = e.message();
        return {};
    }
    // The address must be in LokasiDB before Koneksi() opens the books, and RepairTable() runs
    // only when that worked. Both globals keep pointing at this database afterwards.
    LokasiDB = alamat(database);
    SimpanLokasiDatabase();
    QString alasan;
    if (!Koneksi() || !RepairTable(&alasan)) {
        galat_ = QStringLiteral("cannot prepare the books: ") + PesanServerGagal() + alasan;
        return {};
    }
    return LokasiDB;
}

bool ServerPribadi::berhenti() { return skrip({QStringLiteral("halt"), folder_}); }

bool ServerPribadi::mulaiLagi() { return skrip({QStringLiteral("resume"), folder_}); }

bool ServerPribadi::mulaiUlang() { return skrip({QStringLiteral("restart"), folder_}); }

bool ServerPribadi::bekukan()
{
    beku_ = skrip({QStringLiteral("freeze"), folder_});
    return beku_;
}

bool ServerPribadi::cairkan()
{
    const bool ok = skrip({QStringLiteral("thaw"), folder_});
    // A failed thaw keeps the mark, so the destructor tries once more; a successful one clears it.
    beku_ = beku_ && !ok;
    return ok;
}

bool ServerPribadi::tahanLog()
{
    try {
        db::Connection::connect(alamat(QStringLiteral("postgres")), QString()).execScript(QStringLiteral("CHECKPOINT"));
    } catch (const db::Error& e) {
        galat_ = e.message();
        return false;
    }
    // Looked up after the checkpoint: what was stored before it is on disk, and only later commits
    // depend on the process stopped here.
    penulisLog_ = pidPenulisLog(pidUtama(folder_));
    if (!penulisLog_ || ::kill(static_cast<pid_t>(penulisLog_), SIGSTOP) != 0) {
        galat_ = QStringLiteral("no log writer to stop");
        penulisLog_ = 0;
        return false;
    }
    return true;
}

bool ServerPribadi::runtuhkan()
{
    const long lama = penulisLog_;
    // SIGKILL also ends a process that SIGSTOP holds, so it needs no SIGCONT first.
    if (!lama || ::kill(static_cast<pid_t>(lama), SIGKILL) != 0) {
        galat_ = QStringLiteral("no stopped log writer to kill");
        return false;
    }
    // Forgotten at once, even if the wait below fails: the destructor must not signal a process id
    // that is gone.
    penulisLog_ = 0;
    // Back once recovery is over: a new log writer runs, and the server
    // takes sessions.
    const QByteArray info = QStringLiteral("host=%1 dbname=postgres user=postgres").arg(folder_).toUtf8();
    QElapsedTimer jam;
    jam.start();
    for (;;) {
        const long baru = pidPenulisLog(pidUtama(folder_));
        // The old id may still be listed for a moment after the kill, and a new log writer alone
        // does not mean that sessions are accepted, so both are asked.
        if (baru && baru != lama && PQping(info.constData()) == PQPING_OK)
            return true;
        if (jam.elapsed() > 120000) {
            galat_ = QStringLiteral("the server did not come back after its crash");
            return false;
        }
        QThread::msleep(20);
    }
}
