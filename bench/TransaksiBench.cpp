// Opening and refiltering the receipts list with 100,000 receipts, against
// the bare query that feeds it.
#include "BenchSupport.h"
#include "core/Global.h"
#include "core/KunciDatabase.h"
#include "core/Skema.h"
#include "platform/Clock.h"
#include "platform/Db.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/StripedList.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/receipts/CdPenerimaanKas.h"
#include "transactions/receipts/ModulPenerimaanKas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

namespace {

constexpr int kPenerimaan = 100000;

// A repaired database with 100,000 receipts dated over the last 30 days (so
// the list opens on all of them), three operators, opened as KoneksiDB.
void siapkanDatabase()
{
    databaseBaru(QStringLiteral("penerimaan.accdb"));
    db::Transaction t(KoneksiDB);
    // Numbers not in insertion order, so the ORDER BY has work to do.
    KoneksiDB.exec(
        QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x + 1 < ?) "
            "INSERT INTO PenerimaanKas (AkunKontakKode, AkunKontakNama, AkunKasKode, AkunKasNama, AkunKasSaldo, "
            "Faktur, Tanggal, Keterangan, Jumlah, Operator) "
            "SELECT 'KON' || (x % 500), 'Kontak ' || (x % 500), 'KAS' || (x % 7), 'Kas ' || (x % 7), '1000000', "
            "'PEN-20260301' || printf('%06d', (x * 7919) % ?), date(?, '-' || (x % 31) || ' days') || ' 00:00:00', "
            "'Setoran penjualan nomor ' || x, (x % 977) * 1000 + 500, "
            "CASE x % 3 WHEN 0 THEN 'kasir1' WHEN 1 THEN 'kasir2' ELSE 'admin' END FROM n"),
        {kPenerimaan, kPenerimaan, platform::today().toString(QStringLiteral("yyyy-MM-dd"))});
    t.commit();
}

CdPenerimaanKas* layar()
{
    static CdPenerimaanKas* l = [] {
        auto* s = new CdPenerimaanKas();
        s->resize(1280, 800);
        s->show();
        QCoreApplication::processEvents();
        return s;
    }();
    return l;
}

// The floor: the list's own statement stepped through the database library,
// every column read.
void BareQuery(benchmark::State& state, const char* operatorNama)
{
    QString sql = QStringLiteral("SELECT Faktur, Tanggal, Keterangan, Jumlah, Operator FROM PenerimaanKas "
                                 "WHERE Faktur <> '' AND substr(Tanggal, 1, 10) >= ? AND substr(Tanggal, 1, 10) <= ?");
    if (*operatorNama)
        sql += QStringLiteral(" AND Operator = ?");
    sql += QStringLiteral(" ORDER BY +Faktur");
    const QByteArray teks = sql.toUtf8();
    const QByteArray dari = platform::today().addDays(-30).toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    const QByteArray sampai = platform::today().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    sqlite3* db = KoneksiDB.raw();
    int rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, teks.constData(), -1, &st, nullptr);
        sqlite3_bind_text(st, 1, dari.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, sampai.constData(), -1, SQLITE_TRANSIENT);
        if (*operatorNama)
            sqlite3_bind_text(st, 3, operatorNama, -1, SQLITE_TRANSIENT);
        rows = 0;
        size_t bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 5; ++c) {
                const unsigned char* t = sqlite3_column_text(st, c);
                bytes += t ? size_t(sqlite3_column_bytes(st, c)) : 0;
            }
            ++rows;
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["rows"] = rows;
}
BENCHMARK_CAPTURE(BareQuery, AllRows, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BareQuery, OneOperator, "kasir1")->Unit(benchmark::kMillisecond);

// Opening the list: the screen made, its first fill (query, rows numbered,
// dates formatted, total, stripes), shown.
void ReceiptsListOpen100k(benchmark::State& state)
{
    for (auto _ : state) {
        auto* l = new CdPenerimaanKas();
        l->resize(1280, 800);
        l->show();
        if (l->LV1->rowCount() != kPenerimaan)
            state.SkipWithError("wrong row count");
        state.PauseTiming();
        delete l;
        state.ResumeTiming();
    }
}
BENCHMARK(ReceiptsListOpen100k)->Unit(benchmark::kMillisecond);

// "Refresh" on the open list: the previous 100,000 rows are let go as well.
void ReceiptsListRefresh100k(benchmark::State& state)
{
    CdPenerimaanKas* l = layar();
    l->TxtOperator->setEditText(QStringLiteral("SEMUA"));
    for (auto _ : state) {
        l->IsiLV1();
        if (l->LV1->rowCount() != kPenerimaan)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(ReceiptsListRefresh100k)->Unit(benchmark::kMillisecond);

// Choosing an operator in the filter combo: a third of the rows.
void ReceiptsListOperatorFilter100k(benchmark::State& state)
{
    CdPenerimaanKas* l = layar();
    for (auto _ : state) {
        state.PauseTiming();
        l->TxtOperator->setEditText(QStringLiteral("SEMUA"));
        l->IsiLV1();
        l->TxtOperator->setEditText(QStringLiteral("kasir1"));
        state.ResumeTiming();
        Q_EMIT l->TxtOperator->activated(0);
    }
    state.counters["rows"] = l->LV1->rowCount();
    l->TxtOperator->setEditText(QStringLiteral("SEMUA"));
}
BENCHMARK(ReceiptsListOperatorFilter100k)->Unit(benchmark::kMillisecond);

// A search that matches every row.
void ReceiptsSearchEveryRow100k(benchmark::State& state)
{
    CdPenerimaanKas* l = layar();
    l->TxtCari->setText(QStringLiteral("PEN-"));
    for (auto _ : state)
        l->Pencarian();
    state.counters["rows"] = l->LV1->rowCount();
}
BENCHMARK(ReceiptsSearchEveryRow100k)->Unit(benchmark::kMillisecond);

// One save: the receipt row, its journal row and the account's balance, in
// one transaction, on a table that already holds 100,000 receipts.
void SaveOneReceipt(benchmark::State& state)
{
    KoneksiDB.exec(QStringLiteral("INSERT OR IGNORE INTO AkunKas (Kode, Nama, Saldo) VALUES ('KAS0', 'Kas 0', '0')"));
    static int nomor = 0;
    for (auto _ : state) {
        const HasilSimpan hasil =
            SimpanBaru(ModulPenerimaanKas(), barisPenerimaanBench(QStringLiteral("PEN-BENCH-%1").arg(++nomor)));
        if (!hasil.berhasil) {
            state.SkipWithError(hasil.pesan.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(SaveOneReceipt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return jalankanBenchmark(argc, argv, siapkanDatabase);
}
