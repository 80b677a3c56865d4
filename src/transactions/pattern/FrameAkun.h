#pragma once
// A captioned group of boxes that shows one stored row found by its code: the
// code box with its "..." button, and boxes filled from the row's columns on
// every change of the code. A balance box can carry a preview box beside it
// ("Saldo Baru") that the entry dialog recomputes from the amount.
//
// Box names follow the row's columns: with the name part "AkunKasAsal" the code
// box is TxtAkunKasAsalKode, the balance box TxtAkunKasAsalSaldo and its
// preview TxtAkunKasAsalSaldoBaru; the transaction row's columns are the same
// names without "Txt" (AkunKasAsalKode, AkunKasAsalSaldo). The code box is
// named after the key column: a debt's group ("Hutang", key "Faktur") has
// TxtHutangFaktur.

#include "platform/ui/JcFrame.h"

#include <QPair>
#include <QString>
#include <QVector>

class QGridLayout;
class QLineEdit;

namespace platform {
class CandyButton;
}

class FrameAkun : public platform::JcFrame {
    Q_OBJECT
public:
    // One box filled by the lookup from the stored row's column `kolom`.
    struct Isian {
        QString kolom;
        QString label;            // shown at the box's left; empty: no label
        bool hanyaBaca = false;   // a balance: the save reads it from the database
        bool angka = false;       // shown as plain decimal text of its lenient reading
    };
    // One preview: the box of `kolom` plus `tanda` times the amount.
    struct Pratinjau {
        QLineEdit* dari = nullptr;
        QLineEdit* ke = nullptr;
        int tanda = 1;
    };

    // bagian: the name part of the boxes ("AkunKontak", "AkunKasTujuan");
    // tabel, kolomKunci: the stored rows looked up ("AkunKas", "Kode");
    // kolomPicker: the picker's columns for this table with their widths in
    // twips, the key first.
    FrameAkun(const QString& bagian, const QString& tabel, const QString& kolomKunci, const QVector<Isian>& isian,
              const QVector<QPair<QString, int>>& kolomPicker, QWidget* parent = nullptr);

    const QString& bagian() const { return bagian_; }
    const QString& tabel() const { return tabel_; }
    const QVector<QPair<QString, int>>& kolomPicker() const { return kolomPicker_; }

    // Adds the read-only preview box "Txt" + bagian + kolom + "Baru" under
    // that box, labelled `label`: box + tanda x amount.
    QLineEdit* tambahPratinjau(const QString& kolom, const QString& label, int tanda);
    const QVector<Pratinjau>& pratinjau() const { return pratinjau_; }

    // A box outside the group (another group's) that the lookup also fills
    // from the found row's column `kolom`, after the group's own boxes: a
    // debt brings its contact's code and name.
    void tambahIsianLuar(const QString& kolom, QLineEdit* kotak);

    // A hidden mirror of the code box that the lookup reads (a debt's
    // TxtHutangKode): every change of the code box is copied into it, and the
    // lookup runs on it.
    QLineEdit* tambahCermin(const QString& nama);

    // The transaction row's columns this group fills, each with its box, in
    // order: the code first, then the looked-up boxes (previews are not stored).
    QVector<QPair<QString, QLineEdit*>> kolomBaris() const;
    // The box of a looked-up column ("Saldo"), or nullptr.
    QLineEdit* kotak(const QString& kolom) const;

    // Fills the boxes from the stored row whose key is the code box's text
    // without blanks around it; no such row empties them. Runs on every change
    // of the code.
    void Tampilkan();

    QLineEdit* TxtKode = nullptr;
    platform::CandyButton* CmdCari = nullptr;

Q_SIGNALS:
    void cariDiklik();
    // After a lookup has written the boxes.
    void ditampilkan();

private:
    QString bagian_;
    QString tabel_;
    QString kolomKunci_;
    QVector<Isian> isian_;
    QVector<QLineEdit*> kotak_;
    QVector<QPair<QString, int>> kolomPicker_;
    QVector<Pratinjau> pratinjau_;
    QVector<QPair<QString, QLineEdit*>> isianLuar_;
    QLineEdit* cermin_ = nullptr;
    QGridLayout* grid_ = nullptr;
};
