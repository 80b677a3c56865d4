#pragma once
// The shell's module registry. Each module states once what the shell needs
// of it: its ribbon button, its box on the user-rights screen and the opener
// of its screen. The ribbon, the rights screen and the bulk deletion walk
// the registry in the order the modules state, so no file of the shell
// names a module. The program registers every module when it starts.

#include <QMetaObject>
#include <QString>
#include <QVector>
#include <QWidget>

#include <any>
#include <functional>
#include <optional>

// Makes one kind of window of a module, not yet shown; `jenis` names its
// class without making one.
struct PembuatJendela {
    const QMetaObject* jenis = nullptr;
    std::function<QWidget*()> buat = {};
    explicit operator bool() const { return jenis && buat; }
};

// The maker of a window class built with no arguments.
template <class T>
PembuatJendela Pembuat()
{
    return {&T::staticMetaObject, [] { return static_cast<QWidget*>(new T()); }};
}

// A module as the shell sees it.
struct ModulShell {
    // The module's name: its ribbon button's id and caption, its right (the
    // `MasterUser` column that grants it) and its table.
    QString nama = {};
    // Its ribbon button: the category it stands in ("1" MASTER, "2"
    // TRANSAKSI), its picture, and its place among the buttons (ascending).
    // None: the module is opened from another module's screen.
    struct Pita {
        QString kategori;
        int gambar = 0;
        int urut = 0;
    };
    std::optional<Pita> pita = std::nullopt;
    // Its box on the user-rights screen: the column (0 left, 1 middle, 2
    // right) and its place among the modules (ascending, read column by
    // column). The bulk deletion offers these modules' tables in this order.
    struct Hak {
        int kolom = 0;
        int urut = 0;
    };
    std::optional<Hak> hak = std::nullopt;
    // Its list screen, which its ribbon button opens (an open one comes to
    // the front), and its entry dialog in add mode (a transaction's dialog
    // not yet set up): what a walk over every module makes, the modules
    // opened from another module's screen too.
    PembuatJendela layar = {};
    PembuatJendela dialog = {};
    // What the module is in the terms of its own room (a transaction
    // module's description, which the rooms below read back), or nothing.
    // The shell never reads it: it rides in the one registration, so every
    // walk over the modules (the rename of a code, the journal's checks, the
    // tests) reads the same list, and no module is registered without it.
    std::any deskripsi = {};
};

// Registers (or replaces) a module; a module with a ribbon button gets the
// opener of its list screen.
void DaftarModul(ModulShell modul);
// Every registered module, in the order they were registered.
QVector<ModulShell> SemuaModulShell();
// The registered modules with a ribbon button, in their place.
QVector<ModulShell> ModulPita();
// The registered modules with a box on the rights screen, in their place.
QVector<ModulShell> ModulHak();

// Registers (or replaces) the opener of a ribbon button, a module's or the
// shell's own; an empty function removes it. A button without an opener
// does nothing.
void DaftarLayarModul(const QString& idTombol, std::function<void()> buka);
// True when the button has an opener. Ids are compared exactly, letter case
// included.
bool AdaLayarModul(const QString& idTombol);
// Runs the button's opener; false (and nothing happens) when it has none.
bool BukaLayarModul(const QString& idTombol);
