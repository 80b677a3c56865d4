#include "platform/Printer.h"

#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <algorithm>

namespace platform {

namespace {

constexpr double kDefaultSize = 10.0;

struct Recording {
    bool enabled = false;
    QVector<PrintedDocument> documents;
};

Recording& recording()
{
    static Recording r;
    return r;
}

QString& pdfOverride()
{
    static QString path;
    return path;
}

PrintedDocument& lastDocument()
{
    static PrintedDocument document;
    return document;
}

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// How much of the text fits into `room`: up to the last blank that lets the
// part before it fit, else as many characters as fit (at least one, so a
// line always moves on). The whole text when it fits.
qsizetype fitting(QStringView text, double room, const QFontMetricsF& fm)
{
    if (fm.horizontalAdvance(text.toString()) <= room + 0.01)
        return text.size();
    qsizetype atBlank = 0;
    qsizetype chars = 1;
    for (qsizetype n = 1; n < text.size(); ++n) {
        if (fm.horizontalAdvance(text.left(n).toString()) > room + 0.01)
            break;
        chars = n;
        if (isBlank(text[n]))
            atBlank = n;
    }
    return atBlank > 0 ? atBlank : chars;
}

// The recorder measures on an A4 page at the resolution of a good printer, so
// that texts fall on the same lines as they would on paper.
constexpr int kRecordDpi = 1200;

QImage& measuringImage()
{
    static QImage image = [] {
        QImage img(1, 1, QImage::Format_Mono);
        const int dotsPerMeter = qRound(kRecordDpi / 0.0254);
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter);
        return img;
    }();
    return image;
}

double millimetres(double mm, int dpi) { return mm / 25.4 * dpi; }

// A fresh file name in the folder "cetak" beside the program.
QString newPdfPath()
{
    const QString folder = besideProgram(QStringLiteral("cetak"));
    QDir().mkpath(folder);
    const QString stamp = now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString path = QDir(folder).filePath(QStringLiteral("Cetak-%1.pdf").arg(stamp));
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("Cetak-%1-%2.pdf").arg(stamp).arg(n));
    return path;
}

}  // namespace

struct Printer::Impl {
    // Font in force.
    QString fontName = QStringLiteral("Arial");
    double fontSize = kDefaultSize;
    bool bold = false;
    bool underline = false;

    // The document.
    bool open = false;
    bool dead = false;       // the printer refused the job: every step is skipped
    bool toRecorder = false;
    PrintedDocument document;
    std::unique_ptr<QPrinter> printer;
    QPainter painter;
    QString pdfPath;         // the PDF to open once the document is sent

    // Print position in device units from the top left of the printable area.
    double x = 0;
    double y = 0;
    double lineHeight = 0;   // tallest text on the current line
    int line = 1;
    int page = 1;

    QPaintDevice* device()
    {
        if (toRecorder)
            return &measuringImage();
        return printer.get();
    }

    double pageHeight()
    {
        if (toRecorder)
            return millimetres(297 - 30, kRecordDpi);
        return printer->height();
    }

    double pageWidth()
    {
        if (toRecorder)
            return millimetres(210 - 30, kRecordDpi);
        return printer->width();
    }

    QFont font()
    {
        QFont f(fontName);
        f.setPointSizeF(fontSize);
        f.setBold(bold);
        f.setUnderline(underline);
        return QFont(f, device());
    }

