#pragma once
// The picker of the disbursement dialog: contacts (mode "o") and cash
// accounts (mode "p").

#include "transactions/pattern/PickerTransaksi.h"

class CePengeluaranKasCari : public PickerTransaksi {
    Q_OBJECT
public:
    explicit CePengeluaranKasCari(QWidget* pemilik);
};
