/*
 * Tests the debt list window against a database with a fixed clock: what it lists, filters, totals
 * and exports, which commands a user sees, and how it hands over to its dialogs. The tests that
 * need debts insert them with simpan() before buka() builds the window, because the list is filled
 * on opening. They then drive the real widgets and read the result back through kolom() and
 * totals(). Files opened, workbooks and message boxes are read from recorders instead of the
 * screen. User and header values are globals, so a test sets them before the step that reads them.
 */
#include "core/Global.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "platform/Workbook.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "shell/DaftarModul.h"
#include "shell/Jendela.h"
#include "support/ProgramTest.h"
#include "transactions/payables/CfHutang.h"
#include "transactions/payables/CfHutangInput.h"
#include "transactions/payables/DaftarHutang.h"
#include "transactions/payablepayments/ChBayarHutangInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

using platform::MsgAnswer;

class CfHutangTest : public ProgramTest {
protected:
    // The pinned time decides more than the date range: the print line of the HTML page and the
    // generated number HUT-202603151030-0001 are derived from it too. Changing it means changing
    // those expected texts.
    void SetUp() override
    {
        ProgramTest::SetUp();
        // A Sunday: the list opens on 13-02-2026 .. 15-03-2026.
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
        buatDatabase();
    }

    // One debt row as text, with defaults that put it inside the opening date range and leave it
    // fully unpaid. The amounts are independent fields, so setting jumlah alone leaves sisa at
    // 1000; hutang() keeps the three in step.
    struct Hutang {
        QString faktur;
        QString tanggal = QStringLiteral("2026-03-01 00:00:00");
        QString jumlah = QStringLiteral("1000");
        QString dibayar = QStringLiteral("0");
        QString sisa = QStringLiteral("1000");
        QString status = QStringLiteral("Belum Dibayar");
        QString operatorNama = QStringLiteral("kasir1");
        QString keterangan = QStringLiteral("Pinjaman");
        QString kontak = QStringLiteral("C1");
        QString kas = QStringLiteral("K1");
    };
    // Values are bound, so a name such as O'Neil is stored unchanged. The list must follow the
    // order of the placeholders, which is not the order of the struct fields. The contact's name
    // and both balances are constants, and the contact's address and phone are left out; the
    // workbook test relies on the 50 and on the missing address.
    static void simpan(const Hutang& h)
    {
        KoneksiDB.exec("INSERT INTO Hutang (AkunKontakKode, AkunKontakNama, AkunKontakSaldoHutang, AkunKasKode, "
                       "AkunKasNama, AkunKasSaldo, Faktur, Tanggal, Keterangan, Jumlah, Dibayar, Sisa, Status, "
                       "Operator) VALUES (?, 'Toko', '50', ?, 'Kas', '100', ?, ?, ?, ?, ?, ?, ?, ?)",
                       {h.kontak, h.kas, h.faktur, h.tanggal, h.keterangan, h.jumlah, h.dibayar, h.sisa, h.status,
                        h.operatorNama});
    }
    // Derives the open amount but not the status, so the caller has to pass a status that fits the
    // amounts.
    static Hutang hutang(const QString& faktur, const QString& jumlah, const QString& dibayar,
                         const QString& status = QStringLiteral("Belum Lunas"))
    {
        Hutang h;
        h.faktur = faktur;
        h.jumlah = jumlah;
        h.dibayar = dibayar;
        // QString::number keeps six significant digits by default: 2000.5 stays "2000.5", but
        // 1234567 would become "1.23457e+06". Keep test amounts short.
        h.sisa = QString::number(jumlah.toDouble() - dibayar.toDouble());
        h.status = status;
        return h;
    }

