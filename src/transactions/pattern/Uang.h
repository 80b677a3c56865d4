#pragma once
// The amount as the dialogs show it and the receipts print it.

#include <QString>

// The text read with the lenient parse (Val), rounded to whole rupiah and
// written with "," between thousands and a leading "-" for a negative amount:
// "1250000" gives "1,250,000"; an empty or unreadable text gives "0".
QString Uang(const QString& teks);

// Two amounts a message compares ("4.4 melebihi 4.3"), as Uang shows them;
// where whole rupiah would make them read alike, both get as many decimals
// (the same count, at most 4, what an amount holds) as tell them apart.
struct DuaUang {
    QString pertama;
    QString kedua;
};
DuaUang UangBeda(double pertama, double kedua);
