#pragma once
// Moving a book from the file beside the program to a server database, when
// an office outgrows one computer: every table, every row in its order and
// every value, in one transaction on the server. The server database is
// prepared first as "Repair Table" prepares a new book.

#include "platform/Db.h"

#include <QString>

struct HasilSalin {
    bool berhasil = false;
    // What happened, for the person who moved the book (Indonesian).
    QString pesan;
    int tabel = 0;
    qint64 baris = 0;
};

// Copies the book of `file` to the server database KoneksiDB is on, made
// ready as "Repair Table" makes a new book. A target that holds any row
// already is refused with a message, and nothing is written; so is a
// server database that folds the case of letters beyond A-Z (see
// TolakanLipatanHuruf), and any failure, whole.
HasilSalin SalinBuku(const db::Connection& file);
