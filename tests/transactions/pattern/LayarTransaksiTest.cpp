// The list-screen pattern with another module's description: several totals,
// filters on the page's filter line, an extra command under its own right,
// a chosen set of whole-table columns, a list the dialog does not refill.
#include "core/Global.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/ProgramFolder.h"
#include "platform/Workbook.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "support/BukuKerjaUji.h"
#include "support/JejakSql.h"
#include "support/LayarUji.h"
#include "support/ProgramTest.h"
#include "core/Skema.h"
#include "core/Tanggal.h"
#include "support/ModulTerdaftar.h"
#include "transactions/cashflow/DdCashFlow.h"
#include "transactions/disbursements/CePengeluaranKas.h"
#include "transactions/pattern/LayarTransaksi.h"
#include "transactions/payablepayments/ChBayarHutang.h"
#include "transactions/payables/CfHutang.h"
#include "transactions/receipts/CdPenerimaanKas.h"
#include "transactions/receivablecollections/ChBayarPiutang.h"
#include "transactions/receivables/CgPiutang.h"
#include "transactions/transfers/CcMutasiKas.h"
#include "support/PrintTo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// Drives a list screen built from a table description and checks what it shows and exports.
// aturanHutang makes the description, LayarHutang passes it to LayarTransaksi and adds one
// command, and the tests click its buttons, then read back labels, rows, page and workbooks.
// Building a screen already reads the table and applies the user's rights, so rows, KodeUser or a
// dropped table must be in place first. The tests share KoneksiDB, the frozen clock and the
// recorders for messages, workbooks and the shell. One test walks the registered modules' own
// screens instead.
AturanTransaksi aturanHutang()
{
    AturanTransaksi a;
    a.tabel = "Hutang";
    a.judul = "Hutang";
    a.teksTambah = "Input Transaksi Hutang Baru";
    a.kolom = QStringList{"Faktur", "Tanggal", "Keterangan", "Jumlah", "Dibayar", "Sisa", "Status", "Operator"};
    a.kolomCari = QStringList{"Faktur", "Keterangan", "Jumlah", "Dibayar", "Sisa", "Status", "Operator"};
    // These columns and their order shape the whole-table workbook, apart from the list's own:
    // AkunKontakKode is exported though the list does not show it, while Keterangan, Sisa and
    // Status are left out.
    a.kolomEksport = QStringList{"AkunKontakKode", "Faktur", "Tanggal", "Jumlah", "Dibayar", "Operator"};
    // The trailing true puts a filter on the exported page's filter line. AkunKontakKode lacks it,
    // so the page names only Dibayar, Status and Operator. The order matters too: tests reach a
    // filter by its index, 2 being Status.
    a.filter = {
        {"TxtAkunKontakKode", "AkunKontak Kode", "AkunKontakKode"},
        {"txtDibayar", "Dibayar", "Dibayar", true},
        {"txtStatus", "Status", "Status", true},
        {"txtOperator", "Operator", "Operator", true},
    };
    // Each pair is a caption and the column it sums. Position gives the label names, counted from
    // 0, so TotalSisa is caption l2 with its figure in total2.
    a.total = {{"TotalJumlah", "Jumlah"}, {"TotalDibayar", "Dibayar"}, {"TotalSisa", "Sisa"}};
    a.isiSetelahDialog = false;
    return a;
}

class LayarHutang : public LayarTransaksi {
public:
    LayarHutang() : LayarTransaksi(aturanHutang())
    {
        // The third argument names the right, which is also a column of MasterUser; a user with 0
        // there gets the button hidden.
        CmdBayar = TambahTombol("CmdBayar", "Bayar", "BayarHutangA", QColor(128, 255, 128));
        Muat();
    }
    platform::CandyButton* CmdBayar = nullptr;
};

class LayarTransaksiTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // 5 January 2024 is a Friday. The page's print line (Jumat, 05-01-2024 14:30) and the
        // workbook names (20240105-1430) are compared literally, so changing this moment breaks
        // them.
        platform::setNowForTesting(QDateTime(QDate(2024, 1, 5), QTime(14, 30, 0)));
        buatDatabase();
    }
    // Inserts one row for contact C1, with Sisa worked out as jumlah minus dibayar.
    // QString::number keeps six significant digits, so 1000.5 survives but a remainder such as
    // 298749999.5 would be stored as 2.9875e+08; larger amounts need their own INSERT.
    static void hutang(const QString& faktur, const QString& jumlah, const QString& dibayar, const QString& status,
                       const QString& op = "kasir1")
    {
        KoneksiDB.exec("INSERT INTO Hutang (AkunKontakKode, Faktur, Tanggal, Keterangan, Jumlah, Dibayar, Sisa, "
                       "Status, Operator) VALUES ('C1', ?, '2024-01-02 00:00:00', 'Beli', ?, ?, ?, ?, ?)",
                       {faktur, jumlah, dibayar, QString::number(jumlah.toDouble() - dibayar.toDouble()), status, op});
    }
};

