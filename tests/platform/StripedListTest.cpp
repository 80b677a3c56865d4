#include "platform/ui/StripedList.h"
#include "support/WaktuUji.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <cstdio>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <future>
#include <vector>

using platform::ListRows;
using platform::StripedList;

namespace {

const QColor kFirst(185, 191, 200);
const QColor kSecond(255, 255, 255);

QVector<QStringList> numberedRows(int count)
{
    QVector<QStringList> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.push_back({QString::number(i + 1), QStringLiteral("K%1").arg(i, 6, 10, QLatin1Char('0')),
                        QStringLiteral("Nama %1").arg(i), QString::number(i * 1000)});
    return rows;
}

class StripedListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.resize(420, 300);
        list.setColumns({"No", "Kode", "Nama", "Saldo"}, {40, 80, 100, 80});
    }

    // The colour of the list's empty right-hand part on line `line` of the
    // viewport (0 = the top line shown), away from any text.
    QColor lineColour(const QImage& shot, int line) const
    {
        const int h = list.lineHeight();
        const QPoint inViewport(list.viewport()->width() - 6, line * h + h / 2);
        return shot.pixelColor(list.viewport()->mapTo(&list, inViewport));
    }

    StripedList list;
};

TEST_F(StripedListTest, BulkFillOfAHundredThousandRowsIsReadBack)
{
    list.setRows(numberedRows(100000));
    ASSERT_EQ(list.rowCount(), 100000);
    EXPECT_EQ(list.text(0, 1), "K000000");
    EXPECT_EQ(list.text(99999, 0), "100000");
    EXPECT_EQ(list.text(99999, 2), "Nama 99999");

    list.setCurrentRow(54321);
    EXPECT_EQ(list.selectedRow(), 54321);
    EXPECT_EQ(list.currentRow(), 54321);
    EXPECT_EQ(list.selectedCells(), (QStringList{"54322", "K054321", "Nama 54321", "54321000"}));
    EXPECT_EQ(list.selectedText(1), "K054321");

    // Appending in bulk after a fill keeps the earlier rows.
    list.appendRows(numberedRows(3));
    EXPECT_EQ(list.rowCount(), 100003);
    EXPECT_EQ(list.text(100002, 1), "K000002");

    list.clear();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(list.selectedRow(), -1);
    EXPECT_EQ(list.columnCount(), 4) << "clearing the rows keeps the columns";

    // Row by row is the way the screens add a handful of blank rows; it must
    // also hold up for a big list.
    for (int i = 0; i < 100000; ++i)
        list.addRow({QString::number(i + 1), QStringLiteral("K%1").arg(i)});
    EXPECT_EQ(list.rowCount(), 100000);
    EXPECT_EQ(list.text(77777, 1), "K77777");
}

TEST_F(StripedListTest, CellsColumnsAndRemoval)
{
    list.setColumns({"NO", "Kode", "Nama"}, {0, 120});
    EXPECT_TRUE(list.isColumnHidden(0)) << "a width of 0 hides the column";
    EXPECT_FALSE(list.isColumnHidden(1));
    EXPECT_EQ(list.columnWidth(1), 120);
    EXPECT_FALSE(list.isColumnHidden(2)) << "a column without a width keeps showing";
    EXPECT_EQ(list.headerText(2), "Nama");

    list.addRow({"1", "A"});
    list.addRow({"2", "B", "Bravo", "beyond the columns"});
    list.addRow({"3", "C", "Charlie"});
    EXPECT_EQ(list.text(0, 2), "") << "a missing cell reads as empty text";
    EXPECT_EQ(list.text(1, 3), "beyond the columns");
    EXPECT_EQ(list.text(0, 0), "1") << "a hidden column's text stays readable";
    EXPECT_EQ(list.text(7, 0), "");
    EXPECT_EQ(list.text(-1, 0), "");

    list.setText(0, 2, "Alpha");
    EXPECT_EQ(list.text(0, 2), "Alpha");

    EXPECT_EQ(list.selectedRow(), -1) << "nothing is selected after a fill";
    list.setCurrentRow(1);
    list.removeRow(1);
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.text(1, 2), "Charlie") << "the rows below move up";
    EXPECT_EQ(list.text(1, 0), "3") << "row texts stay as they were (no renumbering)";
    list.removeRow(5);  // out of range: nothing happens
    EXPECT_EQ(list.rowCount(), 2);

    list.setCurrentRow(0);
    EXPECT_EQ(list.selectedRow(), 0);
    list.setCurrentRow(-1);
    EXPECT_EQ(list.selectedRow(), -1);
    EXPECT_TRUE(list.selectedCells().isEmpty());
}

TEST_F(StripedListTest, TwipsBecomePixels)
{
    EXPECT_EQ(StripedList::twipsToPixels(800), 53);
    EXPECT_EQ(StripedList::twipsToPixels(2111), 141);
    EXPECT_EQ(StripedList::twipsToPixels(0), 0);
}

