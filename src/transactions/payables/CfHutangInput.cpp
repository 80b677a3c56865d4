/*
 * Sets up the shared debt dialog for payables and points the payable-named balance members at the
 * base's boxes.
 */
#include "transactions/payables/CfHutangInput.h"

#include "transactions/payables/ModulHutang.h"

CfHutangInput::CfHutangInput(QWidget* parent)
    : DialogGerakHutang(ModulHutang(), QStringLiteral("CfHutangInput"), QStringLiteral("HUTANG"), parent)
{
    TxtAkunKontakSaldoHutang = TxtAkunKontakSaldo;
    TxtAkunKontakSaldoHutangBaru = TxtAkunKontakSaldoBaru;
    selesai();
}
