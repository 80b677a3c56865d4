/*
 * Turns amounts into grouped text in whole rupiah, and adds decimals only when two compared
 * amounts would otherwise read the same.
 */
#include "transactions/pattern/Uang.h"

#include "core/Teks.h"
#include "core/Tanggal.h"

#include <QLocale>

#include <cmath>

QString Uang(const QString& teks)
{
    double nilai = std::round(Val(teks));
    // -0.4 rounds to -0.0, which equals 0 and is written "0"; infinity and NaN end as "0" too.
    if (nilai == 0 || !std::isfinite(nilai))
        nilai = 0;  // no "-0"
    // English (United States) grouping whatever the desktop's locale.
    return LokalProgram().toString(nilai, 'f', 0);
}

DuaUang UangBeda(double pertama, double kedua)
{
    DuaUang hasil{Uang(AngkaPolos(pertama)), Uang(AngkaPolos(kedua))};
    if (hasil.pertama != hasil.kedua || !std::isfinite(pertama) || !std::isfinite(kedua))
        return hasil;
    const QLocale& lokal = LokalProgram();
    const auto tulis = [&lokal](double nilai, int desimal) {
        // Rounded here so a tiny negative reads "0.0", not "-0.0".
        const double skala = std::pow(10.0, desimal);
        double bulat = std::round(nilai * skala) / skala;
        if (bulat == 0)
            bulat = 0;
        return lokal.toString(bulat, 'f', desimal);
    };
    // 1000.12 and 1000.14 both read "1,000.1" at one decimal, so the pair returned is "1,000.12"
    // and "1,000.14". Amounts still alike at four decimals fall through to the whole-rupiah pair.
    for (int desimal = 1; desimal <= 4; ++desimal) {
        DuaUang rinci{tulis(pertama, desimal), tulis(kedua, desimal)};
        if (rinci.pertama != rinci.kedua)
            return rinci;
    }
    return hasil;
}
