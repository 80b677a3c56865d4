/*
 * Drives the cash receipts list through its own widgets: rows go straight into the PenerimaanKas
 * table, the screen is opened on them, and its columns, totals and exports are read back. Rows
 * must be inserted before the screen opens, because later changes made directly in the table do
 * not show by themselves. After an action that refills the list, a test waits for the whole list
 * before it reads rows. The expectations rest on a clock standing at 15 March 2026, 10:30, which
 * fixes the default date range, new numbers and print times. Questions, opened files and workbooks
 * are picked up from recorders.
 */
#include "transactions/LayarTransaksiUji.h"
#include "transactions/receipts/CdPenerimaanKas.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"

#include <QDateEdit>
#include <QDialog>
#include <QPushButton>

namespace {

using platform::MsgAnswer;

// Adds a row writer and a screen opener to the shared list fixture. Both are static and keep no
// state, so what a test sees depends only on the database and on the globals it sets itself.
class CdPenerimaanKasTest : public LayarDaftarUji {
protected:
    // Amount and date are passed as text and stored unchecked, which lets tests plant values such
    // as "abc" or "1e300". The defaults make rows that differ only in number, date and amount.
    static void terima(const QString& faktur, const QString& tanggal, const QString& jumlah,
                       const QString& operatorNama = "kasir1", const QString& keterangan = "Setoran",
                       const QString& kontak = "C1", const QString& kas = "K1")
    {
        // The bound values follow the column list, not the parameter order: contact and cash
        // account come first, then number, date, description, amount and operator.
        // AkunKontakAlamat and some other contact columns are left out and stay NULL, which the
        // whole-table export relies on.
        KoneksiDB.exec("INSERT INTO PenerimaanKas (AkunKontakKode, AkunKontakNama, AkunKasKode, AkunKasNama, "
                       "AkunKasSaldo, Faktur, Tanggal, Keterangan, Jumlah, Operator) "
                       "VALUES (?, 'Toko', ?, 'Kas', '100', ?, ?, ?, ?, ?)",
                       {kontak, kas, faktur, tanggal, keterangan, jumlah, operatorNama});
    }

