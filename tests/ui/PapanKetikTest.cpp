// Every entry dialog takes a whole new record from the keyboard alone, as a
// person types it: codes, Tab, texts with blanks, amounts, Tab to "Simpan"
// and Space or Enter. Each key goes where the focus is at that moment, so a
// Tab that lands on a wrong stop shows in what is stored. Tab passes over
// the small buttons beside the boxes and over the boxes a lookup filled; a
// code that finds nothing leaves those boxes to the person. Each small
// button's key does what its click does.
#include "SemuaLayar.h"

#include "core/Password.h"
#include "platform/Clock.h"
#include "masterdata/AaAkunKasInput.h"
#include "masterdata/AbAkunKontakInput.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/Shell.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/SideButton.h"
#include "screens/DaftarKategori.h"
#include "shell/AaUserInput.h"
#include "shell/TataLetakTetap.h"
#include "support/ModulTerdaftar.h"
#include "transactions/cashflow/DdCashFlowInput.h"
#include "transactions/disbursements/CePengeluaranKasInput.h"
#include "transactions/pattern/DialogTransaksi.h"
#include "transactions/pattern/FrameAkun.h"
#include "transactions/pattern/PickerTransaksi.h"
#include "transactions/payablepayments/ChBayarHutangInput.h"
#include "transactions/payables/CfHutangInput.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"
#include "transactions/receivablecollections/ChBayarPiutangInput.h"
#include "transactions/receivables/CgPiutangInput.h"
#include "transactions/transfers/CcMutasiKasInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <iostream>
#include <memory>

namespace {

// The stop that holds the focus, by its name: an editable combo's text box
// answers for its combo.
std::string fokus()
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_"))
            return w->objectName().toStdString();
    }
    return "(none)";
}

// Types `teks` key by key into whatever has the focus at each key: "\t" is
// Tab, "\n" is Enter, " " is a blank in a box and presses a focused button.
void ketik(const QString& teks)
{
    for (const QChar c : teks) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f) << "no focus before '" << QString(c).toStdString() << "' of " << teks.toStdString();
        if (c == '\t')
            QTest::keyClick(f, Qt::Key_Tab);
        else if (c == '\n')
            QTest::keyClick(f, Qt::Key_Return);
        else
            QTest::keyClicks(f, QString(c));
    }
}

// One stretch of typing and the stop it must end on.
struct Langkah {
    QString ketik;
    QString fokus;
};

// Types the stretches in order; stops at the first that ends elsewhere.
void jalankan(const QVector<Langkah>& langkah)
{
    for (const Langkah& l : langkah) {
        ketik(l.ketik);
        ASSERT_EQ(fokus(), l.fokus.toStdString()) << "after typing \"" << QString(l.ketik).replace('\t', "<Tab>").toStdString()
                                    << "\"";
    }
}

bool tampilkan(QWidget* d)
{
    d->show();
    d->activateWindow();
    return QTest::qWaitForWindowActive(d);
}

QString satu(const QString& sql, const QVariantList& nilai = {}) { return KoneksiDB.scalar(sql, nilai).toString(); }

class PapanKetikTest : public LayarUiTest {
protected:
    void SetUp() override
    {
        LayarUiTest::SetUp();
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K01', 'Kas Kecil', '100000')");
        KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, Alamat, Telpon, Kategori) VALUES "
                       "('C02', 'Siti Aminah', 'Jl. Kenanga 7', '0815', 'Anggota')");
    }
};

// The cash-account dialog: Tab after the code goes to the name, so the blank
// in "Kas Kecil" is a blank and "Auto" is never pressed.
TEST_F(PapanKetikTest, ACashAccountTypedWithTabsStoresWhatWasTyped)
{
    KoneksiDB.exec("DELETE FROM AkunKas WHERE Kode = 'K01'");
    auto d = std::make_unique<AaAkunKasInput>(nullptr, false);
    ASSERT_TRUE(tampilkan(d.get()));
    ASSERT_EQ(fokus(), "TxtKode");
    jalankan({{"K01\t", "TxtNama"}, {"Kas Kecil\t", "TxtSaldo"}, {"1500000\t", "CmdSimpan"}});
    ketik(" ");

    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
    EXPECT_EQ(satu("SELECT Nama || '|' || Saldo FROM AkunKas WHERE Kode = 'K01'"), "Kas Kecil|1500000");
    EXPECT_EQ(satu("SELECT count(*) FROM AkunKas WHERE Kode LIKE 'K01%'"), "1");
    // The code counter was never asked for a number.
    EXPECT_EQ(satu("SELECT count(*) FROM Pengaturan WHERE Kode = 'AkunKasKode'"), "0");
    EXPECT_FALSE(d->isVisible());
}

