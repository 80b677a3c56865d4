#include "platform/Shell.h"

#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {
struct Recording {
    bool enabled = false;
    QStringList opened;
    QStringList started;
    bool noProgram = false;
};

Recording& recording()
{
    static Recording r;
    return r;
}

// The desktop's opener starts in the background and cannot say afterwards
// that it found nothing; its table of default programs can, beforehand.
bool desktopHasProgramFor(const QString& path)
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return true;  // no table to ask: the opener decides
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(1000);
        return true;
    }
    return !process.readAllStandardOutput().trimmed().isEmpty();
}

}  // namespace

bool openFile(const QString& path)
{
    if (recording().enabled) {
        recording().opened << path;
        return !recording().noProgram;
    }
    if (!desktopHasProgramFor(path))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

void openWrittenFile(const QString& path, const QString& intro, bool always)
{
    const bool opened = openFile(path);
    if (opened && !always)
        return;
    QString text = intro + QLatin1Char('\n') + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (!opened)
        text += QStringLiteral("\n\nTidak ada program di komputer ini yang dapat membukanya.");
    showMessage(text, QStringLiteral("Info"), MsgIcon::Information);
}


bool startDetached(const QString& program, const QStringList& arguments)
{
    if (recording().enabled) {
        recording().started << (arguments.isEmpty() ? program : program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')));
        return true;
    }
    return QProcess::startDetached(program, arguments);
}

bool startBesideProgram(const QString& fileName)
{
    // Only a plain file name of our own folder: no path can reach elsewhere.
    if (fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')))
        return false;
    const QFileInfo info(besideProgram(fileName));
    if (!info.isFile() || !info.isExecutable())
        return false;
    return startDetached(info.absoluteFilePath());
}

void ShellRecorder::enable() { recording() = Recording{true, {}, {}, false}; }
void ShellRecorder::setNoProgram(bool none) { recording().noProgram = none; }
void ShellRecorder::disable() { recording() = Recording{}; }
bool ShellRecorder::enabled() { return recording().enabled; }
const QStringList& ShellRecorder::openedFiles() { return recording().opened; }
const QStringList& ShellRecorder::startedPrograms() { return recording().started; }
void ShellRecorder::clear()
{
    recording().opened.clear();
    recording().started.clear();
}

}  // namespace platform
