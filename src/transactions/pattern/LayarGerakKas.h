#pragma once
// The list screen of a plain cash movement (receipts, disbursements): the
// columns Faktur, Tanggal, Keterangan, Jumlah, Operator, the search over
// them, the contact, cash-account and operator filters and the amount's total.
// A module gives its description, the add command's caption and its dialog.

#include "transactions/pattern/LayarTransaksi.h"

struct ModulTransaksi;

// The list of a cash transaction (receipts, disbursements, transfers): the
// columns Faktur, Tanggal, Keterangan, Jumlah, Operator, the search over all
// of them but the date, the total of Jumlah, and the module's filters.
AturanTransaksi AturanDaftarKas(const ModulTransaksi& modul, const QString& teksTambah,
                                QVector<FilterTransaksi> filter, std::function<DialogTransaksi*()> buatDialog);

class LayarGerakKas : public LayarTransaksi {
    Q_OBJECT
public:
    void TampilkanAkunKontakKode() { TampilkanFilter(0); }
    void TampilkanAkunKasKode() { TampilkanFilter(1); }
    void TampilkanOperator() { TampilkanFilter(2); }

    QComboBox* TxtAkunKontakKode = nullptr;
    QComboBox* TxtAkunKasKode = nullptr;
    QComboBox* TxtOperator = nullptr;
    QLabel* LabelTotalJumlah = nullptr;
    QLabel* TotalJumlah = nullptr;

protected:
    // The module's constructor then calls Muat() (the load names the screen
    // after its class).
    LayarGerakKas(const ModulTransaksi& modul, const QString& teksTambah, std::function<DialogTransaksi*()> buatDialog,
                  QWidget* parent);
};