    // Returns a raw pointer. Tests that open several screens delete the earlier one themselves, so
    // two lists do not stand open together. The wait is checked with EXPECT because ASSERT can
    // only be used in a function returning void.
    static CdPenerimaanKas* buka()
    {
        auto* l = new CdPenerimaanKas();
        l->resize(1280, 800);
        // A person reads and picks the rows of a whole list.
        EXPECT_TRUE(tungguDaftarUtuh(l));
        return l;
    }
};

TEST_F(CdPenerimaanKasTest, OpensOnTheLastThirtyDaysBothEndsIncludedInNumberOrder)
{
    // The three rows that must stay out carry an amount of 1, so a leak also shows in the total:
    // 100 + 200 + 300 = 600, and one stray row would make it 601. They are inserted out of number
    // order, so the order listed cannot be the insertion order.
    terima("PEN-3", "2026-03-15 00:00:00", "300");        // today
    terima("PEN-1", "2026-02-13 00:00:00", "100");        // 30 days ago
    // Misses the start of 13 February by one second, which pins the lower bound to midnight.
    terima("PEN-0", "2026-02-12 23:59:59", "1");          // 31 days ago
    terima("PEN-4", "2026-03-16 00:00:00", "1");          // tomorrow
    terima("PEN-2", "2026-03-01 14:05:09", "200");
    terima("", "2026-03-01 00:00:00", "1");                // no number: never listed

    CdPenerimaanKas* l = buka();
    EXPECT_EQ(l->TxtJudul->text(), "Penerimaan Kas");
    EXPECT_EQ(l->CmdTambah->text(), "Input Transaksi PenerimaanKas Baru");
    EXPECT_TRUE(l->OpsiFilterTanggal->isChecked());
    // Thirty days back from 15 March: fifteen reach 28 February, fifteen more reach the 13th.
    EXPECT_EQ(l->TxtTanggal1->date(), QDate(2026, 2, 13));
    EXPECT_EQ(l->TxtTanggal2->date(), QDate(2026, 3, 15));
    EXPECT_EQ(l->InfoTanggal1->text(), "13-Feb-2026");
    EXPECT_EQ(l->InfoTanggal2->text(), "15-Mar-2026");
    EXPECT_EQ(l->LV1->headerText(1), "Faktur");
    EXPECT_EQ(l->LV1->columnCount(), 6);
    EXPECT_EQ(kolom(l, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(kolom(l, 1), QStringList({"PEN-1", "PEN-2", "PEN-3"}));
    EXPECT_EQ(kolom(l, 2), QStringList({"2/13/2026", "3/1/2026", "3/15/2026"}));
    EXPECT_EQ(l->LabelTotalJumlah->text(), "TotalJumlah");
    EXPECT_EQ(l->TotalJumlah->text(), "600");
    for (QComboBox* c : {l->TxtAkunKontakKode, l->TxtAkunKasKode, l->TxtOperator}) {
        EXPECT_EQ(c->currentText(), "SEMUA");
        EXPECT_EQ(c->count(), 0) << "filled only on focus";
    }
    EXPECT_EQ(l->TxtCari->text(), "Cari...");

    // Typed text in a date box is overwritten by the next tick.
    l->InfoTanggal1->setText("kemarin");
    // The overwrite comes from a timer, so this polls and ends as soon as the text is back; 30
    // seconds is only the upper limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return l->InfoTanggal1->text() == "13-Feb-2026"; }, 30000));
}

TEST_F(CdPenerimaanKasTest, DateFilterOnOffAndAStartAfterTheEnd)
{
    terima("PEN-1", "2025-12-31 00:00:00", "1000");
    terima("PEN-2", "2026-03-10 00:00:00", "2000");
    CdPenerimaanKas* l = buka();
    EXPECT_EQ(kolom(l, 1), QStringList({"PEN-2"}));

    // A click, unlike setChecked, takes the path of a user, so whatever the box triggers on a
    // click runs too.
    l->OpsiFilterTanggal->click();
    EXPECT_FALSE(l->OpsiFilterTanggal->isChecked());
    EXPECT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(kolom(l, 1), QStringList({"PEN-1", "PEN-2"}));
    // Both years count once the date filter is off: 1000 + 2000.
    EXPECT_EQ(l->TotalJumlah->text(), "3,000");
    // Changing a date while unticked refills with the same rows.
    l->TxtTanggal2->setDate(QDate(2026, 1, 1));
    EXPECT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(kolom(l, 1), QStringList({"PEN-1", "PEN-2"}));

    // Ticking again puts the dates back in force, and the end is now 1 January 2026, set while the
    // filter was off.
    l->OpsiFilterTanggal->click();
    ASSERT_TRUE(l->OpsiFilterTanggal->isChecked());
    // The range is now 31 December to 1 January, so PEN-1 on its first day is in and PEN-2 in
    // March is out.
    l->TxtTanggal1->setDate(QDate(2025, 12, 31));
    EXPECT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(kolom(l, 1), QStringList({"PEN-1"}));
    l->TxtTanggal1->setDate(QDate(2026, 1, 2));  // after the end
    EXPECT_TRUE(tungguDaftarUtuh(l));
    // A reversed range is not an error: the list is empty, the total reads "0" rather than blank,
    // and the stripes stay.
    EXPECT_EQ(l->LV1->rowCount(), 0);
    EXPECT_EQ(l->TotalJumlah->text(), "0");
    EXPECT_TRUE(l->LV1->hasStripes());
}

TEST_F(CdPenerimaanKasTest, FilterCombosListDistinctValuesAndFilterByTheirColumn)
{
    // The amounts 10, 20, 40 and 80 double each time, so a total identifies the exact set of rows
    // behind it: 130 can only be 10 + 40 + 80.
    terima("PEN-1", "2026-03-01 00:00:00", "10", "kasir1", "a", "C1", "K1");
    terima("PEN-2", "2026-03-02 00:00:00", "20", "O'Neil", "b", "C2", "K1");
    terima("PEN-3", "2026-03-03 00:00:00", "40", "kasir1", "c", "C2", "K2");
    // Makes PEN-3 a row without a cash account. It must add no blank entry to the combo and must
    // not turn up under "K2", yet the contact and operator filters still find it.
    KoneksiDB.exec("UPDATE PenerimaanKas SET AkunKasKode = NULL WHERE Faktur = 'PEN-3'");
    terima("PEN-4", "2026-03-04 00:00:00", "80", "kasir1", "d", "C1", "K2");
    CdPenerimaanKas* l = buka();

    // Focus fills: "SEMUA" then the distinct values, a null one left out.
    l->TxtAkunKasKode->setEditText("K2");
    QStringList isi = isiSetelahFokus(l->TxtAkunKasKode);
    // Sorted here because only the set of entries is checked, not their order.
    isi.sort();
    EXPECT_EQ(isi, QStringList({"K1", "K2", "SEMUA"}));
    // Filling on focus also puts the text back to "SEMUA", dropping the "K2" typed before.
    EXPECT_EQ(l->TxtAkunKasKode->currentText(), "SEMUA");

    // A case names the combo, the value chosen, the numbers then listed and their total. "O'Neil"
    // has a quote that would end an SQL string if the value were pasted into the statement.
    periksaSaring(l, {l->TxtAkunKontakKode, l->TxtAkunKasKode, l->TxtOperator},
                  {
                      {l->TxtOperator, "O'Neil", {"PEN-2"}, "20"},
                      {l->TxtOperator, "kasir1", {"PEN-1", "PEN-3", "PEN-4"}, "130"},
                      {l->TxtAkunKontakKode, "C2", {"PEN-2", "PEN-3"}, "60"},
                      {l->TxtAkunKasKode, "K2", {"PEN-4"}, "80"},
                  });

    // Typed texts apply at the next refill: "semua" in any case means no
    // filter; a leading blank is matched as typed.
    l->TxtAkunKasKode->setEditText("SEMUA");
    l->TxtOperator->setEditText("  SeMuA ");
    l->CmdRefresh->click();
    EXPECT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(l->LV1->rowCount(), 4);
    // Blanks are ignored around "semua" but not around a real value: " kasir1" equals no stored
    // operator, so nothing is listed.
    l->TxtOperator->setEditText(" kasir1");
    l->CmdRefresh->click();
    EXPECT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(l->LV1->rowCount(), 0);
    // Two filters at once.
    l->TxtOperator->setEditText("kasir1");
    l->TxtAkunKontakKode->setEditText("C1");
    l->CmdRefresh->click();
    EXPECT_TRUE(tungguDaftarUtuh(l));
    // The conditions are joined with AND: "kasir1" alone gives three rows, and "C1" takes out
    // PEN-3, which belongs to C2.
    EXPECT_EQ(kolom(l, 1), QStringList({"PEN-1", "PEN-4"}));
}

// The running total is rounded to a whole number after each row, halves going to the even
// neighbour, so it can differ from the rounded exact sum. For "1.5", "1.5" it goes 0 + 1.5 = 2,
// then 2 + 1.5 = 3.5 = 4, while the exact sum is 3. For "0.5", "0.5" it stays at 0 both times.
TEST_F(CdPenerimaanKasTest, TotalsRoundEveryAdditionAndSumIn64Bits)
{
    struct Kasus {
        QStringList jumlah;
        QString total;
    };
    // "1,500" counts as 1 because reading stops at the comma, and "abc" and the empty text count
    // as 0. Three times 2000000000 is beyond a 32-bit integer, whose largest value is 2147483647.
    const std::vector<Kasus> kasus{
        {{"1000", "2000.5", "3000"}, "6,000"},  // 3000.5 goes to the even 3000
        {{"0.5", "0.5"}, "0"},
        {{"1.5", "1.5"}, "4"},
        {{"2.5"}, "2"},
        {{"1,500", "abc", ""}, "1"},
        {{"2000000000", "2000000000", "2000000000"}, "6,000,000,000"},
        {{"-1250000"}, "-1,250,000"},
        {{"1e300", "7"}, "7"},  // an amount beyond 64 bits is left out
    };
    for (const Kasus& k : kasus) {
        KoneksiDB.exec("DELETE FROM PenerimaanKas");
        // Numbers PEN-0, PEN-1 and so on keep the listed order equal to the input order, which the
        // check of the amount column needs.
        for (int i = 0; i < k.jumlah.size(); ++i)
            terima(QString("PEN-%1").arg(i), "2026-03-01 00:00:00", k.jumlah.at(i));
        CdPenerimaanKas* l = buka();
        EXPECT_EQ(l->TotalJumlah->text(), k.total) << k.jumlah.join(" + ").toStdString();
        EXPECT_EQ(kolom(l, 4), k.jumlah) << "amounts show as stored";
        delete l;
    }
}

TEST_F(CdPenerimaanKasTest, SearchBindsTheTextKeepsWildcardsAndLeavesTotalsAlone)
{
    terima("PEN-1", "2026-03-01 00:00:00", "1000", "kasir1", "Bayar 'DP' 50%");
    terima("PEN-2", "2025-01-01 00:00:00", "2000", "kasir2", "Lunas");
    terima("PEN-3", "2026-03-02 00:00:00", "3000", "kasir1", "Titipan");
    CdPenerimaanKas* l = buka();
    // Only the two March rows count, 1000 + 3000; PEN-2 is outside the date range.
    ASSERT_EQ(l->TotalJumlah->text(), "4,000");

    // A case is a search text and the numbers it finds; the total label is passed so that it can
    // be checked as unchanged. A search ignores the date filter, so PEN-2 from 2025 is found. "%"
    // works as a wildcard and matches everything, and "lunas2000" matches because description and
    // amount are searched as one joined text.
    periksaCari(l, {l->TotalJumlah}, {
        {"", {"PEN-1", "PEN-2", "PEN-3"}},  // every date
        {"'DP'", {"PEN-1"}},
        {"50%", {"PEN-1"}},
        {"%", {"PEN-1", "PEN-2", "PEN-3"}},
        {"lunas2000", {"PEN-2"}},           // across two columns, any case
        {"2026", {}},                       // the date is not searched
        {"x' OR '1'='1", {}},
    });
    EXPECT_EQ(l->LV1->rowCount(), 0);
    // A hand-made focus event reaches the box without the window having to be active.
    QFocusEvent masuk(QEvent::FocusIn);
    QApplication::sendEvent(l->TxtCari, &masuk);
    EXPECT_EQ(l->TxtCari->text(), "x' OR '1'='1") << "the last search text stays";
    // The quoted search text was treated as data: the table still holds its three rows.
    EXPECT_EQ(hitung("SELECT count(*) FROM PenerimaanKas"), 3);
}

TEST_F(CdPenerimaanKasTest, RightsHideTheCommandsAndADoubleClickWithoutEditRight)
{
    // An empty user table grants everything.
    {
        CdPenerimaanKas* l = buka();
        EXPECT_FALSE(l->CmdTambah->isHidden());
        EXPECT_FALSE(l->CmdRubah->isHidden());
        EXPECT_FALSE(l->CmdHapus->isHidden());
        delete l;
    }
    // With a user in the table, rights are read from that user's row. Ani has the opposite rights
    // to Budi, so taking the wrong row would flip the checks below.
    KoneksiDB.exec("INSERT INTO MasterUser (Kode, Nama, PenerimaanKasA, PenerimaanKasB, PenerimaanKasC) VALUES "
                   "('budi', 'Budi', 1, 0, 0), ('ani', 'Ani', 0, 1, 1)");
    terima("PEN-1", "2026-03-01 00:00:00", "1000");
    KodeUser = "budi";
    NamaUser = "Budi";
    CdPenerimaanKas* l = buka();
    EXPECT_FALSE(l->CmdTambah->isHidden());
    EXPECT_TRUE(l->CmdRubah->isHidden());
    EXPECT_TRUE(l->CmdHapus->isHidden());
    l->LV1->setCurrentRow(0);
    // The signal is emitted directly, as the list would on a double click. Events are then
    // processed so that a dialog opened with a delay would be seen as well.
    Q_EMIT l->LV1->rowDoubleClicked(0);
    QCoreApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QDialog*>(w) && w->isVisible()) << "no dialog opens";
    delete l;

    // Only the code changes, NamaUser is still "Budi", so this also shows that rights go by code
    // and not by name.
    KodeUser = "tamu";  // no row: nothing granted
    l = buka();
    EXPECT_TRUE(l->CmdTambah->isHidden());
    EXPECT_TRUE(l->CmdRubah->isHidden());
    EXPECT_TRUE(l->CmdHapus->isHidden());
    // Refreshing and exporting need no right.
    EXPECT_FALSE(l->CmdRefresh->isHidden());
    EXPECT_FALSE(l->CmdEksportHTML->isHidden());
}

TEST_F(CdPenerimaanKasTest, DeleteAsksRemovesOnlyTheRowAndRenumbersTheListWithoutRefilling)
{
    terima("PEN-1", "2026-03-01 00:00:00", "1000");
    terima("PEN-2", "2026-03-02 00:00:00", "2000");
    terima("PEN-3", "2026-03-03 00:00:00", "3000");
    // A journal row with the same number as the receipt, there to show that deleting the receipt
    // leaves the journal alone.
    KoneksiDB.exec("INSERT INTO CashFlow (Faktur, KasMasuk) VALUES ('PEN-2', '2000')");
    CdPenerimaanKas* l = buka();

    // Nothing selected: no question.
    l->CmdHapus->click();
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty());

    l->LV1->setCurrentRow(1);
    // The answer has to be set before the click, since the question is asked while the click is
    // being handled.
    platform::MessageScript::answer(MsgAnswer::No);
    l->CmdHapus->click();
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_EQ(platform::MessageScript::shown().at(0).title, "Hapus");
    EXPECT_EQ(l->LV1->rowCount(), 3);
    EXPECT_EQ(hitung("SELECT count(*) FROM PenerimaanKas"), 3);

    platform::MessageScript::answer(MsgAnswer::Yes);
    l->CmdHapus->click();
    EXPECT_EQ(kolom(l, 0), QStringList({"1", "2"})) << "no gap in No";
    EXPECT_EQ(kolom(l, 1), QStringList({"PEN-1", "PEN-3"}));
    // Worked out again without PEN-2: 1000 + 3000.
    EXPECT_EQ(l->TotalJumlah->text(), "4,000") << "the total of the rows shown";
    EXPECT_EQ(hitung("SELECT count(*) FROM PenerimaanKas WHERE Faktur = 'PEN-2'"), 0);
    EXPECT_EQ(hitung("SELECT count(*) FROM CashFlow WHERE Faktur = 'PEN-2'"), 1);

    // A row deleted meanwhile elsewhere: nothing is removed, so the list keeps it.
    KoneksiDB.exec("DELETE FROM PenerimaanKas WHERE Faktur = 'PEN-3'");
    // After the first delete, row 1 is PEN-3, which is gone from the table but still listed.
    l->LV1->setCurrentRow(1);
    platform::MessageScript::answer(MsgAnswer::Yes);
    l->CmdHapus->click();
    EXPECT_EQ(kolom(l, 1), QStringList({"PEN-1", "PEN-3"}));
}

TEST_F(CdPenerimaanKasTest, HtmlPageEscapesDatabaseValuesAndKeepsHeadingLinesAsWritten)
{
    aturJudulBertanda();
    terima("PEN-1", "2026-03-01 00:00:00", "1000", "O'Neil", "<b>DP</b> & \"x\"");
    terima("PEN-2", "2026-03-02 00:00:00", "2000.5", "kasir1", "");
    CdPenerimaanKas* l = buka();
    // Typed but not applied by a refresh: the page prints the filter text as it stands in the box,
    // while the rows still come from the earlier fill. That is why both operators appear below.
    l->TxtOperator->setEditText("<O'Neil>");
    l->CmdEksportHTML->click();

    const QString berkas = QDir(platform::besideProgram("htm")).filePath("PenerimaanKas.htm");
    ASSERT_TRUE(platform::ShellRecorder::openedFiles().contains(berkas));
    QFile f(berkas);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString halaman = QString::fromUtf8(f.readAll());
    // The page is compared in full, so line breaks and blanks count too. Values from the database
    // and the filter box are escaped, amounts are printed as stored, and the total is the rounded
    // one: 1000 + 2000.5 = 3000.5, which goes to the even 3000.
    const QString harapan =
        awalHalamanBertanda("PENERIMAANKAS") +
        "\r\n13-02-2026 s/d 15-03-2026  Operator:&lt;O&#39;Neil&gt;"
        "\r\n</pre>"
        "\r\n<pre>"
        "\r\nTotalJumlah:3,000"
        "\r\n</pre>"
        "\r\n<hr>"
        "\r\n<table>"
        "\r\n"
        "\r\n  <tr>"
        "\r\n    <td>PEN-1</td>"
        "\r\n    <td>3/1/2026</td>"
        "\r\n    <td>&lt;b&gt;DP&lt;/b&gt; &amp; &quot;x&quot;</td>"
        "\r\n    <td>1000</td>"
        "\r\n    <td>O&#39;Neil</td>"
        "\r\n  </tr>\r\n"
        "\r\n"
        "\r\n  <tr>"
        "\r\n    <td>PEN-2</td>"
        "\r\n    <td>3/2/2026</td>"
        "\r\n    <td></td>"
        "\r\n    <td>2000.5</td>"
        "\r\n    <td>kasir1</td>"
        "\r\n  </tr>\r\n" +
        akhirTabelHtml();
    EXPECT_EQ(halaman, harapan);

    // Date filter off and an empty list: only the operator on the filter line,
    // "<table>" directly followed by "</table>".
    l->TxtOperator->setEditText("SEMUA");
    l->OpsiFilterTanggal->click();
    l->TxtCari->setText("tidak ada");
    l->Pencarian();
    l->CmdEksportHTML->click();
    // Closed and opened again so that the second page is read from its start.
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString kedua = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(kedua.contains("\r\nTanggal Cetak: Minggu, 15-03-2026 10:30\r\n  Operator:SEMUA\r\n</pre>"));
    // The search emptied the list but not the total, which still belongs to the last fill.
    EXPECT_TRUE(kedua.contains("\r\nTotalJumlah:3,000\r\n"));
    EXPECT_TRUE(kedua.contains("\r\n<table>\r\n</table>\r\n<hr>\r\n"));
}

TEST_F(CdPenerimaanKasTest, VisibleListWorkbookHoldsTheShownRowsUnderTheHeadings)
{
    HeaderNilai01 = "Toko Maju";
    HeaderNilai02 = "Jl. Merdeka";
    terima("PEN-1", "2026-03-01 00:00:00", "1000", "kasir1", "");
    terima("PEN-2", "2026-03-02 00:00:00", "2000", "kasir2", "Titip");
    terima("PEN-3", "2026-03-03 00:00:00", "3000", "kasir1", "x");
    CdPenerimaanKas* l = buka();
    l->TxtOperator->setEditText("kasir1");
    l->CmdRefresh->click();
    l->OpsiFilterTanggal->click();  // unticked: A5 still shows both dates
    l->TxtOperator->setEditText("SEMUA");
    l->TxtCari->setText("x");
    l->Pencarian();  // the list: PEN-3 only
    EXPECT_TRUE(tungguDaftarUtuh(l));
    ASSERT_EQ(l->LV1->rowCount(), 1);
    // By now the operator box and date box no longer match the rows on screen; the export has to
    // follow the rows, so one data row is expected.
    const platform::WorkbookSheet* s = ekspor(l->CmdEksportLV1, 1);
    ASSERT_NE(s, nullptr);
    periksaKepalaBukuKerjaLengkap(*s, "Toko Maju", "Jl. Merdeka");
    // Data starts on row 8, under seven rows of headings, so one listed row gives eight and three
    // give ten.
    EXPECT_EQ(s->rowCount(), 8);
    EXPECT_EQ(s->text(8, 1), "PEN-3");
    EXPECT_EQ(selTampil(*s, 8, 2), "3/3/2026");
    EXPECT_EQ(s->text(8, 3), "x");
    EXPECT_EQ(s->text(8, 4), "3000");
    EXPECT_EQ(s->text(8, 5), "kasir1");
    // One column fewer than the list has: the running number is not exported.
    EXPECT_EQ(s->columnCount(), 5);

    // A row with an empty description keeps its later cells in place.
    l->CmdRefresh->click();
    const platform::WorkbookSheet* t = ekspor(l->CmdEksportLV1, 2);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rowCount(), 10);
    // An empty description leaves an empty cell; were it skipped, the amount would slide into
    // column 3.
    EXPECT_TRUE(t->isEmpty(8, 3));
    EXPECT_EQ(t->text(8, 4), "1000");
}

