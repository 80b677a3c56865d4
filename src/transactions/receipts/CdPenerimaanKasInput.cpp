#include "transactions/receipts/CdPenerimaanKasInput.h"

#include "transactions/pattern/FrameAkunKas.h"
#include "transactions/pattern/FrameAkunKontak.h"
#include "transactions/receipts/CdPenerimaanKasCari.h"
#include "transactions/receipts/CdPenerimaanKasKategori.h"
#include "transactions/receipts/ModulPenerimaanKas.h"

#include <QLineEdit>

CdPenerimaanKasInput::CdPenerimaanKasInput(QWidget* parent)
    : DialogTransaksi(ModulPenerimaanKas(), QStringLiteral("CdPenerimaanKasInput"), parent)
{
    FrameAkunKontak_ = new FrameAkunKontak(this);
    FrameAkunKas_ = new FrameAkunKas(QStringLiteral("AkunKas"), +1, this);
    tambahFrame(FrameAkunKontak_, QStringLiteral("o"));
    tambahFrame(FrameAkunKas_, QStringLiteral("p"));

    TxtAkunKontakKode = FrameAkunKontak_->TxtKode;
    TxtAkunKontakNama = FrameAkunKontak_->kotak(QStringLiteral("Nama"));
    TxtAkunKontakAlamat = FrameAkunKontak_->kotak(QStringLiteral("Alamat"));
    TxtAkunKontakTelpon = FrameAkunKontak_->kotak(QStringLiteral("Telpon"));
    TxtAkunKontakKategori = FrameAkunKontak_->kotak(QStringLiteral("Kategori"));
    TxtAkunKasKode = FrameAkunKas_->TxtKode;
    TxtAkunKasNama = FrameAkunKas_->TxtNama();
    TxtAkunKasSaldo = FrameAkunKas_->TxtSaldo();
    TxtAkunKasSaldoBaru = FrameAkunKas_->TxtSaldoBaru;

    aturPeriksa({QStringLiteral("Faktur"), QStringLiteral("Tanggal"), QStringLiteral("Keterangan"),
                 QStringLiteral("Jumlah"), QStringLiteral("AkunKontakKode"), QStringLiteral("AkunKontakNama"),
                 QStringLiteral("AkunKasKode"), QStringLiteral("AkunKasNama")},
                {QStringLiteral("Faktur"), QStringLiteral("Tanggal"), QStringLiteral("Keterangan"),
                 QStringLiteral("Jumlah"), QStringLiteral("AkunKontakKode"), QStringLiteral("AkunKontakNama"),
                 QStringLiteral("AkunKontakAlamat"), QStringLiteral("AkunKontakTelpon"),
                 QStringLiteral("AkunKontakKategori"), QStringLiteral("AkunKasKode"), QStringLiteral("AkunKasNama"),
                 QStringLiteral("AkunKasSaldo")});
    aturCetak(QStringLiteral("KUITANSI PENERIMAAN KAS"), QStringLiteral("PenerimaanKas"));
    selesai();
}

PickerTransaksi* CdPenerimaanKasInput::buatPicker() { return new CdPenerimaanKasCari(this); }

DaftarKategori* CdPenerimaanKasInput::buatEditorOperator() { return new CdPenerimaanKasKategori(this); }
