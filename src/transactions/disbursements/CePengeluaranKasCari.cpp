/*
 * Fixes the picker's window name; modes and behaviour come from PickerTransaksi.
 */
#include "transactions/disbursements/CePengeluaranKasCari.h"

CePengeluaranKasCari::CePengeluaranKasCari(QWidget* pemilik)
    : PickerTransaksi(QStringLiteral("CePengeluaranKasCari"), pemilik)
{
}