// The receipt: the contact's code finds Siti Aminah, Tab passes over her
// name, address, telephone and category, and the description and the amount
// go where they belong. The print, the journal row and the record page carry
// her own name.
TEST_F(PapanKetikTest, AReceiptTypedWithTabsKeepsTheContactsOwnName)
{
    CdPenerimaanKasInput d;
    d.AturTambah();
    const QString faktur = d.txtFaktur->text();
    ASSERT_TRUE(tampilkan(&d));
    ASSERT_EQ(fokus(), "TxtAkunKontakKode");
    jalankan({{"C02\t", "TxtAkunKasKode"},
              // The date follows the cash account; a Tab keeps today's.
              {"K01\t", "txtTanggal"},
              {"\t", "txtKeterangan"},
              {"Iuran anggota Desember\t", "txtJumlah"},
              {"250000\t", "txtOperator"},
              {"\t", "CmdSimpan"}});
    ketik("\n");

    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
    EXPECT_EQ(satu("SELECT AkunKontakKode || '|' || AkunKontakNama || '|' || AkunKontakAlamat || '|' || "
                   "AkunKontakTelpon || '|' || AkunKontakKategori || '|' || AkunKasKode || '|' || AkunKasNama || "
                   "'|' || Keterangan || '|' || Jumlah FROM PenerimaanKas WHERE Faktur = ?",
                   {faktur}),
              "C02|Siti Aminah|Jl. Kenanga 7|0815|Anggota|K01|Kas Kecil|Iuran anggota Desember|250000");
    EXPECT_EQ(satu("SELECT Saldo FROM AkunKas WHERE Kode = 'K01'"), "350000");
    EXPECT_EQ(satu("SELECT PihakKode || '|' || PihakNama || '|' || Keterangan || '|' || KasMasuk FROM CashFlow "
                   "WHERE Faktur = ?",
                   {faktur}),
              "C02|Siti Aminah|Iuran anggota Desember|250000");

    d.TxtCetak->setEditText("Kecil");
    QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
    ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
    const QStringList baris = platform::PrinterRecorder::documents()[0].lines();
    EXPECT_TRUE(baris.contains("Terima dari: C02  Siti Aminah")) << baris.join('|').toStdString();
    EXPECT_TRUE(baris.contains("Untuk: Iuran anggota Desember")) << baris.join('|').toStdString();

    QTest::mouseClick(d.CmdCetakHTML, Qt::LeftButton);
    ASSERT_EQ(platform::ShellRecorder::openedFiles().size(), 1);
    QFile f(platform::ShellRecorder::openedFiles().at(0));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString halaman = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(halaman.contains("<tr><td>AkunKontakNama</td><td>:</td><td>Siti Aminah</td></tr>"))
        << halaman.toStdString();
    EXPECT_TRUE(halaman.contains("<tr><td>AkunKontakAlamat</td><td>:</td><td>Jl. Kenanga 7</td></tr>"));
}

// A code that finds nothing leaves the contact's boxes to the person, in
// their place between the code and the cash account; so does a found code
// that a Backspace makes one that finds nothing. The save then refuses the
// code the register does not hold, and the focus goes back to it.
TEST_F(PapanKetikTest, ACodeThatFindsNothingLeavesTheContactsBoxesToThePersonAndTheSaveRefusesIt)
{
    CdPenerimaanKasInput d;
    d.AturTambah();
    const QString faktur = d.txtFaktur->text();
    ASSERT_TRUE(tampilkan(&d));
    ASSERT_EQ(fokus(), "TxtAkunKontakKode");

    // Found, then not any more: the emptied boxes take Tab again.
    ketik("C02");
    ASSERT_EQ(d.TxtAkunKontakNama->text(), "Siti Aminah");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_EQ(d.TxtAkunKontakNama->text(), "");
    ketik("\t");
    EXPECT_EQ(fokus(), "TxtAkunKontakNama");
    // Shift+Tab finds the code again, and a found code sends Shift+Tab from
    // the cash account straight back to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(fokus(), "TxtAkunKontakKode");
    // Tab selected the code: it is typed whole again.
    ketik("C02\t");
    ASSERT_EQ(fokus(), "TxtAkunKasKode");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(fokus(), "TxtAkunKontakKode");
    d.TxtAkunKontakKode->selectAll();

    jalankan({{"TAMU\t", "TxtAkunKontakNama"},
              {"Pak Joko Santoso\t", "TxtAkunKontakAlamat"},
              {"Jl. Kenanga 5\t", "TxtAkunKontakTelpon"},
              {"0817 555\t", "TxtAkunKontakKategori"},
              {"Tamu Umum\t", "TxtAkunKasKode"},
              {"K01\t\t", "txtKeterangan"},
              {"Sumbangan acara\t", "txtJumlah"},
              {"50000\t\t", "CmdSimpan"}});
    ketik(" ");

    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_EQ(platform::MessageScript::lastText(), "AkunKontak dengan kode \"TAMU\" tidak ada. Data tidak disimpan.");
    EXPECT_EQ(satu("SELECT count(*) FROM PenerimaanKas WHERE Faktur = ?", {faktur}), "0");
    EXPECT_EQ(satu("SELECT count(*) FROM CashFlow WHERE Faktur = ?", {faktur}), "0");
    EXPECT_EQ(fokus(), "TxtAkunKontakKode");
}

