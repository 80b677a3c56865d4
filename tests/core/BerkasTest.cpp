/*
 * Pins down the exact bytes TulisFile leaves, the text BacaFile returns and the request BukaFile
 * makes to the shell. Each test works in a temporary folder of its own, sets files up as raw bytes
 * or through TulisFile, and compares what is read back, line ends included.
 */
#include "core/Berkas.h"

#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace {

// Opened without QIODevice::Text, so CR LF arrives untouched. The "<missing>" answer keeps an
// unreadable file from passing for an empty one.
QByteArray isiFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A failed ASSERT_TRUE returns from this helper only; the calling test goes on.
void tulisBytes(const QString& path, const QByteArray& isi)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(isi);
}

class BerkasTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& nama) const { return dir.filePath(nama); }
};

TEST_F(BerkasTest, TulisFileWritesUtf8WithCrLfAndReplaces)
{
    const QString p = path(QStringLiteral("a.txt"));
    // Longer than the texts written below, so a write that did not replace the file would leave
    // x's behind.
    tulisBytes(p, QByteArray(100, 'x'));
    EXPECT_TRUE(TulisFile(p, QStringLiteral("abc")));
    EXPECT_EQ(isiFile(p), QByteArray("abc\r\n"));

    struct Kasus {
        QString teks;
        QByteArray bytes;
    };
    // One CR LF is added whatever the text ends with: "abc\r\n" ends in two, and a lone \n inside
    // stays as it is.
    const Kasus kasus[] = {
        {QString(), QByteArray("\r\n")},
        {QStringLiteral("abc\r\n"), QByteArray("abc\r\n\r\n")},
        {QStringLiteral("a\nb"), QByteArray("a\nb\r\n")},
        {QStringLiteral("Rp é 日本"), QByteArray("Rp \xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac\r\n")},
    };
    for (const Kasus& k : kasus) {
        EXPECT_TRUE(TulisFile(p, k.teks));
        EXPECT_EQ(isiFile(p), k.bytes);
    }
}

TEST_F(BerkasTest, AWriteCutShortLeavesTheOldFileAndItsRights)
{
    // The disk takes no more than 8 bytes of any file: the new text cannot
    // be written whole.
    const QString p = path(QStringLiteral("database.ini"));
    tulisBytes(p, "lama\r\n");
    ASSERT_TRUE(QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // Going over the size limit raises SIGXFSZ, which by default ends the process; ignored, it
    // lets the write fail with an error that TulisFile can report.
    struct sigaction abaikan {}, semula {};
    abaikan.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &abaikan, &semula);
    rlimit batas{}, asal{};
    getrlimit(RLIMIT_FSIZE, &asal);
    batas = asal;
    // Only the soft limit drops: a lowered hard limit could not be raised again without
    // privileges.
    batas.rlim_cur = 8;
    setrlimit(RLIMIT_FSIZE, &batas);
    // 26 characters and CR LF make 28 bytes, well over the limit of 8.
    const bool ditulis = TulisFile(p, QStringLiteral("/work/buku/kas besar.accdb"));
    // Put back before the checks, since the limit holds for the whole process, the test's own
    // output to a file included.
    setrlimit(RLIMIT_FSIZE, &asal);
    sigaction(SIGXFSZ, &semula, nullptr);
    EXPECT_FALSE(ditulis);
    EXPECT_EQ(isiFile(p), QByteArray("lama\r\n"));
    // Hidden files are listed too, so a leftover partial file would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"database.ini"});

    // Written whole, it keeps the rights the file had.
    EXPECT_TRUE(TulisFile(p, QStringLiteral("baru")));
    EXPECT_EQ(isiFile(p), QByteArray("baru\r\n"));
    // Qt also reports the current user's rights in flags of their own; the mask leaves just owner,
    // group and other to compare.
    const QFileDevice::Permissions jenis = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFile::permissions(p) & jenis, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(BerkasTest, TulisFileIntoMissingFolderLeavesNoFile)
{
    const QString p = path(QStringLiteral("none/a.txt"));
    EXPECT_FALSE(TulisFile(p, QStringLiteral("abc")));
    EXPECT_FALSE(QFile::exists(p));
    EXPECT_FALSE(QDir(path(QStringLiteral("none"))).exists());
}

TEST_F(BerkasTest, BacaFileLineRule)
{
    struct Kasus {
        QByteArray bytes;
        QString teks;
    };
    // CR LF or a lone CR ends a line and comes back as CR LF; an unended last line gets one too. A
    // lone LF ends nothing: "a\nb\n" is one line, while "\r\r\n" is two empty ones.
    const Kasus kasus[] = {
        {QByteArray(), QString()},
        {QByteArray("one\r\ntwo"), QStringLiteral("one\r\ntwo\r\n")},
        {QByteArray("one\r\ntwo\r\n"), QStringLiteral("one\r\ntwo\r\n")},
        {QByteArray("a\nb\n"), QStringLiteral("a\nb\n\r\n")},
        {QByteArray("a\rb"), QStringLiteral("a\r\nb\r\n")},
        {QByteArray("a\r\n\r\nb\r\n"), QStringLiteral("a\r\n\r\nb\r\n")},
        {QByteArray("\r\n"), QStringLiteral("\r\n")},
        {QByteArray("\r\r\n"), QStringLiteral("\r\n\r\n")},
        {QByteArray("caf\xc3\xa9\r\n"), QStringLiteral("café\r\n")},
        {QByteArray("\xef\xbb\xbfhead\r\n"), QStringLiteral("head\r\n")},
        // Not UTF-8: an older file, read byte for byte.
        {QByteArray("caf\xe9"), QStringLiteral("café\r\n")},
    };
    const QString p = path(QStringLiteral("b.txt"));
    for (const Kasus& k : kasus) {
        tulisBytes(p, k.bytes);
        // Starts non-empty, so the empty file's case proves that the old text is cleared.
        QString hasil = QStringLiteral("old");
        EXPECT_TRUE(BacaFile(p, &hasil));
        EXPECT_EQ(hasil, k.teks) << k.bytes.toHex().constData();
    }
}

TEST_F(BerkasTest, BacaFileOfMissingFileKeepsCallersValue)
{
    QString judul = QStringLiteral("Tulmira");
    EXPECT_FALSE(BacaFile(path(QStringLiteral("Judul.ini")), &judul));
    EXPECT_EQ(judul, QStringLiteral("Tulmira"));
    EXPECT_FALSE(BacaFile(dir.path(), &judul));  // a folder is no file
    EXPECT_EQ(judul, QStringLiteral("Tulmira"));
}

TEST_F(BerkasTest, WrittenTextReadsBack)
{
    const QString p = path(QStringLiteral("page.htm"));
    const QString teks = QStringLiteral("<html>\r\n<td>Kas é</td>\r\n</html>");
    TulisFile(p, teks);
    QString hasil;
    ASSERT_TRUE(BacaFile(p, &hasil));
    EXPECT_EQ(hasil, teks + QStringLiteral("\r\n"));
}

TEST_F(BerkasTest, BukaFileAsksTheShell)
{
    // The recorder is static and outlasts the test, so it is switched off again at the end.
    platform::ShellRecorder::enable();
    const QString p = path(QStringLiteral("AkunKas.htm"));
    BukaFile(p);
    EXPECT_EQ(platform::ShellRecorder::openedFiles(), QStringList{p});
    platform::ShellRecorder::disable();
}

}  // namespace
