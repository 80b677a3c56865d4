#pragma once
// The picker of an entry dialog: lists a whole table (contacts, cash accounts,
// debts), narrows the list by a search text, and writes the chosen row's key
// into the dialog's box for that mode: first the empty text, then the key, so
// the box's lookup always runs. One picker serves every mode of its dialog;
// `strAbjad` chooses the mode and the title names the table listed.
//
// Shown as a tool window owned by its dialog: it stays in front of the dialog,
// both stay usable, and it is deleted when closed, so each opening starts from
// its design state.

#include <QDialog>
#include <QPair>
#include <QPointer>
#include <QVector>

class IsiBertahap;
class QLabel;
class QLineEdit;

namespace platform {
class CandyButton;
class StripedList;
}  // namespace platform

class PickerTransaksi : public QDialog {
    Q_OBJECT
public:
    struct Mode {
        QString abjad;                       // "o", "p", ...
        QString tabel;                       // the table listed, shown as title
        QVector<QPair<QString, int>> kolom;  // columns and widths in twips; the key first
        QPointer<QLineEdit> tujuan;          // the dialog's box that receives the key
    };

    // nama: the window's name ("CdPenerimaanKasCari"); pemilik: the dialog.
    PickerTransaksi(const QString& nama, QWidget* pemilik);

    void tambahMode(const Mode& mode);

    // The opener's steps: mode, title, headers, show beside the owner, fill.
    void buka(const QString& abjad);

    // The mode letter; every test of it is made lower-cased.
    QString strAbjad;

    // The mode's column headers, "No" first; the columns of another mode go.
    void Header();
    // The whole table: its first rows at once, the rest read behind them.
    void IsiLV1();
    // The rows whose joined columns hold the search text.
    void LakukanPencarian();
    // Whether rows are still read behind those listed (all of them, when
    // their first walk was cut short): the list is whole once it is not.
    bool sedangMengisi() const;
    // Writes the selected row's key into the dialog's box and closes.
    void Pilih();

    platform::StripedList* LV1 = nullptr;
    QLineEdit* TxtCari = nullptr;
    QLabel* LblCari = nullptr;
    platform::CandyButton* CmdPilih = nullptr;
    platform::CandyButton* CmdKeluar = nullptr;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* obj, QEvent* event) override;

private:
    const Mode* modeAktif() const;
    void isi(const QString& cari, bool mencari);

    QVector<Mode> mode_;
    // A big table lists its first rows at once and the rest behind them.
    IsiBertahap* isi_ = nullptr;
};
