#include "transactions/receivables/CgPiutang.h"

#include "transactions/receivablecollections/SerahBayarPiutang.h"
#include "transactions/receivables/CgPiutangInput.h"
#include "transactions/receivables/ModulPiutang.h"

CgPiutang::CgPiutang(QWidget* parent)
    : LayarGerakHutang(ModulPiutang(), QStringLiteral("Input Transaksi Piutang Baru"),
                       [] { return new CgPiutangInput(); }, parent, QStringLiteral("Txt")),
      TxtDibayar(txtDibayar),
      TxtStatus(txtStatus),
      TxtOperator(txtOperator)
{
    connect(this, &LayarGerakHutang::bayarDiklik, this, &TerimaPiutangDariDaftar);
    Muat();
}
