#pragma once
// The list screen of a debt (payables, receivables): the columns Faktur,
// Tanggal, Keterangan, Jumlah, Dibayar, Sisa, Status, Operator, the search
// over them (the date left out), the contact, cash-account, paid-amount,
// status and operator filters (the last three named on the HTML page), the
// totals of the amount, the paid and the open amounts, the whole-table
// workbook without Sisa and Status, and the "Bayar" button that hands the
// selected debt to its payment, shown only with the payment module's add
// right (Bayar<table>A).

#include "transactions/pattern/LayarTransaksi.h"

struct ModulTransaksi;

class LayarGerakHutang : public LayarTransaksi {
    Q_OBJECT
public:
    void TampilkanAkunKontakKode() { TampilkanFilter(0); }
    void TampilkanAkunKasKode() { TampilkanFilter(1); }
    void TampilkanDibayar() { TampilkanFilter(2); }
    void TampilkanStatus() { TampilkanFilter(3); }
    void TampilkanOperator() { TampilkanFilter(4); }

    QComboBox* TxtAkunKontakKode = nullptr;
    QComboBox* TxtAkunKasKode = nullptr;
    QComboBox* txtDibayar = nullptr;
    QComboBox* txtStatus = nullptr;
    QComboBox* txtOperator = nullptr;
    QLabel* LabelTotalJumlah = nullptr;
    QLabel* LabelTotalDibayar = nullptr;
    QLabel* LabelTotalSisa = nullptr;
    QLabel* TotalJumlah = nullptr;
    QLabel* TotalDibayar = nullptr;
    QLabel* TotalSisa = nullptr;
    platform::CandyButton* CmdBayar = nullptr;

Q_SIGNALS:
    // "Bayar" was clicked: the selected row's number, empty with none.
    void bayarDiklik(const QString& faktur);

protected:
    // The module's constructor then calls Muat(). awalanFilter: how the
    // paid-amount, status and operator combos' names begin ("txt" gives
    // txtDibayar, "Txt" TxtDibayar).
    LayarGerakHutang(const ModulTransaksi& modul, const QString& teksTambah,
                     std::function<DialogTransaksi*()> buatDialog, QWidget* parent,
                     const QString& awalanFilter = QStringLiteral("txt"));
};
