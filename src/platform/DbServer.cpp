// The server engine: a PostgreSQL database through libpq, for several
// computers on one set of books. It speaks the file's SQL: "?" placeholders
// become "$n", every writer takes one lock as BEGIN IMMEDIATE takes the
// file's, a table's own rowid stays out of "*", and rows come back with the
// same value types and column spellings the file gives.
//
// This file runs the program's statements and reads their rows; the other
// jobs of the engine have files of their own (see DbServerInternal.h).

#include "platform/DbServerInternal.h"
#include "platform/StoredDate.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QVarLengthArray>

#include <cstdlib>
#include <cstring>

namespace db::server {

namespace {

// SQLite's own wording for a busy file. galat gives it for a writer's lock timeout, so callers
// that know the file engine's message meet the same text here.
const char* const kTerkunci = "database is locked";

// Statements kept prepared per connection, as the file keeps them.
constexpr int kCacheSize = 64;

// PostgreSQL's built-in type ids as PQftype reports them. They are fixed in the server's catalog,
// so a column's type is known without a look-up.
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700;

// Types without a case of their own, dates among them, fall to Text and reach the program as the
// server writes them.
ServerRows::Kind jenisKolom(Oid tipe)
{
    switch (tipe) {
    case kBool:
        return ServerRows::Boolean;
    case kInt8:
    case kInt2:
    case kInt4:
    case kOid:
        return ServerRows::Integer;
    case kFloat4:
    case kFloat8:
        return ServerRows::Real;
    case kNumeric:
        return ServerRows::Numeric;
    default:
        return ServerRows::Text;
    }
}

// A real number's text as the file's rows give it ("1000", "2000.5").
QByteArray teksReal(double v) { return QByteArray::number(v, 'g', QLocale::FloatingPointShortest); }

// A value as the file gives the same stored value: integers as qint64 (a
// truth as 1 or 0), reals as double, text as text, null as null.
QVariant nilaiServer(const ServerRows& baris, int b, int i)
{
    // `i` counts the columns the program sees, while libpq counts those of the result; susun built
    // the map between them.
    const int c = baris.column[i];
    if (PQgetisnull(baris.result, b, c))
        return {};
    const char* v = PQgetvalue(baris.result, b, c);
    switch (baris.kind[i]) {
    case ServerRows::Boolean:
        return QVariant(qint64(v[0] == 't' ? 1 : 0));
    case ServerRows::Integer:
        return QVariant(static_cast<qint64>(std::strtoll(v, nullptr, 10)));
    case ServerRows::Real:
        return QVariant(QByteArray(v).toDouble());
    // A numeric without a fraction comes back as an integer, as long as it fits 64 bits: "1000"
    // gives qint64 1000, while "1000.50" does not parse as an integer and gives the double 1000.5.
    // "1000.00" also becomes a double, because of its point.
    case ServerRows::Numeric: {
        const QByteArray t(v);
        bool bulat = false;
        const qint64 n = t.toLongLong(&bulat);
        return bulat ? QVariant(n) : QVariant(t.toDouble());
    }
    case ServerRows::Text:
        break;
    }
    return QVariant(QString::fromUtf8(v, PQgetlength(baris.result, b, c)));
}

}  // namespace

// Gives a parameter in the text form sent to the server. Null has no text here: NilaiKirim sorts
// it out before calling.
QByteArray teksNilai(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        // "1" and "0" are valid input for integer columns as well as boolean ones, whereas "true"
        // would be refused by an integer column.
        return value.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QByteArray::number(value.toLongLong());
    case QMetaType::Double:
        return teksReal(value.toDouble());
    case QMetaType::QDateTime:
        return platform::storedDateTimeText(value.toDateTime()).toUtf8();
    case QMetaType::QDate:
        return platform::storedDateTimeText(value.toDate()).toUtf8();
    default:
        return value.toString().toUtf8();
    }
}

// The cache holds plain pointers and owns them, so the statements are deleted by hand once the
// connection is closed.
ServerHandle::~ServerHandle()
{
    tutup();
    qDeleteAll(cache_);
}

