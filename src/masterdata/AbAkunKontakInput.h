#pragma once
// One contact (`AkunKontak`) added or edited: code, name, telephone, address,
// category, the two balances and the messaging number. The category combo
// offers the entries of `AkunKontakKategori`, kept in the list editor that
// the small button beside it opens.

#include "screens/InputMaster.h"

class QComboBox;
class QPlainTextEdit;
class QToolButton;

class AbAkunKontakInput : public InputMaster {
    Q_OBJECT
public:
    explicit AbAkunKontakInput(LayarDaftar* daftar, bool modeEdit = false, QWidget* parent = nullptr);

    // Fills the eight boxes from the contact with that code (a null field
    // leaves its box empty). Answers false when there is no such contact.
    bool IsiData(const QString& kode);
    // Refills the combo's list from `AkunKontakKategori`, keeping its text;
    // runs when a person enters the combo.
    void TampilkanKategori();
    // Opens the category list editor beside this dialog.
    void BukaKategori();

    QLineEdit* TxtTelpon = nullptr;
    QPlainTextEdit* TxtAlamat = nullptr;
    QComboBox* txtKategori = nullptr;
    QToolButton* CmdKategori = nullptr;
    QLineEdit* TxtSaldoPiutang = nullptr;
    QLineEdit* TxtSaldoHutang = nullptr;
    QLineEdit* TxtWhatsapp = nullptr;

protected:
    QVector<QPair<QString, QString>> nilaiKolom() const override;
};
