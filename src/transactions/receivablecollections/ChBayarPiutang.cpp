#include "transactions/receivablecollections/ChBayarPiutang.h"

#include "transactions/receivablecollections/ChBayarPiutangInput.h"
#include "transactions/receivablecollections/ModulBayarPiutang.h"

ChBayarPiutang::ChBayarPiutang(QWidget* parent)
    : LayarBayar(ModulBayarPiutang(), QStringLiteral("Piutang"), QStringLiteral("Input Transaksi BayarPiutang Baru"),
                 [] { return new ChBayarPiutangInput(); }, parent)
{
    Muat();
}
