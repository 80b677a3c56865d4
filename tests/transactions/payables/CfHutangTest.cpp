/*
 * Runs one set of checks against two list screens, each over its own table, to show that they
 * list, filter, search, total, export and edit debts alike. A small table describes what differs
 * between the two, and the test parameter is an index into it. The checks on rows put them into
 * the database first, then build the screen and let it read its list to the end, and only then
 * compare columns, totals, files or dialogs. The expected values rest on a default date range of
 * 13 February to 15 March 2026, so a row's date decides whether it is listed on opening.
 */
#include "transactions/LayarTransaksiUji.h"
#include "transactions/payables/CfHutang.h"
#include "transactions/payablepayments/ChBayarHutang.h"
#include "transactions/pattern/DialogBayar.h"
#include "transactions/pattern/DialogGerakHutang.h"
#include "transactions/receivablecollections/ChBayarPiutang.h"
#include "transactions/receivables/CgPiutang.h"

#include <QDateEdit>
#include <QSignalSpy>

#include <algorithm>

namespace {

using platform::MsgAnswer;

// The payables and the receivables lists are one pattern over two tables:
// each check below runs for both.
struct KembarDaftar {
    QString tabel;    // "Hutang"
    QString prefiks;  // "HUT-"
    QString awalan;   // how the paid, status and operator combos' names begin
    // Builds the concrete screen but hands it out as the shared base type, so the checks can use
    // only what both lists have in common.
    std::function<LayarGerakHutang*()> buat;
    std::function<void()> daftarkan;  // the ribbon's opener
    // The screen's exact class, by which the ribbon check finds the open window.
    const QMetaObject* meta;
    const QMetaObject* metaBayar;  // the list of its payments
};

// The position of an entry is its test parameter. Apart from tables and classes, the two differ in
// the case of the combo name prefix, "txt" against "Txt", which the first check compares exactly.
const KembarDaftar kKembarDaftar[] = {
    {"Hutang", "HUT-", "txt", [] { return new CfHutang(); }, DaftarModulHutang, &CfHutang::staticMetaObject,
     &ChBayarHutang::staticMetaObject},
    {"Piutang", "PIU-", "Txt", [] { return new CgPiutang(); }, DaftarModulPiutang, &CgPiutang::staticMetaObject,
     &ChBayarPiutang::staticMetaObject},
};

// The helpers are static yet depend on the running parameter through k(), so they work only inside
// a TEST_P body or something it calls.
class DaftarHutangTest : public LayarDaftarUji, public ::testing::WithParamInterface<int> {
protected:
    static const KembarDaftar& k() { return kKembarDaftar[GetParam()]; }
    // A number of this module: nomor("1") is "HUT-1" or "PIU-1".
    static QString nomor(const QString& akhir) { return k().prefiks + akhir; }
    // Call sites write QStringList{...} in full, even for a single number, so that this overload
    // is chosen and the result can be compared with a whole column.
    static QStringList nomor(const QStringList& akhir)
    {
        QStringList hasil;
        for (const QString& a : akhir)
            hasil << nomor(a);
        return hasil;
    }

