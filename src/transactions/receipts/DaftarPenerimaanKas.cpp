/*
 * Ties the module name "PenerimaanKas" to an action that opens the receipts list when it is run.
 */
#include "transactions/receipts/DaftarPenerimaanKas.h"

#include "shell/DaftarModul.h"
#include "shell/Jendela.h"
#include "transactions/receipts/CdPenerimaanKas.h"

void DaftarModulPenerimaanKas()
{
    DaftarLayarModul(QStringLiteral("PenerimaanKas"), [] { jendela::bukaLayar<CdPenerimaanKas>(); });
}
