/*
 * Reads and writes small settings files that each yield one value. Reading scans the content field
 * by field and lets the last field win; the quoting function is the inverse of that scan, for
 * values it would otherwise cut or trim. The two functions that take a key check it before
 * building a path in the ini folder, and a failed read gives the empty text.
 */
#include "core/Ini.h"

#include "core/Berkas.h"
#include "platform/ProgramFolder.h"

#include <QDir>

namespace {

bool kosong(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

bool akhirField(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Strips only spaces and tabs, the same blanks the scan skips in front of a field; other white
// space stays part of the value.
QString rapikan(QStringView teks)
{
    qsizetype awal = 0;
    qsizetype akhir = teks.size();
    while (awal < akhir && kosong(teks[awal]))
        ++awal;
    while (akhir > awal && kosong(teks[akhir - 1]))
        --akhir;
    return teks.mid(awal, akhir - awal).toString();
}

// Keys are the program's own names; anything that could leave the folder is
// refused.
bool kunciAman(const QString& key)
{
    // The key becomes a file name as it stands, and a single dot would name the folder itself.
    return !key.isEmpty() && !key.contains(QLatin1Char('/')) && !key.contains(QLatin1Char('\\')) &&
           !key.contains(QLatin1String("..")) && key != QLatin1String(".") && !key.contains(QChar(0));
}

QString folderIni() { return platform::besideProgram(QStringLiteral("ini")); }

}  // namespace

QString BacaFieldTerakhir(const QString& isi)
{
    const QStringView s(isi);
    const qsizetype n = s.size();
    // Each pass consumes one field with its separator and overwrites nilai. For a,b and a final CR
    // LF the result is b: the line end closes b, and as nothing follows it no empty field is read
    // after it.
    qsizetype pos = 0;
    QString nilai;
    while (pos < n) {
        while (pos < n && kosong(s[pos]))
            ++pos;
        if (pos < n && s[pos] == QLatin1Char('"')) {
            // Quoted: everything up to the closing quote stays, blanks and line
            // ends included; a doubled quote inside stands for one quote.
            QString field;
            ++pos;
            while (pos < n) {
                const qsizetype tutup = s.indexOf(QLatin1Char('"'), pos);
                // With no closing quote the rest of the content is the field, and pos = n ends the
                // outer loop too.
                if (tutup < 0) {
                    field += s.mid(pos);
                    pos = n;
                    break;
                }
                field += s.mid(pos, tutup - pos);
                pos = tutup + 1;
                // In "a""b" the quote after a is followed by another, so one quote is kept and the
                // search goes on at b, giving a"b.
                if (pos < n && s[pos] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++pos;
                    continue;
                }
                break;
            }
            // Anything after the closing quote up to the field's end is dropped.
            while (pos < n && !akhirField(s[pos]))
                ++pos;
            nilai = field;
        } else {
            const qsizetype awal = pos;
            while (pos < n && !akhirField(s[pos]))
                ++pos;
            nilai = rapikan(s.mid(awal, pos - awal));
        }
        if (pos < n) {
            // CR LF must count as one line end: stepping over the CR alone would leave the LF to
            // be read as an empty field, which would replace the value.
            if (s[pos] == QLatin1Char('\r') && pos + 1 < n && s[pos + 1] == QLatin1Char('\n'))
                ++pos;
            ++pos;
        }
    }
    return nilai;
}

QString TulisFieldTerakhir(const QString& nilai)
{
    // Outer blanks need quotes because the scan trims unquoted fields. The empty check comes first
    // since front() and back() need at least one character.
    const bool perluKutip =
        nilai.contains(QLatin1Char(',')) || nilai.contains(QLatin1Char('"')) || nilai.contains(QLatin1Char('\r')) ||
        nilai.contains(QLatin1Char('\n')) || (!nilai.isEmpty() && (kosong(nilai.front()) || kosong(nilai.back())));
    if (!perluKutip)
        return nilai;
    QString hasil = nilai;
    hasil.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + hasil + QLatin1Char('"');
}

QString BacaFileNilai(const QString& path)
{
    QString isi;
    if (!BacaIsiFile(path, &isi))
        return QString();
    return BacaFieldTerakhir(isi);
}

void SimpanIni(const QString& key, const QString& nilai)
{
    if (!kunciAman(key))
        return;
    // The result is not checked: mkdir also answers false when the folder already exists.
    QDir(platform::programFolder()).mkdir(QStringLiteral("ini"));
    TulisFile(QDir(folderIni()).filePath(key), nilai);
}

QString BacaIni(const QString& key)
{
    if (!kunciAman(key))
        return QString();
    return BacaFileNilai(QDir(folderIni()).filePath(key));
}
