#pragma once
// What the .xlsx reader's files share: a part of the workbook read from its
// zip, and the refusals of a workbook that cannot be read.

#include "platform/Xls.h"

#include <QByteArray>
#include <QString>

namespace platform::xlsx {

[[noreturn]] void fail(int code, const QString& path, const QString& why);
[[noreturn]] void damaged(const QString& path, const QString& name);

// What a missing part means: nothing, a zip that is no workbook (the
// workbook part and its relationships), or a damaged workbook (a part the
// workbook names).
enum class IfMissing { Nothing, NotAWorkbook, Damaged };

// A part of the workbook at `path`, unpacked; throws XlsError when it
// cannot be read, or is missing where `missing` says that is no answer.
QByteArray part(const QString& path, const QString& name, IfMissing missing);

}  // namespace platform::xlsx
