#pragma once
// The editor of the receivables' lookup lists (PiutangStatus, PiutangOperator).
// The receivable dialog keeps its status and operator rows hidden, so no
// button of it opens this editor; it is the one the dialog would use.

#include "screens/DaftarKategori.h"

class CgPiutangKategori : public DaftarKategori {
    Q_OBJECT
public:
    explicit CgPiutangKategori(const QString& tabel, QWidget* parent = nullptr);
};
