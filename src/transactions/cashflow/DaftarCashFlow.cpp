/*
 * Links the CashFlow button to bukaLayar, so another press reuses a journal found open.
 */
#include "transactions/cashflow/DaftarCashFlow.h"

#include "shell/DaftarModul.h"
#include "shell/Jendela.h"
#include "transactions/cashflow/DdCashFlow.h"

void DaftarModulCashFlow()
{
    DaftarLayarModul(QStringLiteral("CashFlow"), [] { jendela::bukaLayar<DdCashFlow>(); });
}
