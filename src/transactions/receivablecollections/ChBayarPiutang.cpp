#include "transactions/receivablecollections/ChBayarPiutang.h"

#include "transactions/receivablecollections/ChBayarPiutangInput.h"
#include "transactions/receivablecollections/ModulBayarPiutang.h"
#include "shell/DaftarModul.h"

ChBayarPiutang::ChBayarPiutang(QWidget* parent)
    : LayarBayar(ModulBayarPiutang(), QStringLiteral("Piutang"), QStringLiteral("Input Transaksi BayarPiutang Baru"),
                 [] { return new ChBayarPiutangInput(); }, parent)
{
    Muat();
}

void DaftarModulBayarPiutang()
{
    // Its place on the rights screen, fixed for the form.
    DaftarModul({.nama = QStringLiteral("BayarPiutang"),
                 .hak = ModulShell::Hak{1, 50},
                 .layar = Pembuat<ChBayarPiutang>(),
                 .dialog = Pembuat<ChBayarPiutangInput>()});
}
