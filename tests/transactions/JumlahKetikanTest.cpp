// Amounts typed key by key into every entry dialog that takes one, and the
// balances a save moves, on the file and on the server: an amount a
// treasurer would read otherwise, or one a spreadsheet cannot hold whole, is
// refused with nothing stored; so is a save after which a balance would no
// longer fit.

#include "core/Global.h"
#include "masterdata/AaAkunKas.h"
#include "masterdata/AaAkunKasInput.h"
#include "masterdata/AbAkunKontak.h"
#include "masterdata/AbAkunKontakInput.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/ui/CandyButton.h"
#include "support/LayarUji.h"
#include "support/ModulTerdaftar.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"
#include "transactions/DialogTransaksiFixture.h"
#include "transactions/cashflow/DdCashFlowInput.h"
#include "transactions/disbursements/CePengeluaranKasInput.h"
#include "transactions/pattern/DialogTransaksi.h"
#include "transactions/payablepayments/ChBayarHutangInput.h"
#include "transactions/payables/CfHutangInput.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"
#include "transactions/receivablecollections/ChBayarPiutangInput.h"
#include "transactions/receivables/CgPiutangInput.h"
#include "transactions/transfers/CcMutasiKasInput.h"
#include "support/PrintTo.h"
#include "support/BukuContoh.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// Gives the first value of a query as text, so the checks compare the exact digits stored: "750.5"
// and "750.50" would count as different.
QString teks(const QString& sql, const QVariantList& nilai = {}) { return KoneksiDB.scalar(sql, nilai).toString(); }

// Two cash accounts, three contacts, and a payable and a receivable X-1 of
// Budi (C1) with 1,000,000 open; the clock at 5 March 2026 14:30.
class BukuMesin : public BukuMesinTest {
protected:
    // C1's two balances of 1,000,000 match the open amount of X-1, C2 starts from 0 and C3 from
    // NULL. The clock is held still, so a run does not depend on the day it is made.
    void isiBuku() override
    {
        platform::PrinterRecorder::clear();
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 12)));
        NamaUser = QStringLiteral("Kasir");
        isiDuaKas();
        KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, Alamat, Telpon, Kategori, SaldoHutang, SaldoPiutang) "
                       "VALUES ('C1', 'Budi', 'Jl. Mawar 1', '0812', 'Umum', '1000000', '1000000'), "
                       "('C2', 'Ani', 'Jl. Melati', '0813', 'Toko', '0', '0'), "
                       "('C3', 'Eka', 'Jl. Kenanga', '0814', 'Umum', NULL, NULL)");
        isiHutangX1("1000000", {{"AkunKontakAlamat", "Jl. Mawar 1"},
                                {"AkunKontakTelpon", "0812"},
                                {"AkunKasKode", "K1"},
                                {"AkunKasNama", "Kas Besar"},
                                {"Keterangan", "Pinjaman"}});
    }

    // The recorded messages are cleared just before the click, so what MessageScript::shown()
    // holds afterwards comes from this click alone. The checks for exactly one message, or for
    // none, rest on that.
    static void klik(QPushButton* tombol)
    {
        platform::MessageScript::clear();
        QTest::mouseClick(tombol, Qt::LeftButton);
    }
};

// ---------------------------------------------------------------- typed amounts

// An entry dialog open with every box filled but its amount box.
struct Terbuka {
    // QPointer turns null when the widget is destroyed by any route, so the caller can delete both
    // dialog and list screen without knowing whether one takes the other along.
    QPointer<QWidget> dialog;
    // The list screen it was opened from, if any.
    QPointer<QWidget> layar;
    // Plain pointers to widgets of the dialog: they, and the two functions below, are to be used
    // before the dialog is deleted.
    QLineEdit* kotak = nullptr;
    QPushButton* simpan = nullptr;
    // The amount as the saved entry stores it.
    std::function<QString()> tersimpan;
    // Whether the dialog says the entry was stored.
    std::function<bool()> tersimpanKata;
};

