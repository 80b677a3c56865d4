// The two spreadsheet import screens, driven through their widgets: the file
// dialog answers from a script, message boxes are recorded, workbooks are
// recorded instead of opened, and the table is read back after each import.
#include "core/Global.h"
#include "masterdata/AaAkunKasImport.h"
#include "masterdata/AbAkunKontakImport.h"
#include "platform/Db.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Workbook.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "screens/ImportUji.h"
#include "support/BerkasBahaya.h"
#include "support/BukuXlsUji.h"
#include "support/ProgramTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QtEndian>

#include <functional>
#include <memory>

#include <sys/resource.h>

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::MessageScript;

// The question is compared whole, so the blank after "data" and the two blanks after the question
// mark count. A screen text that drops them fails the test.
const QString Konfirmasi = QStringLiteral("Apakah anda yakin akan melakukan proses import data ?  ");
// First line of the closing message, with its four trailing blanks. The expectations below append
// "\n\n" and then the counts, so this constant holds no line break of its own.
const QString Selesai = QStringLiteral("Import sudah dilakukan    ");

// Adds shortcuts for the cash account table and for opening a sheet to the ImportUji fixture.
// TEST_F derives a class from this one for each test, which is why protected members can be used
// straight from the test bodies.
class ImportTest : public ImportUji {
protected:
    // The file has to come first: opening it fills the sheet list that the second step chooses
    // from. Afterwards the preview holds the sheet's rows, and proses() imports from that preview.
    void bukaSheet(const QString& file, const QString& sheet)
    {
        pilihFile(fixture(file));
        pilihSheet(sheet);
    }

    // Reads the table back as text in the column order given here. The expected lists in the tests
    // depend on three things it does: a database null reads "<null>", an empty cell and a null can
    // thus be told apart, and rows come by Kode without regard to case, so "kas01" stands before
    // "KAS02".
    static QVector<QStringList> akunKas() { return isi("AkunKas", {"Kode", "Nama", "Saldo"}); }
    // The table name is put into the SQL text because a name cannot be a bound parameter. Callers
    // pass fixed names, such as "AkunKas" or "CashFlow".
    static int jumlah(const QString& tabel)
    {
        return KoneksiDB.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(tabel)).toInt();
    }
    // Stores a row without going through the import, so the import that follows meets it as a row
    // that was there before and counts it under "diubah" when a sheet row finds it. The values are
    // bound, so a quote in a code needs no escaping.
    static void simpanKas(const QString& kode, const QVariant& nama, const QVariant& saldo)
    {
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES (?, ?, ?)", {kode, nama, saldo});
    }
};

TEST_F(ImportTest, BothScreensShowTheirControlsTitlesAndColumns)
{
    // One entry per screen. The screens are different template arguments, so each entry wraps its
    // own buatLayar call in a function, and the loop can then treat both alike.
    const struct {
        std::function<QWidget*(ImportTest*)> buat;
        const char* nama;
        const char* judul;
        QStringList kolom;
    } kasus[] = {
        {[](ImportTest* t) { return t->buatLayar<AaAkunKasImport>(); }, "AaAkunKasImport", "IMPORT AKUNKAS",
         {"NO", "Kode", "Nama", "Saldo"}},
        {[](ImportTest* t) { return t->buatLayar<AbAkunKontakImport>(); }, "AbAkunKontakImport",
         "IMPORT AKUNKONTAK",
         {"NO", "Kode", "Nama", "Telpon", "Alamat", "Kategori", "SaldoPiutang", "SaldoHutang", "Whatsapp"}},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        QWidget* l = k.buat(this);
        EXPECT_EQ(l->objectName(), k.nama);
        EXPECT_EQ(cari<QLabel>("TxtJudul")->text(), k.judul);
        const std::pair<const char*, const char*> tombol[] = {{"CmdTemplate", "Buat Tempate"},
                                                              {"CmdCari", "Cari File Excel (*.xls)"},
                                                              {"CmdProses", "------ PROSES --->>"},
                                                              {"CmdKeluar", "Keluar"}};
        for (const auto& [nama, teks] : tombol) {
            auto* b = cari<platform::CandyButton>(nama);
            // Ends the test when the button is missing. The lines after it read through the
            // pointer and would crash on null.
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->text(), teks);
            EXPECT_TRUE(b->isVisible()) << nama;
        }
        auto* next = cari<QPushButton>("cmdNext");
        EXPECT_EQ(next->text(), "Next >");
        // The button exists but is hidden. A widget is visible only when its parents are shown
        // too, and the four buttons checked above have shown that the screen is up, so a false
        // here is the state of this button alone.
        EXPECT_FALSE(next->isVisible());
        EXPECT_FALSE(sheets()->isEditable());
        EXPECT_EQ(sheets()->count(), 0);
        auto* mode = cari<QComboBox>("TxtMode");
        EXPECT_TRUE(mode->isEditable());
        // The starting text is lower case while the list offers "NORMAL". Both name the same mode,
        // because the mode text is read without regard to case.
        EXPECT_EQ(mode->currentText(), "normal");
        ASSERT_EQ(mode->count(), 3);
        EXPECT_EQ(mode->itemText(0), "NORMAL");
        EXPECT_EQ(mode->itemText(1), "UPDATE COLOM 1 BASED");
        EXPECT_EQ(mode->itemText(2), "UPDATE COLOM 2 BASED");
        EXPECT_NE(cari<QLineEdit>("txtExcelFile"), nullptr);
        QStringList judul;
        // Column 0 is "NO", the sheet's row number; the import columns follow from index 1. Other
        // tests rely on this order when they fill the preview by hand or read a cell by its index.
        for (int c = 0; c < lv1()->columnCount(); ++c)
            judul << lv1()->headerText(c);
        EXPECT_EQ(judul, k.kolom);
        EXPECT_FALSE(cari<QProgressBar>("PrgImport")->isVisible());
    }
}

TEST_F(ImportTest, TheTemplateHoldsTheColumnNamesInABoldBlueFirstRow)
{
    // The template's columns are the preview's columns without "NO", since the row number belongs
    // to the sheet and is nothing the user fills in.
    const struct {
        std::function<void(ImportTest*)> buat;
        QStringList kolom;
    } kasus[] = {
        {[](ImportTest* t) { t->buatLayar<AaAkunKasImport>(); }, {"Kode", "Nama", "Saldo"}},
        {[](ImportTest* t) { t->buatLayar<AbAkunKontakImport>(); },
         {"Kode", "Nama", "Telpon", "Alamat", "Kategori", "SaldoPiutang", "SaldoHutang", "Whatsapp"}},
    };
    for (const auto& k : kasus) {
        // The recorder gathers workbooks over the whole test. Without this the second screen would
        // find the first screen's workbook still there, and the count of 1 below would be 2.
        platform::WorkbookRecorder::clear();
        k.buat(this);
        cari<QPushButton>("CmdTemplate")->click();
        ASSERT_EQ(platform::WorkbookRecorder::count(), 1);
        const platform::WorkbookSheet* sheet = platform::WorkbookRecorder::last()->sheet(QStringLiteral("Sheet1"));
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->rowCount(), 1);
        EXPECT_EQ(sheet->columnCount(), k.kolom.size());
        // Sheet cells are numbered from 1 and the list from 0, hence c + 1: "Kode" at index 0 is
        // expected in row 1, column 1.
        for (int c = 0; c < k.kolom.size(); ++c)
            EXPECT_EQ(sheet->text(1, c + 1), k.kolom[c]);
        EXPECT_TRUE(sheet->isBold(1));
        EXPECT_EQ(sheet->rowColor(1), platform::Workbook::Blue);
        EXPECT_GT(sheet->columnWidth(1), 0);
    }
    // Making a template tells the user nothing through a message box; the workbook itself is the
    // answer.
    EXPECT_TRUE(MessageScript::shown().isEmpty());
}

TEST_F(ImportTest, ChoosingAFileListsItsSheetsOnceAndCancelKeepsTheLastName)
{
    // The screen is kept as a pointer to const because the test only asks it which workbook is
    // open. Everything else is reached through its widgets by name.
    const LayarImport* l = buatLayar<AaAkunKasImport>();
    // A cancel before any file was chosen.
    pilihFile(QString());
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(MessageScript::shown()[0].text, "Please specify Excel source file");
    EXPECT_EQ(MessageScript::shown()[0].title, "Error occured");
    EXPECT_EQ(MessageScript::shown()[0].icon, MsgIcon::None);
    // With no file ever chosen there is nothing to fall back on, so the cancel leads to the
    // message and an empty sheet list. Later in this test a cancel behaves differently, because a
    // name is known by then.
    EXPECT_EQ(sheets()->count(), 0);
    ASSERT_EQ(platform::FileDialogScript::asked().size(), 1);
    EXPECT_EQ(platform::FileDialogScript::asked()[0].filter, "Excel file|*.xlsx;*.xls");
    EXPECT_EQ(platform::FileDialogScript::asked()[0].caption, "");

    // Opening a file does not empty the message record. It is cleared here so that the isEmpty
    // checks further down speak of the openings after this point.
    MessageScript::clear();
    pilihFile(fixture("accounts.xls"));
    EXPECT_EQ(cari<QLineEdit>("txtExcelFile")->text(), fixture("accounts.xls"));
    ASSERT_NE(l->bukuExcel(), nullptr);
    EXPECT_EQ(l->bukuExcel()->path(), fixture("accounts.xls"));
    const QStringList lembar{"Akun", "Kosong", "Data Lain", "Kosong Sama Sekali"};
    QStringList ada;
    for (int i = 0; i < sheets()->count(); ++i)
        ada << sheets()->itemText(i);
    EXPECT_EQ(ada, lembar);
    // Opening a file lists its sheets and stops there. Rows are read when a sheet is chosen.
    EXPECT_EQ(lv1()->rowCount(), 0) << "no sheet is chosen yet";
    EXPECT_TRUE(MessageScript::shown().isEmpty());

    // A cancel now opens the name the dialog last held again; the list
    // names that file's sheets once, not twice.
    pilihSheet("Akun");
    ASSERT_EQ(lv1()->rowCount(), 5);
    pilihFile(QString());
    EXPECT_EQ(cari<QLineEdit>("txtExcelFile")->text(), fixture("accounts.xls"));
    // The file has 4 sheets. If reopening added to the list instead of rebuilding it, the count
    // would be 8.
    EXPECT_EQ(sheets()->count(), lembar.size());
    // The 5 rows from before the cancel must go, because the import takes what the preview holds
    // and no sheet of the newly opened workbook has been chosen yet.
    EXPECT_EQ(lv1()->rowCount(), 0) << "the preview of the earlier opening is gone";
    EXPECT_TRUE(MessageScript::shown().isEmpty());

    // Another file replaces the list.
    pilihFile(fixture("import.xls"));
    ada.clear();
    for (int i = 0; i < sheets()->count(); ++i)
        ada << sheets()->itemText(i);
    EXPECT_EQ(ada, QStringList({"Kontak", "TanpaKode", "AkunUbah"}));
}

