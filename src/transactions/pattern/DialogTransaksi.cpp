#include "transactions/pattern/DialogTransaksi.h"

#include "core/Global.h"
#include "core/Hak.h"
#include "core/Ini.h"
#include "core/Pengaturan.h"
#include "core/Perubahan.h"
#include "core/Teks.h"
#include "screens/DaftarKategori.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/EscapeGuard.h"
#include "platform/ui/StripedList.h"
#include "platform/ui/SideButton.h"
#include "platform/ui/TabOrder.h"
#include "shell/Jendela.h"
#include "shell/Warna.h"
#include "transactions/pattern/DaftarPilihan.h"
#include "transactions/pattern/FrameAkun.h"
#include "transactions/pattern/HalamanRekaman.h"
#include "transactions/pattern/JumlahTransaksi.h"
#include "transactions/pattern/PickerTransaksi.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/pattern/TanggalTransaksi.h"
#include "platform/ui/TypedDate.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

void latarKotak(QWidget* kotak, const QColor& warna)
{
    QPalette pal = kotak->palette();
    pal.setColor(QPalette::Base, warna);
    kotak->setPalette(pal);
}

// A dialog's picker and list editor are the shared screens under the
// dialog's own name with their suffix for "Input": "CdPenerimaanKasInput"
// opens "CdPenerimaanKasCari" and "CdPenerimaanKasKategori".
QString namaTurunan(const QString& namaDialog, const QString& akhiran)
{
    const QString input = QStringLiteral("Input");
    return (namaDialog.endsWith(input) ? namaDialog.chopped(input.size()) : namaDialog) + akhiran;
}

}  // namespace

