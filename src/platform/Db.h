#pragma once
// A small layer over the database: a SQLCipher file beside the program, or a
// PostgreSQL server when several computers share one set of books. Both give
// a connection that never creates a database by opening it, statements with
// bound parameters ("?"), record sets held in memory with fields found by
// name regardless of case, and a transaction guard that rolls back unless
// committed and that serializes writers. Each connection keeps its recently
// used statements prepared, keyed by their text, so a statement run again (an
// import's per-row lookups, a list's refill) is not compiled again.
//
// The statements are one text for both engines. Where the engines differ,
// the connection gives each its own form: case-blind comparison, the
// in-memory sort of a whole-table list, the text search, schema look-ups and
// schema statements. On the server every table has a `rowid` column of its
// own, left out of `*` and of columns(), so "rowid" means the same on both.

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// What holds the books: the file beside the program, or a server.
enum class Engine { File, Server };

// One column of a schema statement: its name as the program spells it, the
// type text of the schema ("Text(250)", "Memo", "DateTime", "YesNo", ...)
// and whether it is the table's key.
struct ColumnSpec {
    QString name;
    QString type;
    bool key = false;
};

// Every failure of the database layer: a refused statement, a file that
// does not open, a closed connection.
class Error : public std::runtime_error {
public:
    enum class Kind {
        // The database refused or could not run the statement: what it was
        // to write was not written.
        Refused,
        // The connection to the server broke, or could not be opened again:
        // the statement did not run, and an open transaction is lost.
        ConnectionLost,
        // The server did not answer within the connection's bound: the
        // statement was given up and the connection closed.
        TimedOut,
        // The connection broke while a COMMIT was on its way and the server
        // could not be asked afterwards: the transaction may be stored or not.
        OutcomeUnknown,
        // The server holds the COMMIT until a synchronous standby confirms
        // its copy, past the bound: it is stored once the standby answers
        // (or the server's administrator lets it go), and cannot be told yet.
        AwaitingStandby,
    };

    explicit Error(const QString& message, Kind kind = Kind::Refused);
    QString message() const { return QString::fromUtf8(what()); }
    Kind kind() const { return kind_; }
    bool outcomeUnknown() const { return kind_ == Kind::OutcomeUnknown || kind_ == Kind::AwaitingStandby; }

private:
    Kind kind_;
};

// How long a statement on a server may take before the program gives it up,
// unless the settings say otherwise.
constexpr int kServerTimeoutMs = 15000;

class Handle;
class FileHandle;
class RecordSet;
struct ServerRows;

// One row of a statement being stepped, read in place: valid only inside the
// callback that receives it. Texts are the database's own UTF-8 bytes, so a
// caller that keeps them as bytes pays no conversion.
class RawRow {
public:
    int count() const { return count_; }
    bool isNull(int column) const;
    // The value as text, the way value(column).toString() reads it: a null
    // value gives an empty (null) view.
    QByteArrayView text(int column) const;
    QVariant value(int column) const;
    // The same row without its last column (a column a read keeps for
    // itself, such as the rowid it goes on after).
    RawRow withoutLast() const
    {
        RawRow r(*this);
        r.count_ = count_ > 0 ? count_ - 1 : 0;
        return r;
    }

private:
    friend class FileHandle;
    friend struct ServerRows;
    explicit RawRow(sqlite3_stmt* stmt, int count) : stmt_(stmt), count_(count) {}
    RawRow(const ServerRows* rows, int count) : rows_(rows), count_(count) {}
    QByteArrayView serverText(int column) const;
    QVariant serverValue(int column) const;

    sqlite3_stmt* stmt_ = nullptr;
    // On the server: the rows of the statement and the one being read.
    const ServerRows* rows_ = nullptr;
    int row_ = 0;
    int count_;
    mutable QList<QByteArray> scratch_;
};