    // The window is sized but not shown here. The tests therefore ask isHidden(), which reports an
    // explicit hide, and not isVisible(), which is false for a child of an unshown window.
    static CfHutang* buka()
    {
        auto* l = new CfHutang();
        l->resize(1400, 800);
        return l;
    }
    // Reads one zero-based column from top to bottom, so comparing the result checks the number of
    // rows and their order as well as the texts.
    static QStringList kolom(const CfHutang* l, int c)
    {
        QStringList hasil;
        for (int r = 0; r < l->LV1->rowCount(); ++r)
            hasil << l->LV1->text(r, c);
        return hasil;
    }
    // The order is amount, paid, open, as in the labels l0 to l2.
    static QStringList totals(const CfHutang* l)
    {
        return {l->total0->text(), l->total1->text(), l->total2->text()};
    }
    // Imitates a user's choice. The focus event comes first because the combo loads its values on
    // focus; without it findText() could return -1. A failed ASSERT leaves only this helper, and
    // the calling test goes on.
    static void pilih(QComboBox* combo, const QString& teks)
    {
        QFocusEvent masuk(QEvent::FocusIn);
        QApplication::sendEvent(combo, &masuk);
        const int i = combo->findText(teks);
        ASSERT_GE(i, 0) << teks.toStdString();
        combo->setCurrentIndex(i);
        // setCurrentIndex() does not emit activated(), which Qt keeps for user actions, so it is
        // emitted by hand.
        Q_EMIT combo->activated(i);
    }
};

