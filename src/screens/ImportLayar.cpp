#include "screens/ImportLayar.h"

#include "core/Excel.h"
#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/PesanDatabase.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Workbook.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Ribbon.h"
#include "platform/ui/StripedList.h"
#include "platform/ui/TabOrder.h"
#include "shell/FrmUtama.h"
#include "shell/Jendela.h"
#include "shell/Warna.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <new>

namespace {

// The title of the missing-file message; the messages the import adds about
// files carry their own.
const QString JudulGalatFile = QStringLiteral("Error occured");
const QString JudulGagal = QStringLiteral("GAGAL");

// The hourglass for as long as the guard lives.
class KursorTunggu {
public:
    KursorTunggu() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~KursorTunggu() { QApplication::restoreOverrideCursor(); }
    KursorTunggu(const KursorTunggu&) = delete;
    KursorTunggu& operator=(const KursorTunggu&) = delete;
};

void galatFile(QWidget* parent, const QString& teks)
{
    platform::showMessage(teks, JudulGagal, platform::MsgIcon::Warning, platform::MsgButtons::Ok,
                          platform::MsgAnswer::Ok, parent);
}

// Why a file did not open, in words the user can act on.
QString alasanFileGagal(const QString& path, int nomor)
{
    const QString nama = QDir::toNativeSeparators(path);
    switch (nomor) {
    case platform::XlsError::NotAFile:
        return QStringLiteral("File \"%1\" tidak ditemukan.").arg(nama);
    case platform::XlsError::PasswordProtected:
        return QStringLiteral("File \"%1\" dilindungi password dan tidak dapat dibaca. Hapus password-nya di "
                              "program spreadsheet, simpan, lalu pilih file itu lagi.")
            .arg(nama);
    case platform::XlsError::Damaged:
        return QStringLiteral("File \"%1\" rusak dan tidak dapat dibaca sebagai workbook Excel.").arg(nama);
    case platform::XlsError::NotAWorkbook:
        return QStringLiteral("File \"%1\" bukan workbook Excel (*.xlsx, *.xls) dan tidak dapat dibaca.").arg(nama);
    case platform::XlsError::OldFormat:
        return QStringLiteral("File \"%1\" adalah workbook Excel versi lama (Excel 2.x-4.x) yang tidak dapat dibaca. "
                              "Buka file itu di program spreadsheet, simpan sebagai .xlsx, lalu pilih file itu lagi.")
            .arg(nama);
    case platform::XlsError::OutOfMemory:
        return QStringLiteral("File \"%1\" terlalu besar untuk dibaca: memori tidak cukup.").arg(nama);
    case platform::XlsError::TooLarge:
        return QStringLiteral("File \"%1\" terlalu besar untuk diimport. Bagi datanya ke beberapa file yang lebih "
                              "kecil, lalu import file itu satu per satu.")
            .arg(nama);
    default:
        return QStringLiteral("File \"%1\" tidak dapat dibaca sebagai workbook Excel (*.xlsx, *.xls): file rusak "
                              "atau bukan workbook (kode %2).")
            .arg(nama)
            .arg(nomor);
    }
}

QLabel* angkaLangkah(int n, QWidget* parent)
{
    auto* l = new QLabel(QString::number(n), parent);
    l->setObjectName(QStringLiteral("LblLangkah%1").arg(n));
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 2.6);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumWidth(QFontMetrics(f).horizontalAdvance(QStringLiteral("00")));
    return l;
}

}  // namespace

