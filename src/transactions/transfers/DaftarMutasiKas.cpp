/*
 * Registers under "MutasiKas" a callback that opens the transfers list only when run.
 */
#include "transactions/transfers/DaftarMutasiKas.h"

#include "shell/DaftarModul.h"
#include "shell/Jendela.h"
#include "transactions/transfers/CcMutasiKas.h"

void DaftarModulMutasiKas()
{
    DaftarLayarModul(QStringLiteral("MutasiKas"), [] { jendela::bukaLayar<CcMutasiKas>(); });
}
