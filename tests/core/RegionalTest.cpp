/*
 * Tests the check for English regional settings and the writing of those settings to the registry
 * store. CekRegionalSettingDengan hands twelve English month dates to a reader function, stops at
 * the first one it cannot read, shows one message and opens the desktop's region panel if one is
 * found. PaksaRegionalEnglish writes a fixed set of values unless the user's country is the United
 * States. Messages, started programs and registry writes are recorded, so the tests can compare
 * them.
 */
#include "core/Regional.h"

#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Points the registry, the panel search and the recorders at a temporary folder for each test.
// These settings outlive a test object, so TearDown has to undo them, along with the country and
// locale a test may have set.
class RegionalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The config folder is not created here, so the first registry write has to make it.
        registryFile = dir.filePath(QStringLiteral("config/registry.ini"));
        platform::setRegistryFileForTesting(registryFile);
        platform::ShellRecorder::enable();
        platform::MessageScript::enable();
        platform::RegistryRecorder::enable();
        // No region settings program unless a test puts one there.
        QDir(dir.path()).mkdir(QStringLiteral("bin"));
        setPanelSearchPathsForTesting({dir.filePath(QStringLiteral("bin"))});
    }
    void TearDown() override
    {
        platform::setRegistryFileForTesting(QString());
        platform::setUserCountryForTesting(std::nullopt);
        platform::ShellRecorder::disable();
        platform::MessageScript::disable();
        platform::RegistryRecorder::disable();
        setPanelSearchPathsForTesting({});
        // lokalAwal was filled when the fixture was constructed, before the test body could change
        // the default, so this restores the earlier locale.
        QLocale::setDefault(lokalAwal);
    }
    // Puts a small executable script under the given name into the searched folder and returns its
    // path, which the tests expect at the start of the recorded command.
    QString pasangPanel(const QString& nama)
    {
        const QString path = dir.filePath(QStringLiteral("bin/") + nama);
        QFile f(path);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    QTemporaryDir dir;
    QString registryFile;
    QLocale lokalAwal;
};

TEST_F(RegionalTest, EnglishDatesReadWhateverTheLocale)
{
    for (const QLocale& lokal : {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::Indonesian, QLocale::Indonesia),
                                 QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QLocale::setDefault(lokal);
        const QStringList teks = TanggalCekRegional();
        // Fatal, because the lines below index into the list.
        ASSERT_EQ(teks.size(), 12);
        EXPECT_EQ(teks.first(), QStringLiteral("01 January 2010"));
        EXPECT_EQ(teks.last(), QStringLiteral("01 December 2010"));
        for (int bulan = 1; bulan <= 12; ++bulan)
            EXPECT_EQ(BacaTanggalInggris(teks[bulan - 1]), QDate(2010, bulan, 1)) << qPrintable(lokal.name());
    }
    struct Kasus {
        const char* teks;
        QDate tanggal;
    };
    // Numeric dates are read month first: 2/28/2021 is 28 February, and 31/1/2010 is no date
    // rather than being turned round to 31 January. Month names may be short and edges may hold
    // blanks, but an Indonesian name or a day the month lacks gives an invalid date.
    const Kasus kasus[] = {
        {" 1 Jan 2010 ", QDate(2010, 1, 1)},
        {"January 31, 2010", QDate(2010, 1, 31)},
        {"2/28/2021", QDate(2021, 2, 28)},
        {"01 Januari 2010", QDate()},
        {"31/1/2010", QDate()},
        {"30 February 2010", QDate()},
        {"", QDate()},
    };
    for (const Kasus& k : kasus)
        EXPECT_EQ(BacaTanggalInggris(QString::fromLatin1(k.teks)), k.tanggal) << k.teks;
}

