// The books on a PostgreSQL server reached over its local socket: a receipt
// save and the receipts list of every row of the book, each paired with the
// same work done with bare libpq (prepared statements, every value read as
// text, nothing kept). The books are the file benchmarks' books, copied to
// the server once per run; the copy's time is printed too.
//
// TULMIRA_BENCH_PG names the server (a URI of its maintenance database;
// scripts/bench.sh starts a throwaway server and sets it). Without it every
// benchmark here is skipped and says why.
#include "BenchSupport.h"
#include "core/SalinBuku.h"
#include "platform/ui/StripedList.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/receipts/CdPenerimaanKas.h"
#include "transactions/receipts/ModulPenerimaanKas.h"

#include <libpq-fe.h>

#include <QDateEdit>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <memory>

namespace {

QString alamatServer() { return qEnvironmentVariable("TULMIRA_BENCH_PG").trimmed(); }

// The address of database `nama` on the benchmark server.
QString alamatDatabase(const QString& nama)
{
    static const QRegularExpression bagian(QStringLiteral("^([a-z]+://[^/?]*)(/[^?]*)?(\\?.*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = bagian.match(alamatServer());
    return m.captured(1) + QLatin1Char('/') + nama + m.captured(3);
}

using Pg = std::unique_ptr<PGconn, decltype(&PQfinish)>;
using Hasil = std::unique_ptr<PGresult, decltype(&PQclear)>;

Pg sambung(const QString& alamat)
{
    Pg c(PQconnectdb(alamat.toUtf8().constData()), &PQfinish);
    if (PQstatus(c.get()) != CONNECTION_OK)
        qFatal("cannot reach the benchmark server: %s", PQerrorMessage(c.get()));
    return c;
}

Hasil perintah(PGconn* c, const char* sql)
{
    Hasil r(PQexec(c, sql), &PQclear);
    const ExecStatusType s = PQresultStatus(r.get());
    if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
        qFatal("bare statement failed: %s (%s)", PQerrorMessage(c), sql);
    return r;
}

// The book of size n on the server, copied from the file's book once, opened
// as KoneksiDB (named in database.ini). Answers its address.
QString bukuServer(int n)
{
    static QHash<int, QString> disalin;
    if (!disalin.contains(n)) {
        bukaBukuBench(n);
        const db::Connection file = KoneksiDB;
        const QString nama = QStringLiteral("bench_buku_%1").arg(n);
        {
            Pg admin = sambung(alamatServer());
            perintah(admin.get(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nama).toUtf8().constData());
            perintah(admin.get(), QStringLiteral("CREATE DATABASE %1").arg(nama).toUtf8().constData());
        }
        LokasiDB = alamatDatabase(nama);
        if (!Koneksi())
            qFatal("cannot open the benchmark book on the server");
        QElapsedTimer jam;
        jam.start();
        const HasilSalin h = SalinBuku(file);
        if (!h.berhasil)
            qFatal("copying the book to the server failed: %s", qPrintable(h.pesan));
        fprintf(stderr, "copied the book of %d rows per table (%lld rows) to the server in %.1f s\n", n,
                static_cast<long long>(h.baris), jam.elapsed() / 1000.0);
        KoneksiDB.execScript(QStringLiteral("ANALYZE"));
        disalin.insert(n, LokasiDB);
    }
    LokasiDB = disalin.value(n);
    SimpanLokasiDatabase();
    if (!Koneksi())
        qFatal("cannot open the benchmark book on the server");
    return LokasiDB;
}

bool adaServer(benchmark::State& state)
{
    if (!alamatServer().isEmpty())
        return true;
    state.SkipWithError("no benchmark server: TULMIRA_BENCH_PG is not set (scripts/bench.sh starts one)");
    return false;
}

// A prepared statement of the bare work, run with its values as text.
class Siap {
public:
    Siap(PGconn* c, const char* nama, const char* sql) : c_(c), nama_(nama)
    {
        Hasil r(PQprepare(c, nama, sql, 0, nullptr), &PQclear);
        if (PQresultStatus(r.get()) != PGRES_COMMAND_OK)
            qFatal("bare prepare failed: %s", PQerrorMessage(c));
    }
    Hasil jalan(std::initializer_list<QByteArray> nilai) const
    {
        std::vector<const char*> v;
        for (const QByteArray& n : nilai)
            v.push_back(n.constData());
        Hasil r(PQexecPrepared(c_, nama_, int(v.size()), v.data(), nullptr, nullptr, 0), &PQclear);
        const ExecStatusType s = PQresultStatus(r.get());
        if (s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK)
            qFatal("bare statement failed: %s", PQerrorMessage(c_));
        return r;
    }

private:
    PGconn* c_;
    const char* nama_;
};

const QString kAwal = QStringLiteral("BENCH-");

void hapusBarisBench()
{
    db::Transaction t(KoneksiDB);
    for (const char* tabel : {"PenerimaanKas", "CashFlow"})
        KoneksiDB.exec(QStringLiteral("DELETE FROM %1 WHERE Faktur >= 'BENCH-' AND Faktur < 'BENCH.'")
                           .arg(QString::fromLatin1(tabel)));
    t.commit();
}

// A receipt saved by the program against the same rows written with bare
// libpq in one transaction that takes the writers' lock first, as every
// writer on the server does: the balance read and written back, the
// receipt's row, its journal row.
void bangkuSimpan(benchmark::State& state, int n)
{
    if (!adaServer(state))
        return;
    bukuServer(n);
    hapusBarisBench();
    Pg bare = sambung(LokasiDB);
    const Siap kunci(bare.get(), "kunci", "SELECT pg_advisory_xact_lock(7135420918)");
    const Siap baca(bare.get(), "baca", "SELECT Saldo FROM AkunKas WHERE Kode = $1 LIMIT 1");
    const Siap saldo(bare.get(), "saldo", "UPDATE AkunKas SET Saldo = $1 WHERE Kode = $2");
    const Siap baris(bare.get(), "baris",
                     "INSERT INTO PenerimaanKas (AkunKontakKode, AkunKontakNama, AkunKasKode, AkunKasNama, "
                     "AkunKasSaldo, Faktur, Tanggal, Keterangan, Jumlah, Operator) "
                     "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)");
    const Siap jurnal(bare.get(), "jurnal",
                      "INSERT INTO CashFlow (Faktur, Tanggal, Keterangan, KasMasuk, PihakKode, PihakNama, Kategori, "
                      "AkunKasKode, AkunKasNama, Arah, Operator) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)");
    int i = 0, j = 0;
    ukurBerpasangan(
        state,
        [&] {
            const QByteArray f = (kAwal + QStringLiteral("bare-p") + QString::number(++j)).toUtf8();
            perintah(bare.get(), "BEGIN");
            kunci.jalan({});
            const Hasil lama = baca.jalan({"KAS0"});
            const QByteArray sebelum(PQgetvalue(lama.get(), 0, 0));
            saldo.jalan({QByteArray::number(sebelum.toDouble() + 125000, 'g', 17), "KAS0"});
            baris.jalan({"KON0000001", "Kontak Nomor 1", "KAS0", "Kas 0", sebelum, f, "2026-03-31 00:00:00",
                         "Setoran", "125000", ""});
            jurnal.jalan({f, "2026-03-31 00:00:00", "Setoran", "125000", "KON0000001", "Kontak Nomor 1",
                          "Penerimaan Kas", "KAS0", "Kas 0", "KasMasuk", ""});
            perintah(bare.get(), "COMMIT");
        },
        [&] {
            QVariantMap isi = barisPenerimaanBench(kAwal + QStringLiteral("P") + QString::number(++i));
            isi.insert(QStringLiteral("AkunKontakKode"), QStringLiteral("KON0000001"));
            isi.insert(QStringLiteral("AkunKontakNama"), QStringLiteral("Kontak Nomor 1"));
            const HasilSimpan h = SimpanBaru(ModulPenerimaanKas(), isi);
            if (!h.berhasil)
                qFatal("save refused: %s", qPrintable(h.pesan));
        });
    hapusBarisBench();
}

// The statement text the program ran, with its "?" numbered for bare libpq
// (the list's statement holds none inside quotes).
QByteArray bernomor(const QString& sql)
{
    QString hasil;
    int nomor = 0;
    for (const QChar c : sql)
        hasil += c == QLatin1Char('?') ? QStringLiteral("$%1").arg(++nomor) : QString(c);
    return hasil.toUtf8();
}

// "Refresh" of the receipts list showing every row of the book, against its
// own statement run with bare libpq, every value of every row read.
void bangkuDaftar(benchmark::State& state, int n)
{
    if (!adaServer(state))
        return;
    bukuServer(n);
    std::unique_ptr<CdPenerimaanKas> l(new CdPenerimaanKas());
    l->resize(1280, 720);
    l->show();
    l->IsiLV1();
    QCoreApplication::processEvents();
    if (l->LV1->rowCount() != n) {
        state.SkipWithError("the list does not show every row");
        return;
    }
    const QByteArray sql = bernomor(strSQL);
    // The list's date range, as it binds it.
    const QByteArray dari = l->TxtTanggal1->date().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    const QByteArray sampai = l->TxtTanggal2->date().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    Pg bare = sambung(LokasiDB);
    const Siap daftar(bare.get(), "daftar", sql.constData());
    ukurBerpasangan(
        state,
        [&] {
            const Hasil r = daftar.jalan({dari, sampai});
            size_t bytes = 0;
            const int baris = PQntuples(r.get()), kolom = PQnfields(r.get());
            for (int b = 0; b < baris; ++b) {
                for (int k = 0; k < kolom; ++k)
                    bytes += PQgetisnull(r.get(), b, k) ? 0 : size_t(PQgetlength(r.get(), b, k));
            }
            benchmark::DoNotOptimize(bytes);
            if (baris != n)
                qFatal("the bare statement read %d rows, not %d", baris, n);
        },
        [&] { l->IsiLV1(); }, [] { QCoreApplication::processEvents(); });
    state.counters["rows"] = l->LV1->rowCount();
}

void daftarkan()
{
    for (const int n : ukuranBench()) {
        benchmark::RegisterBenchmark(("ServerSaveReceipt/" + std::to_string(n)).c_str(),
                                     [n](benchmark::State& s) { bangkuSimpan(s, n); })
            ->UseManualTime()
            ->Iterations(60)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ServerReceipts/Refresh/" + std::to_string(n)).c_str(),
                                     [n](benchmark::State& s) { bangkuDaftar(s, n); })
            ->UseManualTime()
            ->Iterations(pasanganUntuk(n))
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return jalankanBenchmark(argc, argv, daftarkan);
}
