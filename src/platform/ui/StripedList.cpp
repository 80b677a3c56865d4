#include "platform/ui/StripedList.h"

#include "platform/ui/AfterPaint.h"
#include "platform/ui/Colors.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <malloc.h>

namespace platform {

// Rows as column buffers; nothing else is stored per row. A text is decoded
// only when the view asks for it, that is for the rows it paints.
class StripedListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : rows.rowCount();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(headers.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return cell(index.row(), index.column());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(alignmentOf(index.column()));
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= headers.size())
            return {};
        if (role == Qt::DisplayRole)
            return headers.at(section);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(alignmentOf(section));
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
    }

    QString cell(int row, int column) const { return rows.text(row, column); }

    Qt::Alignment alignmentOf(int column) const { return Qt::AlignVCenter | alignments.value(column, Qt::AlignLeft); }

    QStringList headers;
    ListRows rows;
    QHash<int, Qt::Alignment> alignments;

    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;
};

namespace {

// The start of the text whose UTF-8 is `bytes`: at least its first `units`
// UTF-16 units when it holds that many, decoded alone. No character takes
// more than three bytes a unit.
QString textStart(QByteArrayView bytes, qsizetype units)
{
    qsizetype end = 3 * units + 3;
    if (bytes.size() > end) {
        // A character the end would split is left out whole.
        while (end > 0 && (uchar(bytes[end]) & 0xC0) == 0x80)
            --end;
        bytes = bytes.first(end);
    }
    return QString::fromUtf8(bytes);
}

// Every row is one line high, the same height the stripes use below the rows.
// The whole row is the current one: its focus frame is drawn once around the
// row (paintEvent), not around one cell.
class LineDelegate : public QStyledItemDelegate {
public:
    LineDelegate(StripedList* list) : QStyledItemDelegate(list), list_(list) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), list_->lineHeight());
    }
    // The style's own cell paint lays a cell's text out three times (to
    // measure, to elide, to draw), most of a repaint. A cell here is one
    // line of text and nothing else: it is drawn as the style draws it (the
    // style's panel, its text margin and colours, elided at the right) with
    // the text laid out once, and a second time only when it must be cut.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QWidget* widget = option.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
        // A text far longer than the cell is wide is cut before it is
        // decoded and laid out: no font draws two characters in one pixel,
        // and laying out a text of millions of characters takes seconds and
        // gigabytes.
        const qsizetype seen = 2 * qsizetype(std::max(area.width(), 0)) + 2;

        // Set up as initStyleOption() sets it from this list's model (the
        // text and its alignment), but from the text's start alone.
        QStyleOptionViewItem cell(option);
        cell.index = index;
        cell.features |= QStyleOptionViewItem::HasDisplay;
        cell.text = textStart(list_->textUtf8(index.row(), index.column()), seen + 1);
        cell.displayAlignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        cell.styleObject = nullptr;
        cell.state &= ~QStyle::State_HasFocus;
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
        if (cell.text.isEmpty())
            return;

        QPalette::ColorGroup group = cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
            group = QPalette::Inactive;

        painter->save();
        painter->setPen(cell.palette.color(
            group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        const bool tooLong = cell.text.size() > seen;
        if (tooLong) {
            cell.text.truncate(seen);
            if (cell.text.back().isHighSurrogate())
                cell.text.chop(1);
        }
        if (tooLong || !drawLine(painter, cell, cell.text, area, false))
            drawLine(painter, cell, QFontMetrics(cell.font).elidedText(cell.text, cell.textElideMode, area.width()),
                     area, true);
        painter->restore();
    }

private:
    // Lays `text` out on one line and draws it aligned in `area`, as the
    // style places a cell's text; when it is wider than the area and not
    // `cut` yet, draws nothing and answers false.
    static bool drawLine(QPainter* painter, const QStyleOptionViewItem& cell, const QString& text, const QRect& area,
                         bool cut)
    {
        QTextLayout layout(text, cell.font);
        // Kept shaped from the measure to the draw.
        layout.setCacheEnabled(true);
        QTextOption textOption;
        textOption.setWrapMode(QTextOption::ManualWrap);
        textOption.setTextDirection(cell.direction);
        layout.setTextOption(textOption);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // No wrapping: the line takes the whole text, however wide.
        line.setLineWidth(1e6);
        layout.endLayout();
        const qreal width = line.naturalTextWidth();
        if (!cut && width > area.width())
            return false;
        const Qt::Alignment align = QStyle::visualAlignment(cell.direction, cell.displayAlignment);
        qreal x = area.left();
        if (align & Qt::AlignRight)
            x += area.width() - width;
        else if (align & Qt::AlignHCenter)
            x += (area.width() - width) / 2;
        const QSize size(area.width(), QSizeF(width, line.height()).toSize().height());
        const int y = QStyle::alignedRect(Qt::LayoutDirectionAuto, align & Qt::AlignVertical_Mask, size, area).top();
        line.draw(painter, QPointF(x, y));
        return true;
    }

    StripedList* list_;
};

}  // namespace

