/*
 * Builds the dialog that edits one MasterUser row and writes it back. The constructor makes the
 * check boxes and keeps them in hak_, keyed by column name; IsiUser ticks them from a row, and
 * both saves read them through kolomBerkotak to build their SQL. simpanBaru and simpanEdit end in
 * tulisUser, which checks the name and writes in one transaction. An edit needs a successful
 * IsiUser first, as that sets the rowid the UPDATE aims at. Closing, finishing or destroying the
 * dialog releases the main window through lepasUtama.
 */
#include "shell/AaUserInput.h"

#include "core/Global.h"
#include "core/Hak.h"
#include "core/Koneksi.h"
#include "core/Password.h"
#include "core/PesanDatabase.h"
#include "core/Skema.h"
#include "core/Tolakan.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/EscapeGuard.h"
#include "platform/ui/TabOrder.h"
#include "shell/DaftarModul.h"
#include "shell/Jendela.h"
#include "shell/Warna.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The columns of module boxes; the settings right stands beside them.
constexpr int kKolomModul = 3;

QColor warnaLatar()
{
    return WarnaLayar();
}

}  // namespace

// A right is recognised by its column type alone, so a boolean column added to MasterUser for
// another purpose would be listed here as well.
QStringList AaUserInput::KolomHak()
{
    QStringList hasil;
    const QVector<KolomSkema>& kolom = KolomTabel(QStringLiteral("MasterUser"));
    for (const KolomSkema& k : kolom) {
        if (k.tipe == QLatin1String("boolean"))
            hasil << k.nama;
    }
    return hasil;
}

// Walks the schema's columns instead of hak_, because a QHash has no dependable order. Each name
// returned is a key of hak_, so the saves can use hak_.value(k) without testing for null.
QStringList AaUserInput::kolomBerkotak() const
{
    QStringList hasil;
    for (const QString& k : KolomHak()) {
        if (hak_.contains(k))
            hasil << k;
    }
    return hasil;
}