TEST_F(StripedListTest, StripesAlternateOverRowsAndTheEmptyPartBelow)
{
    list.setRows(numberedRows(3));
    list.setStripeColors(kFirst, kSecond);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    const QImage shot = list.grab().toImage();
    const int lines = list.viewport()->height() / list.lineHeight();
    ASSERT_GE(lines, 8);
    for (int line = 0; line < lines; ++line)
        EXPECT_EQ(lineColour(shot, line), line % 2 == 0 ? kFirst : kSecond) << "line " << line;

    // Stripes follow the rows, not the viewport, when the list scrolls.
    list.setRows(numberedRows(200));
    list.scrollTo(list.model()->index(150, 0), QAbstractItemView::PositionAtTop);
    const int top = list.indexAt(QPoint(5, 2)).row();
    ASSERT_GT(top, 0);
    const QImage scrolled = list.grab().toImage();
    for (int line = 0; line < 4; ++line)
        EXPECT_EQ(lineColour(scrolled, line), (top + line) % 2 == 0 ? kFirst : kSecond) << "line " << line;
}

// The style's own paint of a cell, with the focus frame left to the list
// (it frames the whole current row).
class StyleCell : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell(option);
        cell.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, cell, index);
    }
};

// The list draws its cells itself, for speed; a cell must look as the
// style's own item paint draws it: margins, alignment, colours of a selected
// row in an active and an inactive window, and a text too wide for its
// column cut with an ellipsis.
TEST_F(StripedListTest, CellsLookAsTheStyleDrawsThem)
{
    list.setColumnAlignment(3, Qt::AlignRight);
    QVector<QStringList> rows = numberedRows(6);
    rows[1][2] = QStringLiteral("Nama yang terlalu panjang untuk kolomnya");
    rows[2][3] = QStringLiteral("1.234.567.890.123.456");
    rows[3][2] = QStringLiteral("Caf\u00e9 \u00dcnal");
    rows[4][1].clear();
    list.setRows(rows);
    list.selectRow(2);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QAbstractItemDelegate* own = list.itemDelegate();
    StyleCell style;
    for (const bool active : {false, true}) {
        if (active) {
            list.activateWindow();
            list.setFocus();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
        }
        const QImage ownShot = list.viewport()->grab().toImage();
        list.setItemDelegate(&style);
        const QImage styleShot = list.viewport()->grab().toImage();
        list.setItemDelegate(own);
        EXPECT_EQ(ownShot, styleShot) << (active ? "active" : "inactive");
    }
}

TEST_F(StripedListTest, AnEmptyListShowsItsStripesAndColourNumbersWork)
{
    list.setStripeColors(QStringLiteral("16777215"), QStringLiteral("14803425"));  // white, 225/225/225
    EXPECT_EQ(list.stripeColor2(), QColor(225, 225, 225));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QImage shot = list.grab().toImage();
    for (int line = 0; line < 6; ++line)
        EXPECT_EQ(lineColour(shot, line), line % 2 == 0 ? QColor(Qt::white) : QColor(225, 225, 225));

    // Without stripes the list is plain.
    list.clearStripes();
    const QImage plain = list.grab().toImage();
    EXPECT_EQ(lineColour(plain, 0), lineColour(plain, 1));
}

TEST_F(StripedListTest, DoubleClickEnterAndCurrentRowSignals)
{
    list.setRows(numberedRows(5));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy doubled(&list, &StripedList::rowDoubleClicked);
    QSignalSpy entered(&list, &StripedList::rowEnterPressed);
    QSignalSpy current(&list, &StripedList::currentRowChanged);

    const int h = list.lineHeight();
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(60, 2 * h + h / 2));
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled.at(0).at(0).toInt(), 2);
    EXPECT_EQ(list.selectedRow(), 2) << "the click selects the row";

    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(60, 9 * h + h / 2));
    ASSERT_EQ(doubled.count(), 2);
    EXPECT_EQ(doubled.at(1).at(0).toInt(), -1) << "below the last row";

    list.setCurrentRow(4);
    ASSERT_FALSE(current.isEmpty());
    EXPECT_EQ(current.last().at(0).toInt(), 4);

    QTest::keyClick(&list, Qt::Key_Return);
    ASSERT_EQ(entered.count(), 1);
    EXPECT_EQ(entered.at(0).at(0).toInt(), 4);
}

