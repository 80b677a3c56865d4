#include "screens/ImportData.h"

#include "core/GantiKode.h"
#include "core/PesanDatabase.h"
#include "core/Perubahan.h"
#include "core/Teks.h"
#include "core/Tolakan.h"
#include "screens/ImportBlok.h"
#include "screens/ImportDataDalam.h"

#include <QHash>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using namespace importdata;

constexpr int PanjangKunci = 200;
constexpr int LangkahKemajuan = 250;

// The statements of one table, built once from the program's own names.
struct Perintah {
    QString cari;       // rowid and Kode of the first row with the key
    QString kodeLain;   // is the Kode taken by another row?
    QString tabel;
    QStringList kolom;
    // Indexes of the balance columns.
    QVector<int> jumlah;
};

Perintah buatPerintah(const TabelImport& t, int kolomKunci)
{
    Perintah p;
    p.tabel = t.tabel;
    p.kolom = t.kolom;
    for (const QString& k : t.kolomJumlah)
        p.jumlah << static_cast<int>(t.kolom.indexOf(k));
    p.cari = QStringLiteral("SELECT rowid, %3 FROM %1 WHERE %2 = ? ORDER BY rowid LIMIT 1")
                 .arg(t.tabel, t.kolom.value(kolomKunci), t.kolom.value(0));
    p.kodeLain = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND rowid <> ? LIMIT 1").arg(t.tabel, t.kolom.value(0));
    return p;
}

// One import's writing, in the steps it takes: the rights and the mode
// (bolehMenulis), every row in one transaction (tulisSemua), each row checked
// (periksa) and written (tulis), new rows in blocks on the file (tulisBlok),
// and the end (selesai, gagal). PesanPenutupImport says what it did.
class PenulisImport {
public:
    PenulisImport(const db::Connection& koneksi, const TabelImport& tabel, ModeImport mode, const QString& teksMode,
                  const BarisImport& baris, const std::vector<platform::CellKind>& jenis,
                  const std::function<void(int)>& kemajuan)
        : koneksi_(koneksi),
          tabel_(tabel),
          baris_(baris),
          jenis_(jenis),
          kemajuan_(kemajuan),
          kunci_(KolomKunciImport(mode)),
          tersimpan_(baris)
    {
        hasil_.mode = mode;
        hasil_.teksMode = teksMode;
        hasil_.jumlahBaris = baris.jumlah();
    }

    HasilImport jalankan()
    {
        if (!bolehMenulis())
            return hasil_;
        try {
            // A row refused is counted with its reason in the result, told
            // in the closing message once the transaction is over. A step
            // that refuses the whole import has rolled it back: nothing of
            // it was stored, and it is told as a failure, not as rows stored.
            if (const std::optional<Tolakan> t = TulisAtauTolak(koneksi_, [this] { tulisSemua(); }))
                gagal(t->pesan, false);
            else
                selesai();
        } catch (const db::Error& e) {
            gagal(e.message(), e.outcomeUnknown());
        }
        return hasil_;
    }

private:
    // ---- Rights and mode

    // Whether the import may write at all: a known mode, rows to write, and
    // the add or the edit right, asked now, as the rows are written, whatever
    // opened the screen. Otherwise the result says why.
    bool bolehMenulis()
    {
        if (kunci_ < 0 || hasil_.jumlahBaris <= 0)
            return false;
        hak_ = BacaHakImport(tabel_);
        if (!hak_.ada()) {
            if (!hak_.takTerbaca.isEmpty())
                hasil_.galat = PesanServerTakTerhubung({}, hak_.takTerbaca);
            else
                hasil_.tanpaHak = PesanTanpaHakImport(tabel_);
            return false;
        }
        p_ = buatPerintah(tabel_, kunci_);
        tabelDiubah_ = QStringList{p_.tabel};
        n_ = static_cast<int>(p_.kolom.size());
        adaJenis_ = jenis_.size() == size_t(hasil_.jumlahBaris) * size_t(n_);
        // Rows found by a unique Kode that the sheet brings new go in with
        // one statement, which skips a Kode already stored; such a row then
        // takes the lookup. Tried while the rows keep being new.
        bisaLangsung_ = hak_.tambah && kunci_ == 0 && koneksi_.hasUniqueKey(p_.tabel, p_.kolom[0]);
        langsung_ = bisaLangsung_;
        // On the file, while the rows keep being new, a block of them goes
        // in through one held INSERT under a savepoint (tulisBlok).
        bisaBlok_ = bisaLangsung_ && koneksi_.engine() == db::Engine::File;
        for (const QString& t : KodeTerlarang(p_.tabel))
            terlarang_ << t.toUtf8();
        nilai_.reserve(n_);
        isi_.reserve(n_ + 1);
        bytes_.resize(size_t(n_));
        return true;
    }

