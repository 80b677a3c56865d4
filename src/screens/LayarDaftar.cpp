#include "screens/LayarDaftar.h"

#include "core/Global.h"
#include "core/Hak.h"
#include "core/HapusBaris.h"
#include "core/Koneksi.h"
#include "core/Perubahan.h"
#include "core/PesanDatabase.h"
#include "core/Skema.h"
#include "core/Tanggal.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Workbook.h"
#include "platform/ui/AfterPaint.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/StripedList.h"
#include "platform/ui/TabOrder.h"
#include "screens/HalamanDaftar.h"
#include "screens/IsiBertahap.h"
#include "screens/SelWorkbook.h"
#include "shell/Jendela.h"
#include "shell/Warna.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <charconv>

namespace {

const QString kCari = QStringLiteral("Cari...");

QColor warnaAtau(const QString& angka, const QColor& cadangan)
{
    return angka.trimmed().isEmpty() ? cadangan : platform::colorFromNumber(angka);
}

QTimer* buatTimer(const QString& nama, int ms, QObject* induk)
{
    auto* t = new QTimer(induk);
    t->setObjectName(nama);
    t->setInterval(ms);
    t->setSingleShot(true);
    return t;
}

}  // namespace

LayarDaftar::LayarDaftar(AturanDaftar aturan, QWidget* parent) : QWidget(parent), aturan_(std::move(aturan))
{
    selTanggal_ = aturan_.kolomTanggal.isEmpty() ? -1 : int(aturan_.kolom.indexOf(aturan_.kolomTanggal)) + 1;
    if (selTanggal_ == 0)
        selTanggal_ = -1;
    // Every list shows its key: the row a fill keeps selected, the one a
    // screen selects, edits and deletes are found by it.
    selKunci_ = int(aturan_.kolom.indexOf(aturan_.kolomKunci)) + 1;
    Q_ASSERT(selKunci_ > 0);
    setObjectName(aturan_.tabel);
    setWindowTitle(aturan_.judul);

    TxtJudul = new QLabel(this);
    TxtJudul->setObjectName(QStringLiteral("TxtJudul"));
    QFont f = TxtJudul->font();
    f.setPointSizeF(f.pointSizeF() * 1.6);
    f.setBold(true);
    TxtJudul->setFont(f);

    tempatInformasi_ = new QWidget(this);
    tempatInformasi_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    TxtInformasi = new QLabel(tempatInformasi_);
    TxtInformasi->setObjectName(QStringLiteral("TxtInformasi"));
    TxtInformasi->setStyleSheet(QStringLiteral(
        "QLabel { background-color: rgb(255,255,192); color: rgb(255,128,0); padding: 2px 8px; font-weight: bold; }"));
    TxtInformasi->hide();

    CmdRefresh = buatTombol(QStringLiteral("CmdRefresh"), QStringLiteral("Refresh"));
    CmdEksport = buatTautan(QStringLiteral("CmdEksport"), QStringLiteral("Eksport ke Excel"));
    CmdImport = buatTautan(QStringLiteral("CmdImport"), QStringLiteral("Import dari Excel"));
    CmdEksportHTML = buatTautan(QStringLiteral("CmdEksportHTML"), QStringLiteral("Eksport ke HTML"));

    LV1 = new platform::StripedList(this);
    LV1->setObjectName(QStringLiteral("LV1"));
    isi_ = new IsiBertahap(LV1, QString(), selKunci_, this);
    connect(isi_, &IsiBertahap::selesai, this, &LayarDaftar::isiPenuh);

    TxtCari = new QLineEdit(kCari, this);
    TxtCari->setObjectName(QStringLiteral("TxtCari"));
    TxtCari->setToolTip(QStringLiteral("Pencarian, ketikkan kata yang dicari lalu ENTER di kotak ini"));
    TxtCari->installEventFilter(this);

    CmdTambah = buatTombol(QStringLiteral("CmdTambah"), QStringLiteral("Tambah"));
    CmdRubah = buatTombol(QStringLiteral("CmdRubah"), QStringLiteral("Ubah"));
    CmdHapus = buatTombol(QStringLiteral("CmdHapus"), QStringLiteral("Hapus"));
    CmdKeluar = buatTombol(QStringLiteral("CmdKeluar"), QStringLiteral("Tutup"));

    TimerLoad = buatTimer(QStringLiteral("TimerLoad"), 20, this);
    TimerWarnaLV1 = buatTimer(QStringLiteral("TimerWarnaLV1"), 50, this);
    TimerWarnaLVAwal = buatTimer(QStringLiteral("TimerWarnaLVAwal"), 10, this);
    TimerInformasi = buatTimer(QStringLiteral("TimerInformasi"), 2000, this);

    // Title band, then the tool row, the list, and the command band.
    auto* utama = new QVBoxLayout(this);
    utama->setContentsMargins(12, 8, 12, 8);
    utama->setSpacing(6);
    barisJudul_ = new QHBoxLayout();
    barisJudul_->addWidget(TxtJudul);
    barisJudul_->addSpacing(16);
    barisJudul_->addWidget(tempatInformasi_);
    barisJudul_->addStretch(1);
    // The links share the title band, so the tool row below keeps its whole
    // width for the filters (the journal has six) on a 1280-pixel screen.
    barisEkspor_ = new QHBoxLayout();
    barisEkspor_->addWidget(CmdEksport, 0, Qt::AlignBottom);
    barisEkspor_->addWidget(CmdImport, 0, Qt::AlignBottom);
    barisEkspor_->addWidget(CmdEksportHTML, 0, Qt::AlignBottom);
    barisJudul_->addLayout(barisEkspor_);
    barisJudul_->addSpacing(16);
    utama->addLayout(barisJudul_);

    auto* barisAlat = new QHBoxLayout();
    barisAlat->addWidget(CmdRefresh, 0, Qt::AlignBottom);
    barisFilter_ = new QHBoxLayout();
    barisFilter_->setSpacing(6);
    barisAlat->addLayout(barisFilter_);
    barisAlat->addStretch(1);
    utama->addLayout(barisAlat);
    utama->addWidget(LV1, 1);

    // The search box stands centred between the two button groups.
    auto* bawah = new QGridLayout();
    bawah->setContentsMargins(0, 4, 0, 0);
    auto* kiri = new QHBoxLayout();
    kiri->addWidget(CmdTambah);
    kiri->addWidget(CmdRubah);
    kiri->addWidget(CmdHapus);
    barisBawah_ = new QHBoxLayout();
    kiri->addLayout(barisBawah_);
    kiri->addStretch(1);
    auto* kanan = new QHBoxLayout();
    kanan->addStretch(1);
    kanan->addWidget(CmdKeluar);
    bawah->addLayout(kiri, 0, 0);
    bawah->addWidget(TxtCari, 0, 1);
    bawah->addLayout(kanan, 0, 2);
    bawah->setColumnStretch(0, 1);
    bawah->setColumnStretch(2, 1);
    bawah->setRowMinimumHeight(0, 1000 / 15 - 8);
    utama->addLayout(bawah);

    connect(TimerLoad, &QTimer::timeout, this, &LayarDaftar::IsiLV1);
    connect(TimerWarnaLV1, &QTimer::timeout, this, &LayarDaftar::WarnaBarisLV);
    // The first fill removes the load's blank row; this timer only restripes.
    connect(TimerWarnaLVAwal, &QTimer::timeout, this, &LayarDaftar::WarnaBarisLV);
    connect(TimerInformasi, &QTimer::timeout, TxtInformasi, &QWidget::hide);

    connect(CmdRefresh, &QPushButton::clicked, this, &LayarDaftar::IsiLV1);
    connect(TxtCari, &QLineEdit::returnPressed, this, &LayarDaftar::Pencarian);
    connect(CmdTambah, &QPushButton::clicked, this, &LayarDaftar::tambah);
    connect(CmdRubah, &QPushButton::clicked, this, &LayarDaftar::FormIndukEdit);
    connect(LV1, &platform::StripedList::rowDoubleClicked, this, [this](int) {
        if (!CmdRubah->isHidden())
            FormIndukEdit();
    });
    connect(CmdHapus, &QPushButton::clicked, this, &LayarDaftar::hapus);
    connect(CmdKeluar, &QPushButton::clicked, this, [this] { jendela::tutupLayar(this); });
    connect(CmdEksport, &QPushButton::clicked, this, &LayarDaftar::Eksport);
    connect(CmdEksportHTML, &QPushButton::clicked, this, &LayarDaftar::EksportHTML);
    // The import adds and changes rows: it opens only with one of those rights.
    connect(CmdImport, &QPushButton::clicked, this, [this] {
        if (CekHak({hak(QLatin1Char('A')), hak(QLatin1Char('B'))}, this))
            bukaImport();
    });
    connect(&PerubahanData::instance(), &PerubahanData::tabelBerubah, this,
            [this](const QStringList& tabel, QObject* sumber) {
                // The list's own deletion took its row off at once.
                if (sumber == this || !PerubahanData::kena(tabel, aturan_.tabel))
                    return;
                // Every table is named when the connection was opened again.
                basi_.tandai(tabel.contains(aturan_.tabel, Qt::CaseInsensitive) ? Basi::Sebab::Ditulis
                                                                                 : Basi::Sebab::DibukaLagi);
            });
    connect(&PerubahanData::instance(), &PerubahanData::tidakTerdengar, this,
            [this] { basi_.tandai(Basi::Sebab::Terputus); });
}

