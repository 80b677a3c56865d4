/*
 * Checks how passwords become stored text, how they are compared again, and the key derivation
 * beneath. EnkodePassword yields four fields parted by '$': scheme name, iteration count, salt and
 * derived digest. CocokPassword holds a typed password against such a text, and PerluHashUlang
 * tells whether the text was made with too few iterations. Pbkdf2Sha256 is compared with fixed
 * results and with Qt, since a round trip alone would not show a mistake made the same way twice.
 */
#include "core/Password.h"
#include "core/Pbkdf2.h"

#include <QPasswordDigestor>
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
        // Of these samples the guard leaves out just the empty one, since QString::contains
        // answers true for an empty text.
        if (plain.size() >= 3) {
            EXPECT_FALSE(stored.contains(plain));
        }
        EXPECT_TRUE(CocokPassword(plain, stored));
        EXPECT_FALSE(CocokPassword(plain + QLatin1Char('x'), stored));
        // The empty password has nothing to drop, so a single space is tried instead. For the
        // emoji sample the cut halves a surrogate pair.
        EXPECT_FALSE(CocokPassword(plain.isEmpty() ? QStringLiteral(" ") : plain.left(plain.size() - 1), stored));
    }
}

TEST(Password, CaseMattersAndSaltMakesHashesDiffer)
{
    const QString a = EnkodePassword(QStringLiteral("Rahasia"));
    const QString b = EnkodePassword(QStringLiteral("Rahasia"));
    // Equal passwords give different texts, so stored hashes cannot be compared with each other; a
    // typed password has to go through CocokPassword.
    EXPECT_NE(a, b);
    EXPECT_NE(a.section(QLatin1Char('$'), 2, 2), b.section(QLatin1Char('$'), 2, 2));  // salts
    EXPECT_TRUE(CocokPassword(QStringLiteral("Rahasia"), a));
    EXPECT_TRUE(CocokPassword(QStringLiteral("Rahasia"), b));
    EXPECT_FALSE(CocokPassword(QStringLiteral("rahasia"), a));
    EXPECT_FALSE(CocokPassword(QStringLiteral("RAHASIA"), b));
}

TEST(Password, ComposedAndDecomposedAccentsMatch)
{
    // One spelling is U+00E9, the other an e followed by U+0301. Their bytes differ, so they match
    // only if both are brought to one form before hashing.
    const QString stored = EnkodePassword(QStringLiteral("caf\u00e9"));
    EXPECT_TRUE(CocokPassword(QStringLiteral("cafe\u0301"), stored));
}

TEST(Password, StoredTextThatIsNoHashMatchesNothing)
{
    const QString good = EnkodePassword(QStringLiteral("rahasia"));
    const QStringList parts = good.split(QLatin1Char('$'));
    QString flipped = parts[3];
    // The first base64 character carries the top six bits of the first byte, so changing it surely
    // changes the decoded digest.
    flipped[0] = flipped[0] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    // A changed count no longer belongs to the digest beside it. Running 999999999 iterations
    // would be over 1,600 times the work of 600,000.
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

// The published vectors, and what Qt's own PBKDF2 gives, across password
// and salt lengths around the hash's block size.
TEST(Pbkdf2, MatchesTheStandardVectorsAndQtsDerivation)
{
    struct Kasus {
        QByteArray sandi;
        QByteArray garam;
        int iterasi;
        int panjang;
        const char* hex;  // published result, or nullptr
    };
    // SHA-256 works in 64-byte blocks: HMAC uses a 64-byte password as it stands but hashes one of
    // 65 first. A 4-byte block number follows the salt, so 55 bytes become 59, too many to share a
    // block with the 9 bytes of padding. An output of 100 bytes needs four 32-byte digests, the
    // last cut to 4.
    const Kasus kasus[] = {
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e3"
         "0bd509112041d3a19783"},
        {"Password", "NaCl", 80000, 64,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56a1d425a1225833549adb841b51c9b3176a272bdebba1"
         "d078478f62b397f33c8d"},
        {"", "", 3, 32, nullptr},
        {QByteArray(64, 'k'), QByteArray(16, 's'), 5, 32, nullptr},
        {QByteArray(65, 'k'), QByteArray(55, 's'), 5, 32, nullptr},
        {QByteArray(200, 'p'), QByteArray(56, 's'), 7, 100, nullptr},
        {"rahasia", QByteArray(120, '\x01'), 1000, 20, nullptr},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(std::to_string(k.sandi.size()) + " " + std::to_string(k.iterasi));
        const QByteArray hasil = Pbkdf2Sha256(k.sandi, k.garam, k.iterasi, k.panjang);
        EXPECT_EQ(hasil, QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, k.sandi, k.garam, k.iterasi,
                                                            k.panjang));
        if (k.hex) {
            EXPECT_EQ(hasil.toHex(), QByteArray(k.hex));
        }
    }
    EXPECT_TRUE(Pbkdf2Sha256("rahasia", "garam", 0, 32).isEmpty());
    EXPECT_TRUE(Pbkdf2Sha256("rahasia", "garam", 1, 0).isEmpty());
}

TEST(Password, NewHashesUseSixHundredThousandIterationsAndOlderOnesStillVerify)
{
    EXPECT_GE(IterasiPassword(), 600000);
    const QString baru = EnkodePassword(QStringLiteral("rahasia"));
    EXPECT_EQ(baru.section(QLatin1Char('$'), 1, 1), QString::number(IterasiPassword()));
    EXPECT_FALSE(PerluHashUlang(baru));

    // A hash as an older build made it: 25,000 iterations.
    const QByteArray garam(16, '\x07');
    // Built with Qt and not with EnkodePassword, so it pins the stored layout and shows that the
    // count is taken from the text, 25,000 here.
    const QString lama =
        QStringLiteral("pbkdf2-sha256$25000$") + QString::fromLatin1(garam.toBase64()) + QLatin1Char('$') +
        QString::fromLatin1(
            QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "rahasia", garam, 25000, 32).toBase64());
    EXPECT_TRUE(CocokPassword(QStringLiteral("rahasia"), lama));
    EXPECT_FALSE(CocokPassword(QStringLiteral("Rahasia"), lama));
    EXPECT_TRUE(PerluHashUlang(lama));
    // A text that is no hash of this scheme asks for no rehash, even with a count as low as 1000.
    for (const QString& bukan : {QString(), QStringLiteral("rahasia"), QStringLiteral("pbkdf2-sha256$x$a$b"),
                                 QStringLiteral("pbkdf2-sha1$1000$a$b")})
        EXPECT_FALSE(PerluHashUlang(bukan)) << qPrintable(bukan);
}

}  // namespace
