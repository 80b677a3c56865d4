// The big lists against the bare work that feeds them, per book size. A fill
// (opening, "Refresh", a filter change, a search) lists the rows in sight
// first and reads the whole list on a thread of its own, so each is measured
// twice:
//  - First<kind>: from the click (or the screen made and shown) to the first
//    rows painted, against the statement that reads them (sqlBarisAwal(),
//    stepped bare);
//  - Whole<kind>: from the click to the list whole (events processed
//    meanwhile, as the window goes on), against the whole list's statement
//    (sqlTerakhir()).
// WholeRefreshSavingEachSecond times a "Refresh" to the list whole while a
// save lands at the click and every second after, against the same
// "Refresh" with nothing saved.
// RefillStall times the main thread's longest wait between two turns of its
// event loop while a "Refresh" reads the whole list and for a second after,
// against the same time with the loop idle, and a filter drop-down entered
// as soon as the list is whole, against its statement. Close times leaving a
// whole list, against leaving the same screen unfilled. FilterDropDownFocus
// times a drop-down entered on a list at rest.
//
// Each paired figure prints bare_ms, work_ms (the call), shown_ms (until
// painted or whole), their ratios to bare, and the range over the pairs.
// TULMIRA_BENCH_SHORT=1 runs them on books of short rows.
#include "SemuaDaftar.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"

#include <QComboBox>
#include <QEventLoop>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace {

using Jam = std::chrono::steady_clock;

double ms(Jam::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

const QList<QByteArray> kRentang{"2026-03-01", "2026-03-31"};

// How long a list may take to paint before the benchmark gives up on it.
constexpr int kBatasCatMs = 2000;

// Counts the paints of a list's rows; a wait for one ends with it (the
// filter sees the paint before it runs, the wait returns after).
class Kuas : public QObject {
public:
    int kali = 0;
    QEventLoop* tunggu = nullptr;

    void pasang(QWidget* w)
    {
        if (w_)
            w_->removeEventFilter(this);
        w_ = w;
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++kali;
            if (tunggu)
                tunggu->quit();
        }
        return false;
    }

private:
    QPointer<QWidget> w_;
};

// Runs the event loop until `kuas` saw a paint beyond `sebelum`; false when
// none came within kBatasCatMs.
bool tungguCat(Kuas& kuas, int sebelum)
{
    if (kuas.kali != sebelum)
        return true;
    QEventLoop loop;
    kuas.tunggu = &loop;
    QTimer::singleShot(kBatasCatMs, &loop, &QEventLoop::quit);
    loop.exec();
    kuas.tunggu = nullptr;
    return kuas.kali != sebelum;
}