// Whether a transaction of this program on a file is open (or about to ask
// for its lock): a long read on another connection waits until none is.
bool fileWriterOpen();
// Whether this program holds a write transaction now: an outermost
// Transaction guard on any connection, file or server, begun and not yet
// committed or rolled back. Every other program's writer waits on it, so
// nothing that waits for a person (a message box, a question, a file
// dialog) is shown meanwhile (platform::showMessage checks it).
bool writeTransactionHeld();

// Whether a database location names a server: a PostgreSQL URI
// ("postgresql://user@host:port/database?option=value", or "postgres://")
// rather than a file's path.
bool isServerUri(const QString& location);
// Whether a server URI holds a password itself ("user:secret@" or
// "?password="): the program takes it apart, never inside the URI.
bool uriHoldsPassword(const QString& uri);
// The same URI with such a password taken out.
QString uriWithoutPassword(const QString& uri);
// "INSERT INTO table (a, b) VALUES (?, ?)": one row of the columns' bound
// values, the same words on both engines.
QString insertStatement(const QString& table, const QStringList& columns);

// One open database, a file or a server. Copies share the same handle.
class Dialect;

class Connection {
public:
    Connection() = default;

    // Opens an existing database file read-write with the given key. A missing
    // file, a folder, a file that is not a database or a wrong key all fail
    // with an Error, and the connection stays closed.
    static Connection open(const QString& path, const QString& key);

    // Creates a new, empty database file protected with the key. Fails when
    // the file exists already.
    static Connection create(const QString& path, const QString& key);

    // Connects to the server database a PostgreSQL URI names. The URI holds
    // no password: `password` is given apart (empty: libpq's own password
    // file or none), and no message of a failure ever holds it. A URI that
    // holds a password itself is refused. The server database must exist;
    // connecting creates nothing.
    //
    // No statement waits on the server longer than `timeoutMs`: one that
    // gets no answer by then fails (Error::Kind::TimedOut) and closes the
    // connection. The server ends this session, and frees the writers'
    // lock, when it stays idle inside a transaction or its computer stops
    // answering, within the same bound. A connection found broken is opened
    // again, with the same address and password, by the next statement
    // outside a transaction; a read that found it broken runs once more.
    static Connection connect(const QString& uri, const QString& password, int timeoutMs = kServerTimeoutMs);

    bool isOpen() const { return static_cast<bool>(handle_); }
    // The file (File) by default, also while no connection is open.
    Engine engine() const;
    // The file's absolute path, or the server's URI as given.
    QString path() const;
    // The file's key, or the server password the connection was given.
    QString key() const;
    // True while the file this handle was opened on is still the same file,
    // still there and readable (the server: while the connection stands):
    // the handle can then be handed out again.
    bool stillValid() const;
    // Opens a broken server connection again now (a standing one and a
    // file are left as they are); throws Error when the server cannot be
    // reached, and the connection then tries again at its next statement.
    void reconnect() const;
    // The server connection's bound in ms (0 for a file).
    int timeoutMs() const;

