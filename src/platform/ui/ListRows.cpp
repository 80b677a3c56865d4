#include "platform/ui/ListRows.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <numeric>
#include <stdexcept>
#include <thread>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace platform {

namespace {

// Blocks from this size on are mapped pages.
constexpr size_t kMapped = size_t(1) << 16;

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

// Blocks a list let go, kept for the next list: their pages are already in
// place, so a list opened after another one writes without faulting them in
// again. The system may take their pages back whenever it needs memory.
struct Kept {
    std::mutex lock;
    std::vector<std::pair<void*, size_t>> blocks;  // page-rounded sizes
    size_t bytes = 0;
};

// Never destroyed: a list that outlives the other statics still lets its
// blocks go here.
Kept& kept()
{
    static Kept* k = new Kept;
    return *k;
}

constexpr size_t kKeptMax = size_t(1) << 30;
constexpr size_t kKeptBlocks = 64;

// The smallest kept block of at least `size` bytes (and not far bigger, so
// a small buffer does not take the block a big one would use), taken out of
// the kept ones; nullptr when there is none. *had gets its size.
void* takeKept(size_t size, size_t* had)
{
    Kept& k = kept();
    std::lock_guard<std::mutex> guard(k.lock);
    auto best = k.blocks.end();
    for (auto it = k.blocks.begin(); it != k.blocks.end(); ++it) {
        if (it->second >= size && it->second / 4 <= size && (best == k.blocks.end() || it->second < best->second))
            best = it;
    }
    if (best == k.blocks.end())
        return nullptr;
    void* block = best->first;
    *had = best->second;
    k.bytes -= best->second;
    k.blocks.erase(best);
    return block;
}

void* mappedNew(size_t size)
{
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
    return p;
}

void unmapped(void* block, size_t bytes)
{
    const size_t size = pageRounded(bytes);
    Kept& k = kept();
    {
        std::lock_guard<std::mutex> guard(k.lock);
        if (k.bytes + size <= kKeptMax && k.blocks.size() < kKeptBlocks &&
            madvise(block, size, MADV_FREE) == 0) {
            k.blocks.emplace_back(block, size);
            k.bytes += size;
            return;
        }
    }
    munmap(block, size);
}

}  // namespace

// One block's pages as the helper writes them: it takes the page at `next`
// (never at or past `limit`, which the block's writer moves on as it goes),
// writes to it, and only then moves `done` past it. Pages are taken and
// done in order, by the one helper. A writer that caught up moves `next`
// past the pages it needs, and `done` with it once the helper's page under
// way is done: every page before `done` is then either written by the
// helper or the writer's own.
struct BufferMemory::Ahead {
    char* block = nullptr;
    size_t end = 0;
    std::atomic<size_t> next{0};
    std::atomic<size_t> done{0};
    std::atomic<size_t> limit{0};
};