int ServerHandle::exec(const QString& sql, const QVariantList& params)
{
    // The lock is held until the answer has been used, as one connection carries one command at a
    // time. It is recursive, so a callback run under it may call this handle again from the same
    // thread.
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    Perintah* p = nullptr;
    const Hasil r = jalankan(sql, params, &p);
    // The server gives the number of changed rows as text. A statement without such a count gives
    // an empty text, which atoi turns into 0.
    return std::atoi(PQcmdTuples(r.get()));
}

void ServerHandle::execScript(const QString& sql) { execScriptWatched(sql, {}); }

// Sends the text as it stands through the simple protocol, which allows several statements in one
// go but takes no values. The look-up in the cache serves to learn whether the script writes: a
// writing script outside a transaction is wrapped in one of its own, and `meanwhile` is called
// just for a read outside a transaction.
void ServerHandle::execScriptWatched(const QString& sql, const std::function<void()>& meanwhile)
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    const bool menulis = perintah(sql).menulis;
    const bool bungkus = menulis && !inTransaction();
    // A write, or a statement of a transaction, is never ended alone: it
    // runs whole, unwatched.
    const bool diamati = meanwhile && !menulis && !inTransaction();
    siapkanSambungan();
    const QByteArray teks = sql.toUtf8() + pengumumanSkrip(sql);
    // Tells an exception of the watcher from an error of the server. Both pass through the catch
    // below, but an error the server reported leaves the connection usable, so it is kept.
    bool dariPengamat = false;
    const std::function<bool()> pengamat = [&] {
        try {
            meanwhile();
        } catch (...) {
            dariPengamat = true;
            throw;
        }
        return false;
    };
    try {
        dalamTransaksiSendiri(bungkus, [&] {
            return tunggu([&](PGconn* c) { return PQsendQuery(c, teks.constData()); }, -1,
                          diamati ? &pengamat : nullptr);
        });
    } catch (...) {
        // What the watcher threw left the statement mid-answer: its
        // connection goes, and the server ends it when it next looks at its
        // client.
        if (dariPengamat)
            tutup();
        throw;
    }
}

// Gathers the whole answer before returning it. The names are worked out here and not in forEach,
// since they may cost a look-up per table; that look-up can use the connection because the result
// has already been received in full.
RecordSet ServerHandle::query(const QString& sql, const QVariantList& params)
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    Perintah* p = nullptr;
    const Hasil r = jalankan(sql, params, &p);
    const ServerRows baris = susun(r.get(), *p);
    QStringList nama;
    for (int i = 0; i < baris.count(); ++i)
        nama << namaKolom(r.get(), baris.column[i], *p);
    QVector<QVariantList> semua;
    semua.reserve(baris.rows);
    for (int b = 0; b < baris.rows; ++b) {
        QVariantList isi;
        isi.reserve(baris.count());
        for (int i = 0; i < baris.count(); ++i)
            isi << nilai(baris, b, i);
        semua << std::move(isi);
    }
    return RecordSet(std::move(nama), std::move(semua));
}

// The full result is in memory before the first callback. After susun the loop no longer needs the
// cached statement, so a callback may run other statements even if they push this one out of the
// cache.
void ServerHandle::forEach(const QString& sql, const QVariantList& params,
                           const std::function<void(const QVariantList&)>& callback)
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    Perintah* p = nullptr;
    const Hasil r = jalankan(sql, params, &p);
    const ServerRows baris = susun(r.get(), *p);
    QVariantList isi;
    for (int b = 0; b < baris.rows; ++b) {
        // One list is refilled for each row; a callback that wants to keep a row must copy the
        // list.
        isi.clear();
        isi.reserve(baris.count());
        for (int i = 0; i < baris.count(); ++i)
            isi << nilai(baris, b, i);
        callback(isi);
    }
}

