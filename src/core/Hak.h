#pragma once
// Rights fail closed: every right is granted only while the user table is
// empty or missing (so the first user can be created); otherwise a right is
// granted only when its column holds true in the logged-in user's row, found
// by the `Kode` the login matched.
//
// A screen asks the right at the moment it writes, not only when it shows
// the command, so no other way of opening it writes: `<modul>A` adds,
// `<modul>B` edits, `<modul>C` deletes, `Pengaturan` covers the settings
// screen, its users, headings, bulk deletion and repair.

#include <QString>
#include <QStringList>

class QWidget;

// True when the connection is open and `MasterUser` is missing or has no row.
bool TabelUserKosong();
// The right named by a `MasterUser` column, for the logged-in user.
bool PunyaHak(const QString& kolom);
// True when the user holds at least one of the rights.
bool PunyaSalahSatuHak(const QStringList& kolom);

// The refusal of a write the user's rights do not allow, `hak` being the
// rights any one of which would allow it: "Anda tidak memiliki hak menambah
// data AkunKas. Data tidak disimpan." (a deletion: "... Data tidak dihapus.").
QString PesanTanpaHak(const QStringList& hak, bool hapus = false);
// The database's words when the rights last asked could not be read because
// no server answered (the connection broke or stayed silent): they were
// refused for that alone. Empty when they were read.
QString GalatBacaHak();
// The refusal of a write needing one of `hak`, asked now: empty when one is
// held. Rights that could not be read say that the server cannot be reached
// and nothing was stored (deleted), not that the user lacks them.
QString TolakHak(const QStringList& hak, bool hapus = false);
// Asks the rights now: true when the user holds one of them; otherwise shows
// the refusal over `induk` and answers false, and nothing may be written.
bool CekHak(const QStringList& hak, QWidget* induk = nullptr, bool hapus = false);
