#pragma once
// PBKDF2-HMAC-SHA256 fast enough for hundreds of thousands of iterations at a
// login: the HMAC's inner and outer key blocks are hashed once, so each
// iteration costs two SHA-256 block compressions, done with the processor's
// SHA instructions where it has them.

#include <QByteArray>

// The derived key of `panjang` bytes (RFC 8018 PBKDF2 with HMAC-SHA256).
QByteArray Pbkdf2Sha256(const QByteArray& sandi, const QByteArray& garam, int iterasi, int panjang);

// True when the processor's SHA instructions are used.
bool Sha256Instruksi();
// Tests compare both ways of compressing: false keeps to the plain C++ one.
void setSha256InstructionsForTesting(bool boleh);