    // Runs one statement; values are bound to its "?" placeholders in order.
    // Answers the number of rows it changed.
    int exec(const QString& sql, const QVariantList& params = {}) const;
    // Runs a statement whose answer the caller does not wait for (a row
    // written, a balance set). Inside a transaction on the server it is sent
    // with the next statement that needs an answer, or with the commit, in
    // one trip; its failure is thrown there at the latest and fails the
    // transaction as any failure does. Elsewhere it runs at once.
    void execDeferred(const QString& sql, const QVariantList& params = {}) const;
    // Runs several statements without parameters (schema scripts).
    void execScript(const QString& sql) const;
    // execScript() for a statement that may take long outside any
    // transaction (an index built, a table analysed): `meanwhile` is called
    // every millisecond or so while the server works on it (the file runs
    // it at once, without). What it throws ends the statement and passes
    // on: the connection is closed, and the server rolls the statement back
    // once it notices.
    void execScriptWatched(const QString& sql, const std::function<void()>& meanwhile) const;
    // Runs a query and keeps all its rows in memory.
    RecordSet query(const QString& sql, const QVariantList& params = {}) const;
    // Runs a query and hands each row to the callback, without keeping it.
    // The callback gets the column values in select order.
    void forEach(const QString& sql, const QVariantList& params,
                 const std::function<void(const QVariantList& row)>& callback) const;
    // The same, handing each row over in place (see RawRow).
    void forEachRaw(const QString& sql, const QVariantList& params,
                    const std::function<void(const RawRow& row)>& callback) const;
    // The same, given up when it has not ended after `ms` milliseconds (the
    // rows handed over so far stay handed over): answers false then. The
    // file gives up within a few milliseconds of the bound, the server at
    // its statement_timeout, set for the statement's own transaction in its
    // one trip, so that the bound ends with it; inside a transaction the
    // server runs the statement to its end.
    // `givenUp`, asked every millisecond or so (from this thread; it may
    // read what another thread sets), gives the read up sooner: the file
    // stops the statement, the server's connection is free for the next
    // statement once the server ended it at its bound (the caller does not
    // wait for that; the next statement does). Outside a transaction only:
    // the server's statement being prepared on its way runs to its bound.
    bool forEachRawWithin(const QString& sql, const QVariantList& params, int ms,
                          const std::function<void(const RawRow& row)>& callback,
                          const std::function<bool()>& givenUp = {}) const;
    // The same for a long read on a connection of its own: on the file it
    // gives way to this program's writers, whose commit would wait for it
    // (and give up after 5 seconds). A read under way when one of the
    // program's transactions on a file begins is stopped, and answers false
    // (the rows handed over so far stay handed over); the server's readers
    // never hold its writers up, and read on. On the file `givenUp` is asked
    // now and then as the statement runs, also between rows: true stops it
    // as a writer does (a read nobody waits for, which may find its next row
    // only far on). On the server each row is handed over as it arrives
    // (outside a transaction), and `givenUp` is asked while the next one is
    // awaited; the callback runs no statement on the same connection, whose
    // answer is still coming. A read given up there (or whose callback
    // threw) ends at once: an answer still coming goes with the connection,
    // which the next statement opens again.
    bool forEachRawYielding(const QString& sql, const QVariantList& params,
                            const std::function<void(const RawRow& row)>& callback,
                            const std::function<bool()>& givenUp = {}) const;
    // The first column of the first row, or an invalid QVariant without a row.
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const;

    // Schema look-ups, names compared without regard to case.
    bool tableExists(const QString& table) const;
    // Column names of a table in order, as they were created; empty when the
    // table does not exist.
    QStringList columns(const QString& table) const;
    // The same with each column's declared type (the engine's own words) and
    // whether it belongs to the table's key.
    QVector<ColumnSpec> columnSpecs(const QString& table) const;
    // The tables of the database in the order they were made.
    QStringList tables() const;
    // Which of `names` are tables of the database, in the order given. A
    // table once found is taken to stay for the life of the connection (the
    // program drops none; a DROP or ALTER this connection runs forgets them
    // all), so asking again costs no statement once every one was found.
    QStringList existingTables(const QStringList& names) const;
    bool indexExists(const QString& index, const QString& table) const;
    // Whether a unique key or index of the table holds this column alone, so
    // no two rows can share its value.
    bool hasUniqueKey(const QString& table, const QString& column) const;
    // Whether a transaction is open: also one that is lost, until its
    // outermost guard ends it.
    bool inTransaction() const;
    // Whether the open transaction can no longer commit: the engine ended
    // it by itself (a full disk or database, an I/O error, no memory), or a
    // savepoint of it could not be rolled back to. Every statement fails
    // then, its commit too, until its outermost guard ends it: nothing of
    // it is stored, and nothing runs outside it meanwhile.
    bool transactionLost() const;

