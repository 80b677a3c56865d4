#include "transactions/payables/CfHutangInput.h"

#include "transactions/payables/CfHutangCari.h"
#include "transactions/payables/CfHutangKategori.h"
#include "transactions/payables/ModulHutang.h"

CfHutangInput::CfHutangInput(QWidget* parent)
    : DialogGerakHutang(ModulHutang(), QStringLiteral("CfHutangInput"), QStringLiteral("HUTANG"), parent)
{
    TxtAkunKontakSaldoHutang = TxtAkunKontakSaldo;
    TxtAkunKontakSaldoHutangBaru = TxtAkunKontakSaldoBaru;
    selesai();
}

PickerTransaksi* CfHutangInput::buatPicker() { return new CfHutangCari(this); }

DaftarKategori* CfHutangInput::buatEditorDaftar(const QString& tabel) { return new CfHutangKategori(tabel, this); }
