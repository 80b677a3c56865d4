/*
 * Writes rows into the CashFlow table, opens the journal's list window on them and compares what
 * the window, its exports and its entry dialog show with fixed expected texts. tulis inserts one
 * row, beberapaModul a common set of five, and buka opens the window and waits for its first fill.
 * Rows, user and heading texts have to be set before buka, because the window is not expected to
 * pick up later changes without a refill. After a new filter, date or search the tests wait with
 * tungguDaftarUtuh before reading cells or totals. The expected texts depend on a current time of
 * 15 March 2026, 10:30, and on rows sorted by number.
 */
#include "support/BukuKerjaUji.h"
#include "transactions/LayarTransaksiUji.h"
#include "transactions/cashflow/DdCashFlow.h"
#include "transactions/cashflow/DdCashFlowInput.h"

#include <QDateEdit>

namespace {

using platform::MsgAnswer;

// One journal row; a null QVariant leaves its column NULL.
struct Jurnal {
    // Tests fill these fields by position in braces, so inserting one in the middle would shift
    // the values of the longer rows. A short row of number, date and two amounts takes the
    // defaults below for everything else.
    QString faktur;
    QString tanggal;
    // An amount is a QVariant so that {} (NULL), "" (empty text) and "0" stay three different
    // inputs.
    QVariant masuk;
    QVariant keluar;
    QString pihakKode = QStringLiteral("C1");
    QString pihakNama = QStringLiteral("Budi");
    QString kategori = QStringLiteral("Penerimaan Kas");
    QString kasKode = QStringLiteral("K1");
    QString kasNama = QStringLiteral("Kas Besar");
    QString arah = QStringLiteral("KasMasuk");
    QString operatorNama = QStringLiteral("kasir1");
    QString keterangan = QStringLiteral("Setoran");
};

// The dates used in the tests are chosen around 2026-03-15 10:30. The opening date range, the
// number of a new entry and the print date of the HTML page are all expected to follow from that
// moment, so a different clock would break them together.
class DdCashFlowTest : public LayarDaftarUji {
protected:
    static void tulis(const Jurnal& j)
    {
        // The values follow the column list, not the order of the struct: keterangan is the last
        // field of Jurnal but the third column here. They are bound to placeholders, so a name
        // such as O'Neil needs no escaping.
        KoneksiDB.exec("INSERT INTO CashFlow (Faktur, Tanggal, Keterangan, KasMasuk, KasKeluar, PihakKode, PihakNama, "
                       "Kategori, AkunKasKode, AkunKasNama, Arah, Operator) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                       {j.faktur, j.tanggal, j.keterangan, j.masuk, j.keluar, j.pihakKode, j.pihakNama, j.kategori,
                        j.kasKode, j.kasNama, j.arah, j.operatorNama});
    }

    // Rows as the modules write them: a receipt, a disbursement, a transfer's
    // two rows and a manual entry, all within the last 30 days.
    static void beberapaModul()
    {
        // The five rows add up to 1,900,000 in (1,500,000 + 400,000 + 0) and 725,000 out (250,000
        // + 400,000 + 75,000). Several tests expect these sums or parts of them, so a changed
        // amount has to be followed through there.
        tulis({"PEN-202603010900-0001", "2026-03-01 09:00:00", "1500000", {}});
        tulis({"PEN-202603020900-0001", "2026-03-02 00:00:00", {}, "250000", "C2", "Ani", "Pengeluaran Kas", "K1",
               "Kas Besar", "KasKeluar", "kasir2", "Beli ATK"});
        // Both halves of a transfer share one number and differ only in the suffix, which also
        // decides their order in the list: "-kas-asal" sorts before "-kas-tujuan".
        tulis({"MUT-202603030800-0001-kas-asal", "2026-03-03 08:00:00", {}, "400000", "MutasiKas", "MutasiKas",
               "MutasiKas", "K1", "Kas Besar", "KasKeluar", "kasir1", "Setor bank"});
        tulis({"MUT-202603030800-0001-kas-tujuan", "2026-03-03 08:00:00", "400000", {}, "MutasiKas", "MutasiKas",
               "MutasiKas", "K2", "Bank", "KasMasuk", "kasir1", "Setor bank"});
        // Unlike the module rows above, this one stores "0" instead of NULL for the unused amount
        // and "Keluar" instead of "KasKeluar". So its KasMasuk cell reads "0", and a filter on
        // "KasKeluar" does not find it.
        tulis({"CAS-202603041000-0001", "2026-03-04 10:00:00", "0", "75000", "P1", "PLN", "Listrik", "K1",
               "Kas Besar", "Keluar", "kasir2", "Listrik Maret"});
    }

    // The caller gets the window after its first fill has finished, so rows and totals can be read
    // at once. The wait is checked with EXPECT because a fatal ASSERT of GoogleTest returns
    // without a value and does not compile in a function that returns a pointer.
    static DdCashFlow* buka()
    {
        auto* l = new DdCashFlow();
        l->resize(1400, 800);
        // A person reads and picks the rows of a whole list.
        EXPECT_TRUE(tungguDaftarUtuh(l));
        return l;
    }
};

