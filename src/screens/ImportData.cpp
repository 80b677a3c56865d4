#include "screens/ImportData.h"

#include "core/GantiKode.h"
#include "core/Global.h"
#include "core/Hak.h"
#include "core/PesanDatabase.h"
#include "core/Perubahan.h"
#include "core/Teks.h"
#include "core/Tolakan.h"

#include <QHash>

#include <algorithm>

#include <optional>
#include <utility>
#include <vector>

HakImport BacaHakImport(const TabelImport& tabel)
{
    HakImport hak;
    hak.tambah = PunyaHak(tabel.modul + QLatin1Char('A'));
    hak.takTerbaca = GalatBacaHak();
    // A server that did not answer is not asked again at once.
    if (hak.takTerbaca.isEmpty()) {
        hak.ubah = PunyaHak(tabel.modul + QLatin1Char('B'));
        hak.takTerbaca = GalatBacaHak();
    }
    return hak;
}

QString PesanTanpaHakImport(const TabelImport& tabel)
{
    return QStringLiteral("anda tidak memiliki hak menambah atau mengubah data %1").arg(tabel.modul);
}

QStringList TeksModeImport()
{
    return {QStringLiteral("NORMAL"), QStringLiteral("UPDATE COLOM 1 BASED"), QStringLiteral("UPDATE COLOM 2 BASED")};
}

ModeImport BacaModeImport(const QString& teks)
{
    const QString t = teks.trimmed().toUpper();
    const QStringList semua = TeksModeImport();
    if (t == semua[0])
        return ModeImport::Normal;
    if (t == semua[1])
        return ModeImport::UpdateKolom1;
    if (t == semua[2])
        return ModeImport::UpdateKolom2;
    return ModeImport::TidakDikenal;
}

int KolomKunciImport(ModeImport mode)
{
    switch (mode) {
    case ModeImport::Normal:
    case ModeImport::UpdateKolom1:
        return 0;
    case ModeImport::UpdateKolom2:
        return 1;
    case ModeImport::TidakDikenal:
        break;
    }
    return -1;
}

QByteArrayView PotongSelImport(QByteArrayView utf8)
{
    qsizetype satuan = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if ((b & 0xC0) == 0x80)
            continue;  // the rest of a character
        if (satuan > PanjangSelImport)
            return utf8.first(i);
        // Four bytes are a character beyond the BMP: two UTF-16 units.
        satuan += b >= 0xF0 ? 2 : 1;
    }
    return utf8;
}