LayarImport::LayarImport(const TabelImport& tabel, QWidget* parent) : QWidget(parent), tabel_(tabel)
{
    setWindowTitle(tabel_.judul);
    const QColor warnaTombol = WarnaLayar();
    warnaLatar_ = warnaTombol;

    auto* utama = new QVBoxLayout(this);
    utama->setContentsMargins(20, 14, 20, 14);
    utama->setSpacing(10);

    TxtJudul = new QLabel(tabel_.judul.toUpper(), this);
    TxtJudul->setObjectName(QStringLiteral("TxtJudul"));
    QFont judul = TxtJudul->font();
    judul.setPointSizeF(judul.pointSizeF() * 1.9);
    judul.setBold(true);
    TxtJudul->setFont(judul);
    utama->addWidget(TxtJudul);

    // Steps 1 to 3 on the left, the instructions beside them.
    auto* pita = new QHBoxLayout();
    pita->setSpacing(24);
    auto* langkah = new QGridLayout();
    langkah->setHorizontalSpacing(12);
    langkah->setVerticalSpacing(8);

    CmdTemplate = platform::namedButton(QStringLiteral("CmdTemplate"), QStringLiteral("Buat Tempate"), this);
    txtExcelFile = new QLineEdit(this);
    txtExcelFile->setObjectName(QStringLiteral("txtExcelFile"));
    txtExcelFile->setMinimumWidth(360);
    CmdCari = platform::namedButton(QStringLiteral("CmdCari"), QStringLiteral("Cari File Excel (*.xls)"), this);
    cmdNext = new QPushButton(QStringLiteral("Next >"), this);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    platform::pressOnEnter(cmdNext);
    cmdNext->setVisible(false);
    cmbSheets = new QComboBox(this);
    cmbSheets->setObjectName(QStringLiteral("cmbSheets"));
    cmbSheets->setEditable(false);
    cmbSheets->setMinimumWidth(240);
    cmbSheets->setPlaceholderText(QStringLiteral("(pilih sheet)"));

    langkah->addWidget(angkaLangkah(1, this), 0, 0);
    langkah->addWidget(CmdTemplate, 0, 1, Qt::AlignLeft);
    langkah->addWidget(angkaLangkah(2, this), 1, 0);
    auto* baris2 = new QHBoxLayout();
    baris2->addWidget(txtExcelFile, 1);
    baris2->addWidget(CmdCari);
    langkah->addLayout(baris2, 1, 1);
    langkah->addWidget(angkaLangkah(3, this), 2, 0);
    langkah->addWidget(cmbSheets, 2, 1, Qt::AlignLeft);
    langkah->setColumnStretch(1, 1);
    pita->addLayout(langkah, 3);

    auto* petunjuk = new QLabel(QStringList{QStringLiteral("PROSES IMPORT DATA EXCEL:"),
                                            QStringLiteral("1. Buat dan simpanlah template file Excel untuk di copy "
                                                           "paste data anda"),
                                            QStringLiteral("2. Buka file excel anda yang sudah ada data yang akan "
                                                           "diimport"),
                                            QStringLiteral("3. Pilih Sheet yang berisi data anda"),
                                            QStringLiteral("4. Pastikan semua data berada pada field atau urutan "
                                                           "yang benar"),
                                            QStringLiteral("5. Klik Proses untuk memulai Import data.")}
                                    .join(QLatin1Char('\n')),
                                this);
    petunjuk->setObjectName(QStringLiteral("LblPetunjuk"));
    petunjuk->setWordWrap(true);
    petunjuk->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    petunjuk->setStyleSheet(QStringLiteral(
        "QLabel { background: rgba(255, 255, 255, 170); border: 1px solid rgba(0, 0, 0, 60);"
        " border-radius: 6px; padding: 8px 12px; }"));
    pita->addWidget(petunjuk, 2);
    utama->addLayout(pita);

    // Step 4: the preview fills what is left.
    auto* tengah = new QHBoxLayout();
    tengah->setSpacing(12);
    auto* angka4 = angkaLangkah(4, this);
    tengah->addWidget(angka4, 0, Qt::AlignTop);
    LV1 = new platform::StripedList(this);
    LV1->setObjectName(QStringLiteral("LV1"));
    LV1->setStripeColors(WarnaBaris1.isEmpty() ? QStringLiteral("13156281") : WarnaBaris1,
                         WarnaBaris2.isEmpty() ? QStringLiteral("16777215") : WarnaBaris2);
    tengah->addWidget(LV1, 1);
    utama->addLayout(tengah, 1);

    // Step 5 and the closing button along the bottom edge.
    auto* bawah = new QHBoxLayout();
    bawah->setSpacing(12);
    bawah->addWidget(angkaLangkah(5, this));
    CmdProses = platform::namedButton(QStringLiteral("CmdProses"), QStringLiteral("------ PROSES --->>"), this);
    CmdProses->setNarrowestWidth(180);
    bawah->addWidget(CmdProses);
    TxtMode = new QComboBox(this);
    TxtMode->setObjectName(QStringLiteral("TxtMode"));
    TxtMode->setEditable(true);
    TxtMode->setInsertPolicy(QComboBox::NoInsert);
    TxtMode->addItems(TeksModeImport());
    TxtMode->setEditText(QStringLiteral("normal"));
    TxtMode->setMinimumWidth(220);
    bawah->addWidget(TxtMode);
    PrgImport = new QProgressBar(this);
    PrgImport->setObjectName(QStringLiteral("PrgImport"));
    PrgImport->setMinimumWidth(240);
    PrgImport->setFormat(QStringLiteral("%v / %m"));
    PrgImport->hide();
    bawah->addWidget(PrgImport);
    bawah->addStretch(1);
    CmdKeluar = platform::namedButton(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), this);
    CmdKeluar->setNarrowestWidth(110);
    bawah->addWidget(CmdKeluar);
    utama->addLayout(bawah);

    connect(CmdTemplate, &QPushButton::clicked, this, &LayarImport::TEMPLATE);
    connect(CmdCari, &QPushButton::clicked, this, &LayarImport::CmdCari_Click);
    connect(cmdNext, &QPushButton::clicked, this, &LayarImport::cmdNext_Click);
    connect(cmbSheets, &QComboBox::currentIndexChanged, this, [this] { ShowExcelFields(); });
    connect(CmdProses, &QPushButton::clicked, this, &LayarImport::IMPORT);
    connect(CmdKeluar, &QPushButton::clicked, this, [this] { jendela::tutupLayar(this); });

    // Loading: the ribbon's picture and colour as background, the shared
    // connection reopened, the preview's columns, the buttons' face colour.
    if (FrmUtama* frm = FrmUtama::terbuka()) {
        latar_ = frm->ACPRibbon1()->loadBackground();
        if (frm->ACPRibbon1()->backColor().isValid())
            warnaLatar_ = frm->ACPRibbon1()->backColor();
    }
    Koneksi();
    Header();
    for (platform::CandyButton* b : {CmdTemplate, CmdCari, CmdProses, CmdKeluar})
        b->setColorButtonUp(warnaTombol);
    CmdTemplate->setMinimumWidth(CmdCari->sizeHint().width());
    platform::setReadingTabOrder(this, CmdTemplate);
}