    // Every row, in blocks up to each report of progress, when nothing else
    // may use the connection.
    void tulisSemua()
    {
        const int jumlah = hasil_.jumlahBaris;
        for (int i = 0; i < jumlah;) {
            if (kemajuan_ && i > 0 && i % LangkahKemajuan == 0)
                kemajuan_(i);
            const int akhir = std::min(jumlah, (i / LangkahKemajuan + 1) * LangkahKemajuan);
            if (bisaBlok_ && langsung_ && tulisBlok(i, akhir)) {
                i = akhir;
                continue;
            }
            for (; i < akhir; ++i) {
                if (periksa(i))
                    tulis(i);
            }
        }
    }

    // ---- Checking a row

    // A row's cells into nilai_, trimmed, its balances as stored; false (the
    // row named among the refused) when it cannot be stored.
    bool periksa(int i)
    {
        const platform::CellKind* jenisSel = jenisBaris(i);
        nilai_.clear();
        bool adaIsi = false;
        QString salah;
        for (int k = 0; k < n_; ++k) {
            QString teks = baris_.sel(i, k + 1);
            const bool terlaluPanjang = teks.size() > PanjangSelImport;
            nilai_ << teksSel(std::move(teks));
            adaIsi = adaIsi || !nilai_.last().isEmpty();
            // An empty text where the sheet holds something is no empty
            // cell: the row is not stored without it.
            if (jenisSel && jenisSel[k] == platform::CellKind::Unreadable && salah.isEmpty())
                salah = PesanSelTakTerbaca(p_.kolom[k]);
            if (jenisSel && jenisSel[k] == platform::CellKind::UnkeptResult && salah.isEmpty())
                salah = PesanHasilTakTersimpan(p_.kolom[k]);
            if (terlaluPanjang && salah.isEmpty())
                salah = QStringLiteral("sel %1 berisi lebih dari %2 karakter: terlalu panjang untuk disimpan")
                            .arg(p_.kolom[k])
                            .arg(PanjangSelImport);
        }
        if (!salah.isEmpty()) {
            tolak(i, salah);
            return false;
        }
        if (!adaIsi) {
            tolak(i, QStringLiteral("baris kosong"));
            return false;
        }
        for (int k : p_.jumlah) {
            if (k < 0 || nilai_[k].isEmpty())
                continue;
            double angka = 0;
            salah = periksaSaldo(p_.kolom[k], nilai_[k], jenisSel ? jenisSel[k] : platform::CellKind::Text, &angka);
            if (!salah.isEmpty()) {
                tolak(i, salah);
                return false;
            }
            nilai_[k] = AngkaPolos(angka);
        }
        return true;
    }

    // ---- Writing a row

    // Writes a checked row: added, or found by its key and changed.
    void tulis(int i)
    {
        if (tulisLangsung(i))
            return;
        const QString& kode = nilai_[0];
        const QString kunciTeks = nilai_[kunci_].left(PanjangKunci);
        qint64 rowid = -1;
        bool ketemu = false;
        QString kodeTersimpan;
        // An empty key names no row: a stored row with an empty name is not
        // "the" row of an unnamed sheet row.
        if (!kunciTeks.isEmpty()) {
            koneksi_.forEachRaw(p_.cari, {kunciTeks}, [&](const db::RawRow& r) {
                if (!r.isNull(0)) {
                    ketemu = true;
                    rowid = r.value(0).toLongLong();
                }
                kodeTersimpan = QString::fromUtf8(r.text(1));
            });
        }
        if (!bolehDitulis(i, ketemu, rowid, kunciTeks, kodeTersimpan))
            return;
        // An empty cell never overwrites a stored value, and a Kode the row
        // holds already is not written again (rewriting the key costs the
        // table's key index an entry).
        const quint64 terisi = isiTerisi(ketemu && kode == kodeTersimpan);
        if (ketemu)
            ubahBaris(i, terisi, rowid, kodeTersimpan);
        else
            tambahBaris(i, terisi);
        langsung_ = bisaLangsung_ && !ketemu;
    }

