/*
 * Tests workbooks built in memory and workbooks streamed row by row, in two modes. With
 * WorkbookRecorder on, show() keeps a copy that the test inspects and no file is written; with it
 * off, show() writes a real xlsx file into a temporary folder and hands it to the shell, which is
 * itself recorded. The fixture turns both recorders on before each of its tests. A test that needs
 * a real file switches the workbook recorder off, shows, and switches it on again, because that
 * switch is shared by all workbooks.
 */
#include "platform/Workbook.h"

#include "platform/Clock.h"
#include "platform/Shell.h"
#include "support/BukuKerjaUji.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using platform::Workbook;
using platform::WorkbookRecorder;
using platform::WorkbookSheet;
using Kind = platform::WorkbookSheet::CellKind;

namespace {

// Both recorders are static, so anything left in them would reach the next test; that is why they
// are set up and taken down around each one.
class WorkbookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WorkbookRecorder::enable();
        platform::ShellRecorder::enable();
    }
    void TearDown() override
    {
        WorkbookRecorder::disable();
        platform::ShellRecorder::disable();
        for (const QString& folder : madeFolders_)
            QDir(folder).removeRecursively();
    }

    // show() for real (the shell still only records), remembering the folder
    // so the test leaves nothing behind.
    bool showForReal(Workbook& workbook)
    {
        WorkbookRecorder::disable();
        // The result is kept rather than returned at once, so the recorder is switched on again
        // even when showing fails.
        const bool shown = workbook.show();
        // A failed show may leave no path. QDir takes an empty name for the current directory, and
        // TearDown() would then delete that with everything in it.
        if (!workbook.path().isEmpty())
            madeFolders_ << QFileInfo(workbook.path()).absolutePath();
        WorkbookRecorder::enable();
        return shown;
    }

    // A file that cannot be opened gives empty bytes, so the checks on the content fail instead of
    // the helper.
    static QByteArray contents(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // TearDown() removes these with all their contents, so add only folders made for a single
    // workbook, never a shared one.
    QStringList madeFolders_;
};

}  // namespace

