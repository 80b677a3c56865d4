#pragma once
// The report-style list of the list screens and pickers: rows of texts under
// column headers, one row selected at a time, the whole row highlighted, no
// sorting. It paints its own two-colour row stripes, also over the empty part
// below the last row, so an empty or short list still shows striped lines.
// Rows live in a plain table model over one text buffer per column
// (ListRows), so a million rows stay quick to fill and small in memory. All
// rows are one line high, so the view lays out and paints only the rows in
// sight, however many the list holds.

#include "platform/ui/ListRows.h"

#include <QColor>
#include <QStringList>
#include <QTableView>
#include <QVector>

#include <functional>

namespace platform {

class StripedListModel;

class StripedList : public QTableView {
    Q_OBJECT
public:
    explicit StripedList(QWidget* parent = nullptr);
    // A list of many rows gives its memory back to the system when it goes.
    ~StripedList() override;

    // Column headers and widths in pixels (missing widths keep the default);
    // a width of 0 hides the column, whose cells stay readable.
    void setColumns(const QStringList& headers, const QList<int>& widths = {});
    int columnCount() const;
    QString headerText(int column) const;
    void setColumnAlignment(int column, Qt::Alignment alignment);
    // Old layouts give widths in twips (15 to the pixel at 96 dots per inch).
    static int twipsToPixels(int twips);

    // Rows. A row may hold more or fewer cells than there are columns; missing
    // cells read as empty text.
    void clear();
    int addRow(const QStringList& cells);
    void appendRows(const QVector<QStringList>& rows);
    void setRows(QVector<QStringList> rows);
    // The fast fill: rows built as bytes, taken over whole.
    void setRows(ListRows rows);
    const ListRows& rows() const;
    // Empties the list and hands its rows over, so a refill can write into
    // their memory (ListRows::clearForReuse()).
    ListRows takeRows();
    // A bulk refill: `fill` appends the rows into the memory the old rows
    // held. A list just made takes at once the room the last fill of the
    // same `kind` (a name the caller chooses, e.g. its screen) needed,
    // instead of growing step by step.
    void refill(const QString& kind, const std::function<void(ListRows&)>& fill);
    // Lets go of rows no list shows, the way a list lets go of its own: a
    // big one on the helper thread, after the paint waiting now.
    static void releaseLater(ListRows rows);
    // The room the last fill of `kind` needed, for a fill made elsewhere.
    static ListRows::Room lastRoomOf(const QString& kind);
    // Takes over the whole rows of a fill whose first rows the list shows
    // already, as a person may be looking at them: the scroll position
    // stays, and the selected row stays selected, found again by its text in
    // `keyColumn` (the rows were read again, so they may have moved).
    void growInto(const QString& kind, ListRows rows, int keyColumn);
    int rowCount() const;
    // Whether the list gives memory back to the system when it goes: it
    // holds a big fill, or held one.
    bool givesMemoryBack() const;
    QStringList rowCells(int row) const;
    QString text(int row, int column) const;
    // The cell's UTF-8 bytes, valid until the rows change.
    QByteArrayView textUtf8(int row, int column) const;
    // The first row whose cell in `column` holds these bytes, or -1.
    int findRow(int column, QByteArrayView utf8) const;
    void setText(int row, int column, const QString& text);
    void removeRow(int row);

    // The selected row (-1 when none) and its cells.
    int selectedRow() const;
    QStringList selectedCells() const;
    QString selectedText(int column) const;
    // Selects the row and makes it current (-1 clears the selection).
    void setCurrentRow(int row);
    int currentRow() const;

    // Stripes: the first, third, ... line in `first`, the others in `second`.
    void setStripeColors(const QColor& first, const QColor& second);
    void setStripeColors(const QString& firstNumber, const QString& secondNumber);
    void clearStripes();
    bool hasStripes() const { return striped_; }
    QColor stripeColor1() const { return stripe1_; }
    QColor stripeColor2() const { return stripe2_; }
    // Height of one line in pixels: of the rows and of the stripes below them.
    int lineHeight() const;

    // Brings the row into sight, whichever of its cells is named.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    // The row under the mouse; -1 on the empty part below the rows.
    void rowDoubleClicked(int row);
    // Enter or Return, with the selected row (-1 when none).
    void rowEnterPressed(int row);
    void currentRowChanged(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void changeEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void applyLineHeight();
    int firstShownColumn() const;

    StripedListModel* model_ = nullptr;
    // Whether the list ever held a big fill: the blocks kept from it go
    // back to the system when the list goes, whatever it holds by then.
    bool heldBig_ = false;
    bool striped_ = false;
    QColor stripe1_;
    QColor stripe2_;
};

}  // namespace platform
