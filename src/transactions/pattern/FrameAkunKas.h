#pragma once
// The cash-account group of an entry dialog: the code with its "...", the
// account's name, its balance before the transaction ("Saldo Awal") and the
// preview of the balance after it ("Saldo Baru": balance + tanda x amount).
// Both balance boxes are read-only: the save takes the balance from the
// database. The name part tells transfers' two groups apart ("AkunKasAsal",
// "AkunKasTujuan").

#include "transactions/pattern/FrameAkun.h"

class FrameAkunKas : public FrameAkun {
    Q_OBJECT
public:
    FrameAkunKas(const QString& bagian, int tanda, QWidget* parent = nullptr,
                 const QString& labelSaldo = QStringLiteral("Saldo Awal"),
                 const QString& labelSaldoBaru = QStringLiteral("Saldo Baru"));

    QLineEdit* TxtNama() const { return kotak(QStringLiteral("Nama")); }
    QLineEdit* TxtSaldo() const { return kotak(QStringLiteral("Saldo")); }
    QLineEdit* TxtSaldoBaru = nullptr;
};
