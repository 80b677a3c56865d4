#include "platform/Shell.h"

#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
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
    bool programFails = false;
};

// An opener that ends with an error this soon after it started failed to
// start the program; one that ends later ran the program in the foreground,
// and what that program answered on closing is not the opener's failure.
constexpr int OpenerFailureWindowMs = 10000;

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

bool openFile(const QString& path, const std::function<void()>& failed)
{
    if (recording().enabled) {
        recording().opened << path;
        if (recording().noProgram)
            return false;
        if (recording().programFails && failed)
            QMetaObject::invokeMethod(QCoreApplication::instance(), failed, Qt::QueuedConnection);
        return true;
    }
    if (!desktopHasProgramFor(path))
        return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || !QCoreApplication::instance())
        return QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
    // Started by us rather than through QDesktopServices, which starts it
    // detached and never hears that the program it chose did not start.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({absolute});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer started;
    started.start();
    QObject::connect(process, &QProcess::finished, process,
                     [process, failed, started](int code, QProcess::ExitStatus status) {
                         if ((status != QProcess::NormalExit || code != 0) && failed &&
                             started.elapsed() < OpenerFailureWindowMs)
                             failed();
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, failed](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        if (failed)
            failed();
        process->deleteLater();
    });
    process->start();
    return true;
}

void openWrittenFile(const QString& path, const QString& intro, bool always)
{
    const QString where = intro + QLatin1Char('\n') + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const bool opened = openFile(path, [where] {
        showMessage(where + QStringLiteral("\n\nProgram untuk membukanya gagal dijalankan."), QStringLiteral("Info"),
                    MsgIcon::Information);
    });
    if (opened && !always)
        return;
    QString text = where;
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

void ShellRecorder::enable() { recording() = Recording{true, {}, {}, false, false}; }
void ShellRecorder::setNoProgram(bool none) { recording().noProgram = none; }
void ShellRecorder::setProgramFails(bool fails) { recording().programFails = fails; }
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
