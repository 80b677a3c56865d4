#include "platform/Db.h"

#include "platform/DbEngine.h"
#include "platform/StoredDate.h"

#include <sqlcipher/sqlite3.h>

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <QFileInfo>

#include <algorithm>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

std::function<bool(const QString&)>& failureHook()
{
    static std::function<bool(const QString&)> hook;
    return hook;
}

std::function<void(const QString&)>& traceHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

QString lastError(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// A second program on the same file waits for the lock instead of failing.
constexpr int kBusyTimeoutMs = 5000;

}  // namespace

Error::Error(const QString& message, Kind kind) : std::runtime_error(message.toStdString()), kind_(kind) {}

void checkFailureHook(const QString& sql)
{
    if (traceHook())
        traceHook()(sql);
    if (failureHook() && failureHook()(sql))
        throw Error(QStringLiteral("perintah ditolak: %1").arg(sql));
}

namespace {

std::function<void(int, bool)>& commitHook()
{
    static std::function<void(int, bool)> hook;
    return hook;
}

}  // namespace

void callCommitHook(int socket, bool sent)
{
    if (commitHook())
        commitHook()(socket, sent);
}

bool isServerUri(const QString& location)
{
    const QString t = location.trimmed();
    return t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
           || t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

namespace {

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
        : db(db), path(std::move(path)), key_(std::move(key)), dev(dev), ino(ino) {}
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
    void rollbackTo(const QString& savepoint) noexcept override
    {
        const QByteArray sql = QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(savepoint).toUtf8();
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    }
    qint64 prepared() const override { return preparedCount; }
    int cached() override { return cachedCount(); }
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
            throw Error(lastError(db));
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
        throw Error(lastError(handle_.db));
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
            throw Error(lastError(handle_.db));
    }

    void bindBytes(int index, QByteArrayView utf8)
    {
        const int rc = utf8.isNull() ? sqlite3_bind_null(stmt_, index)
                                     : sqlite3_bind_text(stmt_, index, utf8.data() ? utf8.data() : "",
                                                         static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        if (rc != SQLITE_OK)
            throw Error(lastError(handle_.db));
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

// Before the library's first use: it keeps no count of the memory it holds
// (nothing reads it), so allocating takes no lock shared by all connections.
void setUpLibrary()
{
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return sqlite3_initialize() == SQLITE_OK;
    }();
    Q_UNUSED(done);
}

std::shared_ptr<Handle> openHandle(const QString& path, const QString& key, bool create)
{
    setUpLibrary();
    const QFileInfo info(path);
    if (create) {
        if (info.exists())
            throw Error(QStringLiteral("file exists already: %1").arg(path));
    } else {
        if (path.trimmed().isEmpty())
            throw Error(QStringLiteral("no database file named"));
        if (!info.exists())
            throw Error(QStringLiteral("file not found: %1").arg(path));
        if (info.isDir())
            throw Error(QStringLiteral("not a file: %1").arg(path));
        if (!info.isReadable())
            throw Error(QStringLiteral("file cannot be read: %1").arg(path));
    }

    sqlite3* raw = nullptr;
    // A connection is used by one thread at a time (the program has one, each
    // test thread opens its own): without the library's lock around every
    // call a list reads each value for a third less.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &raw, flags, nullptr) != SQLITE_OK) {
        const QString message = raw ? lastError(raw) : QStringLiteral("cannot open %1").arg(path);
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
    // Big lists read every page of their table; a larger cache than the
    // default 2 MB keeps a refill from decrypting the file again.
    sqlite3_exec(raw, "PRAGMA cache_size = -32000", nullptr, nullptr, nullptr);
    // The key is only checked when the first page is read: a wrong key or a
    // file that is no database fails here.
    char* message = nullptr;
    if (sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : lastError(raw);
        sqlite3_free(message);
        sqlite3_close_v2(raw);
        throw Error(text);
    }
    struct stat st {};
    if (::stat(file.constData(), &st) != 0) {
        sqlite3_close_v2(raw);
        throw Error(QStringLiteral("file not found: %1").arg(path));
    }
    return std::make_shared<FileHandle>(raw, QFileInfo(path).absoluteFilePath(), key, st.st_dev, st.st_ino);
}

}  // namespace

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
        throw Error(text);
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
                  {table}).toLongLong() > 0;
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
                  {index, table}).toLongLong() > 0;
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

