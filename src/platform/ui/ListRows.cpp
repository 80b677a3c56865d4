#include "platform/ui/ListRows.h"

#include <charconv>
#include <cstdlib>

#include <limits>
#include <stdexcept>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

// Blocks from this size on are mapped pages.
constexpr size_t kMapped = size_t(1) << 20;

size_t pageRounded(size_t bytes)
{
    static const size_t page = size_t(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

// How far ahead of the writing a fill's pages are made ready.
constexpr size_t kReadyStep = size_t(4) << 20;

void* mapped(size_t bytes)
{
    void* p = mmap(nullptr, pageRounded(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    return p;
}

}  // namespace

void* BufferMemory::resize(void* block, size_t capacity, size_t keep, size_t bytes)
{
    const bool wasMapped = capacity >= kMapped;
    const bool willMap = bytes >= kMapped;
    if (bytes == 0) {
        if (wasMapped)
            munmap(block, pageRounded(capacity));
        else
            std::free(block);
        return nullptr;
    }
    if (wasMapped && willMap) {
        if (pageRounded(capacity) == pageRounded(bytes))
            return block;
        void* moved = mremap(block, pageRounded(capacity), pageRounded(bytes), MREMAP_MAYMOVE);
        if (moved == MAP_FAILED)
            throw std::bad_alloc();
        return moved;
    }
    if (!wasMapped && !willMap) {
        void* moved = std::realloc(block, bytes);
        if (!moved)
            throw std::bad_alloc();
        return moved;
    }
    // Across the line between the two kinds: a copy of at most a megabyte.
    void* other = willMap ? mapped(bytes) : std::malloc(bytes);
    if (!other)
        throw std::bad_alloc();
    std::memcpy(other, block, std::min(keep, bytes));
    resize(block, capacity, 0, 0);
    return other;
}

size_t BufferMemory::prepare(void* block, size_t capacity, size_t ready, size_t needed)
{
    if (capacity < kMapped)
        return capacity;
    const size_t from = ready / pageRounded(1) * pageRounded(1);
    const size_t to = std::min(pageRounded(capacity), pageRounded(std::max(needed, from + kReadyStep)));
    // Older systems refuse it; their pages then come one fault at a time.
    madvise(static_cast<char*>(block) + from, to - from, MADV_POPULATE_WRITE);
    return to;
}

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
    Column& c = nextCell_ < columnCount() ? columns_[nextCell_] : column(nextCell_);
    ++nextCell_;
    c.bytes.append(utf8.data(), utf8.size());
    c.ends.append(checkedEnd(c.bytes.size()));
}

void ListRows::addNumber(int number)
{
    char digits[16];
    addCell(QByteArrayView(digits, std::to_chars(digits, digits + sizeof digits, number).ptr - digits));
}

void ListRows::addText(const QString& text) { addCell(QByteArrayView(text.toUtf8())); }

void ListRows::endRow()
{
    if (nextCell_ < 0)
        return;
    for (int i = nextCell_; i < columnCount(); ++i) {
        Column& c = columns_[i];
        c.ends.append(c.ends.isEmpty() ? 0u : c.ends.last());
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
    return QByteArrayView(c.bytes.data() + start, qsizetype(c.ends[row]) - start);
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
    checkedEnd(c.bytes.size() - oldLength + bytes.size());
    c.bytes.replace(start, oldLength, bytes.constData(), bytes.size());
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
        c.bytes.replace(start, length, nullptr, 0);
        c.ends.replace(row, 1, nullptr, 0);
        for (int r = row; r < rows_ - 1; ++r)
            c.ends[r] -= length;
    }
    cellCounts_.replace(row, 1, nullptr, 0);
    --rows_;
}

void ListRows::clear()
{
    columns_.clear();
    cellCounts_ = PlainBuffer<quint16>();
    rows_ = 0;
    nextCell_ = -1;
}

void ListRows::clearForReuse()
{
    for (Column& c : columns_) {
        c.bytes.clear();
        c.ends.clear();
    }
    cellCounts_.clear();
    rows_ = 0;
    nextCell_ = -1;
}

qint64 ListRows::bytesHeld() const
{
    qint64 bytes = cellCounts_.capacity() * qint64(sizeof(quint16));
    for (const Column& c : columns_)
        bytes += c.bytes.capacity() + c.ends.capacity() * qint64(sizeof(quint32));
    return bytes;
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
