#pragma once
// The manual journal entry: one CashFlow row typed by hand, its six lookup
// fields chosen from lists of their own. It moves no balance and opens no
// picker. A row that another module's transaction wrote opens too, but its
// "Update" is refused: that row changes with its transaction.

#include "transactions/pattern/DialogTransaksi.h"

class DdCashFlowInput : public DialogTransaksi {
    Q_OBJECT
public:
    explicit DdCashFlowInput(QWidget* parent = nullptr);

    // The twelve fields in the order they are checked and loaded.
    static const QStringList& Isian();

    void TampilkanPihakKode();
    void TampilkanPihakNama();
    void TampilkanKategori();
    void TampilkanAkunKasKode();
    void TampilkanArah();

    QLineEdit* txtKasMasuk = nullptr;
    QLineEdit* txtKasKeluar = nullptr;
    QLabel* UanglblKasMasuk = nullptr;
    QLabel* UanglblKasKeluar = nullptr;
    QComboBox* txtPihakKode = nullptr;
    QComboBox* txtPihakNama = nullptr;
    QComboBox* txtKategori = nullptr;
    QComboBox* txtAkunKasKode = nullptr;
    QLineEdit* txtAkunKasNama = nullptr;
    QComboBox* txtArah = nullptr;
    platform::CandyButton* CmdPihakKode = nullptr;
    platform::CandyButton* CmdPihakNama = nullptr;
    platform::CandyButton* CmdKategori = nullptr;
    platform::CandyButton* CmdAkunKasKode = nullptr;
    platform::CandyButton* CmdArah = nullptr;

protected:
    DataCetak dataCetak() const override;

private:
    QLineEdit* jumlah(const QString& kolom, QLabel*& uang);
    QComboBox* pilihan(const QString& kolom, platform::CandyButton*& tombol);
};