TEST_F(StripedListTest, TheKeysWalkTheRowsAlsoWhenTheFirstColumnIsHidden)
{
    // The numbering column is hidden on most list screens; the keys must
    // walk the rows all the same, and the list follow the row they reach.
    list.setColumns({"NO", "Kode", "Nama", "Saldo"}, {0, 80, 100, 80});
    list.setRows(numberedRows(1000));
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.setFocus();
    EXPECT_EQ(list.currentRow(), 0) << "entering the list puts the cursor on its first row";
    EXPECT_EQ(list.selectedRow(), -1) << "without selecting it";
    const int page = list.viewport()->height() / list.lineHeight();
    ASSERT_GE(page, 5);

    struct Kasus {
        Qt::Key key;
        int row;
    };
    const std::vector<Kasus> kasus{
        {Qt::Key_Down, 1},          {Qt::Key_Down, 2},
        {Qt::Key_Up, 1},            {Qt::Key_PageDown, 1 + page}, {Qt::Key_PageDown, 1 + 2 * page},
        {Qt::Key_PageUp, 1 + page}, {Qt::Key_End, 999},         {Qt::Key_Down, 999},
        {Qt::Key_PageDown, 999},    {Qt::Key_PageUp, 999 - page}, {Qt::Key_Home, 0},
        {Qt::Key_Up, 0},            {Qt::Key_PageUp, 0},        {Qt::Key_Right, 0},
        {Qt::Key_Left, 0},
    };
    QSignalSpy current(&list, &StripedList::currentRowChanged);
    for (const Kasus& k : kasus) {
        QTest::keyClick(&list, k.key);
        ASSERT_EQ(list.currentRow(), k.row) << QKeySequence(k.key).toString().toStdString();
        EXPECT_EQ(list.selectedRow(), k.row) << "the row the keys reach is selected";
        const QRect shown = list.visualRect(list.model()->index(k.row, 1));
        EXPECT_TRUE(list.viewport()->rect().contains(shown)) << "row " << k.row << " is in sight";
    }
    ASSERT_FALSE(current.isEmpty());
    EXPECT_EQ(current.last().at(0).toInt(), 0);

    // Set from the program, far down, the row is brought into sight too.
    list.setCurrentRow(700);
    EXPECT_TRUE(list.viewport()->rect().contains(list.visualRect(list.model()->index(700, 2))));
}

TEST_F(StripedListTest, TabLeavesTheListForTheNextField)
{
    QWidget form;
    auto* lv = new StripedList(&form);
    auto* next = new QLineEdit(&form);
    auto* layout = new QHBoxLayout(&form);
    layout->addWidget(lv);
    layout->addWidget(next);
    lv->setColumns({"Kode", "Nama"}, {80, 100});
    lv->setRows(numberedRows(5));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    lv->setFocus();
    lv->setCurrentRow(2);
    QTest::keyClick(lv, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus()) << "Tab walks the form, not the list's cells";
    EXPECT_EQ(lv->currentRow(), 2);
}

TEST_F(StripedListTest, RowsAreOneLineHighAlsoAfterTheFontChanges)
{
    list.setRows(numberedRows(50));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    for (const int pointSize : {0, 16, 7}) {
        if (pointSize > 0) {
            QFont f = list.font();
            f.setPointSize(pointSize);
            list.setFont(f);
        }
        const int h = list.lineHeight();
        for (const int row : {0, 1, 7}) {
            const QRect cell = list.visualRect(list.model()->index(row, 2));
            EXPECT_EQ(cell.top(), row * h) << pointSize << " row " << row;
            EXPECT_EQ(cell.height(), h) << pointSize << " row " << row;
        }
        // The rows and the stripes below them keep the same lines.
        EXPECT_EQ(list.indexAt(QPoint(60, 7 * h + h / 2)).row(), 7) << pointSize;
    }
}

// The heap a process holds: in the allocator's arenas and in its own maps.
qint64 heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks) + qint64(m.hblkhd);
}

// A cell of millions of characters is drawn as its first few hundred are,
// elided the same, without decoding or laying the whole text out.
TEST_F(StripedListTest, AHugeCellIsCutBeforeItIsLaidOut)
{
    list.setColumnAlignment(3, Qt::AlignRight);
    const struct {
        const char* nama;
        QString teks;
    } kasus[] = {
        {"one letter", QString(4000000, QLatin1Char('A'))},
        {"words", QStringLiteral("Kas besar ").repeated(400000)},
        {"letters beyond the BMP", QString::fromUtf8("ð").repeated(2000000)},
    };
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        QVector<QStringList> pendek = numberedRows(3);
        QVector<QStringList> panjang = pendek;
        for (int kolom : {2, 3}) {
            pendek[1][kolom] = k.teks.left(600);
            panjang[1][kolom] = k.teks;
        }
        list.setRows(pendek);
        JamCpu waktu(JamCpu::Thread);
        const QImage harap = list.viewport()->grab().toImage();
        const qint64 msPendek = waktu.ms();
        list.setRows(panjang);
        waktu.mulai();
        const QImage shot = list.viewport()->grab().toImage();
        const qint64 ms = waktu.ms();
        // The paint's own work: about that of the cell's first characters.
        EXPECT_LT(ms, 300);
        EXPECT_LT(ms, 20 + 5 * msPendek) << "the cell's first 600 characters took " << msPendek << " ms";
        std::printf("      %s: %lld ms of processor time, %lld ms for its first 600 characters\n", k.nama,
                    static_cast<long long>(ms), static_cast<long long>(msPendek));
        EXPECT_EQ(shot, harap);
    }
}