TEST(LayarTransaksiTeks, ShortDatesAndGroupedNumbers)
{
    // Month and day lose their leading zeros, the year keeps four digits (0999). Text that does
    // not parse as a whole comes back unchanged, including a T separator or a fraction of a
    // second.
    const std::vector<std::pair<QString, QString>> tanggal{
        // Lists show the day alone, whatever time of day is stored.
        {"2021-03-01 00:00:00", "3/1/2021"},    {"2021-12-31 13:05:09", "12/31/2021"},
        {"2021-03-31 23:59:00", "3/31/2021"},   {"2021-03-01 00:00:01", "3/1/2021"},
        {"2021-03-01", "3/1/2021"},             {"2021-03-01 12:00:00", "3/1/2021"},
        {"0999-10-09 08:00:00", "10/9/0999"},   {"", ""},
        {"kemarin", "kemarin"},                 {"2021-13-01 00:00:00", "2021-13-01 00:00:00"},
        {"2021-03-01 jam 9", "2021-03-01 jam 9"}, {"2021-03-01T09:00:00", "2021-03-01T09:00:00"},
        // What is no real moment is shown as it is stored, as the workbook
        // leaves it text.
        {"2021-02-31 00:00:00", "2021-02-31 00:00:00"}, {"2021-03-01 25:00:00", "2021-03-01 25:00:00"},
        {"2021-03-01 10:00:00.5", "2021-03-01 10:00:00.5"},
    };
    for (const auto& [masuk, keluar] : tanggal)
        EXPECT_EQ(TanggalDaftar(masuk), keluar) << masuk.toStdString();

    // The journal's form: the time of day follows when it is not midnight.
    const std::vector<std::pair<QString, QString>> denganJam{
        {"2021-03-01 00:00:00", "3/1/2021"},         {"2021-03-01", "3/1/2021"},
        {"2021-12-31 13:05:09", "12/31/2021 1:05:09 PM"}, {"2021-03-31 23:59:00", "3/31/2021 11:59:00 PM"},
        {"2021-03-01 00:00:01", "3/1/2021 12:00:01 AM"}, {"2021-03-01 12:00:00", "3/1/2021 12:00:00 PM"},
        {"2021-03-01 09:30:00", "3/1/2021 9:30:00 AM"},  {"kemarin", "kemarin"},
    };
    // With true the clock is twelve-hour: 13:05:09 gives 1:05:09 PM and one second past midnight
    // gives 12:00:01 AM. Exact midnight reads the same as a stored date with no time.
    for (const auto& [masuk, keluar] : denganJam)
        EXPECT_EQ(TanggalDaftar(masuk, true), keluar) << masuk.toStdString();

    // The smallest qint64 is here because its positive counterpart does not fit the type: grouping
    // that first negated the number would overflow.
    const std::vector<std::pair<qint64, QString>> angka{
        {0, "0"},           {999, "999"},         {1000, "1,000"},         {-1250000, "-1,250,000"},
        {100000, "100,000"}, {std::numeric_limits<qint64>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [masuk, keluar] : angka)
        EXPECT_EQ(AngkaRibuan(masuk), keluar) << masuk;
}

TEST_F(LayarTransaksiTest, SeveralTotalsFiltersOnThePageAndAnExtraCommandUnderItsOwnRight)
{
    HeaderNilai01 = "kop";
    hutang("HUT-1", "1000.5", "0", "Belum Lunas");
    hutang("HUT-2", "1000.5", "1000.5", "Lunas", "kasir2");
    hutang("HUT-3", "2000", "500", "Belum Lunas");
    auto* l = new LayarHutang();
    // Totals and rows are compared only once the list is complete, hence the wait here and again
    // after the refresh.
    ASSERT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(l->LabelTotal.size(), 3);
    EXPECT_EQ(l->findChild<QLabel*>("l2")->text(), "TotalSisa");
    // 1000.5 -> 1000, + 1000.5 = 2000.5 -> 2000, + 2000 = 4000.
    EXPECT_EQ(l->findChild<QLabel*>("total0")->text(), "4,000");
    // Rounded after each row like the first total: 0, then 1000.5 -> 1000, then + 500 = 1500.
    // Adding first and rounding up at the end would give 1,501.
    EXPECT_EQ(l->findChild<QLabel*>("total1")->text(), "1,500");
    // The remainders are 1000.5, 0 and 1500: 1000.5 -> 1000, + 0, + 1500 = 2500.
    EXPECT_EQ(l->findChild<QLabel*>("total2")->text(), "2,500");
    EXPECT_FALSE(l->CmdBayar->isHidden()) << "an empty user table grants every right";

    l->findChild<QComboBox*>("txtStatus")->setEditText("Belum Lunas");
    // Typing into the drop-down does not stand in for a refresh here; the click reloads the list.
    // HUT-1 and HUT-3 remain, so the paid total is 0 + 500.
    l->CmdRefresh->click();
    ASSERT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(l->LV1->rowCount(), 2);
    EXPECT_EQ(l->findChild<QLabel*>("total1")->text(), "500");
    l->OpsiFilterTanggal->click();
    l->CmdEksportHTML->click();
    QFile f(QDir(platform::besideProgram("htm")).filePath("Hutang.htm"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString halaman = QString::fromUtf8(f.readAll());
    // The heading value was set as "kop" and the title as "Hutang"; the page prints both in
    // capitals.
    EXPECT_TRUE(halaman.startsWith("\r\n<strong>KOP</strong>"));
    EXPECT_TRUE(halaman.contains("\r\n<strong>HUTANG</strong>\r\n"));
    // A filter left alone prints as SEMUA. Spacing and line ends are part of the expected text.
    EXPECT_TRUE(halaman.contains("\r\nTanggal Cetak: Jumat, 05-01-2024 14:30"
                                 "\r\n  Dibayar:SEMUA  Status:Belum Lunas  Operator:SEMUA\r\n</pre>"))
        << halaman.toStdString();
    // The page's totals follow the filtered list: 1000.5 -> 1000, + 2000 = 3000, and for the
    // remainder 1000 + 1500 = 2500.
    EXPECT_TRUE(halaman.contains("\r\n<pre>\r\nTotalJumlah:3,000  TotalDibayar:500  TotalSisa:2,500\r\n</pre>"));

    l->CmdEksportAll->click();
    const platform::WorkbookSheet& s = platform::WorkbookRecorder::last()->sheet(0);
    EXPECT_EQ(s.columnCount(), 6);
    EXPECT_EQ(s.text(1, 5), "Dibayar");
    // Rows and columns count from 1 and row 1 holds the headings, so row 4 is the third record.
    // HUT-3 stands there only because this export ignores the Status filter; with HUT-2 filtered
    // out it would be in row 3.
    EXPECT_EQ(s.text(4, 2), "HUT-3");
    EXPECT_EQ(s.text(4, 5), "500");
    delete l;

    // Rights fail closed for the extra command as for the others.
    KoneksiDB.exec("INSERT INTO MasterUser (Kode, Nama, HutangA, BayarHutangA) VALUES ('budi', 'Budi', 1, 0)");
    // MasterUser now has a row, so the blanket grant of an empty user table is over. The screen is
    // built anew after the user is set, and its buttons follow budi's rights.
    KodeUser = "budi";
    l = new LayarHutang();
    EXPECT_TRUE(l->CmdBayar->isHidden());
    EXPECT_FALSE(l->CmdTambah->isHidden());
    // The INSERT names no right for deleting, and a right that was not given hides its button just
    // as a 0 does.
    EXPECT_TRUE(l->CmdHapus->isHidden());
}

TEST_F(LayarTransaksiTest, AStatementThatCannotRunIsToldAndShowsNoFiguresOrWorkbookAsIfTheBooksWereEmpty)
{
    hutang("HUT-1", "1000", "0", "Belum Lunas");
    KoneksiDB.exec("DROP TABLE Hutang");
    auto* l = new LayarHutang();
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    // Only the opening sentence is compared, since the text after the line break may differ.
    EXPECT_TRUE(platform::MessageScript::lastText().startsWith("Database tidak dapat dibaca.\n"))
        << platform::MessageScript::lastText().toStdString();
    // Passes for a list with no rows as well as for one with blank rows; what must not appear is
    // any text.
    for (int r = 0; r < l->LV1->rowCount(); ++r)
        EXPECT_EQ(l->LV1->rowCells(r).join(""), "") << r;
    // No total at all rather than a total of 0.
    EXPECT_EQ(l->findChild<QLabel*>("total0")->text(), "");
    l->TampilkanFilter(2);
    // The values of Status cannot be read either, so the drop-down keeps its single SEMUA entry.
    EXPECT_EQ(l->Filter.at(2)->count(), 1);
    EXPECT_EQ(l->Filter.at(2)->currentText(), "SEMUA");
    // The export says so too, and shows no workbook that would pass for an
    // empty table.
    const int sebelum = platform::WorkbookRecorder::count();
    l->CmdEksportAll->click();
    EXPECT_EQ(platform::WorkbookRecorder::count(), sebelum);
    // Two messages in all: the first from building the screen, leaving room for just one more from
    // the drop-down and the export together.
    ASSERT_EQ(platform::MessageScript::shown().size(), 2);
    EXPECT_TRUE(platform::MessageScript::lastText().startsWith("Database tidak dapat dibaca.\n"))
        << platform::MessageScript::lastText().toStdString();
}

TEST_F(LayarTransaksiTest, EveryListsFilterDropDownsReadTheirColumnsIndex)
{
    const std::vector<ModulTransaksiTerdaftar> modul = modulTransaksiTerdaftar();
    // Without this an empty registry would pass, as the loop would run no checks.
    ASSERT_FALSE(modul.empty());
    for (const ModulTransaksiTerdaftar& m : modul) {
        std::unique_ptr<LayarTransaksi> l(buatSebagai<LayarTransaksi>(m.shell.layar, m.shell.nama));
        const AturanTransaksi& a = l->aturanTransaksi();
        EXPECT_FALSE(a.filter.isEmpty()) << "every list offers its filters: " << m.shell.nama.toStdString();
        for (int i = 0; i < a.filter.size(); ++i) {
            const QString nama = a.tabel + "." + a.filter.at(i).kolom;
            EXPECT_TRUE(AdaIndeksFilter(a.tabel, a.filter.at(i).kolom)) << nama.toStdString();
            KoneksiDB.exec(QString("INSERT INTO %1 (Faktur, %2) VALUES ('X%3', 'nilai %3')")
                               .arg(a.tabel, a.filter.at(i).kolom)
                               .arg(i));
            // Tracing starts after the INSERT, so the recorded statements are those of filling the
            // drop-down.
            JejakSql jejak;
            l->TampilkanFilter(i);
            EXPECT_FALSE(jejak.diawali("WITH RECURSIVE").isEmpty()) << nama.toStdString();
            // The value must be found through the recursive statement, not through the plain one
            // that SqlNilaiBerbeda builds for the same column.
            EXPECT_FALSE(jejak.perintah().contains(SqlNilaiBerbeda(a.tabel, a.filter.at(i).kolom))) << nama.toStdString();
            // Index 1 is the first place after the SEMUA entry. Rows inserted for the earlier
            // filters do not name this column, and they must not put an entry ahead of it.
            EXPECT_EQ(l->Filter.at(i)->findText(QString("nilai %1").arg(i)), 1) << nama.toStdString();
        }
    }
}

}  // namespace

TEST_F(LayarTransaksiTest, BothWorkbookFilesHoldAmountsAsNumbersAndDatesAsShortDates)
{
    // The codes 007, 12 and 0812 look like numbers but belong to text columns; turned into
    // numbers, 007 and 0812 would lose their zeros. The date carries a time so that the exports
    // can be checked for keeping it.
    KoneksiDB.exec("INSERT INTO Hutang (AkunKontakKode, Faktur, Tanggal, Keterangan, Jumlah, Dibayar, Sisa, Status, "
                   "Operator) VALUES ('007', 'HUT-1', '2024-01-02 09:15:00', '12', '300000000', '1250000.5', "
                   "'298750000', 'Belum Lunas', '0812')");
    LayarHutang l;
    ASSERT_EQ(l.LV1->rowCount(), 1);

    // The list's columns: Faktur, Tanggal, Keterangan, Jumlah, Dibayar, Sisa,
    // Status, Operator, under the heading block.
    const EksporNyata daftar([&] { l.CmdEksportLV1->click(); });
    EXPECT_EQ(daftar.nama(), "DaftarHutang-20240105-1430.xlsx");
    const SheetXml d = daftar.sheet();
    ASSERT_TRUE(d.ok);
    // Row 7 holds the column titles and row 8 the only record. angka says whether the cell must be
    // a real number; nilai is compared as the raw text in the sheet's XML.
    const struct {
        const char* ref;
        bool angka;
        const char* nilai;
    } lv[] = {
        {"A7", false, "Kode"}, {"A8", false, "HUT-1"}, {"C8", false, "12"}, {"D8", true, "300000000"},
        {"E8", true, "1250000.5"}, {"F8", true, "298750000"}, {"G8", false, "Belum Lunas"}, {"H8", false, "0812"},
    };
    for (const auto& c : lv) {
        EXPECT_EQ(d.sel.value(c.ref).angka(), c.angka) << c.ref;
        EXPECT_EQ(d.sel.value(c.ref).nilai, QString::fromUtf8(c.nilai)) << c.ref;
    }
    EXPECT_TRUE(d.sel["B8"].angka());
    // A date is stored as a serial number, and only this format makes it read as a day.
    EXPECT_EQ(d.sel["B8"].format, "m/d/yyyy");
    EXPECT_EQ(tanggalSerial(d.sel["B8"].nilai).date(), QDate(2024, 1, 2));
    EXPECT_TRUE(d.formatBaris.contains(7)) << "the title row is styled";

    // The whole table over its export columns: AkunKontakKode, Faktur,
    // Tanggal, Jumlah, Dibayar, Operator.
    const EksporNyata semua([&] { l.CmdEksportAll->click(); });
    EXPECT_EQ(semua.nama(), "Hutang-20240105-1430.xlsx");
    const SheetXml t = semua.sheet();
    ASSERT_TRUE(t.ok);
    // This workbook has no heading block, so the first record is already in row 2.
    EXPECT_FALSE(t.sel["A2"].angka());
    EXPECT_EQ(t.sel["A2"].nilai, "007");
    EXPECT_TRUE(t.sel["C2"].angka());
    EXPECT_EQ(t.sel["C2"].format, "m/d/yyyy");
    // The time of day stays in the cell although the format shows the day alone.
    EXPECT_EQ(tanggalSerial(t.sel["C2"].nilai), QDateTime(QDate(2024, 1, 2), QTime(9, 15)));
    EXPECT_TRUE(t.sel["D2"].angka());
    EXPECT_EQ(t.sel["D2"].nilai, "300000000");
    EXPECT_TRUE(t.sel["E2"].angka());
    EXPECT_EQ(t.sel["E2"].nilai, "1250000.5");
    EXPECT_FALSE(t.sel["F2"].angka());
    EXPECT_EQ(t.sel["F2"].nilai, "0812");
}

TEST_F(LayarTransaksiTest, WhenNoProgramOpensAWrittenFileAMessageSaysWhereItIs)
{
    hutang("HUT-1", "1000", "0", "Belum Lunas");
    LayarHutang l;
    // All three exports must behave alike; only the opening words of the message differ between
    // workbook and page.
    const struct {
        const char* apa;
        QPushButton* tombol;
        const char* awal;
    } cases[] = {
        {"whole table", l.CmdEksportAll, "File workbook telah disimpan di:\n"},
        {"list", l.CmdEksportLV1, "File workbook telah disimpan di:\n"},
        {"page", l.CmdEksportHTML, "File HTML telah disimpan di:\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apa);
        // A desktop with a program for it: the file opens and nothing is said.
        platform::MessageScript::clear();
        const EksporNyata dibuka([&] { c.tombol->click(); });
        ASSERT_FALSE(dibuka.path().isEmpty());
        EXPECT_TRUE(platform::MessageScript::shown().isEmpty());

        platform::ShellRecorder::setNoProgram(true);
        const EksporNyata tidak([&] { c.tombol->click(); });
        // Switched back before the assertions, because a failing ASSERT leaves the test at once
        // and the setting would stay on for whatever runs next.
        platform::ShellRecorder::setNoProgram(false);
        ASSERT_TRUE(QFileInfo(tidak.path()).isFile());
        // The messages were cleared at the start of the case and the first export said nothing, so
        // this one belongs to the second export.
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        const platform::ShownMessage m = platform::MessageScript::shown()[0];
        // The message gives the absolute path with the platform's own separators, and the file
        // must exist there even though nothing could open it.
        EXPECT_EQ(m.text, c.awal + QDir::toNativeSeparators(QFileInfo(tidak.path()).absoluteFilePath()) +
                              "\n\nTidak ada program di komputer ini yang dapat membukanya.");
        EXPECT_EQ(m.title, "Info");
        EXPECT_EQ(m.icon, platform::MsgIcon::Information);
    }
}
