/*
 * Lays out the settings screen frame by frame, connects its buttons, then loads the values from
 * the globals and from MasterUser. Most handlers ask bolehUbah() first and then open a dialog or
 * start the work. The editors report back through their Tersimpan signals, which rerun
 * LihatHeader() or IsiLV1(), so the screen shows what was stored and not what was typed. The
 * heading editor and the bulk deletion go through tampilkanModeless() and leave the main window
 * usable, while the user editor is shown with the main window disabled.
 */
#include "shell/FfPengaturan.h"

#include "core/Global.h"
#include "core/Hak.h"
#include "core/HapusBaris.h"
#include "core/Skema.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/JcFrame.h"
#include "platform/ui/StripedList.h"
#include "platform/ui/TabOrder.h"
#include "shell/AaUserInput.h"
#include "shell/FfDbHapus.h"
#include "shell/FfPengaturanHeader.h"
#include "shell/FrmLokasiDatabase.h"
#include "shell/Jendela.h"
#include "shell/Warna.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

namespace {

// The object name matches the member that holds the label. Text set later, such as a heading line
// containing "<b>", appears with its angle brackets.
QLabel* buatLabel(const QString& nama, QWidget* induk)
{
    auto* l = new QLabel(induk);
    l->setObjectName(nama);
    // Heading lines and paths are shown as they are, never as markup.
    l->setTextFormat(Qt::PlainText);
    return l;
}

platform::CandyButton* buatTombol(const QString& nama, const QString& judul, QWidget* induk)
{
    auto* b = platform::namedButton(nama, judul, induk);
    b->setNarrowestWidth(96);
    return b;
}

}  // namespace