// Hands out a view of the row instead of values. The view reads from the result held here, so
// neither it nor the texts taken from it may be kept after the callback returns.
void ServerHandle::forEachRaw(const QString& sql, const QVariantList& params,
                              const std::function<void(const RawRow&)>& callback)
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    Perintah* p = nullptr;
    const Hasil r = jalankan(sql, params, &p);
    const ServerRows baris = susun(r.get(), *p);
    RawRow row = baris.first();
    for (int b = 0; b < baris.rows; ++b) {
        ServerRows::setRow(row, b);
        callback(row);
    }
}

// Streams the rows as they arrive and returns true when all were handed over, false when `givenUp`
// ended the reading early. On the path that runs the statement whole, `givenUp` is not asked and
// the answer is true.
bool ServerHandle::forEachRawYielding(const QString& sql, const QVariantList& params,
                                      const std::function<void(const RawRow&)>& callback,
                                      const std::function<bool()>& givenUp)
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    Perintah& p = perintahDengan(sql, params);
    // Inside a transaction, or a write: whole, as any statement.
    if (inTransaction() || !p.membaca) {
        forEachRaw(sql, params, callback);
        return true;
    }
    // Made once, outside the tries: each try sends the same pointers, so the bytes must outlive
    // them all.
    const NilaiKirim nilai(params);
    siapkanSambungan();
    return bacaDenganUlang(p, callback, [&](const std::function<void(const RawRow&)>& tiap, bool bolehSiapkanLagi) {
        return alirkan(p, nilai.data(), tiap, givenUp, bolehSiapkanLagi);
    });
}

// Runs `coba` until it gives a definite answer. An empty answer means the prepared statement was
// out of date and has been dropped; the next try prepares it again and may not ask for that a
// second time. A lost connection is likewise made good once, so there are at most three tries.
bool ServerHandle::bacaDenganUlang(const Perintah& p, const std::function<void(const RawRow&)>& callback,
                                   const CobaBaca& coba)
{
    bool sambungLagi = false;
    bool siapkanLagi = false;
    for (;;) {
        int diserahkan = 0;
        const auto hitung = [&](const RawRow& row) {
            // Counted before the call, so a row whose callback throws counts as handed over too.
            // Once a row is out, a new try would give the caller the same rows twice, so the error
            // goes up instead.
            ++diserahkan;
            callback(row);
        };
        try {
            if (const std::optional<bool> utuh = coba(hitung, !siapkanLagi))
                return *utuh;
            siapkanLagi = true;
        } catch (const Error& e) {
            if (e.kind() != Error::Kind::ConnectionLost || !p.membaca || diserahkan > 0 || sambungLagi)
                throw;
            sambungLagi = true;
            sambungUlang(batas_);
        }
    }
}

