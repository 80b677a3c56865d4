#pragma once
// Regional settings. The program formats and reads numbers and dates as
// English (United States) itself, whatever the desktop's locale; the regional
// values it would force are written to its own store only, never to the
// desktop's settings.

#include <QDate>
#include <QString>
#include <QStringList>

// Locale item: the English name of the user's country.
inline constexpr int LOCALE_SENGCOUNTRY = 0x1002;

// Reads a date text such as "01 January 2010" (also "1 Jan 2010",
// "January 1, 2010" and "1/1/2010", month first) with English month names,
// whatever the desktop's locale. An invalid date when it is none of these.
QDate BacaTanggalInggris(const QString& teks);

// The twelve texts the regional check reads ("01 January 2010" ..
// "01 December 2010").
QStringList TanggalCekRegional();

using PembacaTanggal = QDate (*)(const QString&);
// The regional check with the given date reader: reads the twelve texts in
// order; at the first that gives no date it shows the "Pengaturan Regional
// Setting" message once and opens the region settings. True when all read.
bool CekRegionalSettingDengan(PembacaTanggal baca);
// The check with the program's own English reader.
void CekRegionalSetting();

// Writes the 38 English (United States) regional values, in order, into the
// program's own store unless the user's country is "United States".
void PaksaRegionalEnglish();

// Opens a settings panel by its number; only 16 (region settings) is built:
// the desktop's region settings program when one is installed, else nothing.
void TampilkanControlPanel(int nomor);

// Writes one string value under the root key into the program's own store.
void TulisRegistry(qint32 rootKey, const QString& keyPath, const QString& namaNilai, const QString& nilai);

// One item of the user's locale; only LOCALE_SENGCOUNTRY is known, any other
// item gives the empty text.
QString BacaLocale(int item);

// The folder of the system's own programs.
QString FolderSystem();

// Where TampilkanControlPanel looks for the region settings program; an empty
// list gives the system's program search back.
void setPanelSearchPathsForTesting(const QStringList& paths);
