/*
 * Builds the entry dialog of a debt on the contact and cash-account groups, and carries the debt's
 * paid amount, open amount and status next to the common boxes. The constructor works in a fixed
 * order: the groups, the hidden amounts, the status row, then the column lists the base class uses
 * for checking, loading and the record page. Later the base class calls back into it: dataCetak()
 * when a receipt is printed, setelahSimpan() once a save has succeeded.
 */
#include "transactions/pattern/DialogGerakHutang.h"

#include "platform/ui/CandyButton.h"
#include "transactions/pattern/FrameAkunKas.h"
#include "transactions/pattern/FrameAkunKontak.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

// IsianWajibLengkap() inserts by position into this list, so moving a name here also moves its
// insertions.
const QStringList& DialogGerakHutang::IsianWajib()
{
    static const QStringList kolom = {QStringLiteral("Faktur"),         QStringLiteral("Tanggal"),
                                      QStringLiteral("Keterangan"),     QStringLiteral("Jumlah"),
                                      QStringLiteral("AkunKontakKode"), QStringLiteral("AkunKontakNama"),
                                      QStringLiteral("AkunKasKode"),    QStringLiteral("AkunKasNama")};
    return kolom;
}

QStringList DialogGerakHutang::IsianWajibLengkap(const QString& tabel)
{
    // A copy: the shared static list keeps its eight names.
    QStringList kolom = IsianWajib();
    // Index 6 is where AkunKasKode stands, so the contact's columns land between AkunKontakNama
    // and the cash account. For "Hutang" the end reads 6 AkunKontakAlamat, 7 AkunKontakTelpon, 8
    // AkunKontakSaldoHutang, 9 AkunKasKode, 10 AkunKasNama, 11 AkunKasSaldo.
    kolom.insert(6, QStringLiteral("AkunKontakAlamat"));
    kolom.insert(7, QStringLiteral("AkunKontakTelpon"));
    kolom.insert(8, QStringLiteral("AkunKontakSaldo") + tabel);
    kolom << QStringLiteral("AkunKasSaldo");
    return kolom;
}

namespace {

// Sets the title alone; the other rules keep their defaults, so the address can be edited and the
// status row is shown.
AturanDialogHutang aturanCetak(const QString& judulCetak)
{
    AturanDialogHutang a;
    a.judulCetak = judulCetak;
    return a;
}

}  // namespace

DialogGerakHutang::DialogGerakHutang(const ModulTransaksi& modul, const QString& nama, const QString& judulCetak,
                                     QWidget* parent)
    : DialogGerakHutang(modul, nama, aturanCetak(judulCetak), parent)
{
}