TEST_F(ImportTest, ThePreviewFindsColumnsByNameInAnyOrderAndCase)
{
    buatLayar<AbAkunKontakImport>();
    bukaSheet("import.xls", "Kontak");
    ASSERT_EQ(lv1()->rowCount(), 6);
    // Sheet order: Nama, Kode, Alamat, Catatan, telpon, Kategori,
    // SaldoPiutang, SaldoHutang, WHATSAPP; "Catatan" is no import column.
    // "NO" is the sheet's own row number: the header is row 1.
    EXPECT_EQ(lv1()->rowCells(0), QStringList({"2", "K001", "Budi Santoso", "0811", "Jl. Mawar 1", "Pelanggan",
                                               "150000", "0", "62811"}));
    // The quotes in "K'002" and "O'Hara" arrive unchanged, and the missing Whatsapp cell is an
    // empty text. The import later leaves such an empty cell out of an update and stores a null
    // for it in a new row.
    EXPECT_EQ(lv1()->rowCells(1), QStringList({"3", "K'002", "Toko O'Hara", "0812", "Jl. Melati", "Pemasok", "0",
                                               "250000.5", ""}));
    // A blank row in the middle of the sheet keeps its place and its number 5 in the preview.
    // Dropping it here would hide it from the closing message, which names it as "baris kosong".
    EXPECT_EQ(lv1()->rowCells(3), QStringList({"5", "", "", "", "", "", "", "", ""}));

    // A sheet without most of the columns previews them empty.
    pilihSheet("TanpaKode");
    ASSERT_EQ(lv1()->rowCount(), 2);
    // The header of this sheet has no Kode, yet the row is still shown with its name and phone.
    // Whether a missing column matters depends on the mode, so it is judged when the import starts
    // and not in the preview.
    EXPECT_EQ(lv1()->rowCells(1), QStringList({"3", "", "Sari", "0877", "", "", "", "", ""}));
}

TEST_F(ImportTest, NormalModeStoresTrimmedCellsKeysWithQuotesAndNamesTheRowsLeftOut)
{
    buatLayar<AaAkunKasImport>();
    // A stored account the sheet changes; an empty cell keeps its value.
    simpanKas("KAS0001", "Lama", "5");
    simpanKas("KAS0005", "Tetap", "77");
    bukaSheet("accounts.xls", "Akun");
    proses("normal");

    // A finished import shows two messages: the question at index 0 and the closing message at
    // index 1. proses() starts with an empty record, so this count holds for each call by itself.
    ASSERT_EQ(MessageScript::shown().size(), 2);
    const platform::ShownMessage tanya = MessageScript::shown()[0];
    EXPECT_EQ(tanya.text, Konfirmasi);
    EXPECT_EQ(tanya.title, "Konfirmasi");
    EXPECT_EQ(tanya.icon, MsgIcon::Question);
    EXPECT_EQ(tanya.buttons, MsgButtons::YesNo);
    const platform::ShownMessage akhir = MessageScript::shown()[1];
    EXPECT_EQ(akhir.title, "Status Import");
    EXPECT_EQ(akhir.icon, MsgIcon::Information);
    // The 5 preview rows split into 4 stored and 1 refused. KAS0001 and KAS0005 were stored before
    // and count as changed, KAS'0002 and KAS0004 are new, and sheet row 4 is blank.
    EXPECT_EQ(akhir.text, Selesai + "\n\n"
                                    "Disimpan: 4 baris (2 baru, 2 diubah)\n"
                                    "Tidak disimpan: 1 baris\n"
                                    "- baris 4: baris kosong");

    // KAS0005 shows the two rules side by side: its name stays "Tetap" because the sheet's cell is
    // empty, while its balance goes from 77 to 0, since "0" is a value and not an empty cell.
    // KAS'0002 sorts first because a quote comes before the digits.
    const QVector<QStringList> harap = {
        {"KAS'0002", "Bank O'Neil", "1250000.5"},
        {"KAS0001", "Kas Besar", "1250000"},
        {"KAS0004", "Kas Kecil", "-50000"},
        {"KAS0005", "Tetap", "0"},
    };
    EXPECT_EQ(akunKas(), harap);
    // The import reads the preview and leaves it as it was.
    EXPECT_EQ(lv1()->rowCount(), 5);
    // Index 3 is the fourth row under the header and column 2 is Nama. The blanks around the name
    // are still in the preview although the table holds "Kas Kecil", so trimming happens on the
    // way to the database and does not change what the user sees.
    EXPECT_EQ(lv1()->text(3, 2), "  Kas Kecil  ");
}

TEST_F(ImportTest, BalancesThatAreNoNumberAreNotStoredAndTheRowIsNamed)
{
    const QString angka = "harus berupa angka, tanpa titik atau koma pemisah ribuan.";
    // No file is opened in this test. The rows are set straight into the preview, which is enough
    // because the import reads the preview and not the workbook.
    buatLayar<AaAkunKasImport>();
    simpanKas("K9", "Lama", "7");
    // The preview as a sheet would fill it: row number, Kode, Nama, Saldo.
    lv1()->setRows({{"1", "K1", "Kas", " 1500 "},
                    {"2", "K2", "Bank", "1.500.000"},
                    {"3", "K3", "Laci", "abc"},
                    {"4", "K4", "Tanpa saldo", ""},
                    {"5", "K5", "Besar", "1000000000000000"},
                    {"6", "K6", "Heksa", "&H10"},
                    {"7", "k9", "Baru", "0012.50"}});
    proses("NORMAL");
    // Three of seven rows pass. " 1500 " is trimmed to 1500. An empty balance in a new row becomes
    // null and not 0. "0012.50" is stored as 12.5, and "k9" finds the stored K9 and puts its own
    // spelling in place of it.
    const QVector<QStringList> harap = {
        {"K1", "Kas", "1500"},
        {"K4", "Tanpa saldo", "<null>"},
        {"k9", "Baru", "12.5"},
    };
    EXPECT_EQ(akunKas(), harap);
    ASSERT_EQ(MessageScript::shown().size(), 2);
    // The message comes in a fixed order: the counts, the refused rows in sheet order, then the
    // codes that were changed. The limit is 999,999,999,999,999, so 1000000000000000 is one too
    // many and gets its own wording, while "1.500.000", "abc" and "&H10" share the wording for
    // text that is no number.
    EXPECT_EQ(MessageScript::shown()[1].text,
              Selesai + "\n\n"
                        "Disimpan: 3 baris (2 baru, 1 diubah)\n"
                        "Tidak disimpan: 4 baris\n"
                        "- baris 2: Saldo \"1.500.000\" " + angka + "\n"
                        "- baris 3: Saldo \"abc\" " + angka + "\n"
                        "- baris 5: Saldo \"1000000000000000\" terlalu besar: paling banyak 999,999,999,999,999. "
                        "Data tidak disimpan.\n"
                        "- baris 6: Saldo \"&H10\" " + angka + "\n"
                        "Kode diganti: 1 baris\n"
                        "- baris 7: Kode \"K9\" menjadi \"k9\"");

    // A contact's two balances are checked alike; codes are stored trimmed.
    buatLayar<AbAkunKontakImport>();
    // "1,5" is refused for its comma, and the refusal takes the whole row: C1 is not stored
    // without its balance. In the second row a negative amount is accepted, and " C2 " and " 10 "
    // lose their blanks.
    lv1()->setRows({{"1", " C1 ", "Budi", "", "", "", "1,5", "", ""},
                    {"2", " C2 ", "Ani", "", "", "", " 10 ", "-2.5", ""}});
    proses("NORMAL");
    EXPECT_EQ(isi("AkunKontak", {"Kode", "SaldoPiutang", "SaldoHutang"}), QVector<QStringList>({{"C2", "10", "-2.5"}}));
    ASSERT_EQ(MessageScript::shown().size(), 2);
    EXPECT_TRUE(MessageScript::shown()[1].text.endsWith("- baris 1: SaldoPiutang \"1,5\" " + angka))
        << MessageScript::shown()[1].text.toStdString();
}

TEST_F(ImportTest, TheThreeModeTextsAreReadTrimmedAndWithoutRegardToCase)
{
    // olehNama tells whether the mode should find a stored row by Nama. When false the row is
    // found by Kode, which is the case for both NORMAL and the first update mode.
    const struct {
        const char* mode;
        bool olehNama;
    } kasus[] = {
        {"normal", false},
        {"  NoRmAl  ", false},
        {"NORMAL", false},
        {"update colom 1 based", false},
        {"UPDATE COLOM 2 BASED", true},
        {" Update Colom 2 Based ", true},
    };
    buatLayar<AaAkunKasImport>();
    bukaSheet("import.xls", "AkunUbah");
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.mode);
        // The table is put back before each mode text. Otherwise KAS0009 from one pass would still
        // be there in the next and the checks below could pass without the import having done
        // anything.
        KoneksiDB.exec("DELETE FROM AkunKas");
        simpanKas("KAS0004", "Kas Kecil", "50");
        proses(QString::fromLatin1(k.mode));
        ASSERT_EQ(MessageScript::shown().size(), 2);
        const QVector<QStringList> isiKas = akunKas();
        if (k.olehNama) {
            // Row 2 (KAS0009, "Kas Kecil", 5) finds the stored row by its name
            // and gives it the sheet's code.
            EXPECT_TRUE(isiKas.contains(QStringList({"KAS0009", "Kas Kecil", "5"})));
            EXPECT_FALSE(isiKas.contains(QStringList({"KAS0004", "Kas Kecil", "50"})));
        } else {
            // Rows are found by code: the stored row is untouched and row 2
            // is a new row.
            EXPECT_TRUE(isiKas.contains(QStringList({"KAS0004", "Kas Kecil", "50"})));
            EXPECT_TRUE(isiKas.contains(QStringList({"KAS0009", "Kas Kecil", "5"})));
        }
    }
}

TEST_F(ImportTest, ModeTwoFindsRowsByNameKeepsCodesOfEmptyCellsAndRefusesATakenCode)
{
    buatLayar<AaAkunKasImport>();
    simpanKas("KAS0001", "Kas Besar", "100");
    // The stored name is lower case and the sheet says "Kas Kecil". Names are matched without
    // regard to case, so this row is found and not added a second time.
    simpanKas("KAS0004", "kas kecil", "50");
    bukaSheet("import.xls", "AkunUbah");
    proses("UPDATE COLOM 2 BASED");

    // 1: "", Kas Besar, 999   -> KAS0001 takes the balance, keeps its code
    // 2: KAS0009, Kas Kecil, 5 -> the stored "kas kecil" takes the new code
    // 3: KAS0001, Bank Baru, 1 -> a new row whose code KAS0001 already has
    // 4: KAS0010, Bank Baru, 7 -> a new row
    const QVector<QStringList> harap = {
        {"KAS0001", "Kas Besar", "999"},
        {"KAS0009", "Kas Kecil", "5"},
        {"KAS0010", "Bank Baru", "7"},
    };
    EXPECT_EQ(akunKas(), harap);
    ASSERT_EQ(MessageScript::shown().size(), 2);
    // The row numbers are the sheet's, one more than in the list above, because row 1 is the
    // header. The third data row is therefore "baris 4". It was refused and stored nothing, so the
    // next "Bank Baru" counts as new and not as a repeat.
    EXPECT_EQ(MessageScript::shown()[1].text, Selesai + "\n\n"
                                                        "Disimpan: 3 baris (1 baru, 2 diubah)\n"
                                                        "Tidak disimpan: 1 baris\n"
                                                        "- baris 4: Kode \"KAS0001\" sudah dipakai data lain\n"
                                                        "Kode diganti: 1 baris\n"
                                                        "- baris 3: Kode \"KAS0004\" menjadi \"KAS0009\"");
}