namespace {

// How far the helper may run ahead of a block's writer, `ready` bytes into
// it: half as far again, within bounds. What it writes beyond the end of a
// fill is memory held for nothing until the squeeze.
size_t aheadWindow(size_t ready)
{
    return std::clamp(ready / 2, size_t(64) << 10, size_t(4) << 20);
}
// The pages one block gets before the helper turns to the next, so every
// fill under way moves on.
constexpr int kAheadTurn = 16;

struct Helper {
    std::mutex lock;
    std::condition_variable wake;
    std::condition_variable settled;
    std::vector<std::shared_ptr<BufferMemory::Ahead>> blocks;
    std::vector<std::function<void()>> jobs;
    bool jobRunning = false;
    // Counts every new block and every window moved on, so the helper does
    // not sleep through one that came while it looked.
    quint64 news = 0;
    bool asleep = false;
};

void writeAheadLoop(Helper* h)
{
    const size_t page = pageRounded(1);
    std::unique_lock<std::mutex> guard(h->lock);
    for (;;) {
        while (!h->jobs.empty()) {
            std::function<void()> job = std::move(h->jobs.front());
            h->jobs.erase(h->jobs.begin());
            h->jobRunning = true;
            guard.unlock();
            job();
            job = nullptr;
            guard.lock();
            h->jobRunning = false;
        }
        h->settled.notify_all();
        const quint64 seen = h->news;
        bool wrote = false;
        for (size_t i = 0; i < h->blocks.size();) {
            const std::shared_ptr<BufferMemory::Ahead> a = h->blocks[i];
            guard.unlock();
            bool over = false;
            for (int n = 0; n < kAheadTurn;) {
                size_t p = a->next.load(std::memory_order_acquire);
                if (p >= a->end) {
                    over = true;
                    break;
                }
                if (p >= a->limit.load(std::memory_order_acquire))
                    break;
                // Fails only when the writer took the rest back.
                if (!a->next.compare_exchange_strong(p, p + page, std::memory_order_acq_rel))
                    continue;
                *static_cast<volatile char*>(a->block + p) = 0;
                a->done.store(p + page, std::memory_order_release);
                wrote = true;
                ++n;
            }
            guard.lock();
            // Blocks are only added at the end meanwhile: `i` is still this one.
            if (over)
                h->blocks.erase(h->blocks.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
        if (!wrote && h->news == seen && h->jobs.empty()) {
            h->asleep = true;
            h->wake.wait(guard);
            h->asleep = false;
        }
    }
}

// Never destroyed, its thread never ends: a list let go at exit still
// stops the helper on its blocks here.
Helper& helper()
{
    static Helper* h = [] {
        auto* made = new Helper;
        std::thread(writeAheadLoop, made).detach();
        return made;
    }();
    return *h;
}

void tellHelper(Helper& h)
{
    std::lock_guard<std::mutex> guard(h.lock);
    ++h.news;
    if (h.asleep)
        h.wake.notify_one();
}

// Waits until the helper is done with every page before `upTo` that it
// took, and answers how far it is done.
size_t waitForHelper(const BufferMemory::Ahead& a, size_t upTo)
{
    size_t done = a.done.load(std::memory_order_acquire);
    while (done < upTo) {
        std::this_thread::yield();
        done = a.done.load(std::memory_order_acquire);
    }
    return done;
}

}  // namespace

std::shared_ptr<BufferMemory::Ahead> BufferMemory::writeAhead(void* block, size_t capacity, size_t ready)
{
    if (capacity < kMapped)
        return nullptr;
    // The page holding `ready` is in place already, with what comes before.
    const size_t from = pageRounded(ready);
    const size_t end = pageRounded(capacity);
    if (from >= end)
        return nullptr;
    auto a = std::make_shared<Ahead>();
    a->block = static_cast<char*>(block);
    a->end = end;
    a->next.store(from);
    a->done.store(from);
    a->limit.store(from + aheadWindow(from));
    Helper& h = helper();
    {
        std::lock_guard<std::mutex> guard(h.lock);
        h.blocks.push_back(a);
    }
    tellHelper(h);
    return a;
}

size_t BufferMemory::stopAhead(std::shared_ptr<Ahead>& ahead, size_t ready)
{
    // What the helper took and has not done yet is one page at most, which
    // it finishes.
    const size_t taken = std::min(ahead->next.exchange(ahead->end, std::memory_order_acq_rel), ahead->end);
    const size_t done = waitForHelper(*ahead, taken);
    ahead.reset();
    return std::max(ready, done);
}

void BufferMemory::later(std::function<void()> job)
{
    Helper& h = helper();
    {
        std::lock_guard<std::mutex> guard(h.lock);
        h.jobs.push_back(std::move(job));
    }
    tellHelper(h);
}

void BufferMemory::settle()
{
    Helper& h = helper();
    std::unique_lock<std::mutex> guard(h.lock);
    h.settled.wait(guard, [&] { return h.jobs.empty() && !h.jobRunning; });
}

void BufferMemory::discard(void* block, size_t capacity)
{
    if (!block)
        return;
    if (capacity >= kMapped)
        munmap(block, pageRounded(capacity));
    else
        std::free(block);
}

void BufferMemory::releaseKept()
{
    Kept& k = kept();
    std::lock_guard<std::mutex> guard(k.lock);
    for (const auto& [block, size] : k.blocks)
        munmap(block, size);
    k.blocks.clear();
    k.bytes = 0;
}

void* BufferMemory::resize(void* block, size_t capacity, size_t keep, size_t& bytes)
{
    const bool wasMapped = capacity >= kMapped;
    const bool willMap = bytes >= kMapped;
    const auto letGo = [&] {
        if (wasMapped)
            unmapped(block, capacity);
        else
            std::free(block);
    };
    if (bytes == 0) {
        letGo();
        return nullptr;
    }
    if (willMap) {
        const size_t size = pageRounded(bytes);
        const size_t had = wasMapped ? pageRounded(capacity) : 0;
        if (size == had) {
            bytes = size;
            return block;
        }
        if (size > had) {
            // Growing: into a block another list let go, if one fits, where
            // copying is cheaper than new pages.
            size_t kept = 0;
            if (void* other = takeKept(size, &kept)) {
                if (keep > 0)
                    std::memcpy(other, block, std::min(keep, size));
                letGo();
                bytes = kept;
                return other;
            }
        }
        if (wasMapped && size < had) {
            // The tail goes back on the helper thread: giving pages back
            // stops every thread of the program a moment, the one asking
            // longest, and the fill that shrinks is waited for.
            char* tail = static_cast<char*>(block) + size;
            later([tail, n = had - size] { munmap(tail, n); });
            bytes = size;
            return block;
        }
        if (wasMapped) {
            void* moved = mremap(block, had, size, MREMAP_MAYMOVE);
            if (moved == MAP_FAILED)
                throw std::bad_alloc();
            bytes = size;
            return moved;
        }
        // Across the line between the two kinds: a copy of at most a megabyte.
        void* other = mappedNew(size);
        if (keep > 0)
            std::memcpy(other, block, std::min(keep, size));
        letGo();
        bytes = size;
        return other;
    }
    if (!wasMapped) {
        void* moved = std::realloc(block, bytes);
        if (!moved)
            throw std::bad_alloc();
        return moved;
    }
    void* other = std::malloc(bytes);
    if (!other)
        throw std::bad_alloc();
    if (keep > 0)
        std::memcpy(other, block, std::min(keep, bytes));
    // A mapped block shrunk to a small one goes back on the helper thread,
    // as a mapped tail does.
    later([block, capacity] { unmapped(block, capacity); });
    return other;
}

size_t BufferMemory::prepare(void* block, size_t capacity, size_t ready, size_t needed, std::shared_ptr<Ahead>& ahead)
{
    if (capacity < kMapped)
        return capacity;
    if (ahead) {
        size_t done = std::max(ready, ahead->done.load(std::memory_order_acquire));
        if (done < needed) {
            // The writer caught up: it takes the pages it needs now itself
            // (they come in place as it writes), and the helper goes on
            // after them. The helper's last page before them may be under
            // way: it is waited for.
            const size_t want = pageRounded(needed);
            size_t p = ahead->next.load(std::memory_order_acquire);
            while (p < want && !ahead->next.compare_exchange_weak(p, want, std::memory_order_acq_rel)) {
            }
            size_t d = waitForHelper(*ahead, std::min(p, want));
            // Every page before `next` is done now, the writer's own
            // included: the helper's next pages come after them.
            while (d < want && !ahead->done.compare_exchange_weak(d, want, std::memory_order_acq_rel)) {
            }
            done = std::max({ready, want, d});
        }
        // The helper may go on a window past what the writer reached.
        const size_t window = aheadWindow(done);
        const size_t limit = done + window;
        if (limit >= ahead->limit.load(std::memory_order_relaxed) + window / 4) {
            ahead->limit.store(limit, std::memory_order_release);
            tellHelper(helper());
        }
        return done;
    }
    const size_t from = ready / pageRounded(1) * pageRounded(1);
    const size_t to = std::min(pageRounded(capacity), pageRounded(std::max(needed, from + kReadyStep)));
    // Older systems refuse it; their pages then come one fault at a time.
    madvise(static_cast<char*>(block) + from, to - from, MADV_POPULATE_WRITE);
    return to;
}

quint32 ListRows::checkedEnd(qsizetype size)
{
    if (size < 0 || quint64(size) > std::numeric_limits<quint32>::max())
        throw std::length_error("satu kolom daftar tidak dapat memuat lebih dari 4 GB teks");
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
        throw std::length_error("satu baris daftar tidak dapat memuat lebih dari 65535 sel");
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
        throw std::length_error("satu baris daftar tidak dapat memuat lebih dari 65535 sel");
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

namespace {

// A-Z as a-z, the only folding of the file's NOCASE.
unsigned char foldedByte(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b | 0x20) : b;
}

// A block for one piece of work, its pages made ready in one call and given
// back to the system as soon as the work is done: freed to the allocator, it
// would stay resident on the heap of the thread that sorted.
struct Scratch {
    explicit Scratch(size_t bytes) : size(std::max<size_t>(bytes, 1))
    {
        data = static_cast<char*>(BufferMemory::resize(nullptr, 0, 0, size));
        std::shared_ptr<BufferMemory::Ahead> none;
        BufferMemory::prepare(data, size, 0, size, none);
    }
    ~Scratch() { BufferMemory::discard(data, size); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    size_t size;
    char* data = nullptr;
};

}  // namespace

void ListRows::sortCaseBlind(int column, int numberColumn)
{
    if (column < 0 || column >= columnCount() || rows_ < 2)
        return;
    // The keys folded once, end to end as the column holds them: a
    // comparison is then one memcmp.
    const Column& keys = columns_[column];
    std::vector<unsigned char> folded(size_t(keys.bytes.size()));
    std::transform(keys.bytes.data(), keys.bytes.data() + keys.bytes.size(), folded.begin(), foldedByte);
    const auto compare = [&](int a, int b) {
        const quint32 startA = a == 0 ? 0 : keys.ends[a - 1];
        const quint32 startB = b == 0 ? 0 : keys.ends[b - 1];
        const quint32 lengthA = keys.ends[a] - startA;
        const quint32 lengthB = keys.ends[b] - startB;
        const int d = std::memcmp(folded.data() + startA, folded.data() + startB, std::min(lengthA, lengthB));
        return d != 0 ? d : lengthA < lengthB ? -1 : lengthA > lengthB ? 1 : 0;
    };
    // Books entered in key order come in that order: nothing to move.
    int row = 1;
    while (row < rows_ && compare(row - 1, row) <= 0)
        ++row;
    if (row == rows_)
        return;
    std::vector<int> order(static_cast<size_t>(rows_));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const int d = compare(a, b);
        return d < 0 || (d == 0 && a < b);
    });
    folded = {};

    // Column by column through one scratch block, back into the column's
    // own buffers: their pages are in place already, while new buffers for
    // every column would each be paged in, and the old ones' pages given
    // back, which costs the whole program's threads more than the copying.
    // The block holds a column's texts, then its ends (or the cell counts).
    qsizetype most = 0;
    for (size_t c = 0; c < columns_.size(); ++c) {
        const qsizetype size = columns_[c].bytes.size();
        most = std::max(most, int(c) == numberColumn ? size + qsizetype(rows_) * 11 : size);
    }
    const size_t endsAt = (size_t(most) + alignof(quint32) - 1) / alignof(quint32) * alignof(quint32);
    const Scratch scratch(endsAt + size_t(rows_) * sizeof(quint32));
    char* const bytes = scratch.data;
    auto* const ends = reinterpret_cast<quint32*>(scratch.data + endsAt);
    for (size_t c = 0; c < columns_.size(); ++c) {
        Column& from = columns_[c];
        qsizetype size = 0;
        for (int i = 0; i < rows_; ++i) {
            const int r = order[size_t(i)];
            if (int(c) == numberColumn && cellCounts_[r] > c) {
                size = std::to_chars(bytes + size, bytes + most, i + 1).ptr - bytes;
            } else {
                const quint32 start = r == 0 ? 0 : from.ends[r - 1];
                const quint32 length = from.ends[r] - start;
                std::memcpy(bytes + size, from.bytes.data() + start, length);
                size += length;
            }
            ends[i] = checkedEnd(size);
        }
        from.bytes.clear();
        from.bytes.append(bytes, size);
        from.ends.clear();
        from.ends.append(ends, rows_);
    }
    auto* const counts = reinterpret_cast<quint16*>(ends);
    for (int i = 0; i < rows_; ++i)
        counts[i] = cellCounts_[order[size_t(i)]];
    cellCounts_.clear();
    cellCounts_.append(counts, rows_);
    // A number column that grew gives back what its growth left over.
    squeeze();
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

ListRows::Room ListRows::room() const
{
    Room r;
    r.rows = cellCounts_.size();
    for (const Column& c : columns_)
        r.columns.emplace_back(c.bytes.size(), c.ends.size());
    return r;
}

void ListRows::reserve(const Room& room)
{
    cellCounts_.reserve(room.rows);
    if (!room.columns.empty())
        column(static_cast<int>(room.columns.size()) - 1);
    for (size_t i = 0; i < room.columns.size(); ++i) {
        columns_[i].bytes.reserve(room.columns[i].first);
        columns_[i].ends.reserve(room.columns[i].second);
    }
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
