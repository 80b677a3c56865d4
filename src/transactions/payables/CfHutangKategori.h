#pragma once
// The editor of the payables' lookup lists: the status list (HutangStatus)
// and the operator list (HutangOperator); its caption is the table it keeps.

#include "screens/DaftarKategori.h"

class CfHutangKategori : public DaftarKategori {
    Q_OBJECT
public:
    explicit CfHutangKategori(const QString& tabel, QWidget* parent = nullptr);
};
