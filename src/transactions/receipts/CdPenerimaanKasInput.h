#pragma once
// The entry dialog of a cash receipt: money received into a cash account from
// a contact. The pattern does the work; this class gives it the receipts'
// groups, checks and print words.

#include "transactions/pattern/DialogTransaksi.h"

class FrameAkunKas;
class FrameAkunKontak;
class QLineEdit;

class CdPenerimaanKasInput : public DialogTransaksi {
    Q_OBJECT
public:
    explicit CdPenerimaanKasInput(QWidget* parent = nullptr);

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
    PickerTransaksi* buatPicker() override;
    DaftarKategori* buatEditorOperator() override;
};
