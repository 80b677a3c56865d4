#include "transactions/receipts/CdPenerimaanKas.h"

#include "transactions/receipts/CdPenerimaanKasInput.h"

namespace {

AturanTransaksi aturanPenerimaanKas()
{
    AturanTransaksi a;
    a.tabel = QStringLiteral("PenerimaanKas");
    a.judul = QStringLiteral("Penerimaan Kas");
    a.teksTambah = QStringLiteral("Input Transaksi PenerimaanKas Baru");
    a.kolom = QStringList{QStringLiteral("Faktur"), QStringLiteral("Tanggal"), QStringLiteral("Keterangan"),
                          QStringLiteral("Jumlah"), QStringLiteral("Operator")};
    a.kolomCari = QStringList{QStringLiteral("Faktur"), QStringLiteral("Keterangan"), QStringLiteral("Jumlah"),
                              QStringLiteral("Operator")};
    a.filter = {
        {QStringLiteral("TxtAkunKontakKode"), QStringLiteral("AkunKontak Kode"), QStringLiteral("AkunKontakKode")},
        {QStringLiteral("TxtAkunKasKode"), QStringLiteral("AkunKas Kode"), QStringLiteral("AkunKasKode")},
        {QStringLiteral("TxtOperator"), QStringLiteral("Operator"), QStringLiteral("Operator"), true},
    };
    a.total = {{QStringLiteral("TotalJumlah"), QStringLiteral("Jumlah")}};
    a.buatDialog = [] { return new CdPenerimaanKasInput(); };
    return a;
}

}  // namespace

CdPenerimaanKas::CdPenerimaanKas(QWidget* parent) : LayarTransaksi(aturanPenerimaanKas(), parent)
{
    setObjectName(QStringLiteral("CdPenerimaanKas"));
    TxtAkunKontakKode = Filter.at(0);
    TxtAkunKasKode = Filter.at(1);
    TxtOperator = Filter.at(2);
    l0 = LabelTotal.at(0);
    total0 = NilaiTotal.at(0);
    Muat();
}
