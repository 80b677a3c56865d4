#pragma once
// What every benchmark program shares: a program folder of its own, the
// books the benchmarks read (one per size, every table holding that many
// rows), the paired measure of a piece of work against its bare database
// work, and the body of main().
//
// Sizes: TULMIRA_BENCH_ROWS lists them ("10000,100000" unless set). Books of
// a million rows or more take a while to make: with TULMIRA_BENCH_BOOKS
// naming a folder they are made there once and kept between runs.
// TULMIRA_BENCH_SHORT=1 chooses books of short rows (see bukuPendek()).

#include "app/DaftarSemuaModul.h"
#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/KunciDatabase.h"
#include "core/Skema.h"
#include "platform/Clock.h"
#include "platform/Db.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/ListRows.h"
#include "screens/LayarDaftar.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QVariantMap>
#include <benchmark/benchmark.h>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// How long a list may take to become whole before a benchmark gives up on it.
constexpr int kBatasUtuhMs = 600000;

// Runs the event loop until the list is whole, idle between its events as
// the program is; false when it is not whole within kBatasUtuhMs.
inline bool tungguUtuh(LayarDaftar* l)
{
    if (!l->sedangMengisi())
        return true;
    QEventLoop loop;
    QObject::connect(l, &LayarDaftar::isiSelesai, &loop, &QEventLoop::quit);
    QTimer::singleShot(kBatasUtuhMs, &loop, &QEventLoop::quit);
    loop.exec();
    return !l->sedangMengisi();
}

inline QTemporaryDir& folderBench()
{
    static QTemporaryDir dir;
    return dir;
}

// The benchmark server's address (scripts/pg-server.sh puts it in
// TULMIRA_BENCH_PG), and that of its database `nama`.
inline QString alamatServer() { return qEnvironmentVariable("TULMIRA_BENCH_PG").trimmed(); }

