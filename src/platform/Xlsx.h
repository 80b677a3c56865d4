#pragma once
// Reading .xlsx workbooks (a zip of XML parts) for XlsFile, which serves
// them through the same sheet interface as .xls files: worksheet names in
// workbook order, and each worksheet's filled cells as the texts the .xls
// reader gives (numbers as plain decimals, dates "yyyy-MM-dd", date-times
// "yyyy-MM-dd HH:mm:ss", times "HH:mm:ss", booleans "1" / "0"); shared and
// inline strings as written, a formula as its cached value, an error value
// as an empty cell.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

// One filled cell of a sheet, counted from 0.
struct SheetCell {
    unsigned row = 0;
    unsigned col = 0;
    QString text;
};

// The bytes of one entry of a zip file (its name matched without regard to
// case). False, with *why, when the file is no zip, the entry is missing,
// encrypted or damaged.
enum class ZipFailure { None, NotAZip, Missing, Encrypted, Damaged };
bool readZipEntry(const QString& zipPath, const QString& entry, QByteArray* data, ZipFailure* why = nullptr);

class XlsxBook {
public:
    // Reads the workbook's parts that every sheet needs; throws XlsError when
    // the file is not a readable .xlsx workbook.
    explicit XlsxBook(const QString& path);

    const QStringList& sheetNames() const { return names_; }
    // The filled cells of a worksheet, row by row; throws XlsError for a
    // damaged sheet.
    std::vector<SheetCell> readCells(int index) const;

private:
    QString path_;
    QStringList names_;
    QStringList parts_;          // the worksheet part of each name
    QStringList shared_;         // shared strings
    std::vector<char> dateKind_; // per cell format: 0 none, 'd' date, 't' time, 'b' both
    bool date1904_ = false;
};

}  // namespace platform
