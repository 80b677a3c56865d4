#pragma once
// The entry dialog of a payment against a debt (payables paid, receivables
// collected). Left column: the debt group (number typed or picked in mode
// "p", looked up through its hidden mirror box), the group "Status Baru" with
// the previews of the debt's paid amount, open amount and status, and the
// debt's contact (locked: it follows the debt, no picker) with its debt
// balance and preview. Right column: the cash account (picker mode "q") above
// the number, date, description and amount. No operator box, no record page,
// no command for a further payment.
//
// A module gives its description (ModulBayar), its picker and its print
// words, and calls selesai().

#include "transactions/pattern/DialogTransaksi.h"

class FrameAkunKas;
class FrameAkunKontak;
class FrameTagihan;
class LayarTransaksi;

namespace platform {
class JcFrame;
}

class DialogBayar : public DialogTransaksi {
    Q_OBJECT
public:
    const QString& jenis() const { return jenis_; }

    FrameTagihan* FrameTagihan_ = nullptr;
    platform::JcFrame* FrameTagihanBaru = nullptr;
    FrameAkunKontak* FrameAkunKontak_ = nullptr;
    FrameAkunKas* FrameAkunKas_ = nullptr;

    // The debt: its number, the hidden lookup box, and what the lookup shows.
    QLineEdit* TxtTagihanFaktur = nullptr;
    QLineEdit* TxtTagihanKode = nullptr;
    QLineEdit* TxtTagihanJumlah = nullptr;
    QLineEdit* TxtTagihanDibayar = nullptr;
    QLineEdit* TxtTagihanSisa = nullptr;
    QLineEdit* TxtTagihanStatus = nullptr;
    // Its previews: paid + amount, open - amount, and the status of that.
    QLineEdit* TxtTagihanDibayarBaru = nullptr;
    QLineEdit* TxtTagihanSisaBaru = nullptr;
    QLineEdit* TxtTagihanStatusBaru = nullptr;

    QLineEdit* TxtAkunKontakKode = nullptr;
    QLineEdit* TxtAkunKontakNama = nullptr;
    QLineEdit* TxtAkunKontakSaldo = nullptr;
    QLineEdit* TxtAkunKontakSaldoBaru = nullptr;
    QLineEdit* TxtAkunKasKode = nullptr;
    QLineEdit* TxtAkunKasNama = nullptr;
    QLineEdit* TxtAkunKasSaldo = nullptr;
    QLineEdit* TxtAkunKasSaldoBaru = nullptr;

protected:
    // jenis: the debt table ("Hutang"); the boxes are named after it
    // (TxtHutangFaktur, TxtAkunKontakSaldoHutang, ...).
    DialogBayar(const ModulTransaksi& modul, const QString& jenis, const QString& nama, QWidget* parent);

    // The receipt: the cash receipt's lines, then the debt's amount, its paid
    // and open amounts and status after the payment. The narrow receipt has
    // no operator line and shows the debt's block between the contact's and
    // the cash account's.
    DataCetak dataCetak() const override;
    void hitungModul(double jumlah) override;
    // The debt's figures and its contact come from the debt's lookup: a
    // refusal naming one of them (a contact renamed elsewhere since the debt
    // was looked up) sends the person to the debt's number, whose lookup
    // brings them anew when it is typed again or confirmed with Enter.
    void fokusKolom(const QString& kolom) override;

private:
    QString jenis_;
};

// The way from a debt in its list to its payment: brings the payments list
// to the front (opening it when needed), puts the debt's number into the
// dialog, draws a number and today's date, shows the dialog over the main
// window and disables the main window; closing the dialog refills the list.
void BukaBayarDariDaftar(LayarTransaksi* layar, DialogBayar* dialog, const QString& fakturTagihan);