// One try at streaming a read. The result is true for a complete answer, false when it was given
// up, and empty when the statement must be prepared again; other failures are thrown. An error can
// still come after some rows have reached the callback.
std::optional<bool> ServerHandle::alirkan(Perintah& p, const char* const* nilai,
                                          const std::function<void(const RawRow&)>& callback,
                                          const std::function<bool()>& givenUp, bool bolehSiapkanLagi)
{
    if (!p.tanpaNama() && p.nama.isEmpty()) {
        const QByteArray nama = namaBaru();
        const Hasil siap =
            tunggu([&](PGconn* c) { return PQsendPrepare(c, nama.constData(), p.teks.constData(), 0, nullptr); });
        if (!berhasil(siap.get()))
            throw galat(siap.get());
        tandaiSiap(p, nama);
    }
    // Every row comes as a result of its own, with the same columns: they
    // are read from the first.
    ServerRows baris;
    // Made from the first row, and afterwards the sign that a row has been handed over, after
    // which preparing again is ruled out.
    std::optional<RawRow> row;
    std::optional<Error> gagal;
    bool rencanaBerubah = false;
    try {
        tungguJawaban(
            [&](PGconn* c) {
                // libpq accepts single-row mode only straight after the send, before any result is
                // fetched, so both belong to one step.
                return antrekan(c, p.namaJalan(), p.teks.constData(), false, p.nilai, nilai) &&
                       PQsetSingleRowMode(c);
            },
            false, -1,
            [&](Hasil r) {
                switch (PQresultStatus(r.get())) {
                case PGRES_SINGLE_TUPLE:
                    if (!row) {
                        // Columns and kinds are worked out once. The RawRow reads through `baris`,
                        // so giving `baris` the next result is enough to move it on.
                        baris = susun(r.get(), p);
                        row.emplace(baris.first());
                    }
                    baris.result = r.get();
                    baris.rows = 1;
                    callback(*row);
                    // `r` is freed when this handler returns, so the pointer to it is not left
                    // behind.
                    baris.result = nullptr;
                    break;
                // The result without rows that closes a stream. For an empty answer it is the only
                // one: the callback is not called and the method returns true.
                case PGRES_TUPLES_OK:
                    break;
                default:
                    // The first failure is kept and thrown after the wait, not here, because libpq
                    // wants the remaining results read before the connection takes another
                    // command.
                    if (gagal || rencanaBerubah)
                        break;
                    if (bolehSiapkanLagi && !row && !p.tanpaNama() && adalahRencanaBerubah(r.get()))
                        rencanaBerubah = true;
                    else
                        gagal = galat(r.get());
                }
            },
            givenUp ? &givenUp : nullptr);
    } catch (...) {
        // The caller stopped between rows. A connection the engine found
        // broken is closed already.
        if (conn_ && PQstatus(conn_) == CONNECTION_OK)
            tinggalan_ = true;
        lepasJawabanPanjang();
        throw;
    }
    // The wait ended without an exception but with part of the answer still to come: the rows
    // handed over are not all there are.
    if (tinggalan_) {
        lepasJawabanPanjang();
        return false;
    }
    if (gagal)
        throw *gagal;
    if (rencanaBerubah) {
        lupakan(p);
        return std::nullopt;
    }
    return true;
}

// No row, no column and a null value all give an invalid QVariant, so a caller cannot tell them
// apart. The statement's full answer is fetched even though one value is used; a LIMIT belongs in
// the SQL.
QVariant ServerHandle::scalar(const QString& sql, const QVariantList& params)
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    Perintah* p = nullptr;
    const Hasil r = jalankan(sql, params, &p);
    const ServerRows baris = susun(r.get(), *p);
    if (baris.rows == 0 || baris.count() == 0)
        return {};
    return nilai(baris, 0, 0);
}

// PostgreSQL folds unquoted names to lower case, hence lower(?): "Stok" finds the table stok.
// Views count here, while tables() leaves them out.
bool ServerHandle::tableExists(const QString& table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_class c "
                                 "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                 "WHERE n.nspname = current_schema() AND c.relname = lower(?) "
                                 "AND c.relkind IN ('r', 'p', 'v')"),
                  {table})
               .toLongLong() > 0;
}

// An unknown table gives an empty list, not an error.
QStringList ServerHandle::columns(const QString& table)
{
    QStringList nama;
    for (const ColumnSpec& c : columnSpecs(table))
        nama << c.name;
    return nama;
}

// The spelling a column was created with is kept as its comment in the database. It is used only
// if it differs from the name in nothing but case: for namabarang the comment "NamaBarang" is
// taken, while any other comment, or one left from before a rename, gives way to the server's
// name. A rowid that is an identity column is left out; an ordinary column of that name stays.
QVector<ColumnSpec> ServerHandle::columnSpecs(const QString& table)
{
    QVector<ColumnSpec> kolom;
    forEach(QStringLiteral("SELECT a.attname, col_description(a.attrelid, a.attnum), "
                           "format_type(a.atttypid, a.atttypmod), EXISTS (SELECT 1 FROM pg_catalog.pg_index i "
                           "WHERE i.indrelid = c.oid AND i.indisprimary AND a.attnum = ANY (i.indkey)) "
                           "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
                           "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                           "WHERE n.nspname = current_schema() AND c.relname = lower(?) AND a.attnum > 0 "
                           "AND NOT a.attisdropped AND NOT (a.attname = 'rowid' AND a.attidentity <> '') "
                           "ORDER BY a.attnum"),
            {table}, [&](const QVariantList& r) {
                const QString dieja = r.value(1).toString();
                const QString nama = r.value(0).toString();
                kolom.push_back({dieja.compare(nama, Qt::CaseInsensitive) == 0 ? dieja : nama,
                                 r.value(2).toString(), r.value(3).toLongLong() != 0});
            });
    return kolom;
}

