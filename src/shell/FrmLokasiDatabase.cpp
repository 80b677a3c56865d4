/*
 * Lets the user choose the database the program works with and proves the choice by connecting
 * before it is kept. Opening the dialog closes the main window and the login; from there "Ok"
 * leads back to a new login and "Cancel" ends the program. The location travels from the text box
 * into the global LokasiDB, which TesKon connects with, and is saved only after that connection
 * succeeds. One dialog exists at a time, tracked by a guarded pointer, and it refuses to close
 * unless tutup() has first given permission.
 */
#include "shell/FrmLokasiDatabase.h"

#include "core/Global.h"
#include "core/Koneksi.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/JcFrame.h"
#include "platform/ui/TabOrder.h"
#include "shell/FrmUtama.h"
#include "shell/frmLogin.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Tracks the open dialog without owning it. The QPointer turns null by itself when the dialog is
// deleted, so a caller never gets a dangling address.
QPointer<FrmLokasiDatabase>& dialogTerbuka()
{
    static QPointer<FrmLokasiDatabase> w;
    return w;
}

const QString kFilterCD1 = QStringLiteral("File Database Access 2000-2007  (*.mdb, * accdb)|*.mdb;*.accdb");

}  // namespace

FrmLokasiDatabase* FrmLokasiDatabase::Tampilkan()
{
    if (FrmLokasiDatabase* ada = dialogTerbuka()) {
        ada->raise();
        ada->activateWindow();
        return ada;
    }
    // No parent and no other owner: WA_DeleteOnClose deletes the dialog after an accepted close,
    // so callers must not delete the returned pointer. It is registered before Form_Load runs, so
    // terbuka() already finds it while the other windows are closing.
    auto* dialog = new FrmLokasiDatabase();
    dialogTerbuka() = dialog;
    // Shown before the main window closes: the program must not end with
    // its last window in between.
    dialog->show();
    // The size was fixed in the constructor, so the centre can be worked out at once. On a screen
    // area 1920 wide starting at 0, the centre is x 959 and the dialog's own centre is 299, which
    // puts its left edge at 660.
    if (QScreen* layar = dialog->screen())
        dialog->move(layar->availableGeometry().center() - dialog->rect().center());
    dialog->Form_Load();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

FrmLokasiDatabase* FrmLokasiDatabase::terbuka() { return dialogTerbuka(); }

FrmLokasiDatabase::FrmLokasiDatabase()
{
    setObjectName(QStringLiteral("FrmLokasiDatabase"));
    setWindowTitle(QStringLiteral("Select Database Location"));
    // A title but no minimise, maximise or close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    // Only an accepted close deletes the dialog; a close that closeEvent ignores leaves it alive
    // and on the screen.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(142, 176, 218));
    setPalette(pal);
    setAutoFillBackground(true);

    auto* luar = new QVBoxLayout(this);
    luar->setContentsMargins(12, 12, 12, 12);

    Frames1 = new platform::JcFrame(this);
    Frames1->setObjectName(QStringLiteral("Frames1"));
    luar->addWidget(Frames1);

    auto* isi = new QGridLayout(Frames1);
    isi->setHorizontalSpacing(8);
    isi->setVerticalSpacing(8);

    Label1 = new QLabel(QStringLiteral("Database location"), Frames1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont tebal = Label1->font();
    tebal.setBold(true);
    Label1->setFont(tebal);

    TxtLokasi = new QLineEdit(Frames1);
    TxtLokasi->setObjectName(QStringLiteral("TxtLokasi"));
    QPalette putih = TxtLokasi->palette();
    putih.setColor(QPalette::Base, Qt::white);
    TxtLokasi->setPalette(putih);
    TxtLokasi->setMinimumHeight(28);

    CmdCari = platform::namedButton(QStringLiteral("CmdCari"), QStringLiteral("Browse"), Frames1);

    Label2 = new QLabel(
        QStringLiteral("Software ini menggunakan file database Access sebagai media penyimpanan datanya. File database "
                       "bisa berupa file database Access 2003 ke bawah dengan ekstensi *.mdb atau file database access "
                       "2007 ke atas dengan ekstensi *.accdb. Lokasi database bisa anda tentukan di dalam komputer ini "
                       "sendiri atau di drive atau folder di jaringan yang di sharing secara penuh (boleh baca dan "
                       "modifikasi)."),
        Frames1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLabel(
        QStringLiteral("This software uses the Access database file as a data storage medium. Database files can be a "
                       "file under the Access 2003 database with the extension *. Mdb database or file access 2007 to "
                       "the top with the extension *. Accdb. You can specify the database location within the computer "
                       "itself or on the drive or folder on the network in sharing in full (may read and modify)."),
        Frames1);
    Label3->setObjectName(QStringLiteral("Label3"));
    // Word wrap makes the height of these labels depend on their width, which is why the
    // constructor asks for a height at a given width at its end.
    for (QLabel* l : {Label2, Label3}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    QFont miring = Label3->font();
    miring.setItalic(true);
    Label3->setFont(miring);
    // The text above still speaks of a shared network folder: a file there,
    // written by several computers at once, can be damaged.
    LblServer = new QLabel(QStringLiteral("Beberapa komputer memakai satu database bersama melalui server PostgreSQL "
                                          "(contoh: postgresql://kasir@server.local:5432/buku), bukan file di folder "
                                          "jaringan."),
                           Frames1);
    LblServer->setObjectName(QStringLiteral("LblServer"));
    LblServer->setWordWrap(true);
    LblServer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LblServer->setTextInteractionFlags(Qt::TextSelectableByMouse);

    CmdKeluar = platform::namedButton(QStringLiteral("CmdKeluar"), QStringLiteral("Cancel"), Frames1);
    CmdOK = platform::namedButton(QStringLiteral("CmdOK"), QStringLiteral("Ok"), Frames1);
    for (platform::CandyButton* b : {CmdCari, CmdKeluar, CmdOK})
        b->setMinimumSize(96, 30);
    // Enter in the path box accepts what it holds, as "Ok" does; the browser
    // is a click or its own Enter away.
    CmdOK->setDefault(true);

    isi->addWidget(Label1, 0, 0, 1, 2);
    isi->addWidget(TxtLokasi, 1, 0);
    isi->addWidget(CmdCari, 1, 1);
    isi->addItem(new QSpacerItem(0, 6), 2, 0);
    isi->addWidget(Label2, 3, 0, 1, 2);
    isi->addWidget(Label3, 4, 0, 1, 2);
    isi->addWidget(LblServer, 5, 0, 1, 2);
    auto* tombol = new QHBoxLayout();
    tombol->setSpacing(8);
    tombol->addStretch(1);
    tombol->addWidget(CmdKeluar);
    tombol->addWidget(CmdOK);
    isi->addItem(new QSpacerItem(0, 6), 6, 0);
    isi->addLayout(tombol, 7, 0, 1, 2);
    isi->setColumnStretch(0, 1);

    connect(CmdCari, &QPushButton::clicked, this, &FrmLokasiDatabase::CmdCari_Click);
    connect(CmdOK, &QPushButton::clicked, this, &FrmLokasiDatabase::CmdOK_Click);
    connect(CmdKeluar, &QPushButton::clicked, this, &FrmLokasiDatabase::CmdKeluar_Click);

    platform::setReadingTabOrder(this, TxtLokasi);

    setFixedWidth(600);
    // Must come after the layout is filled. heightForWidth answers with the height the wrapped
    // texts need at 600 pixels, or -1 when nothing in the layout depends on the width; the plain
    // size hint then serves instead.
    setFixedHeight(heightForWidth(600) > 0 ? heightForWidth(600) : sizeHint().height());
}

// Runs after the dialog is on the screen. Closing the main window goes through its closeEvent,
// which also starts the companion programs and closes the child screens. LokasiDB is read after
// that, and the frame and buttons take their colour from WarnaForm last.
void FrmLokasiDatabase::Form_Load()
{
    if (FrmUtama* utama = FrmUtama::terbuka())
        utama->close();
    if (frmLogin* login = frmLogin::terbuka())
        login->close();
    // Only the box gets the address without its password. LokasiDB keeps what was read until "Ok"
    // replaces it.
    BacaLokasiDatabase();
    // A password written into database.ini by hand is refused when the
    // program connects; the box never shows it.
    TxtLokasi->setText(db::isServerUri(LokasiDB) && db::uriHoldsPassword(LokasiDB) ? db::uriWithoutPassword(LokasiDB)
                                                                                   : LokasiDB);

    // The frame's face takes the window colour; around its rounded corners
    // the dialog's own blue shows, not square corners of another colour.
    Frames1->setColorFrom(WarnaForm);
    Frames1->setColorTo(WarnaForm);
    Frames1->setFillColor(WarnaForm);
    for (platform::CandyButton* b : {CmdCari, CmdKeluar, CmdOK})
        b->setColorButtonUp(WarnaForm);
}

// Tests the global LokasiDB, not the text box, so the caller has to set it first. The two kinds of
// location fail differently: a server gets a message here and the dialog stays usable, while a
// file goes to KoneksiGagal.
bool FrmLokasiDatabase::TesKon()
{
    if (Koneksi())
        return true;
    if (db::isServerUri(LokasiDB)) {
        // A new start would meet the same server: the person is told why
        // and may correct the address or the password here.
        platform::showMessage(PesanServerGagal(), QStringLiteral("Koneksi Gagal"), platform::MsgIcon::Warning,
                              platform::MsgButtons::Ok, platform::MsgAnswer::Ok, this);
        return false;
    }
    KoneksiGagal();
    return false;
}

void FrmLokasiDatabase::CmdCari_Click()
{
    const QString pilihan = platform::chooseOpenFile(this, QStringLiteral("Lokasi File Database"), kFilterCD1,
                                                     platform::programFolder());
    // Cancel leaves the box as it was: a server address typed there stays.
    if (!pilihan.isEmpty())
        TxtLokasi->setText(pilihan);
}

// Works in stages, each of which can stop it with the dialog still open: an empty box, an address
// that holds a password, a failed connection. A location that fails here is not written to
// database.ini.
void FrmLokasiDatabase::CmdOK_Click()
{
    if (TxtLokasi->text().isEmpty()) {
        platform::showMessage(QStringLiteral("Please select the database location"), QString(),
                              platform::MsgIcon::None, platform::MsgButtons::Ok, platform::MsgAnswer::Ok, this);
        TxtLokasi->setFocus();
        return;
    }
    // Blanks picked up when a path or address is pasted would otherwise become part of the
    // location.
    const QString pilihan = TxtLokasi->text().trimmed();
    if (db::isServerUri(pilihan) && db::uriHoldsPassword(pilihan)) {
        // The address goes into database.ini and onto the screen: the
        // password has its place in the owner-only keys file instead.
        TxtLokasi->setText(db::uriWithoutPassword(pilihan));
        platform::showMessage(QStringLiteral("Alamat database tidak boleh memuat password. Tulis password server "
                                             "sebagai PasswordServer di kunci.ini, di samping program. Lokasi "
                                             "database tidak disimpan."),
                              QStringLiteral("Koneksi Gagal"), platform::MsgIcon::Warning, platform::MsgButtons::Ok,
                              platform::MsgAnswer::Ok, this);
        TxtLokasi->setFocus();
        return;
    }
    // TesKon reads the global, so the new location has to go in before the test. The old one is
    // kept for a server that does not answer: it is put back, and the box still shows the failed
    // address for correction. A file that fails has already gone through KoneksiGagal.
    const QString sebelumnya = LokasiDB;
    LokasiDB = pilihan;
    if (!TesKon()) {
        if (db::isServerUri(pilihan)) {
            LokasiDB = sebelumnya;
            TxtLokasi->setFocus();
        }
        return;
    }
    // The login opens before this dialog closes, because a Qt program by default ends with its
    // last window. Saving after tutup() still works: close() only schedules the deletion.
    frmLogin::Tampilkan();
    tutup();
    SimpanLokasiDatabase();
}

// There is nothing to go back to, since Form_Load closed the main window and the login. Cancelling
// therefore ends the program and leaves the stored location as it was.
void FrmLokasiDatabase::CmdKeluar_Click()
{
    tutup();
    LayarStartup().akhiriProgram();
}

// The one way to close the dialog. The flag must be set before close(), or closeEvent refuses. The
// registration is dropped first, so that Tampilkan() builds a new dialog instead of raising one
// that waits for deletion; the comparison protects the entry of another dialog.
void FrmLokasiDatabase::tutup()
{
    bolehTutup_ = true;
    if (dialogTerbuka() == this)
        dialogTerbuka() = nullptr;
    close();
}

// QDialog turns Escape into a call of reject(), whose own version would hide the dialog and leave
// the program without a window.
void FrmLokasiDatabase::reject() {}

// Does not pass the event to QDialog::closeEvent. That one calls reject() and refuses the close if
// the dialog is still visible afterwards; with the empty reject() here, even tutup() could not
// close it.
void FrmLokasiDatabase::closeEvent(QCloseEvent* event)
{
    if (bolehTutup_)
        event->accept();
    else
        event->ignore();
}