TEST_F(StripedListTest, AMillionRowsAreShownWithoutLayingOutEachRow)
{
    // Built before, so only what the view does with them is counted.
    constexpr int n = 1000000;
    ListRows rows;
    for (int i = 0; i < n; ++i) {
        rows.beginRow();
        rows.addNumber(i + 1);
        rows.addCell(QByteArray("Kontak ") + QByteArray::number(i));
        rows.endRow();
    }
    rows.squeeze();
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    QCoreApplication::processEvents();

    const qint64 before = heapInUse();
    list.setRows(std::move(rows));
    QCoreApplication::processEvents();
    list.setCurrentRow(0);
    QTest::keyClick(&list, Qt::Key_End);
    QCoreApplication::processEvents();
    list.repaint();
    ASSERT_EQ(list.currentRow(), n - 1);
    EXPECT_EQ(list.indexAt(QPoint(60, list.viewport()->height() - list.lineHeight() / 2)).row(), n - 1)
        << "the last row is at the bottom";
    // The view may keep a few bytes a row (the rows' header sizes them), not
    // an item laid out for each.
    const double perRow = double(heapInUse() - before) / n;
    EXPECT_LT(perRow, 16.0) << perRow;
}

// What the process holds in memory now, from /proc/self/statm.
qint64 residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

TEST(StripedListMemoryTest, ABigListGivesItsMemoryBackWhenItGoes)
{
    // Texts of the kind a list reads, each made and freed while filling as
    // a screen's fill does.
    const auto isi = [](StripedList& list) {
        ListRows rows;
        for (int i = 0; i < 300000; ++i) {
            rows.beginRow();
            rows.addNumber(i + 1);
            const QByteArray teks = QByteArray("Kontak nomor ") + QByteArray::number(i) + QByteArray(40, 'x');
            rows.addCell(teks);
            rows.addCell(QString::number(i * 7).toUtf8());
            rows.endRow();
        }
        list.setRows(std::move(rows));
    };
    // What a list gives back, its helper thread gives once the events
    // waiting have run and it is done.
    // Once first, so what Qt sets up for any list is not counted.
    {
        StripedList list;
        isi(list);
    }
    QCoreApplication::processEvents();
    platform::BufferMemory::settle();
    const qint64 before = residentBytes();
    auto list = std::make_unique<StripedList>();
    isi(*list);
    QCoreApplication::processEvents();
    platform::BufferMemory::settle();
    const qint64 held = residentBytes() - before;
    EXPECT_GT(held, 10 << 20) << "the list holds its rows";
    list.reset();
    QCoreApplication::processEvents();
    platform::BufferMemory::settle();
    EXPECT_LT(residentBytes() - before, 2 << 20) << "left after the list went: " << (residentBytes() - before);

    // Also when a search left it a few rows before it went.
    list = std::make_unique<StripedList>();
    isi(*list);
    list->setRows(QVector<QStringList>{{"1", "Kontak nomor 7", "49"}});
    QCoreApplication::processEvents();
    platform::BufferMemory::settle();
    list.reset();
    QCoreApplication::processEvents();
    platform::BufferMemory::settle();
    EXPECT_LT(residentBytes() - before, 2 << 20) << "left after a searched list went: " << (residentBytes() - before);
}

