#pragma once
// Users' passwords are stored as a salted one-way hash, never in a form that
// can be turned back into the password: PBKDF2-HMAC-SHA256 with a random
// 16-byte salt per call, kept as one text in the `Password` column:
// "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>" (under 100 chars).

#include <QString>

// Every character may be in a password, the empty password too: it is hashed
// like any other, so a stored value is never empty.
QString EnkodePassword(const QString& plain);

// True when the typed password matches the stored hash (compared in constant
// time). A stored text that is not such a hash (empty, or written in another
// form) matches no password.
bool CocokPassword(const QString& plain, const QString& stored);

// The iteration count new hashes use.
int IterasiPassword();

// True for a hash made with fewer iterations than new hashes use: once its
// password has matched, it is stored again as EnkodePassword makes it.
bool PerluHashUlang(const QString& stored);
