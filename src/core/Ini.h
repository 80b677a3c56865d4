#pragma once
// One-value settings files: the "ini" folder beside the program (one file per
// key) and database.ini share one reading rule.

#include <QString>

// The value of a settings file's content: the content is read as fields (a
// field ends at a comma, a line end or the end; blanks in front are skipped; a
// field that begins with a double quote runs to the closing double quote, the
// quotes dropped, keeping whatever stands between them, commas, blanks and
// line ends too, with two quotes in a row standing for one; a blank line is
// one empty field). The value is the last field, an unquoted one with outer
// blanks removed, so an unquoted value holding commas reads back as the part
// after its last comma.
QString BacaFieldTerakhir(const QString& isi);

// The form in which a value reads back whole by the rule above: as it is
// when nothing in it needs quotes, else in double quotes with each quote
// inside doubled.
QString TulisFieldTerakhir(const QString& nilai);

// The value of the settings file at the path by the rule above; the empty text
// when the file cannot be read.
QString BacaFileNilai(const QString& path);

// Writes the value followed by CR LF into ini/<key> beside the program,
// creating the folder when missing. A key that is not a plain file name
// (empty, holding "/", "\" or "..") writes nothing. Failures pass silently.
void SimpanIni(const QString& key, const QString& nilai);

// The value of ini/<key>; the empty text when there is none or the key is not
// a plain file name.
QString BacaIni(const QString& key);
