#pragma once
// The editor of the disbursements' operator list (table PengeluaranKasOperator).

#include "screens/DaftarKategori.h"

class CePengeluaranKasKategori : public DaftarKategori {
    Q_OBJECT
public:
    explicit CePengeluaranKasKategori(QWidget* parent = nullptr);
};
