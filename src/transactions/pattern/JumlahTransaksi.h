#pragma once
// The amount of a transaction as its dialog shows it: the amount box
// (txtJumlah) with the amount as money (UanglblJumlah) and in words
// (TerbilangJumlah). An amount the save would refuse shows no words and a
// money label that says it cannot be read. The preview boxes ("Saldo Baru")
// are the dialog's (DialogTransaksi::Hitung).

#include <QObject>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

class JumlahTransaksi : public QObject {
public:
    // Makes the amount box and its two labels on `jendela`; the money label
    // follows every change of the amount.
    explicit JumlahTransaksi(QWidget* jendela);

    QLineEdit* const txtJumlah;
    QLabel* const UanglblJumlah;
    QLabel* const TerbilangJumlah;

    // Writes the words of the amount; answers the amount as the save reads
    // it, 0 when the save would refuse it.
    double hitung();

    // What a money label shows for an amount box's text: "Uang" of it, or,
    // when the save checks the box and would refuse the text, that it cannot
    // be read. An empty box shows "0": it is not typed yet.
    static QString teksUang(const QString& teks, bool diperiksa);

    // A yellow sunken label, as the dialogs show the figures they compute in.
    static QLabel* labelKuning(QWidget* parent, const QString& nama);
    // The money label of an amount box: teksUang of its text on every change,
    // right-aligned; one blank until the first change. `diperiksa` tells
    // whether the save checks the box (none: it never does).
    static QLabel* labelUang(QLineEdit* kotak, const QString& nama, QWidget* parent,
                             std::function<bool()> diperiksa = {});
};

// The money label's text for an amount the save would refuse.
extern const QString kUangTidakTerbaca;
