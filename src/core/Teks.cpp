#include "core/Teks.h"

#include <QByteArray>
#include <QDateTime>

#include <charconv>
#include <cmath>

namespace {

const char* const kSatuan[] = {"",      "Satu",  "Dua",     "Tiga",     "Empat",   "Lima",
                               "Enam",  "Tujuh", "Delapan", "Sembilan", "Sepuluh", "Sebelas"};

void kata(qint64 n, QStringList& hasil)
{
    constexpr qint64 ribu = 1000;
    constexpr qint64 juta = 1000 * ribu;
    constexpr qint64 milyar = 1000 * juta;
    constexpr qint64 triliun = 1000 * milyar;
    if (n < 12) {
        if (n > 0)
            hasil << QString::fromLatin1(kSatuan[n]);
    } else if (n < 20) {
        kata(n % 10, hasil);
        hasil << QStringLiteral("Belas");
    } else if (n < 100) {
        kata(n / 10, hasil);
        hasil << QStringLiteral("Puluh");
        kata(n % 10, hasil);
    } else if (n < 200) {
        hasil << QStringLiteral("Seratus");
        kata(n - 100, hasil);
    } else if (n < ribu) {
        kata(n / 100, hasil);
        hasil << QStringLiteral("Ratus");
        kata(n % 100, hasil);
    } else if (n < 2 * ribu) {
        hasil << QStringLiteral("Seribu");
        kata(n - ribu, hasil);
    } else if (n < juta) {
        kata(n / ribu, hasil);
        hasil << QStringLiteral("Ribu");
        kata(n % ribu, hasil);
    } else if (n < milyar) {
        kata(n / juta, hasil);
        hasil << QStringLiteral("Juta");
        kata(n % juta, hasil);
    } else if (n < triliun) {
        kata(n / milyar, hasil);
        hasil << QStringLiteral("Milyar");
        kata(n % milyar, hasil);
    } else {
        kata(n / triliun, hasil);
        hasil << QStringLiteral("Triliun");
        kata(n % triliun, hasil);
    }
}

// Reads the text, skipping blanks, tabs and line feeds wherever they are.
class Kursor {
public:
    explicit Kursor(const QString& teks) : s_(teks) {}
    QChar lihat()
    {
        while (i_ < s_.size() && (s_[i_] == QLatin1Char(' ') || s_[i_] == QLatin1Char('\t') ||
                                  s_[i_] == QLatin1Char('\n')))
            ++i_;
        return i_ < s_.size() ? s_[i_] : QChar();
    }
    void maju() { ++i_; }
    bool habis()
    {
        lihat();
        return i_ >= s_.size();
    }
    qsizetype posisi() const { return i_; }
    void kembali(qsizetype posisi) { i_ = posisi; }

private:
    const QString& s_;
    qsizetype i_ = 0;
};

bool angka(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

int nilaiDigit(QChar c, int basis)
{
    int d = -1;
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        d = u - u'0';
    else if (u >= u'a' && u <= u'f')
        d = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        d = u - u'A' + 10;
    return d < basis ? d : -1;
}

// The lenient parse; says whether a number was found and leaves the cursor
// after it.
bool baca(Kursor& k, double* hasil)
{
    *hasil = 0;
    if (k.lihat() == QLatin1Char('&')) {
        const qsizetype awal = k.posisi();
        k.maju();
        const QChar jenis = k.lihat().toUpper();
        const int basis = jenis == QLatin1Char('H') ? 16 : jenis == QLatin1Char('O') ? 8 : 0;
        if (basis == 0) {
            k.kembali(awal);
            return false;
        }
        k.maju();
        bool ada = false;
        double nilai = 0;
        for (int d; (d = nilaiDigit(k.lihat(), basis)) >= 0; k.maju()) {
            nilai = nilai * basis + d;
            ada = true;
        }
        *hasil = nilai;
        return ada;
    }

    QByteArray teks;
    if (k.lihat() == QLatin1Char('-') || k.lihat() == QLatin1Char('+')) {
        teks += char(k.lihat().unicode());
        k.maju();
    }
    bool adaDigit = false;
    for (; angka(k.lihat()); k.maju()) {
        teks += char(k.lihat().unicode());
        adaDigit = true;
    }
    if (k.lihat() == QLatin1Char('.')) {
        teks += '.';
        k.maju();
        for (; angka(k.lihat()); k.maju()) {
            teks += char(k.lihat().unicode());
            adaDigit = true;
        }
    }
    if (!adaDigit)
        return false;
    const QChar e = k.lihat().toUpper();
    if (e == QLatin1Char('E') || e == QLatin1Char('D')) {
        // The exponent counts only with at least one digit; otherwise the
        // letter is where reading stops.
        const qsizetype awal = k.posisi();
        QByteArray eksponen("e");
        k.maju();
        if (k.lihat() == QLatin1Char('-') || k.lihat() == QLatin1Char('+')) {
            eksponen += char(k.lihat().unicode());
            k.maju();
        }
        bool adaEksponen = false;
        for (; angka(k.lihat()); k.maju()) {
            eksponen += char(k.lihat().unicode());
            adaEksponen = true;
        }
        if (adaEksponen)
            teks += eksponen;
        else
            k.kembali(awal);
    }
    bool ok = false;
    const double nilai = teks.toDouble(&ok);
    if (!ok || !std::isfinite(nilai))
        return false;  // beyond what a double holds: no amount
    *hasil = nilai;
    return true;
}

}  // namespace

QString Terbilang(double jumlah)
{
    // Whole rupiah, rounded once (halves away from zero); negative amounts and
    // NaN have no words.
    if (!(jumlah >= 0))
        return QString();
    const double bulat = std::round(jumlah);
    if (bulat > 999999999999999.0)
        return QString();
    QStringList hasil;
    kata(static_cast<qint64>(bulat), hasil);
    return hasil.join(QLatin1Char(' '));
}

QString AngkaStruk(const QVariant& nilai)
{
    double angka = 0;
    switch (nilai.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        angka = nilai.toDouble();
        break;
    default:
        angka = Val(nilai.toString());
        break;
    }
    if (!std::isfinite(angka))
        angka = 0;
    double bulat = std::round(angka);
    if (bulat == 0)
        bulat = 0;  // no "-0"
    const QString digit = QString::number(std::fabs(bulat), 'f', 0);
    QString teks;
    for (qsizetype i = 0; i < digit.size(); ++i) {
        if (i > 0 && (digit.size() - i) % 3 == 0)
            teks += QLatin1Char('.');
        teks += digit[i];
    }
    if (bulat < 0)
        teks.prepend(QLatin1Char('-'));
    return teks.rightJustified(10, QLatin1Char(' '));
}

double Val(const QString& teks)
{
    Kursor k(teks);
    double hasil = 0;
    return baca(k, &hasil) ? hasil : 0;
}

double ValUtf8(QByteArrayView teks)
{
    // A plain decimal ("1250000", "-50000", "1250000.5") reads the same
    // either way, correctly rounded; anything else takes the full parse.
    const char* p = teks.data();
    const qsizetype n = teks.size();
    qsizetype i = n > 0 && p[0] == '-' ? 1 : 0;
    const qsizetype awalDigit = i;
    while (i < n && p[i] >= '0' && p[i] <= '9')
        ++i;
    bool polos = i > awalDigit && n <= 40;
    if (polos && i < n) {
        polos = p[i] == '.' && i + 1 < n;
        for (++i; polos && i < n; ++i)
            polos = p[i] >= '0' && p[i] <= '9';
    }
    if (polos) {
        double hasil = 0;
        const auto [akhir, galat] = std::from_chars(p, p + n, hasil);
        if (galat == std::errc() && akhir == p + n && std::isfinite(hasil))
            return hasil;
    }
    return Val(QString::fromUtf8(teks));
}

namespace {

// How a plain decimal was written: its digits that carry value (without
// leading zeros and without trailing zeros after the "."), and its decimals
// (trailing zeros not counted) and whether it had exactly three of them
// (as typed, zeros counted: "750.000").
struct BentukAngka {
    qsizetype signifikan = 0;
    qsizetype desimal = 0;
    bool tigaDesimal = false;
};

// A plain decimal (an optional "-", digits, an optional "." with decimals,
// blanks or tabs around): its value, correctly rounded, and how it was
// written.
bool bacaAngkaPolos(const QString& teks, double* hasil, BentukAngka* bentuk)
{
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype awal = 0;
    qsizetype akhir = teks.size();
    while (awal < akhir && blank(teks[awal]))
        ++awal;
    while (akhir > awal && blank(teks[akhir - 1]))
        --akhir;
    qsizetype i = awal;
    if (i < akhir && teks[i] == QLatin1Char('-'))
        ++i;
    auto digit = [&](qsizetype dari) {
        qsizetype j = dari;
        while (j < akhir && angka(teks[j]))
            ++j;
        return j;
    };
    qsizetype j = digit(i);
    if (j == i)
        return false;
    const qsizetype awalBulat = i, akhirBulat = j;
    qsizetype awalPecahan = j, akhirPecahan = j;
    if (j < akhir && teks[j] == QLatin1Char('.')) {
        const qsizetype k = digit(j + 1);
        if (k == j + 1)
            return false;
        awalPecahan = j + 1;
        akhirPecahan = k;
        j = k;
    }
    if (j != akhir)
        return false;
    if (bentuk) {
        qsizetype b = awalBulat;
        while (b < akhirBulat && teks[b] == QLatin1Char('0'))
            ++b;
        qsizetype p = akhirPecahan;
        while (p > awalPecahan && teks[p - 1] == QLatin1Char('0'))
            --p;
        bentuk->desimal = p - awalPecahan;
        bentuk->tigaDesimal = akhirPecahan - awalPecahan == 3;
        if (b < akhirBulat) {
            bentuk->signifikan = (akhirBulat - b) + bentuk->desimal;
        } else {
            // Below 1: counted from the first digit that is not 0.
            qsizetype q = awalPecahan;
            while (q < p && teks[q] == QLatin1Char('0'))
                ++q;
            bentuk->signifikan = p - q;
        }
    }
    // Only ASCII is left: read it straight, without a QString parse (an
    // import checks every amount of every row).
    double nilai = 0;
    char tempat[64];
    const qsizetype n = akhir - awal;
    if (n <= qsizetype(sizeof tempat)) {
        for (qsizetype x = 0; x < n; ++x)
            tempat[x] = char(teks[awal + x].unicode());
        const auto [ujung, galat] = std::from_chars(tempat, tempat + n, nilai);
        if (galat != std::errc() || ujung != tempat + n)
            return false;
    } else {
        bool ok = false;
        nilai = teks.mid(awal, n).toDouble(&ok);
        if (!ok)
            return false;
    }
    if (!std::isfinite(nilai))
        return false;
    *hasil = nilai;
    return true;
}

// The text with "." dropped, and without the leading zeros that leaves
// ("0.125" read as thousands is 125).
QString tanpaTitik(const QString& teks)
{
    QString t = teks.trimmed();
    const bool minus = t.startsWith(QLatin1Char('-'));
    if (minus)
        t.remove(0, 1);
    t.remove(QLatin1Char('.'));
    while (t.size() > 1 && t.startsWith(QLatin1Char('0')))
        t.remove(0, 1);
    return minus && t != QLatin1String("0") ? QLatin1Char('-') + t : t;
}

}  // namespace

bool AngkaValid(const QString& teks, double* hasil)
{
    double nilai = 0;
    if (!bacaAngkaPolos(teks, &nilai, nullptr))
        return false;
    if (hasil)
        *hasil = nilai;
    return true;
}

QString PeriksaJumlah(const QString& kolom, const QString& teks, double* hasil, AsalAngka asal)
{
    double nilai = 0;
    BentukAngka bentuk;
    if (!bacaAngkaPolos(teks, &nilai, &bentuk))
        return kolom + QStringLiteral(" harus berupa angka, tanpa titik atau koma pemisah ribuan.");
    if (asal == AsalAngka::Ketikan && bentuk.tigaDesimal) {
        // "750.000" is 750 to the program and 750000 to a person who writes
        // a dot between thousands: neither reading is taken.
        return QStringLiteral("%1 \"%2\" bisa dibaca %3 atau %4: tulis %4, atau desimal dengan 1, 2 atau 4 angka.")
            .arg(kolom, teks.trimmed(), AngkaPolos(nilai), tanpaTitik(teks));
    }
    if (std::fabs(nilai) >= kBatasJumlah)
        return kolom + QStringLiteral(" terlalu besar: paling banyak 999,999,999,999,999. Data tidak disimpan.");
    if (bentuk.desimal > 4)
        return kolom + QStringLiteral(" paling banyak 4 angka di belakang titik desimal. Data tidak disimpan.");
    if (bentuk.signifikan > kDigitJumlah)
        return kolom + QStringLiteral(" paling banyak 15 angka (termasuk desimal), agar tersimpan utuh. Data tidak disimpan.");
    // At most four decimals and fifteen digits: the value read is the value
    // AngkaPolos stores, so the row, the journal and the balances agree.
    if (hasil)
        *hasil = nilai == 0 ? 0.0 : nilai;
    return {};
}

bool TeksAngkaMuat(const QString& teks, double* hasil)
{
    double nilai = 0;
    BentukAngka bentuk;
    if (!bacaAngkaPolos(teks, &nilai, &bentuk) || std::fabs(nilai) >= kBatasJumlah || bentuk.signifikan > kDigitJumlah)
        return false;
    if (hasil)
        *hasil = nilai;
    return true;
}

bool AngkaMuat(double nilai)
{
    if (!std::isfinite(nilai) || std::fabs(nilai) >= kBatasJumlah)
        return false;
    BentukAngka bentuk;
    double dibaca = 0;
    return bacaAngkaPolos(AngkaPolos(nilai), &dibaca, &bentuk) && bentuk.signifikan <= kDigitJumlah;
}

QString AngkaPolos(double nilai)
{
    if (!std::isfinite(nilai))
        return QStringLiteral("0");
    // Correctly rounded to four decimals, as QString::number(nilai, 'f', 4)
    // writes it, without its locale machinery (an import writes thousands).
    char teks[400];
    const auto [akhir, salah] = std::to_chars(teks, teks + sizeof teks, nilai, std::chars_format::fixed, 4);
    if (salah != std::errc())
        return QStringLiteral("0");
    const char* ujung = akhir;
    while (ujung[-1] == '0')
        --ujung;
    if (ujung[-1] == '.')
        --ujung;
    const QLatin1String hasil(teks, ujung);
    if (hasil == QLatin1String("-0"))
        return QStringLiteral("0");
    return QString(hasil);
}
