/*
 * Gives the shared transaction picker its name and its owner.
 */
#include "transactions/payablepayments/ChBayarHutangCari.h"

ChBayarHutangCari::ChBayarHutangCari(QWidget* pemilik) : PickerTransaksi(QStringLiteral("ChBayarHutangCari"), pemilik) {}
