#pragma once
// The texts of a list's rows, kept one buffer per column: the cells' UTF-8
// bytes end to end, and where each row's cell ends. Beyond its own text a row
// costs four bytes per column and two for its number of cells, a list of a
// million rows is let go with a few frees, and a text becomes a QString only
// when a row is painted or read.

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <vector>

namespace platform {

// Memory of a PlainBuffer: small blocks from malloc, big ones mapped
// straight from the system, so they grow and shrink in place or by moving
// their pages, never by copying (a list of a million rows fills a hundred
// megabytes and more).
struct BufferMemory {
    // Answers the block for at least `bytes` bytes holding the first `keep`
    // bytes of `block` (of `capacity` bytes), and sets `bytes` to its size;
    // throws std::bad_alloc.
    static void* resize(void* block, size_t capacity, size_t keep, size_t& bytes);
    // A helper thread that writes to each fresh page of a big block a few
    // megabytes ahead of the block's own writer: a page's first write costs
    // far more than the fill's own writes to it, and the helper pays for it
    // while the fill waits on its rows.
    struct Ahead;
    // Starts the helper on the pages of `block` (of `capacity` bytes) from
    // `ready` on, which hold nothing yet; nullptr for a small block.
    static std::shared_ptr<Ahead> writeAhead(void* block, size_t capacity, size_t ready);
    // Stops the helper on the block and answers how far its pages are ready:
    // afterwards the helper never writes to it.
    static size_t stopAhead(std::shared_ptr<Ahead>& ahead, size_t ready);
    // Makes the block's pages from `ready` on ready to be written, at least
    // up to `needed`: those the helper wrote, else a few megabytes at a
    // time (one call instead of a page fault per page). Answers how far the
    // block is ready now.
    static size_t prepare(void* block, size_t capacity, size_t ready, size_t needed, std::shared_ptr<Ahead>& ahead);
    // Gives the blocks kept from lists let go back to the system (at most a
    // gigabyte is kept, and the system takes it back when short of memory).
    static void releaseKept();
    // Runs `job` on the helper thread, before its next page: letting go of
    // a big list's memory there keeps it off the time a refill is seen.
    static void later(std::function<void()> job);
    // Waits until every job handed to later() has run.
    static void settle();
    // Gives the block (of `capacity` bytes) back to the system at once
    // instead of keeping it for another list.
    static void discard(void* block, size_t capacity);
};

// A growable array of plain values in one block. clear() keeps the block for
// the next fill.
template <class T>
class PlainBuffer {
public:
    PlainBuffer() = default;
    ~PlainBuffer() { release(); }
    PlainBuffer(PlainBuffer&& o) noexcept
        : data_(o.data_),
          size_(o.size_),
          capacity_(o.capacity_),
          ready_(o.ready_),
          grown_(o.grown_),
          ahead_(std::move(o.ahead_))
    {
        o.data_ = nullptr;
        o.size_ = o.capacity_ = 0;
        o.ready_ = 0;
    }
    PlainBuffer& operator=(PlainBuffer&& o) noexcept
    {
        if (this != &o) {
            release();
            data_ = o.data_;
            size_ = o.size_;
            capacity_ = o.capacity_;
            ready_ = o.ready_;
            grown_ = o.grown_;
            ahead_ = std::move(o.ahead_);
            o.data_ = nullptr;
            o.size_ = o.capacity_ = 0;
            o.ready_ = 0;
        }
        return *this;
    }
    PlainBuffer(const PlainBuffer&) = delete;
    PlainBuffer& operator=(const PlainBuffer&) = delete;

    qsizetype size() const { return size_; }
    qsizetype capacity() const { return capacity_; }
    bool isEmpty() const { return size_ == 0; }
    const T* data() const { return data_; }
    T* data() { return data_; }
    T& operator[](qsizetype i) { return data_[i]; }
    const T& operator[](qsizetype i) const { return data_[i]; }
    T last() const { return data_[size_ - 1]; }

