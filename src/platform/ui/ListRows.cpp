#include "platform/ui/ListRows.h"

#include <limits>
#include <stdexcept>

namespace platform {

quint32 ListRows::checkedEnd(qsizetype size)
{
    if (size < 0 || quint64(size) > std::numeric_limits<quint32>::max())
        throw std::length_error("a list column cannot hold more than 4 GB of text");
    return static_cast<quint32>(size);
}

ListRows::Column& ListRows::column(int index)
{
    while (static_cast<int>(columns_.size()) <= index) {
        // Every row before this one has an empty cell in the new column.
        Column c;
        c.ends.resize(rows_, 0);
        columns_.push_back(std::move(c));
    }
    return columns_[index];
}

void ListRows::beginRow()
{
    if (nextCell_ >= 0)
        endRow();
    nextCell_ = 0;
}

void ListRows::addCell(QByteArrayView utf8)
{
    if (nextCell_ < 0)
        beginRow();
    Column& c = column(nextCell_++);
    c.bytes.append(utf8.data(), utf8.size());
    c.ends.append(checkedEnd(c.bytes.size()));
}

void ListRows::addText(const QString& text) { addCell(QByteArrayView(text.toUtf8())); }

void ListRows::endRow()
{
    if (nextCell_ < 0)
        return;
    for (int i = nextCell_; i < columnCount(); ++i) {
        Column& c = columns_[i];
        c.ends.append(c.ends.isEmpty() ? 0 : c.ends.last());
    }
    if (nextCell_ > std::numeric_limits<quint16>::max())
        throw std::length_error("a list row cannot hold more than 65535 cells");
    cellCounts_.append(static_cast<quint16>(nextCell_));
    ++rows_;
    nextCell_ = -1;
}

void ListRows::append(const QStringList& cells)
{
    beginRow();
    for (const QString& cell : cells)
        addText(cell);
    endRow();
}

QByteArrayView ListRows::utf8(int row, int column) const
{
    if (row < 0 || row >= rows_ || column < 0 || column >= columnCount())
        return {};
    const Column& c = columns_[column];
    const quint32 start = row == 0 ? 0 : c.ends[row - 1];
    return QByteArrayView(c.bytes.constData() + start, qsizetype(c.ends[row]) - start);
}

QString ListRows::text(int row, int column) const
{
    const QByteArrayView bytes = utf8(row, column);
    return bytes.isEmpty() ? QString() : QString::fromUtf8(bytes);
}

int ListRows::cellCount(int row) const { return row < 0 || row >= rows_ ? 0 : cellCounts_[row]; }

QStringList ListRows::cells(int row) const
{
    QStringList result;
    const int n = cellCount(row);
    result.reserve(n);
    for (int i = 0; i < n; ++i)
        result << text(row, i);
    return result;
}

void ListRows::setText(int row, int columnIndex, const QString& text)
{
    if (row < 0 || row >= rows_ || columnIndex < 0)
        return;
    if (columnIndex >= std::numeric_limits<quint16>::max())
        throw std::length_error("a list row cannot hold more than 65535 cells");
    Column& c = column(columnIndex);
    const QByteArray bytes = text.toUtf8();
    const quint32 start = row == 0 ? 0 : c.ends[row - 1];
    const qsizetype oldLength = qsizetype(c.ends[row]) - start;
    c.bytes.replace(start, oldLength, bytes);
    checkedEnd(c.bytes.size());
    const qsizetype delta = bytes.size() - oldLength;
    for (int r = row; r < rows_; ++r)
        c.ends[r] = static_cast<quint32>(c.ends[r] + delta);
    if (cellCounts_[row] <= columnIndex)
        cellCounts_[row] = static_cast<quint16>(columnIndex + 1);
}

void ListRows::removeRow(int row)
{
    if (row < 0 || row >= rows_)
        return;
    for (Column& c : columns_) {
        const quint32 start = row == 0 ? 0 : c.ends[row - 1];
        const quint32 length = c.ends[row] - start;
        c.bytes.remove(start, length);
        c.ends.removeAt(row);
        for (int r = row; r < rows_ - 1; ++r)
            c.ends[r] -= length;
    }
    cellCounts_.removeAt(row);
    --rows_;
}

void ListRows::clear()
{
    columns_.clear();
    cellCounts_.clear();
    rows_ = 0;
    nextCell_ = -1;
}

void ListRows::squeeze()
{
    for (Column& c : columns_) {
        c.bytes.squeeze();
        c.ends.squeeze();
    }
    cellCounts_.squeeze();
}

}  // namespace platform
