/*
 * Places texts through a Printer and checks the documents that come out: where each text lands,
 * which font settings it carries, where lines and pages break, and when a document begins and
 * ends. The fixture switches a recorder on before each test, so a test usually prints, calls
 * endDoc() and then reads the recorded document. Three tests switch the recorder off and examine
 * PDF files on disk instead. The recorder and the PDF path are shared by the whole process, not
 * held by the fixture, and so have to be put back after each test.
 */
#include "support/ProgramTest.h"

#include "platform/MessageBox.h"
#include "platform/Printer.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QPrinterInfo>

#include <cmath>
#include <limits>

using platform::PrintedDocument;
using platform::PrintedText;
using platform::Printer;
using platform::PrinterRecorder;

namespace {

class PrinterTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        PrinterRecorder::enable();
    }
    // Puts back the recorder and the PDF path, which would otherwise carry over into the next
    // test. The base goes last, the reverse of SetUp().
    void TearDown() override
    {
        PrinterRecorder::disable();
        platform::setPdfOutputForTesting(QString());
        ProgramTest::TearDown();
    }

    // Fails the test if the number of recorded documents is not one, yet still returns something
    // to read: the first document, or an empty one if there is none. EXPECT does not stop the
    // test, so callers check the number of texts with ASSERT before they index into them.
    static const PrintedDocument& onlyDocument()
    {
        // Static, because a reference to it is returned and has to outlive the call.
        static const PrintedDocument none;
        EXPECT_EQ(PrinterRecorder::documents().size(), 1);
        return PrinterRecorder::documents().isEmpty() ? none : PrinterRecorder::documents().first();
    }
};

TEST_F(PrinterTest, TextLeftOfThePositionGoesToItsColumnOfTheNextLine)
{
    Printer p;
    p.printAt(1, QStringLiteral("TotalJumlah"));
    p.printAt(20, QStringLiteral(":"));
    p.printAt(25, QStringLiteral("1.250.000"));
    EXPECT_EQ(p.currentLine(), 1);
    // The position moves past the printed text and does not stay at the column where it started.
    EXPECT_GT(p.currentColumn(), 25);
    // Column 5 lies left of the position: next line, column 5.
    p.printAt(5, QStringLiteral("next"));
    EXPECT_EQ(p.currentLine(), 2);
    // Column 1 after text: a new line again.
    p.printAt(1, QStringLiteral("third"));
    p.endDoc();

    const PrintedDocument& doc = onlyDocument();
    ASSERT_EQ(doc.texts.size(), 5);
    const int lines[] = {1, 1, 1, 2, 3};
    const int columns[] = {1, 20, 25, 5, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(doc.texts[i].line, lines[i]) << i;
        EXPECT_EQ(doc.texts[i].column, columns[i]) << i;
    }
    // lines() fills the gaps with blanks: "TotalJumlah" covers columns 1 to 11, eight blanks lead
    // to the colon in column 20, and four more to the amount in column 25.
    EXPECT_EQ(doc.lines(), (QStringList{QStringLiteral("TotalJumlah        :    1.250.000"),
                                        QStringLiteral("    next"), QStringLiteral("third")}));
}

TEST_F(PrinterTest, EmptyTextTakesNoLine)
{
    Printer p;
    p.printAt(1, QString());  // first piece empty: the next shares line 1
    p.printAt(1, QStringLiteral("one"));
    p.printAt(1, QString());  // moves on, prints nothing
    p.printAt(1, QStringLiteral("two"));
    p.printAt(1, QStringLiteral("     "));  // blanks do take a line
    p.printAt(1, QStringLiteral("three"));
    p.printAt(1, QString());
    p.endDoc();

    const PrintedDocument& doc = onlyDocument();
    EXPECT_EQ(doc.lines(), (QStringList{QStringLiteral("one"), QStringLiteral("two"),
                                        QStringLiteral("     "), QStringLiteral("three")}));
    // Empty texts keep their own entries in texts, so "one" is at index 1 and "two" at index 3,
    // although lines() shows them as its first two lines.
    EXPECT_EQ(doc.texts[1].line, 1);
    EXPECT_EQ(doc.texts[3].line, 2);
}

TEST_F(PrinterTest, TextAtTheSameColumnAsItsOwnStartStaysOnTheLine)
{
    Printer p;
    // A new printer stands left of column 3, so this text needs no new line.
    p.printAt(3, QStringLiteral("a"));
    EXPECT_EQ(p.currentLine(), 1);
    p.printAt(1, QStringLiteral("b"));  // position beyond column 1
    EXPECT_EQ(p.currentLine(), 2);
    p.endDoc();
}

