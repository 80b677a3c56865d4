#include "core/KunciDatabase.h"

#include "platform/ProgramFolder.h"

#include <QFile>
#include <QSettings>

namespace {

const char* kNamaFile = "kunci.ini";

// The values the file is made with when it is missing: the first of two
// lower-case words, the second of twenty printable characters.
const char* kDefault1 = "kasir amanah";
const char* kDefault2 = "Tm#9vQ2!kLz7@Xw4pR8$";

void pastikanFileAda(const QString& path)
{
    if (QFile::exists(path))
        return;
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Database/Password1"), QString::fromLatin1(kDefault1));
        settings.setValue(QStringLiteral("Database/Password2"), QString::fromLatin1(kDefault2));
        settings.sync();
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace

QString FileKunciDatabase()
{
    return platform::besideProgram(QString::fromLatin1(kNamaFile));
}

QString KataSandiDatabase(int nomor)
{
    if (nomor != 1 && nomor != 2)
        return {};
    const QString path = FileKunciDatabase();
    pastikanFileAda(path);
    QSettings settings(path, QSettings::IniFormat);
    const QString fallback = QString::fromLatin1(nomor == 1 ? kDefault1 : kDefault2);
    return settings.value(QStringLiteral("Database/Password%1").arg(nomor), fallback).toString();
}
