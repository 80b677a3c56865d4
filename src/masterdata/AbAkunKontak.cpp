/*
 * Shows the contacts through LayarDaftar and adds a category combo that narrows them. The combo's
 * text is the only filter state: filterAktif() judges it, syaratIsi() turns it into an SQL
 * condition, and barisTanggalHTML() prints it on the page. Choosing an entry calls IsiLV1(), while
 * entering the combo rebuilds its entries through TampilkanKategori().
 */
#include "masterdata/AbAkunKontak.h"

#include "core/Global.h"
#include "core/Skema.h"
#include "core/Html.h"
#include "core/Tanggal.h"
#include "platform/Clock.h"
#include "masterdata/AbAkunKontakImport.h"
#include "masterdata/AbAkunKontakInput.h"
#include "platform/ui/RefillOnEntry.h"
#include "shell/Jendela.h"
#include "shell/DaftarModul.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
AturanDaftar aturanAkunKontak()
{
    AturanDaftar a;
    a.tabel = QStringLiteral("AkunKontak");
    a.modul = QStringLiteral("AkunKontak");
    a.judul = QStringLiteral("Akun Kontak");
    a.kolom = QStringList{QStringLiteral("Kode"),        QStringLiteral("Nama"),     QStringLiteral("Telpon"),
                          QStringLiteral("Alamat"),      QStringLiteral("Kategori"), QStringLiteral("SaldoPiutang"),
                          QStringLiteral("SaldoHutang"), QStringLiteral("Whatsapp")};
    a.lebar = {800, 2111, 2111, 2111, 2111, 2111, 2111, 2111, 2111};
    a.judulHTML = QStringLiteral("AKUNKontak");
    a.berkasHTML = QStringLiteral("AkunKontak.htm");
    return a;
}
}  // namespace

AbAkunKontak::AbAkunKontak(QWidget* parent) : LayarDaftar(aturanAkunKontak(), parent)
{
    lblKategori = new QLabel(QStringLiteral("Kategori"), this);
    lblKategori->setObjectName(QStringLiteral("lblKategori"));
    txtKategori = new QComboBox(this);
    txtKategori->setObjectName(QStringLiteral("txtKategori"));
    txtKategori->setEditable(true);
    txtKategori->setInsertPolicy(QComboBox::NoInsert);
    txtKategori->setMinimumWidth(200);
    // Set before Muat() so that the filter starts switched off and syaratIsi() adds no condition.
    txtKategori->setEditText(QStringLiteral("SEMUA"));
    platform::refillOnEntry(txtKategori, [this] { TampilkanKategori(); });

    auto* kotak = new QVBoxLayout();
    kotak->setSpacing(1);
    kotak->addWidget(lblKategori);
    kotak->addWidget(txtKategori);
    barisFilter()->addSpacing(12);
    barisFilter()->addLayout(kotak);

    // A choice in the drop-down refills; typing takes effect at the next fill.
    connect(txtKategori, &QComboBox::activated, this, [this](int) { IsiLV1(); });

    // Must follow the making of the combo, because syaratIsi() and filterAktif() use txtKategori
    // without a null check.
    Muat();
    txtKategori->setStyleSheet(QStringLiteral("QComboBox { background-color: %1; }").arg(warnaLayar().name()));
}

// " Semua " counts as no filter, but an emptied box does not: "" differs from "semua", so the list
// is then asked for contacts whose category equals the empty text.
bool AbAkunKontak::filterAktif() const
{
    return txtKategori->currentText().trimmed().compare(QStringLiteral("semua"), Qt::CaseInsensitive) != 0;
}

// The condition starts with AND, so it has to be attached to one that already stands. Its single
// "?" is matched by the single value appended to nilai; a further condition must add both in the
// same order. Binding the text lets a category hold a quote mark without breaking the SQL.
QString AbAkunKontak::syaratIsi(QVariantList& nilai) const
{
    if (!filterAktif())
        return {};
    nilai << txtKategori->currentText();
    return QStringLiteral(" AND %1 = ?").arg(kolomSyarat(QStringLiteral("Kategori")));
}

void AbAkunKontak::TampilkanKategori()
{
    QStringList daftar{QStringLiteral("SEMUA")};
    try {
        daftar += NilaiKolom(QStringLiteral("AkunKontak"), QStringLiteral("Kategori"));
    } catch (const db::Error&) {
        daftar = QStringList{QStringLiteral("SEMUA")};
    }
    txtKategori->clear();
    txtKategori->addItems(daftar);
    // Adding items to an emptied combo makes the first one current, so the text is set last.
    // Setting it from code does not emit activated, so the list itself is not refilled here.
    txtKategori->setEditText(QStringLiteral("SEMUA"));
}

QStringList AbAkunKontak::barisTanggalHTML() const
{
    // The category is free text, so it is escaped: "A & B" would otherwise put a bare "&" into the
    // page.
    return {HariTanggalJam(platform::now()) + QStringLiteral("   Kategori:") + EscapeHtml(txtKategori->currentText())};
}

// Only a non-empty code is loaded. If IsiData() answers false, no one else holds the dialog yet,
// so it is deleted before nullptr is returned.
QDialog* AbAkunKontak::BuatInput(const QString& kode)
{
    auto* dialog = new AbAkunKontakInput(this, !kode.isEmpty());
    if (!kode.isEmpty() && !dialog->IsiData(kode)) {
        delete dialog;
        return nullptr;
    }
    return dialog;
}

void AbAkunKontak::bukaImport() { jendela::bukaLayar<AbAkunKontakImport>(); }

void DaftarModulAkunKontak()
{
    // Its place on the ribbon and on the rights screen, fixed for the forms.
    DaftarModul({.nama = QStringLiteral("AkunKontak"),
                 .pita = ModulShell::Pita{QStringLiteral("1"), 30, 20},
                 .hak = ModulShell::Hak{0, 20},
                 .layar = Pembuat<AbAkunKontak>(),
                 // A register's dialog adds when made without a list.
                 .dialog = {&AbAkunKontakInput::staticMetaObject,
                            [] { return static_cast<QWidget*>(new AbAkunKontakInput(nullptr)); }}});
}
