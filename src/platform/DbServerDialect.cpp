// The server engine's dialect: its own SQL where it differs from the
// file's, the columns it makes and how it compares and orders text.

#include "platform/DbEngine.h"
#include "platform/StoredDate.h"

namespace db {

namespace {

// The column on the server. Text compares as the file's NOCASE does: case
// folded for A-Z only, then byte by byte (citext under the "C" collation).
// Dates stay the program's own text, rights 0 and 1 as on the file.
QString kolomServer(const ColumnSpec& c, bool key)
{
    QString tipe;
    switch (columnKind(c.type)) {
    case ColumnKind::Text:
        tipe = QStringLiteral("citext COLLATE \"C\"");
        break;
    case ColumnKind::YesNo:
        tipe = QStringLiteral("integer");
        break;
    case ColumnKind::Whole:
        tipe = QStringLiteral("bigint");
        break;
    case ColumnKind::Fraction:
        tipe = QStringLiteral("double precision");
        break;
    case ColumnKind::Date:
    case ColumnKind::Other:
        tipe = QStringLiteral("text COLLATE \"C\"");
        break;
    }
    QString d = c.name + QLatin1Char(' ') + tipe;
    if (key)
        d += QStringLiteral(" NOT NULL PRIMARY KEY");
    return d;
}

// The server folds names to lower case; a comment keeps each column's
// spelling, so rows read with "*" and columns() name them as the program does.
QString ejaan(const QString& table, const QString& column)
{
    QString teks = column;
    teks.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("; COMMENT ON COLUMN %1.%2 IS '%3'").arg(table, column, teks);
}

// The server's text columns need citext; a trusted extension, so the
// database's owner makes it.
const QString kCitext = QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext; ");

// The server's own SQL where it differs from the file's.
class ServerDialect final : public Dialect {
public:
    QString createTable(const QString& table, const QVector<ColumnSpec>& columns) const override
    {
        // A row id of its own, as every table of the file has one.
        QStringList d{QStringLiteral("rowid bigint GENERATED ALWAYS AS IDENTITY")};
        for (const ColumnSpec& c : columns)
            d << kolomServer(c, c.key);
        QString sql = kCitext + QStringLiteral("CREATE TABLE %1 (%2)").arg(table, d.join(QStringLiteral(", ")));
        for (const ColumnSpec& c : columns)
            sql += ejaan(table, c.name);
        return sql;
    }
    QString addColumn(const QString& table, const ColumnSpec& column) const override
    {
        return kCitext + QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table, kolomServer(column, false)) +
               ejaan(table, column.name);
    }
    QString equalsCaseBlind(const QString& a, const QString& b) const override
    {
        // Both sides must be citext: text beside citext compares as text,
        // case and all.
        return QStringLiteral("CAST(%1 AS citext) = CAST(%2 AS citext)").arg(a, b);
    }
    QString listOrder(const QString& column) const override
    {
        // The key folded once per row: the same order as citext under "C"
        // (A-Z folded only), a few times faster than comparing citext
        // values, which folds both sides at every comparison.
        return QStringLiteral("lower(CAST(%1 AS text)) COLLATE \"C\"").arg(column);
    }
    bool sortsListsAfterReading() const override
    {
        // The server sorts on its own processor, before it sends a row.
        return false;
    }
    QString withoutIndex(const QString& column) const override
    {
        // The server's planner weighs the index by its statistics itself.
        return column;
    }
    QString indexOrder(const QString& column) const override
    {
        // The key's own index: citext folds A-Z before comparing under "C"
        // (a database that folds more is refused), the order listOrder
        // gives.
        return column;
    }
    QString containsValue(const QString& expr) const override
    {
        // ILIKE under "C" ignores the case of A-Z as the file's LIKE does,
        // once its escape is off.
        return QStringLiteral("%1 ILIKE '%' || ? || '%' ESCAPE ''").arg(expr);
    }
    QString searchIndex(const QString& index, const QString& table, const QString& expr) const override
    {
        // A trigram index of the very expression searched: the planner
        // matches the search's expression to it, and weighs it by the
        // expression's own statistics, which ANALYZE gathers for it.
        return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 USING gin ((%3) gin_trgm_ops)")
            .arg(index, table, expr);
    }
    QString daysWithin(const QString& column, const QDate& first, const QDate& last,
                       QVariantList& values) const override
    {
        // A range on the column itself, which the planner weighs by the
        // column's statistics: over the day part (substr) it could only
        // guess, and a guess of few rows has a list's first rows sort the
        // whole table. Dates are text compared byte by byte ("C"): the texts
        // from the first day's up to the one that follows every text
        // starting with the last day's (its last digit one up: "2026-12-1:")
        // are exactly those whose first ten characters fall within the days,
        // whatever comes after them.
        QString end = platform::storedDayText(last);
        if (!end.isEmpty())
            end.back() = QChar(end.back().unicode() + 1);
        values << platform::storedDayText(first) << end;
        return QStringLiteral("%1 >= ? AND %1 < ?").arg(column);
    }
    QString insertUnlessDuplicate(const QString& insert) const override
    {
        return insert + QStringLiteral(" ON CONFLICT DO NOTHING");
    }
};

}  // namespace

const Dialect& serverDialect()
{
    static const ServerDialect dialek;
    return dialek;
}

}  // namespace db
