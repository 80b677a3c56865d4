// A read the server gives up after a moment: a list's first rows, looked
// for along an index that may hold few of them.

#include "platform/DbServerInternal.h"

#include <algorithm>

namespace db::server {

bool ServerHandle::forEachRawWithin(const QString& sql, const QVariantList& params, int ms,
                                    const std::function<void(const RawRow&)>& callback)
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    // Inside a transaction the setting would stay with it: no bound there.
    if (inTransaction()) {
        forEachRaw(sql, params, callback);
        return true;
    }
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

}  // namespace db::server
