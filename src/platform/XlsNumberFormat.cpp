#include "platform/XlsNumberFormat.h"

#include "platform/Xls.h"

#include <QDate>

#include <cmath>

namespace platform {

char kindOfBuiltin(int id)
{
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) || (id >= 50 && id <= 58))
        return 'd';
    if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47) || id == 32 || id == 33)
        return 't';
    if (id == 22)
        return 'b';
    return 0;
}

char kindOfCode(const QString& code)
{
    // Only the first section counts; quoted text, escaped characters and
    // bracketed colours or locales are no date parts ("[h]" is a time).
    bool date = false, time = false, month = false;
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
                time = true;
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
    if (month && !time)
        date = true;
    if (date && time)
        return 'b';
    return date ? 'd' : time ? 't' : 0;
}

QString serialText(double serial, char kind, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)  // past 9999-12-31
        return plainDecimal(serial);
    qint64 seconds = std::llround(serial * 86400.0);
    qint64 days = seconds / 86400;
    seconds %= 86400;
    if (days >= 2958466)  // rounded up past 9999-12-31
        return plainDecimal(serial);
    // The 1900 system counts a 29 February 1900 that never was: the days
    // before it stand one later than their count from the epoch.
    if (!date1904 && days < 60)
        ++days;
    const QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    const QString day = epoch.addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
    const QString clock = QStringLiteral("%1:%2:%3")
                              .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                              .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                              .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    switch (kind) {
    case 'd':
        return day;
    case 't':
        return clock;
    default:
        return day + QLatin1Char(' ') + clock;
    }
}

}  // namespace platform
