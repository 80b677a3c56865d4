#include "app/DaftarSemuaModul.h"

#include "masterdata/DaftarMasterData.h"
#include "shell/DaftarModul.h"
#include "shell/FfPengaturan.h"
#include "shell/FfRubahPassword.h"
#include "shell/Jendela.h"
#include "transactions/cashflow/DaftarCashFlow.h"
#include "transactions/disbursements/DaftarPengeluaranKas.h"
#include "transactions/payables/DaftarHutang.h"
#include "transactions/receipts/DaftarPenerimaanKas.h"
#include "transactions/receivables/DaftarPiutang.h"
#include "transactions/transfers/DaftarMutasiKas.h"

void DaftarSemuaModul()
{
    DaftarLayarModul(QStringLiteral("rubahpassword"), [] { jendela::bukaLayar<FfRubahPassword>(); });
    DaftarLayarModul(QStringLiteral("pengaturan"), [] { jendela::bukaLayar<FfPengaturan>(); });
    DaftarModulMasterData();
    DaftarModulPenerimaanKas();
    DaftarModulPengeluaranKas();
    DaftarModulMutasiKas();
    DaftarModulHutang();
    DaftarModulPiutang();
    DaftarModulCashFlow();
}
