/*
 * Shows a delete button for each registered module table and empties the table whose button is
 * pressed. Tabel() both lays out the buttons and serves as the list of names that may be put into
 * SQL text. A click runs HAPUSDATAMASSAL(), which counts, asks, and then deletes in batches inside
 * one transaction, checking the settings right before and after the question. Between batches it
 * lets repaints and timers through, so berjalan_ refuses a second run and keeps the dialog open
 * until the run has ended.
 */
#include "shell/FfDbHapus.h"

#include "core/Global.h"
#include "core/Hak.h"
#include "core/Perubahan.h"
#include "core/PesanDatabase.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/TabOrder.h"
#include "shell/DaftarModul.h"
#include "shell/Warna.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Rows removed per statement: the title shows the progress between them.
constexpr int kPerLangkah = 500;

void biarkanTampil()
{
    // Repaint and timers only: no click may start anything while a table is
    // half emptied inside its transaction.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

QStringList FfDbHapus::Tabel()
{
    // The modules' tables, in the order the rights screen shows the modules.
    QStringList tabel;
    for (const ModulShell& m : ModulHak())
        tabel << m.nama;
    return tabel;
}

FfDbHapus::FfDbHapus(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FfDbHapus"));
    setWindowTitle(QString());
    // CustomizeWindowHint switches off the default title bar buttons, so the hints listed here are
    // the ones the dialog gets: a title and a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* utama = new QVBoxLayout(this);
    utama->setContentsMargins(16, 16, 16, 14);
    utama->setSpacing(6);
    // Buttons are stored under their table name so that HitungJumlah() can find them again. The
    // click handler captures the name by value, because the loop variable is gone by the time a
    // button is pressed.
    for (const QString& tabel : Tabel()) {
        auto* b = platform::namedButton(QStringLiteral("Cmd") + tabel, QStringLiteral("HAPUS SELURUH DATA  ") + tabel.toUpper(), this);
        b->setColorButtonUp(QColor(255, 192, 192));
        b->setColorButtonDown(QColor(255, 0, 0));
        b->setNarrowestWidth(380);
        b->setMinimumHeight(30);
        tombol_.insert(tabel, b);
        utama->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, tabel] { HAPUSDATAMASSAL(tabel); });
    }
    utama->addSpacing(8);
    CmdClose = platform::namedButton(QStringLiteral("CmdClose"), QStringLiteral("Close"), this);
    CmdClose->setColorButtonUp(WarnaLayar());
    CmdClose->setMinimumHeight(30);
    utama->addWidget(CmdClose);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::close);

    // The counts are read half a second after construction, so the dialog can appear before the
    // tables are counted. The timer stops itself on its first tick and thus runs once; until then
    // the captions carry no numbers.
    TimerHitung = new QTimer(this);
    TimerHitung->setObjectName(QStringLiteral("TimerHitung"));
    TimerHitung->setInterval(500);
    connect(TimerHitung, &QTimer::timeout, this, [this] {
        TimerHitung->stop();
        HitungJumlah();
    });
    TimerHitung->start();
    // The size is taken from the first captions, before the counts are in them. It does not grow
    // when HitungJumlah() writes longer ones.
    setFixedSize(sizeHint());
    platform::setReadingTabOrder(this);
}

QString FfDbHapus::nJumlah(const QString& tabel)
{
    // A table name cannot be bound as a parameter and is pasted into the statement, so names
    // outside Tabel() are turned away first. An empty table yields "0", which callers can tell
    // from the empty text of a failed read.
    if (!Tabel().contains(tabel))
        return {};
    try {
        strSQL = QStringLiteral("SELECT count(*) FROM %1").arg(tabel);
        return QString::number(KoneksiDB.scalar(strSQL).toLongLong());
    } catch (const db::Error&) {
        return {};
    }
}

void FfDbHapus::HitungJumlah()
{
    // Relies on Tabel() giving the same names as when the buttons were built: value() returns a
    // null pointer for a name without a button. A table X with 12 rows reads "Hapus Seluruh Data X
    // (12 data)"; an unreadable one has no number before "data".
    for (const QString& tabel : Tabel())
        tombol_.value(tabel)->setText(QStringLiteral("Hapus Seluruh Data %1  (%2 data)").arg(tabel, nJumlah(tabel)));
}

void FfDbHapus::aturTombol(bool aktif)
{
    // as_const keeps the loop from detaching the hash, which would copy it if it were shared.
    for (platform::CandyButton* b : std::as_const(tombol_))
        b->setEnabled(aktif);
    CmdClose->setEnabled(aktif);
}