    // Everything is kept as text, the way it is bound into the INSERT. The defaults make a
    // consistent unpaid row: 1000 owed, 0 paid, 1000 open. A test that changes jumlah or dibayar
    // by hand must change sisa too, or start from hutang(), which works it out.
    struct Hutang {
        QString faktur;
        // Lies inside the default date range, so a row is listed on opening unless a test moves
        // its date.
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
    // Table and column names cannot be bound, so the module's name is put in by arg(), which fills
    // both places of %1; the row's values are bound and may hold quotes. They are listed in the
    // order of the columns, not of the struct. The contact's address and phone are left out on
    // purpose of no value, and its balance is a fixed 50: the workbook check relies on both.
    static void simpan(const Hutang& h)
    {
        KoneksiDB.exec(QStringLiteral("INSERT INTO %1 (AkunKontakKode, AkunKontakNama, AkunKontakSaldo%1, AkunKasKode, "
                                      "AkunKasNama, AkunKasSaldo, Faktur, Tanggal, Keterangan, Jumlah, Dibayar, Sisa, "
                                      "Status, Operator) VALUES (?, 'Toko', '50', ?, 'Kas', '100', ?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(k().tabel),
                       {h.kontak, h.kas, h.faktur, h.tanggal, h.keterangan, h.jumlah, h.dibayar, h.sisa, h.status,
                        h.operatorNama});
    }
    // A row numbered nomor(akhir); an empty `akhir` gives a row without a number.
    static Hutang hutang(const QString& akhir, const QString& jumlah, const QString& dibayar,
                         const QString& status = QStringLiteral("Belum Lunas"))
    {
        // The status is taken as given and not worked out from the amounts: without the last
        // argument even a row with nothing paid says "Belum Lunas".
        Hutang h;
        h.faktur = akhir.isEmpty() ? QString() : nomor(akhir);
        h.jumlah = jumlah;
        h.dibayar = dibayar;
        // QString::number() keeps six significant digits by default, so 1000.5 comes out exact,
        // but an open amount of 1234567 would be stored as 1.23457e+06. Keep test amounts short.
        h.sisa = QString::number(jumlah.toDouble() - dibayar.toDouble());
        h.status = status;
        return h;
    }

    // The wait is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value; a list that is not complete marks the test as failed, but the screen is still
    // returned.
    static LayarGerakHutang* buka()
    {
        LayarGerakHutang* l = k().buat();
        l->resize(1400, 800);
        // A person reads and picks the rows of a whole list.
        EXPECT_TRUE(tungguDaftarUtuh(l));
        return l;
    }
    static QStringList totals(const LayarGerakHutang* l)
    {
        // The order is amount, paid, open, and every expected triple in the tests follows it. The
        // texts are compared as displayed, with thousands separators.
        return {l->TotalJumlah->text(), l->TotalDibayar->text(), l->TotalSisa->text()};
    }
};

// The values are indexes into kKembarDaftar, so a further entry there is not tested until its
// index is added here.
INSTANTIATE_TEST_SUITE_P(HutangPiutang, DaftarHutangTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& i) {
                             // The table name becomes the end of the test's name. GoogleTest wants
                             // such names unique and made of letters, digits and underscores.
                             return kKembarDaftar[i.param].tabel.toStdString();
                         });

TEST_P(DaftarHutangTest, ListsTheLastThirtyDaysWithPaidOpenAndStatusAndThreeTotals)
{
    // Rows are saved in the order 3, 1, 2 so that the expected 1, 2, 3 shows sorting by number and
    // not the order of insertion.
    simpan(hutang("3", "3000", "1000"));
    simpan(hutang("1", "1000.5", "0", "Belum Dibayar"));
    simpan(hutang("2", "2000.5", "2000.5", "Lunas"));
    Hutang lama = hutang("0", "7", "0");
    lama.tanggal = "2026-02-12 23:59:59";  // 31 days ago
    // One second before 13 February, the first day of the range. Its amount of 7, like the 9 of
    // the row without a number, would show up in the totals if the row were counted.
    simpan(lama);
    Hutang tanpaNomor = hutang("", "9", "0");
    simpan(tanpaNomor);

    LayarGerakHutang* l = buka();
    EXPECT_EQ(l->TxtJudul->text(), k().tabel);
    EXPECT_EQ(l->CmdTambah->text(), "Input Transaksi " + k().tabel + " Baru");
    QStringList kepala;
    for (int c = 0; c < l->LV1->columnCount(); ++c)
        kepala << l->LV1->headerText(c);
    EXPECT_EQ(kepala, (QStringList{"No", "Faktur", "Tanggal", "Keterangan", "Jumlah", "Dibayar", "Sisa", "Status",
                                   "Operator"}));
    EXPECT_EQ(kolom(l, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(kolom(l, 1), nomor(QStringList{"1", "2", "3"}));
    EXPECT_EQ(kolom(l, 2), (QStringList{"3/1/2026", "3/1/2026", "3/1/2026"}));
    // The cells keep their decimals, 2000.5 here, while the totals below are whole numbers.
    EXPECT_EQ(kolom(l, 5), (QStringList{"0", "2000.5", "1000"}));
    EXPECT_EQ(kolom(l, 7), (QStringList{"Belum Dibayar", "Lunas", "Belum Lunas"}));
    EXPECT_EQ((QStringList{l->LabelTotalJumlah->text(), l->LabelTotalDibayar->text(), l->LabelTotalSisa->text()}),
              (QStringList{"TotalJumlah", "TotalDibayar", "TotalSisa"}));
    // Each addition is rounded, a half to the even neighbour: 1000.5 -> 1000,
    // 3000.5 -> 3000, 6000.
    EXPECT_EQ(totals(l), (QStringList{"6,000", "3,000", "3,000"}));
    for (QComboBox* c : {l->TxtAkunKontakKode, l->TxtAkunKasKode, l->txtDibayar, l->txtStatus, l->txtOperator})
        EXPECT_EQ(c->currentText(), "SEMUA") << c->objectName().toStdString();
    EXPECT_EQ((QStringList{l->txtDibayar->objectName(), l->txtStatus->objectName(), l->txtOperator->objectName()}),
              (QStringList{k().awalan + "Dibayar", k().awalan + "Status", k().awalan + "Operator"}));

    // Nothing listed: zero totals.
    l->TxtTanggal1->setDate(QDate(2026, 3, 20));
    // The start date of 20 March is later than all the saved rows. The list reloads on the date
    // change itself, without a click on "Refresh", so the wait has to come before the count.
    EXPECT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(l->LV1->rowCount(), 0);
    EXPECT_EQ(totals(l), (QStringList{"0", "0", "0"}));
}

TEST_P(DaftarHutangTest, EveryFilterComboLimitsTheListByItsColumn)
{
    // The amounts double from row to row, so each set of rows has its own sum: 1,000 can only be
    // rows 2 and 4, and 1,200 only rows 3 and 4.
    Hutang a = hutang("1", "100", "0", "Belum Dibayar");
    Hutang b = hutang("2", "200", "50");
    b.kontak = "C2";
    // The quote checks that an operator's name reaches the filter intact.
    b.operatorNama = "O'Neil";
    Hutang c = hutang("3", "400", "400", "Lunas");
    c.kas = "K2";
    Hutang d = hutang("4", "800", "50");
    d.kontak = "C2";
    d.kas = "K2";
    for (const Hutang& h : {a, b, c, d})
        simpan(h);
    LayarGerakHutang* l = buka();

    // Focus fills "SEMUA" and the distinct values of the whole table.
    l->txtDibayar->setEditText("50");
    // Two rows have 50 paid, yet it is offered once. The typed "50" is also replaced by "SEMUA" on
    // focus. The entries are sorted as text before comparing, which puts "400" ahead of "50", so
    // their order in the combo is not checked.
    QStringList isi = isiSetelahFokus(l->txtDibayar);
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
        {l->txtDibayar, "50", nomor(QStringList{"2", "4"}), {"1,000", "100", "900"}},
        {l->txtStatus, "Lunas", nomor(QStringList{"3"}), {"400", "400", "0"}},
        {l->txtStatus, "Belum Lunas", nomor(QStringList{"2", "4"}), {"1,000", "100", "900"}},
        {l->txtOperator, "O'Neil", nomor(QStringList{"2"}), {"200", "50", "150"}},
        {l->TxtAkunKontakKode, "C2", nomor(QStringList{"2", "4"}), {"1,000", "100", "900"}},
        {l->TxtAkunKasKode, "K2", nomor(QStringList{"3", "4"}), {"1,200", "450", "750"}},
    };
    // Inside this loop k is the case and hides the helper k(), so the module's values have to be
    // put into the cases beforehand.
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.combo->objectName().toStdString() + "=" + k.teks.toStdString());
        // Clears the filter of the previous case; otherwise the filters would add up and a case
        // would see only the rows that match both.
        for (QComboBox* combo : {l->TxtAkunKontakKode, l->TxtAkunKasKode, l->txtDibayar, l->txtStatus, l->txtOperator})
            combo->setEditText("SEMUA");
        pilih(k.combo, k.teks);
        EXPECT_TRUE(tungguDaftarUtuh(l));
        EXPECT_EQ(kolom(l, 1), k.faktur);
        EXPECT_EQ(totals(l), k.total);
    }
    // A typed status limits the list at "Refresh"; " semua " means no filter.
    l->TxtAkunKasKode->setEditText(" semua ");
    // Row 1 is on cash account K1, so it can appear only if " semua ", with its blanks and small
    // letters, really lifts the K2 filter left by the last case.
    l->txtStatus->setEditText("Belum Dibayar");
    l->CmdRefresh->click();
    EXPECT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(kolom(l, 1), nomor(QStringList{"1"}));
}

TEST_P(DaftarHutangTest, SearchCoversTheAmountsStatusAndOperatorButNotTheDate)
{
    Hutang a = hutang("1", "1000", "250");
    a.keterangan = "Modal 'awal' 50%";
    Hutang b = hutang("2", "2000", "0", "Belum Dibayar");
    // More than a year before the range: the row is missing on opening but can be found by
    // searching, which looks at every date.
    b.tanggal = "2025-01-01 00:00:00";
    b.keterangan = "Sewa";
    for (const Hutang& h : {a, b})
        simpan(h);
    LayarGerakHutang* l = buka();
    // Only row 1 is in the range, so the totals are its own 1000, 250 and 750. The loop expects
    // the same three after each search, even when the search lists row 2 with its 2000.
    ASSERT_EQ(totals(l), (QStringList{"1,000", "250", "750"}));
    struct Kasus {
        QString teks;
        QStringList faktur;
    };
    // Letter case does not matter, and quotes are matched as plain characters: 'awal' finds the
    // description that contains them, while the last text matches no row. "sewa2000" is the end of
    // the description followed directly by the amount.
    const std::vector<Kasus> kasus{
        {"", nomor(QStringList{"1", "2"})},  // every date
        {"'awal'", nomor(QStringList{"1"})},
        {"750", nomor(QStringList{"1"})},         // the open amount
        {"belum dibayar", nomor(QStringList{"2"})},
        {"sewa2000", nomor(QStringList{"2"})},    // across two columns
        {"2025", {}},               // the date is not searched
        {"x' OR '1'='1", {}},
    };
    for (const Kasus& k : kasus) {
        EXPECT_EQ(cariDenganEnter(l, k.teks), k.faktur) << k.teks.toStdString();
        EXPECT_EQ(totals(l), (QStringList{"1,000", "250", "750"})) << "totals stay";
    }
}

TEST_P(DaftarHutangTest, RightsShowTheCommandsAndBayarNeedsThePaymentAddRight)
{
    // Another module's rights grant nothing here.
    KoneksiDB.exec(QStringLiteral("INSERT INTO MasterUser (Kode, Nama, %1A, %1B, %1C, Bayar%1A, %2A, Bayar%2A) VALUES "
                                  "('budi', 'Budi', 1, 0, 0, 0, 1, 1), ('ani', 'Ani', 0, 1, 1, 1, 0, 0), "
                                  "('citra', 'Citra', 1, 1, 1, 0, 0, 1)")
                       .arg(k().tabel, k().tabel == "Hutang" ? "Piutang" : "Hutang"));
    struct Kasus {
        QString kode;
        bool tambah, rubah, hapus, bayar;
    };
    // The first three flags follow the user's A, B and C columns of this module, and the last one
    // its Bayar column. Budi holds both rights of the other module and Citra its payment right,
    // yet "Bayar" stays hidden for both.
    const std::vector<Kasus> kasus{
        {"budi", true, false, false, false},
        {"ani", false, true, true, true},
        {"citra", true, true, true, false},
        {"tamu", false, false, false, false},  // no row: nothing granted
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.kode.toStdString());
        // The user is set before the screen is built, and each case builds a new screen, so the
        // commands are checked for that user alone.
        KodeUser = k.kode;
        NamaUser = k.kode;
        LayarGerakHutang* l = buka();
        // isHidden() tells whether the button itself was hidden, whereas isVisible() would also
        // depend on the windows around it.
        EXPECT_EQ(!l->CmdTambah->isHidden(), k.tambah);
        EXPECT_EQ(!l->CmdRubah->isHidden(), k.rubah);
        EXPECT_EQ(!l->CmdHapus->isHidden(), k.hapus);
        EXPECT_EQ(!l->CmdBayar->isHidden(), k.bayar);
        EXPECT_FALSE(l->CmdEksportHTML->isHidden());
        delete l;
    }
    // An empty user table grants everything, "Bayar" included.
    KoneksiDB.exec("DELETE FROM MasterUser");
    // The user is still "tamu" from the last case. With other users in the table he was granted
    // nothing; with the table empty he gets every command checked here.
    LayarGerakHutang* l = buka();
    EXPECT_FALSE(l->CmdBayar->isHidden());
    EXPECT_EQ(l->CmdBayar->text(), "Bayar");
    EXPECT_FALSE(l->CmdTambah->isHidden());
}

