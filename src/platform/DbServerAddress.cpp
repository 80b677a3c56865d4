// The server engine's address and password helpers: a password is never
// part of an address the program keeps, nor of a message it shows.

#include "platform/DbServerInternal.h"

#include <QRegularExpression>

namespace db {

namespace server {

QString kalimatPertama(const QString& teks, const QString& sandi)
{
    // Trimming before the cut keeps a leading newline from yielding an empty first line.
    QString t = teks.trimmed().section(QLatin1Char('\n'), 0, 0).trimmed();
    // An empty search text matches at every position, so replacing it would put asterisks between
    // all the characters.
    if (!sandi.isEmpty())
        t.replace(sandi, QStringLiteral("***"));
    return t;
}

QString sandiDiAlamat(const QString& uri)
{
    const qsizetype awal = uri.indexOf(QStringLiteral("://"));
    const qsizetype at = uri.indexOf(QLatin1Char('@'), awal + 3);
    if (awal < 0 || at < 0)
        return {};
    const QString userinfo = uri.mid(awal + 3, at - awal - 3);
    // The first colon ends the user name, so "ani:a:b" answers "a:b"; without a colon the answer
    // is null.
    const qsizetype titikDua = userinfo.indexOf(QLatin1Char(':'));
    return titikDua < 0 ? QString() : userinfo.mid(titikDua + 1);
}

QString tanpaSandi(QString teks, const QStringList& sandi)
{
    for (const QString& s : sandi) {
        if (!s.isEmpty())
            teks.replace(s, QStringLiteral("***"));
    }
    return teks.trimmed();
}

}  // namespace server

bool uriHoldsPassword(const QString& uri)
{
    // An empty password, as in "ani:@host", counts as none here.
    if (!server::sandiDiAlamat(uri).isEmpty())
        return true;
    static const QRegularExpression parameter(QStringLiteral("[?&]password="), QRegularExpression::CaseInsensitiveOption);
    return parameter.match(uri).hasMatch();
}

QString uriWithoutPassword(const QString& uri)
{
    static const QRegularExpression userinfo(QStringLiteral("^([A-Za-z]+://[^:@/?]*):[^@/?]*@"));
    static const QRegularExpression parameter(QStringLiteral("([?&])password=[^&]*(&|$)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString hasil = uri;
    hasil.replace(userinfo, QStringLiteral("\\1@"));
    // Keeping the separator before the parameter and dropping the one after it joins the rest:
    // "?password=x&connect_timeout=5" becomes "?connect_timeout=5".
    hasil.replace(parameter, QStringLiteral("\\1"));
    // A password that came last leaves its separator behind: "?a=1&password=x" is "?a=1&" by now.
    if (hasil.endsWith(QLatin1Char('?')) || hasil.endsWith(QLatin1Char('&')))
        hasil.chop(1);
    return hasil;
}

}  // namespace db