DialogTransaksi::DialogTransaksi(const ModulTransaksi& modul, const QString& nama, QWidget* parent)
    : QDialog(parent), modul_(modul)
{
    setObjectName(nama);
    setWindowTitle(modul.judul);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const QColor latar = WarnaLayar();
    PasangLatar(this, latar);

    auto tombol = [&](const QString& teks, const QString& namaTombol) {
        auto* b = platform::namedButton(namaTombol, teks, this);
        b->setColorButtonUp(latar);
        // Enter in a box presses nothing by itself.
        b->setAutoDefault(false);
        return b;
    };

    txtFaktur = new QLineEdit(this);
    txtFaktur->setObjectName(QStringLiteral("txtFaktur"));
    CmdAutoPlus = tombol(QStringLiteral("Auto"), QStringLiteral("CmdAutoPlus"));
    CmdAutoMin = tombol(QStringLiteral("-"), QStringLiteral("CmdAutoMin"));
    CmdAutoMin->setFixedWidth(30);
    platform::makeSideButton(CmdAutoPlus, platform::nextNumberKey(), QStringLiteral("Nomor faktur berikutnya"));
    platform::makeSideButton(CmdAutoMin, platform::previousNumberKey(), QStringLiteral("Nomor faktur sebelumnya"));
    tanggal_ = new TanggalTransaksi(this);
    txtTanggal = tanggal_->txtTanggal;
    InfotxtTanggal = tanggal_->InfotxtTanggal;
    TimerTanggal = tanggal_->TimerTanggal;
    txtKeterangan = new QPlainTextEdit(this);
    txtKeterangan->setObjectName(QStringLiteral("txtKeterangan"));
    txtKeterangan->setTabChangesFocus(true);
    txtKeterangan->setFixedHeight(58);
    jumlah_ = new JumlahTransaksi(this);
    txtJumlah = jumlah_->txtJumlah;
    UanglblJumlah = jumlah_->UanglblJumlah;
    TerbilangJumlah = jumlah_->TerbilangJumlah;
    txtOperator = new QComboBox(this);
    txtOperator->setObjectName(QStringLiteral("txtOperator"));
    txtOperator->setEditable(true);
    txtOperator->setInsertPolicy(QComboBox::NoInsert);
    CmdOperator = platform::namedButton(QStringLiteral("CmdOperator"), QString(), this);
    CmdOperator->setAutoDefault(false);
    CmdOperator->setFixedWidth(30);

    CmdSimpan = tombol(QStringLiteral("Simpan"), QStringLiteral("CmdSimpan"));
    CmdSimpanEdit = tombol(QStringLiteral("Update"), QStringLiteral("CmdSimpanEdit"));
    CmdCetak = tombol(QStringLiteral("Cetak"), QStringLiteral("CmdCetak"));
    TxtCetak = new QComboBox(this);
    TxtCetak->setObjectName(QStringLiteral("TxtCetak"));
    TxtCetak->setEditable(true);
    TxtCetak->setInsertPolicy(QComboBox::NoInsert);
    TxtCetak->addItem(QStringLiteral("KECIL"));
    TxtCetak->setEditText(QStringLiteral("Kecil"));
    TxtFontSize = new QComboBox(this);
    TxtFontSize->setObjectName(QStringLiteral("TxtFontSize"));
    TxtFontSize->setEditable(true);
    TxtFontSize->setInsertPolicy(QComboBox::NoInsert);
    TxtFontSize->addItems({QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                           QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                           QStringLiteral("14"), QStringLiteral("18"), QStringLiteral("22")});
    TxtFontSize->setEditText(QStringLiteral("7"));
    CmdCetakHTML = tombol(QStringLiteral("Cetak"), QStringLiteral("CmdCetakHTML"));
    CmdCetakHTML->setToolTip(QStringLiteral("Halaman HTML"));
    tawarkanCetak(false);
    CmdBaru = tombol(QStringLiteral("Baru"), QStringLiteral("CmdBaru"));
    CmdClose = tombol(QStringLiteral("Tutup"), QStringLiteral("CmdClose"));
    LV1 = new platform::StripedList(this);
    LV1->setObjectName(QStringLiteral("LV1"));
    LV1->setVisible(false);

    // Boxes the system fills show the window colour.
    for (QWidget* w : {static_cast<QWidget*>(InfotxtTanggal), static_cast<QWidget*>(txtFaktur),
                       static_cast<QWidget*>(TxtFontSize), static_cast<QWidget*>(TxtCetak)})
        latarKotak(w, latar);

    // The common columns, in the order a stored row is loaded.
    ikat(QStringLiteral("Faktur"), txtFaktur);
    ikat(QStringLiteral("Tanggal"), txtTanggal);
    ikat(QStringLiteral("Keterangan"), txtKeterangan);
    // A module whose amounts are boxes of its own has no common amount row.
    if (modul.kolomJumlah.contains(QStringLiteral("Jumlah"), Qt::CaseInsensitive))
        ikat(QStringLiteral("Jumlah"), txtJumlah);
    // A table without an operator column has no operator box either.
    if (modul.adaOperator)
        ikat(QStringLiteral("Operator"), txtOperator);

    connect(txtFaktur, &QLineEdit::textChanged, this,
            [this](const QString& teks) { SimpanIni(modul_.kunciCounter, teks.left(3)); });
    // Stepping the counter is a write of its own: the buttons ask the add
    // right and say so; the number an add-mode dialog draws on opening
    // (AturFaktur) is simply not drawn without it.
    connect(CmdAutoPlus, &QPushButton::clicked, this, [this] {
        if (CekHak({modul_.tabel + QLatin1Char('A')}, this))
            ambilFaktur(+1);
    });
    connect(CmdAutoMin, &QPushButton::clicked, this, [this] {
        if (CekHak({modul_.tabel + QLatin1Char('A')}, this))
            ambilFaktur(-1);
    });
    // The amount's words and previews follow every change of the amount.
    connect(txtJumlah, &QLineEdit::textChanged, this, &DialogTransaksi::Hitung);
    daftar_ = new DaftarPilihan(namaTurunan(nama, QStringLiteral("Cari")),
                                namaTurunan(nama, QStringLiteral("Kategori")), this);
    daftar_->tambahDaftar(txtOperator, CmdOperator, modul_.tabel + QStringLiteral("Operator"),
                          QStringLiteral("Operator"));
    connect(CmdSimpan, &QPushButton::clicked, this, &DialogTransaksi::SimpanTransaksi);
    connect(CmdSimpanEdit, &QPushButton::clicked, this, &DialogTransaksi::SimpanEditTransaksi);
    connect(CmdCetak, &QPushButton::clicked, this, &DialogTransaksi::CetakTransaksi);
    connect(CmdCetakHTML, &QPushButton::clicked, this, &DialogTransaksi::CetakHTML);
    connect(TxtFontSize, &QComboBox::activated, this, [this](int) {
        SimpanIni(QStringLiteral("FontSize") + modul_.tabel, TxtFontSize->currentText().toUpper());
    });
    connect(TxtCetak, &QComboBox::activated, this, [this](int) {
        SimpanIni(QStringLiteral("Cetak") + modul_.tabel, TxtCetak->currentText().toUpper());
    });
    connect(CmdBaru, &QPushButton::clicked, this, &DialogTransaksi::baru);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::close);
    escape_ = new platform::EscapeGuard(this, CmdClose);
    // The print choices are settings of their own, not part of the entry.
    escape_->ignore(TxtCetak);
    escape_->ignore(TxtFontSize);
}

