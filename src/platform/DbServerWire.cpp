// The server engine's connection: opened with its session's limits, every
// request sent and its answer awaited within the connection's bound, a
// connection that breaks or goes silent closed and opened again.

#include "platform/DbServerInternal.h"

#include <QVarLengthArray>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <poll.h>

namespace db::server {

int sisaWaktu(SteadyClock::time_point akhir)
{
    const auto sisa = std::chrono::duration_cast<milliseconds>(akhir - SteadyClock::now()).count();
    return sisa <= 0 ? 0 : static_cast<int>(std::min<long long>(sisa, 1 << 30));
}

namespace {

std::mutex kunciPengamat;
std::atomic<bool> adaPengamat{false};

std::function<void(SteadyClock::time_point)>& pengamatTenggat()
{
    static std::function<void(SteadyClock::time_point)> pengamat;
    return pengamat;
}

}  // namespace

void amatiTenggat(std::function<void(SteadyClock::time_point)> pengamat)
{
    const std::lock_guard<std::mutex> kunci(kunciPengamat);
    adaPengamat = bool(pengamat);
    pengamatTenggat() = std::move(pengamat);
}

void laporTenggat(SteadyClock::time_point akhir)
{
    if (!adaPengamat)
        return;
    const std::lock_guard<std::mutex> kunci(kunciPengamat);
    if (pengamatTenggat())
        pengamatTenggat()(akhir);
}

namespace {

// "15" or "2.5" seconds, for messages.
QString teksDetik(int ms) { return QString::number(ms / 1000.0, 'g', 4); }

// The session's own limits, from the connection's bound: a session idle
// inside a transaction (its program hung, its computer gone) is ended within
// half the bound, freeing the writers' lock; a writer waits for the lock a
// moment longer than that, so it gets a hung program's lock, yet gives up
// (in the file's words) before the program gives the statement up; a backend
// notices a client that went away; the server's keepalives notice a
// computer that stopped answering.
QByteArray perintahSesi(int batas)
{
    const int detik = std::max(1, batas / 1000);
    const int diam = std::max(1, batas / 2);
    return QStringLiteral("SET lock_timeout = %1; SET idle_in_transaction_session_timeout = %2; "
                          "SET client_connection_check_interval = %3; SET tcp_keepalives_idle = %4; "
                          "SET tcp_keepalives_interval = %5; SET tcp_keepalives_count = 3; SET tcp_user_timeout = %6")
        .arg(diam + std::min(1000, batas / 4))
        .arg(diam)
        .arg(std::clamp(batas / 4, 100, 1000))
        .arg(std::max(1, detik / 3))
        .arg(std::max(1, detik / 6))
        .arg(batas)
        .toUtf8();
}

}  // namespace

bool antrekan(PGconn* c, const char* nama, const char* teks, bool siapkan, int n, const char* const* nilai)
{
    if (!*nama)
        return PQsendQueryParams(c, teks, n, nullptr, nilai, nullptr, nullptr, 0);
    return (!siapkan || PQsendPrepare(c, nama, teks, 0, nullptr)) &&
           PQsendQueryPrepared(c, nama, n, nilai, nullptr, nullptr, 0);
}

PGconn* bukaSambungan(const QString& alamat, const QString& password, int batas, SteadyClock::time_point akhir)
{
    const QStringList rahasia{password, sandiDiAlamat(alamat)};
    const QByteArray alamatUtf8 = alamat.toUtf8();
    const QByteArray sandi = password.toUtf8();
    const int detik = std::max(1, batas / 1000);
    const QByteArray diam = QByteArray::number(std::max(1, detik / 3));
    const QByteArray jeda = QByteArray::number(std::max(1, detik / 6));
    const QByteArray tcp = QByteArray::number(batas);
    // The address may set its own keepalives; the encoding is always UTF-8.
    // The wait for the server is the program's own, below: libpq's
    // connect_timeout counts whole seconds, two at least.
    QVarLengthArray<const char*, 16> kunci{"keepalives",       "keepalives_idle",  "keepalives_interval",
                                           "keepalives_count", "tcp_user_timeout", "dbname"};
    QVarLengthArray<const char*, 16> nilai{"1", diam.constData(), jeda.constData(),
                                           "3", tcp.constData(),  alamatUtf8.constData()};
    if (!sandi.isEmpty()) {
        kunci.push_back("password");
        nilai.push_back(sandi.constData());
    }
    kunci.push_back("client_encoding");
    nilai.push_back("UTF8");
    kunci.push_back("application_name");
    nilai.push_back("Tulmira");
    kunci.push_back(nullptr);
    nilai.push_back(nullptr);
    PGconn* conn = PQconnectStartParams(kunci.data(), nilai.data(), 1);
    if (!conn)
        throw Error(QStringLiteral("memori tidak cukup"));
    // libpq's steps, each waiting on the socket no later than `akhir`.
    PostgresPollingStatusType langkah = PGRES_POLLING_WRITING;
    while (PQstatus(conn) != CONNECTION_BAD && langkah != PGRES_POLLING_OK && langkah != PGRES_POLLING_FAILED) {
        laporTenggat(akhir);
        pollfd pfd{PQsocket(conn), short(langkah == PGRES_POLLING_READING ? POLLIN : POLLOUT), 0};
        const int n = ::poll(&pfd, 1, sisaWaktu(akhir));
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0) {
            PQfinish(conn);
            throw Error(QStringLiteral("server database tidak menjawab dalam %1 detik").arg(teksDetik(batas)),
                        Error::Kind::ConnectionLost);
        }
        langkah = PQconnectPoll(conn);
    }
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString teks = QString::fromUtf8(PQerrorMessage(conn));
        PQfinish(conn);
        throw Error(tanpaSandi(teks, rahasia), Error::Kind::ConnectionLost);
    }
    // The server's notices ("already exists, skipping") are no one's business.
    PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    return conn;
}

