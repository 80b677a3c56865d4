// A manual journal save against a receipt save, on books of 100,000 and of
// 1,000,000 rows in every transaction table and in the journal: the check of
// who owns a journal number looks each candidate up by its key, so both
// saves stay flat as the books grow.
//
// The books are made once, beside this program, and kept for later runs
// (the larger one takes a while to make); the rows a run saves are taken out
// again at its end.
#include "BenchSupport.h"
#include "core/Global.h"
#include "platform/Clock.h"
#include "transactions/cashflow/ModulCashFlow.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/receipts/ModulPenerimaanKas.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>

namespace {

// Each table's rows, numbered as the module numbers them; receipts and
// disbursements (both "PEN-") and the two payment modules (both "BAY-") take
// distinct halves of the counter.
struct IsiTabel {
    const char* tabel;
    const char* prefiks;
    int geser;
};
const IsiTabel kIsi[] = {
    {"PenerimaanKas", "PEN-", 0},  {"PengeluaranKas", "PEN-", 1}, {"MutasiKas", "MUT-", 0}, {"Hutang", "HUT-", 0},
    {"Piutang", "PIU-", 0},        {"BayarHutang", "BAY-", 0},    {"BayarPiutang", "BAY-", 1},
    // The journal holds the receipts' rows.
    {"CashFlow", "PEN-", 0},
};

QString pathBuku(int baris)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/buku-%1.accdb").arg(baris);
}

// Opens the kept book of `baris` rows per table as KoneksiDB, making it first
// when it is missing or was left unfinished.
void bukaBuku(int baris)
{
    const QString path = pathBuku(baris);
    const QString kunci = KataSandiDatabase(2);
    if (QFileInfo::exists(path)) {
        try {
            KoneksiDB = db::Connection::open(path, kunci);
            if (KoneksiDB.scalar(QStringLiteral("SELECT count(*) FROM Pengaturan WHERE Kode = 'BukuBench'")).toInt() == 1)
                return;
        } catch (const db::Error&) {
        }
        KoneksiDB = db::Connection();
        QFile::remove(path);
    }
    std::fprintf(stderr, "Making %s (%d rows in each of 8 tables) once...\n", qPrintable(path), baris);
    KoneksiDB = db::Connection::create(path, kunci);
    LokasiDB = path;
    if (!RepairTable())
        qFatal("repairing the benchmark book failed");
    db::Transaction t(KoneksiDB);
    for (const IsiTabel& isi : kIsi) {
        // Numbers in key order, so the key index is built by appending.
        // Put together without arg(): the printf formats hold "%0".
        KoneksiDB.exec(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x + 1 < ?) "
                                      "INSERT INTO ") +
                           QString::fromLatin1(isi.tabel) +
                           QStringLiteral(" (Faktur, Tanggal, Keterangan) "
                                          "SELECT ? || printf('%012d', ? * ? + x / 10000) || '-' || "
                                          "printf('%04d', x % 10000), '2026-03-01 00:00:00', 'Bench' FROM n"),
                       {baris, QString::fromLatin1(isi.prefiks), isi.geser, baris});
        KoneksiDB.exec(QStringLiteral("UPDATE %1 SET %2 = '1000'")
                           .arg(QString::fromLatin1(isi.tabel),
                                QString::fromLatin1(qstrcmp(isi.tabel, "CashFlow") == 0 ? "KasMasuk" : "Jumlah")));
    }
    KoneksiDB.exec(QStringLiteral("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('KAS0', 'Kas 0', '0')"));
    KoneksiDB.exec(QStringLiteral("INSERT INTO Pengaturan (Kode, Nilai01) VALUES ('BukuBench', ?)"), {baris});
    t.commit();
}

// Numbers no earlier run used, so a kept book never meets its own.
QString nomorBaru(const char* prefiks)
{
    static const QString run = QString::number(QDateTime::currentMSecsSinceEpoch());
    static int n = 0;
    return QString::fromLatin1(prefiks) + QStringLiteral("BENCH-%1-%2").arg(run).arg(++n);
}

void bersihkan()
{
    db::Transaction t(KoneksiDB);
    for (const char* tabel : {"PenerimaanKas", "CashFlow"})
        KoneksiDB.exec(QStringLiteral("DELETE FROM %1 WHERE Faktur LIKE '%BENCH-%'").arg(QString::fromLatin1(tabel)));
    t.commit();
}

void simpan(benchmark::State& state, const ModulTransaksi& modul, const std::function<QVariantMap()>& baris)
{
    bukaBuku(static_cast<int>(state.range(0)));
    // The receipt's contact, which its save finds in the register (a book
    // kept from before may lack it).
    KoneksiDB.exec(QStringLiteral("INSERT INTO AkunKontak (Kode, Nama) SELECT 'KON0000001', 'Kontak Nomor 1' "
                                  "WHERE NOT EXISTS (SELECT 1 FROM AkunKontak WHERE Kode = 'KON0000001')"));
    NamaUser = QStringLiteral("bench");
    for (auto _ : state) {
        const HasilSimpan hasil = SimpanBaru(modul, baris());
        if (!hasil.berhasil) {
            state.SkipWithError(hasil.pesan.toStdString().c_str());
            break;
        }
    }
    bersihkan();
    KoneksiDB = db::Connection();
}

void ManualJournalSave(benchmark::State& state)
{
    simpan(state, ModulCashFlow(), [] { return barisJurnalBench(nomorBaru("CAS-")); });
}
BENCHMARK(ManualJournalSave)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void ReceiptSave(benchmark::State& state)
{
    simpan(state, ModulPenerimaanKas(), [] { return barisPenerimaanBench(nomorBaru("PEN-")); });
}
BENCHMARK(ReceiptSave)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return jalankanBenchmark(argc, argv);
}
