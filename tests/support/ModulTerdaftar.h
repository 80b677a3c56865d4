#pragma once
// The modules as the program registers them, for the tests that walk every
// module: a module the program registers is in each of their tables without
// a line in the tests. The test program registers every module before the
// tables are read (support/main.cpp, before the tests are listed).

#include "shell/DaftarModul.h"
#include "transactions/cashflow/ModulCashFlow.h"
#include "transactions/pattern/ModulTransaksi.h"

#include <QPair>
#include <QString>
#include <QVector>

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

// The description of the transaction module whose table is `tabel`: one of
// those the journal checks look through, or the journal's own entries;
// nullptr for a register.
inline const ModulTransaksi* deskripsiTransaksi(const QString& tabel)
{
    for (const ModulTransaksi* m : SemuaModulTransaksi()) {
        if (m->tabel == tabel)
            return m;
    }
    return tabel == ModulCashFlow().tabel ? &ModulCashFlow() : nullptr;
}

// A registered transaction module: its record and its description.
struct ModulTransaksiTerdaftar {
    ModulShell shell;
    const ModulTransaksi* deskripsi = nullptr;
};

// Every registered module that is a transaction module (its name is its
// table), in the order registered.
inline std::vector<ModulTransaksiTerdaftar> modulTransaksiTerdaftar()
{
    std::vector<ModulTransaksiTerdaftar> hasil;
    for (const ModulShell& m : modulTerdaftar()) {
        if (const ModulTransaksi* d = deskripsiTransaksi(m.nama))
            hasil.push_back({m, d});
    }
    return hasil;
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
