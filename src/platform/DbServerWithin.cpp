// A read the server gives up after a moment: a list's first rows, looked
// for along an index that may hold few of them.

#include "platform/DbServerInternal.h"

#include <algorithm>

namespace db::server {

bool ServerHandle::forEachRawWithin(const QString& sql, const QVariantList& params, int ms,
                                    const std::function<void(const RawRow&)>& callback,
                                    const std::function<bool()>& givenUp)
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    Perintah& p = perintahDengan(sql, params);
    // Inside a transaction the setting would stay with it: no bound there. A
    // write runs as every write does, under the writers' lock.
    if (inTransaction() || p.menulis) {
        forEachRaw(sql, params, callback);
        return true;
    }
    const NilaiKirim nilai(params);
    siapkanSambungan();
    return bacaDenganUlang(p, callback, [&](const std::function<void(const RawRow&)>& tiap, bool bolehSiapkanLagi) {
        return dalamSatuPerjalanan(p, nilai.data(), ms, tiap, bolehSiapkanLagi, givenUp);
    });
}

std::optional<bool> ServerHandle::dalamSatuPerjalanan(Perintah& p, const char* const* nilai, int ms,
                                                      const std::function<void(const RawRow&)>& callback,
                                                      bool bolehSiapkanLagi, const std::function<bool()>& givenUp)
{
    const bool siapkan = !p.tanpaNama() && p.nama.isEmpty();
    const QByteArray nama = siapkan ? namaBaru() : p.nama;
    const QByteArray batas = QByteArray::number(std::max(1, ms));
    const char* const nilaiBatas[] = {batas.constData()};
    lewatWaktu_ = false;
    // No cancel request: on the server it costs a new process, about as
    // long as the rest of the read. The read ends at its bound by itself,
    // and the connection waits for that only when it is next used.
    const std::function<bool()>* menyerah = givenUp && !siapkan ? &givenUp : nullptr;
    // A statement not prepared yet is prepared under the bound too: another
    // computer's lock on its table (its columns being changed) would hold
    // the preparing past the moment, until the lock's own timeout. A prepare
    // cut by the bound leaves the statement to the next read.
    std::vector<Hasil> semua = tungguPipa(
        [&](PGconn* c) {
            return PQenterPipelineMode(c) &&
                   PQsendQueryPrepared(c, kNamaBatasBaca, 1, nilaiBatas, nullptr, nullptr, 0) &&
                   (!siapkan || PQsendPrepare(c, nama.constData(), p.teks.constData(), 0, nullptr)) &&
                   antrekan(c, p.tanpaNama() ? "" : nama.constData(), p.teks.constData(), false, p.nilai, nilai) &&
                   PQpipelineSync(c);
        },
        false, menyerah);
    if (tinggalan_)
        return false;
    const std::size_t jumlah = siapkan ? 3u : 2u;
    // A bound that runs out just as the read ends still cancels: the server
    // then answers the read whole and the cancel after it, ending the read's
    // transaction. The read stands; the late cancel is nothing.
    if (semua.size() == jumlah + 1 && berhasil(semua[jumlah - 1].get()) && dibatalkan(semua.back().get()))
        semua.pop_back();
    // The read's transaction has ended, or the bound may stay: the session
    // goes, and the next statement opens a new one.
    if (semua.size() != jumlah || PQtransactionStatus(conn_) != PQTRANS_IDLE)
        putus(false, QStringLiteral("jawaban server tidak lengkap"));
    if (!berhasil(semua[0].get()))
        throw galat(semua[0].get());
    std::size_t i = 1;
    if (siapkan) {
        if (!berhasil(semua[i].get())) {
            const Error e = galat(semua[i].get());
            if (lewatWaktu_)
                return false;
            throw e;
        }
        tandaiSiap(p, nama);
        ++i;
    }
    PGresult* r = semua[i].get();
    if (!berhasil(r)) {
        // Another program changed a table under the prepared statement: it
        // is prepared again.
        if (bolehSiapkanLagi && !siapkan && !p.tanpaNama() && adalahRencanaBerubah(r)) {
            lupakan(p);
            return std::nullopt;
        }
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
