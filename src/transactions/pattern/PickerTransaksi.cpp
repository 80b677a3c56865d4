/*
 * Lets the user pick one row of a table and puts that row's first data column into an edit box of
 * the owning dialog. The modes must be added before buka runs. Title, headers, query and target
 * box are each looked up through strAbjad when needed, so after a change of letter Header has to
 * run before the list is filled again. The full listing and the search share isi, which hands the
 * query to the loader behind LV1; rows may still arrive after it returns, and its finish signal
 * then completes the selection.
 */
#include "transactions/pattern/PickerTransaksi.h"

#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/PesanDatabase.h"
#include "core/Skema.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/TextFromStart.h"
#include "platform/ui/StripedList.h"
#include "platform/ui/TabOrder.h"
#include "screens/IsiBertahap.h"
#include "shell/Warna.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PickerTransaksi::PickerTransaksi(const QString& nama, QWidget* pemilik)
    : QDialog(pemilik, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(nama);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);

    const QColor latar = WarnaLayar();
    PasangLatar(this, latar);
    Koneksi();

    LV1 = new platform::StripedList(this);
    LV1->setObjectName(QStringLiteral("LV1"));
    isi_ = new IsiBertahap(LV1, QString(), 1, this);
    // Rows that came behind their first rows' walk, cut short on a busy
    // machine or server: the first is chosen, as when they come at once.
    connect(isi_, &IsiBertahap::selesai, this, [this](bool berhasil) {
        // A row already chosen while the rest was arriving keeps its selection; only a list with
        // no current row gets the first one.
        if (berhasil && LV1->currentRow() < 0 && LV1->rowCount() > 0)
            LV1->setCurrentRow(0);
    });
    LV1->setStripeColors(WarnaBaris1.isEmpty() ? latar : platform::colorFromNumber(WarnaBaris1),
                         WarnaBaris2.isEmpty() ? QColor(Qt::white) : platform::colorFromNumber(WarnaBaris2));
    TxtCari = new QLineEdit(this);
    TxtCari->setObjectName(QStringLiteral("TxtCari"));
    TxtCari->setFont(QFont(QStringLiteral("Arial"), 12));
    LblCari = new QLabel(QStringLiteral("Masukkan kata kunci pencarian lalu tekan [ENTER]"), this);
    CmdPilih = platform::namedButton(QStringLiteral("CmdPilih"), QStringLiteral("&Pilih, Enter Atau Dobel Klik"), this);
    CmdKeluar = platform::namedButton(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar (Esc)"), this);
    for (platform::CandyButton* b : {CmdPilih, CmdKeluar}) {
        b->setColorButtonUp(latar);
        // Enter in the search box would otherwise also click an auto-default button of the dialog,
        // and Pilih would close the picker instead of letting the search run.
        b->setAutoDefault(false);
        b->setNarrowestWidth(150);
    }

    auto* utama = new QVBoxLayout(this);
    utama->setContentsMargins(10, 10, 10, 10);
    utama->setSpacing(8);
    auto* atas = new QHBoxLayout();
    atas->addWidget(TxtCari, 1);
    atas->addWidget(LblCari);
    utama->addLayout(atas);
    utama->addWidget(LV1, 1);
    auto* bawah = new QHBoxLayout();
    bawah->addStretch(1);
    bawah->addWidget(CmdPilih);
    bawah->addWidget(CmdKeluar);
    utama->addLayout(bawah);
    resize(760, 420);
    platform::setReadingTabOrder(this, TxtCari);

    connect(TxtCari, &QLineEdit::returnPressed, this, &PickerTransaksi::LakukanPencarian);
    connect(CmdPilih, &QPushButton::clicked, this, &PickerTransaksi::Pilih);
    connect(LV1, &platform::StripedList::rowDoubleClicked, this, [this](int) { Pilih(); });
    connect(LV1, &platform::StripedList::rowEnterPressed, this, [this](int) { Pilih(); });
    connect(CmdKeluar, &QPushButton::clicked, this, &QDialog::close);

    // The window sees every key before the focused control does.
    for (QWidget* w : {static_cast<QWidget*>(TxtCari), static_cast<QWidget*>(LV1), static_cast<QWidget*>(CmdPilih),
                       static_cast<QWidget*>(CmdKeluar), static_cast<QWidget*>(this)})
        w->installEventFilter(this);
}

void PickerTransaksi::tambahMode(const Mode& mode) { mode_ << mode; }

