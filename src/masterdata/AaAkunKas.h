#pragma once
// The register of cash accounts: code, name and balance.

#include "screens/LayarDaftar.h"

class AaAkunKas : public LayarDaftar {
    Q_OBJECT
public:
    explicit AaAkunKas(QWidget* parent = nullptr);

protected:
    QDialog* BuatInput(const QString& kode) override;
    void bukaImport() override;
};

// Registers the module with the shell: its ribbon button "AkunKas" opens the cash accounts register.
void DaftarModulAkunKas();
