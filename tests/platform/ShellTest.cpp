// Opening a written file with the desktop's real opener: a stand-in opener
// and program table on PATH, so the test runs the same code the program
// runs and decides what the desktop answers.
#include "support/ProgramTest.h"

#include "platform/MessageBox.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {

class ShellTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        pathLama_ = qgetenv("PATH");
        bin_ = path(QStringLiteral("bin"));
        QDir().mkpath(bin_);
        // The desktop's table names a program for every file.
        tulisSkrip(QStringLiteral("xdg-mime"), QStringLiteral("echo browser.desktop"));
        qputenv("PATH", (bin_ + QLatin1Char(':')).toUtf8() + pathLama_);
        platform::ShellRecorder::disable();
        berkas_ = path(QStringLiteral("htm/daftar page.htm"));
        QDir().mkpath(QFileInfo(berkas_).path());
        QFile f(berkas_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
    void TearDown() override
    {
        qputenv("PATH", pathLama_);
        ProgramTest::TearDown();
    }

    // The opener: leaves a mark with the file it was given, then ends with `kode`.
    void pembuka(int kode)
    {
        tulisSkrip(QStringLiteral("xdg-open"),
                   QStringLiteral("printf '%s' \"$1\" > '%1'\nexit %2").arg(tanda(), QString::number(kode)));
    }
    void tulisSkrip(const QString& nama, const QString& isi)
    {
        QFile f(bin_ + QLatin1Char('/') + nama);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\n" + isi + "\n").toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString tanda() const { return path(QStringLiteral("dibuka")); }

    // Waits, with the event loop running, until the opener ran and the
    // program heard it end: it lets the opener's process go once it did
    // what the end asks.
    void tungguPembuka()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(tanda()); }, 30000)) << "the opener never ran";
        ASSERT_TRUE(QTest::qWaitFor([] { return qApp->findChildren<QProcess*>().isEmpty(); }, 30000))
            << "the opener's end was not heard";
    }

    QByteArray pathLama_;
    QString bin_;
    QString berkas_;
};

TEST_F(ShellTest, AProgramThatFailsToStartIsToldWithTheFilesFullPath)
{
    pembuka(4);
    platform::openWrittenFile(berkas_, QStringLiteral("File HTML telah disimpan di:"));
    tungguPembuka();
    QFile mark(tanda());
    ASSERT_TRUE(mark.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(mark.readAll()), QFileInfo(berkas_).absoluteFilePath());
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_EQ(platform::MessageScript::shown()[0].text,
              "File HTML telah disimpan di:\n" + QDir::toNativeSeparators(QFileInfo(berkas_).absoluteFilePath()) +
                  "\n\nProgram untuk membukanya gagal dijalankan.");
    EXPECT_EQ(platform::MessageScript::shown()[0].icon, platform::MsgIcon::Information);
}

TEST_F(ShellTest, AProgramThatStartsIsNotTalkedAbout)
{
    pembuka(0);
    platform::openWrittenFile(berkas_, QStringLiteral("File HTML telah disimpan di:"));
    tungguPembuka();
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty());
}

TEST_F(ShellTest, AnOpenerThatCannotRunIsToldToo)
{
    // An opener on PATH that is no program at all.
    QFile f(bin_ + QStringLiteral("/xdg-open"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x7f" "ELF broken");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    platform::openWrittenFile(berkas_, QStringLiteral("File HTML telah disimpan di:"));
    ASSERT_TRUE(QTest::qWaitFor([] { return !platform::MessageScript::shown().isEmpty(); }, 30000));
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_TRUE(platform::MessageScript::shown()[0].text.endsWith(
        QDir::toNativeSeparators(QFileInfo(berkas_).absoluteFilePath()) + "\n\nProgram untuk membukanya gagal dijalankan."));
}

}  // namespace