// The range includes both end days in full. Fifteen days back from 15 March is 28 February and
// fifteen more is 13 February, so a row at midnight on the 13th is in, one a second earlier is
// out, and one at midnight on 16 March is out.
TEST_F(DdCashFlowTest, OpensOnTheLastThirtyDaysWithTheRowsOfEveryModuleInNumberOrder)
{
    beberapaModul();
    tulis({"CAS-202602130000-0001", "2026-02-13 00:00:00", "1", {}});  // 30 days ago
    tulis({"CAS-202602122359-0001", "2026-02-12 23:59:59", "1", {}});  // 31 days ago
    tulis({"CAS-202603160000-0001", "2026-03-16 00:00:00", "1", {}});  // tomorrow
    tulis({"", "2026-03-01 00:00:00", "1", {}});                       // no number: never listed

    DdCashFlow* l = buka();
    EXPECT_EQ(l->objectName(), "DdCashFlow");
    EXPECT_EQ(l->TxtJudul->text(), "CashFlow (Arus Kas)");
    EXPECT_EQ(l->CmdTambah->text(), "Input Transaksi CashFlow Baru");
    EXPECT_EQ(l->TxtTanggal1->date(), QDate(2026, 2, 13));
    EXPECT_EQ(l->TxtTanggal2->date(), QDate(2026, 3, 15));
    EXPECT_TRUE(l->OpsiFilterTanggal->isChecked());
    EXPECT_EQ(l->TxtCari->text(), "Cari...");
    // Fatal on a mismatch, since the heading loop and the column reads below depend on this
    // layout.
    ASSERT_EQ(l->LV1->columnCount(), 13);
    const QStringList judul{"No",        "Faktur",   "Tanggal",     "Keterangan",  "KasMasuk", "KasKeluar", "PihakKode",
                            "PihakNama", "Kategori", "AkunKasKode", "AkunKasNama", "Arah",     "Operator"};
    for (int c = 0; c < judul.size(); ++c)
        EXPECT_EQ(l->LV1->headerText(c), judul.at(c));
    // "No" is a running number over the rows shown, not a stored value. Six of the nine rows
    // written remain.
    EXPECT_EQ(kolom(l, 0), QStringList({"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(kolom(l, 1),
              QStringList({"CAS-202602130000-0001", "CAS-202603041000-0001", "MUT-202603030800-0001-kas-asal",
                           "MUT-202603030800-0001-kas-tujuan", "PEN-202603010900-0001", "PEN-202603020900-0001"}));
    // A time of exactly midnight is left out of the text; other times are shown with seconds and
    // AM/PM.
    EXPECT_EQ(kolom(l, 2), QStringList({"2/13/2026", "3/4/2026 10:00:00 AM", "3/3/2026 8:00:00 AM",
                                        "3/3/2026 8:00:00 AM", "3/1/2026 9:00:00 AM", "3/2/2026"}));
    // Stored values as they are; a NULL amount is an empty cell.
    EXPECT_EQ(kolom(l, 4), QStringList({"1", "0", "", "400000", "1500000", ""}));
    EXPECT_EQ(kolom(l, 5), QStringList({"", "75000", "400000", "", "", "250000"}));
    EXPECT_EQ(l->LV1->rowCells(1), QStringList({"2", "CAS-202603041000-0001", "3/4/2026 10:00:00 AM", "Listrik Maret",
                                                "0", "75000", "P1", "PLN", "Listrik", "K1", "Kas Besar", "Keluar",
                                                "kasir2"}));
    EXPECT_EQ(l->LabelTotalKasMasuk->text(), "TotalKasMasuk");
    // 1 + 0 + 400,000 + 1,500,000, with the NULL amounts adding nothing. Totals have thousands
    // separators, while the cells above keep the stored text.
    EXPECT_EQ(l->TotalKasMasuk->text(), "1,900,001");
    EXPECT_EQ(l->LabelTotalKasKeluar->text(), "TotalKasKeluar");
    EXPECT_EQ(l->TotalKasKeluar->text(), "725,000");
    const QList<QComboBox*> filter{l->TxtPihakKode, l->TxtPihakNama, l->TxtKategori,
                                   l->TxtAkunKasKode, l->TxtArah,    l->TxtOperator};
    const QStringList nama{"TxtPihakKode", "TxtPihakNama", "TxtKategori", "TxtAkunKasKode", "TxtArah", "TxtOperator"};
    for (int i = 0; i < filter.size(); ++i) {
        EXPECT_EQ(filter.at(i)->objectName(), nama.at(i));
        EXPECT_EQ(filter.at(i)->currentText(), "SEMUA");
        // The text "SEMUA" is only the edit text at this point; the drop-down list has no entries
        // until the combo box gets the focus.
        EXPECT_EQ(filter.at(i)->count(), 0) << "filled only on focus";
    }
}

TEST_F(DdCashFlowTest, SixFiltersEachNarrowTheirColumnAndTheTotalsFollow)
{
    beberapaModul();
    tulis({"CAS-X", "2026-03-05 00:00:00", "10", "", "", "O'Neil", "", "K2", "Bank", "KasMasuk", "kasir1", "x"});
    DdCashFlow* l = buka();
    const QList<QComboBox*> semua{l->TxtPihakKode, l->TxtPihakNama, l->TxtKategori,
                                  l->TxtAkunKasKode, l->TxtArah,    l->TxtOperator};

    // A filter lists "SEMUA", then each distinct value once (the empty text too).
    l->TxtKategori->setEditText("Listrik");
    // Getting the focus loads the choices and sets the text back to "SEMUA", replacing the
    // "Listrik" typed just before. The rows stay as they are until something else starts a fill.
    QStringList isi = isiSetelahFokus(l->TxtKategori);
    EXPECT_EQ(isi.value(0), "SEMUA");
    // Only the first place is fixed. Sorting makes the check independent of the order in which the
    // distinct values arrive.
    isi.sort();
    EXPECT_EQ(isi, QStringList({"", "Listrik", "MutasiKas", "Penerimaan Kas", "Pengeluaran Kas", "SEMUA"}));
    EXPECT_EQ(l->TxtKategori->currentText(), "SEMUA");
    EXPECT_EQ(l->LV1->rowCount(), 6) << "a focus does not refill";

    struct Kasus {
        QComboBox* combo;
        QString teks;
        QStringList faktur;
        QString masuk;
        QString keluar;
    };
    // Each case gives a filter, its value, the numbers expected in list order and both totals. For
    // "K2" the rows CAS-X and the receiving half of the transfer give 10 + 400,000 = 400,010 in
    // and nothing out.
    const std::vector<Kasus> kasus{
        {l->TxtPihakKode, "C2", {"PEN-202603020900-0001"}, "0", "250,000"},
        {l->TxtPihakNama, "O'Neil", {"CAS-X"}, "10", "0"},
        {l->TxtKategori, "MutasiKas", {"MUT-202603030800-0001-kas-asal", "MUT-202603030800-0001-kas-tujuan"},
         "400,000", "400,000"},
        {l->TxtAkunKasKode, "K2", {"CAS-X", "MUT-202603030800-0001-kas-tujuan"}, "400,010", "0"},
        {l->TxtArah, "KasKeluar", {"MUT-202603030800-0001-kas-asal", "PEN-202603020900-0001"}, "0", "650,000"},
        {l->TxtOperator, "kasir2", {"CAS-202603041000-0001", "PEN-202603020900-0001"}, "0", "325,000"},
        {l->TxtPihakKode, "", {"CAS-X"}, "10", "0"},  // the empty value is a condition too
    };
    // All six filters go back to "SEMUA" first, so a case tests one condition alone. Setting the
    // edit text does not refill the list; pilih, which picks the value, does.
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.combo->objectName().toStdString() + " = " + k.teks.toStdString());
        for (QComboBox* c : semua)
            c->setEditText("SEMUA");
        pilih(k.combo, k.teks);
        EXPECT_TRUE(tungguDaftarUtuh(l));
        EXPECT_EQ(kolom(l, 1), k.faktur);
        EXPECT_EQ(l->TotalKasMasuk->text(), k.masuk);
        EXPECT_EQ(l->TotalKasKeluar->text(), k.keluar);
    }

    // Typed texts apply at the next refill; "semua" in any case and with
    // blanks means no filter; a text with a quote is matched as typed.
    for (QComboBox* c : semua)
        c->setEditText("  SeMuA ");
    l->CmdRefresh->click();
    EXPECT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(l->LV1->rowCount(), 6);
    // The quote has to reach the query as part of the value. With a leading blank the same name
    // matches nothing, although blanks around "semua" are ignored: trimming serves only to
    // recognise that word.
    l->TxtPihakNama->setEditText("O'Neil");
    l->CmdRefresh->click();
    EXPECT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(kolom(l, 1), QStringList({"CAS-X"}));
    l->TxtPihakNama->setEditText(" O'Neil");
    l->CmdRefresh->click();
    EXPECT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(l->LV1->rowCount(), 0) << "not trimmed";
    EXPECT_EQ(l->TotalKasMasuk->text(), "0");
    // Two at once.
    l->TxtPihakNama->setEditText("semua");
    l->TxtAkunKasKode->setEditText("K1");
    l->TxtOperator->setEditText("kasir1");
    l->CmdRefresh->click();
    EXPECT_TRUE(tungguDaftarUtuh(l));
    // The conditions are combined with AND. The transfer's receiving half and CAS-X also belong to
    // kasir1 but are booked on K2, so they drop out.
    EXPECT_EQ(kolom(l, 1), QStringList({"MUT-202603030800-0001-kas-asal", "PEN-202603010900-0001"}));
    EXPECT_EQ(hitung("SELECT count(*) FROM CashFlow"), 6);
}

