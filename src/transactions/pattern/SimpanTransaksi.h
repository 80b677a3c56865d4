#pragma once
// Saving a transaction row with everything it moves, all in one database
// transaction: the row, its journal rows and the balances and debts it
// changes. Balances are read from the database inside the transaction; an
// update takes the stored row's effect off before it applies the new one.

#include "core/BarisDimuat.h"
#include "transactions/pattern/ModulTransaksi.h"

#include <QString>
#include <QVariantMap>

struct HasilSimpan {
    bool berhasil = false;
    // The message shown when the save was refused or failed, and the column
    // at fault when one is (its box gets the focus).
    QString pesan;
    QString kolom;
    // The connection to the server broke while the save was committed and
    // the server could not be asked afterwards: the row may be stored.
    bool tidakPasti = false;
    // The row as stored, with the values from before the transaction filled in.
    QVariantMap baris;
    // An update's row read back as the database holds it after the save: what
    // the dialog has loaded from then on.
    QVariantMap tersimpan;
};

// A new row: its number must be new to its table and to the journal.
HasilSimpan SimpanBaru(const ModulTransaksi& modul, QVariantMap baris);
// Rewrites the stored row with the number `faktur` (the row the dialog
// opened); nothing is written when it is gone, nor when `dimuat` (the row as
// the dialog loaded it) is given and the stored row no longer matches it.
HasilSimpan SimpanEdit(const ModulTransaksi& modul, const QString& faktur, QVariantMap baris,
                       const BarisDimuat* dimuat = nullptr);

// The next number: prefix, the moment as twelve digits, "-", and the last
// four characters of "0000" and the counter moved by `langkah` (+1 or -1).
// The counter steps on in that direction past numbers a new row could not
// take (in the module's table, in the journal, owned by another transaction),
// so the number drawn is free. When the database refuses the counter's step
// the answer is empty and *galat gets the database's cause.
QString AmbilFaktur(const ModulTransaksi& modul, int langkah, QString* galat = nullptr);
