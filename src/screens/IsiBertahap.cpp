#include "screens/IsiBertahap.h"

#include "core/Global.h"
#include "core/PesanDatabase.h"
#include "core/Tanggal.h"
#include "platform/MessageBox.h"
#include "platform/ui/AfterPaint.h"
#include "platform/ui/StripedList.h"

#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

// The window paints a fill's first rows within 50 ms of the click,
// whatever the filter or search: the rows in sight are looked for 30 ms at
// most (then the list waits for the whole read instead), and the list is
// ready to paint 38 ms after the fill began, the paint itself taking the
// rest.
constexpr int kBatasBarisAwalMs = 30;
constexpr auto kSiapTampil = std::chrono::milliseconds(38);
// Set by tests that read the first rows right after their click (0: none).
int batasAwalUji = 0;

// How long a search on the server waits for its whole read before its walk
// is sent: a walk that finds few rows would only take the server's
// processors from that read, which its index leads to them; one that finds
// many finds them within the time left before the paint.
constexpr auto kTundaJalanCari = std::chrono::milliseconds(20);
// The least a walk sent after that wait is given.
constexpr int kBatasJalanTertundaMs = 8;
// Set by tests (negative: the program's own).
int tundaCariUji = -1;

// How long the first rows wait for the whole read asked for beside them
// before they are painted, at most: half a frame of the screen, which no
// one sees, within the time to paint. A search's walk that found no row
// has nothing to paint but the list's "being read" line, while its whole
// read, led on the server by its index, often ends within the moment: that
// read is waited for until the paint is due instead.
constexpr auto kTungguUtuh = std::chrono::milliseconds(8);

void tampilkanGalat(const QString& pesan, QWidget* layar)
{
    platform::showMessage(pesan, QString(), platform::MsgIcon::Warning, platform::MsgButtons::Ok,
                          platform::MsgAnswer::Ok, layar);
}

}  // namespace

void IsiBertahap::setBatasAwalForTesting(int ms) { batasAwalUji = ms; }

void IsiBertahap::setTundaCariForTesting(int ms) { tundaCariUji = ms; }

IsiBertahap::IsiBertahap(platform::StripedList* daftar, QString jenis, int selKunci, QObject* induk)
    : QObject(induk), daftar_(daftar), jenis_(std::move(jenis)), selKunci_(selKunci)
{
}

IsiBertahap::~IsiBertahap() { batalkan(); }

namespace {

void batalkanTiket(std::shared_ptr<platform::ListReader::Ticket>& tiket)
{
    if (tiket)
        tiket->cancel();
    tiket.reset();
}

void lepasSebelum(IsiBertahap::Isian& isian)
{
    if (isian.sebelum)
        platform::StripedList::releaseLater(std::move(*isian.sebelum));
    isian.sebelum.reset();
}

}  // namespace

void IsiBertahap::batalkan()
{
    if (!kini_)
        return;
    batalkanTiket(kini_->tiket);
    if (kini_->angkaDari)
        batalkanTiket(kini_->angkaDari->tiket);
    kini_->angkaDari.reset();
    lepasSebelum(*kini_);
}

const QStringList& IsiBertahap::angka() const
{
    static const QStringList tidakAda;
    return kini_ ? kini_->angka : tidakAda;
}

void IsiBertahap::lupakanAngka()
{
    if (kini_)
        kini_->angka.clear();
}

void IsiBertahap::BarisBernomor::operator()(int nomor, const db::RawRow& nilai, platform::ListRows& ke) const
{
    char tanggal[24];
    ke.beginRow();
    ke.addNumber(nomor);
    for (int i = 0; i < nilai.count(); ++i)
        ke.addCell(i + 1 == selTanggal ? TanggalDaftarUtf8(nilai.text(i), tanggal, denganJam) : nilai.text(i));
    ke.endRow();
}