DialogTransaksi::~DialogTransaksi() { Form_Unload(); }

// --- what a module gives ---

void DialogTransaksi::ikat(const QString& kolom, QWidget* kotak) { ikatan_.ikat(kolom, kotak); }

void DialogTransaksi::tambahFrame(FrameAkun* frame, const QString& abjad, bool kanan)
{
    frame->setParent(this);
    frame_ << frame;
    grup_ << qMakePair(static_cast<QWidget*>(frame), kanan);
    for (const auto& [kolom, kotak] : frame->kolomBaris())
        ikat(kolom, kotak);
    for (const FrameAkun::Pratinjau& p : frame->pratinjau())
        tambahPratinjau(p.dari, p.ke, p.tanda);
    daftar_->tambahMode(frame, abjad);
    // A changed code recomputes the previews even when the balance text stays.
    connect(frame, &FrameAkun::ditampilkan, this, &DialogTransaksi::Hitung);
}

void DialogTransaksi::tambahGrup(QWidget* grup, bool kanan)
{
    grup->setParent(this);
    grup_ << qMakePair(grup, kanan);
}

void DialogTransaksi::tambahIsian(const QString& kolom, const QString& label, QWidget* kotak)
{
    kotak->setParent(this);
    isianTambahan_ << qMakePair(label, kotak);
    ikat(kolom, kotak);
}

void DialogTransaksi::tambahIsian(const QString& kolom, const QString& label, QWidget* kotak, QWidget* tataLetak)
{
    tataLetak->setParent(this);
    isianTambahan_ << qMakePair(label, tataLetak);
    ikat(kolom, kotak);
}

void DialogTransaksi::tambahIsianDaftar(const QString& kolom, const QString& label, QComboBox* kotak,
                                        platform::CandyButton* tombol, const QString& tabelDaftar)
{
    auto* baris = new QWidget(this);
    auto* tata = new QHBoxLayout(baris);
    tata->setContentsMargins(0, 0, 0, 0);
    tata->setSpacing(4);
    kotak->setEditable(true);
    kotak->setInsertPolicy(QComboBox::NoInsert);
    tombol->setAutoDefault(false);
    tombol->setFixedWidth(30);
    tata->addWidget(kotak, 1);
    tata->addWidget(tombol);
    tambahIsian(kolom, label, kotak, baris);
    daftar_->tambahDaftar(kotak, tombol, tabelDaftar, kolom);
}

QLabel* DialogTransaksi::buatLabelUang(QLineEdit* kotak, const QString& nama)
{
    // The label says an amount cannot be read only where the save reads the
    // box as an amount; the box may be bound after its label is made.
    return JumlahTransaksi::labelUang(kotak, nama, this, [this, kotak] {
        for (const QString& kolom : modul_.kolomJumlah) {
            if (kotakKolom(kolom) == kotak)
                return true;
        }
        return false;
    });
}

void DialogTransaksi::tambahPratinjau(QLineEdit* dari, QLineEdit* ke, int tanda)
{
    if (!dari || !ke)
        return;
    ke->setReadOnly(true);
    pratinjau_ << Pratinjau{dari, ke, tanda};
}

void DialogTransaksi::aturPeriksa(const QStringList& simpan, const QStringList& update)
{
    periksaSimpan_ = simpan;
    periksaUpdate_ = update;
}

void DialogTransaksi::aturUrutanEdit(const QStringList& kolom) { urutanEdit_ = kolom; }

void DialogTransaksi::aturCetak(const QString& judul, const QString& kata, const QString& labelKontak,
                                const QString& labelKas)
{
    judulCetak_ = judul;
    kataCetak_ = kata;
    labelKontakCetak_ = labelKontak;
    labelKasCetak_ = labelKas;
}

