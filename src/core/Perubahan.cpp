#include "core/Perubahan.h"

#include "core/Global.h"
#include "platform/Db.h"

PerubahanData& PerubahanData::instance()
{
    static PerubahanData p;
    return p;
}

bool PerubahanData::kena(const QStringList& diubah, const QString& tabel)
{
    return diubah.contains(tabel, Qt::CaseInsensitive) || diubah.contains(db::Connection::kEveryTable);
}

void UmumkanPerubahan(const QStringList& tabel)
{
    if (!tabel.isEmpty())
        Q_EMIT PerubahanData::instance().tabelBerubah(tabel);
}

void DengarPerubahan(const db::Connection& koneksi)
{
    if (!koneksi.isOpen() || koneksi.engine() != db::Engine::Server)
        return;
    static QString terakhir;
    const bool lagi = terakhir == koneksi.path();
    terakhir = koneksi.path();
    koneksi.listenForChanges([](const QStringList& tabel) { UmumkanPerubahan(tabel); });
    if (lagi)
        UmumkanPerubahan({db::Connection::kEveryTable});
}

void AmbilPerubahan() { KoneksiDB.takeChanges(); }
