#include "transactions/transfers/CcMutasiKasInput.h"

#include "core/Global.h"
#include "core/Teks.h"
#include "core/Tanggal.h"
#include "transactions/pattern/FrameAkunKas.h"
#include "transactions/transfers/ModulMutasiKas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kKata = QStringLiteral("MutasiKas");

}  // namespace

CcMutasiKasInput::CcMutasiKasInput(QWidget* parent)
    : DialogTransaksi(ModulMutasiKas(), QStringLiteral("CcMutasiKasInput"), parent)
{
    const ModulTransaksi& modul = ModulMutasiKas();
    // Each preview moves its balance as the save does: the source down, the target up.
    FrameAkunKasAsal = new FrameAkunKas(QStringLiteral("AkunKasAsal"), modul.efek.at(0).tanda, this,
                                        QStringLiteral("Saldo Lama"));
    FrameAkunKasTujuan = new FrameAkunKas(QStringLiteral("AkunKasTujuan"), modul.efek.at(1).tanda, this,
                                          QStringLiteral("Saldo Lama"));
    tambahFrame(FrameAkunKasAsal, QStringLiteral("o"));
    tambahFrame(FrameAkunKasTujuan, QStringLiteral("p"));

    TxtAkunKasAsalKode = FrameAkunKasAsal->TxtKode;
    TxtAkunKasAsalNama = FrameAkunKasAsal->TxtNama();
    TxtAkunKasAsalSaldo = FrameAkunKasAsal->TxtSaldo();
    TxtAkunKasAsalSaldoBaru = FrameAkunKasAsal->TxtSaldoBaru;
    TxtAkunKasTujuanKode = FrameAkunKasTujuan->TxtKode;
    TxtAkunKasTujuanNama = FrameAkunKasTujuan->TxtNama();
    TxtAkunKasTujuanSaldo = FrameAkunKasTujuan->TxtSaldo();
    TxtAkunKasTujuanSaldoBaru = FrameAkunKasTujuan->TxtSaldoBaru;
    UangJumlah = UanglblJumlah;
    UangJumlah->setObjectName(QStringLiteral("UangJumlah"));

    // The operator list is there (the narrow receipt prints its text) but
    // not offered.
    sembunyikanOperator();
    aturPeriksa({QStringLiteral("Faktur"), QStringLiteral("Tanggal"), QStringLiteral("Keterangan"),
                 QStringLiteral("Jumlah"), QStringLiteral("AkunKasAsalKode"), QStringLiteral("AkunKasAsalNama"),
                 QStringLiteral("AkunKasTujuanKode"), QStringLiteral("AkunKasTujuanNama")},
                {QStringLiteral("Faktur"), QStringLiteral("Tanggal"), QStringLiteral("Keterangan"),
                 QStringLiteral("Jumlah"), QStringLiteral("AkunKasAsalKode"), QStringLiteral("AkunKasAsalNama"),
                 QStringLiteral("AkunKasAsalSaldo"), QStringLiteral("AkunKasTujuanKode"),
                 QStringLiteral("AkunKasTujuanNama"), QStringLiteral("AkunKasTujuanSaldo")});
    // The full receipt opens as the narrow one does: five blanks, then the word.
    aturCetak(QStringLiteral("     "), kKata);
    selesai();
}

DataCetak CcMutasiKasInput::dataCetak() const
{
    const Kuitansi k = kuitansiDasar();
    // The narrow receipt is a plain receipt's with the two accounts as its blocks.
    DataCetak data = DataKuitansi(k, TxtCetak->currentText(), TxtFontSize->currentText());
    data.blok = {BlokAkun(QStringLiteral("AkunKasAsal:"), TxtAkunKasAsalKode->text(), TxtAkunKasAsalNama->text()),
                 BlokAkun(QStringLiteral("AkunKasTujuan:"), TxtAkunKasTujuanKode->text(),
                          TxtAkunKasTujuanNama->text())};

    // The full receipt: the same fields, the date with its day name and the
    // logged-in user, then each account with its balances.
    data.garisJudul = false;
    data.baris = {
        BarisTeks(k.kata),
        BarisIsian(QStringLiteral("Faktur"), k.faktur),
        BarisIsian(QStringLiteral("Tanggal"), HariTanggal(k.tanggal)),
        BarisIsian(QStringLiteral("Keterangan"), k.keterangan),
        BarisIsian(QStringLiteral("Jumlah"), k.jumlah),
        BarisIsian(QStringLiteral("Operator"), NamaUser),
        BarisGaris(),
    };
    const auto saldo = [](const QLineEdit* lama, const QLineEdit* baru) {
        return QStringLiteral("SaldoLama: ") + lama->text() + QStringLiteral("   SaldoBaru: ") + baru->text();
    };
    data.blokPenuh = {{data.blok.at(0), saldo(TxtAkunKasAsalSaldo, TxtAkunKasAsalSaldoBaru)},
                      {data.blok.at(1), saldo(TxtAkunKasTujuanSaldo, TxtAkunKasTujuanSaldoBaru)}};
    return data;
}