TEST_F(RegionalTest, CheckIsSilentWithTheProgramsOwnReader)
{
    // With a panel installed, an empty list of started programs means that none was wanted, not
    // that none was found.
    pasangPanel(QStringLiteral("gnome-control-center"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CekRegionalSetting();
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty());
    EXPECT_TRUE(platform::ShellRecorder::startedPrograms().isEmpty());
}

// Counts the calls to the two readers below. They are handed over as plain functions and can carry
// no state of their own, so the count lives here and each test sets it to 0 first.
int bacaan = 0;
QDate bacaJerman(const QString& teks)
{
    ++bacaan;
    return QLocale(QLocale::German, QLocale::Germany).toDate(teks, QStringLiteral("dd MMMM yyyy"));
}

TEST_F(RegionalTest, FailingReaderWarnsOnceAndOpensThePanel)
{
    const QString panel = pasangPanel(QStringLiteral("gnome-control-center"));
    bacaan = 0;
    // German month names: "01 January 2010" is no date, but "01 August 2010"
    // would be; the check stops at the first failure.
    EXPECT_FALSE(CekRegionalSettingDengan(&bacaJerman));
    EXPECT_EQ(bacaan, 1);
    // Fatal, because first() must not be called on an empty list.
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    const platform::ShownMessage& pesan = platform::MessageScript::shown().first();
    EXPECT_EQ(pesan.title, QStringLiteral("Pengaturan Regional Setting"));
    EXPECT_EQ(pesan.text, QStringLiteral("Regional Setting Windows Anda terdeteksi bukan default bawaan Windows - "
                                         "English (United States). Demi kelancaran, ubahlah settingan Regional "
                                         "Setting ke English (United States)"));
    EXPECT_EQ(pesan.icon, platform::MsgIcon::Information);
    EXPECT_EQ(pesan.buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(platform::ShellRecorder::startedPrograms(), QStringList{panel + QStringLiteral(" region")});
}

// Reads like the program's own reader but fails on May, the fifth date. A count of 5 therefore
// shows that the check went through the months in order and did not go on to June.
QDate gagalDiMei(const QString& teks)
{
    ++bacaan;
    return teks.contains(QLatin1String("May")) ? QDate() : BacaTanggalInggris(teks);
}

TEST_F(RegionalTest, CheckStopsAtFirstFailureAndWithoutPanelStartsNothing)
{
    bacaan = 0;
    EXPECT_FALSE(CekRegionalSettingDengan(&gagalDiMei));
    EXPECT_EQ(bacaan, 5);
    EXPECT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_TRUE(platform::ShellRecorder::startedPrograms().isEmpty());

    bacaan = 0;
    // Drops the warning of the failed run, so that the empty list below speaks for the second run
    // alone.
    platform::MessageScript::clear();
    EXPECT_TRUE(CekRegionalSettingDengan(&BacaTanggalInggris));
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty());
}

TEST_F(RegionalTest, PanelOfAnotherDesktopAndOtherNumbers)
{
    const QString kde = pasangPanel(QStringLiteral("systemsettings"));
    // Of the numbers tried here only 16 opens something. The panel is installed beforehand, so the
    // silence for 3 and 20 comes from the number.
    TampilkanControlPanel(3);
    TampilkanControlPanel(20);
    EXPECT_TRUE(platform::ShellRecorder::startedPrograms().isEmpty());
    TampilkanControlPanel(16);
    EXPECT_EQ(platform::ShellRecorder::startedPrograms(), QStringList{kde + QStringLiteral(" kcm_regionandlang")});
}

TEST_F(RegionalTest, NothingWrittenForUnitedStates)
{
    EXPECT_EQ(QLocale::territoryToString(QLocale::UnitedStates), QStringLiteral("United States"));
    platform::setUserCountryForTesting(QStringLiteral("United States"));
    EXPECT_EQ(BacaLocale(LOCALE_SENGCOUNTRY), QStringLiteral("United States"));
    EXPECT_EQ(BacaLocale(0x1001), QString());
    // A decimal comma is stored first to show that the country alone decides: for the United
    // States even this value is left as it is.
    platform::writeRegistry(platform::kRootCurrentUser, QStringLiteral("Control Panel\\International"),
                            QStringLiteral("sDecimal"), QStringLiteral(","));
    // The write above was recorded too and would otherwise be counted against
    // PaksaRegionalEnglish.
    platform::RegistryRecorder::clear();
    PaksaRegionalEnglish();
    EXPECT_TRUE(platform::RegistryRecorder::writes().isEmpty());
    EXPECT_EQ(platform::RegistryRecorder::syncs(), 0);
    EXPECT_EQ(platform::readRegistry(platform::kRootCurrentUser, QStringLiteral("Control Panel\\International"),
                                     QStringLiteral("sDecimal")),
              QStringLiteral(","));
}

TEST_F(RegionalTest, OtherCountriesGetAllValuesInOrder)
{
    const char* const international[][2] = {
        {"iCountry", "1"}, {"iCurrDigits", "2"}, {"iCurrency", "0"}, {"iDate", "0"}, {"iDigits", "2"},
        {"iLZero", "1"}, {"iMeasure", "1"}, {"iNegCurr", "0"}, {"iTime", "0"}, {"iTLZero", "0"},
        {"Locale", "00000409"}, {"s1159", "AM"}, {"s2359", "PM"}, {"sCountry", "United States"},
        {"sCurrency", "$"}, {"sDate", "/"}, {"sDecimal", "."}, {"sLanguage", "ENU"}, {"sList", ","},
        {"sLongDate", "dddd, MMMM dd, yyyy"}, {"sShortDate", "M/d/yyyy"}, {"sThousand", ","}, {"sTime", ":"},
        {"sTimeFormat", "h:mm:ss tt"}, {"iTimePrefix", "0"}, {"sMonDecimalSep", "."}, {"sMonThousandSep", ","},
        {"iNegNumber", "1"}, {"sNativeDigits", "0123456789"}, {"NumShape", "1"}, {"iCalendarType", "1"},
        {"iFirstDayOfWeek", "6"}, {"iFirstWeekOfYear", "0"}, {"sGrouping", "3;0"}, {"sMonGrouping", "3;0"},
        {"sPositiveSign", ""}, {"sNegativeSign", "-"},
    };
    QStringList expected;
    for (const auto& v : international)
        expected << QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\International\\%1=%2")
                        .arg(QString::fromLatin1(v[0]), QString::fromLatin1(v[1]));
    // The 37 pairs above share one key; this last value lies in the Geo key below it and brings
    // the total to 38.
    expected << QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\International\\Geo\\Nation=244");
    ASSERT_EQ(expected.size(), 38);

    // An empty country name counts as another country, so the values are written then too.
    for (const char* negara : {"Indonesia", ""}) {
        platform::setUserCountryForTesting(QString::fromLatin1(negara));
        platform::RegistryRecorder::clear();
        // Without the file the second round starts from an empty store, so the values read back
        // below cannot be left from the first.
        QFile::remove(registryFile);
        PaksaRegionalEnglish();
        EXPECT_EQ(platform::RegistryRecorder::writes(), expected) << negara;
        EXPECT_EQ(platform::RegistryRecorder::syncs(), 1) << "the 38 values reach the disk in one write";

        // And the store holds them.
        bool found = false;
        // This value is stored as an empty text, which compares equal to the answer for a missing
        // one; only the found flag tells them apart.
        EXPECT_EQ(platform::readRegistry(platform::kRootCurrentUser, QStringLiteral("Control Panel\\International"),
                                         QStringLiteral("sPositiveSign"), &found),
                  QString());
        EXPECT_TRUE(found);
        // The commas in this text must come back as part of one value.
        EXPECT_EQ(platform::readRegistry(platform::kRootCurrentUser, QStringLiteral("Control Panel\\International"),
                                         QStringLiteral("sLongDate")),
                  QStringLiteral("dddd, MMMM dd, yyyy"));
        EXPECT_EQ(platform::readRegistry(platform::kRootCurrentUser,
                                         QStringLiteral("Control Panel\\International\\Geo"), QStringLiteral("Nation")),
                  QStringLiteral("244"));
    }
}

TEST_F(RegionalTest, RegistryStoreRoundTrip)
{
    // Starts as true, so the check below passes only if the read itself sets it to false.
    bool found = true;
    EXPECT_EQ(platform::readRegistry(platform::kRootCurrentUser, QStringLiteral("Software\\Kas"),
                                     QStringLiteral("Nilai"), &found),
              QString());
    EXPECT_FALSE(found);
    // Comma, quotes, equals sign and semicolon could each be taken for syntax in a settings file,
    // and é lies beyond ASCII; the text has to come back unchanged.
    EXPECT_TRUE(platform::writeRegistry(platform::kRootCurrentUser, QStringLiteral("Software\\Kas"),
                                        QStringLiteral("Nilai"), QStringLiteral("a, \"b\" = c; é")));
    EXPECT_TRUE(QFile::exists(registryFile));
    EXPECT_EQ(platform::readRegistry(platform::kRootCurrentUser, QStringLiteral("Software\\Kas"),
                                     QStringLiteral("Nilai"), &found),
              QStringLiteral("a, \"b\" = c; é"));
    EXPECT_TRUE(found);
    // Another root or key path is another value.
    EXPECT_EQ(platform::readRegistry(static_cast<qint32>(0x80000002u), QStringLiteral("Software\\Kas"),
                                     QStringLiteral("Nilai")),
              QString());
    EXPECT_EQ(platform::readRegistry(platform::kRootCurrentUser, QStringLiteral("Software"), QStringLiteral("Nilai")),
              QString());
    // A value name cannot reach into another key.
    EXPECT_FALSE(platform::writeRegistry(platform::kRootCurrentUser, QStringLiteral("Software"),
                                         QStringLiteral("Kas\\Nilai"), QStringLiteral("x")));
    EXPECT_EQ(platform::readRegistry(platform::kRootCurrentUser, QStringLiteral("Software\\Kas"),
                                     QStringLiteral("Nilai")),
              QStringLiteral("a, \"b\" = c; é"));

    // Several values in one write: all of them, or none when a name is refused.
    platform::RegistryRecorder::clear();
    // The first entry is valid and the second has a slash in its name. Since "Dua" must not be
    // stored either, the names have to be checked before anything is written.
    EXPECT_FALSE(platform::writeRegistryValues(
        platform::kRootCurrentUser,
        {{QStringLiteral("Software\\Kas"), QStringLiteral("Dua"), QStringLiteral("2")},
         {QStringLiteral("Software"), QStringLiteral("Kas/Tiga"), QStringLiteral("3")}}));
    EXPECT_EQ(platform::RegistryRecorder::syncs(), 0);
    EXPECT_EQ(platform::readRegistry(platform::kRootCurrentUser, QStringLiteral("Software\\Kas"), QStringLiteral("Dua")),
              QString());
    EXPECT_TRUE(platform::writeRegistryValues(
        platform::kRootCurrentUser,
        {{QStringLiteral("Software\\Kas"), QStringLiteral("Dua"), QStringLiteral("2")},
         {QStringLiteral("Software\\Lain"), QStringLiteral("Tiga"), QStringLiteral("3")}}));
    // Two values under different keys still reach the disk in a single write.
    EXPECT_EQ(platform::RegistryRecorder::syncs(), 1);
    EXPECT_EQ(platform::readRegistry(platform::kRootCurrentUser, QStringLiteral("Software\\Kas"), QStringLiteral("Dua")),
              QStringLiteral("2"));
    EXPECT_EQ(platform::readRegistry(platform::kRootCurrentUser, QStringLiteral("Software\\Lain"), QStringLiteral("Tiga")),
              QStringLiteral("3"));
    EXPECT_EQ(platform::readRegistry(platform::kRootCurrentUser, QStringLiteral("Software\\Kas"), QStringLiteral("Nilai")),
              QStringLiteral("a, \"b\" = c; é")) << "the values already stored stay";
}

}  // namespace
