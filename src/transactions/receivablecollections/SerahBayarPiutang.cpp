/*
 * Hands a receivable picked in its list to the collections module, pairing that module's list
 * screen with a fresh entry dialog.
 */
#include "transactions/receivablecollections/SerahBayarPiutang.h"

#include "shell/Jendela.h"
#include "transactions/receivablecollections/ChBayarPiutang.h"
#include "transactions/receivablecollections/ChBayarPiutangInput.h"

void TerimaPiutangDariDaftar(const QString& fakturPiutang)
{
    BukaBayarDariDaftar(jendela::bukaLayar<ChBayarPiutang>(), new ChBayarPiutangInput(), fakturPiutang);
}
