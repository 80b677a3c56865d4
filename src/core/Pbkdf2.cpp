/*
 * Derives a key of the requested length with one OpenSSL call and answers an empty array on
 * failure, so a caller can tell by the size.
 */
#include "core/Pbkdf2.h"

#include <openssl/evp.h>

QByteArray Pbkdf2Sha256(const QByteArray& sandi, const QByteArray& garam, int iterasi, int panjang)
{
    if (iterasi < 1 || panjang < 1)
        return {};
    // Needs no initial content: on success OpenSSL fills all of it, otherwise it is dropped.
    QByteArray kunci(panjang, Qt::Uninitialized);
    const bool jadi =
        PKCS5_PBKDF2_HMAC(sandi.constData(), int(sandi.size()), reinterpret_cast<const unsigned char*>(garam.constData()),
                          int(garam.size()), iterasi, EVP_sha256(), panjang,
                          reinterpret_cast<unsigned char*>(kunci.data())) == 1;
    return jadi ? kunci : QByteArray();
}
