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

void UmumkanPerubahan(const QStringList& tabel, QObject* sumber)
{
    if (!tabel.isEmpty())
        Q_EMIT PerubahanData::instance().tabelBerubah(tabel, sumber);
}

void DengarPerubahan(const db::Connection& koneksi)
{
    if (!koneksi.isOpen() || koneksi.engine() != db::Engine::Server)
        return;
    static QString terakhir;
    const bool lagi = terakhir == koneksi.path();
    terakhir = koneksi.path();
    koneksi.listenForChanges([](const QStringList& tabel) {
        // The connection hands over the same mark when it is broken now and
        // when it was opened again: only the second may bring what others
        // wrote, and a list back from a box reads for it alone (a box
        // answered while the server is away must not bring the same
        // failure back). The listener is the program's own connection's.
        if (tabel.contains(db::Connection::kEveryTable) && !KoneksiDB.stillValid()) {
            Q_EMIT PerubahanData::instance().tidakTerdengar();
            return;
        }
        UmumkanPerubahan(tabel);
    });
    if (lagi)
        UmumkanPerubahan({db::Connection::kEveryTable});
}

void AmbilPerubahan() { KoneksiDB.takeChanges(); }