TEST_F(DdCashFlowTest, DateRangeTickAndAStartAfterTheEnd)
{
    tulis({"CAS-1", "2025-12-31 23:00:00", "1000", "5"});
    tulis({"CAS-2", "2026-03-10 00:00:00", "2000", "7"});
    DdCashFlow* l = buka();
    // CAS-1 is from December and lies before the opening range, so only the March row shows until
    // the range is switched off.
    EXPECT_EQ(kolom(l, 1), QStringList({"CAS-2"}));
    // Clicking the tick refills the list by itself, without CmdRefresh, and so do the date changes
    // further down.
    l->OpsiFilterTanggal->click();
    EXPECT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(kolom(l, 1), QStringList({"CAS-1", "CAS-2"}));
    EXPECT_EQ(l->TotalKasMasuk->text(), "3,000");
    EXPECT_EQ(l->TotalKasKeluar->text(), "12");
    l->OpsiFilterTanggal->click();
    l->TxtTanggal1->setDate(QDate(2025, 12, 31));
    l->TxtTanggal2->setDate(QDate(2025, 12, 31));
    EXPECT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(kolom(l, 1), QStringList({"CAS-1"})) << "the last day counts whatever its time";
    // The end date is still 31 December 2025, so the range now runs backwards. The expected result
    // is an empty list with both totals at "0", not swapped dates.
    l->TxtTanggal1->setDate(QDate(2026, 1, 1));
    EXPECT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(l->LV1->rowCount(), 0);
    EXPECT_EQ(l->TotalKasMasuk->text(), "0");
    EXPECT_EQ(l->TotalKasKeluar->text(), "0");
}

