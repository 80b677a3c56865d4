#pragma once
// The two database keys live in a settings file beside the program, made
// with the default values and owner-only permissions when it is missing.
// Nothing ever logs or shows them.

#include <QString>

// 1 or 2; any other number gives the empty text.
QString KataSandiDatabase(int nomor);
// Name of the settings file beside the program.
QString FileKunciDatabase();