// Leaves out kTabelTanda, the engine's own table, so that callers see the program's tables only.
QStringList ServerHandle::tables()
{
    QStringList nama;
    forEach(QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c "
                           "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                           "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') AND c.relname <> ? "
                           "ORDER BY c.oid"),
            {QString::fromLatin1(kTabelTanda)}, [&](const QVariantList& r) { nama << r.value(0).toString(); });
    return nama;
}

bool ServerHandle::indexExists(const QString& index, const QString& table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_indexes WHERE schemaname = current_schema() "
                                 "AND indexname = lower(?) AND tablename = lower(?)"),
                  {index, table})
               .toLongLong() > 0;
}

// True when this column alone is unique over the whole table, a one-column primary key included.
// An index on two columns does not count, since each may repeat by itself, nor does a partial
// index, which leaves some rows unchecked.
bool ServerHandle::uniqueKey(const QString& table, const QString& column)
{
    return scalar(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_index i "
                                 "JOIN pg_catalog.pg_class c ON c.oid = i.indrelid "
                                 "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                 "JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid AND a.attnum = i.indkey[0] "
                                 "WHERE n.nspname = current_schema() AND c.relname = lower(?) AND i.indisunique "
                                 "AND i.indnatts = 1 AND i.indpred IS NULL AND a.attname = lower(?)"),
                  {table, column})
               .toLongLong() > 0;
}

// Counts the statements prepared on the server, not the entries of the cache: one that was merely
// parsed, or runs without a name, has an empty `nama`.
int ServerHandle::cached()
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    int n = 0;
    for (const Perintah* p : std::as_const(cache_))
        n += p->nama.isEmpty() ? 0 : 1;
    return n;
}

// Turns a failed result, or the connection's own message when there is none, into the Error to
// throw. It also records in lewatWaktu_ whether the statement was cancelled, so calling it has an
// effect beyond its return value.
Error ServerHandle::galat(const PGresult* r) const
{
    const char* kode = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    lewatWaktu_ = dibatalkan(r);
    // lock_not_available: a writer waited past the timeout.
    if (kode && std::strcmp(kode, "55P03") == 0)
        return Error(QString::fromLatin1(kTerkunci));
    const char* utama = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    QString teks = QString::fromUtf8(utama ? utama : PQerrorMessage(conn_)).trimmed();
    if (teks.isEmpty())
        teks = QStringLiteral("server menolak perintah");
    // The text may end up in front of a user or in a log, so the connection's password is masked
    // wherever it appears.
    if (!password_.isEmpty())
        teks.replace(password_, QStringLiteral("***"));
    return Error(teks);
}

// Finds the parsed statement or parses it now. The reference holds until a later look-up of
// another text pushes the entry out, so it must not be kept across statements. With a full cache
// this call can itself talk to the server and throw, through buangTerlama.
Perintah& ServerHandle::perintah(const QString& sql)
{
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
        // Room is made before the new entry goes in, so it cannot be chosen for removal itself and
        // the cache stays within kCacheSize.
        if (cache_.size() >= kCacheSize)
            buangTerlama();
        it = cache_.insert(sql, new Perintah(baca(sql)));
    }
    (*it)->dipakai = ++jam_;
    return **it;
}