TEST_F(CfHutangTest, ListsTheLastThirtyDaysWithPaidOpenAndStatusAndThreeTotals)
{
    // Inserted as 3, 1, 2 with the same date, so the expected order can only come from sorting by
    // number.
    simpan(hutang("HUT-3", "3000", "1000"));
    // The halves in this row and the next exercise the running rounding. Paid goes 0, then 2000.5
    // to 2000, then 3000; open goes 1000.5 to 1000, stays there, then reaches 3000.
    simpan(hutang("HUT-1", "1000.5", "0", "Belum Dibayar"));
    simpan(hutang("HUT-2", "2000.5", "2000.5", "Lunas"));
    Hutang lama = hutang("HUT-0", "7", "0");
    lama.tanggal = "2026-02-12 23:59:59";  // 31 days ago
    simpan(lama);
    // Its date lies inside the range, so only the empty number can keep this row out.
    Hutang tanpaNomor = hutang("", "9", "0");
    simpan(tanpaNomor);

    CfHutang* l = buka();
    EXPECT_EQ(l->TxtJudul->text(), "Hutang");
    EXPECT_EQ(l->CmdTambah->text(), "Input Transaksi Hutang Baru");
    QStringList kepala;
    for (int c = 0; c < l->LV1->columnCount(); ++c)
        kepala << l->LV1->headerText(c);
    EXPECT_EQ(kepala, (QStringList{"No", "Faktur", "Tanggal", "Keterangan", "Jumlah", "Dibayar", "Sisa", "Status",
                                   "Operator"}));
    EXPECT_EQ(kolom(l, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(kolom(l, 1), (QStringList{"HUT-1", "HUT-2", "HUT-3"}));
    EXPECT_EQ(kolom(l, 2), (QStringList{"3/1/2026", "3/1/2026", "3/1/2026"}));
    EXPECT_EQ(kolom(l, 5), (QStringList{"0", "2000.5", "1000"}));
    EXPECT_EQ(kolom(l, 7), (QStringList{"Belum Dibayar", "Lunas", "Belum Lunas"}));
    EXPECT_EQ((QStringList{l->l0->text(), l->l1->text(), l->l2->text()}),
              (QStringList{"TotalJumlah", "TotalDibayar", "TotalSisa"}));
    // Each addition is rounded, a half to the even neighbour: 1000.5 -> 1000,
    // 3000.5 -> 3000, 6000.
    EXPECT_EQ(totals(l), (QStringList{"6,000", "3,000", "3,000"}));
    for (QComboBox* c : {l->TxtAkunKontakKode, l->TxtAkunKasKode, l->txtDibayar, l->txtStatus, l->txtOperator})
        EXPECT_EQ(c->currentText(), "SEMUA") << c->objectName().toStdString();

    // Nothing listed: zero totals.
    l->TxtTanggal1->setDate(QDate(2026, 3, 20));
    // Changing the start date refills the list without "Refresh". 20 March is later than the end
    // date of 15 March, so no row fits.
    EXPECT_EQ(l->LV1->rowCount(), 0);
    EXPECT_EQ(totals(l), (QStringList{"0", "0", "0"}));
}

TEST_F(CfHutangTest, EveryFilterComboLimitsTheListByItsColumn)
{
    // The amounts double from row to row, so each combination of rows has its own sum: 1,000 can
    // only be 200 + 800, and 1,200 only 400 + 800.
    Hutang a = hutang("HUT-1", "100", "0", "Belum Dibayar");
    Hutang b = hutang("HUT-2", "200", "50");
    b.kontak = "C2";
    b.operatorNama = "O'Neil";
    Hutang c = hutang("HUT-3", "400", "400", "Lunas");
    c.kas = "K2";
    Hutang d = hutang("HUT-4", "800", "50");
    d.kontak = "C2";
    d.kas = "K2";
    for (const Hutang& h : {a, b, c, d})
        simpan(h);
    CfHutang* l = buka();

    // Focus fills "SEMUA" and the distinct values of the whole table.
    l->txtDibayar->setEditText("50");
    // The 50 typed beforehand must give way to "SEMUA" when focus reloads the combo. The paid
    // values 0, 50, 400 and 50 leave three distinct entries.
    QFocusEvent masuk(QEvent::FocusIn);
    QApplication::sendEvent(l->txtDibayar, &masuk);
    QStringList isi;
    for (int i = 0; i < l->txtDibayar->count(); ++i)
        isi << l->txtDibayar->itemText(i);
    // Sorted as text, so "400" comes before "50"; the combo's own order is not checked.
    isi.sort();
    EXPECT_EQ(isi, (QStringList{"0", "400", "50", "SEMUA"}));
    EXPECT_EQ(l->txtDibayar->currentText(), "SEMUA");

    struct Kasus {
        QComboBox* combo;
        QString teks;
        QStringList faktur;
        QStringList total;
    };
    const std::vector<Kasus> kasus{
        {l->txtDibayar, "50", {"HUT-2", "HUT-4"}, {"1,000", "100", "900"}},
        {l->txtStatus, "Lunas", {"HUT-3"}, {"400", "400", "0"}},
        {l->txtStatus, "Belum Lunas", {"HUT-2", "HUT-4"}, {"1,000", "100", "900"}},
        {l->txtOperator, "O'Neil", {"HUT-2"}, {"200", "50", "150"}},
        {l->TxtAkunKontakKode, "C2", {"HUT-2", "HUT-4"}, {"1,000", "100", "900"}},
        {l->TxtAkunKasKode, "K2", {"HUT-3", "HUT-4"}, {"1,200", "450", "750"}},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.combo->objectName().toStdString() + "=" + k.teks.toStdString());
        // The filters work together, so the choice of the previous case has to be lifted first or
        // it would narrow the next one.
        for (QComboBox* combo : {l->TxtAkunKontakKode, l->TxtAkunKasKode, l->txtDibayar, l->txtStatus, l->txtOperator})
            combo->setEditText("SEMUA");
        pilih(k.combo, k.teks);
        EXPECT_EQ(kolom(l, 1), k.faktur);
        // The totals follow the combo filters: for C2 the open amount is 150 + 750 = 900.
        EXPECT_EQ(totals(l), k.total);
    }
    // A typed status limits the list at "Refresh"; " semua " means no filter.
    l->TxtAkunKasKode->setEditText(" semua ");
    l->txtStatus->setEditText("Belum Dibayar");
    l->CmdRefresh->click();
    // The last case left the cash filter at K2 while HUT-1 uses K1, so it appears only if " semua
    // " really lifts that filter.
    EXPECT_EQ(kolom(l, 1), QStringList{"HUT-1"});
}

TEST_F(CfHutangTest, SearchCoversTheAmountsStatusAndOperatorButNotTheDate)
{
    Hutang a = hutang("HUT-1", "1000", "250");
    a.keterangan = "Modal 'awal' 50%";
    Hutang b = hutang("HUT-2", "2000", "0", "Belum Dibayar");
    // Outside the opening range, so only HUT-1 is listed and totalled at first; the search has to
    // reach this row regardless of its date.
    b.tanggal = "2025-01-01 00:00:00";
    b.keterangan = "Sewa";
    for (const Hutang& h : {a, b})
        simpan(h);
    CfHutang* l = buka();
    ASSERT_EQ(totals(l), (QStringList{"1,000", "250", "750"}));
    struct Kasus {
        QString teks;
        QStringList faktur;
    };
    // The text is matched without regard to case against the columns joined without a separator,
    // which is how "sewa2000" spans description and amount. Quotes are ordinary characters: 'awal'
    // is found with them, and the last entry is looked for literally and matches nothing.
    const std::vector<Kasus> kasus{
        {"", {"HUT-1", "HUT-2"}},  // every date
        {"'awal'", {"HUT-1"}},
        {"750", {"HUT-1"}},         // the open amount
        {"belum dibayar", {"HUT-2"}},
        {"sewa2000", {"HUT-2"}},    // across two columns
        {"2025", {}},               // the date is not searched
        {"x' OR '1'='1", {}},
    };
    for (const Kasus& k : kasus) {
        l->TxtCari->setText(k.teks);
        QTest::keyClick(l->TxtCari, Qt::Key_Return);
        EXPECT_EQ(kolom(l, 1), k.faktur) << k.teks.toStdString();
        // The empty search lists both debts, whose amounts add up to 3,000, yet the totals keep
        // the values from opening the window.
        EXPECT_EQ(totals(l), (QStringList{"1,000", "250", "750"})) << "totals stay";
    }
}

TEST_F(CfHutangTest, RightsShowTheCommandsAndBayarNeedsThePaymentAddRight)
{
    // Citra has the three debt rights but not BayarHutangA, and Ani has BayarHutangA without
    // HutangA. Together they show that "Bayar" depends on the payment right alone.
    KoneksiDB.exec("INSERT INTO MasterUser (Kode, Nama, HutangA, HutangB, HutangC, BayarHutangA) VALUES "
                   "('budi', 'Budi', 1, 0, 0, 0), ('ani', 'Ani', 0, 1, 1, 1), ('citra', 'Citra', 1, 1, 1, 0)");
    struct Kasus {
        QString kode;
        bool tambah, rubah, hapus, bayar;
    };
    const std::vector<Kasus> kasus{
        {"budi", true, false, false, false},
        {"ani", false, true, true, true},
        {"citra", true, true, true, false},
        {"tamu", false, false, false, false},  // no row: nothing granted
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.kode.toStdString());
        // Set before the window is built, because the buttons are checked right after
        // construction.
        KodeUser = k.kode;
        NamaUser = k.kode;
        CfHutang* l = buka();
        EXPECT_EQ(!l->CmdTambah->isHidden(), k.tambah);
        EXPECT_EQ(!l->CmdRubah->isHidden(), k.rubah);
        EXPECT_EQ(!l->CmdHapus->isHidden(), k.hapus);
        EXPECT_EQ(!l->CmdBayar->isHidden(), k.bayar);
        // Exporting needs none of these rights; even the unknown user sees the button.
        EXPECT_FALSE(l->CmdEksportHTML->isHidden());
        delete l;
    }
    // An empty user table grants everything, "Bayar" included.
    KoneksiDB.exec("DELETE FROM MasterUser");
    CfHutang* l = buka();
    // KodeUser is still "tamu", who was granted nothing a moment ago, so the rights come from the
    // empty table and not from the user.
    EXPECT_FALSE(l->CmdBayar->isHidden());
    EXPECT_EQ(l->CmdBayar->text(), "Bayar");
    EXPECT_FALSE(l->CmdTambah->isHidden());
}