// The running sum is rounded to a whole number after each addition, with halves going to the even
// neighbour. 2.5 becomes 2, then 2 + 2.5 = 4.5 becomes 4, where rounding once at the end would
// give 5. Likewise 0.5 + 0.5 stays 0.
TEST_F(DdCashFlowTest, BothTotalsRoundEveryAdditionAndSumIn64Bits)
{
    struct Kasus {
        QStringList masuk;
        QStringList keluar;
        QString totalMasuk;
        QString totalKeluar;
    };
    // Text is read up to the first character that is not part of a number: "1,500" counts as 1 and
    // "abc" as 0. Two times 2,000,000,000 goes past the 32-bit limit of 2,147,483,647 and must not
    // wrap. 1e300 does not fit in 64 bits either and adds nothing, leaving 7.
    const std::vector<Kasus> kasus{
        {{"0.5", "0.5"}, {"1.5", ""}, "0", "2"},
        {{"1,500", "abc"}, {"2.5", "2.5"}, "1", "4"},
        {{"2000000000", "2000000000"}, {"2147483647", "1"}, "4,000,000,000", "2,147,483,648"},
        {{"-1250000", "250000"}, {"1e300", "7"}, "-1,000,000", "7"},
    };
    for (const Kasus& k : kasus) {
        KoneksiDB.exec("DELETE FROM CashFlow");
        // One index runs over both lists, so masuk and keluar of a case need the same length. The
        // numbers CAS-0 and CAS-1 keep the rows, and with them the order of the additions, as
        // written in the case.
        for (int i = 0; i < k.masuk.size(); ++i)
            tulis({QString("CAS-%1").arg(i), "2026-03-01 00:00:00", k.masuk.at(i), k.keluar.at(i)});
        DdCashFlow* l = buka();
        EXPECT_EQ(l->TotalKasMasuk->text(), k.totalMasuk) << k.masuk.join(" + ").toStdString();
        EXPECT_EQ(l->TotalKasKeluar->text(), k.totalKeluar) << k.keluar.join(" + ").toStdString();
        EXPECT_EQ(kolom(l, 4), k.masuk) << "amounts show as stored";
        delete l;
    }
}

TEST_F(DdCashFlowTest, SearchBindsTheTextKeepsWildcardsIgnoresFiltersAndLeavesTotalsAlone)
{
    beberapaModul();
    tulis({"CAS-Q", "2025-01-01 00:00:00", "5", "0", "P9", "Toko 'Jaya' 50%", "Lain", "K1", "Kas", "Masuk", "kasir3",
           "Lama"});
    DdCashFlow* l = buka();
    l->TxtOperator->setEditText("kasir2");
    l->CmdRefresh->click();
    EXPECT_TRUE(tungguDaftarUtuh(l));
    // The operator filter is active before the search starts, which lets the cases below show that
    // a search looks past it. CAS-Q belongs to kasir3 and is dated 2025, outside the date range as
    // well.
    ASSERT_EQ(l->LV1->rowCount(), 2);
    // The two total fields are passed along to be checked as unchanged by a search. A typed %
    // keeps its LIKE meaning, so "50%" also finds amounts containing 50, such as 75000, 1500000
    // and 250000, but not 400000. "kas besarkeluar" matches because the columns are searched as
    // one joined text: "Kas Besar" followed by "Keluar".
    periksaCari(l, {l->TotalKasMasuk, l->TotalKasKeluar}, {
        {"'Jaya'", {"CAS-Q"}},
        {"'Jaya' 50%", {"CAS-Q"}},
        {"50%", {"CAS-202603041000-0001", "CAS-Q", "PEN-202603010900-0001", "PEN-202603020900-0001"}},
        {"%", {"CAS-202603041000-0001", "CAS-Q", "MUT-202603030800-0001-kas-asal", "MUT-202603030800-0001-kas-tujuan",
               "PEN-202603010900-0001", "PEN-202603020900-0001"}},
        {"kas besarkeluar", {"CAS-202603041000-0001"}},
        {"bankkasmasuk", {"MUT-202603030800-0001-kas-tujuan"}},  // across columns, any case
        {"2026-03", {}},                                         // the date is not searched
        {"x' OR '1'='1", {}},
    });
    EXPECT_EQ(hitung("SELECT count(*) FROM CashFlow"), 6);
}