void ServerHandle::buangTerlama()
{
    auto terlama = cache_.end();
    for (auto it = cache_.begin(); it != cache_.end(); ++it) {
        // Each look-up stamps its entry with a rising count, so the lowest stamp is the statement
        // unused for longest.
        if (terlama == cache_.end() || (*it)->dipakai < (*terlama)->dipakai)
            terlama = it;
    }
    if (terlama == cache_.end())
        return;
    // Inside a failed transaction nothing runs: the statement stays
    // prepared on the server under a name no longer used. A broken
    // connection took it with its session.
    const auto dapatDibuang = [&] {
        return !(*terlama)->nama.isEmpty() && PQtransactionStatus(conn_) != PQTRANS_INERROR &&
               PQstatus(conn_) == CONNECTION_OK;
    };
    if (dapatDibuang()) {
        // A BEGIN and writes held back go first, as before any statement;
        // their refusal (the book held by another computer, a right
        // missing) is the refusal of the statement looked up now, in the
        // server's words, never lost with the DEALLOCATE's.
        if (beginTertunda_)
            kirimBegin();
        // If this or the BEGIN throws, the old entry has not been touched yet and the cache stays
        // whole.
        kirimTertunda();
    }
    // Asked again because what was just sent may have failed the transaction or broken the
    // connection, and then a DEALLOCATE would be refused.
    if (dapatDibuang()) {
        const QByteArray sql = "DEALLOCATE " + (*terlama)->nama;
        try {
            tunggu([&](PGconn* c) { return PQsendQuery(c, sql.constData()); });
        } catch (const Error&) {
            // The next statement finds the connection as it is now.
        }
    }
    delete *terlama;
    cache_.erase(terlama);
}

// Holds the values' bytes and the pointer array libpq takes. A null pointer stands for SQL NULL,
// while an empty text keeps a pointer to a zero-length string, so the two stay distinct. The
// object must live until the statement has been sent.
NilaiKirim::NilaiKirim(const QVariantList& params)
{
    teks.reserve(params.size());
    for (const QVariant& v : params)
        teks.push_back(v.isValid() && !v.isNull() ? teksNilai(v) : QByteArray());
    // A second loop, so that pointers are taken once `teks` has its final contents.
    for (int i = 0; i < params.size(); ++i)
        nilai.push_back(params[i].isValid() && !params[i].isNull() ? teks[i].constData() : nullptr);
}

Perintah& ServerHandle::perintahDengan(const QString& sql, const QVariantList& params)
{
    Perintah& p = perintah(sql);
    // Checked before anything is sent: libpq is told to read p.nilai pointers, and a shorter list
    // would make it read past the end of the array.
    if (params.size() != p.nilai)
        throw Error(QStringLiteral("perintah memerlukan %1 nilai, diberi %2").arg(p.nilai).arg(params.size()));
    return p;
}

// Drops the prepared statement so that the next run prepares it under a new name. Both callers
// come here outside a transaction; inside one, the failure that led here would make the server
// refuse the DEALLOCATE too.
void ServerHandle::lupakan(Perintah& p)
{
    const QByteArray buang = "DEALLOCATE " + p.nama;
    tunggu([&](PGconn* c) { return PQsendQuery(c, buang.constData()); });
    p.nama.clear();
}

// The common path of exec, query, forEach, forEachRaw and scalar, which hold the lock. `keluar`
// receives the cached statement, whose flags susun and namaKolom need to read the result.
Hasil ServerHandle::jalankan(const QString& sql, const QVariantList& params, Perintah** keluar)
{
    Perintah& p = perintahDengan(sql, params);
    *keluar = &p;
    const NilaiKirim nilai(params);

    siapkanSambungan();
    const bool bungkus = p.menulis && !inTransaction();
    // A read outside a transaction that finds the connection broken (the
    // server restarted since the last statement) runs once more on a
    // new one; a write is never sent twice.
    const bool bolehUlang = p.membaca && !inTransaction();
    for (int coba = 0;; ++coba) {
        try {
            return jalankanSekali(p, nilai.data(), bungkus);
        } catch (const Error& e) {
            // The second failure in a row is passed on, so a server that stays down does not keep
            // the program in this loop.
            if (e.kind() != Error::Kind::ConnectionLost || !bolehUlang || coba > 0)
                throw;
        }
        sambungUlang(batas_);
    }
}