DialogGerakHutang::DialogGerakHutang(const ModulTransaksi& modul, const QString& nama,
                                     const AturanDialogHutang& aturan, QWidget* parent)
    : DialogKontakKas(modul, nama, parent)
{
    // The key of the contact's balance box, picker column and preview: table "Hutang" gives
    // "SaldoHutang".
    const QString saldo = QStringLiteral("Saldo") + modul.tabel;
    auto* kontak = new FrameAkunKontak(
        QStringLiteral("AkunKontak"),
        {{QStringLiteral("Nama"), QStringLiteral("Nama"), true},
         {QStringLiteral("Alamat"), QStringLiteral("Alamat"), aturan.alamatHanyaBaca},
         {QStringLiteral("Telpon"), QStringLiteral("Telpon"), aturan.alamatHanyaBaca},
         {saldo, QStringLiteral("Saldo %1 Awal").arg(modul.tabel), true}},
        {{QStringLiteral("Kode"), 1800},
         {QStringLiteral("Nama"), 2500},
         {QStringLiteral("Alamat"), 2500},
         {QStringLiteral("Telpon"), 2500},
         {saldo, 2500}},
        this);
    // Has to come before pasangGrup(): tambahFrame() reads the group's previews once, and one
    // added later would not be recomputed by Hitung(). The sign +1 makes the contact's debt
    // balance grow by the amount, so 500 with an amount of 200 previews 700.
    TxtAkunKontakSaldoBaru = kontak->tambahPratinjau(saldo, QStringLiteral("Saldo %1 Baru").arg(modul.tabel), +1);
    // The cash account's direction is taken from the module's second effect, index 1, unlike a
    // plain cash movement, which uses index 0.
    pasangGrup(kontak, new FrameAkunKas(QStringLiteral("AkunKas"), modul.efek.value(1).tanda, this));
    // FrameAkunKontak_ is set by pasangGrup(), so this cannot move above it.
    TxtAkunKontakSaldo = FrameAkunKontak_->kotak(saldo);
    // Names come from the lookups only.
    TxtAkunKasNama->setReadOnly(true);
    // Both groups' boxes start at the same place.
    const QList<QLabel*> label =
        FrameAkunKontak_->findChildren<QLabel*>() + FrameAkunKas_->findChildren<QLabel*>();
    // The widest label of both groups becomes the minimum width of them all.
    int lebar = 0;
    for (const QLabel* l : label)
        lebar = qMax(lebar, l->sizeHint().width());
    for (QLabel* l : label)
        l->setMinimumWidth(lebar);

    // The debt's amount has no words on this dialog.
    TerbilangJumlah->hide();

    // The paid and open amounts ride along hidden: filled from a stored debt,
    // written by the save from the stored row.
    auto isianUang = [this](const QString& kolom, QLineEdit*& kotak, QLabel*& label) {
        // Box and money label share one row widget, so a single hide() takes both off the dialog.
        auto* baris = new QWidget(this);
        auto* tata = new QHBoxLayout(baris);
        tata->setContentsMargins(0, 0, 0, 0);
        tata->setSpacing(6);
        kotak = new QLineEdit(baris);
        kotak->setObjectName(QStringLiteral("txt") + kolom);
        label = buatLabelUang(kotak, QStringLiteral("Uanglbl") + kolom);
        label->setParent(baris);
        tata->addWidget(new QLabel(kolom, baris));
        tata->addWidget(kotak, 1);
        tata->addWidget(label, 1);
        // Binding the column is what lets the base class fill, clear and collect the box although
        // it is hidden. The empty label keeps selesai() from putting a caption beside an invisible
        // row.
        tambahIsian(kolom, QString(), kotak, baris);
        baris->hide();
    };
    isianUang(QStringLiteral("Dibayar"), txtDibayar, UanglblDibayar);
    isianUang(QStringLiteral("Sisa"), txtSisa, UanglblSisa);

    txtStatus = new QComboBox(this);
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    // Editable at once: its text box then follows it in the Tab chain.
    txtStatus->setEditable(true);
    CmdStatus = platform::namedButton(QStringLiteral("CmdStatus"), QString(), this);
    // selesai() makes the caption as a separate widget that hiding the row would not reach, hence
    // the empty text when the lists are not shown.
    tambahIsianDaftar(QStringLiteral("Status"), aturan.daftarTampil ? QStringLiteral("Status") : QString(),
                      txtStatus, CmdStatus, modul.tabel + QStringLiteral("Status"));
    if (!aturan.daftarTampil) {
        // The row holding the combo and its button.
        txtStatus->parentWidget()->hide();
        // Has to happen before selesai(), which lays out the operator row or hides it.
        sembunyikanOperator();
    }

    // The first list is tested by "Simpan", the second by "Update"; an empty periksaUpdate falls
    // back to the same eight boxes.
    aturPeriksa(IsianWajib(), aturan.periksaUpdate.isEmpty() ? IsianWajib() : aturan.periksaUpdate);
    // A stored row is loaded in this order: each code's lookup runs before
    // the stored copies overwrite what it found.
    const QStringList urutan = {QStringLiteral("Faktur"),
                                QStringLiteral("Tanggal"),
                                QStringLiteral("Keterangan"),
                                QStringLiteral("Jumlah"),
                                QStringLiteral("Dibayar"),
                                QStringLiteral("Sisa"),
                                QStringLiteral("Status"),
                                QStringLiteral("Operator"),
                                QStringLiteral("AkunKontakKode"),
                                QStringLiteral("AkunKontakNama"),
                                QStringLiteral("AkunKontakAlamat"),
                                QStringLiteral("AkunKontakTelpon"),
                                QStringLiteral("AkunKontak") + saldo,
                                QStringLiteral("AkunKasKode"),
                                QStringLiteral("AkunKasNama"),
                                QStringLiteral("AkunKasSaldo")};
    // AturEdit() skips a name without a box or a stored column, so the list may name "Operator"
    // for a table that has none.
    aturUrutanEdit(urutan);
    if (aturan.kosongTetap)
        aturKosongTetap();
    // The record page gets its columns in the loading order too.
    aturHalaman(urutan);
    aturCetak(aturan.judulCetak, modul.tabel, aturan.labelKontak, aturan.labelKas);
}

void DialogGerakHutang::TampilkanStatus() { isiDaftar(txtStatus, modul().tabel + QStringLiteral("Status")); }

DataCetak DialogGerakHutang::dataCetak() const
{
    Kuitansi k = kuitansiDasar();
    k.labelKeterangan = QStringLiteral("Keterangan: ");
    DataCetak data = DataKuitansi(k, TxtCetak->currentText(), TxtFontSize->currentText());
    // After "Jumlah = ", before "Operator = ".
    data.isian.insert(4, BarisIsian(QStringLiteral("Status"), txtStatus->currentText()));
    // Each insertion at 4 pushes the earlier ones down, so the lines are added backwards and print
    // as Dibayar, Sisa, Status.
    data.isian.insert(4, BarisIsian(QStringLiteral("Sisa"), txtSisa->text()));
    data.isian.insert(4, BarisIsian(QStringLiteral("Dibayar"), txtDibayar->text()));
    // The totals show the debt's own figures.
    data.total = {BarisTotal(QStringLiteral("TotalJumlah"), k.jumlah),
                  BarisTotal(QStringLiteral("TotalDibayar"), txtDibayar->text()),
                  BarisTotal(QStringLiteral("TotalSisa"), txtSisa->text())};
    return data;
}

// Called by simpan() after the boxes are locked and before its last Hitung(). A column missing
// from the row empties its box.
void DialogGerakHutang::setelahSimpan(const QVariantMap& baris)
{
    txtDibayar->setText(baris.value(QStringLiteral("Dibayar")).toString());
    txtSisa->setText(baris.value(QStringLiteral("Sisa")).toString());
    txtStatus->setEditText(baris.value(QStringLiteral("Status")).toString());
}
