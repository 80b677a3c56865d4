// The contact list with its category filter, the contact dialog, the
// category list editor and the ribbon registration.
#include "MasterDataFixture.h"

#include "core/Ini.h"
#include "core/Skema.h"
#include "masterdata/AaAkunKas.h"
#include "masterdata/AaAkunKasImport.h"
#include "masterdata/AbAkunKontak.h"
#include "masterdata/AbAkunKontakImport.h"
#include "masterdata/AbAkunKontakInput.h"
#include "screens/DaftarKategori.h"
#include "platform/Clock.h"
#include "platform/FileDialog.h"
#include "support/BukuKerjaUji.h"
#include "support/JejakSql.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "shell/DaftarModul.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

using platform::MessageScript;
using platform::MsgAnswer;

// Fixture shared by the tests below. They drive the screens through their own widgets and then
// compare the grid, the database or the written file. The sample contacts are not inserted by the
// fixture itself: a test that needs them calls isiContoh() first, before it opens the screen, so
// that the first fill already finds them.
class AbAkunKontakTest : public MasterDataFixture {
protected:
    // Five contacts, inserted out of code order so that a sorted list can be told from insertion
    // order. They cover the edge cases: a line break in an address, C2 with an empty category, C4
    // with a NULL one, balances that are zero, empty or NULL, and a Supplier without a code, which
    // the list leaves out but a search finds.
    void isiContoh()
    {
        KoneksiDB.exec(
            "INSERT INTO AkunKontak (Kode, Nama, Telpon, Alamat, Kategori, SaldoPiutang, SaldoHutang, Whatsapp) VALUES "
            "('C3', 'Citra', '0812', 'Jl. A\nNo. 3', 'Supplier', '0', '250000', '62812'), "
            "('C1', 'Andi', '0311', 'Jl. B', 'Pelanggan', '100000', '0', ''), "
            "('C2', 'Budi', '0555', NULL, '', NULL, NULL, NULL), "
            "('C4', 'Dewi', '', '', NULL, '', '', ''), "
            "('', 'Tanpa Kode', '', '', 'Supplier', '', '', '')");
    }
    // The event is sent straight to the widget, so the focus handling has finished when this
    // returns and does not depend on the window being active on the desktop.
    static void fokus(QWidget* w)
    {
        QFocusEvent e(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(w, &e);
    }
    // Chooses an item of the list screen's combo as a click in the drop-down does.
    static void pilih(AbAkunKontak* layar, const QString& teks)
    {
        // An exact match is needed because the empty category is an item too, and a looser match
        // on "" would hit the first item.
        const int i = layar->txtKategori->findText(teks, Qt::MatchExactly);
        // ASSERT leaves just this helper, not the calling test, which goes on with the old filter.
        // The text is printed to show which choice was missing.
        ASSERT_GE(i, 0) << teks.toStdString();
        layar->txtKategori->setCurrentIndex(i);
        // Qt emits activated() for a user's choice, not for setCurrentIndex(), so the signal is
        // raised by hand after the index has been set.
        Q_EMIT layar->txtKategori->activated(i);
    }
};

TEST_F(AbAkunKontakTest, FillListsEveryContactWithItsEightColumns)
{
    isiContoh();
    AbAkunKontak* layar = bukaLayar<AbAkunKontak>();
    EXPECT_EQ(layar->TxtJudul->text(), "AKUN KONTAK");
    EXPECT_EQ(layar->txtKategori->currentText(), "SEMUA");
    // The text "SEMUA" stands in the edit field while the drop-down is still empty; the items are
    // read later, on focus.
    EXPECT_EQ(layar->txtKategori->count(), 0);
    // Nine columns are the running number plus the eight fields of a contact, so Kode is column 1
    // and Whatsapp column 8.
    EXPECT_EQ(layar->LV1->columnCount(), 9);
    EXPECT_EQ(layar->LV1->headerText(8), "Whatsapp");
    // Five contacts are stored and four listed: the one with an empty code is left out.
    ASSERT_EQ(layar->LV1->rowCount(), 4);
    // C1 was inserted second but comes first, since the rows are ordered by code. The leading "1"
    // is the row's number, not stored data.
    EXPECT_EQ(layar->LV1->rowCells(0),
              QStringList({"1", "C1", "Andi", "0311", "Jl. B", "Pelanggan", "100000", "0", ""}));
    EXPECT_EQ(layar->LV1->rowCells(2), QStringList({"3", "C3", "Citra", "0812", "Jl. A\nNo. 3", "Supplier", "0",
                                                    "250000", "62812"}));
}

TEST_F(AbAkunKontakTest, CategoryFilterNarrowsTheFillOnly)
{
    isiContoh();
    AbAkunKontak* layar = bukaLayar<AbAkunKontak>();

    // The combo's items come from the contacts when it gets the focus.
    JejakSql jejak;
    fokus(layar->txtKategori);
    // Taken directly after the focus event, so the list holds what filling the combo sent and
    // nothing from the later refreshes.
    const QStringList dibaca = jejak.perintah();
    QStringList item;
    for (int i = 0; i < layar->txtKategori->count(); ++i)
        item << layar->txtKategori->itemText(i);
    EXPECT_EQ(item.value(0), "SEMUA");
    item.removeFirst();
    item.sort();
    // Supplier occurs on two contacts but gives one item, and the empty string of C2 counts as a
    // category of its own. Sorting first keeps the test independent of the order of the items
    // after "SEMUA".
    EXPECT_EQ(item, QStringList({"", "Pelanggan", "Supplier"}));  // null adds no item
    // Both ways of reading would produce the same items, so the recorded SQL is compared instead
    // of the result.
    EXPECT_FALSE(dibaca.filter(QRegularExpression("^WITH RECURSIVE")).isEmpty()) << "read along the category's index";
    EXPECT_FALSE(dibaca.contains(SqlNilaiBerbeda("AkunKontak", "Kategori"))) << "not by a pass over the table";
    fokus(layar->txtKategori);
    // Four is "SEMUA" plus three categories. A second focus replaces the items; appending them
    // would give more than four.
    EXPECT_EQ(layar->txtKategori->count(), 4);

    pilih(layar, "Supplier");
    EXPECT_TRUE(tungguDaftarUtuh(layar));
    // The contact without a code is a Supplier as well, yet it stays out of the filtered list just
    // as it does out of the full one.
    EXPECT_EQ(kolom(layar->LV1, 1), QStringList({"C3"}));
    // Numbering restarts within the filtered rows: C3 is number 3 in the full list and number 1
    // here.
    EXPECT_EQ(layar->LV1->text(0, 0), "1");
    pilih(layar, "");
    EXPECT_TRUE(tungguDaftarUtuh(layar));
    EXPECT_EQ(kolom(layar->LV1, 1), QStringList({"C2"}));

    struct Kasus {
        QString teks;
        QStringList kode;
    };
    // "SEMUA" is recognised without regard to case or surrounding blanks. The text with quotes
    // must be compared as one plain value: were it pasted into the statement, '1'='1' would hold
    // for each row and the codes would appear instead of blanks.
    const Kasus kasus[] = {
        {"SEMUA", {"C1", "C2", "C3", "C4"}},
        {"  semua ", {"C1", "C2", "C3", "C4"}},
        {"SeMuA", {"C1", "C2", "C3", "C4"}},
        {"Pelanggan", {"C1"}},
        {"x' OR '1'='1", {"", "", "", "", "", "", "", "", "", ""}},  // no contact: ten blank rows
    };
    for (const Kasus& k : kasus) {
        layar->txtKategori->setEditText(k.teks);
        // The typed text stays as it was, blanks and case included; the trimming affects how the
        // filter is read, not what the combo shows.
        EXPECT_EQ(layar->txtKategori->currentText(), k.teks);
        // Setting the edit text does not refill the list, so the refresh button has to be clicked
        // for each case.
        layar->CmdRefresh->click();
        EXPECT_TRUE(tungguDaftarUtuh(layar));
        EXPECT_EQ(kolom(layar->LV1, 1), k.kode) << k.teks.toStdString();
    }

    // A search runs over all contacts whatever the combo holds.
    layar->txtKategori->setEditText("Pelanggan");
    layar->TxtCari->setText("0812");
    QTest::keyClick(layar->TxtCari, Qt::Key_Return);
    EXPECT_TRUE(tungguDaftarUtuh(layar));
    // C3 is a Supplier while the combo says "Pelanggan", so finding it shows that the category
    // plays no part in a search.
    EXPECT_EQ(kolom(layar->LV1, 1), QStringList({"C3"}));
    layar->TxtCari->setText("Tanpa");
    QTest::keyClick(layar->TxtCari, Qt::Key_Return);
    EXPECT_TRUE(tungguDaftarUtuh(layar));
    EXPECT_EQ(kolom(layar->LV1, 1), QStringList({""}));  // an empty code is found by a search
    EXPECT_EQ(layar->txtKategori->currentText(), "Pelanggan");

    // Focus sets the text back to "SEMUA" without refilling.
    fokus(layar->txtKategori);
    EXPECT_EQ(layar->txtKategori->currentText(), "SEMUA");
    // The single row is still the search result. A refill under "SEMUA" would have listed four.
    EXPECT_EQ(layar->LV1->rowCount(), 1);
}

TEST_F(AbAkunKontakTest, ExportsFollowTheCategoryAndTheListedRows)
{
    isiContoh();
    AbAkunKontak* layar = bukaLayar<AbAkunKontak>();
    layar->txtKategori->setEditText("Supplier");
    layar->CmdRefresh->click();
    // The search puts C1, a Pelanggan, on the screen while the combo holds "Supplier". The two
    // exports must therefore give different contacts: C3 in the workbook and C1 on the page.
    layar->TxtCari->setText("Andi");
    QTest::keyClick(layar->TxtCari, Qt::Key_Return);

    layar->CmdEksport->click();
    const platform::WorkbookSheet& s = platform::WorkbookRecorder::last()->sheet(0);
    // One heading row plus C3. Rows and columns of the sheet count from 1, so the contact is in
    // row 2.
    EXPECT_EQ(s.rowCount(), 2);  // the category's contacts, not the search
    QStringList judul, isi;
    for (int c = 1; c <= 8; ++c) {
        judul << s.text(1, c);
        isi << s.text(2, c);
    }
    EXPECT_EQ(judul, QStringList({"Kode", "Nama", "Telpon", "Alamat", "Kategori", "SaldoPiutang", "SaldoHutang",
                                  "Whatsapp"}));
    EXPECT_EQ(isi, QStringList({"C3", "Citra", "0812", "Jl. A\nNo. 3", "Supplier", "0", "250000", "62812"}));
    EXPECT_TRUE(s.isBold(1));

    // The page holds the rows on the screen and names the combo's text, escaped.
    layar->txtKategori->setEditText("<Supplier & co>");
    // The page prints the day and time of the export, so the clock is fixed before the click. 3
    // March 2024 is a Sunday, hence "Minggu".
    platform::setNowForTesting(QDateTime(QDate(2024, 3, 3), QTime(8, 5)));
    layar->CmdEksportHTML->click();
    QFile file(path("htm/AkunKontak.htm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString halaman = QString::fromUtf8(file.readAll());
    // The expected text runs from the heading to the closing table tag, so a second contact or an
    // extra cell would break the match. The row has no running number, and C1's empty Whatsapp
    // does not appear as a cell.
    EXPECT_TRUE(halaman.contains(
        "\r\n<strong>AKUNKontak</strong>\r\n<br>\r\n<pre>\r\nMinggu, 03-03-2024 08:05   Kategori:&lt;Supplier &amp; "
        "co&gt;\r\n</pre>\r\n<hr>\r\n<table>\r\n\r\n  <tr>\r\n    <td>C1</td>\r\n    <td>Andi</td>\r\n    "
        "<td>0311</td>\r\n    <td>Jl. B</td>\r\n    <td>Pelanggan</td>\r\n    <td>100000</td>\r\n    <td>0</td>\r\n  "
        "</tr>\r\n\r\n</table>\r\n<hr>\r\n"))
        << halaman.toStdString();
}

TEST_F(AbAkunKontakTest, TheWorkbookFileHoldsBalancesAsNumbersAndCodesAndPhonesAsText)
{
    // Balances are stored as text, so the export has to decide which values become numbers. The
    // address "12" and the Whatsapp "62812" look numeric on purpose, and "007" would lose its
    // zeros as a number.
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, Telpon, Alamat, Kategori, SaldoPiutang, SaldoHutang, "
                   "Whatsapp) VALUES ('007', 'Toko', '0812-1111', '12', 'A', '300000000', '1250000.5', '62812')");
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, SaldoPiutang, SaldoHutang) VALUES ('008', 'Lama', "
                   "'1,500', '')");
    AbAkunKontak* layar = bukaLayar<AbAkunKontak>();
    // The export's file name contains date and time to the minute, so the clock must be set before
    // the click.
    platform::setNowForTesting(QDateTime(QDate(2026, 12, 14), QTime(9, 31)));
    const EksporNyata ekspor([&] { layar->CmdEksport->click(); });
    EXPECT_EQ(ekspor.nama(), "AkunKontak-20261214-0931.xlsx");
    const SheetXml x = ekspor.sheet();
    ASSERT_TRUE(x.ok) << ekspor.path().toStdString();

    // Decided by column: every value of a text column is text, however
    // numeric it looks; an amount that is no clean number stays as stored.
    const struct {
        const char* ref;
        bool angka;
        const char* nilai;
    } cases[] = {
        {"A1", false, "Kode"},  {"F1", false, "SaldoPiutang"},
        {"A2", false, "007"},   {"C2", false, "0812-1111"},     {"D2", false, "12"},
        {"F2", true, "300000000"}, {"G2", true, "1250000.5"}, {"H2", false, "62812"},
        {"A3", false, "008"},   {"F3", false, "1,500"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(x.sel.value(c.ref).angka(), c.angka) << c.ref;
        EXPECT_EQ(x.sel.value(c.ref).nilai, QString::fromUtf8(c.nilai)) << c.ref;
    }
    // G3 is the SaldoHutang of '008', stored as an empty string. No cell is written for it, rather
    // than a zero or an empty text.
    EXPECT_FALSE(x.sel.contains("G3")) << "an empty balance leaves its cell empty";
}

TEST_F(AbAkunKontakTest, TheWorkbookFileImportsBackIntoTheSameRows)
{
    // The values are ones a round trip could damage: leading zeros, a line break, markup
    // characters, an accented letter, a fraction and a negative balance.
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, Telpon, Alamat, Kategori, SaldoPiutang, SaldoHutang, "
                   "Whatsapp) VALUES ('007', ?, '0812-1111', 'Jl. A\nNo. 3 & <5>', 'Pelanggan', '300000000', "
                   "'1250000.5', '62812'), ('K2', 'Budi', '', '', '', '-50000', '0', '')",
                   {QString::fromUtf8("Toko Médan")});
    // coalesce makes NULL and '' equal for the optional text fields, so the comparison does not
    // depend on which of the two an empty cell comes back as.
    const QString semua = "SELECT Kode, Nama, coalesce(Telpon, ''), coalesce(Alamat, ''), coalesce(Kategori, ''), "
                          "SaldoPiutang, SaldoHutang, coalesce(Whatsapp, '') FROM AkunKontak ORDER BY Kode";
    // Runs the query anew on each call, so the same lambda gives the state before the export and
    // after the import.
    const auto baris = [&] {
        QVector<QStringList> hasil;
        KoneksiDB.forEach(semua, {}, [&](const QVariantList& r) {
            QStringList b;
            for (const QVariant& v : r)
                b << v.toString();
            hasil << b;
        });
        return hasil;
    };
    const QVector<QStringList> sebelum = baris();
    AbAkunKontak* layar = bukaLayar<AbAkunKontak>();
    const EksporNyata ekspor([&] { layar->CmdEksport->click(); });
    ASSERT_TRUE(QFileInfo(ekspor.path()).isFile());

    // With the table emptied, the rows compared at the end can come from nowhere but the file.
    KoneksiDB.exec("DELETE FROM AkunKontak");
    auto* impor = new AbAkunKontakImport();
    impor->show();
    platform::FileDialogScript::enable();
    // The answer is queued before the click, because the file dialog is asked for while the click
    // is being handled.
    platform::FileDialogScript::answer(ekspor.path());
    impor->findChild<QPushButton*>("CmdCari")->click();
    platform::FileDialogScript::disable();
    auto* sheets = impor->findChild<QComboBox*>("cmbSheets");
    ASSERT_EQ(sheets->count(), 1) << MessageScript::lastText().toStdString();
    sheets->setCurrentIndex(0);
    // The confirmation is likewise answered in advance, before the import starts.
    MessageScript::answer(MsgAnswer::Yes);
    impor->findChild<QPushButton*>("CmdProses")->click();
    EXPECT_EQ(baris(), sebelum);
}

TEST_F(AbAkunKontakTest, DialogAddsAndEditsAllEightColumns)
{
    isiContoh();
    AbAkunKontak* layar = bukaLayar<AbAkunKontak>();
    layar->txtKategori->setEditText("Supplier");
    layar->CmdRefresh->click();

    layar->CmdTambah->click();
    auto* d = jendelaTerbuka<AbAkunKontakInput>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Akunkontak");
    d->CmdAutoPlus->click();
    EXPECT_EQ(d->TxtKode->text(), "0001");
    EXPECT_EQ(BacaIni("AkunKontakKode"), "000");
    // The proposed code is only a suggestion; the box can be typed over, and the contact is saved
    // under C0.
    d->TxtKode->setText("C0");
    d->TxtNama->setText("Eka 'E'");
    d->TxtTelpon->setText("031-123");
    d->TxtAlamat->setPlainText("Baris 1\nBaris 2");
    d->txtKategori->setEditText("Baru <x>");  // a category not in the list is stored as typed
    d->TxtSaldoPiutang->setText("10");
    d->TxtSaldoHutang->setText("20");
    d->TxtWhatsapp->setText("6281");
    d->CmdSimpan->click();
    // Lets pending events run before checking that the dialog has gone.
    QCoreApplication::processEvents();
    EXPECT_EQ(jendelaTerbuka<AbAkunKontakInput>(), nullptr) << MessageScript::lastText().toStdString();
    const db::RecordSet rs = KoneksiDB.query("SELECT * FROM AkunKontak WHERE Kode = 'C0'");
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text("Alamat"), "Baris 1\nBaris 2");
    EXPECT_EQ(rs.text("Kategori"), "Baru <x>");
    // The five values are joined in field order: "Eka 'E'", "031-123", "10", "20", "6281". A value
    // saved in the wrong column changes the joined text.
    EXPECT_EQ(rs.text("Nama") + rs.text("Telpon") + rs.text("SaldoPiutang") + rs.text("SaldoHutang") +
                  rs.text("Whatsapp"),
              "Eka 'E'031-12310206281");
    EXPECT_EQ(layar->TxtInformasi->text(), "Sukses tambah data");
    // Refilled with the current filter: the new contact is in another category.
    EXPECT_EQ(kolom(layar->LV1, 1), QStringList({"C3"}));

