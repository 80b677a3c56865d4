#pragma once
// PBKDF2-HMAC-SHA256 by OpenSSL's libcrypto, which the process holds already
// through the database libraries: about 150 ms for the 600,000 iterations of
// a login on this machine's class of processor.

#include <QByteArray>

// The derived key of `panjang` bytes (RFC 8018 PBKDF2 with HMAC-SHA256);
// empty when no key can be derived (a length or count below 1).
QByteArray Pbkdf2Sha256(const QByteArray& sandi, const QByteArray& garam, int iterasi, int panjang);
