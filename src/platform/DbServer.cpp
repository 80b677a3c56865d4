// The server engine: a PostgreSQL database through libpq, for several
// computers on one set of books. It speaks the file's SQL: "?" placeholders
// become "$n", every writer takes one lock as BEGIN IMMEDIATE takes the
// file's, a table's own rowid stays out of "*", and rows come back with the
// same value types and column spellings the file gives.

#include "platform/DbEngine.h"

#include <libpq-fe.h>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace db {

namespace {

// Every writing transaction takes this lock first and keeps it to its end:
// writers follow one another, as BEGIN IMMEDIATE makes them on the file.
#define KUNCI_TULIS "SELECT pg_advisory_xact_lock(7135420918)"
const char* const kKunciTulis = KUNCI_TULIS;
const char* const kBeginTulis = "BEGIN; " KUNCI_TULIS;
#undef KUNCI_TULIS
// The file's busy timeout: a writer waits this long, then fails with the
// file's own words.
const char* const kBatasTunggu = "SET lock_timeout = 5000";
const char* const kTerkunci = "database is locked";

// Statements kept prepared per connection, as the file keeps them.
constexpr int kCacheSize = 64;

constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700, kFloat8 = 701,
              kNumeric = 1700;

using Hasil = std::unique_ptr<PGresult, decltype(&PQclear)>;

Hasil hasil(PGresult* r) { return Hasil(r, &PQclear); }

bool berhasil(const PGresult* r)
{
    const ExecStatusType s = PQresultStatus(r);
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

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

// A bound value as the server reads it: text it converts to the column's
// type. Null stays null.
QByteArray teksNilai(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QByteArray::number(value.toLongLong());
    case QMetaType::Double:
        return teksReal(value.toDouble());
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    case QMetaType::QDate:
        return (value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")).toUtf8();
    default:
        return value.toString().toUtf8();
    }
}

// One statement text, read once: placeholders numbered for the server, and
// what the connection needs to know of it.
struct Perintah {
    QByteArray teks;
    QByteArray nama;  // its prepared name; empty while not prepared
    int nilai = 0;    // how many values it takes
    bool bintang = false;
    bool menulis = false;
    // Each identifier as the statement spells it, by its lower-case form.
    QHash<QString, QString> ejaan;
    quint64 dipakai = 0;
    // How many deferred statements still wait to be sent with it: it stays
    // prepared (and cached) until they are.
    int antre = 0;
    // Sent as it is each time, never prepared (the connection's own BEGIN,
    // lock and COMMIT, as cheap to read as to look up).
    bool tanpaNama = false;
};

bool awalIdentifier(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isiIdentifier(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

Perintah baca(const QString& sql)
{
    Perintah p;
    QString hasil;
    hasil.reserve(sql.size() + 16);
    int terbesar = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A quoted literal or name goes through whole; a doubled quote
            // stays inside it.
            hasil += c;
            ++i;
            while (i < n) {
                hasil += sql[i];
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        hasil += sql[i + 1];
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                hasil += sql[i++];
        } else if (c == QLatin1Char('?')) {
            // "?" takes the next number after the largest so far; "?NNN"
            // its own, as on the file.
            ++i;
            qsizetype awal = i;
            while (i < n && sql[i].isDigit())
                ++i;
            const int nomor = i > awal ? sql.mid(awal, i - awal).toInt() : terbesar + 1;
            terbesar = std::max(terbesar, nomor);
            hasil += QLatin1Char('$') + QString::number(nomor);
        } else if (awalIdentifier(c)) {
            qsizetype awal = i;
            while (i < n && isiIdentifier(sql[i]))
                ++i;
            const QString kata = sql.mid(awal, i - awal);
            // The first spelling counts, as the select list comes first.
            const QString kecil = kata.toLower();
            if (!p.ejaan.contains(kecil))
                p.ejaan.insert(kecil, kata);
            hasil += kata;
        } else {
            hasil += c;
            ++i;
        }
    }
    p.nilai = terbesar;
    p.teks = hasil.toUtf8();
    static const QRegularExpression bintang(
        QStringLiteral("(?:\\bSELECT\\s+(?:DISTINCT\\s+)?|,\\s*)(?:\\w+\\.)?\\*\\s*(?:,|\\bFROM\\b|$)"),
        QRegularExpression::CaseInsensitiveOption);
    p.bintang = bintang.match(hasil).hasMatch();
    // Rows written outside a transaction take the writers' lock for their
    // own statement. A schema statement needs no such lock: the server
    // makes it wait for the table itself, and some (CREATE DATABASE) may not
    // run inside a transaction at all.
    static const QRegularExpression tulis(QStringLiteral("^\\s*\\(*\\s*(INSERT|UPDATE|DELETE)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    p.menulis = tulis.match(hasil).hasMatch();
    return p;
}

Perintah bacaTanpaNama(const char* sql)
{
    Perintah p = baca(QString::fromLatin1(sql));
    p.tanpaNama = true;
    return p;
}

}  // namespace

class ServerHandle final : public Handle {
public:
    ServerHandle(PGconn* conn, QString uri, QString password)
        : conn_(conn), uri_(std::move(uri)), password_(std::move(password))
    {
    }
    ~ServerHandle() override
    {
        qDeleteAll(cache_);
        PQfinish(conn_);
    }
    ServerHandle(const ServerHandle&) = delete;
    ServerHandle& operator=(const ServerHandle&) = delete;

    Engine engine() const override { return Engine::Server; }
    QString location() const override { return uri_; }
    QString key() const override { return password_; }
    bool stillValid() const override { return PQstatus(conn_) == CONNECTION_OK; }

    int exec(const QString& sql, const QVariantList& params) override
    {
        std::lock_guard<std::recursive_mutex> kunci(mutex_);
        Perintah* p = nullptr;
        const Hasil r = jalankan(sql, params, &p);
        return std::atoi(PQcmdTuples(r.get()));
    }

    void execDeferred(const QString& sql, const QVariantList& params) override;

    void execScript(const QString& sql) override
    {
        std::lock_guard<std::recursive_mutex> kunci(mutex_);
        kirimAntrean();
        const bool bungkus = perintah(sql).menulis && !inTransaction();
        QByteArray teks = sql.toUtf8();
        if (bungkus)
            teks = QByteArray(kBeginTulis) + "; " + teks + "; COMMIT";
        const Hasil r = hasil(PQexec(conn_, teks.constData()));
        if (!berhasil(r.get())) {
            const Error e = galat(r.get());
            if (bungkus)
                rollback();
            throw e;
        }
    }

    RecordSet query(const QString& sql, const QVariantList& params) override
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

    void forEach(const QString& sql, const QVariantList& params,
                 const std::function<void(const QVariantList&)>& callback) override
    {
        std::lock_guard<std::recursive_mutex> kunci(mutex_);
        Perintah* p = nullptr;
        const Hasil r = jalankan(sql, params, &p);
        const ServerRows baris = susun(r.get(), *p);
        QVariantList isi;
        for (int b = 0; b < baris.rows; ++b) {
            isi.clear();
            isi.reserve(baris.count());
            for (int i = 0; i < baris.count(); ++i)
                isi << nilai(baris, b, i);
            callback(isi);
        }
    }

    void forEachRaw(const QString& sql, const QVariantList& params,
                    const std::function<void(const RawRow&)>& callback) override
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

    QVariant scalar(const QString& sql, const QVariantList& params) override
    {
        std::lock_guard<std::recursive_mutex> kunci(mutex_);
        Perintah* p = nullptr;
        const Hasil r = jalankan(sql, params, &p);
        const ServerRows baris = susun(r.get(), *p);
        if (baris.rows == 0 || baris.count() == 0)
            return {};
        return nilai(baris, 0, 0);
    }

    bool tableExists(const QString& table) override
    {
        return scalar(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_class c "
                                     "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                                     "WHERE n.nspname = current_schema() AND c.relname = lower(?) "
                                     "AND c.relkind IN ('r', 'p', 'v')"),
                      {table})
                   .toLongLong() > 0;
    }

    QStringList columns(const QString& table) override
    {
        QStringList nama;
        for (const ColumnSpec& c : columnSpecs(table))
            nama << c.name;
        return nama;
    }

    // The table's own rowid is left out, as the file has no such column.
    QVector<ColumnSpec> columnSpecs(const QString& table) override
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

    QStringList tables() override
    {
        QStringList nama;
        forEach(QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c "
                               "JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
                               "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') ORDER BY c.oid"),
                {}, [&](const QVariantList& r) { nama << r.value(0).toString(); });
        return nama;
    }

    bool indexExists(const QString& index, const QString& table) override
    {
        return scalar(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_indexes WHERE schemaname = current_schema() "
                                     "AND indexname = lower(?) AND tablename = lower(?)"),
                      {index, table})
                   .toLongLong() > 0;
    }

    bool uniqueKey(const QString& table, const QString& column) override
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

    bool inTransaction() const override
    {
        // A transaction whose BEGIN still waits to be sent is one already.
        if (!antrean_.isEmpty())
            return true;
        const PGTransactionStatusType s = PQtransactionStatus(conn_);
        return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
    }

    void begin() override
    {
        std::lock_guard<std::recursive_mutex> kunci(mutex_);
        // Sent with the transaction's first statement, in one trip: the lock
        // is still taken before any of them runs, and a writer that waits
        // too long fails there.
        tunda(mulai_, {});
        tunda(kunciTulis_, {});
    }

    void commit() override
    {
        std::lock_guard<std::recursive_mutex> kunci(mutex_);
        // After a refused statement the server would answer COMMIT with a
        // silent rollback: it is told as the failure it is.
        if (PQtransactionStatus(conn_) == PQTRANS_INERROR) {
            rollback();
            throw Error(QStringLiteral("transaksi dibatalkan karena kesalahan sebelumnya"));
        }
        // What still waits goes with it, in one trip.
        const Hasil r = antrean_.isEmpty() ? hasil(PQexec(conn_, "COMMIT")) : kirimBersamaAntrean(&commit_, nullptr);
        if (!berhasil(r.get())) {
            const Error e = galat(r.get());
            rollback();
            throw e;
        }
    }

    void rollback() noexcept override
    {
        std::lock_guard<std::recursive_mutex> kunci(mutex_);
        buangAntrean();
        if (PQtransactionStatus(conn_) != PQTRANS_IDLE)
            PQclear(PQexec(conn_, "ROLLBACK"));
    }

    void rollbackTo(const QString& savepoint) noexcept override
    {
        std::lock_guard<std::recursive_mutex> kunci(mutex_);
        // Everything still waiting came after the savepoint (it was set by a
        // script, which sends what waits first).
        buangAntrean();
        const QByteArray sql = QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(savepoint).toUtf8();
        PQclear(PQexec(conn_, sql.constData()));
    }

    qint64 prepared() const override { return disiapkan_; }

    std::unique_ptr<Loader> load(const QString& table, const QStringList& columns) override;

    int cached() override
    {
        std::lock_guard<std::recursive_mutex> kunci(mutex_);
        int n = 0;
        for (const Perintah* p : std::as_const(cache_))
            n += p->nama.isEmpty() ? 0 : 1;
        return n;
    }

    // A failure in the server's words, without the password.
    Error galat(const PGresult* r) const
    {
        const char* kode = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        // lock_not_available: a writer waited past the timeout.
        if (kode && std::strcmp(kode, "55P03") == 0)
            return Error(QString::fromLatin1(kTerkunci));
        const char* utama = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        QString teks = QString::fromUtf8(utama ? utama : PQerrorMessage(conn_)).trimmed();
        if (teks.isEmpty())
            teks = QStringLiteral("server menolak perintah");
        if (!password_.isEmpty())
            teks.replace(password_, QStringLiteral("***"));
        return Error(teks);
    }

private:
    friend class SalinanServer;

    // A statement deferred by execDeferred(), with its values as sent.
    struct Tertunda {
        Perintah* perintah;
        QVector<QByteArray> teks;
        QVector<bool> ada;  // false: null
    };

    void tunda(Perintah& p, const QVariantList& params);
    Hasil kirimBersamaAntrean(Perintah* akhir, const char* const* nilaiAkhir);
    void kirimAntrean();
    void buangAntrean() noexcept;

    Perintah& perintah(const QString& sql)
    {
        auto it = cache_.find(sql);
        if (it == cache_.end()) {
            // Past the size while deferred statements held their places.
            while (cache_.size() >= kCacheSize && buangTerlama()) {
            }
            it = cache_.insert(sql, new Perintah(baca(sql)));
        }
        (*it)->dipakai = ++jam_;
        return **it;
    }

    bool buangTerlama()
    {
        auto terlama = cache_.end();
        for (auto it = cache_.begin(); it != cache_.end(); ++it) {
            if ((*it)->antre > 0)
                continue;
            if (terlama == cache_.end() || (*it)->dipakai < (*terlama)->dipakai)
                terlama = it;
        }
        if (terlama == cache_.end())
            return false;
        if (!(*terlama)->nama.isEmpty()) {
            // Inside a failed transaction nothing runs: the statement stays
            // prepared on the server under a name no longer used.
            if (PQtransactionStatus(conn_) != PQTRANS_INERROR)
                PQclear(PQexec(conn_, "DEALLOCATE " + (*terlama)->nama));
        }
        delete *terlama;
        cache_.erase(terlama);
        return true;
    }

    // Runs one statement with its values bound. A write outside a
    // transaction takes the writers' lock for itself, as on the file.
    Hasil jalankan(const QString& sql, const QVariantList& params, Perintah** keluar)
    {
        Perintah& p = perintah(sql);
        *keluar = &p;
        if (params.size() != p.nilai)
            throw Error(QStringLiteral("perintah memerlukan %1 nilai, diberi %2").arg(p.nilai).arg(params.size()));
        QVarLengthArray<QByteArray, 24> teks;
        QVarLengthArray<const char*, 24> nilai;
        teks.reserve(params.size());
        for (const QVariant& v : params)
            teks.push_back(v.isValid() && !v.isNull() ? teksNilai(v) : QByteArray());
        for (int i = 0; i < params.size(); ++i)
            nilai.push_back(params[i].isValid() && !params[i].isNull() ? teks[i].constData() : nullptr);

        const bool bungkus = p.menulis && !inTransaction();
        if (bungkus)
            begin();
        Hasil r = antrean_.isEmpty() ? kirim(p, nilai.data()) : kirimBersamaAntrean(&p, nilai.data());
        if (!berhasil(r.get()) && !bungkus && !inTransaction() && !p.nama.isEmpty() && adalahRencanaBerubah(r.get())) {
            // Another program changed a table under a kept statement: it is
            // prepared again, once.
            PQclear(PQexec(conn_, "DEALLOCATE " + p.nama));
            p.nama.clear();
            r = kirim(p, nilai.data());
        }
        if (!berhasil(r.get())) {
            const Error e = galat(r.get());
            if (bungkus)
                rollback();
            throw e;
        }
        if (bungkus)
            commit();
        return r;
    }

    static bool adalahRencanaBerubah(const PGresult* r)
    {
        const char* kode = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        return kode && std::strcmp(kode, "0A000") == 0;
    }

    Hasil kirim(Perintah& p, const char* const* nilai)
    {
        // A statement reading "*" is planned at each run: its columns follow
        // the table when another program adds one.
        if (p.bintang)
            return hasil(PQexecParams(conn_, p.teks.constData(), p.nilai, nullptr, nilai, nullptr, nullptr, 0));
        if (p.nama.isEmpty()) {
            const QByteArray nama = "s" + QByteArray::number(++nomorNama_);
            Hasil siap = hasil(PQprepare(conn_, nama.constData(), p.teks.constData(), 0, nullptr));
            if (!berhasil(siap.get()))
                return siap;
            ++disiapkan_;
            p.nama = nama;
        }
        return hasil(PQexecPrepared(conn_, p.nama.constData(), p.nilai, nilai, nullptr, nullptr, 0));
    }

    // The columns the program sees, and how each reads.
    ServerRows susun(PGresult* r, const Perintah& p) const
    {
        ServerRows baris;
        baris.result = r;
        baris.rows = PQntuples(r);
        const int n = PQnfields(r);
        baris.column.reserve(n);
        baris.kind.reserve(n);
        for (int i = 0; i < n; ++i) {
            if (p.bintang && PQftable(r, i) != InvalidOid && std::strcmp(PQfname(r, i), "rowid") == 0)
                continue;
            baris.column << i;
            baris.kind << jenisKolom(PQftype(r, i));
        }
        return baris;
    }

    // A column's name as the file gives it: a table's column as it was
    // created, a name given with AS as the statement spells it.
    QString namaKolom(const PGresult* r, int kolom, const Perintah& p)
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

    // The spelling a table's column was created with (its comment), else its
    // name on the server.
    QString ejaanTabel(Oid tabel, int kolom)
    {
        auto it = ejaan_.find(tabel);
        if (it == ejaan_.end() || !it->contains(kolom)) {
            QHash<int, QString> kolomTabel;
            // Read through the server directly: this look-up is no statement
            // of the program's.
            const QByteArray oid = QByteArray::number(tabel);
            const char* nilai[] = {oid.constData()};
            const Hasil r = hasil(PQexecParams(conn_,
                                               "SELECT attnum, attname, col_description(attrelid, attnum) FROM "
                                               "pg_catalog.pg_attribute WHERE attrelid = $1 AND attnum > 0",
                                               1, nullptr, nilai, nullptr, nullptr, 0));
            if (PQresultStatus(r.get()) == PGRES_TUPLES_OK) {
                for (int b = 0; b < PQntuples(r.get()); ++b) {
                    const QString nama = QString::fromUtf8(PQgetvalue(r.get(), b, 1));
                    const QString dieja = QString::fromUtf8(PQgetvalue(r.get(), b, 2));
                    kolomTabel.insert(std::atoi(PQgetvalue(r.get(), b, 0)),
                                      dieja.compare(nama, Qt::CaseInsensitive) == 0 ? dieja : nama);
                }
            }
            it = ejaan_.insert(tabel, kolomTabel);
        }
        return it->value(kolom);
    }

    static QVariant nilai(const ServerRows& baris, int b, int i) { return nilaiServer(baris, b, i); }

    std::recursive_mutex mutex_;
    QVector<Tertunda> antrean_;
    // A transaction's first statements, and COMMIT as the last of deferred
    // statements.
    Perintah mulai_ = bacaTanpaNama("BEGIN");
    Perintah kunciTulis_ = bacaTanpaNama(kKunciTulis);
    Perintah commit_ = bacaTanpaNama("COMMIT");
    PGconn* conn_;
    QString uri_;
    QString password_;
    QHash<QString, Perintah*> cache_;
    QHash<Oid, QHash<int, QString>> ejaan_;
    quint64 jam_ = 0;
    qint64 nomorNama_ = 0;
    qint64 disiapkan_ = 0;
};

// ------------------------------------------------------- deferred statements

void ServerHandle::execDeferred(const QString& sql, const QVariantList& params)
{
    std::lock_guard<std::recursive_mutex> kunci(mutex_);
    // Outside a transaction a write takes the writers' lock for itself, at
    // once.
    if (!inTransaction()) {
        exec(sql, params);
        return;
    }
    tunda(perintah(sql), params);
}

void ServerHandle::tunda(Perintah& p, const QVariantList& params)
{
    if (params.size() != p.nilai)
        throw Error(QStringLiteral("perintah memerlukan %1 nilai, diberi %2").arg(p.nilai).arg(params.size()));
    Tertunda t{&p, {}, {}};
    t.teks.reserve(params.size());
    t.ada.reserve(params.size());
    for (const QVariant& v : params) {
        const bool ada = v.isValid() && !v.isNull();
        t.teks.push_back(ada ? teksNilai(v) : QByteArray());
        t.ada.push_back(ada);
    }
    ++p.antre;
    antrean_.push_back(std::move(t));
}

// Sends every deferred statement, then `akhir` (when given), in one pipeline:
// one trip to the server for all. Answers the result of `akhir`, or the
// first failure among them (a failure skips what follows it, and the
// transaction is then failed as after any refused statement).
Hasil ServerHandle::kirimBersamaAntrean(Perintah* akhir, const char* const* nilaiAkhir)
{
    const QVector<Tertunda> kirim = std::move(antrean_);
    antrean_.clear();
    struct Langkah {
        Perintah* siapkan;  // a Parse of this statement, or a run
        bool akhir;
    };
    QVector<Langkah> langkah;
    bool terkirim = PQenterPipelineMode(conn_) == 1;
    const auto kirimSatu = [&](Perintah& p, const char* const* nilai, bool terakhir) {
        if (!terkirim)
            return;
        if (p.bintang || p.tanpaNama) {
            terkirim = PQsendQueryParams(conn_, p.teks.constData(), p.nilai, nullptr, nilai, nullptr, nullptr, 0) == 1;
        } else {
            if (p.nama.isEmpty()) {
                const QByteArray nama = "s" + QByteArray::number(++nomorNama_);
                terkirim = PQsendPrepare(conn_, nama.constData(), p.teks.constData(), 0, nullptr) == 1;
                if (!terkirim)
                    return;
                // Taken back below when the server refuses it.
                p.nama = nama;
                langkah.push_back({&p, false});
            }
            terkirim = PQsendQueryPrepared(conn_, p.nama.constData(), p.nilai, nilai, nullptr, nullptr, 0) == 1;
        }
        if (terkirim)
            langkah.push_back({nullptr, terakhir});
    };
    for (const Tertunda& t : kirim) {
        QVarLengthArray<const char*, 24> nilai;
        for (int i = 0; i < t.teks.size(); ++i)
            nilai.push_back(t.ada[i] ? t.teks[i].constData() : nullptr);
        kirimSatu(*t.perintah, nilai.data(), false);
    }
    if (akhir)
        kirimSatu(*akhir, nilaiAkhir, true);
    if (terkirim)
        terkirim = PQpipelineSync(conn_) == 1;

    // Each step's result, each followed by a null; the sync's ends it. Two
    // nulls in a row: nothing more comes (the connection broke).
    Hasil gagal = hasil(nullptr), jawaban = hasil(nullptr);
    int ke = 0;
    bool kosong = false;
    while (terkirim && PQpipelineStatus(conn_) != PQ_PIPELINE_OFF) {
        PGresult* r = PQgetResult(conn_);
        if (!r) {
            if (kosong || PQstatus(conn_) == CONNECTION_BAD)
                break;
            kosong = true;
            continue;
        }
        kosong = false;
        Hasil satu = hasil(r);
        const ExecStatusType s = PQresultStatus(r);
        if (s == PGRES_PIPELINE_SYNC)
            break;
        const Langkah l = ke < langkah.size() ? langkah[ke] : Langkah{nullptr, false};
        ++ke;
        if (l.siapkan) {
            if (s == PGRES_COMMAND_OK)
                ++disiapkan_;
            else
                l.siapkan->nama.clear();
        }
        if (!berhasil(r) && s != PGRES_PIPELINE_ABORTED && !gagal)
            gagal = std::move(satu);
        else if (l.akhir)
            jawaban = std::move(satu);
    }
    // Parses the server never reached are not prepared.
    for (int i = ke; i < langkah.size(); ++i) {
        if (langkah[i].siapkan)
            langkah[i].siapkan->nama.clear();
    }
    for (const Tertunda& t : kirim)
        --t.perintah->antre;
    if (PQpipelineStatus(conn_) != PQ_PIPELINE_OFF && PQexitPipelineMode(conn_) != 1)
        terkirim = false;
    if (gagal)
        return gagal;
    if (!terkirim || (akhir && !jawaban))
        throw galat(nullptr);
    return jawaban;
}

void ServerHandle::kirimAntrean()
{
    if (antrean_.isEmpty())
        return;
    const Hasil r = kirimBersamaAntrean(nullptr, nullptr);
    if (r)
        throw galat(r.get());
}

void ServerHandle::buangAntrean() noexcept
{
    for (const Tertunda& t : std::as_const(antrean_))
        --t.perintah->antre;
    antrean_.clear();
}

// ------------------------------------------------------------------ COPY

namespace {

// A value as COPY's text format writes it: backslash, tab, newline and
// carriage return escaped, so no value can end its column or row early.
void tambahEscape(QByteArray& ke, QByteArrayView nilai)
{
    const char* p = nilai.data();
    const char* const akhir = p + nilai.size();
    const char* awal = p;
    for (; p < akhir; ++p) {
        char pengganti;
        switch (*p) {
        case '\\':
            pengganti = '\\';
            break;
        case '\t':
            pengganti = 't';
            break;
        case '\n':
            pengganti = 'n';
            break;
        case '\r':
            pengganti = 'r';
            break;
        default:
            continue;
        }
        ke.append(awal, p - awal);
        ke.append('\\');
        ke.append(pengganti);
        awal = p + 1;
    }
    ke.append(awal, akhir - awal);
}

}  // namespace

// The rows of a BulkInsert as one COPY in text format, sent in pieces as
// they fill: the server takes them in while the next are read.
class SalinanServer final : public Loader {
public:
    SalinanServer(ServerHandle& server, const QString& table, const QStringList& columns)
        : server_(server), kolom_(int(columns.size()))
    {
        std::lock_guard<std::recursive_mutex> kunci(server_.mutex_);
        server_.kirimAntrean();
        const QByteArray sql =
            QStringLiteral("COPY %1 (%2) FROM STDIN").arg(table, columns.join(QStringLiteral(", "))).toUtf8();
        const Hasil r = hasil(PQexec(server_.conn_, sql.constData()));
        if (PQresultStatus(r.get()) != PGRES_COPY_IN)
            throw server_.galat(r.get());
        berjalan_ = true;
        isi_.reserve(kPotongan + 4096);
    }
    ~SalinanServer() override
    {
        if (!berjalan_)
            return;
        // Abandoned: the server drops what it took and fails the transaction.
        std::lock_guard<std::recursive_mutex> kunci(server_.mutex_);
        if (PQputCopyEnd(server_.conn_, "dibatalkan") == 1) {
            while (PGresult* r = PQgetResult(server_.conn_))
                PQclear(r);
        }
    }
    SalinanServer(const SalinanServer&) = delete;
    SalinanServer& operator=(const SalinanServer&) = delete;

