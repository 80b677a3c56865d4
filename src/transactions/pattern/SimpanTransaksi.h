#pragma once
// Saving a transaction row with everything it moves, all in one database
// transaction: the row, its journal rows and the balances and debts it
// changes. Balances are read from the database inside the transaction; an
// update takes the stored row's effect off before it applies the new one.

#include "core/BarisDimuat.h"
#include "transactions/pattern/ModulTransaksi.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QVector>

#include <optional>

// The stored values a save ends with, one for each of the module's effects
// (ModulTransaksi::efek), in order.
struct SaldoAkhir {
    // The value the effect's row ends with; nothing when its code names no
    // stored row (a save refuses that).
    QVector<std::optional<double>> nilai;
    // The status the row ends with, for an effect with a status column;
    // empty text for the others.
    QStringList status;
};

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
    // What the stored save left in the balances and debts it moved.
    SaldoAkhir akhir;
    // An update's row read back as the database holds it after the save: what
    // the dialog has loaded from then on.
    QVariantMap tersimpan;
};

// What a save of `baris` would write, worked out by the save's own steps
// against the values stored now, without writing anything: the dialog's
// previews show it. `fakturDibuka` is the opened row on an update (its
// stored effect comes off first), empty for a new row.
struct PratinjauSimpan {
    // Why the save refuses the amounts, or empty text; on a refusal nothing
    // below is filled.
    QString pesanJumlah;
    double jumlah = 0;
    // The row opened for an update is no longer stored: nothing is written.
    bool hilang = false;
    // The database could not be read.
    bool gagal = false;
    SaldoAkhir akhir;
};
PratinjauSimpan HitungPratinjau(const ModulTransaksi& modul, const QString& fakturDibuka, QVariantMap baris);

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
