/*
 * Extends InputMaster's code and name boxes with the other fields of a contact. The constructor
 * builds the boxes, adds them to the form and ties the category combo to its refill and its list
 * editor. For an edit, IsiData() copies the stored row into the boxes; nilaiKolom() later reads
 * them back as column and text pairs. The categories offered come from a table of their own, so a
 * contact may hold one that is not in the list.
 */
#include "masterdata/AbAkunKontakInput.h"

#include "core/Global.h"
#include "core/Skema.h"
#include "screens/DaftarKategori.h"
#include "platform/ui/RefillOnEntry.h"
#include "platform/ui/SideButton.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>

AbAkunKontakInput::AbAkunKontakInput(LayarDaftar* daftar, bool modeEdit, QWidget* parent)
    : InputMaster(QStringLiteral("AbAkunKontakInput"), QStringLiteral("AkunKontak"), QStringLiteral("AkunKontakKode"),
                  daftar, modeEdit, parent)
{
    auto kotak = [this](const char* nama) {
        auto* k = new QLineEdit(this);
        k->setObjectName(QString::fromLatin1(nama));
        return k;
    };
    TxtTelpon = kotak("TxtTelpon");
    TxtAlamat = new QPlainTextEdit(this);
    TxtAlamat->setObjectName(QStringLiteral("TxtAlamat"));
    // Without this, Tab would type a tab character into the address instead of moving to the next
    // box.
    TxtAlamat->setTabChangesFocus(true);
    const int baris = TxtAlamat->fontMetrics().lineSpacing();
    // Room for two lines of text plus 14 pixels: a line spacing of 16 gives 16 * 2 + 14 = 46.
    TxtAlamat->setFixedHeight(baris * 2 + 14);
    txtKategori = new QComboBox(this);
    txtKategori->setObjectName(QStringLiteral("txtKategori"));
    txtKategori->setEditable(true);
    // Pressing Enter on a new category keeps it as the text without adding it to the drop-down,
    // whose entries come from the table.
    txtKategori->setInsertPolicy(QComboBox::NoInsert);
    txtKategori->setEditText(QString());
    platform::refillOnEntry(txtKategori, [this] { TampilkanKategori(); });
    CmdKategori = new QToolButton(this);
    CmdKategori->setObjectName(QStringLiteral("CmdKategori"));
    CmdKategori->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    platform::makeSideButton(CmdKategori, platform::listEditorKey(), QStringLiteral("Buka daftar Kategori"), txtKategori);
    TxtSaldoPiutang = kotak("TxtSaldoPiutang");
    TxtSaldoHutang = kotak("TxtSaldoHutang");
    TxtWhatsapp = kotak("TxtWhatsapp");
    for (QLineEdit* k : {TxtSaldoPiutang, TxtSaldoHutang})
        k->setMaximumWidth(180);

    auto* barisKategori = new QHBoxLayout();
    barisKategori->setSpacing(4);
    barisKategori->addWidget(txtKategori, 1);
    barisKategori->addWidget(CmdKategori);

    isian()->addRow(QStringLiteral("Telpon"), TxtTelpon);
    isian()->addRow(QStringLiteral("Alamat"), TxtAlamat);
    isian()->addRow(QStringLiteral("Kategori"), barisKategori);
    isian()->addRow(QStringLiteral("SaldoPiutang"), TxtSaldoPiutang);
    isian()->addRow(QStringLiteral("SaldoHutang"), TxtSaldoHutang);
    isian()->addRow(QStringLiteral("Whatsapp"), TxtWhatsapp);
    // The column name is the same key under which nilaiKolom() returns this box's text, so the two
    // must be spelled alike.
    aturJumlah(QStringLiteral("SaldoPiutang"), TxtSaldoPiutang);
    aturJumlah(QStringLiteral("SaldoHutang"), TxtSaldoHutang);
    // Called once the rows and both amount boxes are in place; a new field belongs above it.
    selesai();

    connect(CmdKategori, &QToolButton::clicked, this, &AbAkunKontakInput::BukaKategori);
}

// False means either that no row has this code or that the query failed; the caller sees no
// difference.
bool AbAkunKontakInput::IsiData(const QString& kode)
{
    try {
        strSQL = QStringLiteral("SELECT Kode, Nama, Telpon, Alamat, Kategori, SaldoPiutang, SaldoHutang, Whatsapp "
                                "FROM AkunKontak WHERE Kode = ? LIMIT 1");
        const db::RecordSet rs = KoneksiDB.query(strSQL, {kode});
        if (rs.isEmpty())
            return false;
        kodeAwal_ = rs.text(0);
        catatDimuat(rs);
        // Each number is a position in the SELECT, so a column inserted there shifts the ones
        // after it. Positions 3 and 4 are left out because the address and the category are not
        // QLineEdit boxes and are filled separately below.
        const std::pair<int, QLineEdit*> isi[] = {{0, TxtKode},         {1, TxtNama},        {2, TxtTelpon},
                                                  {5, TxtSaldoPiutang}, {6, TxtSaldoHutang}, {7, TxtWhatsapp}};
        for (const auto& [i, kotak] : isi) {
            if (!rs.value(i).isNull())
                kotak->setText(rs.text(i));
        }
        if (!rs.value(3).isNull())
            TxtAlamat->setPlainText(rs.text(3));
        // An editable combo takes any text, so a stored category shows even while the drop-down is
        // still empty.
        if (!rs.value(4).isNull())
            txtKategori->setEditText(rs.text(4));
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

void AbAkunKontakInput::TampilkanKategori()
{
    // Kept aside because clearing and refilling the combo changes its text: with "Toko" entered
    // and "Agen" first in the list, the box would end up showing "Agen".
    const QString teks = txtKategori->currentText();
    QStringList daftar;
    try {
        strSQL = SqlNilaiBerbeda(QStringLiteral("AkunKontakKategori"), QStringLiteral("Kode"));
        // Rows go into daftar one by one, so those read before an error are still offered.
        KoneksiDB.forEach(strSQL, {}, [&](const QVariantList& r) { daftar << r.value(0).toString(); });
    } catch (const db::Error&) {
        // No category table yet: an empty list.
    }
    txtKategori->clear();
    txtKategori->addItems(daftar);
    txtKategori->setEditText(teks);
}

void AbAkunKontakInput::BukaKategori()
{
    auto* editor = new DaftarKategori(QStringLiteral("AbAkunKontakKategori"), QStringLiteral("AkunKontakKategori"));
    editor->tampilkan(this);
}

// The balances leave as typed text; no number is parsed here. The keys are the column names of
// AkunKontak, as in the SELECT of IsiData().
QVector<QPair<QString, QString>> AbAkunKontakInput::nilaiKolom() const
{
    return {{QStringLiteral("Kode"), TxtKode->text()},
            {QStringLiteral("Nama"), TxtNama->text()},
            {QStringLiteral("Telpon"), TxtTelpon->text()},
            {QStringLiteral("Alamat"), TxtAlamat->toPlainText()},
            {QStringLiteral("Kategori"), txtKategori->currentText()},
            {QStringLiteral("SaldoPiutang"), TxtSaldoPiutang->text()},
            {QStringLiteral("SaldoHutang"), TxtSaldoHutang->text()},
            {QStringLiteral("Whatsapp"), TxtWhatsapp->text()}};
}
