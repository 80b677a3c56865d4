#pragma once
// A small layer over a SQLCipher database file: a connection that never
// creates a file by opening it, statements with bound parameters, record sets
// held in memory with fields found by name regardless of case, and a
// transaction guard that rolls back unless committed. Each open file keeps
// its recently used statements prepared, keyed by their text, so a statement
// run again (an import's per-row lookups, a list's refill) is not compiled
// again.

#include <QByteArray>
#include <QByteArrayView>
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

// Every failure of the database layer: a refused statement, a file that
// does not open, a closed connection.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message);
    QString message() const { return QString::fromUtf8(what()); }
};

class Handle;
class RecordSet;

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

private:
    friend class Connection;
    explicit RawRow(sqlite3_stmt* stmt, int count) : stmt_(stmt), count_(count) {}
    sqlite3_stmt* stmt_;
    int count_;
    mutable QList<QByteArray> scratch_;
};

// One open database file. Copies share the same handle.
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

    bool isOpen() const { return static_cast<bool>(handle_); }
    QString path() const;
    QString key() const;
    // True while the file this handle was opened on is still the same file,
    // still there and readable: the handle can then be handed out again.
    bool stillValid() const;

    // Runs one statement; values are bound to its "?" placeholders in order.
    // Answers the number of rows it changed.
    int exec(const QString& sql, const QVariantList& params = {}) const;
    // Runs several statements without parameters (schema scripts).
    void execScript(const QString& sql) const;
    // Runs a query and keeps all its rows in memory.
    RecordSet query(const QString& sql, const QVariantList& params = {}) const;
    // Runs a query and hands each row to the callback, without keeping it.
    // The callback gets the column values in select order.
    void forEach(const QString& sql, const QVariantList& params,
                 const std::function<void(const QVariantList& row)>& callback) const;
    // The same, handing each row over in place (see RawRow).
    void forEachRaw(const QString& sql, const QVariantList& params,
                    const std::function<void(const RawRow& row)>& callback) const;
    // The first column of the first row, or an invalid QVariant without a row.
    QVariant scalar(const QString& sql, const QVariantList& params = {}) const;

    bool tableExists(const QString& table) const;
    // Column names of a table in order; empty when the table does not exist.
    QStringList columns(const QString& table) const;
    bool inTransaction() const;

    sqlite3* raw() const;

    // Tests switch this on to make a chosen statement fail as the database
    // would; it sees every statement text before it runs.
    static void setFailureHook(std::function<bool(const QString& sql)> hook);

    // How many statements this file has compiled so far, and how many it
    // keeps prepared now (for tests of the statement cache).
    qint64 statementsPrepared() const;
    int statementsCached() const;

private:
    explicit Connection(std::shared_ptr<Handle> handle) : handle_(std::move(handle)) {}
    Handle& checked() const;

    std::shared_ptr<Handle> handle_;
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
// guard takes the write lock at once, so a counter read inside it cannot be
// read by another program before this one writes it back; inner guards nest
// as savepoints.
class Transaction {
public:
    explicit Transaction(const Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Connection connection_;
    QString savepoint_;
    bool done_ = false;
};

}  // namespace db
