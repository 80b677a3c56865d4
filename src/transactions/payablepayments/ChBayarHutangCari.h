#pragma once
// The picker of the payment dialog: payables (mode "p") and cash accounts
// (mode "q").

#include "transactions/pattern/PickerTransaksi.h"

class ChBayarHutangCari : public PickerTransaksi {
    Q_OBJECT
public:
    explicit ChBayarHutangCari(QWidget* pemilik);
};