TEST_F(CfHutangTest, BayarOpensAPaymentOfTheSelectedDebt)
{
    simpan(hutang("HUT-1", "100", "0"));
    simpan(hutang("HUT-2", "200", "50"));
    CfHutang* l = buka();
    QSignalSpy spy(l, &LayarGerakHutang::bayarDiklik);
    // Rows count from zero and are sorted by number, so row 1 is HUT-2.
    l->LV1->setCurrentRow(1);
    l->CmdBayar->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "HUT-2");
    // The payments module takes over: its dialog in add mode for that debt.
    ChBayarHutangInput* d = jendelaTerbuka<ChBayarHutangInput>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->TxtHutangFaktur->text(), "HUT-2");
    // The open amount of the selected debt, 200 - 50.
    EXPECT_EQ(d->TxtHutangSisa->text(), "150");
    EXPECT_FALSE(d->CmdSimpan->isHidden());
    EXPECT_TRUE(d->CmdSimpanEdit->isHidden());
    // click() returns while the dialog is still open; the main window stays disabled until the
    // dialog is closed.
    EXPECT_FALSE(jendela::utamaEnabled());
    d->CmdClose->click();
    EXPECT_TRUE(jendela::utamaEnabled());

    // No selected row: an empty number is handed over.
    l->LV1->setCurrentRow(-1);
    l->CmdBayar->click();
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).toString(), "");
    // Looked up again because the first dialog was closed. An empty number still opens the dialog.
    d = jendelaTerbuka<ChBayarHutangInput>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->TxtHutangFaktur->text(), "");
    d->CmdClose->click();
}

