#include "core/Tolakan.h"

#include "platform/Db.h"

std::optional<Tolakan> TulisAtauTolak(const db::Connection& koneksi, const std::function<void()>& langkah)
{
    try {
        db::Transaction transaksi(koneksi);
        langkah();
        transaksi.commit();
    } catch (Tolakan& t) {
        // The guard has rolled back by now: the book is free to tell it.
        return std::move(t);
    }
    return std::nullopt;
}
