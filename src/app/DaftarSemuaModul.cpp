#include "app/DaftarSemuaModul.h"

#include "core/GantiKode.h"
#include "masterdata/AaAkunKas.h"
#include "masterdata/AbAkunKontak.h"
#include "shell/DaftarModul.h"
#include "shell/FfPengaturan.h"
#include "shell/FfRubahPassword.h"
#include "shell/Jendela.h"
#include "transactions/cashflow/DdCashFlow.h"
#include "transactions/disbursements/CePengeluaranKas.h"
#include "transactions/pattern/ModulTransaksi.h"
#include "transactions/payablepayments/ChBayarHutang.h"
#include "transactions/payables/CfHutang.h"
#include "transactions/receipts/CdPenerimaanKas.h"
#include "transactions/receivablecollections/ChBayarPiutang.h"
#include "transactions/receivables/CgPiutang.h"
#include "transactions/transfers/CcMutasiKas.h"

void DaftarSemuaModul()
{
    DaftarLayarModul(QStringLiteral("rubahpassword"), [] { jendela::bukaLayar<FfRubahPassword>(); });
    DaftarLayarModul(QStringLiteral("pengaturan"), [] { jendela::bukaLayar<FfPengaturan>(); });
    // Each module states its own place; the order here does not matter.
    DaftarModulAkunKas();
    DaftarModulAkunKontak();
    DaftarModulPenerimaanKas();
    DaftarModulPengeluaranKas();
    DaftarModulMutasiKas();
    DaftarModulHutang();
    DaftarModulBayarHutang();
    DaftarModulPiutang();
    DaftarModulBayarPiutang();
    DaftarModulCashFlow();
    // The register dialogs rewrite a renamed code in the columns the
    // registered transaction modules describe.
    AturSumberRujukan(SemuaKolomRujukan);
}
