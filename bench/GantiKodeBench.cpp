// One contact's code renamed on the big books, on the file and on a
// PostgreSQL server: the rewrite of every row naming it (its receipts alone,
// its journal rows alone, and all seven columns naming a contact), as the
// register's dialog and the import make it inside their transaction. Each
// pair sets the program's rewrite against the bare work, one UPDATE per
// column matching the column itself; a third figure (old_ms) is the same
// rewrite matching the trimmed column as text folded case-blind, the form
// that no index serves. Every half runs in a transaction of its own that is
// rolled back, so each starts from the same rows.
//
// TULMIRA_BENCH_PG names the server (scripts/bench.sh starts a throwaway one);
// without it the server's figures are skipped and say why.
#include "BenchSupport.h"
#include "BukuServerBench.h"
#include "core/GantiKode.h"
#include "core/SalinBuku.h"
#include "transactions/pattern/ModulTransaksi.h"

#include <libpq-fe.h>

#include <QElapsedTimer>
#include <QRegularExpression>

#include <memory>

namespace {

// A contact every table names n / 500 times.
const QString kLama = QStringLiteral("KON0000007");
const QString kBaru = QStringLiteral("KON7777777");

// The book of size n: the file's, or its copy on the server (made once per run).
void bukaBuku(int n, bool server)
{
    if (server)
        bukaBukuDiServer(n, QStringLiteral("bench_ganti"));
    else
        bukaBukuBench(n);
}

enum class Pilihan { Penerimaan, Jurnal, Semua };

// The columns naming a contact that the rename rewrites, as the program lists them.
QVector<KolomRujukan> kolomPilihan(Pilihan p)
{
    QVector<KolomRujukan> hasil;
    for (const KolomRujukan& r : SemuaKolomRujukan()) {
        if (r.induk != QLatin1String("AkunKontak"))
            continue;
        if ((p == Pilihan::Penerimaan && r.tabel != QLatin1String("PenerimaanKas")) ||
            (p == Pilihan::Jurnal && r.tabel != QLatin1String("CashFlow")))
            continue;
        hasil.push_back(r);
    }
    return hasil;
}

void bangku(benchmark::State& state, int n, bool server, Pilihan pilihan)
{
    if (server && alamatServer().isEmpty()) {
        state.SkipWithError("no benchmark server: TULMIRA_BENCH_PG is not set (scripts/bench.sh starts one)");
        return;
    }
    bukaBuku(n, server);
    const QVector<KolomRujukan> kolom = kolomPilihan(pilihan);
    AturSumberRujukan([kolom] { return kolom; });
    int barisProgram = 0, barisBare = 0, barisLama = 0;
    const auto dalamTransaksi = [](const std::function<void()>& f) {
        // Left without its commit: rolled back, the rows stay as they were.
        db::Transaction t(KoneksiDB);
        f();
    };
    std::vector<double> lama;
    ukurBerpasangan(
        state,
        [&] {
            dalamTransaksi([&] {
                barisBare = 0;
                for (const KolomRujukan& r : kolom)
                    barisBare += KoneksiDB.exec(
                        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(r.tabel, r.kolom), {kBaru, kLama});
            });
        },
        [&] {
            dalamTransaksi(
                [&] { GantiKodeRujukan(KoneksiDB, QStringLiteral("AkunKontak"), kLama, kBaru, &barisProgram); });
        },
        {},
        [&] {
            // The old form's turn, untimed by the pair and timed on its own.
            QElapsedTimer jam;
            jam.start();
            dalamTransaksi([&] {
                barisLama = 0;
                for (const KolomRujukan& r : kolom)
                    barisLama += KoneksiDB.exec(
                        QStringLiteral("UPDATE %1 SET %2 = ? WHERE ").arg(r.tabel, r.kolom) +
                            KoneksiDB.equalsCaseBlind(QStringLiteral("trim(%1)").arg(r.kolom), QStringLiteral("?")),
                        {kBaru, kLama});
            });
            lama.push_back(jam.nsecsElapsed() / 1e6);
        });
    std::sort(lama.begin(), lama.end());
    state.counters["old_ms"] = lama.empty() ? 0.0 : lama[lama.size() / 2];
    state.counters["rows"] = barisProgram;
    if (barisProgram != barisBare || barisProgram != barisLama)
        state.SkipWithError(qPrintable(QStringLiteral("the rewrites differ: %1 rows, bare %2, old %3")
                                           .arg(barisProgram)
                                           .arg(barisBare)
                                           .arg(barisLama)));
    AturSumberRujukan(SemuaKolomRujukan);
}

void daftarkan()
{
    const std::pair<const char*, Pilihan> pilihan[] = {
        {"Receipts", Pilihan::Penerimaan}, {"Journal", Pilihan::Jurnal}, {"AllColumns", Pilihan::Semua}};
    for (const int n : ukuranBench()) {
        for (const bool server : {false, true}) {
            for (const auto& [nama, p] : pilihan) {
                const std::string judul =
                    std::string(server ? "Server" : "File") + "RenameContact/" + nama + "/" + std::to_string(n);
                benchmark::RegisterBenchmark(judul.c_str(),
                                             [n, server, p = p](benchmark::State& s) { bangku(s, n, server, p); })
                    ->UseManualTime()
                    ->Iterations(pasanganUntuk(n))
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) { return jalankanBenchmark(argc, argv, daftarkan); }
