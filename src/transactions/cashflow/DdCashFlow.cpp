/*
 * Describes the cash-flow journal as a set of rules and hands it to the shared transaction screen,
 * which builds the filters and totals from it. The constructor then gives those widgets their
 * names by position and loads the rows. The order of filters and totals in the rules must
 * therefore match the indexes used in the constructor and in the header.
 */
#include "transactions/cashflow/DdCashFlow.h"

#include "transactions/cashflow/DdCashFlowInput.h"
#include "transactions/cashflow/ModulCashFlow.h"
#include "transactions/pattern/DaftarModulTransaksi.h"

namespace {

AturanTransaksi aturanCashFlow()
{
    const ModulTransaksi& modul = ModulCashFlow();
    AturanTransaksi a;
    a.tabel = modul.tabel;
    a.judul = modul.judul;
    a.teksTambah = QStringLiteral("Input Transaksi CashFlow Baru");
    a.kolom = QStringList{QStringLiteral("Faktur"),    QStringLiteral("Tanggal"),     QStringLiteral("Keterangan"),
                          QStringLiteral("KasMasuk"),  QStringLiteral("KasKeluar"),   QStringLiteral("PihakKode"),
                          QStringLiteral("PihakNama"), QStringLiteral("Kategori"),    QStringLiteral("AkunKasKode"),
                          QStringLiteral("AkunKasNama"), QStringLiteral("Arah"),      QStringLiteral("Operator")};
    // The journal shows a stored time of day with its date.
    a.tanggalDenganJam = true;
    // Every column but the date.
    a.kolomCari = a.kolom;
    a.kolomCari.removeAll(QStringLiteral("Tanggal"));
    // The first ten columns, Faktur to AkunKasNama; Arah and Operator are left out of the export.
    a.kolomEksport = a.kolom.mid(0, 10);
    // Position counts: PihakKode becomes filter 0 with the box name TxtPihakKode, Operator becomes
    // filter 5. A column put in the middle shifts those after it.
    for (const char* kolom : {"PihakKode", "PihakNama", "Kategori", "AkunKasKode", "Arah", "Operator"}) {
        const QString k = QString::fromLatin1(kolom);
        a.filter.push_back({QStringLiteral("Txt") + k, k, k, true});
    }
    a.total = {{QStringLiteral("TotalKasMasuk"), QStringLiteral("KasMasuk")},
               {QStringLiteral("TotalKasKeluar"), QStringLiteral("KasKeluar")}};
    a.buatDialog = [] { return new DdCashFlowInput(); };
    a.isiSetelahDialog = false;
    // Just the address is kept, so the module must outlive the screen.
    a.modul = &modul;
    return a;
}

}  // namespace

DdCashFlow::DdCashFlow(QWidget* parent) : LayarTransaksi(aturanCashFlow(), parent)
{
    TxtPihakKode = Filter.at(0);
    TxtPihakNama = Filter.at(1);
    TxtKategori = Filter.at(2);
    TxtAkunKasKode = Filter.at(3);
    TxtArah = Filter.at(4);
    TxtOperator = Filter.at(5);
    LabelTotalKasMasuk = LabelTotal.at(0);
    TotalKasMasuk = NilaiTotal.at(0);
    LabelTotalKasKeluar = LabelTotal.at(1);
    TotalKasKeluar = NilaiTotal.at(1);
    // Loading comes last, once the named pointers are set.
    Muat();
}

void DaftarModulCashFlow()
{
    // Its place on the ribbon and on the rights screen, fixed for the forms.
    DaftarModulTransaksi(ModulCashFlow(), {.pita = ModulShell::Pita{QStringLiteral("2"), 45, 80},
                                           .hak = ModulShell::Hak{2, 100},
                                           .layar = Pembuat<DdCashFlow>(),
                                           .dialog = Pembuat<DdCashFlowInput>()});
}
