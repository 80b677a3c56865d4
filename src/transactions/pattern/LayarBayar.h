#pragma once
// The list screen of payments against debts: the columns Faktur, Tanggal,
// Keterangan, Jumlah, the search over the number, description and amount,
// the contact, debt-number and cash-account filters and the amount's total.
// A module gives its description, the add command's caption and its dialog.

#include "transactions/pattern/LayarTransaksi.h"

struct ModulTransaksi;

class LayarBayar : public LayarTransaksi {
    Q_OBJECT
public:
    void TampilkanAkunKontakKode() { TampilkanFilter(0); }
    void TampilkanTagihanFaktur() { TampilkanFilter(1); }
    void TampilkanAkunKasKode() { TampilkanFilter(2); }

    QComboBox* TxtAkunKontakKode = nullptr;
    // TxtHutangFaktur / TxtPiutangFaktur.
    QComboBox* TxtTagihanFaktur = nullptr;
    QComboBox* TxtAkunKasKode = nullptr;
    QLabel* LabelTotalJumlah = nullptr;
    QLabel* TotalJumlah = nullptr;

protected:
    // jenis: the debt table ("Hutang"). The module's constructor then calls Muat().
    LayarBayar(const ModulTransaksi& modul, const QString& jenis, const QString& teksTambah,
               std::function<DialogTransaksi*()> buatDialog, QWidget* parent);
};
