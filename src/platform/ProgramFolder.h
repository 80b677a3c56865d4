#pragma once
// "Beside the program": the folder that holds the executable. Tests point it
// at a temporary folder of their own.

#include <QString>

namespace platform {

QString programFolder();
// Full path of a file beside the program.
QString besideProgram(const QString& name);
// Name of the running executable without folder or extension.
QString programName();
void setProgramFolderForTesting(const QString& folder);

}  // namespace platform
