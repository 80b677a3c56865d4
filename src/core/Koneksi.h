#pragma once
// Start-up and the one shared database connection.

#include <QString>

#include <functional>

// What start-up needs of the shell's screens; the shell fills these in.
struct LayarAwal {
    std::function<void()> tampilkanLogin;
    std::function<void()> tampilkanLokasiDatabase;
    // Ends the running program at once (tests replace it).
    std::function<void()> akhiriProgram;
};
LayarAwal& LayarStartup();

void MulaiProgram();
void IsiVariabelGlobal();
void BukaDatabase();
void BacaLokasiDatabase();
void SimpanLokasiDatabase();
// (Re)opens KoneksiDB on LokasiDB in at most two attempts (a server URI in
// one, with the server password and bound of the keys file). Answers true
// when the connection is open; on false KoneksiDB is left closed, except a
// connection to the same server that cannot be opened again now: it stays,
// and opens itself again at its next statement.
bool Koneksi();
bool BukaKoneksi();
// The end of a failed choice of database: warns, starts the program anew and
// ends this run.
void KoneksiGagal();
// Why the last Koneksi to a server failed, in the words of the program and,
// on a second line, of the server; never holds the password.
QString PesanServerGagal();
