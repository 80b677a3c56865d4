// The file engine: one encrypted SQLCipher file on this computer, behind
// db::Connection. Its statements stay prepared for their text, a row is read
// in place, and its dialect is the file's own SQL.

#include "platform/DbFileInternal.h"
#include "platform/StoredDate.h"

#include <sqlcipher/sqlite3.h>

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>
#include <chrono>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

QString lastError(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// A second program on the same file waits for the lock instead of failing.
constexpr int kBusyTimeoutMs = 5000;

// Reads a column of the current row the way the rest of the program expects
// its values: integers as qint64, reals as double, texts and blobs as text.
QVariant columnValue(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qint64>(sqlite3_column_int64(stmt, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt, i));
        case SQLITE_NULL:
            return QVariant();
        default: {
            const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            return QVariant(QString::fromUtf8(data, sqlite3_column_bytes(stmt, i)));
        }
    }
}

}  // namespace

// A statement kept prepared for its text.
struct Prepared {
    sqlite3_stmt* stmt;
    bool busy;
    quint64 lastUse;
};

class FileHandle;

namespace {

class Statement;

}  // namespace

// The SQLCipher file.
class FileHandle final : public Handle {
public:
    FileHandle(sqlite3* db, QString path, QString key, dev_t dev, ino_t ino)
        : db(db), path(std::move(path)), key_(std::move(key)), dev(dev), ino(ino)
    {
    }
    ~FileHandle() override
    {
        for (Prepared* p : std::as_const(cache)) {
            sqlite3_finalize(p->stmt);
            delete p;
        }
        sqlite3_close_v2(db);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    Engine engine() const override { return Engine::File; }
    const Dialect& dialect() const override { return fileDialect(); }
    QString location() const override { return path; }
    QString key() const override { return key_; }
    bool stillValid() const override;
    int exec(const QString& sql, const QVariantList& params) override;
    void execScript(const QString& sql) override;
    RecordSet query(const QString& sql, const QVariantList& params) override;
    void forEach(const QString& sql, const QVariantList& params,
                 const std::function<void(const QVariantList&)>& callback) override;
    void forEachRaw(const QString& sql, const QVariantList& params,
                    const std::function<void(const RawRow&)>& callback) override;
    bool forEachRawWithin(const QString& sql, const QVariantList& params, int ms,
                          const std::function<void(const RawRow&)>& callback,
                          const std::function<bool()>& givenUp) override;
    bool forEachRawYielding(const QString& sql, const QVariantList& params,
                            const std::function<void(const RawRow&)>& callback,
                            const std::function<bool()>& givenUp) override;
    // forEachRaw() asking `stop` every `steps` steps of the library; false
    // when that stopped the statement.
    bool forEachRawUnless(const QString& sql, const QVariantList& params,
                          const std::function<void(const RawRow&)>& callback, int steps, std::function<bool()> stop);
    QVariant scalar(const QString& sql, const QVariantList& params) override;
    bool tableExists(const QString& table) override;
    QStringList columns(const QString& table) override;
    QVector<ColumnSpec> columnSpecs(const QString& table) override;
    QStringList tables() override;
    bool indexExists(const QString& index, const QString& table) override;
    bool uniqueKey(const QString& table, const QString& column) override;
    bool inTransaction() const override { return sqlite3_get_autocommit(db) == 0; }
    void begin() override { execScript(QStringLiteral("BEGIN IMMEDIATE")); }
    void commit() override { execScript(QStringLiteral("COMMIT")); }
    void rollback() noexcept override { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); }
    std::optional<QString> rollbackTo(const QString& savepoint) noexcept override
    {
        const QByteArray sql = QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(savepoint).toUtf8();
        char* message = nullptr;
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK)
            return std::nullopt;
        const QString why = message ? QString::fromUtf8(message) : lastError(db);
        sqlite3_free(message);
        return why;
    }
    // The failure of a statement, in the library's words. A full database
    // or disk, an I/O error or a lack of memory may make the library roll
    // the whole transaction back: the guard's transaction is lost then, and
    // what follows must not run outside it.
    Error failure(const QString& message)
    {
        if (guarded && sqlite3_get_autocommit(db))
            loseTransaction(message);
        return Error(message);
    }
    Error failure() { return failure(lastError(db)); }
    qint64 prepared() const override { return preparedCount; }
    int cached() override { return cachedCount(); }
    qint64 pagesKeptBytes() override
    {
        int now = 0, highest = 0;
        sqlite3_db_status(db, SQLITE_DBSTATUS_CACHE_USED, &now, &highest, 0);
        return now;
    }
    void releasePages() override { sqlite3_db_release_memory(db); }
    std::unique_ptr<Loader> load(const QString& table, const QStringList& columns) override;

    // A prepared statement for the text, taken for the caller's sole use.
    // *kept is the cache entry to hand back with release(), or nullptr when
    // the statement is the caller's to finalize: a statement still in use
    // (the same text run again from inside a row callback) gets a fresh,
    // uncached one.
    sqlite3_stmt* acquire(const QString& sql, Prepared** kept)
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto it = cache.constFind(sql);
        if (it != cache.cend() && !(*it)->busy) {
            (*it)->busy = true;
            (*it)->lastUse = ++clock;
            *kept = *it;
            return (*it)->stmt;
        }
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, text.constData(), static_cast<int>(text.size()), &stmt, nullptr) != SQLITE_OK) {
            sqlite3_finalize(stmt);
            throw failure();
        }
        ++preparedCount;
        *kept = nullptr;
        if (it == cache.cend() && stmt && makeRoom()) {
            *kept = new Prepared{stmt, true, ++clock};
            cache.insert(sql, *kept);
        }
        return stmt;
    }

    // Hands a cached statement back, reset and without its values, so it
    // holds no lock and no bound text while it waits.
    void release(Prepared* kept)
    {
        sqlite3_reset(kept->stmt);
        sqlite3_clear_bindings(kept->stmt);
        std::lock_guard<std::mutex> lock(mutex);
        kept->busy = false;
    }

    int cachedCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return static_cast<int>(cache.size());
    }

    sqlite3* db;
    QString path;
    QString key_;
    dev_t dev;
    ino_t ino;
    qint64 preparedCount = 0;

