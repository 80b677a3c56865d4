#include "transactions/payablepayments/ChBayarHutang.h"

#include "transactions/payablepayments/ChBayarHutangInput.h"
#include "transactions/payablepayments/ModulBayarHutang.h"

ChBayarHutang::ChBayarHutang(QWidget* parent)
    : LayarBayar(ModulBayarHutang(), QStringLiteral("Hutang"), QStringLiteral("Input Transaksi BayarHutang Baru"),
                 [] { return new ChBayarHutangInput(); }, parent)
{
    TxtHutangFaktur = TxtTagihanFaktur;
    Muat();
}
