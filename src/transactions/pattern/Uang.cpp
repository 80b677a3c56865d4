#include "transactions/pattern/Uang.h"

#include "core/Teks.h"
#include "core/Tanggal.h"

#include <QLocale>

#include <cmath>

QString Uang(const QString& teks)
{
    double nilai = std::round(Val(teks));
    if (nilai == 0 || !std::isfinite(nilai))
        nilai = 0;  // no "-0"
    // English (United States) grouping whatever the desktop's locale.
    return LokalProgram().toString(nilai, 'f', 0);
}