TEST_F(CfHutangTest, HtmlPageShowsTheFiltersTotalsAndEscapedRows)
{
    // The header lines go into the page as markup, the first in capitals, whereas the row texts
    // below are escaped. An empty header line leaves a bare br.
    HeaderNilai01 = "Toko <i>Maju</i>";
    HeaderNilai02 = "Jl. A & B";
    HeaderNilai03 = "";
    Hutang a = hutang("HUT-1", "1000", "250");
    a.keterangan = "<b>DP</b> & \"x\"";
    a.operatorNama = "O'Neil";
    Hutang b = hutang("HUT-2", "2000.5", "0", "");
    b.keterangan = "";
    for (const Hutang& h : {a, b})
        simpan(h);
    CfHutang* l = buka();
    l->txtStatus->setEditText("SEMUA");
    l->CmdEksportHTML->click();

    const QString berkas = QDir(platform::besideProgram("htm")).filePath("Hutang.htm");
    ASSERT_TRUE(platform::ShellRecorder::openedFiles().contains(berkas));
    QFile f(berkas);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString halaman = QString::fromUtf8(f.readAll());
    // The page is compared as a whole, line ends included; the file is opened without text mode so
    // that CRLF is not translated. The open total is 750 + 2000.5 = 2750.5, rounded to the even
    // 2,750, while the table cells keep the plain amounts. The running number is not exported.
    const QString harapan =
        "\r\n<strong>TOKO <I>MAJU</I></strong>"
        "\r\n<br>Jl. A & B"
        "\r\n<br>"
        "\r\n<br>"
        "\r\n<br>"
        "\r\n<strong>HUTANG</strong>"
        "\r\n<br>"
        "\r\n<pre>"
        "\r\nTanggal Cetak: Minggu, 15-03-2026 10:30"
        "\r\n13-02-2026 s/d 15-03-2026  Dibayar:SEMUA  Status:SEMUA  Operator:SEMUA"
        "\r\n</pre>"
        "\r\n<pre>"
        "\r\nTotalJumlah:3,000  TotalDibayar:250  TotalSisa:2,750"
        "\r\n</pre>"
        "\r\n<hr>"
        "\r\n<table>"
        "\r\n"
        "\r\n  <tr>"
        "\r\n    <td>HUT-1</td>"
        "\r\n    <td>3/1/2026</td>"
        "\r\n    <td>&lt;b&gt;DP&lt;/b&gt; &amp; &quot;x&quot;</td>"
        "\r\n    <td>1000</td>"
        "\r\n    <td>250</td>"
        "\r\n    <td>750</td>"
        "\r\n    <td>Belum Lunas</td>"
        "\r\n    <td>O&#39;Neil</td>"
        "\r\n  </tr>\r\n"
        "\r\n"
        "\r\n  <tr>"
        "\r\n    <td>HUT-2</td>"
        "\r\n    <td>3/1/2026</td>"
        "\r\n    <td></td>"
        "\r\n    <td>2000.5</td>"
        "\r\n    <td>0</td>"
        "\r\n    <td>2000.5</td>"
        "\r\n    <td></td>"
        "\r\n    <td>kasir1</td>"
        "\r\n  </tr>\r\n"
        "\r\n</table>"
        "\r\n<hr>"
        "\r\n";
    EXPECT_EQ(halaman, harapan);

    // Date filter off and a filtered status: the line starts with two blanks.
    l->OpsiFilterTanggal->click();
    // No debt has this status, which gives the zero totals and the empty table, and its brackets
    // show that filter texts are escaped.
    l->txtStatus->setEditText("<Lunas>");
    l->CmdRefresh->click();
    l->CmdEksportHTML->click();
    f.close();
    // The second export writes to the same path, so the file is reopened to read the new content
    // from the start.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString kedua = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(kedua.contains("\r\n  Dibayar:SEMUA  Status:&lt;Lunas&gt;  Operator:SEMUA\r\n</pre>"))
        << kedua.toStdString();
    EXPECT_TRUE(kedua.contains("\r\nTotalJumlah:0  TotalDibayar:0  TotalSisa:0\r\n"));
    EXPECT_TRUE(kedua.contains("\r\n<table>\r\n</table>\r\n<hr>\r\n"));
}

