/*
 * Builds the home screen from labels placed by hand over a painted background, with no layout. The
 * constructor creates them hidden or with built-in pictures, then loads the ribbon's background,
 * the title and the wallpaper, and starts a timer that keeps the clock current. A new size or a
 * new title leads to Form_Resize, which places everything again, while a clock tick moves only the
 * clock. The main window must be registered before this screen is created, since its ribbon is
 * read once, during construction.
 */
#include "shell/FrmMuka.h"

#include "core/Pengaturan.h"
#include "core/Teks.h"
#include "core/Tanggal.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/Ribbon.h"
#include "shell/FrmUtama.h"

#include <QImageReader>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTimer>

namespace {

// 240 twips from the top edge.
constexpr int kJamAtas = 16;

// Painted small because Image1 stretches its picture to the whole screen. Image1 starts with it,
// so there is a background even before AturBackground has looked for a wallpaper.
QPixmap gambarBawaan()
{
    // A quiet dark gradient: the title and the clock are white.
    QPixmap p(320, 200);
    QPainter g(&p);
    QLinearGradient dasar(0, 0, 320, 200);
    dasar.setColorAt(0, QColor(0x1B, 0x2A, 0x41));
    dasar.setColorAt(0.55, QColor(0x27, 0x4C, 0x6E));
    dasar.setColorAt(1, QColor(0x3A, 0x6E, 0x8F));
    g.fillRect(p.rect(), dasar);
    // A faint light at the upper right: white at alpha 40 of 255, about 16 percent, fading to
    // nothing 180 pixels from its centre.
    QRadialGradient cahaya(QPointF(250, 40), 180);
    cahaya.setColorAt(0, QColor(255, 255, 255, 40));
    cahaya.setColorAt(1, QColor(255, 255, 255, 0));
    g.fillRect(p.rect(), cahaya);
    return p;
}

QPixmap gambarKotak()
{
    QPixmap p(64, 64);
    // A new pixmap holds undefined pixels, so the corners outside the rounded box must be cleared.
    // The box is inset by 3 pixels; half of the 2-pixel pen falls outside it, which still leaves
    // the outline uncut.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath kotak;
    kotak.addRoundedRect(QRectF(3, 3, 58, 58), 10, 10);
    QLinearGradient isi(0, 0, 0, 64);
    isi.setColorAt(0, QColor(0xF2, 0xA6, 0x3B));
    isi.setColorAt(1, QColor(0xD9, 0x6A, 0x1C));
    g.fillPath(kotak, isi);
    g.setPen(QPen(QColor(255, 255, 255, 200), 2));
    g.drawPath(kotak);
    return p;
}

}  // namespace

FrmMuka::FrmMuka(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmMuka"));
    setWindowTitle(QStringLiteral("FrmMuka"));
    // Promises Qt that paintEvent covers every pixel, so Qt does not erase first. The full
    // fillRect there must stay, or old pixels would show through.
    setAttribute(Qt::WA_OpaquePaintEvent);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setPixmap(gambarBawaan());

    imgKotak = new QLabel(this);
    imgKotak->setObjectName(QStringLiteral("imgKotak"));
    imgKotak->setScaledContents(true);
    imgKotak->setPixmap(gambarKotak());
    imgKotak->resize(44, 44);
    imgKotak->hide();

    TxtJudul = new QLabel(this);
    TxtJudul->setObjectName(QStringLiteral("TxtJudul"));
    QFont judul(QStringLiteral("Arial"));
    judul.setPointSizeF(14.5);
    judul.setBold(true);
    TxtJudul->setFont(judul);
    // The box stands on the label's left edge: the text starts beside it.
    TxtJudul->setStyleSheet(QStringLiteral("color: white; background: transparent; padding-left: %1px;")
                                .arg(imgKotak->width() / 2 + 10));
    TxtJudul->hide();

    LblLihatSekarang = new QLabel(this);
    LblLihatSekarang->setObjectName(QStringLiteral("LblLihatSekarang"));
    QFont jam(QStringLiteral("Arial"));
    jam.setPointSizeF(13.5);
    LblLihatSekarang->setFont(jam);
    // A little room at the right edge so the time does not touch the frame.
    LblLihatSekarang->setStyleSheet(
        QStringLiteral("color: white; background: transparent; padding-right: 14px;"));
    LblLihatSekarang->hide();

    TimerJam = new QTimer(this);
    TimerJam->setObjectName(QStringLiteral("TimerJam"));
    // Two ticks a second keep the shown time within about half a second of the real one. The clock
    // label stays hidden until the first tick fills it.
    TimerJam->setInterval(500);
    connect(TimerJam, &QTimer::timeout, this, &FrmMuka::AturPenampilanJam);

    Form_Load();
    TimerJam->start();
}

