/*
 * Builds the dialog that pays off a debt, for the kind of debt named by jenis, which also forms
 * the names of columns and widgets. The debt's number drives the dialog: its lookup brings the
 * debt's figures and its contact, while the cash account is chosen separately. The typed amount
 * feeds the previews of the debt, the contact's balance and the cash balance, and the printed
 * receipt takes its closing figures from those previews. A list opens the dialog through
 * BukaBayarDariDaftar with the debt already filled in.
 */
#include "transactions/pattern/DialogBayar.h"

#include "core/Teks.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/JcFrame.h"
#include "shell/Jendela.h"
#include "shell/Warna.h"
#include "transactions/pattern/FrameAkunKas.h"
#include "transactions/pattern/FrameAkunKontak.h"
#include "transactions/pattern/FrameTagihan.h"
#include "transactions/pattern/LayarTransaksi.h"
#include "transactions/pattern/Uang.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// Gives a read-only box the screen's own colour, so that it does not look like one to type in.
void warnaTerkunci(QLineEdit* kotak)
{
    QPalette pal = kotak->palette();
    pal.setColor(QPalette::Base, WarnaLayar());
    kotak->setPalette(pal);
}

}  // namespace

DialogBayar::DialogBayar(const ModulTransaksi& modul, const QString& jenis, const QString& nama, QWidget* parent)
    : DialogTransaksi(modul, nama, parent), jenis_(jenis)
{
    const QColor warna = WarnaLayar();

    FrameTagihan_ = new FrameTagihan(jenis, this);
    // A whole debt number ("HUT-" and sixteen digits) stays readable.
    FrameTagihan_->setMinimumWidth(390);
    // These pointers are shortcuts to boxes that the frame made; the rest of the dialog reads and
    // fills the debt through them.
    TxtTagihanFaktur = FrameTagihan_->TxtFaktur();
    TxtTagihanKode = FrameTagihan_->TxtKodeCermin;
    TxtTagihanJumlah = FrameTagihan_->TxtJumlah();
    TxtTagihanDibayar = FrameTagihan_->TxtDibayar();
    TxtTagihanSisa = FrameTagihan_->TxtSisa();
    TxtTagihanStatus = FrameTagihan_->TxtStatus();

    // "Status Baru": the debt after this payment.
    FrameTagihanBaru = new platform::JcFrame(QStringLiteral("Status Baru"), this);
    FrameTagihanBaru->setObjectName(QStringLiteral("Frame") + jenis + QStringLiteral("Baru"));
    FrameTagihanBaru->setBackColor(warna);
    FrameTagihanBaru->setFillColor(warna);
    auto* grid = new QGridLayout(FrameTagihanBaru);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    grid->setColumnMinimumWidth(0, 92);
    grid->setColumnStretch(1, 1);
    auto pratinjau = [&](const QString& kolom, const QString& label) {
        auto* kotak = new QLineEdit(FrameTagihanBaru);
        kotak->setObjectName(QStringLiteral("Txt") + jenis + kolom + QStringLiteral("Baru"));
        kotak->setReadOnly(true);
        warnaTerkunci(kotak);
        // An empty QGridLayout already reports one row, so the first preview lands in row 1 and
        // each later call goes one row below. The order of the three calls is thus the order on
        // screen.
        const int baris = grid->rowCount();
        grid->addWidget(new QLabel(label, FrameTagihanBaru), baris, 0);
        grid->addWidget(kotak, baris, 1);
        return kotak;
    };
    TxtTagihanDibayarBaru = pratinjau(QStringLiteral("Dibayar"), QStringLiteral("Dibayar (Baru)"));
    TxtTagihanSisaBaru = pratinjau(QStringLiteral("Sisa"), QStringLiteral("Sisa (Baru)"));
    TxtTagihanStatusBaru = pratinjau(QStringLiteral("Status"), QStringLiteral("Status (Baru)"));

    // The contact follows the debt: its code is locked and has no picker.
    const QString saldo = QStringLiteral("Saldo") + jenis;
    // The contact's balance column depends on the kind of debt: "Saldo" followed by jenis. The
    // same name is used for the preview and for fetching the box, so the three must stay equal.
    FrameAkunKontak_ = new FrameAkunKontak(
        QStringLiteral("AkunKontak"),
        {{QStringLiteral("Nama"), QString(), true},
         {saldo, QStringLiteral("Saldo ") + jenis + QStringLiteral(" (Lama)"), true}},
        this);
    // The sign is fixed at -1: a payment lowers what is still owed, so a balance of 800,000 with a
    // payment of 300,000 previews 500,000.
    TxtAkunKontakSaldoBaru = FrameAkunKontak_->tambahPratinjau(saldo, QStringLiteral("Saldo ") + jenis +
                                                                          QStringLiteral(" (Baru)"), -1);
    TxtAkunKontakKode = FrameAkunKontak_->TxtKode;
    TxtAkunKontakKode->setReadOnly(true);
    warnaTerkunci(TxtAkunKontakKode);
    FrameAkunKontak_->CmdCari->hide();
    TxtAkunKontakNama = FrameAkunKontak_->TxtNama();
    TxtAkunKontakSaldo = FrameAkunKontak_->kotak(saldo);
    // The contact's boxes stand outside the debt's frame, so they are handed to it for its lookup
    // to fill; with the code locked and the picker hidden, the user has no other way to set the
    // contact.
    FrameTagihan_->tambahIsianLuar(QStringLiteral("AkunKontakKode"), TxtAkunKontakKode);
    FrameTagihan_->tambahIsianLuar(QStringLiteral("AkunKontakNama"), TxtAkunKontakNama);

    // The cash side may go either way, so its sign comes from the module's effect on AkunKasKode,
    // and -1 holds when there is none. A balance of 500,000 and a payment of 200,000 preview
    // 300,000 with -1 and 700,000 with +1. If several effects name that column, the last one
    // counts.
    int tandaKas = -1;
    for (const EfekSaldo& e : modul.efek) {
        if (e.kolomKode == QLatin1String("AkunKasKode"))
            tandaKas = e.tanda;
    }
    FrameAkunKas_ = new FrameAkunKas(QStringLiteral("AkunKas"), tandaKas, this, QStringLiteral("Saldo Kas (Lama)"),
                                     QStringLiteral("Saldo Kas (Baru)"));
    TxtAkunKasKode = FrameAkunKas_->TxtKode;
    TxtAkunKasNama = FrameAkunKas_->TxtNama();
    TxtAkunKasSaldo = FrameAkunKas_->TxtSaldo();
    TxtAkunKasSaldoBaru = FrameAkunKas_->TxtSaldoBaru;

    // The letters are the picker's modes for the debt and the cash account. The contact gets an
    // empty one, so the picker has no mode for it, and the preview group has no code to look up
    // and is added as a plain group.
    tambahFrame(FrameTagihan_, QStringLiteral("p"));
    tambahGrup(FrameTagihanBaru);
    tambahFrame(FrameAkunKontak_, QString());
    tambahFrame(FrameAkunKas_, QStringLiteral("q"), true);
    // The paid sum rises by what the remainder falls: 200,000 paid and 800,000 left become 500,000
    // and 500,000 after a payment of 300,000.
    tambahPratinjau(TxtTagihanDibayar, TxtTagihanDibayarBaru, +1);
    tambahPratinjau(TxtTagihanSisa, TxtTagihanSisaBaru, -1);

    const QString faktur = jenis + QStringLiteral("Faktur");
    const QString jumlah = jenis + QStringLiteral("Jumlah");
    const QString dibayar = jenis + QStringLiteral("Dibayar");
    // The first list is checked by "Simpan", the second by "Update", each in its own order. The
    // second leaves out Keterangan and comes to the cash account last, so a stored payment can be
    // updated without a description.
    aturPeriksa({QStringLiteral("Faktur"), QStringLiteral("Tanggal"), QStringLiteral("AkunKasKode"),
                 QStringLiteral("AkunKasNama"), QStringLiteral("Keterangan"), QStringLiteral("Jumlah"),
                 QStringLiteral("AkunKontakKode"), QStringLiteral("AkunKontakNama"), faktur, jumlah, dibayar},
                {QStringLiteral("Faktur"), QStringLiteral("Tanggal"), QStringLiteral("Jumlah"),
                 QStringLiteral("AkunKontakKode"), QStringLiteral("AkunKontakNama"), faktur, jumlah, dibayar,
                 QStringLiteral("AkunKasKode"), QStringLiteral("AkunKasNama")});
    // A stored payment: the debt's lookup runs first, then its figures from
    // before the payment replace what the lookup showed.
    aturUrutanEdit({QStringLiteral("Faktur"), QStringLiteral("Tanggal"), QStringLiteral("Keterangan"),
                    QStringLiteral("Jumlah"), QStringLiteral("AkunKontakKode"), QStringLiteral("AkunKontakNama"),
                    QStringLiteral("AkunKontakSaldo") + jenis, faktur, jumlah, dibayar,
                    jenis + QStringLiteral("Sisa"), QStringLiteral("AkunKasKode"), QStringLiteral("AkunKasNama"),
                    QStringLiteral("AkunKasSaldo")});

    // Enter in the debt's number looks the debt up again, as typing it again
    // does: its contact renamed elsewhere meanwhile comes with it. A stored
    // payment keeps the debt's figures from before it.
    connect(TxtTagihanFaktur, &QLineEdit::returnPressed, this, [this] {
        if (!modeEdit())
            FrameTagihan_->Tampilkan();
    });

    // A payment has no record page, no further-payment command and no words line.
    CmdCetakHTML->hide();
    tanpaBaru();
    TerbilangJumlah->hide();
}

