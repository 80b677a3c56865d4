#pragma once
// The description of a payment against a debt (payables paid out, receivables
// collected): the row moves the contact's debt balance down by the amount, the
// debt's paid amount up and its open amount down (its status following), and
// the cash account by the amount in the module's direction; one journal row.
// A payment must be above 0 and within the debt's open amount, and a debt
// already "Lunas" takes none.

#include "transactions/pattern/ModulTransaksi.h"

// jenis: the debt table ("Hutang", "Piutang"); its rows are found by the
// payment's jenis + "Faktur", the contact's balance is "Saldo" + jenis.
// tabel: the payments' table ("BayarHutang"); judul: the title and caption.
// tandaKas: -1 pays out of the cash account (KasKeluar), +1 takes in
// (KasMasuk); kategori: the journal's category ("Bayar Hutang").
// The twin module sharing the number prefix "BAY-" owns its numbers as every
// module does, so a new payment's number stored there is refused by the save.
ModulTransaksi ModulBayar(const QString& jenis, const QString& tabel, const QString& judul, int tandaKas,
                          const QString& kategori);

// The limits of a payment against the debt `faktur` of table `jenis`, as it
// stands in the database: the message that refuses it, or empty text.
QString PeriksaBayar(const db::Connection& koneksi, const QString& jenis, const QString& faktur, double jumlah);
