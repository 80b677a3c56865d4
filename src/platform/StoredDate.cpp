/*
 * Turns dates and times into their stored text and back. The digit writers append to the caller's
 * string, so a longer text can be built in one buffer.
 */
#include "platform/StoredDate.h"

namespace platform {

const QString kStoredDateTimeForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString storedDateTimeText(const QDateTime& value) { return value.toString(kStoredDateTimeForm); }

QString storedDateTimeText(const QDate& value) { return storedDateTimeText(QDateTime(value, QTime(0, 0))); }

void appendTwoDigits(QString& to, int n)
{
    // 47 gives '4' and then '7'; above 99 the first character would no longer be a digit.
    to += QLatin1Char(char('0' + n / 10));
    to += QLatin1Char(char('0' + n % 10));
}

void appendStoredDay(QString& to, int year, int month, int day)
{
    if (year >= 0 && year <= 9999) {
        // Two halves of two digits: 2026 becomes 20 and 26, year 7 becomes 00 and 07.
        appendTwoDigits(to, year / 100);
        appendTwoDigits(to, year % 100);
    } else {
        to += QString::number(year).rightJustified(4, QLatin1Char('0'));
    }
    to += QLatin1Char('-');
    appendTwoDigits(to, month);
    to += QLatin1Char('-');
    appendTwoDigits(to, day);
}

QString storedDayText(const QDate& value)
{
    int year = 0, month = 0, day = 0;
    value.getDate(&year, &month, &day);
    if (!value.isValid() || year < 0 || year > 9999)
        return value.toString(Qt::ISODate);
    QString text;
    text.reserve(10);
    appendStoredDay(text, year, month, day);
    return text;
}

QDateTime readStoredQDateTime(const QString& text)
{
    // The stored form is tried first; ISO 8601 is the second attempt.
    const QDateTime waktu = QDateTime::fromString(text, kStoredDateTimeForm);
    return waktu.isValid() ? waktu : QDateTime::fromString(text, Qt::ISODate);
}

}  // namespace platform
