#pragma once
// The disbursements list: money paid out of cash accounts, filtered by date,
// contact, cash account and operator, with the total paid.

#include "transactions/pattern/LayarGerakKas.h"

class CePengeluaranKas : public LayarGerakKas {
    Q_OBJECT
public:
    explicit CePengeluaranKas(QWidget* parent = nullptr);
};

// Registers the module with the shell: its ribbon button "PengeluaranKas" opens the disbursements list.
void DaftarModulPengeluaranKas();