private:
    // Enough for every list, lookup and save of the program; beyond it the
    // statement used longest ago goes.
    static constexpr int kCacheSize = 64;

    bool makeRoom()
    {
        if (cache.size() < kCacheSize)
            return true;
        auto oldest = cache.end();
        for (auto it = cache.begin(); it != cache.end(); ++it) {
            if (!(*it)->busy && (oldest == cache.end() || (*it)->lastUse < (*oldest)->lastUse))
                oldest = it;
        }
        if (oldest == cache.end())
            return false;
        sqlite3_finalize((*oldest)->stmt);
        delete *oldest;
        cache.erase(oldest);
        return true;
    }

    std::mutex mutex;
    // Entries stay where they are while the cache changes: a statement in
    // use holds its own.
    QHash<QString, Prepared*> cache;
    quint64 clock = 0;
};

namespace {

class Statement {
public:
    Statement(FileHandle& handle, const QString& sql, const QVariantList& params) : handle_(handle)
    {
        stmt_ = handle.acquire(sql, &kept_);
        try {
            const int expected = sqlite3_bind_parameter_count(stmt_);
            if (expected != params.size())
                throw Error(QStringLiteral("perintah memerlukan %1 nilai, diberi %2").arg(expected).arg(params.size()));
            for (int i = 0; i < params.size(); ++i)
                bind(i + 1, params[i]);
        } catch (...) {
            done();
            throw;
        }
    }
    // Prepared only: the caller binds each run's values and resets it.
    Statement(FileHandle& handle, const QString& sql) : handle_(handle) { stmt_ = handle.acquire(sql, &kept_); }
    ~Statement() { done(); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Answers true while a row is ready. A statement whose tables changed
    // since it was prepared is prepared again by the library inside the step,
    // so the column count is only read after stepping.
    bool step()
    {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw handle_.failure();
    }

    int columnCount() const { return sqlite3_column_count(stmt_); }
    QString columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(stmt_, i)); }
    QVariant column(int i) const { return columnValue(stmt_, i); }
    sqlite3_stmt* raw() const { return stmt_; }