void DialogTransaksi::aturHalaman(const QStringList& kolom) { kolomHalaman_ = kolom; }

void DialogTransaksi::selesai()
{
    auto* kiri = new QVBoxLayout();
    kiri->setSpacing(8);
    for (const auto& [grup, diKanan] : grup_) {
        if (diKanan)
            continue;
        grup->setMinimumWidth(qMax(grup->minimumWidth(), 330));
        kiri->addWidget(grup);
    }
    kiri->addStretch(1);

    auto* kanan = new QGridLayout();
    kanan->setHorizontalSpacing(10);
    kanan->setVerticalSpacing(6);
    kanan->setColumnMinimumWidth(0, 84);
    int baris = 0;
    auto tambahBaris = [&](const QString& label, QWidget* w, QLayout* l = nullptr) {
        // A label stands level with its box's first line.
        const bool banyakBaris = qobject_cast<QPlainTextEdit*>(w) != nullptr;
        if (!label.isEmpty()) {
            auto* lbl = new QLabel(label, this);
            if (banyakBaris)
                lbl->setContentsMargins(0, 4, 0, 0);
            lbl->setAlignment(Qt::AlignLeft | (banyakBaris ? Qt::AlignTop : Qt::AlignVCenter));
            kanan->addWidget(lbl, baris, 0);
        }
        if (w)
            kanan->addWidget(w, baris, 1);
        else
            kanan->addLayout(l, baris, 1);
        ++baris;
    };
    for (const auto& [grup, diKanan] : grup_) {
        if (!diKanan)
            continue;
        kanan->addWidget(grup, baris, 0, 1, 2);
        ++baris;
    }
    auto* barisFaktur = new QHBoxLayout();
    barisFaktur->setSpacing(4);
    barisFaktur->addWidget(txtFaktur, 1);
    barisFaktur->addWidget(CmdAutoPlus);
    barisFaktur->addWidget(CmdAutoMin);
    tambahBaris(QStringLiteral("Faktur"), nullptr, barisFaktur);
    auto* barisTanggal = new QHBoxLayout();
    barisTanggal->addWidget(txtTanggal);
    barisTanggal->addStretch(1);
    txtTanggal->setMinimumWidth(170);
    tambahBaris(QStringLiteral("Tanggal"), nullptr, barisTanggal);
    tambahBaris(QStringLiteral("Keterangan"), txtKeterangan);
    if (kotakKolom(QStringLiteral("Jumlah")) == txtJumlah) {
        auto* barisJumlah = new QHBoxLayout();
        barisJumlah->setSpacing(6);
        barisJumlah->addWidget(txtJumlah, 1);
        barisJumlah->addWidget(UanglblJumlah, 1);
        tambahBaris(QStringLiteral("Jumlah"), nullptr, barisJumlah);
        tambahBaris(QString(), TerbilangJumlah);
    } else {
        txtJumlah->hide();
        UanglblJumlah->hide();
        TerbilangJumlah->hide();
    }
    for (const auto& [label, kotak] : isianTambahan_)
        tambahBaris(label, kotak);
    if (modul_.adaOperator && operatorTampil_) {
        auto* barisOperator = new QHBoxLayout();
        barisOperator->setSpacing(4);
        barisOperator->addWidget(txtOperator, 1);
        barisOperator->addWidget(CmdOperator);
        tambahBaris(QStringLiteral("Operator"), nullptr, barisOperator);
    } else {
        txtOperator->hide();
        CmdOperator->hide();
    }
    kanan->setRowStretch(baris, 1);
    txtFaktur->setMinimumWidth(220);

    auto* bawah = new QHBoxLayout();
    bawah->setSpacing(6);
    for (platform::CandyButton* b : {CmdSimpan, CmdSimpanEdit})
        b->setNarrowestWidth(80);
    bawah->addWidget(CmdSimpan);
    bawah->addWidget(CmdSimpanEdit);
    bawah->addSpacing(10);
    bawah->addWidget(CmdCetak);
    bawah->addWidget(TxtCetak);
    bawah->addWidget(TxtFontSize);
    TxtCetak->setMinimumWidth(96);
    TxtFontSize->setMinimumWidth(56);
    bawah->addWidget(CmdCetakHTML);
    bawah->addStretch(1);
    bawah->addWidget(CmdBaru);
    bawah->addWidget(CmdClose);

    auto* atas = new QHBoxLayout();
    atas->setSpacing(14);
    atas->addLayout(kiri, 0);
    atas->addLayout(kanan, 1);
    auto* utama = new QVBoxLayout(this);
    utama->setContentsMargins(14, 12, 14, 12);
    utama->setSpacing(12);
    utama->addLayout(atas, 1);
    utama->addLayout(bawah);
    utama->addWidget(LV1);
    setFixedSize(sizeHint().expandedTo(QSize(860, 0)));

    // A locked box stays readable: the default grey of disabled text hardly
    // shows on the window colour of the boxes the system fills.
    QWidgetList kotakTerkunci{InfotxtTanggal};
    for (const IkatanKolom::Ikatan& i : ikatan_)
        kotakTerkunci << i.kotak;
    for (QWidget* kotak : kotakTerkunci) {
        QPalette pal = kotak->palette();
        pal.setColor(QPalette::Disabled, QPalette::Text, QColor(72, 72, 72));
        kotak->setPalette(pal);
    }

    if (kolomHalaman_.isEmpty())
        kolomHalaman_ = ikatan_.kolom();

    platform::setReadingTabOrder(this, nullptr, isianSistem());

    // Loading.
    TampilkanSetting();
    HeaderDetail();
    BersihkanIsian();
    TransaksiBaru();
    EnableIsian();
}

