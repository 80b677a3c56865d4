#pragma once
// The one form every date and time is stored in, on both engines and in the
// workbooks the program reads back: "yyyy-MM-dd HH:mm:ss".

#include <QDateTime>
#include <QString>

namespace platform {

extern const QString kStoredDateTimeForm;

// The stored text of a date and time ("2026-03-05 14:05:09"); a date alone
// is stored at midnight.
QString storedDateTimeText(const QDateTime& value);
QString storedDateTimeText(const QDate& value);

// Two digits of 0-99, and the stored form's day ("yyyy-MM-dd"; a year
// outside 0-9999 as its number, four digits at least), written out
// directly: the general formatting took a tenth of the main thread's work
// in a narrow filter's fill.
void appendTwoDigits(QString& to, int n);
void appendStoredDay(QString& to, int year, int month, int day);

// A day's text as the stored form begins ("2026-03-05"), as ISO 8601 has
// it; empty for an invalid date or a year ISO 8601 cannot write. Every
// fill of a list asks for four.
QString storedDayText(const QDate& value);

// A stored text as a date and time: the stored form, else ISO 8601 (with
// "T"), as older rows and other programs wrote it; invalid when neither.
QDateTime readStoredQDateTime(const QString& text);

}  // namespace platform