StripedList::StripedList(QWidget* parent) : QTableView(parent), model_(new StripedListModel(this))
{
    setModel(model_);
    setItemDelegate(new LineDelegate(this));
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab leaves the list for the next field, as in every form.
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setAlternatingRowColors(false);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    // The rows need no header of their own. Each is one line high, fixed:
    // the view then finds a row's place by arithmetic and never measures a
    // row, so a fill costs the same whatever the rows hold.
    QHeaderView* rowHeader = verticalHeader();
    rowHeader->hide();
    rowHeader->setSectionResizeMode(QHeaderView::Fixed);
    // Its own minimum is a line and its margins, more than a row here.
    rowHeader->setMinimumSectionSize(1);
    applyLineHeight();

    QHeaderView* columns = horizontalHeader();
    columns->setStretchLastSection(false);
    columns->setSectionsMovable(false);
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                Q_EMIT currentRowChanged(current.isValid() ? current.row() : -1);
            });
}

void StripedList::applyLineHeight() { verticalHeader()->setDefaultSectionSize(lineHeight()); }

void StripedList::setColumns(const QStringList& headers, const QList<int>& widths)
{
    model_->beginResetModel();
    model_->headers = headers;
    model_->endResetModel();
    for (int i = 0; i < headers.size(); ++i) {
        const bool given = i < widths.size();
        setColumnHidden(i, given && widths.at(i) <= 0);
        if (given && widths.at(i) > 0)
            setColumnWidth(i, widths.at(i));
    }
}

int StripedList::columnCount() const { return int(model_->headers.size()); }

QString StripedList::headerText(int column) const { return model_->headers.value(column); }

