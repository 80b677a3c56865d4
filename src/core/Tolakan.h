#pragma once
// A save that refuses what it finds inside its write transaction (a code
// taken meanwhile, a row changed or gone, a balance that would not fit) ends
// that transaction first and tells the person afterwards: a box left up
// while the writers' lock is held would keep every other program waiting on
// the book. Every save path refuses through this one helper.

#include <QString>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

// Thrown inside TulisAtauTolak's step to refuse the save.
struct Tolakan {
    QString pesan;
    // The column whose box is at fault, where there is one.
    QString kolom = {};
};

// Runs `langkah` in one write transaction on `koneksi` and commits it. A
// Tolakan thrown by `langkah` rolls everything back and is answered, for the
// caller to tell now that the book is free; a db::Error rolls back too and
// passes on to the caller, who words it. A caller that drops the answer
// would take a refused save for a stored one.
[[nodiscard]] std::optional<Tolakan> TulisAtauTolak(const db::Connection& koneksi,
                                                    const std::function<void()>& langkah);
