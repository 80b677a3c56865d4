/*
 * Sets the debt dialog's rules for a receivable and passes them to the base, whose balance boxes
 * then get this class's names before selesai() ends the setup.
 */
#include "transactions/receivables/CgPiutangInput.h"

#include "transactions/receivables/ModulPiutang.h"

namespace {

AturanDialogHutang aturanPiutang()
{
    AturanDialogHutang a;
    a.judulCetak = QStringLiteral("PIUTANG");
    // The money goes to the contact and out of the cash account.
    a.labelKontak = QStringLiteral("Dibayar kepada: ");
    a.labelKas = QStringLiteral("Dibayar dari: ");
    a.alamatHanyaBaca = true;
    a.daftarTampil = false;
    // The check is made for the module's own table name, so it follows the table if that is
    // renamed.
    a.periksaUpdate = DialogGerakHutang::IsianWajibLengkap(ModulPiutang().tabel);
    a.kosongTetap = true;
    return a;
}

}  // namespace

CgPiutangInput::CgPiutangInput(QWidget* parent)
    : DialogGerakHutang(ModulPiutang(), QStringLiteral("CgPiutangInput"), aturanPiutang(), parent),
      TxtAkunKontakSaldoPiutang(TxtAkunKontakSaldo),
      TxtAkunKontakSaldoPiutangBaru(TxtAkunKontakSaldoBaru)
{
    selesai();
}
