/*
 * Lets a user change a password after proving the old one. CmdRubah starts a chain: cariBaris()
 * finds the user's row, CekPasswordLamaApakahBenar() compares name and old password, and
 * TernyataPasswordLamaBenar() compares the two new entries and writes to that same row by its
 * rowid. Apart from this, showEvent() and aktifkan() refresh the name list and put the cursor in
 * the old password box whenever the user turns to the screen, using sub_ and terakhir_ to tell a
 * real return from mere window changes.
 */
#include "shell/FfRubahPassword.h"

#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/Password.h"
#include "core/Tolakan.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/JcFrame.h"
#include "platform/ui/TabOrder.h"
#include "shell/Jendela.h"
#include "shell/Warna.h"

#include <QComboBox>
#include <QShowEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

FfRubahPassword::FfRubahPassword(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FfRubahPassword"));
    setWindowTitle(QStringLiteral("Ubah Password"));
    const QColor latar = WarnaLayar();
    PasangLatar(this, latar);

    auto* utama = new QVBoxLayout(this);
    utama->setContentsMargins(24, 18, 24, 18);
    utama->setSpacing(16);

    TxtJudul = new QLabel(QStringLiteral("Ubah Password").toUpper(), this);
    TxtJudul->setObjectName(QStringLiteral("TxtJudul"));
    QFont judul = TxtJudul->font();
    judul.setPointSizeF(judul.pointSizeF() * 1.8);
    judul.setBold(true);
    TxtJudul->setFont(judul);
    utama->addWidget(TxtJudul);

    Frame1 = new platform::JcFrame(QStringLiteral("RUBAH PASSWORD"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setColorFrom(latar);
    Frame1->setColorTo(latar);
    Frame1->setBackColor(latar);
    auto* grid = new QGridLayout(Frame1);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);

    TxtNama = new QComboBox(Frame1);
    TxtNama->setObjectName(QStringLiteral("TxtNama"));
    TxtNama->setEditable(true);
    // A name may be typed as well as picked, and pressing Enter does not add the typed text to the
    // list.
    TxtNama->setInsertPolicy(QComboBox::NoInsert);
    auto buatPassword = [&](const QString& nama) {
        auto* box = new QLineEdit(Frame1);
        box->setObjectName(nama);
        box->setEchoMode(QLineEdit::Password);
        return box;
    };
    TxtPasswordLama = buatPassword(QStringLiteral("TxtPasswordLama"));
    TxtPasswordBaru1 = buatPassword(QStringLiteral("TxtPasswordBaru1"));
    TxtPasswordBaru2 = buatPassword(QStringLiteral("TxtPasswordBaru2"));
    // The order gives the rows from top to bottom. The last two share a label because the new
    // password is typed twice.
    const std::pair<const char*, QWidget*> baris[] = {{"Nama", TxtNama},
                                                       {"Password Lama", TxtPasswordLama},
                                                       {"Password Baru", TxtPasswordBaru1},
                                                       {"Password Baru", TxtPasswordBaru2}};
    int r = 0;
    for (const auto& [label, box] : baris) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), Frame1), r, 0);
        box->setMinimumWidth(280);
        grid->addWidget(box, r, 1);
        ++r;
    }
    auto* tombol = new QHBoxLayout();
    tombol->setSpacing(8);
    tombol->addStretch(1);
    CmdRubah = platform::namedButton(QStringLiteral("CmdRubah"), QStringLiteral("Rubah"), Frame1);
    CmdBatal = platform::namedButton(QStringLiteral("CmdBatal"), QStringLiteral("Batal"), Frame1);
    for (platform::CandyButton* b : {CmdRubah, CmdBatal}) {
        b->setColorButtonUp(latar);
        b->setNarrowestWidth(96);
        tombol->addWidget(b);
    }
    // After the loop r is 4, the first row below the four inputs; the buttons span both columns.
    grid->addLayout(tombol, r, 0, 1, 2);

    auto* tengah = new QHBoxLayout();
    tengah->addWidget(Frame1);
    tengah->addStretch(1);
    utama->addLayout(tengah);
    utama->addStretch(1);

    auto* bawah = new QHBoxLayout();
    bawah->addStretch(1);
    CmdKeluar = platform::namedButton(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), this);
    CmdKeluar->setColorButtonUp(latar);
    CmdKeluar->setNarrowestWidth(96);
    bawah->addWidget(CmdKeluar);
    utama->addLayout(bawah);

    platform::setReadingTabOrder(this, TxtPasswordLama);

    connect(CmdRubah, &QPushButton::clicked, this, &FfRubahPassword::CekPasswordLamaApakahBenar);
    // Batal makes the same call that ends a successful change, and does not clear the boxes.
    // Keiluar below, by contrast, closes the screen.
    connect(CmdBatal, &QPushButton::clicked, this, [] { jendela::fokusMuka(); });
    connect(CmdKeluar, &QPushButton::clicked, this, [this] { jendela::tutupLayar(this); });

    Koneksi();
    TxtNama->setEditText(NamaUser);
}

