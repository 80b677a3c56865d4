// Opening and repairing the database file.
#include "BenchSupport.h"
#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/KunciDatabase.h"
#include "core/Regional.h"
#include "core/Skema.h"
#include "platform/Db.h"
#include "platform/Registry.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString fresh(const QString& name)
{
    const QString path = QDir(folderBench().path()).filePath(name);
    QFile::remove(path);
    db::Connection::create(path, KataSandiDatabase(2));
    return path;
}

// "Repair Table" on an empty key-protected file, connection opening included.
void RepairTableOnEmptyFile(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        KoneksiDB = db::Connection();
        LokasiDB = fresh("repair.accdb");
        state.ResumeTiming();
        if (!RepairTable())
            state.SkipWithError("repair failed");
    }
}
BENCHMARK(RepairTableOnEmptyFile)->Unit(benchmark::kMillisecond);

// The floor it is compared with: one key derivation plus the same tables
// made in one script.
void BareKeyDerivationPlusDdl(benchmark::State& state)
{
    QStringList ddl;
    for (const QString& table : TabelRepair() + QStringList{QStringLiteral("Pengaturan")}) {
        QStringList cols;
        for (const KolomSkema& k : KolomTabel(table))
            cols << k.nama + QStringLiteral(" TEXT");
        ddl << QStringLiteral("CREATE TABLE %1 (%2)").arg(table, cols.join(QStringLiteral(", ")));
    }
    const QString script = QStringLiteral("BEGIN;") + ddl.join(QLatin1Char(';')) + QStringLiteral(";COMMIT;");
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = fresh("bare.accdb");
        state.ResumeTiming();
        db::Connection::open(path, KataSandiDatabase(2)).execScript(script);
    }
}
BENCHMARK(BareKeyDerivationPlusDdl)->Unit(benchmark::kMillisecond);

// Koneksi on an unchanged, reachable file hands out the open handle again.
void KoneksiOnUnchangedFile(benchmark::State& state)
{
    KoneksiDB = db::Connection();
    LokasiDB = fresh("open.accdb");
    Koneksi();
    for (auto _ : state) {
        if (!Koneksi())
            state.SkipWithError("connect failed");
    }
}
BENCHMARK(KoneksiOnUnchangedFile)->Unit(benchmark::kMicrosecond);

// The regional values written at start-up outside the United States: 38
// values, one write of the store to disk.
void StartUpRegionalValues(benchmark::State& state)
{
    platform::setRegistryFileForTesting(QDir(folderBench().path()).filePath(QStringLiteral("registry.ini")));
    platform::setUserCountryForTesting(QStringLiteral("Indonesia"));
    platform::RegistryRecorder::enable();
    for (auto _ : state) {
        platform::RegistryRecorder::clear();
        PaksaRegionalEnglish();
    }
    state.counters["syncs"] = platform::RegistryRecorder::syncs();
    platform::RegistryRecorder::disable();
    platform::setUserCountryForTesting(std::nullopt);
}
BENCHMARK(StartUpRegionalValues)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return jalankanBenchmark(argc, argv);
}