LayarDaftar::~LayarDaftar()
{
    isi_->batalkan();
    // A big list gives its memory back as it goes. The pages its first rows
    // (and the screens before it) read on the program's connection go with
    // it, before the allocator hands that memory back: left scattered
    // among what the window held, they would keep its pages resident.
    if (LV1->givesMemoryBack())
        KoneksiDB.releasePages();
}

platform::CandyButton* LayarDaftar::buatTombol(const QString& nama, const QString& teks)
{
    auto* b = platform::namedButton(nama, teks, this);
    b->setNarrowestWidth(90);
    return b;
}

QPushButton* LayarDaftar::buatTautan(const QString& nama, const QString& teks)
{
    auto* b = new QPushButton(teks, this);
    b->setObjectName(nama);
    b->setFlat(true);
    platform::pressOnEnter(b);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        QStringLiteral("QPushButton { color: #0645ad; text-decoration: underline; border: none; padding: 2px 6px; }"
                       "QPushButton:hover { color: #0b0080; }"));
    return b;
}

void LayarDaftar::Muat()
{
    setObjectName(QString::fromLatin1(metaObject()->className()));
    // Each screen's fills remember the room they need under its own name.
    isi_->setJenis(objectName());
    TxtJudul->setText(aturan_.judulKapital ? aturan_.judul.toUpper() : aturan_.judul);
    Koneksi();
    adaImport_ = !CmdImport->isHidden();
    HakAkses();
    Header();

    const QColor latar = warnaLayar();
    PasangLatar(this, latar);
    for (platform::CandyButton* b : {CmdTambah, CmdRubah, CmdHapus, CmdKeluar, CmdRefresh})
        b->setColorButtonUp(latar);

    SetWarnaLV1();
    platform::setReadingTabOrder(this, LV1);
    // The first fill runs after the window has appeared.
    TimerLoad->start();
    TimerWarnaLV1->start();
}

