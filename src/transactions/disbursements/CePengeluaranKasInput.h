#pragma once
// The entry dialog of a cash disbursement: money paid out of a cash account
// to a contact. The pattern does the work; this class gives it the
// disbursements' checks, print words and look.

#include "transactions/pattern/DialogGerakKas.h"

class CePengeluaranKasInput : public DialogGerakKas {
    Q_OBJECT
public:
    explicit CePengeluaranKasInput(QWidget* parent = nullptr);
};