// One way into an amount box. A dialog is opened afresh for each typed amount, so a refused case
// leaves no text or focus behind for the next.
struct Entri {
    QString nama;
    // The column the amount box writes, as the messages name it.
    QString kolom;
    // `nomor` makes a code no earlier case used.
    std::function<Terbuka(int nomor)> buka;
};

// A transaction dialog in add mode: these boxes filled, in order; the
// amount box is the one bound to `kolom`.
Terbuka bukaTransaksi(DialogTransaksi* d, const QString& kolom, const QVector<QPair<QString, QString>>& isian)
{
    d->AturTambah();
    d->show();
    for (const auto& [k, isi] : isian) {
        QWidget* kotak = d->kotakKolom(k);
        // EXPECT, not ASSERT: gtest's ASSERT macros return without a value, so they cannot stand
        // in a function that returns a Terbuka. The null check below keeps a wrong column name
        // from crashing the run.
        EXPECT_NE(kotak, nullptr) << k.toStdString();
        if (kotak)
            aturKotak(kotak, isi);
    }
    Terbuka t;
    t.dialog = d;
    // Null when the column has no box or its box is not a line edit; the ASSERT_TRUE in the test
    // then stops before anything is typed.
    t.kotak = qobject_cast<QLineEdit*>(d->kotakKolom(kolom));
    EXPECT_NE(t.kotak, nullptr) << kolom.toStdString();
    t.simpan = d->CmdSimpan;
    const QString tabel = d->modul().tabel;
    // The entry number is read from the dialog when the function is called, not now, so the dialog
    // must still be alive and still show the number it saved. Column and table names go in as text
    // because SQL can bind values only.
    t.tersimpan = [d, tabel, kolom] {
        return teks(QStringLiteral("SELECT %1 FROM %2 WHERE Faktur = ?").arg(kolom, tabel), {d->txtFaktur->text()});
    };
    // A stored entry locks the dialog and offers its print.
    t.tersimpanKata = [d] { return !d->CmdSimpan->isEnabled() && d->CmdCetak->isEnabled(); };
    return t;
}

// A register dialog opened from its list screen with "Tambah".
template <class Layar, class Dialog>
Terbuka bukaRegister(const QString& tabel, const QString& kolom, QLineEdit* Dialog::*kotakJumlah, int nomor)
{
    // Nothing here deletes the list screen: it goes back to the caller in `layar`, to be deleted
    // after the case.
    auto* layar = new Layar();
    layar->resize(1100, 640);
    layar->show();
    // The list is awaited before "Tambah" is clicked, so the dialog opens over a list that has
    // finished filling.
    EXPECT_TRUE(tungguDaftarUtuh(layar));
    layar->CmdTambah->click();
    // The click has to return with the dialog still open, since the dialog is looked up only
    // afterwards.
    auto* d = jendelaTerbuka<Dialog>();
    EXPECT_NE(d, nullptr);
    Terbuka t;
    // The empty Terbuka has null pointers, which the caller's ASSERT_TRUE catches.
    if (!d)
        return t;
    const QString kode = QStringLiteral("B%1").arg(nomor);
    d->TxtKode->setText(kode);
    d->TxtNama->setText(QStringLiteral("Baru %1").arg(nomor));
    t.dialog = d;
    t.layar = layar;
    // The box comes in as a pointer to member, so one function serves both amount boxes of the
    // contact dialog as well as the single one of the cash account dialog.
    t.kotak = d->*kotakJumlah;
    t.simpan = d->CmdSimpan;
    t.tersimpan = [tabel, kolom, kode] {
        return teks(QStringLiteral("SELECT %1 FROM %2 WHERE Kode = ?").arg(kolom, tabel), {kode});
    };
    // The success text stands on the list screen, not in the dialog. The screen is new for each
    // call, so the text cannot be left over from an earlier case; the QPointer makes the answer
    // false should the screen be gone.
    QPointer<Layar> daftar(layar);
    t.tersimpanKata = [daftar] {
        return daftar && daftar->TxtInformasi->isVisible() && daftar->TxtInformasi->text() == "Sukses tambah data";
    };
    return t;
}

