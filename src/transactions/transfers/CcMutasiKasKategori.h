#pragma once
// The editor of the transfers' operator list (table MutasiKasOperator).

#include "screens/DaftarKategori.h"

class CcMutasiKasKategori : public DaftarKategori {
    Q_OBJECT
public:
    explicit CcMutasiKasKategori(QWidget* parent = nullptr);
};
