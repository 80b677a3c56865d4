/*
 * Gives the shared transaction picker its name and its owner.
 */
#include "transactions/payables/CfHutangCari.h"

CfHutangCari::CfHutangCari(QWidget* pemilik) : PickerTransaksi(QStringLiteral("CfHutangCari"), pemilik) {}