TEST_F(CdPenerimaanKasTest, WholeTableWorkbookIgnoresTheFiltersAndKeepsTheTableColumns)
{
    // Inserted before PEN-1 so that the sheet's order by number cannot come from insertion order.
    terima("PEN-2", "2025-01-01 09:15:00", "2000");
    terima("PEN-1", "2026-03-01 00:00:00", "1000.5", "kasir1", "Setoran & co");
    terima("", "2026-03-01 00:00:00", "1");
    CdPenerimaanKas* l = buka();
    l->TxtOperator->setEditText("nobody");
    l->CmdRefresh->click();
    EXPECT_TRUE(tungguDaftarUtuh(l));
    ASSERT_EQ(l->LV1->rowCount(), 0);
    const platform::WorkbookSheet* s = ekspor(l->CmdEksportAll, 1);
    ASSERT_NE(s, nullptr);
    periksaJudulTabel(*s, {"AkunKontakKode", "AkunKontakNama", "AkunKontakAlamat", "AkunKontakTelpon",
                           "AkunKontakKategori", "AkunKasKode", "AkunKasNama", "AkunKasSaldo", "Faktur", "Tanggal",
                           "Keterangan", "Jumlah", "Operator"});
    // One heading row and two receipts. The filter that emptied the list has no effect here, but
    // the row without a number is still left out.
    ASSERT_EQ(s->rowCount(), 3);
    EXPECT_EQ(s->text(2, 9), "PEN-1");
    EXPECT_EQ(s->text(3, 9), "PEN-2");
    EXPECT_EQ(s->kind(2, 10), platform::WorkbookSheet::CellKind::DateTime);
    // The time of day survives the export, though the list shows the date only.
    EXPECT_EQ(s->dateTime(3, 10), QDateTime(QDate(2025, 1, 1), QTime(9, 15)));
    EXPECT_EQ(s->text(2, 11), "Setoran & co");
    EXPECT_EQ(s->text(2, 12), "1000.5");
    EXPECT_EQ(s->text(2, 1), "C1");
    EXPECT_TRUE(s->isEmpty(2, 3)) << "a column without a value stays empty";
}

