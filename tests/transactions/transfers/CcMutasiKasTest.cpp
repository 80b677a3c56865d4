/*
 * Drives the cash transfer list, its exports, its deletion, its button rights and its input dialog
 * against a real database, and checks both what the widgets show and what the tables hold
 * afterwards. Rows go in by direct SQL before the screen is opened, because opening it is what
 * first reads them. After a filter or search changes, a test waits for the whole list before
 * reading cells or totals. The expected dates, numbers and page texts rest on a clock standing at
 * 15 March 2026, 10:30, so test rows are dated around that moment.
 */
#include "transactions/LayarTransaksiUji.h"
#include "transactions/transfers/CcMutasiKas.h"
#include "transactions/transfers/CcMutasiKasInput.h"

#include <QDateTimeEdit>

#include <memory>

namespace {

using platform::MsgAnswer;

class CcMutasiKasTest : public LayarDaftarUji {
protected:
    // Writes only the transfer row: no account balance moves and no journal line appears, so a
    // test that needs those inserts them itself. The stored balances are fixed at 900 and 10,
    // which later expectations on the delete question and the full workbook rely on.
    static void mutasi(const QString& faktur, const QString& tanggal, const QString& jumlah,
                       const QString& operatorNama = "kasir1", const QString& asal = "K1",
                       const QString& tujuan = "K2", const QString& keterangan = "Pindah")
    {
        // The values are bound in the order of the column list, which differs from the parameter
        // order: both account codes come first and the operator last. A new column needs its place
        // in the list, the placeholders and the values alike.
        KoneksiDB.exec("INSERT INTO MutasiKas (AkunKasAsalKode, AkunKasAsalNama, AkunKasAsalSaldo, "
                       "AkunKasTujuanKode, AkunKasTujuanNama, AkunKasTujuanSaldo, Faktur, Tanggal, Keterangan, "
                       "Jumlah, Operator) VALUES (?, 'Kas Asal', '900', ?, 'Kas Tujuan', '10', ?, ?, ?, ?, ?)",
                       {asal, tujuan, faktur, tanggal, keterangan, jumlah, operatorNama});
    }

    // The caller owns the screen, which goes away with the pointer at the end of the test. The
    // wait is an EXPECT because the fatal ASSERT macros need a function returning void.
    static std::unique_ptr<CcMutasiKas> buka()
    {
        std::unique_ptr<CcMutasiKas> l(new CcMutasiKas());
        l->resize(1280, 800);
        // A person reads and picks the rows of a whole list.
        EXPECT_TRUE(tungguDaftarUtuh(l.get()));
        return l;
    }