void LayarImport::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), warnaLatar_);
    if (!latar_.isNull())
        p.drawPixmap(rect(), latar_);
}

void LayarImport::Header()
{
    QStringList judul{QStringLiteral("NO")};
    QList<int> lebar{50};
    for (const QString& k : tabel_.kolom) {
        judul << k;
        lebar << (k == QLatin1String("Nama") || k == QLatin1String("Alamat") ? 200 : k == QLatin1String("Kode") ? 110 : 120);
    }
    LV1->setColumns(judul, lebar);
}

void LayarImport::TEMPLATE()
{
    KursorTunggu tunggu;
    platform::Workbook buku(QStringLiteral("Template%1").arg(tabel_.tabel));
    platform::WorkbookSheet& sheet = buku.addSheet(QStringLiteral("Sheet1"));
    for (int k = 0; k < tabel_.kolom.size(); ++k)
        sheet.setText(1, k + 1, tabel_.kolom[k]);
    sheet.setRowBold(1);
    sheet.setRowColor(1, platform::Workbook::Blue);
    if (!buku.show())
        galatFile(this, QStringLiteral("Template workbook tidak dapat dibuat.\n%1").arg(buku.errorString()));
}

void LayarImport::CmdCari_Click()
{
    const QString pilihan = platform::chooseOpenFile(this, QString(), QStringLiteral("Excel file|*.xlsx;*.xls"));
    if (!pilihan.isEmpty())
        namaDialog_ = pilihan;
    txtExcelFile->setText(namaDialog_);
    cmdNext->click();
}

