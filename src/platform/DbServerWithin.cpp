// A read the server gives up after a moment: a list's first rows, looked
// for along an index that may hold few of them.

#include "platform/DbServerInternal.h"

#include <algorithm>

namespace db::server {

namespace {

// Back to the session's own setting, as it was when the session began.
constexpr const char* kKembali = "RESET statement_timeout";

QByteArray batasWaktu(int ms) { return "SET statement_timeout = " + QByteArray::number(std::max(1, ms)); }

bool kirimSaja(PGconn* c, const char* teks)
{
    return PQsendQueryParams(c, teks, 0, nullptr, nullptr, nullptr, nullptr, 0);
}

}  // namespace

bool ServerHandle::forEachRawWithin(const QString& sql, const QVariantList& params, int ms,
                                    const std::function<void(const RawRow&)>& callback)
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    // Inside a transaction the setting would stay with it: no bound there.
    if (inTransaction()) {
        forEachRaw(sql, params, callback);
        return true;
    }
    if (const std::optional<bool> utuh = dalamSatuPerjalanan(sql, params, ms, callback))
        return *utuh;
    // Set and reset as reads: a connection found broken by them is opened
    // again and they run once more, as a list's read does.
    scalar(QStringLiteral("SELECT set_config('statement_timeout', ?, false)"), {QString::number(std::max(1, ms))});
    // Back to the session's own setting, whatever became of the read.
    struct Kembali {
        ServerHandle* h;
        ~Kembali()
        {
            try {
                h->scalar(QStringLiteral("SELECT set_config('statement_timeout', reset_val, false) FROM pg_settings "
                                         "WHERE name = 'statement_timeout'"),
                          {});
            } catch (const Error&) {
                // A broken connection opens again with the session's own setting.
            }
        }
    } kembali{this};
    lewatWaktu_ = false;
    try {
        forEachRaw(sql, params, callback);
    } catch (const Error&) {
        if (lewatWaktu_)
            return false;
        throw;
    }
    return true;
}

std::optional<bool> ServerHandle::dalamSatuPerjalanan(const QString& sql, const QVariantList& params, int ms,
                                                      const std::function<void(const RawRow&)>& callback)
{
    Perintah& p = perintah(sql);
    if ((p.nama.isEmpty() && !p.bintang) || params.size() != p.nilai || PQstatus(conn_) != CONNECTION_OK ||
        beginTertunda_ || !tertunda_.empty())
        return std::nullopt;
    const NilaiKirim nilai(params);
    const QByteArray batas = batasWaktu(ms);
    std::vector<Hasil> semua;
    try {
        semua = tungguPipa([&](PGconn* c) {
            return PQenterPipelineMode(c) && kirimSaja(c, batas.constData()) &&
                   antrekan(c, p.namaJalan(), p.teks.constData(), false, p.nilai, nilai.data()) &&
                   kirimSaja(c, kKembali) && PQpipelineSync(c);
        });
    } catch (const Error& e) {
        if (e.kind() == Error::Kind::ConnectionLost)
            return std::nullopt;
        throw;
    }
    if (semua.size() != 3) {
        tutup();
        return std::nullopt;
    }
    // A statement that failed took the reset after it along: sent alone.
    if (!berhasil(semua[2].get())) {
        try {
            tunggu([](PGconn* c) { return kirimSaja(c, kKembali); });
        } catch (const Error&) {
            // A broken connection opens again with the session's own setting.
        }
    }
    if (!berhasil(semua[0].get()))
        throw galat(semua[0].get());
    PGresult* r = semua[1].get();
    if (!berhasil(r)) {
        // Another program changed a table under the prepared statement:
        // the usual way prepares it again.
        if (adalahRencanaBerubah(r))
            return std::nullopt;
        const Error e = galat(r);
        if (lewatWaktu_)
            return false;
        throw e;
    }
    const ServerRows baris = susun(r, p);
    RawRow row = baris.first();
    for (int b = 0; b < baris.rows; ++b) {
        ServerRows::setRow(row, b);
        callback(row);
    }
    return true;
}

}  // namespace db::server
