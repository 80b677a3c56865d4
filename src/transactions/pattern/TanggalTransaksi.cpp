/*
 * Shows a transaction's date as English text laid over a date picker and carries the time of day
 * that goes with it. The picker holds the date and jam_ the time: hariIni and muat set both, and
 * waktu joins them into one value. The text is redrawn by tampilkan when the date changes and
 * about ten times a second, except while a date is being typed.
 */
#include "transactions/pattern/TanggalTransaksi.h"
#include "core/Tanggal.h"

#include "platform/Clock.h"
#include "platform/StoredDate.h"
#include "platform/ui/TypedDate.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>

TanggalTransaksi::TanggalTransaksi(QWidget* jendela)
    : QObject(jendela),
      txtTanggal(new QDateTimeEdit(jendela)),
      InfotxtTanggal(new QLineEdit(txtTanggal)),
      TimerTanggal(new QTimer(jendela))
{
    txtTanggal->setObjectName(QStringLiteral("txtTanggal"));
    txtTanggal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtTanggal->setCalendarPopup(true);
    txtTanggal->setDate(platform::today());
    InfotxtTanggal->setObjectName(QStringLiteral("InfotxtTanggal"));
    InfotxtTanggal->setReadOnly(true);
    InfotxtTanggal->setFocusPolicy(Qt::NoFocus);
    InfotxtTanggal->setFrame(false);
    TimerTanggal->setObjectName(QStringLiteral("TimerTanggal"));
    TimerTanggal->setInterval(100);

    connect(TimerTanggal, &QTimer::timeout, this, &TanggalTransaksi::tampilkan);
    connect(txtTanggal, &QDateTimeEdit::dateChanged, this, &TanggalTransaksi::tampilkan);
    platform::TypedDate::attach(txtTanggal, InfotxtTanggal, QStringLiteral("Tanggal"), [this] { tampilkan(); });
    tampilkan();
    TimerTanggal->start();
    txtTanggal->installEventFilter(this);
}

void TanggalTransaksi::tampilkan()
{
    // Without this test the timer would replace a half-typed date within 100 ms.
    if (platform::TypedDate::isBeingTyped(txtTanggal))
        return;
    InfotxtTanggal->setText(LokalProgram().toString(txtTanggal->date(), QStringLiteral("dd-MMM-yyyy")));
}

QDateTime TanggalTransaksi::waktu() const
{
    // A default QTime is invalid, so until hariIni or muat has run the result falls at midnight.
    return QDateTime(txtTanggal->date(), jam_.isValid() ? jam_ : QTime(0, 0));
}

void TanggalTransaksi::hariIni()
{
    // Clears the time kept from a row opened earlier, which waktu would otherwise join to today's
    // date.
    jam_ = QTime(0, 0);
    txtTanggal->setDate(platform::today());
}

void TanggalTransaksi::muat(const QString& teks)
{
    const QDateTime waktu = platform::readStoredQDateTime(teks);
    if (waktu.isValid()) {
        txtTanggal->setDate(waktu.date());
        jam_ = waktu.time();
    }
}

bool TanggalTransaksi::eventFilter(QObject* obj, QEvent* event)
{
    if (obj == txtTanggal && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) {
        // The date text covers the picker's own, leaving its drop-down button.
        const int tombol = 22;
        // A picker 200 wide gives a text 174 wide (200 - 22 - 4); qMax keeps the width from going
        // negative on a very narrow one.
        InfotxtTanggal->setGeometry(2, 2, qMax(0, txtTanggal->width() - tombol - 4), txtTanggal->height() - 4);
    }
    return QObject::eventFilter(obj, event);
}