TEST_F(ImportTest, ContactsRepeatedCodesOverwriteOnlyNonEmptyCells)
{
    buatLayar<AbAkunKontakImport>();
    bukaSheet("import.xls", "Kontak");
    proses("NORMAL");

    // Names the columns to read back, in the order the expected rows use. The call that compares
    // them passes the same list, so a column added here needs a value in each expected row.
    const QStringList kolom{"Kode", "Nama", "Telpon", "Alamat", "Kategori", "SaldoPiutang", "SaldoHutang", "Whatsapp"};
    // Row 7 repeats K001 of row 2: it changes the address and the payable balance and
    // leaves what its empty cells would have cleared.
    const QVector<QStringList> harap = {
        {"K'002", "Toko O'Hara", "0812", "Jl. Melati", "Pemasok", "0", "250000.5", "<null>"},
        {"K001", "Budi Santoso", "0811", "Jl. Mawar 2", "Pelanggan", "150000", "175000", "62811"},
        {"K003", "Sari", "<null>", "<null>", "VIP Baru", "<null>", "<null>", "<null>"},
    };
    // K003 is a new row, so its empty cells are stored as null. K001 keeps its name, phone and
    // Whatsapp from sheet row 2, since the later row has those cells empty, and takes "Jl. Mawar
    // 2" and 175000 from it.
    EXPECT_EQ(isi("AkunKontak", kolom), harap);
    // A category not in the category list is stored as typed; the list
    // is left alone.
    EXPECT_FALSE(KoneksiDB.tableExists("AkunKontakKategori") &&
                 KoneksiDB.scalar("SELECT count(*) FROM AkunKontakKategori").toInt() > 0);
    ASSERT_EQ(MessageScript::shown().size(), 2);
    // Six preview rows: K001, K'002 and K003 are new, row 7 replaces what row 2 stored, and rows 5
    // and 6 are refused. The replacing row is counted apart from "diubah" because K001 was not in
    // the table before this import.
    EXPECT_EQ(MessageScript::shown()[1].text, Selesai +
                                                  "\n\n"
                                                  "Disimpan: 4 baris (3 baru, 0 diubah, 1 mengganti baris "
                                                  "sebelumnya)\n"
                                                  "Tidak disimpan: 2 baris\n"
                                                  "- baris 5: baris kosong\n"
                                                  "- baris 6: Kode kosong, baris baru tidak bisa disimpan\n"
                                                  "Berulang di sheet ini: 1 baris\n"
                                                  "- baris 7: Kode \"K001\" sama dengan baris 2; baris 2 diganti");
    EXPECT_EQ(jumlah("AkunKas"), 0) << "no other table changes";
}

TEST_F(ImportTest, TheTemplateFilledAndSavedAsXlsxImportsCodesAndPhonesAsTyped)
{
    // The contacts template this screen hands out, filled in a spreadsheet
    // program and saved there as .xlsx.
    buatLayar<AbAkunKontakImport>();
    pilihFile(fixture("../xlsx/template-filled.xlsx"));
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << MessageScript::lastText().toStdString();
    ASSERT_EQ(sheets()->count(), 1);
    pilihSheet("Sheet1");
    ASSERT_EQ(lv1()->rowCount(), 4);
    proses("NORMAL");

    const QStringList kolom{"Kode", "Nama", "Telpon", "Alamat", "Kategori", "SaldoPiutang", "SaldoHutang", "Whatsapp"};
    // Codes and phones must not turn into numbers: "007" keeps its zeros and "+62 812 1111" its
    // sign and blanks. The line break inside the address cell is kept as well.
    const QVector<QStringList> harap = {
        {"007", QString::fromUtf8("Toko Médan"), "0812-1111", "Jl. Merdeka 1\nMedan", "Pelanggan", "1250000", "0",
         "+62 812 1111"},
        {"K0002", "Budi's Shop", "021 555", "<null>", "Anggota", "300000000", "1250000.5", "<null>"},
        {"K0004", "Sari", "<null>", "Jl. B", "<null>", "-50000", "<null>", "0812"},
    };
    EXPECT_EQ(isi("AkunKontak", kolom), harap);
    ASSERT_EQ(MessageScript::shown().size(), 2);
    // Only the start of the message is compared. Four rows were previewed and three stored, so a
    // line about the refused row follows, which this test leaves open.
    EXPECT_TRUE(MessageScript::shown()[1].text.startsWith(Selesai + "\n\nDisimpan: 3 baris (3 baru, 0 diubah)"))
        << MessageScript::shown()[1].text.toStdString();
}

TEST_F(ImportTest, NoUnknownModeOrEmptySheetWritesNothingAndSaysSo)
{
    buatLayar<AaAkunKasImport>();
    bukaSheet("accounts.xls", "Akun");

    proses("NORMAL", MsgAnswer::No);
    // The second argument of proses() scripts the answer to the question. With No the import stops
    // right there, so the question is the only message recorded.
    ASSERT_EQ(MessageScript::shown().size(), 1) << "No ends it without a message";
    EXPECT_EQ(jumlah("AkunKas"), 0);

    // An unknown mode is noticed after the question, so two messages appear. The refusal covers
    // all five rows in one "semua baris" line instead of naming each row, and quotes the mode as
    // it was typed.
    proses("TAMBAH SAJA");
    ASSERT_EQ(MessageScript::shown().size(), 2);
    EXPECT_EQ(MessageScript::shown()[1].text,
              Selesai + "\n\n"
                        "Disimpan: 0 baris\n"
                        "Tidak disimpan: 5 baris\n"
                        "- semua baris: mode \"TAMBAH SAJA\" tidak dikenal (pilih NORMAL, UPDATE COLOM 1 BASED, "
                        "UPDATE COLOM 2 BASED)");
    EXPECT_EQ(jumlah("AkunKas"), 0);

    // A sheet with only its header, and one with nothing at all.
    for (const char* lembar : {"Kosong", "Kosong Sama Sekali"}) {
        SCOPED_TRACE(lembar);
        pilihSheet(lembar);
        EXPECT_EQ(lv1()->rowCount(), 0);
        // An empty preview still goes through the question and ends with its own sentence in place
        // of the usual counts, so the user is not left to read meaning into zeros.
        proses("NORMAL");
        ASSERT_EQ(MessageScript::shown().size(), 2);
        EXPECT_EQ(MessageScript::shown()[1].text,
                  Selesai + "\n\nTidak ada baris untuk diimport: tidak ada data yang disimpan.");
        EXPECT_EQ(jumlah("AkunKas"), 0);
    }
}

TEST_F(ImportTest, FilesThatAreNoWorkbookAreNamedAndClearTheEarlierSheets)
{
    const struct {
        // The messages start with the file's full path, which differs from machine to machine. The
        // table therefore holds only the text after the path, beginning with the closing quote,
        // and the check puts the path in front.
        QString path;
        QString teks;  // the message after the file's name (up to the reader's own code number)
    } kasus[] = {
        {fixture("text.xls"), "\" tidak dapat dibaca sebagai workbook Excel (*.xlsx, *.xls): file rusak atau bukan "
                              "workbook (kode -"},
        {fixture("truncated.xls"), "\" rusak dan tidak dapat dibaca sebagai workbook Excel."},
        {fixture("protected.xls"), "\" dilindungi password dan tidak dapat dibaca. Hapus password-nya di program "
                                   "spreadsheet, simpan, lalu pilih file itu lagi."},
        {fixture("../xlsx/protected.xlsx"), "\" dilindungi password dan tidak dapat dibaca. Hapus password-nya di "
                                            "program spreadsheet, simpan, lalu pilih file itu lagi."},
        {fixture("../xlsx/damaged.xlsx"), "\" rusak dan tidak dapat dibaca sebagai workbook Excel."},
        {fixture("../xlsx/notworkbook.xlsx"), "\" bukan workbook Excel (*.xlsx, *.xls) dan tidak dapat dibaca."},
        {fixture("tidak-ada.xls"), "\" tidak ditemukan."},
    };
    buatLayar<AaAkunKasImport>();
    simpanKas("KAS0001", "Kas Besar", "100");
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.path.toStdString());
        // A good file first, with its preview showing.
        bukaSheet("accounts.xls", "Akun");
        // Makes sure there is something to lose. If the good sheet had shown no rows, the empty
        // list and preview after the bad file would prove nothing.
        ASSERT_EQ(lv1()->rowCount(), 5);
        MessageScript::clear();

        pilihFile(k.path);
        ASSERT_EQ(MessageScript::shown().size(), 1);
        const QString teks = MessageScript::shown()[0].text;
        // For one kind of file the message ends in a code number that belongs to the reader. The
        // text is cut after "(kode -", which is 7 characters long, so the number stays out of the
        // comparison. If the marker were absent, indexOf would give -1 and left(6) would leave
        // just the opening, and the check would fail.
        if (k.teks.endsWith("(kode -"))
            EXPECT_EQ(teks.left(teks.indexOf("(kode -") + 7), "File \"" + k.path + k.teks) << teks.toStdString();
        else
            EXPECT_EQ(teks, "File \"" + k.path + k.teks);
        EXPECT_EQ(MessageScript::shown()[0].title, "GAGAL");
        EXPECT_EQ(sheets()->count(), 0);
        EXPECT_EQ(lv1()->rowCount(), 0);

        // Nothing is left to import from the earlier file.
        proses("NORMAL");
        // last() is used because the record holds the question before it. The import finds no
        // rows, so the good file that was opened earlier in this pass cannot be stored by mistake.
        EXPECT_EQ(MessageScript::shown().last().text,
                  Selesai + "\n\nTidak ada baris untuk diimport: tidak ada data yang disimpan.");
        EXPECT_EQ(akunKas(), QVector<QStringList>({{"KAS0001", "Kas Besar", "100"}}));
    }
}

