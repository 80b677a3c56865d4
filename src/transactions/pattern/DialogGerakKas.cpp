/*
 * Sets up a plain cash movement: the constructor makes the contact and cash-account groups and
 * hands them to pasangGrup(), which binds their boxes to the base dialog.
 */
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
    : DialogKontakKas(modul, nama, parent)
{
    // The module's first effect gives the sign of the cash preview: with -1, a balance of 500 and
    // an amount of 200 preview 300.
    pasangGrup(new FrameAkunKontak(this), new FrameAkunKas(QStringLiteral("AkunKas"), modul.efek.value(0).tanda, this));
    TxtAkunKontakKategori = FrameAkunKontak_->kotak(QStringLiteral("Kategori"));
}
