// The payment list screens of both twins, payable payments and receivable
// collections, from one table: the hand-over from the debts list, the list,
// its filters, totals, rights, deletion and exports.

#include "transactions/LayarTransaksiUji.h"
#include "transactions/pattern/DialogBayar.h"
#include "transactions/payablepayments/ChBayarHutang.h"
#include "transactions/payablepayments/SerahBayarHutang.h"
#include "transactions/receivablecollections/ChBayarPiutang.h"
#include "transactions/receivablecollections/SerahBayarPiutang.h"

#include <QDateTimeEdit>
#include <QMdiSubWindow>

#include <memory>

namespace {

using platform::MsgAnswer;

// One row per twin. The test bodies are written once and read every difference between the screens
// from here, so a new check must work with both rows or take its figure from one of these fields.
struct Kembar {
    const char* nama;
    // Returns a bare new object that the caller owns; buka() puts it straight into a unique_ptr.
    LayarBayar* (*buat)();
    // The debts list's "Bayar".
    void (*serah)(const QString&);
    // terbuka() finds the screen by this meta-object, since the hand-over function returns nothing
    // to hold on to.
    const QMetaObject* kelas;
    // The debt table, the payments' table, the title and the add caption.
    QString jenis;
    // Serves as more than the table: the screen's object name is "Ch" plus this, the rights
    // columns start with it, and the exported page takes its file name and heading from it.
    QString tabel;
    QString judul;
    QString teksTambah;
    // +1: the cash account takes the money in.
    int tandaKas;
};

// GoogleTest finds this by argument-dependent lookup and prints the twin's name in a failure, in
// place of the raw bytes of the struct.
void PrintTo(const Kembar& k, std::ostream* os) { *os << k.nama; }

// The casts inside the lambdas are needed: a lambda turns into a plain function pointer only when
// its return type matches exactly, and a pointer to a function returning ChBayarHutang* does not
// convert to one returning LayarBayar*.
const Kembar kKembar[] = {
    {"payment", [] { return static_cast<LayarBayar*>(new ChBayarHutang()); }, &BayarHutangDariDaftar,
     &ChBayarHutang::staticMetaObject, "Hutang", "BayarHutang", "BayarHutang (Kas Keluar)",
     "Input Transaksi BayarHutang Baru", -1},
    {"collection", [] { return static_cast<LayarBayar*>(new ChBayarPiutang()); }, &TerimaPiutangDariDaftar,
     &ChBayarPiutang::staticMetaObject, "Piutang", "BayarPiutang", "BayarPiutang (Kas Masuk)",
     "Input Transaksi BayarPiutang Baru", +1},
};

class ChBayarDaftarTest : public LayarDaftarUji, public ::testing::WithParamInterface<Kembar> {
protected:
    // Can be bound while the fixture is being built, because GoogleTest sets the parameter before
    // it constructs the test object.
    const Kembar& t = GetParam();

    void SetUp() override
    {
        LayarDaftarUji::SetUp();
        NamaUser = "Kasir";
        // K1 starts at 1000, the base of every cash figure checked below: paying 500 must leave
        // 500 for the payable twin and 1500 for the collection twin.
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K1', 'Kas Besar', '1000'), ('K2', 'Bank', '0')");
        // The balance column carries the debt table's name, SaldoHutang or SaldoPiutang. Ani's 300
        // equals her only debt, so paying that debt in full must bring her to 0.
        KoneksiDB.exec(sql("INSERT INTO AkunKontak (Kode, Nama, Saldo%1) VALUES ('C1', 'Budi', '800'), "
                           "('C2', 'Ani', '300')"));
        KoneksiDB.exec(sql("INSERT INTO %1 (AkunKontakKode, AkunKontakNama, Faktur, Tanggal, Jumlah, Dibayar, Sisa, "
                           "Status) VALUES ('C1', 'Budi', 'X-1', '2026-03-01 00:00:00', '500', '0', '500', "
                           "'Belum Dibayar'), ('C2', 'Ani', 'X-2', '2026-03-01 00:00:00', '300', '0', '300', "
                           "'Belum Dibayar')"));
    }
    // `teks` with %1 the debt table and %2 the payments' table.
    QString sql(QString teks) const
    {
        // Plain replacement rather than arg(), so a statement may use just one marker, or repeat
        // it, without a warning. It edits its own copy of the text, which is why the parameter is
        // taken by value.
        return teks.replace(QLatin1String("%1"), t.jenis).replace(QLatin1String("%2"), t.tabel);
    }
    // The list screen, once its list is whole: a person picks a row of the
    // rows shown.
    std::unique_ptr<LayarBayar> buka() const
    {
        // The check after this is an EXPECT because GoogleTest's fatal ASSERT macros work only in
        // functions that return void.
        std::unique_ptr<LayarBayar> l(t.buat());
        EXPECT_TRUE(tungguDaftarUtuh(l.get()));
        return l;
    }
    LayarBayar* terbuka() const { return qobject_cast<LayarBayar*>(jendela::cariLayar(*t.kelas)); }

