#pragma once
// The picker of the transfer dialog: cash accounts for the source (mode "o")
// and for the target (mode "p").

#include "transactions/pattern/PickerTransaksi.h"

class CcMutasiKasCari : public PickerTransaksi {
    Q_OBJECT
public:
    explicit CcMutasiKasCari(QWidget* pemilik);
};
