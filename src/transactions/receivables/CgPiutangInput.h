#pragma once
// The entry dialog of a receivable. The debt pattern does the work; this class
// gives it its name (which its picker and list editor follow), its receipt
// words, the contact boxes that only the lookup fills, the hidden status and
// operator (so no button opens a list editor), and the fuller checks of
// "Update".

#include "transactions/pattern/DialogGerakHutang.h"

class CgPiutangInput : public DialogGerakHutang {
    Q_OBJECT
public:
    explicit CgPiutangInput(QWidget* parent = nullptr);

    // The receivable balance boxes under their own names.
    QLineEdit* TxtAkunKontakSaldoPiutang = nullptr;
    QLineEdit* TxtAkunKontakSaldoPiutangBaru = nullptr;
};