    void append(const T* values, qsizetype count)
    {
        ensure(size_ + count);
        if (count > 0)
            std::memcpy(data_ + size_, values, size_t(count) * sizeof(T));
        size_ += count;
    }
    void append(T value)
    {
        ensure(size_ + 1);
        data_[size_++] = value;
    }
    void resize(qsizetype count, T fill)
    {
        ensure(count);
        for (qsizetype i = size_; i < count; ++i)
            data_[i] = fill;
        size_ = count;
    }
    // Removes `count` values at `at`, and puts `values` in their place.
    void replace(qsizetype at, qsizetype count, const T* values, qsizetype newCount)
    {
        ensure(size_ - count + newCount);
        // An empty buffer has no data: nothing moves (and a null pointer may
        // not be handed to memmove, even for no bytes).
        if (size_ - at - count > 0)
            std::memmove(data_ + at + newCount, data_ + at + count, size_t(size_ - at - count) * sizeof(T));
        if (newCount > 0)
            std::memcpy(data_ + at, values, size_t(newCount) * sizeof(T));
        size_ += newCount - count;
    }
    void clear()
    {
        size_ = 0;
        grown_ = false;
    }
    // Room for `count` values in one block; squeeze() gives back what the
    // fill leaves unused.
    void reserve(qsizetype count)
    {
        if (count <= capacity_)
            return;
        reallocate(count);
        grown_ = true;
    }
    // Gives back the room beyond the values when the block grew since the
    // last clear(): a refill that fitted keeps its block for the next one.
    void squeeze()
    {
        // The fill is over: the helper has nothing more to write ahead of.
        stopHelper();
        if (grown_)
            reallocate(size_);
        grown_ = false;
    }
    // Lets go of the values and their block for good (see discard()).
    void discard()
    {
        stopHelper();
        BufferMemory::discard(data_, bytes(capacity_));
        data_ = nullptr;
        size_ = capacity_ = 0;
        ready_ = 0;
        grown_ = false;
    }

private:
    static size_t bytes(qsizetype count) { return size_t(count) * sizeof(T); }
    void ensure(qsizetype needed)
    {
        if (needed > capacity_) {
            reallocate(std::max<qsizetype>(needed, std::max<qsizetype>(64, capacity_ * 2)));
            grown_ = true;
        }
        if (bytes(needed) > ready_)
            ready_ = BufferMemory::prepare(data_, bytes(capacity_), ready_, bytes(needed), ahead_);
    }
    void reallocate(qsizetype capacity)
    {
        if (capacity == capacity_)
            return;
        // The block may move or shrink: the helper lets go of it first.
        stopHelper();
        const size_t before = bytes(capacity_);
        size_t got = bytes(capacity);
        data_ = static_cast<T*>(BufferMemory::resize(data_, before, bytes(size_), got));
        capacity_ = qsizetype(got / sizeof(T));
        ready_ = std::min(ready_, bytes(size_));
        if (got > before)
            ahead_ = BufferMemory::writeAhead(data_, got, ready_);
    }
    void stopHelper()
    {
        if (ahead_)
            ready_ = BufferMemory::stopAhead(ahead_, ready_);
    }
    void release()
    {
        stopHelper();
        size_t none = 0;
        BufferMemory::resize(data_, bytes(capacity_), 0, none);
    }

    T* data_ = nullptr;
    qsizetype size_ = 0;
    qsizetype capacity_ = 0;
    size_t ready_ = 0;  // bytes from the start whose pages are in place
    bool grown_ = false;
    std::shared_ptr<BufferMemory::Ahead> ahead_;
};

class ListRows {
public:
    int rowCount() const { return rows_; }
    // The columns any row has used so far (after clearForReuse(), also the
    // columns kept for the refill).
    int columnCount() const { return static_cast<int>(columns_.size()); }

    // Appends one row. A row may hold any number of cells; the cells it does
    // not have read as empty text and are not part of its cells().
    void append(const QStringList& cells);
    // Appends one row cell by cell: beginRow(), addCell() (bytes) or
    // addText() for each cell in order, endRow().
    void beginRow();
    void addCell(QByteArrayView utf8);
    void addText(const QString& text);
    // A whole number as the cell's text (a row's number in the list).
    void addNumber(int number);
    void endRow();

    // The bytes of one cell: valid until the rows change. Empty outside the
    // rows or the row's cells.
    QByteArrayView utf8(int row, int column) const;
    QString text(int row, int column) const;
    int cellCount(int row) const;
    QStringList cells(int row) const;

    void setText(int row, int column, const QString& text);
    void removeRow(int row);
    // Puts the rows in the order of `column`'s text compared as the file
    // compares its text keys (COLLATE NOCASE: A-Z folded to a-z, every other
    // byte as it is, a text before the longer ones it begins), rows of equal
    // texts in their present order, and numbers `numberColumn` 1, 2, ... anew
    // when a row moved (-1: no number). Rows in that order already stay.
    void sortCaseBlind(int column, int numberColumn);
    // Lets go of every row and its memory.
    void clear();
    // Empties the rows but keeps their memory, so a refill of about the same
    // size writes into memory already there (no new pages to fault in).
    void clearForReuse();
    // Gives back the room a bulk fill reserved beyond its texts where the
    // fill had to grow; a refill that fitted keeps the room it had.
    void squeeze();
    // The bytes its buffers hold, room for more included.
    qint64 bytesHeld() const;

    // How much the rows fill, column by column: what a fresh list of the
    // same screen reserves before its first fill, so it writes into one
    // block per buffer (another list's memory, when one let it go) instead
    // of growing step by step.
    struct Room {
        qsizetype rows = 0;
        std::vector<std::pair<qsizetype, qsizetype>> columns;  // bytes, ends
    };
    Room room() const;
    void reserve(const Room& room);

private:
    struct Column {
        PlainBuffer<char> bytes;
        // End of each row's cell in `bytes`; the cell starts where the row
        // before it ends.
        PlainBuffer<quint32> ends;
    };

    Column& column(int index);
    static quint32 checkedEnd(qsizetype size);

    std::vector<Column> columns_;
    PlainBuffer<quint16> cellCounts_;
    int rows_ = 0;
    int nextCell_ = -1;  // the cell addCell() writes, -1 outside a row
};

}  // namespace platform
