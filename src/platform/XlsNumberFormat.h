#pragma once
// What a cell's number format shows, shared by the .xls and .xlsx readers:
// a number cell under a date, time or duration format reads as the
// spreadsheet shows it, not as its serial.

#include <QString>

namespace platform {

// What a number format shows: 0 a number, 'd' a date, 't' a time, 'b' both;
// by a built-in format's number or by a format code ("dd/mm/yyyy").
char kindOfBuiltin(int id);
char kindOfCode(const QString& code);
// A number cell of that kind as text: "yyyy-MM-dd", "HH:mm:ss" or both, from
// days since the workbook's epoch; a serial no date can be a plain decimal.
QString serialText(double serial, char kind, bool date1904);

}  // namespace platform
