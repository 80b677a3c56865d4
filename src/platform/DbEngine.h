#pragma once
// Inside the database layer: what each engine behind db::Connection does.
// Connection checks the failure hook and hands every call to its Handle.

#include "platform/Db.h"

#include <QSet>
#include <QVector>

#include <mutex>
#include <optional>

struct pg_result;

namespace db {

// Throws as the database would when a test's failure hook refuses `sql`.
void checkFailureHook(const QString& sql);
// Hands a server connection's socket to a test's commit hook, if one is set.
void callCommitHook(int socket, bool sent);

// What a BulkInsert hands its rows to, one per engine.
class Loader {
public:
    virtual ~Loader() = default;
    virtual void value(const QVariant& value) = 0;
    virtual void text(QByteArrayView utf8) = 0;
    virtual void endRow() = 0;
    // Answers the rows written.
    virtual qint64 finish() = 0;
};

// What a schema type text stores, by its first word ("Text(250)" -> Text).
enum class ColumnKind { Text, Date, YesNo, Whole, Fraction, Other };
ColumnKind columnKind(const QString& type);

// The SQL each engine speaks where the two differ; a Handle names its own.
class Dialect {
public:
    virtual ~Dialect() = default;
    virtual QString createTable(const QString& table, const QVector<ColumnSpec>& columns) const = 0;
    virtual QString addColumn(const QString& table, const ColumnSpec& column) const = 0;
    virtual QString equalsCaseBlind(const QString& a, const QString& b) const = 0;
    virtual QString listOrder(const QString& column) const = 0;
    virtual bool sortsListsAfterReading() const = 0;
    virtual QString indexOrder(const QString& column) const = 0;
    virtual QString withoutIndex(const QString& column) const = 0;
    virtual QString containsValue(const QString& expr) const = 0;
    // Empty where the engine keeps no index a containsValue() can use.
    virtual QString searchIndex(const QString& index, const QString& table, const QString& expr) const = 0;
    virtual QString daysWithin(const QString& column, const QDate& first, const QDate& last,
                               QVariantList& values) const = 0;
    // `insert` is insertStatement()'s INSERT.
    virtual QString insertUnlessDuplicate(const QString& insert) const = 0;
};
const Dialect& fileDialect();
const Dialect& serverDialect();

class Handle {
public:
    virtual ~Handle() = default;

    virtual Engine engine() const = 0;
    virtual QString location() const = 0;
    virtual QString key() const = 0;
    virtual bool stillValid() const = 0;
    virtual const Dialect& dialect() const = 0;
    // A broken server connection opened again; nothing for a file.
    virtual void reconnect() {}
    virtual int timeoutMs() const { return 0; }

    virtual int exec(const QString& sql, const QVariantList& params) = 0;
    // Where no statement waits, it runs at once.
    virtual void execDeferred(const QString& sql, const QVariantList& params) { exec(sql, params); }
    virtual void execScript(const QString& sql) = 0;
    // Connection::execScript() comes here with no `meanwhile`. Where
    // nothing is awaited from elsewhere (the file), execScript().
    virtual void execScriptWatched(const QString& sql, const std::function<void()>& meanwhile)
    {
        Q_UNUSED(meanwhile);
        execScript(sql);
    }
    virtual RecordSet query(const QString& sql, const QVariantList& params) = 0;
    virtual void forEach(const QString& sql, const QVariantList& params,
                         const std::function<void(const QVariantList&)>& callback) = 0;
    virtual void forEachRaw(const QString& sql, const QVariantList& params,
                            const std::function<void(const RawRow&)>& callback) = 0;
    // forEachRaw() given up once `ms` have passed, or once `givenUp`
    // (when set) answers true: answers false then. An engine that cannot
    // give a statement up runs it to its end.
    virtual bool forEachRawWithin(const QString& sql, const QVariantList& params, int ms,
                                  const std::function<void(const RawRow&)>& callback,
                                  const std::function<bool()>& givenUp)
    {
        Q_UNUSED(ms);
        Q_UNUSED(givenUp);
        forEachRaw(sql, params, callback);
        return true;
    }
    virtual bool forEachRawYielding(const QString& sql, const QVariantList& params,
                                    const std::function<void(const RawRow&)>& callback,
                                    const std::function<bool()>& givenUp)
    {
        Q_UNUSED(givenUp);
        forEachRaw(sql, params, callback);
        return true;
    }
    virtual QVariant scalar(const QString& sql, const QVariantList& params) = 0;

