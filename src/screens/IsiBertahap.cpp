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

IsiBertahap::~IsiBertahap()
{
    batalkan();
    // A closed list leaves no pages of its reads behind.
    if (dibacaDiBelakang_)
        platform::ListReader::giveBackMemory();
}

void IsiBertahap::batalkan()
{
    if (tiket_)
        tiket_->cancel();
    tiket_.reset();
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

bool IsiBertahap::bacaAwal(const Perintah& perintah, const platform::ListReader::RowMaker& bentuk, int awal,
                           platform::ListRows& baris)
{
    const auto sqlPertama = [&](const QString& pilih) {
        return pilih + QStringLiteral(" ORDER BY %1 LIMIT %2").arg(perintah.urutIndeks).arg(awal + 1);
    };
    const bool duaJalan = !perintah.pilihAwal.isEmpty() && perintah.pilihAwal != perintah.pilih;
    // Along the filters' own indexes every row they pass is found and sorted
    // before the first comes: that walk reads them all, and the list is
    // whole when it ends within its moment.
    const auto jalan = [&](bool lewatFilter) {
        if (!duaJalan)
            return sqlPertama(perintah.pilih);
        return lewatFilter ? perintah.pilih + QStringLiteral(" ORDER BY ") + perintah.urutIndeks
                           : sqlPertama(perintah.pilihAwal);
    };
    const auto baca = [&](const QString& sql, int ms, platform::ListRows& ke) {
        int nomor = 0;
        return KoneksiDB.forEachRawWithin(sql, perintah.nilai, ms,
                                          [&](const db::RawRow& r) { bentuk(++nomor, r, ke); });
    };
    bool lewatFilter = duaJalan && lewatFilter_.value(perintah.pilih, false);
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
        lewatFilter_.insert(perintah.pilih, lewatFilter);
    return semua && (baris.rowCount() <= awal || lewatFilter);
}

bool IsiBertahap::isi(const Perintah& perintah, const platform::ListReader::RowMaker& bentuk, QWidget* layar)
{
    const int awal = barisAwal();
    angka_.clear();
    sqlPenuh_ = perintah.pilih + QStringLiteral(" ORDER BY ") + perintah.urut;
    strSQL = sqlPenuh_;
    // The first rows are read into rows of their own, which take the old
    // ones' place only once the query ran to its end: a list that cannot be
    // read (a server gone, a file damaged) keeps what it showed instead of
    // looking like empty books.
    platform::ListRows baris;
    bool utuh = false;
    try {
        utuh = bacaAwal(perintah, bentuk, awal, baris);
    } catch (const db::Error& e) {
        tampilkanGalat(PesanDatabase(kDataTidakDibaca, e), layar);
        return false;
    }
    // A read still under way gives way to this one; the whole list shown
    // before it stays aside.
    if (tiket_)
        tiket_->cancel();
    tiket_.reset();
    if (utuh) {
        if (sebelum_)
            platform::StripedList::releaseLater(std::move(*sebelum_));
        sebelum_.reset();
        daftar_->setRows(std::move(baris));
        return true;
    }
    // Emptied, then filled: the view's reset straight from a million rows
    // to a few takes a millisecond, through none some tens of microseconds.
    if (!sebelum_)
        sebelum_ = std::make_unique<platform::ListRows>(daftar_->takeRows());
    daftar_->setRows(std::move(baris));
    QPointer<QWidget> di(layar);
    // Sorted by the program, the rows come unsorted; the row numbers (the
    // first cell) follow the order.
    platform::ListReader::Arrange susun;
    if (perintah.urutSendiri)
        susun = [sel = selKunci_](platform::ListRows& rows) { rows.sortCaseBlind(sel, 0); };
    dibacaDiBelakang_ = true;
    tiket_ = std::make_shared<platform::ListReader::Ticket>();
    // The whole read is asked for once the first rows are painted: waking
    // the reader's thread would hold them back. A fill or a close before
    // then cancels the ticket, and the read never starts.
    platform::afterPaint([tiket = tiket_, sql = perintah.urutSendiri ? perintah.pilih : sqlPenuh_,
                          nilai = perintah.nilai, bentuk, ruang = platform::StripedList::lastRoomOf(jenis_),
                          selesai = [this, di](platform::ListReader::Outcome& hasil) { penuh(hasil, di); },
                          ringkas = perintah.ringkas, susun = std::move(susun)]() mutable {
        platform::ListReader::start(std::move(tiket), KoneksiDB, sql, nilai, std::move(bentuk), ruang,
                                    std::move(selesai), std::move(ringkas), std::move(susun));
    });
    return true;
}

void IsiBertahap::penuh(platform::ListReader::Outcome& hasil, QWidget* layar)
{
    tiket_.reset();
    std::unique_ptr<platform::ListRows> sebelum = std::move(sebelum_);
    if (hasil.rows) {
        angka_ = std::move(hasil.figures);
        daftar_->growInto(jenis_, std::move(*hasil.rows), selKunci_);
        if (sebelum)
            platform::StripedList::releaseLater(std::move(*sebelum));
        Q_EMIT selesai(true);
        return;
    }
    // The whole list could not be read: the one shown before comes back.
    if (sebelum)
        daftar_->setRows(std::move(*sebelum));
    Q_EMIT selesai(false);
    tampilkanGalat(hasil.error ? PesanDatabase(kDataTidakDibaca, *hasil.error) : QString(), layar);
}

bool IsiBertahap::tunggu(QWidget* layar, const QString& judul)
{
    if (!tiket_)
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