// --- every entry dialog by keyboard alone ---

struct Entri {
    const char* nama;
    // Makes the dialog as its list screen opens it for a new record (not shown).
    std::function<QWidget*()> buat;
    // Typed from where the focus starts; ends on the save button.
    QVector<Langkah> langkah;
    // Presses the save button: " " or "\n".
    const char* simpan;
    // One text of the stored record, and what it must be.
    const char* sql;
    const char* harap;
};

void PrintTo(const Entri& e, std::ostream* os) { *os << e.nama; }

template <class T>
std::function<QWidget*()> transaksiBaru()
{
    return [] {
        auto* d = new T();
        d->AturTambah();
        return static_cast<QWidget*>(d);
    };
}

const Entri kEntri[] = {
    {"CashAccount",
     [] { return static_cast<QWidget*>(new AaAkunKasInput(nullptr, false)); },
     {{"K05\t", "TxtNama"}, {"Kas Kecil Cabang\t", "TxtSaldo"}, {"1500000\t", "CmdSimpan"}},
     " ",
     "SELECT Nama || '|' || Saldo FROM AkunKas WHERE Kode = 'K05'",
     "Kas Kecil Cabang|1500000"},
    {"Contact",
     [] { return static_cast<QWidget*>(new AbAkunKontakInput(nullptr, false)); },
     {{"C05\t", "TxtNama"},
      {"Dewi Lestari\t", "TxtTelpon"},
      {"0812 3456\t", "TxtAlamat"},
      {"Jl. Kenanga 7 Blok B\t", "txtKategori"},
      {"Anggota Baru\t", "TxtSaldoPiutang"},
      {"25000\t", "TxtSaldoHutang"},
      {"0\t", "TxtWhatsapp"},
      {"0812 3456\t", "CmdSimpan"}},
     "\n",
     "SELECT Nama || '|' || Telpon || '|' || Alamat || '|' || Kategori || '|' || SaldoPiutang || '|' || "
     "SaldoHutang || '|' || Whatsapp FROM AkunKontak WHERE Kode = 'C05'",
     "Dewi Lestari|0812 3456|Jl. Kenanga 7 Blok B|Anggota Baru|25000|0|0812 3456"},
    {"Receipt",
     transaksiBaru<CdPenerimaanKasInput>(),
     {{"C02\t", "TxtAkunKasKode"},
      {"K01\t", "txtTanggal"},
      {"5/3/2026\t", "txtKeterangan"},
      {"Iuran anggota Desember\t", "txtJumlah"},
      {"250000\t", "txtOperator"},
      {"Shift Pagi\t", "CmdSimpan"}},
     " ",
     "SELECT AkunKontakNama || '|' || AkunKontakAlamat || '|' || AkunKasKode || '|' || Keterangan || '|' || "
     "Jumlah || '|' || Operator || '|' || Tanggal FROM PenerimaanKas WHERE Keterangan = 'Iuran anggota Desember'",
     "Siti Aminah|Jl. Kenanga 7|K01|Iuran anggota Desember|250000|Budi|2026-03-05 00:00:00"},
    {"Disbursement",
     transaksiBaru<CePengeluaranKasInput>(),
     {{"C02\t", "TxtAkunKasKode"},
      {"K01\t", "txtTanggal"},
      {"5/3/2026\t", "txtKeterangan"},
      {"Beli kertas HVS\t", "txtJumlah"},
      {"45000\t\t", "CmdSimpan"}},
     "\n",
     "SELECT AkunKontakNama || '|' || AkunKontakTelpon || '|' || AkunKasNama || '|' || Keterangan || '|' || "
     "Jumlah || '|' || Tanggal FROM PengeluaranKas WHERE Keterangan = 'Beli kertas HVS'",
     "Siti Aminah|0815|Kas Kecil|Beli kertas HVS|45000|2026-03-05 00:00:00"},
    {"Transfer",
     transaksiBaru<CcMutasiKasInput>(),
     {{"KAS-0001\t", "TxtAkunKasTujuanKode"},
      {"K01\t", "txtTanggal"},
      {"5/3/2026\t", "txtKeterangan"},
      {"Isi kas kecil\t", "txtJumlah"},
      {"200000\t", "CmdSimpan"}},
     " ",
     "SELECT AkunKasAsalNama || '|' || AkunKasTujuanNama || '|' || Keterangan || '|' || Jumlah || '|' || Tanggal FROM MutasiKas WHERE Keterangan = 'Isi kas kecil'",
     "Kas Besar|Kas Kecil|Isi kas kecil|200000|2026-03-05 00:00:00"},
    {"Payable",
     transaksiBaru<CfHutangInput>(),
     {{"C02\t", "TxtAkunKasKode"},
      {"K01\t", "txtTanggal"},
      {"5/3/2026\t", "txtKeterangan"},
      {"Beli beras 10 karung\t", "txtJumlah"},
      {"750000\t", "txtStatus"},
      {"\t\t", "CmdSimpan"}},
     "\n",
     "SELECT AkunKontakNama || '|' || AkunKontakAlamat || '|' || AkunKasKode || '|' || Keterangan || '|' || "
     "Jumlah || '|' || Tanggal FROM Hutang WHERE Keterangan = 'Beli beras 10 karung'",
     "Siti Aminah|Jl. Kenanga 7|K01|Beli beras 10 karung|750000|2026-03-05 00:00:00"},
    {"Receivable",
     transaksiBaru<CgPiutangInput>(),
     {{"C02\t", "TxtAkunKasKode"},
      {"K01\t", "txtTanggal"},
      {"5/3/2026\t", "txtKeterangan"},
      {"Pinjaman anggota\t", "txtJumlah"},
      {"30000\t", "CmdSimpan"}},
     " ",
     "SELECT AkunKontakNama || '|' || AkunKasKode || '|' || Keterangan || '|' || Jumlah || '|' || Tanggal FROM Piutang WHERE Keterangan = 'Pinjaman anggota'",
     "Siti Aminah|K01|Pinjaman anggota|30000|2026-03-05 00:00:00"},
    {"PayablePayment",
     transaksiBaru<ChBayarHutangInput>(),
     {{"HUT-1\t", "TxtAkunKasKode"},
      {"K01\t", "txtTanggal"},
      {"5/3/2026\t", "txtKeterangan"},
      {"Cicilan pertama\t", "txtJumlah"},
      {"400\t", "CmdSimpan"}},
     "\n",
     "SELECT HutangFaktur || '|' || AkunKontakNama || '|' || AkunKasKode || '|' || Keterangan || '|' || Jumlah "
     "|| '|' || Tanggal FROM BayarHutang WHERE Keterangan = 'Cicilan pertama'",
     "HUT-1|Siti Aminah|K01|Cicilan pertama|400|2026-03-05 00:00:00"},
    {"ReceivableCollection",
     transaksiBaru<ChBayarPiutangInput>(),
     {{"PIU-1\t", "TxtAkunKasKode"},
      {"K01\t", "txtTanggal"},
      {"5/3/2026\t", "txtKeterangan"},
      {"Angsuran Desember\t", "txtJumlah"},
      {"300\t", "CmdSimpan"}},
     " ",
     "SELECT PiutangFaktur || '|' || AkunKontakNama || '|' || AkunKasKode || '|' || Keterangan || '|' || Jumlah "
     "|| '|' || Tanggal FROM BayarPiutang WHERE Keterangan = 'Angsuran Desember'",
     "PIU-1|Siti Aminah|K01|Angsuran Desember|300|2026-03-05 00:00:00"},
    {"ManualJournalEntry",
     transaksiBaru<DdCashFlowInput>(),
     {{"Koreksi kas kecil\t", "txtKasMasuk"},
      {"5000\t", "txtKasKeluar"},
      {"0\t", "txtPihakKode"},
      {"P 01\t", "txtPihakNama"},
      {"PLN Persero\t", "txtKategori"},
      {"Lain lain\t", "txtAkunKasKode"},
      {"K01\t", "txtAkunKasNama"},
      {"Kas Kecil\t", "txtArah"},
      {"KasMasuk\t", "txtOperator"},
      {"Shift Pagi\t", "CmdSimpan"}},
     "\n",
     "SELECT Keterangan || '|' || KasMasuk || '|' || KasKeluar || '|' || PihakKode || '|' || PihakNama || '|' || "
     "Kategori || '|' || AkunKasKode || '|' || AkunKasNama || '|' || Arah FROM CashFlow WHERE Keterangan = 'Koreksi kas kecil'",
     "Koreksi kas kecil|5000|0|P 01|PLN Persero|Lain lain|K01|Kas Kecil|KasMasuk"},
    {"UserEditor",
     [] { return static_cast<QWidget*>(new AaUserInput(false)); },
     // Two rights ticked with Space, then Tab past the other rights boxes
     // (as many as the layout table holds) to "Simpan".
     {{"kasir dua\t", "TxtPassword"},
      {"rahasia 123\t", "AkunKas"},
      {" \t", "AkunKasA"},
      {" " + QString(tata_letak::jumlahKolomHak() - 1, '\t'), "CmdSimpan"}},
     " ",
     "SELECT Nama || '|' || AkunKas || '|' || AkunKasA || '|' || AkunKasB || '|' || Pengaturan FROM MasterUser "
     "WHERE Kode = 'kasir dua'",
     "kasir dua|1|1|0|0"},
};