QColor LayarDaftar::warnaLayar() const { return WarnaLayar(); }

QString LayarDaftar::hak(QChar akhiran) const { return aturan_.modul + akhiran; }

bool LayarDaftar::punyaHak(const QString& kolom)
{
    // Rights that could not be read (no server answered) hide their
    // commands as rights not held, and are not asked again for the next
    // command: the first fill that succeeds reads them all again.
    if (!hakTerbaca_)
        return false;
    const bool ada = PunyaHak(kolom);
    if (!GalatBacaHak().isEmpty())
        hakTerbaca_ = false;
    return ada;
}

void LayarDaftar::HakAkses()
{
    hakTerbaca_ = true;
    const bool tambah = punyaHak(hak(QLatin1Char('A')));
    const bool ubah = punyaHak(hak(QLatin1Char('B')));
    CmdTambah->setVisible(tambah);
    CmdRubah->setVisible(ubah);
    CmdHapus->setVisible(punyaHak(hak(QLatin1Char('C'))));
    // A screen without an import keeps its link hidden.
    if (adaImport_)
        CmdImport->setVisible(tambah || ubah);
    for (const auto& [tombol, kolom] : std::as_const(tombolHak_))
        tombol->setVisible(punyaHak(kolom));
}

void LayarDaftar::tombolDenganHak(QWidget* tombol, const QString& hak)
{
    tombolHak_.append({tombol, hak});
    tombol->setVisible(punyaHak(hak));
}

