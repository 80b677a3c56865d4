#include "transactions/pattern/DialogGerakKas.h"

#include "transactions/pattern/FrameAkunKas.h"
#include "transactions/pattern/FrameAkunKontak.h"

#include <QLineEdit>

const QStringList& DialogGerakKas::IsianLengkap()
{
    static const QStringList kolom = {
        QStringLiteral("Faktur"),           QStringLiteral("Tanggal"),          QStringLiteral("Keterangan"),
        QStringLiteral("Jumlah"),           QStringLiteral("AkunKontakKode"),   QStringLiteral("AkunKontakNama"),
        QStringLiteral("AkunKontakAlamat"), QStringLiteral("AkunKontakTelpon"), QStringLiteral("AkunKontakKategori"),
        QStringLiteral("AkunKasKode"),      QStringLiteral("AkunKasNama"),      QStringLiteral("AkunKasSaldo")};
    return kolom;
}

DialogGerakKas::DialogGerakKas(const ModulTransaksi& modul, const QString& nama, QWidget* parent)
    : DialogTransaksi(modul, nama, parent)
{
    FrameAkunKontak_ = new FrameAkunKontak(this);
    FrameAkunKas_ = new FrameAkunKas(QStringLiteral("AkunKas"), modul.efek.value(0).tanda, this);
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
}
