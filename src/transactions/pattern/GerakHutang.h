#pragma once
// A debt between a contact and one cash account (payables, receivables), as a
// module description: the debt row starts with nothing paid and its whole
// amount open; saving it moves the contact's debt balance ("Saldo" + table)
// up by the amount and the cash account's balance by the amount in the
// module's direction, and journals the cash as one CashFlow row under the
// table's name.

#include "transactions/pattern/ModulTransaksi.h"

// The status of a debt row that nobody has paid yet.
extern const QString kBelumDibayar;

// The status the amounts give: "Belum Dibayar" while nothing is paid, else
// StatusHutang of the open amount ("Belum Lunas" / "Lunas").
QString StatusDariJumlah(double dibayar, double sisa);

// tabel: "Hutang"; judul: its title; prefiks: "HUT-"; tandaKas: +1 when the
// cash comes in with the debt (a payable), -1 when it goes out (a receivable).
// The counter is tabel + "Faktur". A new row stores Jumlah as a plain number,
// Dibayar "0", Sisa = Jumlah and "Belum Dibayar". An update keeps what has
// been paid (read from the stored row): Sisa = Jumlah - Dibayar; an empty
// status or one the amounts give ("Belum Dibayar", "Belum Lunas", "Lunas")
// follows the new amounts, any other status (the user's own list) stays; an
// amount below what has already been paid is refused. A debt that has
// payments (rows of "Bayar" + tabel naming it in tabel + "Faktur") can
// neither change its contact nor be deleted.
ModulTransaksi ModulGerakHutang(const QString& tabel, const QString& judul, const QString& prefiks, int tandaKas);
