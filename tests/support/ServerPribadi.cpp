#include "support/ServerPribadi.h"

#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/Skema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>

namespace {

QString skripServer()
{
    return QDir(QStringLiteral(TULMIRA_FIXTURES)).absoluteFilePath(QStringLiteral("../../scripts/pg-server.sh"));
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
        env.remove(QStringLiteral("TULMIRA_PG_PORT"));
    }
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"), {skripServer(), QStringLiteral("start")});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        galat_ = QStringLiteral("pg-server.sh start failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return;
    }
    folder_ = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

ServerPribadi::~ServerPribadi()
{
    if (folder_.isEmpty())
        return;
    // A frozen server would not stop.
    if (beku_)
        cairkan();
    skrip({QStringLiteral("stop"), folder_});
}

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
    beku_ = beku_ && !ok;
    return ok;
}
