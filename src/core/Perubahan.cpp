#include "core/Perubahan.h"

PerubahanData& PerubahanData::instance()
{
    static PerubahanData p;
    return p;
}

bool PerubahanData::kena(const QStringList& diubah, const QString& tabel)
{
    return diubah.contains(tabel, Qt::CaseInsensitive);
}

void UmumkanPerubahan(const QStringList& tabel)
{
    if (!tabel.isEmpty())
        Q_EMIT PerubahanData::instance().tabelBerubah(tabel);
}