TEST_P(DaftarHutangTest, BayarOpensAPaymentOfTheSelectedDebtBesideThePaymentsList)
{
    simpan(hutang("1", "100", "0"));
    simpan(hutang("2", "200", "50"));
    LayarGerakHutang* l = buka();
    // The spy must be connected before the click, as it records only the signals sent from then
    // on.
    QSignalSpy spy(l, &LayarGerakHutang::bayarDiklik);
    l->LV1->setCurrentRow(1);
    l->CmdBayar->click();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), nomor("2"));
    // The payments module takes over: its list, and its dialog in add mode
    // for that debt.
    const QWidgetList terbuka = QApplication::topLevelWidgets();
    // The class is compared exactly, so the payments list of the other module would not pass.
    EXPECT_TRUE(std::any_of(terbuka.begin(), terbuka.end(),
                            [](QWidget* w) { return w->metaObject() == k().metaBayar && w->isVisible(); }));
    DialogBayar* d = jendelaTerbuka<DialogBayar>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->TxtTagihanFaktur->text(), nomor("2"));
    // The open amount of the second debt: 200 less the 50 already paid.
    EXPECT_EQ(d->TxtTagihanSisa->text(), "150");
    EXPECT_TRUE(d->txtFaktur->text().startsWith("BAY-")) << d->txtFaktur->text().toStdString();
    EXPECT_FALSE(d->CmdSimpan->isHidden());
    EXPECT_TRUE(d->CmdSimpanEdit->isHidden());
    // The main window is locked while the payment dialog is open and must be released again when
    // it closes.
    EXPECT_FALSE(jendela::utamaEnabled());
    d->CmdClose->click();
    EXPECT_TRUE(jendela::utamaEnabled());

    // No selected row: a payment with no debt chosen yet.
    EXPECT_TRUE(tungguDaftarUtuh(l));
    l->LV1->setCurrentRow(-1);
    l->CmdBayar->click();
    // The spy's count runs on from the first click. Without a selection the signal is still sent,
    // with an empty number, and the dialog opens all the same.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).toString(), "");
    d = jendelaTerbuka<DialogBayar>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->TxtTagihanFaktur->text(), "");
    d->CmdClose->click();
}