    // Duplicate code on adding: refused, the dialog stays.
    layar->CmdTambah->click();
    d = jendelaTerbuka<AbAkunKontakInput>();
    ASSERT_NE(d, nullptr);
    d->TxtKode->setText("C3");
    d->TxtNama->setText("Lain");
    d->CmdSimpan->click();
    EXPECT_EQ(MessageScript::lastText(), "Kode C3 sudah dipakai, data tidak disimpan");
    EXPECT_TRUE(d->isVisible());
    // The refused dialog is closed so that the next lookup by type finds the one opened for
    // editing.
    d->CmdKeluar->click();

    // Editing fills all eight boxes and rewrites the selected contact.
    EXPECT_TRUE(tungguDaftarUtuh(layar));
    // Row 0 is C3, the one row under the "Supplier" filter. The row is made current before the
    // signal, as a real double click would do.
    layar->LV1->setCurrentRow(0);
    Q_EMIT layar->LV1->rowDoubleClicked(0);
    d = jendelaTerbuka<AbAkunKontakInput>();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->CmdSimpanEdit->isHidden());
    EXPECT_EQ(d->TxtKode->text(), "C3");
    EXPECT_EQ(d->TxtAlamat->toPlainText(), "Jl. A\nNo. 3");
    EXPECT_EQ(d->txtKategori->currentText(), "Supplier");
    EXPECT_EQ(d->TxtSaldoHutang->text(), "250000");
    EXPECT_EQ(d->TxtWhatsapp->text(), "62812");
    EXPECT_EQ(BacaIni("AkunKontakKode"), "C3");
    d->TxtSaldoHutang->setText("0");
    d->txtKategori->setEditText("Pelanggan");
    d->CmdSimpanEdit->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(jendelaTerbuka<AbAkunKontakInput>(), nullptr);
    EXPECT_EQ(KoneksiDB.scalar("SELECT SaldoHutang || '|' || Kategori FROM AkunKontak WHERE Kode = 'C3'").toString(),
              "0|Pelanggan");
    // Five sample contacts plus C0. The refused duplicate added nothing, and the edit changed C3
    // in place.
    EXPECT_EQ(jumlah("SELECT count(*) FROM AkunKontak"), 6);
    EXPECT_EQ(layar->TxtInformasi->text(), "Sukses update data");
    // C3 has moved to Pelanggan, and the Supplier that remains has no code, so the fill finds no
    // contact and shows its ten blank rows.
    EXPECT_EQ(layar->LV1->rowCount(), 10);  // the filter now lists nobody
}