    // Text that is not a number, or a null, counts as 0 here, so a result of 0 alone does not
    // prove that a count ran.
    static int hitung(const QString& sql) { return KoneksiDB.scalar(sql).toInt(); }
};

TEST_F(CcMutasiKasTest, RibbonButtonOpensTheTransfersOfTheLastThirtyDaysInNumberOrder)
{
    // Inserted out of order, so the number order seen below has to come from the screen. Thirty
    // days back from 15 March is 13 February: MUT-1 at midnight is just inside and MUT-0, a minute
    // earlier, just outside. MUT-3 at 18:00 lies after the clock's 10:30 but still counts, as the
    // last day is taken whole.
    mutasi("MUT-3", "2026-03-15 18:00:00", "2000");
    mutasi("MUT-1", "2026-02-13 00:00:00", "1000.5");
    mutasi("MUT-0", "2026-02-12 23:59:00", "7777");  // before the range
    mutasi("MUT-2", "2026-03-01 00:00:00", "abc");

    JendelaUtamaUji utama;
    DaftarModulMutasiKas();
    ASSERT_TRUE(BukaLayarModul("MutasiKas"));
    auto* l = qobject_cast<CcMutasiKas*>(jendela::cariLayar(CcMutasiKas::staticMetaObject));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->objectName(), "CcMutasiKas");
    EXPECT_EQ(l->TxtJudul->text(), "Mutasi Kas");
    EXPECT_EQ(l->CmdTambah->text(), "Input Transaksi MutasiKas Baru");
    QStringList judulKolom;
    for (int c = 0; c < l->LV1->columnCount(); ++c)
        judulKolom << l->LV1->headerText(c);
    EXPECT_EQ(judulKolom, QStringList({"No", "Faktur", "Tanggal", "Keterangan", "Jumlah", "Operator"}));
    // Column 0 is the running row number, so the table's own fields start at column 1.
    EXPECT_EQ(kolom(l, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(kolom(l, 1), QStringList({"MUT-1", "MUT-2", "MUT-3"}));
    EXPECT_EQ(kolom(l, 2), QStringList({"2/13/2026", "3/1/2026", "3/15/2026"}));
    EXPECT_EQ(kolom(l, 4), QStringList({"1000.5", "abc", "2000"}));
    // 1000.5 rounds to the even 1000; "abc" counts nothing.
    EXPECT_EQ(l->LabelTotalJumlah->text(), "TotalJumlah");
    EXPECT_EQ(l->TotalJumlah->text(), "3,000");
    for (const char* nama : {"LblAkunKasAsalKode", "LblAkunKasTujuanKode", "LblOperator"})
        EXPECT_NE(l->findChild<QLabel*>(nama), nullptr) << nama;
    EXPECT_EQ(l->findChild<QLabel*>("LblAkunKasAsalKode")->text(), "AkunKasAsal Kode");

    // A second press brings the same screen forward, filters untouched.
    l->OpsiFilterTanggal->click();
    EXPECT_TRUE(tungguDaftarUtuh(l));
    // With the date filter off, MUT-0 joins the other three. The changed count is also what shows,
    // after the second press, that the screen was not built afresh with its default range.
    ASSERT_EQ(l->LV1->rowCount(), 4);
    ASSERT_TRUE(BukaLayarModul("MutasiKas"));
    EXPECT_EQ(jendela::cariLayar(CcMutasiKas::staticMetaObject), l);
    EXPECT_EQ(l->LV1->rowCount(), 4);

    // The guarded pointer turns null when the screen is destroyed, so the wait proves that closing
    // deletes it and not just hides it.
    QPointer<CcMutasiKas> p(l);
    l->CmdKeluar->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.isNull(); }, 30000));
    // Replaces the module's entry with an empty one, so that the registration made above does not
    // carry over into later tests.
    DaftarLayarModul("MutasiKas", {});
}

TEST_F(CcMutasiKasTest, SourceTargetAndOperatorCombosFilterByTheirColumn)
{
    // The amounts double from row to row, so each set of rows has a total of its own: source K1
    // gives 10 + 40 = 50, target K3 gives 20 + 40 = 60. The apostrophe in O'Neil checks that a
    // quote in a value does not break the filter.
    mutasi("MUT-1", "2026-03-01 00:00:00", "10", "kasir1", "K1", "K2");
    mutasi("MUT-2", "2026-03-02 00:00:00", "20", "O'Neil", "K2", "K3");
    mutasi("MUT-3", "2026-03-03 00:00:00", "40", "kasir1", "K1", "K3");
    mutasi("MUT-4", "2026-03-04 00:00:00", "80", "kasir2", "K3", "K1");
    auto l = buka();

    // Two transfers go to K3, yet it is offered once. The list is sorted here because the order of
    // the choices is not what is being tested.
    QStringList isi = isiSetelahFokus(l->TxtAkunKasTujuanKode);
    isi.sort();
    EXPECT_EQ(isi, QStringList({"K1", "K2", "K3", "SEMUA"}));

    periksaSaring(l.get(), {l->TxtAkunKasAsalKode, l->TxtAkunKasTujuanKode, l->txtOperator},
                  {
                      {l->TxtAkunKasAsalKode, "K1", {"MUT-1", "MUT-3"}, "50"},
                      {l->TxtAkunKasTujuanKode, "K3", {"MUT-2", "MUT-3"}, "60"},
                      {l->txtOperator, "O'Neil", {"MUT-2"}, "20"},
                  });
    // Filters combine.
    l->txtOperator->setEditText("kasir1");
    // Operator kasir1 and source K1 both leave MUT-1 and MUT-3; only the target K2 narrows that to
    // MUT-1.
    l->TxtAkunKasAsalKode->setEditText("K1");
    l->TxtAkunKasTujuanKode->setEditText("K2");
    l->CmdRefresh->click();
    EXPECT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(kolom(l.get(), 1), QStringList({"MUT-1"}));
    // The search ignores every filter and leaves the totals.
    l->TxtCari->setText("kasir2");
    // MUT-4 fails all three filters still set, so finding it shows that the search passes them by.
    // The total stays at MUT-1's 10 and does not become 80.
    l->Pencarian();
    EXPECT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(kolom(l.get(), 1), QStringList({"MUT-4"}));
    EXPECT_EQ(l->TotalJumlah->text(), "10");
}

