/*
 * Builds the transfers list from the shared cash list rules and registers the module's screen and
 * dialog with their ribbon and rights places. The constructor describes three filters to the base,
 * takes the resulting widgets by position under its own names, and fills the list last.
 */
#include "transactions/transfers/CcMutasiKas.h"

#include "transactions/pattern/DaftarModulTransaksi.h"
#include "transactions/pattern/LayarGerakKas.h"
#include "transactions/transfers/CcMutasiKasInput.h"
#include "transactions/transfers/ModulMutasiKas.h"

CcMutasiKas::CcMutasiKas(QWidget* parent)
    : LayarTransaksi(
          AturanDaftarKas(ModulMutasiKas(), QStringLiteral("Input Transaksi MutasiKas Baru"),
                          {
                              {QStringLiteral("TxtAkunKasAsalKode"), QStringLiteral("AkunKasAsal Kode"),
                               QStringLiteral("AkunKasAsalKode"), false},
                              {QStringLiteral("TxtAkunKasTujuanKode"), QStringLiteral("AkunKasTujuan Kode"),
                               QStringLiteral("AkunKasTujuanKode"), false},
                              {QStringLiteral("txtOperator"), QStringLiteral("Operator"), QStringLiteral("Operator"),
                               true},
                          },
                          [] { return new CcMutasiKasInput(); }),
          parent)
{
    // Positions follow the filter entries above: 0 source, 1 target, 2 operator. Reordering the
    // entries would swap these boxes without a compile error, and the header's TampilkanFilter(0)
    // to (2) rely on the same numbers.
    TxtAkunKasAsalKode = Filter.at(0);
    TxtAkunKasTujuanKode = Filter.at(1);
    txtOperator = Filter.at(2);
    LabelTotalJumlah = LabelTotal.at(0);
    TotalJumlah = NilaiTotal.at(0);
    Muat();
}

void DaftarModulMutasiKas()
{
    // Its place on the ribbon and on the rights screen, fixed for the forms.
    DaftarModulTransaksi(ModulMutasiKas(), {.pita = ModulShell::Pita{QStringLiteral("2"), 49, 30},
                                            .hak = ModulShell::Hak{1, 60},
                                            .layar = Pembuat<CcMutasiKas>(),
                                            .dialog = Pembuat<CcMutasiKasInput>()});
}
