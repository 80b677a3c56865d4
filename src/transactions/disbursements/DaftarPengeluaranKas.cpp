/*
 * Registers under the name "PengeluaranKas" a callback that opens the list screen when it is
 * called.
 */
#include "transactions/disbursements/DaftarPengeluaranKas.h"

#include "shell/DaftarModul.h"
#include "shell/Jendela.h"
#include "transactions/disbursements/CePengeluaranKas.h"

void DaftarModulPengeluaranKas()
{
    DaftarLayarModul(QStringLiteral("PengeluaranKas"), [] { jendela::bukaLayar<CePengeluaranKas>(); });
}