TEST_F(CfHutangTest, WorkbooksHoldTheShownRowsAndTheWholeTableWithoutSisaAndStatus)
{
    HeaderNilai01 = "Toko Maju";
    // Dated outside the opening range: missing from the first workbook, which holds the shown
    // rows, and present in the second, which ignores the filter.
    Hutang a = hutang("HUT-2", "2000", "500");
    a.tanggal = "2025-01-01 09:15:00";
    simpan(a);
    simpan(hutang("HUT-1", "1000.5", "0", "Belum Dibayar"));
    simpan(hutang("", "1", "0"));
    CfHutang* l = buka();
    ASSERT_EQ(l->LV1->rowCount(), 1);
    l->CmdEksportLV1->click();
    ASSERT_EQ(platform::WorkbookRecorder::count(), 1);
    // Sheets count from zero, but rows and columns count from one.
    const platform::WorkbookSheet& s = platform::WorkbookRecorder::last()->sheet(0);
    EXPECT_EQ(s.text(1, 1), "Toko Maju");
    EXPECT_EQ(s.text(5, 1), "Mulai Tgl:2/13/2026  Sampai Tgl:3/15/2026");
    EXPECT_EQ(s.text(7, 1), "Kode");
    EXPECT_EQ(s.text(7, 2), "Nama");
    EXPECT_TRUE(s.isBold(7));
    // Heading in row 7 plus the single shown debt in row 8.
    EXPECT_EQ(s.rowCount(), 8);
    QStringList baris8;
    for (int c = 1; c <= s.columnCount(); ++c)
        baris8 << s.text(8, c);
    EXPECT_EQ(baris8, (QStringList{"HUT-1", "3/1/2026", "Pinjaman", "1000.5", "0", "1000.5", "Belum Dibayar",
                                   "kasir1"}));

    l->CmdEksportAll->click();
    ASSERT_EQ(platform::WorkbookRecorder::count(), 2);
    const platform::WorkbookSheet& t = platform::WorkbookRecorder::last()->sheet(0);
    QStringList judul;
    for (int c = 1; c <= t.columnCount(); ++c)
        judul << t.text(1, c);
    EXPECT_EQ(judul, (QStringList{"AkunKontakKode", "AkunKontakNama", "AkunKontakAlamat", "AkunKontakTelpon",
                                  "AkunKontakSaldoHutang", "AkunKasKode", "AkunKasNama", "AkunKasSaldo", "Faktur",
                                  "Tanggal", "Keterangan", "Jumlah", "Dibayar", "Operator"}));
    EXPECT_TRUE(t.isBold(1));
    EXPECT_EQ(t.rowColor(1), platform::Workbook::Blue);
    // One heading row plus two debts, sorted by number although HUT-2 was inserted first.
    ASSERT_EQ(t.rowCount(), 3) << "every dated row, none without a number";
    EXPECT_EQ(t.text(2, 9), "HUT-1");
    EXPECT_EQ(t.text(3, 9), "HUT-2");
    // The cell holds a real date with its time, unlike the date text in the export of the shown
    // rows.
    EXPECT_EQ(t.dateTime(3, 10), QDateTime(QDate(2025, 1, 1), QTime(9, 15)));
    EXPECT_EQ(t.text(3, 12), "2000");
    EXPECT_EQ(t.text(3, 13), "500");
    EXPECT_EQ(t.text(3, 5), "50");
    EXPECT_TRUE(t.isEmpty(3, 3)) << "a column without a value stays empty";
}