inline QString alamatDatabase(const QString& nama)
{
    static const QRegularExpression bagian(QStringLiteral("^([a-z]+://[^/?]*)(/[^?]*)?(\\?.*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = bagian.match(alamatServer());
    return m.captured(1) + QLatin1Char('/') + nama + m.captured(3);
}

// Every benchmark runs on this moment, so a kept book's dates stay within
// the lists' opening range (the last 30 days).
inline QDateTime saatBench() { return QDateTime(QDate(2026, 3, 31), QTime(12, 0, 0)); }

// A new key-protected database beside the program, repaired, named in
// database.ini and opened as KoneksiDB. Answers its path.
inline QString databaseBaru(const QString& nama)
{
    const QString path = QDir(folderBench().path()).filePath(nama);
    QFile::remove(path);
    KoneksiDB = db::Connection::create(path, KataSandiDatabase(2));
    LokasiDB = path;
    SimpanLokasiDatabase();
    if (!RepairTable())
        qFatal("repairing the benchmark database failed");
    return path;
}

inline QList<int> ukuranBench()
{
    const QByteArray env = qgetenv("TULMIRA_BENCH_ROWS");
    QList<int> ukuran;
    for (const QByteArray& bagian : (env.isEmpty() ? QByteArray("10000,100000") : env).split(','))
        if (const int n = bagian.trimmed().toInt(); n > 0)
            ukuran << n;
    return ukuran;
}

// Whether the books hold short rows, as a shop's own books do: a few
// characters in every column (names, addresses, descriptions), instead of
// the long descriptions and addresses and the empty columns of the usual
// bench book. Codes and numbers keep their form in both, so every benchmark
// finds the same contacts, cash accounts and invoices in either.
inline bool bukuPendek() { return qgetenv("TULMIRA_BENCH_SHORT") == "1"; }

// Rows of every table of a book of size n, made in one transaction by SQL:
// contacts, receipts, payables, payments, transfers and journal rows dated
// over the last 30 days, 500 contacts and 7 cash accounts in use, three
// operators. Numbers are not in insertion order, so sorting has work to do.
inline void isiBukuBench(int n)
{
    // Room for the indexes while a million rows go in at random places.
    KoneksiDB.execScript(QStringLiteral("PRAGMA cache_size = -1000000"));
    db::Transaction t(KoneksiDB);
    const QString urutan = QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x + 1 < %1) ").arg(n);
    const QString acak = QStringLiteral("((x * 7919) % %1)").arg(n);
    const QString tanggal =
        QStringLiteral("date('2026-03-31', '-' || (x % 31) || ' days') || printf(' %02d:%02d:00', x % 24, x % 60)");
    const QString op = QStringLiteral("CASE x % 3 WHEN 0 THEN 'kasir1' WHEN 1 THEN 'kasir2' ELSE 'admin' END");
    KoneksiDB.exec(QStringLiteral("INSERT INTO AkunKas (Kode, Nama, Saldo) "
                                  "WITH RECURSIVE k(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM k WHERE x < 6) "
                                  "SELECT 'KAS' || x, 'Kas ' || x, '1000000000' FROM k"));
    if (bukuPendek()) {
        // Every column holds a short text; the contact of row x is x % 500.
        const QString kontak = QStringLiteral(
            "'KON' || printf('%07d', x % 500), 'Toko ' || (x % 500), 'Jl. A ' || (x % 500), '0812' || (x % 500)");
        const QString kas = QStringLiteral("'KAS' || (x % 7), 'Kas ' || (x % 7), '1000000'");
        KoneksiDB.exec(urutan + QStringLiteral(
            "INSERT INTO AkunKontak (Kode, Nama, Telpon, Alamat, Kategori, SaldoPiutang, SaldoHutang, Whatsapp) "
            "SELECT 'KON' || printf('%07d', %1), 'Toko ' || %1, '0812' || (%1 % 10000), 'Jl. A ' || (%1 % 500), "
            "CASE %1 % 3 WHEN 0 THEN 'Pelanggan' WHEN 1 THEN 'Supplier' ELSE 'Karyawan' END, "
            "%1 * 10, '0', '62' || (%1 % 10000) FROM n").arg(acak));
        KoneksiDB.exec(urutan + QStringLiteral(
            "INSERT INTO PenerimaanKas (AkunKontakKode, AkunKontakNama, AkunKontakAlamat, AkunKontakTelpon, "
            "AkunKontakKategori, AkunKasKode, AkunKasNama, AkunKasSaldo, Faktur, Tanggal, Keterangan, Jumlah, "
            "Operator) "
            "SELECT %4, 'Pelanggan', %5, 'PEN-20260301' || printf('%07d', %1), %2, 'Setoran ' || x, "
            "(x % 977) * 1000 + 500, %3 FROM n").arg(acak, tanggal, op, kontak, kas));
        KoneksiDB.exec(urutan + QStringLiteral(
            "INSERT INTO Hutang (AkunKontakKode, AkunKontakNama, AkunKontakAlamat, AkunKontakTelpon, "
            "AkunKontakSaldoHutang, AkunKasKode, AkunKasNama, AkunKasSaldo, Faktur, Tanggal, Keterangan, Jumlah, "
            "Dibayar, Sisa, Status, Operator) "
            "SELECT %4, '0', %5, 'HUT-20260301' || printf('%07d', %1), %2, 'Beli ' || x, "
            "(x % 977) * 1000 + 500, CASE x % 4 WHEN 0 THEN (x % 977) * 1000 + 500 ELSE 0 END, "
            "CASE x % 4 WHEN 0 THEN 0 ELSE (x % 977) * 1000 + 500 END, "
            "CASE x % 4 WHEN 0 THEN 'Lunas' ELSE 'Belum Lunas' END, %3 FROM n").arg(acak, tanggal, op, kontak, kas));
        KoneksiDB.exec(urutan + QStringLiteral(
            "INSERT INTO BayarHutang (AkunKontakKode, AkunKontakNama, AkunKontakSaldoHutang, HutangFaktur, "
            "HutangJumlah, HutangDibayar, HutangSisa, AkunKasKode, AkunKasNama, AkunKasSaldo, Faktur, Tanggal, "
            "Keterangan, Jumlah) "
            "SELECT 'KON' || printf('%07d', x % 500), 'Toko ' || (x % 500), '0', "
            "'HUT-20260301' || printf('%07d', %1), (x % 977) * 1000 + 500, (x % 977) * 10, "
            "(x % 977) * 990 + 500, %3, 'BAY-20260301' || printf('%07d', %1), %2, 'Bayar ' || x, "
            "(x % 977) * 10 FROM n").arg(acak, tanggal, kas));
        KoneksiDB.exec(urutan + QStringLiteral(
            "INSERT INTO MutasiKas (AkunKasAsalKode, AkunKasAsalNama, AkunKasAsalSaldo, AkunKasTujuanKode, "
            "AkunKasTujuanNama, AkunKasTujuanSaldo, Faktur, Tanggal, Keterangan, Jumlah, Operator) "
            "SELECT %4, 'KAS' || ((x + 1) % 7), 'Kas ' || ((x + 1) % 7), '1000000', "
            "'MUT-20260301' || printf('%07d', %1), %2, 'Pindah ' || x, (x % 977) * 1000, %3 FROM n")
            .arg(acak, tanggal, op, kas));
        KoneksiDB.exec(urutan + QStringLiteral(
            "INSERT INTO CashFlow (Faktur, Tanggal, Keterangan, KasMasuk, KasKeluar, PihakKode, PihakNama, Kategori, "
            "AkunKasKode, AkunKasNama, Arah, Operator) "
            "SELECT 'CAS-20260301' || printf('%07d', %1), %2, 'Jurnal ' || x, "
            "CASE x % 2 WHEN 0 THEN (x % 977) * 1000 ELSE 0 END, CASE x % 2 WHEN 1 THEN (x % 977) * 1000 ELSE 0 END, "
            "'KON' || printf('%07d', x % 500), 'Toko ' || (x % 500), "
            "CASE x % 4 WHEN 0 THEN 'Penerimaan Kas' WHEN 1 THEN 'Pengeluaran Kas' WHEN 2 THEN 'Listrik' "
            "ELSE 'MutasiKas' END, 'KAS' || (x % 7), 'Kas ' || (x % 7), "
            "CASE x % 2 WHEN 0 THEN 'KasMasuk' ELSE 'KasKeluar' END, %3 FROM n").arg(acak, tanggal, op));
    } else {
        KoneksiDB.exec(urutan + QStringLiteral(
            "INSERT INTO AkunKontak (Kode, Nama, Telpon, Alamat, Kategori, SaldoPiutang, SaldoHutang, Whatsapp) "
            "SELECT 'KON' || printf('%07d', %1), 'Kontak Nomor ' || %1, '08' || (%1 * 13 % 99999989), "
            "'Jl. Merdeka No. ' || (%1 % 500) || ', Surabaya', "
            "CASE %1 % 3 WHEN 0 THEN 'Pelanggan' WHEN 1 THEN 'Supplier' ELSE 'Karyawan' END, "
            "%1 * 1000, '0', '628' || %1 FROM n").arg(acak));
        KoneksiDB.exec(urutan + QStringLiteral(
            "INSERT INTO PenerimaanKas (AkunKontakKode, AkunKontakNama, AkunKasKode, AkunKasNama, AkunKasSaldo, "
            "Faktur, Tanggal, Keterangan, Jumlah, Operator) "
            "SELECT 'KON' || printf('%07d', x % 500), 'Kontak Nomor ' || (x % 500), 'KAS' || (x % 7), 'Kas ' || (x % 7), "
            "'1000000', 'PEN-20260301' || printf('%07d', %1), %2, 'Setoran penjualan nomor ' || x, "
            "(x % 977) * 1000 + 500, %3 FROM n").arg(acak, tanggal, op));
        KoneksiDB.exec(urutan + QStringLiteral(
            "INSERT INTO Hutang (AkunKontakKode, AkunKontakNama, AkunKasKode, AkunKasNama, Faktur, Tanggal, "
            "Keterangan, Jumlah, Dibayar, Sisa, Status, Operator) "
            "SELECT 'KON' || printf('%07d', x % 500), 'Kontak Nomor ' || (x % 500), 'KAS' || (x % 7), 'Kas ' || (x % 7), "
            "'HUT-20260301' || printf('%07d', %1), %2, 'Pembelian barang nomor ' || x, "
            "(x % 977) * 1000 + 500, CASE x % 4 WHEN 0 THEN (x % 977) * 1000 + 500 ELSE 0 END, "
            "CASE x % 4 WHEN 0 THEN 0 ELSE (x % 977) * 1000 + 500 END, "
            "CASE x % 4 WHEN 0 THEN 'Lunas' ELSE 'Belum Lunas' END, %3 FROM n").arg(acak, tanggal, op));
        KoneksiDB.exec(urutan + QStringLiteral(
            "INSERT INTO BayarHutang (AkunKontakKode, AkunKontakNama, HutangFaktur, AkunKasKode, AkunKasNama, Faktur, "
            "Tanggal, Keterangan, Jumlah) "
            "SELECT 'KON' || printf('%07d', x % 500), 'Kontak Nomor ' || (x % 500), "
            "'HUT-20260301' || printf('%07d', %1), 'KAS' || (x % 7), 'Kas ' || (x % 7), "
            "'BAY-20260301' || printf('%07d', %1), %2, 'Bayar nomor ' || x, (x % 977) * 10 FROM n").arg(acak, tanggal));
        KoneksiDB.exec(urutan + QStringLiteral(
            "INSERT INTO MutasiKas (AkunKasAsalKode, AkunKasAsalNama, AkunKasTujuanKode, AkunKasTujuanNama, Faktur, "
            "Tanggal, Keterangan, Jumlah, Operator) "
            "SELECT 'KAS' || (x % 7), 'Kas ' || (x % 7), 'KAS' || ((x + 1) % 7), 'Kas ' || ((x + 1) % 7), "
            "'MUT-20260301' || printf('%07d', %1), %2, 'Pindah kas nomor ' || x, (x % 977) * 1000, %3 FROM n")
            .arg(acak, tanggal, op));
        KoneksiDB.exec(urutan + QStringLiteral(
            "INSERT INTO CashFlow (Faktur, Tanggal, Keterangan, KasMasuk, KasKeluar, PihakKode, PihakNama, Kategori, "
            "AkunKasKode, AkunKasNama, Arah, Operator) "
            "SELECT 'CAS-20260301' || printf('%07d', %1), %2, 'Jurnal nomor ' || x, "
            "CASE x % 2 WHEN 0 THEN (x % 977) * 1000 ELSE 0 END, CASE x % 2 WHEN 1 THEN (x % 977) * 1000 ELSE 0 END, "
            "'KON' || printf('%07d', x % 500), 'Kontak Nomor ' || (x % 500), "
            "CASE x % 4 WHEN 0 THEN 'Penerimaan Kas' WHEN 1 THEN 'Pengeluaran Kas' WHEN 2 THEN 'Listrik' "
            "ELSE 'MutasiKas' END, 'KAS' || (x % 7), 'Kas ' || (x % 7), "
            "CASE x % 2 WHEN 0 THEN 'KasMasuk' ELSE 'KasKeluar' END, %3 FROM n").arg(acak, tanggal, op));
    }
    KoneksiDB.exec(QStringLiteral("INSERT INTO Pengaturan (Kode, Nilai01) VALUES ('BukuBench', ?)"),
                   {QString::number(n)});
    t.commit();
    KoneksiDB.execScript(QStringLiteral("PRAGMA cache_size = -32000"));
}

// Opens the book of size n as KoneksiDB (named in database.ini), making it
// first when it is not there or not whole. Answers its path.
inline QString bukaBukuBench(int n)
{
    static QHash<int, QString> dibuka;
    if (dibuka.contains(n) && KoneksiDB.isOpen() && KoneksiDB.path() == dibuka.value(n))
        return dibuka.value(n);
    const QString simpan = QString::fromLocal8Bit(qgetenv("TULMIRA_BENCH_BOOKS"));
    const QString nama = QString::fromLatin1(bukuPendek() ? "buku-pendek-v1-%1.accdb" : "buku-v1-%1.accdb").arg(n);
    const bool disimpan = !simpan.isEmpty() && n >= 1000000;
    const QString path = disimpan ? QDir(simpan).filePath(nama) : QDir(folderBench().path()).filePath(nama);
    if (QFile::exists(path)) {
        try {
            KoneksiDB = db::Connection::open(path, KataSandiDatabase(2));
            if (KoneksiDB.scalar(QStringLiteral("SELECT Nilai01 FROM Pengaturan WHERE Kode = 'BukuBench'")).toInt() != n)
                throw db::Error(QStringLiteral("not whole"));
        } catch (const db::Error&) {
            KoneksiDB = db::Connection();
            QFile::remove(path);
        }
    }
    if (!QFile::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QString sementara = path + QStringLiteral(".baru");
        QFile::remove(sementara);
        fprintf(stderr, "making the book of %d rows per table ...\n", n);
        KoneksiDB = db::Connection::create(sementara, KataSandiDatabase(2));
        LokasiDB = sementara;
        if (!RepairTable())
            qFatal("repairing the benchmark book failed");
        isiBukuBench(n);
        KoneksiDB = db::Connection();
        if (!QFile::rename(sementara, path))
            qFatal("the benchmark book could not be kept");
        KoneksiDB = db::Connection::open(path, KataSandiDatabase(2));
    }
    LokasiDB = path;
    SimpanLokasiDatabase();
    dibuka.insert(n, path);
    return path;
}

// Times the bare work and the program's work alternately, each iteration
// both (in turns first, so neither always finds the caches warm). The work
// is `kerja` (the program's call, returned) and then `tampil` (the events
// that lay out and paint what it changed), timed apart. Reports the medians
// of bare_ms, work_ms (the call) and shown_ms (call and paint), and the
// medians of each pair's ratio of work to bare (ratio, ratio_shown), each
// with its range over the pairs (_min, _max); the benchmark's time is the
// shown one. `siapkan` runs before each half of a
// pair, untimed. Register with UseManualTime().
inline void ukurBerpasangan(benchmark::State& state, const std::function<void()>& bare,
                            const std::function<void()>& kerja, const std::function<void()>& tampil = {},
                            const std::function<void()>& siapkan = {})
{
    using Jam = std::chrono::steady_clock;
    const auto waktu = [](const std::function<void()>& f) {
        if (!f)
            return 0.0;
        const auto t0 = Jam::now();
        f();
        return std::chrono::duration<double>(Jam::now() - t0).count();
    };
    // This thread's processor time per half: what the client itself spends,
    // apart from waiting on a server.
    const auto cpu = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    };
    std::vector<double> b, k, kt, cb, ck;
    bool bareDulu = true;
    for (auto _ : state) {
        double tb = 0, tk = 0, tt = 0;
        for (int separuh = 0; separuh < 2; ++separuh) {
            // Each half starts from the same state, with nothing the other
            // half left to the lists' helper thread still running.
            if (siapkan)
                siapkan();
            platform::BufferMemory::settle();
            const double c0 = cpu();
            if ((separuh == 0) == bareDulu) {
                tb = waktu(bare);
                cb.push_back(cpu() - c0);
            } else {
                tk = waktu(kerja);
                ck.push_back(cpu() - c0);
                tt = waktu(tampil);
            }
        }
        bareDulu = !bareDulu;
        b.push_back(tb);
        k.push_back(tk);
        kt.push_back(tk + tt);
        state.SetIterationTime(tk + tt);
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };
    // Each pair's own ratio, then their median: a pair runs back to back, so
    // a burst of load on the shared machine touches both of its halves.
    std::vector<double> r, rt;
    for (size_t i = 0; i < b.size(); ++i) {
        r.push_back(b[i] > 0 ? k[i] / b[i] : 0);
        rt.push_back(b[i] > 0 ? kt[i] / b[i] : 0);
    }
    // The median, and the range over the pairs as name_min and name_max.
    const auto catat = [&](const std::string& nama, const std::vector<double>& v, double skala) {
        state.counters[nama] = median(v) * skala;
        if (v.empty())
            return;
        state.counters[nama + "_min"] = *std::min_element(v.begin(), v.end()) * skala;
        state.counters[nama + "_max"] = *std::max_element(v.begin(), v.end()) * skala;
    };
    catat("bare_ms", b, 1e3);
    catat("work_ms", k, 1e3);
    catat("ratio", r, 1);
    state.counters["bare_cpu_ms"] = median(cb) * 1e3;
    state.counters["work_cpu_ms"] = median(ck) * 1e3;
    if (tampil) {
        catat("shown_ms", kt, 1e3);
        catat("ratio_shown", rt, 1);
    }
}

