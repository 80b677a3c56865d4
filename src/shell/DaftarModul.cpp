#include "shell/DaftarModul.h"

#include "masterdata/DaftarMasterData.h"
#include "transactions/cashflow/DaftarCashFlow.h"
#include "transactions/disbursements/DaftarPengeluaranKas.h"
#include "transactions/payables/DaftarHutang.h"
#include "transactions/receipts/DaftarPenerimaanKas.h"
#include "transactions/receivables/DaftarPiutang.h"
#include "transactions/transfers/DaftarMutasiKas.h"
#include "shell/FfPengaturan.h"
#include "shell/FfRubahPassword.h"
#include "shell/Jendela.h"

#include <QHash>

namespace {

QHash<QString, std::function<void()>>& daftar()
{
    static QHash<QString, std::function<void()>> d;
    return d;
}

}  // namespace

void DaftarLayarModul(const QString& idTombol, std::function<void()> buka)
{
    if (buka)
        daftar().insert(idTombol, std::move(buka));
    else
        daftar().remove(idTombol);
}

bool AdaLayarModul(const QString& idTombol)
{
    return daftar().contains(idTombol);
}

bool BukaLayarModul(const QString& idTombol)
{
    const auto it = daftar().constFind(idTombol);
    if (it == daftar().constEnd())
        return false;
    // A copy: the opener may register or remove modules itself.
    const std::function<void()> buka = it.value();
    buka();
    return true;
}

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