TEST_F(CcMutasiKasTest, HtmlListPageShowsTheListedRowsAndOnlyTheOperatorFilter)
{
    HeaderNilai01 = "Toko Maju";
    HeaderNilai02 = "Jl. A";
    HeaderNilai03 = "";
    mutasi("MUT-1", "2026-03-01 00:00:00", "1000", "kasir1", "K1", "K2", "Ke <bank>");
    mutasi("MUT-2", "2026-03-02 00:00:00", "500", "kasir2", "K2", "K1", "");
    auto l = buka();
    l->TxtAkunKasAsalKode->setEditText("K1");  // not on the page
    l->CmdRefresh->click();
    EXPECT_TRUE(tungguDaftarUtuh(l.get()));
    ASSERT_EQ(l->LV1->rowCount(), 1);
    l->CmdEksportHTML->click();

    // Both exports write to this same path, so the file has to be read again after the second one.
    const QString berkas = QDir(platform::besideProgram("htm")).filePath("MutasiKas.htm");
    ASSERT_EQ(platform::ShellRecorder::openedFiles(), QStringList{berkas});
    // The page leaves out the row number column, escapes the angle brackets of the description,
    // and prints the amount as stored while the total gets a thousands separator. The source
    // filter shows only through its effect, the missing MUT-2.
    const QString harapan =
        "\r\n<strong>TOKO MAJU</strong>"
        "\r\n<br>Jl. A"
        "\r\n<br>"
        "\r\n<br>"
        "\r\n<br>"
        "\r\n<strong>MUTASIKAS</strong>"
        "\r\n<br>"
        "\r\n<pre>"
        "\r\nTanggal Cetak: Minggu, 15-03-2026 10:30"
        "\r\n13-02-2026 s/d 15-03-2026  Operator:SEMUA"
        "\r\n</pre>"
        "\r\n<pre>"
        "\r\nTotalJumlah:1,000"
        "\r\n</pre>"
        "\r\n<hr>"
        "\r\n<table>"
        "\r\n"
        "\r\n  <tr>"
        "\r\n    <td>MUT-1</td>"
        "\r\n    <td>3/1/2026</td>"
        "\r\n    <td>Ke &lt;bank&gt;</td>"
        "\r\n    <td>1000</td>"
        "\r\n    <td>kasir1</td>"
        "\r\n  </tr>\r\n" +
        akhirTabelHtml();
    EXPECT_EQ(isiBerkas(berkas), harapan);

    // Date filter off: the operator alone on the filter line.
    l->TxtAkunKasAsalKode->setEditText("SEMUA");
    l->txtOperator->setEditText("kasir2");
    l->OpsiFilterTanggal->click();
    l->CmdEksportHTML->click();
    const QString kedua = isiBerkas(berkas);
    // Without the dates, the two spaces that set them apart from the operator remain at the start
    // of the line.
    EXPECT_TRUE(kedua.contains("\r\nTanggal Cetak: Minggu, 15-03-2026 10:30\r\n  Operator:kasir2\r\n</pre>"));
    EXPECT_TRUE(kedua.contains("\r\nTotalJumlah:500\r\n"));
    EXPECT_TRUE(kedua.contains("<td>MUT-2</td>"));
    EXPECT_FALSE(kedua.contains("<td>MUT-1</td>"));
}