    virtual bool tableExists(const QString& table) = 0;
    virtual QStringList columns(const QString& table) = 0;
    virtual QVector<ColumnSpec> columnSpecs(const QString& table) = 0;
    virtual QStringList tables() = 0;
    virtual bool indexExists(const QString& index, const QString& table) = 0;
    virtual bool uniqueKey(const QString& table, const QString& column) = 0;
    virtual bool inTransaction() const = 0;

    // The outermost transaction, begun holding the write lock.
    virtual void begin() = 0;
    virtual void commit() = 0;
    // Never throw: they end what is open as well as they can. rollbackTo
    // answers why the savepoint could not be rolled back to (what it was to
    // undo may then be stored with the rest), or nothing.
    virtual void rollback() noexcept = 0;
    virtual std::optional<QString> rollbackTo(const QString& savepoint) noexcept = 0;

    virtual qint64 prepared() const = 0;
    virtual int cached() = 0;
    // The pages the file keeps read for the next statements: their bytes,
    // and giving them back. A server keeps none here.
    virtual qint64 pagesKeptBytes() { return 0; }
    virtual void releasePages() {}
    // Requests sent to a server so far; the file sends none.
    virtual qint64 trips() const { return 0; }

    // Other programs' announcements of the tables they changed: only a
    // server has other programs, the file hears nothing.
    virtual void listen(std::function<void(const QStringList&)> heard) { Q_UNUSED(heard); }
    virtual void takeHeard() {}
    // Begins a BulkInsert (the caller checked the transaction).
    virtual std::unique_ptr<Loader> load(const QString& table, const QStringList& columns) = 0;

    // The transaction of an outermost guard (Transaction) is open: begun,
    // and not yet committed or rolled back by its guard.
    bool guarded = false;
    // Why that transaction can no longer commit, empty while it can: the
    // engine ended it by itself, or one of its savepoints could not be
    // rolled back to. Every statement then fails until its guard ends it.
    QString lost;
    // Marks the guarded transaction lost (the first reason stays).
    void loseTransaction(const QString& why) noexcept
    {
        if (guarded && lost.isEmpty())
            lost = why.isEmpty() ? QStringLiteral("transaksi berakhir") : why;
    }
    // Open for the program: the engine's own transaction, or a lost one
    // that its guard has not ended yet (nothing may begin underneath it).
    bool transactionOpen() const { return !lost.isEmpty() || inTransaction(); }

    // The tables existingTables() found, by their lower-case names.
    std::mutex knownTablesMutex;
    QSet<QString> knownTables;
};

std::shared_ptr<Handle> connectServer(const QString& uri, const QString& password, int timeoutMs);

// The rows of one server statement, held by libpq and read in place. Only
// the columns the program sees are listed: a table's own rowid that came
// with "*" is left out, as the file leaves it out.
struct ServerRows {
    enum Kind : unsigned char { Text, Integer, Real, Boolean, Numeric };

    pg_result* result = nullptr;
    QVector<int> column;  // the result's column of each visible column
    QVector<Kind> kind;
    int rows = 0;

    int count() const { return static_cast<int>(column.size()); }
    RawRow first() const { return RawRow(this, count()); }
    static void setRow(RawRow& row, int r) { row.row_ = r; }
};

}  // namespace db