void LayarDaftar::Header()
{
    QStringList judul{QStringLiteral("No")};
    judul += aturan_.kolom;
    QList<int> lebar;
    for (int i = 0; i < judul.size(); ++i)
        lebar << platform::StripedList::twipsToPixels(aturan_.lebar.value(i, 2111));
    LV1->setColumns(judul, lebar);
}

QString LayarDaftar::sqlKolom(const QStringList& kolom) { return kolom.join(QStringLiteral(", ")); }

QString LayarDaftar::syaratTabel(const QString& syarat) const
{
    return QStringLiteral("%1 <> ''").arg(aturan_.kolomKunci) + syarat;
}

QString LayarDaftar::pilihTabel(const QStringList& kolom, const QString& syarat) const
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(sqlKolom(kolom), aturan_.tabel) + syaratTabel(syarat);
}

// A whole-table read in key order, sorted the way the engine does it fastest
// (listOrder).
QString LayarDaftar::sqlTabel(const QStringList& kolom, const QString& syarat) const
{
    return pilihTabel(kolom, syarat) + QStringLiteral(" ORDER BY ") + KoneksiDB.listOrder(aturan_.kolomKunci);
}

QString LayarDaftar::sqlIsi(QVariantList& nilai) const { return sqlTabel(aturan_.kolom, syaratIsi(nilai)); }

QString LayarDaftar::syaratIsiDaftar(QVariantList& nilai) const { return syaratTabel(syaratIsi(nilai)); }

QString LayarDaftar::syaratIsi(QVariantList& nilai) const
{
    Q_UNUSED(nilai);
    return {};
}

QString LayarDaftar::kolomSyarat(const QString& kolom) const
{
    if (!syaratAwal_)
        return kolom;
    ++filterDisebut_;
    return KoneksiDB.withoutIndex(kolom);
}

void LayarDaftar::setelahIsi() {}

void LayarDaftar::selamaIsi() {}

platform::ListReader::Summary LayarDaftar::ringkasan() const { return {}; }

const QStringList& LayarDaftar::angkaLatar() const { return isi_->angka(); }

const QStringList& LayarDaftar::kolomCari() const
{
    return aturan_.kolomCari.isEmpty() ? aturan_.kolom : aturan_.kolomCari;
}

QString LayarDaftar::syaratCari(const QString& teks, QVariantList& nilai) const
{
    nilai << teks;
    return KoneksiDB.containsValue(TeksCari(kolomCari()));
}

QStringList LayarDaftar::kolomEkspor() const
{
    if (!aturan_.kolomEksport.isEmpty())
        return aturan_.kolomEksport;
    if (!aturan_.eksporSemuaKolom)
        return aturan_.kolom;
    return KoneksiDB.columns(aturan_.tabel);
}

QString LayarDaftar::sqlEksport(const QStringList& kolom, QVariantList& nilai) const
{
    if (aturan_.kolomEksport.isEmpty() && !aturan_.eksporSemuaKolom)
        return sqlIsi(nilai);
    return sqlTabel(kolom, QString());
}

bool LayarDaftar::sedangMengisi() const { return isi_->sedangMengisi(); }

QString LayarDaftar::sqlTerakhir() const { return isi_->sqlPenuh(); }