int IsiBertahap::barisAwal() const
{
    const int tampak = daftar_->viewport()->height() / std::max(1, daftar_->lineHeight()) + 1;
    return std::max(64, 2 * tampak);
}

namespace {

QString pilihDari(const IsiBertahap::Perintah& p, const QString& syarat)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(p.kolom, p.tabel);
    if (!syarat.isEmpty())
        sql += QStringLiteral(" WHERE ") + syarat;
    return sql;
}

}  // namespace

IsiBertahap::Jalan IsiBertahap::jalanAwal(const Perintah& perintah) const
{
    Jalan jalan;
    jalan.pilih = pilihDari(perintah, perintah.syarat);
    // On the server too: its planner, which knows how few rows a narrow
    // filter passes, still takes the key's walk past them for the quicker
    // of the two (it costs the rows it passes as if they were in order).
    jalan.dua = perintah.filter;
    jalan.lewatFilterDulu = jalan.dua && lewatFilter_.value(jalan.pilih, false);
    jalan.tanpaJalan = sia_.contains(kunciJalan(jalan, perintah));
    // A filter whose own index found its rows the last time reads them all
    // in its first walk: nothing to read beside it.
    jalan.serentak = jalan.tanpaJalan || perintah.cari || (perintah.filter && !jalan.lewatFilterDulu);
    if (perintah.cari && !jalan.tanpaJalan && KoneksiDB.engine() == db::Engine::Server)
        jalan.tunda = tundaCariUji >= 0 ? std::chrono::milliseconds(tundaCariUji) : kTundaJalanCari;
    return jalan;
}

QString IsiBertahap::kunciJalan(const Jalan& jalan, const Perintah& perintah)
{
    QString kunci = jalan.pilih;
    for (const QVariant& v : perintah.nilai)
        kunci += QChar(0) + v.toString();
    return kunci;
}

bool IsiBertahap::bacaAwal(const Perintah& perintah, const Jalan& jalan, const platform::ListReader::RowMaker& bentuk,
                           int awal, int batas, platform::ListRows& baris, QString& sqlAwal,
                           const platform::ListReader::Ticket* serentak)
{
    const QString& pilih = jalan.pilih;
    const QString pilihAwal = jalan.dua ? pilihDari(perintah, perintah.syaratAwal) : pilih;
    const auto sqlPertama = [&](const QString& sql) {
        return sql + QStringLiteral(" ORDER BY %1 LIMIT %2").arg(perintah.urutIndeks).arg(awal + 1);
    };
    // Along the filters' own indexes every row they pass is found and sorted
    // before the first comes: that walk reads them all, and the list is
    // whole when it ends within its moment. It sorts them as the whole read
    // does: where the program sorts its lists, it reads them unsorted and
    // sorts them itself; otherwise in the whole list's order, which no
    // index gives and costs the engine less than the index's.
    const auto jalanKe = [&](bool lewatFilter) {
        if (!jalan.dua)
            return sqlPertama(pilih);
        if (!lewatFilter)
            return sqlPertama(pilihAwal);
        return perintah.urutSendiri ? pilih : pilih + QStringLiteral(" ORDER BY ") + perintah.urut;
    };
    // A walk that finds few rows (a search, a narrow filter along the key's
    // index) would hold the whole list, read meanwhile, back until its
    // moment is over: it is given up as soon as that read has its outcome,
    // and a filter's other walk is not tried then.
    std::function<bool()> menyerah;
    if (serentak)
        menyerah = [serentak] { return serentak->answered(); };
    const auto baca = [&](const QString& sql, int ms, platform::ListRows& ke) {
        int nomor = 0;
        const auto tambah = [&](const db::RawRow& r) { bentuk(++nomor, r, ke); };
        return KoneksiDB.forEachRawWithin(sql, perintah.nilai, ms, tambah, menyerah);
    };
    // One of the walks. Along the filters' own indexes and unsorted, its
    // rows are the first ones only once it found them all.
    const auto bacaJalan = [&](bool lewat, platform::ListRows& ke, QString& sql) {
        sql = jalanKe(lewat);
        const bool semua = baca(sql, jalan.dua ? batas / 2 : batas, ke);
        if (lewat && perintah.urutSendiri) {
            if (semua)
                ke.sortCaseBlind(selKunci_, 0);
            else
                ke.clear();
        }
        return semua;
    };
    bool lewatFilter = jalan.lewatFilterDulu;
    bool semua = bacaJalan(lewatFilter, baris, sqlAwal);
    // The whole read beside the key's walk, which the filters' own indexes
    // lead, had its outcome by the walk's end: those indexes are the
    // quicker way to these rows.
    const bool didahului = jalan.dua && !lewatFilter && serentak && serentak->answered();
    if (jalan.dua && !semua && baris.rowCount() <= awal && !didahului) {
        platform::ListRows lain;
        QString sqlLain;
        const bool lainSemua = bacaJalan(!lewatFilter, lain, sqlLain);
        if (lainSemua || lain.rowCount() > baris.rowCount()) {
            baris = std::move(lain);
            semua = lainSemua;
            sqlAwal = sqlLain;
            lewatFilter = !lewatFilter;
        }
    }
    if (jalan.dua && (semua || didahului))
        lewatFilter_.insert(pilih, lewatFilter || didahului);
    // A walk given up with nothing read is not sent again as it was: the
    // next fill of the same rows leaves the window to their whole read. A
    // filter's next fill takes its own indexes' walk instead.
    if (!semua && baris.rowCount() == 0 && !didahului)
        sia_.insert(kunciJalan(jalan, perintah));
    return semua && (baris.rowCount() <= awal || lewatFilter);
}