    // A stored payment, with the figures from before it.
    void bayar(const QString& faktur, const QString& tanggal, const QString& jumlah,
               const QString& keterangan = "Cicilan", const QString& tagihan = "X-1", const QString& kontak = "C1",
               const QString& kas = "K1") const
    {
        // Writes the payment row alone; the debt, the contact and the cash account stay as SetUp
        // left them. The bound values follow the column order, not the parameter order: contact,
        // debt, cash account, number, date, description, amount. The name Budi and the amounts 800
        // and 500 are the same whatever contact or debt is passed.
        KoneksiDB.exec(sql("INSERT INTO %2 (AkunKontakKode, AkunKontakNama, AkunKontakSaldo%1, %1Faktur, "
                           "%1Jumlah, %1Dibayar, %1Sisa, AkunKasKode, AkunKasNama, AkunKasSaldo, Faktur, "
                           "Tanggal, Keterangan, Jumlah) VALUES (?, 'Budi', '800', ?, '500', '0', '500', ?, 'Kas', "
                           "'1000', ?, ?, ?, ?)"),
                       {kontak, tagihan, kas, faktur, tanggal, keterangan, jumlah});
    }
    QString teks(const QString& q) const { return KoneksiDB.scalar(sql(q)).toString(); }
};

// Names the instances by twin. GoogleTest accepts only letters, digits and underscores here, and
// the names must be unique.
INSTANTIATE_TEST_SUITE_P(Kembar, ChBayarDaftarTest, ::testing::ValuesIn(kKembar),
                         [](const ::testing::TestParamInfo<Kembar>& i) { return std::string(i.param.nama); });

// A main window with its child-window area, registered for the test's length.
struct UtamaUji {
    QMainWindow utama;
    // Must be declared after the window, whose address it takes. The window owns it as its parent,
    // so nothing deletes it by hand.
    QMdiArea* area = new QMdiArea(&utama);
    UtamaUji()
    {
        utama.setCentralWidget(area);
        utama.resize(1280, 860);
        jendela::daftarUtama(&utama, area, nullptr);
    }
    // Dialogs close first, then the child windows, and the registration goes last. The body runs
    // before the members are destroyed, so the main window still exists during all three steps.
    ~UtamaUji()
    {
        // topLevelWidgets() returns its own list, so closing a dialog does not disturb the loop.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QDialog*>(w))
                d->close();
        }
        area->closeAllSubWindows();
        jendela::lepasUtama(&utama);
    }
};