TEST_F(CcMutasiKasTest, WorkbooksHoldTheListedRowsOrTheWholeTableInItsColumns)
{
    HeaderNilai01 = "Toko Maju";
    mutasi("MUT-2", "2026-03-02 00:00:00", "2000", "kasir2");
    mutasi("MUT-1", "2026-03-01 09:15:00", "1000", "kasir1");
    // Has kasir1 and a date within range, so only its empty number can keep it out of the list and
    // of both workbooks.
    mutasi("", "2026-03-01 00:00:00", "1");
    mutasi("MUT-0", "2025-01-01 00:00:00", "5");
    auto l = buka();
    l->txtOperator->setEditText("kasir1");
    l->CmdRefresh->click();
    EXPECT_TRUE(tungguDaftarUtuh(l.get()));
    ASSERT_EQ(l->LV1->rowCount(), 1);

    const platform::WorkbookSheet* s = ekspor(l->CmdEksportLV1, 1);
    ASSERT_NE(s, nullptr);
    periksaKepalaBukuKerja(*s, "Toko Maju");
    // Seven rows of heading come before the data, so the single listed transfer is row 8.
    EXPECT_EQ(s->rowCount(), 8);
    EXPECT_EQ(barisBukuKerja(*s, 8), QStringList({"MUT-1", "3/1/2026", "Pindah", "1000", "kasir1"}));

    const platform::WorkbookSheet* t = ekspor(l->CmdEksportAll, 2);
    ASSERT_NE(t, nullptr);
    periksaJudulTabel(*t, {"AkunKasAsalKode", "AkunKasAsalNama", "AkunKasAsalSaldo", "AkunKasTujuanKode",
                           "AkunKasTujuanNama", "AkunKasTujuanSaldo", "Faktur", "Tanggal", "Keterangan", "Jumlah",
                           "Operator"});
    // Every transfer with a number, in number order, whatever the list shows.
    ASSERT_EQ(t->rowCount(), 4);
    // Rows and columns count from 1 and row 1 holds the titles, so the first transfer is row 2 and
    // Faktur is column 7.
    EXPECT_EQ(t->text(2, 7), "MUT-0");
    EXPECT_EQ(t->text(3, 7), "MUT-1");
    EXPECT_EQ(t->text(4, 7), "MUT-2");
    EXPECT_EQ(t->text(3, 1), "K1");
    EXPECT_EQ(t->text(3, 6), "10");
    // The whole-table export keeps the date as a date with its time, where the list's workbook has
    // only the day as shown.
    EXPECT_EQ(t->dateTime(3, 8), QDateTime(QDate(2026, 3, 1), QTime(9, 15)));
}

TEST_F(CcMutasiKasTest, DeleteShowsTheFirstEightColumnsAndRemovesOnlyTheTransferRow)
{
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K1', 'Kas', '900'), ('K2', 'Bank', '110')");
    mutasi("MUT-1", "2026-03-01 00:00:00", "100");
    mutasi("MUT-2", "2026-03-02 00:00:00", "200");
    // Journal lines carry the transfer's number plus a suffix. They are here to show that they
    // outlive the transfer.
    KoneksiDB.exec("INSERT INTO CashFlow (Faktur, KasKeluar) VALUES ('MUT-1-kas-asal', '100'), "
                   "('MUT-1-kas-tujuan', '')");
    auto l = buka();
    l->LV1->setCurrentRow(0);
    // The answer is set before the click, because the click runs the whole deletion, question
    // included, before it returns.
    platform::MessageScript::answer(MsgAnswer::No);
    l->CmdHapus->click();
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    const QString tanya = platform::MessageScript::lastText();
    EXPECT_EQ(tanya, "Apakah anda yakin akan menghapus data berikut:\r\n\r\n"
                     "K1\r\nKas Asal\r\n900\r\nK2\r\nKas Tujuan\r\n10\r\nMUT-1\r\n2026-03-01 00:00:00\r\n"
                     "\r\n\r\nJika yakin HAPUS silakan klik YES\r\n\r\n"
                     "Catatan: saldo akun, baris jurnal CashFlow dan nomor urut tidak ikut berubah.");
    EXPECT_EQ(l->LV1->rowCount(), 2);

    platform::MessageScript::answer(MsgAnswer::Yes);
    // The row is not selected again, so this also needs the refused deletion to have left the
    // selection in place. The remaining row is then renumbered from 2 to 1.
    l->CmdHapus->click();
    EXPECT_EQ(kolom(l.get(), 1), QStringList({"MUT-2"}));
    EXPECT_EQ(kolom(l.get(), 0), QStringList({"1"}));
    EXPECT_EQ(l->TotalJumlah->text(), "200") << "the total of the rows shown";
    EXPECT_EQ(hitung("SELECT count(*) FROM MutasiKas"), 1);
    EXPECT_EQ(hitung("SELECT count(*) FROM CashFlow"), 2);
    EXPECT_EQ(gabungKolom("SELECT Saldo FROM AkunKas ORDER BY rowid"), "900,110");
}