TEST_F(ImportTest, ASheetWithoutTheModesKeyColumnIsRefusedBeforeTheQuestion)
{
    buatLayar<AbAkunKontakImport>();
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, Telpon) VALUES ('K003', 'Sari', '0800')");
    bukaSheet("import.xls", "TanpaKode");

    proses("NORMAL");
    // A single message means the missing column was noticed before the question. The user is not
    // asked to confirm an import that could not find any stored row by its key.
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(MessageScript::shown()[0].text,
              "Sheet \"TanpaKode\" tidak memiliki kolom \"Kode\" yang diperlukan mode NORMAL. "
              "Tidak ada data yang diimport.");
    EXPECT_EQ(MessageScript::shown()[0].title, "GAGAL");

    // Found by name the sheet can still update stored contacts.
    proses("UPDATE COLOM 2 BASED");
    ASSERT_EQ(MessageScript::shown().size(), 2);
    // Here Nama is the key and the sheet has it. "Sari" is found and takes the new phone number.
    // The row above it matches no stored name, and a new row cannot be stored without a Kode, so
    // it is refused.
    EXPECT_EQ(MessageScript::shown()[1].text, Selesai + "\n\n"
                                                        "Disimpan: 1 baris (0 baru, 1 diubah)\n"
                                                        "Tidak disimpan: 1 baris\n"
                                                        "- baris 2: Kode kosong, baris baru tidak bisa disimpan");
    // The code stays K003. The sheet has no Kode column, and a missing cell, like an empty one,
    // changes nothing in a row that is found.
    EXPECT_EQ(isi("AkunKontak", {"Kode", "Nama", "Telpon"}), QVector<QStringList>({{"K003", "Sari", "0877"}}));
}

TEST_F(ImportTest, AFailingStatementRollsTheWholeImportBack)
{
    buatLayar<AaAkunKasImport>();
    simpanKas("KAS0001", "Lama", "5");
    bukaSheet("accounts.xls", "Akun");
    // The second new row is refused by the database.
    int sisipan = 0;
    // The hook sees the SQL of each statement, and returning true makes that statement fail. The
    // counter sits last in the && chain so that it moves only for inserts into AkunKas. By the
    // time it reaches 2, the update of KAS0001 and one insert have already gone through, which
    // gives the rollback something to undo.
    db::Connection::setFailureHook([&](const QString& sql) {
        return sql.startsWith("INSERT") && sql.contains("INTO AkunKas") && ++sisipan == 2;
    });
    proses("NORMAL");
    // The hook refers to the local counter, so it has to be taken out before that variable goes
    // away. It is also removed before the second import below, which must run undisturbed.
    db::Connection::setFailureHook({});

    ASSERT_EQ(MessageScript::shown().size(), 2);
    EXPECT_TRUE(MessageScript::shown()[1].text.startsWith("Import gagal, tidak ada data yang disimpan."));
    EXPECT_EQ(MessageScript::shown()[1].icon, MsgIcon::Critical);
    EXPECT_EQ(akunKas(), QVector<QStringList>({{"KAS0001", "Lama", "5"}})) << "the update of row 1 is undone too";
    // A transaction left open would swallow later writes or make the next BEGIN fail, so ending it
    // is part of handling the failure, as is enabling the button again.
    EXPECT_FALSE(KoneksiDB.inTransaction());
    EXPECT_TRUE(cari<QPushButton>("CmdProses")->isEnabled());

    // The same preview imports once the database takes it.
    proses("NORMAL");
    // KAS0001 was already stored and the sheet adds KAS'0002, KAS0004 and KAS0005, which makes 4
    // rows. The refused attempt left the preview filled, so no sheet had to be chosen again.
    EXPECT_EQ(jumlah("AkunKas"), 4);
}

TEST_F(ImportTest, LongKeysAreLookedUpByTheirFirst200Characters)
{
    buatLayar<AaAkunKasImport>();
    // The stored code is exactly 200 characters long, and the sheet's code below has one more.
    // Both share their first 200, so the lookup takes them for the same key.
    const QString dua = QString(200, QLatin1Char('A'));
    simpanKas(dua, "Panjang", "1");
    bukaSheet("accounts.xls", "Kosong");
    // The import reads the preview: give it one row by hand.
    lv1()->setRows({{"1", dua + "B", "Lebih Panjang", "2"}});
    proses("NORMAL");
    // One row remains, with the full 201 characters as its code. The cut applies to finding a row,
    // not to what is stored.
    EXPECT_EQ(akunKas(), QVector<QStringList>({{dua + "B", "Lebih Panjang", "2"}}));
}

TEST_F(ImportTest, AFoundRowTakesTheSheetsCellsItsKodeInTheSheetsCaseAndCountsAsChanged)
{
    // One sheet row against two stored rows. These cases call SimpanImport directly, without
    // screen or messages, so the counts it returns can be checked as numbers.
    struct Kasus {
        ModeImport mode;
        QStringList baris;                 // Kode, Nama, Saldo as the sheet has them
        QVector<QStringList> harap;        // AkunKas afterwards
        int ditambah, diubah, ditolak;
    };
    // The cases start from these two rows. Where a case expects "awal" again, the table must be
    // unchanged, and the counts tell why: the row {"KAS02", "", ""} is found and counts as changed
    // although all its other cells are empty, while "kas01" with the name "Kas Kecil" is refused
    // because that code, compared without case, belongs to the other row.
    const QVector<QStringList> awal{{"KAS01", "Kas Besar", "100"}, {"KAS02", "Kas Kecil", "50"}};
    const Kasus kasus[] = {
        {ModeImport::Normal, {"KAS01", "Kas Utama", "150"},
         {{"KAS01", "Kas Utama", "150"}, {"KAS02", "Kas Kecil", "50"}}, 0, 1, 0},
        {ModeImport::Normal, {"kas01", "", "7"}, {{"kas01", "Kas Besar", "7"}, {"KAS02", "Kas Kecil", "50"}}, 0, 1, 0},
        {ModeImport::UpdateKolom1, {"KAS02", "", ""}, awal, 0, 1, 0},
        {ModeImport::Normal, {"KAS03", "Bank", "1"},
         {{"KAS01", "Kas Besar", "100"}, {"KAS02", "Kas Kecil", "50"}, {"KAS03", "Bank", "1"}}, 1, 0, 0},
        {ModeImport::UpdateKolom2, {"KAS09", "kas kecil", "5"},
         {{"KAS01", "Kas Besar", "100"}, {"KAS09", "kas kecil", "5"}}, 0, 1, 0},
        {ModeImport::UpdateKolom2, {"KAS02", "Kas Kecil", "5"}, {{"KAS01", "Kas Besar", "100"}, {"KAS02", "Kas Kecil", "5"}},
         0, 1, 0},
        {ModeImport::UpdateKolom2, {"kas01", "Kas Kecil", "5"}, awal, 0, 0, 1},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.baris.join('|').toStdString());
        KoneksiDB.exec("DELETE FROM AkunKas");
        for (const QStringList& b : awal)
            simpanKas(b[0], b[1], b[2]);
        // The import takes rows as the preview holds them, so the sheet's row number goes in front
        // of the three cells.
        const HasilImport h =
            SimpanImport(KoneksiDB, TabelImportAkunKas(), k.mode, "mode", {QStringList{"1"} + k.baris});
        EXPECT_FALSE(h.gagal()) << h.galat.toStdString();
        EXPECT_EQ(h.ditambah, k.ditambah);
        EXPECT_EQ(h.diubah, k.diubah);
        EXPECT_EQ(h.ditolak.size(), k.ditolak);
        EXPECT_EQ(akunKas(), k.harap);
    }
}

TEST_F(ImportTest, WithoutAUniqueKodeARepeatedCodeStillChangesItsRow)
{
    // A table whose Kode has no unique key (made by hand, not by the
    // program): a repeated code must find its row, never add a second one.
    KoneksiDB.execScript("DROP TABLE AkunKas");
    KoneksiDB.createTable("AkunKas",
                          {{"Kode", "Text(250)", false}, {"Nama", "Text(250)", false}, {"Saldo", "Text(250)", false}});
    // Guards the point of the test. With a unique key the database itself would refuse a second
    // row of the same code, and the test could no longer tell whether the import had looked for
    // it.
    ASSERT_FALSE(KoneksiDB.hasUniqueKey("AkunKas", "Kode"));
    // Row 1 adds KAS01, and row 2 finds it as "kas01" and replaces code, name and balance. Row 3
    // adds KAS02, and row 4 finds that, keeps the name "Bank" because its own is empty, and sets
    // 4.
    const HasilImport h = SimpanImport(KoneksiDB, TabelImportAkunKas(), ModeImport::Normal, "NORMAL",
                                       {{"1", "KAS01", "Kas", "1"}, {"2", "kas01", "Kas Dua", "2"},
                                        {"3", "KAS02", "Bank", "3"}, {"4", "KAS02", "", "4"}});
    EXPECT_FALSE(h.gagal()) << h.galat.toStdString();
    EXPECT_EQ(h.ditambah, 2);
    EXPECT_EQ(h.diubah, 0) << "no row was stored before";
    ASSERT_EQ(h.berulang.size(), 2);
    // nomorAwal holds the number of the earlier sheet row that the repeat replaced: row 2 points
    // to row 1, and row 4 to row 3.
    EXPECT_EQ(h.berulang[0].nomorAwal, "1");
    EXPECT_EQ(h.berulang[1].nomorAwal, "3");
    EXPECT_EQ(akunKas(), QVector<QStringList>({{"kas01", "Kas Dua", "2"}, {"KAS02", "Bank", "4"}}));
}

