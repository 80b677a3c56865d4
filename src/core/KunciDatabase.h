#pragma once
// The two database keys live in a settings file beside the program, made
// with the default values and owner-only permissions when it is missing. The
// same file holds the password of the database server, when the books are
// on one (PasswordServer). Nothing ever logs or shows them.

#include <QString>

// 1 or 2; any other number gives the empty text.
QString KataSandiDatabase(int nomor);
// The server password; empty when none is set (libpq's own password file
// may then hold it).
QString KataSandiServer();
// How long a statement on the database server may take before the program
// gives it up, in ms: "BatasWaktu" (seconds) under [Database] in the same
// file; 15 seconds when it is missing or not a number of seconds from 1 to
// 3600.
int BatasWaktuServer();
// Name of the settings file beside the program.
QString FileKunciDatabase();
