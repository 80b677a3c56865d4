#pragma once
// A transaction module is registered once, with its description: the shell's
// registry entry (ribbon button, rights box, screens) carries it, and every
// walk over the transaction modules (the journal's number checks, the rename
// of a code, the tests) reads it back from there. A module cannot stand on
// the ribbon without its description, nor be described and left unregistered.

#include "shell/DaftarModul.h"
#include "transactions/pattern/ModulTransaksi.h"

#include <QVector>

// Registers (or replaces) the module described by `deskripsi` (a description
// that lives as long as the program): `modul` as the shell needs it, named by
// the description's table.
void DaftarModulTransaksi(const ModulTransaksi& deskripsi, ModulShell modul);

// The description a registered module carries; nullptr for a module that is
// not a transaction module (a register).
const ModulTransaksi* DeskripsiTransaksi(const ModulShell& modul);

// Every registered transaction module's description, the journal's own
// entries included, in the order registered.
QVector<const ModulTransaksi*> SemuaDeskripsiTransaksi();
