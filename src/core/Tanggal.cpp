#include "core/Tanggal.h"

#include "platform/StoredDate.h"
#include "platform/Workbook.h"

#include <charconv>

namespace {

const char* const kNamaHari[] = {"Senin", "Selasa", "Rabu", "Kamis", "Jumat", "Sabtu", "Minggu"};

QString namaHari(const QDate& tanggal)
{
    const int hari = tanggal.dayOfWeek();  // 1 = Monday .. 7 = Sunday
    return hari >= 1 && hari <= 7 ? QString::fromLatin1(kNamaHari[hari - 1]) : QString();
}

QString teksTanggal(const QDate& tanggal)
{
    return QStringLiteral("%1-%2-%3")
        .arg(tanggal.day(), 2, 10, QLatin1Char('0'))
        .arg(tanggal.month(), 2, 10, QLatin1Char('0'))
        .arg(tanggal.year(), 4, 10, QLatin1Char('0'));
}

}  // namespace

const QLocale& LokalProgram()
{
    static const QLocale inggris(QLocale::English, QLocale::UnitedStates);
    return inggris;
}

QString HariTanggalJam(const QDateTime& waktu)
{
    if (!waktu.isValid())
        return QString();
    const QTime jam = waktu.time();
    return namaHari(waktu.date()) + QStringLiteral(", ") + teksTanggal(waktu.date()) +
           QStringLiteral(" %1:%2").arg(jam.hour(), 2, 10, QLatin1Char('0')).arg(jam.minute(), 2, 10, QLatin1Char('0'));
}

QString HariTanggal(const QDateTime& waktu)
{
    if (!waktu.isValid())
        return QString();
    return namaHari(waktu.date()) + QStringLiteral(",  ") + teksTanggal(waktu.date());
}

QByteArrayView TanggalDaftarUtf8(QByteArrayView t, char (&tempat)[24], bool denganJam)
{
    // The program's own stored form only ("T" is not it); anything else,
    // an impossible date too, shows as it is stored.
    platform::WorkbookDateTime w;
    if (!platform::readStoredDateTime(t, &w, false))
        return t;
    const int m = w.month, d = w.day, jam = w.hour, menit = w.minute, detik = w.second;
    char* p = tempat;
    char* const akhir = tempat + sizeof tempat;
    p = std::to_chars(p, akhir, m).ptr;
    *p++ = '/';
    p = std::to_chars(p, akhir, d).ptr;
    *p++ = '/';
    for (int i = 0; i < 4; ++i)
        *p++ = t[i];
    if (denganJam && (jam != 0 || menit != 0 || detik != 0)) {
        // " h:mm:ss AM": at most 12 more bytes.
        *p++ = ' ';
        p = std::to_chars(p, akhir, jam % 12 == 0 ? 12 : jam % 12).ptr;
        for (const int dua : {menit, detik}) {
            *p++ = ':';
            *p++ = char('0' + dua / 10);
            *p++ = char('0' + dua % 10);
        }
        *p++ = ' ';
        *p++ = jam < 12 ? 'A' : 'P';
        *p++ = 'M';
    }
    return QByteArrayView(tempat, p - tempat);
}

QString TanggalDaftar(const QString& tersimpan, bool denganJam)
{
    char tempat[24];
    const QByteArray teks = tersimpan.toUtf8();
    const QByteArrayView hasil = TanggalDaftarUtf8(teks, tempat, denganJam);
    return hasil.data() == teks.constData() ? tersimpan : QString::fromLatin1(hasil);
}

QString TanggalPendek(const QDate& tanggal)
{
    return tanggal.isValid() ? TanggalDaftar(platform::storedDateTimeText(tanggal)) : QString();
}

QString TanggalPendek(const QDateTime& waktu)
{
    // The lists' own way, so a date reads the same on screen and on paper.
    return waktu.isValid() ? TanggalDaftar(platform::storedDateTimeText(waktu), true) : QString();
}