TEST(ListRowsTest, CellsKeepTheirTextsAcrossRowsOfEveryLength)
{
    struct Kasus {
        QStringList cells;
    };
    // Rows shorter and longer than the others, empty and non-ASCII cells, and
    // a later row that opens a column the earlier rows never had.
    const std::vector<Kasus> kasus{
        {{"1", "K1", "Andi", "100000"}},
        {{}},
        {{"3", "", "Jl. Mawar\nNo. 3", ""}},
        {{"4", "K\u00f6de", "\u65e5\u672c \u20ac 5"}},
        {{"5"}},
        {{"6", "a", "b", "c", "d", "e", "f"}},
        {{"7", "K7"}},
    };
    ListRows rows;
    for (const Kasus& k : kasus)
        rows.append(k.cells);
    ASSERT_EQ(rows.rowCount(), int(kasus.size()));
    EXPECT_EQ(rows.columnCount(), 7);
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QStringList& cells = kasus[r].cells;
        EXPECT_EQ(rows.cells(r), cells) << "row " << r;
        EXPECT_EQ(rows.cellCount(r), cells.size());
        for (int c = 0; c < 9; ++c) {
            EXPECT_EQ(rows.text(r, c), cells.value(c)) << r << "," << c;
            EXPECT_EQ(rows.utf8(r, c), cells.value(c).toUtf8()) << r << "," << c;
        }
    }
    EXPECT_TRUE(rows.utf8(-1, 0).isEmpty());
    EXPECT_TRUE(rows.utf8(99, 0).isEmpty());

    // Cell by cell, from bytes, as a fill does; squeezing keeps every text.
    rows.beginRow();
    rows.addNumber(8);
    rows.addCell(QByteArrayView("K\xc3\xb6"));
    rows.addNumber(-2147483647);
    rows.endRow();
    rows.squeeze();
    EXPECT_EQ(rows.cells(7), QStringList({"8", "K\u00f6", "-2147483647"}));
    EXPECT_EQ(rows.cells(5), kasus[5].cells);

    // Changing a cell moves the texts after it, in its column only.
    rows.setText(2, 2, "Jalan");
    rows.setText(0, 2, "Andi Wijaya Kusuma");
    rows.setText(4, 9, "jauh");
    EXPECT_EQ(rows.cells(0), QStringList({"1", "K1", "Andi Wijaya Kusuma", "100000"}));
    EXPECT_EQ(rows.cells(2), QStringList({"3", "", "Jalan", ""}));
    EXPECT_EQ(rows.cells(3), kasus[3].cells);
    EXPECT_EQ(rows.cellCount(4), 10);
    EXPECT_EQ(rows.text(4, 9), "jauh");
    EXPECT_EQ(rows.text(6, 9), "");

    // Removing rows closes the gap in every column.
    rows.removeRow(0);
    rows.removeRow(2);
    EXPECT_EQ(rows.rowCount(), 6);
    EXPECT_EQ(rows.cells(0), QStringList());
    EXPECT_EQ(rows.cells(1), QStringList({"3", "", "Jalan", ""}));
    EXPECT_EQ(rows.cells(2), (QStringList{"5", "", "", "", "", "", "", "", "", "jauh"}));
    EXPECT_EQ(rows.cells(3), kasus[5].cells);
    EXPECT_EQ(rows.cells(5), QStringList({"8", "K\u00f6", "-2147483647"}));
    rows.removeRow(5);
    rows.removeRow(-1);
    EXPECT_EQ(rows.rowCount(), 5);
    EXPECT_EQ(rows.cells(4), kasus[6].cells);

    rows.clear();
    EXPECT_EQ(rows.rowCount(), 0);
    EXPECT_EQ(rows.columnCount(), 0);
    rows.append({"baru"});
    EXPECT_EQ(rows.cells(0), QStringList({"baru"}));
}

// Sorting by a key cell moves whole rows, cells they lack included, keeps
// keys equal but for case in the order they came, and numbers the rows
// anew; a big list out of order comes back whole and in order.
TEST(ListRowsTest, SortingByAKeyMovesWholeRowsAndNumbersThemAnew)
{
    ListRows rows;
    rows.append({"1", "K2", "Budi", "200"});
    rows.append({"2", "k1", "Ani"});
    rows.append({"3", "K1", "Andi", "100", "lebih"});
    rows.append({"4"});
    rows.append({"5", "K10", "Cici", "300"});
    rows.sortCaseBlind(1, 0);
    ASSERT_EQ(rows.rowCount(), 5);
    EXPECT_EQ(rows.cells(0), QStringList({"1"}));
    EXPECT_EQ(rows.cells(1), QStringList({"2", "k1", "Ani"}));
    EXPECT_EQ(rows.cells(2), QStringList({"3", "K1", "Andi", "100", "lebih"}));
    EXPECT_EQ(rows.cells(3), QStringList({"4", "K10", "Cici", "300"}));
    EXPECT_EQ(rows.cells(4), QStringList({"5", "K2", "Budi", "200"}));
    // A key outside the rows' cells, or no number: nothing else changes.
    rows.sortCaseBlind(9, 0);
    rows.sortCaseBlind(2, -1);
    EXPECT_EQ(rows.cells(1), QStringList({"3", "K1", "Andi", "100", "lebih"}));
    EXPECT_EQ(rows.cells(2), QStringList({"2", "k1", "Ani"}));
    EXPECT_EQ(rows.cells(4), QStringList({"4", "K10", "Cici", "300"}));

    constexpr int n = 150000;
    ListRows besar;
    for (int i = 0; i < n; ++i) {
        char kode[16];
        std::snprintf(kode, sizeof kode, "KON%07d", n - 1 - i);
        besar.beginRow();
        besar.addNumber(i + 1);
        besar.addCell(QByteArrayView(kode));
        besar.addNumber(n - 1 - i);
        besar.endRow();
    }
    besar.sortCaseBlind(1, 0);
    ASSERT_EQ(besar.rowCount(), n);
    for (int r = 0; r < n; r += 997) {
        char kode[16];
        std::snprintf(kode, sizeof kode, "KON%07d", r);
        EXPECT_EQ(besar.cells(r), QStringList({QString::number(r + 1), kode, QString::number(r)})) << r;
    }
    EXPECT_EQ(besar.text(n - 1, 2), QString::number(n - 1));

    // Number cells shorter than the numbers they get (blank here): their
    // column grows past the room its rows were read into, and every other
    // column keeps its texts.
    constexpr int m = 20000;
    ListRows pendek;
    for (int i = 0; i < m; ++i) {
        char kode[16];
        std::snprintf(kode, sizeof kode, "K%05d", (i * 7919) % m);
        pendek.beginRow();
        pendek.addCell(QByteArrayView());
        pendek.addCell(QByteArrayView(kode));
        pendek.endRow();
    }
    pendek.squeeze();
    pendek.sortCaseBlind(1, 0);
    ASSERT_EQ(pendek.rowCount(), m);
    for (int r = 0; r < m; r += 491) {
        char kode[16];
        std::snprintf(kode, sizeof kode, "K%05d", r);
        EXPECT_EQ(pendek.cells(r), QStringList({QString::number(r + 1), kode})) << r;
    }
    EXPECT_EQ(pendek.cells(m - 1),
              QStringList({QString::number(m), QStringLiteral("K%1").arg(m - 1, 5, 10, QChar('0'))}));
}

