#include "screens/InputMaster.h"

#include "core/GantiKode.h"
#include "core/Global.h"
#include "core/Hak.h"
#include "core/Ini.h"
#include "core/Koneksi.h"
#include "core/Perubahan.h"
#include "core/Pengaturan.h"
#include "core/PesanDatabase.h"
#include "core/Teks.h"
#include "core/Tolakan.h"
#include "screens/LayarDaftar.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/EscapeGuard.h"
#include "platform/ui/SideButton.h"
#include "platform/ui/TabOrder.h"
#include "shell/Jendela.h"
#include "shell/Warna.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

InputMaster::InputMaster(const QString& nama, const QString& tabel, const QString& kunciKode, LayarDaftar* daftar,
                         bool modeEdit, QWidget* parent)
    : QDialog(parent), tabel_(tabel), kunciKode_(kunciKode), daftar_(daftar), modeEdit_(modeEdit)
{
    setObjectName(nama);
    // The table's name in proper case ("Akunkas").
    setWindowTitle(tabel.left(1).toUpper() + tabel.mid(1).toLower());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    const QColor latar = warnaLatar();
    PasangLatar(this, latar);
    Koneksi();

    TxtKode = new QLineEdit(this);
    TxtKode->setObjectName(QStringLiteral("TxtKode"));
    TxtNama = new QLineEdit(this);
    TxtNama->setObjectName(QStringLiteral("TxtNama"));
    CmdAutoPlus = platform::namedButton(QStringLiteral("CmdAutoPlus"), QStringLiteral("Auto"), this);
    CmdAutoMin = platform::namedButton(QStringLiteral("CmdAutoMin"), QStringLiteral("-"), this);
    CmdSimpan = platform::namedButton(QStringLiteral("CmdSimpan"), QStringLiteral("Simpan"), this);
    CmdSimpanEdit = platform::namedButton(QStringLiteral("CmdSimpanEdit"), QStringLiteral("Simpan"), this);
    CmdKeluar = platform::namedButton(QStringLiteral("CmdKeluar"), QStringLiteral("Keluar"), this);
    for (platform::CandyButton* b : {CmdSimpan, CmdSimpanEdit, CmdKeluar, CmdAutoPlus, CmdAutoMin}) {
        b->setColorButtonUp(latar);
        // Enter in a box saves nothing by itself.
        b->setAutoDefault(false);
    }
    CmdAutoPlus->setMinimumWidth(56);
    CmdAutoMin->setMinimumWidth(32);
    CmdAutoMin->setMaximumWidth(40);
    // Tab goes from the code to the name: a blank typed for the name never
    // presses "Auto".
    platform::makeSideButton(CmdAutoPlus, platform::nextNumberKey(), QStringLiteral("Kode otomatis berikutnya"));
    platform::makeSideButton(CmdAutoMin, platform::previousNumberKey(), QStringLiteral("Kode otomatis sebelumnya"));

    isian_ = new QFormLayout();
    isian_->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    isian_->setHorizontalSpacing(12);
    isian_->setVerticalSpacing(6);
    auto* barisKode = new QHBoxLayout();
    barisKode->setSpacing(4);
    barisKode->addWidget(TxtKode, 1);
    barisKode->addWidget(CmdAutoPlus);
    barisKode->addWidget(CmdAutoMin);
    isian_->addRow(QStringLiteral("Kode"), barisKode);
    isian_->addRow(QStringLiteral("Nama"), TxtNama);
    TxtKode->setMinimumWidth(180);
    TxtNama->setMinimumWidth(300);

    connect(TxtKode, &QLineEdit::textChanged, this, [this](const QString& teks) { SimpanIni(kunciKode_, teks.left(3)); });
    connect(CmdAutoPlus, &QPushButton::clicked, this, &InputMaster::AutoPlus);
    connect(CmdAutoMin, &QPushButton::clicked, this, &InputMaster::AutoMin);
    connect(CmdSimpan, &QPushButton::clicked, this, [this] { simpan(false); });
    connect(CmdSimpanEdit, &QPushButton::clicked, this, [this] { simpan(true); });
    connect(CmdKeluar, &QPushButton::clicked, this, &QDialog::close);
    connect(this, &QDialog::finished, this, &InputMaster::lepasUtama);
    new platform::EscapeGuard(this, CmdKeluar);
}

