/*
 * Reads English dates, checks that all twelve month names can be read, and records English (United
 * States) settings in the program's store. CekRegionalSetting hands BacaTanggalInggris to
 * CekRegionalSettingDengan, which goes through the texts of TanggalCekRegional and at the first
 * failure shows a message and calls TampilkanControlPanel. PaksaRegionalEnglish works apart from
 * that check: it asks BacaLocale for the country and writes kInternational. The one state kept
 * between calls that can change is the list of folders searched for the settings program.
 */
#include "core/Regional.h"
#include "core/Tanggal.h"

#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

#include <QLocale>
#include <QStandardPaths>

namespace {

// Returned by reference, so that setPanelSearchPathsForTesting replaces the very list
// TampilkanControlPanel searches.
QStringList& panelSearchPaths()
{
    static QStringList paths;
    return paths;
}

struct NilaiRegional {
    const char* nama;
    const char* nilai;
};

// These 37 values and the Nation value added in PaksaRegionalEnglish make up the 38, written in
// this order.
const NilaiRegional kInternational[] = {
    {"iCountry", "1"},           {"iCurrDigits", "2"},
    {"iCurrency", "0"},          {"iDate", "0"},
    {"iDigits", "2"},            {"iLZero", "1"},
    {"iMeasure", "1"},           {"iNegCurr", "0"},
    {"iTime", "0"},              {"iTLZero", "0"},
    {"Locale", "00000409"},      {"s1159", "AM"},
    {"s2359", "PM"},             {"sCountry", "United States"},
    {"sCurrency", "$"},          {"sDate", "/"},
    {"sDecimal", "."},           {"sLanguage", "ENU"},
    {"sList", ","},              {"sLongDate", "dddd, MMMM dd, yyyy"},
    {"sShortDate", "M/d/yyyy"},  {"sThousand", ","},
    {"sTime", ":"},              {"sTimeFormat", "h:mm:ss tt"},
    {"iTimePrefix", "0"},        {"sMonDecimalSep", "."},
    {"sMonThousandSep", ","},    {"iNegNumber", "1"},
    {"sNativeDigits", "0123456789"}, {"NumShape", "1"},
    {"iCalendarType", "1"},      {"iFirstDayOfWeek", "6"},
    {"iFirstWeekOfYear", "0"},   {"sGrouping", "3;0"},
    {"sMonGrouping", "3;0"},     {"sPositiveSign", ""},
    {"sNegativeSign", "-"},
};

}  // namespace

QDate BacaTanggalInggris(const QString& teks)
{
    const QLocale& inggris = LokalProgram();
    static const char* const kBentuk[] = {"dd MMMM yyyy", "d MMMM yyyy", "dd MMM yyyy", "d MMM yyyy",
                                          "MMMM d, yyyy", "MMM d, yyyy", "M/d/yyyy"};
    // Runs of blanks shrink to one, as the patterns hold single blanks.
    const QString bersih = teks.simplified();
    // The first pattern that fits wins. The slashed form has the month first: "2/1/2010" is 1
    // February, while "13/1/2010" fits no pattern and ends in the invalid date.
    for (const char* bentuk : kBentuk) {
        const QDate tanggal = inggris.toDate(bersih, QString::fromLatin1(bentuk));
        if (tanggal.isValid())
            return tanggal;
    }
    return QDate();
}

QStringList TanggalCekRegional()
{
    static const char* const kBulan[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    QStringList teks;
    // The month's name is the part that depends on language, so only it changes from text to text.
    for (const char* bulan : kBulan)
        teks << QStringLiteral("01 %1 2010").arg(QString::fromLatin1(bulan));
    return teks;
}

bool CekRegionalSettingDengan(PembacaTanggal baca)
{
    for (const QString& teks : TanggalCekRegional()) {
        if (!baca(teks).isValid()) {
            platform::showMessage(
                QStringLiteral("Regional Setting Windows Anda terdeteksi bukan default bawaan Windows - "
                               "English (United States). Demi kelancaran, ubahlah settingan Regional Setting "
                               "ke English (United States)"),
                QStringLiteral("Pengaturan Regional Setting"), platform::MsgIcon::Information,
                platform::MsgButtons::Ok);
            TampilkanControlPanel(16);
            // Leaving at the first failure keeps it to one message and one panel, even if all
            // twelve texts would fail.
            return false;
        }
    }
    return true;
}

void CekRegionalSetting()
{
    // The result is dropped: a failed check informs the person but tells the caller nothing.
    CekRegionalSettingDengan(&BacaTanggalInggris);
}

void PaksaRegionalEnglish()
{
    // The comparison is exact, so an empty or differently spelled country name also leads to the
    // write.
    if (BacaLocale(LOCALE_SENGCOUNTRY) == QLatin1String("United States"))
        return;
    // All 38 values in one write of the store: start-up pays one disk sync.
    const QString international = QStringLiteral("Control Panel\\International");
    QList<platform::RegistryValue> nilaiSemua;
    for (const NilaiRegional& nilai : kInternational)
        nilaiSemua.push_back({international, QString::fromLatin1(nilai.nama), QString::fromLatin1(nilai.nilai)});
    // Belongs under a key of its own, yet joins the same list so that it goes out in the one
    // write.
    nilaiSemua.push_back({QStringLiteral("Control Panel\\International\\Geo"), QStringLiteral("Nation"),
                          QStringLiteral("244")});
    platform::writeRegistryValues(platform::kRootCurrentUser, nilaiSemua);
}

void TampilkanControlPanel(int nomor)
{
    if (nomor != 16)
        return;
    // The region settings of the common desktops, each with the argument that
    // opens its region page.
    static const struct {
        const char* program;
        const char* argumen;
    } kPanel[] = {
        {"gnome-control-center", "region"},
        {"systemsettings", "kcm_regionandlang"},
        {"systemsettings5", "formats"},
    };
    // Tried in order; the first program found ends the search, so at most one is started.
    for (const auto& panel : kPanel) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(panel.program), panelSearchPaths());
        if (!path.isEmpty()) {
            platform::startDetached(path, {QString::fromLatin1(panel.argumen)});
            return;
        }
    }
}

void TulisRegistry(qint32 rootKey, const QString& keyPath, const QString& namaNilai, const QString& nilai)
{
    platform::writeRegistry(rootKey, keyPath, namaNilai, nilai);
}

QString BacaLocale(int item)
{
    if (item == LOCALE_SENGCOUNTRY)
        return platform::userCountryEnglishName();
    return QString();
}

QString FolderSystem()
{
    return QStringLiteral("/usr/bin");
}

void setPanelSearchPathsForTesting(const QStringList& paths)
{
    panelSearchPaths() = paths;
}