// Runs the event loop for `lama` milliseconds.
void jalankan(int lama)
{
    QEventLoop loop;
    QTimer::singleShot(lama, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// A list at rest: whole, painted, its memory let go.
bool tenang(LayarDaftar* l)
{
    if (!l)
        return true;
    const bool utuh = tungguUtuh(l);
    QCoreApplication::processEvents();
    platform::BufferMemory::settle();
    return utuh;
}

// The book of size n, and the screen on it with its whole list at rest;
// nullptr, the benchmark skipped, when the list does not show every row.
std::unique_ptr<LayarDaftar> bukaUtuh(benchmark::State& state, const Daftar& d, int n)
{
    bukaBukuBench(n);
    std::unique_ptr<LayarDaftar> l(bukaLayar(d));
    if (!tenang(l.get()) || l->LV1->rowCount() != n) {
        state.SkipWithError("the list does not show every row");
        return nullptr;
    }
    return l;
}

void setSemua(QComboBox* c) { c->setEditText(QStringLiteral("SEMUA")); }

enum class Kerja { BukaPertama, Buka, Refresh, Cari, Filter };
// What a pair times: the first rows painted, or the list whole.
enum class Sampai { BarisAwal, Utuh };

void bangkuDaftar(benchmark::State& state, const Daftar& d, Kerja kerja, Sampai sampai, int n)
{
    std::unique_ptr<LayarDaftar> l = bukaUtuh(state, d, n);
    if (!l)
        return;
    QList<QByteArray> nilai = d.bertanggal ? kRentang : QList<QByteArray>{};
    std::function<void()> siapkan;
    std::function<void()> langkah;
    switch (kerja) {
        case Kerja::BukaPertama:
        case Kerja::Buka:
            siapkan = [&, kerja] {
                tenang(l.get());
                tutupLayar(l);
                // The first list of the program finds no memory let go by
                // another list: all its pages are new.
                if (kerja == Kerja::BukaPertama)
                    platform::BufferMemory::releaseKept();
            };
            langkah = [&] { l.reset(bukaLayar(d)); };
            break;
        case Kerja::Refresh:
            siapkan = [&] { tenang(l.get()); };
            langkah = [&] { l->CmdRefresh->click(); };
            break;
        case Kerja::Cari:
            siapkan = [&] {
                tenang(l.get());
                l->IsiLV1();
                tenang(l.get());
                l->TxtCari->setText(d.cari());
            };
            langkah = [&] { l->Pencarian(); };
            nilai = {d.cari().toUtf8()};
            break;
        case Kerja::Filter: {
            QComboBox* c = d.combo(l.get());
            siapkan = [&, c] {
                tenang(l.get());
                setSemua(c);
                l->IsiLV1();
                tenang(l.get());
                c->setEditText(d.nilaiFilter);
            };
            langkah = [c] { Q_EMIT c->activated(0); };
            nilai << d.nilaiFilter.toUtf8();
            break;
        }
    }
    // The screen of an opening is made in the work itself: its paints are
    // counted from then on.
    Kuas kuas;
    int catSebelum = 0;
    bool adaBelakang = false;
    const std::function<void()> kerjaSampai = [&] {
        langkah();
        kuas.pasang(l->LV1->viewport());
        adaBelakang = l->sedangMengisi();
        if (sampai == Sampai::Utuh && !tungguUtuh(l.get()))
            state.SkipWithError("the list did not become whole");
        // The paint waited for: of the first rows, or of the whole list.
        catSebelum = kuas.kali;
    };
    int tanpaCat = 0;
    int dariBelakang = 0;
    const std::function<void()> tampil = [&] {
        // Waited for the first rows, or after the whole list took their place.
        if (!tungguCat(kuas, catSebelum))
            ++tanpaCat;
        if (adaBelakang)
            ++dariBelakang;
    };
    // Once untimed: the statements the list runs are the bare work's.
    siapkan();
    kerjaSampai();
    tampil();
    tenang(l.get());
    const QString sql = sampai == Sampai::Utuh ? l->sqlTerakhir() : l->sqlBarisAwal();
    const int baris = l->LV1->rowCount();
    tanpaCat = dariBelakang = 0;
    ukurBerpasangan(state, [&] { langkahBare(sql, nilai); }, kerjaSampai, tampil, siapkan);
    state.counters["rows"] = baris;
    // Pairs whose fill read the whole list behind its first rows, and pairs
    // where no paint came (their shown_ms holds the wait given up on).
    state.counters["read_behind"] = dariBelakang;
    state.counters["unpainted"] = tanpaCat;
    tenang(l.get());
}

// The longest wait between two turns of the main thread's event loop: a
// 1 ms timer notes when it runs.
class Denyut : public QObject {
public:
    Denyut()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, &Denyut::detak);
    }
    void mulai()
    {
        terakhir_ = Jam::now();
        maks_ = 0;
        timer_.start();
    }
    void henti() { timer_.stop(); }
    // The longest wait since mulai() or the last call, counting the one
    // until now; a new stretch starts.
    double ambil()
    {
        detak();
        return std::exchange(maks_, 0.0);
    }

private:
    void detak()
    {
        const Jam::time_point kini = Jam::now();
        maks_ = std::max(maks_, ms(kini - terakhir_));
        terakhir_ = kini;
    }

    QTimer timer_;
    Jam::time_point terakhir_;
    double maks_ = 0;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// A figure's median, and its range over the pairs as name_min and name_max.
void catat(benchmark::State& state, const std::string& nama, const std::vector<double>& v)
{
    state.counters[nama] = median(v);
    if (v.empty())
        return;
    state.counters[nama + "_min"] = *std::min_element(v.begin(), v.end());
    state.counters[nama + "_max"] = *std::max_element(v.begin(), v.end());
}

// A save of the program's own, as a person makes one: a transaction that
// changes the file (a settings row of the benchmark's, so no list's rows
// change), committed.
void simpanSekali(int nomor)
{
    db::Transaction t(KoneksiDB);
    KoneksiDB.exec(QStringLiteral("DELETE FROM Pengaturan WHERE Kode = 'BenchSimpan'"));
    KoneksiDB.exec(QStringLiteral("INSERT INTO Pengaturan (Kode, Nilai01) VALUES ('BenchSimpan', ?)"),
                   {QString::number(nomor)});
    t.commit();
}

// A "Refresh" while a person saves at their own pace, a save at the click
// and one a second after until the list is whole, against the same
// "Refresh" with nothing saved. On the file each save stops the whole read
// and leaves the pages it kept stale; the read goes on after it.
void bangkuSimpan(benchmark::State& state, const Daftar& d, int n)
{
    std::unique_ptr<LayarDaftar> l = bukaUtuh(state, d, n);
    if (!l)
        return;
    int disimpan = 0;
    std::vector<double> selama;
    const auto segarkan = [&](bool simpan) {
        QTimer detik;
        detik.setInterval(1000);
        QObject::connect(&detik, &QTimer::timeout, [&] { simpanSekali(++disimpan); });
        const int sebelum = disimpan;
        l->CmdRefresh->click();
        if (simpan) {
            simpanSekali(++disimpan);
            detik.start();
        }
        if (!tungguUtuh(l.get()))
            state.SkipWithError("the list did not become whole");
        detik.stop();
        if (simpan)
            selama.push_back(disimpan - sebelum);
    };
    ukurBerpasangan(
        state, [&] { segarkan(false); }, [&] { segarkan(true); }, {}, [&] { tenang(l.get()); });
    if (l->LV1->rowCount() != n)
        state.SkipWithError("the list does not show every row");
    catat(state, "saves", selama);
    state.counters["rows"] = l->LV1->rowCount();
}

void kirimFokus(QComboBox* c)
{
    QFocusEvent keluar(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(c, &keluar);
    QFocusEvent masuk(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(c, &masuk);
}

// A "Refresh" of a whole list: the main thread's longest wait from just
// before the click until the list is whole (max_gap_during_ms, the click's
// own time included) and over the second after (max_gap_after_ms), against
// the event loop idle as long (bare_gap_ms); then, the moment the list is
// whole, its filter drop-down entered (dropdown_ms) against the statement
// that lists its values (dropdown_bare_ms).
void bangkuJeda(benchmark::State& state, const Daftar& d, int n)
{
    std::unique_ptr<LayarDaftar> l = bukaUtuh(state, d, n);
    if (!l)
        return;
    QComboBox* combo = d.combo(l.get());
    kirimFokus(combo);
    const QString sqlDropDown = strSQL;
    if (combo->count() < 2) {
        state.SkipWithError("the drop-down lists no values");
        return;
    }
    Denyut denyut;
    std::vector<double> selama, setelah, terbesar, idle, klik, utuh, dropDown, dropDownBare, rasioDropDown;
    double lamaJendela = 0;
    const auto kerja = [&] {
        denyut.mulai();
        jalankan(20);
        denyut.ambil();
        const Jam::time_point t0 = Jam::now();
        l->CmdRefresh->click();
        klik.push_back(ms(Jam::now() - t0));
        if (!tungguUtuh(l.get()))
            state.SkipWithError("the list did not become whole");
        utuh.push_back(ms(Jam::now() - t0));
        selama.push_back(denyut.ambil());
        const Jam::time_point t1 = Jam::now();
        kirimFokus(combo);
        dropDown.push_back(ms(Jam::now() - t1));
        denyut.ambil();
        jalankan(1000);
        setelah.push_back(denyut.ambil());
        denyut.henti();
        terbesar.push_back(std::max(selama.back(), setelah.back()));
        lamaJendela = 20 + utuh.back() + 1000;
    };
    const auto bare = [&] {
        denyut.mulai();
        jalankan(int(lamaJendela));
        idle.push_back(denyut.ambil());
        denyut.henti();
        const Jam::time_point t = Jam::now();
        langkahBare(sqlDropDown);
        dropDownBare.push_back(ms(Jam::now() - t));
    };
    // Once untimed, for the idle window's length.
    kerja();
    selama.clear(), setelah.clear(), terbesar.clear(), klik.clear(), utuh.clear(), dropDown.clear();
    bool bareDulu = true;
    for (auto _ : state) {
        for (int separuh = 0; separuh < 2; ++separuh) {
            tenang(l.get());
            if ((separuh == 0) == bareDulu)
                bare();
            else
                kerja();
        }
        bareDulu = !bareDulu;
        rasioDropDown.push_back(dropDownBare.back() > 0 ? dropDown.back() / dropDownBare.back() : 0);
        state.SetIterationTime(utuh.back() / 1e3);
    }
    catat(state, "max_gap_ms", terbesar);
    catat(state, "max_gap_during_ms", selama);
    catat(state, "max_gap_after_ms", setelah);
    catat(state, "bare_gap_ms", idle);
    catat(state, "click_ms", klik);
    catat(state, "whole_ms", utuh);
    catat(state, "dropdown_ms", dropDown);
    catat(state, "dropdown_bare_ms", dropDownBare);
    catat(state, "dropdown_ratio", rasioDropDown);
    state.counters["rows"] = l->LV1->rowCount();
}

// Leaving a whole list ("Tutup"): the screen closed and gone, the events that
// follow processed, against leaving the same screen unfilled. work_cpu_ms is
// the main thread's own time.
void bangkuTutup(benchmark::State& state, const Daftar& d, int n)
{
    bukaBukuBench(n);
    QPointer<LayarDaftar> besar;
    QPointer<LayarDaftar> kosong;
    int baris = 0;
    bool utuh = true;
    const auto siapkan = [&] {
        if (!besar) {
            besar = bukaLayar(d);
            besar->setAttribute(Qt::WA_DeleteOnClose);
            utuh = tenang(besar) && utuh;
            baris = besar->LV1->rowCount();
        }
        if (!kosong) {
            kosong = d.buat();
            kosong->TimerLoad->stop();
            kosong->setAttribute(Qt::WA_DeleteOnClose);
            kosong->resize(1280, 720);
            kosong->show();
        }
        // Both at rest: laid out, painted, their stripes' timers run out.
        jalankan(100);
        platform::BufferMemory::settle();
    };
    const auto tutup = [](QPointer<LayarDaftar>& l) {
        l->CmdKeluar->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    ukurBerpasangan(state, [&] { tutup(kosong); }, [&] { tutup(besar); }, {}, siapkan);
    if (!utuh || baris != n)
        state.SkipWithError("the list did not show every row");
    state.counters["rows"] = baris;
    delete besar;
    delete kosong;
    platform::BufferMemory::settle();
}

// A filter drop-down entered with Tab on a list at rest: its values listed
// afresh. The list is emptied (untimed) before each entry, so what it counts
// at the end came from the refill.
void bangkuDropDown(benchmark::State& state, const Daftar& d, int n)
{
    bukaBukuBench(n);
    std::unique_ptr<LayarDaftar> l(bukaLayar(d));
    tenang(l.get());
    QComboBox* c = d.combo(l.get());
    for (auto _ : state) {
        state.PauseTiming();
        c->clear();
        state.ResumeTiming();
        QFocusEvent masuk(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(c, &masuk);
        benchmark::DoNotOptimize(c->count());
    }
    state.counters["items"] = c->count();
    if (c->count() < 2)
        state.SkipWithError("the drop-down lists no values");
}

void daftarkan()
{
    for (const int n : ukuranBench()) {
        for (const Daftar& d : semuaDaftar()) {
            const std::string awal = std::string(d.nama) + "/";
            std::string akhir = "/";
            akhir += std::to_string(n);
            const std::vector<std::pair<const char*, Kerja>> jenis =
                d.cari().isEmpty() ? std::vector<std::pair<const char*, Kerja>>{{"FilterFewHits", Kerja::Filter}}
                                   : std::vector<std::pair<const char*, Kerja>>{{"OpenFirst", Kerja::BukaPertama},
                                                                                {"Open", Kerja::Buka},
                                                                                {"Refresh", Kerja::Refresh},
                                                                                {"SearchFewHits", Kerja::Cari},
                                                                                {"Filter", Kerja::Filter}};
            for (const auto& [sampai, depan] : {std::pair{Sampai::BarisAwal, "First"}, {Sampai::Utuh, "Whole"}}) {
                for (const auto& [nama, k] : jenis) {
                    benchmark::RegisterBenchmark((awal + depan + nama + akhir).c_str(),
                                                 [&d, k = k, s = sampai, n](benchmark::State& st) {
                                                     bangkuDaftar(st, d, k, s, n);
                                                 })
                        ->UseManualTime()
                        ->Iterations(pasanganUntuk(n))
                        ->Unit(benchmark::kMillisecond);
                }
            }
            // The stall, the saves and the closing once per screen.
            if (!d.cari().isEmpty()) {
                benchmark::RegisterBenchmark((awal + "WholeRefreshSavingEachSecond" + akhir).c_str(),
                                             [&d, n](benchmark::State& s) { bangkuSimpan(s, d, n); })
                    ->UseManualTime()
                    ->Iterations(pasanganUntuk(n))
                    ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark((awal + "RefillStall" + akhir).c_str(),
                                             [&d, n](benchmark::State& s) { bangkuJeda(s, d, n); })
                    ->UseManualTime()
                    ->Iterations(pasanganUntuk(n))
                    ->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark((awal + "Close" + akhir).c_str(),
                                             [&d, n](benchmark::State& s) { bangkuTutup(s, d, n); })
                    ->UseManualTime()
                    ->Iterations(pasanganUntuk(n))
                    ->Unit(benchmark::kMillisecond);
            }
            benchmark::RegisterBenchmark((awal + "FilterDropDownFocus" + akhir).c_str(),
                                         [&d, n](benchmark::State& s) { bangkuDropDown(s, d, n); })
                ->Unit(benchmark::kMillisecond);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return jalankanBenchmark(argc, argv, daftarkan);
}