TEST_P(DaftarHutangTest, HtmlPageShowsTheFiltersTotalsAndEscapedRows)
{
    aturJudulBertanda();
    Hutang a = hutang("1", "1000", "250");
    a.keterangan = "<b>DP</b> & \"x\"";
    a.operatorNama = "O'Neil";
    Hutang b = hutang("2", "2000.5", "0", "");
    b.keterangan = "";
    for (const Hutang& h : {a, b})
        simpan(h);
    LayarGerakHutang* l = buka();
    l->txtStatus->setEditText("SEMUA");
    l->CmdEksportHTML->click();

    const QString berkas = QDir(platform::besideProgram("htm")).filePath(k().tabel + ".htm");
    ASSERT_TRUE(platform::ShellRecorder::openedFiles().contains(berkas));
    QFile f(berkas);
    // Opened without the Text flag, so the "\r\n" line ends arrive unchanged and can be compared.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString halaman = QString::fromUtf8(f.readAll());
    // The arg() call belongs to the literal alone and leaves the page's head untouched. The rows
    // have no running number and show amounts without separators. The totals are rounded at each
    // step as on the screen: 1000 + 2000.5 gives 3000, and 750 + 2000.5 gives 2750.
    const QString harapan =
        awalHalamanBertanda(k().tabel.toUpper()) +
        QStringLiteral("\r\n13-02-2026 s/d 15-03-2026  Dibayar:SEMUA  Status:SEMUA  Operator:SEMUA"
        "\r\n</pre>"
        "\r\n<pre>"
        "\r\nTotalJumlah:3,000  TotalDibayar:250  TotalSisa:2,750"
        "\r\n</pre>"
        "\r\n<hr>"
        "\r\n<table>"
        "\r\n"
        "\r\n  <tr>"
        "\r\n    <td>%1</td>"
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
        "\r\n    <td>%2</td>"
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
        "\r\n")
            .arg(nomor("1"), nomor("2"));
    EXPECT_EQ(halaman, harapan);

    // Date filter off and a filtered status: the line starts with two blanks.
    l->OpsiFilterTanggal->click();
    // No row has this status, which gives an empty table and zero totals, and its angle brackets
    // show that the filter line is escaped too.
    l->txtStatus->setEditText("<Lunas>");
    l->CmdRefresh->click();
    l->CmdEksportHTML->click();
    // A QFile that is still open cannot be opened again. Reopening starts at the beginning and
    // reads the page written by the second export.
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString kedua = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(kedua.contains("\r\n  Dibayar:SEMUA  Status:&lt;Lunas&gt;  Operator:SEMUA\r\n</pre>"))
        << kedua.toStdString();
    EXPECT_TRUE(kedua.contains("\r\nTotalJumlah:0  TotalDibayar:0  TotalSisa:0\r\n"));
    EXPECT_TRUE(kedua.contains("\r\n<table>\r\n</table>\r\n<hr>\r\n"));
}

