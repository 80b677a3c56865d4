#pragma once
// Reading the .xls workbook chosen in an import screen: BukaExcel opens it as
// the shared KoneksiExcel, BacaExcel reads one of its sheets as a record set
// whose fields are the sheet's header names.

#include "platform/Db.h"
#include "platform/Xls.h"

#include <QString>

#include <memory>

// Path of the workbook chosen in an import screen.
extern QString FileExcel;
// The workbook opened last; empty before the first BukaExcel and after one
// that failed. Its sheetNames() fill an import screen's sheet list.
extern std::shared_ptr<platform::XlsFile> KoneksiExcel;

// Opens the workbook at path as KoneksiExcel, replacing the one before.
// Answers 0 on success, otherwise the failure's number (never 0; a file
// that needs more memory than there is answers XlsError::OutOfMemory), and
// KoneksiExcel is then empty.
int BukaExcel(const QString& path);

// The rows of one sheet of KoneksiExcel: one record per row under the header
// row, fields named by the header (found without regard to case), every
// value a text and an empty cell a null value. Takes either the sheet's
// name or "Select * From [" + name + "]"; any other query is refused, so the
// text can do nothing but name a sheet.
// Throws platform::XlsError when no workbook is open, the sheet is not
// there or the text is another query.
db::RecordSet BacaExcel(const QString& sql);
// The same sheet as it was read: header names, and rows of cells with their
// texts and kinds, for a caller that needs no record set. Also throws
// std::bad_alloc when the sheet does not fit in memory.
platform::XlsSheet BacaSheetExcel(const QString& sql);