void FrmMuka::Form_Load()
{
    // Without a main window both stay unset, and paintEvent falls back to plain white.
    if (FrmUtama* utama = FrmUtama::terbuka()) {
        latar_ = utama->ACPRibbon1()->loadBackground();
        warnaLatar_ = utama->ACPRibbon1()->backColor();
    }
    MenampilkanTitleBar();
    AturBackground();
}

void FrmMuka::MenampilkanTitleBar()
{
    BacaJudulIni();
}

void FrmMuka::BacaJudulIni()
{
    TxtJudul->setText(HitungJudulJendela());
    // Form_Resize centres by the label's width, so the label must take the size of its new text
    // first.
    TxtJudul->adjustSize();
    if (FrmUtama* utama = FrmUtama::terbuka())
        utama->setWindowTitle(JudulJendela);
    Form_Resize();
}

void FrmMuka::AturBackground()
{
    QImageReader pembaca(platform::besideProgram(QStringLiteral("wallpaper.jpg")));
    // The picture's own format decides, whatever its name says.
    pembaca.setDecideFormatFromContent(true);
    const QImage gambar = pembaca.read();
    if (!gambar.isNull())
        Image1->setPixmap(QPixmap::fromImage(gambar));
}

void FrmMuka::AturPenampilanJam()
{
    LblLihatSekarang->setText(HariTanggalJam(platform::now()));
    LblLihatSekarang->adjustSize();
    letakkanJam();
    LblLihatSekarang->show();
}

// Keeps the clock's right edge on the screen's right edge as the text grows or shrinks. A label
// 300 wide on a screen 1280 wide starts at 980. The label must already have its final size.
void FrmMuka::letakkanJam()
{
    LblLihatSekarang->move(width() - LblLihatSekarang->width(), kJamAtas);
    LblLihatSekarang->raise();
}

void FrmMuka::Form_Resize()
{
    letakkanJam();
    imgKotak->hide();
    TxtJudul->hide();
    Image1->setGeometry(0, 0, width(), height());
    const int w = TxtJudul->width();
    const int h = TxtJudul->height();
    // Sets the title left of the middle by a twelfth of the width. With a width of 1200 and a
    // title of 400, kiri is (1200 - (200 + 400)) / 2 = 300, so the title's centre is at 500, not
    // 600. The box, 44 wide, then starts at 278, half of it over the title's left edge.
    const int kiri = (width() - (width() / 6 + w)) / 2;
    TxtJudul->move(kiri, (height() - h) / 2);
    imgKotak->move(kiri - imgKotak->width() / 2, (height() - imgKotak->height()) / 2);
    imgKotak->show();
    TxtJudul->show();
    TxtJudul->raise();
    LblLihatSekarang->raise();
}

void FrmMuka::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    letakkanJam();
}

void FrmMuka::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void FrmMuka::paintEvent(QPaintEvent*)
{
    // Under the wallpaper: the ribbon's colour and picture, as the main
    // window's own background.
    QPainter p(this);
    p.fillRect(rect(), warnaLatar_.isValid() ? warnaLatar_ : QColor(Qt::white));
    if (!latar_.isNull())
        p.drawPixmap(rect(), latar_);
}
