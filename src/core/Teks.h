#pragma once
// Texts shown on screens, printed on receipts and written into pages:
// amounts in words and in receipt columns, and the program's own number
// reading and writing (always "." as decimal point, whatever the desktop's
// locale). Dates have their own home, core/Tanggal; HTML, core/Html.

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>

class QDateTime;

// The amount in Indonesian words ("Dua Juta Lima Ratus Ribu"), rounded to
// whole rupiah first. The empty text for 0, for a negative amount and for an
// amount above 999,999,999,999,999.
QString Terbilang(double jumlah);

// The amount rounded to a whole number with "." between groups of three,
// right-aligned in at least 10 characters; longer amounts keep every digit.
// A text is read with the lenient parse (Val).
QString AngkaStruk(const QVariant& nilai);

// The lenient numeric parse by which every stored amount is read: blanks,
// tabs and line feeds are skipped anywhere; an optional sign, digits, at most
// one ".", an optional exponent (E or D, optional sign, digits); "&H" / "&O"
// read a hexadecimal / octal integer; reading stops at the first other
// character; a text that does not begin with a number gives 0.
double Val(const QString& teks);
// The same parse over UTF-8 bytes (a list's stored cell), without making a
// QString for the plain decimals the program itself stores.
double ValUtf8(QByteArrayView teks);

// The strict check for typed amounts: true only for plain decimal text, an
// optional "-", digits, an optional "." followed by decimals, with blanks or
// tabs around it ("1500000", " -12.5 "). "1.500.000", "1,500", "1 500",
// "1e3", "&H10", "abc" and "" are refused. The number goes to *hasil when
// given.
bool AngkaValid(const QString& teks, double* hasil = nullptr);

// Amounts from 10^15 up are refused: the amount in words stops at
// 999,999,999,999,999, and beyond about 15 digits a double no longer adds up
// to the rupiah.
constexpr double kBatasJumlah = 1e15;
// An amount or balance holds at most 15 significant digits, decimals
// included: what a spreadsheet number keeps exactly, so every stored figure
// goes to a workbook and back unchanged.
constexpr int kDigitJumlah = 15;

// Where an amount text comes from: typed by a person (a text cell of a sheet
// counts as typed), or a spreadsheet's number cell, already a number.
enum class AsalAngka { Ketikan, SelAngka };

// The check of an amount for the column `kolom`: the message that refuses
// it, or the empty text. Refused: text that is not a plain decimal number;
// a typed text whose "." is followed by exactly three digits ("750.000" may
// mean 750 or 750000); 10^15 or more; more than 4 decimals or more than 15
// significant digits (trailing zeros after the "." do not count). On
// success *hasil gets the number, which is exactly what AngkaPolos stores.
QString PeriksaJumlah(const QString& kolom, const QString& teks, double* hasil = nullptr,
                      AsalAngka asal = AsalAngka::Ketikan);

// Whether a computed value (a new balance), as AngkaPolos stores it, stays
// below 10^15 with at most 15 significant digits.
bool AngkaMuat(double nilai);
// Whether a stored text is a plain decimal (AngkaValid) below 10^15 with at
// most 15 significant digits, so a spreadsheet number holds it exactly; the
// number goes to *hasil when given.
bool TeksAngkaMuat(const QString& teks, double* hasil = nullptr);

// A number as plain decimal text for storing: no thousands separator, "."
// before decimals, at most 4 decimals with trailing zeros dropped, no
// exponent ("1250000", "-50000", "1250000.5").
QString AngkaPolos(double nilai);