    // A new row by its unique Kode with the one statement that skips a Kode
    // already stored: true when it was added.
    bool tulisLangsung(int i)
    {
        const QString& kode = nilai_[0];
        if (!langsung_ || kode.isEmpty() || kode.size() > PanjangKunci || kodeTerlarang(kode))
            return false;
        const quint64 terisi = isiTerisi(false);
        QString& sql = tambahLangsung_[terisi];
        if (sql.isEmpty())
            sql = koneksi_.insertUnlessDuplicate(p_.tabel, namaKolom(terisi));
        if (koneksi_.exec(sql, isi_) != 1)
            return false;
        tersimpan_.ditambah(i);
        ++hasil_.ditambah;
        return true;
    }

    // Whether the row may be written, found or not; otherwise it is named
    // among the refused.
    bool bolehDitulis(int i, bool ketemu, qint64 rowid, const QString& kunciTeks, const QString& kodeTersimpan)
    {
        const QString& kode = nilai_[0];
        if (!ketemu && kode.isEmpty()) {
            tolak(i, QStringLiteral("Kode kosong, baris baru tidak bisa disimpan"));
            return false;
        }
        if (ketemu && !hak_.ubah) {
            tolak(i, QStringLiteral("%1 \"%2\" sudah ada; anda tidak memiliki hak mengubah data %3")
                         .arg(p_.kolom[kunci_], kutip(kunciTeks), tabel_.modul));
            return false;
        }
        if (!ketemu && !hak_.tambah) {
            tolak(i, QStringLiteral("baris baru tidak bisa disimpan: anda tidak memiliki hak menambah data %1")
                         .arg(tabel_.modul));
            return false;
        }
        // A code other rows carry for something else is taken by no new row
        // and no rename; a row that already holds it keeps it.
        if (!kode.isEmpty() && !(ketemu && kode == kodeTersimpan) && kodeTerlarang(kode)) {
            tolak(i, AlasanKodeTerlarang(p_.tabel, kode));
            return false;
        }
        // The key column is unique. A row found by its Kode keeps it; any
        // other Kode written must not be another row's. Looked up by the
        // whole Kode, the row's answer holds for the Kode too: found, it is
        // that row's; not found, it is no row's.
        const bool kodeSudahDicek = kunci_ == 0 && kode.size() <= PanjangKunci;
        if (!kode.isEmpty() && !kodeSudahDicek) {
            const QVariant lain = koneksi_.scalar(p_.kodeLain, {kode, rowid});
            if (lain.isValid() && !lain.isNull()) {
                tolak(i, QStringLiteral("Kode \"%1\" sudah dipakai data lain").arg(kutip(kode)));
                return false;
            }
        }
        return true;
    }

    // The row found changed by its filled cells; a row whose only cell is the
    // Kode it holds stays as it is. Counted as changed when it was stored
    // before the import, else named as repeating the sheet row that stored it.
    // A Kode written is a rename, as the register's dialog makes it.
    void ubahBaris(int i, quint64 terisi, qint64 rowid, const QString& kodeTersimpan)
    {
        const int awal = tersimpan_.penulis(rowid, kodeTersimpan);
        if (terisi != 0) {
            isi_ << rowid;
            koneksi_.exec(perintahUbah(terisi), isi_);
        }
        if (terisi & 1)
            gantiKode(i, kodeTersimpan);
        if (awal >= 0)
            hasil_.berulang.push_back({nomor(i), nomor(awal), p_.kolom[kunci_], nilai_[kunci_]});
        else
            ++hasil_.diubah;
        tersimpan_.diubah(i, rowid);
    }

    // The rows of other tables naming the found row's old Kode take the one
    // the row was given, in the import's transaction. A row stored without a
    // Kode names nothing: rows whose code is empty are no rows of it.
    void gantiKode(int i, const QString& lama)
    {
        if (lama.trimmed().isEmpty())
            return;
        int barisLain = 0;
        for (const QString& t : GantiKodeRujukan(koneksi_, p_.tabel, lama, nilai_[0], &barisLain)) {
            if (!tabelDiubah_.contains(t, Qt::CaseInsensitive))
                tabelDiubah_ << t;
        }
        hasil_.kodeDiganti.push_back({nomor(i), lama, nilai_[0], barisLain});
    }

    void tambahBaris(int i, quint64 terisi)
    {
        QString& sql = tambah_[terisi];
        if (sql.isEmpty())
            sql = db::insertStatement(p_.tabel, namaKolom(terisi));
        koneksi_.exec(sql, isi_);
        tersimpan_.ditambah(i);
        ++hasil_.ditambah;
    }

