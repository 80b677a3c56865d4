#pragma once
// Users with chosen rights, made in the program's own user table and logged
// in as the login leaves them: their `MasterUser` row, and KodeUser and
// NamaUser set to its code and name.

#include "core/Global.h"
#include "core/Password.h"
#include "core/Skema.h"
#include "platform/Db.h"

#include <QStringList>

// Every rights column of `MasterUser`: `Pengaturan` and four per module.
inline QStringList SemuaHak()
{
    QStringList hak;
    for (const KolomSkema& k : KolomTabel(QStringLiteral("MasterUser"))) {
        if (k.tipe == QLatin1String("boolean"))
            hak << k.nama;
    }
    return hak;
}

// Every right but the ones named.
inline QStringList SemuaHakKecuali(const QStringList& kecuali)
{
    QStringList hak;
    for (const QString& k : SemuaHak()) {
        if (!kecuali.contains(k))
            hak << k;
    }
    return hak;
}

// Gives the user exactly the rights named, every other right false.
inline void AturHakUser(const QString& kode, const QStringList& hak)
{
    QStringList set;
    QVariantList nilai;
    for (const QString& k : SemuaHak()) {
        set << k + QStringLiteral(" = ?");
        nilai << (hak.contains(k) ? 1 : 0);
    }
    nilai << kode;
    KoneksiDB.exec(QStringLiteral("UPDATE MasterUser SET %1 WHERE Kode = ?").arg(set.join(QStringLiteral(", "))),
                   nilai);
}

// Adds a user with the rights named (password "rahasia") and logs it in.
inline void MasukDenganHak(const QString& kode, const QStringList& hak)
{
    KoneksiDB.exec(db::insertStatement(QStringLiteral("MasterUser"),
                                       {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Password")}),
                   {kode, kode.toUpper(), EnkodePassword(QStringLiteral("rahasia"))});
    AturHakUser(kode, hak);
    KodeUser = kode;
    NamaUser = kode.toUpper();
}
