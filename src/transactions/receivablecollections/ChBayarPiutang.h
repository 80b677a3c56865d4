#pragma once
// The list of collections of receivables, filtered by date, contact,
// receivable and cash account, with the total collected. Opened only from the
// receivables list's "Bayar" (no ribbon button).

#include "transactions/pattern/LayarBayar.h"

class ChBayarPiutang : public LayarBayar {
    Q_OBJECT
public:
    explicit ChBayarPiutang(QWidget* parent = nullptr);

    QComboBox*& TxtPiutangFaktur = TxtTagihanFaktur;
    void TampilkanPiutangFaktur() { TampilkanTagihanFaktur(); }
};

// Registers the module with the shell: its rights and its table (it has no
// ribbon button).
void DaftarModulBayarPiutang();
