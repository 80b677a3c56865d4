#include "transactions/pattern/LayarTransaksi.h"

#include "core/Global.h"
#include "core/Hak.h"
#include "core/Skema.h"
#include "core/Tanggal.h"
#include "core/Html.h"
#include "core/Teks.h"
#include "platform/Clock.h"
#include "platform/Workbook.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/TypedDate.h"
#include "platform/ui/RefillOnEntry.h"
#include "platform/ui/StripedList.h"
#include "screens/SelWorkbook.h"
#include "transactions/pattern/DialogTransaksi.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

const QString kSemua = QStringLiteral("SEMUA");
const QString kTanggal = QStringLiteral("Tanggal");

void latar(QWidget* w, const QColor& warna)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, warna);
    p.setColor(QPalette::Window, warna);
    p.setColor(QPalette::Button, warna);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

}  // namespace

QString AngkaRibuan(qint64 angka)
{
    const bool negatif = angka < 0;
    // Through unsigned so the smallest 64-bit number has a positive form too.
    const quint64 besar = negatif ? quint64(0) - quint64(angka) : quint64(angka);
    const QString digitTeks = QString::number(besar);
    QString hasil;
    hasil.reserve(digitTeks.size() + digitTeks.size() / 3 + 1);
    for (int i = 0; i < digitTeks.size(); ++i) {
        if (i > 0 && (digitTeks.size() - i) % 3 == 0)
            hasil += QLatin1Char(',');
        hasil += digitTeks.at(i);
    }
    return negatif ? QLatin1Char('-') + hasil : hasil;
}

namespace {

AturanDaftar aturanDaftar(const AturanTransaksi& t)
{
    AturanDaftar a;
    a.tabel = t.tabel;
    a.modul = t.tabel;
    a.judul = t.judul;
    a.judulKapital = false;
    a.kolom = t.kolom;
    a.lebar = t.lebar;
    while (a.lebar.size() < a.kolom.size() + 1)
        a.lebar << (a.lebar.isEmpty() ? 800 : 2111);
    a.kolomKunci = t.kolom.value(0, QStringLiteral("Faktur"));
    if (t.kolom.contains(kTanggal))
        a.kolomTanggal = kTanggal;
    a.tanggalDenganJam = t.tanggalDenganJam;
    a.barisKosong = 0;
    a.kolomCari = t.kolomCari;
    a.kolomEksport = t.kolomEksport;
    a.eksporSemuaKolom = t.kolomEksport.isEmpty();
    a.fieldHapus = 8;
    // Only a row the deletion really removed leaves the list; no message.
    a.teksHapus.clear();
    // Deleting removes the row only: a person who expects its money to go
    // is told what stays.
    if (t.modul && (!t.modul->efek.isEmpty() || t.modul->jurnal))
        a.catatanHapus =
            QStringLiteral("Catatan: saldo akun, baris jurnal CashFlow dan nomor urut tidak ikut berubah.");
    if (t.modul && t.modul->tolakHapus) {
        const ModulTransaksi* modul = t.modul;
        a.tolakHapus = [modul](const QString& faktur) { return modul->tolakHapus(KoneksiDB, faktur); };
    }
    a.judulHTML = t.tabel.toUpper();
    a.berkasHTML = t.tabel + QStringLiteral(".htm");
    return a;
}

}  // namespace

