#pragma once
// The entry dialog of a plain cash movement (receipts, disbursements): the
// contact group ("..." in mode "o") and the cash-account group ("..." in mode
// "p") whose "Saldo Baru" previews the balance moved in the module's
// direction. A module adds its checks and print words and calls selesai().

#include "transactions/pattern/DialogKontakKas.h"

class DialogGerakKas : public DialogKontakKas {
    Q_OBJECT
public:
    // The twelve boxes of a full check, in the order they are tested.
    static const QStringList& IsianLengkap();

    QLineEdit* TxtAkunKontakKategori = nullptr;

protected:
    // The preview moves the balance as the module's save does.
    DialogGerakKas(const ModulTransaksi& modul, const QString& nama, QWidget* parent);
};