TEST_F(StripedListTest, ABulkFillOfBytesReplacesTheRowsAndShowsThem)
{
    list.setRows(numberedRows(10));
    list.setCurrentRow(4);
    ListRows rows;
    for (int i = 0; i < 3; ++i) {
        rows.beginRow();
        rows.addCell(QByteArray::number(i + 1));
        rows.addCell(QByteArrayView("K\xc3\xa9"));
        rows.endRow();
    }
    list.setRows(std::move(rows));
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.selectedRow(), -1) << "a fill leaves nothing selected";
    EXPECT_EQ(list.text(2, 1), "K\u00e9");
    EXPECT_EQ(list.textUtf8(2, 1), QByteArrayView("K\xc3\xa9"));
    EXPECT_EQ(list.rows().rowCount(), 3);
    EXPECT_EQ(list.model()->data(list.model()->index(1, 1)).toString(), "K\u00e9") << "the view reads the same";
    EXPECT_EQ(list.model()->data(list.model()->index(1, 3)).toString(), "") << "a cell beyond the row is empty";
}

TEST_F(StripedListTest, ARefillOfAFreshListStartsWithTheRoomTheLastOfItsKindNeeded)
{
    const auto isi = [](ListRows& rows, int n) {
        for (int i = 0; i < n; ++i) {
            rows.beginRow();
            rows.addNumber(i + 1);
            rows.addCell(QByteArray("Kontak nomor ") + QByteArray::number(i));
            rows.endRow();
        }
    };
    StripedList besar;
    besar.refill("uji", [&](ListRows& rows) { isi(rows, 200000); });
    const qint64 penuh = besar.rows().bytesHeld();

    // A fresh list of the same kind writes into that much room at once,
    // and gives back what its smaller fill leaves unused.
    StripedList baru;
    qint64 awal = -1;
    baru.refill("uji", [&](ListRows& rows) {
        awal = rows.bytesHeld();
        isi(rows, 10);
    });
    EXPECT_GE(awal, penuh - 3 * 4096);
    ASSERT_EQ(baru.rowCount(), 10);
    EXPECT_EQ(baru.text(9, 1), "Kontak nomor 9");
    EXPECT_LT(baru.rows().bytesHeld(), penuh / 100);

    // Another kind starts empty.
    StripedList lain;
    lain.refill("lain", [&](ListRows& rows) { awal = rows.bytesHeld(); });
    EXPECT_EQ(awal, 0);
    EXPECT_EQ(lain.rowCount(), 0);
}