    void value(const QVariant& value) override
    {
        if (!value.isValid() || value.isNull())
            text({});
        else
            text(teksNilai(value));
    }

    void text(QByteArrayView utf8) override
    {
        if (ke_ >= kolom_)
            throw Error(QStringLiteral("baris memerlukan %1 nilai, diberi lebih").arg(kolom_));
        if (ke_++ > 0)
            isi_.append('\t');
        if (utf8.isNull())
            isi_.append("\\N", 2);
        else
            tambahEscape(isi_, utf8);
    }

    void endRow() override
    {
        if (ke_ != kolom_)
            throw Error(QStringLiteral("baris memerlukan %1 nilai, diberi %2").arg(kolom_).arg(ke_));
        isi_.append('\n');
        ke_ = 0;
        ++baris_;
        if (isi_.size() >= kPotongan)
            kirim();
    }

    qint64 finish() override
    {
        if (ke_ != 0)
            throw Error(QStringLiteral("baris terakhir belum selesai"));
        std::lock_guard<std::recursive_mutex> kunci(server_.mutex_);
        kirim();
        berjalan_ = false;
        if (PQputCopyEnd(server_.conn_, nullptr) != 1)
            throw server_.galat(nullptr);
        Hasil gagal = hasil(nullptr);
        while (PGresult* r = PQgetResult(server_.conn_)) {
            if (!berhasil(r) && !gagal)
                gagal = hasil(r);
            else
                PQclear(r);
        }
        if (gagal)
            throw server_.galat(gagal.get());
        return baris_;
    }

private:
    // Big enough that a piece costs the server one read, small enough to
    // keep the two sides working side by side.
    static constexpr qsizetype kPotongan = 256 * 1024;