class EntriTest : public PapanKetikTest, public ::testing::WithParamInterface<Entri> {
protected:
    void SetUp() override
    {
        PapanKetikTest::SetUp();
        // An open debt of each kind for the payments, owed by Siti Aminah.
        KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = '1000', SaldoPiutang = '1000' WHERE Kode = 'C02'");
        for (const char* jenis : {"Hutang", "Piutang"}) {
            KoneksiDB.exec(QStringLiteral("INSERT INTO %1 (Faktur, Tanggal, Keterangan, Jumlah, Dibayar, Sisa, Status, "
                                          "AkunKontakKode, AkunKontakNama) VALUES (?, '2026-03-01 00:00:00', 'Awal', "
                                          "'1000', '0', '1000', 'Belum Lunas', 'C02', 'Siti Aminah')")
                               .arg(jenis),
                           {jenis == QLatin1String("Hutang") ? "HUT-1" : "PIU-1"});
        }
    }
};

TEST_P(EntriTest, TakesAWholeNewRecordByKeyboardAlone)
{
    const Entri& e = GetParam();
    std::unique_ptr<QWidget> d(e.buat());
    ASSERT_TRUE(tampilkan(d.get()));
    jalankan(e.langkah);
    if (HasFatalFailure())
        return;
    ketik(QString::fromUtf8(e.simpan));
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
    EXPECT_EQ(satu(QString::fromUtf8(e.sql)), QString::fromUtf8(e.harap));
}

