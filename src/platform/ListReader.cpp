#include "platform/ListReader.h"

#include <QCoreApplication>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>

#include <malloc.h>
#include <utility>

namespace platform {

namespace {

struct Job {
    std::shared_ptr<ListReader::Ticket> ticket;
    db::Engine engine = db::Engine::File;
    QString location;
    QString key;
    int timeoutMs = 0;
    QString sql;
    QVariantList params;
    ListReader::Resume resume = ListReader::Resume::FromStart;
    ListReader::RowMaker row;
    ListRows::Room room;
    std::function<void(ListReader::Outcome&)> done;
    ListReader::Summary summary;
    ListReader::Arrange arrange;
    // What the job does: read, or close the connection.
    enum class Kind { Read, Close } kind = Kind::Read;
};

// Hands an outcome to the main thread. Made there, and never destroyed:
// the reader may finish a read while the program ends.
QObject* postman()
{
    static QPointer<QObject> p;
    if (!p)
        p = new QObject(QCoreApplication::instance());
    return p;
}

struct Reader {
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::shared_ptr<Job>> jobs;
    QObject* deliverTo = nullptr;
    // A job is being done; `idle` is told when it is over.
    bool busy = false;
    std::condition_variable idle;

    // The reader thread's own connection and the books it was opened on.
    db::Connection books;
    db::Engine engine = db::Engine::File;
    QString location;
    QString key;
    int timeoutMs = 0;
};

struct Stop {};

// Set as the program ends: the read under way stops at its next row and no
// other job starts, so that nothing of the reader runs while the libraries
// it reads with (the engine, its cipher) are torn down.
std::atomic<bool> closing{false};

std::mutex watchLock;
std::shared_ptr<const ListReader::Watch> watched;

std::shared_ptr<const ListReader::Watch> currentWatch()
{
    std::lock_guard<std::mutex> guard(watchLock);
    return watched;
}

// Nobody waits for this read any more.
bool over(const ListReader::Ticket& ticket)
{
    return ticket.cancelled() || closing.load(std::memory_order_acquire);
}

void openFor(Reader& r, const Job& job)
{
    const bool same = r.books.isOpen() && r.engine == job.engine && r.location == job.location && r.key == job.key &&
                      r.timeoutMs == job.timeoutMs && r.books.stillValid();
    if (same)
        return;
    r.books = db::Connection();
    r.books = job.engine == db::Engine::Server ? db::Connection::connect(job.location, job.key, job.timeoutMs)
                                               : db::Connection::open(job.location, job.key);
    r.engine = job.engine;
    r.location = job.location;
    r.key = job.key;
    r.timeoutMs = job.timeoutMs;
}

void read(Reader& r, Job& job)
{
    auto outcome = std::make_shared<ListReader::Outcome>();
    const std::shared_ptr<const ListReader::Watch> watch = currentWatch();
    try {
        openFor(r, job);
        const ListReader::Ticket& ticket = *job.ticket;
        const bool goesOn = job.resume == ListReader::Resume::AfterLastRowid;
        ListRows rows;
        rows.reserve(job.room);
        int number = 0;
        for (;;) {
            // A save of the program goes first: the read goes on after it.
            while (db::fileWriterOpen()) {
                if (over(ticket))
                    return;
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            qint64 after = goesOn ? job.params.constLast().toLongLong() : 0;
            const bool whole = r.books.forEachRawYielding(
                job.sql, job.params,
                [&](const db::RawRow& raw) {
                    if (over(ticket))
                        throw Stop{};
                    if (!goesOn) {
                        job.row(++number, raw, rows);
                    } else {
                        after = raw.value(raw.count() - 1).toLongLong();
                        job.row(++number, raw.withoutLast(), rows);
                    }
                    if (watch && watch->row)
                        watch->row(number);
                },
                // A search nobody waits for stops even where its next row is far.
                [&ticket] { return over(ticket); });
            if (whole)
                break;
            if (over(ticket))
                return;
            if (watch && watch->gaveWay)
                watch->gaveWay(number);
            if (goesOn) {
                job.params.last() = after;
            } else {
                rows = ListRows();
                rows.reserve(job.room);
                number = 0;
            }
        }
        rows.squeeze();
        if (job.arrange) {
            if (over(ticket))
                return;
            job.arrange(rows);
        }
        if (job.summary)
            outcome->figures = job.summary(rows);
        // Rows nobody shows any more are let go here, on this thread.
        if (!ticket.figuresOnly())
            outcome->rows.emplace(std::move(rows));
    } catch (const Stop&) {
        return;
    } catch (const db::Error& e) {
        outcome->error.emplace(e);
    } catch (const std::exception& e) {
        outcome->error.emplace(QString::fromLocal8Bit(e.what()));
    }
    // The small blocks the read and its sort freed are merged now, on this
    // thread's own heap, instead of at some later allocation of its.
    std::free(std::malloc(size_t(1) << 20));
    if (over(*job.ticket))
        return;
    job.ticket->keep(outcome);
    if (watch && watch->answered)
        watch->answered();
    QMetaObject::invokeMethod(
        r.deliverTo,
        [ticket = job.ticket, done = std::move(job.done)] {
            if (ticket->cancelled())
                return;
            if (const std::shared_ptr<ListReader::Outcome> outcome = ticket->take())
                done(*outcome);
        },
        Qt::QueuedConnection);
}

void loop(Reader* r)
{
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> guard(r->lock);
            r->wake.wait(guard, [r] { return !r->jobs.empty() && !closing.load(std::memory_order_acquire); });
            job = std::move(r->jobs.front());
            r->jobs.pop_front();
            r->busy = true;
        }
        switch (job->kind) {
            case Job::Kind::Close:
                r->books = db::Connection();
                break;
            case Job::Kind::Read:
                if (!over(*job->ticket))
                    read(*r, *job);
                break;
        }
        {
            std::lock_guard<std::mutex> guard(r->lock);
            r->busy = false;
        }
        r->idle.notify_all();
    }
}

// Never destroyed, its thread never ends: a list may still be read while
// the program ends.
Reader& reader();

// Stops the reader for good once the job under way is over, waiting for
// that a few seconds at most (a server read that waits for its answer gives
// up only at its bound).
void stopForExit()
{
    closing.store(true, std::memory_order_release);
    Reader& r = reader();
    std::unique_lock<std::mutex> guard(r.lock);
    r.jobs.clear();
    r.idle.wait_for(guard, std::chrono::seconds(3), [&r] { return !r.busy; });
}

// The reader's thread frees what a list's read held (a server's answer, the
// rows, a sort's room; a closed connection's page cache) on a heap of its
// own. By default the allocator then keeps up to twice the largest block
// it last gave back from the system (64 MB at most) at that heap's top,
// for good: a fixed bound gives it back. Blocks up to 32 MB still come from
// the heaps, where the allocator would take them anyway by then.
void boundFreeMemoryKept()
{
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 8 << 20);
}