namespace {

constexpr int PanjangKunci = 200;
// What a message quotes of a cell: enough to find it in the sheet.
constexpr int PanjangKutipan = 60;
// And of one refused row's reason, whatever it quotes.
constexpr int PanjangAlasan = 400;

// A text cut to `batas` characters (between characters), "..." marking
// the cut.
QString potong(const QString& teks, qsizetype batas)
{
    if (teks.size() <= batas)
        return teks;
    QString awal = teks.left(batas);
    if (awal.back().isHighSurrogate())
        awal.chop(1);
    return awal + QStringLiteral("...");
}

// A cell's text as a message quotes it, cut to what a person reads.
QString kutip(const QString& teks) { return potong(teks, PanjangKutipan); }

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

QString PesanSelTakTerbaca(const QString& kolom)
{
    return QStringLiteral("sel %1 berisi rumus tanpa hasil tersimpan, nilai galat atau nilai lain yang tidak dapat "
                          "dibaca: buka dan simpan ulang file di program spreadsheet, lalu import lagi")
        .arg(kolom);
}

// An .xls saved again as .xls keeps 0 for a formula whose result the
// program did not write; a real 0 looks the same, and whichever writer made
// the file the 0 is what it keeps. An .xlsx keeps every result.
QString PesanHasilTakTersimpan(const QString& kolom)
{
    return QStringLiteral("sel %1 berisi rumus yang hasilnya tersimpan sebagai 0 di file .xls, mungkin tidak sama "
                          "dengan yang tampil di program spreadsheet: simpan file sebagai .xlsx di program spreadsheet "
                          "(.xlsx menyimpan setiap hasil rumus), lalu import lagi")
        .arg(kolom);
}

// Why a balance cell is refused, naming the cell's text; empty when it is
// taken, with *angka its number.
QString periksaSaldo(const QString& kolom, const QString& teks, platform::CellKind jenis, double* angka)
{
    if (jenis == platform::CellKind::Boolean) {
        // TRUE or FALSE, as the reader gives it: no number.
        return PeriksaJumlah(QStringLiteral("%1 \"%2\"").arg(kolom, teks), teks);
    }
    const AsalAngka asal = jenis == platform::CellKind::Number ? AsalAngka::SelAngka : AsalAngka::Ketikan;
    const QString salah = PeriksaJumlah(kolom, teks, angka, asal);
    if (salah.isEmpty())
        return salah;
    // Named with the sheet's text, so the cell can be found and put right;
    // built only for a refused cell, and once where the message has it.
    const QString bernama = QStringLiteral("%1 \"%2\"").arg(kolom, kutip(teks));
    return salah.startsWith(bernama) ? salah : PeriksaJumlah(bernama, teks, nullptr, asal);
}

// Whether a cell's bytes are ASCII (no NUL) that trimming leaves as they
// are, and few enough to be stored.
bool teksApaAdanya(QByteArrayView b)
{
    if (b.size() > PanjangSelImport || uchar(b.front()) <= ' ' || uchar(b.back()) <= ' ')
        return false;
    return std::all_of(b.begin(), b.end(), [](char c) { return c != '\0' && uchar(c) < 0x80; });
}

// Whether a balance's text is a whole number as AngkaPolos writes it, below
// 10^15: "0", or an optional "-", a first digit that is not 0 and at most
// 14 digits more. PeriksaJumlah takes such a text as it is, and AngkaPolos
// writes its number back the same.
bool angkaApaAdanya(QByteArrayView b)
{
    if (b == "0")
        return true;
    const qsizetype awal = b.startsWith('-') ? 1 : 0;
    const qsizetype digit = b.size() - awal;
    if (digit < 1 || digit > 15 || b[awal] == '0')
        return false;
    return std::all_of(b.begin() + awal, b.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A cell's text as it is stored: without NUL characters (the database
// leaves them out), then trimmed, so a NUL beside the blanks leaves no
// blank at either end. The row's checks and the repeats' both take it.
QString teksSel(QString teks)
{
    if (teks.contains(QChar(u'\0')))
        teks.remove(QChar(u'\0'));
    return std::move(teks).trimmed();
}

// A key as the table's key compares it: its text as stored (teksSel), with
// A-Z as a-z, the file's NOCASE and the server's citext under "C" alike.
QByteArray kunciBanding(const QString& kunci)
{
    QByteArray b = kunci.toUtf8();
    for (char& c : b) {
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
    }
    return b;
}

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

QString PesanImportGagal(const HasilImport& hasil)
{
    if (hasil.tidakPasti) {
        return QStringLiteral("Koneksi ke server terputus saat import disimpan. Belum dapat dipastikan apakah import "
                              "sudah tersimpan: periksa daftarnya sebelum mengimport lagi.    \n\n%1")
            .arg(hasil.galat);
    }
    return QStringLiteral("Import gagal, tidak ada data yang disimpan.    \n\n%1").arg(hasil.galat);
}

namespace {

// The lines of a list of rows in a message: at most `batas` named, the rest
// counted.
template <class Baris, class Teks>
void tambahDaftar(QStringList& pesan, const QVector<Baris>& daftar, int batas, const Teks& teks)
{
    const int tampil = std::min<int>(batas, static_cast<int>(daftar.size()));
    for (int i = 0; i < tampil; ++i)
        pesan << teks(daftar[i]);
    if (daftar.size() > tampil)
        pesan << QStringLiteral("- dan %1 baris lainnya").arg(daftar.size() - tampil);
}

}  // namespace

QString PesanPenutupImport(const HasilImport& hasil, int batasDaftar)
{
    QStringList baris;
    baris << QStringLiteral("Import sudah dilakukan    ") << QString();
    if (hasil.jumlahBaris == 0) {
        baris << QStringLiteral("Tidak ada baris untuk diimport: tidak ada data yang disimpan.");
        return baris.join(QLatin1Char('\n'));
    }
    if (hasil.disimpan() > 0) {
        QString rincian = QStringLiteral("%1 baru, %2 diubah").arg(hasil.ditambah).arg(hasil.diubah);
        if (!hasil.berulang.isEmpty())
            rincian += QStringLiteral(", %1 mengganti baris sebelumnya").arg(hasil.berulang.size());
        baris << QStringLiteral("Disimpan: %1 baris (%2)").arg(QString::number(hasil.disimpan()), rincian);
    } else {
        baris << QStringLiteral("Disimpan: 0 baris");
    }
    baris << QStringLiteral("Tidak disimpan: %1 baris").arg(hasil.tidakDisimpan());
    if (KolomKunciImport(hasil.mode) < 0) {
        baris << QStringLiteral("- semua baris: mode \"%1\" tidak dikenal (pilih %2)")
                     .arg(hasil.teksMode.trimmed(), TeksModeImport().join(QStringLiteral(", ")));
        return baris.join(QLatin1Char('\n'));
    }
    if (!hasil.tanpaHak.isEmpty()) {
        baris << QStringLiteral("- semua baris: %1").arg(hasil.tanpaHak);
        return baris.join(QLatin1Char('\n'));
    }
    // Whatever a reason quotes, it is one line of a message box, not a text
    // of millions of characters.
    tambahDaftar(baris, hasil.ditolak, batasDaftar, [](const BarisTidakDisimpan& b) {
        return QStringLiteral("- baris %1: %2").arg(kutip(b.nomor), potong(b.alasan, PanjangAlasan));
    });
    // A key the sheet repeats: the later row replaced the earlier one, and
    // the person is told which.
    if (!hasil.berulang.isEmpty()) {
        baris << QStringLiteral("Berulang di sheet ini: %1 baris").arg(hasil.berulang.size());
        tambahDaftar(baris, hasil.berulang, batasDaftar, [](const BarisBerulang& b) {
            return QStringLiteral("- baris %1: %2 \"%3\" sama dengan baris %4; baris %4 diganti")
                .arg(kutip(b.nomor), b.kolom, kutip(b.kunci), kutip(b.nomorAwal));
        });
    }
    // A renamed code is renamed in the rows that name it: the person is told
    // which, and how many rows followed.
    if (!hasil.kodeDiganti.isEmpty()) {
        baris << QStringLiteral("Kode diganti: %1 baris").arg(hasil.kodeDiganti.size());
        tambahDaftar(baris, hasil.kodeDiganti, batasDaftar, [](const KodeDiganti& k) {
            QString teks = QStringLiteral("- baris %1: Kode \"%2\" menjadi \"%3\"")
                               .arg(kutip(k.nomor), kutip(k.lama), kutip(k.baru));
            if (k.barisLain > 0)
                teks += QStringLiteral(", juga di %1 baris transaksi yang memakainya").arg(k.barisLain);
            return teks;
        });
    }
    return baris.join(QLatin1Char('\n'));
}
