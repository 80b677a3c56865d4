#pragma once
// The payables list: debts owed to contacts with their paid and open amounts
// and status, filtered by date, contact, cash account, paid amount, status and
// operator, with three totals; "Bayar" hands the selected debt to its payment.

#include "transactions/pattern/LayarGerakHutang.h"

class CfHutang : public LayarGerakHutang {
    Q_OBJECT
public:
    explicit CfHutang(QWidget* parent = nullptr);
};

// Registers the module with the shell: its ribbon button "Hutang" opens the payables list.
void DaftarModulHutang();