TEST_F(CcMutasiKasTest, RightsComeFromTheTransfersColumns)
{
    // The receipts right is granted as a counter-check: a screen reading that column instead of
    // MutasiKasA would show the add button.
    KoneksiDB.exec("INSERT INTO MasterUser (Kode, Nama, MutasiKasA, MutasiKasB, MutasiKasC, PenerimaanKasA) "
                   "VALUES ('budi', 'Budi', 0, 1, 0, 1)");
    KodeUser = "budi";
    NamaUser = "Budi";
    auto l = buka();
    // isHidden reports the button's own state, so the result does not depend on the screen itself
    // being shown.
    EXPECT_TRUE(l->CmdTambah->isHidden());
    EXPECT_FALSE(l->CmdRubah->isHidden());
    EXPECT_TRUE(l->CmdHapus->isHidden());
}

TEST_F(CcMutasiKasTest, AddAndEditOpenTheTransferDialogAndClosingRefillsTheList)
{
    isiDuaKas();
    NamaUser = "kasir1";
    auto l = buka();
    ASSERT_EQ(l->LV1->rowCount(), 0);

    CcMutasiKasInput* d = bukaTambah<CcMutasiKasInput>(l.get());
    ASSERT_NE(d, nullptr);
    // The number is made of the prefix, the clock to the minute and a counter that starts at 0001.
    EXPECT_EQ(d->txtFaktur->text(), "MUT-202603151030-0001");
    EXPECT_EQ(d->txtTanggal->date(), QDate(2026, 3, 15));
    EXPECT_TRUE(d->CmdSimpan->isVisible());
    EXPECT_FALSE(d->CmdSimpanEdit->isVisible());
    d->TxtAkunKasAsalKode->setText("K1");
    d->TxtAkunKasTujuanKode->setText("K2");
    d->txtKeterangan->setPlainText("Setor ke bank");
    d->txtJumlah->setText("400");
    d->CmdSimpan->click();
    // A refused save would speak through a message, so silence is checked before the dialog is
    // closed.
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
    d->CmdClose->click();
    EXPECT_TRUE(jendela::utamaEnabled());
    EXPECT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(kolom(l.get(), 1), QStringList({"MUT-202603151030-0001"}));
    EXPECT_EQ(l->TotalJumlah->text(), "400");

    // Later movements: the edit still shows the balances stored with the
    // transfer, and previews what Update writes from the balances now.
    KoneksiDB.exec("UPDATE AkunKas SET Saldo = '5' WHERE Kode = 'K1'");
    l->LV1->setCurrentRow(0);
    Q_EMIT l->LV1->rowDoubleClicked(0);
    d = jendelaTerbuka<CcMutasiKasInput>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->CmdSimpanEdit->isVisible());
    EXPECT_FALSE(d->CmdSimpan->isVisible());
    EXPECT_EQ(d->txtKeterangan->toPlainText(), "Setor ke bank");
    EXPECT_EQ(d->txtOperator->currentText(), "kasir1");
    EXPECT_EQ(d->TxtAkunKasAsalSaldo->text(), "1000");
    // The preview takes the old amount back and applies the entered one, both still 400: 5 + 400 -
    // 400 = 5 for the source, 450 - 400 + 400 = 450 for the target.
    EXPECT_EQ(d->TxtAkunKasAsalSaldoBaru->text(), "5");
    EXPECT_EQ(d->TxtAkunKasTujuanSaldo->text(), "50");
    EXPECT_EQ(d->TxtAkunKasTujuanSaldoBaru->text(), "450");
    d->txtJumlah->setText("300");
    // A fatal failure inside the helper only leaves the helper; the wrapper makes it end this test
    // too.
    ASSERT_NO_FATAL_FAILURE(simpanEditLaluTutup(d));
    EXPECT_EQ(l->TotalJumlah->text(), "300");
    // The save reverses 400 and applies 300 to the present balances: 5 + 400 - 300 = 105 and 450 -
    // 400 + 300 = 350. Starting from the stored 1000 would lose the later movement on K1.
    EXPECT_EQ(gabungKolom("SELECT Saldo FROM AkunKas ORDER BY rowid", {}, "|"), "105|350");
}

}  // namespace
