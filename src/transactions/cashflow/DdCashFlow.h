#pragma once
// The cash-flow journal: every journal row, the ones the transaction modules
// write and the manual ones, filtered by date and six columns, with the money
// in and out of the listed rows. Closing the entry dialog does not refill it.

#include "transactions/pattern/LayarTransaksi.h"

class DdCashFlow : public LayarTransaksi {
    Q_OBJECT
public:
    explicit DdCashFlow(QWidget* parent = nullptr);

    void TampilkanPihakKode() { TampilkanFilter(0); }
    void TampilkanPihakNama() { TampilkanFilter(1); }
    void TampilkanKategori() { TampilkanFilter(2); }
    void TampilkanAkunKasKode() { TampilkanFilter(3); }
    void TampilkanArah() { TampilkanFilter(4); }
    void TampilkanOperator() { TampilkanFilter(5); }

    QComboBox* TxtPihakKode = nullptr;
    QComboBox* TxtPihakNama = nullptr;
    QComboBox* TxtKategori = nullptr;
    QComboBox* TxtAkunKasKode = nullptr;
    QComboBox* TxtArah = nullptr;
    QComboBox* TxtOperator = nullptr;
    QLabel* LabelTotalKasMasuk = nullptr;
    QLabel* TotalKasMasuk = nullptr;
    QLabel* LabelTotalKasKeluar = nullptr;
    QLabel* TotalKasKeluar = nullptr;
};

// Registers the module with the shell: its ribbon button "CashFlow" opens the cash-flow journal.
void DaftarModulCashFlow();