TEST_F(PrinterTest, FontSettingsAreKeptWithEveryTextAndReadBack)
{
    Printer p;
    // Ten is the size of a new printer before any setting.
    EXPECT_EQ(p.fontSize(), 10);
    p.setFontName(QStringLiteral("Verdana"));
    p.setFontSize(10.5);
    EXPECT_DOUBLE_EQ(p.fontSize(), 10.5);
    p.setBold(true);
    p.printAt(1, QStringLiteral("bold"));
    p.setBold(false);
    p.setUnderline(true);
    // A change relative to the size read back: 10.5 + 2 has to give 12.5, so the getter must not
    // round to whole points.
    p.setFontSize(p.fontSize() + 2);
    p.printAt(1, QStringLiteral("under"));
    p.setFontName(QStringLiteral("Arial"));
    p.setUnderline(false);
    p.printAt(1, QStringLiteral("plain"));
    p.endDoc();

    const PrintedDocument& doc = onlyDocument();
    ASSERT_EQ(doc.texts.size(), 3);
    // Each text carries the settings in force when it was placed; later changes leave the earlier
    // entries alone.
    const PrintedText& a = doc.texts[0];
    const PrintedText& b = doc.texts[1];
    const PrintedText& c = doc.texts[2];
    EXPECT_EQ(a.fontName, QStringLiteral("Verdana"));
    EXPECT_DOUBLE_EQ(a.fontSize, 10.5);
    EXPECT_TRUE(a.bold);
    EXPECT_FALSE(a.underline);
    EXPECT_DOUBLE_EQ(b.fontSize, 12.5);
    EXPECT_FALSE(b.bold);
    EXPECT_TRUE(b.underline);
    EXPECT_EQ(c.fontName, QStringLiteral("Arial"));
    EXPECT_FALSE(c.underline);
}

TEST_F(PrinterTest, SizeNotAboveZeroPrintsAtTen)
{
    // NaN needs its own case because every ordered comparison with it is false: a test such as
    // size <= 0 would let it through.
    for (double size : {0.0, -4.0, std::numeric_limits<double>::quiet_NaN()}) {
        Printer p;
        // Sets a valid size first, to show that the fallback is ten and not the size set before.
        p.setFontSize(7);
        p.setFontSize(size);
        EXPECT_EQ(p.fontSize(), 10) << size;
    }
}

TEST_F(PrinterTest, LineBreaksInsideATextContinueAtItsColumn)
{
    Printer p;
    p.printAt(1, QStringLiteral("Untuk: first"));
    // "\r\n" counts as one break, as "\n" does. Each part starts again at column 3, hence the two
    // blanks in front of a, b and c.
    p.printAt(3, QStringLiteral("a\r\nb\nc"));
    p.endDoc();
    EXPECT_EQ(onlyDocument().lines(), (QStringList{QStringLiteral("Untuk: first"), QStringLiteral("  a"),
                                                   QStringLiteral("  b"), QStringLiteral("  c")}));
}

TEST_F(PrinterTest, DocumentStartsWithTheFirstTextAndEndsOnce)
{
    {
        Printer p;
        p.setFontSize(12);
        p.endDoc();  // nothing placed: no document
    }
    EXPECT_TRUE(PrinterRecorder::documents().isEmpty());
    {
        Printer p;
        p.printAt(1, QStringLiteral("left open"));
    }  // sent when the printer goes
    EXPECT_EQ(PrinterRecorder::documents().size(), 1);

    Printer p;
    p.printAt(1, QStringLiteral("first"));
    p.endDoc();
    // No document is open any more, so this call adds none. The three counted below are "left
    // open", "first" and "second".
    p.endDoc();
    p.printAt(1, QStringLiteral("second"));  // a new document, from the top
    EXPECT_EQ(p.currentLine(), 1);
    p.endDoc();
    ASSERT_EQ(PrinterRecorder::documents().size(), 3);
    EXPECT_EQ(PrinterRecorder::documents()[2].lines(), QStringList{QStringLiteral("second")});
}

