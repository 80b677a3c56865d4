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
#include <limits>

namespace {

// How long the rows in sight may be looked for before the list waits for
// the whole read instead, so the window answers at once whatever the filter.
constexpr int kBatasBarisAwalMs = 50;

void tampilkanGalat(const QString& pesan, QWidget* layar)
{
    platform::showMessage(pesan, QString(), platform::MsgIcon::Warning, platform::MsgButtons::Ok,
                          platform::MsgAnswer::Ok, layar);
}

}  // namespace

IsiBertahap::IsiBertahap(platform::StripedList* daftar, QString jenis, int selKunci, QObject* induk)
    : QObject(induk), daftar_(daftar), jenis_(std::move(jenis)), selKunci_(selKunci)
{
}

IsiBertahap::~IsiBertahap() { batalkan(); }

void IsiBertahap::batalkan()
{
    for (std::shared_ptr<platform::ListReader::Ticket>* t : {&tiket_, &tiketAngka_}) {
        if (*t)
            (*t)->cancel();
        t->reset();
    }
    if (sebelum_)
        platform::StripedList::releaseLater(std::move(*sebelum_));
    sebelum_.reset();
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

bool IsiBertahap::bacaAwal(const Perintah& perintah, const platform::ListReader::RowMaker& bentuk, int awal,
                           platform::ListRows& baris)
{
    const QString pilih = pilihDari(perintah, perintah.syarat);
    const QString pilihAwal = perintah.syaratAwal.isEmpty() ? pilih : pilihDari(perintah, perintah.syaratAwal);
    const auto sqlPertama = [&](const QString& sql) {
        return sql + QStringLiteral(" ORDER BY %1 LIMIT %2").arg(perintah.urutIndeks).arg(awal + 1);
    };
    const bool duaJalan = pilihAwal != pilih;
    // Along the filters' own indexes every row they pass is found and sorted
    // before the first comes: that walk reads them all, and the list is
    // whole when it ends within its moment.
    const auto jalan = [&](bool lewatFilter) {
        if (!duaJalan)
            return sqlPertama(pilih);
        return lewatFilter ? pilih + QStringLiteral(" ORDER BY ") + perintah.urutIndeks : sqlPertama(pilihAwal);
    };
    const auto baca = [&](const QString& sql, int ms, platform::ListRows& ke) {
        int nomor = 0;
        return KoneksiDB.forEachRawWithin(sql, perintah.nilai, ms,
                                          [&](const db::RawRow& r) { bentuk(++nomor, r, ke); });
    };
    bool lewatFilter = duaJalan && lewatFilter_.value(pilih, false);
    sqlAwal_ = jalan(lewatFilter);
    bool semua = baca(sqlAwal_, duaJalan ? kBatasBarisAwalMs / 2 : kBatasBarisAwalMs, baris);
    if (duaJalan && !semua && baris.rowCount() <= awal) {
        platform::ListRows lain;
        const QString sqlLain = jalan(!lewatFilter);
        const bool lainSemua = baca(sqlLain, kBatasBarisAwalMs / 2, lain);
        if (lainSemua || lain.rowCount() > baris.rowCount()) {
            baris = std::move(lain);
            semua = lainSemua;
            sqlAwal_ = sqlLain;
            lewatFilter = !lewatFilter;
        }
    }
    if (duaJalan && semua)
        lewatFilter_.insert(pilih, lewatFilter);
    return semua && (baris.rowCount() <= awal || lewatFilter);
}

bool IsiBertahap::isi(const Perintah& perintah, const platform::ListReader::RowMaker& bentuk, QWidget* layar)
{
    const int awal = barisAwal();
    sqlPenuh_ = pilihDari(perintah, perintah.syarat) + QStringLiteral(" ORDER BY ") + perintah.urut;
    strSQL = sqlPenuh_;
    std::shared_ptr<platform::ListReader::Ticket> serentak;
    if (perintah.bacaSerentak) {
        serentak = std::make_shared<platform::ListReader::Ticket>();
        mintaBaca(serentak, perintah, bentuk, layar);
    }
    // The first rows are read into rows of their own, which take the old
    // ones' place only once the query ran to its end: a list that cannot be
    // read (a server gone, a file damaged) keeps what it showed instead of
    // looking like empty books.
    platform::ListRows baris;
    bool utuh = false;
    try {
        utuh = bacaAwal(perintah, bentuk, awal, baris);
    } catch (const db::Error& e) {
        if (serentak)
            serentak->cancel();
        tampilkanGalat(PesanDatabase(kDataTidakDibaca, e), layar);
        return false;
    }
    // A read still under way gives way to this one. A search leaves the
    // figures to the fill before it: a fill's read goes on for them alone,
    // and the rows shown before that fill stay aside until they come.
    if (perintah.tetapAngka && tiket_ && tiketBerangka_ && !tiketAngka_) {
        tiketAngka_ = std::move(tiket_);
        tiketAngka_->keepFiguresOnly();
    } else if (!perintah.tetapAngka && tiketAngka_) {
        tiketAngka_->cancel();
        tiketAngka_.reset();
    }
    if (tiket_)
        tiket_->cancel();
    tiket_.reset();
    if (!perintah.tetapAngka)
        angka_.clear();
    if (utuh) {
        if (serentak)
            serentak->cancel();
        if (!tiketAngka_) {
            if (sebelum_)
                platform::StripedList::releaseLater(std::move(*sebelum_));
            sebelum_.reset();
        }
        daftar_->setRows(std::move(baris));
        return true;
    }
    // Emptied, then filled: the view's reset straight from a million rows
    // to a few takes a millisecond, through none some tens of microseconds.
    if (!sebelum_)
        sebelum_ = std::make_unique<platform::ListRows>(daftar_->takeRows());
    daftar_->setRows(std::move(baris));
    tiketBerangka_ = static_cast<bool>(perintah.ringkas);
    if (serentak) {
        tiket_ = std::move(serentak);
        return true;
    }
    tiket_ = std::make_shared<platform::ListReader::Ticket>();
    // The whole read is asked for once the first rows are painted: waking
    // the reader's thread would hold them back. A fill or a close before
    // then cancels the ticket, and the read never starts.
    platform::afterPaint([this, tiket = tiket_, perintah, bentuk, di = QPointer<QWidget>(layar)] {
        // Not cancelled: this fill, and so this object, still stand.
        if (!tiket->cancelled())
            mintaBaca(tiket, perintah, bentuk, di);
    });
    return true;
}

void IsiBertahap::mintaBaca(const std::shared_ptr<platform::ListReader::Ticket>& tiket, const Perintah& perintah,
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
        tiket, KoneksiDB, sql, nilai, lanjut, bentuk, platform::StripedList::lastRoomOf(jenis_),
        [this, di = QPointer<QWidget>(layar), t = tiket.get()](platform::ListReader::Outcome& hasil) {
            if (t == tiketAngka_.get())
                penuhAngka(hasil, di);
            else
                penuh(hasil, di);
        },
        perintah.ringkas, std::move(susun));
}