// The order matters: the widgets are created first, then connected, and the load at the end writes
// into labels and a list that must already exist. Qt's parent links own the widgets, so the member
// pointers are never deleted by hand.
FfPengaturan::FfPengaturan(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FfPengaturan"));
    setWindowTitle(QStringLiteral("Pengaturan"));
    const QColor latar = WarnaLayar();
    PasangLatar(this, latar);

    auto* utama = new QVBoxLayout(this);
    utama->setContentsMargins(24, 12, 24, 12);
    utama->setSpacing(12);

    TxtJudul = buatLabel(QStringLiteral("TxtJudul"), this);
    TxtJudul->setText(QStringLiteral("Pengaturan").toUpper());
    QFont judul = TxtJudul->font();
    // The title is 1.8 times the inherited size: a 10-point font becomes 18 points.
    judul.setPointSizeF(judul.pointSizeF() * 1.8);
    judul.setBold(true);
    TxtJudul->setFont(judul);
    utama->addWidget(TxtJudul);

    // Both ends of the frame's colour range get the screen's own colour, so no gradient shows. The
    // lambda captures by reference and is used inside this constructor only.
    auto buatFrame = [&](const QString& nama, const QString& judulFrame) {
        auto* f = new platform::JcFrame(judulFrame, this);
        f->setObjectName(nama);
        f->setColorFrom(latar);
        f->setColorTo(latar);
        f->setBackColor(latar);
        return f;
    };

    // Frame1: the heading preview.
    Frame1 = buatFrame(QStringLiteral("Frame1"), QStringLiteral("Pengaturan Header"));
    {
        auto* v = new QVBoxLayout(Frame1);
        v->setSpacing(4);
        TxtHeader01 = buatLabel(QStringLiteral("TxtHeader01"), Frame1);
        TxtHeader02 = buatLabel(QStringLiteral("TxtHeader02"), Frame1);
        TxtHeader03 = buatLabel(QStringLiteral("TxtHeader03"), Frame1);
        QFont tebal = TxtHeader01->font();
        tebal.setBold(true);
        TxtHeader01->setFont(tebal);
        for (QLabel* l : {TxtHeader01, TxtHeader02, TxtHeader03}) {
            // A heading line may be empty; the minimum of one text line keeps its place, so the
            // frame does not change height with the content.
            l->setMinimumHeight(l->fontMetrics().height());
            v->addWidget(l);
        }
        auto* h = new QHBoxLayout();
        h->addStretch(1);
        CmdHeaderUbah = buatTombol(QStringLiteral("CmdHeaderUbah"), QStringLiteral("Ubah"), Frame1);
        h->addWidget(CmdHeaderUbah);
        v->addLayout(h);
    }

    // Frame2: the users.
    Frame2 = buatFrame(QStringLiteral("Frame2"), QStringLiteral("Hak Akses Pengguna"));
    {
        auto* v = new QVBoxLayout(Frame2);
        LV1_ = new platform::StripedList(Frame2);
        LV1_->setObjectName(QStringLiteral("LV1"));
        // Five users show; more scroll.
        LV1_->setMinimumHeight(110);
        v->addWidget(LV1_, 1);
        auto* h = new QHBoxLayout();
        CmdUserTambah = buatTombol(QStringLiteral("CmdUserTambah"), QStringLiteral("Tambah"), Frame2);
        CmdUserUbah = buatTombol(QStringLiteral("CmdUserUbah"), QStringLiteral("Ubah"), Frame2);
        CmdUserHapus = buatTombol(QStringLiteral("CmdUserHapus"), QStringLiteral("Hapus"), Frame2);
        h->addWidget(CmdUserTambah);
        h->addWidget(CmdUserUbah);
        h->addWidget(CmdUserHapus);
        h->addStretch(1);
        v->addLayout(h);
    }

    // Frame3: the database location.
    Frame3 = buatFrame(QStringLiteral("Frame3"), QStringLiteral("Lokasi Database"));
    {
        auto* v = new QVBoxLayout(Frame3);
        TxtLD = buatLabel(QStringLiteral("TxtLD"), Frame3);
        TxtLD->setWordWrap(true);
        // Room for two lines of a wrapped path plus the 4-pixel margin above and below: with a
        // 16-pixel font, 2 * 16 + 8 = 40.
        TxtLD->setMinimumHeight(2 * TxtLD->fontMetrics().height() + 8);
        TxtLD->setMargin(4);
        // A child label does not paint its Window colour unless this is on; the yellow below would
        // not show without it.
        TxtLD->setAutoFillBackground(true);
        QPalette kuning = TxtLD->palette();
        kuning.setColor(QPalette::Window, QColor(255, 255, 192));
        // The text colour is fixed together with the background. Left to the system palette, a
        // dark theme's light text would be hard to read on pale yellow.
        kuning.setColor(QPalette::WindowText, QColor(0x1c, 0x1f, 0x24));
        TxtLD->setPalette(kuning);
        // Lets the user select the path with the mouse and copy it.
        TxtLD->setTextInteractionFlags(Qt::TextSelectableByMouse);
        v->addWidget(TxtLD);
        auto* h = new QHBoxLayout();
        CmdLD = buatTombol(QStringLiteral("CmdLD"), QStringLiteral("Lokasi Database"), Frame3);
        h->addWidget(CmdLD);
        h->addStretch(1);
        v->addLayout(h);
    }

    // Frame4: whole-table commands.
    Frame4 = buatFrame(QStringLiteral("Frame4"), QStringLiteral("Hapus Data"));
    {
        auto* h = new QHBoxLayout(Frame4);
        CmdHapusData = buatTombol(QStringLiteral("CmdHapusData"), QStringLiteral("Hapus Data"), Frame4);
        CmdRepairTable = buatTombol(QStringLiteral("CmdRepairTable"), QStringLiteral("Repair Table"), Frame4);
        h->addWidget(CmdHapusData);
        h->addWidget(CmdRepairTable);
        h->addStretch(1);
    }

    // Frame5: the version lines, across the bottom.
    Frame5 = buatFrame(QStringLiteral("Frame5"), QStringLiteral("Versi Software"));
    Frame5->setFillColor(latar);
    {
        auto* v = new QVBoxLayout(Frame5);
        v->setSpacing(2);
        // Object names count from 1 while the array counts from 0: TxtV[0] is named "TxtV1".
        for (int i = 0; i < 5; ++i) {
            TxtV[i] = buatLabel(QStringLiteral("TxtV%1").arg(i + 1), Frame5);
            v->addWidget(TxtV[i]);
        }
    }

    // Two columns of equal width. The left one holds the heading over the users; the right one is
    // a single layout spanning both rows, so its frames need not line up with the left. Row 1
    // takes the spare height, which goes to the user list.
    auto* kolom = new QGridLayout();
    kolom->setHorizontalSpacing(16);
    kolom->setVerticalSpacing(14);
    kolom->addWidget(Frame1, 0, 0);
    kolom->addWidget(Frame2, 1, 0);
    auto* kanan = new QVBoxLayout();
    kanan->setSpacing(14);
    kanan->addWidget(Frame3);
    kanan->addWidget(Frame4);
    kanan->addStretch(1);
    kolom->addLayout(kanan, 0, 1, 2, 1);
    kolom->setColumnStretch(0, 1);
    kolom->setColumnStretch(1, 1);
    kolom->setRowStretch(1, 1);
    utama->addLayout(kolom, 1);

    // "Tutup" in the lower right corner, beside the version lines: the whole
    // screen fits under the ribbon of a 720-pixel display.
    auto* bawah = new QHBoxLayout();
    bawah->setSpacing(16);
    bawah->addWidget(Frame5, 1);
    CmdKeluar = buatTombol(QStringLiteral("CmdKeluar"), QStringLiteral("Tutup"), this);
    CmdKeluar->setColorButtonUp(latar);
    bawah->addWidget(CmdKeluar, 0, Qt::AlignBottom);
    utama->addLayout(bawah);

    platform::setReadingTabOrder(this, LV1_);

    connect(CmdHeaderUbah, &QPushButton::clicked, this, &FfPengaturan::CmdHeaderUbah_Click);
    connect(CmdUserTambah, &QPushButton::clicked, this, &FfPengaturan::CmdUserTambah_Click);
    connect(CmdUserUbah, &QPushButton::clicked, this, &FfPengaturan::CmdUserUbah_Click);
    // The row number of the signal is dropped, because CmdUserUbah_Click() reads the list's
    // selection itself.
    connect(LV1_, &platform::StripedList::rowDoubleClicked, this, [this](int) { CmdUserUbah_Click(); });
    connect(CmdUserHapus, &QPushButton::clicked, this, &FfPengaturan::CmdUserHapus_Click);
    connect(CmdLD, &QPushButton::clicked, this, &FfPengaturan::CmdLD_Click);
    connect(CmdHapusData, &QPushButton::clicked, this, &FfPengaturan::CmdHapusData_Click);
    connect(CmdRepairTable, &QPushButton::clicked, this, &FfPengaturan::CmdRepairTable_Click);
    connect(CmdKeluar, &QPushButton::clicked, this, [this] { jendela::tutupLayar(this); });

    // Load.
    JudulKolom();
    // The last column takes the rest of the list's width.
    LV1_->horizontalHeader()->setStretchLastSection(true);
    // The stripe colours are applied as a pair; with either one missing the list keeps its own.
    if (!WarnaBaris1.isEmpty() && !WarnaBaris2.isEmpty())
        LV1_->setStripeColors(WarnaBaris1, WarnaBaris2);
    LihatHeader();
    IsiLV1();
    TxtLD->setText(LokasiDB);
    // The order here is the order of the lines on the screen, and the array length must stay equal
    // to that of TxtV.
    const QString versi[5] = {JudulAplikasi, KodeAplikasi, JudulLengkap, TanggalVersi, NamaPerusahaan};
    for (int i = 0; i < 5; ++i)
        TxtV[i]->setText(versi[i]);
}

