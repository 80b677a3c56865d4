#pragma once
// The entry dialog of a plain cash movement (receipts, disbursements): the
// contact group ("..." in mode "o") and the cash-account group ("..." in mode
// "p") whose "Saldo Baru" previews the balance moved in the module's
// direction. A module adds its checks and print words and calls selesai().

#include "transactions/pattern/DialogTransaksi.h"

class FrameAkunKas;
class FrameAkunKontak;

class DialogGerakKas : public DialogTransaksi {
    Q_OBJECT
public:
    // The twelve boxes of a full check, in the order they are tested.
    static const QStringList& IsianLengkap();

    FrameAkunKontak* FrameAkunKontak_ = nullptr;
    FrameAkunKas* FrameAkunKas_ = nullptr;

    QLineEdit* TxtAkunKontakKode = nullptr;
    QLineEdit* TxtAkunKontakNama = nullptr;
    QLineEdit* TxtAkunKontakAlamat = nullptr;
    QLineEdit* TxtAkunKontakTelpon = nullptr;
    QLineEdit* TxtAkunKontakKategori = nullptr;
    QLineEdit* TxtAkunKasKode = nullptr;
    QLineEdit* TxtAkunKasNama = nullptr;
    QLineEdit* TxtAkunKasSaldo = nullptr;
    QLineEdit* TxtAkunKasSaldoBaru = nullptr;

protected:
    // The preview moves the balance as the module's save does.
    DialogGerakKas(const ModulTransaksi& modul, const QString& nama, QWidget* parent);
};
