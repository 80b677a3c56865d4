/*
 * Turns a list into an HTML page, writes it under the htm folder and passes the same path to
 * BukaFile. HalamanDaftar only builds the text and leaves the disk alone; TulisHalamanDaftar calls
 * it first, then makes the folder and writes. The heading lines come from shared globals, read at
 * each call.
 */
#include "screens/HalamanDaftar.h"

#include "core/Berkas.h"
#include "core/Global.h"
#include "core/Html.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/StripedList.h"

#include <QDir>

QString PathHalamanDaftar(const QString& berkas)
{
    return QDir(platform::besideProgram(QStringLiteral("htm"))).filePath(berkas);
}

QString HalamanDaftar(const QString& judul, const QStringList& barisTanggal, const QStringList& blokTotal,
                      const platform::StripedList& daftar)
{
    // Heading lines are the user's own HTML; every value from the database
    // is escaped.
    QStringList potongan{
        QStringLiteral("<strong>") + HeaderNilai01.toUpper() + QStringLiteral("</strong>"),
        QStringLiteral("<br>") + HeaderNilai02,
        QStringLiteral("<br>") + HeaderNilai03,
        QStringLiteral("<br>"),
        QStringLiteral("<br>"),
        QStringLiteral("<strong>") + judul + QStringLiteral("</strong>"),
        QStringLiteral("<br>"),
        QStringLiteral("<pre>"),
    };
    // Inside the pre block the line breaks added below survive, so each string starts its own
    // line.
    potongan += barisTanggal;
    potongan << QStringLiteral("</pre>");
    potongan += blokTotal;
    potongan << QStringLiteral("<hr>") << QStringLiteral("<table>");
    for (int r = 0; r < daftar.rowCount(); ++r) {
        QStringList sel;
        // Column 0 is left out; a row gives 20 cells, columns 1 to 20.
        for (int c = 1; c <= 20; ++c)
            sel << EscapeHtml(daftar.text(r, c));
        potongan << BarisHTML(sel);
    }
    potongan << QStringLiteral("</table>") << QStringLiteral("<hr>");

    const QString crLf = QStringLiteral("\r\n");
    QString halaman;
    // The break goes before each piece: "a" and "b" become "\r\na\r\nb", so the page opens with an
    // empty line.
    for (const QString& p : potongan)
        halaman += crLf + p;
    return halaman;
}

void TulisHalamanDaftar(const QString& berkas, const QString& judul, const QStringList& barisTanggal,
                        const QStringList& blokTotal, const platform::StripedList& daftar)
{
    const QString halaman = HalamanDaftar(judul, barisTanggal, blokTotal, daftar);
    // Creates the folder if missing, ahead of the write into it.
    QDir().mkpath(platform::besideProgram(QStringLiteral("htm")));
    const QString path = PathHalamanDaftar(berkas);
    TulisHalaman(path, halaman);
    BukaFile(path);
}