// The register boxes that take an amount, then every registered transaction
// module's entry dialog.
std::vector<Entri> semuaEntri()
{
    std::vector<Entri> entri = {
        {"cash account", "Saldo",
         [](int n) {
             return bukaRegister<AaAkunKas, AaAkunKasInput>("AkunKas", "Saldo", &AaAkunKasInput::TxtSaldo, n);
         }},
        {"contact receivable balance", "SaldoPiutang",
         [](int n) {
             return bukaRegister<AbAkunKontak, AbAkunKontakInput>("AkunKontak", "SaldoPiutang",
                                                                  &AbAkunKontakInput::TxtSaldoPiutang, n);
         }},
        {"contact payable balance", "SaldoHutang",
         [](int n) {
             return bukaRegister<AbAkunKontak, AbAkunKontakInput>("AkunKontak", "SaldoHutang",
                                                                  &AbAkunKontakInput::TxtSaldoHutang, n);
         }},
    };
    // Walks the registry instead of naming dialogs, so a newly registered module is tested without
    // a change here. It must have at least one amount column, as the first is taken, and sample
    // values from isianContoh() for its other boxes.
    for (const ModulTransaksiTerdaftar& m : modulTransaksiTerdaftar()) {
        const QString kolom = m.deskripsi->kolomJumlah.first();
        // The lambda copies `m` and `kolom`, as it runs long after this loop has ended. It ignores
        // the case number: a transaction is looked up by its own entry number, not by a code made
        // up here.
        entri.push_back({m.shell.nama, kolom, [m, kolom](int) {
                             return bukaTransaksi(buatSebagai<DialogTransaksi>(m.shell.dialog, m.shell.nama), kolom,
                                                  isianContoh(*m.deskripsi));
                         }});
    }
    return entri;
}

class JumlahKetikanTest : public BukuMesin {};

// Runs each test of the suite once for every engine KeduaMesin() gives, with NamaMesin naming the
// runs.
INSTANTIATE_TEST_SUITE_P(Mesin, JumlahKetikanTest, KeduaMesin(), NamaMesin);

TEST_P(JumlahKetikanTest, EveryEntryDialogRefusesAnAmbiguousOrUnstorableAmountAndStoresAPlainOne)
{
    struct Kasus {
        const char* ketik;
        const char* pesan;  // "%1" the column; empty: stored as `tersimpan`
        const char* tersimpan;
    };
    // Three refusals, each for its own reason. "750.000" has three decimals and could be a grouped
    // 750000; "123456789012345.6" has 15 + 1 = 16 digits; "12.34567" has only seven digits but
    // five of them after the point. The last two are stored, "750.50" without its trailing zero.
    const Kasus kasus[] = {
        {"750.000", "%1 \"750.000\" bisa dibaca 750 atau 750000: tulis 750000, atau desimal dengan 1, 2 atau 4 angka.",
         nullptr},
        {"123456789012345.6", "%1 paling banyak 15 angka (termasuk desimal), agar tersimpan utuh. Data tidak disimpan.",
         nullptr},
        {"12.34567", "%1 paling banyak 4 angka di belakang titik desimal. Data tidak disimpan.", nullptr},
        {"750000", "", "750000"},
        {"750.50", "", "750.5"},
    };
    // Counts on across the entries and is not restarted: the cash account takes B1 to B5, the
    // receivable balance B6 to B10, the payable balance B11 to B15. The last two write the same
    // table, where a restart would repeat codes.
    int nomor = 0;
    for (const Entri& e : semuaEntri()) {
        for (const Kasus& k : kasus) {
            SCOPED_TRACE(e.nama.toStdString() + " " + k.ketik);
            const Terbuka t = e.buka(++nomor);
            ASSERT_TRUE(t.dialog && t.kotak && t.simpan);
            // Taken once the dialog is open and filled, so a difference found later comes from the
            // typing and the save.
            const QString sebelum = isiBukuTeks();
            t.kotak->clear();
            QTest::keyClicks(t.kotak, QString::fromLatin1(k.ketik));
            // Typed keys pass through whatever input filter the box has. If it dropped one, the
            // save would be judging another amount than the case names, so the text is checked
            // first.
            ASSERT_EQ(t.kotak->text(), QString::fromLatin1(k.ketik));
            klik(t.simpan);
            // An empty message marks a case that must be stored.
            if (*k.pesan) {
                ASSERT_EQ(platform::MessageScript::shown().size(), 1);
                EXPECT_EQ(pesanTerakhir(), QString::fromUtf8(k.pesan).arg(e.kolom));
                EXPECT_EQ(isiBukuTeks(), sebelum) << "nothing is stored";
                EXPECT_FALSE(t.tersimpanKata());
                EXPECT_TRUE(t.dialog->isVisible());
                EXPECT_TRUE(t.simpan->isEnabled());
                // focusWidget() tells which child of the dialog holds its focus even when the
                // window is not the active one, so the check does not depend on the desktop the
                // test runs on.
                EXPECT_EQ(t.dialog->focusWidget(), t.kotak);
            } else {
                EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
                EXPECT_TRUE(t.tersimpanKata());
                EXPECT_EQ(t.tersimpan(), QString::fromLatin1(k.tersimpan));
                EXPECT_NE(isiBukuTeks(), sebelum);
            }
            // Deleted only after the checks, which still read from both. For a transaction entry
            // `layar` is null, and deleting null does nothing.
            delete t.dialog.data();
            delete t.layar.data();
        }
    }
    // Both payments of each debt were taken: 750000 + 750.5 of 1,000,000.
    for (const char* tabel : {"Hutang", "Piutang"}) {
        // The books are not reset between cases, so both accepted payments fall on the same X-1:
        // 1,000,000 - 750,750.5 leaves 249,249.5. A refused amount that had been booked after all
        // would show up here too.
        EXPECT_EQ(teks(QStringLiteral("SELECT Dibayar || '/' || Sisa FROM %1 WHERE Faktur = 'X-1'").arg(tabel)),
                  "750750.5/249249.5")
            << tabel;
    }
}

