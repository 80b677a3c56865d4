/*
 * Gathers the transaction modules into one shared list and derives from it the reference columns,
 * asking each module in list order and the cash-flow journal last.
 */
#include "transactions/pattern/ModulTransaksi.h"

#include "transactions/cashflow/ModulCashFlow.h"
#include "transactions/disbursements/ModulPengeluaranKas.h"
#include "transactions/payablepayments/ModulBayarHutang.h"
#include "transactions/payables/ModulHutang.h"
#include "transactions/receipts/ModulPenerimaanKas.h"
#include "transactions/receivablecollections/ModulBayarPiutang.h"
#include "transactions/receivables/ModulPiutang.h"
#include "transactions/transfers/ModulMutasiKas.h"

const QVector<const ModulTransaksi*>& SemuaModulTransaksi()
{
    static const QVector<const ModulTransaksi*> semua = {
        &ModulPenerimaanKas(), &ModulPengeluaranKas(), &ModulMutasiKas(),    &ModulHutang(),
        &ModulBayarHutang(),   &ModulPiutang(),        &ModulBayarPiutang(),
    };
    return semua;
}

QVector<KolomRujukan> SemuaKolomRujukan()
{
    QVector<KolomRujukan> kolom;
    for (const ModulTransaksi* modul : SemuaModulTransaksi())
        kolom += KolomRujukanModul(*modul);
    // The journal is not in the list above, so a loop over SemuaModulTransaksi misses it; its
    // columns have to be added here.
    kolom += KolomRujukanModul(ModulCashFlow());
    return kolom;
}