InputMaster::~InputMaster() { lepasUtama(); }

void InputMaster::selesai()
{
    auto* utama = new QVBoxLayout(this);
    utama->setContentsMargins(18, 16, 18, 14);
    utama->setSpacing(14);
    utama->addLayout(isian_);
    auto* tombol = new QHBoxLayout();
    tombol->addStretch(1);
    // Both save buttons stand in one place; the mode shows one of them.
    for (platform::CandyButton* b : {CmdSimpan, CmdSimpanEdit, CmdKeluar}) {
        b->setMinimumWidth(96);
        tombol->addWidget(b);
    }
    CmdSimpan->setVisible(!modeEdit_);
    CmdSimpanEdit->setVisible(modeEdit_);
    utama->addLayout(tombol);
    setFixedSize(sizeHint());
    platform::setReadingTabOrder(this);
}

QColor InputMaster::warnaLatar() const
{
    return WarnaLayar();
}

void InputMaster::kodeOtomatis(const QString& nomor)
{
    const QString awalan = BacaIni(kunciKode_);
    TxtKode->setText(awalan + (QStringLiteral("0000") + nomor).right(4));
}

void InputMaster::langkahKode(int langkah)
{
    // Stepping the counter is a write: it needs the add right.
    if (!CekHak({tabel_ + QLatin1Char('A')}, this))
        return;
    // A counter the database refuses to move gives no code: the code in the
    // box stays, and the dialog says why.
    try {
        kodeOtomatis(LangkahNomorUrut(kunciKode_, langkah));
    } catch (const db::Error& e) {
        platform::showMessage(PesanNomorUrutGagal(kunciKode_, e.message()), QString(), platform::MsgIcon::Warning,
                              platform::MsgButtons::Ok, platform::MsgAnswer::Ok, this);
    }
}

void InputMaster::AutoPlus() { langkahKode(+1); }

void InputMaster::AutoMin() { langkahKode(-1); }

void InputMaster::pesan(const QString& teks)
{
    platform::showMessage(teks, QString(), platform::MsgIcon::None, platform::MsgButtons::Ok, platform::MsgAnswer::Ok,
                          this);
}

void InputMaster::aturJumlah(const QString& kolom, QLineEdit* kotak) { jumlah_ << qMakePair(kolom, kotak); }