LayarTransaksi::LayarTransaksi(AturanTransaksi aturan, QWidget* parent)
    : LayarDaftar(aturanDaftar(aturan), parent), aturanT_(std::move(aturan))
{
    QPalette merah = TxtJudul->palette();
    merah.setColor(QPalette::WindowText, QColor(192, 0, 0));
    TxtJudul->setPalette(merah);
    CmdTambah->setText(aturanT_.teksTambah);

    // The register screen's link buttons become the three exports.
    CmdEksportAll = CmdEksport;
    CmdEksportAll->setObjectName(QStringLiteral("CmdEksportAll"));
    CmdEksportAll->setText(QStringLiteral("Eksport Semua"));
    CmdEksportHTML->setText(QStringLiteral("Cetak Daftar"));
    CmdImport->hide();
    CmdEksportLV1 = buatTautan(QStringLiteral("CmdEksportLV1"), QStringLiteral("Eksport Daftar"));
    barisEkspor()->insertWidget(barisEkspor()->indexOf(CmdEksportHTML), CmdEksportLV1, 0, Qt::AlignBottom);

    // The date range: a tick over the two pickers, each with the text box
    // lying over its date text and leaving the drop-down button free.
    OpsiFilterTanggal = new QCheckBox(QStringLiteral("Filter Tanggal"), this);
    OpsiFilterTanggal->setObjectName(QStringLiteral("OpsiFilterTanggal"));
    OpsiFilterTanggal->setChecked(true);
    QPalette biru = OpsiFilterTanggal->palette();
    biru.setColor(QPalette::WindowText, QColor(0, 0, 192));
    OpsiFilterTanggal->setPalette(biru);
    const QDate hariIni = platform::now().date();
    const auto buatTanggal = [this](const QString& nama, const QString& namaInfo, const QDate& tgl, QLineEdit*& info) {
        auto* t = new QDateEdit(tgl, this);
        t->setObjectName(nama);
        t->setCalendarPopup(true);
        t->setLocale(LokalProgram());
        t->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
        t->setFixedWidth(platform::StripedList::twipsToPixels(1815));
        info = new QLineEdit(t);
        info->setObjectName(namaInfo);
        info->setFrame(false);
        // The text laid over the picker is no Tab stop of its own.
        info->setFocusPolicy(Qt::ClickFocus);
        t->installEventFilter(this);
        return t;
    };
    TxtTanggal1 =
        buatTanggal(QStringLiteral("TxtTanggal1"), QStringLiteral("InfoTanggal1"), hariIni.addDays(-30), InfoTanggal1);
    TxtTanggal2 = buatTanggal(QStringLiteral("TxtTanggal2"), QStringLiteral("InfoTanggal2"), hariIni, InfoTanggal2);
    platform::TypedDate::attach(TxtTanggal1, InfoTanggal1, QStringLiteral("Mulai Tanggal"),
                                [this] { tanggalTampil(); });
    platform::TypedDate::attach(TxtTanggal2, InfoTanggal2, QStringLiteral("Sampai Tanggal"),
                                [this] { tanggalTampil(); });
    TimerTanggal = new QTimer(this);
    TimerTanggal->setObjectName(QStringLiteral("TimerTanggal"));
    TimerTanggal->setInterval(20);
    tanggalTampil();

    auto* blokTanggal = new QVBoxLayout();
    blokTanggal->setSpacing(2);
    blokTanggal->addWidget(OpsiFilterTanggal);
    auto* duaTanggal = new QHBoxLayout();
    duaTanggal->addWidget(TxtTanggal1);
    duaTanggal->addWidget(TxtTanggal2);
    blokTanggal->addLayout(duaTanggal);
    barisFilter()->addSpacing(12);
    barisFilter()->addLayout(blokTanggal);
    barisFilter()->addSpacing(8);

    QFont arial10 = font();
    arial10.setFamily(QStringLiteral("Arial"));
    arial10.setPointSizeF(10);
    QPalette biruLabel = palette();
    biruLabel.setColor(QPalette::WindowText, QColor(0, 0, 255));
    for (const FilterTransaksi& f : aturanT_.filter) {
        auto* label = new QLabel(f.label, this);
        label->setObjectName(QStringLiteral("Lbl") + f.nama.mid(3));
        label->setFont(arial10);
        label->setPalette(biruLabel);
        auto* combo = new QComboBox(this);
        combo->setObjectName(f.nama);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setFont(arial10);
        combo->setEditText(kSemua);
        combo->setFixedWidth(platform::StripedList::twipsToPixels(1575));
        const int indeks = int(Filter.size());
        platform::refillOnEntry(combo, [this, indeks] { TampilkanFilter(indeks); });
        auto* blok = new QVBoxLayout();
        blok->setSpacing(2);
        blok->addWidget(label);
        blok->addWidget(combo);
        barisFilter()->addLayout(blok);
        LabelFilter << label;
        Filter << combo;
        connect(combo, &QComboBox::activated, this, [this] { IsiLV1(); });
        // A code typed and Enter filters by it, found among the items or
        // not: the combo alone would do nothing for a code it does not list
        // (none while the server is away, its items unread). A person's keys
        // reach the combo, which hands them to its line edit without
        // passing event filters: both are watched.
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
    }
    filterDiisi_ = filterUtuh_ = teksFilter();
    // A whole list read behind its first rows is the one a failed read
    // brings back from now on.
    connect(this, &LayarDaftar::isiSelesai, this, [this](bool berhasil) {
        if (berhasil)
            filterUtuh_ = filterDiisi_;
    });

    // The totals stand at the right of the title.
    QFont tebal = arial10;
    tebal.setBold(true);
    for (int i = 0; i < aturanT_.total.size(); ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("l%1").arg(i));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* t = new QLabel(this);
        t->setObjectName(QStringLiteral("total%1").arg(i));
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setFont(tebal);
        t->setMinimumWidth(platform::StripedList::twipsToPixels(1575));
        barisJudul()->addWidget(l);
        barisJudul()->addWidget(t);
        barisJudul()->addSpacing(12);
        LabelTotal << l;
        NilaiTotal << t;
    }

    connect(CmdEksportLV1, &QPushButton::clicked, this, &LayarTransaksi::EksportLV1);
    connect(OpsiFilterTanggal, &QCheckBox::clicked, this, [this] { IsiLV1(); });
    connect(TxtTanggal1, &QDateEdit::dateChanged, this, [this] { IsiLV1(); });
    connect(TxtTanggal2, &QDateEdit::dateChanged, this, [this] { IsiLV1(); });
    connect(TimerTanggal, &QTimer::timeout, this, &LayarTransaksi::tanggalTampil);
    TimerTanggal->start();
}

