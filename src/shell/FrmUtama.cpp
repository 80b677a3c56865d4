/*
 * Creates the main window, fills its ribbon according to the user's rights, and hosts the other
 * screens as children of an MDI area. Tampilkan() builds and loads the window on the first call
 * and only brings it forward afterwards. A ribbon click passes the button's id to BukaLayarModul.
 * The window title is worked out here too and kept in a global that the home screen also uses.
 * Closing starts the companion programs, closes the child screens and drops the registration
 * before Qt deletes the window.
 */
#include "shell/FrmUtama.h"

#include "core/Berkas.h"
#include "core/Global.h"
#include "core/Hak.h"
#include "core/Koneksi.h"
#include "core/Pengaturan.h"
#include "core/Regional.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "platform/ui/Ribbon.h"
#include "shell/DaftarModul.h"
#include "shell/FrmMuka.h"
#include "shell/Jendela.h"
#include "shell/frmLogin.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>

// The title last worked out. HitungJudulJendela writes it, so a reader must call that first to get
// a current one.
QString JudulJendela;

namespace {

QPointer<FrmUtama>& utamaTerbuka()
{
    static QPointer<FrmUtama> w;
    return w;
}

// The shell's own buttons; the modules' stand between them.
struct TombolShell {
    const char* id;
    const char* caption;
    int gambar;
    // The `MasterUser` column that grants the button; none for "Password".
    const char* hak;
};
const TombolShell kTombolAwal = {"rubahpassword", "Password", 1, nullptr};
const TombolShell kTombolAkhir = {"pengaturan", "PENGATURAN", 20, "Pengaturan"};
// The category of the shell's own buttons.
const char* const kKategoriShell = "3";

// Programs the closing main window starts, in this order.
const char* const kProgramPenutup[] = {"SimparonD.exe", "SimparonE.exe", "SimparonF.exe", "SimparonG.exe",
                                       "SimparonH.exe", "SimparonI.exe", "SimparonJ.exe"};

}  // namespace

// The database title wins if it has at least 3 characters, then the file's text if it has at least
// 5, else JudulLengkap. "AB" from the database and "Toko" from the file are both too short, so
// JudulLengkap is used. Each Windows line break becomes one space, since a caption is a single
// line.
QString PilihJudulJendela(const QString& judulDB, const QString& isiFileJudul)
{
    QString judul;
    if (judulDB.size() > 2)
        judul = judulDB;
    else if (isiFileJudul.size() >= 5)
        judul = isiFileJudul;
    else
        judul = JudulLengkap;
    return judul.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
}

QString BacaFileJudul()
{
    // Beside the program, never whatever folder the program was started from.
    QString isi;
    BacaFile(platform::besideProgram(QStringLiteral("Judul.ini")), &isi);
    return isi;
}

QString HitungJudulJendela()
{
    JudulJendela = PilihJudulJendela(BacaJudulTitleBar(), BacaFileJudul());
    return JudulJendela;
}

FrmUtama* FrmUtama::Tampilkan()
{
    FrmUtama* utama = utamaTerbuka();
    if (!utama) {
        utama = new FrmUtama();
        // Registered before Form_Load, because the home screen created there finds the main window
        // and its ribbon through terbuka().
        utamaTerbuka() = utama;
        utama->Form_Load();
    }
    utama->showMaximized();
    utama->raise();
    utama->activateWindow();
    // Once the main window stands, the login has done its work.
    if (frmLogin* login = frmLogin::terbuka())
        login->close();
    return utama;
}

FrmUtama* FrmUtama::terbuka() { return utamaTerbuka(); }

FrmUtama::FrmUtama()
{
    setObjectName(QStringLiteral("FrmUtama"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("-"));
    // The size it has before the desktop maximises it; never larger than the
    // screen, so a small screen without a window manager still shows it whole.
    QSize ukuran(1280, 800);
    // Each side is limited separately: with 1366 by 728 available, the size becomes 1280 by 728.
    if (const QScreen* layar = QGuiApplication::primaryScreen())
        ukuran = ukuran.boundedTo(layar->availableGeometry().size());
    resize(ukuran);

    ACPRibbon1_ = new platform::Ribbon(this);
    ACPRibbon1_->setObjectName(QStringLiteral("ACPRibbon1"));
    setMenuWidget(ACPRibbon1_);

    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("AreaLayar"));
    area_->setBackground(Qt::white);
    area_->setFrameShape(QFrame::NoFrame);
    setCentralWidget(area_);

    connect(ACPRibbon1_, &platform::Ribbon::ButtonClick, this, &FrmUtama::ACPRibbon1_ButtonClick);
    jendela::daftarUtama(this, area_, &FrmUtama::fokusKeMuka);
}

