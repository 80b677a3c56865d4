/*
 * Builds the disbursements list from the shared cash-movement screen and registers the module with
 * the shell. The module description, the caption of the new-entry command and a maker of the entry
 * dialog go to the base class; the registration ties the same description to this list and this
 * dialog.
 */
#include "transactions/disbursements/CePengeluaranKas.h"

#include "transactions/disbursements/CePengeluaranKasInput.h"
#include "transactions/disbursements/ModulPengeluaranKas.h"
#include "transactions/pattern/DaftarModulTransaksi.h"

CePengeluaranKas::CePengeluaranKas(QWidget* parent)
    : LayarGerakKas(ModulPengeluaranKas(),
                    QStringLiteral("Input Transaksi PengeluaranKas Baru"), [] { return new CePengeluaranKasInput(); },
                    parent)
{
    // Runs in the constructor body, so the base class already holds the module description and the
    // dialog maker.
    Muat();
}

void DaftarModulPengeluaranKas()
{
    // Its place on the ribbon and on the rights screen, fixed for the forms.
    DaftarModulTransaksi(ModulPengeluaranKas(), {.pita = ModulShell::Pita{QStringLiteral("2"), 32, 50},
                                                 .hak = ModulShell::Hak{2, 80},
                                                 .layar = Pembuat<CePengeluaranKas>(),
                                                 .dialog = Pembuat<CePengeluaranKasInput>()});
}