    void bind(int index, const QVariant& value)
    {
        int rc = SQLITE_OK;
        if (!value.isValid() || value.isNull()) {
            rc = sqlite3_bind_null(stmt_, index);
        } else {
            switch (value.typeId()) {
                case QMetaType::Bool:
                    rc = sqlite3_bind_int(stmt_, index, value.toBool() ? 1 : 0);
                    break;
                case QMetaType::Int:
                case QMetaType::LongLong:
                case QMetaType::UInt:
                case QMetaType::ULongLong:
                    rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
                    break;
                case QMetaType::Double:
                    rc = sqlite3_bind_double(stmt_, index, value.toDouble());
                    break;
                case QMetaType::QDateTime:
                    rc = bindText(index, platform::storedDateTimeText(value.toDateTime()));
                    break;
                case QMetaType::QDate:
                    rc = bindText(index, platform::storedDateTimeText(value.toDate()));
                    break;
                default:
                    rc = bindText(index, value.toString());
            }
        }
        if (rc != SQLITE_OK)
            throw handle_.failure();
    }

    void bindBytes(int index, QByteArrayView utf8)
    {
        const int rc = utf8.isNull() ? sqlite3_bind_null(stmt_, index)
                                     : sqlite3_bind_text(stmt_, index, utf8.data() ? utf8.data() : "",
                                                         static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        if (rc != SQLITE_OK)
            throw handle_.failure();
    }

    // Ready for the next run, without the last one's values.
    void reset()
    {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }

private:
    void done()
    {
        if (!stmt_)
            return;
        if (kept_)
            handle_.release(kept_);
        else
            sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }

    int bindText(int index, const QString& text)
    {
        // Encoded on the stack where it fits; the library copies it.
        QVarLengthArray<char, 512> bytes(text.size() * 3 + 1);
        QStringEncoder utf8(QStringEncoder::Utf8);
        char* end = utf8.appendToBuffer(bytes.data(), text);
        return sqlite3_bind_text(stmt_, index, bytes.data(), static_cast<int>(end - bytes.data()), SQLITE_TRANSIENT);
    }

    FileHandle& handle_;
    sqlite3_stmt* stmt_ = nullptr;
    Prepared* kept_ = nullptr;
};

// The library's own records of each cached page (its page header and the
// tree's), in bytes: asked of it before it starts, as it answers only then.
int recordsPerPage = 272;

// Before the library's first use: it keeps no count of the memory it holds
// (nothing reads it), so allocating takes no lock shared by all connections.
void setUpLibrary()
{
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        int records = 0;
        if (sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &records) == SQLITE_OK && records > 0)
            recordsPerPage = records;
        return sqlite3_initialize() == SQLITE_OK;
    }();
    Q_UNUSED(done);
}

// Big lists read every page of their table; a larger cache than the
// default 2 MB keeps a refill from decrypting the file again. It holds
// kCacheBytes in all, as the heap holds it: each page is one block of the
// page and the library's records of it, which the allocator rounds up to
// 16 bytes with a word of its own, and a slot in the cache's table of its
// pages (a page of 1,024 bytes, the books' own, takes 1,320), all of which
// a size in kilobytes leaves out.
void setCacheSize(sqlite3* raw)
{
    constexpr qint64 kCacheBytes = 32000 * 1024;
    qint64 pageSize = 1024;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        pageSize = std::max<qint64>(512, sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    const qint64 perPage = (pageSize + recordsPerPage + 8 + 15) / 16 * 16 + qint64(sizeof(void*));
    const QByteArray pragma = "PRAGMA cache_size = " + QByteArray::number(kCacheBytes / perPage);
    sqlite3_exec(raw, pragma.constData(), nullptr, nullptr, nullptr);
}

}  // namespace

namespace file {

std::shared_ptr<Handle> openHandle(const QString& path, const QString& key, bool create)
{
    setUpLibrary();
    const QFileInfo info(path);
    if (create) {
        if (info.exists())
            throw Error(QStringLiteral("file sudah ada: %1").arg(path));
    } else {
        if (path.trimmed().isEmpty())
            throw Error(QStringLiteral("file database tidak disebut"));
        if (!info.exists())
            throw Error(QStringLiteral("file tidak ditemukan: %1").arg(path));
        if (info.isDir())
            throw Error(QStringLiteral("bukan file: %1").arg(path));
        if (!info.isReadable())
            throw Error(QStringLiteral("file tidak dapat dibaca: %1").arg(path));
    }

    sqlite3* raw = nullptr;
    // A connection is used by one thread at a time (the program has one, each
    // test thread opens its own): without the library's lock around every
    // call a list reads each value for a third less.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &raw, flags, nullptr) != SQLITE_OK) {
        const QString message = raw ? lastError(raw) : QStringLiteral("file tidak dapat dibuka: %1").arg(path);
        sqlite3_close_v2(raw);
        throw Error(message);
    }
    const QByteArray keyBytes = key.toUtf8();
    if (sqlite3_key(raw, keyBytes.constData(), static_cast<int>(keyBytes.size())) != SQLITE_OK) {
        const QString message = lastError(raw);
        sqlite3_close_v2(raw);
        throw Error(message);
    }
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // The key is only checked when the first page is read: a wrong key or a
    // file that is no database fails here.
    char* message = nullptr;
    if (sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : lastError(raw);
        sqlite3_free(message);
        sqlite3_close_v2(raw);
        throw Error(text);
    }
    setCacheSize(raw);
    struct stat st {};
    if (::stat(file.constData(), &st) != 0) {
        sqlite3_close_v2(raw);
        throw Error(QStringLiteral("file tidak ditemukan: %1").arg(path));
    }
    return std::make_shared<FileHandle>(raw, QFileInfo(path).absoluteFilePath(), key, st.st_dev, st.st_ino);
}

}  // namespace file

