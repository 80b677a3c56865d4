#pragma once
// The HTML page a list writes ("Eksport ke HTML"): the heading lines, the
// page's title, a preformatted block (the print date, a screen's filter
// values), a screen's totals block, then the rows the list shows as a table.
// Every list cell is escaped; heading lines and the screen's own lines go in
// as written. The page is htm/<file> beside the program.

#include <QString>
#include <QStringList>

namespace platform {
class StripedList;
}  // namespace platform

// Path of a list's page by its file name, in the htm folder beside the program.
QString PathHalamanDaftar(const QString& berkas);

// The page's text, each piece on its own line after CR LF: the heading lines,
// `judul` in bold, `barisTanggal` in the preformatted block, `blokTotal`
// between that block and the table, and one table row per list row (its
// cells after "No", up to 20).
QString HalamanDaftar(const QString& judul, const QStringList& barisTanggal, const QStringList& blokTotal,
                      const platform::StripedList& daftar);

// Writes the page as htm/<berkas> (the folder made when missing) and opens it.
void TulisHalamanDaftar(const QString& berkas, const QString& judul, const QStringList& barisTanggal,
                        const QStringList& blokTotal, const platform::StripedList& daftar);
