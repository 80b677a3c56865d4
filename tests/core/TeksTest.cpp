/*
 * Checks how dates and amounts become text and how text becomes amounts, mostly through tables
 * that pair an input with its exact expected result. The readers run from lenient to strict: Val
 * and ValUtf8 take the number at the front of a text, AngkaValid wants the whole text to be a
 * plain decimal, and PeriksaJumlah adds limits on size and digits so that AngkaPolos can write the
 * number and read it back unchanged. Output parameters start at -42, so a test can see whether a
 * refused text left them alone. The default locale is the one state that outlives a statement
 * here; LocaleAsing sets it for one test and puts it back.
 */
#include "core/Teks.h"
#include "core/Tanggal.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstring>

#include <bit>
#include <cmath>
#include <limits>

namespace {

// Restores the default locale, so a test run under a foreign locale leaves
// nothing behind.
class LocaleAsing {
public:
    // The member initializer runs before the body, so lama_ holds the default from before
    // setDefault. A default-constructed QLocale is a copy of the current default, so saving it
    // after the call would keep the foreign one.
    explicit LocaleAsing(const QLocale& locale) : lama_(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleAsing() { QLocale::setDefault(lama_); }

private:
    QLocale lama_;
};

TEST(TeksTanggal, DayNamesAndFormats)
{
    // Under a German default, day names taken from the default locale would come out as "Montag".
    // The expected Indonesian names must therefore not depend on it.
    LocaleAsing jerman(QLocale(QLocale::German, QLocale::Germany));
    struct Kasus {
        QDateTime waktu;
        const char* denganJam;
        const char* tanpaJam;
    };
    // 22 to 28 February 2021 runs from Monday to Sunday, so each day name appears once, and 2009
    // adds another year. Seconds are cut, not rounded: 23:59:59 shows as 23:59. The form without a
    // time has two blanks after the comma, the form with a time has one, and both are compared
    // exactly.
    const Kasus kasus[] = {
        {QDateTime(QDate(2021, 2, 22), QTime(9, 5)), "Senin, 22-02-2021 09:05", "Senin,  22-02-2021"},
        {QDateTime(QDate(2021, 2, 23), QTime(10, 36)), "Selasa, 23-02-2021 10:36", "Selasa,  23-02-2021"},
        {QDateTime(QDate(2021, 2, 24), QTime(23, 59, 59)), "Rabu, 24-02-2021 23:59", "Rabu,  24-02-2021"},
        {QDateTime(QDate(2021, 2, 25), QTime(12, 0)), "Kamis, 25-02-2021 12:00", "Kamis,  25-02-2021"},
        {QDateTime(QDate(2021, 2, 26), QTime(13, 7)), "Jumat, 26-02-2021 13:07", "Jumat,  26-02-2021"},
        {QDateTime(QDate(2021, 2, 27), QTime(1, 2)), "Sabtu, 27-02-2021 01:02", "Sabtu,  27-02-2021"},
        {QDateTime(QDate(2021, 2, 28), QTime(0, 5)), "Minggu, 28-02-2021 00:05", "Minggu,  28-02-2021"},
        {QDateTime(QDate(2009, 12, 31), QTime(18, 30)), "Kamis, 31-12-2009 18:30", "Kamis,  31-12-2009"},
    };
    for (const Kasus& k : kasus) {
        EXPECT_EQ(HariTanggalJam(k.waktu), QString::fromUtf8(k.denganJam));
        EXPECT_EQ(HariTanggal(k.waktu), QString::fromUtf8(k.tanpaJam));
    }
    // An invalid moment gives empty text, with no day name or separators left standing.
    EXPECT_EQ(HariTanggalJam(QDateTime()), QString());
}

TEST(TeksTerbilang, WordsOfWholeAmounts)
{
    struct Kasus {
        double jumlah;
        const char* kata;
    };
    // One has its own form in hundreds and thousands: 111 is "Seratus Sebelas" and 1000 is
    // "Seribu", but a million is "Satu Juta". Rounding comes before the split into groups, so
    // 999.5 becomes 1000 and reads "Seribu". The upper limit applies to the rounded amount:
    // 999999999999999.4 rounds down and still has words, while 1000000000000000 has none. Zero,
    // negative amounts, NaN and infinity give empty text.
    const Kasus kasus[] = {
        {0, ""},
        {1, "Satu"},
        {10, "Sepuluh"},
        {11, "Sebelas"},
        {12, "Dua Belas"},
        {19, "Sembilan Belas"},
        {20, "Dua Puluh"},
        {25, "Dua Puluh Lima"},
        {100, "Seratus"},
        {111, "Seratus Sebelas"},
        {115, "Seratus Lima Belas"},
        {210, "Dua Ratus Sepuluh"},
        {1000, "Seribu"},
        {1500, "Seribu Lima Ratus"},
        {11000, "Sebelas Ribu"},
        {100000, "Seratus Ribu"},
        {1000000, "Satu Juta"},
        {1001000, "Satu Juta Seribu"},
        {2500000, "Dua Juta Lima Ratus Ribu"},
        {1000000000, "Satu Milyar"},
        {2147483647.0, "Dua Milyar Seratus Empat Puluh Tujuh Juta Empat Ratus Delapan Puluh Tiga Ribu Enam Ratus "
                       "Empat Puluh Tujuh"},
        // Past the old 32-bit limit the words go on.
        {2147483648.0, "Dua Milyar Seratus Empat Puluh Tujuh Juta Empat Ratus Delapan Puluh Tiga Ribu Enam Ratus "
                       "Empat Puluh Delapan"},
        {999999999999.0, "Sembilan Ratus Sembilan Puluh Sembilan Milyar Sembilan Ratus Sembilan Puluh Sembilan Juta "
                         "Sembilan Ratus Sembilan Puluh Sembilan Ribu Sembilan Ratus Sembilan Puluh Sembilan"},
        {1000000000000.0, "Satu Triliun"},
        {1001001001001.0, "Satu Triliun Satu Milyar Satu Juta Seribu Satu"},
        {11000000000000.0, "Sebelas Triliun"},
        {999999999999999.0,
         "Sembilan Ratus Sembilan Puluh Sembilan Triliun Sembilan Ratus Sembilan Puluh Sembilan Milyar Sembilan "
         "Ratus Sembilan Puluh Sembilan Juta Sembilan Ratus Sembilan Puluh Sembilan Ribu Sembilan Ratus Sembilan "
         "Puluh Sembilan"},
        {1000000000000000.0, ""},
        {1e300, ""},
        // Fractions are rounded to whole rupiah once, halves up.
        {0.4, ""},
        {0.5, "Satu"},
        {19.5, "Dua Puluh"},
        {999.5, "Seribu"},
        {1500.4999, "Seribu Lima Ratus"},
        {1999.5, "Dua Ribu"},
        {999999999999999.4, "Sembilan Ratus Sembilan Puluh Sembilan Triliun Sembilan Ratus Sembilan Puluh Sembilan "
                            "Milyar Sembilan Ratus Sembilan Puluh Sembilan Juta Sembilan Ratus Sembilan Puluh "
                            "Sembilan Ribu Sembilan Ratus Sembilan Puluh Sembilan"},
        // Negative amounts and NaN have no words.
        {-1, ""},
        {-0.4, ""},
        {-2500000, ""},
        {std::numeric_limits<double>::quiet_NaN(), ""},
        {std::numeric_limits<double>::infinity(), ""},
    };
    for (const Kasus& k : kasus)
        EXPECT_EQ(Terbilang(k.jumlah), QString::fromLatin1(k.kata)) << "amount " << qPrintable(QString::number(k.jumlah, 'f', 4));
}

TEST(TeksTerbilang, NoDoubleOrOuterBlanksAcrossRange)
{
    // 997 shares no factor with 1000, so the 3010 amounts visited pass through every possible
    // ending of three digits while the thousands and millions change too.
    for (qint64 n = 0; n <= 3000000; n += 997) {
        const QString kata = Terbilang(double(n));
        // A group or digit that is zero must add neither a word nor its blank; two blanks in a row
        // would show that an empty part had been joined in.
        EXPECT_FALSE(kata.contains(QLatin1String("  "))) << n;
        EXPECT_EQ(kata, kata.trimmed()) << n;
        // Checks both directions: zero has no words, and each other amount visited has some.
        EXPECT_EQ(kata.isEmpty(), n == 0) << n;
    }
}

TEST(TeksAngkaStruk, PadsAndKeepsEveryDigit)
{
    struct Kasus {
        // A QVariant lets one table hold numbers and texts. Texts follow the lenient reading:
        // blanks inside are skipped, so "1 500 000" is the full amount, but a comma ends the
        // number, so "1,500,000" gives 1. Text with no number at its front gives 0.
        QVariant nilai;
        const char* teks;
    };
    const Kasus kasus[] = {
        {1500000, " 1.500.000"},
        {QStringLiteral("1500000"), " 1.500.000"},
        {0, "         0"},
        {QStringLiteral("abc"), "         0"},
        {QStringLiteral("Rp 100"), "         0"},
        {QString(), "         0"},
        {999, "       999"},
        {1000, "     1.000"},
        {10000000, "10.000.000"},
        {100000000, "100.000.000"},
        {1234567890.0, "1.234.567.890"},
        {QStringLiteral("1234567890"), "1.234.567.890"},
        {999999999999999.0, "999.999.999.999.999"},
        {-1500000, "-1.500.000"},
        {-250, "      -250"},
        {-0.4, "         0"},
        {1234.5, "     1.235"},
        {1234.4, "     1.234"},
        {QStringLiteral("1 500 000"), " 1.500.000"},
        {QStringLiteral("1,500,000"), "         1"},
        {qlonglong(5000000000LL), "5.000.000.000"},
    };
    for (const Kasus& k : kasus)
        EXPECT_EQ(AngkaStruk(k.nilai), QString::fromLatin1(k.teks)) << qPrintable(k.nilai.toString());
}

TEST(TeksVal, LenientParse)
{
    // In German the comma is the decimal sign and the dot separates thousands. Parsing by the
    // default locale would read "1.5" and "1,500" differently from the values below.
    LocaleAsing jerman(QLocale(QLocale::German, QLocale::Germany));
    struct Kasus {
        const char* teks;
        double nilai;
    };
    // Blanks, tabs and line feeds are skipped even between digits, but a carriage return ends the
    // number: "12\r\n34" is 12. A second dot ends it too, so "1.500.000" is 1.5. E and D both
    // start an exponent, which is dropped when no digits follow, as in "1e+". "&H1F" is 1*16 + 15
    // = 31 and "&O17" is 1*8 + 7 = 15, while "&o18" stops before the 8 and gives 1. A number too
    // large for a double, "1e400", gives 0.
    const Kasus kasus[] = {
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"Rp 100", 0},
        {"1500000", 1500000},
        {" 1 2 3", 123},
        {"\t1\n2 3", 123},
        {"1,500", 1},
        {"1.500.000", 1.5},
        {"1.5", 1.5},
        {".5", 0.5},
        {"-12.5", -12.5},
        {"  -  12", -12},
        {"+7", 7},
        {"12abc", 12},
        {"12\r\n34", 12},
        {"1e3", 1000},
        {"1E3", 1000},
        {"1D3", 1000},
        {"1d-2", 0.01},
        {"2.5e+1", 25},
        {"1 e 3", 1000},
        {"1e", 1},
        {"1e+", 1},
        {"1ex", 1},
        {"&H1F", 31},
        {"&h1f", 31},
        {"&HFF zz", 255},
        {"&O17", 15},
        {"&o18", 1},
        {"&H", 0},
        {"&X12", 0},
        {"-", 0},
        {".", 0},
        {"-.", 0},
        {"1e400", 0},
        {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const Kasus& k : kasus) {
        // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place, which suits
        // values written as decimals here. The next test compares the two readers with each other
        // exactly.
        EXPECT_DOUBLE_EQ(Val(QString::fromLatin1(k.teks)), k.nilai) << k.teks;
        EXPECT_DOUBLE_EQ(ValUtf8(QByteArrayView(k.teks)), k.nilai) << k.teks;
    }
}

// The texts include 9007199254740993, which is 2^53 + 1 and has no exact double, so both readers
// must round it the same way. In the text that starts with a two-byte character, the literal is
// split before "12" because a hex escape would otherwise take those digits as its own.
TEST(TeksVal, BytesReadExactlyAsText)
{
    // Plain decimals take a shorter way over bytes; each must give the very
    // same double as the text parse, rounding included.
    const char* const teks[] = {"0", "-0", "1250000", "-50000", "1250000.5", "0.1", "0.30000000000000004",
                                "2000.5", "9007199254740993", "123456789012345678901234567890",
                                "1234567890123456789012345678901234567890", "00012", "1.", "1.5.5", "-",
                                "12\xc3\xa9", "\xc3\xa9" "12", "1 000", "+5", "1e5", "99999999999999.99"};
    for (const char* t : teks) {
        // Decoding as UTF-8 makes the two bytes \xc3\xa9 a single character on this path, while
        // ValUtf8 meets them as separate bytes. Both must stop or start at the same place.
        const double lewatTeks = Val(QString::fromUtf8(t));
        const double lewatByte = ValUtf8(QByteArrayView(t));
        // The bytes are compared because == treats 0 and -0 as equal, and "-0" is one of the
        // texts.
        EXPECT_EQ(std::memcmp(&lewatTeks, &lewatByte, sizeof(double)), 0) << t << ": " << lewatTeks << " vs " << lewatByte;
    }
}

TEST(TeksAngkaValid, WholeTextMustBeANumber)
{
    struct Kasus {
        const char* teks;
        bool valid;
        double nilai;
    };
    // Blanks and tabs around the number are allowed, but a trailing carriage return is not. At
    // least one digit must stand on each side of a dot, so "12." and ".5" are refused although Val
    // reads ".5" as 0.5.
    const Kasus kasus[] = {
        {"1500000", true, 1500000},
        {"1500000.50", true, 1500000.5},
        {"  1500000  ", true, 1500000},
        {"-50000", true, -50000},
        {"\t12\t", true, 12},
        {"0", true, 0},
        {"007", true, 7},
        // Only plain decimals: what the lenient parse also reads is refused.
        {"1 500 000", false, 0},
        {"1e3", false, 0},
        {"1d3", false, 0},
        {"&H1F", false, 0},
        {"&H10", false, 0},
        {"+12", false, 0},
        {"- 12", false, 0},
        {"12.", false, 0},
        {".5", false, 0},
        {"1.2.3", false, 0},
        {"\xd9\xa1\xd9\xa2", false, 0},  // Arabic-Indic digits
        {"1.500.000", false, 0},
        {"1,500", false, 0},
        {"abc", false, 0},
        {"", false, 0},
        {"   ", false, 0},
        {"12abc", false, 0},
        {"Rp 100", false, 0},
        {"100 Rp", false, 0},
        {"1e", false, 0},
        {"-", false, 0},
        {".", false, 0},
        {"1500000\r", false, 0},
        {"1e400", false, 0},
    };
    for (const Kasus& k : kasus) {
        // No accepted row reads as -42, so finding that value afterwards means nothing was
        // written.
        double nilai = -42;
        EXPECT_EQ(AngkaValid(QString::fromUtf8(k.teks), &nilai), k.valid) << k.teks;
        if (k.valid) {
            EXPECT_DOUBLE_EQ(nilai, k.nilai) << k.teks;
        } else {
            EXPECT_EQ(nilai, -42) << "refused text must leave the number alone: " << k.teks;
        }
    }
    // The output pointer may be left out when only the verdict is wanted.
    EXPECT_TRUE(AngkaValid(QStringLiteral("12")));
}

TEST(TeksPeriksaJumlah, RefusesWhatIsNoAmountOrTooLargeAndGivesTheStoredNumber)
{
    struct Kasus {
        const char* teks;
        const char* pesan;  // empty: accepted; else the message, or its kind
        double nilai;
        // Rows that name no source count as typed text, the stricter case. Only the last two rows
        // say SelAngka.
        AsalAngka asal = AsalAngka::Ketikan;
    };
    const QString angka = QStringLiteral("Saldo harus berupa angka, tanpa titik atau koma pemisah ribuan.");
    const QString besar = QStringLiteral("Saldo terlalu besar: paling banyak 999,999,999,999,999. Data tidak disimpan.");
    const QString desimal = QStringLiteral("Saldo paling banyak 4 angka di belakang titik desimal. Data tidak disimpan.");
    const QString digit =
        QStringLiteral("Saldo paling banyak 15 angka (termasuk desimal), agar tersimpan utuh. Data tidak disimpan.");
    // The digit limit counts both sides of the dot: 99999999999.9999 has 11 + 4 = 15 and passes,
    // while 999999999999.9999 has 16 and is refused although it is below the size limit. Trailing
    // zeros are not counted as decimals, so "750.0000" passes, yet typed "750.000" is refused
    // because exactly three digits follow its dot. SelAngka lifts only that last rule: "12.345"
    // passes, but "0.123456" still has too many decimals.
    const Kasus kasus[] = {
        {" 12 ", "", 12},
        {"-50000", "", -50000},
        {"999999999999999", "", 999999999999999.0},
        {"-999999999999999", "", -999999999999999.0},
        {"1250000.5", "", 1250000.5},
        {"750.00", "", 750},
        {"750.0000", "", 750},
        {"0.0001", "", 0.0001},
        // Zeros after the last decimal carry nothing.
        {"1500000.50000", "", 1500000.5},
        {"99999999999.9999", "", 99999999999.9999},
        {"-99999999999.9999", "", -99999999999.9999},
        {"1000000000000000", "besar", 0},
        {"-1000000000000000", "besar", 0},
        {"9223372036854775807", "besar", 0},
        {"0.123456", "desimal", 0},
        {"0.00001", "desimal", 0},
        {"999999999999.9999", "digit", 0},
        {"100000000000000.5", "digit", 0},
        {"1.500.000", "angka", 0},
        {"&H10", "angka", 0},
        {"", "angka", 0},
        // A dot with three digits after it reads one way to the program and
        // another to a person who writes dots between thousands.
        {"750.000", "Saldo \"750.000\" bisa dibaca 750 atau 750000: tulis 750000, atau desimal dengan 1, 2 atau 4 angka.",
         0},
        {" 12.345 ", "Saldo \"12.345\" bisa dibaca 12.345 atau 12345: tulis 12345, atau desimal dengan 1, 2 atau 4 angka.",
         0},
        {"0.125", "Saldo \"0.125\" bisa dibaca 0.125 atau 125: tulis 125, atau desimal dengan 1, 2 atau 4 angka.", 0},
        {"-750.000",
         "Saldo \"-750.000\" bisa dibaca -750 atau -750000: tulis -750000, atau desimal dengan 1, 2 atau 4 angka.", 0},
        // A spreadsheet's number cell is a number already.
        {"12.345", "", 12.345, AsalAngka::SelAngka},
        {"0.123456", "desimal", 0, AsalAngka::SelAngka},
    };
    for (const Kasus& k : kasus) {
        double nilai = -42;
        const QString pesan = PeriksaJumlah(QStringLiteral("Saldo"), QString::fromLatin1(k.teks), &nilai, k.asal);
        const QByteArray jenis(k.pesan);
        // The four short kinds stand for the long messages above. Anything else is taken as the
        // message itself, which also covers the empty text of an accepted row.
        const QString harap = jenis == "angka"     ? angka
                              : jenis == "besar"   ? besar
                              : jenis == "desimal" ? desimal
                              : jenis == "digit"   ? digit
                                                   : QString::fromUtf8(jenis);
        EXPECT_EQ(pesan, harap) << k.teks;
        // A refusal must leave the caller's number untouched, so -42 is expected whenever a
        // message is.
        EXPECT_DOUBLE_EQ(nilai, harap.isEmpty() ? k.nilai : -42) << k.teks;
    }
}

TEST(TeksAngkaMuat, ABalanceFitsWithFifteenDigitsAsStored)
{
    struct Kasus {
        double nilai;
        bool muat;
    };
    // The digits are counted after rounding to four decimals. 12345678901.23456 becomes
    // 12345678901.2346, which is 11 + 4 = 15 digits and fits, while 123456789012.3456 needs 16.
    // The sum 99999999999.9999 + 1000000000 shows two amounts that would fit separately and a
    // result that does not.
    const Kasus kasus[] = {
        {0, true},
        {999999999999999.0, true},
        {-999999999999999.0, true},
        {99999999999.9999, true},
        {1e15, false},
        {-1e15, false},
        {999999999999999.0 + 0.5, false},
        {99999999999.9999 + 1000000000, false},
        {1234567890.12345, true},  // stored with four decimals: 1234567890.1235
        {123456789012.3456, false},
        {12345678901.23456, true},  // stored as 12345678901.2346
        {std::numeric_limits<double>::infinity(), false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const Kasus& k : kasus)
        EXPECT_EQ(AngkaMuat(k.nilai), k.muat) << AngkaPolos(k.nilai).toStdString();
}

// A stored text goes into a spreadsheet number only when the number holds
// every digit of it.
TEST(TeksAngkaMuat, AStoredTextFitsWhenANumberHoldsEveryDigit)
{
    struct Kasus {
        const char* teks;
        bool muat;
    };
    // Only the count of digits matters here, not the limit of four decimals, so "0.123456" fits.
    // Trailing zeros again cost nothing, and exponents are refused.
    const Kasus kasus[] = {
        {"999999999999999", true},  {"99999999999.9999", true},      {"-0.3", true},
        {"0.123456", true},         {"1250000.50000", true},         {"999999999999999.9999", false},
        {"1234567890123456", false}, {"-0.30000000000000004", false}, {"1000000000000000", false},
        {"1e3", false},             {"abc", false},
    };
    for (const Kasus& k : kasus) {
        double nilai = -42;
        EXPECT_EQ(TeksAngkaMuat(QString::fromLatin1(k.teks), &nilai), k.muat) << k.teks;
        // The number is written exactly when the text fits; no text in the table reads as -42.
        EXPECT_EQ(nilai == -42, !k.muat) << k.teks;
    }
}

// The quick reading of amounts gives, bit for bit, what the plain reading
// gives, over amounts of every size with 0 to 7 decimals; an amount the
// check takes is stored as the very number it read.
TEST(TeksPeriksaJumlah, QuickReadingAgreesWithTheStoredNumberBitForBit)
{
    // A fixed start gives the same texts on every run, so a failure can be repeated. It must not
    // be zero, because shifts and XORs would then yield zero forever.
    quint64 acak = 0x9E3779B97F4A7C15ULL;
    auto berikut = [&] {
        acak ^= acak << 13;
        acak ^= acak >> 7;
        acak ^= acak << 17;
        return acak;
    };
    int diterima = 0;
    for (int n = 0; n < 20000; ++n) {
        // One to fifteen whole digits and zero to seven decimals, so the draws fall on both sides
        // of the limits of four decimals and fifteen digits. Leading zeros can occur and are
        // valid.
        const int digitBulat = 1 + int(berikut() % 15);
        const int desimal = int(berikut() % 8);
        QString teks = berikut() % 3 == 0 ? QStringLiteral("-") : QString();
        for (int d = 0; d < digitBulat; ++d)
            teks += QLatin1Char(char('0' + berikut() % 10));
        // The dot is added only when decimals follow, since AngkaValid refuses a text such as
        // "12." and the assertion below expects each drawn text to be taken.
        if (desimal > 0) {
            teks += QLatin1Char('.');
            for (int d = 0; d < desimal; ++d)
                teks += QLatin1Char(char('0' + berikut() % 10));
        }
        const double biasa = teks.toDouble();
        double cepat = -42;
        ASSERT_TRUE(AngkaValid(teks, &cepat)) << teks.toStdString();
        // Comparing bits also catches a lost minus sign on zero and an error in the last place,
        // both of which a tolerant comparison would pass.
        ASSERT_EQ(std::bit_cast<quint64>(cepat), std::bit_cast<quint64>(biasa)) << teks.toStdString();
        double tersimpan = -42;
        // Many draws are rightly refused, for example those with three decimals or more than
        // fifteen digits. They have no stored number to compare.
        if (!PeriksaJumlah(QStringLiteral("Jumlah"), teks, &tersimpan).isEmpty())
            continue;
        ++diterima;
        // -0.0 == 0 is true, so a negative zero is replaced by plain 0.0 here, as the check is
        // expected to do.
        const double harap = biasa == 0 ? 0.0 : biasa;
        ASSERT_EQ(std::bit_cast<quint64>(tersimpan), std::bit_cast<quint64>(harap)) << teks.toStdString();
        // Writing the amount as text and reading it back must lose nothing, which holds because
        // accepted amounts have at most four decimals and fifteen digits.
        ASSERT_EQ(std::bit_cast<quint64>(AngkaPolos(biasa).toDouble()), std::bit_cast<quint64>(harap))
            << teks.toStdString();
    }
    // Without a minimum, the loop would also pass if every text were refused and skipped. A
    // quarter of the 20000 draws must get through.
    EXPECT_GT(diterima, 5000);
    // Negative zero is stored, and used, as zero.
    double nol = -42;
    EXPECT_TRUE(PeriksaJumlah(QStringLiteral("Jumlah"), QStringLiteral("-0.00"), &nol).isEmpty());
    // Comparing with 0 would pass for -0.0 as well, so the sign bit itself is read. An untouched
    // -42 would fail here too.
    EXPECT_FALSE(std::signbit(nol));
}

TEST(TeksAngkaPolos, PlainDecimalText)
{
    LocaleAsing jerman(QLocale(QLocale::German, QLocale::Germany));
    struct Kasus {
        double nilai;
        const char* teks;
    };
    // At most four decimals are written and trailing zeros are dropped. A value that rounds away,
    // such as -0.00001, becomes "0" with no minus sign, and infinity becomes "0" as well. Under
    // the German default the decimal sign must still be a dot, or the text could not be read back.
    const Kasus kasus[] = {
        {1250000, "1250000"},
        {-50000, "-50000"},
        {1250000.5, "1250000.5"},
        {0, "0"},
        {-0.0, "0"},
        {0.1, "0.1"},
        {2.25, "2.25"},
        {1.0001, "1.0001"},
        {0.00001, "0"},
        {-0.00001, "0"},
        {1e15, "1000000000000000"},
        {999999999999999.0, "999999999999999"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const Kasus& k : kasus)
        EXPECT_EQ(AngkaPolos(k.nilai), QString::fromLatin1(k.teks));
    // The largest amount and the smallest step at every size, and values a
    // hair either side of a rounding step, agree with Qt's own rounding.
    for (double x : {std::nextafter(0.00005, 1.0), std::nextafter(0.00005, 0.0), 0.00015, 2.675, 1e300, -1e300,
                     std::nextafter(999999999999999.0, 1e16), 123456789.98765, -0.99995, 5e-324}) {
        // Builds the expected text from Qt's rounding to four decimals, then trims it: 2.675 gives
        // "2.6750" and then "2.675", while a whole number loses its zeros and then the dot. Zeros
        // are stripped only where there is a dot, so those of the whole part stay.
        QString qt = QString::number(x, 'f', 4);
        if (qt.contains(QLatin1Char('.'))) {
            while (qt.endsWith(QLatin1Char('0')))
                qt.chop(1);
            if (qt.endsWith(QLatin1Char('.')))
                qt.chop(1);
        }
        // A small negative value would leave "-0" once "-0.0000" is trimmed, whereas AngkaPolos
        // writes zero without a sign.
        if (qt == QLatin1String("-0"))
            qt = QStringLiteral("0");
        EXPECT_EQ(AngkaPolos(x), qt) << x;
    }
    // What is written reads back the same.
    for (double x : {1250000.0, -50000.0, 1250000.5, 0.25, 123456789.125})
        EXPECT_DOUBLE_EQ(Val(AngkaPolos(x)), x);
}

}  // namespace
