#pragma once
// The rows many tests start their books from, put into KoneksiDB.

#include "core/Global.h"
#include "platform/Db.h"

#include <QString>
#include <QVariantMap>

// The two cash accounts: K1 "Kas Besar" holding 1000 and K2 "Bank" holding 50.
inline void isiDuaKas()
{
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K1', 'Kas Besar', '1000'), ('K2', 'Bank', '50')");
}

// The one cash account K1 "Kas Besar" holding `saldo`.
inline void isiKasBesar(const QString& saldo = QStringLiteral("1000"))
{
    KoneksiDB.exec(QStringLiteral("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K1', 'Kas Besar', '%1')").arg(saldo));
}

// Three contacts: C1 Budi, C2 Ani without an address, and C3 whose name
// holds a quote and markup.
inline void isiTigaKontak()
{
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, Alamat, Telpon, Kategori) VALUES "
                   "('C1', 'Budi', 'Jl. Mawar 1', '0812', 'Umum'), "
                   "('C2', 'Ani', NULL, '0813', 'Toko'), "
                   "('C3', 'O''Neil & <Co>', 'Jl. Melati', '0814', 'Umum')");
}

// A transaction row of `jumlah` from contact C1 Budi (as isiTigaKontak
// stores him) into cash account K1 "Kas Besar", as its dialog saves it.
inline QVariantMap barisC1K1(const QString& faktur, const QVariant& tanggal, const QString& keterangan,
                             const QString& jumlah)
{
    return {{"Faktur", faktur},
            {"Tanggal", tanggal},
            {"Keterangan", keterangan},
            {"Jumlah", jumlah},
            {"AkunKontakKode", "C1"},
            {"AkunKontakNama", "Budi"},
            {"AkunKontakAlamat", "Jl. Mawar 1"},
            {"AkunKontakTelpon", "0812"},
            {"AkunKontakKategori", "Umum"},
            {"AkunKasKode", "K1"},
            {"AkunKasNama", "Kas Besar"}};
}

// An open debt X-1 of C1 Budi of `jumlah`, dated 1 March 2026 and nothing
// paid yet, in each of the two debt tables; `lain` adds or sets columns.
inline void isiHutangX1(const QString& jumlah, const QVariantMap& lain = {})
{
    QVariantMap baris{{"AkunKontakKode", "C1"}, {"AkunKontakNama", "Budi"}, {"Faktur", "X-1"},
                      {"Tanggal", "2026-03-01 00:00:00"}, {"Jumlah", jumlah}, {"Dibayar", "0"},
                      {"Sisa", jumlah}, {"Status", "Belum Dibayar"}};
    baris.insert(lain);
    for (const char* tabel : {"Hutang", "Piutang"})
        KoneksiDB.exec(db::insertStatement(QLatin1String(tabel), baris.keys()), baris.values());
}
