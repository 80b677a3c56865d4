// The engine-neutral connection: db::Connection hands every call to the
// engine behind it (the file in DbFile.cpp, the server in DbServer*.cpp),
// with the hooks tests set, the dialect's statements, and the record set,
// bulk insert and transaction guard built on it.

#include "platform/Db.h"

#include "platform/DbEngine.h"
#include "platform/DbFileInternal.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace db {

namespace {

// Lists are also read on a thread of their own: the hooks tests set are
// taken under a lock and called on a copy.
std::mutex& hookLock()
{
    // A function-local static is built on first use, so the lock and the hooks below are ready
    // even when another file's static initialisation reaches them first.
    static std::mutex lock;
    return lock;
}

// Hands out the stored hook itself, not a copy: checkFailureHook() and setFailureHook() hold
// hookLock() while they use the reference.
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

}  // namespace

// toStdString() writes UTF-8 and message() reads what() back as UTF-8, so letters outside ASCII
// survive the way through std::runtime_error.
Error::Error(const QString& message, Kind kind) : std::runtime_error(message.toStdString()), kind_(kind) {}

// The methods that run a statement call this just before the handle gets it. A refusal throws an
// Error of the default kind, Refused, so the statement never reaches the engine.
void checkFailureHook(const QString& sql)
{
    std::function<void(const QString&)> trace;
    std::function<bool(const QString&)> failure;
    {
        // The lock covers only the copying. A hook that runs a statement or sets another hook
        // would otherwise lock the same mutex twice on one thread, and a hook replaced meanwhile
        // by another thread stays alive in its copy until the call ends.
        std::lock_guard<std::mutex> guard(hookLock());
        trace = traceHook();
        failure = failureHook();
    }
    if (trace)
        trace(sql);
    if (failure && failure(sql))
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
    // Calling an empty std::function throws std::bad_function_call, so without a hook set this
    // must do nothing.
    if (commitHook())
        commitHook()(socket, sent);
}

