/*
 * Builds the receivable's description on the first call and hands callers that same object
 * afterwards.
 */
#include "transactions/receivables/ModulPiutang.h"

#include "transactions/pattern/GerakHutang.h"

const ModulTransaksi& ModulPiutang()
{
    static const ModulTransaksi modul =
        ModulGerakHutang(QStringLiteral("Piutang"), QStringLiteral("Piutang"), QStringLiteral("PIU-"), -1);
    return modul;
}