TEST_F(AbAkunKontakTest, CategoryEditorMakesItsTableAndKeepsTheCodes)
{
    // Dropping the table first makes the editor's opening responsible for creating it.
    KoneksiDB.exec("DROP TABLE IF EXISTS AkunKontakKategori");
    AbAkunKontak* layar = bukaLayar<AbAkunKontak>();
    layar->CmdTambah->click();
    auto* d = jendelaTerbuka<AbAkunKontakInput>();
    ASSERT_NE(d, nullptr);
    d->txtKategori->setEditText("Ketik");
    fokus(d->txtKategori);  // no table yet: an empty list, the text stays
    EXPECT_EQ(d->txtKategori->count(), 0);
    EXPECT_EQ(d->txtKategori->currentText(), "Ketik");

    d->CmdKategori->click();
    auto* e = jendelaTerbuka<DaftarKategori>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->objectName(), "AbAkunKontakKategori");
    EXPECT_EQ(e->windowTitle(), "AkunKontakKategori");
    EXPECT_TRUE(KoneksiDB.tableExists("AkunKontakKategori"));
    EXPECT_EQ(e->LV1->rowCount(), 0);
    // The dialog stays usable while the editor is open; the editor does not block it.
    EXPECT_TRUE(d->isEnabled());

    // "-" on an empty list asks nothing.
    e->CmdHapus->click();
    EXPECT_TRUE(MessageScript::shown().isEmpty());

    // Outer blanks are trimmed while the double blank inside is kept, a repeated entry is
    // accepted, and a quote is stored as it is. The box is emptied after each Return, ready for
    // the next entry.
    for (const QString& teks : {QString("  Grosir  Besar "), QString("Eceran"), QString("Eceran"), QString("O'Neil")}) {
        e->TxtKode->setText(teks);
        QTest::keyClick(e->TxtKode, Qt::Key_Return);
        EXPECT_TRUE(e->TxtKode->text().isEmpty());
    }
    EXPECT_EQ(kolom(e->LV1, 1), QStringList({"Grosir  Besar", "Eceran", "Eceran", "O'Neil"}));
    EXPECT_EQ(kolom(e->LV1, 0), QStringList({"1", "2", "3", "4"}));

    e->LV1->setCurrentRow(2);
    MessageScript::answer(MsgAnswer::No);
    e->CmdHapus->click();
    EXPECT_EQ(MessageScript::lastText(), "Hapus Eceran  ?");
    EXPECT_EQ(MessageScript::shown().last().title, "");
    EXPECT_EQ(MessageScript::shown().last().buttons, platform::MsgButtons::YesNo);
    // Answering No leaves all four rows, and the selection too: the next click deletes without
    // choosing the row again.
    EXPECT_EQ(e->LV1->rowCount(), 4);

    MessageScript::answer(MsgAnswer::Yes);
    e->CmdHapus->click();
    // One "Eceran" is left, so a delete removes a single entry and not all entries with the same
    // text.
    EXPECT_EQ(kolom(e->LV1, 1), QStringList({"Grosir  Besar", "Eceran", "O'Neil"}));
    // The rows below have moved up after the delete, so index 2 is now "O'Neil".
    e->LV1->setCurrentRow(2);
    MessageScript::answer(MsgAnswer::Yes);
    e->CmdHapus->click();  // a quote in the code deletes as well
    EXPECT_EQ(kolom(e->LV1, 1), QStringList({"Grosir  Besar", "Eceran"}));
    EXPECT_EQ(jumlah("SELECT count(*) FROM AkunKontakKategori"), 2);

    // The dialog's combo offers the entries the next time it gets the focus.
    fokus(d->txtKategori);
    QStringList item;
    for (int i = 0; i < d->txtKategori->count(); ++i)
        item << d->txtKategori->itemText(i);
    item.sort();
    EXPECT_EQ(item, QStringList({"Eceran", "Grosir  Besar"}));
    // Unlike the list screen's combo, which falls back to "SEMUA" on focus, the dialog's combo
    // keeps what was typed while its items are reloaded.
    EXPECT_EQ(d->txtKategori->currentText(), "Ketik");
}

