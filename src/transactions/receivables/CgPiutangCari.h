#pragma once
// The picker of the receivable dialog: contacts with their receivable balance
// (mode "o") and cash accounts (mode "p").

#include "transactions/pattern/PickerTransaksi.h"

class CgPiutangCari : public PickerTransaksi {
    Q_OBJECT
public:
    explicit CgPiutangCari(QWidget* pemilik);
};
