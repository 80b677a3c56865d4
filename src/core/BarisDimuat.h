#pragma once
// A stored row as a window loaded it, kept so that a later update or
// deletion can tell whether the row changed meanwhile (another window or
// computer saved it, or a movement changed a balance it shows). Writing back
// what was loaded over a row that changed would silently undo that change.

#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

namespace db {
class RecordSet;
}

class BarisDimuat {
public:
    BarisDimuat() = default;
    // The current row of `rs`, every column.
    static BarisDimuat dari(const db::RecordSet& rs);
    // A row held as column -> value (as a save answers it).
    static BarisDimuat dari(const QVariantMap& baris);

    bool kosong() const { return kolom_.isEmpty(); }
    // Whether every column kept still holds the same stored value in the
    // current row of `rs` (a column missing from `rs` counts as changed).
    // Values are compared as the engine answers them: null as null, the
    // rest as their text.
    bool samaDengan(const db::RecordSet& rs) const;
    bool samaDengan(const QVariantMap& baris) const;

private:
    QVector<QPair<QString, QVariant>> kolom_;
};

// The refusal shown when the row changed since the window loaded it; `hapus`
// for a deletion.
QString PesanBarisBerubah(bool hapus = false);