// A key the sheet repeats (as the table compares keys: A-Z without regard to
// case, trimmed) finds the row the earlier sheet row stored: the later row
// replaces it, as ever, and the closing message names both rows and the
// key; "diubah" counts only rows stored before the import. Both engines.
TEST_F(ImportTest, ARowRepeatingAnEarlierRowsKeyReplacesItAndIsNamed)
{
    // Builds a text cell whose content is written inside the cell, so the workbook needs no shared
    // string table. The text goes into the XML unescaped, so it must not contain "&" or "<".
    const auto sel = [](const QByteArray& ref, const QString& teks) {
        return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + teks.toUtf8() + "</t></is></c>";
    };
    const auto angka = [](const QByteArray& ref, const QByteArray& v) {
        return "<c r=\"" + ref + "\"><v>" + v + "</v></c>";
    };
    // Kode (text, or a number as a spreadsheet keeps a 16-digit identity
    // number cut to 15 digits), Nama, Saldo.
    const auto baris = [&](int r, const QByteArray& kode, const QString& nama, const QByteArray& saldo) {
        const QByteArray n = QByteArray::number(r);
        QByteArray x = "<row r=\"" + n + "\">";
        if (!kode.isEmpty())
            x += kode.startsWith('#') ? angka("A" + n, kode.mid(1)) : sel("A" + n, QString::fromUtf8(kode));
        if (!nama.isEmpty())
            x += sel("B" + n, nama);
        x += saldo.startsWith('#') ? sel("C" + n, QString::fromUtf8(saldo.mid(1))) : angka("C" + n, saldo);
        return x + "</row>";
    };
    const QByteArray judul = "<row r=\"1\">" + sel("A1", "Kode") + sel("B1", "Nama") + sel("C1", "Saldo") + "</row>";
    BukuXlsx buku;
    // The accented letters are written as UTF-8 bytes. A hex escape reads on for as long as hex
    // digits follow, which is why the letters right after them, "L" and "l", end it as intended; a
    // letter from a to f there would be swallowed.
    buku.sheet = {
        {"Kode", judul + baris(2, "K77", "Satu", "10") + baris(3, " k77 ", "Dua", "20") +
                     baris(4, "K77", "Tiga", "30") + baris(5, "LAMA", "Baru", "5") + baris(6, "lama", "", "6") +
                     baris(7, "\xc3\x89LAN", "Elan Besar", "7") + baris(8, "\xc3\xa9lan", "elan kecil", "8") +
                     baris(9, "#3171234567890120", "Anggota A", "9") +
                     baris(10, "#3171234567890120", "Anggota B", "10") + baris(11, "K77", "Rusak", "#abc")},
        {"Nama", judul + baris(2, "", "anggota b", "11") + baris(3, "", "ANGGOTA B", "12")}};
    const QString file = folder.filePath("ulang.xlsx");
    ASSERT_TRUE(tulisXlsx(file, buku));
    simpanKas("LAMA", "Lama", "1");

    buatLayar<AaAkunKasImport>();
    pilihFile(file);
    pilihSheet("Kode");
    proses("NORMAL");
    ASSERT_EQ(MessageScript::shown().size(), 2);
    // Ten rows, nine stored. New are K77, the two accented codes and the long number; LAMA was
    // stored before, so row 5 counts as changed; rows 3, 4, 6 and 10 replace earlier rows. A
    // repeat names the last row that stored the key, so row 4 points to row 3 and not to row 2.
    // Row 11 repeats K77 too, but its balance is refused and it appears only there.
    EXPECT_EQ(MessageScript::shown()[1].text,
              Selesai +
                  "\n\n"
                  "Disimpan: 9 baris (4 baru, 1 diubah, 4 mengganti baris sebelumnya)\n"
                  "Tidak disimpan: 1 baris\n"
                  "- baris 11: Saldo \"abc\" harus berupa angka, tanpa titik atau koma pemisah ribuan.\n"
                  "Berulang di sheet ini: 4 baris\n"
                  "- baris 3: Kode \"k77\" sama dengan baris 2; baris 2 diganti\n"
                  "- baris 4: Kode \"K77\" sama dengan baris 3; baris 3 diganti\n"
                  "- baris 6: Kode \"lama\" sama dengan baris 5; baris 5 diganti\n"
                  "- baris 10: Kode \"3171234567890120\" sama dengan baris 9; baris 9 diganti\n"
                  "Kode diganti: 3 baris\n"
                  "- baris 3: Kode \"K77\" menjadi \"k77\"\n"
                  "- baris 4: Kode \"k77\" menjadi \"K77\"\n"
                  "- baris 6: Kode \"LAMA\" menjadi \"lama\"");
    const QVector<QStringList> harap = {
        {"3171234567890120", "Anggota B", "10"},
        {"K77", "Tiga", "30"},
        {"lama", "Baru", "6"},
        {QString::fromUtf8("\xc3\x89LAN"), "Elan Besar", "7"},
        {QString::fromUtf8("\xc3\xa9lan"), "elan kecil", "8"},
    };
    EXPECT_EQ(akunKas(), harap) << "case beyond A-Z makes two codes";

    // Rows found by their name repeat a name.
    pilihSheet("Nama");
    proses("UPDATE COLOM 2 BASED");
    ASSERT_EQ(MessageScript::shown().size(), 2);
    // Row 2 changes a row that now counts as stored before, since it came from an earlier import,
    // and row 3 repeats that key within this one. Neither row has a code cell, so the code stays
    // and no "Kode diganti" part appears. The new spelling of the name is stored without being
    // listed.
    EXPECT_EQ(MessageScript::shown()[1].text, Selesai +
                                                  "\n\n"
                                                  "Disimpan: 2 baris (0 baru, 1 diubah, 1 mengganti baris sebelumnya)\n"
                                                  "Tidak disimpan: 0 baris\n"
                                                  "Berulang di sheet ini: 1 baris\n"
                                                  "- baris 3: Nama \"ANGGOTA B\" sama dengan baris 2; baris 2 diganti");
    EXPECT_TRUE(akunKas().contains(QStringList({"3171234567890120", "ANGGOTA B", "12"})));
}

// A key is compared as it is stored: a NUL the database leaves out of the
// stored Kode makes no other key.
TEST_F(ImportTest, AKeyHoldingANulRepeatsTheKeyItIsStoredAs)
{
    const QString nul = QStringLiteral("N") + QChar(u'\0') + QStringLiteral("A");
    // The first code is "N", a NUL and "A", which the table keeps as "NA". The second, "na",
    // equals that apart from case, so it must find the row. Comparing the raw cells instead would
    // miss it and count two new rows.
    const HasilImport h = SimpanImport(KoneksiDB, TabelImportAkunKas(), ModeImport::Normal, "NORMAL",
                                       {{"2", nul, "Satu", "1"}, {"3", "na", "Dua", "2"}});
    EXPECT_FALSE(h.gagal()) << h.galat.toStdString();
    EXPECT_EQ(h.ditambah, 1);
    EXPECT_EQ(h.diubah, 0);
    ASSERT_EQ(h.berulang.size(), 1);
    EXPECT_EQ(h.berulang[0].nomorAwal, "2");
    EXPECT_EQ(akunKas(), QVector<QStringList>({{"na", "Dua", "2"}}));
}

// A NUL beside a code's blanks, as an .xls cell can hold it, is no part of
// the code: the cell loses its NULs before it is trimmed, so no blank is
// stored at either end, and a later row naming the code as typed repeats
// the row that stored it, in the row's check and the repeats' alike.
TEST_F(ImportTest, ANulBesideACodesBlanksLeavesNoBlankAndTheCodeRepeats)
{
    const QChar nul(u'\0');
    // Each name marks its row, so the table shows afterwards which row was stored last for a code.
    // The blanks and NULs sit before, after and around the codes, and the last code has nothing
    // else in it.
    const struct {
        QString kode;
        const char* nama;
    } baris[] = {
        {QString(nul) + " K1", "Satu"},
        {QStringLiteral("K2 ") + nul, "Dua"},
        {"K1", "Tiga"},
        {QStringLiteral(" K2") + nul + nul, "Empat"},
        {nul + QStringLiteral(" ") + nul, "Lima"},
    };
    using namespace xlsuji;
    // The builder counts rows and columns from 0, while messages count from 1, so the header in
    // row 0 is the sheet's row 1.
    QByteArray sel = teks(0, 0, "Kode") + teks(0, 1, "Nama") + teks(0, 2, "Saldo");
    quint16 r = 0;
    for (const auto& b : baris) {
        ++r;
        // The balance is the loop's row number. The expected balances 3 and 4 therefore show that
        // "Tiga" and "Empat" were the last to write K1 and K2.
        sel += teks(r, 0, b.kode) + teks(r, 1, QString::fromLatin1(b.nama)) + angka(r, 2, r);
    }
    const QString file = folder.filePath("nul.xls");
    // The size given is rows and columns including the header: five data rows plus one, and three
    // columns.
    ASSERT_TRUE(tulisXls(file, streamBuku("Akun", sel, quint16(r + 1), 3)));
    buatLayar<AaAkunKasImport>();
    pilihFile(file);
    pilihSheet("Akun");
    ASSERT_EQ(lv1()->rowCount(), 5);
    // If the reader already dropped the NUL, the import would have nothing to strip and the test
    // would pass without testing it.
    ASSERT_TRUE(lv1()->text(0, 1).contains(nul)) << "the preview holds the cell as the sheet does";
    proses("NORMAL");

    EXPECT_EQ(akunKas(), QVector<QStringList>({{"K1", "Tiga", "3"}, {"K2", "Empat", "4"}}));
    ASSERT_EQ(MessageScript::shown().size(), 2);
    // "Lima" has a code of one blank between two NULs, which comes down to an empty code. Its name
    // is filled, so it is refused for the missing code and not as an empty row.
    EXPECT_EQ(MessageScript::shown()[1].text, Selesai + "\n\n"
                                                        "Disimpan: 4 baris (2 baru, 0 diubah, 2 mengganti baris sebelumnya)\n"
                                                        "Tidak disimpan: 1 baris\n"
                                                        "- baris 6: Kode kosong, baris baru tidak bisa disimpan\n"
                                                        "Berulang di sheet ini: 2 baris\n"
                                                        "- baris 4: Kode \"K1\" sama dengan baris 2; baris 2 diganti\n"
                                                        "- baris 5: Kode \"K2\" sama dengan baris 3; baris 3 diganti");
}

TEST_F(ImportTest, TenThousandRowsGoInOneTransactionWithAProgressBar)
{
    auto* l = buatLayar<AaAkunKasImport>();
    bukaSheet("big.xls", "Sheet1");
    ASSERT_EQ(lv1()->rowCount(), 10000);
    auto* bar = cari<QProgressBar>("PrgImport");
    int langkah = 0;
    int terbesar = 0;
    bool tampak = true;
    // Connected with the screen as context, so the connection ends with the screen. The handler
    // refers to locals of this test. "tampak" starts true and can only turn false, so one step
    // with a hidden bar or an enabled button is enough to fail the check at the end.
    QObject::connect(bar, &QProgressBar::valueChanged, l, [&](int v) {
        ++langkah;
        terbesar = std::max(terbesar, v);
        tampak = tampak && bar->isVisible() && !cari<QPushButton>("CmdProses")->isEnabled();
    });
    int mulai = 0;
    // Used here as a listener: it returns false, so no statement fails, and it counts how many
    // transactions are begun.
    db::Connection::setFailureHook([&](const QString& sql) {
        if (sql.startsWith("BEGIN"))
            ++mulai;
        return false;
    });
    proses("NORMAL");
    db::Connection::setFailureHook({});

    EXPECT_EQ(mulai, 1) << "one transaction for all rows";
    EXPECT_EQ(jumlah("AkunKas"), 10000);
    // The balances add up as 1000 times the row for rows 1 to 10000: 1000 * 10000 * 10001 / 2 =
    // 50,005,000,000. That is beyond 32 bits, hence the LL. Saldo is a text column, so it is cast
    // before summing.
    EXPECT_EQ(KoneksiDB.scalar("SELECT sum(CAST(Saldo AS NUMERIC)) FROM AkunKas").toLongLong(), 1000LL * 10000 * 10001 / 2);
    // The bar has to move in steps while the rows are written. At least 30 changes of value are
    // asked for, not one per row.
    EXPECT_GE(langkah, 30);
    EXPECT_EQ(terbesar, 10000);
    EXPECT_TRUE(tampak);
    // Done: the bar stays at its end until the next sheet is chosen.
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->text(), "10000 / 10000");
    EXPECT_TRUE(cari<QPushButton>("CmdProses")->isEnabled());
    EXPECT_EQ(MessageScript::shown().last().text,
              Selesai + "\n\nDisimpan: 10000 baris (10000 baru, 0 diubah)\nTidak disimpan: 0 baris");
}

// Hears each paint of a widget.
class PengamatGambar : public QObject {
public:
    // The function is called before the watched widget handles its paint event, because event
    // filters run first. It should be brief and must outlive nothing it refers to: whatever it
    // captures has to exist as long as the filter is installed.
    explicit PengamatGambar(std::function<void()> saatGambar) : saatGambar_(std::move(saatGambar)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Returning false below passes the event on. With true the widget would not paint at all.
        if (e->type() == QEvent::Paint)
            saatGambar_();
        return false;
    }

private:
    std::function<void()> saatGambar_;
};