bool IsiBertahap::isi(const Perintah& perintah, const platform::ListReader::RowMaker& bentuk, QWidget* layar)
{
    const int awal = barisAwal();
    const auto mulai = std::chrono::steady_clock::now();
    const auto lewat = [mulai] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - mulai);
    };
    auto baru = std::make_shared<Isian>();
    baru->cari = perintah.cari;
    baru->sqlPenuh = pilihDari(perintah, perintah.syarat) + QStringLiteral(" ORDER BY ") + perintah.urut;
    strSQL = baru->sqlPenuh;
    const Jalan jalan = jalanAwal(perintah);
    if (jalan.tanpaJalan)
        sia_.remove(kunciJalan(jalan, perintah));
    if (jalan.serentak) {
        baru->tiket = std::make_shared<platform::ListReader::Ticket>();
        mintaBaca(baru, perintah, bentuk, layar);
    }
    // The first rows are read into rows of their own, which take the old
    // ones' place only once the query ran to its end: a list that cannot be
    // read (a server gone, a file damaged) keeps what it showed instead of
    // looking like empty books.
    platform::ListRows baris;
    bool utuh = false;
    int batas = batasAwalUji > 0 ? batasAwalUji : kBatasBarisAwalMs;
    if (jalan.tunda.count() > 0) {
        if (std::optional<platform::ListRows> semua = baru->tiket->takeRowsWithin(jalan.tunda)) {
            baris = std::move(*semua);
            utuh = true;
        }
        if (batasAwalUji <= 0)
            batas = std::max(kBatasJalanTertundaMs, int((kSiapTampil - lewat()).count()));
    }
    if (!jalan.tanpaJalan && !utuh) {
        try {
            utuh = bacaAwal(perintah, jalan, bentuk, awal, batas, baris, baru->sqlAwal, baru->tiket.get());
        } catch (const db::Error& e) {
            batalkanTiket(baru->tiket);
            tampilkanGalat(PesanDatabase(kDataTidakDibaca, e), layar);
            return false;
        }
    }
    // A narrow filter's or a search's whole read often ends about with its
    // first rows: the list then shows it at once instead of painting the
    // first rows to replace them a moment later. One waited for before the
    // walk already had that moment: the rows the walk found are painted.
    if (!utuh && baru->tiket) {
        const auto sesaat = jalan.tunda.count() > 0 ? std::chrono::milliseconds(0) : kTungguUtuh;
        const auto tunggu = std::clamp(kSiapTampil - lewat(), std::chrono::milliseconds(0),
                                       perintah.cari && baris.rowCount() == 0 ? kSiapTampil : sesaat);
        if (std::optional<platform::ListRows> semua = baru->tiket->takeRowsWithin(tunggu)) {
            baris = std::move(*semua);
            utuh = true;
        }
    }
    // A fill still under way gives way to this one, which takes over the
    // list shown before it. A search leaves the figures to the fill before
    // it: a fill's read goes on for them alone.
    const std::shared_ptr<Isian> lama = std::exchange(kini_, baru);
    const bool gantikan = lama && lama->sedang();
    if (gantikan) {
        baru->sebelum = std::move(lama->sebelum);
        baru->cariSebelum = lama->cariSebelum;
        if (baru->cari && lama->angkaDari && lama->angkaDari->tiket) {
            baru->angkaDari = std::move(lama->angkaDari);
        } else if (baru->cari && lama->tiket && lama->berangka) {
            lama->tiket->keepFiguresOnly();
            baru->angkaDari = lama;
        }
        if (baru->cari)
            baru->angka = lama->angka;
        if (lama->angkaDari)
            batalkanTiket(lama->angkaDari->tiket);
        if (baru->angkaDari != lama)
            batalkanTiket(lama->tiket);
    }
    if (utuh) {
        batalkanTiket(baru->tiket);
        if (!baru->sedang())
            lepasSebelum(*baru);
        daftar_->setRows(std::move(baris));
        // The fill it replaced was waited for (a progress window, a row to
        // select): that wait ends here, the list being whole.
        if (gantikan && !baru->sedang())
            Q_EMIT selesai(true);
        return true;
    }
    // The list shown before stays aside until the new one is whole.
    if (!baru->sebelum) {
        baru->sebelum = std::make_unique<platform::ListRows>(daftar_->takeRows());
        baru->cariSebelum = perintah.cariTampak;
    }
    daftar_->setRows(std::move(baris));
    baru->berangka = static_cast<bool>(perintah.ringkas);
    if (baru->tiket)
        return true;
    baru->tiket = std::make_shared<platform::ListReader::Ticket>();
    // The whole read is asked for once the first rows are painted: waking
    // the reader's thread would hold them back. A fill or a close before
    // then cancels the ticket, and the read never starts.
    platform::afterPaint(
        [this, tiket = baru->tiket, isian = std::weak_ptr<Isian>(baru), perintah, bentuk, di = QPointer<QWidget>(layar)] {
            // Not cancelled: this fill, and so this object, still stand.
            if (const std::shared_ptr<Isian> masih = isian.lock(); masih && !tiket->cancelled())
                mintaBaca(masih, perintah, bentuk, di);
        });
    return true;
}

