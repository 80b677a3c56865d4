#pragma once
// The receipts list: money received into cash accounts, filtered by date,
// contact, cash account and operator, with the total received.

#include "transactions/pattern/LayarTransaksi.h"

class CdPenerimaanKas : public LayarTransaksi {
    Q_OBJECT
public:
    explicit CdPenerimaanKas(QWidget* parent = nullptr);

    void TampilkanAkunKontakKode() { TampilkanFilter(0); }
    void TampilkanAkunKasKode() { TampilkanFilter(1); }
    void TampilkanOperator() { TampilkanFilter(2); }

    QComboBox* TxtAkunKontakKode = nullptr;
    QComboBox* TxtAkunKasKode = nullptr;
    QComboBox* TxtOperator = nullptr;
    QLabel* l0 = nullptr;
    QLabel* total0 = nullptr;
};
