/*
 * Describes a payment list as data and hands it to LayarTransaksi, which builds the widgets from
 * it. Once the base constructor has run, the constructor here gives those widgets names by their
 * position.
 */
#include "transactions/pattern/LayarBayar.h"

#include "transactions/pattern/ModulTransaksi.h"

namespace {

AturanTransaksi aturanBayar(const ModulTransaksi& modul, const QString& jenis, const QString& teksTambah,
                            std::function<DialogTransaksi*()> buatDialog)
{
    // Widths and export columns stay unset: the base then uses 800 for the first width and 2111
    // for the others, and exports all columns.
    AturanTransaksi a;
    a.tabel = modul.tabel;
    a.judul = modul.judul;
    a.teksTambah = teksTambah;
    a.kolom = QStringList{QStringLiteral("Faktur"), QStringLiteral("Tanggal"), QStringLiteral("Keterangan"),
                          QStringLiteral("Jumlah")};
    a.kolomCari = QStringList{QStringLiteral("Faktur"), QStringLiteral("Keterangan"), QStringLiteral("Jumlah")};
    // The order is fixed by the indexes in the constructor and the Tampilkan methods. With jenis
    // "Hutang" the middle entry becomes TxtHutangFaktur, labelled "Hutang Faktur", on column
    // HutangFaktur.
    a.filter = {
        {QStringLiteral("TxtAkunKontakKode"), QStringLiteral("AkunKontak Kode"), QStringLiteral("AkunKontakKode")},
        {QStringLiteral("Txt") + jenis + QStringLiteral("Faktur"), jenis + QStringLiteral(" Faktur"),
         jenis + QStringLiteral("Faktur")},
        {QStringLiteral("TxtAkunKasKode"), QStringLiteral("AkunKas Kode"), QStringLiteral("AkunKasKode")},
    };
    a.total = {{QStringLiteral("TotalJumlah"), QStringLiteral("Jumlah")}};
    a.buatDialog = std::move(buatDialog);
    // Only the address is kept, so the description must outlive the screen.
    a.modul = &modul;
    return a;
}

}  // namespace

LayarBayar::LayarBayar(const ModulTransaksi& modul, const QString& jenis, const QString& teksTambah,
                       std::function<DialogTransaksi*()> buatDialog, QWidget* parent)
    : LayarTransaksi(aturanBayar(modul, jenis, teksTambah, std::move(buatDialog)), parent)
{
    TxtAkunKontakKode = Filter.at(0);
    TxtTagihanFaktur = Filter.at(1);
    TxtAkunKasKode = Filter.at(2);
    LabelTotalJumlah = LabelTotal.at(0);
    TotalJumlah = NilaiTotal.at(0);
}
