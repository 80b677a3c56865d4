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
// A part of the zip may unpack to at most ZipPartLimit bytes, and beyond
// ZipPartFree bytes to at most ZipPartRatio times the packed bytes it
// really takes (whatever sizes the file states): a
// workbook of a million rows of the program's own export passes, a file
// made to unpack to gigabytes is damaged.

#include "platform/Xls.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

constexpr qint64 ZipPartLimit = qint64(1536) << 20;
constexpr qint64 ZipPartFree = qint64(32) << 20;
constexpr qint64 ZipPartRatio = 100;

// The bytes of one entry of a zip file (its name matched without regard to
// case). False, with *why, when the file is no zip, the entry is missing,
// encrypted, damaged, or would unpack to more than the limits above.
enum class ZipFailure { None, NotAZip, Missing, Encrypted, Damaged, TooBig };
bool readZipEntry(const QString& zipPath, const QString& entry, QByteArray* data, ZipFailure* why = nullptr);

// What a number format shows, shared by both readers: 0 a number, 'd' a
// date, 't' a time, 'b' both; by a built-in format's number or by a format
// code ("dd/mm/yyyy").
char kindOfBuiltin(int id);
char kindOfCode(const QString& code);
// A number cell of that kind as text: "yyyy-MM-dd", "HH:mm:ss" or both, from
// days since the workbook's epoch; a serial no date can be a plain decimal.
QString serialText(double serial, char kind, bool date1904);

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
    QString path_;
    QStringList names_;
    QStringList parts_;          // the worksheet part of each name
    // The shared strings' UTF-8 end to end, and where each one ends.
    QByteArray sharedText_;
    std::vector<quint32> sharedEnd_;
    std::vector<char> dateKind_; // per cell format: 0 none, 'd' date, 't' time, 'b' both
    bool date1904_ = false;
};

}  // namespace platform