TEST_F(CdPenerimaanKasTest, AddAndEditGoThroughTheEntryDialogAndItsClosingRefillsTheList)
{
    isiKasBesar();
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, Alamat, Telpon, Kategori) VALUES ('C1', 'Toko Maju', 'Jl. A', '0812', 'Pelanggan')");
    terima("PEN-000000000000-0001", "2026-03-01 00:00:00", "500", "kasir1", "Lama");
    NamaUser = "kasir1";
    CdPenerimaanKas* l = buka();
    ASSERT_EQ(l->LV1->rowCount(), 1);

    CdPenerimaanKasInput* d = bukaTambah<CdPenerimaanKasInput>(l);
    ASSERT_NE(d, nullptr);
    // The number is built from the clock, year to minute, followed by a counter. The old receipt's
    // zeros sort before it, so the new row comes second in the list.
    EXPECT_TRUE(d->txtFaktur->text().startsWith("PEN-202603151030-")) << d->txtFaktur->text().toStdString();
    const QString baru = d->txtFaktur->text();
    // A failed ASSERT inside a helper only leaves the helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(simpanTambahLaluTutup(l, d, "Setoran baru"));
    EXPECT_EQ(kolom(l, 1), QStringList({"PEN-000000000000-0001", baru}));
    // The 500 already there plus the 250 entered in the dialog.
    EXPECT_EQ(l->TotalJumlah->text(), "750");

    // Edit: the selected row's number, in edit mode; "Update" then a close.
    d = bukaUbah<CdPenerimaanKasInput>(l, 1, baru);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtJumlah->text(), "250");
    d->txtJumlah->setText("300");
    ASSERT_NO_FATAL_FAILURE(simpanEditLaluTutup(d));
    EXPECT_EQ(kolom(l, 4), QStringList({"500", "300"}));
    EXPECT_EQ(l->TotalJumlah->text(), "800");

    // A double click edits too, while "Ubah" is shown.
    l->LV1->setCurrentRow(0);
    Q_EMIT l->LV1->rowDoubleClicked(0);
    d = jendelaTerbuka<CdPenerimaanKasInput>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtFaktur->text(), "PEN-000000000000-0001");
    d->CmdClose->click();
}

