/*
 * Builds the receivables list on the shared debt screen and registers the module's screen and
 * dialog with their ribbon and rights places. The base takes the module description and a maker of
 * entry dialogs; a click on "Bayar" leads from the list to a new collection.
 */
#include "transactions/receivables/CgPiutang.h"

#include "transactions/pattern/DaftarModulTransaksi.h"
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
    // The slot is a free function; with this as context the connection ends with the screen.
    connect(this, &LayarGerakHutang::bayarDiklik, this, &TerimaPiutangDariDaftar);
    Muat();
}

void DaftarModulPiutang()
{
    // Its place on the ribbon and on the rights screen, fixed for the forms.
    DaftarModulTransaksi(ModulPiutang(), {.pita = ModulShell::Pita{QStringLiteral("2"), 48, 70},
                                          .hak = ModulShell::Hak{1, 30},
                                          .layar = Pembuat<CgPiutang>(),
                                          .dialog = Pembuat<CgPiutangInput>()});
}
