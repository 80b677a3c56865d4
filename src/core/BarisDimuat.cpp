/*
 * Keeps a row as pairs of column name and value, and later compares them with a fresh read of that
 * row. Both comparisons walk the kept columns, so extra columns in the fresh row are ignored,
 * while one missing or different column is enough to answer false.
 */
#include "core/BarisDimuat.h"

#include "platform/Db.h"

#include <QVariantMap>

namespace {
bool nilaiSama(const QVariant& a, const QVariant& b)
{
    // Null equals only null, so a null that became an empty text counts as a change.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toString() == b.toString();
}
}  // namespace

BarisDimuat BarisDimuat::dari(const db::RecordSet& rs)
{
    BarisDimuat b;
    if (rs.eof())
        return b;
    for (int i = 0; i < rs.fieldCount(); ++i)
        b.kolom_.append({rs.columns().at(i), rs.value(i)});
    return b;
}

BarisDimuat BarisDimuat::dari(const QVariantMap& baris)
{
    BarisDimuat b;
    for (auto it = baris.constBegin(); it != baris.constEnd(); ++it)
        b.kolom_.append({it.key(), it.value()});
    return b;
}

bool BarisDimuat::samaDengan(const db::RecordSet& rs) const
{
    // A record set at its end has no row to compare, so a vanished row counts as changed.
    if (rs.eof())
        return false;
    for (const auto& [nama, nilai] : kolom_) {
        if (!rs.hasField(nama) || !nilaiSama(nilai, rs.value(nama)))
            return false;
    }
    return true;
}

bool BarisDimuat::samaDengan(const QVariantMap& baris) const
{
    for (const auto& [nama, nilai] : kolom_) {
        bool ada = false;
        for (auto it = baris.constBegin(); it != baris.constEnd(); ++it) {
            // QVariantMap finds keys by exact case, so the keys are walked to match a name in any
            // capitals.
            if (it.key().compare(nama, Qt::CaseInsensitive) == 0) {
                if (!nilaiSama(nilai, it.value()))
                    return false;
                ada = true;
                break;
            }
        }
        if (!ada)
            return false;
    }
    return true;
}

QString PesanBarisBerubah(bool hapus)
{
    return QStringLiteral("Data ini sudah diubah di jendela lain atau di komputer lain sejak dibuka. "
                          "Tutup lalu buka lagi datanya. ") +
           (hapus ? QStringLiteral("Tidak ada yang dihapus.") : QStringLiteral("Tidak ada yang disimpan."));
}
