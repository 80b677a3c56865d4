#include "transactions/payablepayments/ModulBayarHutang.h"

#include "transactions/pattern/ModulBayar.h"

const ModulTransaksi& ModulBayarHutang()
{
    // Shares "BAY-" with the collections of receivables, from a counter of its own.
    static const ModulTransaksi modul =
        ModulBayar(QStringLiteral("Hutang"), QStringLiteral("BayarHutang"), QStringLiteral("BayarHutang (Kas Keluar)"),
                   -1, QStringLiteral("Bayar Hutang"));
    return modul;
}