void IsiBertahap::penuh(platform::ListReader::Outcome& hasil, QWidget* layar)
{
    tiket_.reset();
    if (!hasil.rows) {
        gagal(hasil, layar);
        return;
    }
    if (tiketBerangka_)
        angka_ = std::move(hasil.figures);
    daftar_->growInto(jenis_, std::move(*hasil.rows), selKunci_);
    if (!tiketAngka_)
        tuntas();
}

void IsiBertahap::penuhAngka(platform::ListReader::Outcome& hasil, QWidget* layar)
{
    tiketAngka_.reset();
    // Rows read before the ticket said so are let go like any other.
    if (hasil.rows)
        platform::StripedList::releaseLater(std::move(*hasil.rows));
    if (hasil.error) {
        gagal(hasil, layar);
        return;
    }
    angka_ = std::move(hasil.figures);
    if (!tiket_)
        tuntas();
}

void IsiBertahap::tuntas()
{
    if (sebelum_)
        platform::StripedList::releaseLater(std::move(*sebelum_));
    sebelum_.reset();
    Q_EMIT selesai(true);
}

void IsiBertahap::gagal(const platform::ListReader::Outcome& hasil, QWidget* layar)
{
    std::unique_ptr<platform::ListRows> sebelum = std::move(sebelum_);
    batalkan();
    angka_.clear();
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