    // Schema statements in the engine's own words; each answers the text it
    // ran. A key column of a new table is its primary key; text columns
    // compare without regard to case.
    QString createTable(const QString& table, const QVector<ColumnSpec>& columns) const;
    QString addColumn(const QString& table, const ColumnSpec& column) const;
    QString createIndex(const QString& index, const QString& table, const QString& column, bool unique) const;
    // An index that leads containsValue(expr) to the rows holding a text,
    // where the engine keeps such an index (the server, once its trigram
    // extension is made): answers the text it ran, empty when it ran none.
    // Built as execScriptWatched() runs it, with `meanwhile`.
    QString createSearchIndex(const QString& index, const QString& table, const QString& expr,
                              const std::function<void()>& meanwhile) const;

    // The forms that differ between the engines, for statements built by
    // the program:
    // `a` equals `b` without regard to case, as the key columns compare.
    QString equalsCaseBlind(const QString& a, const QString& b) const;
    // The text key a whole-table list sorts by, sorted as the key compares,
    // without walking the index where that is slower.
    QString listOrder(const QString& column) const;
    // Whether a whole list of a text key reads faster unsorted and put in
    // listOrder's order by the program (platform::ListRows::sortCaseBlind)
    // than sorted by the engine.
    bool sortsListsAfterReading() const;
    // The same order in a form that walks the key's index: a list's first
    // rows, read with a LIMIT, come in the order the whole list sorts them
    // in, without the table being sorted first.
    QString indexOrder(const QString& column) const;
    // The column in a condition that is not to lead the statement to the
    // column's own index (where the engine follows no statistics): a list's
    // first rows walk the key's index instead, past the rows it rules out.
    QString withoutIndex(const QString& column) const;
    // `expr` holds the next bound value anywhere in it, case aside; the
    // value's own "%" and "_" stay wildcards.
    QString containsValue(const QString& expr) const;
    // The stored date and time in `column` ("yyyy-MM-dd HH:mm:ss", or a
    // date alone) falls on a day from `first` to `last`, both included; its
    // bound values are appended to `values`.
    QString daysWithin(const QString& column, const QDate& first, const QDate& last, QVariantList& values) const;
    // Inserts one row of the columns' bound values, or nothing (no row
    // changed, no error) when it would repeat a unique key.
    QString insertUnlessDuplicate(const QString& table, const QStringList& columns) const;

    // The file's handle (nullptr on the server).
    sqlite3* raw() const;

    // Tests switch this on to make a chosen statement fail as the database
    // would; it sees every statement text before it runs.
    static void setFailureHook(std::function<bool(const QString& sql)> hook);
    // Tests see which statements ran: the hook gets every statement text
    // at the same place, before it runs (and before the failure hook).
    static void setTraceHook(std::function<void(const QString& sql)> hook);
    // Tests cut a server connection around its COMMIT: the hook gets the
    // connection's socket just before the COMMIT is sent (sent false) and
    // as soon as it is sent (sent true), and may shut the socket down.
    static void setCommitHook(std::function<void(int socket, bool sent)> hook);

    // How many statements this file has compiled so far, and how many it
    // keeps prepared now (for tests of the statement cache).
    qint64 statementsPrepared() const;
    int statementsCached() const;
    // The bytes of the file's pages this connection keeps read for its next
    // statements (0 on a server), and giving them back to the system: the
    // next statements read what they need again.
    qint64 pagesKeptBytes() const;
    void releasePages() const;
    // How many requests this connection has sent to its server so far, each
    // a trip there and back (for tests of what travels together).
    qint64 roundTrips() const;

