#pragma once
// The entry dialog of a cash transfer: a source and a target cash account,
// each found by its code with its balance before and after the transfer. The
// pattern does the work; this class gives it the two account groups, the
// transfers' checks and their printed receipts.

#include "transactions/pattern/DialogTransaksi.h"

class FrameAkunKas;

class CcMutasiKasInput : public DialogTransaksi {
    Q_OBJECT
public:
    explicit CcMutasiKasInput(QWidget* parent = nullptr);

    FrameAkunKas* FrameAkunKasAsal = nullptr;
    FrameAkunKas* FrameAkunKasTujuan = nullptr;

    QLineEdit* TxtAkunKasAsalKode = nullptr;
    QLineEdit* TxtAkunKasAsalNama = nullptr;
    QLineEdit* TxtAkunKasAsalSaldo = nullptr;
    QLineEdit* TxtAkunKasAsalSaldoBaru = nullptr;
    QLineEdit* TxtAkunKasTujuanKode = nullptr;
    QLineEdit* TxtAkunKasTujuanNama = nullptr;
    QLineEdit* TxtAkunKasTujuanSaldo = nullptr;
    QLineEdit* TxtAkunKasTujuanSaldoBaru = nullptr;
    // The amount as money (the pattern's UanglblJumlah under this dialog's name).
    QLabel* UangJumlah = nullptr;

protected:
    DataCetak dataCetak() const override;
};
