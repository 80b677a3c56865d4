#include "screens/DaftarKategori.h"

#include "core/Global.h"
#include "core/Hak.h"
#include "core/Skema.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/StripedList.h"
#include "platform/ui/TabOrder.h"
#include "shell/Warna.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The module whose dialog a lookup list serves: every list is named after
// its module and the column it fills ("<module>Operator", "<module>Status"),
// so it is the longest module name (a rights column with its add right
// beside it) that begins the table's name. Empty for a list of no module.
QString modulDaftar(const QString& tabel)
{
    QStringList kolom;
    for (const KolomSkema& k : KolomTabel(QStringLiteral("MasterUser")))
        kolom << k.nama;
    QString modul;
    for (const QString& k : std::as_const(kolom)) {
        if (k.size() > modul.size() && k.size() < tabel.size() && tabel.startsWith(k) &&
            kolom.contains(k + QLatin1Char('A')))
            modul = k;
    }
    return modul;
}

}  // namespace

DaftarKategori::DaftarKategori(const QString& nama, const QString& tabel, QWidget* parent)
    : QDialog(parent), tabel_(tabel.trimmed()), modul_(modulDaftar(tabel_))
{
    setObjectName(nama);
    setWindowTitle(tabel);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const QColor latar = WarnaLayar();
    PasangLatar(this, latar);

    LV1 = new platform::StripedList(this);
    LV1->setObjectName(QStringLiteral("LV1"));
    // The number column is there but not seen.
    LV1->setColumns({QStringLiteral("No"), QStringLiteral("       ")}, {0, 250});
    TxtKode = new QLineEdit(this);
    TxtKode->setObjectName(QStringLiteral("TxtKode"));
    CmdTambah = platform::namedButton(QStringLiteral("CmdTambah"), QStringLiteral("+"), this);
    CmdHapus = platform::namedButton(QStringLiteral("CmdHapus"), QStringLiteral("-"), this);
    for (platform::CandyButton* b : {CmdTambah, CmdHapus}) {
        b->setColorButtonUp(latar);
        b->setFixedWidth(36);
        // Enter in the box adds once, through the box alone.
        b->setAutoDefault(false);
    }

    auto* utama = new QVBoxLayout(this);
    utama->setContentsMargins(10, 10, 10, 10);
    utama->setSpacing(6);
    utama->addWidget(LV1, 1);
    auto* bawah = new QHBoxLayout();
    bawah->setSpacing(4);
    bawah->addWidget(TxtKode, 1);
    bawah->addWidget(CmdTambah);
    bawah->addWidget(CmdHapus);
    utama->addLayout(bawah);
    setFixedSize(290, 330);
    platform::setReadingTabOrder(this, TxtKode);

    connect(CmdTambah, &QPushButton::clicked, this, &DaftarKategori::Tambah);
    connect(TxtKode, &QLineEdit::returnPressed, this, &DaftarKategori::Tambah);
    connect(CmdHapus, &QPushButton::clicked, this, &DaftarKategori::Hapus);
}

void DaftarKategori::tampilkan(QWidget* pemilik)
{
    // Making the table is a write too: a user who may only look finds an
    // empty list instead.
    if (PunyaSalahSatuHak({modul_ + QLatin1Char('A'), modul_ + QLatin1Char('B')}))
        BuatKolomTabel(tabel_, QStringLiteral("Kode"));
    if (pemilik)
        setParent(pemilik, windowFlags());
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    IsiLV1();
    if (QScreen* layar = pemilik ? pemilik->screen() : QGuiApplication::primaryScreen())
        move(layar->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

void DaftarKategori::IsiLV1()
{
    QVector<QStringList> baris;
    rowid_.clear();
    if (NamaSah(tabel_)) {
        try {
            strSQL = QStringLiteral("SELECT rowid, Kode FROM %1 ORDER BY rowid").arg(tabel_);
            KoneksiDB.forEach(strSQL, {}, [&](const QVariantList& r) {
                rowid_ << r.value(0);
                baris << QStringList{QString::number(baris.size() + 1), r.value(1).toString()};
            });
        } catch (const db::Error&) {
            // A table not made yet lists nothing.
            baris.clear();
            rowid_.clear();
        }
    }
    LV1->setRows(std::move(baris));
}

bool DaftarKategori::bolehTulis(bool hapus)
{
    // Keeping a dialog's lookup list is part of adding or editing its
    // module's data; a list of no module grants nothing.
    return CekHak({modul_ + QLatin1Char('A'), modul_ + QLatin1Char('B')}, this, hapus);
}

void DaftarKategori::Tambah()
{
    if (!bolehTulis(false))
        return;
    if (NamaSah(tabel_)) {
        try {
            strSQL = QStringLiteral("INSERT INTO %1 (Kode) VALUES (?)").arg(tabel_);
            KoneksiDB.exec(strSQL, {TxtKode->text().trimmed()});
        } catch (const db::Error&) {
            // As before: the list shows what the table holds.
        }
    }
    IsiLV1();
    TxtKode->clear();
}

void DaftarKategori::Hapus()
{
    const int baris = LV1->selectedRow();
    if (baris < 0 || baris >= rowid_.size())
        return;
    const QString kode = LV1->text(baris, 1);
    if (!bolehTulis(true))
        return;
    if (platform::showMessage(QStringLiteral("Hapus ") + kode + QStringLiteral("  ?"), QString(),
                              platform::MsgIcon::Question, platform::MsgButtons::YesNo, platform::MsgAnswer::No,
                              this) != platform::MsgAnswer::Yes)
        return;
    try {
        strSQL = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(tabel_);
        KoneksiDB.exec(strSQL, {rowid_.at(baris)});
    } catch (const db::Error&) {
        // The row stays listed.
    }
    IsiLV1();
}

bool DaftarKategori::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        IsiLV1();
    return QDialog::event(e);
}
