// Importing a sheet of 10,000 cash accounts, each figure paired with its
// bare work: the whole screen path (open the file, preview the sheet,
// confirm, write) against reading the sheet with FreeXL and inserting its
// rows with one prepared statement in one transaction; the write alone
// against the inserts alone; an import that changes every stored row
// against the same updates by hand. The screen path runs from the .xls file
// and from the same rows as .xlsx (against the same bare .xls work).
#include "BenchSupport.h"
#include "core/Excel.h"
#include "masterdata/AaAkunKasImport.h"
#include "screens/ImportData.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Workbook.h"
#include "platform/Xls.h"

#include <QComboBox>
#include <QPushButton>
#include <freexl.h>

namespace {

QString bigSheet() { return QStringLiteral(TULMIRA_FIXTURES "/xls/big.xls"); }

constexpr int kBaris = 10000;

// The rows of big.xls as an .xlsx, made once by the program's own writer:
// codes as text, balances as numbers.
QString bigXlsx()
{
    static QString path;
    if (!path.isEmpty())
        return path;
    const platform::XlsSheet rows = platform::XlsFile(bigSheet()).readSheet(0);
    platform::Workbook book;
    platform::WorkbookSheet& sheet = book.addSheet(rows.name);
    for (int c = 0; c < rows.columns.size(); ++c)
        sheet.setText(1, c + 1, rows.columns[c]);
    for (int r = 0; r < rows.rowCount(); ++r) {
        sheet.setText(r + 2, 1, rows.text(r, 0));
        sheet.setText(r + 2, 2, rows.text(r, 1));
        sheet.setNumber(r + 2, 3, rows.text(r, 2).toDouble());
    }
    const QString target = QDir(folderBench().path()).filePath(QStringLiteral("big.xlsx"));
    if (book.save(target))
        path = target;
    return path;
}

// Reading the sheet alone.
void ReadSheet10000Rows(benchmark::State& state, QString (*file)())
{
    const QString path = file();
    for (auto _ : state) {
        const platform::XlsFile book(path);
        if (book.readSheet(0).rowCount() != 10000)
            state.SkipWithError("the sheet did not read");
    }
}
BENCHMARK_CAPTURE(ReadSheet10000Rows, xls, bigSheet)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadSheet10000Rows, xlsx, bigXlsx)->Unit(benchmark::kMillisecond);

void freshDatabase()
{
    static bool made = false;
    if (made)
        return;
    databaseBaru(QStringLiteral("import.accdb"));
    made = true;
}

void emptyAccounts() { KoneksiDB.exec(QStringLiteral("DELETE FROM AkunKas")); }

// The preview rows of the big sheet, as the screen hands them over.
QVector<QStringList> previewRows()
{
    if (BukaExcel(bigSheet()) != 0)
        return {};
    db::RecordSet rs = BacaExcel(QStringLiteral("Select * From [Sheet1]"));
    QVector<QStringList> rows;
    for (int r = 0; r < rs.count(); ++r) {
        const QVariantList& rec = rs.row(r);
        rows << QStringList{QString::number(r + 1), rec.value(0).toString(), rec.value(1).toString(),
                            rec.value(2).toString()};
    }
    return rows;
}

// The sheet's cells as UTF-8 texts, read by FreeXL alone (the title row left out).
QList<QList<QByteArray>> bacaFreexl()
{
    const void* h = nullptr;
    QList<QList<QByteArray>> rows;
    if (freexl_open(bigSheet().toUtf8().constData(), &h) != FREEXL_OK)
        return rows;
    unsigned int n = 0;
    unsigned short kolom = 0;
    freexl_select_active_worksheet(h, 0);
    freexl_worksheet_dimensions(h, &n, &kolom);
    for (unsigned int r = 1; r < n; ++r) {
        QList<QByteArray> sel;
        for (unsigned short c = 0; c < kolom; ++c) {
            FreeXL_CellValue v;
            freexl_get_cell_value(h, r, c, &v);
            if (v.type == FREEXL_CELL_INT)
                sel << QByteArray::number(v.value.int_value);
            else if (v.type == FREEXL_CELL_DOUBLE)
                sel << QByteArray::number(v.value.double_value, 'g', 17);
            else if (v.type == FREEXL_CELL_TEXT || v.type == FREEXL_CELL_SST_TEXT)
                sel << QByteArray(v.value.text_value);
            else
                sel << QByteArray();
        }
        rows << sel;
    }
    freexl_close(h);
    return rows;
}