void IsiBertahap::mintaBaca(const std::shared_ptr<Isian>& isian, const Perintah& perintah,
                            const platform::ListReader::RowMaker& bentuk, QWidget* layar)
{
    // Sorted by the program, the rows come unsorted; the row numbers (the
    // first cell) follow the order.
    platform::ListReader::Arrange susun;
    if (perintah.urutSendiri)
        susun = [sel = selKunci_](platform::ListRows& rows) { rows.sortCaseBlind(sel, 0); };
    // Read in the order of the rows' rowid (their own, or none when the
    // program sorts them), a read a save stopped goes on from where it was.
    QString sql = pilihDari(perintah, perintah.syarat) + QStringLiteral(" ORDER BY ") + perintah.urut;
    QVariantList nilai = perintah.nilai;
    auto lanjut = platform::ListReader::Resume::FromStart;
    if (perintah.urutSendiri || perintah.urut == QLatin1String("rowid")) {
        sql = QStringLiteral("SELECT %1, rowid FROM %2 WHERE ").arg(perintah.kolom, perintah.tabel) +
              (perintah.syarat.isEmpty() ? QString() : QStringLiteral("(%1) AND ").arg(perintah.syarat)) +
              QStringLiteral("rowid > ? ORDER BY rowid");
        nilai << std::numeric_limits<qint64>::min();
        lanjut = platform::ListReader::Resume::AfterLastRowid;
    }
    platform::ListReader::start(
        isian->tiket, KoneksiDB, sql, nilai, lanjut, bentuk, platform::StripedList::lastRoomOf(jenisRuang(*isian)),
        [this, di = QPointer<QWidget>(layar), dari = std::weak_ptr<Isian>(isian)](platform::ListReader::Outcome& hasil) {
            datang(dari.lock(), hasil, di);
        },
        perintah.ringkas, std::move(susun));
}