TEST_F(CfHutangTest, AddEditAndDeleteGoThroughTheDialogAndClosingRefills)
{
    // The dialog is given only the codes C1 and K1, so both accounts must exist before saving.
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K1', 'Kas Besar', '1000')");
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, SaldoHutang) VALUES ('C1', 'Toko Maju', '100')");
    // The zeros sort this number before the generated one, so it stays row 0 and the new debt
    // becomes row 1.
    simpan(hutang("HUT-000000000000-0001", "500", "200"));
    CfHutang* l = buka();
    ASSERT_EQ(l->LV1->rowCount(), 1);

    l->CmdTambah->click();
    CfHutangInput* d = jendelaTerbuka<CfHutangInput>();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(jendela::utamaEnabled());
    // The fixed clock written as year, month, day, hour and minute, followed by a counter.
    EXPECT_EQ(d->txtFaktur->text(), "HUT-202603151030-0001");
    EXPECT_EQ(d->txtTanggal->date(), QDate(2026, 3, 15));
    d->TxtAkunKontakKode->setText("C1");
    d->TxtAkunKasKode->setText("K1");
    d->txtKeterangan->setPlainText("Pinjaman baru");
    d->txtJumlah->setText("250");
    d->CmdSimpan->click();
    // Saving without trouble shows no message, so a message here means the entry was refused; its
    // text is printed to tell why.
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
    EXPECT_EQ(l->LV1->rowCount(), 1) << "the list waits for the dialog to close";
    d->CmdClose->click();
    EXPECT_TRUE(jendela::utamaEnabled());
    EXPECT_EQ(kolom(l, 1), (QStringList{"HUT-000000000000-0001", "HUT-202603151030-0001"}));
    EXPECT_EQ(totals(l), (QStringList{"750", "200", "550"}));

    // Edit the paid-in-part debt: the hidden boxes carry its paid and open amounts.
    l->LV1->setCurrentRow(0);
    // Emitted directly in place of a mouse double click; it opens the dialog in edit mode, where
    // the button for saving a new debt is hidden.
    Q_EMIT l->LV1->rowDoubleClicked(0);
    d = jendelaTerbuka<CfHutangInput>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->CmdSimpan->isHidden());
    EXPECT_EQ(d->txtDibayar->text(), "200");
    EXPECT_EQ(d->txtSisa->text(), "300");
    EXPECT_EQ(d->txtStatus->currentText(), "Belum Lunas");
    // Only the amount changes. The paid 200 is kept, so the open amount becomes 600 - 200 = 400
    // and the total 400 + 250 = 650.
    d->txtJumlah->setText("600");
    d->CmdSimpanEdit->click();
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
    d->CmdClose->click();
    EXPECT_EQ(kolom(l, 4), (QStringList{"600", "250"}));
    EXPECT_EQ(kolom(l, 6), (QStringList{"400", "250"}));
    EXPECT_EQ(totals(l), (QStringList{"850", "200", "650"}));

    // Delete: only the debt's row goes; the journal and the balances stay.
    const QString saldoSebelum =
        KoneksiDB.scalar("SELECT SaldoHutang FROM AkunKontak WHERE Kode = 'C1'").toString();
    l->LV1->setCurrentRow(1);
    // The answer is set before the click, because the question is asked while the click is being
    // handled. No must leave both rows.
    platform::MessageScript::answer(MsgAnswer::No);
    l->CmdHapus->click();
    EXPECT_EQ(l->LV1->rowCount(), 2);
    platform::MessageScript::answer(MsgAnswer::Yes);
    l->CmdHapus->click();
    EXPECT_EQ(platform::MessageScript::shown().last().title, "Hapus");
    EXPECT_EQ(kolom(l, 1), QStringList{"HUT-000000000000-0001"});
    // The 850 still contains the 250 of the deleted debt.
    EXPECT_EQ(totals(l), (QStringList{"850", "200", "650"})) << "not recomputed";
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM Hutang").toInt(), 1);
    // The journal entry was made when the dialog saved the debt; simpan() writes to Hutang only,
    // so exactly one is expected.
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM CashFlow WHERE Faktur = 'HUT-202603151030-0001'").toInt(), 1);
    EXPECT_EQ(KoneksiDB.scalar("SELECT SaldoHutang FROM AkunKontak WHERE Kode = 'C1'").toString(), saldoSebelum);
}

