#pragma once
// Rights fail closed: every right is granted only while the user table is
// empty or missing (so the first user can be created); otherwise a right is
// granted only when its column holds true in the logged-in user's row, found
// by the `Kode` the login matched.

#include <QString>

// True when the connection is open and `MasterUser` is missing or has no row.
bool TabelUserKosong();
// The right named by a `MasterUser` column, for the logged-in user.
bool PunyaHak(const QString& kolom);