void ServerHandle::reconnect()
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    // A transaction lost with the old connection is ended by its guard
    // first; until then its statements keep failing.
    if (!transaksiPutus_ && PQstatus(conn_) != CONNECTION_OK)
        sambungUlang(batas_);
}

void ServerHandle::mulaiSesi()
{
    const QByteArray sesi = perintahSesi(batas_) + "; PREPARE " + kNamaBatasBaca + " (text) AS " + kBatasBaca +
                            "; " + kSiapkanTanda + ", " + kMulaiServer;
    const Hasil r = tunggu([&](PGconn* c) { return PQsendQuery(c, sesi.constData()); });
    if (!berhasil(r.get())) {
        const Error e = galat(r.get());
        tutup();
        throw e;
    }
    const bool jawab = PQntuples(r.get()) == 1 && PQnfields(r.get()) == 2;
    bertanda_ = jawab && menulisTanda(r.get());
    mulaiServer_ = jawab ? QByteArray(PQgetvalue(r.get(), 0, 1)) : QByteArray();
}

SteadyClock::time_point ServerHandle::akhirTunggu(int waktu) const
{
    const SteadyClock::time_point akhir = SteadyClock::now() + milliseconds(waktu < 0 ? batas_ : waktu);
    return tenggat_ ? std::min(akhir, *tenggat_) : akhir;
}

Hasil ServerHandle::tunggu(const std::function<int(PGconn*)>& kirim, int waktu, const std::function<bool()>* menyerah)
{
    Hasil akhirnya(nullptr, &PQclear);
    tungguJawaban(kirim, false, waktu, [&](Hasil r) { akhirnya = std::move(r); }, menyerah);
    return akhirnya;
}

std::vector<Hasil> ServerHandle::tungguPipa(const std::function<int(PGconn*)>& kirim, bool commit,
                                            const std::function<bool()>* menyerah)
{
    std::vector<Hasil> semua;
    tungguJawaban(kirim, commit, -1, [&](Hasil r) { semua.push_back(std::move(r)); }, menyerah);
    return semua;
}

