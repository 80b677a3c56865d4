// The books on a PostgreSQL server reached over its local socket: a receipt
// save, a manual journal entry, the big lists of every row of the book
// (opened, refreshed, searched, filtered; the receipts list's rows also read
// alone) and the copy of a whole book from its file, each
// paired with the same work done with bare libpq (prepared statements, every
// value read as text, nothing kept; the copy as one COPY FROM STDIN per
// table of rows read and escaped beforehand). The books are the file
// benchmarks' books, copied to the server once per run as the tool copies a
// book (the server's statistics of the rows with them, nothing more); that
// copy's time is printed too. TULMIRA_BENCH_PLAN=1 prints the server's plan
// of each list's statement timed; TULMIRA_BENCH_BARE=rows has the lists'
// bare halves take their rows one by one as they come, as the program's
// list reader does, instead of each answer whole.
//
// TULMIRA_BENCH_PG names the server (a URI of its maintenance database;
// scripts/bench.sh starts a throwaway server and sets it). Without it every
// benchmark here is skipped and says why.
#include "BukuServerBench.h"
#include "SemuaDaftar.h"
#include "core/SalinBuku.h"
#include "core/Skema.h"
#include "core/Tanggal.h"
#include "transactions/cashflow/ModulCashFlow.h"
#include "platform/ListReader.h"
#include "platform/ui/StripedList.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/receipts/ModulPenerimaanKas.h"

#include <libpq-fe.h>

