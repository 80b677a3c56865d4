#pragma once
// The editor of the receipts' operator list (table PenerimaanKasOperator).

#include "screens/DaftarKategori.h"

class CdPenerimaanKasKategori : public DaftarKategori {
    Q_OBJECT
public:
    explicit CdPenerimaanKasKategori(QWidget* parent = nullptr);
};
