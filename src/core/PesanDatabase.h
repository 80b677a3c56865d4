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

QString PesanDatabase(const QString& kalimat, const QString& rincian);
QString PesanDatabase(const QString& kalimat, const db::Error& galat);