TEST_F(DdCashFlowTest, RightsComeFromTheJournalColumnsOfTheLoggedInUser)
{
    beberapaModul();
    struct Kasus {
        QString kode;
        bool tambah, rubah, hapus;
    };
    // CashFlowA governs adding, CashFlowB editing and CashFlowC deleting. budi and tono hold
    // PenerimaanKasB as well, which must not give them the edit button here. NULL counts as not
    // granted.
    KoneksiDB.exec("INSERT INTO MasterUser (Kode, Nama, CashFlowA, CashFlowB, CashFlowC, PenerimaanKasB) VALUES "
                   "('budi', 'Budi', 1, 0, 0, 1), ('ani', 'Ani', 0, 1, 1, 0), ('tono', 'Tono', NULL, NULL, 1, 1)");
    const std::vector<Kasus> kasus{
        {"budi", true, false, false},
        {"ani", false, true, true},
        {"tono", false, false, true},
        {"tamu", false, false, false},  // no row: nothing granted
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.kode.toStdString());
        // The user has to be set before buka, because the buttons are checked on a window newly
        // opened for that user.
        KodeUser = k.kode;
        NamaUser = k.kode;
        DdCashFlow* l = buka();
        EXPECT_EQ(!l->CmdTambah->isHidden(), k.tambah);
        EXPECT_EQ(!l->CmdRubah->isHidden(), k.rubah);
        EXPECT_EQ(!l->CmdHapus->isHidden(), k.hapus);
        EXPECT_FALSE(l->CmdRefresh->isHidden());
        EXPECT_FALSE(l->CmdEksportAll->isHidden());
        EXPECT_FALSE(l->CmdEksportLV1->isHidden());
        EXPECT_FALSE(l->CmdEksportHTML->isHidden());
        // Without "Ubah" a double click opens nothing.
        if (!k.rubah) {
            l->LV1->setCurrentRow(0);
            Q_EMIT l->LV1->rowDoubleClicked(0);
            // Runs pending events, so that a dialog opened through a queued call would be there to
            // be found.
            QCoreApplication::processEvents();
            EXPECT_EQ(jendelaTerbuka<DdCashFlowInput>(), nullptr);
        }
        delete l;
    }
}

TEST_F(DdCashFlowTest, DeleteRemovesOnlyTheJournalRowAndRenumbersTheListWithoutRefilling)
{
    beberapaModul();
    isiKasBesar("1500000");
    KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Jumlah, AkunKasKode) VALUES ('PEN-202603010900-0001', "
                   "'1500000', 'K1')");
    DdCashFlow* l = buka();
    ASSERT_EQ(l->LV1->rowCount(), 5);

    // No row has been selected yet, so the click must end before any question.
    l->CmdHapus->click();
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << "nothing selected: no question";

    // Rows count from 0 in number order: CAS, the two MUT rows, then the receipt at 3.
    l->LV1->setCurrentRow(3);  // the receipt's journal row
    // The answer is queued before the click that will ask for it. "No" must leave the row in
    // place; the same question is then answered with "Yes".
    platform::MessageScript::answer(MsgAnswer::No);
    l->CmdHapus->click();
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_EQ(platform::MessageScript::shown().at(0).title, "Hapus");
    const QString tanya = platform::MessageScript::shown().at(0).text;
    // The question quotes the stored values, so the date is in database form and not as in the
    // list. The blank line after 1500000 is the receipt's NULL KasKeluar.
    EXPECT_TRUE(tanya.contains("PEN-202603010900-0001\r\n2026-03-01 09:00:00\r\nSetoran\r\n1500000\r\n\r\nC1\r\nBudi\r\n"
                               "Penerimaan Kas\r\n\r\n"))
        << tanya.toStdString();
    EXPECT_EQ(l->LV1->rowCount(), 5);

    platform::MessageScript::answer(MsgAnswer::Yes);
    l->CmdHapus->click();
    EXPECT_EQ(kolom(l, 0), QStringList({"1", "2", "3", "4"})) << "no gap in No";
    // The first total drops from 1,900,000 by the deleted 1,500,000. It has to follow the removed
    // row even though the list is not filled again.
    EXPECT_EQ(l->TotalKasMasuk->text(), "400,000") << "the total of the rows shown";
    EXPECT_EQ(hitung("SELECT count(*) FROM CashFlow WHERE Faktur = 'PEN-202603010900-0001'"), 0);
    EXPECT_EQ(hitung("SELECT count(*) FROM CashFlow"), 4);
    // The receipt and the balance stay.
    EXPECT_EQ(hitung("SELECT count(*) FROM PenerimaanKas"), 1);
    // Deleting a journal row does not reverse the booking behind it: the cash account keeps its
    // balance.
    EXPECT_EQ(KoneksiDB.scalar("SELECT Saldo FROM AkunKas WHERE Kode = 'K1'").toString(), "1500000");
}

