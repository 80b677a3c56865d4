#pragma once
// Reads the rows of a big list on a thread of its own, over a second
// connection to the same books, so the window goes on (paints, scrolls,
// takes keys) while a million rows are read and sorted. One thread serves
// every list, one read at a time in the order asked; on the file a save of
// the program stops the read under way, which starts again after it. The
// connection is opened at the first read and kept for the next ones while
// the program's own connection names the same books; the memory a read's
// sort leaves is that thread's, so the window never pays for giving it back.

#include "platform/Db.h"
#include "platform/ui/ListRows.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <atomic>
#include <functional>
#include <memory>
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

    // What became of a read: the rows and their figures, or why there are
    // none.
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

    private:
        std::atomic<bool> cancelled_{false};
    };

    // Reads every row of `sql` on the books `books` names, with `room`
    // reserved in the rows first, and hands the outcome to `done` on the
    // program's main thread, unless `ticket` was cancelled before. The
    // ticket may be made before the read is asked for, and cancelled
    // meanwhile: the read is then never started.
    static void start(std::shared_ptr<Ticket> ticket, const db::Connection& books, const QString& sql,
                      const QVariantList& params, RowMaker row, const ListRows::Room& room,
                      std::function<void(Outcome&)> done, Summary summary = {}, Arrange arrange = {});

    // Closes the reader's connection once the reads asked for are over: the
    // program closed or changed its own.
    static void closeConnection();
    // Lets the reader's connection give back the pages it keeps for the
    // next read, once the reads asked for are over: a list was closed.
    static void giveBackMemory();
};

}  // namespace platform
