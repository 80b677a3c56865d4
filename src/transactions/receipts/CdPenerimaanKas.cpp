#include "transactions/receipts/CdPenerimaanKas.h"

#include "transactions/receipts/CdPenerimaanKasInput.h"
#include "transactions/receipts/ModulPenerimaanKas.h"

CdPenerimaanKas::CdPenerimaanKas(QWidget* parent)
    : LayarGerakKas(ModulPenerimaanKas(),
                    QStringLiteral("Input Transaksi PenerimaanKas Baru"), [] { return new CdPenerimaanKasInput(); },
                    parent)
{
    Muat();
}
