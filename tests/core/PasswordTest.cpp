#include "core/Password.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

TEST(Password, RoundTripAndWrongPasswords)
{
    const QStringList sandi{
        QStringLiteral("rahasia"),
        QString(),
        QStringLiteral(" spasi di depan"),
        QStringLiteral("O'Brien \"kutip\" ; DROP TABLE MasterUser; --"),
        QStringLiteral("a$b$c"),
        QStringLiteral("pässwörd 日本 🙂"),
        QString(200, QLatin1Char('x')),
    };
    for (const QString& plain : sandi) {
        const QString stored = EnkodePassword(plain);
        SCOPED_TRACE(plain.toStdString());
        EXPECT_TRUE(stored.startsWith(QLatin1String("pbkdf2-sha256$")));
        EXPECT_LE(stored.size(), 250);  // fits Password Text(250)
        if (plain.size() >= 3) {
            EXPECT_FALSE(stored.contains(plain));
        }
        EXPECT_TRUE(CocokPassword(plain, stored));
        EXPECT_FALSE(CocokPassword(plain + QLatin1Char('x'), stored));
        EXPECT_FALSE(CocokPassword(plain.isEmpty() ? QStringLiteral(" ") : plain.left(plain.size() - 1), stored));
    }
}

TEST(Password, CaseMattersAndSaltMakesHashesDiffer)
{
    const QString a = EnkodePassword(QStringLiteral("Rahasia"));
    const QString b = EnkodePassword(QStringLiteral("Rahasia"));
    EXPECT_NE(a, b);
    EXPECT_NE(a.section(QLatin1Char('$'), 2, 2), b.section(QLatin1Char('$'), 2, 2));  // salts
    EXPECT_TRUE(CocokPassword(QStringLiteral("Rahasia"), a));
    EXPECT_TRUE(CocokPassword(QStringLiteral("Rahasia"), b));
    EXPECT_FALSE(CocokPassword(QStringLiteral("rahasia"), a));
    EXPECT_FALSE(CocokPassword(QStringLiteral("RAHASIA"), b));
}

TEST(Password, ComposedAndDecomposedAccentsMatch)
{
    const QString stored = EnkodePassword(QStringLiteral("caf\u00e9"));
    EXPECT_TRUE(CocokPassword(QStringLiteral("cafe\u0301"), stored));
}

TEST(Password, StoredTextThatIsNoHashMatchesNothing)
{
    const QString good = EnkodePassword(QStringLiteral("rahasia"));
    const QStringList parts = good.split(QLatin1Char('$'));
    QString flipped = parts[3];
    flipped[0] = flipped[0] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    const QStringList rusak{
        QString(),
        QStringLiteral("rahasia"),
        QStringLiteral("pbkdf2-sha256$25000$abc$def"),
        QStringList{parts[0], parts[1], parts[2], flipped}.join(QLatin1Char('$')),
        QStringList{parts[0], QStringLiteral("1000"), parts[2], parts[3]}.join(QLatin1Char('$')),
        QStringList{parts[0], QStringLiteral("0"), parts[2], parts[3]}.join(QLatin1Char('$')),
        QStringList{parts[0], QStringLiteral("999999999"), parts[2], parts[3]}.join(QLatin1Char('$')),
        QStringList{QStringLiteral("pbkdf2-sha1"), parts[1], parts[2], parts[3]}.join(QLatin1Char('$')),
        good + QStringLiteral("$"),
        good.chopped(4),
    };
    for (const QString& stored : rusak) {
        EXPECT_FALSE(CocokPassword(QStringLiteral("rahasia"), stored)) << qPrintable(stored);
        EXPECT_FALSE(CocokPassword(QString(), stored)) << qPrintable(stored);
    }
    EXPECT_TRUE(CocokPassword(QStringLiteral("rahasia"), good));
}

}  // namespace
