#pragma once
// The amount of a transaction as its dialog shows it: the amount box
// (txtJumlah) with the amount as money (UanglblJumlah) and in words
// (TerbilangJumlah), and the preview boxes that show a looked-up figure moved
// by the amount ("Saldo Baru" = "Saldo" + amount).

#include <QObject>
#include <QVector>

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

    // A read-only preview box: dari + tanda x amount.
    void tambahPratinjau(QLineEdit* dari, QLineEdit* ke, int tanda);
    // Writes the previews and the words of the amount; answers the amount.
    double hitung();

    // A yellow sunken label, as the dialogs show the figures they compute in.
    static QLabel* labelKuning(QWidget* parent, const QString& nama);
    // The money label of an amount box: Uang of its text on every change,
    // right-aligned; one blank until the first change.
    static QLabel* labelUang(QLineEdit* kotak, const QString& nama, QWidget* parent);

private:
    struct Pratinjau {
        QLineEdit* dari;
        QLineEdit* ke;
        int tanda;
    };
    QVector<Pratinjau> pratinjau_;
};