QString LayarDaftar::sqlBarisAwal() const { return isi_->sqlAwal(); }

bool LayarDaftar::isiDari(const QString& syarat, const QVariantList& nilai, bool cari)
{
    IsiBertahap::Perintah perintah;
    perintah.kolom = sqlKolom(aturan_.kolom);
    perintah.tabel = aturan_.tabel;
    perintah.syarat = syarat;
    perintah.nilai = nilai;
    perintah.urut = KoneksiDB.listOrder(aturan_.kolomKunci);
    perintah.urutIndeks = KoneksiDB.indexOrder(aturan_.kolomKunci);
    perintah.urutSendiri = KoneksiDB.sortsListsAfterReading();
    // A search keeps the totals of the fill before it, and no index leads
    // to what it finds.
    perintah.cari = cari;
    perintah.cariTampak = hasilCari_;
    if (!cari) {
        perintah.ringkas = ringkasan();
        // The same condition once more, its filters named as the first
        // rows' walk past them takes them; IsiBertahap decides the walks.
        QVariantList sama;
        syaratAwal_ = true;
        filterDisebut_ = 0;
        perintah.syaratAwal = syaratIsiDaftar(sama);
        syaratAwal_ = false;
        perintah.filter = filterDisebut_ > 0;
    }
    if (!isi_->isi(perintah, IsiBertahap::BarisBernomor{selTanggal_, aturan_.tanggalDenganJam}, this))
        return false;
    // The database answered: rights it could not tell as the screen opened
    // are read now, so the commands come with the rows.
    if (!hakTerbaca_)
        HakAkses();
    if (!sedangMengisi()) {
        if (!TimerInformasi->isActive())
            SembunyikanInformasi();
        return true;
    }
    TimerInformasi->stop();
    // Shown after the first rows are painted, while the list is still read
    // and unless a message came meanwhile.
    platform::afterPaint([layar = QPointer<LayarDaftar>(this)] {
        if (layar && layar->sedangMengisi() && !layar->TimerInformasi->isActive())
            layar->tulisInformasi(QStringLiteral("Daftar sedang dibaca..."));
    });
    return true;
}

void LayarDaftar::isiPenuh(bool berhasil)
{
    if (!TimerInformasi->isActive())
        SembunyikanInformasi();
    IsiBertahap::Isian& isian = *isi_->isian();
    const QString pilih = std::exchange(isian.pilihSetelah, QString());
    if (berhasil) {
        if (!pilih.isEmpty())
            pilihKunci(pilih);
        if (!isian.cari) {
            setelahIsi();
            WarnaBarisLV();
            TimerWarnaLV1->start();
            // Whole with no row, as a fill read at once ends (its first
            // rows' walk cut by its bound, say).
            if (aturan_.barisKosong > 0)
                WarnaKosong();
        } else if (!angkaLatar().isEmpty()) {
            // A search replaced a fill before its whole list came: the
            // figures shown are that fill's, counted to its end meanwhile.
            setelahIsi();
        }
        isi_->lupakanAngka();
    } else {
        // The list shown before is back: what it counts is counted again.
        hasilCari_ = isian.cariSebelum;
        setelahIsi();
        isiTakTerbaca();
    }
    Q_EMIT isiSelesai(berhasil);
}

bool LayarDaftar::tungguIsi() { return isi_->tunggu(this, aturan_.judul); }

bool LayarDaftar::pilihKunci(const QString& kunci)
{
    const int baris = LV1->findRow(selKunci_, kunci.toUtf8());
    if (baris < 0)
        return false;
    LV1->setCurrentRow(baris);
    return true;
}

