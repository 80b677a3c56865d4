#pragma once
// The entry dialog of a collection against a receivable: the receivable
// chosen by its number, its contact following it, the cash account that
// receives the money. The pattern does the work; this class gives it the
// collections' names and print words.

#include "transactions/pattern/DialogBayar.h"

class ChBayarPiutangInput : public DialogBayar {
    Q_OBJECT
public:
    explicit ChBayarPiutangInput(QWidget* parent = nullptr);

    // The receivable's boxes under their own names.
    QLineEdit*& TxtPiutangFaktur = TxtTagihanFaktur;
    QLineEdit*& TxtPiutangKode = TxtTagihanKode;
    QLineEdit*& TxtPiutangJumlah = TxtTagihanJumlah;
    QLineEdit*& TxtPiutangDibayar = TxtTagihanDibayar;
    QLineEdit*& TxtPiutangSisa = TxtTagihanSisa;
    QLineEdit*& TxtPiutangStatus = TxtTagihanStatus;
    QLineEdit*& TxtPiutangDibayarBaru = TxtTagihanDibayarBaru;
    QLineEdit*& TxtPiutangSisaBaru = TxtTagihanSisaBaru;
    QLineEdit*& TxtPiutangStatusBaru = TxtTagihanStatusBaru;
    QLineEdit*& TxtAkunKontakSaldoPiutang = TxtAkunKontakSaldo;
    QLineEdit*& TxtAkunKontakSaldoPiutangBaru = TxtAkunKontakSaldoBaru;
};
