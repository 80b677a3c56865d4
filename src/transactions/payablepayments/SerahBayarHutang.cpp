/*
 * Leads from a payable to its payment, with the payments list opened first.
 */
#include "transactions/payablepayments/SerahBayarHutang.h"

#include "shell/Jendela.h"
#include "transactions/payablepayments/ChBayarHutang.h"
#include "transactions/payablepayments/ChBayarHutangInput.h"

void BayarHutangDariDaftar(const QString& fakturHutang)
{
    // The list comes first because the dialog is handed to it.
    ChBayarHutang* daftar = jendela::bukaLayar<ChBayarHutang>();
    BukaBayarDariDaftar(daftar, new ChBayarHutangInput(), fakturHutang);
}