void LayarDaftar::IsiLV1()
{
    TimerLoad->stop();
    QVariantList nilai;
    const QString syarat = syaratIsiDaftar(nilai);
    // What was heard before it this fill reads, or tells it could not (what
    // is heard while that box is up stays a reason).
    basi_.sebab = Basi::Sebab::Tidak;
    if (!isiDari(syarat, nilai, false)) {
        isiTakTerbaca();
        return;
    }
    // The connection its own statement opened again it has read after.
    basi_.sebab = Basi::Sebab::Tidak;
    hasilCari_ = false;
    isiDiterima();
    if (sedangMengisi()) {
        selamaIsi();
        WarnaBarisLV();
        TimerWarnaLV1->start();
        return;
    }
    setelahIsi();
    if (LV1->rowCount() == 0 && aturan_.barisKosong > 0) {
        // The blank rows are striped by the timer.
        WarnaKosong();
        return;
    }
    WarnaBarisLV();
    TimerWarnaLV1->start();
}

void LayarDaftar::Pencarian()
{
    teksCari_ = TxtCari->text();
    isiCari();
}

bool LayarDaftar::isiCari()
{
    QVariantList nilai;
    const QString syarat = syaratCari(teksCari_, nilai);
    if (!isiDari(syarat, nilai, true))
        return false;
    hasilCari_ = true;
    return true;
}

bool LayarDaftar::diDepan() const
{
    if (isWindow())
        return isActiveWindow();
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    return sub && (sub->windowState() & Qt::WindowActive) && sub->isActiveWindow();
}

bool LayarDaftar::Basi::bacaDiDepan(Sebab sebelum, bool setelahKotak)
{
    // The first time at the front, the list shows the fill it was made with
    // (or is about to), a moment old: what is heard only now needs no second
    // one. On a server that cannot be reached every list is marked each time
    // it is asked, and the list that could not be read as it opened would
    // say so twice.
    if (!std::exchange(pernahDiDepan, true) && sebelum == Sebab::Tidak)
        sebab = Sebab::Tidak;
    // Back from a box (a failure this list told, any other message, a
    // dialog), a broken connection is no reason to read: it is marked each
    // time the marks are taken, and reading for it would tell the same
    // failure again after each answer, without end. The mark stays for the
    // next time the person brings the list forward. A connection opened
    // again, by whatever statement, may have missed what others wrote.
    if (setelahKotak)
        return sebab >= Sebab::DibukaLagi;
    return sebab != Sebab::Tidak;
}

void LayarDaftar::keDepan(bool setelahKotak)
{
    if (!diDepan())
        return;
    // Other computers' writes heard meanwhile mark their lists too.
    const Basi::Sebab sebelum = basi_.sebab;
    AmbilPerubahan();
    if (!basi_.bacaDiDepan(sebelum, setelahKotak))
        return;
    const QString kunci = KodeTerpilih();
    // The same search again, also when coming to the front reset its box;
    // the marks go as a fill's do.
    if (hasilCari_) {
        basi_.sebab = Basi::Sebab::Tidak;
        if (isiCari())
            basi_.sebab = Basi::Sebab::Tidak;
    } else {
        IsiLV1();
    }
    if (kunci.isEmpty())
        return;
    // A row beyond the first ones is selected once the list is whole.
    if (!pilihKunci(kunci) && sedangMengisi())
        isi_->isian()->pilihSetelah = kunci;
}

// The stripes run on below the last row: an empty list shows them too.
void LayarDaftar::WarnaBarisLV()
{
    LV1->setStripeColors(warnaAtau(WarnaBaris1, QColor(185, 191, 200)), warnaAtau(WarnaBaris2, Qt::white));
}

void LayarDaftar::SetWarnaLV1()
{
    if (LV1->rowCount() != 0)
        return;
    LV1->addRow({QString(), QString(), QString()});
    TimerWarnaLVAwal->start();
}

void LayarDaftar::WarnaKosong()
{
    if (LV1->rowCount() != 0)
        return;
    LV1->setRows(QVector<QStringList>(aturan_.barisKosong, QStringList(aturan_.kolom.size() + 1)));
    TimerWarnaLV1->start();
}

QString LayarDaftar::KodeTerpilih() const { return LV1->selectedRow() < 0 ? QString() : LV1->selectedText(selKunci_); }

void LayarDaftar::TampilkanInformasi(const QString& teks)
{
    TimerInformasi->start();
    tulisInformasi(teks);
}