#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The book of size n on the server (see bukaBukuDiServer). Answers its address.
QString bukuServer(int n) { return bukaBukuDiServer(n, QStringLiteral("bench_buku")); }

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
    Hasil jalan(const std::vector<QByteArray>& nilai) const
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

    // The same, its rows taken one by one as the server sends them
    // (libpq's single-row mode), each handed to `tiap`.
    void jalanPerBaris(const std::vector<QByteArray>& nilai, const std::function<void(const PGresult*)>& tiap) const
    {
        std::vector<const char*> v;
        for (const QByteArray& n : nilai)
            v.push_back(n.constData());
        if (!PQsendQueryPrepared(c_, nama_, int(v.size()), v.data(), nullptr, nullptr, 0) ||
            !PQsetSingleRowMode(c_))
            qFatal("bare statement not sent: %s", PQerrorMessage(c_));
        while (PGresult* r = PQgetResult(c_)) {
            const Hasil h(r, &PQclear);
            const ExecStatusType s = PQresultStatus(r);
            if (s != PGRES_SINGLE_TUPLE && s != PGRES_TUPLES_OK)
                qFatal("bare statement failed: %s", PQerrorMessage(c_));
            tiap(r);
        }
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

// A save by the program against the same rows written with bare libpq, in
// one transaction that takes the writers' lock first, as every writer on the
// server does. `bareSiap` prepares the bare statements on the bare
// connection and answers what the bare half runs between the lock and the
// COMMIT; `simpan` is the program's save. Both are given their pair's number.
void bangkuSimpanBerpasangan(benchmark::State& state, int n,
                             const std::function<std::function<void(int)>(PGconn*)>& bareSiap,
                             const std::function<void(int)>& simpan)
{
    if (!adaServer(state))
        return;
    bukuServer(n);
    hapusBarisBench();
    Pg bare = sambung(LokasiDB);
    const Siap kunci(bare.get(), "kunci", "SELECT pg_advisory_xact_lock(7135420918)");
    const std::function<void(int)> tulisBare = bareSiap(bare.get());
    int i = 0, j = 0;
    ukurBerpasangan(
        state,
        [&] {
            perintah(bare.get(), "BEGIN");
            kunci.jalan({});
            tulisBare(++j);
            perintah(bare.get(), "COMMIT");
        },
        [&] { simpan(++i); });
    hapusBarisBench();
}

// A receipt: its contact looked up, the balance read and written back, the
// receipt's row, its journal row.
void bangkuSimpan(benchmark::State& state, int n)
{
    bangkuSimpanBerpasangan(
        state, n,
        [](PGconn* c) {
            const Siap kontak(c, "kontak", "SELECT Kode FROM AkunKontak WHERE Kode = $1 LIMIT 1");
            const Siap baca(c, "baca", "SELECT Saldo FROM AkunKas WHERE Kode = $1 LIMIT 1");
            const Siap saldo(c, "saldo", "UPDATE AkunKas SET Saldo = $1 WHERE Kode = $2");
            const Siap baris(c, "baris",
                             "INSERT INTO PenerimaanKas (AkunKontakKode, AkunKontakNama, AkunKasKode, AkunKasNama, "
                             "AkunKasSaldo, Faktur, Tanggal, Keterangan, Jumlah, Operator) "
                             "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)");
            const Siap jurnal(c, "jurnal",
                              "INSERT INTO CashFlow (Faktur, Tanggal, Keterangan, KasMasuk, PihakKode, PihakNama, "
                              "Kategori, AkunKasKode, AkunKasNama, Arah, Operator) "
                              "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)");
            return [=](int j) {
                const QByteArray f = (kAwal + QStringLiteral("bare-p") + QString::number(j)).toUtf8();
                kontak.jalan({"KON0000001"});
                const Hasil lama = baca.jalan({"KAS0"});
                const QByteArray sebelum(PQgetvalue(lama.get(), 0, 0));
                saldo.jalan({QByteArray::number(sebelum.toDouble() + 125000, 'g', 17), "KAS0"});
                baris.jalan({"KON0000001", "Kontak Nomor 1", "KAS0", "Kas 0", sebelum, f, "2026-03-31 00:00:00",
                             "Setoran", "125000", ""});
                jurnal.jalan({f, "2026-03-31 00:00:00", "Setoran", "125000", "KON0000001", "Kontak Nomor 1",
                              "Penerimaan Kas", "KAS0", "Kas 0", "KasMasuk", ""});
            };
        },
        [](int i) {
            QVariantMap isi = barisPenerimaanBench(kAwal + QStringLiteral("P") + QString::number(i));
            isi.insert(QStringLiteral("AkunKontakKode"), QStringLiteral("KON0000001"));
            isi.insert(QStringLiteral("AkunKontakNama"), QStringLiteral("Kontak Nomor 1"));
            const HasilSimpan h = SimpanBaru(ModulPenerimaanKas(), isi);
            if (!h.berhasil)
                qFatal("save refused: %s", qPrintable(h.pesan));
        });
}

// A manual journal entry: its one row.
void bangkuSimpanJurnal(benchmark::State& state, int n)
{
    bangkuSimpanBerpasangan(
        state, n,
        [](PGconn* c) {
            const Siap jurnal(
                c, "jurnal",
                "INSERT INTO CashFlow (Faktur, Tanggal, Keterangan, KasMasuk, KasKeluar, PihakKode, "
                "Kategori, AkunKasKode, Arah, Operator) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)");
            return [=](int j) {
                const QByteArray f = (kAwal + QStringLiteral("bare-j") + QString::number(j)).toUtf8();
                jurnal.jalan(
                    {f, "2026-03-31 00:00:00", "Koreksi", "125000", "0", "P1", "Lain", "KAS0", "KasMasuk", ""});
            };
        },
        [](int i) {
            const QVariantMap isi = barisJurnalBench(kAwal + QStringLiteral("J") + QString::number(i));
            const HasilSimpan h = SimpanBaru(ModulCashFlow(), isi);
            if (!h.berhasil)
                qFatal("save refused: %s", qPrintable(h.pesan));
        });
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

// The values a transaction list binds for its date range.
QVariantList nilaiTanggal(const LayarTransaksi* l)
{
    QVariantList nilai;
    KoneksiDB.daysWithin(QStringLiteral("Tanggal"), l->TxtTanggal1->date(), l->TxtTanggal2->date(), nilai);
    return nilai;
}

// The server's processors of a list's case, moved on pair by pair. On a
// shared machine one processor can read memory half as fast again as
// another, for minutes, and a server process stays where it started: a
// case whose bare process drew a quick one and its list reader a slow one
// (or the other way round) was off by that much in every pair. Each pair
// puts the bare half's process on one processor, the next one over the
// server's set every two pairs, with the program's process that runs the
// statement timed: the list reader's, or the window's own connection's
// when the first rows' walk is timed or read the whole list (a narrow
// filter's). The program's other process goes on the one after it, and
// this program's own thread on the one after that for both halves. Here
// processors differ by twice in speed (four of eight ran a loop in 0.16 s
// that the others ran in 0.075 s): a narrow filter's walk on another
// processor than its bare statement, or this thread moved between the
// halves, measured that difference. Needs the right to move the server's
// processes (root, or the server's own user); without it the processes
// stay where they are, as before. The processes are
// looked up on a connection of the rotation's own: a server process that
// ran the look-up keeps a heap the next statements fit in, where a fresh
// one grows its heap at each statement and gives it back after (a
// few-hit search of the payables: 47 new pages a search and 2.1 ms, 0
// pages and 1.4 ms after the look-up). Asked on the bare connection, it
// made the bare half quicker than any fresh connection, the list
// reader's among them.
class IntiBergilir {
public:
    // `bare`: the bare half's connection; `denganJendela`: whether its
    // process shares the window connection's processor (else the list
    // reader's).
    IntiBergilir(PGconn* bare, bool denganJendela)
        : lihat_(sambung(LokasiDB)), bare_(PQbackendPID(bare)), denganJendela_(denganJendela)
    {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(PQbackendPID(lihat_.get()), sizeof set, &set) == 0) {
            for (int i = 0; i < CPU_SETSIZE; ++i) {
                if (CPU_ISSET(i, &set))
                    inti_.push_back(i);
            }
        }
        CPU_ZERO(&semula_);
        sched_getaffinity(0, sizeof semula_, &semula_);
    }
    // This thread runs where it may again, for what comes between cases.
    ~IntiBergilir() { sched_setaffinity(0, sizeof semula_, &semula_); }
    IntiBergilir(const IntiBergilir&) = delete;
    IntiBergilir& operator=(const IntiBergilir&) = delete;

    // Before each half: at a pair's first, the pair's processors.
    void sebelumSeparuh()
    {
        const size_t separuh = separuh_++;
        if (separuh % 2 != 0 || inti_.size() < 2)
            return;
        const int utama = KoneksiDB.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        // Two pairs (four halves) on each processor: the halves take turns
        // going first from pair to pair, so each processor sees both orders.
        const size_t giliran = separuh / 4;
        const int a = inti_[giliran % inti_.size()], b = inti_[(giliran + 1) % inti_.size()];
        cpu_set_t sendiri;
        CPU_ZERO(&sendiri);
        CPU_SET(inti_[(giliran + 2) % inti_.size()], &sendiri);
        sched_setaffinity(0, sizeof sendiri, &sendiri);
        const Hasil r = perintah(lihat_.get(), "SELECT pid FROM pg_stat_activity WHERE datname = current_database()");
        for (int i = 0; i < PQntuples(r.get()); ++i) {
            const int pid = std::atoi(PQgetvalue(r.get(), i, 0));
            cpu_set_t set;
            CPU_ZERO(&set);
            // With the bare half's: the program's process that runs the
            // statement timed.
            const bool diukur = denganJendela_ ? pid == utama : pid != utama;
            CPU_SET(pid == bare_ || diukur ? a : b, &set);
            sched_setaffinity(pid, sizeof set, &set);
        }
    }

private:
    Pg lihat_;
    const int bare_;
    const bool denganJendela_;
    cpu_set_t semula_;
    std::vector<int> inti_;
    size_t separuh_ = 0;
};

// What a person does to a list: opens it, refreshes it, searches it for a
// text few rows hold, or changes one of its filters.
enum class Kerja { Buka, Refresh, Cari, CariBanyak, Filter };

// A list showing every row of the book, opened (made, shown, filled, laid
// out and painted), refreshed, searched or filtered, against its own
// statement run with bare libpq, every value of every row read. `utuh`: to
// the whole list, against the whole statement; else to the first rows
// painted, against the statement that reads them.
void bangkuDaftar(benchmark::State& state, const Daftar& d, int n, Kerja kerja, bool utuh)
{
    if (!adaServer(state))
        return;
    bukuServer(n);
    std::unique_ptr<LayarDaftar> l(bukaLayar(d));
    tungguUtuh(l.get());
    QCoreApplication::processEvents();
    if (l->LV1->rowCount() != n) {
        state.SkipWithError("the list does not show every row");
        return;
    }
    // The list's date range, as it binds it.
    std::vector<QByteArray> nilai;
    if (d.bertanggal) {
        for (const QVariant& v : nilaiTanggal(static_cast<LayarTransaksi*>(l.get())))
            nilai.push_back(v.toString().toUtf8());
    }
    std::function<void()> siapkan = [&] { tungguUtuh(l.get()); };
    std::function<void()> langkah = [&] { l->IsiLV1(); };
    switch (kerja) {
        case Kerja::Buka:
            siapkan = [&] { tutupLayar(l); };
            langkah = [&] { l.reset(bukaLayar(d)); };
            break;
        case Kerja::Refresh:
            break;
        case Kerja::Cari:
        case Kerja::CariBanyak: {
            // Many hits: the few-hit text without its last digits, which a
            // tenth of the rows or more hold.
            const QString teks = kerja == Kerja::Cari ? d.cari() : d.cari().chopped(3);
            nilai = {teks.toUtf8()};
            siapkan = [&, teks] {
                tungguUtuh(l.get());
                l->IsiLV1();
                tungguUtuh(l.get());
                l->TxtCari->setText(teks);
            };
            langkah = [&] { l->Pencarian(); };
            break;
        }
        case Kerja::Filter: {
            QComboBox* c = d.combo(l.get());
            nilai.push_back(d.nilaiFilter.toUtf8());
            siapkan = [&, c] {
                tungguUtuh(l.get());
                c->setEditText(QStringLiteral("SEMUA"));
                l->IsiLV1();
                tungguUtuh(l.get());
                c->setEditText(d.nilaiFilter);
            };
            langkah = [c] { Q_EMIT c->activated(0); };
            break;
        }
    }
    // Each case reads on a fresh server process, as its bare half does (its
    // own connection below): a process's speed on this server's machine
    // depends on where it runs, and the reader's would otherwise be one
    // draw for every case.
    platform::ListReader::closeConnection();
    // Once untimed: the statements the list runs are the bare work's.
    siapkan();
    if (!l)
        l.reset(bukaLayar(d));
    else
        langkah();
    tungguUtuh(l.get());
    // A list that sent no walk (the same one was given up the last time)
    // read its first rows with the whole list.
    const QString awal = l->sqlBarisAwal().isEmpty() ? l->sqlTerakhir() : l->sqlBarisAwal();
    const QString diukur = utuh ? l->sqlTerakhir() : awal;
    const QByteArray sql = bernomor(diukur);
    const int harap = utuh ? l->LV1->rowCount() : -1;
    Pg bare = sambung(LokasiDB);
    const Siap daftar(bare.get(), "daftar", sql.constData());
    // TULMIRA_BENCH_PLAN=1: the server's plan of the statement timed, as it
    // stands when the list is first read.
    if (qEnvironmentVariable("TULMIRA_BENCH_PLAN") == QLatin1String("1")) {
        std::vector<const char*> v;
        for (const QByteArray& w : nilai)
            v.push_back(w.constData());
        const Hasil r(PQexecParams(bare.get(), ("EXPLAIN " + sql).constData(), int(v.size()), nullptr, v.data(),
                                   nullptr, nullptr, 0),
                      &PQclear);
        static const char* const kata[] = {"open", "refresh", "search", "search for many", "filter"};
        fprintf(stderr, "%s %s %s/%d:\n  %s\n", d.nama, kata[int(kerja)], utuh ? "whole" : "first rows", n,
                sql.constData());
        for (int b = 0; b < PQntuples(r.get()); ++b)
            fprintf(stderr, "    %s\n", PQgetvalue(r.get(), b, 0));
    }
    // TULMIRA_BENCH_BARE=rows: the bare half takes the rows one by one as
    // they come, as the list reader does, instead of its whole answer at once.
    const bool perBaris = qEnvironmentVariable("TULMIRA_BENCH_BARE") == QLatin1String("rows");
    // Whether the statement timed is the walk's, which the window's own
    // connection runs (else the list reader runs it).
    IntiBergilir inti(bare.get(), diukur == l->sqlBarisAwal());
    const std::function<void()> siapkanSeparuh = [&] {
        siapkan();
        inti.sebelumSeparuh();
    };
    ukurBerpasangan(
        state,
        [&] {
            size_t bytes = 0;
            int baris = 0;
            const auto baca = [&](const PGresult* r) {
                const int n = PQntuples(r), kolom = PQnfields(r);
                for (int b = 0; b < n; ++b) {
                    for (int k = 0; k < kolom; ++k)
                        bytes += PQgetisnull(r, b, k) ? 0 : size_t(PQgetlength(r, b, k));
                }
                baris += n;
            };
            if (perBaris) {
                daftar.jalanPerBaris(nilai, baca);
            } else {
                const Hasil r = daftar.jalan(nilai);
                baca(r.get());
            }
            benchmark::DoNotOptimize(bytes);
            if (harap >= 0 && baris != harap)
                qFatal("the bare statement read %d rows, not %d", baris, harap);
        },
        [&] {
            langkah();
            if (utuh)
                tungguUtuh(l.get());
        },
        [] { QCoreApplication::processEvents(); }, siapkanSeparuh);
    if (!l)
        l.reset(bukaLayar(d));
    tungguUtuh(l.get());
    state.counters["rows"] = l->LV1->rowCount();
}

// The receipts list's read alone, as the list fills its rows: its statement
// through Connection::forEachRaw, every row into a fresh ListRows (reserved
// as the list reserves it, from its last fill) numbered, its date column as
// the short date, against the same statement run with bare libpq, every value
// of every row read. No widget is involved: the list fills its rows from a
// background thread, so this is the wait a person sees before the rows come.
void bangkuBaca(benchmark::State& state, int n)
{
    if (!adaServer(state))
        return;
    bukuServer(n);
    std::unique_ptr<LayarTransaksi> l(static_cast<LayarTransaksi*>(bukaLayar(daftarBernama("Receipts"))));
    QCoreApplication::processEvents();
    const QString sqlProgram = strSQL;
    const QVariantList nilai = nilaiTanggal(l.get());
    const AturanDaftar aturan = l->aturan();
    const int selTanggal = aturan.kolomTanggal.isEmpty() ? -1 : int(aturan.kolom.indexOf(aturan.kolomTanggal)) + 1;
    l.reset();
    if (selTanggal <= 0) {
        state.SkipWithError("the receipts list shows no date column");
        return;
    }
    const QByteArray sql = bernomor(sqlProgram);
    const QByteArray dari = nilai[0].toString().toUtf8(), sampai = nilai[1].toString().toUtf8();
    Pg bare = sambung(LokasiDB);
    const Siap daftar(bare.get(), "daftar", sql.constData());
    const bool denganJam = aturan.tanggalDenganJam;
    const auto isi = [&](platform::ListRows& ke) {
        int nomor = 0;
        KoneksiDB.forEachRaw(sqlProgram, nilai, [&](const db::RawRow& r) {
            char tanggal[24];
            ke.beginRow();
            ke.addNumber(++nomor);
            for (int i = 0; i < r.count(); ++i)
                ke.addCell(i + 1 == selTanggal ? TanggalDaftarUtf8(r.text(i), tanggal, denganJam) : r.text(i));
            ke.endRow();
        });
    };
    platform::ListRows::Room ruang;
    {
        platform::ListRows pertama;
        isi(pertama);
        ruang = pertama.room();
        if (pertama.rowCount() != n) {
            state.SkipWithError("the read does not give every row");
            return;
        }
    }
    std::unique_ptr<platform::ListRows> baris;
    ukurBerpasangan(
        state,
        [&] {
            const Hasil r = daftar.jalan({dari, sampai});
            size_t bytes = 0;
            const int jumlah = PQntuples(r.get()), kolom = PQnfields(r.get());
            for (int b = 0; b < jumlah; ++b) {
                for (int k = 0; k < kolom; ++k)
                    bytes += PQgetisnull(r.get(), b, k) ? 0 : size_t(PQgetlength(r.get(), b, k));
            }
            benchmark::DoNotOptimize(bytes);
            if (jumlah != n)
                qFatal("the bare statement read %d rows, not %d", jumlah, n);
        },
        [&] {
            baris = std::make_unique<platform::ListRows>();
            baris->reserve(ruang);
            isi(*baris);
        },
        {}, [&] { baris.reset(); });
    state.counters["rows"] = baris ? baris->rowCount() : 0;
}

// COPY's text format of one value (not null): the four characters that
// would end a column or a row early escaped.
void tambahNilaiCopy(QByteArray& ke, const unsigned char* teks, int panjang)
{
    for (int i = 0; i < panjang; ++i) {
        const char c = char(teks[i]);
        switch (c) {
            case '\\':
                ke += "\\\\";
                break;
            case '\t':
                ke += "\\t";
                break;
            case '\n':
                ke += "\\n";
                break;
            case '\r':
                ke += "\\r";
                break;
            default:
                ke += c;
        }
    }
}

// One table of the book as the bare copy sends it.
struct TabelCopy {
    QByteArray perintah;  // COPY ... FROM STDIN
    QByteArray isi;
    qint64 baris = 0;
};

// Every table of the file's book, read with bare SQLite in row order, as
// COPY text.
std::vector<TabelCopy> bacaBukuCopy(sqlite3* file)
{
    std::vector<TabelCopy> semua;
    std::vector<QByteArray> tabel;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(file,
                       "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' "
                       "ORDER BY rowid",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tabel.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QByteArray& t : tabel) {
        QByteArrayList kolom;
        sqlite3_prepare_v2(file, ("PRAGMA table_info(" + t + ")").constData(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW)
            kolom << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        TabelCopy c;
        c.perintah = "COPY " + t + " (" + kolom.join(", ") + ") FROM STDIN";
        sqlite3_prepare_v2(file, ("SELECT " + kolom.join(", ") + " FROM " + t + " ORDER BY rowid").constData(), -1, &st,
                           nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int k = 0; k < kolom.size(); ++k) {
                if (k > 0)
                    c.isi += '\t';
                if (sqlite3_column_type(st, k) == SQLITE_NULL) {
                    c.isi += "\\N";
                } else {
                    const unsigned char* teks = sqlite3_column_text(st, k);
                    tambahNilaiCopy(c.isi, teks, teks ? sqlite3_column_bytes(st, k) : 0);
                }
            }
            c.isi += '\n';
            ++c.baris;
        }
        sqlite3_finalize(st);
        semua.push_back(std::move(c));
    }
    return semua;
}

// The book of size n copied from its file to an empty server database by the
// program (as "BuatDatabase FILE URI" does: the tables made ready, every row
// copied, one transaction), against bare COPY FROM STDIN of the same rows,
// read and escaped beforehand, into the same tables made ready beforehand,
// in one transaction too. Every commit on disk for both.
void bangkuSalin(benchmark::State& state, int n)
{
    if (!adaServer(state))
        return;
    bukaBukuBench(n);
    const db::Connection file = KoneksiDB;
    const std::vector<TabelCopy> isi = bacaBukuCopy(file.raw());
    qint64 semuaBaris = 0;
    for (const TabelCopy& t : isi)
        semuaBaris += t.baris;

    const QString siap = QStringLiteral("bench_salin_siap");
    const QString kerja = QStringLiteral("bench_salin_kerja");
    const QString bareDb = QStringLiteral("bench_salin_bare");
    Pg admin = sambung(alamatServer());
    const auto buatUlang = [&](const QString& nama, const QString& templat) {
        perintah(admin.get(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nama).toUtf8().constData());
        perintah(admin.get(), QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(nama, templat).toUtf8().constData());
    };
    // The tables as the program makes them ready, once: every bare half
    // starts from a copy of them.
    KoneksiDB = db::Connection();
    buatUlang(siap, QStringLiteral("template0"));
    LokasiDB = alamatDatabase(siap);
    if (!RepairTable())
        qFatal("cannot make the benchmark's tables ready on the server");
    KoneksiDB = db::Connection();

    Pg bare(nullptr, &PQfinish);
    bool kerjaDipakai = true, bareDipakai = true;
    qint64 disalin = 0;
    ukurBerpasangan(
        state,
        [&] {
            bareDipakai = true;
            perintah(bare.get(), "BEGIN");
            for (const TabelCopy& t : isi) {
                Hasil mulai(PQexec(bare.get(), t.perintah.constData()), &PQclear);
                if (PQresultStatus(mulai.get()) != PGRES_COPY_IN)
                    qFatal("bare COPY refused: %s", PQerrorMessage(bare.get()));
                constexpr qsizetype potongan = 256 * 1024;
                for (qsizetype i = 0; i < t.isi.size(); i += potongan)
                    PQputCopyData(bare.get(), t.isi.constData() + i, int(std::min(potongan, t.isi.size() - i)));
                PQputCopyEnd(bare.get(), nullptr);
                while (PGresult* r = PQgetResult(bare.get())) {
                    if (PQresultStatus(r) != PGRES_COMMAND_OK)
                        qFatal("bare COPY failed: %s", PQerrorMessage(bare.get()));
                    PQclear(r);
                }
            }
            perintah(bare.get(), "COMMIT");
        },
        [&] {
            kerjaDipakai = true;
            const HasilSalin h = SalinBuku(file);
            if (!h.berhasil)
                qFatal("copying the book failed: %s", qPrintable(h.pesan));
            disalin = h.baris;
        },
        {},
        [&] {
            // Fresh databases for the half that comes, untimed.
            if (kerjaDipakai) {
                KoneksiDB = db::Connection();
                buatUlang(kerja, QStringLiteral("template0"));
                LokasiDB = alamatDatabase(kerja);
                if (!Koneksi())
                    qFatal("cannot open the benchmark's copy on the server");
                kerjaDipakai = false;
            }
            if (bareDipakai) {
                bare.reset();
                buatUlang(bareDb, siap);
                bare = sambung(alamatDatabase(bareDb));
                bareDipakai = false;
            }
        });
    if (disalin != semuaBaris)
        state.SkipWithError("the copy did not write every row the bare copy wrote");
    state.counters["rows"] = double(semuaBaris);
    bare.reset();
    KoneksiDB = db::Connection();
    for (const QString& nama : {kerja, bareDb, siap})
        perintah(admin.get(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nama).toUtf8().constData());
}

// A search takes a few tens of milliseconds: the median of five pairs moves
// with one pair the machine held up.
constexpr int kPasanganCari = 15;

void daftarkan()
{
    for (const int n : ukuranBench()) {
        benchmark::RegisterBenchmark(("ServerSaveReceipt/" + std::to_string(n)).c_str(),
                                     [n](benchmark::State& s) { bangkuSimpan(s, n); })
            ->UseManualTime()
            ->Iterations(60)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("ServerSaveJournal/" + std::to_string(n)).c_str(),
                                     [n](benchmark::State& s) { bangkuSimpanJurnal(s, n); })
            ->UseManualTime()
            ->Iterations(60)
            ->Unit(benchmark::kMillisecond);
        for (const Daftar& d : semuaDaftar()) {
            const std::vector<std::pair<const char*, Kerja>> jenis =
                d.cari().isEmpty() ? std::vector<std::pair<const char*, Kerja>>{{"FilterFewHits", Kerja::Filter}}
                                   : std::vector<std::pair<const char*, Kerja>>{{"Open", Kerja::Buka},
                                                                                {"Refresh", Kerja::Refresh},
                                                                                {"SearchFewHits", Kerja::Cari},
                                                                                {"SearchManyHits", Kerja::CariBanyak},
                                                                                {"Filter", Kerja::Filter}};
            for (const auto& [kata, kerja] : jenis) {
                for (const bool utuh : {false, true}) {
                    const std::string nama = std::string("Server") + d.nama + "/" + kata +
                                             (utuh ? "Whole/" : "FirstRows/") + std::to_string(n);
                    benchmark::RegisterBenchmark(nama.c_str(), [&d, n, kerja = kerja, utuh](benchmark::State& s) {
                        bangkuDaftar(s, d, n, kerja, utuh);
                    })
                        ->UseManualTime()
                        ->Iterations(kerja == Kerja::Cari ? std::max(pasanganUntuk(n), kPasanganCari)
                                                          : pasanganUntuk(n))
                        ->Unit(benchmark::kMillisecond);
                }
            }
        }
        benchmark::RegisterBenchmark(("ServerReceipts/Read/" + std::to_string(n)).c_str(),
                                     [n](benchmark::State& s) { bangkuBaca(s, n); })
            ->UseManualTime()
            ->Iterations(pasanganUntuk(n) * 2 + 1)
            ->Unit(benchmark::kMillisecond);
        // The tool's copy of the whole book: a few pairs suffice, each takes
        // seconds.
        benchmark::RegisterBenchmark(("ServerCopyBook/" + std::to_string(n)).c_str(),
                                     [n](benchmark::State& s) { bangkuSalin(s, n); })
            ->UseManualTime()
            ->Iterations(n >= 100000 ? 5 : 9)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) { return jalankanBenchmark(argc, argv, daftarkan); }
