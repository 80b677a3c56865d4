#include "platform/StoredDate.h"

namespace platform {

const QString kStoredDateTimeForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString storedDateTimeText(const QDateTime& value) { return value.toString(kStoredDateTimeForm); }

QString storedDateTimeText(const QDate& value) { return storedDateTimeText(QDateTime(value, QTime(0, 0))); }

QString storedDayText(const QDate& value)
{
    int tahun = 0, bulan = 0, hari = 0;
    value.getDate(&tahun, &bulan, &hari);
    if (!value.isValid() || tahun < 0 || tahun > 9999)
        return value.toString(Qt::ISODate);
    char teks[10];
    const auto duaAngka = [](char* ke, int n) {
        ke[0] = char('0' + n / 10);
        ke[1] = char('0' + n % 10);
    };
    duaAngka(teks, tahun / 100);
    duaAngka(teks + 2, tahun % 100);
    teks[4] = '-';
    duaAngka(teks + 5, bulan);
    teks[7] = '-';
    duaAngka(teks + 8, hari);
    return QString::fromLatin1(teks, 10);
}

QDateTime readStoredQDateTime(const QString& text)
{
    const QDateTime waktu = QDateTime::fromString(text, kStoredDateTimeForm);
    return waktu.isValid() ? waktu : QDateTime::fromString(text, Qt::ISODate);
}

}  // namespace platform
