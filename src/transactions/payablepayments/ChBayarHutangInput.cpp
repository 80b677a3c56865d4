/*
 * Sets up the shared payment dialog for payables: it passes the module and names to the base,
 * points the payable-named members at the base's boxes, sets the print words and then finishes the
 * dialog.
 */
#include "transactions/payablepayments/ChBayarHutangInput.h"

#include "transactions/payablepayments/ModulBayarHutang.h"

ChBayarHutangInput::ChBayarHutangInput(QWidget* parent)
    : DialogBayar(ModulBayarHutang(), QStringLiteral("Hutang"), QStringLiteral("ChBayarHutangInput"), parent)
{
    // These are copies of the base's pointers, so both names reach the same box, and each is null
    // until this point.
    TxtHutangFaktur = TxtTagihanFaktur;
    TxtHutangKode = TxtTagihanKode;
    TxtHutangJumlah = TxtTagihanJumlah;
    TxtHutangDibayar = TxtTagihanDibayar;
    TxtHutangSisa = TxtTagihanSisa;
    TxtHutangStatus = TxtTagihanStatus;
    TxtHutangDibayarBaru = TxtTagihanDibayarBaru;
    TxtHutangSisaBaru = TxtTagihanSisaBaru;
    TxtHutangStatusBaru = TxtTagihanStatusBaru;
    TxtAkunKontakSaldoHutang = TxtAkunKontakSaldo;
    TxtAkunKontakSaldoHutangBaru = TxtAkunKontakSaldoBaru;
    aturCetak(QStringLiteral("PEMBAYARAN HUTANG"), QStringLiteral("BayarHutang"), QStringLiteral("Dibayar kepada: "),
              QStringLiteral("Dibayar dari "));
    selesai();
}