TEST_F(WorkbookTest, RecordsTheShownWorkbookInsteadOfWritingIt)
{
    Workbook workbook;
    WorkbookSheet& sheet = workbook.addSheet();
    const QStringList titles = {"Kode", "Nama", "Saldo"};
    for (int c = 0; c < titles.size(); ++c)
        sheet.setText(1, c + 1, titles[c]);
    sheet.setRowBold(1);
    sheet.setRowColor(1, Workbook::Blue);
    sheet.setText(2, 1, "KAS0001");
    sheet.setText(2, 2, "Kas Besar");
    sheet.setNumber(2, 3, 1250000);
    sheet.setText(3, 1, "KAS'0002");
    sheet.setNumber(3, 3, -50000.5);

    // Filling a workbook records nothing; show() is the step that does.
    EXPECT_EQ(WorkbookRecorder::count(), 0);
    EXPECT_EQ(WorkbookRecorder::last(), nullptr);
    ASSERT_TRUE(workbook.show());
    EXPECT_TRUE(workbook.path().isEmpty());
    EXPECT_TRUE(platform::ShellRecorder::openedFiles().isEmpty());

    // Changing the workbook afterwards does not change what was shown.
    sheet.setText(2, 1, "changed");

    ASSERT_EQ(WorkbookRecorder::count(), 1);
    const Workbook* shown = WorkbookRecorder::last();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->sheetCount(), 1);
    const WorkbookSheet& s = shown->sheet(0);
    EXPECT_EQ(s.name(), "Sheet1");
    // Sheets are found by name without regard to case, and the result points at the sheet itself,
    // not at a copy.
    EXPECT_EQ(shown->sheet(QStringLiteral("sheet1")), &s);
    // The counts reach to the last used row and column. Cell (3, 2) was never set and reads as
    // empty although it lies within them.
    EXPECT_EQ(s.rowCount(), 3);
    EXPECT_EQ(s.columnCount(), 3);
    EXPECT_EQ(s.text(1, 1), "Kode");
    EXPECT_EQ(s.text(1, 3), "Saldo");
    EXPECT_TRUE(s.isBold(1));
    EXPECT_TRUE(s.hasRowColor(1));
    // Blue sits in the lowest byte here, so row colours are red-green-blue numbers, the reverse of
    // the Windows order.
    EXPECT_EQ(s.rowColor(1), 0x0000FFu);
    EXPECT_FALSE(s.isBold(2));
    EXPECT_FALSE(s.hasRowColor(2));
    EXPECT_EQ(s.text(2, 1), "KAS0001");
    EXPECT_EQ(s.kind(2, 3), Kind::Number);
    EXPECT_EQ(s.number(2, 3), 1250000);
    EXPECT_EQ(s.text(2, 3), "1250000");
    EXPECT_EQ(s.text(3, 1), "KAS'0002");
    EXPECT_TRUE(s.isEmpty(3, 2));
    EXPECT_EQ(s.text(3, 3), "-50000.5");
    // Reading past the used area is allowed and gives an empty cell.
    EXPECT_TRUE(s.isEmpty(4, 1));
    EXPECT_TRUE(s.isEmpty(1, 4));

    // A second export is a second workbook.
    Workbook other;
    other.addSheet().setText(1, 1, "x");
    other.show();
    EXPECT_EQ(WorkbookRecorder::count(), 2);
    EXPECT_EQ(WorkbookRecorder::last()->sheet(0).text(1, 1), "x");
    WorkbookRecorder::clear();
    EXPECT_EQ(WorkbookRecorder::count(), 0);
    EXPECT_EQ(WorkbookRecorder::last(), nullptr);
}

TEST_F(WorkbookTest, ValuesKeepTheirKind)
{
    Workbook workbook;
    WorkbookSheet& s = workbook.addSheet();
    const QDateTime noon(QDate(2024, 1, 15), QTime(13, 45, 30));
    // The type of the value decides the kind, not what its text looks like: "0012" keeps its zeros
    // because strings are not read as numbers. A date without a time gets midnight, a null string
    // empties the cell, and a date from 1800, too early for a spreadsheet date, is kept as text.
    const struct {
        QVariant value;
        Kind kind;
        const char* text;
    } cases[] = {
        {QVariant(), Kind::Empty, ""},
        {QVariant(QString()), Kind::Empty, ""},
        {QVariant(QStringLiteral("0012")), Kind::Text, "0012"},  // a code stays a code
        {QVariant(QStringLiteral("Kas Besar")), Kind::Text, "Kas Besar"},
        {QVariant(42), Kind::Number, "42"},
        {QVariant(qint64(1250000000000)), Kind::Number, "1250000000000"},
        {QVariant(1250000.5), Kind::Number, "1250000.5"},
        {QVariant(noon), Kind::DateTime, "2024-01-15 13:45:30"},
        {QVariant(QDate(2024, 2, 29)), Kind::DateTime, "2024-02-29 00:00:00"},
        {QVariant(QDateTime(QDate(1800, 1, 1), QTime(0, 0))), Kind::Text, "1800-01-01 00:00:00"},
    };
    int row = 0;
    for (const auto& c : cases) {
        // Raised before use because rows count from 1, so the case at index 0 lands in row 1.
        ++row;
        s.setText(row, 1, "before");  // every value replaces what was there
        s.setValue(row, 1, c.value);
        EXPECT_EQ(s.kind(row, 1), c.kind) << row;
        EXPECT_EQ(s.text(row, 1), QString::fromUtf8(c.text)) << row;
    }
    // Row 8 holds noon and row 4 holds "Kas Besar". Asking a text cell for a date or a number
    // gives an invalid date or 0, not an error.
    EXPECT_EQ(s.dateTime(8, 1), noon);
    EXPECT_FALSE(s.dateTime(4, 1).isValid());
    EXPECT_EQ(s.number(4, 1), 0);
}

