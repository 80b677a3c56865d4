// The server engine's announcements: the tables a program's writes changed
// are announced to the other programs on the same database, and theirs are
// heard on a watched socket and handed to the listener.

#include "platform/DbServerInternal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdlib>
#include <cstring>

namespace db::server {

namespace {

// What goes between a caller's statement and one sent after it in the same
// trip: a line end first, closing a "--" comment the statement may end with,
// which would otherwise swallow what follows (a write, the COMMIT).
const QByteArray kSesudahPerintah = QByteArrayLiteral("\n; ");

}  // namespace

void ServerHandle::listen(std::function<void(const QStringList&)> heard)
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    dengar_ = std::move(heard);
    if (pidDengar_ == 0)
        dengarLagi();
}

void ServerHandle::takeHeard()
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    if (!dengar_)
        return;
    // The answer of a read given up is let go as it comes: the socket wakes
    // the program for it too.
    habiskanTinggalan(false);
    if (PQconsumeInput(conn_) == 0 || PQstatus(conn_) != CONNECTION_OK) {
        // A broken connection keeps its socket readable: watching it
        // would wake the program without end.
        if (pengamat_)
            pengamat_->setEnabled(false);
        // Nothing is heard until it stands again, so every list is
        // taken as changed each time it is asked: the refill's own
        // statement opens the connection again, and listens again.
        dengar_({Connection::kEveryTable});
        return;
    }
    if (PQbackendPID(conn_) != pidDengar_ && !inTransaction())
        tersambungLagi();
    QList<QStringList> terdengar;
    const int saya = PQbackendPID(conn_);
    while (PGnotify* n = PQnotifies(conn_)) {
        // Its own announcements the program has told itself already.
        if (n->be_pid != saya && std::strcmp(n->relname, kSaluran) == 0)
            terdengar << QString::fromUtf8(n->extra).split(QLatin1Char(','), Qt::SkipEmptyParts);
        PQfreemem(n);
    }
    // Handed over once all are taken: the listener may run statements.
    for (const QStringList& tabel : std::as_const(terdengar))
        dengar_(tabel);
}

void ServerHandle::tersambungLagi()
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    if (dengar_ && dengarLagi())
        dengar_({Connection::kEveryTable});
}

bool ServerHandle::dengarLagi()
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    lepasPengamat();
    const QByteArray sql = QByteArray("LISTEN ") + kSaluran;
    try {
        const Hasil r = tunggu([&](PGconn* c) { return PQsendQuery(c, sql.constData()); });
        if (!berhasil(r.get()))
            return false;
    } catch (const Error&) {
        // Not heard until the connection stands again.
        return false;
    }
    pidDengar_ = PQbackendPID(conn_);
    // The socket is watched by the event loop of the program's own thread.
    if (QCoreApplication::instance() && PQsocket(conn_) >= 0) {
        pengamat_ = new QSocketNotifier(PQsocket(conn_), QSocketNotifier::Read);
        QObject::connect(pengamat_, &QSocketNotifier::activated, pengamat_, [this] { takeHeard(); });
    }
    return true;
}

void ServerHandle::catatPerubahan(const Perintah& p, PGresult* r)
{
    if (p.tabel.isEmpty() || (!p.skema && std::atoll(PQcmdTuples(r)) == 0))
        return;
    if (!inTransaction()) {
        const QByteArray teks = pengumuman(p.tabel);
        try {
            tunggu([&](PGconn* c) { return PQsendQuery(c, teks.constData()); });
        } catch (const Error&) {
            // The change stands; the others hear of it when they refill.
        }
        return;
    }
    for (const QString& t : p.tabel) {
        if (!diubah_.contains(t, Qt::CaseInsensitive))
            diubah_ << t;
    }
}

QByteArray ServerHandle::pengumumanSkrip(const QString& sql)
{
    const QStringList tabel = perintah(sql).tabel;
    if (tabel.isEmpty())
        return {};
    if (inTransaction()) {
        for (const QString& t : tabel) {
            if (!diubah_.contains(t, Qt::CaseInsensitive))
                diubah_ << t;
        }
        return {};
    }
    return kSesudahPerintah + pengumuman(tabel);
}

QByteArray ServerHandle::pengumuman(const QStringList& tabel)
{
    if (tabel.isEmpty())
        return {};
    QByteArray isi = tabel.join(QLatin1Char(',')).toUtf8();
    isi.replace('\'', "''");
    return QByteArray("SELECT pg_notify('") + kSaluran + "', '" + isi + "'); ";
}

void ServerHandle::lepasPengamat()
{
    if (!pengamat_)
        return;
    pengamat_->setEnabled(false);
    pengamat_->deleteLater();
    pengamat_ = nullptr;
}

}  // namespace db::server