// --- modes ---

void DialogTransaksi::AturTambah()
{
    modeTambah();
    tawarkanBaru();
    AturFaktur();
    tanggal_->hariIni();
    // A new row's previews start from the stored values, not the opened row's.
    Hitung();
}

bool DialogTransaksi::AturEdit(const QString& faktur)
{
    db::RecordSet rs;
    try {
        strSQL = QStringLiteral("SELECT * FROM %1 WHERE Faktur = ? LIMIT 1").arg(modul_.tabel);
        rs = KoneksiDB.query(strSQL, {faktur});
    } catch (const db::Error&) {
        return false;
    }
    if (rs.isEmpty())
        return false;
    memuat_ = true;
    const QStringList urutan = urutanEdit_.isEmpty() ? ikatan_.kolom() : urutanEdit_;
    for (const QString& kolom : urutan) {
        QWidget* kotak = kotakKolom(kolom);
        if (!kotak || !rs.hasField(kolom) || (kosongTetap_ && rs.value(kolom).isNull()))
            continue;
        if (kotak == txtTanggal)
            tanggal_->muat(rs.text(kolom));
        else
            IkatanKolom::aturTeksKotak(kotak, rs.text(kolom));
    }
    memuat_ = false;
    // The number is the opened row's and cannot change.
    fakturDibuka_ = rs.text(QStringLiteral("Faktur"));
    dimuat_ = BarisDimuat::dari(rs);
    txtFaktur->setReadOnly(true);
    CmdAutoPlus->setEnabled(false);
    CmdAutoMin->setEnabled(false);
    CmdSimpan->setVisible(false);
    CmdSimpanEdit->setVisible(true);
    tawarkanBaru();
    Hitung();
    return true;
}

void DialogTransaksi::modeTambah()
{
    fakturDibuka_.clear();
    dimuat_ = {};
    txtFaktur->setReadOnly(false);
    CmdSimpan->setVisible(true);
    CmdSimpanEdit->setVisible(false);
}

// --- steps ---

void DialogTransaksi::AturFaktur() { ambilFaktur(+1); }

void DialogTransaksi::ambilFaktur(int langkah)
{
    if (!PunyaHak(modul_.tabel + QLatin1Char('A'))) {
        txtFaktur->clear();
        platform::markFilledByProgram(txtFaktur, false);
        return;
    }
    QString galat;
    txtFaktur->setText(AmbilFaktur(modul_, langkah, &galat));
    // A drawn number is passed over by Tab, so a description typed after the
    // cash account never replaces it; without one the box is the person's.
    platform::markFilledByProgram(txtFaktur, !txtFaktur->text().isEmpty());
    if (!galat.isEmpty()) {
        platform::showMessage(PesanNomorUrutGagal(modul_.kunciCounter, galat), QString(), platform::MsgIcon::Warning, platform::MsgButtons::Ok, platform::MsgAnswer::Ok,
                              this);
    }
}

