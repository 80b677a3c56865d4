#pragma once
// The debt group of a payment dialog: a payable or receivable found by its
// number. The number box (TxtHutangFaktur) is typed or filled by the picker;
// each change is copied into the hidden box TxtHutangKode, whose change looks
// the debt up: its amount, paid and open amounts (as plain decimal text) and
// its status. The debt's contact code and name go to the contact group.

#include "transactions/pattern/FrameAkun.h"

class FrameTagihan : public FrameAkun {
    Q_OBJECT
public:
    // jenis: the debt table ("Hutang", "Piutang"), also the boxes' name part.
    explicit FrameTagihan(const QString& jenis, QWidget* parent = nullptr);

    QLineEdit* TxtFaktur() const { return TxtKode; }
    QLineEdit* TxtKodeCermin = nullptr;
    QLineEdit* TxtJumlah() const { return kotak(QStringLiteral("Jumlah")); }
    QLineEdit* TxtDibayar() const { return kotak(QStringLiteral("Dibayar")); }
    QLineEdit* TxtSisa() const { return kotak(QStringLiteral("Sisa")); }
    QLineEdit* TxtStatus() const { return kotak(QStringLiteral("Status")); }
};
