#include "core/Tanggal.h"

#include "platform/StoredDate.h"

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

// The digits t[from, from + n) as a number; -1 when any is no digit.
int angka(const char* t, int from, int n)
{
    int hasil = 0;
    for (int i = from; i < from + n; ++i) {
        const unsigned d = unsigned(static_cast<unsigned char>(t[i])) - unsigned('0');
        if (d > 9)
            return -1;
        hasil = hasil * 10 + int(d);
    }
    return hasil;
}

// Whether the day exists in the Gregorian calendar (there is no year 0).
bool hariAda(int tahun, int bulan, int hari)
{
    if (tahun < 1 || bulan < 1 || bulan > 12 || hari < 1)
        return false;
    if (bulan == 2)
        return hari <= ((tahun % 4 == 0 && (tahun % 100 != 0 || tahun % 400 == 0)) ? 29 : 28);
    return hari <= ((bulan == 4 || bulan == 6 || bulan == 9 || bulan == 11) ? 30 : 31);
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
    // A list shows one per row. Read by hand, in plain integers: the
    // general reader's structure, zeroed and copied with vector
    // instructions, made each call cost ten times as much right after the
    // list's own wide copies of the row's texts.
    // The program's own stored form only ("T" is not it); anything else,
    // an impossible date too, shows as it is stored.
    const qsizetype n = t.size();
    if (n != 10 && n != 19)
        return t;
    const char* s = t.data();
    if (s[4] != '-' || s[7] != '-')
        return t;
    const int tahun = angka(s, 0, 4), bulan = angka(s, 5, 2), hari = angka(s, 8, 2);
    int jam = 0, menit = 0, detik = 0;
    if (n == 19) {
        if (s[10] != ' ' || s[13] != ':' || s[16] != ':')
            return t;
        jam = angka(s, 11, 2);
        menit = angka(s, 14, 2);
        detik = angka(s, 17, 2);
        if (jam < 0 || jam > 23 || menit < 0 || menit > 59 || detik < 0 || detik > 59)
            return t;
    }
    if (!hariAda(tahun, bulan, hari))
        return t;
    char* p = tempat;
    char* const akhir = tempat + sizeof tempat;
    p = std::to_chars(p, akhir, bulan).ptr;
    *p++ = '/';
    p = std::to_chars(p, akhir, hari).ptr;
    *p++ = '/';
    for (int i = 0; i < 4; ++i)
        *p++ = s[i];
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
