// Importing a sheet of 10,000 cash accounts: the write alone, and the whole
// screen path (open the file, preview the sheet, confirm, write), from the
// .xls file and from the same rows as .xlsx.
#include "BenchSupport.h"
#include "core/Excel.h"
#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/KunciDatabase.h"
#include "core/Skema.h"
#include "masterdata/AaAkunKasImport.h"
#include "screens/ImportData.h"
#include "platform/Db.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Workbook.h"
#include "platform/Xls.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString bigSheet()
{
    return QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../tests/fixtures/xls/big.xls"));
}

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
        sheet.setText(r + 2, 1, rows.rows[r][0]);
        sheet.setText(r + 2, 2, rows.rows[r][1]);
        sheet.setNumber(r + 2, 3, rows.rows[r][2].toDouble());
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

// A repaired, empty database opened as KoneksiDB.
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

void ImportWrite10000Rows(benchmark::State& state)
{
    freshDatabase();
    const QVector<QStringList> rows = previewRows();
    if (rows.size() != 10000) {
        state.SkipWithError("big.xls did not read");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        emptyAccounts();
        state.ResumeTiming();
        const HasilImport h =
            SimpanImport(KoneksiDB, TabelImportAkunKas(), ModeImport::Normal, QStringLiteral("NORMAL"), rows);
        if (h.gagal() || h.ditambah != 10000)
            state.SkipWithError("import failed");
    }
    state.SetItemsProcessed(state.iterations() * rows.size());
}
BENCHMARK(ImportWrite10000Rows)->Unit(benchmark::kMillisecond);

// The same rows when every one of them changes a stored row.
void ImportUpdate10000Rows(benchmark::State& state)
{
    freshDatabase();
    const QVector<QStringList> rows = previewRows();
    emptyAccounts();
    SimpanImport(KoneksiDB, TabelImportAkunKas(), ModeImport::Normal, QStringLiteral("NORMAL"), rows);
    for (auto _ : state) {
        const HasilImport h =
            SimpanImport(KoneksiDB, TabelImportAkunKas(), ModeImport::UpdateKolom1, QStringLiteral("UPDATE COLOM 1 BASED"), rows);
        if (h.gagal() || h.diubah != 10000)
            state.SkipWithError("update failed");
    }
}
BENCHMARK(ImportUpdate10000Rows)->Unit(benchmark::kMillisecond);

void ImportScreen10000Rows(benchmark::State& state, QString (*file)())
{
    freshDatabase();
    platform::MessageScript::enable();
    platform::FileDialogScript::enable();
    for (auto _ : state) {
        state.PauseTiming();
        emptyAccounts();
        platform::MessageScript::clear();
        state.ResumeTiming();

        AaAkunKasImport screen;
        screen.resize(1200, 800);
        screen.show();
        platform::FileDialogScript::answer(file());
        screen.findChild<QPushButton*>(QStringLiteral("CmdCari"))->click();
        screen.findChild<QComboBox*>(QStringLiteral("cmbSheets"))->setCurrentIndex(0);
        platform::MessageScript::answer(platform::MsgAnswer::Yes);
        screen.findChild<QPushButton*>(QStringLiteral("CmdProses"))->click();

        state.PauseTiming();
        if (KoneksiDB.scalar(QStringLiteral("SELECT count(*) FROM AkunKas")).toInt() != 10000)
            state.SkipWithError("screen import did not store every row");
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(ImportScreen10000Rows, xls, bigSheet)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportScreen10000Rows, xlsx, bigXlsx)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return jalankanBenchmark(argc, argv);
}