// Sends the cursor to the box where a wrong field can be put right. The debt's figures and the
// contact come from the lookup and cannot be typed, so a complaint about one of them leads to the
// debt's number.
void DialogBayar::fokusKolom(const QString& kolom)
{
    QWidget* kotak = kotakKolom(kolom);
    bool ikutTagihan = false;
    // The casts give both pointers the common base type, which the braced list needs. The cash
    // account's frame is left out because its code can be entered directly.
    for (const FrameAkun* f : {static_cast<FrameAkun*>(FrameTagihan_), static_cast<FrameAkun*>(FrameAkunKontak_)}) {
        for (const auto& [k, isian] : f->kolomBaris()) {
            // The number itself does not count as a following field: it takes the base class's
            // ordinary way of focusing.
            if (isian == kotak && isian != TxtTagihanFaktur)
                ikutTagihan = true;
        }
    }
    // A disabled box cannot take the focus, so with the number locked the base class handles the
    // field as usual.
    if (!ikutTagihan || !TxtTagihanFaktur->isEnabled()) {
        DialogTransaksi::fokusKolom(kolom);
        return;
    }
    TxtTagihanFaktur->setFocus(Qt::OtherFocusReason);
    // Typed again from its first key.
    TxtTagihanFaktur->selectAll();
}

