/*
 * Builds the rules of cash lists in two layers: AturanDaftarKas fixes the columns, search and
 * total and takes the filters from its caller, and aturanGerakKas supplies the three filters of
 * LayarGerakKas. The base class makes the widgets from the result, and the constructor then names
 * them by position.
 */
#include "transactions/pattern/LayarGerakKas.h"

#include "transactions/pattern/ModulTransaksi.h"

AturanTransaksi AturanDaftarKas(const ModulTransaksi& modul, const QString& teksTambah,
                                QVector<FilterTransaksi> filter, std::function<DialogTransaksi*()> buatDialog)
{
    // Widths and export columns are left empty on purpose of the base's defaults: five columns get
    // 800 and then five times 2111, and the export takes every column.
    AturanTransaksi a;
    a.tabel = modul.tabel;
    a.judul = modul.judul;
    a.teksTambah = teksTambah;
    a.kolom = QStringList{QStringLiteral("Faktur"), QStringLiteral("Tanggal"), QStringLiteral("Keterangan"),
                          QStringLiteral("Jumlah"), QStringLiteral("Operator")};
    a.kolomCari = QStringList{QStringLiteral("Faktur"), QStringLiteral("Keterangan"), QStringLiteral("Jumlah"),
                              QStringLiteral("Operator")};
    a.filter = std::move(filter);
    a.total = {{QStringLiteral("TotalJumlah"), QStringLiteral("Jumlah")}};
    a.buatDialog = std::move(buatDialog);
    // The address is stored, not a copy, so the description has to outlive any screen made from
    // these rules.
    a.modul = &modul;
    return a;
}

namespace {

AturanTransaksi aturanGerakKas(const ModulTransaksi& modul, const QString& teksTambah,
                               std::function<DialogTransaksi*()> buatDialog)
{
    // The positions 0, 1 and 2 are relied on by the constructor below and by the Tampilkan
    // methods. Only the operator filter is marked to appear on the printed page.
    return AturanDaftarKas(
        modul, teksTambah,
        {
            {QStringLiteral("TxtAkunKontakKode"), QStringLiteral("AkunKontak Kode"), QStringLiteral("AkunKontakKode")},
            {QStringLiteral("TxtAkunKasKode"), QStringLiteral("AkunKas Kode"), QStringLiteral("AkunKasKode")},
            {QStringLiteral("TxtOperator"), QStringLiteral("Operator"), QStringLiteral("Operator"), true},
        },
        std::move(buatDialog));
}

}  // namespace

LayarGerakKas::LayarGerakKas(const ModulTransaksi& modul, const QString& teksTambah,
                             std::function<DialogTransaksi*()> buatDialog, QWidget* parent)
    : LayarTransaksi(aturanGerakKas(modul, teksTambah, std::move(buatDialog)), parent)
{
    // These pointers are aliases of widgets the base created with the screen as parent, so nothing
    // here deletes them.
    TxtAkunKontakKode = Filter.at(0);
    TxtAkunKasKode = Filter.at(1);
    TxtOperator = Filter.at(2);
    LabelTotalJumlah = LabelTotal.at(0);
    TotalJumlah = NilaiTotal.at(0);
}
