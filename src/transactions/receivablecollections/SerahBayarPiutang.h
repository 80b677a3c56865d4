#pragma once
#include <QString>

// The receivables list's "Bayar": brings the collections list to the front
// (opening it when needed) and opens a new collection of the receivable
// `fakturPiutang` over the disabled main window; closing the dialog refills
// the collections list.
void TerimaPiutangDariDaftar(const QString& fakturPiutang);
