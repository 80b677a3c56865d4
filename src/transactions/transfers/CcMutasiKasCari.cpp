/*
 * Gives the shared transaction picker the transfer dialog's own name.
 */
#include "transactions/transfers/CcMutasiKasCari.h"

CcMutasiKasCari::CcMutasiKasCari(QWidget* pemilik) : PickerTransaksi(QStringLiteral("CcMutasiKasCari"), pemilik) {}