void LayarTransaksi::Muat()
{
    LayarDaftar::Muat();
    const QColor warna = warnaLayar();
    latar(OpsiFilterTanggal, warna);
    latar(InfoTanggal1, warna);
    latar(InfoTanggal2, warna);
    for (QComboBox* c : Filter)
        latar(c, warna);
    // The list opens filled; an empty one still shows its stripes.
    IsiLV1();
}

platform::CandyButton* LayarTransaksi::TambahTombol(const QString& nama, const QString& teks, const QString& hak,
                                                    const QColor& warna)
{
    platform::CandyButton* b = buatTombol(nama, teks);
    b->setColorButtonUp(warna.isValid() ? warna : warnaLayar());
    barisBawah()->addWidget(b);
    if (!hak.isEmpty())
        tombolDenganHak(b, hak);
    return b;
}

// Dates are stored as "yyyy-MM-dd HH:mm:ss": the range compares the day.
QString LayarTransaksi::syaratIsi(QVariantList& nilai) const
{
    QString syarat;
    if (OpsiFilterTanggal->isChecked())
        syarat += QStringLiteral(" AND ") +
                  KoneksiDB.daysWithin(QStringLiteral("Tanggal"), TxtTanggal1->date(), TxtTanggal2->date(), nilai);
    for (int i = 0; i < Filter.size(); ++i) {
        const QString teks = Filter.at(i)->currentText();
        if (teks.trimmed().toLower() == QLatin1String("semua"))
            continue;
        syarat += QStringLiteral(" AND %1 = ?").arg(kolomSyarat(aturanT_.filter.at(i).kolom));
        nilai << teks;
    }
    return syarat;
}

void LayarTransaksi::setelahIsi() { KalkulasiTotal(); }

void LayarTransaksi::selamaIsi()
{
    // Never a sum of the rows read so far shown as the total.
    for (int i = 0; i < aturanT_.total.size() && i < NilaiTotal.size(); ++i) {
        NilaiTotal.at(i)->setText(QStringLiteral("masih dihitung..."));
        LabelTotal.at(i)->setText(aturanT_.total.at(i).label);
    }
}

void LayarTransaksi::setelahHapus() { KalkulasiTotal(); }

