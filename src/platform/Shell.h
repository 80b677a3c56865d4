#pragma once
// The desktop shell: opening a file with its program and starting an outside
// program. Outside programs are looked up only in the program's own folder and
// started by full path; a missing one is skipped. Tests switch on recording:
// nothing is opened or started, every request is kept.

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// Opens a file (an HTML page, a workbook) with the desktop's program for it.
// Answers false when the desktop has no program for it (or refused). The
// opener runs in the background: when it reports, within a few seconds, that
// the program failed to start, `failed` is called then.
bool openFile(const QString& path, const std::function<void()>& failed = {});

// Opens a file the program wrote for the person. When no program opens it,
// when its program fails to start, or when `always` is set, a message tells
// where the file is: `intro` (as "File workbook telah disimpan di:"), then
// the full path, then what went wrong.
void openWrittenFile(const QString& path, const QString& intro, bool always = false);
// Starts a program of the program's folder, minimised where the desktop
// allows it, without waiting. Answers false when it is not there.
bool startBesideProgram(const QString& fileName);
// Starts a command by full path with arguments, without waiting.
bool startDetached(const QString& program, const QStringList& arguments = {});

class ShellRecorder {
public:
    static void enable();
    static void disable();
    static bool enabled();
    static const QStringList& openedFiles();
    // While set, the recorded desktop has no program to open any file.
    static void setNoProgram(bool none);
    // While set, the recorded desktop's program fails to start: the opener
    // says so once control is back in the event loop.
    static void setProgramFails(bool fails);
    // Full paths of the programs started, with their arguments after a blank.
    static const QStringList& startedPrograms();
    static void clear();
};

}  // namespace platform