// ---------------------------------------------------------------- balances

class SaldoBaruTest : public BukuMesin {};

INSTANTIATE_TEST_SUITE_P(Mesin, SaldoBaruTest, KeduaMesin(), NamaMesin);

// Two endings for a refused balance. This one is for a whole part beyond fifteen digits, such as
// 1000000000000000; kDigit is for a whole part that fits but has too many digits once the decimals
// are counted, such as 999999999999998.5 with 15 + 1.
const QString kBesar = QStringLiteral(", terlalu besar: paling banyak 999,999,999,999,999. Data tidak disimpan.");
const QString kDigit =
    QStringLiteral(", lebih dari 15 angka (termasuk desimal) sehingga tidak tersimpan utuh. Data tidak disimpan.");

TEST_P(SaldoBaruTest, ASaveAfterWhichABalanceWouldNotFitIsRefusedAndNothingIsStored)
{
    struct Kasus {
        const char* nama;
        // The books before, as statements.
        QStringList awal;
        // A function rather than a dialog, so that each one is made only after its case has
        // prepared the books.
        std::function<DialogTransaksi*()> dialog;
        QVector<QPair<QString, QString>> isian;
        const char* jumlah;
        // The message; empty: stored, and `periksa` names what the books hold.
        QString pesan;
        QString periksa = {};
        QString harap = {};
    };
    // Shared by the receipts and the disbursements, which have the same boxes; `hutang` likewise
    // serves both the payable and the receivable, on K2.
    const QVector<QPair<QString, QString>> penerimaan = {{"Keterangan", "Uji"}, {"AkunKontakKode", "C2"},
                                                          {"AkunKasKode", "K1"}};
    const QVector<QPair<QString, QString>> hutang = {{"Keterangan", "Uji"}, {"AkunKontakKode", "C2"},
                                                      {"AkunKasKode", "K2"}};
    // The limit itself is allowed on both sides: -999999999999998 - 1 is stored, 999999999999999 +
    // 1 is not. Decimals use up the same fifteen digits: 99999999999.9999 has 11 + 4, so adding
    // 0.0001 gives 100000000000 and fits, while adding 1000000000 gives 100999999999.9999 with 12
    // + 4 and is refused. Lending 7 takes K2 from -999999999999999 to -1000000000000006.
    const Kasus kasus[] = {
        {"receipt over the largest balance",
         {"UPDATE AkunKas SET Saldo = '999999999999999' WHERE Kode = 'K1'"},
         [] { return new CdPenerimaanKasInput(); }, penerimaan, "1",
         "AkunKas dengan kode \"K1\": Saldo akan menjadi 1000000000000000" + kBesar},
        {"receipt to the last four decimals that still fit",
         {"UPDATE AkunKas SET Saldo = '99999999999.9999' WHERE Kode = 'K1'"},
         [] { return new CdPenerimaanKasInput(); }, penerimaan, "0.0001", {},
         "SELECT Saldo FROM AkunKas WHERE Kode = 'K1'", "100000000000"},
        {"receipt that would need sixteen digits",
         {"UPDATE AkunKas SET Saldo = '99999999999.9999' WHERE Kode = 'K1'"},
         [] { return new CdPenerimaanKasInput(); }, penerimaan, "1000000000",
         "AkunKas dengan kode \"K1\": Saldo akan menjadi 100999999999.9999" + kDigit},
        {"disbursement below the lowest balance",
         {"UPDATE AkunKas SET Saldo = '-999999999999999' WHERE Kode = 'K1'"},
         [] { return new CePengeluaranKasInput(); }, penerimaan, "0.5",
         "AkunKas dengan kode \"K1\": Saldo akan menjadi -999999999999999.5" + kDigit},
        {"disbursement to the lowest balance",
         {"UPDATE AkunKas SET Saldo = '-999999999999998' WHERE Kode = 'K1'"},
         [] { return new CePengeluaranKasInput(); }, penerimaan, "1", {},
         "SELECT Saldo FROM AkunKas WHERE Kode = 'K1'", "-999999999999999"},
        // The target is named, not the source that still fits.
        {"transfer into a full account",
         {"UPDATE AkunKas SET Saldo = '5' WHERE Kode = 'K1'",
          "UPDATE AkunKas SET Saldo = '999999999999999' WHERE Kode = 'K2'"},
         [] { return new CcMutasiKasInput(); },
         {{"Keterangan", "Pindah"}, {"AkunKasAsalKode", "K1"}, {"AkunKasTujuanKode", "K2"}}, "2",
         "AkunKasTujuan dengan kode \"K2\": Saldo akan menjadi 1000000000000001" + kBesar},
        {"payable over the contact's largest debt",
         {"UPDATE AkunKontak SET SaldoHutang = '999999999999999' WHERE Kode = 'C2'"},
         [] { return new CfHutangInput(); }, hutang, "3",
         "AkunKontak dengan kode \"C2\": SaldoHutang akan menjadi 1000000000000002" + kBesar},
        {"receivable whose cash account would go past the limit",
         {"UPDATE AkunKas SET Saldo = '-999999999999999' WHERE Kode = 'K2'"},
         [] { return new CgPiutangInput(); }, hutang, "7",
         "AkunKas dengan kode \"K2\": Saldo akan menjadi -1000000000000006" + kBesar},
        // The open amount of a debt is a balance too.
        {"payment that leaves an open amount of sixteen digits",
         {"UPDATE Hutang SET Jumlah = '999999999999999', Sisa = '999999999999999' WHERE Faktur = 'X-1'"},
         [] { return new ChBayarHutangInput(); },
         {{"HutangFaktur", "X-1"}, {"Keterangan", "Cicilan"}, {"AkunKasKode", "K1"}}, "0.5",
         "Hutang dengan faktur \"X-1\": Sisa akan menjadi 999999999999998.5" + kDigit},
        {"collection into a full account",
         {"UPDATE AkunKas SET Saldo = '999999999999999' WHERE Kode = 'K1'"},
         [] { return new ChBayarPiutangInput(); },
         {{"PiutangFaktur", "X-1"}, {"Keterangan", "Cicilan"}, {"AkunKasKode", "K1"}}, "10",
         "AkunKas dengan kode \"K1\": Saldo akan menjadi 1000000000000009" + kBesar},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        for (const QString& sql : k.awal)
            KoneksiDB.exec(sql);
        // Owned by the loop body, so the dialog is also destroyed when an ASSERT leaves the test
        // early.
        std::unique_ptr<DialogTransaksi> d(k.dialog());
        d->AturTambah();
        d->show();
        for (const auto& [kolom, isi] : k.isian)
            aturKotak(d->kotakKolom(kolom), isi);
        // Taken after the case's own statements, which would otherwise count as a change made by
        // the save.
        const QString sebelum = isiBukuTeks();
        QTest::keyClicks(d->txtJumlah, QString::fromLatin1(k.jumlah));
        klik(d->CmdSimpan);
        if (!k.pesan.isEmpty()) {
            ASSERT_EQ(platform::MessageScript::shown().size(), 1);
            EXPECT_EQ(pesanTerakhir(), k.pesan);
            EXPECT_EQ(isiBukuTeks(), sebelum);
            EXPECT_TRUE(d->CmdSimpan->isEnabled());
            // The message names an account or a debt, but the amount is what the user can correct,
            // so the focus goes there.
            EXPECT_EQ(d->focusWidget(), d->txtJumlah);
        } else {
            EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
            EXPECT_FALSE(d->CmdSimpan->isEnabled());
            EXPECT_EQ(teks(k.periksa), k.harap);
        }
        // The next case starts from the same books.
        KoneksiDB.exec("UPDATE AkunKas SET Saldo = '0'");
        KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = '0', SaldoPiutang = '0'");
    }
}