INSTANTIATE_TEST_SUITE_P(Semua, EntriTest, ::testing::ValuesIn(kEntri),
                         [](const ::testing::TestParamInfo<Entri>& i) { return std::string(i.param.nama); });

// After a save, "Baru" starts the next record where a freshly opened dialog
// starts one: the keys typed land in its first box, the number box holds a
// number of its own, and the date typed last stays (the clock has moved on
// to the next day meanwhile). Every registered entry dialog with a "Baru",
// made as its list screen makes it, typed twice by the keyboard alone; "Baru"
// is reached with Tab and pressed with Space.
TEST_F(PapanKetikTest, AfterSimpanAndBaruTheKeysStartTheNextRecordInTheFirstBox)
{
    // The keyboard entry of each dialog class, by the class its maker makes.
    QHash<QString, const Entri*> entri;
    for (const Entri& e : kEntri) {
        std::unique_ptr<QWidget> w(e.buat());
        entri.insert(QString::fromLatin1(w->metaObject()->className()), &e);
    }
    QHash<QString, QString> fokusAwal;
    for (const Layar& l : semuaLayar()) {
        if (l.jenis == JenisLayar::Dialog)
            fokusAwal.insert(l.nama, l.fokusAwal);
    }
    QStringList diuji;
    for (const ModulShell& m : modulTerdaftar()) {
        if (!m.dialog || !deskripsiTransaksi(m.nama))
            continue;
        const QString kelas = namaKelas(m.dialog);
        SCOPED_TRACE(kelas.toStdString());
        platform::MessageScript::clear();
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 9), QTime(9, 0)));
        std::unique_ptr<DialogTransaksi> d(buatSebagai<DialogTransaksi>(m.dialog, m.nama));
        d->AturTambah();
        ASSERT_TRUE(tampilkan(d.get()));
        // A payment is made once per debt: its dialog has no "Baru".
        if (!d->CmdBaru->isVisible())
            continue;
        diuji << kelas;
        const Entri* e = entri.value(kelas);
        ASSERT_TRUE(e) << "no keyboard entry stated for " << kelas.toStdString();
        const QString sql = QStringLiteral("SELECT count(*) FROM (%1) AS t").arg(QString::fromUtf8(e->sql));

        jalankan(e->langkah);
        ASSERT_FALSE(HasFatalFailure());
        ketik(QString::fromUtf8(e->simpan));
        ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
        ASSERT_EQ(satu(sql), "1");
        const QString nomor = d->txtFaktur->text();
        const QDate tanggal = d->txtTanggal->date();
        const QString tanggalTampil = d->InfotxtTanggal->text();

        platform::setNowForTesting(QDateTime(QDate(2026, 3, 10), QTime(8, 0)));
        for (int i = 0; i < 40 && fokus() != "CmdBaru"; ++i)
            ketik("\t");
        ASSERT_EQ(fokus(), "CmdBaru");
        ketik(" ");

        EXPECT_EQ(fokus(), fokusAwal.value(kelas).toStdString());
        EXPECT_EQ(d->txtTanggal->date(), tanggal);
        EXPECT_EQ(d->InfotxtTanggal->text(), tanggalTampil);
        EXPECT_FALSE(d->txtFaktur->text().isEmpty());
        EXPECT_NE(d->txtFaktur->text(), nomor);
        EXPECT_TRUE(d->CmdSimpan->isEnabled());

        // The next record, typed as the first was, is stored beside it.
        jalankan(e->langkah);
        ASSERT_FALSE(HasFatalFailure());
        ketik(QString::fromUtf8(e->simpan));
        EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
        EXPECT_EQ(satu(sql), "2");
    }
    EXPECT_FALSE(diuji.isEmpty());
    std::cout << "\"Baru\" tried on " << diuji.join(", ").toStdString() << "\n";
}

