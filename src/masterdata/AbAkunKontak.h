#pragma once
// The register of contacts, narrowed to one category by `txtKategori`
// ("SEMUA" in any capitals shows every contact).

#include "screens/LayarDaftar.h"

class QComboBox;
class QLabel;

class AbAkunKontak : public LayarDaftar {
    Q_OBJECT
public:
    explicit AbAkunKontak(QWidget* parent = nullptr);

    // Offers "SEMUA" and every category the contacts hold; the text becomes
    // "SEMUA" again. Runs when a person enters the combo.
    void TampilkanKategori();
    // True while the combo's text is not "semua" (trimmed, in any capitals).
    bool filterAktif() const;

    QLabel* lblKategori = nullptr;
    QComboBox* txtKategori = nullptr;

protected:
    QString syaratIsi(QVariantList& nilai) const override;
    QStringList barisTanggalHTML() const override;
    QDialog* BuatInput(const QString& kode) override;
    void bukaImport() override;
};

// Registers the module with the shell: its ribbon button "AkunKontak" opens the contacts register.
void DaftarModulAkunKontak();