TEST_F(CfHutangTest, RibbonButtonHutangOpensTheListOnce)
{
    QMainWindow utama;
    auto* area = new QMdiArea(&utama);
    utama.setCentralWidget(area);
    // Registers the window and its area so that the module can place the list there and
    // cariLayar() can find it.
    jendela::daftarUtama(&utama, area, nullptr);
    DaftarModulHutang();
    ASSERT_TRUE(BukaLayarModul("Hutang"));
    auto* l = qobject_cast<CfHutang*>(jendela::cariLayar(CfHutang::staticMetaObject));
    ASSERT_NE(l, nullptr);
    // Serves as a mark: a second opening that built a new window or reset the filters would lose
    // this text.
    l->txtStatus->setEditText("Lunas");
    ASSERT_TRUE(BukaLayarModul("Hutang"));
    EXPECT_EQ(jendela::cariLayar(CfHutang::staticMetaObject), l);
    EXPECT_EQ(l->txtStatus->currentText(), "Lunas") << "brought to the front unchanged";
    // Becomes null once the window is destroyed. Closing does not have to delete it at once, so
    // the event loop gets up to a second.
    QPointer<CfHutang> p(l);
    l->CmdKeluar->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.isNull(); }, 1000));
    // The registration outlives this test, so it is replaced by an empty one.
    DaftarLayarModul("Hutang", {});
    // The main window is a local object, so it is deregistered before it is destroyed; otherwise a
    // pointer to it would be left behind.
    jendela::lepasUtama(&utama);
}

}  // namespace
