#pragma once
#include <QString>

// The payables list's "Bayar": brings the payments list to the front and opens
// a new payment of the payable `fakturHutang` over the disabled main window.
void BayarHutangDariDaftar(const QString& fakturHutang);
