#pragma once
// The editor of the journal entry's six lookup lists (CashFlowPihakKode,
// CashFlowPihakNama, CashFlowKategori, CashFlowAkunKasKode, CashFlowArah,
// CashFlowOperator): one window, on the list its latest button named.

#include "screens/DaftarKategori.h"

class DdCashFlowKategori : public DaftarKategori {
    Q_OBJECT
public:
    DdCashFlowKategori(const QString& tabel, QWidget* parent = nullptr);
};