TEST_F(DdCashFlowTest, VisibleListWorkbookHoldsTheTwelveShownColumnsUnderTheHeadings)
{
    HeaderNilai01 = "Toko Maju";
    HeaderNilai02 = "Jl. Merdeka";
    beberapaModul();
    DdCashFlow* l = buka();
    // Typed text takes effect with the next fill, and the click on the tick below starts another
    // one, so a single wait after both is enough.
    l->TxtArah->setEditText("KasMasuk");
    l->CmdRefresh->click();
    l->OpsiFilterTanggal->click();  // unticked: A5 still shows both dates
    EXPECT_TRUE(tungguDaftarUtuh(l));
    ASSERT_EQ(l->LV1->rowCount(), 2);
    const platform::WorkbookSheet* s = ekspor(l->CmdEksportLV1, 1);
    ASSERT_NE(s, nullptr);
    periksaKepalaBukuKerjaLengkap(*s, "Toko Maju", "Jl. Merdeka");
    // Seven rows of heading come first, then the two listed rows in 8 and 9. The sheet has one
    // column fewer than the list because "No" is not exported.
    EXPECT_EQ(s->rowCount(), 9);
    EXPECT_EQ(s->columnCount(), 12);
    QStringList baris;
    for (int c = 1; c <= 12; ++c)
        baris << selTampil(*s, 9, c);
    // Row 9 is the receipt, since MUT sorts before PEN.
    EXPECT_EQ(baris, QStringList({"PEN-202603010900-0001", "3/1/2026", "Setoran", "1500000", "", "C1",
                                  "Budi", "Penerimaan Kas", "K1", "Kas Besar", "KasMasuk", "kasir1"}));
    EXPECT_TRUE(s->isEmpty(9, 5)) << "an empty cell keeps the later ones in place";
}

TEST_F(DdCashFlowTest, WholeTableWorkbookHasTenColumnsAndIgnoresFiltersAndSearch)
{
    beberapaModul();
    tulis({"CAS-0", "2024-01-01 07:05:00", "12.5", {}});
    tulis({"", "2026-03-01 00:00:00", "1", {}});
    DdCashFlow* l = buka();
    // The search text matches no row, so the list is empty when the export starts. Rows in the
    // workbook therefore cannot come from the list.
    l->TxtCari->setText("tidak ada");
    l->Pencarian();
    EXPECT_TRUE(tungguDaftarUtuh(l));
    ASSERT_EQ(l->LV1->rowCount(), 0);
    const platform::WorkbookSheet* s = ekspor(l->CmdEksportAll, 1);
    ASSERT_NE(s, nullptr);
    periksaJudulTabel(*s, {"Faktur", "Tanggal", "Keterangan", "KasMasuk", "KasKeluar", "PihakKode", "PihakNama",
                           "Kategori", "AkunKasKode", "AkunKasNama"});
    // One heading row and six data rows: the five common ones and CAS-0 from 2024. The row without
    // a number is left out here too.
    ASSERT_EQ(s->rowCount(), 7);
    EXPECT_EQ(s->text(2, 1), "CAS-0");
    EXPECT_EQ(s->kind(2, 2), platform::WorkbookSheet::CellKind::DateTime);
    EXPECT_EQ(s->dateTime(2, 2), QDateTime(QDate(2024, 1, 1), QTime(7, 5)));
    // The amount goes out as the stored text, decimals included, and a NULL amount leaves its cell
    // empty.
    EXPECT_EQ(s->text(2, 4), "12.5");
    EXPECT_TRUE(s->isEmpty(2, 5));
    EXPECT_EQ(s->text(7, 1), "PEN-202603020900-0001");
    EXPECT_EQ(s->text(7, 10), "Kas Besar");
}

