#pragma once
// The receipts list: money received into cash accounts, filtered by date,
// contact, cash account and operator, with the total received.

#include "transactions/pattern/LayarGerakKas.h"

class CdPenerimaanKas : public LayarGerakKas {
    Q_OBJECT
public:
    explicit CdPenerimaanKas(QWidget* parent = nullptr);
};

// Registers the module with the shell: its ribbon button "PenerimaanKas" opens the receipts list.
void DaftarModulPenerimaanKas();
