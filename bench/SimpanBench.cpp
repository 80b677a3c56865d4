// Saves on books of every size (every table holding that many rows): a
// receipt, a transfer, a payable payment, a manual journal entry, each
// paired with the same rows written by hand-made SQL in one transaction
// (prepared once; balances moved by UPDATE ... SET x = x + ?); and a
// receipt's next number. A save stays flat when its time does not grow with
// the book.
#include "BenchSupport.h"
#include "transactions/cashflow/ModulCashFlow.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/payablepayments/ModulBayarHutang.h"
#include "transactions/receipts/ModulPenerimaanKas.h"
#include "transactions/transfers/ModulMutasiKas.h"

#include <memory>

namespace {

// Every row a save benchmark writes has a number starting with this, so the
// rows can go again and a kept book stays as it was made.
const QString kAwal = QStringLiteral("BENCH-");

// The half-open range picks out every number with the prefix: "-" is directly followed by "." in
// ASCII, so "BENCH-P7" and "BENCH-bare-m7-kas-asal" fall inside and "BENCH." is the first value
// past it. A table that gains benchmark rows must be added to the list, or its rows stay in the
// book.
void hapusBarisBench()
{
    db::Transaction t(KoneksiDB);
    for (const char* tabel : {"PenerimaanKas", "MutasiKas", "BayarHutang", "CashFlow"})
        KoneksiDB.exec(QStringLiteral("DELETE FROM %1 WHERE Faktur >= 'BENCH-' AND Faktur < 'BENCH.'")
                           .arg(QString::fromLatin1(tabel)));
    t.commit();
}

// Hand-made statements, prepared once, stepped with their values.
class Perintah {
public:
    explicit Perintah(const char* sql) { sqlite3_prepare_v2(KoneksiDB.raw(), sql, -1, &st_, nullptr); }
    ~Perintah() { sqlite3_finalize(st_); }
    // Values go in the order of the question marks, all bound as text; SQLite turns the text into
    // a number where a statement does arithmetic, as in Saldo + ?. Pass exactly one value per
    // placeholder, since a reset keeps old bindings and a value left out would silently repeat the
    // one from the call before.
    void jalan(std::initializer_list<QByteArray> nilai)
    {
        int i = 0;
        // Parameters count from 1 in SQLite, hence the increment before use. SQLITE_TRANSIENT
        // makes SQLite copy the bytes, because the binding outlives the temporary list the values
        // came from.
        for (const QByteArray& v : nilai)
            sqlite3_bind_text(st_, ++i, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        // Only statements that return no rows fit here: a SELECT that finds a row gives SQLITE_ROW
        // and would end the run.
        if (sqlite3_step(st_) != SQLITE_DONE)
            qFatal("bare statement failed: %s", sqlite3_errmsg(KoneksiDB.raw()));
        // Without the reset, the next call could not bind new values to the statement.
        sqlite3_reset(st_);
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

// IMMEDIATE takes the write lock at the start instead of at the first write. Calls cannot be
// nested, as SQLite allows no BEGIN inside a transaction. A statement that fails inside isi ends
// the process through qFatal, so COMMIT is not reached.
void transaksiBare(const std::function<void()>& isi)
{
    sqlite3_exec(KoneksiDB.raw(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    isi();
    sqlite3_exec(KoneksiDB.raw(), "COMMIT", nullptr, nullptr, nullptr);
}

struct Simpan {
    const char* nama;
    // A function rather than a reference, so the module is asked for when a save runs and not
    // while the table is being built.
    std::function<const ModulTransaksi&()> modul;
    // The row saved, numbered i, on a book of n rows.
    std::function<QVariantMap(int i, int n)> baris;
    // The same rows by hand; the statements are prepared by `siapkan` once.
    std::function<std::function<void(int)>()> bare;
};

// The size of the book in use.
int& ukuranSekarang()
{
    static int n = 0;
    return n;
}

// For example nomor("P", 7) gives "BENCH-P7" and nomor("bare-p", 7) gives "BENCH-bare-p7". Each
// kind of save and each side has its own letters, so equal counters never give equal numbers, even
// in CashFlow where all of them write.
QString nomor(const char* jenis, int i) { return kAwal + QString::fromLatin1(jenis) + QString::number(i); }

// An open debt of the book, far from paid off: made from row 975.
QString hutangTerbuka(int n) { return QStringLiteral("HUT-20260301%1").arg(qint64(975) * 7919 % n, 7, 10, QLatin1Char('0')); }

// Built once and kept until the program ends. The registered benchmarks hold references to its
// elements, so it must stay static and unchanged after registration.
const std::vector<Simpan>& semuaSimpan()
{
    static const std::vector<Simpan> s{
        {"Receipt", &ModulPenerimaanKas,
         [](int i, int) {
             return QVariantMap{{"Faktur", nomor("P", i)},          {"Tanggal", platform::today()},
                                {"Keterangan", "Setoran"},          {"Jumlah", "125000"},
                                {"AkunKontakKode", "KON0000001"},   {"AkunKontakNama", "Kontak Nomor 1"},
                                {"AkunKasKode", "KAS0"},            {"AkunKasNama", "Kas 0"}};
         },
         [] {
             // std::function needs a callable that can be copied. The lambda below captures these
             // pointers by value, so its copies share the same prepared statements, which are
             // finalized when the last copy goes.
             auto saldo = std::make_shared<Perintah>("UPDATE AkunKas SET Saldo = Saldo + ? WHERE Kode = ?");
             auto baris = std::make_shared<Perintah>(
                 "INSERT INTO PenerimaanKas (AkunKontakKode, AkunKontakNama, AkunKasKode, AkunKasNama, Faktur, Tanggal, "
                 "Keterangan, Jumlah, Operator) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
             auto jurnal = std::make_shared<Perintah>(
                 "INSERT INTO CashFlow (Faktur, Tanggal, Keterangan, KasMasuk, PihakKode, PihakNama, Kategori, "
                 "AkunKasKode, AkunKasNama, Arah, Operator) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
             return std::function<void(int)>([=](int i) {
                 const QByteArray f = nomor("bare-p", i).toUtf8();
                 // Three writes make up a receipt: the cash balance, the receipt row and its
                 // journal row, both rows under the same number.
                 transaksiBare([&] {
                     saldo->jalan({"125000", "KAS0"});
                     baris->jalan({"KON0000001", "Kontak Nomor 1", "KAS0", "Kas 0", f, "2026-03-31 00:00:00", "Setoran",
                                   "125000", ""});
                     jurnal->jalan({f, "2026-03-31 00:00:00", "Setoran", "125000", "KON0000001", "Kontak Nomor 1",
                                    "Penerimaan Kas", "KAS0", "Kas 0", "KasMasuk", ""});
                 });
             });
         }},
        {"Transfer", &ModulMutasiKas,
         [](int i, int) {
             return QVariantMap{{"Faktur", nomor("M", i)},        {"Tanggal", platform::today()},
                                {"Keterangan", "Pindah"},         {"Jumlah", "50000"},
                                {"AkunKasAsalKode", "KAS1"},      {"AkunKasAsalNama", "Kas 1"},
                                {"AkunKasTujuanKode", "KAS2"},    {"AkunKasTujuanNama", "Kas 2"}};
         },
         [] {
             auto saldo = std::make_shared<Perintah>("UPDATE AkunKas SET Saldo = Saldo + ? WHERE Kode = ?");
             auto baris = std::make_shared<Perintah>(
                 "INSERT INTO MutasiKas (AkunKasAsalKode, AkunKasAsalNama, AkunKasTujuanKode, AkunKasTujuanNama, "
                 "Faktur, Tanggal, Keterangan, Jumlah, Operator) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
             auto jurnal = std::make_shared<Perintah>(
                 "INSERT INTO CashFlow (Faktur, Tanggal, Keterangan, KasKeluar, Kategori, AkunKasKode, AkunKasNama, "
                 "Arah, Operator) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
             return std::function<void(int)>([=](int i) {
                 const QByteArray f = nomor("bare-m", i).toUtf8();
                 transaksiBare([&] {
                     // One statement serves both accounts; the sign of the amount decides the
                     // direction, so the two balances together stay the same.
                     saldo->jalan({"-50000", "KAS1"});
                     saldo->jalan({"50000", "KAS2"});
                     baris->jalan({"KAS1", "Kas 1", "KAS2", "Kas 2", f, "2026-03-31 00:00:00", "Pindah", "50000", ""});
                     // A transfer writes two journal rows, one for each cash account. The suffixes
                     // keep their numbers apart, while the shared prefix still lets the cleanup
                     // find them.
                     jurnal->jalan({f + "-kas-asal", "2026-03-31 00:00:00", "Pindah", "50000", "MutasiKas", "KAS1",
                                    "Kas 1", "KasKeluar", ""});
                     jurnal->jalan({f + "-kas-tujuan", "2026-03-31 00:00:00", "Pindah", "50000", "MutasiKas", "KAS2",
                                    "Kas 2", "KasMasuk", ""});
                 });
             });
         }},
        {"PayablePayment", &ModulBayarHutang,
         [](int i, int n) {
             return QVariantMap{{"Faktur", nomor("B", i)},           {"Tanggal", platform::today()},
                                {"Keterangan", "Cicilan"},           {"Jumlah", "1"},
                                {"AkunKontakKode", "KON0000475"},    {"AkunKontakNama", "Kontak Nomor 475"},
                                {"HutangFaktur", hutangTerbuka(n)}, {"AkunKasKode", "KAS3"},
                                {"AkunKasNama", "Kas 3"}};
         },
         [] {
             auto kontak = std::make_shared<Perintah>("UPDATE AkunKontak SET SaldoHutang = SaldoHutang + ? WHERE Kode = ?");
             auto hutang = std::make_shared<Perintah>(
                 "UPDATE Hutang SET Dibayar = Dibayar + ?, Sisa = Sisa - ?, Status = ? WHERE Faktur = ?");
             auto saldo = std::make_shared<Perintah>("UPDATE AkunKas SET Saldo = Saldo + ? WHERE Kode = ?");
             auto baris = std::make_shared<Perintah>(
                 "INSERT INTO BayarHutang (AkunKontakKode, AkunKontakNama, HutangFaktur, AkunKasKode, AkunKasNama, "
                 "Faktur, Tanggal, Keterangan, Jumlah) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
             auto jurnal = std::make_shared<Perintah>(
                 "INSERT INTO CashFlow (Faktur, Tanggal, Keterangan, KasKeluar, PihakKode, PihakNama, Kategori, "
                 "AkunKasKode, AkunKasNama, Arah, Operator) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
             return std::function<void(int)>([=](int i) {
                 const QByteArray f = nomor("bare-b", i).toUtf8();
                 // Worked out at each call from the size in use, so that this side pays the same
                 // debt as the module's side does for the same n.
                 const QByteArray h = hutangTerbuka(ukuranSekarang()).toUtf8();
                 transaksiBare([&] {
                     kontak->jalan({"-1", "KON0000475"});
                     // The amount is given twice, once to add to Dibayar and once to take from
                     // Sisa. The status is a constant because payments of 1 leave the debt open.
                     hutang->jalan({"1", "1", "Belum Lunas", h});
                     saldo->jalan({"-1", "KAS3"});
                     baris->jalan({"KON0000475", "Kontak Nomor 475", h, "KAS3", "Kas 3", f, "2026-03-31 00:00:00",
                                   "Cicilan", "1"});
                     jurnal->jalan({f, "2026-03-31 00:00:00", "Cicilan", "1", "KON0000475", "Kontak Nomor 475",
                                    "Bayar Hutang", "KAS3", "Kas 3", "KasKeluar", ""});
                 });
             });
         }},
        {"ManualJournalEntry", &ModulCashFlow,
         [](int i, int) {
             return QVariantMap{{"Faktur", nomor("J", i)},     {"Tanggal", platform::today()},
                                {"Keterangan", "Listrik"},     {"KasMasuk", "0"},
                                {"KasKeluar", "350000"},       {"PihakKode", "PLN"},
                                {"PihakNama", "PLN"},          {"Kategori", "Listrik"},
                                {"AkunKasKode", "KAS4"},       {"AkunKasNama", "Kas 4"},
                                {"Arah", "KasKeluar"}};
         },
         [] {
             auto jurnal = std::make_shared<Perintah>(
                 "INSERT INTO CashFlow (Faktur, Tanggal, Keterangan, KasMasuk, KasKeluar, PihakKode, PihakNama, "
                 "Kategori, AkunKasKode, AkunKasNama, Arah, Operator) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
             return std::function<void(int)>([=](int i) {
                 const QByteArray f = nomor("bare-j", i).toUtf8();
                 // The journal row is the whole of this hand-made save; no balance is moved here.
                 transaksiBare([&] {
                     jurnal->jalan({f, "2026-03-31 00:00:00", "Listrik", "0", "350000", "PLN", "PLN", "Listrik",
                                    "KAS4", "Kas 4", "KasKeluar", ""});
                 });
             });
         }},
    };
    return s;
}

// The order matters. The book is opened first because s.bare() prepares its statements on the open
// connection, and old rows are deleted before measuring because the counters start again at 1 and
// a run ended by qFatal never reaches the last cleanup.
void bangkuSimpan(benchmark::State& state, const Simpan& s, int n)
{
    bukaBukuBench(n);
    ukuranSekarang() = n;
    hapusBarisBench();
    int i = 0;
    const std::function<void(int)> bare = s.bare();
    int j = 0;
    ukurBerpasangan(
        state, [&] { bare(++j); },
        [&] {
            // Each call raises i first, so every save has a number of its own. A refused save ends
            // the run, since its time would say nothing about saving.
            const HasilSimpan h = SimpanBaru(s.modul(), s.baris(++i, n));
            if (!h.berhasil)
                qFatal("save refused: %s", qPrintable(h.pesan));
        });
    hapusBarisBench();
}

// A receipt's next number, as "Auto" draws it: the counter stepped and the
// number looked up where a new row could not take it. Paired with the
// counter's read and write and the number's lookup in the receipts and in
// the journal by hand, in one transaction.
void bangkuNomorBerikut(benchmark::State& state, int n)
{
    bukaBukuBench(n);
    sqlite3* db = KoneksiDB.raw();
    // The hand-made side steps a counter row of its own. Deleting before inserting leaves exactly
    // one such row, starting at 0, whatever an earlier run left behind.
    KoneksiDB.exec(QStringLiteral("DELETE FROM Pengaturan WHERE Kode = 'BenchBare'"));
    KoneksiDB.exec(QStringLiteral("INSERT INTO Pengaturan (Kode, Nilai01) VALUES ('BenchBare', '0')"));
    sqlite3_stmt* baca = nullptr;
    sqlite3_stmt* tulis = nullptr;
    sqlite3_stmt* cariBaris = nullptr;
    sqlite3_stmt* cariJurnal = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid, Nilai01 FROM Pengaturan WHERE Kode = 'BenchBare' ORDER BY rowid LIMIT 1", -1,
                       &baca, nullptr);
    sqlite3_prepare_v2(db, "UPDATE Pengaturan SET Nilai01 = ? WHERE rowid = ?", -1, &tulis, nullptr);
    sqlite3_prepare_v2(db, "SELECT 1 FROM PenerimaanKas WHERE Faktur = ? LIMIT 1", -1, &cariBaris, nullptr);
    sqlite3_prepare_v2(db, "SELECT 1 FROM CashFlow WHERE Faktur = ? LIMIT 1", -1, &cariJurnal, nullptr);
    const auto bare = [&] {
        transaksiBare([&] {
            sqlite3_step(baca);
            const sqlite3_int64 baris = sqlite3_column_int64(baca, 0);
            // Nilai01 holds text; SQLite converts it to an integer on reading, so '0' becomes 1
            // here and is written back as "1".
            const QByteArray nilai = QByteArray::number(sqlite3_column_int64(baca, 1) + 1);
            // Both columns are read before this point because the reset ends access to the row.
            // Without it, the next step would move past the single row instead of reading the
            // counter afresh.
            sqlite3_reset(baca);
            sqlite3_bind_text(tulis, 1, nilai.constData(), int(nilai.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(tulis, 2, baris);
            if (sqlite3_step(tulis) != SQLITE_DONE)
                qFatal("bare counter step failed: %s", sqlite3_errmsg(db));
            sqlite3_reset(tulis);
            // The counter is padded to four digits and then cut to its last four: 7 gives
            // "PEN-202603311200-0007", and 12345 would give "2345".
            const QByteArray faktur = "PEN-202603311200-" + nilai.rightJustified(4, '0').right(4);
            // The number must be absent from both tables, so each lookup is expected to find
            // nothing; a hit ends the run.
            for (sqlite3_stmt* st : {cariBaris, cariJurnal}) {
                sqlite3_bind_text(st, 1, faktur.constData(), int(faktur.size()), SQLITE_TRANSIENT);
                if (sqlite3_step(st) == SQLITE_ROW)
                    qFatal("the bare number is taken");
                sqlite3_reset(st);
            }
        });
    };
    ukurBerpasangan(state, bare, [] {
        if (AmbilFaktur(ModulPenerimaanKas(), +1).isEmpty())
            qFatal("no next number");
    });
    // The statements are finalized only after measuring, as the lambda above uses them by
    // reference.
    for (sqlite3_stmt* st : {baca, tulis, cariBaris, cariJurnal})
        sqlite3_finalize(st);
}

void daftarkan()
{
    for (const int n : ukuranBench()) {
        for (const Simpan& s : semuaSimpan()) {
            std::string nama = std::string("Save") + s.nama + "/";
            nama += std::to_string(n);
            // The size is captured by value because n changes with the loop, while s may be a
            // reference since the table is static. With manual time the benchmark reports the time
            // handed to it rather than timing the loop itself, and the fixed 60 iterations keep
            // the count equal for every size.
            benchmark::RegisterBenchmark(nama.c_str(), [&s, n](benchmark::State& st) { bangkuSimpan(st, s, n); })
                ->UseManualTime()
                ->Iterations(60)
                ->Unit(benchmark::kMillisecond);
        }
        // Registered once per size, outside the inner loop, because the number drawing does not
        // depend on the kind of save.
        benchmark::RegisterBenchmark(("NextNumber/" + std::to_string(n)).c_str(),
                                     [n](benchmark::State& st) { bangkuNomorBerikut(st, n); })
            ->UseManualTime()
            ->Iterations(60)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return jalankanBenchmark(argc, argv, daftarkan);
}
