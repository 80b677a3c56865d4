/*
 * Builds the receipts' module description on the first call and returns that same object
 * afterwards.
 */
#include "transactions/receipts/ModulPenerimaanKas.h"

const ModulTransaksi& ModulPenerimaanKas()
{
    static const ModulTransaksi modul =
        ModulGerakKas(QStringLiteral("PenerimaanKas"), QStringLiteral("Penerimaan Kas"), QStringLiteral("PEN-"), +1);
    return modul;
}
