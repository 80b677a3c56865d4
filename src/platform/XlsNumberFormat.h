#pragma once
// What a cell's number format shows, shared by the .xls and .xlsx readers:
// a number cell under a date, time or duration format reads as the
// spreadsheet shows it, not as its serial.

#include <QString>

namespace platform {

// What a number format shows: 0 a number, 'd' a date, 't' a time of day,
// 'b' both, 'e' a duration (hours, minutes or seconds in brackets:
// "[h]:mm:ss"); by a built-in format's number or by a format code
// ("dd/mm/yyyy").
char kindOfBuiltin(int id);
char kindOfCode(const QString& code);
// A number cell of that kind as text, from days since the workbook's epoch,
// as the spreadsheet shows it: a date "yyyy-MM-dd" (the day the serial
// falls in), a time "HH:mm:ss" (rounded to the second, but a time that
// would round to midnight stays 23:59:59 on its day), both
// "yyyy-MM-dd HH:mm:ss", a duration
// "HH:mm:ss" with every hour ("36:00:00" for a day and a half; rounded to
// the second, "-" before a negative one). A serial no date can be (before
// the epoch, past 9999) is a plain decimal.
QString serialText(double serial, char kind, bool date1904);

}  // namespace platform
