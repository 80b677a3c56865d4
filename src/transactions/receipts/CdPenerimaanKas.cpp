#include "transactions/receipts/CdPenerimaanKas.h"

#include "transactions/receipts/CdPenerimaanKasInput.h"
#include "transactions/receipts/ModulPenerimaanKas.h"
#include "shell/DaftarModul.h"

CdPenerimaanKas::CdPenerimaanKas(QWidget* parent)
    : LayarGerakKas(ModulPenerimaanKas(),
                    QStringLiteral("Input Transaksi PenerimaanKas Baru"), [] { return new CdPenerimaanKasInput(); },
                    parent)
{
    Muat();
}

void DaftarModulPenerimaanKas()
{
    // Its place on the ribbon and on the rights screen, fixed for the forms.
    DaftarModul({.nama = QStringLiteral("PenerimaanKas"),
                 .pita = ModulShell::Pita{QStringLiteral("2"), 31, 40},
                 .hak = ModulShell::Hak{2, 70},
                 .layar = Pembuat<CdPenerimaanKas>(),
                 .dialog = Pembuat<CdPenerimaanKasInput>()});
}
