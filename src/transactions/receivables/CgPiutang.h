#pragma once
// The receivables list: money lent to contacts with what has been collected,
// what is open and the status, filtered by date, contact, cash account,
// collected amount, status and operator, with three totals; "Bayar" hands the
// selected receivable to its collection.

#include "transactions/pattern/LayarGerakHutang.h"

class CgPiutang : public LayarGerakHutang {
    Q_OBJECT
public:
    explicit CgPiutang(QWidget* parent = nullptr);

    // The collected-amount, status and operator filters under their own names.
    QComboBox* const TxtDibayar;
    QComboBox* const TxtStatus;
    QComboBox* const TxtOperator;
};

// Registers the module with the shell: its ribbon button "Piutang" opens the receivables list.
void DaftarModulPiutang();