// An import short enough to end between two of the screen's paints still
// leaves its bar at its last row: painted so before the closing message
// shows, and kept until another sheet is read. An import that wrote nothing
// (an unknown mode) shows no bar.
TEST_F(ImportTest, TheProgressBarShowsTheLastRowWhenTheImportEnds)
{
    // A window that is not yet exposed gets no paint events, and the filter installed later would
    // then hear nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(buatLayar<AbAkunKontakImport>()));
    const QString file = tulisSheetKontak(folder.filePath("kontak.xlsx"), 1200);
    pilihFile(file);
    pilihSheet("Kontak");
    ASSERT_EQ(lv1()->rowCount(), 1200);
    auto* bar = cari<QProgressBar>("PrgImport");
    // What the bar painted, and whether the closing message was shown by then.
    QStringList sebelumPesan, sesudahPesan;
    // The question is the first recorded message and the closing message the second. While fewer
    // than two are recorded, a paint therefore falls before the closing message. The text is taken
    // at each paint, so the list shows what the user could have seen, in order.
    PengamatGambar pengamat([&] { (MessageScript::shown().size() < 2 ? sebelumPesan : sesudahPesan) << bar->text(); });
    bar->installEventFilter(&pengamat);
    proses("NORMAL");
    ASSERT_EQ(MessageScript::shown().size(), 2);
    EXPECT_EQ(MessageScript::shown()[1].text,
              Selesai + "\n\nDisimpan: 1200 baris (1200 baru, 0 diubah)\nTidak disimpan: 0 baris");
    ASSERT_FALSE(sebelumPesan.isEmpty()) << "the bar was never painted";
    // The order is what counts: the last paint before the closing message already has to read 1200
    // of 1200. Checking the value after the import would miss a bar that was set but not painted
    // in time.
    EXPECT_EQ(sebelumPesan.last(), "1200 / 1200") << sebelumPesan.join(", ").toStdString();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->value(), 1200);
    EXPECT_EQ(bar->maximum(), 1200);
    // Painted again as the screen is, it shows the same.
    sesudahPesan.clear();
    bar->update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sesudahPesan.isEmpty(); }, 30000));
    EXPECT_EQ(sesudahPesan.last(), "1200 / 1200");

    // The next file's sheets: the bar of the last import goes.
    pilihFile(file);
    // Opening a file hides the bar even though it is the same file, before a sheet is chosen.
    EXPECT_FALSE(bar->isVisible());
    pilihSheet("Kontak");
    proses("MODE LAIN");
    ASSERT_EQ(MessageScript::shown().size(), 2);
    EXPECT_FALSE(bar->isVisible()) << "nothing was written";
    // Still the 1200 rows of the first import: the unknown mode neither added nor removed
    // anything.
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM AkunKontak").toInt(), 1200);
}

// An .xlsx of cash accounts: the header row, then one row per given
// <c> element of the Saldo column (its attributes and content), with a
// Kode and a Nama.
QString tulisAkunXlsx(const QString& path, const QList<QPair<QByteArray, QByteArray>>& baris)
{
    BukuXlsx buku;
    // The header uses text cells written in place, so no shared string table is needed. "r" below
    // starts at 1 for this row, and the data rows begin at 2.
    QByteArray xml = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is></c>"
                     "<c r=\"B1\" t=\"inlineStr\"><is><t>Nama</t></is></c>"
                     "<c r=\"C1\" t=\"inlineStr\"><is><t>Saldo</t></is></c></row>";
    int r = 1;
    for (const auto& [kode, saldo] : baris) {
        const QByteArray n = QByteArray::number(++r);
        // The second part of each pair is put right after the cell's reference, inside the opening
        // tag. It therefore starts with attributes, or directly with ">" when it has none:
        // "><v>5</v>" gives <c r="C2" ><v>5</v></c>.
        xml += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>" + kode + "</t></is></c>" +
               "<c r=\"B" + n + "\" t=\"inlineStr\"><is><t>Akun " + kode + "</t></is></c>" + "<c r=\"C" + n + "\" " +
               saldo + "</c></row>";
    }
    buku.sheet = {{"Sheet1", xml}};
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns a string. The path is handed back so that callers can write the file
    // and use it in one expression.
    EXPECT_TRUE(tulisXlsx(path, buku));
    return path;
}

// Each cell as the sheet held it, through the screen: a number cell is the
// number it is, a text cell is checked as typed, a cell the reader cannot
// read refuses its row; rows are named by the sheet's own numbers.
TEST_F(ImportTest, EachCellIsTakenAsWhatTheSheetHeldAndRowsAreNamedByTheSheetsNumbers)
{
    const auto takTerbaca = [](const char* kolom) {
        return QStringLiteral("sel %1 berisi rumus tanpa hasil tersimpan, nilai galat atau nilai lain yang tidak dapat "
                              "dibaca: buka dan simpan ulang file di program spreadsheet, lalu import lagi")
            .arg(QLatin1String(kolom));
    };
    const QString bukanAngka = "harus berupa angka, tanpa titik atau koma pemisah ribuan.";
    // Three digits after a point can be a decimal or a thousands group, so the text "250.000" is
    // refused and both readings are named. A number cell carries no such doubt, which is why
    // 12.345 is stored from one.
    const QString tigaDesimal =
        "Saldo \"250.000\" bisa dibaca 250 atau 250000: tulis 250000, atau desimal dengan 1, 2 atau 4 angka.";
    // An empty "alasan" marks a row that must be stored; otherwise it is the exact reason expected
    // in the closing message. "saldo" is looked at only for stored rows.
    struct Baris {
        int nomor;         // the sheet's row
        const char* kode;
        QString saldo;     // stored, when the row is
        QString alasan;    // why not, when it is not
    };
    struct Kasus {
        const char* nama;
        // A function and not a path, so that a file built for a case is written when its turn
        // comes.
        std::function<QString()> file;
        QString sheet;
        QVector<Baris> baris;
    };
    const Kasus kasus[] = {
        {"a spreadsheet program's .xls: formulas", [] { return fixture("cells.xls"); }, "Akun",
         {
             {2, "KAS01", "3000", {}},                           // =1000*3, as the file keeps it
             {3, "KAS02", "1", {}},                              // TRUE kept as the number 1
             {4, "KAS03", {}, takTerbaca("Saldo")},              // =1/0
             {5, "", {}, "baris kosong"},
             {6, "KAS05", {}, tigaDesimal},                      // the text "250.000"
             {7, "KAS06", "12.345", {}},                         // the number 12.345
             {8, "KAS07", "12.3456", {}},
             {9, "KAS08", {},                                    // a text formula the file keeps as 0
              "sel Nama berisi rumus yang hasilnya tersimpan sebagai 0 di file .xls, mungkin tidak sama dengan yang "
              "tampil di program spreadsheet: simpan file sebagai .xlsx di program spreadsheet (.xlsx menyimpan "
              "setiap hasil rumus), lalu import lagi"},
             {10, "KAS09", "7", {}},
             {11, "KAS10", {}, "Saldo \"2024-01-15\" " + bukanAngka},  // a date
         }},
        {".xls booleans and errors", [] { return fixture("boolerr.xls"); }, "Akun",
         {
             {2, "KAS21", {}, "Saldo \"TRUE\" " + bukanAngka},
             {3, "KAS22", "5", {}},
             {4, "KAS23", {}, takTerbaca("Saldo")},              // #DIV/0!
             {5, "KAS24", "<null>", {}},  // =10*3 kept as the empty text: an empty cell
         }},
        {".xlsx written by a script",
         [this] {
             // The same formula appears twice: X01 has no kept result and is refused, X02 has 3000
             // beside it and is stored. The import goes by the kept result and does not calculate.
             return tulisAkunXlsx(folder.filePath("sel.xlsx"), {
                                                                    {"X01", "><f>1000*3</f>"},
                                                                    {"X02", "><f>1000*3</f><v>3000</v>"},
                                                                    {"X03", "t=\"e\"><f>1/0</f><v>#DIV/0!</v>"},
                                                                    {"X04", "t=\"b\"><v>1</v>"},
                                                                    {"X05", "t=\"inlineStr\"><is><t>250.000</t></is>"},
                                                                    {"X06", "><v>12.345</v>"},
                                                                    {"X07", "><v>12.3456</v>"},
                                                                    {"X08", "t=\"inlineStr\"><is><t>1500</t></is>"},
                                                                });
         },
         "Sheet1",
         {
             {2, "X01", {}, takTerbaca("Saldo")},
             {3, "X02", "3000", {}},
             {4, "X03", {}, takTerbaca("Saldo")},
             {5, "X04", {}, "Saldo \"TRUE\" " + bukanAngka},
             {6, "X05", {}, tigaDesimal},
             {7, "X06", "12.345", {}},
             {8, "X07", "12.3456", {}},
             {9, "X08", "1500", {}},
         }},
    };
    buatLayar<AaAkunKasImport>();
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        KoneksiDB.exec("DELETE FROM AkunKas");
        pilihFile(k.file());
        pilihSheet(k.sheet);
        // Stops the test before the loop below reads preview rows by the index of the expected
        // ones.
        ASSERT_EQ(lv1()->rowCount(), k.baris.size());
        QVector<QStringList> harap;
        QStringList ditolak;
        for (int i = 0; i < k.baris.size(); ++i) {
            const Baris& b = k.baris[i];
            EXPECT_EQ(lv1()->text(i, 0), QString::number(b.nomor)) << "the preview numbers rows as the sheet does";
            // The name is taken from the preview, trimmed, so the table above has to give only the
            // code and the balance. Rows go to one of two lists, and their sizes later supply the
            // counts in the message.
            if (b.alasan.isEmpty())
                harap << QStringList{QString::fromLatin1(b.kode), lv1()->text(i, 2).trimmed(), b.saldo};
            else
                ditolak << QStringLiteral("- baris %1: %2").arg(b.nomor).arg(b.alasan);
        }
        // akunKas() returns rows by Kode, so the expected rows are put in the same order. The
        // codes are plain capitals and digits, for which a simple comparison agrees with that
        // order.
        std::sort(harap.begin(), harap.end(), [](const QStringList& a, const QStringList& b) { return a[0] < b[0]; });
        proses("NORMAL");
        ASSERT_EQ(MessageScript::shown().size(), 2);
        // The first number fills both places marked %1: nothing was stored before, so all stored
        // rows are new. The fixed text ends with a line break, which fits because each of the
        // three files has at least one refused row.
        EXPECT_EQ(MessageScript::shown()[1].text, Selesai + "\n\n" +
                                                      QStringLiteral("Disimpan: %1 baris (%1 baru, 0 diubah)\n"
                                                                     "Tidak disimpan: %2 baris\n")
                                                          .arg(harap.size())
                                                          .arg(ditolak.size()) +
                                                      ditolak.join('\n'));
        EXPECT_EQ(akunKas(), harap);
    }
}