void FfPengaturan::JudulKolom()
{
    // The column order is a contract: the edit and delete handlers read Kode as column 1. NO has
    // width 0 and so stays out of sight. Widths are given in twips, 1440 to the inch, so 1500
    // twips come to 100 pixels at 96 dots per inch.
    LV1_->setColumns({QStringLiteral("NO"), QStringLiteral("Kode"), QStringLiteral("Nama")},
                     {0, platform::StripedList::twipsToPixels(1500), platform::StripedList::twipsToPixels(2500)});
}

void FfPengaturan::IsiLV1()
{
    LV1_->clear();
    QVector<QStringList> baris;
    try {
        strSQL = QStringLiteral("SELECT * FROM MasterUser ORDER BY rowid");
        db::RecordSet rs = KoneksiDB.query(strSQL);
        // A running position, 1, 2, 3 and so on in rowid order; it is not the rowid itself.
        int nomor = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            baris.push_back({QString::number(++nomor), rs.text(QStringLiteral("Kode")).trimmed(),
                             rs.text(QStringLiteral("Nama"))});
    } catch (const db::Error&) {
        // An unreadable user table leaves the list empty.
    }
    // The rows are gathered first and handed over in one call, moved instead of copied; baris must
    // not be used after this.
    LV1_->setRows(std::move(baris));
}

void FfPengaturan::LihatHeader()
{
    // Reads the globals, not the editor's boxes. This works as the slot for Tersimpan because the
    // editor reloads the globals before it emits.
    TxtHeader01->setText(HeaderNilai01);
    TxtHeader02->setText(HeaderNilai02);
    TxtHeader03->setText(HeaderNilai03);
}