void InputMaster::simpan(bool edit)
{
    // The dialog asks the right itself, however it was opened; a register's
    // rights are named after its table, as its list screen names them.
    if (!CekHak({tabel_ + (edit ? QLatin1Char('B') : QLatin1Char('A'))}, this))
        return;
    // Codes are stored trimmed, so the transactions (which trim what they
    // look up) always find them; a code of blanks only is no code.
    const QString kode = TxtKode->text().trimmed();
    if (kode.isEmpty()) {
        pesan(QStringLiteral("Isikan Kode"));
        TxtKode->setFocus();
        return;
    }
    // The row an edit rewrites: the one selected in the list right now.
    const QString kunciLama = daftar_ ? daftar_->KodeTerpilih() : kodeAwal_;
    // A code other rows carry for something else is taken by no new row and
    // no rename; a row that already holds it keeps it.
    if (!edit || kode != kunciLama) {
        const QString tolakKode = AlasanKodeTerlarang(tabel_, kode);
        if (!tolakKode.isEmpty()) {
            pesan(tolakKode + QStringLiteral(", data tidak disimpan"));
            TxtKode->setFocus();
            return;
        }
    }
    if (TxtNama->text().isEmpty()) {
        pesan(QStringLiteral("Isikan Nama"));
        TxtNama->setFocus();
        return;
    }
    QHash<QString, QString> angka;
    for (const auto& [k, kotak] : jumlah_) {
        if (kotak->text().trimmed().isEmpty()) {
            angka.insert(k, QString());
            continue;
        }
        double nilai = 0;
        const QString salah = PeriksaJumlah(k, kotak->text(), &nilai);
        if (!salah.isEmpty()) {
            pesan(salah);
            kotak->setFocus();
            return;
        }
        angka.insert(k, AngkaPolos(nilai));
    }

    const QVector<QPair<QString, QString>> kolom = nilaiKolom();
    QStringList nama;
    QVariantList nilai;
    for (const auto& [k, v] : kolom) {
        nama << k;
        if (k == QLatin1String("Kode"))
            nilai << kode;
        else
            nilai << angka.value(k, v);
    }
    // The tables the save writes, announced after it.
    QStringList diubah{tabel_};
    // The row as this save leaves it: what the dialog has seen from then on,
    // once the COMMIT went through. A save that failed leaves the dialog with
    // the row it loaded, so the same Simpan can be pressed again.
    BarisDimuat tersimpan = dimuat_;

    std::optional<Tolakan> tolak;
    try {
        tolak = TulisAtauTolak(KoneksiDB, [&] {
            if (edit) {
                strSQL = QStringLiteral("SELECT rowid FROM %1 WHERE Kode = ? LIMIT 1").arg(tabel_);
                const QVariant rowid = KoneksiDB.scalar(strSQL, {kunciLama});
                // Compared inside the transaction, after the writers' lock.
                const auto barisKini = [&] {
                    return KoneksiDB.query(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(tabel_), {rowid});
                };
                const auto kodeLainDipakai = [&] {
                    const QString sql = QStringLiteral("SELECT rowid FROM %1 WHERE Kode = ? AND rowid <> ? LIMIT 1");
                    return KoneksiDB.scalar(sql.arg(tabel_), {kode, rowid}).isValid();
                };
                if (!rowid.isValid())
                    throw Tolakan{QStringLiteral("Data %1 sudah tidak ada, perubahan tidak disimpan").arg(kunciLama)};
                if (!dimuat_.kosong() && !dimuat_.samaDengan(barisKini()))
                    throw Tolakan{PesanBarisBerubah()};
                if (kodeLainDipakai())
                    throw Tolakan{QStringLiteral("Kode %1 sudah dipakai, data tidak disimpan").arg(kode),
                                  QStringLiteral("Kode")};
                QStringList set;
                for (const QString& k : nama)
                    set << k + QStringLiteral(" = ?");
                strSQL = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(tabel_, set.join(QStringLiteral(", ")));
                KoneksiDB.exec(strSQL, nilai + QVariantList{rowid});
                diubah += GantiKodeRujukan(KoneksiDB, tabel_, kunciLama, kode);
                tersimpan = BarisDimuat::dari(barisKini());
            } else {
                if (KoneksiDB.scalar(QStringLiteral("SELECT rowid FROM %1 WHERE Kode = ? LIMIT 1").arg(tabel_), {kode})
                        .isValid())
                    throw Tolakan{QStringLiteral("Kode %1 sudah dipakai, data tidak disimpan").arg(kode),
                                  QStringLiteral("Kode")};
                strSQL = db::insertStatement(tabel_, nama);
                KoneksiDB.exec(strSQL, nilai);
            }
        });
    } catch (const db::Error& e) {
        // A row that may have been stored shows in the list the message
        // points to; saved again, its code is refused if it was.
        if (e.outcomeUnknown())
            UmumkanPerubahan(diubah);
        pesan(PesanSimpanGagal(e, QStringLiteral("Kode ") + kode));
        return;
    }
    if (tolak) {
        pesan(tolak->pesan);
        if (tolak->kolom == QLatin1String("Kode"))
            TxtKode->setFocus();
        return;
    }
    dimuat_ = tersimpan;
    UmumkanPerubahan(diubah);

    if (daftar_) {
        daftar_->TampilkanInformasi(edit ? QStringLiteral("Sukses update data") : QStringLiteral("Sukses tambah data"));
        daftar_->IsiLV1();
    }
    close();
}

bool InputMaster::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && daftar_)
        daftar_->SembunyikanInformasi();
    return QDialog::event(e);
}

void InputMaster::closeEvent(QCloseEvent* e)
{
    lepasUtama();
    QDialog::closeEvent(e);
}

void InputMaster::lepasUtama()
{
    if (utamaDilepas_)
        return;
    utamaDilepas_ = true;
    jendela::setUtamaEnabled(true);
}