void IsiBertahap::datang(const std::shared_ptr<Isian>& dari, platform::ListReader::Outcome& hasil, QWidget* layar)
{
    // A read whose fill is gone was cancelled with it and never answers;
    // what comes is of the fill under way or of the one it keeps figures of.
    if (!dari || !kini_)
        return;
    if (dari == kini_)
        penuh(hasil, layar);
    else if (dari == kini_->angkaDari)
        penuhAngka(hasil, layar);
}

void IsiBertahap::penuh(platform::ListReader::Outcome& hasil, QWidget* layar)
{
    kini_->tiket.reset();
    if (!hasil.rows) {
        gagal(hasil, layar);
        return;
    }
    if (kini_->berangka)
        kini_->angka = std::move(hasil.figures);
    daftar_->growInto(jenisRuang(*kini_), std::move(*hasil.rows), selKunci_);
    if (!kini_->sedang())
        tuntas();
}

void IsiBertahap::penuhAngka(platform::ListReader::Outcome& hasil, QWidget* layar)
{
    kini_->angkaDari.reset();
    // Rows read before the ticket said so are let go like any other.
    if (hasil.rows)
        platform::StripedList::releaseLater(std::move(*hasil.rows));
    if (hasil.error) {
        gagal(hasil, layar);
        return;
    }
    kini_->angka = std::move(hasil.figures);
    if (!kini_->sedang())
        tuntas();
}

void IsiBertahap::tuntas()
{
    lepasSebelum(*kini_);
    Q_EMIT selesai(true);
}

void IsiBertahap::gagal(const platform::ListReader::Outcome& hasil, QWidget* layar)
{
    std::unique_ptr<platform::ListRows> sebelum = std::move(kini_->sebelum);
    batalkan();
    kini_->angka.clear();
    // The list could not be read whole: the one shown before comes back.
    if (sebelum)
        daftar_->setRows(std::move(*sebelum));
    Q_EMIT selesai(false);
    tampilkanGalat(hasil.error ? PesanDatabase(kDataTidakDibaca, *hasil.error) : QString(), layar);
}

bool IsiBertahap::tunggu(QWidget* layar, const QString& judul)
{
    if (!sedangMengisi())
        return true;
    QEventLoop loop;
    bool berhasil = false;
    connect(this, &IsiBertahap::selesai, &loop, [&](bool ok) {
        berhasil = ok;
        loop.quit();
    });
    // A progress window after a moment, so a long wait does not look like
    // a program that hangs; nothing else is taken meanwhile.
    QProgressDialog kemajuan(QStringLiteral("Daftar sedang dibaca seluruhnya..."), QString(), 0, 0, layar);
    kemajuan.setObjectName(QStringLiteral("KemajuanIsi"));
    kemajuan.setWindowTitle(judul);
    kemajuan.setWindowModality(Qt::WindowModal);
    kemajuan.setMinimumDuration(0);
    kemajuan.reset();
    QTimer::singleShot(400, &kemajuan, [&kemajuan] { kemajuan.show(); });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return berhasil;
}