bool isServerUri(const QString& location)
{
    const QString t = location.trimmed();
    return t.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           t.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

// ------------------------------------------------------------- Connection

Connection Connection::open(const QString& path, const QString& key)
{
    // The last argument is all that separates open() from create(): false for a file that must
    // exist, true for a new one.
    return Connection(file::openHandle(path, key, false));
}

Connection Connection::create(const QString& path, const QString& key)
{
    return Connection(file::openHandle(path, key, true));
}

Connection Connection::connect(const QString& uri, const QString& password, int timeoutMs)
{
    return Connection(connectServer(uri, password, timeoutMs));
}

// Without a handle this answers File, and dialect() then gives the file's dialect: the two
// defaults must stay in step.
Engine Connection::engine() const { return handle_ ? handle_->engine() : Engine::File; }
QString Connection::path() const { return handle_ ? handle_->location() : QString(); }
QString Connection::key() const { return handle_ ? handle_->key() : QString(); }
bool Connection::stillValid() const { return handle_ && handle_->stillValid(); }

void Connection::reconnect() const
{
    // Does nothing on a closed connection, unlike the statements, which throw there through
    // checked().
    if (handle_)
        handle_->reconnect();
}

int Connection::timeoutMs() const { return handle_ ? handle_->timeoutMs() : 0; }

namespace {

// A text holding NUL characters: the server's texts end at the first one,
// the file keeps them all. Both engines store the text without them, so
// the same text is stored and nothing after a NUL is lost.
bool adaNul(const QVariant& v)
{
    // The type test must come first, as it makes the cast of constData() valid. Reading the string
    // in place saves the copy toString() would make for each bound value; values of other types
    // are passed over.
    return v.typeId() == QMetaType::QString && static_cast<const QString*>(v.constData())->contains(QChar(u'\0'));
}

// Call it only when adaNul(v) is true, since the cast is not tested again. The string is copied
// before remove() changes it, so v keeps its text: "ab", NUL, "cd" comes back as "abcd".
QVariant buangNul(const QVariant& v)
{
    return QString(*static_cast<const QString*>(v.constData())).remove(QChar(u'\0'));
}

// The values without NULs: `params` itself when no text holds one (the
// usual case, no copy).
const QVariantList& tanpaNul(const QVariantList& params, QVariantList& salinan)
{
    // The answer refers to one of the two arguments, so both must outlive its use. That is why
    // each caller declares `salinan` in its own scope instead of passing a temporary.
    if (std::none_of(params.begin(), params.end(), adaNul))
        return params;
    salinan = params;
    // The loop over non-const elements detaches the list from the one it shares data with, so the
    // caller's `params` stay unchanged.
    for (QVariant& v : salinan) {
        if (adaNul(v))
            v = buangNul(v);
    }
    return salinan;
}

}  // namespace

namespace {

// Every statement of a lost transaction fails: none may run outside it.
void periksaTransaksi(const Handle& handle)
{
    // `lost` holds the reason and is empty while the transaction is sound. The outermost guard's
    // destructor clears it, after which statements pass again.
    if (!handle.lost.isEmpty())
        throw Error(QStringLiteral("transaksi dibatalkan karena kesalahan sebelumnya (%1)").arg(handle.lost));
}

}  // namespace

// The gate for whatever needs a working connection. The null test comes first because
// periksaTransaksi() reads the handle. The reference stays good as long as some copy of this
// connection keeps the handle.
Handle& Connection::checked() const
{
    if (!handle_)
        throw Error(QStringLiteral("tidak ada koneksi database yang terbuka"));
    periksaTransaksi(*handle_);
    return *handle_;
}

namespace {

// A statement that may take a table away: the tables found so far are
// asked again.
void lupakanTabel(Handle& handle, const QString& sql)
{
    // Both words are compared over five characters, "DROP " with its space, so one cut serves
    // both: "  drop table t" gives "drop " and matches. A shorter text is taken whole and matches
    // neither.
    const QStringView awal = QStringView(sql).trimmed().left(5);
    if (awal.compare(QLatin1String("DROP "), Qt::CaseInsensitive) != 0 &&
        awal.compare(QLatin1String("ALTER"), Qt::CaseInsensitive) != 0)
        return;
    // The names are forgotten before the statement runs. If it then fails, the only cost is that
    // existingTables() reads the list of tables once more.
    std::lock_guard<std::mutex> lock(handle.knownTablesMutex);
    handle.knownTables.clear();
}

}  // namespace

int Connection::exec(const QString& sql, const QVariantList& params) const
{
    // The statement methods share this order: a closed connection or lost transaction throws
    // first, so the hooks do not see a statement that had no chance to run; then the hooks, then
    // the engine.
    Handle& handle = checked();
    checkFailureHook(sql);
    lupakanTabel(handle, sql);
    // Filled only when a text holds a NUL. It must live until the handle's call returns, because
    // that call may be reading its values from here.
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

// The empty function stands for no `meanwhile`, so both script methods share one path through the
// checks and hooks.
void Connection::execScript(const QString& sql) const { execScriptWatched(sql, {}); }

void Connection::execScriptWatched(const QString& sql, const std::function<void()>& meanwhile) const
{
    Handle& handle = checked();
    checkFailureHook(sql);
    lupakanTabel(handle, sql);
    handle.execScriptWatched(sql, meanwhile);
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

bool Connection::forEachRawYielding(const QString& sql, const QVariantList& params,
                                    const std::function<void(const RawRow&)>& callback,
                                    const std::function<bool()>& givenUp) const
{
    Handle& handle = checked();
    checkFailureHook(sql);
    QVariantList salinan;
    return handle.forEachRawYielding(sql, tanpaNul(params, salinan), callback, givenUp);
}

bool Connection::forEachRawWithin(const QString& sql, const QVariantList& params, int ms,
                                  const std::function<void(const RawRow&)>& callback,
                                  const std::function<bool()>& givenUp) const
{
    Handle& handle = checked();
    checkFailureHook(sql);
    QVariantList salinan;
    return handle.forEachRawWithin(sql, tanpaNul(params, salinan), ms, callback, givenUp);
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params) const
{
    Handle& handle = checked();
    checkFailureHook(sql);
    QVariantList salinan;
    return handle.scalar(sql, tanpaNul(params, salinan));
}

// The look-ups from here to tables() go through checked() but call no hook themselves; they throw
// on a closed connection or a lost transaction like any statement.
bool Connection::tableExists(const QString& table) const { return checked().tableExists(table); }

QStringList Connection::columns(const QString& table) const { return checked().columns(table); }

QVector<ColumnSpec> Connection::columnSpecs(const QString& table) const { return checked().columnSpecs(table); }

QStringList Connection::tables() const { return checked().tables(); }

QStringList Connection::existingTables(const QStringList& names) const
{
    Handle& handle = checked();
    const auto kecil = [](const QString& nama) { return nama.toLower(); };
    {
        // Held only while the remembered names are looked through, and released before
        // handle.tables(), so another thread's look-up does not wait for that read. An empty
        // `names` leaves `semua` true and is answered without asking the database.
        std::lock_guard<std::mutex> lock(handle.knownTablesMutex);
        bool semua = true;
        for (const QString& n : names)
            semua = semua && handle.knownTables.contains(kecil(n));
        if (semua)
            return names;
    }
    // Lower-case names on both sides make the comparison case-blind; the answer keeps the caller's
    // spelling.
    QSet<QString> ada;
    for (const QString& t : handle.tables())
        ada.insert(kecil(t));
    QStringList hasil;
    std::lock_guard<std::mutex> lock(handle.knownTablesMutex);
    // Only names that were found are remembered. With {"A", "B"} and only A in the database, the
    // answer is {"A"} and "a" is kept; the next call for both asks the database again, so a B
    // created since is noticed.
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

// Reads the handle directly: checked() would throw for a lost transaction, which this must still
// report as open.
bool Connection::inTransaction() const { return handle_ && handle_->transactionOpen(); }

bool Connection::transactionLost() const { return handle_ && !handle_->lost.isEmpty(); }

void Connection::setFailureHook(std::function<bool(const QString&)> hook)
{
    // A statement that has already copied the old hook finishes with it; later ones see the new
    // one. Passing an empty function switches the hook off.
    std::lock_guard<std::mutex> guard(hookLock());
    failureHook() = std::move(hook);
}

void Connection::setTraceHook(std::function<void(const QString&)> hook)
{
    std::lock_guard<std::mutex> guard(hookLock());
    traceHook() = std::move(hook);
}

void Connection::setCommitHook(std::function<void(int, bool)> hook) { commitHook() = std::move(hook); }

qint64 Connection::statementsPrepared() const { return handle_ ? handle_->prepared() : 0; }

int Connection::statementsCached() const { return handle_ ? handle_->cached() : 0; }

qint64 Connection::pagesKeptBytes() const { return handle_ ? handle_->pagesKeptBytes() : 0; }

void Connection::releasePages() const
{
    if (handle_)
        handle_->releasePages();
}

qint64 Connection::roundTrips() const { return handle_ ? handle_->trips() : 0; }

const QString Connection::kEveryTable = QStringLiteral("*");

void Connection::listenForChanges(std::function<void(const QStringList&)> heard) const
{
    // Listening needs an open connection and throws without one, whereas takeChanges() on a closed
    // one simply has nothing to hand over.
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
    // Cuts at the first character that is no letter, digits included: "int4" becomes "int" and is
    // Whole, "double precision" becomes "double" and is Fraction. A text starting with a digit
    // leaves an empty word, which ends as Other.
    for (qsizetype i = 0; i < kata.size(); ++i) {
        if (!kata[i].isLetter()) {
            kata.truncate(i);
            break;
        }
    }
    // Text is the one kind matched loosely: "varchar" and "character" both contain "char". The
    // kinds below need the whole word, so "timestamp" is Date but "timestamptz" falls through to
    // Other.
    if (kata.startsWith(QLatin1String("text")) || kata == QLatin1String("memo") ||
        kata.contains(QLatin1String("char")) || kata == QLatin1String("string"))
        return ColumnKind::Text;
    if (kata == QLatin1String("datetime") || kata == QLatin1String("date") || kata == QLatin1String("time") ||
        kata == QLatin1String("timestamp"))
        return ColumnKind::Date;
    if (kata == QLatin1String("yesno") || kata == QLatin1String("boolean") || kata == QLatin1String("bit") ||
        kata == QLatin1String("logical"))
        return ColumnKind::YesNo;
    if (kata == QLatin1String("long") || kata == QLatin1String("integer") || kata == QLatin1String("int") ||
        kata == QLatin1String("short") || kata == QLatin1String("byte") || kata == QLatin1String("counter") ||
        kata == QLatin1String("bigint") || kata == QLatin1String("smallint"))
        return ColumnKind::Whole;
    if (kata == QLatin1String("double") || kata == QLatin1String("single") || kata == QLatin1String("real") ||
        kata == QLatin1String("float") || kata == QLatin1String("currency") || kata == QLatin1String("decimal") ||
        kata == QLatin1String("numeric") || kata == QLatin1String("money"))
        return ColumnKind::Fraction;
    return ColumnKind::Other;
}

// The fallback lets the methods that only build SQL text work without a connection. Those that
// also run it, such as createTable(), still throw in execScript().
const Dialect& Connection::dialect() const { return handle_ ? handle_->dialect() : fileDialect(); }

QString Connection::createTable(const QString& table, const QVector<ColumnSpec>& columns) const
{
    // The text is returned only after it ran: a refused statement throws, so a caller never
    // receives SQL that had no effect. addColumn() and createIndex() work alike.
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
    // One arg() call fills all four places at once, so a "%1" inside a name is not replaced in
    // turn. "UNIQUE " carries its own space, which leaves no double space without it. An index of
    // that name already there is kept as it is, even if it is not unique.
    const QString sql = QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                            .arg(unique ? QStringLiteral("UNIQUE ") : QString(), index, table, column);
    execScript(sql);
    return sql;
}

QString Connection::createSearchIndex(const QString& index, const QString& table, const QString& expr,
                                      const std::function<void()>& meanwhile) const
{
    const QString sql = dialect().searchIndex(index, table, expr);
    // An empty text means the dialect has no such index: nothing runs, `meanwhile` is not called,
    // and the caller gets the empty text back.
    if (!sql.isEmpty())
        execScriptWatched(sql, meanwhile);
    return sql;
}

QString Connection::equalsCaseBlind(const QString& a, const QString& b) const
{
    return dialect().equalsCaseBlind(a, b);
}

QString Connection::listOrder(const QString& column) const { return dialect().listOrder(column); }

bool Connection::sortsListsAfterReading() const { return dialect().sortsListsAfterReading(); }

QString Connection::indexOrder(const QString& column) const { return dialect().indexOrder(column); }

QString Connection::withoutIndex(const QString& column) const { return dialect().withoutIndex(column); }

QString Connection::containsValue(const QString& expr) const { return dialect().containsValue(expr); }

QString Connection::daysWithin(const QString& column, const QDate& first, const QDate& last,
                               QVariantList& values) const
{
    // The values are added at the end of the list, so the condition must stand in the statement
    // after the placeholders whose values are already there.
    return dialect().daysWithin(column, first, last, values);
}

QString insertStatement(const QString& table, const QStringList& columns)
{
    // The placeholders are counted from `columns`, so the values must be bound in that same order,
    // one for each column.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")),
             QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

QString Connection::insertUnlessDuplicate(const QString& table, const QStringList& columns) const
{
    return dialect().insertUnlessDuplicate(insertStatement(table, columns));
}

// ---------------------------------------------------------------- RecordSet

RecordSet::RecordSet(QStringList columns, QVector<QVariantList> rows)
    : columns_(std::move(columns)), rows_(std::move(rows))
{
}

// A linear search in which the first match wins: when a join selects two columns of one name, the
// second can be reached only by its index.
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
    // indexOf() answers -1 for an unknown name, which ends here as an invalid value. An empty set
    // counts as past its end from the start, since position 0 is not below 0 rows.
    if (eof() || column < 0 || column >= columns_.size())
        return {};
    return rows_[pos_][column];
}

QVariant RecordSet::value(const QString& column) const { return value(indexOf(column)); }

QString RecordSet::text(int column) const
{
    const QVariant v = value(column);
    // An invalid QVariant is null too, so a missing field, a position past the last row and a
    // stored NULL all read as the same null text.
    return v.isNull() ? QString() : v.toString();
}

QString RecordSet::text(const QString& column) const { return text(indexOf(column)); }

// --------------------------------------------------------------- BulkInsert

BulkInsert::BulkInsert(const Connection& connection, const QString& table, const QStringList& columns)
    : handle_(connection.handle_)
{
    Handle& handle = connection.checked();
    // This text serves the hooks and the error message, so a test can refuse a bulk load by the
    // same words as a single insert. The loader gets the table and columns apart and forms its own
    // statement.
    const QString sql = insertStatement(table, columns);
    checkFailureHook(sql);
    if (!handle.inTransaction())
        throw Error(QStringLiteral("penyalinan baris hanya dapat berjalan di dalam transaksi: %1").arg(sql));
    loader_ = handle.load(table, columns);
}

// Defined here because the header only declares Loader, and unique_ptr needs the complete type to
// delete it.
BulkInsert::~BulkInsert() = default;

// Loaded values do not pass through tanpaNul(), so NULs are taken out here, one value at a time,
// to store the same text exec() would.
void BulkInsert::value(const QVariant& value) { loader_->value(adaNul(value) ? buangNul(value) : value); }

void BulkInsert::text(QByteArrayView utf8) { loader_->text(utf8); }

// A row is written by these two: never once the transaction is lost.
void BulkInsert::endRow()
{
    periksaTransaksi(*handle_);
    loader_->endRow();
}

qint64 BulkInsert::finish()
{
    periksaTransaksi(*handle_);
    return loader_->finish();
}

// -------------------------------------------------------------- Transaction

namespace {

// Kept apart from heldWriters(): this one counts file transactions, including those still waiting
// for their lock, since only reads on a file must give way to them.
std::atomic<int>& fileWriters()
{
    static std::atomic<int> open{0};
    return open;
}

// The outermost guards open, either engine.
std::atomic<int>& heldWriters()
{
    static std::atomic<int> open{0};
    return open;
}

}  // namespace

bool fileWriterOpen() { return fileWriters().load(std::memory_order_acquire) > 0; }

bool writeTransactionHeld() { return heldWriters().load(std::memory_order_acquire) > 0; }

// The first guard on a handle begins the transaction; one made while it is open, also through
// another copy of the connection, becomes a savepoint. The guard's own copy keeps the handle alive
// until the guard ends.
Transaction::Transaction(const Connection& connection) : connection_(connection)
{
    Handle& handle = connection_.checked();
    if (handle.transactionOpen()) {
        static int counter = 0;
        // The number grows with each inner guard, "sp1", "sp2" and so on, so nested guards have
        // different names and each releases or rolls back to its own savepoint.
        savepoint_ = QStringLiteral("sp%1").arg(++counter);
        connection_.execScript(QStringLiteral("SAVEPOINT %1").arg(savepoint_));
    } else {
        // Asked before anything is counted, so a refusal here leaves nothing to undo.
        checkFailureHook(QStringLiteral("BEGIN IMMEDIATE"));
        // Counted before the lock is asked for: a list read on another
        // connection of this program gives way at once (forEachRawYielding).
        if (handle.engine() == Engine::File) {
            fileWriters().fetch_add(1, std::memory_order_acq_rel);
            counted_ = true;
        }
        // A constructor that throws gets no destructor call, so the count must be taken back here,
        // or fileWriterOpen() would stay true for good. `held_` is still false, so heldWriters()
        // is not touched.
        try {
            handle.begin();
        } catch (...) {
            uncount();
            throw;
        }
        // Set once the transaction has begun and cleared wherever the outermost guard ends it, in
        // commit() or the destructor; inner guards leave it alone.
        handle.guarded = true;
        // Counted only now, because waiting for the lock is not yet holding it.
        heldWriters().fetch_add(1, std::memory_order_acq_rel);
        held_ = true;
    }
}

// The flags make a second call do nothing, so commit() and then the destructor lower each counter
// once. Inner guards have neither flag set and change no count.
void Transaction::uncount()
{
    if (counted_)
        fileWriters().fetch_sub(1, std::memory_order_acq_rel);
    counted_ = false;
    if (held_)
        heldWriters().fetch_sub(1, std::memory_order_acq_rel);
    held_ = false;
}

Transaction::~Transaction()
{
    uncount();
    if (done_ || !connection_.isOpen())
        return;
    // Rolling back must not be refused by a test's failure hook.
    Handle& handle = *connection_.handle_;
    // The handle is called directly, not through checked(), which would throw for a lost
    // transaction, and an exception leaving a destructor ends the program.
    if (savepoint_.isEmpty()) {
        handle.rollback();
        handle.guarded = false;
        // Last, once the rollback is done: from here checked() lets statements through again on
        // this connection.
        handle.lost.clear();
        return;
    }
    // A transaction already lost has nothing left to roll back to.
    if (!handle.lost.isEmpty())
        return;
    // What the savepoint was to undo cannot be told apart from the rest
    // any more: the whole transaction ends, and fails.
    if (const std::optional<QString> why = handle.rollbackTo(savepoint_)) {
        handle.loseTransaction(*why);
        handle.rollback();
    }
}

void Transaction::commit()
{
    // Whatever throws in here leaves `done_` false, so the destructor still rolls this guard's
    // work back.
    if (savepoint_.isEmpty()) {
        checkFailureHook(QStringLiteral("COMMIT"));
        // checked() throws for a lost transaction, so its commit never reaches the engine.
        Handle& handle = connection_.checked();
        handle.commit();
        handle.guarded = false;
        // After the commit, not before: while it is still being written, writeTransactionHeld()
        // and fileWriterOpen() must go on answering true.
        uncount();
    } else {
        // Releasing only merges the savepoint into the transaction around it. Nothing is stored
        // until the outermost guard commits, and its rollback undoes this work too.
        connection_.execScript(QStringLiteral("RELEASE %1").arg(savepoint_));
    }
    done_ = true;
}

}  // namespace db