// ------------------------------------------------------------- FileHandle

bool FileHandle::stillValid() const
{
    const QByteArray file = path.toUtf8();
    struct stat st {};
    if (::stat(file.constData(), &st) != 0)
        return false;
    return st.st_dev == dev && st.st_ino == ino && ::access(file.constData(), R_OK) == 0;
}

int FileHandle::exec(const QString& sql, const QVariantList& params)
{
    Statement statement(*this, sql, params);
    while (statement.step()) {
    }
    return sqlite3_changes(db);
}

void FileHandle::execScript(const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : lastError(db);
        sqlite3_free(message);
        throw failure(text);
    }
}

RecordSet FileHandle::query(const QString& sql, const QVariantList& params)
{
    Statement statement(*this, sql, params);
    QVector<QVariantList> rows;
    bool more = statement.step();
    const int n = statement.columnCount();
    QStringList columns;
    columns.reserve(n);
    for (int i = 0; i < n; ++i)
        columns << statement.columnName(i);
    for (; more; more = statement.step()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << statement.column(i);
        rows << std::move(row);
    }
    return RecordSet(std::move(columns), std::move(rows));
}

void FileHandle::forEach(const QString& sql, const QVariantList& params,
                         const std::function<void(const QVariantList&)>& callback)
{
    Statement statement(*this, sql, params);
    QVariantList row;
    while (statement.step()) {
        const int n = statement.columnCount();
        row.clear();
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << statement.column(i);
        callback(row);
    }
}

void FileHandle::forEachRaw(const QString& sql, const QVariantList& params,
                            const std::function<void(const RawRow&)>& callback)
{
    Statement statement(*this, sql, params);
    if (!statement.step())
        return;
    const RawRow row(statement.raw(), statement.columnCount());
    do {
        callback(row);
    } while (statement.step());
}

namespace {

// Asked by the library every few thousand steps of a statement: a true
// answer of `stop` interrupts it.
struct Halt {
    std::function<bool()> stop;
    bool stopped = false;
};

int halted(void* data)
{
    auto* h = static_cast<Halt*>(data);
    h->stopped = h->stopped || h->stop();
    return h->stopped ? 1 : 0;
}

}  // namespace

bool FileHandle::forEachRawUnless(const QString& sql, const QVariantList& params,
                                  const std::function<void(const RawRow&)>& callback, int steps,
                                  std::function<bool()> stop)
{
    Halt halt{std::move(stop)};
    struct Off {
        sqlite3* db;
        ~Off() { sqlite3_progress_handler(db, 0, nullptr, nullptr); }
    } off{db};
    sqlite3_progress_handler(db, steps, halted, &halt);
    try {
        forEachRaw(sql, params, callback);
    } catch (const Error&) {
        if (halt.stopped)
            return false;
        throw;
    }
    return true;
}

bool FileHandle::forEachRawWithin(const QString& sql, const QVariantList& params, int ms,
                                  const std::function<void(const RawRow&)>& callback,
                                  const std::function<bool()>& givenUp)
{
    const auto at = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The caller's own reason is asked more often: it is what the caller
    // waits on.
    return forEachRawUnless(sql, params, callback, givenUp ? 1000 : 4000, [at, &givenUp] {
        return std::chrono::steady_clock::now() >= at || (givenUp && givenUp());
    });
}