TEST(ListRowsTest, BigFillsKeepEveryTextAndHoldLittleBeyondIt)
{
    // Enough rows for every buffer to pass the size where it moves to
    // pages of its own, and to grow there several times.
    const auto sel = [](int r, int c) {
        return c == 0 ? QByteArray::number(r + 1) : QByteArray("teks ") + QByteArray::number(r * 7 + c, 16);
    };
    const auto isi = [&](ListRows& rows, int n, int kolom) {
        qint64 teks = 0;
        for (int r = 0; r < n; ++r) {
            rows.beginRow();
            for (int c = 0; c < kolom; ++c) {
                const QByteArray t = sel(r, c);
                rows.addCell(t);
                teks += t.size();
            }
            rows.endRow();
        }
        rows.squeeze();
        return teks;
    };
    const auto utuh = [&](const ListRows& rows, int n, int kolom) {
        for (int r = 0; r < n; r += 997)
            for (int c = 0; c < kolom; ++c)
                if (rows.utf8(r, c) != sel(r, c))
                    return false;
        return rows.utf8(n - 1, kolom - 1) == sel(n - 1, kolom - 1);
    };

    constexpr int n = 300000;
    ListRows rows;
    const qint64 teks = isi(rows, n, 6);
    ASSERT_EQ(rows.rowCount(), n);
    EXPECT_TRUE(utuh(rows, n, 6));
    // Four bytes a cell and two a row beyond the texts, and pages rounding.
    const double diLuar = double(rows.bytesHeld() - teks) / n;
    EXPECT_LE(diLuar, 6 * 4 + 2 + 1) << diLuar;
    EXPECT_GE(diLuar, 6 * 4 + 2);

    // A refill that fits keeps the memory for the next one; one that does
    // not grows and gives the room beyond it back again.
    const qint64 penuh = rows.bytesHeld();
    rows.clearForReuse();
    isi(rows, 1000, 6);
    EXPECT_EQ(rows.bytesHeld(), penuh);
    EXPECT_TRUE(utuh(rows, 1000, 6));
    rows.clearForReuse();
    const qint64 teksBesar = isi(rows, n + n / 2, 6);
    EXPECT_TRUE(utuh(rows, n + n / 2, 6));
    EXPECT_LE(double(rows.bytesHeld() - teksBesar) / (n + n / 2), 6 * 4 + 2 + 1);

    // Taken over by a list, and handed back for the next fill.
    StripedList list;
    list.setRows(std::move(rows));
    EXPECT_EQ(list.rowCount(), n + n / 2);
    EXPECT_EQ(list.text(n, 3), QString::fromUtf8(sel(n, 3)));
    ListRows lagi = list.takeRows();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_EQ(lagi.rowCount(), n + n / 2);
    lagi.clearForReuse();
    EXPECT_EQ(lagi.rowCount(), 0);
    EXPECT_GT(lagi.bytesHeld(), 0);
    lagi.clear();
    EXPECT_EQ(lagi.bytesHeld(), 0);

    // The blocks let go serve the next lists, whatever they held before;
    // once given back, new ones are made.
    for (int kali = 0; kali < 2; ++kali) {
        ListRows baru;
        isi(baru, n / 3, 9);
        EXPECT_TRUE(utuh(baru, n / 3, 9)) << kali;
        ListRows besar;
        isi(besar, n * 2, 3);
        EXPECT_TRUE(utuh(besar, n * 2, 3)) << kali;
        platform::BufferMemory::releaseKept();
    }

    // A fresh list takes the room an earlier fill of its screen needed in
    // one go, fills as well as one that grew, and gives back at the squeeze
    // what a smaller fill leaves unused.
    ListRows sebelumnya;
    isi(sebelumnya, n, 6);
    const ListRows::Room room = sebelumnya.room();
    EXPECT_EQ(room.rows, n);
    ASSERT_EQ(room.columns.size(), 6u);
    const qint64 penuhSebelumnya = sebelumnya.bytesHeld();
    sebelumnya.clear();
    for (const int baris : {n, n / 10}) {
        ListRows baru;
        baru.reserve(room);
        EXPECT_GE(baru.bytesHeld(), penuhSebelumnya - 6 * 8192) << baris;
        const qint64 teksBaru = isi(baru, baris, 6);
        EXPECT_TRUE(utuh(baru, baris, 6)) << baris;
        EXPECT_LE(double(baru.bytesHeld() - teksBaru) / baris, 6 * 4 + 2 + 2) << baris;
    }
}

}  // namespace

// Pages of `block` resident now, one flag per page.
std::vector<unsigned char> residentPages(const void* block, size_t bytes)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> in((bytes + page - 1) / page);
    if (mincore(const_cast<void*>(block), bytes, in.data()) != 0)
        in.clear();
    return in;
}

// Whether every page of [from, to) bytes is resident, polled for a while
// (the helper thread writes them; a busy machine may run it late).
bool residentSoon(const platform::PlainBuffer<char>& b, size_t from, size_t to)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    for (QDeadlineTimer akhir(30000); !akhir.hasExpired();) {
        const std::vector<unsigned char> in = residentPages(b.data(), size_t(b.capacity()));
        bool all = !in.empty();
        for (size_t p = from / page; all && p < to / page; ++p)
            all = (in[p] & 1) != 0;
        if (all)
            return true;
        QThread::msleep(5);
    }
    return false;
}

size_t residentFrom(const platform::PlainBuffer<char>& b, size_t from)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const std::vector<unsigned char> in = residentPages(b.data(), size_t(b.capacity()));
    size_t n = 0;
    for (size_t p = from / page; p < in.size(); ++p)
        n += in[p] & 1;
    return n;
}

