/*
 * Sets up the shared cash movement list for receipts and registers it with its entry dialog under
 * the receipts' module.
 */
#include "transactions/receipts/CdPenerimaanKas.h"

#include "transactions/pattern/DaftarModulTransaksi.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"
#include "transactions/receipts/ModulPenerimaanKas.h"

CdPenerimaanKas::CdPenerimaanKas(QWidget* parent)
    : LayarGerakKas(ModulPenerimaanKas(),
                    QStringLiteral("Input Transaksi PenerimaanKas Baru"), [] { return new CdPenerimaanKasInput(); },
                    parent)
{
    // The load runs once the base has been given its module and the maker of its entry dialog, so
    // the list starts out filled.
    Muat();
}

void DaftarModulPenerimaanKas()
{
    // Its place on the ribbon and on the rights screen, fixed for the forms.
    DaftarModulTransaksi(ModulPenerimaanKas(), {.pita = ModulShell::Pita{QStringLiteral("2"), 31, 40},
                                                .hak = ModulShell::Hak{2, 70},
                                                .layar = Pembuat<CdPenerimaanKas>(),
                                                .dialog = Pembuat<CdPenerimaanKasInput>()});
}
