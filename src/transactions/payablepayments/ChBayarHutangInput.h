#pragma once
// The entry dialog of a payment against a payable: the payable chosen by its
// number, its contact following it, the cash account paid from. The pattern
// does the work; this class gives it the payments' names and print words.

#include "transactions/pattern/DialogBayar.h"

class ChBayarHutangInput : public DialogBayar {
    Q_OBJECT
public:
    explicit ChBayarHutangInput(QWidget* parent = nullptr);

    QLineEdit* TxtHutangFaktur = nullptr;
    QLineEdit* TxtHutangKode = nullptr;
    QLineEdit* TxtHutangJumlah = nullptr;
    QLineEdit* TxtHutangDibayar = nullptr;
    QLineEdit* TxtHutangSisa = nullptr;
    QLineEdit* TxtHutangStatus = nullptr;
    QLineEdit* TxtHutangDibayarBaru = nullptr;
    QLineEdit* TxtHutangSisaBaru = nullptr;
    QLineEdit* TxtHutangStatusBaru = nullptr;
    QLineEdit* TxtAkunKontakSaldoHutang = nullptr;
    QLineEdit* TxtAkunKontakSaldoHutangBaru = nullptr;
};
