// Filling and searching the contact list with 100,000 contacts, against the
// bare query that feeds it.
#include "BenchSupport.h"
#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/KunciDatabase.h"
#include "core/Skema.h"
#include "masterdata/AbAkunKontak.h"
#include "platform/Db.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/StripedList.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

namespace {

constexpr int kKontak = 100000;
const char* const kSqlIsi = "SELECT Kode, Nama, Telpon, Alamat, Kategori, SaldoPiutang, SaldoHutang, Whatsapp "
                            "FROM AkunKontak WHERE Kode <> '' ORDER BY +Kode";

// A repaired database with 100,000 contacts, opened as KoneksiDB.
void siapkanDatabase()
{
    databaseBaru(QStringLiteral("kontak.accdb"));
    db::Transaction t(KoneksiDB);
    const QString kategori[] = {QStringLiteral("Pelanggan"), QStringLiteral("Supplier"), QStringLiteral("Karyawan")};
    for (int i = 0; i < kKontak; ++i) {
        // Codes not in insertion order, so the ORDER BY has work to do.
        const int n = (i * 7919) % kKontak;
        KoneksiDB.exec(QStringLiteral("INSERT INTO AkunKontak VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {QStringLiteral("KON%1").arg(n, 6, 10, QLatin1Char('0')),
                        QStringLiteral("Kontak Nomor %1").arg(n), QStringLiteral("08%1").arg(n * 13 % 99999989),
                        QStringLiteral("Jl. Merdeka No. %1, Surabaya").arg(n % 500), kategori[n % 3],
                        QString::number(n * 1000), QStringLiteral("0"), QStringLiteral("628%1").arg(n)});
    }
    t.commit();
}

AbAkunKontak* layar()
{
    static AbAkunKontak* l = [] {
        auto* s = new AbAkunKontak();
        s->resize(1200, 700);
        s->show();
        QCoreApplication::processEvents();
        return s;
    }();
    return l;
}

// The floor: the same query stepped through the database library, every
// text column read.
void BareQuery100k(benchmark::State& state)
{
    sqlite3* db = KoneksiDB.raw();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, kSqlIsi, -1, &st, nullptr);
        int rows = 0;
        size_t bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < 8; ++c) {
                const unsigned char* t = sqlite3_column_text(st, c);
                bytes += t ? size_t(sqlite3_column_bytes(st, c)) : 0;
            }
            ++rows;
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(bytes);
        if (rows != kKontak)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BareQuery100k)->Unit(benchmark::kMillisecond);

// Opening the list: the screen made and shown, then its first fill (query,
// rows numbered, stripes).
void ContactListOpen100k(benchmark::State& state)
{
    for (auto _ : state) {
        auto* l = new AbAkunKontak();
        l->resize(1200, 700);
        l->show();
        l->IsiLV1();
        if (l->LV1->rowCount() != kKontak)
            state.SkipWithError("wrong row count");
        state.PauseTiming();
        delete l;
        state.ResumeTiming();
    }
}
BENCHMARK(ContactListOpen100k)->Unit(benchmark::kMillisecond);

// "Refresh" on the open list: the previous 100,000 rows are let go as well.
void ContactListRefresh100k(benchmark::State& state)
{
    AbAkunKontak* l = layar();
    for (auto _ : state) {
        l->IsiLV1();
        if (l->LV1->rowCount() != kKontak)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(ContactListRefresh100k)->Unit(benchmark::kMillisecond);

// A search over all contacts: few hits, and a text that matches every row.
void ContactSearch100k(benchmark::State& state, const char* teks)
{
    AbAkunKontak* l = layar();
    l->TxtCari->setText(QString::fromUtf8(teks));
    for (auto _ : state) {
        l->Pencarian();
        benchmark::DoNotOptimize(l->LV1->rowCount());
    }
    state.counters["rows"] = l->LV1->rowCount();
}
BENCHMARK_CAPTURE(ContactSearch100k, FewHits, "Nomor 4242")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ContactSearch100k, EveryRow, "%")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return jalankanBenchmark(argc, argv, siapkanDatabase);
}