void LayarImport::cmdNext_Click()
{
    if (txtExcelFile->text().trimmed().isEmpty()) {
        platform::showMessage(QStringLiteral("Please specify Excel source file"), JudulGalatFile,
                              platform::MsgIcon::None, platform::MsgButtons::Ok, platform::MsgAnswer::Ok, this);
        // The workbook opened before stays open, and its sheets stay listed.
        return;
    }
    const QString path = txtExcelFile->text();
    const int nomor = BukaExcel(path, buku_);
    TampilkanSheet();
    if (nomor != 0)
        galatFile(this, alasanFileGagal(path, nomor));
}

void LayarImport::TampilkanSheet()
{
    KursorTunggu tunggu;
    // The list names the sheets of the file opened last, the only one that
    // can be read; the preview of an earlier file goes with it.
    {
        const QSignalBlocker diam(cmbSheets);
        cmbSheets->clear();
        if (buku_)
            cmbSheets->addItems(buku_->sheetNames());
        cmbSheets->setCurrentIndex(-1);
    }
    kosongkanPreview();
}

void LayarImport::kosongkanPreview()
{
    // The bar of the last import belongs to the rows it wrote.
    PrgImport->hide();
    LV1->clear();
    kolomAda_.clear();
    jenisSel_ = {};
    sheetPreview_.clear();
}

void LayarImport::ShowExcelFields()
{
    const QString sheet = cmbSheets->currentText();
    kosongkanPreview();
    if (sheet.isEmpty())
        return;
    const int n = static_cast<int>(tabel_.kolom.size());
    try {
        KursorTunggu tunggu;
        const platform::XlsSheet rs = BacaSheetExcel(buku_.get(), sheet);
        QVector<int> indeks(n);
        QVector<bool> ada(n);
        for (int k = 0; k < n; ++k) {
            indeks[k] = rs.indexOf(tabel_.kolom[k]);
            ada[k] = indeks[k] >= 0;
        }
        // The cells go into the list as they were read, without a record
        // set; each row numbered as the spreadsheet program numbers it.
        std::vector<platform::CellKind> jenis;
        jenis.reserve(size_t(rs.rowCount()) * size_t(n));
        platform::ListRows baris;
        for (int r = 0; r < rs.rowCount(); ++r) {
            baris.beginRow();
            baris.addNumber(rs.sheetRow(r));
            for (int k = 0; k < n; ++k) {
                // A cell too long to import is kept cut, still too long.
                baris.addCell(PotongSelImport(rs.utf8(r, indeks[k])));
                jenis.push_back(rs.kind(r, indeks[k]));
            }
            baris.endRow();
        }
        LV1->setRows(std::move(baris));
        kolomAda_ = std::move(ada);
        jenisSel_ = std::move(jenis);
    } catch (const platform::XlsError& e) {
        kosongkanPreview();
        galatFile(this, QStringLiteral("Sheet \"%1\" tidak dapat dibaca.\n%2").arg(sheet, e.message()));
        return;
    } catch (const std::bad_alloc&) {
        // What the sheet took is let go on the way here.
        kosongkanPreview();
        galatFile(this, QStringLiteral("Sheet \"%1\" tidak dapat dibaca: terlalu besar, memori tidak cukup.").arg(sheet));
        return;
    }
    sheetPreview_ = sheet;
}

void LayarImport::setSibuk(bool sibuk)
{
    for (QWidget* w : std::initializer_list<QWidget*>{CmdTemplate, txtExcelFile, CmdCari, cmbSheets, CmdProses,
                                                      TxtMode, CmdKeluar})
        w->setEnabled(!sibuk);
    if (sibuk)
        PrgImport->show();
}