void LayarDaftar::tulisInformasi(const QString& teks)
{
    TxtInformasi->setText(teks);
    TxtInformasi->adjustSize();
    // The band is laid out anew only when the notice's size changed.
    tempatInformasi_->setFixedSize(TxtInformasi->size());
    TxtInformasi->show();
}

void LayarDaftar::SembunyikanInformasi()
{
    TimerInformasi->stop();
    TxtInformasi->hide();
}

void LayarDaftar::tampilkanInput(QDialog* dialog)
{
    if (!dialog)
        return;
    jendela::tampilkanDialog(dialog);
    jendela::setUtamaEnabled(false);
}

void LayarDaftar::tambah()
{
    // The rights are asked again now: a hidden button can still be pressed
    // by a shortcut, and rights may have changed since the screen opened.
    if (CekHak({hak(QLatin1Char('A'))}, this))
        tampilkanInput(BuatInput(QString()));
}

void LayarDaftar::FormIndukEdit()
{
    if (LV1->rowCount() == 0 || LV1->selectedRow() < 0)
        return;
    const QString kode = KodeTerpilih();
    if (kode.trimmed().isEmpty())
        return;
    // No editor in edit mode without the edit right.
    if (CekHak({hak(QLatin1Char('B'))}, this))
        tampilkanInput(BuatInput(kode));
}

void LayarDaftar::hapus()
{
    if (LV1->selectedRow() < 0)
        return;
    // The rows are numbered again after the deletion: over the whole list.
    if (!tungguIsi())
        return;
    const int baris = LV1->selectedRow();
    if (baris < 0)
        return;
    // A blank row names no record: nothing to ask.
    const QStringList sel = LV1->rowCells(baris);
    if (std::all_of(sel.begin(), sel.end(), [](const QString& s) { return s.isEmpty(); }))
        return;
    const QString kunci = sel.value(selKunci_);
    // The delete right is asked before the question and again inside the
    // deletion's transaction, with the screen's own refusal.
    const QString hakHapus = hak(QLatin1Char('C'));
    const std::function<QString()> tolak = [this, kunci, hakHapus] {
        if (QString t = TolakHak({hakHapus}, true); !t.isEmpty())
            return t;
        return aturan_.tolakHapus ? aturan_.tolakHapus(kunci) : QString();
    };
    // The list takes its own deletion off at once: its announcement names
    // the list, which owes itself no refill for it (what others wrote
    // meanwhile still marks it).
    if (!HapusBaris(aturan_.tabel, kunci, aturan_.fieldHapus, aturan_.kolomKunci, aturan_.catatanHapus, tolak,
                    this))
        return;
    if (!aturan_.teksHapus.isEmpty())
        TampilkanInformasi(aturan_.teksHapus);
    buangBaris(baris);
    setelahHapus();
}

void LayarDaftar::buangBaris(int baris)
{
    // One pass over the rows' bytes, whatever the list's length: the row
    // leaves, and "No" counts from 1 again over the rows that stay, as a
    // fill numbers them.
    const platform::ListRows& lama = LV1->rows();
    platform::ListRows baru;
    baru.reserve(lama.room());
    int nomor = 0;
    for (int r = 0; r < lama.rowCount(); ++r) {
        if (r == baris)
            continue;
        baru.beginRow();
        const int sel = lama.cellCount(r);
        if (sel > 0)
            baru.addNumber(++nomor);
        for (int c = 1; c < sel; ++c)
            baru.addCell(lama.utf8(r, c));
        baru.endRow();
    }
    // The view stays where it was: the scroll position, and the row that
    // took the deleted one's place current but not selected.
    const int gulir = LV1->verticalScrollBar()->value();
    LV1->setRows(std::move(baru));
    LV1->verticalScrollBar()->setValue(gulir);
    const int kini = std::min(baris, LV1->rowCount() - 1);
    if (kini >= 0)
        LV1->selectionModel()->setCurrentIndex(LV1->model()->index(kini, 0), QItemSelectionModel::NoUpdate);
}

void LayarDaftar::setelahHapus() {}

void LayarDaftar::isiDiterima() {}