    // One statement text per set of filled columns, built once.
    const QString& perintahUbah(quint64 terisi)
    {
        QString& sql = ubah_[terisi];
        if (sql.isEmpty())
            sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                      .arg(p_.tabel, namaKolom(terisi).join(QStringLiteral(" = ?, ")));
        return sql;
    }

    // ---- The block path

    // A block of rows under a savepoint, new rows through one held INSERT,
    // without a statement looked up per row. A block that meets a Kode
    // already stored, or one the sheet repeats, is undone whole, to be
    // written row by row, so the outcome is the same either way: false then.
    // A refusal that ended the import's transaction (a full disk), or a lost
    // connection, ends the import instead.
    bool tulisBlok(int awal, int akhir)
    {
        const qsizetype ditolak = hasil_.ditolak.size(), berulang = hasil_.berulang.size(),
                        kodeDiganti = hasil_.kodeDiganti.size();
        const int ditambah = hasil_.ditambah, diubah = hasil_.diubah;
        tersimpan_.mulaiBlok();
        try {
            db::Transaction blok(koneksi_);
            PemuatBlok pemuat(koneksi_, p_.tabel);
            const auto nama = [this](quint64 terisi) { return namaKolom(terisi); };
            for (int i = awal; i < akhir; ++i) {
                if (const quint64 terisi = apaAdanya(i)) {
                    db::BulkInsert& m = pemuat.untuk(terisi, nama);
                    for (int k = 0; k < n_; ++k) {
                        if (terisi & (quint64(1) << k))
                            m.text(bytes_[size_t(k)]);
                    }
                    m.endRow();
                    tersimpan_.ditambah(i);
                    ++hasil_.ditambah;
                    continue;
                }
                if (!periksa(i))
                    continue;
                const QString& kode = nilai_[0];
                if (kode.isEmpty() || kode.size() > PanjangKunci || kodeTerlarang(kode)) {
                    // Such a row is looked up; nothing else runs while rows
                    // are being loaded.
                    pemuat.selesai();
                    tulis(i);
                    continue;
                }
                db::BulkInsert& m = pemuat.untuk(isiTerisi(false), nama);
                for (const QVariant& v : std::as_const(isi_))
                    m.value(v);
                m.endRow();
                tersimpan_.ditambah(i);
                ++hasil_.ditambah;
            }
            pemuat.selesai();
            blok.commit();
            tersimpan_.simpanBlok();
            return true;
        } catch (const db::Error& e) {
            if (e.kind() != db::Error::Kind::Refused || koneksi_.transactionLost())
                throw;
        }
        hasil_.ditolak.resize(ditolak);
        hasil_.berulang.resize(berulang);
        hasil_.kodeDiganti.resize(kodeDiganti);
        hasil_.ditambah = ditambah;
        hasil_.diubah = diubah;
        tersimpan_.batalBlok();
        langsung_ = bisaLangsung_;
        return false;
    }

    // A row of a block whose cells need no work goes in as the rows hold
    // them, without a text made of each: every cell ASCII without blanks at
    // either end (so trimming leaves it as it is) and within the lengths, the
    // Kode filled and none the table refuses, each balance a whole number as
    // AngkaPolos writes it.
    // Answers the filled columns' bits with their bytes in bytes_; 0 for any
    // other row, which takes the checks of every row.
    quint64 apaAdanya(int i)
    {
        const platform::CellKind* jenisSel = jenisBaris(i);
        quint64 terisi = 0;
        for (int k = 0; k < n_; ++k) {
            QByteArrayView& b = bytes_[size_t(k)];
            if (!baris_.utf8(i, k + 1, &b)
                || (jenisSel && (jenisSel[k] == platform::CellKind::Unreadable
                                 || jenisSel[k] == platform::CellKind::UnkeptResult)))
                return 0;
            if (b.isEmpty())
                continue;
            if (!teksApaAdanya(b) || (p_.jumlah.contains(k) && !angkaApaAdanya(b)))
                return 0;
            terisi |= quint64(1) << k;
        }
        if (!(terisi & 1) || bytes_[0].size() > PanjangKunci)
            return 0;
        for (const QByteArray& t : terlarang_) {
            if (bytes_[0].compare(t, Qt::CaseInsensitive) == 0)
                return 0;
        }
        return terisi;
    }

    // ---- The end

    // Committed: the lists that show the table, or a table whose rows a
    // rename rewrote, hear of it.
    void selesai()
    {
        UmumkanPerubahan(tabelDiubah_);
        if (kemajuan_)
            kemajuan_(hasil_.jumlahBaris);
    }

