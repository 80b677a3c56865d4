#include "core/Password.h"

#include "core/Pbkdf2.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringList>

namespace {

// Current guidance for PBKDF2-HMAC-SHA256: slow for a guesser, a fraction
// of a second at the login.
constexpr int kIterasi = 600000;
// Bounds on a stored count, so a damaged row cannot stall the login.
constexpr int kIterasiMin = 1000;
constexpr int kIterasiMax = 10000000;
constexpr int kPanjangSalt = 16;
constexpr int kPanjangHash = 32;
const QLatin1String kAwalan("pbkdf2-sha256");

QByteArray turunkan(const QString& plain, const QByteArray& salt, int iterasi)
{
    // One form per text, so a password typed with composed or decomposed
    // accents gives the same bytes.
    return Pbkdf2Sha256(plain.normalized(QString::NormalizationForm_C).toUtf8(), salt, iterasi, kPanjangHash);
}

}  // namespace

int IterasiPassword() { return kIterasi; }

QString EnkodePassword(const QString& plain)
{
    QByteArray salt(kPanjangSalt, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kPanjangSalt / 4);
    const QByteArray hash = turunkan(plain, salt, kIterasi);
    return kAwalan + QLatin1Char('$') + QString::number(kIterasi) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool PerluHashUlang(const QString& stored)
{
    const QStringList bagian = stored.split(QLatin1Char('$'));
    bool ok = false;
    const int iterasi = bagian.value(1).toInt(&ok);
    return bagian.size() == 4 && bagian[0] == kAwalan && ok && iterasi < kIterasi;
}

bool CocokPassword(const QString& plain, const QString& stored)
{
    const QStringList bagian = stored.split(QLatin1Char('$'));
    if (bagian.size() != 4 || bagian[0] != kAwalan)
        return false;
    bool ok = false;
    const int iterasi = bagian[1].toInt(&ok);
    if (!ok || iterasi < kIterasiMin || iterasi > kIterasiMax)
        return false;
    const auto saltBaca = QByteArray::fromBase64Encoding(bagian[2].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const auto hashBaca = QByteArray::fromBase64Encoding(bagian[3].toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!saltBaca || !hashBaca)
        return false;
    const QByteArray& salt = saltBaca.decoded;
    const QByteArray& hash = hashBaca.decoded;
    if (salt.isEmpty() || hash.size() != kPanjangHash)
        return false;
    const QByteArray hitung = turunkan(plain, salt, iterasi);
    if (hitung.size() != kPanjangHash)
        return false;
    // Every byte is compared, whatever the first difference.
    unsigned char beda = 0;
    for (int i = 0; i < kPanjangHash; ++i)
        beda |= static_cast<unsigned char>(hitung[i] ^ hash[i]);
    return beda == 0;
}