void LayarDaftar::isiTakTerbaca() {}

void LayarDaftar::bukaImport() {}

void LayarDaftar::Eksport()
{
    QStringList kolom;
    try {
        kolom = kolomEkspor();
    } catch (const db::Error& e) {
        platform::showMessage(PesanDatabase(kDataTidakDibaca, e), QString(), platform::MsgIcon::Warning,
                              platform::MsgButtons::Ok, platform::MsgAnswer::Ok, this);
        return;
    }
    platform::WorkbookStream buku(platform::Workbook::nameFor(aturan_.tabel));
    buku.setRowStyle(1, true, platform::Workbook::Blue);
    for (int i = 0; i < kolom.size(); ++i)
        buku.setText(1, i + 1, kolom.at(i));

    // Each column keeps one kind for all its rows: an amount column gives
    // numbers, a date column dates, every other column text.
    QVector<JenisKolom> jenis;
    for (const QString& k : kolom)
        jenis << JenisKolomTabel(aturan_.tabel, k);

    QVariantList nilai;
    strSQL = sqlEksport(kolom, nilai);
    if (!kolom.isEmpty()) {
        try {
            int baris = 1;
            KoneksiDB.forEach(strSQL, nilai, [&](const QVariantList& r) {
                ++baris;
                for (int i = 0; i < r.size(); ++i) {
                    const QVariant& v = r.at(i);
                    if (!v.isNull())
                        TulisSel(buku, baris, i + 1, jenis.value(i), v.toString(), aturan_.tanggalDenganJam);
                }
            });
        } catch (const db::Error& e) {
            // A workbook of the rows that happened to come would pass for
            // the whole table: none is shown.
            platform::showMessage(PesanDatabase(kDataTidakDibaca, e), QString(), platform::MsgIcon::Warning,
                                  platform::MsgButtons::Ok, platform::MsgAnswer::Ok, this);
            return;
        }
    }
    buku.show();
}

QStringList LayarDaftar::barisTanggalHTML() const { return {HariTanggalJam(platform::now())}; }

QStringList LayarDaftar::blokTotalHTML() const { return {}; }

QString LayarDaftar::pathHTML() const { return PathHalamanDaftar(aturan_.berkasHTML); }

void LayarDaftar::EksportHTML()
{
    if (!tungguIsi())
        return;
    TulisHalamanDaftar(aturan_.berkasHTML, aturan_.judulHTML, barisTanggalHTML(), blokTotalHTML(), *LV1);
}

void LayarDaftar::FormActivate() { TxtCari->setText(kCari); }

bool LayarDaftar::event(QEvent* e)
{
    switch (e->type()) {
        case QEvent::WindowActivate:
            if (isWindow())
                FormActivate();
            // Also the main window's return (a dialog over it closed) brings its
            // front child window back.
            keDepan(std::exchange(basi_.diBalikKotak, false));
            break;
        case QEvent::WindowDeactivate:
            // Whether a box or a dialog took the front: it is shown and modal
            // by then, however the window system passes the focus on.
            basi_.diBalikKotak = QApplication::activeModalWidget() != nullptr;
            break;
        case QEvent::ParentChange:
            // Inside the main window the child window's activation counts.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
                connect(sub, &QMdiSubWindow::windowStateChanged, this, &LayarDaftar::subJendelaBerubah,
                        Qt::UniqueConnection);
            }
            break;
        default:
            break;
    }
    return QWidget::event(e);
}

void LayarDaftar::subJendelaBerubah(Qt::WindowStates lama, Qt::WindowStates baru)
{
    if ((baru & Qt::WindowActive) && !(lama & Qt::WindowActive)) {
        FormActivate();
        keDepan(false);
    }
}

bool LayarDaftar::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == TxtCari && e->type() == QEvent::FocusIn && TxtCari->text() == kCari)
        TxtCari->clear();
    return QWidget::eventFilter(watched, e);
}

void LayarDaftar::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    const int lebar = width() / 3 - 1000 / 15;
    if (lebar > 0)
        TxtCari->setFixedWidth(lebar);
}
