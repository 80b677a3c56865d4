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

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <deque>
#include <map>
#include <vector>

namespace platform {

class WorkbookSheet {
public:
    enum class CellKind { Empty, Text, Number, DateTime };

    explicit WorkbookSheet(const QString& name);

    const QString& name() const { return name_; }

    // Writing. A cell outside the sheet's limits (rows 1..1048576, columns
    // 1..16384) is ignored. An empty text leaves the cell empty.
    void setText(int row, int col, const QString& text);
    void setNumber(int row, int col, double value);
    // Shown as m/d/yyyy, with h:mm when the time is not midnight.
    void setDateTime(int row, int col, const QDateTime& value);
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

private:
    QString fileName_;
    std::deque<WorkbookSheet> sheets_;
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