TEST_P(ChBayarDaftarTest, BayarOpensTheListAndAPaymentOfTheDebtOverTheDisabledMainWindow)
{
    // Stored directly, so X-1 still reads 0 paid and 500 left when the dialog opens on it.
    bayar("BAY-1", "2026-03-10 00:00:00", "100");
    UtamaUji u;
    t.serah("X-1");

    LayarBayar* l = terbuka();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(u.area->activeSubWindow()->widget(), l);
    EXPECT_EQ(kolom(l, 1), QStringList({"BAY-1"}));
    auto* d = jendelaTerbuka<DialogBayar>();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(jendela::utamaEnabled());
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);
    EXPECT_EQ(d->parentWidget(), &u.utama);
    EXPECT_EQ(d->windowTitle(), t.judul);
    EXPECT_EQ(d->TxtTagihanFaktur->objectName(), "Txt" + t.jenis + "Faktur");
    EXPECT_EQ(d->TxtTagihanFaktur->text(), "X-1");
    EXPECT_EQ(d->TxtTagihanJumlah->text(), "500");
    EXPECT_EQ(d->TxtTagihanDibayar->text(), "0");
    EXPECT_EQ(d->TxtTagihanSisa->text(), "500");
    EXPECT_EQ(d->TxtTagihanStatus->text(), "Belum Dibayar");
    EXPECT_EQ(d->TxtAkunKontakKode->text(), "C1");
    EXPECT_EQ(d->TxtAkunKontakNama->text(), "Budi");
    EXPECT_EQ(d->TxtAkunKontakSaldo->text(), "800");
    // The number holds the date and time to the minute, 2026-03-15 10:30, then a four-digit
    // counter. The date field below keeps the day but starts at midnight.
    EXPECT_EQ(d->txtFaktur->text(), "BAY-202603151030-0001");
    EXPECT_EQ(d->txtTanggal->date(), QDate(2026, 3, 15));
    EXPECT_EQ(d->txtTanggal->time(), QTime(0, 0));
    // A new payment shows the plain save button and hides the one for edits; editing turns this
    // round.
    EXPECT_FALSE(d->CmdSimpan->isHidden());
    EXPECT_TRUE(d->CmdSimpanEdit->isHidden());

    d->TxtAkunKasKode->setText("K1");
    d->txtKeterangan->setPlainText("Lunas");
    d->txtJumlah->setText("500");
    // 500 paid on the 500 left settles the debt, and the preview must show this before anything is
    // saved.
    EXPECT_EQ(d->TxtTagihanStatusBaru->text(), "Lunas");
    EXPECT_EQ(d->TxtAkunKasSaldoBaru->text(), QString::number(1000 + t.tandaKas * 500));
    d->CmdSimpan->click();
    // A silent save is the sign of success. This is fatal because everything after it relies on
    // the stored row.
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
    d->CmdClose->click();
    EXPECT_TRUE(jendela::utamaEnabled());
    // Closing refills the payments list.
    EXPECT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(kolom(l, 1), QStringList({"BAY-1", "BAY-202603151030-0001"}));
    EXPECT_EQ(l->TotalJumlah->text(), "600");
    EXPECT_EQ(teks("SELECT Status FROM %1 WHERE Faktur = 'X-1'"), "Lunas");

    // Once open, the list only comes to the front: not refilled, filters kept.
    l->TxtCari->setText("kept");
    // Added behind the open list's back: the count stays at 2 after the second hand-over, which
    // proves there was no refill, and becomes 3 only once the dialog closes, although nothing was
    // saved in it.
    bayar("BAY-2", "2026-03-11 00:00:00", "1");
    t.serah("");
    EXPECT_EQ(terbuka(), l);
    EXPECT_EQ(l->LV1->rowCount(), 2);
    EXPECT_EQ(l->TxtCari->text(), "kept");
    d = jendelaTerbuka<DialogBayar>();
    ASSERT_NE(d, nullptr);
    // No debt chosen: an empty debt; a second number was drawn.
    EXPECT_EQ(d->TxtTagihanFaktur->text(), "");
    EXPECT_EQ(d->TxtTagihanJumlah->text(), "");
    EXPECT_EQ(d->txtFaktur->text(), "BAY-202603151030-0002");
    d->CmdClose->click();
    EXPECT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(l->LV1->rowCount(), 3);
}