// The user editor's password is kept as a hash of what was typed, blank and all.
TEST_F(PapanKetikTest, AUserTypedByKeyboardLogsInWithThePasswordTyped)
{
    std::unique_ptr<QWidget> d(new AaUserInput(false));
    ASSERT_TRUE(tampilkan(d.get()));
    ketik("kasir dua\trahasia 123");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // Back over the name round to the command row, then to "Simpan".
    ASSERT_EQ(fokus(), "CmdKeluar");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(fokus(), "CmdSimpan");
    ketik(" ");
    EXPECT_TRUE(CocokPassword("rahasia 123", satu("SELECT Password FROM MasterUser WHERE Kode = 'kasir dua'")));
}

// --- the small buttons' keys ---

struct Tombol {
    const char* nama;
    std::function<QWidget*()> buat;
    // Done before the press, to give it something to step back from.
    std::function<void(QWidget*)> siapkan;
    const char* kotak;    // where the focus is for the key
    const char* tombol;
    QKeySequence kunci;
    // What the press did, read afterwards.
    std::function<QString(QWidget*)> akibat;
    const char* harap;
};

void PrintTo(const Tombol& t, std::ostream* os) { *os << t.nama; }

template <class T>
T* sebagai(QWidget* w)
{
    return static_cast<T*>(w);
}

// The picker a press opened: its title (the table listed) and mode.
QString pickerTerbuka(QWidget* w)
{
    PickerTransaksi* p = sebagai<DialogTransaksi>(w)->picker();
    if (!p || !p->isVisible())
        return "no picker";
    return p->windowTitle() + " " + p->strAbjad + (p->isActiveWindow() ? " active" : "");
}

// The lookup-list editor a press opened, by its table.
QString editorTerbuka(QWidget* w)
{
    DaftarKategori* e = sebagai<DialogTransaksi>(w)->editorDaftar();
    return e && e->isVisible() ? e->tabel() : QStringLiteral("no editor");
}

QString nomorAkhir(QWidget* w) { return sebagai<DialogTransaksi>(w)->txtFaktur->text().right(4); }

void ketikAwalan(QWidget* w)
{
    // The code's prefix is taken from what is typed.
    sebagai<InputMaster>(w)->TxtKode->setText("KAS");
}

