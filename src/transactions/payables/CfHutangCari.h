#pragma once
// The picker of the payable dialog: contacts with their payable balance (mode
// "o") and cash accounts (mode "p").

#include "transactions/pattern/PickerTransaksi.h"

class CfHutangCari : public PickerTransaksi {
    Q_OBJECT
public:
    explicit CfHutangCari(QWidget* pemilik);
};