// ------------------------------------------------------------- Connection

Connection Connection::open(const QString& path, const QString& key)
{
    return Connection(openHandle(path, key, false));
}

Connection Connection::create(const QString& path, const QString& key)
{
    return Connection(openHandle(path, key, true));
}

Connection Connection::connect(const QString& uri, const QString& password, int timeoutMs)
{
    return Connection(connectServer(uri, password, timeoutMs));
}

Engine Connection::engine() const { return handle_ ? handle_->engine() : Engine::File; }
QString Connection::path() const { return handle_ ? handle_->location() : QString(); }
QString Connection::key() const { return handle_ ? handle_->key() : QString(); }
bool Connection::stillValid() const { return handle_ && handle_->stillValid(); }

void Connection::reconnect() const
{
    if (handle_)
        handle_->reconnect();
}

int Connection::timeoutMs() const { return handle_ ? handle_->timeoutMs() : 0; }

sqlite3* Connection::raw() const
{
    return handle_ && handle_->engine() == Engine::File ? static_cast<FileHandle&>(*handle_).db : nullptr;
}

namespace {

// A text holding NUL characters: the server's texts end at the first one,
// the file keeps them all. Both engines store the text without them, so
// the same text is stored and nothing after a NUL is lost. Answers
// `params` itself when no text holds one (the usual case, no copy).
const QVariantList& tanpaNul(const QVariantList& params, QVariantList& salinan)
{
    const auto adaNul = [](const QVariant& v) {
        return v.typeId() == QMetaType::QString &&
               static_cast<const QString*>(v.constData())->contains(QChar(u'\0'));
    };
    if (std::none_of(params.begin(), params.end(), adaNul))
        return params;
    salinan = params;
    for (QVariant& v : salinan) {
        if (adaNul(v))
            v = QString(*static_cast<const QString*>(v.constData())).remove(QChar(u'\0'));
    }
    return salinan;
}

}  // namespace

Handle& Connection::checked() const
{
    if (!handle_)
        throw Error(QStringLiteral("tidak ada koneksi database yang terbuka"));
    return *handle_;
}

namespace {

// A statement that may take a table away: the tables found so far are
// asked again.
void lupakanTabel(Handle& handle, const QString& sql)
{
    const QStringView awal = QStringView(sql).trimmed().left(5);
    if (awal.compare(QLatin1String("DROP "), Qt::CaseInsensitive) != 0
        && awal.compare(QLatin1String("ALTER"), Qt::CaseInsensitive) != 0)
        return;
    std::lock_guard<std::mutex> lock(handle.knownTablesMutex);
    handle.knownTables.clear();
}

}  // namespace

int Connection::exec(const QString& sql, const QVariantList& params) const
{
    Handle& handle = checked();
    checkFailureHook(sql);
    lupakanTabel(handle, sql);
    QVariantList salinan;
    return handle.exec(sql, tanpaNul(params, salinan));
}

void Connection::execDeferred(const QString& sql, const QVariantList& params) const
{
    Handle& handle = checked();
    checkFailureHook(sql);
    QVariantList salinan;
    handle.execDeferred(sql, tanpaNul(params, salinan));
}

void Connection::execScript(const QString& sql) const
{
    Handle& handle = checked();
    checkFailureHook(sql);
    lupakanTabel(handle, sql);
    handle.execScript(sql);
}

RecordSet Connection::query(const QString& sql, const QVariantList& params) const
{
    Handle& handle = checked();
    checkFailureHook(sql);
    QVariantList salinan;
    return handle.query(sql, tanpaNul(params, salinan));
}

void Connection::forEach(const QString& sql, const QVariantList& params,
                         const std::function<void(const QVariantList&)>& callback) const
{
    Handle& handle = checked();
    checkFailureHook(sql);
    QVariantList salinan;
    handle.forEach(sql, tanpaNul(params, salinan), callback);
}

