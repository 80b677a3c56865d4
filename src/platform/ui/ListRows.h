#pragma once
// The texts of a list's rows, kept one buffer per column: the cells' UTF-8
// bytes end to end, and where each row's cell ends. Beyond its own text a row
// costs four bytes per column and two for its number of cells, a list of a
// million rows is let go with a few frees, and a text becomes a QString only
// when a row is painted or read.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

class ListRows {
public:
    int rowCount() const { return rows_; }
    // The columns any row has used so far.
    int columnCount() const { return static_cast<int>(columns_.size()); }

    // Appends one row. A row may hold any number of cells; the cells it does
    // not have read as empty text and are not part of its cells().
    void append(const QStringList& cells);
    // Appends one row cell by cell: beginRow(), addCell() (bytes) or
    // addText() for each cell in order, endRow().
    void beginRow();
    void addCell(QByteArrayView utf8);
    void addText(const QString& text);
    void endRow();

    // The bytes of one cell: valid until the rows change. Empty outside the
    // rows or the row's cells.
    QByteArrayView utf8(int row, int column) const;
    QString text(int row, int column) const;
    int cellCount(int row) const;
    QStringList cells(int row) const;

    void setText(int row, int column, const QString& text);
    void removeRow(int row);
    void clear();
    // Gives back the room a bulk fill reserved beyond its texts.
    void squeeze();

private:
    struct Column {
        QByteArray bytes;
        // End of each row's cell in `bytes`; the cell starts where the row
        // before it ends.
        QList<quint32> ends;
    };

    Column& column(int index);
    static quint32 checkedEnd(qsizetype size);

    std::vector<Column> columns_;
    QList<quint16> cellCounts_;
    int rows_ = 0;
    int nextCell_ = -1;  // the cell addCell() writes, -1 outside a row
};

}  // namespace platform