// The journal's list shows a time of day that is not midnight; both its
// workbooks show it too, in the value and in the cell's format.
TEST_F(DdCashFlowTest, WorkbooksShowTheTimeOfDayAsTheListDoes)
{
    tulis({"CAS-1", "2026-03-01 07:05:09", "10", {}});
    tulis({"CAS-2", "2026-03-02 00:00:00", "20", {}});
    DdCashFlow* l = buka();
    l->OpsiFilterTanggal->click();
    l->IsiLV1();
    EXPECT_TRUE(tungguDaftarUtuh(l));
    ASSERT_EQ(l->LV1->rowCount(), 2);
    ASSERT_EQ(l->LV1->text(0, 2), "3/1/2026 7:05:09 AM");
    ASSERT_EQ(l->LV1->text(1, 2), "3/2/2026");

    // Both exports run through the same checks and differ only in where the data begins: row 8
    // below the headings of the list export, row 2 below the single heading row of the whole
    // table.
    const struct {
        const char* apa;
        QPushButton* tombol;
        int baris;  // first data row
    } cases[] = {{"list", l->CmdEksportLV1, 8}, {"whole table", l->CmdEksportAll, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.apa);
        const EksporNyata e([&] { c.tombol->click(); });
        const SheetXml x = e.sheet();
        ASSERT_TRUE(x.ok);
        // Column B holds Tanggal in both sheets. The row with a time comes first and the midnight
        // row directly below it.
        const QString pagi = "B" + QString::number(c.baris), tengahMalam = "B" + QString::number(c.baris + 1);
        // The format is chosen per cell: the time part appears only where the time is not
        // midnight, while the value keeps the full date and time either way.
        EXPECT_EQ(x.sel[pagi].format, "m/d/yyyy h:mm:ss AM/PM");
        EXPECT_EQ(tanggalSerial(x.sel[pagi].nilai), QDateTime(QDate(2026, 3, 1), QTime(7, 5, 9)));
        EXPECT_EQ(x.sel[tengahMalam].format, "m/d/yyyy");
        EXPECT_EQ(tanggalSerial(x.sel[tengahMalam].nilai), QDateTime(QDate(2026, 3, 2), QTime(0, 0)));
        // Wide enough for the time as well.
        EXPECT_GE(x.lebar.value(2), 22);
    }
}

TEST_F(DdCashFlowTest, HtmlPageEscapesDatabaseValuesAndShowsTheSixFiltersAndBothTotals)
{
    aturJudulBertanda();
    tulis({"CAS-1", "2026-03-01 00:00:00", "1000", "0", "P<1>", "O'Neil & Co", "Lain", "K1", "Kas", "KasMasuk", "kasir1",
           "<b>DP</b> & \"x\""});
    tulis({"PEN-2", "2026-03-02 09:30:00", "2000.5", {}, "C1", "Budi", "Penerimaan Kas", "K1", "Kas", "KasMasuk",
           "kasir1", ""});
    DdCashFlow* l = buka();
    l->TxtOperator->setEditText("kasir1");
    l->TxtKategori->setEditText("semua");
    l->CmdRefresh->click();
    // The page prints the filter texts as they stand in the boxes when it is written, so this name
    // appears in the heading line although the rows were not filtered by it.
    l->TxtPihakNama->setEditText("<O'Neil>");  // typed after the fill: shown on the page only
    l->CmdEksportHTML->click();

    const QString berkas = QDir(platform::besideProgram("htm")).filePath("CashFlow.htm");
    ASSERT_TRUE(platform::ShellRecorder::openedFiles().contains(berkas));
    // The page is compared as a whole, line ends included. An ampersand has to be escaped before
    // the other characters, or "&lt;" would turn into "&amp;lt;". The total is 1000 + 2000.5 =
    // 3000.5, rounded to the even 3,000, while the cell keeps 2000.5.
    const QString harapan =
        awalHalamanBertanda("CASHFLOW") +
        "\r\n13-02-2026 s/d 15-03-2026  PihakKode:SEMUA  PihakNama:&lt;O&#39;Neil&gt;  Kategori:semua"
        "  AkunKasKode:SEMUA  Arah:SEMUA  Operator:kasir1"
        "\r\n</pre>"
        "\r\n<pre>"
        "\r\nTotalKasMasuk:3,000  TotalKasKeluar:0"
        "\r\n</pre>"
        "\r\n<hr>"
        "\r\n<table>"
        "\r\n"
        "\r\n  <tr>"
        "\r\n    <td>CAS-1</td>"
        "\r\n    <td>3/1/2026</td>"
        "\r\n    <td>&lt;b&gt;DP&lt;/b&gt; &amp; &quot;x&quot;</td>"
        "\r\n    <td>1000</td>"
        "\r\n    <td>0</td>"
        "\r\n    <td>P&lt;1&gt;</td>"
        "\r\n    <td>O&#39;Neil &amp; Co</td>"
        "\r\n    <td>Lain</td>"
        "\r\n    <td>K1</td>"
        "\r\n    <td>Kas</td>"
        "\r\n    <td>KasMasuk</td>"
        "\r\n    <td>kasir1</td>"
        "\r\n  </tr>\r\n"
        "\r\n"
        "\r\n  <tr>"
        "\r\n    <td>PEN-2</td>"
        "\r\n    <td>3/2/2026 9:30:00 AM</td>"
        "\r\n    <td></td>"
        "\r\n    <td>2000.5</td>"
        "\r\n    <td></td>"
        "\r\n    <td>C1</td>"
        "\r\n    <td>Budi</td>"
        "\r\n    <td>Penerimaan Kas</td>"
        "\r\n    <td>K1</td>"
        "\r\n    <td>Kas</td>"
        "\r\n    <td>KasMasuk</td>"
        "\r\n    <td>kasir1</td>"
        "\r\n  </tr>\r\n" +
        akhirTabelHtml();
    EXPECT_EQ(isiBerkas(berkas), harapan);

    // Date range off: the filter line starts with two blanks.
    l->OpsiFilterTanggal->click();
    l->CmdEksportHTML->click();
    // The two blanks that separate the dates from PihakKode are written even when there are no
    // dates.
    EXPECT_TRUE(isiBerkas(berkas).contains("\r\nTanggal Cetak: Minggu, 15-03-2026 10:30\r\n  PihakKode:SEMUA  "));
}

