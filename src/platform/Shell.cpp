#include "platform/Shell.h"

#include "platform/ProgramFolder.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {
struct Recording {
    bool enabled = false;
    QStringList opened;
    QStringList started;
};

Recording& recording()
{
    static Recording r;
    return r;
}
}  // namespace

void openFile(const QString& path)
{
    if (recording().enabled) {
        recording().opened << path;
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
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

void ShellRecorder::enable() { recording() = Recording{true, {}, {}}; }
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
