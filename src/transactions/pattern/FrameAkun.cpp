/*
 * Builds a group of boxes around one code box and refills them from a single stored row whenever
 * the code changes. The constructor lays out the grid and connects the code box to the lookup;
 * later calls can add preview boxes, boxes of other groups and a hidden mirror. The lookup reads
 * the mirror if there is one, writes its own boxes, then the outside ones, and signals at the end.
 * Preview boxes are only created and registered here, for others to fill.
 */
#include "transactions/pattern/FrameAkun.h"

#include "core/Global.h"
#include "core/Teks.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/TextFromStart.h"
#include "platform/ui/SideButton.h"
#include "platform/ui/TabOrder.h"
#include "shell/Warna.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// A box the system fills shows the window colour.
void warnaSistem(QLineEdit* kotak, const QColor& warna)
{
    QPalette pal = kotak->palette();
    pal.setColor(QPalette::Base, warna);
    kotak->setPalette(pal);
}

}  // namespace

FrameAkun::FrameAkun(const QString& bagian, const QString& tabel, const QString& kolomKunci,
                     const QVector<Isian>& isian, const QVector<QPair<QString, int>>& kolomPicker, QWidget* parent)
    : platform::JcFrame(bagian, parent),
      bagian_(bagian),
      tabel_(tabel),
      kolomKunci_(kolomKunci),
      isian_(isian),
      kolomPicker_(kolomPicker)
{
    setObjectName(QStringLiteral("Frame") + bagian);
    const QColor warna = WarnaLayar();
    setBackColor(warna);
    setFillColor(warna);

    TxtKode = new QLineEdit(this);
    TxtKode->setObjectName(QStringLiteral("Txt") + bagian + kolomKunci);
    QFont tebal = TxtKode->font();
    tebal.setBold(true);
    TxtKode->setFont(tebal);
    CmdCari = platform::namedButton(QStringLiteral("Cmd") + bagian + QStringLiteral("Cari"), QStringLiteral("..."), this);
    // An auto-default button in a dialog is pressed by Enter, which would open the picker while a
    // code is being typed.
    CmdCari->setAutoDefault(false);
    CmdCari->setFixedWidth(34);
    // "..." says nothing by itself; F4 in the code opens the picker too.
    platform::makeSideButton(CmdCari, platform::pickerKey(), QStringLiteral("Cari ") + bagian, TxtKode);

    grid_ = new QGridLayout(this);
    grid_->setHorizontalSpacing(8);
    grid_->setVerticalSpacing(5);
    grid_->setColumnMinimumWidth(0, 92);
    grid_->setColumnStretch(1, 1);
    auto* barisKode = new QHBoxLayout();
    barisKode->setSpacing(4);
    barisKode->addWidget(TxtKode, 1);
    barisKode->addWidget(CmdCari);
    grid_->addWidget(new QLabel(kolomKunci, this), 0, 0);
    grid_->addLayout(barisKode, 0, 1);

    for (const Isian& i : isian_) {
        auto* kotak = new QLineEdit(this);
        kotak->setObjectName(QStringLiteral("Txt") + bagian + i.kolom);
        kotak->setReadOnly(i.hanyaBaca);
        warnaSistem(kotak, warna);
        // Row 0 holds the code, so the first box gets row 1. The number is read before the label
        // goes in, because adding the label already makes the grid one row longer.
        const int baris = grid_->rowCount();
        if (!i.label.isEmpty())
            grid_->addWidget(new QLabel(i.label, this), baris, 0);
        grid_->addWidget(kotak, baris, 1);
        // kotak_ runs parallel to isian_: kotak(), kolomBaris() and Tampilkan() use one index for
        // both, so neither list may change alone.
        kotak_ << kotak;
    }
    TxtKode->setMinimumWidth(150);

    connect(TxtKode, &QLineEdit::textChanged, this, &FrameAkun::Tampilkan);
    connect(CmdCari, &QPushButton::clicked, this, &FrameAkun::cariDiklik);
}

