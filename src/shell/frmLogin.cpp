#include "shell/frmLogin.h"

#include "core/Global.h"
#include "core/Hak.h"
#include "core/Koneksi.h"
#include "core/Password.h"
#include "core/Regional.h"
#include "core/Skema.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/TabOrder.h"
#include "shell/FrmUtama.h"
#include "shell/Jendela.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

QPointer<frmLogin>& loginTerbuka()
{
    static QPointer<frmLogin> w;
    return w;
}

QFont arial(double ukuran, bool tebal = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(ukuran);
    f.setBold(tebal);
    return f;
}

}  // namespace

frmLogin* frmLogin::Tampilkan()
{
    if (frmLogin* lama = loginTerbuka())
        lama->close();
    QPointer<frmLogin> login = new frmLogin();
    loginTerbuka() = login;
    login->Form_Load();
    if (!login || login->dilewati_)
        return nullptr;
    login->show();
    if (QScreen* layar = login->screen())
        login->move(layar->availableGeometry().center() - login->rect().center());
    login->raise();
    login->activateWindow();
    return login;
}

frmLogin* frmLogin::terbuka() { return loginTerbuka(); }

frmLogin::frmLogin()
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login User"));
    // No border and no title bar: only "Login" and "Keluar" lead on.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* luar = new QVBoxLayout(this);
    luar->setContentsMargins(10, 10, 10, 10);
    luar->setSpacing(8);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* isian = new QGridLayout(Panel1);
    isian->setContentsMargins(16, 14, 16, 14);
    isian->setHorizontalSpacing(12);
    isian->setVerticalSpacing(10);

    Label2 = new QLabel(QStringLiteral("User Name"), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(arial(11));
    TxtNama = new QComboBox(Panel1);
    TxtNama->setObjectName(QStringLiteral("TxtNama"));
    TxtNama->setEditable(true);
    TxtNama->setInsertPolicy(QComboBox::NoInsert);
    TxtNama->setFont(arial(12, true));
    TxtNama->setMinimumWidth(240);

    Label3 = new QLabel(QStringLiteral("Password"), Panel1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(arial(11));
    TxtPassword = new QLineEdit(Panel1);
    TxtPassword->setObjectName(QStringLiteral("TxtPassword"));
    TxtPassword->setEchoMode(QLineEdit::Password);
    TxtPassword->setFont(arial(13.5));

    isian->addWidget(Label2, 0, 0, Qt::AlignVCenter);
    isian->addWidget(TxtNama, 0, 1);
    isian->addWidget(Label3, 1, 0, Qt::AlignVCenter);
    isian->addWidget(TxtPassword, 1, 1);
    isian->setColumnStretch(1, 1);
    luar->addWidget(Panel1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    auto* tombol = new QHBoxLayout(Panel2);
    tombol->setContentsMargins(16, 8, 16, 8);
    tombol->setSpacing(10);
    CmdLogin = new QPushButton(QStringLiteral("Login"), Panel2);
    CmdLogin->setObjectName(QStringLiteral("CmdLogin"));
    CmdBatal = new QPushButton(QStringLiteral("Keluar"), Panel2);
    CmdBatal->setObjectName(QStringLiteral("CmdBatal"));
    for (QPushButton* b : {CmdLogin, CmdBatal}) {
        b->setFont(arial(12));
        b->setMinimumSize(100, 32);
        b->setAutoDefault(false);
        platform::pressOnEnter(b);
    }
    tombol->addStretch(1);
    tombol->addWidget(CmdLogin);
    tombol->addWidget(CmdBatal);
    luar->addWidget(Panel2);

    connect(CmdLogin, &QPushButton::clicked, this, &frmLogin::CekNamaDanPassword);
    connect(CmdBatal, &QPushButton::clicked, this, &frmLogin::CmdBatal_Click);
    // Enter in the password box is "Login".
    connect(TxtPassword, &QLineEdit::returnPressed, CmdLogin, &QPushButton::click);
    // A name chosen from the list: on to an empty password (one typed for
    // another user is not this one's).
    connect(TxtNama, &QComboBox::activated, this, [this] {
        TxtPassword->clear();
        TxtPassword->setFocus();
    });
    platform::setReadingTabOrder(this, TxtPassword);
}

void frmLogin::Form_Load()
{
    const QColor warna = platform::colorFromNumber(WarnaForm);
    for (QWidget* w : std::initializer_list<QWidget*>{this, Panel1, Panel2, CmdLogin, CmdBatal}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, warna);
        pal.setColor(QPalette::Button, warna);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
    }
    // A thin dark edge: without a title bar the window must still stand out.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("frmLogin { border: 1px solid #4A5260; }"));
    adjustSize();
    setFixedSize(sizeHint());

    CekRegionalSetting();
    Koneksi();
    TampilkanUserName();
    RutinKosong();
    RutinKosong();
}

void frmLogin::Form_Activate()
{
    TxtPassword->setFocus();
}

void frmLogin::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Form_Activate();
}

