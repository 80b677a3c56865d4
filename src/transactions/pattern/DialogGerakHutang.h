#pragma once
// The entry dialog of a debt (payables, receivables): the contact group with
// the contact's debt balance before ("Saldo Hutang Awal") and its preview
// ("Saldo Hutang Baru"), the cash-account group with its balance and preview,
// the hidden paid and open amounts with their money labels (filled when a
// stored debt is opened, and from the stored row after a save), and the status
// with its lookup list (<table>Status) and that list's editor. A module adds
// its print words and calls selesai().

#include "transactions/pattern/DialogKontakKas.h"

class FrameAkunKas;
class FrameAkunKontak;

// How one debt module's dialog differs from the other's.
struct AturanDialogHutang {
    // The full receipt's title ("HUTANG"); the narrow receipt's word is the
    // module's table.
    QString judulCetak;
    // The full receipt's labels of the contact and the cash account; empty
    // keeps a receipt's ("Terima dari: ", "Dibayar ke: ").
    QString labelKontak;
    QString labelKas;
    // The contact's address and telephone come from the lookup only.
    bool alamatHanyaBaca = false;
    // The status and operator rows with their list buttons are shown; when
    // not, they still carry a stored row's values through an edit.
    bool daftarTampil = true;
    // The boxes "Update" tests, in order; empty: the same as "Simpan".
    QStringList periksaUpdate;
    // Opening a stored row, a column without a value keeps what the lookup
    // found (a receivable stored without the contact's address shows the
    // contact's current one); otherwise it empties its box.
    bool kosongTetap = false;
};

class DialogGerakHutang : public DialogKontakKas {
    Q_OBJECT
public:
    // The eight boxes "Simpan" tests, in order.
    static const QStringList& IsianWajib();
    // Those and the contact's address, telephone and debt balance
    // ("AkunKontakSaldo" + table) and the cash account's balance, in the
    // order the boxes stand.
    static QStringList IsianWajibLengkap(const QString& tabel);

    // TxtAkunKontakSaldoHutang / ...SaldoPiutang and its preview.
    QLineEdit* TxtAkunKontakSaldo = nullptr;
    QLineEdit* TxtAkunKontakSaldoBaru = nullptr;

    QLineEdit* txtDibayar = nullptr;
    QLabel* UanglblDibayar = nullptr;
    QLineEdit* txtSisa = nullptr;
    QLabel* UanglblSisa = nullptr;
    QComboBox* txtStatus = nullptr;
    platform::CandyButton* CmdStatus = nullptr;

    void TampilkanStatus();

protected:
    // judulCetak: the full receipt's title ("HUTANG"); the narrow receipt's
    // word is the module's table.
    DialogGerakHutang(const ModulTransaksi& modul, const QString& nama, const QString& judulCetak, QWidget* parent);
    DialogGerakHutang(const ModulTransaksi& modul, const QString& nama, const AturanDialogHutang& aturan,
                      QWidget* parent);

    // The receipt of a cash movement with the debt's paid and open amounts
    // and status, and its three totals.
    DataCetak dataCetak() const override;
    // The paid and open amounts and the status as the save stored them.
    void setelahSimpan(const QVariantMap& baris) override;
};
