#pragma once
// Reading the workbook chosen in an import screen: BukaExcel opens it,
// BacaExcel reads one of its sheets by name as a record set whose fields are
// the sheet's header names. The screen keeps the workbook it opened and the
// name of the sheet it chose.

#include "platform/Db.h"
#include "platform/Xls.h"

#include <QString>

#include <memory>

// Opens the workbook at path into `buku`, letting go of the one it held
// first. Answers 0 on success, otherwise the failure's number (never 0; a
// file that needs more memory than there is answers XlsError::OutOfMemory),
// and `buku` is then empty.
int BukaExcel(const QString& path, std::unique_ptr<platform::XlsFile>& buku);

// The rows of the sheet `nama` of `buku`: one record per row under the
// header row, fields named by the header (found without regard to case),
// every value a text and an empty cell a null value. Throws
// platform::XlsError when no workbook is given or it has no such sheet.
db::RecordSet BacaExcel(const platform::XlsFile* buku, const QString& nama);
// The same sheet as it was read: header names, and rows of cells with their
// texts and kinds, for a caller that needs no record set. Also throws
// std::bad_alloc when the sheet does not fit in memory.
platform::XlsSheet BacaSheetExcel(const platform::XlsFile* buku, const QString& nama);