void frmLogin::TampilkanUserName()
{
    // Passed over only on an open connection with no user at all; without a
    // connection the login waits, with an empty list, and lets nobody in.
    if (TabelUserKosong()) {
        NamaUser.clear();
        KodeUser.clear();
        dilewati_ = true;
        hide();
        FrmUtama::Tampilkan();
        return;
    }
    try {
        strSQL = QStringLiteral("SELECT Nama FROM MasterUser ORDER BY rowid");
        const db::RecordSet rs = KoneksiDB.query(strSQL);
        for (int i = 0; i < rs.count(); ++i) {
            const QVariant nama = rs.row(i).value(0);
            if (!nama.isNull())
                TxtNama->addItem(nama.toString());
        }
        // The entry at the position of the last row: its name, unless a row
        // without a name left the list shorter.
        TxtNama->setEditText(rs.count() > 0 ? TxtNama->itemText(rs.count() - 1) : QString());
    } catch (const db::Error&) {
        // No user list; the login still waits.
    }
}

void frmLogin::CekNamaDanPassword()
{
    const QString nama = TxtNama->currentText();
    if (nama.trimmed().isEmpty()) {
        platform::showMessage(QStringLiteral("        Isikan Username Anda         "), QString(),
                              platform::MsgIcon::None, platform::MsgButtons::Ok, platform::MsgAnswer::Ok, this);
        return;
    }

    // The name is compared without regard to case, the first row that
    // matches counts. The typed text is only compared, never part of a
    // statement.
    bool cocok = false;
    QString namaTersimpan;
    QString kodeTersimpan;
    try {
        strSQL = QStringLiteral("SELECT Kode, Nama, Password, rowid FROM MasterUser ORDER BY rowid");
        const db::RecordSet rs = KoneksiDB.query(strSQL);
        const QString dicari = nama.toLower();
        for (int i = 0; i < rs.count(); ++i) {
            const QVariantList& baris = rs.row(i);
            if (baris.value(1).isNull() || baris.value(1).toString().toLower() != dicari)
                continue;
            namaTersimpan = baris.value(1).toString();
            kodeTersimpan = baris.value(0).toString();
            const QString tersimpan = baris.value(2).toString();
            cocok = CocokPassword(TxtPassword->text(), tersimpan);
            if (cocok && PerluHashUlang(tersimpan))
                hashUlang(baris.value(3), tersimpan);
            break;
        }
    } catch (const db::Error&) {
        cocok = false;
    }

    if (!cocok) {
        platform::showMessage(QStringLiteral("         Kombinasi Nama dan Password Salah        "), QString(),
                              platform::MsgIcon::None, platform::MsgButtons::Ok, platform::MsgAnswer::Ok, this);
        TxtPassword->setFocus();
        // Typing again replaces the wrong password.
        TxtPassword->selectAll();
        return;
    }

    NamaUser = namaTersimpan;
    KodeUser = kodeTersimpan;
    FrmUtama::Tampilkan();
    jendela::setUtamaEnabled(true);
    jendela::fokusMuka();
    close();
}

void frmLogin::hashUlang(const QVariant& rowid, const QString& lama)
{
    // An older hash gets the current iteration count now that the password
    // is at hand; if the row changed meanwhile, or the write fails, the old
    // hash stays and still works.
    try {
        KoneksiDB.exec(QStringLiteral("UPDATE MasterUser SET Password = ? WHERE rowid = ? AND Password = ?"),
                       {EnkodePassword(TxtPassword->text()), rowid, lama});
    } catch (const db::Error&) {
    }
}

void frmLogin::CmdBatal_Click()
{
    platform::startBesideProgram(QStringLiteral("SimparonD.exe"));
    platform::startBesideProgram(QStringLiteral("SimparonE.exe"));
    LayarStartup().akhiriProgram();
}
