#pragma once
// What the import's own files share (ImportData.cpp, PenulisImport.cpp,
// ImportBlok.h): a cell's text as the import stores, compares, checks and
// quotes it. Not for the screens: their contract is ImportData.h.

#include "platform/Xls.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace importdata {

// A text cut to `batas` characters (between characters), "..." marking the cut.
QString potong(const QString& teks, qsizetype batas);
// A cell's text as a message quotes it, cut to what a person reads.
QString kutip(const QString& teks);

// Why a row is refused for a cell of column `kolom` the reader could not
// read, and for a formula cell whose result an .xls never kept.
QString PesanSelTakTerbaca(const QString& kolom);
QString PesanHasilTakTersimpan(const QString& kolom);

// Why a balance cell is refused, naming the cell's text; empty when it is
// taken, with *angka its number.
QString periksaSaldo(const QString& kolom, const QString& teks, platform::CellKind jenis, double* angka);
// Whether a cell's bytes are stored as they are: ASCII without NUL that
// trimming leaves alone, and few enough.
bool teksApaAdanya(QByteArrayView b);
// Whether a balance's text is a whole number as AngkaPolos writes it.
bool angkaApaAdanya(QByteArrayView b);
// A cell's text as it is stored: without NUL characters, then trimmed.
QString teksSel(QString teks);
// A key as the table's key compares it (teksSel's text, A-Z as a-z).
QByteArray kunciBanding(const QString& kunci);

}  // namespace importdata
