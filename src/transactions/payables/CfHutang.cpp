/*
 * Sets up the shared debt list for payables, links its "Bayar" to the payment dialog and registers
 * list and dialog under the payables' module.
 */
#include "transactions/payables/CfHutang.h"

#include "transactions/pattern/DaftarModulTransaksi.h"
#include "transactions/payablepayments/SerahBayarHutang.h"
#include "transactions/payables/CfHutangInput.h"
#include "transactions/payables/ModulHutang.h"

CfHutang::CfHutang(QWidget* parent)
    : LayarGerakHutang(ModulHutang(), QStringLiteral("Input Transaksi Hutang Baru"),
                       [] { return new CfHutangInput(); }, parent)
{
    // The signal's text arrives as fakturHutang, the number of the payable to pay; `this` as
    // context ends the link with the list.
    connect(this, &LayarGerakHutang::bayarDiklik, this, &BayarHutangDariDaftar);
    Muat();
}

void DaftarModulHutang()
{
    // Its place on the ribbon and on the rights screen, fixed for the forms.
    DaftarModulTransaksi(ModulHutang(), {.pita = ModulShell::Pita{QStringLiteral("2"), 50, 60},
                                         .hak = ModulShell::Hak{2, 90},
                                         .layar = Pembuat<CfHutang>(),
                                         .dialog = Pembuat<CfHutangInput>()});
}