void FfPengaturan::tampilkanModeless(QDialog* dialog)
{
    // The main window is preferred as owner so that the dialog outlives this screen when the
    // screen is closed. The cast gives both branches of the conditional the same pointer type.
    QWidget* pemilik = jendela::utama() ? static_cast<QWidget*>(jendela::utama()) : window();
    // setParent() without flags would turn the dialog into a plain child widget inside its parent,
    // so its own flags are passed along with Qt::Dialog. The call also hides the widget, which is
    // why show() comes after it.
    dialog->setParent(pemilik, dialog->windowFlags() | Qt::Dialog);
    // The dialog frees itself on closing. Callers create it with new and must not keep the
    // pointer.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::NonModal);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

bool FfPengaturan::bolehUbah(bool hapus)
{
    // Every command of the screen writes settings, users or whole tables:
    // each asks the settings right itself when pressed, however the screen
    // was opened.
    return CekHak({QStringLiteral("Pengaturan")}, this, hapus);
}

void FfPengaturan::CmdHeaderUbah_Click()
{
    if (!bolehUbah())
        return;
    auto* dialog = new FfPengaturanHeader();
    // The editor's boxes start empty and its save stores them as they are, so without this call a
    // save would write six empty lines.
    dialog->IsiDariGlobal();
    // A save after this screen has closed still stores the lines; the
    // preview refresh is then dropped with the connection.
    connect(dialog, &FfPengaturanHeader::Tersimpan, this, &FfPengaturan::LihatHeader);
    tampilkanModeless(dialog);
}

void FfPengaturan::CmdUserTambah_Click()
{
    if (!bolehUbah())
        return;
    // false opens the editor for a new user, true in CmdUserUbah_Click() for a change to an
    // existing one. The list is read again on Tersimpan, so the new user appears at its place in
    // rowid order.
    auto* dialog = new AaUserInput(false);
    connect(dialog, &AaUserInput::Tersimpan, this, &FfPengaturan::IsiLV1);
    // An owner is named only when there is no main window; the screen's own window then takes that
    // part.
    jendela::tampilkanDialog(dialog, jendela::utama() ? nullptr : window());
    jendela::setUtamaEnabled(false);
}

void FfPengaturan::CmdUserUbah_Click()
{
    if (!bolehUbah())
        return;
    auto* dialog = new AaUserInput(true);
    // With no user selected the editor opens empty and its save refuses.
    if (LV1_->selectedRow() >= 0)
        dialog->IsiUser(LV1_->selectedText(1));
    connect(dialog, &AaUserInput::Tersimpan, this, &FfPengaturan::IsiLV1);
    jendela::tampilkanDialog(dialog, jendela::utama() ? nullptr : window());
    jendela::setUtamaEnabled(false);
}

void FfPengaturan::CmdUserHapus_Click()
{
    const int baris = LV1_->selectedRow();
    // With no row selected the command ends without a message.
    if (baris < 0)
        return;
    // Asked before the question and again inside the deletion's transaction.
    const auto tolak = [] {
        return TolakHak({QStringLiteral("Pengaturan")}, true);
    };
    // This handler does not call bolehUbah(): the right is asked through tolak, which HapusBaris()
    // receives. The row leaves the list only when the deletion reports success, and the table is
    // not read again for it.
    if (HapusBaris(QStringLiteral("MasterUser"), LV1_->text(baris, 1), 2, QStringLiteral("Kode"), {}, tolak))
        LV1_->removeRow(baris);
}

void FfPengaturan::CmdLD_Click()
{
    if (!bolehUbah())
        return;
    // The dialog closes the main window, and with it this screen (deleted
    // after this handler returns), and the login.
    FrmLokasiDatabase::Tampilkan();
}

void FfPengaturan::CmdHapusData_Click()
{
    // The dialog is created only once the right is confirmed, so a refusal leaves nothing to free.
    // FfDbHapus asks for the right again before each deletion.
    if (bolehUbah(true))
        tampilkanModeless(new FfDbHapus());
}

void FfPengaturan::CmdRepairTable_Click()
{
    if (!bolehUbah())
        return;
    QString alasan;
    // Three outcomes: true without a reason ends silently, true with a reason shows it as a
    // warning, and false shows the failure text with the reason, if there is one, two lines below.
    if (RepairTable(&alasan)) {
        // The tables stand; the search indexes built after them may not.
        if (!alasan.isEmpty())
            platform::showMessage(alasan, QString(), platform::MsgIcon::Warning,
                                  platform::MsgButtons::Ok, platform::MsgAnswer::Ok, this);
        return;
    }
    // A server database refused as a book says why and how to make one.
    QString pesan = QStringLiteral("  Repair Table gagal dijalankan, tidak ada tabel atau kolom yang diubah.  ");
    if (!alasan.isEmpty())
        pesan += QStringLiteral("\n\n") + alasan;
    platform::showMessage(pesan, QStringLiteral("GAGAL"), platform::MsgIcon::Warning, platform::MsgButtons::Ok,
                          platform::MsgAnswer::Ok, this);
}
