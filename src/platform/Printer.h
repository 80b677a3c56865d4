#pragma once
// The default printer as the prints use it: texts placed at character columns
// in the current font, one document at a time.
//
// Placement: a column is as wide as the average character of the current
// font, counted from 1 at the left margin. A text goes to its column of the
// current line unless the print position already lies beyond that column;
// then it goes to that column of the next line. No text ends its line by
// itself, so an empty text takes no line of its own. A text that would run
// past the right margin continues on the next line at the same column,
// broken at a blank (a word wider than the line is broken where it reaches
// the margin): nothing prints past the margin. The first text placed starts
// the document; endDoc() sends it. A full page continues on the next.
//
// Where it goes: the system's default printer; where none is installed, a PDF
// in the folder "cetak" beside the program, opened with the desktop's viewer.
// Tests switch on PrinterRecorder (nothing is painted, every document is kept
// text by text) or send the documents into a PDF file of their choice.

#include <QString>
#include <QVector>

#include <memory>

namespace platform {

struct PrintedText {
    int page = 1;
    // Line of the document, counted from 1 over all its pages.
    int line = 1;
    int column = 1;
    QString text;
    QString fontName;
    double fontSize = 0;
    bool bold = false;
    bool underline = false;
    // Where it landed on the line, in device units from the left margin.
    double left = 0;
    double right = 0;
};

struct PrintedDocument {
    QVector<PrintedText> texts;
    int pageCount = 1;
    // Width between the margins, in the same units as PrintedText::right.
    double pageWidth = 0;

    // The texts on one line (empty texts included), left to right.
    QVector<PrintedText> textsOnLine(int line) const;
    // The document as plain lines: each text preceded by blanks up to its
    // column, up to the last line that holds a non-empty text.
    QStringList lines() const;
};

class Printer {
public:
    Printer();
    // A document left open is sent, as the end of a print job would.
    ~Printer();
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Font of the texts placed after it. A size that is not above 0 prints at
    // 10 points; fractions are kept and read back.
    void setFontName(const QString& name);
    QString fontName() const;
    void setFontSize(double points);
    double fontSize() const;
    void setBold(bool on);
    bool bold() const;
    void setUnderline(bool on);
    bool underline() const;

    // Places a text at a column (from 1) by the placement rule. Line breaks
    // inside the text continue at the same column of the following lines.
    void printAt(int column, const QString& text);

    // The print position: the line of the document (from 1) and the column,
    // with fractions, at which the next text on this line would start.
    int currentLine() const;
    double currentColumn() const;

    // Continues on a new page (nothing when no document is open).
    void newPage();
    // Ends the document and sends it; nothing when none was started.
    void endDoc();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

class PrinterRecorder {
public:
    static void enable();
    static void disable();
    static bool enabled();
    // Every document ended since enable() or clear(), in order.
    static const QVector<PrintedDocument>& documents();
    static void clear();
};

// The document ended last, in whatever form it went out (tests of the PDF
// form look at where its texts landed); empty before the first.
const PrintedDocument& lastPrintedDocument();

// Sends every document into this PDF file instead of the printer (the file is
// replaced by each document and opened like the fall-back PDF). An empty path
// returns to the default printer. Has no effect while the recorder is on.
void setPdfOutputForTesting(const QString& path);

}  // namespace platform
