#pragma once
// Reading .xlsx workbooks (a zip of XML parts) for XlsFile, which serves
// them through the same sheet interface as .xls files: worksheet names in
// workbook order, and each worksheet's filled cells as the texts the .xls
// reader gives (numbers as plain decimals, dates "yyyy-MM-dd", date-times
// "yyyy-MM-dd HH:mm:ss", times "HH:mm:ss", booleans "TRUE" / "FALSE");
// shared and inline strings as written, a formula as its cached value. A formula
// without a cached value (a file written by a script, never opened in a
// spreadsheet program), an error value, an infinite or NaN number and a cell
// holding both an inline string and a value are cells the reader cannot
// read. A shared string is held once, however many cells name it.
//
// Its files: Xlsx.cpp the workbook's parts every sheet needs (the sheet
// list, the shared strings, the styles), XlsxSheet.cpp a sheet's cells,
// XlsxScanner.h the XML scanner of the big parts, XlsxZip.h the zip.

#include "platform/Xls.h"
#include "platform/XlsNumberFormat.h"
#include "platform/XlsxZip.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

class XlsxBook {
public:
    // Reads the workbook's parts that every sheet needs; throws XlsError when
    // the file is not a readable .xlsx workbook.
    explicit XlsxBook(const QString& path);

    const QStringList& sheetNames() const { return names_; }
    // The cells of a worksheet the sheet holds something in; throws
    // XlsError for a damaged sheet.
    SheetCells readCells(int index) const;

private:
    void readWorkbook(const QString& name, const QHash<QString, QString>& worksheets);
    void readSharedStrings(const QString& name);
    void readStyles(const QString& name);

    QString path_;
    QStringList names_;
    QStringList parts_;          // the worksheet part of each name
    // The shared strings' UTF-8 end to end, and where each one ends.
    QByteArray sharedText_;
    std::vector<quint32> sharedEnd_;
    std::vector<char> dateKind_; // per cell format: what kindOfCode() says it shows
    bool date1904_ = false;
};

}  // namespace platform