// The amount is not needed here, as the status comes from statusPratinjau(). It is a word and not
// a sum, so it cannot go through tambahPratinjau with a sign like the two figures.
void DialogBayar::hitungModul(double /*jumlah*/)
{
    // The status the save gives the debt with the figures shown above it.
    TxtTagihanStatusBaru->setText(statusPratinjau());
}

DataCetak DialogBayar::dataCetak() const
{
    Kuitansi k = kuitansiDasar();
    k.labelKeterangan = QStringLiteral("Keterangan: ");
    DataCetak data = DataKuitansi(k, TxtCetak->currentText(), TxtFontSize->currentText());
    // The debt's amount comes from the looked-up box, but paid, remainder and status come from the
    // preview boxes, so the receipt shows the debt as it stands after this payment. The lines go
    // to the full receipt only, below its date and operator.
    data.baris += {
        BarisGaris(),
        BarisTeks(jenis_ + QStringLiteral(" Awal: ") + Uang(TxtTagihanJumlah->text())),
        BarisTeks(QStringLiteral("Total Dibayar: ") + Uang(TxtTagihanDibayarBaru->text())),
        BarisTeks(QStringLiteral("Sisa ") + jenis_ + QStringLiteral(": ") + Uang(TxtTagihanSisaBaru->text())),
        BarisTeks(QStringLiteral("Status: ") + TxtTagihanStatusBaru->text()),
    };
    // The narrow receipt names no operator.
    data.isian.removeIf([](const BarisCetak& b) { return b.teks.startsWith(QLatin1String("Operator = ")); });
    // The block's condition is the debt's number, since a debt has no name to test; with an empty
    // number the narrow receipt leaves the block out.
    BlokCetak tagihan;
    tagihan.judul = jenis_ + QLatin1Char(':');
    tagihan.isi = TxtTagihanFaktur->text() + QStringLiteral(" - ") + TxtTagihanJumlah->text();
    tagihan.syarat = TxtTagihanFaktur->text();
    // Index 1 puts the debt between the contact and the cash account. It relies on DataKuitansi
    // having filled at least the contact's block, as inserting past the end is not allowed.
    data.blok.insert(1, tagihan);
    return data;
}

// Without a dialog nothing happens and the main window stays enabled. Without a list the dialog
// still opens, but no list is refreshed when it closes.
void BukaBayarDariDaftar(LayarTransaksi* layar, DialogBayar* dialog, const QString& fakturTagihan)
{
    if (!dialog)
        return;
    // The debt is looked up before the dialog shows; the number and the date follow.
    dialog->TxtTagihanFaktur->setText(fakturTagihan);
    dialog->AturTambah();
    // The list is also the connection's context object: if it is destroyed before the dialog
    // closes, Qt drops the connection and the lambda never runs on a dead pointer.
    if (layar)
        QObject::connect(dialog, &DialogTransaksi::ditutup, layar, [layar] { layar->IsiLV1(); });
    jendela::tampilkanDialog(dialog);
    jendela::setUtamaEnabled(false);
}