    void kirim()
    {
        if (isi_.isEmpty())
            return;
        if (PQputCopyData(server_.conn_, isi_.constData(), int(isi_.size())) != 1)
            throw server_.galat(nullptr);
        isi_.resize(0);  // keeps its room for the next piece
    }

    ServerHandle& server_;
    const int kolom_;
    int ke_ = 0;
    qint64 baris_ = 0;
    bool berjalan_ = false;
    QByteArray isi_;
};

std::unique_ptr<Loader> ServerHandle::load(const QString& table, const QStringList& columns)
{
    return std::make_unique<SalinanServer>(*this, table, columns);
}

namespace {

// A URI's own password, to keep it out of any message: the text between
// "user:" and "@".
QString sandiDiAlamat(const QString& uri)
{
    const qsizetype awal = uri.indexOf(QStringLiteral("://"));
    const qsizetype at = uri.indexOf(QLatin1Char('@'), awal + 3);
    if (awal < 0 || at < 0)
        return {};
    const QString userinfo = uri.mid(awal + 3, at - awal - 3);
    const qsizetype titikDua = userinfo.indexOf(QLatin1Char(':'));
    return titikDua < 0 ? QString() : userinfo.mid(titikDua + 1);
}

QString tanpaSandi(QString teks, const QStringList& sandi)
{
    for (const QString& s : sandi) {
        if (!s.isEmpty())
            teks.replace(s, QStringLiteral("***"));
    }
    return teks.trimmed();
}

}  // namespace

bool uriHoldsPassword(const QString& uri)
{
    if (!sandiDiAlamat(uri).isEmpty())
        return true;
    static const QRegularExpression parameter(QStringLiteral("[?&]password="), QRegularExpression::CaseInsensitiveOption);
    return parameter.match(uri).hasMatch();
}

QString uriWithoutPassword(const QString& uri)
{
    static const QRegularExpression userinfo(QStringLiteral("^([A-Za-z]+://[^:@/?]*):[^@/?]*@"));
    static const QRegularExpression parameter(QStringLiteral("([?&])password=[^&]*(&|$)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString hasil = uri;
    hasil.replace(userinfo, QStringLiteral("\\1@"));
    hasil.replace(parameter, QStringLiteral("\\1"));
    if (hasil.endsWith(QLatin1Char('?')) || hasil.endsWith(QLatin1Char('&')))
        hasil.chop(1);
    return hasil;
}

std::shared_ptr<Handle> connectServer(const QString& uri, const QString& password)
{
    const QString alamat = uri.trimmed();
    if (!isServerUri(alamat))
        throw Error(QStringLiteral("bukan alamat server database"));
    const QStringList rahasia{password, sandiDiAlamat(alamat)};
    const QByteArray alamatUtf8 = alamat.toUtf8();

    // Read with libpq's own parser: a password written in the address, as
    // "user:secret@" or "?password=", is refused before anything connects.
    char* salah = nullptr;
    PQconninfoOption* opsi = PQconninfoParse(alamatUtf8.constData(), &salah);
    if (!opsi) {
        const QString teks = salah ? QString::fromUtf8(salah) : QString();
        PQfreemem(salah);
        throw Error(tanpaSandi(QStringLiteral("alamat database tidak dapat dibaca: %1").arg(teks), rahasia));
    }
    bool adaSandi = uriHoldsPassword(alamat);
    for (const PQconninfoOption* o = opsi; o->keyword; ++o) {
        if (std::strcmp(o->keyword, "password") == 0 && o->val && *o->val)
            adaSandi = true;
    }
    PQconninfoFree(opsi);
    if (adaSandi)
        throw Error(QStringLiteral("alamat database berisi password; password ditulis sebagai PasswordServer di kunci.ini"));

    // The address may set its own timeout; the encoding is always UTF-8.
    const QByteArray sandi = password.toUtf8();
    QVarLengthArray<const char*, 8> kunci{"connect_timeout", "dbname"};
    QVarLengthArray<const char*, 8> nilai{"10", alamatUtf8.constData()};
    if (!sandi.isEmpty()) {
        kunci.push_back("password");
        nilai.push_back(sandi.constData());
    }
    kunci.push_back("client_encoding");
    nilai.push_back("UTF8");
    kunci.push_back("application_name");
    nilai.push_back("Tulmira");
    kunci.push_back(nullptr);
    nilai.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(kunci.data(), nilai.data(), 1);
    if (!conn)
        throw Error(QStringLiteral("memori tidak cukup"));
    if (PQstatus(conn) != CONNECTION_OK) {
        const QString teks = QString::fromUtf8(PQerrorMessage(conn));
        PQfinish(conn);
        throw Error(tanpaSandi(teks, rahasia));
    }
    // The server's notices ("already exists, skipping") are no one's business.
    PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    auto handle = std::make_shared<ServerHandle>(conn, alamat, password);
    const Hasil r = hasil(PQexec(conn, kBatasTunggu));
    if (!berhasil(r.get()))
        throw handle->galat(r.get());
    return handle;
}

// ------------------------------------------------------------------- RawRow

QByteArrayView RawRow::serverText(int column) const
{
    const int c = rows_->column[column];
    if (PQgetisnull(rows_->result, row_, c))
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
        if (scratch_.size() < count_)
            scratch_.resize(count_);
        QByteArray& teks = scratch_[column];
        teks = n.typeId() == QMetaType::Double ? teksReal(n.toDouble()) : QByteArray::number(n.toLongLong());
        return teks;
    }
    case ServerRows::Integer:
    case ServerRows::Text:
        break;
    }
    return QByteArrayView(v, PQgetlength(rows_->result, row_, c));
}

QVariant RawRow::serverValue(int column) const { return nilaiServer(*rows_, row_, column); }

}  // namespace db
