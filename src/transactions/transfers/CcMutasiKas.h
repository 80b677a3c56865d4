#pragma once
// The transfers list: money moved between cash accounts, filtered by date,
// source account, target account and operator, with the total moved.

#include "transactions/pattern/LayarTransaksi.h"

class CcMutasiKas : public LayarTransaksi {
    Q_OBJECT
public:
    explicit CcMutasiKas(QWidget* parent = nullptr);

    void TampilkanAkunKasAsalKode() { TampilkanFilter(0); }
    void TampilkanAkunKasTujuanKode() { TampilkanFilter(1); }
    void TampilkanOperator() { TampilkanFilter(2); }

    QComboBox* TxtAkunKasAsalKode = nullptr;
    QComboBox* TxtAkunKasTujuanKode = nullptr;
    QComboBox* txtOperator = nullptr;
    QLabel* LabelTotalJumlah = nullptr;
    QLabel* TotalJumlah = nullptr;
};

// Registers the module with the shell: its ribbon button "MutasiKas" opens the transfers list.
void DaftarModulMutasiKas();
