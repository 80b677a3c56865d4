#pragma once
// Dates as the program shows them, in one place: the fixed English (United
// States) locale the program reads and writes in whatever the desktop's
// settings, the lists' short date, and the Indonesian day-name forms of the
// headings. The stored form itself is platform/StoredDate.

#include <QByteArrayView>
#include <QDateTime>
#include <QLocale>
#include <QString>

// English (United States): month names, AM/PM and digit grouping.
const QLocale& LokalProgram();

// Day name, ", ", dd-MM-yyyy, a blank, HH:mm ("Selasa, 23-02-2021 10:36").
// An invalid date-time gives the empty text.
QString HariTanggalJam(const QDateTime& waktu);
// Day name, "," and two blanks, dd-MM-yyyy ("Selasa,  23-02-2021").
QString HariTanggal(const QDateTime& waktu);

// The short date text of a stored date ("yyyy-MM-dd HH:mm:ss" or
// "yyyy-MM-dd"): M/d/yyyy, without the time of day, or `denganJam` followed
// by h:mm:ss AM/PM when the time is not midnight. Any other text comes back
// unchanged.
QString TanggalDaftar(const QString& tersimpan, bool denganJam = false);
// The same over UTF-8 bytes: the date is written into `tempat` and its bytes
// returned, or `tersimpan` itself when it is no date.
QByteArrayView TanggalDaftarUtf8(QByteArrayView tersimpan, char (&tempat)[24], bool denganJam = false);

// The short date of a day: M/d/yyyy.
QString TanggalPendek(const QDate& tanggal);
// The short date text of the narrow receipt and the record page: M/d/yyyy,
// followed by a blank and h:mm:ss AM/PM when the value holds a time other
// than midnight; the empty text for an invalid value.
QString TanggalPendek(const QDateTime& waktu);
