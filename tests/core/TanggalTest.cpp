#include "core/Tanggal.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace {

// What a list shows for a stored text, worked out with Qt's own calendar and
// clock: a real moment in the stored form as M/d/yyyy (the year as stored),
// its time of day after it as h:mm:ss AM/PM when asked and not midnight;
// anything else as it is stored.
QByteArray rujukan(const QByteArray& tersimpan, bool denganJam)
{
    static const QRegularExpression bentuk(
        QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})(?: ([0-9]{2}):([0-9]{2}):([0-9]{2}))?$"));
    const QRegularExpressionMatch m = bentuk.match(QString::fromLatin1(tersimpan));
    if (!m.hasMatch())
        return tersimpan;
    const QDate tanggal(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime jam = m.captured(4).isEmpty()
                          ? QTime(0, 0)
                          : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!tanggal.isValid() || !jam.isValid())
        return tersimpan;
    QString teks = QStringLiteral("%1/%2/%3").arg(tanggal.month()).arg(tanggal.day()).arg(m.captured(1));
    if (denganJam && jam != QTime(0, 0))
        teks += QLatin1Char(' ') + LokalProgram().toString(jam, QStringLiteral("h:mm:ss AP"));
    return teks.toLatin1();
}

// Every stored text below against the reference, in both forms; a text that
// is no date comes back as the same bytes, not a copy.
void bandingkan(const std::vector<QByteArray>& semua)
{
    char tempat[24];
    for (const QByteArray& t : semua) {
        for (const bool denganJam : {false, true}) {
            const QByteArrayView hasil = TanggalDaftarUtf8(t, tempat, denganJam);
            const QByteArray harap = rujukan(t, denganJam);
            EXPECT_EQ(hasil.toByteArray(), harap) << t.constData() << (denganJam ? " with time" : "");
            if (harap == t)
                EXPECT_EQ(hasil.data(), t.constData()) << t.constData();
            else
                EXPECT_EQ(hasil.data(), static_cast<const char*>(tempat)) << t.constData();
        }
    }
}

}  // namespace

// Every month and day around the calendar's edges, in leap years and not,
// with year 0 (which the calendar lacks) and the last four-digit year.
TEST(TanggalDaftarTest, EveryDayOfTheEdgeYearsAsTheCalendarHasIt)
{
    std::vector<QByteArray> semua;
    for (const int tahun : {0, 1, 4, 99, 100, 400, 1900, 1999, 2000, 2023, 2024, 2100, 2400, 9999}) {
        for (int bulan = 0; bulan <= 13; ++bulan) {
            for (int hari = 0; hari <= 32; ++hari) {
                const QByteArray d = QStringLiteral("%1-%2-%3")
                                         .arg(tahun, 4, 10, QLatin1Char('0'))
                                         .arg(bulan, 2, 10, QLatin1Char('0'))
                                         .arg(hari, 2, 10, QLatin1Char('0'))
                                         .toLatin1();
                semua.push_back(d);
                semua.push_back(d + " 00:00:00");
                semua.push_back(d + " 13:05:09");
            }
        }
    }
    bandingkan(semua);
}

// Every time of day's edges: each hour, the last minute and second and the
// ones past them.
TEST(TanggalDaftarTest, TimesOfDayAndTheirEdges)
{
    std::vector<QByteArray> semua;
    for (int jam = 0; jam <= 25; ++jam) {
        for (const int menit : {0, 1, 9, 10, 59, 60, 99}) {
            for (const int detik : {0, 1, 59, 60}) {
                semua.push_back(QStringLiteral("2024-02-29 %1:%2:%3")
                                    .arg(jam, 2, 10, QLatin1Char('0'))
                                    .arg(menit, 2, 10, QLatin1Char('0'))
                                    .arg(detik, 2, 10, QLatin1Char('0'))
                                    .toLatin1());
            }
        }
    }
    bandingkan(semua);
}

// Texts that are not the stored form: each character of a stored moment
// replaced in turn by a character that does not belong there (a letter, a
// sign, another separator, a byte of a UTF-8 character), the moment cut
// short or run long, and other words.
TEST(TanggalDaftarTest, WhatIsNotTheStoredFormShowsAsStored)
{
    const QByteArray utuh = "2021-12-31 13:05:09";
    std::vector<QByteArray> semua{"",
                                  "kemarin",
                                  "2021-12-31T13:05:09",
                                  "2021-12-31 13:05:09.5",
                                  "2021-12-31 13:05",
                                  "2021-12-3",
                                  "2021-12-311",
                                  "+021-12-31",
                                  "2021/12/31",
                                  " 2021-12-31",
                                  "2021-12-31 ",
                                  "20211231",
                                  "2021-1-31 13:05:09"};
    for (qsizetype i = 0; i < utuh.size(); ++i) {
        for (const char lain : {'a', '-', ':', ' ', '/', '+', 'T', '0', '\xc3'}) {
            QByteArray t = utuh;
            t[i] = lain;
            semua.push_back(t);
            semua.push_back(t.left(10));
        }
    }
    for (qsizetype n = 0; n <= utuh.size() + 2; ++n)
        semua.push_back((utuh + "00").left(n));
    bandingkan(semua);
}