TEST_F(AbAkunKontakTest, ImportButtonsOpenTheirImportScreens)
{
    AaAkunKas* kas = bukaLayar<AaAkunKas>();
    // Checked before the click, so that the window found afterwards is known to come from the
    // button.
    EXPECT_EQ(jendelaTerbuka<AaAkunKasImport>(), nullptr);
    kas->CmdImport->click();
    EXPECT_NE(jendelaTerbuka<AaAkunKasImport>(), nullptr);
    AbAkunKontak* kontak = bukaLayar<AbAkunKontak>();
    kontak->CmdImport->click();
    EXPECT_NE(jendelaTerbuka<AbAkunKontakImport>(), nullptr);
}

TEST_F(AbAkunKontakTest, RibbonButtonsOpenTheTwoRegisters)
{
    // The modules are registered first, since the lookups and the opening below go by the
    // registered name rather than by the class.
    DaftarModulAkunKas();
    DaftarModulAkunKontak();
    EXPECT_TRUE(AdaLayarModul("AkunKas"));
    EXPECT_TRUE(AdaLayarModul("AkunKontak"));
    EXPECT_TRUE(BukaLayarModul("AkunKontak"));
    EXPECT_NE(jendelaTerbuka<AbAkunKontak>(), nullptr);
}

}  // namespace
