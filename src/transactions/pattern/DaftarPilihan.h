#pragma once
// The lookup lists of an entry dialog. The "..." of each group opens the
// dialog's picker in that group's mode; a picker still open is used again.
// The button beside a lookup combo opens the editor of the combo's list: one
// editor at a time, so one open on another list closes first. A lookup
// combo's items are the distinct codes of its table, read again each time a
// person enters it.

#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QVector>

class DaftarKategori;
class FrameAkun;
class PickerTransaksi;
class QComboBox;
class QWidget;

namespace platform {
class CandyButton;
}

class DaftarPilihan : public QObject {
public:
    // The picker and every list editor of the dialog `jendela` are the shared
    // screens under the window names `namaPicker` and `namaEditor`; an editor
    // shows beside `jendela`.
    DaftarPilihan(const QString& namaPicker, const QString& namaEditor, QWidget* jendela);

    // The group's "..." opens the picker in mode `abjad`; an empty `abjad`
    // gives the picker no mode for the group.
    void tambahMode(FrameAkun* frame, const QString& abjad);
    // A lookup combo on `tabel` with the button that opens its editor; the
    // button's tip names the list `nama`.
    void tambahDaftar(QComboBox* kotak, platform::CandyButton* tombol, const QString& tabel, const QString& nama);

    void bukaPicker(const QString& abjad);
    void bukaEditor(const QString& tabel);
    // The picker and the editor while they are open.
    PickerTransaksi* picker() const { return picker_.data(); }
    DaftarKategori* editor() const { return editor_.data(); }

    // The editor buttons are locked with the inputs; "Baru" leaves them so.
    void kunciTombol();
    // The picker and the editor close with their dialog.
    void tutup();

    // Fills a lookup combo from its table, keeping its text.
    static void isi(QComboBox* kotak, const QString& tabel);

private:
    QWidget* jendela_;
    QString namaPicker_;
    QString namaEditor_;
    QVector<QPair<FrameAkun*, QString>> mode_;
    QVector<platform::CandyButton*> tombol_;
    QPointer<PickerTransaksi> picker_;
    QPointer<DaftarKategori> editor_;
};