void ServerHandle::tungguJawaban(const std::function<int(PGconn*)>& kirim, bool commit, int waktu,
                                 const std::function<void(Hasil)>& jawaban, const std::function<bool()>* menyerah)
{
    habiskanTinggalan(true);
    // A BEGIN and writes held back are sent before anything that
    // follows them.
    if (beginTertunda_)
        kirimBegin();
    kirimTertunda();
    const bool dalamTransaksi = inTransaction();
    if (PQstatus(conn_) != CONNECTION_OK)
        putus(dalamTransaksi, QString());
    const auto akhir = akhirTunggu(waktu);
    PGconn* const c = conn_;
    // Nothing blocks: every wait below is on the socket, with the bound.
    const TanpaBlok tanpaBlok(*this, c);

    if (commit)
        callCommitHook(PQsocket(c), false);
    if (!kirim(c)) {
        const QString sebab = QString::fromUtf8(PQerrorMessage(c));
        // A pipeline half sent cannot be taken back: the session goes.
        if (PQstatus(c) != CONNECTION_OK || PQpipelineStatus(c) != PQ_PIPELINE_OFF)
            putus(dalamTransaksi, sebab);
        throw Error(kalimatPertama(sebab, password_));
    }
    kirimHabis(c, akhir, dalamTransaksi);
    ++perjalanan_;
    if (commit)
        callCommitHook(PQsocket(c), true);

    QByteArray galatAkhir;
    const bool habis = bacaJawaban(c, akhir, dalamTransaksi, Menunggu::SampaiBatas, menyerah, [&](Hasil r) {
        const ExecStatusType s = PQresultStatus(r.get());
        galatAkhir = PQresultErrorMessage(r.get());
        jawaban(std::move(r));
        return s != PGRES_COPY_IN && s != PGRES_COPY_OUT && s != PGRES_COPY_BOTH && PQstatus(c) != CONNECTION_BAD;
    });
    if (!habis) {
        tinggalan_ = true;
        return;
    }
    // The answer's last failure, else the library's.
    const auto sebab = [&] {
        return QString::fromUtf8(!galatAkhir.isEmpty() ? galatAkhir : QByteArray(PQerrorMessage(c)));
    };
    if (PQstatus(c) != CONNECTION_OK)
        diakhiri(dalamTransaksi, sebab());
    // Out of the pipeline the request entered, if it did (a COPY under way
    // is no pipeline's, and the library refuses the exit then).
    if (PQpipelineStatus(c) != PQ_PIPELINE_OFF && !PQexitPipelineMode(c))
        putus(dalamTransaksi, sebab());
}

bool ServerHandle::bacaJawaban(PGconn* c, SteadyClock::time_point akhir, bool dalamTransaksi, Menunggu menunggu,
                               const std::function<bool()>* menyerah, const std::function<bool(Hasil)>& tiap)
{
    for (;;) {
        while (PQisBusy(c)) {
            if (menyerah) {
                if (!tungguAtauMenyerah(c, akhir, *menyerah))
                    return false;
            } else if (menunggu == Menunggu::SampaiBatas) {
                tungguSoket(c, POLLIN, akhir, dalamTransaksi);
            }
            // A connection that broke answers with its failure next.
            if (!PQconsumeInput(c))
                break;
            if (menunggu == Menunggu::Tidak && PQisBusy(c))
                return false;
        }
        PGresult* r = PQgetResult(c);
        if (!r) {
            // In a pipeline each statement's results end so; the sync
            // ends the answer.
            if (PQstatus(c) == CONNECTION_OK && PQpipelineStatus(c) != PQ_PIPELINE_OFF)
                continue;
            return true;
        }
        if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
            PQclear(r);
            return true;
        }
        if (!tiap(Hasil(r, &PQclear)))
            return true;
    }
}

void ServerHandle::kirimHabis(PGconn* c, SteadyClock::time_point akhir, bool dalamTransaksi)
{
    for (int f; (f = PQflush(c)) != 0;) {
        if (f < 0)
            putus(dalamTransaksi, QString::fromUtf8(PQerrorMessage(c)));
        tungguKirim(c, akhir, dalamTransaksi);
    }
}