TEST_F(PrinterTest, FullPageContinuesOnTheNext)
{
    // At 20 points, 120 lines take about 2400 points even without spacing, while an A4 page is 842
    // points high, so the text has to run over a page end by itself.
    Printer p;
    p.setFontSize(20);
    for (int i = 1; i <= 120; ++i)
        p.printAt(1, QStringLiteral("line %1").arg(i));
    p.newPage();
    p.printAt(1, QStringLiteral("after break"));
    p.endDoc();

    const PrintedDocument& doc = onlyDocument();
    ASSERT_EQ(doc.texts.size(), 121);
    EXPECT_GE(doc.pageCount, 3);
    int page = 1;
    for (int i = 0; i < 120; ++i) {
        // Line numbers run on through the whole document and do not start again on a new page.
        EXPECT_EQ(doc.texts[i].line, i + 1);
        // The page may stay or rise from one text to the next, but not fall back.
        EXPECT_GE(doc.texts[i].page, page);
        page = doc.texts[i].page;
    }
    EXPECT_GT(doc.texts[119].page, 1);
    EXPECT_EQ(doc.texts[120].page, doc.texts[119].page + 1);
    // The last text stands on the last page, so no empty page follows it.
    EXPECT_EQ(doc.pageCount, doc.texts[120].page);
}

bool isPdf(const QString& file)
{
    // The size limit turns down a file that has little more than its header. A file that cannot be
    // opened gives false, since nothing after the first test is then evaluated.
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-" && f.size() > 500;
}

TEST_F(PrinterTest, PdfBackendWritesARealPdfAndOpensIt)
{
    // The recorder would catch the document; with it off, the PDF is really written.
    PrinterRecorder::disable();
    const QString file = path(QStringLiteral("out.pdf"));
    platform::setPdfOutputForTesting(file);
    Printer p;
    p.setFontSize(9);
    p.setBold(true);
    p.printAt(1, QStringLiteral("KUITANSI PENERIMAAN KAS"));
    p.setBold(false);
    p.printAt(1, QStringLiteral("TotalJumlah"));
    p.printAt(20, QStringLiteral(":"));
    EXPECT_EQ(p.currentLine(), 2);
    p.endDoc();

    EXPECT_TRUE(isPdf(file));
    EXPECT_EQ(platform::ShellRecorder::openedFiles(), QStringList{file});
    // The person expected paper: a message says where the printout went.
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_EQ(platform::MessageScript::shown()[0].text,
              "Tidak ada printer yang terpasang. Cetakan disimpan sebagai file PDF di:\n" +
                  QDir::toNativeSeparators(file));

    // Nor does the desktop have a program for it: the message says so too.
    platform::MessageScript::clear();
    platform::ShellRecorder::setNoProgram(true);
    // The same Printer begins a second document here, after endDoc() closed the first.
    p.printAt(1, QStringLiteral("again"));
    p.endDoc();
    // Switched back before the next ASSERT, which would leave the test at once on failure.
    platform::ShellRecorder::setNoProgram(false);
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_TRUE(platform::MessageScript::shown()[0].text.endsWith(
        QDir::toNativeSeparators(file) + "\n\nTidak ada program di komputer ini yang dapat membukanya."));
}

TEST_F(PrinterTest, WithoutADefaultPrinterThePdfGoesBesideTheProgram)
{
    // Skips before the recorder is switched off, so that no page is printed on such a machine.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    PrinterRecorder::disable();
    // Two documents in quick succession, with no path set: the file names have to differ even when
    // almost no time lies between them.
    for (int i = 0; i < 2; ++i) {
        Printer p;
        p.printAt(1, QStringLiteral("document %1").arg(i));
        p.endDoc();
    }
    const QStringList files = QDir(path(QStringLiteral("cetak"))).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(files.size(), 2) << "each document gets its own file";
    ASSERT_EQ(platform::ShellRecorder::openedFiles().size(), 2);
    for (const QString& opened : platform::ShellRecorder::openedFiles()) {
        EXPECT_TRUE(opened.startsWith(path(QStringLiteral("cetak")))) << opened.toStdString();
        EXPECT_TRUE(isPdf(opened));
    }
}

}  // namespace

