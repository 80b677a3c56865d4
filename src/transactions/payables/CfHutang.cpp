#include "transactions/payables/CfHutang.h"

#include "transactions/payables/CfHutangInput.h"
#include "transactions/payables/ModulHutang.h"
#include "transactions/payablepayments/SerahBayarHutang.h"
#include "shell/DaftarModul.h"

CfHutang::CfHutang(QWidget* parent)
    : LayarGerakHutang(ModulHutang(), QStringLiteral("Input Transaksi Hutang Baru"),
                       [] { return new CfHutangInput(); }, parent)
{
    connect(this, &LayarGerakHutang::bayarDiklik, this, &BayarHutangDariDaftar);
    Muat();
}

void DaftarModulHutang()
{
    // Its place on the ribbon and on the rights screen, fixed for the forms.
    DaftarModul({.nama = QStringLiteral("Hutang"),
                 .pita = ModulShell::Pita{QStringLiteral("2"), 50, 60},
                 .hak = ModulShell::Hak{2, 90},
                 .layar = Pembuat<CfHutang>(),
                 .dialog = Pembuat<CfHutangInput>()});
}