void Connection::forEachRaw(const QString& sql, const QVariantList& params,
                            const std::function<void(const RawRow&)>& callback) const
{
    Handle& handle = checked();
    checkFailureHook(sql);
    QVariantList salinan;
    handle.forEachRaw(sql, tanpaNul(params, salinan), callback);
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) const
{
    Handle& handle = checked();
    checkFailureHook(sql);
    QVariantList salinan;
    return handle.scalar(sql, tanpaNul(params, salinan));
}

bool Connection::tableExists(const QString& table) const { return checked().tableExists(table); }

QStringList Connection::columns(const QString& table) const { return checked().columns(table); }

QVector<ColumnSpec> Connection::columnSpecs(const QString& table) const { return checked().columnSpecs(table); }

QStringList Connection::tables() const { return checked().tables(); }

QStringList Connection::existingTables(const QStringList& names) const
{
    Handle& handle = checked();
    const auto kecil = [](const QString& nama) { return nama.toLower(); };
    {
        std::lock_guard<std::mutex> lock(handle.knownTablesMutex);
        bool semua = true;
        for (const QString& n : names)
            semua = semua && handle.knownTables.contains(kecil(n));
        if (semua)
            return names;
    }
    QSet<QString> ada;
    for (const QString& t : handle.tables())
        ada.insert(kecil(t));
    QStringList hasil;
    std::lock_guard<std::mutex> lock(handle.knownTablesMutex);
    for (const QString& n : names) {
        if (ada.contains(kecil(n))) {
            hasil << n;
            handle.knownTables.insert(kecil(n));
        }
    }
    return hasil;
}

bool Connection::indexExists(const QString& index, const QString& table) const
{
    return checked().indexExists(index, table);
}

bool Connection::hasUniqueKey(const QString& table, const QString& column) const
{
    return checked().uniqueKey(table, column);
}

bool Connection::inTransaction() const { return handle_ && handle_->inTransaction(); }

void Connection::setFailureHook(std::function<bool(const QString&)> hook)
{
    failureHook() = std::move(hook);
}

void Connection::setTraceHook(std::function<void(const QString&)> hook) { traceHook() = std::move(hook); }

void Connection::setCommitHook(std::function<void(int, bool)> hook) { commitHook() = std::move(hook); }

qint64 Connection::statementsPrepared() const { return handle_ ? handle_->prepared() : 0; }

int Connection::statementsCached() const { return handle_ ? handle_->cached() : 0; }

qint64 Connection::roundTrips() const { return handle_ ? handle_->trips() : 0; }

const QString Connection::kEveryTable = QStringLiteral("*");

void Connection::listenForChanges(std::function<void(const QStringList&)> heard) const
{
    checked().listen(std::move(heard));
}

void Connection::takeChanges() const
{
    if (handle_)
        handle_->takeHeard();
}

// ----------------------------------------------------------------- Dialect