TEST_F(DdCashFlowTest, AddAndEditOpenTheEntryDialogWhoseClosingDoesNotRefillTheList)
{
    beberapaModul();
    NamaUser = "kasir9";
    DdCashFlow* l = buka();
    ASSERT_EQ(l->LV1->rowCount(), 5);

    DdCashFlowInput* d = bukaTambah<DdCashFlowInput>(l);
    ASSERT_NE(d, nullptr);
    // The proposed number is made of CAS, the current date and time down to the minute
    // (202603151030) and a four-digit counter.
    EXPECT_EQ(d->txtFaktur->text(), "CAS-202603151030-0001");
    EXPECT_EQ(d->txtTanggal->date(), QDate(2026, 3, 15));
    d->txtKeterangan->setPlainText("Kas kecil");
    d->txtKasMasuk->setText("0");
    d->txtKasKeluar->setText("5000");
    // Filler text for the fields this test does not look at. The save is expected to go through
    // without a message, so the check after it also prints the last message if one appears.
    for (QComboBox* c : {d->txtPihakKode, d->txtPihakNama, d->txtKategori, d->txtAkunKasKode, d->txtArah,
                         d->txtOperator})
        c->setEditText("x");
    d->txtAkunKasNama->setText("Kas");
    d->CmdSimpan->click();
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
    d->CmdClose->click();
    EXPECT_TRUE(jendela::utamaEnabled());
    EXPECT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(l->LV1->rowCount(), 5) << "closing the dialog does not refill";
    EXPECT_EQ(l->TotalKasKeluar->text(), "725,000");
    l->CmdRefresh->click();
    EXPECT_TRUE(tungguDaftarUtuh(l));
    // The new row comes second because 20260315 sorts after the other manual entry's 20260304. Its
    // 5,000 raises the total from 725,000 to 730,000 only now, after the refresh.
    EXPECT_EQ(kolom(l, 1).value(1), "CAS-202603151030-0001");
    EXPECT_EQ(l->TotalKasKeluar->text(), "730,000");

    // Edit through "Ubah": the selected row, in edit mode.
    d = bukaUbah<DdCashFlowInput>(l, 1, "CAS-202603151030-0001");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtKasKeluar->text(), "5000");
    d->txtKasKeluar->setText("6000");
    ASSERT_NO_FATAL_FAILURE(simpanEditLaluTutup(d));
    // The table already holds 6000, but the list keeps the value it was last filled with until the
    // next refresh.
    EXPECT_EQ(kolom(l, 5).value(1), "5000") << "still the last fill";
    EXPECT_EQ(KoneksiDB.scalar("SELECT KasKeluar FROM CashFlow WHERE Faktur = 'CAS-202603151030-0001'").toString(),
              "6000");

    // A double click opens a receipt's journal row like a manual one.
    l->LV1->setCurrentRow(4);
    Q_EMIT l->LV1->rowDoubleClicked(4);
    d = jendelaTerbuka<DdCashFlowInput>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->txtFaktur->text(), "PEN-202603010900-0001");
    // A NULL amount opens as an empty field, not as "0".
    EXPECT_EQ(d->txtKasKeluar->text(), "");
    d->CmdClose->click();
    delete l;
}

TEST_F(DdCashFlowTest, RibbonButtonOpensTheListOnceAndTutupClosesIt)
{
    JendelaUtamaUji utama;
    DdCashFlow* l = nullptr;
    // The helper can fail fatally inside its own function, which alone would not stop this test.
    // The wrapper does, so l is not used unset below.
    ASSERT_NO_FATAL_FAILURE(bukaDariPita(DaftarModulCashFlow, "CashFlow", &l));
    l->TxtArah->setEditText("KasMasuk");
    l->TxtCari->setText("abc");
    // Opening the module a second time must find the existing window and keep the texts just
    // typed, not build a new one.
    ASSERT_TRUE(BukaLayarModul("CashFlow"));
    EXPECT_EQ(jendela::cariLayar(DdCashFlow::staticMetaObject), l);
    EXPECT_EQ(l->TxtArah->currentText(), "KasMasuk") << "brought to the front unchanged";
    EXPECT_EQ(l->TxtCari->text(), "abc");

    // QPointer turns null when the window object is destroyed. Waiting for that, up to 30 seconds,
    // proves that the button deletes the window and does not merely hide it.
    QPointer<DdCashFlow> p(l);
    l->CmdKeluar->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.isNull(); }, 30000));
    // Leaves an empty entry for the module once its window is gone.
    DaftarLayarModul("CashFlow", {});
}

}  // namespace
