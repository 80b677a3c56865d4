/*
 * Sets up the shared payment list for payables and registers it with its entry dialog under the
 * payable payments' module.
 */
#include "transactions/payablepayments/ChBayarHutang.h"

#include "transactions/pattern/DaftarModulTransaksi.h"
#include "transactions/payablepayments/ChBayarHutangInput.h"
#include "transactions/payablepayments/ModulBayarHutang.h"

ChBayarHutang::ChBayarHutang(QWidget* parent)
    : LayarBayar(ModulBayarHutang(), QStringLiteral("Hutang"), QStringLiteral("Input Transaksi BayarHutang Baru"),
                 [] { return new ChBayarHutangInput(); }, parent)
{
    // Copied once the base constructor has run; the copy would not follow a later change of the
    // base's pointer.
    TxtHutangFaktur = TxtTagihanFaktur;
    Muat();
}

void DaftarModulBayarHutang()
{
    // Its place on the rights screen, fixed for the form.
    DaftarModulTransaksi(
        ModulBayarHutang(),
        {.hak = ModulShell::Hak{1, 40}, .layar = Pembuat<ChBayarHutang>(), .dialog = Pembuat<ChBayarHutangInput>()});
}
