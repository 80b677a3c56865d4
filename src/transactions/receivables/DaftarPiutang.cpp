/*
 * Registers under "Piutang" a callback that opens the receivables list only when run.
 */
#include "transactions/receivables/DaftarPiutang.h"

#include "shell/DaftarModul.h"
#include "shell/Jendela.h"
#include "transactions/receivables/CgPiutang.h"

void DaftarModulPiutang()
{
    DaftarLayarModul(QStringLiteral("Piutang"), [] { jendela::bukaLayar<CgPiutang>(); });
}