// An update moves the balances by the difference: what counts is where they
// end, not the step between taking the old row off and applying the new one.
TEST_P(SaldoBaruTest, AnUpdateIsCheckedOnTheBalancesItLeaves)
{
    // A known balance on K2 makes a wrong booking visible: the refused move of 8 to K2 would leave
    // 92 there instead of 100.
    KoneksiDB.exec("UPDATE AkunKas SET Saldo = '100' WHERE Kode = 'K2'");
    CePengeluaranKasInput baru;
    baru.AturTambah();
    baru.show();
    aturKotak(baru.kotakKolom("Keterangan"), "Uji");
    aturKotak(baru.kotakKolom("AkunKontakKode"), "C2");
    aturKotak(baru.kotakKolom("AkunKasKode"), "K1");
    QTest::keyClicks(baru.txtJumlah, "5");
    klik(baru.CmdSimpan);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    // Every case below edits this one entry, so its number is kept.
    const QString faktur = baru.txtFaktur->text();
    // Receipts since took K1 up to 999,999,999,999,997 with the 5 taken out:
    // without this disbursement it would stand over the limit.
    KoneksiDB.exec("UPDATE AkunKas SET Saldo = '999999999999997' WHERE Kode = 'K1'");

    struct Kasus {
        const char* nama;
        const char* jumlah;
        const char* kas;
        QString pesan;  // empty: stored
        const char* k1;
        const char* k2;
    };
    // The cases build on each other, so their order matters. The first gives back 5 and takes 8:
    // 999999999999997 + 5 - 8 = 999999999999994. From there, taking only 1 would end at
    // 999999999999994 + 8 - 1 = 1000000000000001, and moving the entry to K2 would hand K1 all 8
    // back, 1000000000000002; both are refused. Saving 8 again changes nothing.
    const Kasus kasus[] = {
        {"more taken out: over the limit only on the way", "8", "K1", {}, "999999999999994", "100"},
        {"less taken out", "1", "K1", "AkunKas dengan kode \"K1\": Saldo akan menjadi 1000000000000001" + kBesar,
         "999999999999994", "100"},
        {"taken out of another account", "8", "K2",
         "AkunKas dengan kode \"K1\": Saldo akan menjadi 1000000000000002" + kBesar, "999999999999994", "100"},
        {"the same amount again", "8", "K1", {}, "999999999999994", "100"},
        {"a balance over the limit left as it stands", "8", "K1", {}, "1000000000000005", "100"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        // The expected balance doubles as the mark of the last case. QByteArray compares the
        // characters; two plain char pointers would compare addresses.
        if (QByteArray(k.k1) == "1000000000000005") {
            // An old balance the save does not change is no business of it.
            KoneksiDB.exec("UPDATE AkunKas SET Saldo = '1000000000000005' WHERE Kode = 'K1'");
        }
        // A new dialog for each case, so AturEdit() loads the entry as the case before left it.
        CePengeluaranKasInput d;
        ASSERT_TRUE(d.AturEdit(faktur));
        d.show();
        aturKotak(d.kotakKolom("AkunKasKode"), k.kas);
        // Typed keys are inserted into what the box already holds, so it is emptied first.
        d.txtJumlah->clear();
        QTest::keyClicks(d.txtJumlah, k.jumlah);
        const QString sebelum = isiBukuTeks();
        klik(d.CmdSimpanEdit);
        if (k.pesan.isEmpty()) {
            EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
            EXPECT_EQ(teks("SELECT Jumlah FROM PengeluaranKas WHERE Faktur = ?", {faktur}), k.jumlah);
        } else {
            ASSERT_EQ(platform::MessageScript::shown().size(), 1);
            EXPECT_EQ(pesanTerakhir(), k.pesan);
            EXPECT_EQ(d.focusWidget(), d.txtJumlah);
            EXPECT_EQ(isiBukuTeks(), sebelum);
        }
        // Checked for refused cases as well, where both accounts must stand as the case before
        // left them.
        EXPECT_EQ(teks("SELECT Saldo FROM AkunKas WHERE Kode = 'K1'"), k.k1);
        EXPECT_EQ(teks("SELECT Saldo FROM AkunKas WHERE Kode = 'K2'"), k.k2);
    }
}

// A debt whose amount is raised keeps what has been paid: its open amount
// must fit as well.
TEST_P(SaldoBaruTest, ARaisedDebtWhoseOpenAmountWouldNotFitIsRefused)
{
    // With the cash accounts and C1's debt at 0, raising the debt from 10 adds at most
    // 999999999999989 to either, which fits. Only the open amount of X-1 is left to cause a
    // refusal.
    KoneksiDB.exec("UPDATE AkunKas SET Saldo = '0'");
    KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = '0' WHERE Kode = 'C1'");
    // The row agrees with itself: 10 - 0.5 paid = 9.5 open. The half paid is what later gives the
    // open amount its decimal.
    KoneksiDB.exec("UPDATE Hutang SET Jumlah = '10', Dibayar = '0.5', Sisa = '9.5', Status = 'Belum Lunas' "
                   "WHERE Faktur = 'X-1'");
    struct Kasus {
        const char* jumlah;
        QString pesan;
        const char* sisa;
    };
    // The typed amount fits in both cases. 999999999999999 - 0.5 = 999999999999998.5 needs sixteen
    // digits and is refused, leaving 9.5; 99999999999.9999 - 0.5 = 99999999999.4999 needs exactly
    // fifteen and is stored.
    const Kasus kasus[] = {
        {"999999999999999", "Hutang dengan faktur \"X-1\": Sisa akan menjadi 999999999999998.5" + kDigit, "9.5"},
        {"99999999999.9999", {}, "99999999999.4999"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.jumlah);
        CfHutangInput d;
        ASSERT_TRUE(d.AturEdit("X-1"));
        d.show();
        d.txtJumlah->clear();
        QTest::keyClicks(d.txtJumlah, k.jumlah);
        const QString sebelum = isiBukuTeks();
        klik(d.CmdSimpanEdit);
        if (k.pesan.isEmpty()) {
            EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
        } else {
            ASSERT_EQ(platform::MessageScript::shown().size(), 1);
            EXPECT_EQ(pesanTerakhir(), k.pesan);
            EXPECT_EQ(isiBukuTeks(), sebelum);
        }
        // Read from the table after either outcome: the old open amount after a refusal, the new
        // one after a save.
        EXPECT_EQ(teks("SELECT Sisa FROM Hutang WHERE Faktur = 'X-1'"), k.sisa);
    }
}

}  // namespace