    // Several programs on one server: every transaction that changed rows
    // (or a table's columns) announces those tables to the other programs
    // from inside itself, so the server delivers it on commit and drops it
    // on a rollback. A listening connection hears the announcements of every
    // other connection to the same database, never its own. The file is one
    // program's alone: it announces and hears nothing.
    //
    // Starts listening. Each announcement heard is handed to `heard` (table
    // names as the writer spelt them) while the event loop waits, and on
    // takeChanges(). kEveryTable stands for all tables: the connection was
    // broken and opened again, so announcements may have been missed; it is
    // also handed over as the break is seen, and on each takeChanges() while
    // the connection stays broken, since nothing is heard then.
    void listenForChanges(std::function<void(const QStringList& tables)> heard) const;
    // Hands over what has arrived meanwhile; sends nothing to the server.
    void takeChanges() const;
    static const QString kEveryTable;

private:
    friend class Transaction;
    // The SQL of this connection's engine (the file's when none is open).
    const Dialect& dialect() const;
    friend class BulkInsert;
    explicit Connection(std::shared_ptr<Handle> handle) : handle_(std::move(handle)) {}
    Handle& checked() const;

    std::shared_ptr<Handle> handle_;
};

class Loader;

// Many rows into one table in one go, in the order given: on the server one
// COPY (no trip per row), on the file one prepared INSERT per row. Only
// inside a transaction, and nothing else runs on the connection until
// finish(). Table and column names go into the statement as they are: only
// the program's own or checked names. A load not finished is abandoned, and
// its transaction must roll back.
class BulkInsert {
public:
    BulkInsert(const Connection& connection, const QString& table, const QStringList& columns);
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // The next value of the current row, as exec() would bind it.
    void value(const QVariant& value);
    // The same for a value already as the database's UTF-8 text; a null
    // view is no value (NULL), an empty one the empty text.
    void text(QByteArrayView utf8);
    // Ends the current row; it must have a value for every column.
    void endRow();
    // Writes what is still held back and answers the number of rows.
    qint64 finish();

private:
    std::shared_ptr<Handle> handle_;
    std::unique_ptr<Loader> loader_;
};

// Rows of one query, held in memory, with a current row.
class RecordSet {
public:
    RecordSet() = default;
    RecordSet(QStringList columns, QVector<QVariantList> rows);

    int count() const { return static_cast<int>(rows_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    bool eof() const { return pos_ >= rows_.size(); }
    void moveFirst() { pos_ = 0; }
    void moveNext() { ++pos_; }
    int position() const { return static_cast<int>(pos_); }
    void move(int row) { pos_ = row; }

    const QStringList& columns() const { return columns_; }
    int fieldCount() const { return static_cast<int>(columns_.size()); }
    // Index of a column by name regardless of case, -1 when absent.
    int indexOf(const QString& column) const;
    bool hasField(const QString& column) const { return indexOf(column) >= 0; }

    // Value of a field of the current row; an invalid QVariant for a missing
    // field or past the last row.
    QVariant value(const QString& column) const;
    QVariant value(int column) const;
    // The same as text; a null value gives the empty text.
    QString text(const QString& column) const;
    QString text(int column) const;

    const QVariantList& row(int index) const { return rows_[index]; }

private:
    QStringList columns_;
    QVector<QVariantList> rows_;
    qsizetype pos_ = 0;
};

// All or nothing: rolls back on destruction unless commit() ran. The outermost
// guard takes the write lock at once (on the server: the one lock every
// writer takes), so a counter read inside it cannot be read by another
// program before this one writes it back; inner guards nest as savepoints.
// A savepoint that cannot be rolled back to ends the whole transaction, which
// is lost then (Connection::transactionLost), never committed in part. A
// writer that waits longer than 5 seconds on the file (on the server a
// moment longer than half the connection's bound: 8.5 seconds by default)
// fails with "database is locked".
//
// On the server, a commit() whose connection broke while the COMMIT was on
// its way reconnects and asks the server what became of the transaction: it
// returns when it was stored, throws ConnectionLost when it was not,
// OutcomeUnknown when the server cannot tell within the bound, and
// AwaitingStandby when the server still holds it for its synchronous
// standby's copy (the program never ends such a session).
class Transaction {
public:
    explicit Transaction(const Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    void uncount();

    Connection connection_;
    QString savepoint_;
    bool done_ = false;
    bool counted_ = false;
    // Counted in writeTransactionHeld() from its BEGIN to its end.
    bool held_ = false;
};

}  // namespace db
