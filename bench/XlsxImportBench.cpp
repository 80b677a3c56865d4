// The same 10,000 cash accounts imported from .xls and from .xlsx: reading
// the sheet alone, and the whole screen path (open the file, preview the
// sheet, confirm, write). The .xlsx is made once from the .xls rows by the
// program's own writer, codes as text and balances as numbers.
#include "BenchSupport.h"
#include "masterdata/AaAkunKasImport.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Workbook.h"
#include "platform/Xls.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>

namespace {

// Gives the .xls path that bigXlsx() converts from and file() picks by the benchmark argument, 0
// for .xls and 1 for .xlsx. Both benchmarks fetch their path before the loop, so the conversion is
// never timed.
QString bigXls()
{
    return QStringLiteral(TULMIRA_FIXTURES "/xls/big.xls");
}

QString bigXlsx()
{
    // Set only after a successful save; after a failed one it stays empty and the next call tries
    // again.
    static QString path;
    if (!path.isEmpty())
        return path;
    const platform::XlsSheet rows = platform::XlsFile(bigXls()).readSheet(0);
    platform::Workbook book;
    platform::WorkbookSheet& sheet = book.addSheet(rows.name);
    for (int c = 0; c < rows.columns.size(); ++c)
        sheet.setText(1, c + 1, rows.columns[c]);
    for (int r = 0; r < rows.rowCount(); ++r) {
        // Workbook cells count from 1 and row 1 holds the titles, so data row 0 goes to row 2 and
        // row 9999 to row 10001.
        sheet.setText(r + 2, 1, rows.rows[r][0]);
        sheet.setText(r + 2, 2, rows.rows[r][1]);
        sheet.setNumber(r + 2, 3, rows.rows[r][2].toDouble());
    }
    const QString target = QDir(folderBench().path()).filePath(QStringLiteral("big.xlsx"));
    if (book.save(target))
        path = target;
    return path;
}

QString file(const benchmark::State& state) { return state.range(0) == 0 ? bigXls() : bigXlsx(); }

void ReadSheet(benchmark::State& state)
{
    const QString path = file(state);
    for (auto _ : state) {
        // Constructed inside the loop, so opening the file is timed together with reading the
        // sheet.
        const platform::XlsFile book(path);
        if (book.readSheet(0).rowCount() != 10000)
            state.SkipWithError("the sheet did not read");
    }
    state.SetLabel(state.range(0) == 0 ? "xls" : "xlsx");
}
BENCHMARK(ReadSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void ImportScreen(benchmark::State& state)
{
    // The library may call this function several times; the database is made once and emptied
    // before each pass.
    static bool made = false;
    if (!made)
        databaseBaru(QStringLiteral("xlsx-import.accdb"));
    made = true;
    const QString path = file(state);
    platform::MessageScript::enable();
    platform::FileDialogScript::enable();
    for (auto _ : state) {
        state.PauseTiming();
        // Leftover accounts would spoil the exact count of 10,000 checked after the import.
        KoneksiDB.exec(QStringLiteral("DELETE FROM AkunKas"));
        platform::MessageScript::clear();
        state.ResumeTiming();

        // Lives for one pass: both its construction and its destruction, after timing resumes at
        // the end of the body, are measured.
        AaAkunKasImport screen;
        screen.resize(1200, 800);
        screen.show();
        // Queued before the click, because click() runs the button's handler at once and the
        // answer must already be waiting; the Yes before CmdProses follows the same rule.
        platform::FileDialogScript::answer(path);
        screen.findChild<QPushButton*>(QStringLiteral("CmdCari"))->click();
        screen.findChild<QComboBox*>(QStringLiteral("cmbSheets"))->setCurrentIndex(0);
        platform::MessageScript::answer(platform::MsgAnswer::Yes);
        screen.findChild<QPushButton*>(QStringLiteral("CmdProses"))->click();

        state.PauseTiming();
        if (KoneksiDB.scalar(QStringLiteral("SELECT count(*) FROM AkunKas")).toInt() != 10000)
            state.SkipWithError("the import did not store every row");
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) == 0 ? "xls" : "xlsx");
}
BENCHMARK(ImportScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return jalankanBenchmark(argc, argv);
}
