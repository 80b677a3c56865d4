/*
 * Gives the shared transaction picker its name and its owner.
 */
#include "transactions/receipts/CdPenerimaanKasCari.h"

CdPenerimaanKasCari::CdPenerimaanKasCari(QWidget* pemilik)
    : PickerTransaksi(QStringLiteral("CdPenerimaanKasCari"), pemilik)
{
}
