#pragma once
// Reading sheets of workbooks, as the import screens need them: the sheet
// names, and each sheet as a header row of column names over rows of cells
// as text. An .xls (BIFF) workbook is read with FreeXL, an .xlsx workbook
// (told by its content, whatever its name) with our own reader (Xlsx.h);
// neither reads password-protected files.
//
// How a sheet becomes rows: the used range is the smallest block holding
// every non-empty cell. Its first row gives the column names (trimmed; a
// blank header cell is named "F" and its column number within the range,
// counted from 1). Every following row of the range is a data row, blank
// rows between filled ones included, each exactly as wide as the header.
// Cells read as text: numbers as plain decimals ("1250000", "-50000",
// "1250000.5", at most 15 significant digits, never an exponent), dates as
// "yyyy-MM-dd", date-times as "yyyy-MM-dd HH:mm:ss", times as "HH:mm:ss";
// an empty cell is the empty text.

#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <stdexcept>

namespace platform {

// Every failure of reading a workbook: a file that is missing or not a
// workbook, a sheet that is not there. code() is never 0: FreeXL's own
// (negative) error number where FreeXL refused, otherwise one of ours.
class XlsError : public std::runtime_error {
public:
    enum Code {
        NotAFile = -1001,           // missing path, or a folder
        PasswordProtected = -1002,  // FreeXL cannot read encrypted workbooks
        NoWorkbookOpen = -1003,
        SheetNotFound = -1004,
        NotASheetQuery = -1005,     // a query other than a whole-sheet read
        Damaged = -1006,            // an .xlsx whose zip or parts cannot be read
        NotAWorkbook = -1007,       // a zip file that holds no workbook
    };

    XlsError(int code, const QString& message);
    int code() const { return code_; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    int code_;
};

// A number as the program writes it into text: plain decimal, no exponent,
// no trailing ".0", at most 15 significant digits (what a spreadsheet shows).
QString plainDecimal(double value);

// One sheet read into memory.
struct XlsSheet {
    QString name;
    QStringList columns;         // header names, trimmed
    QVector<QStringList> rows;   // data rows under the header, each columns.size() wide

    int rowCount() const { return static_cast<int>(rows.size()); }
    // Column by name, without regard to case or surrounding blanks; -1 when
    // the sheet has no such column.
    int indexOf(const QString& column) const;
    // The text of a row's cell under a column name; empty when the row or
    // the column is not there.
    QString field(int row, const QString& column) const;
};

class XlsxBook;

// One open .xls or .xlsx file. The file is parsed once when opened; sheets
// are read from memory (.xls) or from their part of the file (.xlsx)
// afterwards. Not copyable; share it through a smart pointer.
class XlsFile {
public:
    // Opens and parses the workbook; throws XlsError when the path is not a
    // readable workbook (missing, a folder, a text file, a truncated or
    // damaged file, a zip that holds no workbook, a password-protected
    // workbook).
    explicit XlsFile(const QString& path);
    ~XlsFile();
    XlsFile(const XlsFile&) = delete;
    XlsFile& operator=(const XlsFile&) = delete;

    const QString& path() const { return path_; }
    // Worksheet names in workbook order.
    const QStringList& sheetNames() const { return sheetNames_; }

    // Index of a sheet: the exact name first, then without regard to case,
    // then the name the spreadsheet driver gives a sheet ("Sheet1$", also
    // between single quotes). -1 when there is none.
    int sheetIndex(const QString& name) const;

    // Reads a sheet; throws XlsError (SheetNotFound) for an unknown name or
    // index, or FreeXL's error for a damaged sheet.
    XlsSheet readSheet(const QString& name) const;
    XlsSheet readSheet(int index) const;

    // True for an .xlsx workbook.
    bool isXlsx() const { return static_cast<bool>(xlsx_); }

private:
    QString path_;
    const void* handle_ = nullptr;
    std::unique_ptr<XlsxBook> xlsx_;
    QStringList sheetNames_;
};

}  // namespace platform