TEST_P(DaftarHutangTest, WorkbooksHoldTheShownRowsAndTheWholeTableWithoutSisaAndStatus)
{
    HeaderNilai01 = "Toko Maju";
    // Dated 2025, this row is missing from the export of the shown rows but belongs in the export
    // of the whole table.
    Hutang a = hutang("2", "2000", "500");
    a.tanggal = "2025-01-01 09:15:00";
    simpan(a);
    simpan(hutang("1", "1000.5", "0", "Belum Dibayar"));
    simpan(hutang("", "1", "0"));
    LayarGerakHutang* l = buka();
    ASSERT_EQ(l->LV1->rowCount(), 1);
    const platform::WorkbookSheet* s = ekspor(l->CmdEksportLV1, 1);
    ASSERT_NE(s, nullptr);
    periksaKepalaBukuKerja(*s, "Toko Maju");
    // One listed row makes eight rows in the sheet, so the data starts at row 8, below seven rows
    // of heading.
    EXPECT_EQ(s->rowCount(), 8);
    EXPECT_EQ(barisBukuKerja(*s, 8), (QStringList{nomor("1"), "3/1/2026", "Pinjaman", "1000.5", "0", "1000.5",
                                                  "Belum Dibayar", "kasir1"}));

    const platform::WorkbookSheet* t = ekspor(l->CmdEksportAll, 2);
    ASSERT_NE(t, nullptr);
    // Rows and columns count from 1 and the titles take row 1. The numbers used below follow this
    // list: 5 is the contact's balance, 9 the number, 10 the date, 12 the amount and 13 the paid
    // amount.
    periksaJudulTabel(*t, {"AkunKontakKode", "AkunKontakNama", "AkunKontakAlamat", "AkunKontakTelpon",
                           "AkunKontakSaldo" + k().tabel, "AkunKasKode", "AkunKasNama", "AkunKasSaldo", "Faktur",
                           "Tanggal", "Keterangan", "Jumlah", "Dibayar", "Operator"});
    ASSERT_EQ(t->rowCount(), 3) << "every dated row, none without a number";
    EXPECT_EQ(t->text(2, 9), nomor("1"));
    EXPECT_EQ(t->text(3, 9), nomor("2"));
    // The workbook keeps the time of day, which the list does not show.
    EXPECT_EQ(t->dateTime(3, 10), QDateTime(QDate(2025, 1, 1), QTime(9, 15)));
    EXPECT_EQ(t->text(3, 12), "2000");
    EXPECT_EQ(t->text(3, 13), "500");
    EXPECT_EQ(t->text(3, 5), "50");
    EXPECT_TRUE(t->isEmpty(3, 3)) << "a column without a value stays empty";
}