TEST_F(WorkbookTest, CellsOutsideTheSheetAreIgnoredAndLongTextIsCut)
{
    Workbook workbook;
    WorkbookSheet& s = workbook.addSheet();
    // Rows run from 1 to 1048576 and columns from 1 to 16384, the limits of the xlsx format. The
    // writes just outside must vanish without raising the counts, and the one in the last cell
    // below must succeed.
    s.setText(0, 1, "row zero");
    s.setText(1, 0, "column zero");
    s.setText(-3, 2, "negative");
    s.setText(1048577, 1, "past the last row");
    s.setText(1, 16385, "past the last column");
    s.setRowBold(0);
    EXPECT_EQ(s.rowCount(), 0);
    EXPECT_EQ(s.columnCount(), 0);

    s.setText(1048576, 16384, "last cell");
    EXPECT_EQ(s.text(1048576, 16384), "last cell");
    s.clear(1048576, 16384);
    // Clearing the one filled cell brings the count back to 0, so it follows the cells still
    // present and not the highest row ever used.
    EXPECT_EQ(s.rowCount(), 0);

    s.setText(2, 2, QString(40000, QLatin1Char('x')));
    // 32767 characters is the most a spreadsheet cell can hold; the rest of the 40000 is dropped.
    EXPECT_EQ(s.text(2, 2).size(), 32767);
    s.setText(2, 2, QString());
    EXPECT_TRUE(s.isEmpty(2, 2));
}

TEST_F(WorkbookTest, ColumnWidthsFollowTheLongestText)
{
    Workbook workbook;
    WorkbookSheet& s = workbook.addSheet();
    s.setText(1, 1, "Kode");
    s.setText(2, 1, "KAS0001");
    // Shorter than the row above it, so a width taken from the last text instead of the longest
    // would fall below 7.
    s.setText(3, 1, "K");
    s.setNumber(2, 2, 1250000000);            // 10 digits
    // The longer line has 16 characters and the whole text 22 with its line break, so the limits
    // of 16 and 22 below tell the two ways of measuring apart.
    s.setText(2, 4, "short\nmuch longer line");
    s.setText(2, 5, QString(400, QLatin1Char('w')));
    s.setText(1, 6, "Saldo Akhir Bulan");    // bold title longer than its values
    // Set after the title was written, so the extra width for bold must be worked out from the
    // row's final style.
    s.setRowBold(1);
    s.setNumber(2, 6, 5);

    EXPECT_GT(s.columnWidth(1), 7);
    EXPECT_LT(s.columnWidth(1), 10);
    EXPECT_GT(s.columnWidth(2), 10);
    EXPECT_EQ(s.columnWidth(3), 0);  // no cells: default width
    EXPECT_GT(s.columnWidth(4), 16);  // the longer line counts, not the whole text
    EXPECT_LT(s.columnWidth(4), 22);
    EXPECT_EQ(s.columnWidth(5), 255);  // the widest a spreadsheet allows
    // The title has 17 characters and bold needs at least a tenth more, so the width must exceed
    // 18.7.
    EXPECT_GT(s.columnWidth(6), 17 * 1.1);

    // Wider text, wider column.
    const double before = s.columnWidth(1);
    s.setText(9, 1, "KAS0001-TAMBAHAN");
    // The new text has 16 characters against 7 before, nine more, which leaves one character of
    // slack.
    EXPECT_GT(s.columnWidth(1), before + 8);
}