void FfRubahPassword::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The setup waits for the first show because the parent is looked up here. The flag makes sure
    // the signal is connected once, however often the screen is shown again.
    if (!dimuat_) {
        dimuat_ = true;
        // Inside the main window the screen is a child window: it is
        // "activated" each time the user turns to it from another child
        // window. The child-window area also hides and shows it as others
        // are maximised, and a message box takes the focus for a while:
        // neither counts.
        sub_ = qobject_cast<QMdiSubWindow*>(parentWidget());
        if (sub_ && sub_->mdiArea()) {
            // The screen starts out as the last active window, so an activation signal for its own
            // opening does not run aktifkan() a second time; the call below already covers it.
            terakhir_ = sub_;
            connect(sub_->mdiArea(), &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* aktif) {
                // A null window means no child window is active at the moment. terakhir_ is left
                // as it was, so coming back to this screen afterwards is not taken for a switch
                // from another one.
                if (!aktif)
                    return;
                // Traced: with terakhir_ at this screen, turning to another window stores that
                // window; turning back finds the two different, runs aktifkan() and stores this
                // screen again. A repeated signal for the same window does nothing.
                if (aktif == sub_ && terakhir_ != sub_)
                    aktifkan();
                terakhir_ = aktif;
            });
        }
        aktifkan();
        return;
    }
    // This applies when the screen stands alone. Spontaneous show events come from the window
    // system, such as a restore after minimising, and are passed over; a show() by the program
    // counts as a new visit.
    if (!sub_ && !event->spontaneous())
        aktifkan();
}

void FfRubahPassword::aktifkan()
{
    // Text typed into the password boxes survives this, but the name box is set back to the
    // logged-in user.
    TxtPasswordLama->setFocus();
    TampilkanUserName();
}

void FfRubahPassword::TampilkanUserName()
{
    TxtNama->clear();
    try {
        strSQL = QStringLiteral("SELECT Nama FROM MasterUser ORDER BY rowid");
        KoneksiDB.forEach(strSQL, {}, [&](const QVariantList& row) { TxtNama->addItem(row.value(0).toString()); });
    } catch (const db::Error&) {
        // No user table: the list stays empty.
    }
    // Must follow the filling: the first item added to an empty editable combo box becomes current
    // and puts its text in the edit field. It also runs after a failed read, so the user's own
    // name is there even with an empty list.
    TxtNama->setEditText(NamaUser);
}

