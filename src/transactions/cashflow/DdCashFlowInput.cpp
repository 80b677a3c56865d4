/*
 * Builds the entry dialog for a manual journal row and turns its contents into print data. The
 * constructor makes the amount, choice and account name boxes and registers each under its column
 * name with the shared dialog, from which the Faktur, Tanggal, Keterangan and Operator fields
 * come. The column list from Isian then drives the checks, the edit order and the page, and
 * selesai ends the setup. Printing reads the boxes as they stand, not a stored row.
 */
#include "transactions/cashflow/DdCashFlowInput.h"
#include "core/Tanggal.h"

#include "platform/ui/CandyButton.h"
#include "transactions/cashflow/ModulCashFlow.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Name of a column's choice list: PihakKode gives CashFlowPihakKode. Registration and refill both
// build it here, so the two cannot drift apart.
QString daftar(const QString& kolom) { return QStringLiteral("CashFlow") + kolom; }

}  // namespace

// The order matters: the constructor passes this one list for the required fields, the edit order
// and the page alike.
const QStringList& DdCashFlowInput::Isian()
{
    static const QStringList kolom = {
        QStringLiteral("Faktur"),    QStringLiteral("Tanggal"),   QStringLiteral("Keterangan"),
        QStringLiteral("KasMasuk"),  QStringLiteral("KasKeluar"), QStringLiteral("PihakKode"),
        QStringLiteral("PihakNama"), QStringLiteral("Kategori"),  QStringLiteral("AkunKasKode"),
        QStringLiteral("AkunKasNama"), QStringLiteral("Arah"),    QStringLiteral("Operator")};
    return kolom;
}

DdCashFlowInput::DdCashFlowInput(QWidget* parent)
    : DialogTransaksi(ModulCashFlow(), QStringLiteral("DdCashFlowInput"), parent)
{
    txtKasMasuk = jumlah(QStringLiteral("KasMasuk"), UanglblKasMasuk);
    txtKasKeluar = jumlah(QStringLiteral("KasKeluar"), UanglblKasKeluar);
    txtPihakKode = pilihan(QStringLiteral("PihakKode"), CmdPihakKode);
    txtPihakNama = pilihan(QStringLiteral("PihakNama"), CmdPihakNama);
    txtKategori = pilihan(QStringLiteral("Kategori"), CmdKategori);
    txtAkunKasKode = pilihan(QStringLiteral("AkunKasKode"), CmdAkunKasKode);
    // The cash account's name is typed: nothing ties it to the register.
    txtAkunKasNama = new QLineEdit(this);
    txtAkunKasNama->setObjectName(QStringLiteral("txtAkunKasNama"));
    tambahIsian(QStringLiteral("AkunKasNama"), QStringLiteral("AkunKasNama"), txtAkunKasNama);
    txtArah = pilihan(QStringLiteral("Arah"), CmdArah);

    // Every field is required, both amounts and the operator box too (whose
    // text is not stored: the row keeps the logged-in user).
    aturPeriksa(Isian(), Isian());
    aturUrutanEdit(Isian());
    aturHalaman(Isian());
    // Comes last, after the fields and their rules are in place.
    selesai();
}

// Makes an amount box with a bold money label beside it, sharing the row's width equally. The
// label goes back through uang, so the call also fills the caller's member.
QLineEdit* DdCashFlowInput::jumlah(const QString& kolom, QLabel*& uang)
{
    auto* baris = new QWidget(this);
    auto* tata = new QHBoxLayout(baris);
    tata->setContentsMargins(0, 0, 0, 0);
    tata->setSpacing(6);
    auto* kotak = new QLineEdit(baris);
    kotak->setObjectName(QStringLiteral("txt") + kolom);
    uang = buatLabelUang(kotak, QStringLiteral("Uanglbl") + kolom);
    QFont tebal = uang->font();
    tebal.setBold(true);
    uang->setFont(tebal);
    tata->addWidget(kotak, 1);
    tata->addWidget(uang, 1);
    // Both are passed: kotak as the field itself, baris as the widget that holds it and its label.
    tambahIsian(kolom, kolom, kotak, baris);
    return kotak;
}