TEST_F(WorkbookTest, SheetNamesAreMadeAcceptable)
{
    Workbook workbook;
    // The order matters, since each name is checked against the sheets added before it, without
    // regard to case. Characters a sheet name may not hold become underscores, outer quotes go,
    // and an empty name takes the sheet's position. Names end at 31 characters, the added number
    // included: the last case keeps 27 characters and gets " (2)", which makes 31 again.
    const struct {
        const char* asked;
        const char* given;
    } cases[] = {
        {"Sheet1", "Sheet1"},
        {"sheet1", "sheet1 (2)"},
        {"a/b[c]:d*e?f\\g", "a_b_c__d_e_f_g"},
        {"'quoted'", "quoted"},
        {"", "Sheet5"},
        {"A very long sheet name that goes on", "A very long sheet name that goe"},
        {"A very long sheet name that goes on and on", "A very long sheet name that (2)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(workbook.addSheet(QString::fromUtf8(c.asked)).name(), QString::fromUtf8(c.given)) << c.asked;
    EXPECT_EQ(workbook.sheetCount(), 7);
    // Earlier sheets stay where they were while more are added.
    WorkbookSheet& first = workbook.sheet(0);
    first.setText(1, 1, "a");
    for (int i = 0; i < 50; ++i)
        workbook.addSheet(QStringLiteral("More%1").arg(i));
    // Compares addresses: callers keep the reference that addSheet() returns, so storage that
    // moves its sheets while growing would leave them with a dangling one.
    EXPECT_EQ(&first, &workbook.sheet(0));
    EXPECT_EQ(first.text(1, 1), "a");
}

TEST_F(WorkbookTest, ShowWritesARealWorkbookIntoAFreshFolderAndOpensIt)
{
    Workbook workbook;
    WorkbookSheet& sheet = workbook.addSheet();
    sheet.setText(1, 1, "Kode");
    sheet.setRowBold(1);
    sheet.setRowColor(1, Workbook::Blue);
    sheet.setText(2, 1, "KAS0001");
    sheet.setNumber(2, 2, 1250000);
    sheet.setDateTime(2, 3, QDateTime(QDate(2024, 1, 15), QTime(0, 0)));
    workbook.addSheet(QStringLiteral("Kedua")).setText(1, 1, "x");

    ASSERT_TRUE(showForReal(workbook)) << workbook.errorString().toStdString();
    const QString path = workbook.path();
    const QFileInfo info(path);
    EXPECT_TRUE(info.isFile());
    EXPECT_EQ(info.fileName(), "Book1.xlsx");
    EXPECT_TRUE(path.startsWith(QDir::tempPath())) << path.toStdString();
    const QByteArray bytes = contents(path);
    // An xlsx file is a zip archive, and zip files start with these two letters.
    EXPECT_TRUE(bytes.startsWith("PK")) << "not a zip file";
    // Zip entry names are stored uncompressed: both sheets are in the file.
    EXPECT_TRUE(bytes.contains("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(bytes.contains("xl/worksheets/sheet2.xml"));
    EXPECT_EQ(platform::ShellRecorder::openedFiles(), QStringList({path}));
    // The recorder was off during show(), so the real file must not be counted as a recorded
    // workbook too.
    EXPECT_EQ(WorkbookRecorder::count(), 0);

    // The next export gets a folder of its own: the first file stays.
    Workbook second;
    second.addSheet().setText(1, 1, "y");
    ASSERT_TRUE(showForReal(second));
    EXPECT_NE(QFileInfo(second.path()).absolutePath(), info.absolutePath());
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(platform::ShellRecorder::openedFiles(), QStringList({path, second.path()}));
}

TEST_F(WorkbookTest, TheFileNameCannotLeaveItsFolder)
{
    // Only the last part of the asked path survives, with backslashes treated as separators on
    // every platform. When nothing usable is left, as with "..", the default name is used.
    const struct {
        const char* asked;
        const char* written;
    } cases[] = {
        {"Kas", "Kas.xlsx"},
        {"../../escape", "escape.xlsx"},
        {"..", "Book1.xlsx"},
        {"/etc/passwd", "passwd.xlsx"},
        {"a\\..\\b", "b.xlsx"},
    };
    for (const auto& c : cases) {
        Workbook workbook(QString::fromUtf8(c.asked));
        workbook.addSheet().setText(1, 1, "x");
        ASSERT_TRUE(showForReal(workbook)) << c.asked;
        const QFileInfo info(workbook.path());
        EXPECT_EQ(info.fileName(), QString::fromUtf8(c.written)) << c.asked;
        EXPECT_TRUE(info.absolutePath().startsWith(QDir::tempPath() + "/tulmira-workbook-")) << c.asked;
        EXPECT_TRUE(info.isFile()) << c.asked;
    }
}

TEST_F(WorkbookTest, SavingReportsAFileThatCannotBeWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Workbook workbook;
    workbook.addSheet().setText(1, 1, "x");

    // The parent folder does not exist and save() does not create it, which makes the write fail
    // on any system, whatever the user's rights.
    const QString nowhere = dir.filePath("no-such-folder/book.xlsx");
    EXPECT_FALSE(workbook.save(nowhere));
    EXPECT_FALSE(workbook.errorString().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    // A failed save leaves the path empty, so a path that is set means a file was written.
    EXPECT_TRUE(workbook.path().isEmpty());

    // A workbook without sheets still makes a valid file with one sheet.
    Workbook empty;
    const QString path = dir.filePath("empty.xlsx");
    // The recorder is on here and the file is written all the same: it diverts show(), not save().
    ASSERT_TRUE(empty.save(path)) << empty.errorString().toStdString();
    EXPECT_TRUE(empty.errorString().isEmpty());
    EXPECT_EQ(empty.path(), path);
    const QByteArray bytes = contents(path);
    EXPECT_TRUE(bytes.startsWith("PK"));
    EXPECT_TRUE(bytes.contains("xl/worksheets/sheet1.xml"));
    EXPECT_EQ(empty.sheetCount(), 0);  // saving adds nothing to the workbook
}

namespace {

// The same cells, whichever way they are written.
void tulisContoh(platform::WorkbookStream& s)
{
    // The style comes before the row's cells because a stream moves downwards and cannot return to
    // a row it has left.
    s.setRowStyle(1, true, Workbook::Blue);
    const QStringList titles = {"Kode", "Saldo", "Tanggal", "Telpon", "Jumlah"};
    for (int c = 0; c < titles.size(); ++c)
        s.setText(1, c + 1, titles[c]);
    s.setText(2, 1, "007");
    s.setNumber(2, 2, 1250000);
    s.setDateTime(2, 3, platform::WorkbookDateTime{2026, 3, 1, 9, 15, 0});
    s.setText(2, 4, "0812-1111");
    s.setNumber(2, 5, 1250000.5);
    s.setNumber(3, 2, -50000);
    // Too early for a spreadsheet date, so it has to come out as text, both in the file and in the
    // recorded sheet.
    s.setDateTime(3, 3, platform::WorkbookDateTime{1800, 1, 1, 0, 0, 0});
    s.setText(3, 4, "Jl. Merdeka\nNomor 1234567890");
    s.setText(1, 1, "late");  // a row already left is not written again
}

}  // namespace

TEST_F(WorkbookTest, AStreamWritesNumbersDatesAndTextsIntoARealFile)
{
    // Switched off before the stream is built, because a stream that writes for real already has
    // its folder before show() is called.
    WorkbookRecorder::disable();
    platform::WorkbookStream stream("Kas");
    tulisContoh(stream);
    ASSERT_TRUE(stream.show()) << stream.errorString().toStdString();
    WorkbookRecorder::enable();
    const QString path = stream.path();
    madeFolders_ << QFileInfo(path).absolutePath();
    EXPECT_EQ(QFileInfo(path).fileName(), "Kas.xlsx");
    EXPECT_TRUE(QFileInfo(path).absolutePath().startsWith(QDir::tempPath() + "/tulmira-workbook-"));
    EXPECT_EQ(platform::ShellRecorder::openedFiles(), QStringList({path}));
    // Only the workbook stays in its folder: the writer's scratch files go.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList({"Kas.xlsx"}));

    const SheetXml x = bacaSheetXml(path);
    ASSERT_TRUE(x.ok);
    EXPECT_TRUE(x.sel["A1"].teks());
    // Also shows that the "late" text written to this cell at the end of tulisContoh() was
    // dropped.
    EXPECT_EQ(x.sel["A1"].nilai, "Kode");
    EXPECT_TRUE(x.formatBaris.contains(1)) << "the title row is styled as a whole";

    // Whole numbers carry the format "0" while 1250000.5 carries none, and texts made of digits,
    // such as "007", must not turn into numbers.
    const struct {
        const char* ref;
        bool angka;
        const char* nilai;
        const char* format;
    } cases[] = {
        {"A2", false, "007", ""},
        {"B2", true, "1250000", "0"},
        {"D2", false, "0812-1111", ""},
        {"E2", true, "1250000.5", ""},
        {"B3", true, "-50000", "0"},
        {"C3", false, "1800-01-01 00:00:00", ""},  // before the first spreadsheet date
        {"D3", false, "Jl. Merdeka\nNomor 1234567890", ""},
    };
    for (const auto& c : cases) {
        // A cell missing from the file gives a default SelXml here, so the comparisons below
        // report it by its reference.
        const SelXml sel = x.sel.value(c.ref);
        EXPECT_EQ(sel.angka(), c.angka) << c.ref << " type " << sel.jenis.toStdString();
        EXPECT_EQ(sel.nilai, QString::fromUtf8(c.nilai)) << c.ref;
        EXPECT_EQ(sel.format, QString::fromUtf8(c.format)) << c.ref;
    }
    // A date is a number shown in the short date form, its time kept.
    EXPECT_TRUE(x.sel["C2"].angka());
    EXPECT_EQ(x.sel["C2"].format, "m/d/yyyy");
    // The file holds days since 30 December 1899, with the time as a fraction: this moment is
    // 46082 plus 9.25 / 24, about 46082.385.
    EXPECT_EQ(tanggalSerial(x.sel["C2"].nilai), QDateTime(QDate(2026, 3, 1), QTime(9, 15)));

    // The widths measured while streaming are those the whole sheet gives
    // (the file holds them rounded to whole pixels, 7 a character, plus 5).
    const auto dalamBerkas = [](double lebar) {
        // A width of 10 becomes 70 pixels, plus 5 is 75; 75 / 7 * 256 is 2742.86, cut to 2742, and
        // 2742 / 256 is 10.7109375.
        return std::floor((std::floor(lebar * 7 + 0.5) + 5) / 7 * 256) / 256;
    };
    // Built with the recorder on again, so the same calls end in a WorkbookSheet whose
    // columnWidth() can be compared with the widths in the file.
    platform::WorkbookStream recorded("Kas");
    tulisContoh(recorded);
    ASSERT_TRUE(recorded.show());
    const WorkbookSheet& s = WorkbookRecorder::last()->sheet(0);
    ASSERT_EQ(x.lebar.size(), 5);
    for (int c = 1; c <= 5; ++c)
        EXPECT_DOUBLE_EQ(x.lebar.value(c), dalamBerkas(s.columnWidth(c))) << "column " << c;
    EXPECT_GT(x.lebar.value(4), 17) << "the longer line of a two-line text counts";
}

TEST_F(WorkbookTest, ARecordedStreamKeepsWhatItWasGiven)
{
    platform::WorkbookStream stream("Kas");
    tulisContoh(stream);
    // A recorded stream has no file behind it, even before it is shown.
    EXPECT_TRUE(stream.path().isEmpty());
    ASSERT_TRUE(stream.show());
    EXPECT_TRUE(platform::ShellRecorder::openedFiles().isEmpty());
    ASSERT_EQ(WorkbookRecorder::count(), 1);
    EXPECT_EQ(WorkbookRecorder::last()->fileName(), "Kas");
    const WorkbookSheet& s = WorkbookRecorder::last()->sheet(0);
    EXPECT_EQ(s.name(), "Sheet1");
    EXPECT_TRUE(s.isBold(1));
    EXPECT_EQ(s.rowColor(1), Workbook::Blue);
    EXPECT_EQ(s.kind(2, 1), Kind::Text);
    EXPECT_EQ(s.kind(2, 2), Kind::Number);
    EXPECT_EQ(s.kind(2, 3), Kind::DateTime);
    EXPECT_EQ(s.dateTime(2, 3), QDateTime(QDate(2026, 3, 1), QTime(9, 15)));
    EXPECT_EQ(s.kind(3, 3), Kind::Text);
}

TEST_F(WorkbookTest, AStreamDroppedUnshownLeavesNoFile)
{
    WorkbookRecorder::disable();
    QString folder;
    {
        platform::WorkbookStream stream("Kas");
        stream.setText(1, 1, "x");
        folder = QFileInfo(stream.path()).absolutePath();
        // The folder must exist while the stream is alive; otherwise its absence afterwards would
        // prove nothing.
        ASSERT_TRUE(QFileInfo(folder).isDir());
    }
    // The stream has gone out of scope by now, and its destructor had to remove the folder because
    // show() was never called.
    WorkbookRecorder::enable();
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(platform::ShellRecorder::openedFiles().isEmpty());
}

TEST_F(WorkbookTest, NamesSayWhatTheWorkbookHoldsAndWhen)
{
    // The 59 seconds are dropped, not rounded, so 09:31:59 gives 0931.
    platform::setNowForTesting(QDateTime(QDate(2026, 12, 14), QTime(9, 31, 59)));
    EXPECT_EQ(Workbook::nameFor("PenerimaanKas"), "PenerimaanKas-20261214-0931");
    // Takes the fixed time away again, since the clock is shared with the tests that run later.
    platform::setNowForTesting({});
}

TEST(WorkbookDates, OnlyTheStoredFormReadsAsADate)
{
    // Seconds are required once a time is given, a T may stand in place of the space, and a date
    // alone means midnight. Day and month must exist in the calendar, so 29 February is read for
    // 2024 but refused for 2023, and hour 24 is refused.
    const struct {
        const char* text;
        bool read;
        platform::WorkbookDateTime value;
    } cases[] = {
        {"2026-03-01 09:15:07", true, {2026, 3, 1, 9, 15, 7}},
        {"2026-03-01T23:59:59", true, {2026, 3, 1, 23, 59, 59}},
        {"2024-02-29", true, {2024, 2, 29, 0, 0, 0}},
        {"2023-02-29", false, {}},
        {"2026-13-01", false, {}},
        {"2026-03-01 24:00:00", false, {}},
        {"2026-03-01 09:15", false, {}},
        {"3/1/2026", false, {}},
        {"2026/03/01", false, {}},
        {"", false, {}},
        {"abcd-ef-gh", false, {}},
    };
    for (const auto& c : cases) {
        platform::WorkbookDateTime v;
        ASSERT_EQ(platform::readStoredDateTime(QString::fromLatin1(c.text), &v), c.read) << c.text;
        // After a refusal the contents of v are not part of what is promised, so they are not
        // compared.
        if (!c.read)
            continue;
        // Tying the fields compares all six at once without needing an equality operator on
        // WorkbookDateTime.
        EXPECT_EQ(std::tie(v.year, v.month, v.day, v.hour, v.minute, v.second),
                  std::tie(c.value.year, c.value.month, c.value.day, c.value.hour, c.value.minute, c.value.second))
            << c.text;
    }
}
