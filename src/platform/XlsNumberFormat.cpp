#include "platform/XlsNumberFormat.h"

#include "platform/Xls.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace platform {

char kindOfBuiltin(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return 'd';
    if (id == 46)  // [h]:mm:ss
        return 'e';
    if ((id >= 18 && id <= 21) || id == 45 || id == 47 || id == 32 || id == 33)
        return 't';
    if (id == 22)
        return 'b';
    return 0;
}

char kindOfCode(const QString& code)
{
    // Only the first section counts; quoted text, escaped characters and
    // bracketed colours or locales are no date parts ("[h]" is the hours
    // of a duration).
    bool date = false, time = false, month = false, elapsed = false;
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i].toLower();
        if (quoted) {
            quoted = c != QLatin1Char('"');
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            ++i;
        } else if (c == QLatin1Char(';')) {
            break;
        } else if (c == QLatin1Char('[')) {
            const qsizetype end = code.indexOf(QLatin1Char(']'), i);
            const QString inside = code.mid(i + 1, end < 0 ? -1 : end - i - 1).toLower();
            if (!inside.isEmpty() && inside.count(inside.at(0)) == inside.size()
                && QStringLiteral("hms").contains(inside.at(0)))
                elapsed = true;
            if (end < 0)
                break;
            i = end;
        } else if (c == QLatin1Char('y') || c == QLatin1Char('d')) {
            date = true;
        } else if (c == QLatin1Char('h') || c == QLatin1Char('s')) {
            time = true;
        } else if (c == QLatin1Char('m')) {
            month = true;
        } else if (code.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            time = true;
            i += 4;
        }
    }
    // "m" is a month beside days or years and with nothing else, minutes
    // beside hours or seconds.
    if (month && !time && !elapsed)
        date = true;
    if (date && (time || elapsed))
        return 'b';
    return date ? 'd' : elapsed ? 'e' : time ? 't' : 0;
}

namespace {

QString clockText(qint64 seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// A duration ("[h]:mm:ss") keeps its hours past a day, and a spreadsheet
// rounds it to the second and shows a negative one with its sign.
QString durationText(double serial)
{
    if (!std::isfinite(serial) || std::fabs(serial) >= 2958466)
        return plainDecimal(serial);
    const qint64 seconds = std::llround(std::fabs(serial) * 86400.0);
    return (serial < 0 && seconds > 0 ? QStringLiteral("-") : QString()) + clockText(seconds);
}

}  // namespace

QString serialText(double serial, char kind, bool date1904)
{
    if (kind == 'e')
        return durationText(serial);
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)  // past 9999-12-31
        return plainDecimal(serial);
    // To the millisecond first, so what a calculation leaves a hair under a
    // whole day (45000 as 44999.99999999999) is that day. Then the day, and
    // the time of day rounded to the second as a spreadsheet shows it
    // (12:00:00.6 is 12:00:01); except that a time rounding into the next
    // day stays 23:59:59 on its own.
    const qint64 ms = std::llround(serial * 86400000.0);
    qint64 days = ms / 86400000;
    const qint64 seconds = std::min<qint64>((ms % 86400000 + 500) / 1000, 86399);
    if (days >= 2958466)  // rounded up past 9999-12-31
        return plainDecimal(serial);
    // The 1900 system counts a 29 February 1900 that never was: the days
    // before it stand one later than their count from the epoch.
    if (!date1904 && days < 60)
        ++days;
    const QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const QString day = epoch.addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
    switch (kind) {
    case 'd':
        return day;
    case 't':
        return clockText(seconds);
    default:
        return day + QLatin1Char(' ') + clockText(seconds);
    }
}

}  // namespace platform