// Makes an editable choice box with its list button and hands the button back through tombol. For
// Kategori the objects are named txtKategori and CmdKategori, and the list is CashFlowKategori.
QComboBox* DdCashFlowInput::pilihan(const QString& kolom, platform::CandyButton*& tombol)
{
    auto* kotak = new QComboBox(this);
    kotak->setObjectName(QStringLiteral("txt") + kolom);
    // Editable at once: its text box then follows it in the Tab chain.
    kotak->setEditable(true);
    tombol = platform::namedButton(QStringLiteral("Cmd") + kolom, QString(), this);
    tambahIsianDaftar(kolom, kolom, kotak, tombol, daftar(kolom));
    return kotak;
}

// Each of these five refills one box from the same list name that pilihan registered it with.
void DdCashFlowInput::TampilkanPihakKode() { isiDaftar(txtPihakKode, daftar(QStringLiteral("PihakKode"))); }
void DdCashFlowInput::TampilkanPihakNama() { isiDaftar(txtPihakNama, daftar(QStringLiteral("PihakNama"))); }
void DdCashFlowInput::TampilkanKategori() { isiDaftar(txtKategori, daftar(QStringLiteral("Kategori"))); }
void DdCashFlowInput::TampilkanAkunKasKode() { isiDaftar(txtAkunKasKode, daftar(QStringLiteral("AkunKasKode"))); }
void DdCashFlowInput::TampilkanArah() { isiDaftar(txtArah, daftar(QStringLiteral("Arah"))); }

// Fills the narrow and the wide form on every call, whatever TxtCetak holds; that choice is just
// passed along in cetak.
DataCetak DdCashFlowInput::dataCetak() const
{
    DataCetak data;
    data.cetak = TxtCetak->currentText();
    data.fontSize = TxtFontSize->currentText();
    // Eleven of the twelve columns, in the order of Isian; Operator is not printed.
    const QVector<BarisCetak> isian = {
        BarisIsian(QStringLiteral("Faktur"), txtFaktur->text()),
        BarisIsian(QStringLiteral("Tanggal"), TanggalPendek(barisIsian().value(QStringLiteral("Tanggal")).toDateTime())),
        BarisIsian(QStringLiteral("Keterangan"), txtKeterangan->toPlainText()),
        BarisIsian(QStringLiteral("KasMasuk"), txtKasMasuk->text()),
        BarisIsian(QStringLiteral("KasKeluar"), txtKasKeluar->text()),
        BarisIsian(QStringLiteral("PihakKode"), txtPihakKode->currentText()),
        BarisIsian(QStringLiteral("PihakNama"), txtPihakNama->currentText()),
        BarisIsian(QStringLiteral("Kategori"), txtKategori->currentText()),
        BarisIsian(QStringLiteral("AkunKasKode"), txtAkunKasKode->currentText()),
        BarisIsian(QStringLiteral("AkunKasNama"), txtAkunKasNama->text()),
        BarisIsian(QStringLiteral("Arah"), txtArah->currentText()),
    };
    // The totals show the entry's own amounts (the old print showed 0).
    const QVector<BarisCetak> total = {BarisTotal(QStringLiteral("TotalKasMasuk"), txtKasMasuk->text()),
                                       BarisTotal(QStringLiteral("TotalKasKeluar"), txtKasKeluar->text())};

    // Narrow: the module word, the fields, one rule, the totals.
    data.kata = QStringLiteral("CashFlow");
    data.isian = isian;
    data.total = total;

    // Wide: the same lines under five blanks, with five rules before the
    // totals and one after them; no title rule and no print time.
    data.judul = QStringLiteral("     ");
    data.garisJudul = false;
    data.garisPenutup = false;
    data.waktuCetak = false;
    // Appending a vector adds its lines one by one: 1 heading, 11 fields, 5 rules, 2 totals and 1
    // closing rule make 20 lines.
    data.baris << BarisTeks(QStringLiteral("CashFlow")) << isian;
    for (int i = 0; i < 5; ++i)
        data.baris << BarisGaris();
    data.baris << total << BarisGaris();
    return data;
}