TEST(ListRowsTest, AHelperWritesTheFreshPagesAWindowAheadOfTheWriterAndNoFurther)
{
    // Fresh pages, none kept from other lists.
    platform::BufferMemory::releaseKept();
    constexpr size_t kBlock = size_t(64) << 20;
    platform::PlainBuffer<char> b;
    b.reserve(qsizetype(kBlock));
    ASSERT_GE(size_t(b.capacity()), kBlock);
    // 64 KB ahead of an empty block, nothing far beyond.
    EXPECT_TRUE(residentSoon(b, 0, size_t(64) << 10));
    QThread::msleep(50);
    EXPECT_EQ(residentFrom(b, size_t(1) << 20), 0u);

    // The writer moves on eight megabytes: the helper follows up to four
    // ahead (the writer moves it on a megabyte at least at a time, so three
    // for certain), and at most two windows past the writer's last stop.
    const QByteArray teks(1 << 20, 'x');
    for (int i = 0; i < 8; ++i)
        b.append(teks.constData(), teks.size());
    EXPECT_TRUE(residentSoon(b, size_t(8) << 20, size_t(11) << 20));
    QThread::msleep(50);
    EXPECT_EQ(residentFrom(b, size_t(16) << 20), 0u);
    for (qsizetype i = 0; i < b.size(); i += 4096)
        ASSERT_EQ(b[i], 'x') << i;
}

TEST(ListRowsTest, TextsWrittenWhileTheHelperWritesAheadStayWhole)
{
    // Every cell read back whole: the helper writes a byte at the start of
    // each page it takes, so a page taken by both would show a zero in a
    // text.
    const auto sel = [](int r, int c) {
        return QByteArray("sel ") + QByteArray::number(r) + QByteArray(c * 3 + r % 7, char('a' + c));
    };
    const auto isi = [&](ListRows& rows, int n, int kolom, bool pelan) {
        for (int r = 0; r < n; ++r) {
            rows.beginRow();
            for (int c = 0; c < kolom; ++c)
                rows.addCell(sel(r, c));
            rows.endRow();
            // A slow writer lets the helper run ahead; a fast one catches
            // it up and takes pages before it.
            if (pelan && r % 20000 == 0)
                QThread::msleep(2);
        }
        rows.squeeze();
    };
    const auto utuh = [&](const ListRows& rows, int n, int kolom) {
        if (rows.rowCount() != n)
            return false;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < kolom; ++c)
                if (rows.utf8(r, c) != sel(r, c))
                    return false;
        return true;
    };
    constexpr int n = 200000;
    for (const bool pelan : {false, true}) {
        // Grown step by step, on fresh pages and on kept ones.
        ListRows tumbuh;
        isi(tumbuh, n, 8, pelan);
        EXPECT_TRUE(utuh(tumbuh, n, 8)) << pelan;
        const ListRows::Room room = tumbuh.room();
        tumbuh.clear();
        // Into the room of the last fill, the same size and a third of it.
        for (const int baris : {n, n / 3}) {
            ListRows dipesan;
            dipesan.reserve(room);
            isi(dipesan, baris, 8, pelan);
            EXPECT_TRUE(utuh(dipesan, baris, 8)) << pelan << baris;
        }
        // Let go while the helper is still on its pages.
        for (int i = 0; i < 20; ++i) {
            ListRows pergi;
            pergi.reserve(room);
            isi(pergi, i * 50, 8, false);
            EXPECT_TRUE(utuh(pergi, i * 50, 8)) << i;
        }
        platform::BufferMemory::releaseKept();
    }
}

// A fill far smaller than the room it took shrinks at once, and the room's
// pages go back on the helper thread, not on the thread that squeezes.
TEST(ListRowsTest, AShrinkLeavesGivingItsPagesBackToTheHelper)
{
    for (const qsizetype isi : {qsizetype(200) << 10, qsizetype(1000)}) {
        SCOPED_TRACE(isi);
        std::promise<void> lanjut;
        std::shared_future<void> tunggu = lanjut.get_future().share();
        // The helper is busy with something else meanwhile.
        platform::BufferMemory::later([tunggu] { tunggu.wait(); });
        platform::PlainBuffer<char> b;
        b.reserve(qsizetype(8) << 20);
        const QByteArray teks(isi, 'x');
        b.append(teks.constData(), teks.size());
        const char* const ruang = b.data();
        b.squeeze();
        EXPECT_LT(b.capacity(), isi + 8192);
        EXPECT_FALSE(residentPages(ruang + (size_t(4) << 20), 4096).empty()) << "still mapped while the helper is busy";
        lanjut.set_value();
        platform::BufferMemory::settle();
        platform::BufferMemory::releaseKept();
        EXPECT_TRUE(residentPages(ruang + (size_t(4) << 20), 4096).empty()) << "given back by the helper";
        EXPECT_EQ(QByteArray(b.data(), b.size()), teks);
    }
}