const Tombol kTombol[] = {
    {"CashAccountAuto", [] { return static_cast<QWidget*>(new AaAkunKasInput(nullptr, false)); }, ketikAwalan,
     "TxtKode", "CmdAutoPlus", platform::nextNumberKey(),
     [](QWidget* w) { return sebagai<InputMaster>(w)->TxtKode->text(); }, "KAS0001"},
    {"CashAccountBack", [] { return static_cast<QWidget*>(new AaAkunKasInput(nullptr, false)); },
     [](QWidget* w) {
         ketikAwalan(w);
         sebagai<InputMaster>(w)->AutoPlus();
         sebagai<InputMaster>(w)->AutoPlus();
     },
     "TxtNama", "CmdAutoMin", platform::previousNumberKey(),
     [](QWidget* w) { return sebagai<InputMaster>(w)->TxtKode->text(); }, "KAS0001"},
    {"ContactAuto", [] { return static_cast<QWidget*>(new AbAkunKontakInput(nullptr, false)); }, ketikAwalan,
     "TxtKode", "CmdAutoPlus", platform::nextNumberKey(),
     [](QWidget* w) { return sebagai<InputMaster>(w)->TxtKode->text(); }, "KAS0001"},
    {"ContactCategoryList", [] { return static_cast<QWidget*>(new AbAkunKontakInput(nullptr, false)); }, {},
     "txtKategori", "CmdKategori", platform::listEditorKey(),
     [](QWidget*) {
         auto* e = jendelaTerbuka<DaftarKategori>();
         return e ? e->objectName() + " " + e->tabel() : QStringLiteral("no editor");
     },
     "AbAkunKontakKategori AkunKontakKategori"},
    // The date box's own arrows step the date; Ctrl+Up there is still "Auto".
    {"ReceiptAuto", transaksiBaru<CdPenerimaanKasInput>(), {}, "txtTanggal", "CmdAutoPlus", platform::nextNumberKey(),
     [](QWidget* w) {
         const bool hariIni = sebagai<DialogTransaksi>(w)->txtTanggal->date() == platform::today();
         return nomorAkhir(w) + (hariIni ? " today" : " another day");
     },
     "0002 today"},
    {"ReceiptBack", transaksiBaru<CdPenerimaanKasInput>(), [](QWidget* w) { sebagai<DialogTransaksi>(w)->AturFaktur(); },
     "txtKeterangan", "CmdAutoMin", platform::previousNumberKey(), nomorAkhir, "0001"},
    {"ReceiptContactPicker", transaksiBaru<CdPenerimaanKasInput>(), {}, "TxtAkunKontakKode", "CmdAkunKontakCari",
     platform::pickerKey(), pickerTerbuka, "AkunKontak o active"},
    {"ReceiptCashPicker", transaksiBaru<CdPenerimaanKasInput>(), {}, "TxtAkunKasKode", "CmdAkunKasCari",
     platform::pickerKey(), pickerTerbuka, "AkunKas p active"},
    {"ReceiptOperatorList", transaksiBaru<CdPenerimaanKasInput>(), {}, "txtOperator", "CmdOperator",
     platform::listEditorKey(), editorTerbuka, "PenerimaanKasOperator"},
    {"DisbursementContactPicker", transaksiBaru<CePengeluaranKasInput>(), {}, "TxtAkunKontakKode",
     "CmdAkunKontakCari", platform::pickerKey(), pickerTerbuka, "AkunKontak o active"},
    {"TransferSourcePicker", transaksiBaru<CcMutasiKasInput>(), {}, "TxtAkunKasAsalKode", "CmdAkunKasAsalCari",
     platform::pickerKey(), pickerTerbuka, "AkunKas o active"},
    {"TransferTargetPicker", transaksiBaru<CcMutasiKasInput>(), {}, "TxtAkunKasTujuanKode", "CmdAkunKasTujuanCari",
     platform::pickerKey(), pickerTerbuka, "AkunKas p active"},
    {"PayableStatusList", transaksiBaru<CfHutangInput>(), {}, "txtStatus", "CmdStatus", platform::listEditorKey(),
     editorTerbuka, "HutangStatus"},
    {"PayableCashPicker", transaksiBaru<CfHutangInput>(), {}, "TxtAkunKasKode", "CmdAkunKasCari",
     platform::pickerKey(), pickerTerbuka, "AkunKas p active"},
    {"ReceivableContactPicker", transaksiBaru<CgPiutangInput>(), {}, "TxtAkunKontakKode", "CmdAkunKontakCari",
     platform::pickerKey(), pickerTerbuka, "AkunKontak o active"},
    {"PayablePaymentDebtPicker", transaksiBaru<ChBayarHutangInput>(), {}, "TxtHutangFaktur", "CmdHutangCari",
     platform::pickerKey(), pickerTerbuka, "Hutang p active"},
    {"PayablePaymentCashPicker", transaksiBaru<ChBayarHutangInput>(), {}, "TxtAkunKasKode", "CmdAkunKasCari",
     platform::pickerKey(), pickerTerbuka, "AkunKas q active"},
    {"CollectionDebtPicker", transaksiBaru<ChBayarPiutangInput>(), {}, "TxtPiutangFaktur", "CmdPiutangCari",
     platform::pickerKey(), pickerTerbuka, "Piutang p active"},
    {"JournalPartyCodeList", transaksiBaru<DdCashFlowInput>(), {}, "txtPihakKode", "CmdPihakKode",
     platform::listEditorKey(), editorTerbuka, "CashFlowPihakKode"},
    {"JournalPartyNameList", transaksiBaru<DdCashFlowInput>(), {}, "txtPihakNama", "CmdPihakNama",
     platform::listEditorKey(), editorTerbuka, "CashFlowPihakNama"},
    {"JournalCategoryList", transaksiBaru<DdCashFlowInput>(), {}, "txtKategori", "CmdKategori",
     platform::listEditorKey(), editorTerbuka, "CashFlowKategori"},
    {"JournalCashCodeList", transaksiBaru<DdCashFlowInput>(), {}, "txtAkunKasKode", "CmdAkunKasKode",
     platform::listEditorKey(), editorTerbuka, "CashFlowAkunKasKode"},
    {"JournalDirectionList", transaksiBaru<DdCashFlowInput>(), {}, "txtArah", "CmdArah", platform::listEditorKey(),
     editorTerbuka, "CashFlowArah"},
};

