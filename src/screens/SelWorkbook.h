#pragma once
// A listed value into a workbook cell of its column's kind: the one rule
// every list's export follows.

#include <QString>

namespace platform {
class WorkbookStream;
}  // namespace platform

enum class JenisKolom;

// One value of a column into a workbook cell of the column's kind: an amount
// that reads as a number as a whole becomes a number, a date (stored
// "yyyy-MM-dd HH:mm:ss", or as a list shows it, "M/d/yyyy") a date cell,
// shown with its time of day when `denganJam` (as the journal's list shows
// it); anything else, and every value of a text column, stays text.
void TulisSel(platform::WorkbookStream& buku, int baris, int kolom, JenisKolom jenis, const QString& teks,
              bool denganJam = false);
