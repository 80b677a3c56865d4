#pragma once
// One cash account (`AkunKas`: code, name, balance) added or edited.

#include "screens/InputMaster.h"

class AaAkunKasInput : public InputMaster {
    Q_OBJECT
public:
    // The list screen whose row an edit rewrites and which shows the result.
    explicit AaAkunKasInput(LayarDaftar* daftar, bool modeEdit = false, QWidget* parent = nullptr);

    // Fills the boxes from the account with that code (a null field leaves
    // its box empty). Answers false when there is no such account.
    bool IsiData(const QString& kode);

    QLineEdit* TxtSaldo = nullptr;

protected:
    QVector<QPair<QString, QString>> nilaiKolom() const override;
};