bool FileHandle::forEachRawYielding(const QString& sql, const QVariantList& params,
                                    const std::function<void(const RawRow&)>& callback,
                                    const std::function<bool()>& givenUp)
{
    return forEachRawUnless(sql, params, callback, 1000,
                            [&givenUp] { return fileWriterOpen() || (givenUp && givenUp()); });
}

QVariant FileHandle::scalar(const QString& sql, const QVariantList& params)
{
    Statement statement(*this, sql, params);
    if (!statement.step())
        return {};
    return statement.column(0);
}

bool FileHandle::tableExists(const QString& table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                  {table})
               .toLongLong() > 0;
}

QStringList FileHandle::columns(const QString& table)
{
    QStringList names;
    for (const ColumnSpec& c : columnSpecs(table))
        names << c.name;
    return names;
}

namespace {

// A name as a quoted identifier's inside.
QString quotedName(QString name) { return name.replace(QLatin1Char('"'), QStringLiteral("\"\"")); }

}  // namespace

QVector<ColumnSpec> FileHandle::columnSpecs(const QString& table)
{
    QVector<ColumnSpec> specs;
    if (!tableExists(table))
        return specs;
    forEach(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quotedName(table)), {}, [&](const QVariantList& row) {
        specs.push_back({row.value(1).toString(), row.value(2).toString(), row.value(5).toLongLong() > 0});
    });
    return specs;
}

QStringList FileHandle::tables()
{
    QStringList names;
    forEach(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                           "ESCAPE '\\' ORDER BY rowid"),
            {}, [&](const QVariantList& row) { names << row.value(0).toString(); });
    return names;
}

bool FileHandle::indexExists(const QString& index, const QString& table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ? "
                                 "COLLATE NOCASE AND tbl_name = ? COLLATE NOCASE"),
                  {index, table})
               .toLongLong() > 0;
}