// Each case runs twice, each time on a fresh database: pressed by its key,
// and clicked.
class TombolTest : public LayarUiTest, public ::testing::WithParamInterface<std::tuple<Tombol, bool>> {};

TEST_P(TombolTest, TheKeyOfASmallButtonDoesWhatItsClickDoes)
{
    const auto& [t, denganKunci] = GetParam();
    std::unique_ptr<QWidget> d(t.buat());
    ASSERT_TRUE(tampilkan(d.get()));
    if (t.siapkan)
        t.siapkan(d.get());
    auto* tombol = d->findChild<QAbstractButton*>(t.tombol);
    auto* kotak = d->findChild<QWidget*>(t.kotak);
    ASSERT_TRUE(tombol && kotak);
    EXPECT_FALSE(tombol->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(tombol->toolTip().endsWith(" (" + t.kunci.toString(QKeySequence::NativeText) + ")"))
        << tombol->toolTip().toStdString();

    kotak->setFocus();
    if (denganKunci)
        QTest::keySequence(QApplication::focusWidget(), t.kunci);
    else
        QTest::mouseClick(tombol, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(t.akibat(d.get()), QString::fromUtf8(t.harap));
}

INSTANTIATE_TEST_SUITE_P(Semua, TombolTest, ::testing::Combine(::testing::ValuesIn(kTombol), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Tombol, bool>>& i) {
                             return std::string(std::get<0>(i.param).nama) +
                                    (std::get<1>(i.param) ? "_Key" : "_Click");
                         });

// A key does nothing a click could not: the payment's contact follows the
// debt and has no picker, and an opened row's number cannot be redrawn.
TEST_F(PapanKetikTest, AKeyPressesNoButtonThatIsHiddenOrLocked)
{
    ChBayarHutangInput bayar;
    bayar.AturTambah();
    ASSERT_TRUE(tampilkan(&bayar));
    bayar.TxtAkunKontakKode->setFocus();
    QTest::keySequence(QApplication::focusWidget(), platform::pickerKey());
    EXPECT_FALSE(bayar.picker());

    KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Tanggal, Keterangan, Jumlah, AkunKontakKode, AkunKasKode) "
                   "VALUES ('PEN-2', '2026-03-01 00:00:00', 'Iuran', '1000', 'C02', 'K01')");
    CdPenerimaanKasInput d;
    ASSERT_TRUE(d.AturEdit("PEN-2"));
    ASSERT_TRUE(tampilkan(&d));
    d.txtKeterangan->setFocus();
    QTest::keySequence(QApplication::focusWidget(), platform::nextNumberKey());
    EXPECT_EQ(d.txtFaktur->text(), "PEN-2");
    EXPECT_EQ(satu("SELECT count(*) FROM Pengaturan WHERE Kode = 'PenerimaanKasFaktur'"), "0");
}

}  // namespace
