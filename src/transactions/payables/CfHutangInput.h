#pragma once
// The entry dialog of a payable. The debt pattern does the work; this class
// gives it its name (which its picker and list editor follow) and its
// receipt title.

#include "transactions/pattern/DialogGerakHutang.h"

class CfHutangInput : public DialogGerakHutang {
    Q_OBJECT
public:
    explicit CfHutangInput(QWidget* parent = nullptr);

    // The payable balance boxes under their own names.
    QLineEdit* TxtAkunKontakSaldoHutang = nullptr;
    QLineEdit* TxtAkunKontakSaldoHutangBaru = nullptr;
};
