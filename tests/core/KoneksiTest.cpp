/*
 * Exercises the way from a stored location to an open database. BacaLokasiDatabase fills the
 * global LokasiDB from database.ini, Koneksi opens that file into KoneksiDB with a key from
 * KataSandiDatabase, and MulaiProgram ends in the login or the location callback of LayarStartup.
 * State passes through those globals, so several tests clear LokasiDB or replace KoneksiDB before
 * a step, lest an earlier result pass for a new one. The last tests rewrite the keys file and
 * check that passwords and the server time limit follow its present content.
 */
#include "core/Berkas.h"
#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/KunciDatabase.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "support/ProgramTest.h"

#include <QDir>
#include <QFile>

namespace {

class KoneksiTest : public ProgramTest {
protected:
    // The key number is independent of the file ending, so a test can build a file whose key
    // doesn't match its name.
    QString buatFile(const QString& name, int kunci)
    {
        const QString p = path(name);
        db::Connection::create(p, KataSandiDatabase(kunci)).exec("CREATE TABLE t (x)");
        return p;
    }
    // Writes the content raw, without the quoting of SimpanLokasiDatabase, so that hand-edited
    // forms can be tried as well.
    void tulisIni(const QString& isi)
    {
        QFile f(path("database.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(isi.toUtf8());
    }
};

TEST_F(KoneksiTest, KeyIsChosenByTheFileEndingWithPasswordOneAsFallBack)
{
    struct Case {
        const char* name;
        int keyOfFile;
        bool opens;
        bool viaFallBack;
    };
    // A name ending in .mdb, in whatever case, is tried with key 1 and others with key 2, then key
    // 1 as the second attempt. So old.accdb, made with key 1, opens on the second attempt, while
    // wrong.mdb, made with key 2, never opens. The connection string keeps the mark of that second
    // attempt even when it fails.
    const Case cases[] = {
        {"lower.mdb", 1, true, false},  {"UPPER.MDB", 1, true, false}, {"mixed.mDb", 1, true, false},
        {"new.accdb", 2, true, false},  {"other.dat", 2, true, false}, {"old.accdb", 1, true, true},
        {"wrong.mdb", 2, false, true},
    };
    for (const Case& c : cases) {
        LokasiDB = buatFile(c.name, c.keyOfFile);
        EXPECT_EQ(Koneksi(), c.opens) << c.name;
        EXPECT_EQ(KoneksiDB.isOpen(), c.opens) << c.name;
        EXPECT_EQ(StringKoneksi.contains("(*.mdb)}"), c.viaFallBack) << c.name;
        EXPECT_TRUE(StringKoneksi.startsWith("Provider=MSDASQL.1;Persist Security Info=False;Extended Properties=DBQ="
                                             + LokasiDB + ";Driver={"))
            << c.name;
        EXPECT_TRUE(StringKoneksi.endsWith("UserCommitSync=Yes;\"")) << c.name;
        EXPECT_EQ(UserDB, "admin");
        // Each case starts without a connection, so an open one can't be left over from the case
        // before.
        KoneksiDB = db::Connection();
    }
}

TEST_F(KoneksiTest, UnusableFilesLeaveNoOpenConnection)
{
    QFile text(path("notes.accdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain words, no database");
    text.close();
    QDir(folder.path()).mkdir("folder.accdb");
    for (const QString& p : {QString(), path("missing.accdb"), path("notes.accdb"), path("folder.accdb")}) {
        // A good connection is made first in each round, so the closed state afterwards shows that
        // a failed Koneksi drops the previous database instead of leaving the program on it.
        LokasiDB = buatFile("good.accdb", 2);
        ASSERT_TRUE(Koneksi());
        LokasiDB = p;
        EXPECT_FALSE(Koneksi()) << p.toStdString();
        EXPECT_FALSE(KoneksiDB.isOpen());
        QFile::remove(path("good.accdb"));
    }
    // Trying to open a missing path must not leave a new, empty database there.
    EXPECT_FALSE(QFile::exists(path("missing.accdb")));
}

TEST_F(KoneksiTest, ReconnectingKeepsAnUnchangedFileAndNoticesAGoneOne)
{
    LokasiDB = buatFile("a.accdb", 2);
    ASSERT_TRUE(Koneksi());
    // The same raw handle after the second call means the connection was kept, not closed and
    // reopened.
    sqlite3* first = KoneksiDB.raw();
    ASSERT_TRUE(Koneksi());
    EXPECT_EQ(KoneksiDB.raw(), first);

    // The connection is still open when its file is moved away, so Koneksi has to look at the path
    // again and not rely on the open handle.
    ASSERT_TRUE(QFile::rename(LokasiDB, path("moved.accdb")));
    EXPECT_FALSE(Koneksi());
    ASSERT_TRUE(QFile::rename(path("moved.accdb"), LokasiDB));
    EXPECT_TRUE(Koneksi());
}

TEST_F(KoneksiTest, DatabaseIniIsReadByItsLastTrimmedField)
{
    struct Case {
        const char* content;
        const char* expected;
    };
    // Without quotes a comma cuts the path, so /data/a,b.accdb is read as b.accdb. An empty file,
    // like a missing one, leaves LokasiDB as it was.
    const Case cases[] = {
        {"/data/kas.accdb \r\n", "/data/kas.accdb"},
        {"   /data/kas.accdb\r\n", "/data/kas.accdb"},
        {"/data/a,b.accdb\r\n", "b.accdb"},
        {"\"/data/a,b.accdb\"\r\n", "/data/a,b.accdb"},
        {"", "unchanged"},
    };
    for (const Case& c : cases) {
        LokasiDB = "unchanged";
        tulisIni(QString::fromUtf8(c.content));
        BacaLokasiDatabase();
        EXPECT_EQ(LokasiDB, QString::fromUtf8(c.expected)) << c.content;
    }
    QFile::remove(path("database.ini"));
    LokasiDB = "kept";
    BacaLokasiDatabase();
    EXPECT_EQ(LokasiDB, "kept");
}

TEST_F(KoneksiTest, AnyPathIsWrittenSoItReadsBackWhole)
{
    struct Case {
        const char* path;
        const char* written;  // the file's content; empty: not checked
    };
    // A comma or a quote makes the writer wrap the path in quotes and double the inner ones, while
    // a blank in the middle needs neither. Blanks at either end, tabs and line breaks must survive
    // too, although the reader trims or cuts unquoted text at them.
    const Case cases[] = {
        {"/plain/kas.accdb", "/plain/kas.accdb\r\n"},
        {"/home/kas/buku, 2026/kas.accdb", "\"/home/kas/buku, 2026/kas.accdb\"\r\n"},
        {"q\"x/Tulmira.accdb", "\"q\"\"x/Tulmira.accdb\"\r\n"},
        {"/data/\"kas\", \"bank\"/T.accdb", ""},
        {"/home/my books/kas.accdb", "/home/my books/kas.accdb\r\n"},
        {" /lead/kas.accdb", ""},
        {"/trail/kas.accdb ", ""},
        {"/tab\t/kas.accdb\t", ""},
        {"/home/bendahara/Kas é 日本/Tulmira.accdb", ""},
        {"/odd/line\nbreak\rand\r\nboth.accdb", ""},
        {"\"", ""},
        {"/ends/with/a/quote\"", ""},
    };
    for (const Case& c : cases) {
        const QString p = QString::fromUtf8(c.path);
        LokasiDB = p;
        SimpanLokasiDatabase();
        // Reading can leave LokasiDB untouched, so without this a failed read would still compare
        // equal.
        LokasiDB.clear();
        BacaLokasiDatabase();
        EXPECT_EQ(LokasiDB, p) << c.path;
        if (*c.written) {
            QFile f(path("database.ini"));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(f.readAll()), QString::fromUtf8(c.written)) << c.path;
        }
    }
}

TEST_F(KoneksiTest, ADatabaseInAFolderWithAQuoteOpensAgainAtTheNextStart)
{
    QStringList shown;
    // The callbacks hold references to this test's local list, so they must not run after it
    // returns.
    LayarStartup().tampilkanLogin = [&] { shown << "login"; };
    LayarStartup().tampilkanLokasiDatabase = [&] { shown << "lokasi"; };
    ASSERT_TRUE(QDir(folder.path()).mkpath("q\"x, \"y\" z"));
    LokasiDB = buatFile("q\"x, \"y\" z/Tulmira.accdb", 2);
    SimpanLokasiDatabase();
    LokasiDB.clear();
    // Together with the cleared location this stands for a fresh start: MulaiProgram has only
    // database.ini to go by.
    KoneksiDB = db::Connection();
    MulaiProgram();
    EXPECT_EQ(shown, QStringList({"login"}));
    EXPECT_EQ(LokasiDB, path("q\"x, \"y\" z/Tulmira.accdb"));
}

TEST_F(KoneksiTest, StartUpShowsTheLoginOrTheLocationDialog)
{
    QStringList shown;
    LayarStartup().tampilkanLogin = [&] { shown << "login"; };
    LayarStartup().tampilkanLokasiDatabase = [&] { shown << "lokasi"; };

    MulaiProgram();  // no database.ini
    // The title and colours are set even when no database was found.
    EXPECT_EQ(JudulLengkap, "Tulmira (Zelvo)");
    EXPECT_EQ(WarnaForm, "13156281");
    EXPECT_EQ(WarnaBaris2, "16777215");

    LokasiDB = buatFile("kas.accdb", 2);
    SimpanLokasiDatabase();
    LokasiDB.clear();
    KoneksiDB = db::Connection();
    MulaiProgram();
    // One entry per start, in order: no stored location leads to the location dialog, a usable one
    // straight to the login.
    EXPECT_EQ(shown, QStringList({"lokasi", "login"}));
}

TEST_F(KoneksiTest, AFailedChoiceWarnsRestartsAndEnds)
{
    bool ended = false;
    // Ending goes through this callback, which lets the test note it and carry on.
    LayarStartup().akhiriProgram = [&] { ended = true; };
    KoneksiGagal();
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_EQ(platform::MessageScript::shown()[0].text,
              "Lokasi database yang anda pilih tidak bisa diakses, koneksi gagal !         ");
    EXPECT_EQ(platform::MessageScript::shown()[0].title, "Koneksi Gagal");
    EXPECT_EQ(platform::ShellRecorder::startedPrograms().size(), 1);
    EXPECT_TRUE(ended);
}

TEST_F(KoneksiTest, DatabaseKeysLiveInAnOwnerOnlySettingsFile)
{
    const QString k1 = KataSandiDatabase(1);
    const QString k2 = KataSandiDatabase(2);
    EXPECT_EQ(k1.size(), 12);
    EXPECT_EQ(k1.count(' '), 1);
    EXPECT_EQ(k2.size(), 20);
    EXPECT_NE(k1, k2);
    EXPECT_EQ(QFile::permissions(FileKunciDatabase()) & (QFile::ReadGroup | QFile::ReadOther), 0);
    // A key changed in the file is the key used from then on.
    QString isi;
    // KataSandiDatabase has been called above, so the file exists and holds the second key for the
    // replacement to find.
    ASSERT_TRUE(BacaIsiFile(FileKunciDatabase(), &isi));
    isi.replace(k2, "another key of mine!");
    QFile f(FileKunciDatabase());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(isi.toUtf8());
    f.close();
    EXPECT_EQ(KataSandiDatabase(2), "another key of mine!");
}

TEST_F(KoneksiTest, TheKeysFileIsMadeOwnerOnlyAndEveryChangeCountsAtOnce)
{
    QFile::remove(FileKunciDatabase());
    // Called only for its effect: it makes the missing file.
    KataSandiDatabase(1);
    // Qt reports owner and user bits separately; the mask leaves out the owner's and keeps user,
    // group and others, of which just user read and write may be set.
    EXPECT_EQ(QFile::permissions(FileKunciDatabase()) & 0x0777, QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(QFile::permissions(FileKunciDatabase()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup |
                                                         QFile::WriteOther),
              0);

    struct Case {
        const char* content;
        const char* key1;
        const char* key2;
    };
    // A key that is present but blank gives an empty password, not the default; only a missing one
    // falls back. Blanks around the name and the value are dropped.
    const Case cases[] = {
        // As the INI form writes values with special characters: quoted, with
        // backslash escapes.
        {"[Database]\nPassword1=kasir amanah\nPassword2=\"a;b,c\\\"d\\\\e =f \xc3\xa9\"\n", "kasir amanah",
         "a;b,c\"d\\e =f \xc3\xa9"},
        {"[Database]\r\nPassword1 = satu dua \r\nPassword2=  \r\n", "satu dua", ""},
        // A key missing, or standing in another section, gives the default.
        {"[Lain]\nPassword1=bukan\n[Database]\nPassword2=dua\n", "kasir amanah", "dua"},
        // Rewritten many times at the same size within the same moment: each
        // read sees the last.
        {"[Database]\nPassword1=aaaaaaaaaaaa\nPassword2=bbbbbbbbbbbbbbbbbbbb\n", "aaaaaaaaaaaa",
         "bbbbbbbbbbbbbbbbbbbb"},
        {"[Database]\nPassword1=cccccccccccc\nPassword2=dddddddddddddddddddd\n", "cccccccccccc",
         "dddddddddddddddddddd"},
    };
    for (const Case& c : cases) {
        QFile f(FileKunciDatabase());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        EXPECT_EQ(KataSandiDatabase(1), QString::fromUtf8(c.key1)) << c.content;
        EXPECT_EQ(KataSandiDatabase(2), QString::fromUtf8(c.key2)) << c.content;
    }
}

// A password typed into the file unquoted comes back as typed: a comma, a
// semicolon, an "=" or quotes inside it are part of it (an INI reader would
// make a list of it, cut it at the ";" or drop the quotes).
TEST_F(KoneksiTest, APasswordTypedIntoTheKeysFileComesBackWithItsCommasSemicolonsEqualsAndQuotes)
{
    // None of these begins with a quote, because a value wholly in quotes is read in the escaped
    // form tested above.
    const char* const sandi[] = {
        "abc,def", "abc;def", "Rahasia #7;x", "a=b=c", "ab\"cd\"ef", "x, y ; z = 'q' \"r\"", "#;,=\"",
    };
    for (const char* s : sandi) {
        // One arg call fills both places, so the server and the file password are checked with the
        // same text, the former with blanks around it that must be trimmed.
        const QString isi = QString("[Database]\r\nPassword2=%1\r\nPasswordServer= %1 \r\n").arg(QString::fromUtf8(s));
        ASSERT_TRUE(TulisFile(FileKunciDatabase(), isi));
        EXPECT_EQ(KataSandiServer(), QString::fromUtf8(s)) << s;
        EXPECT_EQ(KataSandiDatabase(2), QString::fromUtf8(s)) << s;
    }
}

TEST_F(KoneksiTest, TheServerBoundComesFromTheKeysFileInSecondsWithFifteenByDefault)
{
    // A missing file is made with the bound written out, so it can be found.
    EXPECT_EQ(BatasWaktuServer(), 15000);
    EXPECT_TRUE(isiBerkas(FileKunciDatabase()).contains("\nBatasWaktu=15\n"));
    struct Case {
        const char* content;
        int ms;
    };
    // The file holds whole seconds and the result is in milliseconds, so 2 gives 2000. A value out
    // of range is not clamped: 3600 is still accepted, but 3601 gives the default of 15000, as do
    // zero, negatives, fractions and words.
    const Case cases[] = {
        {"[Database]\nBatasWaktu=2\n", 2000},
        {"[Database]\r\nBatasWaktu = 30 \r\n", 30000},
        {"[Database]\nBatasWaktu=3600\n", 3600000},
        {"[Database]\nPasswordServer=x\n", 15000},
        {"[Lain]\nBatasWaktu=2\n", 15000},
        {"[Database]\nBatasWaktu=0\n", 15000},
        {"[Database]\nBatasWaktu=-5\n", 15000},
        {"[Database]\nBatasWaktu=3601\n", 15000},
        {"[Database]\nBatasWaktu=1.5\n", 15000},
        {"[Database]\nBatasWaktu=lama\n", 15000},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(TulisFile(FileKunciDatabase(), QString::fromUtf8(c.content)));
        EXPECT_EQ(BatasWaktuServer(), c.ms) << c.content;
    }
}

}  // namespace
