#include "platform/Db.h"

#include <sqlcipher/sqlite3.h>

#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QStringEncoder>
#include <QVarLengthArray>
#include <QFileInfo>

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

QString lastError(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// A second program on the same file waits for the lock instead of failing.
constexpr int kBusyTimeoutMs = 5000;

}  // namespace

Error::Error(const QString& message) : std::runtime_error(message.toStdString()) {}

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

class Handle {
public:
    Handle(sqlite3* db, QString path, QString key, dev_t dev, ino_t ino)
        : db(db), path(std::move(path)), key(std::move(key)), dev(dev), ino(ino) {}
    ~Handle()
    {
        for (Prepared* p : std::as_const(cache)) {
            sqlite3_finalize(p->stmt);
            delete p;
        }
        sqlite3_close_v2(db);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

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
        ++prepared;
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
    QString key;
    dev_t dev;
    ino_t ino;
    qint64 prepared = 0;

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
    Statement(Handle& handle, const QString& sql, const QVariantList& params) : handle_(handle)
    {
        if (failureHook() && failureHook()(sql))
            throw Error(QStringLiteral("statement refused: %1").arg(sql));
        stmt_ = handle.acquire(sql, &kept_);
        try {
            const int expected = sqlite3_bind_parameter_count(stmt_);
            if (expected != params.size())
                throw Error(QStringLiteral("statement expects %1 values, got %2").arg(expected).arg(params.size()));
            for (int i = 0; i < params.size(); ++i)
                bind(i + 1, params[i]);
        } catch (...) {
            done();
            throw;
        }
    }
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
                rc = bindText(index, value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
                break;
            case QMetaType::QDate:
                rc = bindText(index, value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
                break;
            default:
                rc = bindText(index, value.toString());
            }
        }
        if (rc != SQLITE_OK)
            throw Error(lastError(handle_.db));
    }

    int bindText(int index, const QString& text)
    {
        // Encoded on the stack where it fits; the library copies it.
        QVarLengthArray<char, 512> bytes(text.size() * 3 + 1);
        QStringEncoder utf8(QStringEncoder::Utf8);
        char* end = utf8.appendToBuffer(bytes.data(), text);
        return sqlite3_bind_text(stmt_, index, bytes.data(), static_cast<int>(end - bytes.data()), SQLITE_TRANSIENT);
    }

    Handle& handle_;
    sqlite3_stmt* stmt_ = nullptr;
    Prepared* kept_ = nullptr;
};

std::shared_ptr<Handle> openHandle(const QString& path, const QString& key, bool create)
{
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
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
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
    return std::make_shared<Handle>(raw, QFileInfo(path).absoluteFilePath(), key, st.st_dev, st.st_ino);
}

}  // namespace

Connection Connection::open(const QString& path, const QString& key)
{
    return Connection(openHandle(path, key, false));
}

Connection Connection::create(const QString& path, const QString& key)
{
    return Connection(openHandle(path, key, true));
}

QString Connection::path() const { return handle_ ? handle_->path : QString(); }
QString Connection::key() const { return handle_ ? handle_->key : QString(); }

bool Connection::stillValid() const
{
    if (!handle_)
        return false;
    const QByteArray file = handle_->path.toUtf8();
    struct stat st {};
    if (::stat(file.constData(), &st) != 0)
        return false;
    return st.st_dev == handle_->dev && st.st_ino == handle_->ino && ::access(file.constData(), R_OK) == 0;
}

sqlite3* Connection::raw() const { return handle_ ? handle_->db : nullptr; }

Handle& Connection::checked() const
{
    if (!handle_)
        throw Error(QStringLiteral("no open database connection"));
    return *handle_;
}

int Connection::exec(const QString& sql, const QVariantList& params) const
{
    Handle& handle = checked();
    Statement statement(handle, sql, params);
    while (statement.step()) {
    }
    return sqlite3_changes(handle.db);
}