// Pairs per size: enough to pair well, few enough for a million rows.
// TULMIRA_BENCH_PAIRS sets it for every size, where a machine's noise
// needs more pairs than the time their size takes allows by default.
inline int pasanganUntuk(int n)
{
    if (const int diminta = qEnvironmentVariableIntValue("TULMIRA_BENCH_PAIRS"); diminta > 0)
        return diminta;
    return n >= 1000000 ? 5 : n >= 100000 ? 11 : 25;
}

// Steps a statement as the bare work does: bound, every column of every row
// read as text, nothing kept.
inline qint64 langkahBare(const QString& sql, const QList<QByteArray>& nilai = {})
{
    sqlite3_stmt* st = nullptr;
    const QByteArray teks = sql.toUtf8();
    sqlite3_prepare_v2(KoneksiDB.raw(), teks.constData(), -1, &st, nullptr);
    for (int i = 0; i < nilai.size(); ++i)
        sqlite3_bind_text(st, i + 1, nilai[i].constData(), int(nilai[i].size()), SQLITE_TRANSIENT);
    qint64 rows = 0;
    size_t bytes = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            const unsigned char* t = sqlite3_column_text(st, c);
            bytes += t ? size_t(sqlite3_column_bytes(st, c)) : 0;
        }
        ++rows;
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(bytes);
    return rows;
}

