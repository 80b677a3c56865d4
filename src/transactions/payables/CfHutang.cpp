#include "transactions/payables/CfHutang.h"

#include "transactions/payables/CfHutangInput.h"
#include "transactions/payables/ModulHutang.h"
#include "transactions/payablepayments/SerahBayarHutang.h"

CfHutang::CfHutang(QWidget* parent)
    : LayarGerakHutang(ModulHutang(), QStringLiteral("Input Transaksi Hutang Baru"),
                       [] { return new CfHutangInput(); }, parent)
{
    connect(this, &LayarGerakHutang::bayarDiklik, this, &BayarHutangDariDaftar);
    Muat();
}
