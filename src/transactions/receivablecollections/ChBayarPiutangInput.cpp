/*
 * Sets up the shared payment dialog for receivables, giving it the collections' module and print
 * words before finishing it.
 */
#include "transactions/receivablecollections/ChBayarPiutangInput.h"

#include "transactions/receivablecollections/ModulBayarPiutang.h"

ChBayarPiutangInput::ChBayarPiutangInput(QWidget* parent)
    : DialogBayar(ModulBayarPiutang(), QStringLiteral("Piutang"), QStringLiteral("ChBayarPiutangInput"), parent)
{
    aturCetak(QStringLiteral("PEMBAYARAN PIUTANG"), QStringLiteral("BayarPiutang"), QStringLiteral("Dibayar oleh: "),
              QStringLiteral("Dibayar ke "));
    selesai();
}