namespace {

// The pieces a text became in a document, from its first piece on: all at
// its column, line after line, none past the right margin, and together the
// text's words in order (a word is split only when it alone is wider than
// the line).
void periksaTerbungkus(const PrintedDocument& doc, int pertama, const QString& teks, bool kataUtuh = true)
{
    ASSERT_GT(doc.pageWidth, 0);
    const QStringList kata = teks.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString sambung;
    int i = pertama;
    // Collects pieces until they hold as many characters, blanks not counted, as the whole text.
    // The number of pieces need not be known, and a text placed afterwards is not taken in.
    for (; i < doc.texts.size() && sambung.size() < kata.join(QString()).size(); ++i) {
        const PrintedText& t = doc.texts[i];
        EXPECT_EQ(t.column, doc.texts[pertama].column) << i;
        EXPECT_EQ(t.line, doc.texts[pertama].line + (i - pertama)) << i;
        // The small allowance absorbs rounding in the measured widths.
        EXPECT_LE(t.right, doc.pageWidth + 0.01) << t.text.toStdString();
        EXPECT_FALSE(t.text.startsWith(QLatin1Char(' ')) && i > pertama) << "a blank at the break stays behind";
        if (kataUtuh) {
            // Looks each word of the piece up among the words of the text: if "SembilanPuluh" were
            // split, "Puluh" would not be found.
            for (const QString& k : t.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                EXPECT_TRUE(kata.contains(k)) << "a word was split: " << k.toStdString();
        }
        // Works on a copy, as remove() changes the string it is called on.
        sambung += QString(t.text).remove(QLatin1Char(' '));
    }
    EXPECT_EQ(sambung, kata.join(QString()));
    // At least two pieces are required, otherwise the text fitted on one line and the check proved
    // nothing about wrapping.
    EXPECT_GT(i - pertama, 1) << "the text did not reach the margin";
}

// A long text of whole words.
QString kalimat(int kata)
{
    QStringList k;
    // Every seventh word, from the first on, is "SembilanPuluh" and the rest "Sembilan", so the
    // words differ in length.
    for (int i = 0; i < kata; ++i)
        k << QStringLiteral("Sembilan%1").arg(i % 7 == 0 ? QStringLiteral("Puluh") : QString());
    return k.join(QLatin1Char(' '));
}

}  // namespace

TEST_F(PrinterTest, TextPastTheRightMarginContinuesBelowAtItsColumnBrokenAtABlank)
{
    const struct {
        int column;
        double size;
        QString text;
        bool wholeWords;
    } cases[] = {
        {1, 10, kalimat(40), true},
        {25, 14, kalimat(30), true},
        {12, 22, "Terbilang: " + kalimat(12) + " Rupiah", true},
        {5, 10, QString(400, QLatin1Char('W')), false},           // no blank: broken at the margin
        {1, 10, QString(300, QLatin1Char('-')) + " akhir", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        // Drops the previous case's document, since onlyDocument() accepts just one.
        PrinterRecorder::clear();
        Printer p;
        p.setFontSize(c.size);
        p.printAt(1, QStringLiteral("before"));
        p.printAt(c.column, c.text);
        p.printAt(1, QStringLiteral("after"));
        p.endDoc();
        const PrintedDocument& doc = onlyDocument();
        // Index 0 is "before", so the wrapped text starts at 1. The check counts lines from that
        // first piece, whichever line it starts on.
        periksaTerbungkus(doc, 1, c.text, c.wholeWords);
        EXPECT_EQ(doc.texts.last().text, "after");
        // The next text goes directly below the last piece, with no empty line between.
        EXPECT_EQ(doc.texts.last().line, doc.texts[doc.texts.size() - 2].line + 1);
    }
}

TEST_F(PrinterTest, AColumnPastTheMarginStartsTheTextAtTheMarginBelow)
{
    Printer p;
    p.setFontSize(14);
    p.printAt(1, QStringLiteral("TotalJumlah"));
    // Column 200 lies beyond the right margin at this size. The text moves to the next line and
    // starts at its left edge instead of keeping its column.
    p.printAt(200, QStringLiteral("1.000"));
    p.endDoc();
    const PrintedDocument& doc = onlyDocument();
    ASSERT_EQ(doc.texts.size(), 2);
    EXPECT_EQ(doc.texts[1].line, 2);
    EXPECT_EQ(doc.texts[1].left, 0);
    EXPECT_LE(doc.texts[1].right, doc.pageWidth);
}

TEST_F(PrinterTest, ThePdfKeepsLongTextsInsideTheMarginsToo)
{
    PrinterRecorder::disable();
    const QString file = path(QStringLiteral("lebar.pdf"));
    platform::setPdfOutputForTesting(file);
    const QString text = "Terbilang: " + kalimat(30) + " Rupiah";
    for (double size : {10.0, 14.0}) {
        Printer p;
        p.setFontSize(size);
        p.printAt(1, text);
        p.endDoc();
        EXPECT_TRUE(isPdf(file));
        // The layout as the PDF backend made it, since the recorder is off.
        const PrintedDocument& doc = platform::lastPrintedDocument();
        // The printable width of an A4 page with 15 mm margins, in the PDF's
        // device units.
        EXPECT_NEAR(doc.pageWidth / 1200 * 25.4, 180, 1) << size;
        periksaTerbungkus(doc, 0, text);
    }
}
