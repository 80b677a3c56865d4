#pragma once
// What an import's writing keeps while it writes: the rows it stored so far,
// and the held INSERT of a block of new rows.

#include "platform/Db.h"
#include "screens/ImportData.h"
#include "screens/ImportDataDalam.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace importdata {

// The table rows this import stored so far, each with the sheet row (its
// index among the rows) that stored it last: a row that finds one of them
// repeats that sheet row, a row that finds any other changes a row stored
// before the import. A row changed is known by its rowid, a row added by its
// Kode (the table's unique key: in the modes that add rows in blocks a
// stored row keeps its Kode but for case). The Kodes are looked at only once
// a row is found, so an import of new rows pays for none of them. What a
// block stored is forgotten when the block is undone.
class BarisTersimpan {
public:
    explicit BarisTersimpan(const BarisImport& baris) : baris_(baris) {}

    void ditambah(int i) { ditambah_.push_back(i); }
    void diubah(int i, qint64 rowid)
    {
        if (dalamBlok_)
            catatanBlok_.push_back({rowid, diubah_.value(rowid, -1)});
        diubah_.insert(rowid, i);
    }
    // The index of the sheet row that stored the row found (its rowid and
    // stored Kode) last; -1 when no row of this import did.
    int penulis(qint64 rowid, const QString& kode)
    {
        if (const auto it = diubah_.constFind(rowid); it != diubah_.cend())
            return *it;
        if (ditambah_.empty() || kode.isEmpty())
            return -1;
        for (; dikenal_ < ditambah_.size(); ++dikenal_)
            kode_.insert(kodeBaris(ditambah_[dikenal_]), ditambah_[dikenal_]);
        return kode_.value(kunciBanding(kode), -1);
    }

    void mulaiBlok()
    {
        dalamBlok_ = true;
        awalBlok_ = ditambah_.size();
        catatanBlok_.clear();
    }
    void simpanBlok() { dalamBlok_ = false; }
    void batalBlok()
    {
        for (auto it = catatanBlok_.crbegin(); it != catatanBlok_.crend(); ++it) {
            if (it->second < 0)
                diubah_.remove(it->first);
            else
                diubah_.insert(it->first, it->second);
        }
        // A Kode the block added was no row's before it (the key would
        // have refused the block).
        for (size_t k = awalBlok_; k < dikenal_; ++k)
            kode_.remove(kodeBaris(ditambah_[k]));
        dikenal_ = std::min(dikenal_, awalBlok_);
        ditambah_.resize(awalBlok_);
        dalamBlok_ = false;
    }

private:
    QByteArray kodeBaris(int i) const { return kunciBanding(teksSel(baris_.sel(i, 1))); }

    const BarisImport& baris_;
    std::vector<int> ditambah_;
    size_t dikenal_ = 0;  // how many of ditambah_ are in kode_
    QHash<QByteArray, int> kode_;
    QHash<qint64, int> diubah_;
    bool dalamBlok_ = false;
    size_t awalBlok_ = 0;
    std::vector<std::pair<qint64, int>> catatanBlok_;  // rowid, its sheet row before the block (-1: none)
};

// The held INSERT of a block of new rows, one per set of filled columns: a
// row that fills other columns than the row before it finishes it and
// starts another.
class PemuatBlok {
public:
    PemuatBlok(const db::Connection& koneksi, const QString& tabel) : koneksi_(koneksi), tabel_(tabel) {}

    // The loader of rows whose filled columns are `terisi` (named by
    // `namaKolom`).
    template <class NamaKolom>
    db::BulkInsert& untuk(quint64 terisi, const NamaKolom& namaKolom)
    {
        if (!muat_ || terisi != terisi_) {
            selesai();
            muat_.emplace(koneksi_, tabel_, namaKolom(terisi));
            terisi_ = terisi;
        }
        return *muat_;
    }
    // Writes the rows held, before any other statement runs.
    void selesai()
    {
        if (muat_)
            muat_->finish();
        muat_.reset();
    }

private:
    const db::Connection& koneksi_;
    const QString& tabel_;
    std::optional<db::BulkInsert> muat_;
    quint64 terisi_ = 0;
};

}  // namespace importdata