TEST_P(DaftarHutangTest, AddEditAndDeleteGoThroughTheDialogAndClosingRefills)
{
    isiKasBesar();
    KoneksiDB.exec(QStringLiteral("INSERT INTO AkunKontak (Kode, Nama, Alamat, Telpon, Saldo%1) VALUES "
                                  "('C1', 'Toko Maju', 'Jl. A', '0812', '100')")
                       .arg(k().tabel));
    // The zeros make this number sort before the one given to the new debt, so it stays row 0 and
    // the added debt becomes row 1.
    simpan(hutang("000000000000-0001", "500", "200"));
    LayarGerakHutang* l = buka();
    ASSERT_EQ(l->LV1->rowCount(), 1);

    DialogGerakHutang* d = bukaTambah<DialogGerakHutang>(l);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtFaktur->text(), nomor("202603151030-0001"));
    EXPECT_EQ(d->objectName(), l->objectName() + "Input");
    EXPECT_EQ(d->txtTanggal->date(), QDate(2026, 3, 15));
    // An ASSERT inside a helper leaves only the helper; this wrapper ends the test as well, before
    // it goes on with a dialog that failed.
    ASSERT_NO_FATAL_FAILURE(simpanTambahLaluTutup(l, d, "Pinjaman baru"));
    EXPECT_EQ(kolom(l, 1), nomor(QStringList{"000000000000-0001", "202603151030-0001"}));
    // The added debt is 250 with nothing paid: 500 + 250 = 750 owed, 200 paid, and 300 + 250 = 550
    // open.
    EXPECT_EQ(totals(l), (QStringList{"750", "200", "550"}));

    // Edit the paid-in-part debt: the hidden boxes carry its paid and open amounts.
    l->LV1->setCurrentRow(0);
    Q_EMIT l->LV1->rowDoubleClicked(0);
    d = jendelaTerbuka<DialogGerakHutang>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->CmdSimpan->isHidden());
    EXPECT_EQ(d->txtDibayar->text(), "200");
    EXPECT_EQ(d->txtSisa->text(), "300");
    EXPECT_EQ(d->txtStatus->currentText(), "Belum Lunas");
    // Only the amount is changed. The 200 paid must survive the save, so the open amount becomes
    // 600 - 200 = 400.
    d->txtJumlah->setText("600");
    ASSERT_NO_FATAL_FAILURE(simpanEditLaluTutup(d));
    EXPECT_EQ(kolom(l, 4), (QStringList{"600", "250"}));
    EXPECT_EQ(kolom(l, 6), (QStringList{"400", "250"}));
    EXPECT_EQ(totals(l), (QStringList{"850", "200", "650"}));

    // Delete: only the debt's row goes; the journal and the balances stay.
    const QString saldoSebelum =
        KoneksiDB.scalar("SELECT Saldo" + k().tabel + " FROM AkunKontak WHERE Kode = 'C1'").toString();
    // Row 1 is the debt added above. The balance was read after the add and the edit, so only the
    // deletion lies between the two readings compared at the end.
    l->LV1->setCurrentRow(1);
    // The answer is prepared before the click because the click itself asks the question. "No"
    // must leave both rows in place.
    platform::MessageScript::answer(MsgAnswer::No);
    l->CmdHapus->click();
    EXPECT_EQ(l->LV1->rowCount(), 2);
    platform::MessageScript::answer(MsgAnswer::Yes);
    l->CmdHapus->click();
    EXPECT_EQ(platform::MessageScript::shown().last().title, "Hapus");
    EXPECT_EQ(kolom(l, 1), nomor(QStringList{"000000000000-0001"}));
    EXPECT_EQ(totals(l), (QStringList{"600", "200", "400"})) << "the totals of the rows shown";
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM " + k().tabel).toInt(), 1);
    // The cash flow entry written when the debt was added is still there under the number of the
    // deleted debt.
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM CashFlow WHERE Faktur = ?", {nomor("202603151030-0001")}).toInt(), 1);
    EXPECT_EQ(KoneksiDB.scalar("SELECT Saldo" + k().tabel + " FROM AkunKontak WHERE Kode = 'C1'").toString(),
              saldoSebelum);
}

