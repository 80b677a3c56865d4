/*
 * Joins a contact group and a cash-account group to the base dialog and keeps direct pointers to
 * their boxes.
 */
#include "transactions/pattern/DialogKontakKas.h"

#include "transactions/pattern/FrameAkunKas.h"
#include "transactions/pattern/FrameAkunKontak.h"

void DialogKontakKas::pasangGrup(FrameAkunKontak* kontak, FrameAkunKas* kas)
{
    FrameAkunKontak_ = kontak;
    FrameAkunKas_ = kas;
    // tambahFrame() takes over the group as a child and reads its columns and previews, so both
    // must be complete by now.
    tambahFrame(FrameAkunKontak_, QStringLiteral("o"));
    tambahFrame(FrameAkunKas_, QStringLiteral("p"));

    TxtAkunKontakKode = FrameAkunKontak_->TxtKode;
    TxtAkunKontakNama = FrameAkunKontak_->kotak(QStringLiteral("Nama"));
    TxtAkunKontakAlamat = FrameAkunKontak_->kotak(QStringLiteral("Alamat"));
    TxtAkunKontakTelpon = FrameAkunKontak_->kotak(QStringLiteral("Telpon"));
    TxtAkunKasKode = FrameAkunKas_->TxtKode;
    TxtAkunKasNama = FrameAkunKas_->TxtNama();
    TxtAkunKasSaldo = FrameAkunKas_->TxtSaldo();
    TxtAkunKasSaldoBaru = FrameAkunKas_->TxtSaldoBaru;
}