QLineEdit* FrameAkun::tambahPratinjau(const QString& kolom, const QString& label, int tanda)
{
    auto* ke = new QLineEdit(this);
    ke->setObjectName(QStringLiteral("Txt") + bagian_ + kolom + QStringLiteral("Baru"));
    ke->setReadOnly(true);
    warnaSistem(ke, WarnaLayar());
    const int baris = grid_->rowCount();
    grid_->addWidget(new QLabel(label, this), baris, 0);
    grid_->addWidget(ke, baris, 1);
    // kolom must match a looked-up column exactly, including case; otherwise kotak() gives nullptr
    // and that is what the entry stores.
    pratinjau_ << Pratinjau{kotak(kolom), ke, tanda};
    return ke;
}

QVector<QPair<QString, QLineEdit*>> FrameAkun::kolomBaris() const
{
    QVector<QPair<QString, QLineEdit*>> hasil;
    hasil << qMakePair(bagian_ + kolomKunci_, TxtKode);
    for (int i = 0; i < isian_.size(); ++i)
        hasil << qMakePair(bagian_ + isian_[i].kolom, kotak_[i]);
    return hasil;
}

QLineEdit* FrameAkun::kotak(const QString& kolom) const
{
    for (int i = 0; i < isian_.size(); ++i) {
        if (isian_[i].kolom == kolom)
            return kotak_[i];
    }
    return nullptr;
}

// Only the pointer is kept, so the box has to outlive the lookups of this group. A null pointer is
// skipped there.
void FrameAkun::tambahIsianLuar(const QString& kolom, QLineEdit* kotak) { isianLuar_ << qMakePair(kolom, kotak); }

QLineEdit* FrameAkun::tambahCermin(const QString& nama)
{
    // A second call returns the first mirror and ignores the new name; connecting again would
    // repeat the lookup on each change.
    if (cermin_)
        return cermin_;
    cermin_ = new QLineEdit(this);
    cermin_->setObjectName(nama);
    cermin_->setVisible(false);
    // Left connected, the direct slot would run first and look up the mirror's previous text, and
    // the mirror's own change would then run the lookup again.
    disconnect(TxtKode, &QLineEdit::textChanged, this, &FrameAkun::Tampilkan);
    connect(TxtKode, &QLineEdit::textChanged, this, [this](const QString& teks) {
        // The mirror's change runs the lookup; an unchanged mirror runs it here.
        if (cermin_->text() == teks)
            Tampilkan();
        else
            cermin_->setText(teks);
    });
    connect(cermin_, &QLineEdit::textChanged, this, &FrameAkun::Tampilkan);
    return cermin_;
}

void FrameAkun::Tampilkan()
{
    // Declared outside the try because the boxes are filled after it. A failed query returns
    // before ditampilkan, so listeners hear only of completed lookups.
    db::RecordSet rs;
    try {
        // Table and column names cannot be bound as parameters, so they are put into the text; the
        // typed code is bound to the "?".
        strSQL = QStringLiteral("SELECT * FROM %1 WHERE %2 = ? LIMIT 1").arg(tabel_, kolomKunci_);
        rs = KoneksiDB.query(strSQL, {(cermin_ ? cermin_ : TxtKode)->text().trimmed()});
    } catch (const db::Error&) {
        // The boxes keep what they showed.
        return;
    }
    // What a found row filled is passed over by Tab, so the next box's text
    // is never typed over it; a code that finds nothing leaves the boxes to
    // the person (a contact of one time only).
    for (int i = 0; i < isian_.size(); ++i) {
        QString teks = rs.isEmpty() ? QString() : rs.text(isian_[i].kolom);
        // Without a row the text stays empty instead of becoming whatever number an empty text
        // reads as.
        if (isian_[i].angka && !rs.isEmpty())
            teks = AngkaPolos(Val(teks));
        platform::setTextFromStart(kotak_[i], teks);
        platform::markFilledByProgram(kotak_[i], !rs.isEmpty());
    }
    for (const auto& [kolom, kotak] : isianLuar_) {
        if (kotak) {
            platform::setTextFromStart(kotak, rs.isEmpty() ? QString() : rs.text(kolom));
            platform::markFilledByProgram(kotak, !rs.isEmpty());
        }
    }
    // Comes last, so a listener that computes from the boxes finds the outside ones updated too.
    // It is also sent when no row was found.
    Q_EMIT ditampilkan();
}
