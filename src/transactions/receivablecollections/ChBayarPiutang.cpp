/*
 * Sets up the shared payment list for receivables and registers it with its entry dialog under the
 * collections' module.
 */
#include "transactions/receivablecollections/ChBayarPiutang.h"

#include "transactions/pattern/DaftarModulTransaksi.h"
#include "transactions/receivablecollections/ChBayarPiutangInput.h"
#include "transactions/receivablecollections/ModulBayarPiutang.h"

ChBayarPiutang::ChBayarPiutang(QWidget* parent)
    : LayarBayar(ModulBayarPiutang(), QStringLiteral("Piutang"), QStringLiteral("Input Transaksi BayarPiutang Baru"),
                 [] { return new ChBayarPiutangInput(); }, parent)
{
    // TxtPiutangFaktur needs no assignment before this, being a reference to the base's own
    // pointer.
    Muat();
}

void DaftarModulBayarPiutang()
{
    // Its place on the rights screen, fixed for the form.
    DaftarModulTransaksi(
        ModulBayarPiutang(),
        {.hak = ModulShell::Hak{1, 50}, .layar = Pembuat<ChBayarPiutang>(), .dialog = Pembuat<ChBayarPiutangInput>()});
}
