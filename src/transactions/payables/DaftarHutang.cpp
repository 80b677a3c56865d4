/*
 * Ties the module name "Hutang" to an action that opens the payables list.
 */
#include "transactions/payables/DaftarHutang.h"

#include "shell/DaftarModul.h"
#include "shell/Jendela.h"
#include "transactions/payables/CfHutang.h"

void DaftarModulHutang()
{
    DaftarLayarModul(QStringLiteral("Hutang"), [] { jendela::bukaLayar<CfHutang>(); });
}
