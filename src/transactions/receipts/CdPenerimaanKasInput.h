#pragma once
// The entry dialog of a cash receipt: money received into a cash account from
// a contact. The pattern does the work; this class gives it the receipts'
// checks and print words.

#include "transactions/pattern/DialogGerakKas.h"

class CdPenerimaanKasInput : public DialogGerakKas {
    Q_OBJECT
public:
    explicit CdPenerimaanKasInput(QWidget* parent = nullptr);
};