    void begin()
    {
        open = true;
        dead = false;
        x = y = lineHeight = 0;
        line = page = 1;
        document = PrintedDocument{};
        pdfPath.clear();
        toRecorder = recording().enabled;
        if (toRecorder) {
            document.pageWidth = pageWidth();
            return;
        }

        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (pdfOverride().isEmpty() && !info.isNull()) {
            printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        } else {
            pdfPath = pdfOverride().isEmpty() ? newPdfPath() : pdfOverride();
            printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdfPath);
            printer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                               QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        }
        printer->setDocName(programName().isEmpty() ? QStringLiteral("Cetak") : programName());
        if (!painter.begin(printer.get())) {
            // No usable printer: the print is lost without a word, as the
            // prints carry on past a failing step.
            dead = true;
            pdfPath.clear();
        }
        document.pageWidth = pageWidth();
    }

    void nextLine(const QFontMetricsF& fm)
    {
        y += lineHeight > 0 ? lineHeight : fm.lineSpacing();
        lineHeight = 0;
        x = 0;
        ++line;
    }

    void nextPage()
    {
        if (!toRecorder)
            printer->newPage();
        x = y = lineHeight = 0;
        ++page;
        document.pageCount = page;
    }

    void place(int column, const QString& text, bool forceNewLine)
    {
        const QFont f = font();
        const QFontMetricsF fm(f, device());
        double target = (column - 1) * fm.averageCharWidth();
        // A small tolerance keeps a text that ends right at the column on the line.
        if (forceNewLine || x > target + 0.01)
            nextLine(fm);
        // A column past the right margin leaves no room: the text starts
        // at the margin of the next line instead.
        if (target + fm.averageCharWidth() > pageWidth()) {
            if (x > 0)
                nextLine(fm);
            target = 0;
        }
        QStringView rest = text;
        for (;;) {
            const qsizetype n = fitting(rest, pageWidth() - target, fm);
            QStringView piece = rest.left(n);
            rest = rest.mid(n);
            if (!rest.isEmpty()) {
                // The blanks at the break belong to neither line.
                while (!piece.isEmpty() && isBlank(piece.back()))
                    piece.chop(1);
                while (!rest.isEmpty() && isBlank(rest.front()))
                    rest = rest.mid(1);
            }
            put(column, target, piece.toString(), f, fm);
            if (rest.isEmpty())
                break;
            nextLine(fm);
        }
    }

    void put(int column, double target, const QString& text, const QFont& f, const QFontMetricsF& fm)
    {
        if (!text.isEmpty()) {
            if (y > 0 && y + fm.height() > pageHeight())
                nextPage();
            if (!toRecorder) {
                painter.setFont(f);
                painter.drawText(QPointF(target, y + fm.ascent()), text);
            }
            lineHeight = std::max(lineHeight, fm.lineSpacing());
        }
        x = target + fm.horizontalAdvance(text);
        PrintedText placed{page, line, column, text, fontName, fontSize, bold, underline, target, x};
        document.texts.append(placed);
    }
};

QVector<PrintedText> PrintedDocument::textsOnLine(int line) const
{
    QVector<PrintedText> result;
    for (const PrintedText& t : texts)
        if (t.line == line)
            result.append(t);
    return result;
}

QStringList PrintedDocument::lines() const
{
    int last = 0;
    for (const PrintedText& t : texts)
        if (!t.text.isEmpty())
            last = std::max(last, t.line);
    QStringList result;
    for (int n = 1; n <= last; ++n) {
        QString s;
        for (const PrintedText& t : textsOnLine(n)) {
            if (t.text.isEmpty())
                continue;
            if (s.size() < t.column - 1)
                s += QString(t.column - 1 - s.size(), QLatin1Char(' '));
            s += t.text;
        }
        result << s;
    }
    return result;
}

Printer::Printer() : d(std::make_unique<Impl>()) {}

Printer::~Printer() { endDoc(); }

void Printer::setFontName(const QString& name)
{
    if (!name.trimmed().isEmpty())
        d->fontName = name;
}
QString Printer::fontName() const { return d->fontName; }

void Printer::setFontSize(double points)
{
    // Also catches NaN: an empty or unreadable size box prints at 10.
    d->fontSize = points > 0 ? points : kDefaultSize;
}
double Printer::fontSize() const { return d->fontSize; }

void Printer::setBold(bool on) { d->bold = on; }
bool Printer::bold() const { return d->bold; }
void Printer::setUnderline(bool on) { d->underline = on; }
bool Printer::underline() const { return d->underline; }

void Printer::printAt(int column, const QString& text)
{
    if (!d->open)
        d->begin();
    if (d->dead)
        return;
    column = std::max(column, 1);
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    const QStringList parts = text.split(breaks);
    for (int i = 0; i < parts.size(); ++i)
        d->place(column, parts[i], i > 0);
}

int Printer::currentLine() const { return d->line; }

double Printer::currentColumn() const
{
    if (!d->open || d->dead)
        return 1;
    const QFontMetricsF fm(d->font(), d->device());
    return 1 + d->x / fm.averageCharWidth();
}

void Printer::newPage()
{
    if (!d->open || d->dead)
        return;
    d->nextPage();
    ++d->line;
}

void Printer::endDoc()
{
    if (!d->open)
        return;
    d->open = false;
    if (d->dead) {
        d->dead = false;
        return;
    }
    lastDocument() = d->document;
    if (d->toRecorder) {
        recording().documents.append(d->document);
        return;
    }
    d->painter.end();
    d->printer.reset();
    // The person expected paper: always say where the printout went.
    if (!d->pdfPath.isEmpty())
        openWrittenFile(d->pdfPath,
                        QStringLiteral("Tidak ada printer yang terpasang. Cetakan disimpan sebagai file PDF di:"), true);
}

void PrinterRecorder::enable() { recording() = Recording{true, {}}; }
void PrinterRecorder::disable() { recording() = Recording{}; }
bool PrinterRecorder::enabled() { return recording().enabled; }
const QVector<PrintedDocument>& PrinterRecorder::documents() { return recording().documents; }
void PrinterRecorder::clear() { recording().documents.clear(); }

const PrintedDocument& lastPrintedDocument() { return lastDocument(); }

void setPdfOutputForTesting(const QString& path) { pdfOverride() = path; }

}  // namespace platform
