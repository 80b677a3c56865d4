#include "transactions/disbursements/CePengeluaranKas.h"

#include "transactions/disbursements/CePengeluaranKasInput.h"
#include "transactions/disbursements/ModulPengeluaranKas.h"

CePengeluaranKas::CePengeluaranKas(QWidget* parent)
    : LayarGerakKas(ModulPengeluaranKas(),
                    QStringLiteral("Input Transaksi PengeluaranKas Baru"), [] { return new CePengeluaranKasInput(); },
                    parent)
{
    Muat();
}