void ServerHandle::tungguKirim(PGconn* c, SteadyClock::time_point akhir, bool dalamTransaksi)
{
    if ((tungguSoket(c, POLLIN | POLLOUT, akhir, dalamTransaksi) & POLLIN) && !PQconsumeInput(c))
        diakhiri(dalamTransaksi, QString::fromUtf8(PQerrorMessage(c)));
}

short ServerHandle::tungguSoket(PGconn* c, short untuk, SteadyClock::time_point akhir, bool dalamTransaksi)
{
    laporTenggat(akhir);
    for (;;) {
        pollfd pfd{PQsocket(c), untuk, 0};
        // Past the bound the socket is still looked at once: a program
        // that was itself stopped finds there what came meanwhile, such
        // as the server ending its session.
        const int n = ::poll(&pfd, 1, std::max(sisaWaktu(akhir), 0));
        if (n > 0)
            return pfd.revents ? pfd.revents : untuk;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            putus(dalamTransaksi, QString::fromLocal8Bit(std::strerror(errno)));
        habisWaktu(dalamTransaksi);
    }
}

bool ServerHandle::tungguAtauMenyerah(PGconn* c, SteadyClock::time_point akhir, const std::function<bool()>& menyerah)
{
    laporTenggat(akhir);
    for (;;) {
        if (menyerah())
            return false;
        pollfd pfd{PQsocket(c), POLLIN, 0};
        const int n = ::poll(&pfd, 1, std::min(sisaWaktu(akhir), 1));
        if (n > 0)
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            putus(false, QString::fromLocal8Bit(std::strerror(errno)));
        if (SteadyClock::now() >= akhir)
            habisWaktu(false);
    }
}

void ServerHandle::habiskanTinggalan(bool tunggu)
{
    if (!tinggalan_)
        return;
    PGconn* const c = conn_;
    {
        const TanpaBlok tanpaBlok(*this, c);
        if (!bacaJawaban(c, akhirTunggu(-1), false, tunggu ? Menunggu::SampaiBatas : Menunggu::Tidak, nullptr,
                         [](Hasil) { return true; }))
            return;
    }
    tinggalan_ = false;
    if (PQstatus(c) != CONNECTION_OK || !PQexitPipelineMode(c) || PQtransactionStatus(c) != PQTRANS_IDLE)
        tutup();
}

void ServerHandle::lepasJawabanPanjang() noexcept
{
    if (!tinggalan_)
        return;
    PGconn* const c = conn_;
    // What came of the answer is looked at once: the socket is not read
    // again, however fast the server sends the rest.
    if (PQpipelineStatus(c) == PQ_PIPELINE_OFF && PQconsumeInput(c)) {
        while (!PQisBusy(c)) {
            PGresult* r = PQgetResult(c);
            if (!r) {
                tinggalan_ = false;
                break;
            }
            PQclear(r);
        }
    }
    if (tinggalan_ || PQstatus(c) != CONNECTION_OK || PQtransactionStatus(c) != PQTRANS_IDLE)
        tutup();
}

[[noreturn]] void ServerHandle::habisWaktu(bool dalamTransaksi)
{
    tutup();
    transaksiPutus_ = transaksiPutus_ || dalamTransaksi;
    throw Error(QStringLiteral("server database tidak menjawab dalam %1 detik; perintah dihentikan dan koneksi "
                               "ditutup")
                    .arg(teksDetik(batas_)),
                Error::Kind::TimedOut);
}

[[noreturn]] void ServerHandle::diakhiri(bool dalamTransaksi, const QString& sebab)
{
    const QString kata = kalimatPertama(sebab, password_);
    putus(dalamTransaksi, kata.isEmpty() ? QStringLiteral("koneksi diakhiri oleh server atau jaringan")
                                         : QStringLiteral("koneksi diakhiri oleh server atau jaringan (%1)").arg(kata));
}