void DialogTransaksi::Hitung()
{
    if (memuat_)
        return;
    const double jumlah = jumlah_->hitung();
    if (!tersimpan_ && !pratinjau_.isEmpty()) {
        // The save's own arithmetic on the values stored now, so the preview
        // and the save cannot disagree; an amount the save refuses, or an
        // update of a row that is gone, previews no figure. An amount not
        // typed yet counts as nothing: the values as stored.
        QVariantMap baris = barisIsian();
        for (const QString& kolom : modul_.kolomJumlah) {
            if (baris.contains(kolom) && baris.value(kolom).toString().trimmed().isEmpty())
                baris.insert(kolom, QStringLiteral("0"));
        }
        const PratinjauSimpan p = HitungPratinjau(modul_, fakturDibuka_, baris);
        const bool adaAngka = p.pesanJumlah.isEmpty() && !p.hilang && !p.gagal;
        tampilkanSaldo(adaAngka ? &p.akhir : nullptr, p.jumlah);
    }
    hitungModul(jumlah);
}

void DialogTransaksi::tampilkanSaldo(const SaldoAkhir* akhir, double jumlah)
{
    saldoPratinjau_ = akhir ? *akhir : SaldoAkhir{};
    for (const Pratinjau& p : pratinjau_) {
        int efek = -1;
        for (int i = 0; i < modul_.efek.size() && efek < 0; ++i) {
            const QString& kolom = modul_.efek.at(i).kolomSebelum;
            if (!kolom.isEmpty() && kotakKolom(kolom) == p.dari)
                efek = i;
        }
        // A box that shows no stored value (no effect, or a code that finds
        // no row yet) previews its own figure moved by the amount.
        QString teks;
        if (akhir && efek >= 0 && akhir->nilai.value(efek))
            teks = AngkaPolos(*akhir->nilai.value(efek));
        else if (akhir)
            teks = AngkaPolos(Val(p.dari->text()) + p.tanda * jumlah);
        p.ke->setText(teks);
    }
}

QString DialogTransaksi::statusPratinjau() const
{
    for (int i = 0; i < modul_.efek.size(); ++i) {
        if (!modul_.efek.at(i).kolomStatus.isEmpty())
            return saldoPratinjau_.status.value(i);
    }
    return {};
}

void DialogTransaksi::aturKunci(bool terkunci)
{
    for (const IkatanKolom::Ikatan& i : ikatan_)
        i.kotak->setEnabled(!terkunci);
    for (FrameAkun* f : frame_)
        f->CmdCari->setEnabled(!terkunci);
    LV1->setEnabled(!terkunci);
    const bool bolehNomor = !terkunci && !modeEdit();
    CmdAutoPlus->setEnabled(bolehNomor);
    CmdAutoMin->setEnabled(bolehNomor);
}

void DialogTransaksi::DisableIsian()
{
    aturKunci(true);
    CmdSimpan->setEnabled(false);
    tawarkanCetak(true);
    daftar_->kunciTombol();
}

void DialogTransaksi::EnableIsian() { aturKunci(false); }

void DialogTransaksi::tawarkanCetak(bool adaRekaman)
{
    // Both are of a stored record: a receipt of a number not stored would
    // pass for one, and the page of such a number is bare placeholders.
    CmdCetak->setEnabled(adaRekaman);
    CmdCetakHTML->setEnabled(adaRekaman);
}

void DialogTransaksi::BersihkanIsian()
{
    for (const IkatanKolom::Ikatan& i : ikatan_) {
        if (i.kotak != txtTanggal)
            IkatanKolom::aturTeksKotak(i.kotak, QString());
    }
}

void DialogTransaksi::TransaksiBaru()
{
    tersimpan_ = false;
    memuat_ = true;
    BersihkanIsian();
    memuat_ = false;
    EnableIsian();
    LV1->clear();
    CmdSimpan->setEnabled(true);
    tawarkanCetak(false);
    Hitung();
    // A fresh entry has nothing to lose yet.
    escape_->markUnchanged();
}