// The range runs from 13 February to 15 March 2026, both included. BAY-1 falls on its first day
// and BAY-0 one second before it.
TEST_P(ChBayarDaftarTest, OpensOnTheLastThirtyDaysWithItsColumnsFiltersAndTotal)
{
    bayar("BAY-3", "2026-03-15 00:00:00", "2.5");
    bayar("BAY-1", "2026-02-13 00:00:00", "3.5", "Awal", "X-2", "C2", "K2");
    bayar("BAY-0", "2026-02-12 23:59:59", "1");  // 31 days ago
    // The amount is shown just as stored, comma included, while the time of day is dropped from
    // the date column.
    bayar("BAY-2", "2026-03-01 14:05:09", "1,000");
    auto l = buka();
    EXPECT_EQ(l->objectName(), "Ch" + t.tabel);
    EXPECT_EQ(l->TxtJudul->text(), t.judul);
    EXPECT_EQ(l->CmdTambah->text(), t.teksTambah);
    ASSERT_EQ(l->LV1->columnCount(), 5);
    EXPECT_EQ(l->LV1->headerText(1), "Faktur");
    EXPECT_EQ(l->LV1->headerText(4), "Jumlah");
    EXPECT_EQ(kolom(l.get(), 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(kolom(l.get(), 1), QStringList({"BAY-1", "BAY-2", "BAY-3"}));
    EXPECT_EQ(kolom(l.get(), 2), QStringList({"2/13/2026", "3/1/2026", "3/15/2026"}));
    EXPECT_EQ(kolom(l.get(), 4), QStringList({"3.5", "1,000", "2.5"}));
    // 3.5 -> 4, + 1 (the lenient reading of 1,000) = 5, + 2.5 = 7.5 -> 8 (a half to the even).
    EXPECT_EQ(l->LabelTotalJumlah->text(), "TotalJumlah");
    EXPECT_EQ(l->TotalJumlah->text(), "8");
    EXPECT_EQ(l->TxtTagihanFaktur->objectName(), "Txt" + t.jenis + "Faktur");
    EXPECT_EQ(l->findChild<QLabel*>("Lbl" + t.jenis + "Faktur")->text(), t.jenis + " Faktur");
    // Only the collection twin has its own name for the debt combo. For the payment twin the cast
    // gives null and the block is skipped.
    if (auto* p = qobject_cast<ChBayarPiutang*>(l.get())) {
        EXPECT_EQ(p->TxtPiutangFaktur, l->TxtTagihanFaktur);
        p->TampilkanPiutangFaktur();
        // SEMUA plus X-1 and X-2: three of the four payments share X-1, which is listed once.
        EXPECT_EQ(p->TxtPiutangFaktur->count(), 3);
        EXPECT_EQ(p->TxtPiutangFaktur->currentText(), "SEMUA");
    }

    // Each combo lists its column's values and filters by them.
    pilih(l->TxtTagihanFaktur, "X-2");
    EXPECT_EQ(l->TxtTagihanFaktur->itemText(0), "SEMUA");
    EXPECT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(kolom(l.get(), 1), QStringList({"BAY-1"}));
    // The single amount 3.5 rounds to 4.
    EXPECT_EQ(l->TotalJumlah->text(), "4");
    // Each combo goes back to SEMUA before the next is set, so every result comes from one filter
    // alone.
    pilih(l->TxtTagihanFaktur, "SEMUA");
    pilih(l->TxtAkunKasKode, "K1");
    EXPECT_TRUE(tungguDaftarUtuh(l.get()));
    // BAY-0 was paid from K1 too but stays out, as the date range still applies beside the combo.
    EXPECT_EQ(kolom(l.get(), 1), QStringList({"BAY-2", "BAY-3"}));
    pilih(l->TxtAkunKasKode, "SEMUA");
    pilih(l->TxtAkunKontakKode, "C2");
    EXPECT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(kolom(l.get(), 1), QStringList({"BAY-1"}));
    pilih(l->TxtAkunKontakKode, "SEMUA");

    // The click switches the date filter off and BAY-0 appears; the next click switches it on
    // again.
    l->OpsiFilterTanggal->click();
    EXPECT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(kolom(l.get(), 1), QStringList({"BAY-0", "BAY-1", "BAY-2", "BAY-3"}));

    // The search ignores the dates and keeps the totals; it runs across the
    // join of the number and the description.
    l->OpsiFilterTanggal->click();
    EXPECT_TRUE(tungguDaftarUtuh(l.get()));
    const QString total = l->TotalJumlah->text();
    // The tail of BAY-1 and the start of its description Awal. Neither column holds this text by
    // itself, so it matches only if they are joined without a separator.
    l->TxtCari->setText("1Awal");
    l->Pencarian();
    EXPECT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(kolom(l.get(), 1), QStringList({"BAY-1"}));
    l->TxtCari->setText("BAY-");
    l->Pencarian();
    EXPECT_TRUE(tungguDaftarUtuh(l.get()));
    // All four numbers contain the text, BAY-0 included, although the date filter is on.
    EXPECT_EQ(l->LV1->rowCount(), 4);
    EXPECT_EQ(l->TotalJumlah->text(), total);
}

TEST_P(ChBayarDaftarTest, RightsComeFromTheModulesColumns)
{
    // Only column B is 0, and only the edit button may be hidden.
    KoneksiDB.exec(sql("INSERT INTO MasterUser (Kode, Nama, %2A, %2B, %2C) VALUES ('budi', 'Budi', 1, 0, 1)"));
    // Set before the screen is built, and equal to the Kode of the row above, whose rights are
    // expected.
    KodeUser = "budi";
    NamaUser = "Budi";
    auto l = buka();
    EXPECT_FALSE(l->CmdTambah->isHidden());
    EXPECT_TRUE(l->CmdRubah->isHidden());
    EXPECT_FALSE(l->CmdHapus->isHidden());
}

TEST_P(ChBayarDaftarTest, DeletingRemovesOnlyThePaymentRow)
{
    bayar("BAY-1", "2026-03-10 00:00:00", "100");
    bayar("BAY-2", "2026-03-11 00:00:00", "200");
    // Shares its number with the payment to be deleted, to show that the deletion leaves the cash
    // flow row in place.
    KoneksiDB.exec("INSERT INTO CashFlow (Faktur, KasKeluar) VALUES ('BAY-1', '100')");
    auto l = buka();
    l->LV1->setCurrentRow(0);
    // Queued before the click, because the question is asked and answered while the click is still
    // running.
    platform::MessageScript::answer(MsgAnswer::Yes);
    l->CmdHapus->click();
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    // The first eight columns of the row.
    QString tanya = platform::MessageScript::shown()[0].text;
    tanya.remove('\r');
    EXPECT_TRUE(tanya.contains("\n\nC1\nBudi\n800\nX-1\n500\n0\n500\nK1\n\n")) << tanya.toStdString();
    EXPECT_EQ(kolom(l.get(), 1), QStringList({"BAY-2"}));
    // The remaining row was number 2 and must be numbered 1 again.
    EXPECT_EQ(kolom(l.get(), 0), QStringList({"1"}));
    EXPECT_EQ(teks("SELECT count(*) FROM %2"), "1");
    EXPECT_EQ(teks("SELECT count(*) FROM CashFlow"), "1");
    // Deleting does not post anything back: the debt and the cash balance keep their figures.
    EXPECT_EQ(teks("SELECT Sisa FROM %1 WHERE Faktur = 'X-1'"), "500");
    EXPECT_EQ(teks("SELECT Saldo FROM AkunKas WHERE Kode = 'K1'"), "1000");
}

TEST_P(ChBayarDaftarTest, TheThreeExportsWriteTheListTheTableAndThePage)
{
    HeaderNilai01 = "Toko <Maju>";
    // An empty heading line is not skipped: the page expected below has a bare line break in its
    // place.
    HeaderNilai02 = "";
    HeaderNilai03 = "Jl. Merdeka";
    bayar("BAY-2", "2026-03-02 09:15:00", "2000", "Kedua <b>");
    bayar("BAY-1", "2026-03-01 00:00:00", "1000", "");
    auto l = buka();

    l->CmdEksportLV1->click();
    ASSERT_EQ(platform::WorkbookRecorder::count(), 1);
    const platform::WorkbookSheet& s = platform::WorkbookRecorder::last()->sheet(0);
    EXPECT_EQ(s.name(), "Sheet1");
    periksaKepalaBukuKerja(s, "Toko <Maju>");
    // Data starts at row 8, below the heading block. The list's running number is left out, so
    // column 1 is the payment number and four of the five columns remain.
    EXPECT_EQ(s.text(8, 1), "BAY-1");
    EXPECT_TRUE(s.isEmpty(8, 3));
    EXPECT_EQ(s.text(8, 4), "1000");
    EXPECT_EQ(s.text(9, 3), "Kedua <b>");
    EXPECT_EQ(s.columnCount(), 4);

    l->CmdEksportAll->click();
    ASSERT_EQ(platform::WorkbookRecorder::count(), 2);
    const platform::WorkbookSheet& w = platform::WorkbookRecorder::last()->sheet(0);
    QStringList judul;
    for (const char* k : {"AkunKontakKode", "AkunKontakNama", "AkunKontakSaldo%1", "%1Faktur", "%1Jumlah",
                          "%1Dibayar", "%1Sisa", "AkunKasKode", "AkunKasNama", "AkunKasSaldo", "Faktur", "Tanggal",
                          "Keterangan", "Jumlah"})
        judul << sql(k);
    // This export has the captions in row 1 and all fourteen table columns, so two payments make
    // three rows. Column 4 is the debt number, 11 the payment number and 12 the date.
    EXPECT_EQ(barisBukuKerja(w, 1), judul);
    ASSERT_EQ(w.rowCount(), 3);
    EXPECT_EQ(w.text(2, 11), "BAY-1");
    // Written as a real date with its 09:15, which the list itself does not show.
    EXPECT_EQ(w.dateTime(3, 12), QDateTime(QDate(2026, 3, 2), QTime(9, 15)));
    EXPECT_EQ(w.text(3, 4), "X-1");

    l->CmdEksportHTML->click();
    const QString berkas = QDir(platform::besideProgram("htm")).filePath(t.tabel + ".htm");
    ASSERT_EQ(platform::ShellRecorder::openedFiles(), QStringList{berkas});
    const QString halaman = isiBerkas(berkas);
    EXPECT_TRUE(halaman.startsWith("\r\n<strong>TOKO <MAJU></strong>\r\n<br>\r\n<br>Jl. Merdeka\r\n<br>\r\n<br>"
                                   "\r\n<strong>" + t.tabel.toUpper() + "</strong>\r\n"))
        << halaman.toStdString();
    // The same thirty-day range the list opens with, written day first.
    EXPECT_TRUE(halaman.contains("\r\n13-02-2026 s/d 15-03-2026\r\n</pre>")) << halaman.toStdString();
    // The total, 1000 + 2000, gets a thousands separator, while the cells keep the stored 1000.
    EXPECT_TRUE(halaman.contains("<pre>\r\nTotalJumlah:3,000\r\n</pre>\r\n<hr>\r\n<table>")) << halaman.toStdString();
    EXPECT_TRUE(halaman.contains("<td>Kedua &lt;b&gt;</td>"));
    // An empty description still gets its cell, so the amount stays in its own column.
    EXPECT_TRUE(halaman.contains("<td>BAY-1</td>\r\n    <td>3/1/2026</td>\r\n    <td></td>\r\n    <td>1000</td>"))
        << halaman.toStdString();
}

TEST_P(ChBayarDaftarTest, AddAndEditOpenTheDialogAndItsClosingRefillsTheList)
{
    auto l = buka();
    auto* d = bukaTambah<DialogBayar>(l.get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->TxtTagihanFaktur->text(), "");
    EXPECT_EQ(d->txtFaktur->text(), "BAY-202603151030-0001");
    // Setting the debt number is enough: the contact is never typed in, yet Ani's balance is
    // checked at the end.
    d->TxtTagihanFaktur->setText("X-2");
    d->TxtAkunKasKode->setText("K1");
    d->txtKeterangan->setPlainText("Sebagian");
    d->txtJumlah->setText("100");
    d->CmdSimpan->click();
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
    d->CmdClose->click();
    EXPECT_TRUE(jendela::utamaEnabled());
    EXPECT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(kolom(l.get(), 4), QStringList({"100"}));

    // Editing works on the current row, so the row is chosen before the click.
    l->LV1->setCurrentRow(0);
    l->CmdRubah->click();
    d = jendelaTerbuka<DialogBayar>();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->CmdSimpan->isHidden());
    // Shows 300, not the 200 left after the first payment: the dialog gives the debt as it stood
    // before the payment being edited.
    EXPECT_EQ(d->TxtTagihanSisa->text(), "300");
    d->txtJumlah->setText("300");
    // A fatal failure inside a helper leaves only that helper; this wrapper ends the test as well.
    ASSERT_NO_FATAL_FAILURE(simpanEditLaluTutup(d));
    EXPECT_EQ(kolom(l.get(), 4), QStringList({"300"}));
    EXPECT_EQ(teks("SELECT Status FROM %1 WHERE Faktur = 'X-2'"), "Lunas");
    EXPECT_EQ(teks("SELECT Saldo%1 FROM AkunKontak WHERE Kode = 'C2'"), "0");
    // The new amount replaces the old 100 instead of adding to it: cash ends at 700 or 1300, not
    // 600 or 1400.
    EXPECT_EQ(teks("SELECT Saldo FROM AkunKas WHERE Kode = 'K1'"), QString::number(1000 + t.tandaKas * 300));
}

}  // namespace