AaUserInput::AaUserInput(bool modeEdit, QWidget* parent) : QDialog(parent), modeEdit_(modeEdit)
{
    setObjectName(QStringLiteral("AaUserInput"));
    setWindowTitle(QString());
    // CustomizeWindowHint turns off the default title bar hints, which leaves just the title and
    // the close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Koneksi();

    const QColor latar = warnaLatar();
    PasangLatar(this, latar);
    // Check boxes keep a white face so the rights stand out from the window;
    // the settings right is set apart in light red.
    setStyleSheet(QStringLiteral(
        "QCheckBox { background-color: white; color: #1c1f24; padding: 3px 8px 3px 5px; border-radius: 3px; }"
        "QCheckBox#Pengaturan { background-color: rgb(255,192,192); font-weight: bold; }"
        "QLabel { color: #1c1f24; }"));

    auto* utama = new QVBoxLayout(this);
    utama->setContentsMargins(16, 14, 16, 12);
    utama->setSpacing(12);

    auto* isian = new QGridLayout();
    isian->setHorizontalSpacing(10);
    isian->setVerticalSpacing(6);
    auto* labelNama = new QLabel(QStringLiteral("Nama"), this);
    auto* labelPassword = new QLabel(QStringLiteral("Password"), this);
    TxtNama = new QLineEdit(this);
    TxtNama->setObjectName(QStringLiteral("TxtNama"));
    TxtPassword = new QLineEdit(this);
    TxtPassword->setObjectName(QStringLiteral("TxtPassword"));
    TxtPassword->setEchoMode(QLineEdit::Password);
    // The code box is never put in a layout or shown. It carries the row's code between methods:
    // IsiUser fills it from the row, simpanBaru from the typed name, and isianLengkap tests it.
    TxtKode = new QLineEdit(this);
    TxtKode->setObjectName(QStringLiteral("TxtKode"));
    TxtKode->setVisible(false);
    TxtNama->setMinimumWidth(260);
    TxtPassword->setMinimumWidth(260);
    isian->addWidget(labelNama, 0, 0);
    isian->addWidget(TxtNama, 0, 1);
    isian->addWidget(labelPassword, 1, 0);
    isian->addWidget(TxtPassword, 1, 1);
    isian->setColumnStretch(2, 1);
    utama->addLayout(isian);

    // Makes four boxes for a module: for one named M the keys in hak_ are M, MA, MB and MC. These
    // keys must match the MasterUser columns letter for letter, since IsiUser reads the row by
    // them and kolomBerkotak looks them up.
    auto buatGrup = [&](const QString& modul) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("Frame") + modul);
        frame->setFrameShape(QFrame::NoFrame);
        auto* v = new QVBoxLayout(frame);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(3);
        auto* box = new QCheckBox(modul, frame);
        box->setObjectName(modul);
        QFont tebal = box->font();
        tebal.setBold(true);
        box->setFont(tebal);
        hak_.insert(modul, box);
        auto* atas = new QHBoxLayout();
        atas->addWidget(box);
        atas->addStretch(1);
        v->addLayout(atas);
        auto* bawah = new QHBoxLayout();
        bawah->setContentsMargins(20, 0, 0, 0);
        bawah->setSpacing(4);
        const std::pair<const char*, const char*> hakModul[] = {{"A", "Tambah"}, {"B", "Ubah"}, {"C", "Hapus"}};
        for (const auto& [akhiran, judul] : hakModul) {
            auto* b = new QCheckBox(QString::fromLatin1(judul), frame);
            b->setObjectName(modul + QLatin1String(akhiran));
            hak_.insert(b->objectName(), b);
            bawah->addWidget(b);
        }
        bawah->addStretch(1);
        v->addLayout(bawah);
        return frame;
    };

    auto* grup = new QHBoxLayout();
    grup->setSpacing(22);
    // Each module's box stands in the column, and at the place, it states.
    // A right is offered only where both lists hold it: the user table's
    // column (the schema's entry) and the module's box (its registration);
    // the boxes made here are the one list the load and the save walk.
    const QStringList kolomHak = KolomHak();
    const QVector<ModulShell> modul = ModulHak();
    // ModulHak is already sorted by place, so picking out one column at a time keeps that order
    // within it. A module that states a column outside 0 to 2 gets no box, and a save then leaves
    // its rights alone.
    for (int kolom = 0; kolom < kKolomModul; ++kolom) {
        auto* v = new QVBoxLayout();
        v->setSpacing(12);
        for (const ModulShell& m : modul) {
            if (m.hak->kolom == kolom && kolomHak.contains(m.nama))
                v->addWidget(buatGrup(m.nama));
        }
        v->addStretch(1);
        grup->addLayout(v);
    }
    auto* kanan = new QVBoxLayout();
    // This box is made without asking the schema; kolomBerkotak still drops it from a save when
    // the table has no such column. Its object name is what the style sheet's light red rule
    // matches.
    auto* pengaturan = new QCheckBox(QStringLiteral("Pengaturan"), this);
    pengaturan->setObjectName(QStringLiteral("Pengaturan"));
    hak_.insert(QStringLiteral("Pengaturan"), pengaturan);
    kanan->addWidget(pengaturan);
    kanan->addStretch(1);
    grup->addLayout(kanan);
    grup->addStretch(1);
    utama->addLayout(grup, 1);

    auto* tombol = new QHBoxLayout();
    tombol->addStretch(1);
    CmdSimpan = platform::namedButton(QStringLiteral("CmdSimpan"), QStringLiteral("Simpan"), this);
    CmdSimpanEdit = platform::namedButton(QStringLiteral("CmdSimpanEdit"), QStringLiteral("Simpan"), this);
    CmdKeluar = platform::namedButton(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), this);
    for (platform::CandyButton* b : {CmdSimpan, CmdSimpanEdit, CmdKeluar}) {
        b->setColorButtonUp(latar);
        b->setNarrowestWidth(96);
        tombol->addWidget(b);
    }
    // Both save buttons stand in the same place; the mode shows one of them.
    CmdSimpan->setVisible(!modeEdit_);
    CmdSimpanEdit->setVisible(modeEdit_);
    if (modeEdit_)
        TxtPassword->setPlaceholderText(QStringLiteral("kosongkan jika password tidak diganti"));
    utama->addLayout(tombol);

    connect(CmdSimpan, &QPushButton::clicked, this, &AaUserInput::simpanBaru);
    connect(CmdSimpanEdit, &QPushButton::clicked, this, &AaUserInput::simpanEdit);
    connect(CmdKeluar, &QPushButton::clicked, this, &QDialog::close);
    // Covers endings that come through accept, reject or done. A run after closeEvent has already
    // released the main window does nothing.
    connect(this, &QDialog::finished, this, &AaUserInput::lepasUtama);
    new platform::EscapeGuard(this, CmdKeluar);

    // The size hint is right only once the layouts are filled and the unused save button is
    // hidden, so this has to stay after both.
    setFixedSize(sizeHint());
    platform::setReadingTabOrder(this, TxtNama);
}

// Covers an editor that is deleted without having been closed, which would otherwise leave the
// main window disabled.
AaUserInput::~AaUserInput() { lepasUtama(); }

// Acts once per editor, though several endings call it. Without the flag, a late destructor could
// enable the main window while another dialog is holding it disabled. The flag is never reset, so
// one editor object serves one opening.
void AaUserInput::lepasUtama()
{
    if (utamaDilepas_)
        return;
    utamaDilepas_ = true;
    jendela::setUtamaEnabled(true);
}

