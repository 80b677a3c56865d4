// The whole-table workbook of the receipts list at 10,000 and 100,000 rows,
// against its bare work in the same run: the same query stepped on the raw
// handle and the same cells (texts, amounts as numbers, dates as dates)
// written straight to libxlsxwriter with the same writer options, widths
// fixed in advance. Read the ratio WholeTableExport / BareWorkbook per size.
#include "BenchSupport.h"
#include "platform/Shell.h"
#include "platform/Workbook.h"
#include "platform/Xlsx.h"
#include "transactions/receipts/CdPenerimaanKas.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Both benchmarks have receipts() prepare a book of the wanted size before timing starts, then
// turn its rows into a workbook and check the row count. This array fixes the column order for the
// bare side: selectText() builds the query from it, the title row prints it, and Kinds is indexed
// by the same position, so a change here must be made in Kinds and ColumnCount too.
const char* const Columns[] = {"AkunKontakKode", "AkunKontakNama", "AkunKontakAlamat", "AkunKontakTelpon",
                               "AkunKontakKategori", "AkunKasKode", "AkunKasNama", "AkunKasSaldo", "Faktur",
                               "Tanggal", "Keterangan", "Jumlah", "Operator"};
constexpr int ColumnCount = 13;
enum Kind { Text, Amount, Date };
// Positions 7 (AkunKasSaldo) and 11 (Jumlah) are amounts and 9 (Tanggal) is the date; a kind out
// of step with Columns would send text through strtod or sscanf.
const Kind Kinds[ColumnCount] = {Text, Text, Text, Text, Text, Text, Text, Amount, Text, Date, Text, Amount, Text};

