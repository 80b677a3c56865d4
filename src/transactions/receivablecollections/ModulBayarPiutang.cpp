#include "transactions/receivablecollections/ModulBayarPiutang.h"

#include "transactions/pattern/ModulBayar.h"

const ModulTransaksi& ModulBayarPiutang()
{
    // Money comes in: the cash account rises, the contact's receivable balance
    // and the receivable's open amount fall. "BAY-" is shared with the payable
    // payments, each from its own counter.
    static const ModulTransaksi modul =
        ModulBayar(QStringLiteral("Piutang"), QStringLiteral("BayarPiutang"), QStringLiteral("BayarPiutang (Kas Masuk)"),
                   +1, QStringLiteral("Bayar Piutang"));
    return modul;
}
