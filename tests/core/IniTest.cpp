/*
 * Covers small settings kept one per file in the ini folder under the program folder, and the
 * parsing rule behind them. SimpanIni writes a value as given plus a line end, and BacaIni returns
 * the last field of what it finds, so the two are not exact inverses. BacaFileNilai applies the
 * same reading to a file named by its path. The fixture points the program folder at a temporary
 * directory, which has to happen before a key is read or written.
 */
#include "core/Ini.h"

#include "core/Berkas.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The marker text tells a file that can't be opened from one that is empty.
QByteArray isiFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(IniField, LastFieldRule)
{
    struct Kasus {
        const char* isi;
        const char* nilai;
    };
    // One closing line end is ignored, then the last field of the last line counts, so a further
    // blank line gives an empty value. Blanks are trimmed outside quotes only, a doubled quote
    // inside quotes stands for one, and text between a closing quote and the next comma is
    // dropped.
    const Kasus kasus[] = {
        {"", ""},
        {"abc", "abc"},
        {"abc\r\n", "abc"},
        {"   abc   \r\n", "abc"},
        {"\tabc\t\r\n", "abc"},
        {"a,b,c\r\n", "c"},
        {"a, b ,  c  \r\n", "c"},
        {"a,\r\n", ""},
        {"abc,   ", ""},
        {"abc\r\n\r\n", ""},
        {"first\r\nsecond\r\n", "second"},
        {"first\nsecond", "second"},
        {"first\rsecond", "second"},
        {"\"a, b\"\r\n", "a, b"},
        // Inside quotes everything stays, blanks included.
        {"  \" padded, value \"  \r\n", " padded, value "},
        {"\"q\"\"x/Tulmira.accdb\"\r\n", "q\"x/Tulmira.accdb"},
        {"\"\"\"\"\r\n", "\""},
        {"\"a\"\"\", b\r\n", "b"},
        {"\"\"\r\n", ""},
        {"\"x\"tail\r\n", "x"},
        {"\"x\"tail,y\r\n", "y"},
        {"\"never closed, at all", "never closed, at all"},
        {"\"two\r\nlines\"", "two\r\nlines"},
        {"/home/kas/data.db\r\n", "/home/kas/data.db"},
        {"\"/home/a,b/kas.db\"\r\n", "/home/a,b/kas.db"},
    };
    for (const Kasus& k : kasus)
        EXPECT_EQ(BacaFieldTerakhir(QString::fromUtf8(k.isi)), QString::fromUtf8(k.nilai)) << k.isi;
}

class IniTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::setProgramFolderForTesting(dir.path());
    }
    // The override outlives the fixture object, while the directory it names is removed along with
    // dir.
    void TearDown() override { platform::setProgramFolderForTesting(QString()); }
    QString iniFile(const QString& key) const { return dir.filePath(QStringLiteral("ini/") + key); }
    QTemporaryDir dir;
};

TEST_F(IniTest, SimpanIniCreatesFolderAndWritesValueWithCrLf)
{
    EXPECT_EQ(BacaIni(QStringLiteral("AkunKasKode")), QString());  // no folder yet
    SimpanIni(QStringLiteral("AkunKasKode"), QStringLiteral("KAS"));
    EXPECT_EQ(isiFile(iniFile(QStringLiteral("AkunKasKode"))), QByteArray("KAS\r\n"));
    EXPECT_EQ(BacaIni(QStringLiteral("AkunKasKode")), QStringLiteral("KAS"));
    // A shorter value over a longer one shows that the old content is replaced whole, with no tail
    // of KAS left.
    SimpanIni(QStringLiteral("AkunKasKode"), QStringLiteral("K"));
    EXPECT_EQ(isiFile(iniFile(QStringLiteral("AkunKasKode"))), QByteArray("K\r\n"));
    EXPECT_EQ(BacaIni(QStringLiteral("NeverWritten")), QString());
}

TEST_F(IniTest, RoundTrips)
{
    struct Kasus {
        const char* nilai;
        const char* dibaca;
    };
    // The stored bytes match the input in each case; only reading interprets them. A caller who
    // wants a comma kept has to supply the quotes: a,b reads back as b, but the quoted form as
    // a,b.
    const Kasus kasus[] = {
        {"PEN", "PEN"},
        {"  PEN  ", "PEN"},
        {"", ""},
        {"10", "10"},
        {"a,b", "b"},
        {"Kas, Besar", "Besar"},
        {"\"a,b\"", "a,b"},
        {"\"Kas, Besar\"", "Kas, Besar"},
        {"Kas é 日本", "Kas é 日本"},
    };
    for (const Kasus& k : kasus) {
        SimpanIni(QStringLiteral("FontSizePenerimaanKas"), QString::fromUtf8(k.nilai));
        EXPECT_EQ(isiFile(iniFile(QStringLiteral("FontSizePenerimaanKas"))), QByteArray(k.nilai) + "\r\n");
        EXPECT_EQ(BacaIni(QStringLiteral("FontSizePenerimaanKas")), QString::fromUtf8(k.dibaca)) << k.nilai;
    }
}

TEST_F(IniTest, KeysCannotLeaveTheFolder)
{
    TulisFile(dir.filePath(QStringLiteral("database.ini")), QStringLiteral("/data/kas.db"));
    SimpanIni(QStringLiteral("AkunKasKode"), QStringLiteral("KAS"));
    // The first key names a file that does exist, so its empty result shows that reading refuses
    // the key too, not just writing.
    const QStringList kunciBuruk{QStringLiteral("../database.ini"), QStringLiteral("sub/key"), QStringLiteral(".."),
                                 QStringLiteral("."), QString(), QStringLiteral("..\\database.ini"),
                                 dir.filePath(QStringLiteral("outside"))};
    for (const QString& kunci : kunciBuruk) {
        SimpanIni(kunci, QStringLiteral("evil"));
        EXPECT_EQ(BacaIni(kunci), QString()) << qPrintable(kunci);
    }
    EXPECT_EQ(isiFile(dir.filePath(QStringLiteral("database.ini"))), QByteArray("/data/kas.db\r\n"));
    // Listing the whole folder also rules out a bad key being stored under some altered name.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("ini"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("AkunKasKode")});
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("outside"))));
}

TEST_F(IniTest, SimpanIniWithoutWritableFolderChangesNothing)
{
    // The program folder does not exist: no folder, no file, no error.
    platform::setProgramFolderForTesting(dir.filePath(QStringLiteral("missing")));
    SimpanIni(QStringLiteral("AkunKasKode"), QStringLiteral("KAS"));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("missing"))).exists());
    EXPECT_EQ(BacaIni(QStringLiteral("AkunKasKode")), QString());
}

TEST_F(IniTest, BacaFileNilaiReadsDatabaseIniForm)
{
    const QString p = dir.filePath(QStringLiteral("database.ini"));
    EXPECT_EQ(BacaFileNilai(p), QString());
    // The quotes keep the comma in the path from splitting it into two fields.
    TulisFile(p, QStringLiteral("\"/home/bendahara/kas, 2024/data.db\""));
    EXPECT_EQ(BacaFileNilai(p), QStringLiteral("/home/bendahara/kas, 2024/data.db"));
}

}  // namespace
