#pragma once
// The picker of the receipt dialog: contacts (mode "o") and cash accounts
// (mode "p").

#include "transactions/pattern/PickerTransaksi.h"

class CdPenerimaanKasCari : public PickerTransaksi {
    Q_OBJECT
public:
    explicit CdPenerimaanKasCari(QWidget* pemilik);
};
