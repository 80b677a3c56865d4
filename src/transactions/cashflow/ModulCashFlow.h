#pragma once

#include "transactions/pattern/ModulTransaksi.h"

// A journal row entered by hand: the row itself is the journal, so it writes
// no second row and moves no balance. Its number must be new to CashFlow and
// must not name another module's transaction.
const ModulTransaksi& ModulCashFlow();

// The transaction whose journal row carries `faktur` ("PenerimaanKas
// PEN-..."), or empty text when the number belongs to no transaction table.
// A transaction's journal row carries its number, or its number followed by
// "-" and a suffix (a transfer's two rows).
QString TransaksiPemilikJurnal(const db::Connection& koneksi, const QString& faktur);