void FfDbHapus::closeEvent(QCloseEvent* event)
{
    // The dialog stays until the deletion it runs has ended.
    if (berjalan_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void FfDbHapus::reject()
{
    // Escape reaches a QDialog through reject() without a close event, so the running check is
    // needed here as well as in closeEvent().
    if (!berjalan_)
        QDialog::reject();
}

void FfDbHapus::HAPUSDATAMASSAL(const QString& tabel)
{
    if (berjalan_ || !Tabel().contains(tabel))
        return;
    // The dialog asks the settings right itself, however it was opened.
    if (!CekHak({QStringLiteral("Pengaturan")}, this, true))
        return;

    const QString n = nJumlah(tabel);
    // Empty text means the count failed. A table with no rows gives "0" and goes on to the
    // question; the loop below then has nothing to do and the run counts as successful.
    if (n.isEmpty()) {
        platform::showMessage(QStringLiteral("Tabel %1 tidak dapat dibuka, tidak ada data yang dihapus.").arg(tabel),
                              QStringLiteral("Info"), platform::MsgIcon::Warning, platform::MsgButtons::Ok,
                              platform::MsgAnswer::Ok, this);
        return;
    }
    const QString jeda = QStringLiteral("\r\r\r\r");
    const QString tanya = QStringLiteral("HAPUS DATA ") + tabel.toUpper() + jeda
                          + QStringLiteral("Apakah Anda Yakin Akan Menghapus Seluruh Isi Tabel Berikut: ") + tabel
                          + QStringLiteral(" sebanyak ") + n + QStringLiteral(" record ?") + jeda
                          + QStringLiteral("Klik Yes jika ingin menghapus, klik No jika ingin membatalkan !");
    if (platform::showMessage(tanya, QStringLiteral("HAPUS DATA"), platform::MsgIcon::Warning,
                              platform::MsgButtons::YesNo, platform::MsgAnswer::No, this)
        != platform::MsgAnswer::Yes)
        return;
    // Asked again after the question: the right may have gone meanwhile.
    if (!CekHak({QStringLiteral("Pengaturan")}, this, true))
        return;

    // Set before events are first let through, so that a close or a second call arriving during
    // the run already finds the flag.
    berjalan_ = true;
    aturTombol(false);
    setWindowTitle(QStringLiteral("Prosessing.... "));
    biarkanTampil();

    qint64 jumlah = 0;
    bool berhasil = false;
    db::Error galat(QString{});
    try {
        db::Transaction transaksi(KoneksiDB);
        // Counted afresh inside the transaction, since rows may have come or gone while the
        // question was open. This number, not the one in the question, bounds the loop and appears
        // in the success message.
        jumlah = KoneksiDB.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabel)).toLongLong();
        qint64 terhapus = 0;
        QElapsedTimer jam;
        jam.start();
        // With 1200 rows the statement runs three times and removes 500, 500 and 200; terhapus
        // then equals jumlah and the loop ends.
        strSQL = QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT rowid FROM %1 LIMIT %2)").arg(tabel).arg(kPerLangkah);
        // Bounded by the rows counted inside this transaction as well as by a
        // step that deletes nothing: a step's count is what the engine says
        // the last statement changed, and a loop trusting it alone never
        // ended once on a busy machine. The count afterwards says whether
        // the table is empty.
        while (terhapus < jumlah) {
            const int langkah = KoneksiDB.exec(strSQL);
            if (langkah <= 0)
                break;
            terhapus += langkah;
            setWindowTitle(QStringLiteral("Prosessing.... %1 dari seluruhnya %2, tabel %3")
                               .arg(terhapus)
                               .arg(jumlah)
                               .arg(tabel));
            // Events are let through at most about every 40 milliseconds, so quick batches are not
            // slowed by repainting after each one.
            if (jam.elapsed() > 40) {
                biarkanTampil();
                jam.restart();
            }
        }
        // The change is announced after the commit, so a commit that throws announces nothing.
        transaksi.commit();
        UmumkanPerubahan({tabel});
        berhasil = KoneksiDB.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabel)).toLongLong() == 0;
    } catch (const db::Error& e) {
        berhasil = false;
        // Kept for the message below, which is shown once the transaction object is gone: no open
        // transaction waits for the user to press Ok.
        galat = e;
    }

    if (berhasil) {
        platform::showMessage(QStringLiteral("Proses hapus tabel %1 sebanyak %2 record telah berhasil dilaksanakan!")
                                  .arg(tabel)
                                  .arg(jumlah),
                              QStringLiteral("Info"), platform::MsgIcon::Information, platform::MsgButtons::Ok,
                              platform::MsgAnswer::Ok, this);
        HitungJumlah();
    } else {
        platform::showMessage(
            PesanDatabase(
                QStringLiteral("Proses hapus tabel %1 belum selesai dilaksanakan! Tidak ada data yang dihapus.").arg(tabel),
                galat),
            QStringLiteral("Info"), platform::MsgIcon::Warning, platform::MsgButtons::Ok, platform::MsgAnswer::Ok,
            this);
    }
    // Undone after the message is answered, on success and failure alike. Until then the buttons
    // stay disabled and the dialog refuses to close.
    setWindowTitle(QString());
    aturTombol(true);
    berjalan_ = false;
}