// A book of `rows` receipts, made once per size, dated long before the
// list's 30 days so that opening the list costs nothing.
void receipts(int rows)
{
    // Maps a row count to the path of its finished book. It is static because the library may call
    // a benchmark function several times, and both benchmarks ask for the same sizes.
    static QHash<int, QString> made;
    if (made.contains(rows)) {
        // The list screen opens the book database.ini names.
        LokasiDB = made.value(rows);
        SimpanLokasiDatabase();
        // The bare query reads KoneksiDB directly, so the connection has to move to the chosen
        // book along with the saved location.
        KoneksiDB = db::Connection::open(LokasiDB, KataSandiDatabase(2));
        return;
    }
    made.insert(rows, databaseBaru(QStringLiteral("workbook-%1.accdb").arg(rows)));
    // One transaction around the loop; without it SQLite would commit after each INSERT, up to
    // 100,000 times.
    db::Transaction t(KoneksiDB);
    for (int i = 1; i <= rows; ++i) {
        // Each value derives from i, so a size gives the same book in every run. For i = 1 the row
        // has contact K00001, receipt PEN-202300000001-0001, date 2023-02-02 01:15:00, balance
        // 1000150 and amount 150500. Days stop at 28, which keeps the date valid in every month.
        KoneksiDB.exec(
            QStringLiteral("INSERT INTO PenerimaanKas (AkunKontakKode, AkunKontakNama, AkunKontakAlamat, "
                           "AkunKontakTelpon, AkunKontakKategori, AkunKasKode, AkunKasNama, AkunKasSaldo, Faktur, "
                           "Tanggal, Keterangan, Jumlah, Operator) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QStringLiteral("K%1").arg(i % 5000, 5, 10, QLatin1Char('0')), QStringLiteral("Kontak Nomor %1").arg(i % 5000),
             QStringLiteral("Jl. Merdeka No. %1, Medan").arg(i % 300), QStringLiteral("0812-%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
             QStringLiteral("Pelanggan"), QStringLiteral("KAS%1").arg(i % 7, 4, 10, QLatin1Char('0')),
             QStringLiteral("Kas Besar"), QString::number(1000000 + i * 150), QStringLiteral("PEN-2023%1-0001").arg(i, 8, 10, QLatin1Char('0')),
             QStringLiteral("2023-%1-%2 %3:15:00").arg(i % 12 + 1, 2, 10, QLatin1Char('0')).arg(i % 28 + 1, 2, 10, QLatin1Char('0')).arg(i % 24, 2, 10, QLatin1Char('0')),
             QStringLiteral("Setoran iuran bulan ke-%1").arg(i % 12 + 1), QString::number(150000 + (i % 97) * 500),
             QStringLiteral("kasir%1").arg(i % 3)});
    }
    t.commit();
}

// The unary plus in ORDER BY keeps SQLite from using an index on Faktur for the order, so the sort
// is part of the measured work.
QString selectText()
{
    QStringList names;
    for (const char* c : Columns)
        names << QString::fromLatin1(c);
    return QStringLiteral("SELECT %1 FROM PenerimaanKas WHERE Faktur <> '' ORDER BY +Faktur")
        .arg(names.join(QStringLiteral(", ")));
}

void BareWorkbook(benchmark::State& state)
{
    const int rows = int(state.range(0));
    receipts(rows);
    const QByteArray sql = selectText().toUtf8();
    for (auto _ : state) {
        // A new folder for each pass; its destructor deletes the workbook at the end of the loop
        // body, so that removal is timed too.
        QTemporaryDir folder;
        const QByteArray file = QFile::encodeName(folder.filePath(QStringLiteral("bare.xlsx")));
        const QByteArray tmp = QFile::encodeName(folder.path());
        lxw_workbook_options options{};
        // In this mode the library holds just the current row and flushes it when a later one
        // begins. Cells must therefore be written in rising row order: titles in row 0 first, then
        // the receipts.
        options.constant_memory = LXW_TRUE;
        options.tmpdir = const_cast<char*>(tmp.constData());
        lxw_workbook* wb = workbook_new_opt(file.constData(), &options);
        lxw_worksheet* ws = workbook_add_worksheet(wb, "Sheet1");
        lxw_format* title = workbook_add_format(wb);
        format_set_bold(title);
        format_set_font_color(title, 0x0000FF);
        lxw_format* whole = workbook_add_format(wb);
        format_set_num_format(whole, "0");
        lxw_format* date = workbook_add_format(wb);
        format_set_num_format(date, "m/d/yyyy");
        worksheet_set_row(ws, 0, LXW_DEF_ROW_HEIGHT, title);
        for (int c = 0; c < ColumnCount; ++c)
            worksheet_write_string(ws, 0, lxw_col_t(c), Columns[c], title);

        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(KoneksiDB.raw(), sql.constData(), -1, &st, nullptr);
        // Raised before each write, so the first receipt lands in row 1 under the titles and the
        // final value equals the number of receipts written.
        lxw_row_t r = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++r;
            for (int c = 0; c < ColumnCount; ++c) {
                const char* v = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                // NULL and empty text both leave the cell out; strtod would otherwise turn an
                // empty amount into 0.
                if (!v || !*v)
                    continue;
                switch (Kinds[c]) {
                case Text:
                    worksheet_write_string(ws, r, lxw_col_t(c), v, nullptr);
                    break;
                case Amount:
                    worksheet_write_number(ws, r, lxw_col_t(c), std::strtod(v, nullptr), whole);
                    break;
                case Date: {
                    lxw_datetime d{};
                    int s = 0;
                    // The seconds go through an int because d.sec is a double, which %2d cannot
                    // fill. Parts absent from the text stay 0 from the initialisers.
                    std::sscanf(v, "%4d-%2d-%2d %2d:%2d:%2d", &d.year, &d.month, &d.day, &d.hour, &d.min, &s);
                    d.sec = s;
                    worksheet_write_datetime(ws, r, lxw_col_t(c), &d, date);
                    break;
                }
                }
            }
        }
        sqlite3_finalize(st);
        for (int c = 0; c < ColumnCount; ++c)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), 20, nullptr);
        // The close stands first in the condition so that it runs whatever r is; it writes the
        // file and frees the workbook, and must happen while the folder still exists.
        if (workbook_close(wb) != LXW_NO_ERROR || r != lxw_row_t(rows))
            state.SkipWithError("the bare workbook was not written");
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
// Wall time also counts waiting on the disk; both benchmarks must use the same clock for their
// ratio to mean anything.
BENCHMARK(BareWorkbook)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void WholeTableExport(benchmark::State& state)
{
    const int rows = int(state.range(0));
    receipts(rows);
    platform::ShellRecorder::enable();
    platform::WorkbookRecorder::disable();
    // Made after receipts(), which settles the book the screen opens, and outside the loop, so
    // opening the screen is not timed.
    auto list = std::make_unique<CdPenerimaanKas>();
    for (auto _ : state) {
        // Empties the record so that the check below finds exactly one file, the one from this
        // pass.
        platform::ShellRecorder::clear();
        list->EksportAll();
        state.PauseTiming();
        const QStringList opened = platform::ShellRecorder::openedFiles();
        QByteArray sheet;
        // The dimension covers the title row as well: 10,000 receipts must give A1:M10001, M being
        // the thirteenth column. The element stands near the start of the sheet, so the first 2000
        // bytes are enough to search.
        if (opened.size() != 1 || !platform::readZipEntry(opened.first(), QStringLiteral("xl/worksheets/sheet1.xml"), &sheet))
            state.SkipWithError("the export wrote no workbook");
        else if (!sheet.left(2000).contains(QStringLiteral("<dimension ref=\"A1:M%1\"/>").arg(rows + 1).toLatin1()))
            state.SkipWithError("the workbook does not hold every row");
        // Removes the whole folder around the workbook, not just the file, so the export must
        // write into a folder of its own.
        if (!opened.isEmpty())
            QDir(QFileInfo(opened.first()).absolutePath()).removeRecursively();
        state.ResumeTiming();
    }
    list.reset();
    platform::ShellRecorder::disable();
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(WholeTableExport)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    // No setup function is passed, since receipts() makes each book when a benchmark first needs
    // it.
    return jalankanBenchmark(argc, argv);
}
