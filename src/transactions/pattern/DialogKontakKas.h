#pragma once
// An entry dialog with a contact group ("..." in picker mode "o") and a
// cash-account group (mode "p"): the plain cash movements and the debts.

#include "transactions/pattern/DialogTransaksi.h"

class FrameAkunKas;
class FrameAkunKontak;

class DialogKontakKas : public DialogTransaksi {
    Q_OBJECT
public:
    FrameAkunKontak* FrameAkunKontak_ = nullptr;
    FrameAkunKas* FrameAkunKas_ = nullptr;

    QLineEdit* TxtAkunKontakKode = nullptr;
    QLineEdit* TxtAkunKontakNama = nullptr;
    QLineEdit* TxtAkunKontakAlamat = nullptr;
    QLineEdit* TxtAkunKontakTelpon = nullptr;
    QLineEdit* TxtAkunKasKode = nullptr;
    QLineEdit* TxtAkunKasNama = nullptr;
    QLineEdit* TxtAkunKasSaldo = nullptr;
    QLineEdit* TxtAkunKasSaldoBaru = nullptr;

protected:
    using DialogTransaksi::DialogTransaksi;

    // Adds the two groups, made by the module's dialog, and takes their boxes.
    void pasangGrup(FrameAkunKontak* kontak, FrameAkunKas* kas);
};
