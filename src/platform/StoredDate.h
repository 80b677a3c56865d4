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

// A day's text as the stored form begins ("2026-03-05"), as ISO 8601 has
// it; empty for an invalid date. Written out directly: every fill of a
// list asks for four, and the general formatting took a tenth of the main
// thread's work in a narrow filter's fill.
QString storedDayText(const QDate& value);

// A stored text as a date and time: the stored form, else ISO 8601 (with
// "T"), as older rows and other programs wrote it; invalid when neither.
QDateTime readStoredQDateTime(const QString& text);

}  // namespace platform
