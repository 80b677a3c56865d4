/*
 * Builds the payables' module description on the first call and returns that same object
 * afterwards.
 */
#include "transactions/payables/ModulHutang.h"

#include "transactions/pattern/GerakHutang.h"

const ModulTransaksi& ModulHutang()
{
    static const ModulTransaksi modul =
        ModulGerakHutang(QStringLiteral("Hutang"), QStringLiteral("Hutang"), QStringLiteral("HUT-"), +1);
    return modul;
}
