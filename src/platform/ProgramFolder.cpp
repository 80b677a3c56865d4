/*
 * Answers where the executable lives and what it is called, with an override that replaces the
 * folder for besideProgram() too but leaves programName() alone.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}
}  // namespace

QString programFolder()
{
    // An empty override counts as none, so setting an empty folder brings the real one back.
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

QString besideProgram(const QString& name)
{
    return QDir(programFolder()).filePath(name);
}

QString programName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void setProgramFolderForTesting(const QString& folder)
{
    overrideFolder() = folder;
}

}  // namespace platform