// The headers are set before the window shows and the fill comes last. A letter that matches no
// mode gives an empty title, the "No" column alone and no rows.
void PickerTransaksi::buka(const QString& abjad)
{
    strAbjad = abjad;
    const Mode* m = modeAktif();
    setWindowTitle(m ? m->tabel : QString());
    Header();
    // Centres the picker on its owner: with the owner's centre at (500, 400) and a size of 760 by
    // 420, whose own centre is (379, 209), it moves to (121, 191).
    if (QWidget* pemilik = parentWidget())
        move(pemilik->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
    IsiLV1();
}

// Returns the first mode whose letter matches, so a second mode added with the same letter is not
// reached. The pointer leads into mode_ and must not be kept across a tambahMode, which may move
// the elements.
const PickerTransaksi::Mode* PickerTransaksi::modeAktif() const
{
    const QString abjad = strAbjad.toLower();
    for (const Mode& m : mode_) {
        if (m.abjad.toLower() == abjad)
            return &m;
    }
    return nullptr;
}

void PickerTransaksi::Header()
{
    QStringList judul{QStringLiteral("No")};
    // "No" takes index 0 with width 0, which puts the mode's first column, the key, at index 1,
    // where Pilih reads it.
    QList<int> lebar{0};
    if (const Mode* m = modeAktif()) {
        for (const auto& [kolom, twips] : m->kolom) {
            judul << kolom;
            lebar << platform::StripedList::twipsToPixels(twips);
        }
    }
    // Another mode's values never stand under this mode's headers.
    isi_->batalkan();
    LV1->clear();
    LV1->setColumns(judul, lebar);
}

void PickerTransaksi::IsiLV1() { isi(QString(), false); }

bool PickerTransaksi::sedangMengisi() const { return isi_->sedangMengisi(); }

// Drops the listed punctuation from a copy, so "PT. A/B" searches for "PT AB" while the box keeps
// what was typed.
void PickerTransaksi::LakukanPencarian()
{
    QString cari = TxtCari->text();
    for (const QChar c : {QLatin1Char('\''), QLatin1Char('['), QLatin1Char(']'), QLatin1Char('\\'), QLatin1Char(';'),
                          QLatin1Char(','), QLatin1Char('.'), QLatin1Char('/')})
        cari.remove(c);
    isi(cari, true);
    if (LV1->rowCount() > 0)
        LV1->setFocus();
    else
        TxtCari->setFocus();
}

// The flag, not an empty text, tells a search from the full listing: a search text that ends up
// empty still goes out with the condition.
void PickerTransaksi::isi(const QString& cari, bool mencari)
{
    const Mode* m = modeAktif();
    if (!m)
        return;
    isi_->setJenis(QStringLiteral("PickerTransaksi/") + m->tabel);
    QStringList kolom;
    for (const auto& [nama, twips] : m->kolom)
        kolom << nama;
    IsiBertahap::Perintah perintah;
    perintah.kolom = kolom.join(QStringLiteral(", "));
    perintah.tabel = m->tabel;
    if (mencari) {
        // The condition is built from the column names alone; the typed text travels apart from
        // it, in nilai.
        perintah.syarat = KoneksiDB.containsValue(TeksCari(kolom));
        perintah.nilai << cari;
        perintah.cari = true;
    }
    // In stored order on both engines: the server keeps none of its own.
    perintah.urut = perintah.urutIndeks = QStringLiteral("rowid");
    // The texts go into the list as stored, byte for byte. A table that
    // cannot be read says so and leaves the rows shown.
    if (!isi_->isi(perintah, IsiBertahap::BarisBernomor{}, this))
        return;
    if (LV1->rowCount() > 0)
        LV1->setCurrentRow(0);
}

// With no matching mode, or a target box that is gone, disabled or read-only, nothing is written
// and the picker just closes.
void PickerTransaksi::Pilih()
{
    const Mode* m = modeAktif();
    QLineEdit* tujuan = m ? m->tujuan.data() : nullptr;
    // A dialog locked by its save takes no choice any more.
    if (tujuan && tujuan->isEnabled() && !tujuan->isReadOnly()) {
        tujuan->setText(QString());
        platform::setTextFromStart(tujuan, LV1->selectedText(1));
        tujuan->setFocus();
    }
    close();
}

bool PickerTransaksi::event(QEvent* e)
{
    // Each return to this window puts the cursor back in the search box, even if the list had the
    // focus before.
    if (e->type() == QEvent::WindowActivate)
        TxtCari->setFocus();
    return QDialog::event(e);
}

bool PickerTransaksi::eventFilter(QObject* obj, QEvent* e)
{
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Other modifier bits, such as the keypad's, are masked out so they cannot spoil the exact
        // comparisons below: Ctrl+K matches, Ctrl+Shift+K and Ctrl+Alt+K do not.
        const Qt::KeyboardModifiers mod = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const bool satuKendali = mod == Qt::ControlModifier || mod == Qt::AltModifier;
        const bool milikKita =
            k->key() == Qt::Key_Escape || ((k->key() == Qt::Key_K || k->key() == Qt::Key_P) && satuKendali);
        // Qt asks with ShortcutOverride before it tries shortcuts. Accepting it makes the same key
        // come back as a KeyPress, which the branches below then act on.
        if (e->type() == QEvent::ShortcutOverride) {
            // Alt+P is the window's key for the list, not the button's mnemonic.
            if (milikKita)
                e->accept();
            return milikKita;
        }
        if (k->key() == Qt::Key_Escape || (k->key() == Qt::Key_K && satuKendali)) {
            close();
            return true;
        }
        if (k->key() == Qt::Key_P && satuKendali) {
            LV1->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(obj, e);
}
