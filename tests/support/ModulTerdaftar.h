#pragma once
// The modules as the program registers them, for the tests that walk every
// module: a module the program registers is in each of their tables without
// a line in the tests. The test program registers every module before the
// tables are read (support/main.cpp, before the tests are listed).

#include "core/Global.h"
#include "platform/Db.h"
#include "shell/DaftarModul.h"
#include "transactions/pattern/DaftarModulTransaksi.h"
#include "transactions/pattern/ModulTransaksi.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <stdexcept>
#include <vector>

// Every registered module with a list screen, in the order registered.
inline std::vector<ModulShell> modulTerdaftar()
{
    std::vector<ModulShell> hasil;
    for (const ModulShell& m : SemuaModulShell()) {
        if (m.layar)
            hasil.push_back(m);
    }
    return hasil;
}

// The description the registered module named `tabel` (a transaction
// module's name is its table) carries; nullptr for a register.
inline const ModulTransaksi* deskripsiTransaksi(const QString& tabel)
{
    for (const ModulShell& m : SemuaModulShell()) {
        if (m.nama == tabel)
            return DeskripsiTransaksi(m);
    }
    return nullptr;
}

// A registered transaction module: its record and its description.
struct ModulTransaksiTerdaftar {
    ModulShell shell;
    const ModulTransaksi* deskripsi = nullptr;
};

// Every registered module that is a transaction module (its registration
// carries its description), in the order registered.
inline std::vector<ModulTransaksiTerdaftar> modulTransaksiTerdaftar()
{
    std::vector<ModulTransaksiTerdaftar> hasil;
    for (const ModulShell& m : modulTerdaftar()) {
        if (const ModulTransaksi* d = DeskripsiTransaksi(m))
            hasil.push_back({m, d});
    }
    return hasil;
}

// Every row of the books a save may touch, as text, table by table (each
// registered module's table, then the settings rows with the counters),
// rows sorted: two readings are equal when nothing was stored between them.
inline QString isiBukuTeks()
{
    QStringList tabel;
    for (const ModulShell& m : SemuaModulShell())
        tabel << m.nama;
    tabel << QStringLiteral("Pengaturan");
    QStringList semua;
    for (const QString& t : tabel) {
        QStringList baris;
        KoneksiDB.forEach(QStringLiteral("SELECT * FROM %1").arg(t), {}, [&](const QVariantList& r) {
            QStringList sel;
            for (const QVariant& v : r)
                sel << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            baris << sel.join(QLatin1Char('|'));
        });
        std::sort(baris.begin(), baris.end());
        semua << t + QLatin1Char(':') + baris.join(QLatin1Char('\n'));
    }
    return semua.join(QStringLiteral("\n\n"));
}

// Makes a module's window as the class `T` it must be; throws (a failure of
// the running test) when the module gives none or another kind.
template <class T>
T* buatSebagai(const PembuatJendela& pembuat, const QString& modul)
{
    if (!pembuat)
        throw std::logic_error("module " + modul.toStdString() + " registers no such window");
    QWidget* w = pembuat.buat();
    if (auto* t = qobject_cast<T*>(w))
        return t;
    delete w;
    throw std::logic_error("module " + modul.toStdString() + " makes a " + pembuat.jenis->className() + ", not a " +
                           T::staticMetaObject.className());
}

// The class name of a module's window (its form code; an entry dialog's ends
// in "Input").
inline QString namaKelas(const PembuatJendela& pembuat)
{
    return pembuat.jenis ? QString::fromLatin1(pembuat.jenis->className()) : QString();
}
