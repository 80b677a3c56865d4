#pragma once
// The settings table's rows: heading and footer lines, counters, and the
// window title.

#include <QString>

// Fills HeaderNilai01..03 and 11..13 from the "Header" row; a missing row or
// value leaves its global as it was.
void BacaHeader();
// Moves a counter up or down by one and answers its new value as text; a
// counter that has no row yet starts at "1" either way. Inside a caller's
// transaction the step joins it; otherwise it is a transaction of its own.
QString NomorUrutPlus(const QString& kunci);
QString NomorUrutMin(const QString& kunci);
// The same step by `langkah` for a caller that must know when the database
// refused it: throws the database's db::Error instead of answering "1".
QString LangkahNomorUrut(const QString& kunci, int langkah);
// What a dialog says when the counter `kunci` could not be moved: the
// database's own words `galat` on the second line.
QString PesanNomorUrutGagal(const QString& kunci, const QString& galat);
// `Nilai01` of the row whose `Jenis` is "TitleBar"; empty when there is none.
QString BacaJudulTitleBar();