void LayarImport::IMPORT()
{
    // A user who may neither add nor change rows is told so before anything
    // else; the import asks the rights again as it writes.
    if (const HakImport hak = BacaHakImport(tabel_); !hak.ada()) {
        galatFile(this, !hak.takTerbaca.isEmpty()
                            ? PesanServerTakTerhubung(QStringLiteral("Tidak ada data yang diimport."), hak.takTerbaca)
                            : QStringLiteral("Import tidak dapat dilakukan: %1. Tidak ada data yang diimport.")
                                  .arg(PesanTanpaHakImport(tabel_)));
        return;
    }
    const ModeImport mode = BacaModeImport(TxtMode->currentText());
    const int kunci = KolomKunciImport(mode);
    // A sheet without the column rows are found by cannot be imported in
    // this mode: say so rather than refuse every row.
    if (kunci >= 0 && !sheetPreview_.isEmpty() && LV1->rowCount() > 0 && !kolomAda_.value(kunci)) {
        galatFile(this, QStringLiteral("Sheet \"%1\" tidak memiliki kolom \"%2\" yang diperlukan mode %3. "
                                       "Tidak ada data yang diimport.")
                            .arg(sheetPreview_, tabel_.kolom.value(kunci), TxtMode->currentText().trimmed().toUpper()));
        return;
    }
    if (platform::showMessage(QStringLiteral("Apakah anda yakin akan melakukan proses import data ?  "),
                              QStringLiteral("Konfirmasi"), platform::MsgIcon::Question, platform::MsgButtons::YesNo,
                              platform::MsgAnswer::No, this)
        != platform::MsgAnswer::Yes)
        return;

    // The rows are read where the preview keeps them. Nothing refills it
    // while they are written: the sheet list is disabled and clicks and keys
    // wait until the import is done.
    class Pratinjau final : public BarisImport {
    public:
        explicit Pratinjau(const platform::ListRows& baris) : baris_(baris) {}
        int jumlah() const override { return baris_.rowCount(); }
        QString sel(int baris, int kolom) const override { return baris_.text(baris, kolom); }
        bool utf8(int baris, int kolom, QByteArrayView* utf8) const override
        {
            *utf8 = baris_.utf8(baris, kolom);
            return true;
        }

    private:
        const platform::ListRows& baris_;
    };
    const Pratinjau baris(LV1->rows());
    const int jumlah = baris.jumlah();
    // The kinds belong to the rows the preview was filled with; rows put in
    // the list another way are taken as typed.
    static const std::vector<platform::CellKind> tanpaJenis;
    const std::vector<platform::CellKind>& jenis =
        jenisSel_.size() == size_t(jumlah) * size_t(tabel_.kolom.size()) ? jenisSel_ : tanpaJenis;

    HasilImport hasil;
    {
        KursorTunggu tunggu;
        setSibuk(true);
        PrgImport->setRange(0, std::max(1, jumlah));
        PrgImport->setValue(0);
        // The bar just shown takes its place now, not at the screen's next
        // turn of events, which a short import never gives.
        layout()->activate();
        // The screen repaints between batches of rows, some twenty times a
        // second; clicks and keys wait until the import is done. The bar
        // takes every step but paints only then: a progress bar paints
        // itself at once on each new value, which cost a third of a short
        // import's time.
        QElapsedTimer sejakGambar;
        sejakGambar.start();
        PrgImport->setUpdatesEnabled(false);
        const auto gambarLagi = qScopeGuard([this] { PrgImport->setUpdatesEnabled(true); });
        hasil = SimpanImport(KoneksiDB, tabel_, mode, TxtMode->currentText(), baris, jenis, [&](int selesai) {
            PrgImport->setValue(selesai);
            if (sejakGambar.elapsed() >= 50) {
                PrgImport->setUpdatesEnabled(true);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                PrgImport->setUpdatesEnabled(false);
                sejakGambar.restart();
            }
        });
        setSibuk(false);
        // The bar ends where the import ended, painted before the closing
        // message, and stays until the next sheet: an import short enough to
        // end between two paints would otherwise leave the first value shown.
        // An import rolled back, or one that wrote nothing at all (an unknown
        // mode, no right), shows no bar.
        PrgImport->setUpdatesEnabled(true);
        const bool berjalan = !hasil.gagal() && hasil.tanpaHak.isEmpty() && KolomKunciImport(hasil.mode) >= 0;
        if (berjalan && jumlah > 0)
            PrgImport->repaint();
        else
            PrgImport->hide();
    }
    if (hasil.gagal()) {
        platform::showMessage(PesanImportGagal(hasil), QStringLiteral("Status Import"), platform::MsgIcon::Critical,
                              platform::MsgButtons::Ok, platform::MsgAnswer::Ok, this);
        return;
    }
    platform::showMessage(PesanPenutupImport(hasil), QStringLiteral("Status Import"), platform::MsgIcon::Information,
                          platform::MsgButtons::Ok, platform::MsgAnswer::Ok, this);
}
