#pragma once
// The program's shared globals: the one database connection, the logged-in
// user, the start-up texts and colours, and the heading and footer lines.

#include "platform/Db.h"

#include <QString>

// The shared database connection; not open before the first Koneksi succeeds.
extern db::Connection KoneksiDB;
// Full path of the database file (database.ini).
extern QString LokasiDB;
// Description of the connection last attempted (never holds a key).
extern QString StringKoneksi;
extern QString UserDB;
// The last statement text a shared routine ran, with "?" for bound values.
extern QString strSQL;
// `Nama` of the logged-in user; empty when the login was passed over.
extern QString NamaUser;
// `Kode` of the user row the login matched: rights are read by it.
extern QString KodeUser;

extern short TemaRibbon;
extern QString WarnaForm;
extern QString WarnaBaris1;
extern QString WarnaBaris2;
extern QString JudulAplikasi;
extern QString KodeAplikasi;
extern QString JudulLengkap;
extern QString TanggalVersi;
extern QString NamaPerusahaan;

extern QString HeaderNilai01;
extern QString HeaderNilai02;
extern QString HeaderNilai03;
extern QString HeaderNilai11;
extern QString HeaderNilai12;
extern QString HeaderNilai13;

// Puts every global back to its state before start-up (tests start clean).
void ResetGlobals();