// The rows stepped through one prepared statement in one transaction; an
// update names its row by the last value (?3 = Kode).
void tulisBare(const char* sql, const QList<QList<QByteArray>>& rows)
{
    sqlite3* db = KoneksiDB.raw();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const QList<QByteArray>& sel : rows) {
        for (int c = 0; c < sel.size(); ++c)
            sqlite3_bind_text(st, c + 1, sel[c].constData(), int(sel[c].size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(st);
}

void ImportScreen10000Rows(benchmark::State& state, QString (*file)())
{
    freshDatabase();
    platform::MessageScript::enable();
    platform::FileDialogScript::enable();
    const auto siapkan = [] {
        emptyAccounts();
        platform::MessageScript::clear();
    };
    const auto bare = [] {
        const QList<QList<QByteArray>> rows = bacaFreexl();
        tulisBare("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES (?, ?, ?)", rows);
        if (rows.size() != kBaris)
            qFatal("FreeXL did not read the sheet");
    };
    const QString path = file();
    const auto kerja = [&] {
        AaAkunKasImport screen;
        screen.resize(1200, 800);
        screen.show();
        platform::FileDialogScript::answer(path);
        screen.findChild<QPushButton*>(QStringLiteral("CmdCari"))->click();
        screen.findChild<QComboBox*>(QStringLiteral("cmbSheets"))->setCurrentIndex(0);
        platform::MessageScript::answer(platform::MsgAnswer::Yes);
        screen.findChild<QPushButton*>(QStringLiteral("CmdProses"))->click();
    };
    ukurBerpasangan(state, bare, kerja, {}, siapkan);
    if (KoneksiDB.scalar(QStringLiteral("SELECT count(*) FROM AkunKas")).toInt() != kBaris)
        state.SkipWithError("the screen did not store every row");
}
BENCHMARK_CAPTURE(ImportScreen10000Rows, xls, bigSheet)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportScreen10000Rows, xlsx, bigXlsx)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

// The preview rows written into emptied accounts, paired with `bare` over
// the same rows as FreeXL reads them.
void ukurTulis(benchmark::State& state, const std::function<void(const QList<QList<QByteArray>>&)>& bare)
{
    freshDatabase();
    const QVector<QStringList> rows = previewRows();
    const QList<QList<QByteArray>> mentah = bacaFreexl();
    if (rows.size() != kBaris || mentah.size() != kBaris) {
        state.SkipWithError("big.xls did not read");
        return;
    }
    ukurBerpasangan(
        state, [&] { bare(mentah); },
        [&] {
            const HasilImport h =
                SimpanImport(KoneksiDB, TabelImportAkunKas(), ModeImport::Normal, QStringLiteral("NORMAL"), rows);
            if (h.gagal() || h.ditambah != kBaris)
                qFatal("import failed");
        },
        {}, emptyAccounts);
}

void ImportWrite10000Rows(benchmark::State& state)
{
    ukurTulis(state, [](const QList<QList<QByteArray>>& mentah) {
        tulisBare("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES (?, ?, ?)", mentah);
    });
}
BENCHMARK(ImportWrite10000Rows)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

// The rows stepped as above, each first looked up by its key with a second
// prepared statement, as an import must do to choose between adding a row
// and changing one.
void tulisBareDenganCari(const QList<QList<QByteArray>>& rows)
{
    sqlite3* db = KoneksiDB.raw();
    sqlite3_stmt* cari = nullptr;
    sqlite3_stmt* tambah = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid, Kode FROM AkunKas WHERE Kode = ? ORDER BY rowid LIMIT 1", -1, &cari,
                       nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES (?, ?, ?)", -1, &tambah, nullptr);
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const QList<QByteArray>& sel : rows) {
        sqlite3_bind_text(cari, 1, sel[0].constData(), int(sel[0].size()), SQLITE_TRANSIENT);
        const bool ada = sqlite3_step(cari) == SQLITE_ROW;
        sqlite3_reset(cari);
        if (ada)
            qFatal("the accounts were not emptied");
        for (int c = 0; c < sel.size(); ++c)
            sqlite3_bind_text(tambah, c + 1, sel[c].constData(), int(sel[c].size()), SQLITE_TRANSIENT);
        sqlite3_step(tambah);
        sqlite3_reset(tambah);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(cari);
    sqlite3_finalize(tambah);
}

// The write alone against inserts that each look their key up first: the
// import's own overhead beyond the lookup every row needs.
void ImportWriteWithLookup10000Rows(benchmark::State& state)
{
    ukurTulis(state, tulisBareDenganCari);
    if (KoneksiDB.scalar(QStringLiteral("SELECT count(*) FROM AkunKas")).toInt() != kBaris)
        state.SkipWithError("not every row was stored");
}
BENCHMARK(ImportWriteWithLookup10000Rows)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

// The same rows when every one of them changes a stored row.
void ImportUpdate10000Rows(benchmark::State& state)
{
    freshDatabase();
    const QVector<QStringList> rows = previewRows();
    const QList<QList<QByteArray>> mentah = bacaFreexl();
    emptyAccounts();
    SimpanImport(KoneksiDB, TabelImportAkunKas(), ModeImport::Normal, QStringLiteral("NORMAL"), rows);
    ukurBerpasangan(
        state, [&] { tulisBare("UPDATE AkunKas SET Nama = ?2, Saldo = ?3 WHERE Kode = ?1", mentah); },
        [&] {
            const HasilImport h = SimpanImport(KoneksiDB, TabelImportAkunKas(), ModeImport::UpdateKolom1,
                                               QStringLiteral("UPDATE COLOM 1 BASED"), rows);
            if (h.gagal() || h.diubah != kBaris)
                qFatal("update failed");
        });
}
BENCHMARK(ImportUpdate10000Rows)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return jalankanBenchmark(argc, argv);
}
