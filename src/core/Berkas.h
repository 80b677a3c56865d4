#pragma once
// Whole text files written and read within one call (UTF-8, CR LF line
// ends), and opening a file with the desktop's program for it.

#include <QString>

// Creates the file, or replaces an existing one whole, with the text followed
// by CR LF, as UTF-8: a write that fails leaves the old file as it was.
// Nothing is reported to the user; the answer says whether the whole text was
// written (callers may ignore it). A path whose folder does not exist leaves
// no file.
bool TulisFile(const QString& path, const QString& teks);

// An HTML page: the text as TulisFile writes it, after the UTF-8 byte-order
// mark, so that a browser reads it as UTF-8 also when it comes over the
// network or by mail, where nothing else says how it is encoded.
bool TulisHalaman(const QString& path, const QString& teks);

// Reads the file as its lines, each followed by CR LF: a line ends at CR LF or
// at a lone CR, a lone LF stays in its line's text, a last line without an end
// gains one, an empty file gives the empty text. Answers false and leaves
// *hasil as it was when the file cannot be read, so the caller keeps its value.
bool BacaFile(const QString& path, QString* hasil);

// The whole file as text, its line ends untouched. UTF-8 (a leading byte-order
// mark dropped); a file that is not valid UTF-8 is read byte for byte as
// Latin-1, so older files still read. Answers false when it cannot be read.
bool BacaIsiFile(const QString& path, QString* hasil);

// Opens the page with the desktop's program for it (the browser); when none
// opens it, a message says where the page is.
void BukaFile(const QString& path);
