#pragma once
// The compound file an .xls workbook lives in: a file of sectors, a map of
// their chains, and a directory of streams, one of them the workbook's.

#include <QByteArray>
#include <QByteArrayView>

namespace platform {

enum class Container { NotCompound, NoWorkbook, Encrypted, Damaged, Ok };

// The workbook stream ("Workbook", or "Book" of BIFF5) of a compound file.
// A chain that leaves the file or comes back to a sector it took, a map or
// directory that does not fit, is damage.
Container workbookStream(QByteArrayView file, QByteArray* stream);

}  // namespace platform