// What the sheet holds reaches the books through the screen, from an .xls
// and from an .xlsx alike: 16-digit codes that differ in the last digit
// stay two rows, a boolean stays a word, a formula gives the result the
// file keeps for it, and a refused amount is quoted as the sheet holds it.
TEST_F(ImportTest, CodesKeepTheirDigitsBooleansStayWordsAndFormulasGiveTheirResults)
{
    // The lambda has the same name as the helper that writes the file, and hides it. The call
    // inside is qualified with its namespace for that reason.
    const auto tulisXls = [this] {
        using namespace xlsuji;
        QByteArray sel = teks(0, 0, "Kode") + teks(0, 1, "Nama") + teks(0, 2, "Saldo");
        // Numbers in an .xls are kept as doubles, which hold whole numbers exactly up to
        // 9007199254740992. Both 16-digit codes lie below that, so their last digits 3 and 4 are
        // really in the file, and losing one would be the import's doing.
        sel += angka(1, 0, 3201234567890123.0) + teks(1, 1, "Anggota A") + angka(1, 2, 100);
        sel += angka(2, 0, 3201234567890124.0) + teks(2, 1, "Anggota B") + angka(2, 2, 200);
        sel += teks(3, 0, "KAS01") + boolean(3, 1, false) + angka(3, 2, 5);
        sel += teks(4, 0, "KAS02") + rumus(4, 1, hasilLain(1, 1)) + rumus(4, 2, hasilAngka(3000));
        // 0.1 + 0.2 gives 0.30000000000000004 as a double. The stored balance is expected as 0.3,
        // while the 16-digit codes above must keep all their digits.
        sel += teks(5, 0, "KAS03") + rumusTeks(5, 1, "Kas Gabung") + rumus(5, 2, hasilAngka(0.1 + 0.2));
        sel += teks(6, 0, "KAS04") + teks(6, 1, "Besar") + angka(6, 2, 1234567890123456.0);
        sel += teks(7, 0, "KAS05") + teks(7, 1, "Galat") + rumus(7, 2, hasilLain(2, 0x07));
        sel += teks(8, 0, "KAS06") + teks(8, 1, "Skrip") + rumus(8, 2, hasilLain(0));
        const QString path = folder.filePath("digit.xls");
        EXPECT_TRUE(xlsuji::tulisXls(path, streamBuku("Sheet1", sel, 9, 3)));
        return path;
    };
    // Writes the same eight rows as the .xls above, so that one expected table and one message
    // serve both formats. A row changed in one must be changed in the other.
    const auto tulisXlsxDigit = [this] {
        // Returns the rest of a cell from its type attribute on. The loop below supplies the
        // reference and the closing tag.
        const auto teks = [](const char* t) { return QByteArray("t=\"inlineStr\"><is><t>") + t + "</t></is>"; };
        const QList<QByteArray> baris[] = {
            {"><v>3201234567890123</v>", teks("Anggota A"), "><v>100</v>"},
            {"><v>3201234567890124</v>", teks("Anggota B"), "><v>200</v>"},
            {teks("KAS01"), "t=\"b\"><v>0</v>", "><v>5</v>"},
            {teks("KAS02"), "t=\"b\"><f>1=1</f><v>1</v>", "><f>1000*3</f><v>3000</v>"},
            {teks("KAS03"), "t=\"str\"><f>\"Kas \"&amp;\"Gabung\"</f><v>Kas Gabung</v>",
             "><f>0.1+0.2</f><v>0.30000000000000004</v>"},
            {teks("KAS04"), teks("Besar"), "><v>1234567890123456</v>"},
            {teks("KAS05"), teks("Galat"), "t=\"e\"><f>1/0</f><v>#DIV/0!</v>"},
            {teks("KAS06"), teks("Skrip"), "><f>1000*3</f>"},
        };
        QByteArray xml = "<row r=\"1\"><c r=\"A1\" " + teks("Kode") + "</c><c r=\"B1\" " + teks("Nama") +
                         "</c><c r=\"C1\" " + teks("Saldo") + "</c></row>";
        int r = 1;
        for (const QList<QByteArray>& sel : baris) {
            // Raised before use, so the first data row is row 2, under the header.
            const QByteArray n = QByteArray::number(++r);
            xml += "<row r=\"" + n + "\">";
            for (int k = 0; k < sel.size(); ++k)
                xml += "<c r=\"" + QByteArray(1, char('A' + k)) + n + "\" " + sel[k] + "</c>";
            xml += "</row>";
        }
        BukuXlsx buku;
        buku.sheet = {{"Sheet1", xml}};
        const QString path = folder.filePath("digit.xlsx");
        EXPECT_TRUE(tulisXlsx(path, buku));
        return path;
    };
    const QString takTerbaca = QStringLiteral(
        "sel Saldo berisi rumus tanpa hasil tersimpan, nilai galat atau nilai lain yang tidak dapat dibaca: buka dan "
        "simpan ulang file di program spreadsheet, lalu import lagi");
    // The numbers point to the sheet's rows: KAS04 in row 7 is above the limit, KAS05 in row 8
    // holds an error and KAS06 in row 9 a formula without a kept result. The amount is quoted with
    // its 16 digits and not in a shortened or exponent form.
    const QString pesan = Selesai + "\n\nDisimpan: 5 baris (5 baru, 0 diubah)\nTidak disimpan: 3 baris\n"
                                    "- baris 7: Saldo \"1234567890123456\" terlalu besar: paling banyak "
                                    "999,999,999,999,999. Data tidak disimpan.\n"
                                    "- baris 8: " + takTerbaca + "\n- baris 9: " + takTerbaca;
    const QVector<QStringList> harap = {
        {"3201234567890123", "Anggota A", "100"}, {"3201234567890124", "Anggota B", "200"},
        {"KAS01", "FALSE", "5"},                  {"KAS02", "TRUE", "3000"},
        {"KAS03", "Kas Gabung", "0.3"},
    };
    const struct {
        const char* nama;
        std::function<QString()> file;
    } kasus[] = {{".xls", tulisXls}, {".xlsx", tulisXlsxDigit}};
    buatLayar<AaAkunKasImport>();
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        KoneksiDB.exec("DELETE FROM AkunKas");
        pilihFile(k.file());
        pilihSheet("Sheet1");
        ASSERT_EQ(lv1()->rowCount(), 8);
        // The digits are checked in the preview too, because the import works from these texts. A
        // code rounded here could not be recovered later, and the two members would fall together
        // into one row.
        EXPECT_EQ(lv1()->rowCells(0), QStringList({"2", "3201234567890123", "Anggota A", "100"}));
        EXPECT_EQ(lv1()->rowCells(2), QStringList({"4", "KAS01", "FALSE", "5"})) << "the preview shows the word";
        proses("NORMAL");
        ASSERT_EQ(MessageScript::shown().size(), 2);
        EXPECT_EQ(MessageScript::shown()[1].text, pesan);
        EXPECT_EQ(akunKas(), harap);
    }
}

// The import asks the user's rights as it writes: rows are added only with
// the add right and changed only with the edit right, the others named;
// with neither, nothing is written, by the screen or by the import itself.
TEST_F(ImportTest, RowsAreAddedOnlyWithTheAddRightAndChangedOnlyWithTheEditRight)
{
    // The file is the same for the four cases; only the rights differ. An empty "pesan" marks the
    // case without either right, which ends before the question and so has no closing message.
    const struct {
        const char* nama;
        bool tambah;
        bool ubah;
        QVector<QStringList> harap;
        QString pesan;  // the closing message after "Import sudah dilakukan"
    } kasus[] = {
        {"add only", true, false, {{"KAS0001", "Kas Kecil", "1300000"}, {"KAS0099", "Kas Gelap", "5"}},
         "Disimpan: 1 baris (1 baru, 0 diubah)\nTidak disimpan: 1 baris\n"
         "- baris 2: Kode \"KAS0001\" sudah ada; anda tidak memiliki hak mengubah data AkunKas"},
        {"edit only", false, true, {{"KAS0001", "Kas Kecil", "99999999"}},
         "Disimpan: 1 baris (0 baru, 1 diubah)\nTidak disimpan: 1 baris\n"
         "- baris 3: baris baru tidak bisa disimpan: anda tidak memiliki hak menambah data AkunKas"},
        {"both", true, true, {{"KAS0001", "Kas Kecil", "99999999"}, {"KAS0099", "Kas Gelap", "5"}},
         "Disimpan: 2 baris (1 baru, 1 diubah)\nTidak disimpan: 0 baris"},
        {"neither", false, false, {{"KAS0001", "Kas Kecil", "1300000"}}, {}},
    };
    BukuXlsx buku;
    // Row 2 carries KAS0001, which is stored before each case and so needs the edit right. Row 3
    // carries KAS0099, which is new and needs the add right. One file thus tests both.
    buku.sheet = {{"Sheet1", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is></c>"
                             "<c r=\"B1\" t=\"inlineStr\"><is><t>Nama</t></is></c>"
                             "<c r=\"C1\" t=\"inlineStr\"><is><t>Saldo</t></is></c></row>"
                             "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>KAS0001</t></is></c>"
                             "<c r=\"B2\" t=\"inlineStr\"><is><t>Kas Kecil</t></is></c><c r=\"C2\"><v>99999999</v></c></row>"
                             "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>KAS0099</t></is></c>"
                             "<c r=\"B3\" t=\"inlineStr\"><is><t>Kas Gelap</t></is></c><c r=\"C3\"><v>5</v></c></row>"}};
    const QString path = folder.filePath("hak.xlsx");
    ASSERT_TRUE(tulisXlsx(path, buku));
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        KoneksiDB.exec("DELETE FROM AkunKas");
        KoneksiDB.exec("DELETE FROM MasterUser");
        // Stored with 1300000, while the sheet says 99999999, so a change that should not have
        // happened shows in the balance.
        simpanKas("KAS0001", "Kas Kecil", "1300000");
        // The open right of the list, and the two rights of the case.
        KoneksiDB.exec("INSERT INTO MasterUser (Kode, Nama, AkunKas, AkunKasA, AkunKasB) VALUES (?, ?, ?, ?, ?)",
                       {"budi", "Budi", true, k.tambah, k.ubah});
        // The import asks for the rights of the user named here. It is set before the screen is
        // built, and the row for "budi" is already in MasterUser by then.
        KodeUser = "budi";
        buatLayar<AaAkunKasImport>();
        pilihFile(path);
        pilihSheet("Sheet1");
        // Choosing a file and seeing its rows needs neither of the two rights. They matter when
        // the import is started.
        ASSERT_EQ(lv1()->rowCount(), 2);
        proses("NORMAL");
        if (k.pesan.isEmpty()) {
            ASSERT_EQ(MessageScript::shown().size(), 1) << "no question is asked";
            EXPECT_EQ(MessageScript::shown()[0].text,
                      "Import tidak dapat dilakukan: anda tidak memiliki hak menambah atau mengubah data AkunKas. "
                      "Tidak ada data yang diimport.");
            EXPECT_EQ(MessageScript::shown()[0].title, "GAGAL");
            // The import itself refuses too, whatever calls it.
            const HasilImport h = SimpanImport(KoneksiDB, TabelImportAkunKas(), ModeImport::Normal, "NORMAL",
                                               {{"2", "KAS0001", "Kas Kecil", "99999999"}, {"3", "KAS0099", "", "5"}});
            // Called without the screen, the import refuses both rows with a single line for all
            // of them. The screen's early message is a courtesy; this refusal is what protects the
            // table.
            EXPECT_EQ(PesanPenutupImport(h), Selesai + "\n\nDisimpan: 0 baris\nTidak disimpan: 2 baris\n"
                                                       "- semua baris: anda tidak memiliki hak menambah atau mengubah "
                                                       "data AkunKas");
        } else {
            ASSERT_EQ(MessageScript::shown().size(), 2);
            EXPECT_EQ(MessageScript::shown()[1].text, Selesai + "\n\n" + k.pesan);
        }
        EXPECT_EQ(akunKas(), k.harap);
        EXPECT_EQ(jumlah("CashFlow"), 0) << "an import writes no journal row";
    }
}