bool FileHandle::uniqueKey(const QString& table, const QString& column)
{
    if (!tableExists(table))
        return false;
    // Unique indexes (a text key is one too) that cover every row.
    QStringList unik;
    forEach(QStringLiteral("PRAGMA index_list(\"%1\")").arg(quotedName(table)), {}, [&](const QVariantList& row) {
        if (row.value(2).toLongLong() != 0 && row.value(4).toLongLong() == 0)
            unik << row.value(1).toString();
    });
    for (const QString& index : unik) {
        QStringList kolom;
        forEach(QStringLiteral("PRAGMA index_info(\"%1\")").arg(quotedName(index)), {},
                [&](const QVariantList& row) { kolom << row.value(2).toString(); });
        if (kolom.size() == 1 && kolom[0].compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

namespace {

// The file takes its rows one prepared INSERT each: no trip to make.
class FileLoader final : public Loader {
public:
    FileLoader(FileHandle& handle, const QString& table, const QStringList& columns)
        : statement_(handle, insertStatement(table, columns)), count_(static_cast<int>(columns.size()))
    {
    }

    void value(const QVariant& value) override { statement_.bind(next(), value); }
    void text(QByteArrayView utf8) override { statement_.bindBytes(next(), utf8); }

    void endRow() override
    {
        if (column_ != count_)
            throw Error(QStringLiteral("baris memerlukan %1 nilai, diberi %2").arg(count_).arg(column_));
        column_ = 0;
        while (statement_.step()) {
        }
        statement_.reset();
        ++rows_;
    }

    qint64 finish() override
    {
        if (column_ != 0)
            throw Error(QStringLiteral("baris terakhir belum selesai"));
        return rows_;
    }

private:
    int next()
    {
        if (column_ >= count_)
            throw Error(QStringLiteral("baris memerlukan %1 nilai, diberi lebih").arg(count_));
        return ++column_;
    }

    Statement statement_;
    const int count_;
    int column_ = 0;
    qint64 rows_ = 0;
};

}  // namespace

std::unique_ptr<Loader> FileHandle::load(const QString& table, const QStringList& columns)
{
    return std::make_unique<FileLoader>(*this, table, columns);
}

sqlite3* Connection::raw() const
{
    return handle_ && handle_->engine() == Engine::File ? static_cast<FileHandle&>(*handle_).db : nullptr;
}

// ----------------------------------------------------------------- Dialect

namespace {

// The column as the file declares it: the schema's own type text (a "Memo"
// with a text affinity, so a description such as "007" is never turned into
// a number), text kinds compared without regard to case.
QString kolomFile(const ColumnSpec& c, bool key)
{
    QString tipe = c.type.trimmed();
    const ColumnKind jenis = columnKind(tipe);
    if (tipe.compare(QLatin1String("memo"), Qt::CaseInsensitive) == 0)
        tipe = QStringLiteral("Memo Text");
    QString d = c.name + QLatin1Char(' ') + tipe;
    if (jenis == ColumnKind::Text)
        d += QStringLiteral(" COLLATE NOCASE");
    if (key)
        d += QStringLiteral(" NOT NULL PRIMARY KEY");
    return d;
}

// The file's own SQL where it differs from the server's.
class FileDialect final : public Dialect {
public:
    QString createTable(const QString& table, const QVector<ColumnSpec>& columns) const override
    {
        QStringList d;
        for (const ColumnSpec& c : columns)
            d << kolomFile(c, c.key);
        return QStringLiteral("CREATE TABLE %1 (%2)").arg(table, d.join(QStringLiteral(", ")));
    }
    QString addColumn(const QString& table, const ColumnSpec& column) const override
    {
        return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, kolomFile(column, false));
    }
    QString equalsCaseBlind(const QString& a, const QString& b) const override
    {
        return QStringLiteral("%1 = %2 COLLATE NOCASE").arg(a, b);
    }
    QString listOrder(const QString& column) const override
    {
        // "+": the file sorts the rows it read in memory instead of walking
        // the key's index page by page, several times slower on a big
        // encrypted file.
        return QLatin1Char('+') + column;
    }
    bool sortsListsAfterReading() const override
    {
        // The file's sorter keeps every row it sorts in an allocation of its
        // own: sorting a whole list costs it three times the reading.
        return true;
    }
    QString withoutIndex(const QString& column) const override
    {
        // "+" keeps the column's collation and leaves its index aside.
        return QLatin1Char('+') + column;
    }
    QString indexOrder(const QString& column) const override
    {
        // The key's own index, in its collation: the order "+" keeps too.
        return column;
    }
    QString containsValue(const QString& expr) const override
    {
        // The file's LIKE ignores the case of A-Z and has no escape character.
        return QStringLiteral("%1 LIKE '%' || ? || '%'").arg(expr);
    }
    QString searchIndex(const QString&, const QString&, const QString&) const override
    {
        // No index of the file leads to a text found anywhere in a value.
        return {};
    }
    QString daysWithin(const QString& column, const QDate& first, const QDate& last,
                       QVariantList& values) const override
    {
        // The day part compared: the file has no index on dates to lead
        // to, and its dates' column may hold a number, which compares below
        // every text.
        values << platform::storedDayText(first) << platform::storedDayText(last);
        return QStringLiteral("substr(%1, 1, 10) >= ? AND substr(%1, 1, 10) <= ?").arg(column);
    }
    QString insertUnlessDuplicate(const QString& insert) const override
    {
        // IGNORE skips a row refused by any constraint; the file's only NOT
        // NULL columns are the tables' keys, which the caller fills.
        return QStringLiteral("INSERT OR IGNORE ") + insert.mid(7);  // after "INSERT "
    }
};

}  // namespace

const Dialect& fileDialect()
{
    static const FileDialect dialek;
    return dialek;
}

// ------------------------------------------------------------------- RawRow

bool RawRow::isNull(int column) const
{
    if (column < 0 || column >= count_)
        return true;
    if (rows_)
        return serverText(column).isNull();
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

QByteArrayView RawRow::text(int column) const
{
    if (column < 0 || column >= count_)
        return {};
    if (rows_)
        return serverText(column);
    // One call for the column; the connection has no lock to take, so its
    // value is read directly (a list reads every value of every row).
    sqlite3_value* value = sqlite3_column_value(stmt_, column);
    switch (sqlite3_value_type(value)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_FLOAT: {
            // The library would write 1000.0 where the rest of the program reads
            // "1000": format it the same way as a value's text.
            if (scratch_.size() < count_)
                scratch_.resize(count_);
            QByteArray& text = scratch_[column];
            text = QByteArray::number(sqlite3_value_double(value), 'g', QLocale::FloatingPointShortest);
            return text;
        }
        default: {
            const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(value));
            return QByteArrayView(data, sqlite3_value_bytes(value));
        }
    }
}

QVariant RawRow::value(int column) const
{
    if (column < 0 || column >= count_)
        return {};
    return rows_ ? serverValue(column) : columnValue(stmt_, column);
}

}  // namespace db
