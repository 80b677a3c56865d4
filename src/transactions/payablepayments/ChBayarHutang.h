#pragma once
// The list of payments made against payables, filtered by date, contact,
// payable and cash account, with the total paid. Opened from the payables
// list's "Bayar" (no ribbon button).

#include "transactions/pattern/LayarBayar.h"

class ChBayarHutang : public LayarBayar {
    Q_OBJECT
public:
    explicit ChBayarHutang(QWidget* parent = nullptr);

    QComboBox* TxtHutangFaktur = nullptr;
    void TampilkanHutangFaktur() { TampilkanTagihanFaktur(); }
};

// Registers the module with the shell: its rights and its table (it has no
// ribbon button).
void DaftarModulBayarHutang();