[[noreturn]] void ServerHandle::putus(bool dalamTransaksi, const QString& sebab)
{
    tutup();
    transaksiPutus_ = transaksiPutus_ || dalamTransaksi;
    const QString kata = kalimatPertama(sebab, password_);
    throw Error(kata.isEmpty() ? QStringLiteral("koneksi ke server database terputus")
                               : QStringLiteral("koneksi ke server database terputus: %1").arg(kata),
                Error::Kind::ConnectionLost);
}

void ServerHandle::tutup() noexcept
{
    // The socket's watcher goes before the socket does.
    lepasPengamat();
    // What waited to be sent belonged to the session's transaction.
    tertunda_.clear();
    tinggalan_ = false;
    if (!conn_)
        return;
    // The goodbye goes into the socket's buffer: a frozen server does
    // not hold the program.
    PQsetnonblocking(conn_, 1);
    PQfinish(conn_);
    conn_ = nullptr;
    for (Perintah* p : std::as_const(cache_))
        p->nama.clear();
    kunciTulis_.siap = false;
    kunciBertanda_.siap = false;
    umumkan_.siap = false;
}

[[noreturn]] void ServerHandle::transaksiBerakhir() const
{
    if (tolakanAwal_)
        throw *tolakanAwal_;
    throw Error(QString::fromUtf8(kTransaksiHilang), Error::Kind::ConnectionLost);
}

void ServerHandle::siapkanSambungan()
{
    if (transaksiPutus_)
        transaksiBerakhir();
    habiskanTinggalan(true);
    if (PQstatus(conn_) != CONNECTION_OK)
        sambungUlang(batas_);
}

void ServerHandle::sambungUlang(int waktu)
{
    PGconn* baru = nullptr;
    try {
        baru = bukaSambungan(uri_, password_, batas_, akhirTunggu(waktu));
    } catch (const Error& e) {
        throw Error(QStringLiteral("koneksi ke server database terputus dan belum dapat dibuka lagi: %1")
                        .arg(kalimatPertama(e.message(), password_)),
                    Error::Kind::ConnectionLost);
    }
    tutup();
    conn_ = baru;
    mulaiSesi();
    tersambungLagi();
}

}  // namespace db::server

namespace db {

std::shared_ptr<Handle> connectServer(const QString& uri, const QString& password, int timeoutMs)
{
    using namespace server;
    const QString alamat = uri.trimmed();
    if (!isServerUri(alamat))
        throw Error(QStringLiteral("bukan alamat server database"));
    const QStringList rahasia{password, sandiDiAlamat(alamat)};
    const QByteArray alamatUtf8 = alamat.toUtf8();

    // Read with libpq's own parser: a password written in the address, as
    // "user:secret@" or "?password=", is refused before anything connects.
    char* salah = nullptr;
    PQconninfoOption* opsi = PQconninfoParse(alamatUtf8.constData(), &salah);
    if (!opsi) {
        const QString teks = salah ? QString::fromUtf8(salah) : QString();
        PQfreemem(salah);
        throw Error(tanpaSandi(QStringLiteral("alamat database tidak dapat dibaca: %1").arg(teks), rahasia));
    }
    bool adaSandi = uriHoldsPassword(alamat);
    for (const PQconninfoOption* o = opsi; o->keyword; ++o) {
        if (std::strcmp(o->keyword, "password") == 0 && o->val && *o->val)
            adaSandi = true;
    }
    PQconninfoFree(opsi);
    if (adaSandi)
        throw Error(QStringLiteral("alamat database berisi password; password ditulis sebagai PasswordServer di kunci.ini"));

    const int batas = timeoutMs > 0 ? timeoutMs : kServerTimeoutMs;
    auto handle = std::make_shared<ServerHandle>(
        bukaSambungan(alamat, password, batas, SteadyClock::now() + milliseconds(batas)), alamat, password, batas);
    handle->mulaiSesi();
    return handle;
}

}  // namespace db