namespace {

// The sum of one list column: each row's amount read leniently, the running
// sum rounded to a whole number (a half to the even neighbour) after every
// addition, in 64 bits, with "," between thousands. The old 32-bit sum
// overflowed; an amount that would leave even this range is not added.
QString totalUang(const platform::ListRows& baris, int kolom)
{
    constexpr long double batas = 9.2e18L;
    qint64 jumlah = 0;
    const int n = baris.rowCount();
    for (int r = 0; r < n; ++r) {
        const long double t =
            static_cast<long double>(jumlah) + static_cast<long double>(ValUtf8(baris.utf8(r, kolom)));
        if (!std::isfinite(static_cast<double>(t)) || std::fabs(t) >= batas)
            continue;
        // The default rounding mode sends a half to the even neighbour.
        jumlah = std::llrint(t);
    }
    return AngkaRibuan(jumlah);
}

}  // namespace

QString LayarTransaksi::fungsiKalkulasiTotalUang(int kolom) const { return totalUang(LV1->rows(), kolom); }

platform::ListReader::Summary LayarTransaksi::ringkasan() const
{
    QList<int> kolom;
    for (const TotalTransaksi& t : aturanT_.total)
        kolom << int(aturanT_.kolom.indexOf(t.kolom)) + 1;
    return [kolom](const platform::ListRows& baris) {
        QStringList total;
        for (const int k : kolom)
            total << (k > 0 ? totalUang(baris, k) : QStringLiteral("0"));
        return total;
    };
}

void LayarTransaksi::KalkulasiTotal()
{
    // A list read behind its first rows comes with its totals worked out.
    const QStringList& siap = angkaLatar();
    for (int i = 0; i < aturanT_.total.size() && i < NilaiTotal.size(); ++i) {
        const int kolom = aturanT_.kolom.indexOf(aturanT_.total.at(i).kolom) + 1;
        if (siap.size() == aturanT_.total.size())
            NilaiTotal.at(i)->setText(siap.at(i));
        else
            NilaiTotal.at(i)->setText(kolom > 0 ? fungsiKalkulasiTotalUang(kolom) : QStringLiteral("0"));
        LabelTotal.at(i)->setText(aturanT_.total.at(i).label);
    }
}

void LayarTransaksi::TampilkanFilter(int indeks)
{
    if (indeks < 0 || indeks >= Filter.size())
        return;
    QComboBox* combo = Filter.at(indeks);
    QStringList isi;
    try {
        isi = NilaiKolom(aturanT_.tabel, aturanT_.filter.at(indeks).kolom);
    } catch (const db::Error&) {
        isi.clear();
    }
    const QSignalBlocker diam(combo);
    combo->clear();
    combo->addItem(kSemua);
    combo->addItems(isi);
    combo->setCurrentIndex(0);
    combo->setEditText(kSemua);
}

QDialog* LayarTransaksi::BuatInput(const QString& kode)
{
    if (!aturanT_.buatDialog)
        return nullptr;
    DialogTransaksi* dialog = aturanT_.buatDialog();
    if (!dialog)
        return nullptr;
    if (kode.isEmpty())
        dialog->AturTambah();
    else
        // A row gone meanwhile still opens the dialog in edit mode; its
        // "Update" then says the row is gone and writes nothing.
        dialog->AturEdit(kode);
    if (aturanT_.isiSetelahDialog)
        connect(dialog, &DialogTransaksi::ditutup, this, [this] { IsiLV1(); });
    return dialog;
}

void LayarTransaksi::EksportLV1()
{
    if (!tungguIsi())
        return;
    platform::WorkbookStream buku(platform::Workbook::nameFor(QStringLiteral("Daftar") + aturanT_.tabel));
    buku.setText(1, 1, HeaderNilai01);
    buku.setText(2, 1, HeaderNilai02);
    buku.setText(3, 1, HeaderNilai03);
    buku.setText(4, 1, QStringLiteral("  "));
    buku.setText(5, 1,
                 QStringLiteral("Mulai Tgl:") + TanggalPendek(TxtTanggal1->date()) + QStringLiteral("  Sampai Tgl:") +
                     TanggalPendek(TxtTanggal2->date()));
    buku.setText(6, 1, QStringLiteral("  "));
    buku.setRowStyle(7, true, platform::Workbook::Blue);
    buku.setText(7, 1, QStringLiteral("Kode"));
    buku.setText(7, 2, QStringLiteral("Nama"));
    const int kolom = std::min<int>(20, int(aturanT_.kolom.size()));
    // The list's amounts go in as numbers and its dates as dates, by column.
    QVector<JenisKolom> jenis;
    for (int k = 0; k < kolom; ++k)
        jenis << JenisKolomTabel(aturanT_.tabel, aturanT_.kolom.at(k));
    for (int r = 0; r < LV1->rowCount(); ++r) {
        for (int k = 1; k <= kolom; ++k)
            TulisSel(buku, r + 8, k, jenis.at(k - 1), LV1->text(r, k), aturan().tanggalDenganJam);
    }
    buku.show();
}

