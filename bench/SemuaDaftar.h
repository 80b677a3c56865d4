#pragma once
// The big lists both list benchmarks time (DaftarBench on the file,
// ServerBench on a server): how each is made, the text a few of its rows
// hold for a search, and the filter change made on it.

#include "BenchSupport.h"
#include "masterdata/AbAkunKontak.h"
#include "transactions/cashflow/DdCashFlow.h"
#include "transactions/pattern/LayarTransaksi.h"
#include "transactions/payablepayments/ChBayarHutang.h"
#include "transactions/payables/CfHutang.h"
#include "transactions/receipts/CdPenerimaanKas.h"
#include "transactions/transfers/CcMutasiKas.h"

#include <QComboBox>
#include <QCoreApplication>

#include <functional>
#include <memory>
#include <vector>

struct Daftar {
    const char* nama;
    std::function<LayarDaftar*()> buat;
    // The text a few rows hold, for the search, in the usual book and in
    // the book of short rows; empty: no search.
    QString cariSedikit;
    QString cariPendek;
    // A filter change: the combo and the value chosen (a value besides the
    // date range in the statement).
    std::function<QComboBox*(LayarDaftar*)> combo;
    QString nilaiFilter;
    // Whether the list is filtered by the date range.
    bool bertanggal = true;

    QString cari() const { return bukuPendek() ? cariPendek : cariSedikit; }
};

inline QComboBox* filterTransaksi(LayarDaftar* l, int i) { return static_cast<LayarTransaksi*>(l)->Filter.at(i); }

inline const std::vector<Daftar>& semuaDaftar()
{
    static const std::vector<Daftar> d{
        {"Contacts", [] { return new AbAkunKontak(); }, QStringLiteral("Nomor 4242"), QStringLiteral("Toko 4242"),
         [](LayarDaftar* l) { return static_cast<AbAkunKontak*>(l)->txtKategori; }, QStringLiteral("Supplier"),
         false},
        {"Receipts", [] { return new CdPenerimaanKas(); }, QStringLiteral("nomor 4242"),
         QStringLiteral("Setoran 4242"), [](LayarDaftar* l) { return filterTransaksi(l, 2); },
         QStringLiteral("kasir1")},
        {"ReceiptsOneContact", [] { return new CdPenerimaanKas(); }, QString(), QString(),
         [](LayarDaftar* l) { return filterTransaksi(l, 0); }, QStringLiteral("KON0000042")},
        {"Payables", [] { return new CfHutang(); }, QStringLiteral("nomor 4242"), QStringLiteral("Beli 4242"),
         [](LayarDaftar* l) { return filterTransaksi(l, 4); }, QStringLiteral("kasir1")},
        {"Journal", [] { return new DdCashFlow(); }, QStringLiteral("nomor 4242"), QStringLiteral("Jurnal 4242"),
         [](LayarDaftar* l) { return filterTransaksi(l, 5); }, QStringLiteral("kasir1")},
        {"Transfers", [] { return new CcMutasiKas(); }, QStringLiteral("nomor 4242"), QStringLiteral("Pindah 4242"),
         [](LayarDaftar* l) { return filterTransaksi(l, 2); }, QStringLiteral("kasir1")},
        {"PayablePayments", [] { return new ChBayarHutang(); }, QStringLiteral("nomor 4242"),
         QStringLiteral("Bayar 4242"), [](LayarDaftar* l) { return filterTransaksi(l, 2); }, QStringLiteral("KAS3")},
    };
    return d;
}

// The list of that name.
inline const Daftar& daftarBernama(const char* nama)
{
    for (const Daftar& d : semuaDaftar()) {
        if (qstrcmp(d.nama, nama) == 0)
            return d;
    }
    qFatal("no list named %s", nama);
}

// The list made, shown and filled as a person opens it.
inline LayarDaftar* bukaLayar(const Daftar& d)
{
    LayarDaftar* l = d.buat();
    l->resize(1280, 720);
    l->show();
    // A register fills 20 ms after it appears; here at once.
    if (l->TimerLoad->isActive())
        l->IsiLV1();
    return l;
}

// The list closed before an opening is timed. Its rows go back to the system
// before the timed half, as they do once a closed list's window is painted
// over: the pair's settle then waits for them.
inline void tutupLayar(std::unique_ptr<LayarDaftar>& l)
{
    l.reset();
    QCoreApplication::processEvents();
}