    // Rolled back whole: nothing of it counts. `tidakPasti`: the connection
    // broke at the commit, and it may be stored whole.
    void gagal(const QString& galat, bool tidakPasti)
    {
        hasil_.galat = galat;
        hasil_.tidakPasti = tidakPasti;
        hasil_.ditambah = 0;
        hasil_.diubah = 0;
        hasil_.ditolak.clear();
        hasil_.berulang.clear();
        hasil_.kodeDiganti.clear();
        // Rows that may be stored show in the lists a person is told to look at.
        if (hasil_.tidakPasti)
            UmumkanPerubahan(tabelDiubah_);
    }

    // ---- Small pieces

    const platform::CellKind* jenisBaris(int i) const { return adaJenis_ ? &jenis_[size_t(i) * size_t(n_)] : nullptr; }

    // The filled cells into isi_, with a bit for each in the answer; the
    // Kode left out when `tanpaKode`.
    quint64 isiTerisi(bool tanpaKode)
    {
        isi_.clear();
        quint64 terisi = 0;
        for (int k = 0; k < n_; ++k) {
            if (nilai_[k].isEmpty() || (k == 0 && tanpaKode))
                continue;
            terisi |= quint64(1) << k;
            isi_ << nilai_[k];
        }
        return terisi;
    }

    // The filled columns' names.
    QStringList namaKolom(quint64 terisi) const
    {
        QStringList kolom;
        for (int k = 0; k < n_; ++k) {
            if (terisi & (quint64(1) << k))
                kolom << p_.kolom[k];
        }
        return kolom;
    }

    // A row is named by its number in the list.
    QString nomor(int i) const
    {
        const QString dalamDaftar = baris_.sel(i, 0);
        return dalamDaftar.isEmpty() ? QString::number(i + 1) : dalamDaftar;
    }

    void tolak(int i, const QString& alasan) { hasil_.ditolak.push_back({nomor(i), alasan}); }

    // Whether the Kode is one no row of the table may take (GantiKode.h).
    bool kodeTerlarang(const QString& kode) const
    {
        return !terlarang_.isEmpty() && !AlasanKodeTerlarang(p_.tabel, kode).isEmpty();
    }

    const db::Connection& koneksi_;
    const TabelImport& tabel_;
    const BarisImport& baris_;
    const std::vector<platform::CellKind>& jenis_;
    const std::function<void(int)>& kemajuan_;
    const int kunci_;
    HasilImport hasil_;
    HakImport hak_;
    Perintah p_;
    int n_ = 0;
    bool adaJenis_ = false;
    bool bisaLangsung_ = false;
    bool langsung_ = false;
    bool bisaBlok_ = false;
    BarisTersimpan tersimpan_;
    // The tables written: the import's own, then those a rename rewrote.
    QStringList tabelDiubah_;
    // Statement texts per set of filled columns.
    QHash<quint64, QString> tambah_, ubah_, tambahLangsung_;
    // The row being written, kept across rows so their room is allocated
    // once: its trimmed cells, the filled ones as bound, and (in a block)
    // the cells' bytes as the rows hold them.
    QStringList nilai_;
    QVariantList isi_;
    std::vector<QByteArrayView> bytes_;
    // The codes no row of the table may take, as bytes for the block path.
    QList<QByteArray> terlarang_;
};

}  // namespace

HasilImport SimpanImport(const db::Connection& koneksi, const TabelImport& tabel, ModeImport mode,
                         const QString& teksMode, const QVector<QStringList>& baris,
                         const std::vector<platform::CellKind>& jenis, const std::function<void(int)>& kemajuan)
{
    class Daftar final : public BarisImport {
    public:
        explicit Daftar(const QVector<QStringList>& baris) : baris_(baris) {}
        int jumlah() const override { return static_cast<int>(baris_.size()); }
        QString sel(int baris, int kolom) const override { return baris_[baris].value(kolom); }

    private:
        const QVector<QStringList>& baris_;
    };
    return SimpanImport(koneksi, tabel, mode, teksMode, Daftar(baris), jenis, kemajuan);
}

HasilImport SimpanImport(const db::Connection& koneksi, const TabelImport& tabel, ModeImport mode,
                         const QString& teksMode, const BarisImport& baris,
                         const std::vector<platform::CellKind>& jenis, const std::function<void(int)>& kemajuan)
{
    return PenulisImport(koneksi, tabel, mode, teksMode, baris, jenis, kemajuan).jalankan();
}
