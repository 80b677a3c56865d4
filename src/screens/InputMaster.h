#pragma once
// What the two register dialogs share: the code box with its "Auto" and "-"
// (a prefix file beside the program and a counter row), the name box, the two
// save buttons of which the opener shows one, "Keluar", and the save itself.
// A save writes its row in one transaction (an edit that changes the code
// rewrites it there in every row naming it, GantiKode.h); a refused save (an
// empty code or name, a code in use or one the register may not take
// (AlasanKodeTerlarang), a row that is gone or changed since the
// dialog loaded it, a database error) says why and leaves the dialog open.
// Only a stored row shows "Sukses ..." on the list screen, refills it and
// closes the dialog.

#include "core/BarisDimuat.h"

#include <QDialog>
#include <QPair>
#include <QPointer>
#include <QVector>

class LayarDaftar;
class QFormLayout;
class QLineEdit;

namespace platform {
class CandyButton;
}

class InputMaster : public QDialog {
    Q_OBJECT
public:
    ~InputMaster() override;

    bool modeEdit() const { return modeEdit_; }
    void AutoPlus();
    void AutoMin();

    QLineEdit* TxtKode = nullptr;
    QLineEdit* TxtNama = nullptr;
    platform::CandyButton* CmdAutoPlus = nullptr;
    platform::CandyButton* CmdAutoMin = nullptr;
    platform::CandyButton* CmdSimpan = nullptr;
    platform::CandyButton* CmdSimpanEdit = nullptr;
    platform::CandyButton* CmdKeluar = nullptr;

protected:
    // tabel: the table written; kunciKode: the prefix file's and the
    // counter's key; daftar: the list screen whose selected row an edit
    // rewrites and which shows the result.
    InputMaster(const QString& nama, const QString& tabel, const QString& kunciKode, LayarDaftar* daftar,
                bool modeEdit, QWidget* parent);

    // The columns written and their values, `Kode` first.
    virtual QVector<QPair<QString, QString>> nilaiKolom() const = 0;

    // A box where a person types an amount (a balance) for `kolom`: a text
    // in it must be a plain decimal number, stored as such; an empty box
    // stays empty.
    void aturJumlah(const QString& kolom, QLineEdit* kotak);

    // Rows below "Kode" and "Nama" go here; the constructor of the derived
    // dialog calls selesai() after adding them.
    QFormLayout* isian() const { return isian_; }
    void selesai();
    QColor warnaLatar() const;
    // The key the dialog was filled from: used only when the list screen is
    // gone, since an edit rewrites the list's selected row.
    QString kodeAwal_;
    // An edit keeps the row it was filled from (current row of `rs`, the
    // columns read): a save over a row changed since, its balance moved by a
    // transaction included, is refused.
    void catatDimuat(const db::RecordSet& rs) { dimuat_ = BarisDimuat::dari(rs); }

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void kodeOtomatis(const QString& nomor);
    // One step of the code counter into the code box.
    void langkahKode(int langkah);
    void simpan(bool edit);
    void pesan(const QString& teks);
    void lepasUtama();

    QString tabel_;
    QString kunciKode_;
    QPointer<LayarDaftar> daftar_;
    bool modeEdit_ = false;
    bool utamaDilepas_ = false;
    QFormLayout* isian_ = nullptr;
    QVector<QPair<QString, QLineEdit*>> jumlah_;
    BarisDimuat dimuat_;
};