void StripedList::setColumnAlignment(int column, Qt::Alignment alignment)
{
    model_->alignments.insert(column, alignment & Qt::AlignHorizontal_Mask);
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

int StripedList::twipsToPixels(int twips) { return qRound(twips / 15.0); }

void StripedList::clear() { setRows(ListRows()); }

int StripedList::addRow(const QStringList& cells)
{
    const int row = model_->rows.rowCount();
    model_->beginInsertRows(QModelIndex(), row, row);
    model_->rows.append(cells);
    model_->endInsertRows();
    return row;
}

void StripedList::appendRows(const QVector<QStringList>& rows)
{
    if (rows.isEmpty())
        return;
    const int first = model_->rows.rowCount();
    model_->beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    for (const QStringList& cells : rows)
        model_->rows.append(cells);
    model_->endInsertRows();
}

void StripedList::setRows(QVector<QStringList> rows)
{
    ListRows bytes;
    for (const QStringList& cells : rows)
        bytes.append(cells);
    rows.clear();
    setRows(std::move(bytes));
}

namespace {

// From this many rows a fill, or a list let go, gives memory back.
constexpr int kBanyakBaris = 10000;

// A big fill leaves the allocator holding the small chunks freed while its
// rows were read and sorted (about one a row), which the next fill would
// pay to merge; a list let go leaves its blocks kept for the next one. The
// old rows, and then that memory, go back to the system on the helper
// thread, handed over once the paint waiting now has run: the new rows
// are painted first, without the main thread's memory calls waiting on the
// helper's.
void kembalikanMemori(ListRows lama, bool blokTersimpan)
{
    auto rows = std::make_shared<ListRows>(std::move(lama));
    auto lepas = [rows = std::move(rows), blokTersimpan]() mutable {
        rows.reset();
        if (blokTersimpan)
            BufferMemory::releaseKept();
        malloc_trim(0);
    };
    // Moved, not copied, on its way: the helper's copy must be the rows'
    // last owner, or they would go on whichever thread let go last.
    afterPaint([lepas = std::move(lepas)]() mutable { BufferMemory::later(std::move(lepas)); });
}

}  // namespace

StripedList::~StripedList()
{
    // A list that held a big fill and then a search's few rows still leaves
    // the big fill's blocks kept.
    if (givesMemoryBack())
        kembalikanMemori(std::exchange(model_->rows, ListRows()), true);
}

bool StripedList::givesMemoryBack() const { return heldBig_ || model_->rows.rowCount() >= kBanyakBaris; }

void StripedList::setRows(ListRows rows)
{
    rows.squeeze();
    const bool banyak = rows.rowCount() >= kBanyakBaris || model_->rows.rowCount() >= kBanyakBaris;
    // The view's reset straight from many rows to a few takes some tenths
    // of a millisecond, through none some tens of microseconds.
    const bool lewatKosong = model_->rows.rowCount() >= kBanyakBaris && rows.rowCount() < kBanyakBaris;
    ListRows lama = lewatKosong ? takeRows() : ListRows();
    model_->beginResetModel();
    std::swap(model_->rows, rows);
    model_->endResetModel();
    if (!lewatKosong)
        lama = std::move(rows);
    if (banyak) {
        heldBig_ = true;
        kembalikanMemori(std::move(lama), false);
    }
}

const ListRows& StripedList::rows() const { return model_->rows; }

ListRows StripedList::takeRows()
{
    model_->beginResetModel();
    ListRows rows = std::move(model_->rows);
    model_->rows = ListRows();
    model_->endResetModel();
    return rows;
}

namespace {
// The room each kind of list needed at its last fill.
QHash<QString, ListRows::Room>& lastRoom()
{
    static QHash<QString, ListRows::Room> room;
    return room;
}
}  // namespace

void StripedList::refill(const QString& kind, const std::function<void(ListRows&)>& fill)
{
    ListRows rows = takeRows();
    rows.clearForReuse();
    rows.reserve(lastRoom().value(kind));
    fill(rows);
    lastRoom().insert(kind, rows.room());
    setRows(std::move(rows));
}

void StripedList::releaseLater(ListRows rows)
{
    if (rows.rowCount() >= kBanyakBaris)
        kembalikanMemori(std::move(rows), false);
}

ListRows::Room StripedList::lastRoomOf(const QString& kind) { return lastRoom().value(kind); }

void StripedList::growInto(const QString& kind, ListRows rows, int keyColumn)
{
    lastRoom().insert(kind, rows.room());
    const int down = verticalScrollBar()->value();
    const int across = horizontalScrollBar()->value();
    const int selected = selectedRow();
    const int current = currentRow();
    const QByteArray key = selected >= 0 ? model_->rows.utf8(selected, keyColumn).toByteArray() : QByteArray();
    setRows(std::move(rows));
    verticalScrollBar()->setValue(down);
    horizontalScrollBar()->setValue(across);
    const ListRows& now = model_->rows;
    if (selected >= 0) {
        // Most often the row stayed where it was.
        const int found = now.utf8(selected, keyColumn) == QByteArrayView(key) ? selected : findRow(keyColumn, key);
        if (found >= 0)
            selectionModel()->setCurrentIndex(model_->index(found, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else if (current >= 0 && current < now.rowCount()) {
        selectionModel()->setCurrentIndex(model_->index(current, 0), QItemSelectionModel::NoUpdate);
    }
}

int StripedList::rowCount() const { return model_->rows.rowCount(); }

int StripedList::findRow(int column, QByteArrayView utf8) const
{
    const ListRows& rows = model_->rows;
    for (int r = 0; r < rows.rowCount(); ++r) {
        if (rows.utf8(r, column) == utf8)
            return r;
    }
    return -1;
}

QStringList StripedList::rowCells(int row) const { return model_->rows.cells(row); }

QString StripedList::text(int row, int column) const { return model_->cell(row, column); }

QByteArrayView StripedList::textUtf8(int row, int column) const { return model_->rows.utf8(row, column); }

void StripedList::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= model_->rows.rowCount() || column < 0)
        return;
    model_->rows.setText(row, column, text);
    const QModelIndex index = model_->index(row, column);
    if (index.isValid())
        Q_EMIT model_->dataChanged(index, index);
}

void StripedList::removeRow(int row)
{
    if (row < 0 || row >= model_->rows.rowCount())
        return;
    model_->beginRemoveRows(QModelIndex(), row, row);
    model_->rows.removeRow(row);
    model_->endRemoveRows();
}

int StripedList::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

QStringList StripedList::selectedCells() const
{
    const int row = selectedRow();
    return row < 0 ? QStringList() : model_->rows.cells(row);
}

QString StripedList::selectedText(int column) const { return model_->cell(selectedRow(), column); }

void StripedList::setCurrentRow(int row)
{
    if (row < 0 || row >= model_->rows.rowCount()) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = model_->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

int StripedList::currentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void StripedList::setStripeColors(const QColor& first, const QColor& second)
{
    striped_ = true;
    stripe1_ = first;
    stripe2_ = second;
    viewport()->update();
}

void StripedList::setStripeColors(const QString& firstNumber, const QString& secondNumber)
{
    setStripeColors(colorFromNumber(firstNumber), colorFromNumber(secondNumber));
}

void StripedList::clearStripes()
{
    striped_ = false;
    viewport()->update();
}

int StripedList::lineHeight() const { return fontMetrics().height() + 6; }

void StripedList::paintEvent(QPaintEvent* event)
{
    const QRect area = event->rect();
    if (striped_) {
        // Line k of the list (a row, or the empty space where row k would be)
        // starts at y0 + k * h, however far the list is scrolled.
        QPainter p(viewport());
        const int h = lineHeight();
        const int y0 = -verticalOffset();
        int k = (area.top() - y0) >= 0 ? (area.top() - y0) / h : -((y0 - area.top() + h - 1) / h);
        for (int y = y0 + k * h; y <= area.bottom(); y += h, ++k)
            p.fillRect(QRect(area.left(), y, area.width(), h), (k % 2 == 0) ? stripe1_ : stripe2_);
    }
    QTableView::paintEvent(event);

    // The current row framed whole, across every column shown.
    const QModelIndex current = currentIndex();
    if (!hasFocus() || !current.isValid())
        return;
    const QRect row(-horizontalOffset(), rowViewportPosition(current.row()), horizontalHeader()->length(),
                    lineHeight());
    if (!row.intersects(area))
        return;
    QPainter p(viewport());
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
    frame.rect = row;
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Normal : QPalette::Disabled;
    frame.backgroundColor = palette().color(
        group, selectionModel()->isRowSelected(current.row(), QModelIndex()) ? QPalette::Highlight : QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &p, this);
}

void StripedList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT rowEnterPressed(selectedRow());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

int StripedList::firstShownColumn() const
{
    for (int visual = 0; visual < horizontalHeader()->count(); ++visual) {
        const int column = horizontalHeader()->logicalIndex(visual);
        if (!isColumnHidden(column))
            return column;
    }
    return -1;
}

// The keys walk the rows, never the cells: Up and Down a row, Page Up and
// Down a screenful, Home and End the first and the last row, Left and Right
// scroll the columns. The current cell keeps its column, shown or hidden.
QModelIndex StripedList::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int count = model_->rows.rowCount();
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        const int column = firstShownColumn();
        return count > 0 && column >= 0 ? model_->index(0, column) : QModelIndex();
    }
    const int page = qMax(1, viewport()->height() / lineHeight());
    int row = current.row();
    switch (cursorAction) {
        case MoveUp:
        case MovePrevious:
            row = qMax(0, row - 1);
            break;
        case MoveDown:
        case MoveNext:
            row = qMin(count - 1, row + 1);
            break;
        case MovePageUp:
            row = qMax(0, row - page);
            break;
        case MovePageDown:
            row = qMin(count - 1, row + page);
            break;
        case MoveHome:
            row = 0;
            break;
        case MoveEnd:
            row = count - 1;
            break;
        case MoveLeft:
        case MoveRight: {
            QScrollBar* bar = horizontalScrollBar();
            bar->setValue(bar->value() + (cursorAction == MoveLeft ? -1 : 1) * bar->singleStep());
            break;
        }
    }
    return row == current.row() ? current : current.siblingAtRow(row);
}

void StripedList::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // The scroll range must count rows just filled.
    executeDelayedItemsLayout();
    // A row is brought into sight whichever of its cells is named, also one
    // in a hidden column (the table view would not move for that).
    if (index.isValid() && index.model() == model_ && isColumnHidden(index.column())) {
        const int column = firstShownColumn();
        if (column >= 0)
            QTableView::scrollTo(index.siblingAtColumn(column), hint);
        return;
    }
    QTableView::scrollTo(index, hint);
}

void StripedList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // The focus frame goes round the whole row, not the cell.
    for (const QModelIndex& index : {previous, current})
        if (index.isValid())
            viewport()->update(QRect(0, rowViewportPosition(index.row()), viewport()->width(), lineHeight()));
}

void StripedList::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        applyLineHeight();
}

}  // namespace platform

namespace platform {

void StripedList::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    Q_EMIT rowDoubleClicked(index.isValid() ? index.row() : -1);
}

}  // namespace platform
