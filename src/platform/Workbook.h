#pragma once
// Spreadsheet exports: a workbook is built in memory (sheets, cells, styled
// rows), then show() writes it as a real .xlsx file into a fresh temporary
// folder and opens it with the desktop's program for it. The user keeps or
// discards it there; the program keeps no hold on it.
//
// Rows and columns count from 1, as a spreadsheet's own Cells(row, column):
// (1, 1) is A1. Column widths are fitted to the longest text of each column
// when the file is written (the writer has no autofit).
//
// Tests switch on WorkbookRecorder: show() then writes and opens nothing and
// keeps a copy of the workbook, whose cells and styles read back below.
//
// Big exports use WorkbookStream instead: one sheet written row by row
// straight into the file, without holding the cells.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace platform {

// A date and time as a cell holds it: plain fields, no time zone.
struct WorkbookDateTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Reads the stored form "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" (with "T"
// between date and time too). False for anything else or an impossible date.
bool readStoredDateTime(QStringView text, WorkbookDateTime* value);
// The same over the stored bytes (a list's cell); `withT` false takes a
// blank alone between date and time.
bool readStoredDateTime(QByteArrayView text, WorkbookDateTime* value, bool withT = true);

class WorkbookSheet {
public:
    enum class CellKind { Empty, Text, Number, DateTime };

    explicit WorkbookSheet(const QString& name);

    const QString& name() const { return name_; }

    // Writing. A cell outside the sheet's limits (rows 1..1048576, columns
    // 1..16384) is ignored. An empty text leaves the cell empty.
    void setText(int row, int col, const QString& text);
    void setNumber(int row, int col, double value);
    // Shown in the short date form m/d/yyyy; the time of day stays in the
    // value, and with `showTime` it shows too when it is not midnight
    // (m/d/yyyy h:mm:ss AM/PM). Years outside 1900..9999 become text.
    void setDateTime(int row, int col, const QDateTime& value);
    void setDateTime(int row, int col, const WorkbookDateTime& value, bool showTime = false);
    // A database value as it comes: null leaves the cell empty, a number
    // stays a number, a date-time a date-time, anything else is text.
    void setValue(int row, int col, const QVariant& value);
    void clear(int row, int col);
    // Styles a whole row, empty cells included.
    void setRowBold(int row, bool bold = true);
    void setRowColor(int row, quint32 rgb);  // 0xRRGGBB

    // Reading back.
    int rowCount() const;     // last row holding a cell, 0 when none
    int columnCount() const;  // last column holding a cell, 0 when none
    CellKind kind(int row, int col) const;
    bool isEmpty(int row, int col) const { return kind(row, col) == CellKind::Empty; }
    // A cell as text: a number as plain decimal, a date-time as
    // "yyyy-MM-dd HH:mm:ss"; empty for an empty cell.
    QString text(int row, int col) const;
    double number(int row, int col) const;      // 0 unless a number cell
    QDateTime dateTime(int row, int col) const; // invalid unless a date-time cell
    bool showsTime(int row, int col) const;     // a date-time cell shown with its time
    bool isBold(int row) const;
    bool hasRowColor(int row) const;
    quint32 rowColor(int row) const;            // 0 without a colour
    // Width the column gets in the file, in the spreadsheet's character
    // units; 0 for a column without cells (it keeps the default width).
    double columnWidth(int col) const;

private:
    friend class Workbook;
    struct Cell {
        QString text;        // text, or the date-time as ISO text
        double number = 0;
        CellKind kind = CellKind::Empty;
        bool showTime = false;
    };
    struct RowStyle {
        bool bold = false;
        bool colored = false;
        quint32 color = 0;
    };

    Cell* cellAt(int row, int col);           // grows the grid
    const Cell* cellAt(int row, int col) const;
    static QString shownText(const Cell& cell);

    QString name_;
    std::vector<std::vector<Cell>> rows_;     // rows_[row - 1][col - 1]
    std::map<int, RowStyle> rowStyles_;
};

class Workbook {
public:
    // Font colour of title rows: colour 5 of the default palette.
    static constexpr quint32 Blue = 0x0000FF;

    // fileName is the name the written file gets (without ".xlsx").
    explicit Workbook(const QString& fileName = QStringLiteral("Book1"));

    // A file name that says what the workbook holds and when it was made:
    // "PenerimaanKas-20261214-0931".
    static QString nameFor(const QString& what);

    // Adds a sheet. A name a spreadsheet refuses is made acceptable: at most
    // 31 characters, none of []:*?/\, not empty, not the name of another
    // sheet. The reference stays valid while the workbook lives.
    WorkbookSheet& addSheet(const QString& name = QStringLiteral("Sheet1"));
    int sheetCount() const { return static_cast<int>(sheets_.size()); }
    WorkbookSheet& sheet(int index) { return sheets_.at(static_cast<size_t>(index)); }
    const WorkbookSheet& sheet(int index) const { return sheets_.at(static_cast<size_t>(index)); }
    // The sheet of that name (without regard to case), or nullptr.
    const WorkbookSheet* sheet(const QString& name) const;

    // Writes the workbook as .xlsx to path (replacing a file there). A
    // workbook without sheets is written with one empty "Sheet1". Answers
    // false, with errorString(), when the file could not be written.
    bool save(const QString& path);

    // Writes the workbook into a new temporary folder and opens it with the
    // desktop's program (platform::openFile). While WorkbookRecorder is on,
    // writes and opens nothing and records a copy instead. Answers false
    // when the file could not be written.
    bool show();

    // The file save() or show() wrote last; empty before.
    const QString& path() const { return path_; }
    const QString& errorString() const { return error_; }
    const QString& fileName() const { return fileName_; }

private:
    QString fileName_;
    std::deque<WorkbookSheet> sheets_;
    QString path_;
    QString error_;
};

// One sheet written straight into its file as the cells come, for exports of
// whole tables: nothing but the current row is held. Rows go in ascending
// order; a row's style is set before its first cell; a cell of a row already
// left is ignored. Column widths follow the longest shown text of each
// column, as Workbook gives them.
//
// While WorkbookRecorder is on, the cells are kept as a Workbook instead and
// show() records it, as Workbook::show() does.
class WorkbookStream {
public:
    // The file goes into a new temporary folder as fileName + ".xlsx" (see
    // Workbook for the name and the sheet name).
    explicit WorkbookStream(const QString& fileName, const QString& sheetName = QStringLiteral("Sheet1"));
    ~WorkbookStream();
    WorkbookStream(const WorkbookStream&) = delete;
    WorkbookStream& operator=(const WorkbookStream&) = delete;

    void setRowStyle(int row, bool bold, quint32 rgb);
    void setText(int row, int col, const QString& text);
    void setNumber(int row, int col, double value);
    void setDateTime(int row, int col, const WorkbookDateTime& value, bool showTime = false);

    // Finishes the file and opens it with the desktop's program. Answers
    // false (errorString()) when it could not be written; the folder is
    // then removed.
    bool show();

    const QString& path() const { return path_; }
    const QString& errorString() const { return error_; }

private:
    struct Impl;
    std::unique_ptr<Impl> d;
    QString path_;
    QString error_;
};

// Tests: while enabled, Workbook::show() records instead of writing.
class WorkbookRecorder {
public:
    static void enable();   // also forgets earlier recordings
    static void disable();
    static bool enabled();
    static void clear();
    // Number of workbooks shown since enable() or clear().
    static int count();
    // The workbook shown last, or nullptr when none was.
    static const Workbook* last();
};

}  // namespace platform
