#pragma once
// Reading .xls workbooks (BIFF5 and BIFF8 records in a compound file) for
// XlsFile, which serves them through the same sheet interface as .xlsx
// files: worksheet names in workbook order, and each worksheet's filled
// cells as texts (numbers as plain decimals, dates "yyyy-MM-dd", date-times
// "yyyy-MM-dd HH:mm:ss", times "HH:mm:ss" by the cell's format, booleans
// "TRUE" / "FALSE", a formula as the result the file keeps for it).
//
// Every file is outside input: each length, offset and count the file
// states is checked against the bytes it really has, every walk is bounded
// by them, and memory follows the cells the file holds, never the sizes it
// declares. A file that is not what it says is damaged (XlsError), never a
// read past a buffer; a sheet whose records stop before its end, or lose
// their step (a record stating a length that is not its own), is damaged
// too, never read in part.
//
// Its files: XlsCompound.h the compound file, XlsBiffRecords.h a record
// read on through its CONTINUE records and the strings in it, this one the
// workbook's own records and a sheet's cells.

#include "platform/Xls.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform {

// A whole number a double holds exactly (up to 2^53) as its digits, every
// one kept; "0" also for -0. Nothing for any other value.
std::optional<QByteArrayView> wholeDigits(double value, char (&digits)[24]);

class BiffBook {
public:
    // The workbook in `file`, the bytes of an .xls file; `path` names it in
    // messages. Throws XlsError: Unrecognised (no compound file),
    // NotAWorkbook (a compound file holding no workbook), PasswordProtected,
    // OldFormat (the bare record stream of a version before BIFF5), or
    // Damaged.
    BiffBook(QByteArrayView file, const QString& path);

    const QStringList& sheetNames() const { return names_; }
    // The cells of a worksheet (by its place in sheetNames()) the sheet
    // holds something in. Throws XlsError Damaged when the sheet's records
    // stop before its end or lose their step.
    SheetCells readCells(int index) const;

private:
    void readGlobals();

    QString path_;
    QByteArray stream_;  // the workbook stream
    bool biff8_ = true;  // else BIFF5: byte strings in the code page, no shared strings
    QByteArray codec_;   // BIFF5's code page, as the text decoder names it
    bool date1904_ = false;
    QStringList names_;
    std::vector<quint32> sheetStart_;  // where each worksheet's records begin in the stream
    std::vector<quint32> substreams_;  // where every sheet's records begin, of any kind, in order
    // The shared strings' UTF-8 end to end, and where each one ends.
    QByteArray sharedText_;
    std::vector<quint32> sharedEnd_;
    std::vector<char> xfKind_;  // per cell format: what kindOfCode() says it shows
};

}  // namespace platform