Reader& reader()
{
    static Reader* r = [] {
        boundFreeMemoryKept();
        auto* made = new Reader;
        std::thread(loop, made).detach();
        // The application's end comes first, the process's last: either
        // stops the reader before what it uses is gone.
        if (QCoreApplication::instance())
            qAddPostRoutine(stopForExit);
        std::atexit(stopForExit);
        return made;
    }();
    return *r;
}

void post(std::shared_ptr<Job> job)
{
    Reader& r = reader();
    {
        std::lock_guard<std::mutex> guard(r.lock);
        r.jobs.push_back(std::move(job));
    }
    r.wake.notify_one();
}

}  // namespace

void ListReader::Ticket::keep(std::shared_ptr<Outcome> outcome)
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        outcome_ = std::move(outcome);
    }
    answered_.store(true, std::memory_order_release);
    kept_.notify_all();
}

std::shared_ptr<ListReader::Outcome> ListReader::Ticket::take()
{
    std::lock_guard<std::mutex> guard(lock_);
    return std::exchange(outcome_, nullptr);
}

std::optional<ListRows> ListReader::Ticket::takeRowsWithin(std::chrono::milliseconds wait)
{
    std::unique_lock<std::mutex> guard(lock_);
    kept_.wait_for(guard, wait, [this] { return outcome_ != nullptr; });
    if (!outcome_ || !outcome_->rows || cancelled())
        return std::nullopt;
    std::optional<ListRows> rows = std::move(outcome_->rows);
    outcome_.reset();
    return rows;
}

void ListReader::start(std::shared_ptr<Ticket> ticket, const db::Connection& books, const QString& sql,
                       const QVariantList& params, Resume resume, RowMaker row, const ListRows::Room& room,
                       std::function<void(Outcome&)> done, Summary summary, Arrange arrange)
{
    if (ticket->cancelled())
        return;
    auto job = std::make_shared<Job>();
    job->ticket = std::move(ticket);
    job->engine = books.engine();
    job->location = books.path();
    job->key = books.key();
    job->timeoutMs = books.timeoutMs();
    job->sql = sql;
    job->params = params;
    job->resume = resume;
    job->row = std::move(row);
    job->room = room;
    job->done = std::move(done);
    job->summary = std::move(summary);
    job->arrange = std::move(arrange);
    Reader& r = reader();
    {
        std::lock_guard<std::mutex> guard(r.lock);
        if (!r.deliverTo)
            r.deliverTo = postman();
        // Reads nobody waits for any more are dropped before they start.
        std::erase_if(
            r.jobs, [](const std::shared_ptr<Job>& j) { return j->kind == Job::Kind::Read && j->ticket->cancelled(); });
    }
    post(std::move(job));
}

void ListReader::setWatchForTesting(Watch watch)
{
    std::lock_guard<std::mutex> guard(watchLock);
    if (watch.row || watch.gaveWay || watch.answered)
        watched = std::make_shared<const Watch>(std::move(watch));
    else
        watched.reset();
}

void ListReader::closeConnection()
{
    auto job = std::make_shared<Job>();
    job->kind = Job::Kind::Close;
    post(std::move(job));
}

}  // namespace platform
