// What a full list holds, per book size: the resident memory a fill adds,
// beyond the UTF-8 bytes of the stored texts it shows, per row (goal: at most
// 120 bytes at a million rows), and the peak the opening reached above where
// it started. Measured from /proc/self (resident pages) before the screen is
// made and after its list is filled, laid out and painted, with the
// database's page caches already warm (the program's connection's and the
// list reader's, which keeps its pages for the next list): the screen's own
// widgets count too.
// list_bytes_per_row is what the list's own buffers hold, room included;
// left_after_close_MB what stays resident once the screen is gone (goal:
// within 1.5 MB). Only the start is cleared by the benchmark: what the
// program keeps or gives back afterwards is its own doing.
#include "BenchSupport.h"
#include "app/DaftarSemuaModul.h"
#include "shell/FrmUtama.h"
#include "masterdata/AbAkunKontak.h"
#include "platform/ListReader.h"
#include "platform/ui/StripedList.h"
#include "transactions/cashflow/DdCashFlow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include <malloc.h>
#include <memory>

namespace {

qint64 bacaStatus(const char* nama)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& baris : f.readAll().split('\n')) {
        if (baris.startsWith(nama))
            return baris.mid(qstrlen(nama)).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

qint64 resident() { return bacaStatus("VmRSS:"); }

// Starts the peak over from what is resident now.
void ulangPuncak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The events waiting run, and then what they handed the lists' helper
// thread (the memory of lists let go).
void sampaiTenang()
{
    QCoreApplication::processEvents();
    platform::BufferMemory::settle();
}

// A screen made, shown and filled, its list whole (the rest of it is read
// on the list reader's thread), laid out and painted.
LayarDaftar* tampilUtuh(const std::function<LayarDaftar*()>& buat)
{
    LayarDaftar* l = buat();
    l->resize(1280, 720);
    l->show();
    if (l->TimerLoad->isActive())
        l->IsiLV1();
    while (l->sedangMengisi())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents();
    return l;
}

void bangkuMemori(benchmark::State& state, const std::function<LayarDaftar*()>& buat, int n)
{
    bukaBukuBench(n);
    for (auto _ : state) {
        // The same rows read once before, by the program's connection and
        // the list reader's, so the pages each keeps (as many as its cache
        // setting holds) are there already, as they stay after the fill.
        std::unique_ptr<LayarDaftar> l(buat());
        if (l->TimerLoad->isActive())
            l->IsiLV1();
        while (l->sedangMengisi())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        langkahBare(QStringLiteral("SELECT * FROM %1").arg(l->aturan().tabel));
        l.reset();
        // A screen that filled its list at once lets it go like any other.
        sampaiTenang();
        // Nothing kept from earlier lists: every page of the fill counts.
        platform::BufferMemory::releaseKept();
        malloc_trim(0);
        const qint64 sebelum = resident();
        ulangPuncak();
        // The whole screen counts: made, shown, filled, laid out, painted.
        l.reset(tampilUtuh(buat));
        const qint64 puncak = bacaStatus("VmHWM:");
        // What the program gives back after a fill, its helper thread gives
        // once the list is painted.
        sampaiTenang();
        const qint64 sesudah = resident();
        if (l->LV1->rowCount() != n) {
            state.SkipWithError("the list does not show every row");
            return;
        }
        qint64 teks = 0;
        for (int r = 0; r < n; ++r)
            for (int c = 1; c < l->LV1->columnCount(); ++c)
                teks += l->LV1->textUtf8(r, c).size();
        state.counters["rows"] = n;
        state.counters["list_bytes_per_row"] = double(l->LV1->rows().bytesHeld()) / n;
        state.counters["text_bytes_per_row"] = double(teks) / n;
        state.counters["held_bytes_per_row"] = double(sesudah - sebelum) / n;
        state.counters["beyond_text_per_row"] = double(sesudah - sebelum - teks) / n;
        state.counters["peak_MB"] = double(puncak - sebelum) / (1 << 20);
        state.counters["held_MB"] = double(sesudah - sebelum) / (1 << 20);
        // What stays resident once the screen is gone: memory the fill left
        // outside the list (the database library's, the allocator's).
        l.reset();
        sampaiTenang();
        state.counters["left_after_close_MB"] = double(resident() - sebelum) / (1 << 20);
    }
}

// The first list a program opens, from where the program stood before (its
// connection open, no list read yet) to where it stands once that list is
// closed again: what the list reader keeps for the next list (its connection
// and the pages it read, as many as the file's cache setting holds) and what
// else stays. Resident memory in two parts: anonymous (the heaps: the
// reader's pages among them) and file pages (the libraries' code and the
// fonts the first paint pages in, which the system drops and reads again as
// it needs). The last part: what stays once the reader's connection is
// closed too. Meaningful as its process's first benchmark (run it alone).
// `dariUtama`: the list is opened once the main window is shown and
// painted, its clock showing, as a person opens it after logging in; its
// fonts and code are then in already and not counted.
void bangkuBukaPertama(benchmark::State& state, const std::function<LayarDaftar*()>& buat, int n, bool dariUtama)
{
    bukaBukuBench(n);
    if (dariUtama) {
        DaftarSemuaModul();
        FrmUtama* utama = FrmUtama::Tampilkan();
        utama->showNormal();
        utama->resize(1280, 720);
        // Its face's clock shows at its first tick, half a second in, as it
        // does before anyone opens a list (the login's fields too): in the
        // lists' labels' font.
        QLabel* jam = utama->findChild<QLabel*>(QStringLiteral("LblLihatSekarang"));
        QElapsedTimer batas;
        batas.start();
        while (jam && !jam->isVisible() && batas.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (!jam || !jam->isVisible()) {
            state.SkipWithError("the main window's clock never showed");
            return;
        }
        utama->grab();
    }
    for (auto _ : state) {
        sampaiTenang();
        malloc_trim(0);
        const qint64 sebelum = resident();
        const qint64 anon = bacaStatus("RssAnon:"), file = bacaStatus("RssFile:");
        std::unique_ptr<LayarDaftar> l(tampilUtuh(buat));
        if (l->LV1->rowCount() != n) {
            state.SkipWithError("the list does not show every row");
            return;
        }
        l.reset();
        sampaiTenang();
        state.counters["left_after_close_MB"] = double(resident() - sebelum) / (1 << 20);
        state.counters["left_anon_MB"] = double(bacaStatus("RssAnon:") - anon) / (1 << 20);
        state.counters["left_file_MB"] = double(bacaStatus("RssFile:") - file) / (1 << 20);
        // The reader's connection closed, as when the program changes books;
        // its close is the reader's next job.
        platform::ListReader::closeConnection();
        std::shared_ptr<platform::ListReader::Ticket> tiket = std::make_shared<platform::ListReader::Ticket>();
        bool datang = false;
        platform::ListReader::start(tiket, KoneksiDB, QStringLiteral("SELECT 1"), {},
                                    platform::ListReader::Resume::FromStart, [](int, const db::RawRow&, platform::ListRows&) {},
                                    {}, [&datang](platform::ListReader::Outcome&) { datang = true; });
        while (!datang)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        malloc_trim(0);
        state.counters["left_without_reader_MB"] = double(resident() - sebelum) / (1 << 20);
    }
}

void daftarkan()
{
    for (const int n : ukuranBench()) {
        const std::string ukuran = std::to_string(n);
        benchmark::RegisterBenchmark(("ContactsListMemory/" + ukuran).c_str(),
                                     [n](benchmark::State& s) { bangkuMemori(s, [] { return new AbAkunKontak(); }, n); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("JournalListMemory/" + ukuran).c_str(),
                                     [n](benchmark::State& s) { bangkuMemori(s, [] { return new DdCashFlow(); }, n); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("JournalListFirstOpened/" + ukuran).c_str(), [n](benchmark::State& s) {
            bangkuBukaPertama(s, [] { return new DdCashFlow(); }, n, false);
        })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("JournalListFirstOpenedFromMainWindow/" + ukuran).c_str(),
                                     [n](benchmark::State& s) {
                                         bangkuBukaPertama(s, [] { return new DdCashFlow(); }, n, true);
                                     })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return jalankanBenchmark(argc, argv, daftarkan);
}