void DialogTransaksi::baru()
{
    // What is typed after "Baru" is a new entry, also in a dialog opened on a
    // stored one: that entry stays as stored, and this one is saved beside
    // it under a number of its own, its previews reckoned without it.
    if (modeEdit()) {
        modeTambah();
        // The day shown stays, without the opened entry's time of day: a
        // new entry is stored at the start of its day.
        const QDate hari = txtTanggal->date();
        tanggal_->hariIni();
        txtTanggal->setDate(hari);
    }
    TransaksiBaru();
    // The next record starts as a freshly opened dialog starts it: a number
    // of its own (the date typed last stays), and the keys in its first box.
    AturFaktur();
    escape_->markUnchanged();
    if (QWidget* kotak = platform::firstBoxToFill(platform::readingTabOrder(this), isianSistem()))
        kotak->setFocus(Qt::OtherFocusReason);
}

void DialogTransaksi::tanpaBaru()
{
    adaBaru_ = false;
    CmdBaru->hide();
}

void DialogTransaksi::tawarkanBaru()
{
    // An entry opened with "Ubah" by a user who may only change entries
    // would turn into a new one whose save is refused.
    CmdBaru->setVisible(adaBaru_ && PunyaHak(modul_.tabel + QLatin1Char('A')));
}

QWidgetList DialogTransaksi::isianSistem() const
{
    // The number and the date are filled in by the dialog itself.
    return {txtFaktur, txtTanggal};
}

void DialogTransaksi::TampilkanSetting()
{
    TxtFontSize->setEditText(BacaIni(QStringLiteral("FontSize") + modul_.tabel));
    TxtCetak->setEditText(BacaIni(QStringLiteral("Cetak") + modul_.tabel));
}

void DialogTransaksi::TampilkanOperator() { isiDaftar(txtOperator, modul_.tabel + QStringLiteral("Operator")); }

void DialogTransaksi::isiDaftar(QComboBox* kotak, const QString& tabel) { DaftarPilihan::isi(kotak, tabel); }

void DialogTransaksi::HeaderDetail() { LV1->setColumns({QStringLiteral("NO")}, {0}); }

// --- saving ---

QWidget* DialogTransaksi::kotakKolom(const QString& kolom) const { return ikatan_.kotak(kolom); }

void DialogTransaksi::fokusKolom(const QString& kolom)
{
    if (QWidget* kotak = kotakKolom(kolom))
        kotak->setFocus();
}

QVariantMap DialogTransaksi::barisIsian() const
{
    QVariantMap baris;
    for (const IkatanKolom::Ikatan& i : ikatan_) {
        if (i.kotak == txtTanggal)
            baris.insert(i.kolom, tanggal_->waktu());
        else
            baris.insert(i.kolom, IkatanKolom::teksKotak(i.kotak));
    }
    return baris;
}

bool DialogTransaksi::periksa(const QStringList& daftar)
{
    for (const QString& kolom : daftar) {
        QWidget* kotak = kotakKolom(kolom);
        if (!kotak || !IkatanKolom::teksKotak(kotak).isEmpty())
            continue;
        platform::showMessage(QStringLiteral("Isikan ") + kolom, QString(), platform::MsgIcon::None,
                              platform::MsgButtons::Ok, platform::MsgAnswer::Ok, this);
        fokusKolom(kolom);
        return false;
    }
    return true;
}

