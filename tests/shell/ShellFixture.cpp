/*
 * Builds the surroundings for the shell's tests and takes them down again, with helpers that add
 * users, programs and pictures. SetUp starts with the base class, whose folder path() relies on;
 * TearDown deletes the windows first and leaves the base class until last, so no window outlives
 * what it uses.
 */
#include "ShellFixture.h"

#include "core/Global.h"
#include "core/Koneksi.h"
#include "core/Password.h"
#include "platform/FileDialog.h"
#include "platform/Registry.h"
#include "shell/Aaaa.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

void ShellTest::SetUp()
{
    ProgramTest::SetUp();
    platform::setRegistryFileForTesting(path(QStringLiteral("registry.ini")));
    platform::setUserCountryForTesting(QStringLiteral("Indonesia"));
    platform::FileDialogScript::enable();
    IsiVariabelGlobal();
    PasangLayarStartup();
    // Replaces the real ending of the program with a counter that tests can read.
    LayarStartup().akhiriProgram = [this] { ++akhirProgram; };
}

void ShellTest::TearDown()
{
    hapusSemuaJendela();
    platform::FileDialogScript::disable();
    platform::setUserCountryForTesting(std::nullopt);
    platform::setRegistryFileForTesting(QString());
    ProgramTest::TearDown();
}

void ShellTest::tambahUser(const QString& kode, const QString& nama, const QString& password, const QStringList& hak)
{
    KoneksiDB.exec(QStringLiteral("INSERT INTO MasterUser (Kode, Nama, Password) VALUES (?, ?, ?)"),
                   {kode, nama, EnkodePassword(password)});
    // A column name cannot be bound as a parameter, so it is put into the text and must be an
    // existing column of MasterUser.
    for (const QString& kolom : hak)
        KoneksiDB.exec(QStringLiteral("UPDATE MasterUser SET %1 = 1 WHERE Kode = ?").arg(kolom), {kode});
}

QString ShellTest::buatProgram(const QString& nama, bool bisaDijalankan)
{
    const QString file = path(nama);
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    QFile::Permissions izin = QFile::ReadOwner | QFile::WriteOwner;
    // Without this permission the file exists but cannot be run.
    if (bisaDijalankan)
        izin |= QFile::ExeOwner;
    QFile::setPermissions(file, izin);
    return file;
}

void ShellTest::buatGambarRibbon()
{
    QDir().mkpath(path(QStringLiteral("ribbon")));
    // Numbers are padded to two digits: 1 is saved as "01.png" with red 1.
    for (int nomor : {1, 20, 30, 31, 32, 40, 45, 48, 49, 50}) {
        QImage gambar(32, 32, QImage::Format_RGB32);
        gambar.fill(QColor(nomor, 0, 0));
        EXPECT_TRUE(gambar.save(path(QStringLiteral("ribbon/%1.png").arg(nomor, 2, 10, QLatin1Char('0')))));
    }
}

int ShellTest::nomorGambar(QWidget* tombol)
{
    auto* t = qobject_cast<QToolButton*>(tombol);
    if (!t || t->icon().isNull())
        return -1;
    // Reads the centre pixel, so a button showing 40.png answers 40.
    return t->icon().pixmap(32, 32).toImage().pixelColor(16, 16).red();
}

void ShellTest::hapusSemuaJendela()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deleting one window can delete another that it owns; the QPointer then turns null and its
    // delete does nothing.
    QList<QPointer<QWidget>> jendela;
    for (QWidget* w : QApplication::topLevelWidgets())
        jendela << w;
    for (const QPointer<QWidget>& w : jendela)
        delete w.data();
    // Runs deletions that were requested while the windows were being destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