// The last function given to dalamTransaksiSendiri notes what the statement changed, from its
// result.
Hasil ServerHandle::jalankanSekali(Perintah& p, const char* const* nilai, bool bungkus)
{
    return dalamTransaksiSendiri(
        bungkus,
        [&] {
            Hasil r = kirim(p, nilai);
            // Tried again only outside any transaction: within one, the first failure has already
            // aborted it and a second send would be refused.
            if (!berhasil(r.get()) && !bungkus && !inTransaction() && !p.nama.isEmpty() &&
                adalahRencanaBerubah(r.get())) {
                // Another program changed a table under a kept statement:
                // it is prepared again, once.
                lupakan(p);
                r = kirim(p, nilai);
            }
            return r;
        },
        [&](PGresult* r) { catatPerubahan(p, r); });
}

// PostgreSQL reports a prepared plan whose result columns have changed under the general code for
// an unsupported feature. Another error with that code looks the same; it costs one more try and
// then comes back as it is.
bool ServerHandle::adalahRencanaBerubah(const PGresult* r)
{
    const char* kode = PQresultErrorField(r, PG_DIAG_SQLSTATE);
    return kode && std::strcmp(kode, "0A000") == 0;
}

// Sends a statement, preparing it first if it has a name to get. A failed prepare is returned like
// any failed result, for the caller to judge, and leaves `nama` empty so that the next run tries
// again.
Hasil ServerHandle::kirim(Perintah& p, const char* const* nilai)
{
    // A transaction's first statement takes its BEGIN along.
    if (beginTertunda_ && tertunda_.empty() && (p.tanpaNama() || !p.nama.isEmpty())) {
        // An empty result means the two could not go together; the ordinary path below then takes
        // over.
        if (Hasil r = kirimDenganBegin(p, nilai))
            return r;
    }
    if (!p.tanpaNama() && p.nama.isEmpty()) {
        const QByteArray nama = namaBaru();
        Hasil siap =
            tunggu([&](PGconn* c) { return PQsendPrepare(c, nama.constData(), p.teks.constData(), 0, nullptr); });
        if (!berhasil(siap.get()))
            return siap;
        tandaiSiap(p, nama);
    }
    return tunggu(
        [&](PGconn* c) { return antrekan(c, p.namaJalan(), p.teks.constData(), false, p.nilai, nilai); });
}

// A name that is not empty is the mark of "prepared on the server" that kirim, alirkan, cached and
// buangTerlama go by, so it is set only after the prepare succeeded.
void ServerHandle::tandaiSiap(Perintah& p, const QByteArray& nama)
{
    p.nama = nama;
    ++disiapkan_;
}

ServerRows ServerHandle::susun(PGresult* r, const Perintah& p) const
{
    ServerRows baris;
    baris.result = r;
    baris.rows = PQntuples(r);
    const int n = PQnfields(r);
    baris.column.reserve(n);
    baris.kind.reserve(n);
    for (int i = 0; i < n; ++i) {
        // For a result of rowid, kode, nama from a "*", `column` becomes 1, 2 and the program sees
        // two columns. A computed column called rowid belongs to no table and is kept.
        if (p.bintang && PQftable(r, i) != InvalidOid && std::strcmp(PQfname(r, i), "rowid") == 0)
            continue;
        baris.column << i;
        baris.kind << jenisKolom(PQftype(r, i));
    }
    return baris;
}

// Tries the table's spelling first, then the one noted for the statement, then the server's name.
// For a column renamed with AS, the table's name does not match the result's, so the statement's
// spelling decides.
QString ServerHandle::namaKolom(const PGresult* r, int kolom, const Perintah& p)
{
    const QString nama = QString::fromUtf8(PQfname(r, kolom));
    if (PQftable(r, kolom) != InvalidOid) {
        const QString dibuat = ejaanTabel(PQftable(r, kolom), PQftablecol(r, kolom));
        // Not renamed: the server's name is the created one in lower case.
        if (dibuat.compare(nama, Qt::CaseInsensitive) == 0)
            return dibuat;
    }
    return p.ejaan.value(nama, nama);
}