void DialogTransaksi::simpan(bool edit)
{
    // The dialog asks the right itself, however it was opened: adding needs
    // the module's add right, "Update" its edit right. Nothing is written
    // and the dialog stays as it is.
    if (!CekHak({modul_.tabel + (edit ? QLatin1Char('B') : QLatin1Char('A'))}, this))
        return;
    if (!platform::TypedDate::takeTyped(txtTanggal))
        return;
    if (!periksa(edit ? periksaUpdate_ : periksaSimpan_))
        return;
    const HasilSimpan hasil =
        edit ? SimpanEdit(modul_, fakturDibuka_, barisIsian(), &dimuat_) : SimpanBaru(modul_, barisIsian());
    // Open lists of the row's table, the journal and every balance it moved.
    QStringList diubah{modul_.tabel};
    if (modul_.jurnal)
        diubah << QStringLiteral("CashFlow");
    for (const EfekSaldo& e : modul_.efek)
        diubah << e.tabel;
    if (!hasil.berhasil) {
        // Nothing was stored: the dialog stays as it was, editable, with the
        // box at fault in focus. A save that may have been stored refills
        // the open lists, where the message tells to look for it; saved
        // again, its number is refused if it was.
        if (hasil.tidakPasti)
            UmumkanPerubahan(diubah);
        platform::showMessage(hasil.pesan, QString(), platform::MsgIcon::Warning, platform::MsgButtons::Ok,
                              platform::MsgAnswer::Ok, this);
        if (!hasil.kolom.isEmpty())
            fokusKolom(hasil.kolom);
        return;
    }
    // The dialog's own save is what it has seen: "Update" pressed again
    // compares against it.
    if (edit)
        dimuat_ = BarisDimuat::dari(hasil.tersimpan);
    UmumkanPerubahan(diubah);
    DisableIsian();
    // The previews show what the save wrote, whatever moved since they were
    // last computed.
    tersimpan_ = true;
    tampilkanSaldo(&hasil.akhir, Val(txtJumlah->text()));
    // A box shows the value the save wrote in its column.
    const auto tampilkanTersimpan = [&](const QString& kolom, bool diam) {
        QWidget* kotak = kolom.isEmpty() ? nullptr : kotakKolom(kolom);
        if (!kotak || !hasil.baris.contains(kolom))
            return;
        const QSignalBlocker blokir(diam ? kotak : nullptr);
        IkatanKolom::aturTeksKotak(kotak, hasil.baris.value(kolom).toString());
    };
    // The "before" boxes show what the save took from the database; their
    // previews follow.
    for (const EfekSaldo& e : modul_.efek)
        tampilkanTersimpan(e.kolomSebelum, false);
    // The code boxes show the codes as the books hold them ("k01" typed is
    // stored as the register's "K01"), and so does a receipt printed now.
    // Only the spelling changes: the box does not look its row up again,
    // which would show the balances after the save as those before it.
    for (const QString& kolom : KolomKodeTerperiksa(modul_))
        tampilkanTersimpan(kolom, true);
    setelahSimpan(hasil.baris);
    Hitung();
    escape_->markUnchanged();
}

void DialogTransaksi::SimpanTransaksi() { simpan(false); }

void DialogTransaksi::SimpanEditTransaksi() { simpan(true); }

// --- printing and the record page ---

Kuitansi DialogTransaksi::kuitansiDasar() const
{
    Kuitansi k;
    k.judul = judulCetak_;
    k.kata = kataCetak_;
    if (!labelKontakCetak_.isEmpty())
        k.labelKontak = labelKontakCetak_;
    if (!labelKasCetak_.isEmpty())
        k.labelKas = labelKasCetak_;
    k.faktur = txtFaktur->text();
    k.tanggal = tanggal_->waktu();
    k.keterangan = txtKeterangan->toPlainText();
    k.jumlah = txtJumlah->text();
    k.operatorBox = txtOperator->currentText();
    k.kontakKode = ikatan_.teks(QStringLiteral("AkunKontakKode"));
    k.kontakNama = ikatan_.teks(QStringLiteral("AkunKontakNama"));
    k.kasKode = ikatan_.teks(QStringLiteral("AkunKasKode"));
    k.kasNama = ikatan_.teks(QStringLiteral("AkunKasNama"));
    return k;
}

DataCetak DialogTransaksi::dataCetak() const
{
    return DataKuitansi(kuitansiDasar(), TxtCetak->currentText(), TxtFontSize->currentText());
}

void DialogTransaksi::CetakTransaksi()
{
    Cetak(dataCetak());
    CmdBaru->setFocus();
}

void DialogTransaksi::CetakHTML()
{
    HalamanRekaman(modul_.tabel, modul_.tabel.toUpper(), kolomHalaman_).CetakHTML(txtFaktur->text());
}

// --- picker and operator list ---

PickerTransaksi* DialogTransaksi::picker() const { return daftar_->picker(); }

DaftarKategori* DialogTransaksi::editorDaftar() const { return daftar_->editor(); }

void DialogTransaksi::bukaEditorDaftar(const QString& tabel) { daftar_->bukaEditor(tabel); }

// --- closing ---

void DialogTransaksi::Form_Unload()
{
    if (sudahDitutup_)
        return;
    sudahDitutup_ = true;
    TimerTanggal->stop();
    jendela::setUtamaEnabled(true);
    Q_EMIT ditutup();
}

void DialogTransaksi::done(int hasil)
{
    daftar_->tutup();
    Form_Unload();
    QDialog::done(hasil);
}
