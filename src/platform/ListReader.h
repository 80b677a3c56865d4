#pragma once
// Reads the rows of a big list on a thread of its own, over a second
// connection to the same books, so the window goes on (paints, scrolls,
// takes keys) while a million rows are read and sorted. One thread serves
// every list, one read at a time in the order asked; on the file a save of
// the program stops the read under way, which goes on after it (see
// Resume). The connection is opened at the first read and kept, with the
// pages it read (as many as the file's cache setting holds), for the next
// ones while the program's own connection names the same books: a list
// opened again reads as quickly as a refresh. The memory a read's sort
// leaves is that thread's, so the window never pays for giving it back.

#include "platform/Db.h"
#include "platform/ui/ListRows.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace platform {

class ListReader {
public:
    // Builds the list row for one statement row (numbered from 1), on the
    // reader's thread: it may touch nothing but its arguments and what it
    // owns.
    using RowMaker = std::function<void(int number, const db::RawRow& row, ListRows& into)>;

    // Figures of the whole list worked out on the reader's thread too (a
    // list's totals), so the window never sums a million rows itself.
    using Summary = std::function<QStringList(const ListRows& rows)>;

    // Puts the rows read in their order on the reader's thread, before
    // the summary is worked out: a statement read unsorted because the
    // program sorts faster than the engine.
    using Arrange = std::function<void(ListRows& rows)>;

    // How a read that a save stopped goes on: from its first row again, or,
    // for a statement whose rows come in the order of their rowid, which it
    // gives as its last column (never handed to the row maker) and takes as
    // its last parameter (the rowid its rows come after), from the row after
    // the last one read. A list read while a person saves then becomes whole
    // in about its own time, whatever the pace of the saves; a row a save
    // wrote meanwhile is read as it was or as it is.
    enum class Resume { FromStart, AfterLastRowid };

    // What became of a read: the rows and their figures (the figures alone
    // when only they were still wanted), or why there are none.
    struct Outcome {
        std::optional<ListRows> rows;
        QStringList figures;
        std::optional<db::Error> error;
    };

    // A read under way. Cancelled (on the thread that asked for it), its
    // outcome is never handed over and its thread stops reading it.
    class Ticket {
    public:
        void cancel() { cancelled_.store(true, std::memory_order_release); }
        bool cancelled() const { return cancelled_.load(std::memory_order_acquire); }
        // Only the read's figures are wanted any more (another list took
        // its rows' place): its rows are let go on the reader's thread once
        // the figures are worked out.
        void keepFiguresOnly() { figuresOnly_.store(true, std::memory_order_release); }
        bool figuresOnly() const { return figuresOnly_.load(std::memory_order_acquire); }
        // The outcome is on its way to the main thread (kept by the
        // reader's thread, asked on any): a walk of the same rows beside the
        // read has nothing left to do.
        bool answered() const { return answered_.load(std::memory_order_acquire); }
        // The rows read, taken on the thread that asked for them once the
        // read ended within `wait`, instead of at their delivery, which then
        // hands over nothing: a list that can be whole at once is never shown
        // in part first. Nothing when the read ends later or fails (its
        // delivery tells the failure), or only its figures are wanted.
        std::optional<ListRows> takeRowsWithin(std::chrono::milliseconds wait);
        // The reader's side: keeps the outcome (marking the read answered)
        // for its delivery, which takes it unless takeRowsWithin() did.
        void keep(std::shared_ptr<Outcome> outcome);
        std::shared_ptr<Outcome> take();

    private:
        std::atomic<bool> cancelled_{false};
        std::atomic<bool> figuresOnly_{false};
        std::atomic<bool> answered_{false};
        std::mutex lock_;
        std::condition_variable kept_;
        std::shared_ptr<Outcome> outcome_;
    };

    // Reads every row of `sql` on the books `books` names, with `room`
    // reserved in the rows first, and hands the outcome to `done` on the
    // program's main thread, unless `ticket` was cancelled before. The
    // ticket may be made before the read is asked for, and cancelled
    // meanwhile: the read is then never started.
    static void start(std::shared_ptr<Ticket> ticket, const db::Connection& books, const QString& sql,
                      const QVariantList& params, Resume resume, RowMaker row, const ListRows::Room& room,
                      std::function<void(Outcome&)> done, Summary summary = {}, Arrange arrange = {});

    // Closes the reader's connection, and lets go of its pages, once the
    // reads asked for are over: the program closed or changed its own.
    static void closeConnection();

    // What a test follows of the reads, on the reader's thread: each row
    // read (the rows read so far, this one included), and each time a read
    // stopped to give way to a save of the program, after which it waits
    // for the save and goes on (the rows read so far); and each outcome
    // kept for its delivery. A read takes the watch set when it starts.
    struct Watch {
        std::function<void(int rowsRead)> row;
        std::function<void(int rowsRead)> gaveWay;
        std::function<void()> answered;
    };
    static void setWatchForTesting(Watch watch);
};

}  // namespace platform