QStringList LayarTransaksi::barisTanggalHTML() const
{
    QString filter;
    if (OpsiFilterTanggal->isChecked()) {
        filter = TxtTanggal1->date().toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(" s/d ") +
                 TxtTanggal2->date().toString(QStringLiteral("dd-MM-yyyy"));
    }
    for (int i = 0; i < Filter.size(); ++i) {
        if (aturanT_.filter.at(i).diHalaman) {
            filter += QStringLiteral("  ") + aturanT_.filter.at(i).kolom + QLatin1Char(':') +
                      EscapeHtml(Filter.at(i)->currentText());
        }
    }
    return {QStringLiteral("Tanggal Cetak: ") + HariTanggalJam(platform::now()), filter};
}

QStringList LayarTransaksi::blokTotalHTML() const
{
    QStringList total;
    for (int i = 0; i < LabelTotal.size(); ++i)
        total << aturanT_.total.at(i).label + QLatin1Char(':') + EscapeHtml(NilaiTotal.at(i)->text());
    return {QStringLiteral("<pre>"), total.join(QStringLiteral("  ")), QStringLiteral("</pre>")};
}

void LayarTransaksi::FormActivate() {}

QStringList LayarTransaksi::teksFilter() const
{
    QStringList teks;
    for (const QComboBox* c : Filter)
        teks << c->currentText();
    return teks;
}

void LayarTransaksi::isiDiterima()
{
    filterDiisi_ = teksFilter();
    if (!sedangMengisi())
        filterUtuh_ = filterDiisi_;
}

void LayarTransaksi::isiTakTerbaca()
{
    // The rows shown are those of the fill still under way, or of the last
    // whole list.
    if (!sedangMengisi())
        filterDiisi_ = filterUtuh_;
    for (int i = 0; i < Filter.size() && i < filterDiisi_.size(); ++i) {
        if (Filter.at(i)->currentText() != filterDiisi_.at(i))
            Filter.at(i)->setEditText(filterDiisi_.at(i));
    }
}

void LayarTransaksi::tanggalTampil()
{
    // Typed digits stay in view until the box is left.
    const auto tampil = [](QDateEdit* tanggal, QLineEdit* info) {
        const QString t = LokalProgram().toString(tanggal->date(), QStringLiteral("dd-MMM-yyyy"));
        if (!platform::TypedDate::isBeingTyped(tanggal) && info->text() != t)
            info->setText(t);
    };
    tampil(TxtTanggal1, InfoTanggal1);
    tampil(TxtTanggal2, InfoTanggal2);
}

bool LayarTransaksi::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tombol = static_cast<QKeyEvent*>(e)->key();
        if (tombol == Qt::Key_Return || tombol == Qt::Key_Enter) {
            for (QComboBox* c : std::as_const(Filter)) {
                if (watched == c || watched == c->lineEdit()) {
                    IsiLV1();
                    return true;
                }
            }
        }
    }
    if (e->type() == QEvent::Resize && (watched == TxtTanggal1 || watched == TxtTanggal2)) {
        auto* tanggal = static_cast<QDateEdit*>(watched);
        QStyleOptionSpinBox opsi;
        opsi.initFrom(tanggal);
        opsi.frame = true;
        opsi.subControls = QStyle::SC_SpinBoxEditField;
        const QRect isi =
            tanggal->style()->subControlRect(QStyle::CC_SpinBox, &opsi, QStyle::SC_SpinBoxEditField, tanggal);
        QLineEdit* info = watched == TxtTanggal1 ? InfoTanggal1 : InfoTanggal2;
        info->setGeometry(isi.isValid() ? isi : tanggal->rect().adjusted(2, 2, -22, -2));
    }
    return LayarDaftar::eventFilter(watched, e);
}