// What a schema type text stores, by its first word ("Text(250)" -> text).
ColumnKind columnKind(const QString& type)
{
    // The first word counts: "Text(250)", "Memo Text".
    QString kata = type.trimmed().toLower();
    for (qsizetype i = 0; i < kata.size(); ++i) {
        if (!kata[i].isLetter()) {
            kata.truncate(i);
            break;
        }
    }
    if (kata.startsWith(QLatin1String("text")) || kata == QLatin1String("memo") || kata.contains(QLatin1String("char"))
        || kata == QLatin1String("string"))
        return ColumnKind::Text;
    if (kata == QLatin1String("datetime") || kata == QLatin1String("date") || kata == QLatin1String("time")
        || kata == QLatin1String("timestamp"))
        return ColumnKind::Date;
    if (kata == QLatin1String("yesno") || kata == QLatin1String("boolean") || kata == QLatin1String("bit")
        || kata == QLatin1String("logical"))
        return ColumnKind::YesNo;
    if (kata == QLatin1String("long") || kata == QLatin1String("integer") || kata == QLatin1String("int")
        || kata == QLatin1String("short") || kata == QLatin1String("byte") || kata == QLatin1String("counter")
        || kata == QLatin1String("bigint") || kata == QLatin1String("smallint"))
        return ColumnKind::Whole;
    if (kata == QLatin1String("double") || kata == QLatin1String("single") || kata == QLatin1String("real")
        || kata == QLatin1String("float") || kata == QLatin1String("currency") || kata == QLatin1String("decimal")
        || kata == QLatin1String("numeric") || kata == QLatin1String("money"))
        return ColumnKind::Fraction;
    return ColumnKind::Other;
}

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
    QString containsValue(const QString& expr) const override
    {
        // The file's LIKE ignores the case of A-Z and has no escape character.
        return QStringLiteral("%1 LIKE '%' || ? || '%'").arg(expr);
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

const Dialect& Connection::dialect() const { return handle_ ? handle_->dialect() : fileDialect(); }

QString Connection::createTable(const QString& table, const QVector<ColumnSpec>& columns) const
{
    const QString sql = dialect().createTable(table, columns);
    execScript(sql);
    return sql;
}

QString Connection::addColumn(const QString& table, const ColumnSpec& column) const
{
    const QString sql = dialect().addColumn(table, column);
    execScript(sql);
    return sql;
}

QString Connection::createIndex(const QString& index, const QString& table, const QString& column, bool unique) const
{
    const QString sql = QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                            .arg(unique ? QStringLiteral("UNIQUE ") : QString(), index, table, column);
    execScript(sql);
    return sql;
}

QString Connection::equalsCaseBlind(const QString& a, const QString& b) const { return dialect().equalsCaseBlind(a, b); }

QString Connection::listOrder(const QString& column) const { return dialect().listOrder(column); }

QString Connection::containsValue(const QString& expr) const { return dialect().containsValue(expr); }

QString insertStatement(const QString& table, const QStringList& columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")),
             QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

QString Connection::insertUnlessDuplicate(const QString& table, const QStringList& columns) const
{
    return dialect().insertUnlessDuplicate(insertStatement(table, columns));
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

// ---------------------------------------------------------------- RecordSet

RecordSet::RecordSet(QStringList columns, QVector<QVariantList> rows)
    : columns_(std::move(columns)), rows_(std::move(rows))
{
}

int RecordSet::indexOf(const QString& column) const
{
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant RecordSet::value(int column) const
{
    if (eof() || column < 0 || column >= columns_.size())
        return {};
    return rows_[pos_][column];
}

QVariant RecordSet::value(const QString& column) const { return value(indexOf(column)); }

QString RecordSet::text(int column) const
{
    const QVariant v = value(column);
    return v.isNull() ? QString() : v.toString();
}

QString RecordSet::text(const QString& column) const { return text(indexOf(column)); }

// --------------------------------------------------------------- BulkInsert

BulkInsert::BulkInsert(const Connection& connection, const QString& table, const QStringList& columns)
{
    Handle& handle = connection.checked();
    const QString sql = insertStatement(table, columns);
    checkFailureHook(sql);
    if (!handle.inTransaction())
        throw Error(QStringLiteral("penyalinan baris hanya dapat berjalan di dalam transaksi: %1").arg(sql));
    loader_ = handle.load(table, columns);
}

BulkInsert::~BulkInsert() = default;

void BulkInsert::value(const QVariant& value) { loader_->value(value); }

void BulkInsert::text(QByteArrayView utf8) { loader_->text(utf8); }

void BulkInsert::endRow() { loader_->endRow(); }

qint64 BulkInsert::finish() { return loader_->finish(); }

// -------------------------------------------------------------- Transaction

Transaction::Transaction(const Connection& connection) : connection_(connection)
{
    Handle& handle = connection_.checked();
    if (handle.inTransaction()) {
        static int counter = 0;
        savepoint_ = QStringLiteral("sp%1").arg(++counter);
        connection_.execScript(QStringLiteral("SAVEPOINT %1").arg(savepoint_));
    } else {
        checkFailureHook(QStringLiteral("BEGIN IMMEDIATE"));
        handle.begin();
    }
}

Transaction::~Transaction()
{
    if (done_ || !connection_.isOpen())
        return;
    // Rolling back must not be refused by a test's failure hook.
    if (savepoint_.isEmpty())
        connection_.handle_->rollback();
    else
        connection_.handle_->rollbackTo(savepoint_);
}

void Transaction::commit()
{
    if (savepoint_.isEmpty()) {
        checkFailureHook(QStringLiteral("COMMIT"));
        connection_.checked().commit();
    } else {
        connection_.execScript(QStringLiteral("RELEASE %1").arg(savepoint_));
    }
    done_ = true;
}

}  // namespace db