// Reads all columns of a table at once and keeps them by table id, so a query over many columns
// costs one look-up per table. A column number not yet known, such as one added since, causes a
// new reading. If the look-up fails, the answer is an empty name, which matches no column, and
// namaKolom goes on to its next choice.
QString ServerHandle::ejaanTabel(Oid tabel, int kolom)
{
    auto it = ejaan_.find(tabel);
    if (it == ejaan_.end() || !it->contains(kolom)) {
        QHash<int, QString> kolomTabel;
        // Read through the server directly: this look-up is no statement
        // of the program's.
        const QByteArray oid = QByteArray::number(tabel);
        const char* nilai[] = {oid.constData()};
        const Hasil r = tunggu([&](PGconn* c) {
            return PQsendQueryParams(c,
                                     "SELECT attnum, attname, col_description(attrelid, attnum) FROM "
                                     "pg_catalog.pg_attribute WHERE attrelid = $1 AND attnum > 0",
                                     1, nullptr, nilai, nullptr, nullptr, 0);
        });
        if (PQresultStatus(r.get()) == PGRES_TUPLES_OK) {
            for (int b = 0; b < PQntuples(r.get()); ++b) {
                const QString nama = QString::fromUtf8(PQgetvalue(r.get(), b, 1));
                const QString dieja = QString::fromUtf8(PQgetvalue(r.get(), b, 2));
                // The same rule as in columnSpecs: the comment counts as a spelling only if it is
                // the name in other case. A missing comment reads as an empty text and loses to
                // the name.
                kolomTabel.insert(std::atoi(PQgetvalue(r.get(), b, 0)),
                                  dieja.compare(nama, Qt::CaseInsensitive) == 0 ? dieja : nama);
            }
        }
        it = ejaan_.insert(tabel, kolomTabel);
    }
    return it->value(kolom);
}

QVariant ServerHandle::nilai(const ServerRows& baris, int b, int i) { return nilaiServer(baris, b, i); }

}  // namespace db::server

namespace db {

// ------------------------------------------------------------------- RawRow

QByteArrayView RawRow::serverText(int column) const
{
    const int c = rows_->column[column];
    // A list reads every value of every row: libpq gives a null value the
    // length 0, so only an empty value is asked whether it is null.
    const int n = PQgetlength(rows_->result, row_, c);
    // A null gives a view without data, an empty text a view of length 0 on real memory, so the
    // caller can tell them apart.
    if (n == 0 && PQgetisnull(rows_->result, row_, c))
        return {};
    const char* v = PQgetvalue(rows_->result, row_, c);
    switch (rows_->kind[column]) {
    case ServerRows::Boolean:
        return v[0] == 't' ? QByteArrayView("1") : QByteArrayView("0");
    case ServerRows::Real:
    case ServerRows::Numeric: {
        // As the value's text: the server writes a numeric with its scale
        // ("1000.50"), the program reads 1000.5.
        const QVariant n = serverValue(column);
        // Sized for all columns at the first number. Each column has its own buffer, so the views
        // of several numbers in one row hold side by side; growing the list later could move them.
        // The next row overwrites the buffers.
        if (scratch_.size() < count_)
            scratch_.resize(count_);
        QByteArray& teks = scratch_[column];
        teks = n.typeId() == QMetaType::Double ? server::teksReal(n.toDouble()) : QByteArray::number(n.toLongLong());
        return teks;
    }
    case ServerRows::Integer:
    case ServerRows::Text:
        break;
    }
    // Points straight into libpq's result without a copy, and is valid as long as that result is.
    return QByteArrayView(v, n);
}

QVariant RawRow::serverValue(int column) const { return server::nilaiServer(*rows_, row_, column); }

}  // namespace db
