#pragma once
// How a failure of the database is told to a person: the program's own
// sentence first, in the words of the other messages ("... tidak dapat ....
// Data tidak disimpan."), then the database's own words on a second line for
// whoever looks after the file.

#include <QString>

namespace db {
class Error;
}

// A save that the database refused: nothing was stored.
extern const QString kDataTidakDisimpan;
// A deletion that the database refused: nothing was deleted.
extern const QString kDataTidakDihapus;
// A list or look-up the database could not answer: what is shown stays.
extern const QString kDataTidakDibaca;

QString PesanDatabase(const QString& kalimat, const QString& rincian);
// A write given up before it began because the server could not be reached
// (`akibat`: "Data tidak disimpan.", or empty where the caller says it), with
// the database's words on the second line.
QString PesanServerTakTerhubung(const QString& akibat, const QString& rincian);
// The same for a failure of the database layer. A change whose COMMIT was cut
// off and could not be looked up afterwards may be stored or not: its message
// says that instead of the sentence given; so does one the server still holds
// until its standby confirms the copy.
QString PesanDatabase(const QString& kalimat, const db::Error& galat);
// A save that failed: "Data tidak disimpan." with the database's words, or,
// when it cannot be told whether it was stored, what to look for before
// saving again (`dicari`: "Faktur PEN-...", "Kode K1").
QString PesanSimpanGagal(const db::Error& galat, const QString& dicari);