TEST_P(DaftarHutangTest, RibbonButtonOpensTheListOnce)
{
    JendelaUtamaUji utama;
    // Registers the opener under the table's name, which BukaLayarModul() then looks up; without
    // it there would be nothing to open.
    k().daftarkan();
    ASSERT_TRUE(BukaLayarModul(k().tabel));
    auto* l = qobject_cast<LayarGerakHutang*>(jendela::cariLayar(*k().meta));
    ASSERT_NE(l, nullptr);
    // Serves as a mark: a newly built screen would show "SEMUA" again, so finding "Lunas" after
    // the second opening shows that the first one was kept.
    l->txtStatus->setEditText("Lunas");
    ASSERT_TRUE(BukaLayarModul(k().tabel));
    EXPECT_EQ(jendela::cariLayar(*k().meta), l);
    EXPECT_EQ(l->txtStatus->currentText(), "Lunas") << "brought to the front unchanged";
    QPointer<LayarGerakHutang> p(l);
    l->CmdKeluar->click();
    // Closing must also destroy the screen. The QPointer turns null when that happens, and the
    // wait leaves the event loop time for a deletion that comes later than the click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.isNull(); }, 30000));
    // Puts an empty opener in place of the one registered above, so that the registration does not
    // outlast this test.
    DaftarLayarModul(k().tabel, {});
}

}  // namespace
