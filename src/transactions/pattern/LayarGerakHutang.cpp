/*
 * Sets up the debt list by filling an AturanTransaksi, from which the base class builds the
 * filters, totals and export. The constructor then picks up the built widgets by position and adds
 * the payment button. A click on that button ends in the bayarDiklik signal; opening the payment
 * is left to whoever is connected to it.
 */
#include "transactions/pattern/LayarGerakHutang.h"

#include "core/Hak.h"
#include "platform/ui/CandyButton.h"
#include "transactions/pattern/ModulTransaksi.h"

#include <QColor>

namespace {

AturanTransaksi aturanGerakHutang(const ModulTransaksi& modul, const QString& teksTambah,
                                  std::function<DialogTransaksi*()> buatDialog, const QString& awalanFilter)
{
    // The contact's balance column depends on the table: "Hutang" gives AkunKontakSaldoHutang.
    const QString saldo = QStringLiteral("AkunKontakSaldo") + modul.tabel;
    AturanTransaksi a;
    a.tabel = modul.tabel;
    a.judul = modul.judul;
    a.teksTambah = teksTambah;
    a.kolom = QStringList{QStringLiteral("Faktur"),  QStringLiteral("Tanggal"), QStringLiteral("Keterangan"),
                          QStringLiteral("Jumlah"),  QStringLiteral("Dibayar"), QStringLiteral("Sisa"),
                          QStringLiteral("Status"),  QStringLiteral("Operator")};
    // Only the first width is given; the base fills up to one more than the column count, so eight
    // columns get 800 and then eight times 2111.
    a.lebar = {800};
    a.kolomCari = QStringList{QStringLiteral("Faktur"), QStringLiteral("Keterangan"), QStringLiteral("Jumlah"),
                              QStringLiteral("Dibayar"), QStringLiteral("Sisa"), QStringLiteral("Status"),
                              QStringLiteral("Operator")};
    // A list that is not empty turns off the base's export of all columns, so a new table column
    // reaches the workbook only when it is added here.
    a.kolomEksport = QStringList{QStringLiteral("AkunKontakKode"), QStringLiteral("AkunKontakNama"),
                                 QStringLiteral("AkunKontakAlamat"), QStringLiteral("AkunKontakTelpon"),
                                 saldo, QStringLiteral("AkunKasKode"), QStringLiteral("AkunKasNama"),
                                 QStringLiteral("AkunKasSaldo"), QStringLiteral("Faktur"), QStringLiteral("Tanggal"),
                                 QStringLiteral("Keterangan"), QStringLiteral("Jumlah"), QStringLiteral("Dibayar"),
                                 QStringLiteral("Operator")};
    // The order must match the indexes in the constructor and the Tampilkan methods. The closing
    // true puts the filter's value on the printed page. The base cuts three characters off each
    // name to form its label's name, so awalanFilter should be three long: "txt" makes txtStatus
    // and LblStatus.
    a.filter = {
        {QStringLiteral("TxtAkunKontakKode"), QStringLiteral("AkunKontak Kode"), QStringLiteral("AkunKontakKode")},
        {QStringLiteral("TxtAkunKasKode"), QStringLiteral("AkunKas Kode"), QStringLiteral("AkunKasKode")},
        {awalanFilter + QStringLiteral("Dibayar"), QStringLiteral("Dibayar"), QStringLiteral("Dibayar"), true},
        {awalanFilter + QStringLiteral("Status"), QStringLiteral("Status"), QStringLiteral("Status"), true},
        {awalanFilter + QStringLiteral("Operator"), QStringLiteral("Operator"), QStringLiteral("Operator"), true},
    };
    // Each total names a column of a.kolom; the base finds it by that name and would show "0" for
    // one not listed there.
    a.total = {{QStringLiteral("TotalJumlah"), QStringLiteral("Jumlah")},
               {QStringLiteral("TotalDibayar"), QStringLiteral("Dibayar")},
               {QStringLiteral("TotalSisa"), QStringLiteral("Sisa")}};
    a.buatDialog = std::move(buatDialog);
    // The base reads the description through this pointer later, for instance when a deletion is
    // checked, so it must live as long as the screen.
    a.modul = &modul;
    return a;
}

}  // namespace

LayarGerakHutang::LayarGerakHutang(const ModulTransaksi& modul, const QString& teksTambah,
                                   std::function<DialogTransaksi*()> buatDialog, QWidget* parent,
                                   const QString& awalanFilter)
    : LayarTransaksi(aturanGerakHutang(modul, teksTambah, std::move(buatDialog), awalanFilter), parent)
{
    // The base constructor has filled these lists by now, in the order of the rules above; moving
    // an entry there without changing its index here would silently swap two boxes.
    TxtAkunKontakKode = Filter.at(0);
    TxtAkunKasKode = Filter.at(1);
    txtDibayar = Filter.at(2);
    txtStatus = Filter.at(3);
    txtOperator = Filter.at(4);
    LabelTotalJumlah = LabelTotal.at(0);
    LabelTotalDibayar = LabelTotal.at(1);
    LabelTotalSisa = LabelTotal.at(2);
    TotalJumlah = NilaiTotal.at(0);
    TotalDibayar = NilaiTotal.at(1);
    TotalSisa = NilaiTotal.at(2);
    // Paying a debt is the payment module's "add": asked again at the click,
    // and once more by the payment dialog's save.
    const QString hakBayar = QStringLiteral("Bayar") + modul.tabel + QStringLiteral("A");
    // For the table "Hutang" the right asked for is "BayarHutangA".
    CmdBayar = TambahTombol(QStringLiteral("CmdBayar"), QStringLiteral("Bayar"), hakBayar, QColor(128, 255, 128));
    // The right's name is captured by value because the click comes long after this constructor
    // has returned.
    connect(CmdBayar, &QPushButton::clicked, this, [this, hakBayar] {
        if (CekHak({hakBayar}, this))
            Q_EMIT bayarDiklik(KodeTerpilih());
    });
}