// closeEvent does this as well; here it covers a window destroyed without being closed.
FrmUtama::~FrmUtama()
{
    jendela::lepasUtama(this);
}

// Searches the MDI area's descendants by type, so the answer is null before Form_Load has added
// the home screen and after that screen is gone.
FrmMuka* FrmUtama::muka() const
{
    return area_->findChild<FrmMuka*>();
}

// The order matters. The connection comes before the ribbon, whose buttons depend on rights kept
// in the database. The ribbon's theme comes before FrmMuka, which copies its colour and picture
// while being built. The login is only hidden here; Tampilkan() closes it once this window is
// visible.
void FrmUtama::Form_Load()
{
    BacaHeader();
    Koneksi();
    PaksaRegionalEnglish();
    AturRibbon();
    if (frmLogin* login = frmLogin::terbuka())
        login->hide();
    jendela::tampilkanLayar(new FrmMuka());
    BacaJudulIni();
}

void FrmUtama::AturRibbon()
{
    platform::Ribbon* ribbon = ACPRibbon1_;
    ribbon->setTheme(TemaRibbon);
    area_->setBackground(ribbon->backColor());

    ribbon->addTab(QStringLiteral("1"), QStringLiteral("MENU"));
    ribbon->addTab(QStringLiteral("2"), QStringLiteral(" > "));
    ribbon->addCategory(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("MASTER"));
    ribbon->addCategory(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("TRANSAKSI"));
    ribbon->addCategory(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("PENGATURAN"));

    // Rights are read by the `Kode` the login matched; they fail closed.
    const auto tombolShell = [&](const TombolShell& t) {
        if (t.hak && !PunyaHak(QString::fromLatin1(t.hak)))
            return;
        ribbon->addButton(QString::fromLatin1(kKategoriShell), QString::fromLatin1(t.id),
                          QString::fromLatin1(t.caption), platform::ribbonPicture(t.gambar));
    };
    tombolShell(kTombolAwal);
    // One name serves as right, button id and caption, so a renamed module needs the matching
    // right as well. A button without its right is left out altogether, not shown disabled.
    for (const ModulShell& m : ModulPita()) {
        if (PunyaHak(m.nama))
            ribbon->addButton(m.pita->kategori, m.nama, m.nama, platform::ribbonPicture(m.pita->gambar));
    }
    tombolShell(kTombolAkhir);
    ribbon->refresh();
}

void FrmUtama::BacaJudulIni() { setWindowTitle(HitungJudulJendela()); }

void FrmUtama::ACPRibbon1_ButtonClick(const QString& id, const QString&)
{
    BukaLayarModul(id);
}

// Handed to jendela as a plain function without an object, so it looks the window up itself and
// does nothing when there is none. Qt activates the QMdiSubWindow around a screen, not the screen
// itself, hence the step to the parent.
void FrmUtama::fokusKeMuka()
{
    FrmUtama* utama = utamaTerbuka();
    if (!utama)
        return;
    if (FrmMuka* muka = utama->muka())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(muka->parentWidget()))
            utama->area_->setActiveSubWindow(sub);
}

void FrmUtama::closeEvent(QCloseEvent* event)
{
    for (const char* program : kProgramPenutup)
        platform::startBesideProgram(QString::fromLatin1(program));
    area_->closeAllSubWindows();
    // The deletion set off by WA_DeleteOnClose comes only after this handler. Clearing the entry
    // now makes a Tampilkan() in between build a fresh window instead of reviving this one.
    if (utamaTerbuka() == this)
        utamaTerbuka() = nullptr;
    jendela::lepasUtama(this);
    event->accept();
}
