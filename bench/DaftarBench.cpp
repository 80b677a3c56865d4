// The big lists against the bare work that feeds them, per book size: a list
// screen opening (made, shown, first fill, laid out and painted) as the
// program's first list and after another list was closed, "Refresh", a
// search with few hits after a full list, a filter change after a full list;
// and a filter drop-down getting the focus.
//
// Each paired figure prints bare_ms (the list's own statement, bound the same
// way, stepped with every column read and nothing kept), work_ms and ratio.
#include "BenchSupport.h"
#include "masterdata/AbAkunKontak.h"
#include "platform/ui/StripedList.h"
#include "transactions/cashflow/DdCashFlow.h"
#include "transactions/payables/CfHutang.h"
#include "transactions/receipts/CdPenerimaanKas.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QTimer>
#include <QLineEdit>

#include <memory>

namespace {

const QList<QByteArray> kRentang{"2026-03-01", "2026-03-31"};

struct Daftar {
    const char* nama;
    std::function<LayarDaftar*()> buat;
    // The text a few rows hold, for the search.
    QString cariSedikit;
    // A filter change: the combo (nullptr: the contacts' category), the value
    // chosen and the statement's values besides the date range.
    std::function<QComboBox*(LayarDaftar*)> combo;
    QString nilaiFilter;
    // Whether the list is filtered by the date range.
    bool bertanggal = true;
};

QComboBox* filterTransaksi(LayarDaftar* l, int i) { return static_cast<LayarTransaksi*>(l)->Filter.at(i); }

const std::vector<Daftar>& semuaDaftar()
{
    static const std::vector<Daftar> d{
        {"Contacts", [] { return new AbAkunKontak(); }, QStringLiteral("Nomor 4242"),
         [](LayarDaftar* l) { return static_cast<AbAkunKontak*>(l)->txtKategori; }, QStringLiteral("Supplier"),
         false},
        {"Receipts", [] { return new CdPenerimaanKas(); }, QStringLiteral("nomor 4242"),
         [](LayarDaftar* l) { return filterTransaksi(l, 2); }, QStringLiteral("kasir1")},
        {"ReceiptsOneContact", [] { return new CdPenerimaanKas(); }, QString(),
         [](LayarDaftar* l) { return filterTransaksi(l, 0); }, QStringLiteral("KON0000042")},
        {"Payables", [] { return new CfHutang(); }, QStringLiteral("nomor 4242"),
         [](LayarDaftar* l) { return filterTransaksi(l, 4); }, QStringLiteral("kasir1")},
        {"Journal", [] { return new DdCashFlow(); }, QStringLiteral("nomor 4242"),
         [](LayarDaftar* l) { return filterTransaksi(l, 5); }, QStringLiteral("kasir1")},
    };
    return d;
}

// The delayed layout of the rows and the paint the user waits for.
void tampak() { QCoreApplication::processEvents(); }

LayarDaftar* bukaLayar(const Daftar& d)
{
    LayarDaftar* l = d.buat();
    l->resize(1280, 720);
    l->show();
    // A register fills 20 ms after it appears; here at once.
    if (l->TimerLoad->isActive())
        l->IsiLV1();
    return l;
}

void setSemua(QComboBox* c) { c->setEditText(QStringLiteral("SEMUA")); }

enum class Kerja { BukaPertama, Buka, Refresh, Cari, Filter };

void bangkuDaftar(benchmark::State& state, const Daftar& d, Kerja kerja, int n)
{
    bukaBukuBench(n);
    std::unique_ptr<LayarDaftar> l(bukaLayar(d));
    tampak();
    if (l->LV1->rowCount() != n) {
        state.SkipWithError("the list does not show every row");
        return;
    }
    QList<QByteArray> nilai = d.bertanggal ? kRentang : QList<QByteArray>{};
    std::function<void()> siapkan;
    std::function<void()> langkah;
    switch (kerja) {
    case Kerja::BukaPertama:
    case Kerja::Buka:
        siapkan = [&, kerja] {
            l.reset();
            // The first list of the program finds no memory let go by
            // another list: all its pages are new.
            if (kerja == Kerja::BukaPertama)
                platform::BufferMemory::releaseKept();
        };
        langkah = [&] { l.reset(bukaLayar(d)); };
        break;
    case Kerja::Refresh:
        langkah = [&] { l->IsiLV1(); };
        break;
    case Kerja::Cari:
        siapkan = [&] {
            l->IsiLV1();
            tampak();
            l->TxtCari->setText(d.cariSedikit);
        };
        langkah = [&] { l->Pencarian(); };
        nilai = {d.cariSedikit.toUtf8()};
        break;
    case Kerja::Filter: {
        QComboBox* c = d.combo(l.get());
        siapkan = [&, c] {
            setSemua(c);
            l->IsiLV1();
            tampak();
            c->setEditText(d.nilaiFilter);
        };
        langkah = [c] { Q_EMIT c->activated(0); };
        nilai << d.nilaiFilter.toUtf8();
        break;
    }
    }
    // Once untimed: the statement the list runs is the bare work's.
    if (siapkan)
        siapkan();
    langkah();
    tampak();
    const QString sql = strSQL;
    const int baris = l ? l->LV1->rowCount() : 0;
    ukurBerpasangan(state, [&] { langkahBare(sql, nilai); }, langkah, tampak, siapkan);
    state.counters["rows"] = baris;
}

// A filter drop-down entered with Tab: its values listed afresh. The
// list is emptied (untimed) before each entry, so what it counts at the end
// came from the refill.
void bangkuDropDown(benchmark::State& state, const Daftar& d, int n)
{
    bukaBukuBench(n);
    std::unique_ptr<LayarDaftar> l(bukaLayar(d));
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
                d.cariSedikit.isEmpty()
                    ? std::vector<std::pair<const char*, Kerja>>{{"FilterFewHits", Kerja::Filter}}
                    : std::vector<std::pair<const char*, Kerja>>{{"OpenFirst", Kerja::BukaPertama},
                                                                 {"Open", Kerja::Buka},
                                                                 {"Refresh", Kerja::Refresh},
                                                                 {"SearchFewHits", Kerja::Cari},
                                                                 {"Filter", Kerja::Filter}};
            for (const auto& [nama, k] : jenis) {
                benchmark::RegisterBenchmark((awal + nama + akhir).c_str(),
                                             [&d, k = k, n](benchmark::State& s) { bangkuDaftar(s, d, k, n); })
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