// Fills baris and returns true when a row is found. No match and a database error both return
// false, and baris is then left untouched.
bool FfRubahPassword::cariBaris(BarisUser* baris) const
{
    const QString nama = TxtNama->currentText();
    try {
        db::RecordSet rs;
        // The logged-in user is looked up by code, because names may repeat: if A1 and A2 are both
        // called "Kasir" and A2 is logged in, a search by name would return whichever has the
        // lower rowid.
        if (!KodeUser.isEmpty() && nama == NamaUser) {
            strSQL = QStringLiteral("SELECT rowid, Nama, Password FROM MasterUser WHERE Kode = ? ORDER BY rowid LIMIT 1");
            rs = KoneksiDB.query(strSQL, {KodeUser});
            if (rs.isEmpty())
                return false;
            // The login's own row: the name shown is the one it logged in with.
            *baris = {rs.value(0), nama, rs.text(2)};
            return true;
        }
        strSQL = QStringLiteral("SELECT rowid, Nama, Password FROM MasterUser WHERE Nama = ? ORDER BY rowid LIMIT 1");
        rs = KoneksiDB.query(strSQL, {nama});
        if (rs.isEmpty())
            return false;
        *baris = {rs.value(0), rs.text(1), rs.text(2)};
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

void FfRubahPassword::gagalEksekusi()
{
    // One text serves a missing row, a database error and a refused write, so the user is not told
    // which it was.
    platform::showMessage(QStringLiteral("Eksekusi tidak dapat dijalankan.."), QString(), platform::MsgIcon::None,
                          platform::MsgButtons::Ok, platform::MsgAnswer::Ok, this);
}

void FfRubahPassword::CekPasswordLamaApakahBenar()
{
    BarisUser baris;
    if (!cariBaris(&baris)) {
        gagalEksekusi();
        return;
    }
    // The name must match exactly, capitals included; the database finds
    // names without regard to case.
    if (TxtNama->currentText() == baris.nama && CocokPassword(TxtPasswordLama->text(), baris.password)) {
        TernyataPasswordLamaBenar(baris);
        return;
    }
    platform::showMessage(QStringLiteral(" Password Lama Salah !!!          "), QStringLiteral("GAGAL"),
                          platform::MsgIcon::Warning, platform::MsgButtons::Ok, platform::MsgAnswer::Ok, this);
    // The boxes keep their text; the cursor returns to the old password for another try.
    TxtPasswordLama->setFocus();
}

// Expects that the old password has already been confirmed for this row; it does not check it
// again.
void FfRubahPassword::TernyataPasswordLamaBenar(const BarisUser& baris)
{
    // Compared before the database is touched, so a typing slip changes nothing and the boxes stay
    // filled.
    if (TxtPasswordBaru2->text() != TxtPasswordBaru1->text()) {
        platform::showMessage(QStringLiteral("     Password baru harus diketik dua kali yang sama      "), QString(),
                              platform::MsgIcon::None, platform::MsgButtons::Ok, platform::MsgAnswer::Ok, this);
        return;
    }
    // Declared outside the try because it is read after it. It stays empty when the write went
    // through, and holds a value when the work was refused.
    std::optional<Tolakan> tolak;
    try {
        tolak = TulisAtauTolak(KoneksiDB, [&] {
            strSQL = QStringLiteral("UPDATE MasterUser SET Password = ? WHERE rowid = ?");
            // The row found a moment ago may have been deleted since, on
            // another computer: no password is changed.
            if (KoneksiDB.exec(strSQL, {EnkodePassword(TxtPasswordBaru1->text()), baris.rowid}) != 1)
                throw Tolakan{};
        });
    } catch (const db::Error&) {
        gagalEksekusi();
        return;
    }
    if (tolak) {
        gagalEksekusi();
        return;
    }
    platform::showMessage(QStringLiteral("  Password berhasil dirubah          "), QString(),
                          platform::MsgIcon::Information, platform::MsgButtons::Ok, platform::MsgAnswer::Ok, this);
    // Cleared only after success, so that no password remains in the boxes when the user comes
    // back to the screen.
    TxtPasswordLama->clear();
    TxtPasswordBaru1->clear();
    TxtPasswordBaru2->clear();
    jendela::fokusMuka();
}
