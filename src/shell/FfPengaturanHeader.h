#pragma once
// The heading and footer editor: the three heading lines and three footer
// lines of prints and exports, kept in the settings row "Header". The
// settings screen fills the boxes from the globals and shows it modeless;
// the main window stays usable.

#include <QDialog>

class QLineEdit;

namespace platform {
class CandyButton;
}

class FfPengaturanHeader : public QDialog {
    Q_OBJECT
public:
    explicit FfPengaturanHeader(QWidget* parent = nullptr);

    // Puts HeaderNilai01..03 and 11..13 into the six boxes.
    void IsiDariGlobal();

Q_SIGNALS:
    // The row was stored and the globals reloaded: a heading preview shows
    // the new lines.
    void Tersimpan();

private:
    void simpan();

    QLineEdit* TxtHeader01 = nullptr;
    QLineEdit* TxtHeader02 = nullptr;
    QLineEdit* TxtHeader03 = nullptr;
    QLineEdit* TxtHeader11 = nullptr;
    QLineEdit* TxtHeader12 = nullptr;
    QLineEdit* TxtHeader13 = nullptr;
    platform::CandyButton* CmdSimpanEdit = nullptr;
    platform::CandyButton* CmdKeluar = nullptr;
};
