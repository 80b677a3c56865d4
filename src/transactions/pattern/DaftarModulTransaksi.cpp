/*
 * Stores a pointer to each description in the shell's registry entry and reads it back by type.
 * The walks start from SemuaModulShell(), so they see just the modules registered by the time they
 * are called.
 */
#include "transactions/pattern/DaftarModulTransaksi.h"

void DaftarModulTransaksi(const ModulTransaksi& deskripsi, ModulShell modul)
{
    modul.nama = deskripsi.tabel;
    // Only the address is kept, so a local or temporary description would leave the registry with
    // a dangling pointer.
    modul.deskripsi = &deskripsi;
    DaftarModul(std::move(modul));
}

const ModulTransaksi* DeskripsiTransaksi(const ModulShell& modul)
{
    // The pointer form of any_cast gives nullptr for an empty or differently typed value instead
    // of throwing. The type must match exactly, const included, with what DaftarModulTransaksi
    // stored.
    const ModulTransaksi* const* deskripsi = std::any_cast<const ModulTransaksi*>(&modul.deskripsi);
    return deskripsi ? *deskripsi : nullptr;
}

QVector<const ModulTransaksi*> SemuaDeskripsiTransaksi()
{
    QVector<const ModulTransaksi*> semua;
    for (const ModulShell& m : SemuaModulShell()) {
        if (const ModulTransaksi* d = DeskripsiTransaksi(m))
            semua << d;
    }
    return semua;
}

QVector<const ModulTransaksi*> SemuaModulTransaksi()
{
    QVector<const ModulTransaksi*> semua;
    for (const ModulTransaksi* d : SemuaDeskripsiTransaksi()) {
        // Descriptions whose jurnal is not set are left out here, while SemuaDeskripsiTransaksi
        // returns them too.
        if (d->jurnal)
            semua << d;
    }
    return semua;
}

QVector<KolomRujukan> SemuaKolomRujukan()
{
    QVector<KolomRujukan> kolom;
    for (const ModulTransaksi* d : SemuaDeskripsiTransaksi())
        kolom += KolomRujukanModul(*d);
    return kolom;
}