void Connection::execScript(const QString& sql) const
{
    sqlite3* db = checked().db;
    if (failureHook() && failureHook()(sql))
        throw Error(QStringLiteral("statement refused: %1").arg(sql));
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : lastError(db);
        sqlite3_free(message);
        throw Error(text);
    }
}

RecordSet Connection::query(const QString& sql, const QVariantList& params) const
{
    Statement statement(checked(), sql, params);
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

void Connection::forEach(const QString& sql, const QVariantList& params,
                         const std::function<void(const QVariantList&)>& callback) const
{
    Statement statement(checked(), sql, params);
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

void Connection::forEachRaw(const QString& sql, const QVariantList& params,
                            const std::function<void(const RawRow&)>& callback) const
{
    Statement statement(checked(), sql, params);
    if (!statement.step())
        return;
    const RawRow row(statement.raw(), statement.columnCount());
    do {
        callback(row);
    } while (statement.step());
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) const
{
    Statement statement(checked(), sql, params);
    if (!statement.step())
        return {};
    return statement.column(0);
}

bool Connection::tableExists(const QString& table) const
{
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                  {table}).toLongLong() > 0;
}

QStringList Connection::columns(const QString& table) const
{
    QStringList names;
    if (!tableExists(table))
        return names;
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    forEach(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted), {},
            [&](const QVariantList& row) { names << row.value(1).toString(); });
    return names;
}

bool Connection::inTransaction() const
{
    return handle_ && sqlite3_get_autocommit(handle_->db) == 0;
}

void Connection::setFailureHook(std::function<bool(const QString&)> hook)
{
    failureHook() = std::move(hook);
}

qint64 Connection::statementsPrepared() const { return handle_ ? handle_->prepared : 0; }

int Connection::statementsCached() const { return handle_ ? handle_->cachedCount() : 0; }

// ------------------------------------------------------------------- RawRow

bool RawRow::isNull(int column) const
{
    return column < 0 || column >= count_ || sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

QByteArrayView RawRow::text(int column) const
{
    if (column < 0 || column >= count_)
        return {};
    switch (sqlite3_column_type(stmt_, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_FLOAT: {
        // The library would write 1000.0 where the rest of the program reads
        // "1000": format it the same way as a value's text.
        if (scratch_.size() < count_)
            scratch_.resize(count_);
        QByteArray& text = scratch_[column];
        text = QByteArray::number(sqlite3_column_double(stmt_, column), 'g', QLocale::FloatingPointShortest);
        return text;
    }
    default: {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return QByteArrayView(data, sqlite3_column_bytes(stmt_, column));
    }
    }
}

QVariant RawRow::value(int column) const
{
    return column < 0 || column >= count_ ? QVariant() : columnValue(stmt_, column);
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

// -------------------------------------------------------------- Transaction

Transaction::Transaction(const Connection& connection) : connection_(connection)
{
    if (connection_.inTransaction()) {
        static int counter = 0;
        savepoint_ = QStringLiteral("sp%1").arg(++counter);
        connection_.execScript(QStringLiteral("SAVEPOINT %1").arg(savepoint_));
    } else {
        connection_.execScript(QStringLiteral("BEGIN IMMEDIATE"));
    }
}

Transaction::~Transaction()
{
    if (done_ || !connection_.isOpen())
        return;
    // Rolling back must not be refused by a test's failure hook.
    char* message = nullptr;
    if (savepoint_.isEmpty()) {
        sqlite3_exec(connection_.raw(), "ROLLBACK", nullptr, nullptr, &message);
    } else {
        const QByteArray sql = QStringLiteral("ROLLBACK TO %1; RELEASE %1").arg(savepoint_).toUtf8();
        sqlite3_exec(connection_.raw(), sql.constData(), nullptr, nullptr, &message);
    }
    sqlite3_free(message);
}

void Transaction::commit()
{
    connection_.execScript(savepoint_.isEmpty() ? QStringLiteral("COMMIT")
                                                : QStringLiteral("RELEASE %1").arg(savepoint_));
    done_ = true;
}

}  // namespace db