TEST_F(CdPenerimaanKasTest, RibbonButtonOpensTheListOnceAndTutupClosesIt)
{
    JendelaUtamaUji utama;
    CdPenerimaanKas* l = nullptr;
    ASSERT_NO_FATAL_FAILURE(bukaDariPita(DaftarModulPenerimaanKas, "PenerimaanKas", &l));
    // A mark typed into the first screen: it would be lost if the second call built a new screen
    // or reset this one.
    l->TxtOperator->setEditText("kasir9");
    ASSERT_TRUE(BukaLayarModul("PenerimaanKas"));
    EXPECT_EQ(jendela::cariLayar(CdPenerimaanKas::staticMetaObject), l);
    EXPECT_EQ(l->TxtOperator->currentText(), "kasir9") << "brought to the front unchanged";

    // QPointer turns null when the screen is destroyed. That may happen only after the click has
    // returned, hence the wait, and a raw pointer could not tell.
    QPointer<CdPenerimaanKas> p(l);
    l->CmdKeluar->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.isNull(); }, 30000));
    EXPECT_EQ(jendela::cariLayar(CdPenerimaanKas::staticMetaObject), nullptr);
    // The registration under this name would outlast the test, so it is replaced with an empty
    // one.
    DaftarLayarModul("PenerimaanKas", {});
}

}  // namespace