// A file made to hurt the reader ends in the screen's message, in bounded
// memory, and nothing is written; so does a file that needs more memory
// than there is.
TEST_F(ImportTest, AFileMadeToHurtTheReaderEndsInAMessageAndWritesNothing)
{
    // Written before the measure: a small good workbook to build the
    // hostile ones from.
    const QString baik = tulisAkunXlsx(folder.filePath("baik.xlsx"), {{"K1", "><v>5</v>"}});
    // Makes a copy of the good workbook in which one part unpacks to the given size. The size is
    // part of the file name, so the two files do not overwrite each other.
    const auto bom = [&](const char* bagian, quint64 ukuran) {
        const QString path = folder.filePath(QStringLiteral("bom-%1.xlsx").arg(ukuran));
        EXPECT_TRUE(tulisZipBom(path, isiXlsx(baik, 1), QString::fromLatin1(bagian), ukuran));
        return path;
    };
    const QString sheetBom = bom("xl/worksheets/sheet1.xml", quint64(1) << 30);
    // The sizes are computed as quint64 because 3 << 30 is 3,221,225,472, more than a signed
    // 32-bit number can hold.
    const QString stringBom = bom("xl/sharedStrings.xml", quint64(3) << 30);
    // One byte of an .xls directory damaged.
    const QString xlsRusak = folder.filePath("rusak.xls");
    {
        QFile f(fixture("cells.xls"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        // The header gives the number of the sector where the directory starts. Sectors are 512
        // bytes and the header takes up the first 512, hence + 1. An entry is 128 bytes, so the
        // byte changed lies in the second entry.
        bytes[(qFromLittleEndian<quint32>(bytes.constData() + 0x30) + 1) * 512 + 128 + 65] = char(0xFF);
        QFile out(xlsRusak);
        // Both files are local to this block. Leaving it closes the output, so its bytes are on
        // disk before the import opens it.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    const QString rusak = "\" rusak dan tidak dapat dibaca sebagai workbook Excel.";
    const struct {
        const char* nama;
        QString path;
        QString pesan;  // the message, from its start
    } kasus[] = {
        {"a sheet that unpacks to 1 GiB", sheetBom,
         "Sheet \"Sheet1\" tidak dapat dibaca.\nFile \"" + sheetBom +
             "\" tidak dapat dibaca: bagian workbook \"xl/worksheets/sheet1.xml\" terlalu besar untuk diimport: bagi "
             "datanya ke beberapa file yang lebih kecil, lalu import lagi"},
        {"shared strings that unpack to 3 GiB", stringBom,
         "File \"" + stringBom +
             "\" terlalu besar untuk diimport. Bagi datanya ke beberapa file yang lebih kecil, lalu import file itu "
             "satu per satu."},
        {"a damaged .xls directory", xlsRusak, "File \"" + xlsRusak + rusak},
    };
    buatLayar<AaAkunKasImport>();
    simpanKas("KAS0001", "Kas Besar", "100");
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        MessageScript::clear();
        // Starts measuring after the files were made and before the first one is opened, so the
        // rise in peak memory covers just the opening, the preview and nothing spent on building
        // the test data.
        const PuncakMemori memori;
        pilihFile(k.path);
        // The files fail at different points. The oversized sheet still lets its name be listed
        // and fails when chosen; the other two are refused on opening and list no sheet to choose.
        // Either way one message must result.
        if (sheets()->count() > 0)
            pilihSheet("Sheet1");
        // The limit of 64 MB is far below the 1 GiB and 3 GiB the parts unpack to, so unpacking a
        // part in full before refusing it would show here.
        EXPECT_LT(memori.naikMB(), 64);
        ASSERT_EQ(MessageScript::shown().size(), 1);
        EXPECT_EQ(MessageScript::shown()[0].text, k.pesan);
        EXPECT_EQ(MessageScript::shown()[0].title, "GAGAL");
        EXPECT_EQ(lv1()->rowCount(), 0);
        proses("NORMAL");
        EXPECT_EQ(MessageScript::shown().last().text,
                  Selesai + "\n\nTidak ada baris untuk diimport: tidak ada data yang disimpan.");
        EXPECT_EQ(akunKas(), QVector<QStringList>({{"KAS0001", "Kas Besar", "100"}}));
    }

    // An honest sheet too big for the memory left: the preview says so and
    // the program goes on.
    QByteArray baris;
    // Adds rows until the XML reaches 48 << 20 = 50,331,648 bytes. A row with a six-digit number
    // takes about 110 bytes, which makes some 450,000 rows.
    for (int r = 2; baris.size() < (48 << 20); ++r) {
        const QByteArray n = QByteArray::number(r);
        baris += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>K" + n + "</t></is></c><c r=\"C" + n +
                 "\"><v>" + n + "</v></c></row>";
    }
    BukuXlsx besar;
    besar.sheet = {{"Sheet1", "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Kode</t></is></c>"
                              "<c r=\"C1\" t=\"inlineStr\"><is><t>Saldo</t></is></c></row>" + baris}};
    // The workbook holds its own copy by now. This string and later the workbook itself are
    // released so that their memory is not counted when the process size is read below.
    baris.clear();
    baris.squeeze();
    const QString pathBesar = folder.filePath("besar.xlsx");
    ASSERT_TRUE(tulisXlsx(pathBesar, besar));
    besar = BukuXlsx();
    MessageScript::clear();
    pilihFile(pathBesar);
    ASSERT_TRUE(MessageScript::shown().isEmpty());
    {
        QFile status("/proc/self/status");
        ASSERT_TRUE(status.open(QIODevice::ReadOnly));
        qint64 vm = 0;
        for (const QByteArray& l : status.readAll().split('\n')) {
            // The line reads "VmSize:", which is 7 characters, then a number in kB. Hence mid(7),
            // the first word after trimming, and the factor 1024.
            if (l.startsWith("VmSize:"))
                vm = l.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
        // Without this a size that was not found would stay 0, and the limit set below would be
        // far under what the process already uses.
        ASSERT_GT(vm, 0);
        rlimit lama{};
        ASSERT_EQ(getrlimit(RLIMIT_AS, &lama), 0);
        rlimit sempit = lama;
        // Leaves 24 << 20 = 25,165,824 bytes above the present size, less than the sheet needs.
        // Only the soft limit is lowered, because a process may raise that again up to the hard
        // limit, which is left as it was.
        sempit.rlim_cur = rlim_t(vm + (24 << 20));
        ASSERT_EQ(setrlimit(RLIMIT_AS, &sempit), 0);
        pilihSheet("Sheet1");
        // Restored at once and before any check. The limit applies to the whole process, so a
        // check that ended the test first would leave later tests short of memory.
        setrlimit(RLIMIT_AS, &lama);
    }
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(MessageScript::shown()[0].text, "Sheet \"Sheet1\" tidak dapat dibaca: terlalu besar, memori tidak cukup.");
    EXPECT_EQ(lv1()->rowCount(), 0);
    // With the memory back the same sheet reads.
    sheets()->setCurrentIndex(-1);
    pilihSheet("Sheet1");
    EXPECT_GT(lv1()->rowCount(), 100000);
}

// A long list with one stray value far to the right is an ordinary file:
// its preview and import take little memory.
TEST_F(ImportTest, AListWithAStrayValueFarToTheRightImportsInLittleMemory)
{
    BukuXlsx buku;
    // The second function adds a cell to a row's end: row 3000 gets one in XFD, the last of an
    // .xlsx sheet's 16,384 columns. Holding every row at that width would take 6000 * 16,384 =
    // 98,304,000 cells, which the memory limit below rules out.
    const QByteArray xml = barisKodeSaldo(6001, [](int r) { return QByteArray::number(r); }, [](int r) {
        return r == 3000 ? QByteArray("<c r=\"XFD3000\"><v>1</v></c>") : QByteArray();
    });
    buku.sheet = {{"Sheet1", xml}};
    const QString path = folder.filePath("nyasar.xlsx");
    ASSERT_TRUE(tulisXlsx(path, buku));
    buatLayar<AaAkunKasImport>();
    const PuncakMemori memori;
    pilihFile(path);
    pilihSheet("Sheet1");
    ASSERT_EQ(lv1()->rowCount(), 6000);
    // 6001 counts the header, so the last of the 6000 data rows is at index 5999 and carries sheet
    // row 6001. The rows have no Nama, which is previewed as an empty text.
    EXPECT_EQ(lv1()->rowCells(5999), QStringList({"6001", "K6001", "", "6001"}));
    proses("NORMAL");
    // Taken after the import, so the limit holds for opening, preview and writing together.
    EXPECT_LT(memori.naikMB(), 64);
    EXPECT_EQ(jumlah("AkunKas"), 6000);
    EXPECT_EQ(MessageScript::shown().last().text,
              Selesai + "\n\nDisimpan: 6000 baris (6000 baru, 0 diubah)\nTidak disimpan: 0 baris");
}

TEST_F(ImportTest, KeluarClosesTheScreen)
{
    auto* l = buatLayar<AbAkunKontakImport>();
    ASSERT_TRUE(l->isVisible());
    cari<QPushButton>("CmdKeluar")->click();
    // The screen is asked again after the click, so closing may hide it but must not delete it on
    // the spot.
    EXPECT_FALSE(l->isVisible());
}

// A plain TEST: the message is built from the result alone, so neither a database nor a screen is
// needed.
TEST(ImportMessage, ListsAtMostTheLimitAndCountsTheRest)
{
    HasilImport h;
    h.mode = ModeImport::Normal;
    // Kept in step with the other counts: 5 added and 25 refused make 30 rows.
    h.jumlahBaris = 30;
    h.ditambah = 5;
    for (int i = 0; i < 25; ++i)
        h.ditolak.push_back({QString::number(i + 6), QStringLiteral("baris kosong")});
    // With a limit of 3 the refused rows 6, 7 and 8 are written out and the remaining 25 - 3 = 22
    // are summed up in one line. The total in "Tidak disimpan" still says 25, so the limit
    // shortens the list and not the count.
    const QStringList baris = PesanPenutupImport(h, 3).split('\n');
    EXPECT_EQ(baris, QStringList({"Import sudah dilakukan    ", "", "Disimpan: 5 baris (5 baru, 0 diubah)",
                                  "Tidak disimpan: 25 baris", "- baris 6: baris kosong", "- baris 7: baris kosong",
                                  "- baris 8: baris kosong", "- dan 22 baris lainnya"}));
}

}  // namespace
