#pragma once
// Reading sheets of workbooks, as the import screens need them: the sheet
// names, and each sheet as a header row of column names over rows of cells.
// An .xls (BIFF5 or BIFF8) workbook is read by our own reader (XlsBiff.h),
// an .xlsx workbook (told by its content, whatever its name) by another
// (Xlsx.h); neither reads password-protected files.
//
// How a sheet becomes rows: the used range is the smallest block holding
// every cell the sheet holds something in. Its first row gives the column
// names (trimmed; a blank header cell is named "F" and its column number
// within the range, counted from 1). Every following row of the range is a
// data row, blank rows between filled ones included; each row keeps only
// its filled cells, so one stray cell far to the right costs one cell.
// Cells read as text: numbers as plain decimals ("1250000", "-50000",
// "1250000.5", never an exponent; a whole number up to 2^53 with all its
// digits, others with at most 15 significant digits), dates as
// "yyyy-MM-dd", date-times as "yyyy-MM-dd HH:mm:ss", times as "HH:mm:ss",
// booleans as "TRUE" / "FALSE", a formula as the result the file keeps for
// it; an empty cell is the empty text. Each cell also
// says what it was (CellKind), so a number cell and a text cell that read
// alike are told apart, and a cell the reader cannot give a value for is
// not taken for an empty one.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {

// Every failure of reading a workbook: a file that is missing or not a
// workbook, a sheet that is not there. code() is one of these, never 0.
class XlsError : public std::runtime_error {
public:
    enum Code {
        NotAFile = -1001,           // missing path, or a folder
        PasswordProtected = -1002,  // an encrypted workbook
        NoWorkbookOpen = -1003,
        SheetNotFound = -1004,
        Damaged = -1006,            // a workbook whose container or records cannot be read
        NotAWorkbook = -1007,       // a zip file that holds no workbook
        OutOfMemory = -1008,        // the file needs more memory than there is
        Unrecognised = -1009,       // neither a compound file (.xls) nor a zip (.xlsx), or unreadable
        TooLarge = -1010,           // an .xlsx part unpacking to more than the reader takes (XlsxZip.h)
        OldFormat = -1011,          // a workbook of the versions before BIFF5 (Excel 2.x to 4.x)
    };

    XlsError(int code, const QString& message);
    int code() const { return code_; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    int code_;
};

// A number as the program writes it into text: plain decimal, no exponent,
// no trailing ".0"; a whole number up to 2^53 with every digit (a 16-digit
// identity number stays itself), any other with at most 15 significant
// digits (what a spreadsheet shows, so 0.1 + 0.2 is "0.3").
QString plainDecimal(double value);

// What a cell held.
enum class CellKind : quint8 {
    Empty,
    Number,      // a number cell; a date or time cell too
    Text,        // a text cell, or a formula's text result
    Boolean,     // TRUE / FALSE, read as "TRUE" / "FALSE"
    // The sheet holds something here that the reader gives no value for: a
    // formula without a result kept in the file, an error value (#DIV/0!),
    // an infinite or NaN number, a cell holding two values.
    Unreadable,
    // An .xls formula whose kept result is the number 0: a spreadsheet
    // program saving the file again as .xls keeps 0 for a result it never
    // wrote (a lone formula's as a shared range's, a text's too) and works
    // it out again when it opens the file, so the 0 is no value. The same
    // sheet saved as .xlsx keeps every result.
    UnkeptResult,
};

// One cell as a reader hands it over: its place (from 0), what it held, and
// where its text's UTF-8 bytes stand in the reader's text buffer.
struct SheetCell {
    quint32 row = 0;
    quint32 start = 0;
    quint32 size = 0;
    quint16 col = 0;
    CellKind kind = CellKind::Empty;
};

// The cells a reader found in a sheet, in any order: their texts end to end
// in one buffer. A cell given twice keeps the later one.
struct SheetCells {
    QByteArray text;
    std::vector<SheetCell> cells;

    // Rows and columns beyond a spreadsheet's own (1,048,576 x 16,384) are
    // no cells of it and are left out.
    void add(quint64 row, quint64 col, CellKind kind, QByteArrayView utf8);
    // A cell whose text is already in `text` (a shared string): it refers
    // to those bytes instead of holding a copy.
    void addHeld(quint64 row, quint64 col, CellKind kind, quint32 start, quint32 size);
};

// One sheet read into memory.
class XlsSheet {
public:
    QString name;
    QStringList columns;  // header names, trimmed

    int rowCount() const { return rowStart_.empty() ? 0 : static_cast<int>(rowStart_.size()) - 1; }
    // The number a spreadsheet program shows for a data row (the header row
    // and blank rows counted), from 1.
    int sheetRow(int row) const { return static_cast<int>(firstRow_) + row + 1; }
    // A cell by data row and column (from 0); an empty text and
    // CellKind::Empty outside the rows and columns or where nothing is.
    QByteArrayView utf8(int row, int column) const;
    QString text(int row, int column) const;
    CellKind kind(int row, int column) const;
    // The texts of a row, one per column.
    QStringList row(int row) const;
    // Every data row's texts.
    QVector<QStringList> allRows() const;

    // Column by name, without regard to case or surrounding blanks; -1 when
    // the sheet has no such column.
    int indexOf(const QString& column) const;
    // The text of a row's cell under a column name; empty when the row or
    // the column is not there.
    QString field(int row, const QString& column) const;

private:
    friend XlsSheet sheetFromCells(const QString& name, SheetCells&& found);
    const SheetCell* cell(int row, int column) const;

    QByteArray text_;
    std::vector<SheetCell> cells_;     // the data rows' cells, by row, then column
    std::vector<quint32> rowStart_;    // each data row's first cell in cells_, then the end
    quint32 firstRow_ = 0;             // the sheet's row of the first data row, from 0
    quint32 firstCol_ = 0;             // the sheet's column of the first column, from 0
};

// The sheet those cells make: the used range, its first row the header.
XlsSheet sheetFromCells(const QString& name, SheetCells&& found);

class XlsxBook;
class BiffBook;

// One open .xls or .xlsx file. The file is parsed once when opened; sheets
// are read from memory (.xls) or from their part of the file (.xlsx)
// afterwards. Not copyable; share it through a smart pointer.
class XlsFile {
public:
    // Opens and parses the workbook; throws XlsError when the path is not a
    // readable workbook (missing, a folder, a text file, a truncated or
    // damaged file, a zip that holds no workbook, a password-protected
    // workbook, a workbook of a version before BIFF5).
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

    // Reads a sheet; throws XlsError: SheetNotFound for an unknown name or
    // index, Damaged for a damaged sheet (an .xlsx sheet's part that cannot
    // be read, an .xls sheet whose records stop before its end or lose
    // their step); never a part of a sheet. std::bad_alloc when the sheet
    // does not fit in memory.
    XlsSheet readSheet(const QString& name) const;
    XlsSheet readSheet(int index) const;

    // True for an .xlsx workbook.
    bool isXlsx() const { return static_cast<bool>(xlsx_); }

private:
    QString path_;
    std::unique_ptr<XlsxBook> xlsx_;
    std::unique_ptr<BiffBook> biff_;
    QStringList sheetNames_;
};

}  // namespace platform
