#pragma once
// The picker of the collection dialog: receivables (mode "p", paid ones too)
// and cash accounts (mode "q").

#include "transactions/pattern/PickerTransaksi.h"

class ChBayarPiutangCari : public PickerTransaksi {
    Q_OBJECT
public:
    explicit ChBayarPiutangCari(QWidget* pemilik);
};