void AaUserInput::closeEvent(QCloseEvent* event)
{
    lepasUtama();
    QDialog::closeEvent(event);
}

// The title decides the icon: a message without one is a plain prompt, one with a title such as
// "GAGAL" shows the warning icon.
void AaUserInput::pesan(const QString& teks, const QString& judul)
{
    platform::showMessage(teks, judul, judul.isEmpty() ? platform::MsgIcon::None : platform::MsgIcon::Warning,
                          platform::MsgButtons::Ok, platform::MsgAnswer::Ok, this);
}

// A failed query answers false just as an absent row does, so the caller cannot tell the two
// apart.
bool AaUserInput::IsiUser(const QString& kode)
{
    try {
        // The alias gives the rowid a fixed name in the result. Should several rows share the
        // code, the lowest rowid wins.
        strSQL = QStringLiteral("SELECT rowid AS rowid_, * FROM MasterUser WHERE Kode = ? ORDER BY rowid LIMIT 1");
        const db::RecordSet rs = KoneksiDB.query(strSQL, {kode});
        if (rs.isEmpty())
            return false;
        rowid_ = rs.value(QStringLiteral("rowid_"));
        TxtKode->setText(rs.text(QStringLiteral("Kode")));
        TxtNama->setText(rs.text(QStringLiteral("Nama")));
        // Kept so that simpanEdit can tell a rename from an unchanged name.
        namaAwal_ = TxtNama->text();
        // The stored password is a hash: the box starts empty and an empty
        // box keeps it.
        TxtPassword->clear();
        for (auto it = hak_.cbegin(); it != hak_.cend(); ++it) {
            const QVariant nilai = rs.value(it.key());
            bool benar = false;
            // A right may be stored as text or as a number. " True ", "1" and "-1" as text tick
            // the box and other text does not; a number ticks it unless it is 0, and null leaves
            // it unticked. A save writes 1 or 0, whichever form was read.
            if (nilai.typeId() == QMetaType::QString) {
                const QString t = nilai.toString().trimmed().toLower();
                benar = t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("-1");
            } else {
                benar = !nilai.isNull() && nilai.toLongLong() != 0;
            }
            it.value()->setChecked(benar);
        }
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

// Compares in Qt, row by row, so that trimming and letter case follow QString's rules: a typed
// "kasir " meets a stored "Kasir". The answer is the stored spelling, which the refusal message
// shows.
QString AaUserInput::namaSudahAda(const QString& nama, const QVariant& kecualiRowid) const
{
    const QString dicari = nama.trimmed();
    QString hasil;
    KoneksiDB.forEach(QStringLiteral("SELECT rowid, Kode, Nama FROM MasterUser ORDER BY rowid"), {},
                      [&](const QVariantList& baris) {
                          // The walk continues after a match; returning here keeps the first one
                          // in rowid order.
                          if (!hasil.isEmpty())
                              return;
                          // An invalid variant, as simpanBaru passes, excludes no row. An edit
                          // must exclude its own row, or changing the name to match its own code
                          // would be refused.
                          if (kecualiRowid.isValid() && baris.value(0).toLongLong() == kecualiRowid.toLongLong())
                              return;
                          for (int i : {1, 2}) {
                              const QString ada = baris.value(i).toString().trimmed();
                              if (!ada.isEmpty() && ada.compare(dicari, Qt::CaseInsensitive) == 0) {
                                  hasil = ada;
                                  return;
                              }
                          }
                      });
    return hasil;
}

// The code is tested first, so in add mode an empty name is reported as "Isikan Kode", because
// simpanBaru has just cleared the code. That branch sets no focus, as the code box is hidden.
bool AaUserInput::isianLengkap()
{
    if (TxtKode->text().isEmpty()) {
        pesan(QStringLiteral("Isikan Kode"));
        return false;
    }
    if (TxtNama->text().isEmpty()) {
        pesan(QStringLiteral("Isikan Nama"));
        TxtNama->setFocus();
        return false;
    }
    return true;
}

// The name check runs inside the same transaction as the write, so no other user can take the name
// between the two. A result of 0 means the statement matched no row, which is left to the caller
// to report; -1 has been reported already.
int AaUserInput::tulisUser(const QString& namaDicek, const QVariant& rowidSendiri, const QString& sql,
                           const QVariantList& nilai)
{
    int berubah = 0;
    std::optional<Tolakan> kembar;
    try {
        kembar = TulisAtauTolak(KoneksiDB, [&] {
            if (!namaDicek.isEmpty()) {
                // Throwing leaves the transaction before the statement runs; the refusal comes
                // back as the value of TulisAtauTolak and is shown further down.
                if (const QString nama = namaSudahAda(namaDicek, rowidSendiri); !nama.isEmpty())
                    throw Tolakan{QStringLiteral("  User \"%1\" sudah ada, silakan gunakan nama lain.  ").arg(nama)};
            }
            strSQL = sql;
            berubah = KoneksiDB.exec(strSQL, nilai);
        });
    } catch (const db::Error& e) {
        // When the outcome is unknown the write may have been committed, so the message that no
        // data changed must not be used.
        pesan(e.outcomeUnknown()
                  ? PesanSimpanGagal(e, QStringLiteral("user \"%1\"").arg(TxtNama->text().trimmed()))
                  : PesanDatabase(QStringLiteral("  Data user gagal disimpan, tidak ada data yang berubah.  "), e),
              QStringLiteral("GAGAL"));
        return -1;
    }
    if (kembar) {
        pesan(kembar->pesan, QStringLiteral("GAGAL"));
        TxtNama->setFocus();
        return -1;
    }
    return berubah;
}

// A refusal or failure at any step returns with the dialog still open and the typed values kept
// for another try.
void AaUserInput::simpanBaru()
{
    // The editor asks the settings right itself, however it was opened;
    // while there is no user at all, everyone holds it (the first user).
    if (!CekHak({QStringLiteral("Pengaturan")}, this))
        return;
    // A new user's code is always made from the name typed now, so a refused
    // attempt leaves no stale code behind for the next one.
    TxtKode->setText(TxtNama->text().trimmed().isEmpty() ? QString() : TxtNama->text());
    if (!isianLengkap())
        return;

    // The code is trimmed while the name is stored as typed: " Kasir" gives the code "Kasir" and
    // the name " Kasir".
    const QString kode = TxtKode->text().trimmed();
    // Columns and values are paired by position, so whatever is added to one list must be added to
    // the other at the same place.
    QStringList kolom = {QStringLiteral("Kode"), QStringLiteral("Nama"), QStringLiteral("Password")};
    QVariantList nilai = {kode, TxtNama->text(), EnkodePassword(TxtPassword->text())};
    // A right without its box yet is left out: the new user does not hold it.
    for (const QString& k : kolomBerkotak()) {
        kolom << k;
        nilai << (hak_.value(k)->isChecked() ? 1 : 0);
    }
    const QString sql = db::insertStatement(QStringLiteral("MasterUser"), kolom);
    if (tulisUser(kode, QVariant(), sql, nilai) < 0)
        return;
    // The signal goes out while the editor is still open, and close() follows it, so a slot must
    // not delete the editor directly.
    Q_EMIT Tersimpan();
    close();
}

void AaUserInput::simpanEdit()
{
    if (!CekHak({QStringLiteral("Pengaturan")}, this))
        return;
    // Stays invalid until IsiUser has found a row; without one the UPDATE would have no row to aim
    // at.
    if (!rowid_.isValid()) {
        pesan(QStringLiteral("Isikan Kode"));
        return;
    }
    if (!isianLengkap())
        return;

    QStringList set = {QStringLiteral("Kode = ?"), QStringLiteral("Nama = ?")};
    QVariantList nilai = {TxtKode->text().trimmed(), TxtNama->text()};
    // Only a typed password replaces the stored one.
    if (!TxtPassword->text().isEmpty()) {
        set << QStringLiteral("Password = ?");
        nilai << EnkodePassword(TxtPassword->text());
    }
    // A right without its box keeps what the row holds.
    for (const QString& k : kolomBerkotak()) {
        // A column name cannot be bound as a parameter, so it is joined into the SQL text. These
        // names come from the schema, not from typed input.
        set << k + QStringLiteral(" = ?");
        nilai << (hak_.value(k)->isChecked() ? 1 : 0);
    }
    // The rowid must be the last value, since its placeholder stands in the WHERE clause after all
    // the SET ones.
    nilai << rowid_;

    // A renamed user may not take another user's name; an unchanged name is
    // saved as it is, whatever rows share it already.
    const bool namaBerubah = TxtNama->text().trimmed().compare(namaAwal_.trimmed(), Qt::CaseInsensitive) != 0;
    // An empty name makes tulisUser skip the check. Going from "Kasir" to "KASIR " counts as
    // unchanged, while "Kasir 2" is checked against the other rows.
    const int berubah = tulisUser(namaBerubah ? TxtNama->text() : QString(), rowid_,
                                  QStringLiteral("UPDATE MasterUser SET %1 WHERE rowid = ?").arg(set.join(QStringLiteral(", "))),
                                  nilai);
    if (berubah < 0)
        return;
    // The row was deleted after IsiUser loaded it. The editor stays open and Tersimpan is not
    // sent.
    if (berubah == 0) {
        pesan(QStringLiteral("  Data user ini sudah tidak ada, tidak ada yang disimpan.  "), QStringLiteral("GAGAL"));
        return;
    }
    Q_EMIT Tersimpan();
    close();
}