// A receipt of 125,000 into cash account KAS0 from contact KON0000001, numbered
// `faktur`, as its dialog hands it to the save.
inline QVariantMap barisPenerimaanBench(const QString& faktur)
{
    return {{QStringLiteral("Faktur"), faktur},
            {QStringLiteral("Tanggal"), platform::today()},
            {QStringLiteral("Keterangan"), QStringLiteral("Setoran")},
            {QStringLiteral("Jumlah"), QStringLiteral("125000")},
            {QStringLiteral("AkunKontakKode"), QStringLiteral("KON0000001")},
            {QStringLiteral("AkunKontakNama"), QStringLiteral("Kontak Nomor 1")},
            {QStringLiteral("AkunKasKode"), QStringLiteral("KAS0")},
            {QStringLiteral("AkunKasNama"), QStringLiteral("Kas 0")}};
}

// A journal entry of 125,000 into cash account KAS0 from contact P1,
// numbered `faktur`, as its dialog hands it to the save.
inline QVariantMap barisJurnalBench(const QString& faktur)
{
    return {{QStringLiteral("Faktur"), faktur},
            {QStringLiteral("Tanggal"), platform::today()},
            {QStringLiteral("Keterangan"), QStringLiteral("Koreksi")},
            {QStringLiteral("KasMasuk"), QStringLiteral("125000")},
            {QStringLiteral("KasKeluar"), QStringLiteral("0")},
            {QStringLiteral("PihakKode"), QStringLiteral("P1")},
            {QStringLiteral("Kategori"), QStringLiteral("Lain")},
            {QStringLiteral("AkunKasKode"), QStringLiteral("KAS0")},
            {QStringLiteral("Arah"), QStringLiteral("KasMasuk")}};
}

inline int jalankanBenchmark(int argc, char** argv, const std::function<void()>& siapkan = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setProgramFolderForTesting(folderBench().path());
    platform::setNowForTesting(saatBench());
    // The modules stand in the registry as in the program: a save's checks
    // walk the registered modules.
    DaftarSemuaModul();
    if (siapkan)
        siapkan();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
