#include "transactions/disbursements/ModulPengeluaranKas.h"

const ModulTransaksi& ModulPengeluaranKas()
{
    // Shares "PEN-" with receipts, from a counter of its own.
    static const ModulTransaksi modul =
        ModulGerakKas(QStringLiteral("PengeluaranKas"), QStringLiteral("Pengeluaran Kas"), QStringLiteral("PEN-"), -1);
    return modul;
}
