// A worksheet part of an .xlsx workbook into its cells.
#include "platform/Xlsx.h"

#include "platform/XlsxInternal.h"
#include "platform/XlsxScanner.h"

#include <algorithm>

namespace platform {

namespace {

using namespace xlsx;

// A date cell written as ISO text ("2024-01-15T13:45:30").
QString isoDateText(const QString& iso, char kind)
{
    const QString day = iso.left(10);
    const qsizetype t = iso.indexOf(QLatin1Char('T'));
    const QString clock = t < 0 ? QStringLiteral("00:00:00") : iso.mid(t + 1, 8);
    if (t == 2 || iso.size() == 8)  // a time alone
        return iso.left(8);
    if (kind == 'd' || t < 0)
        return day;
    return day + QLatin1Char(' ') + clock;
}

// "AB12" -> column 27 (0-based 27), row 11 (0-based); false when malformed.
bool cellPosition(QByteArrayView ref, unsigned* row, unsigned* col)
{
    qsizetype i = 0;
    unsigned c = 0;
    while (i < ref.size() && ((ref[i] >= 'A' && ref[i] <= 'Z') || (ref[i] >= 'a' && ref[i] <= 'z'))) {
        c = c * 26 + unsigned((ref[i] & ~0x20) - 'A' + 1);
        if (c > 16384)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    unsigned r = 0;
    for (; i < ref.size(); ++i) {
        if (ref[i] < '0' || ref[i] > '9')
            return false;
        r = r * 10 + unsigned(ref[i] - '0');
        if (r > 1048576)
            return false;
    }
    if (r == 0)
        return false;
    *row = r - 1;
    *col = c - 1;
    return true;
}

// A number cell's text as the .xls reader gives it: a plain decimal, or a
// date, time or both when its format shows one. A whole number of up to 15
// digits without leading zeros is already its own plain decimal.
QByteArray numberText(const QByteArray& v, char kind, bool date1904)
{
    if (!kind) {
        const qsizetype sign = v.startsWith('-') ? 1 : 0;
        const qsizetype digits = v.size() - sign;
        bool plain = digits > 0 && digits <= 15 && (v[sign] != '0' || digits == 1) && v != "-0";
        for (qsizetype i = sign; plain && i < v.size(); ++i)
            plain = v[i] >= '0' && v[i] <= '9';
        if (plain)
            return v;
    }
    bool ok = false;
    const double number = v.toDouble(&ok);
    if (!ok)
        return v;
    return (kind ? serialText(number, kind, date1904) : plainDecimal(number)).toUtf8();
}


// What a <c> element holds: its value (<v>, or the text of an inline
// string <is>), and whether it has each of them and a formula <f>, whose
// cached result is the <v>.
struct CellXml {
    QByteArray value;
    bool inlineText = false;
    bool hasValue = false;
    bool formula = false;
};

// The content of the <c> element the scanner stands on, to its end.
bool readCellContent(Scanner& xml, CellXml& cell)
{
    cell.value.clear();
    cell.inlineText = cell.hasValue = cell.formula = false;
    int depth = 1;
    bool inValue = false;
    while (depth > 0) {
        switch (xml.next()) {
        case Scanner::Start:
            if (depth == 1 && xml.name() == "is") {
                if (!readStringItem(xml, cell.value))
                    return false;
                cell.inlineText = true;
            } else {
                ++depth;
                inValue = depth == 2 && xml.name() == "v";
                cell.hasValue = cell.hasValue || inValue;
                cell.formula = cell.formula || (depth == 2 && xml.name() == "f");
            }
            break;
        case Scanner::End:
            --depth;
            inValue = false;
            break;
        case Scanner::Text:
            if (inValue && !xml.appendText(cell.value))
                return false;
            break;
        default:
            return false;
        }
    }
    return true;
}

// A cell by its type (t) and number format: what it gives the sheet.
class CellMaker {
public:
    CellMaker(SheetCells& cells, const std::vector<quint32>& sharedEnd, bool date1904)
        : cells_(cells), sharedEnd_(sharedEnd), date1904_(date1904)
    {
    }

    void add(long long row, long long col, QByteArrayView type, char kind, const CellXml& c)
    {
        if (c.inlineText && c.hasValue) {
            // Two values in one cell: which one the sheet shows is not known.
            cells_.add(row, col, CellKind::Unreadable, {});
        } else if (type == "s") {
            shared(row, col, c);
        } else if (type == "inlineStr" || c.inlineText) {
            if (!c.value.isEmpty())
                cells_.add(row, col, CellKind::Text, c.value);
        } else if (type == "str") {
            // A formula's text; without one cached, the formula was never
            // worked out.
            if (!c.value.isEmpty())
                cells_.add(row, col, CellKind::Text, c.value);
            else if (!c.hasValue && c.formula)
                cells_.add(row, col, CellKind::Unreadable, {});
        } else if (type == "e") {
            cells_.add(row, col, CellKind::Unreadable, {});
        } else if (!c.value.trimmed().isEmpty()) {
            value(row, col, type, kind, c.value.trimmed());
        } else if (c.formula) {
            cells_.add(row, col, CellKind::Unreadable, {});
        }
    }

private:
    // A shared string by its number; one the workbook does not have is
    // something the reader cannot give.
    void shared(long long row, long long col, const CellXml& c)
    {
        bool ok = false;
        const qsizetype i = c.value.trimmed().toLongLong(&ok);
        if (ok && i >= 0 && size_t(i) < sharedEnd_.size()) {
            const quint32 start = i == 0 ? 0 : sharedEnd_[size_t(i) - 1];
            if (sharedEnd_[size_t(i)] > start)
                cells_.addHeld(row, col, CellKind::Text, start, sharedEnd_[size_t(i)] - start);
        } else if (c.hasValue) {
            cells_.add(row, col, CellKind::Unreadable, {});
        }
    }

    void value(long long row, long long col, QByteArrayView type, char kind, const QByteArray& v)
    {
        if (type == "b") {
            cells_.add(row, col, CellKind::Boolean, v == "1" || v == "true" ? "TRUE" : "FALSE");
        } else if (type == "d") {
            cells_.add(row, col, CellKind::Number, isoDateText(QString::fromUtf8(v), kind ? kind : 'b').toUtf8());
        } else {
            // An infinite or NaN number has no text: it is no empty cell.
            const QByteArray number = numberText(v, kind, date1904_);
            cells_.add(row, col, number.isEmpty() ? CellKind::Unreadable : CellKind::Number, number);
        }
    }

    SheetCells& cells_;
    const std::vector<quint32>& sharedEnd_;
    bool date1904_;
};

}  // namespace

SheetCells XlsxBook::readCells(int index) const
{
    if (index < 0 || index >= parts_.size())
        throw XlsError(XlsError::SheetNotFound,
                       QStringLiteral("The workbook \"%1\" has no sheet number %2").arg(path_).arg(index + 1));
    const QString name = parts_.at(index);
    const QByteArray data = part(path_, name, IfMissing::Damaged);
    Scanner xml(data);

    // Rows past a spreadsheet's last are no rows of it: the count stops
    // there, whatever row number the file gives.
    constexpr long long pastLastRow = 1048576;
    // The shared strings lead the cells' text, and a cell naming one refers
    // to it there: a string named by many cells is held once.
    SheetCells cells;
    cells.text = sharedText_;
    CellMaker maker(cells, sharedEnd_, date1904_);
    long long row = -1;  // the row being read, from 0
    long long col = -1;  // the last cell's column
    CellXml cell;
    for (Scanner::Token t = xml.next(); t != Scanner::Done; t = xml.next()) {
        if (t == Scanner::Failed)
            damaged(path_, name);
        if (t != Scanner::Start)
            continue;
        if (xml.name() == "row") {
            bool ok = false;
            const long long given = xml.attribute("r").toLongLong(&ok);
            row = std::min(ok && given >= 1 ? given - 1 : row + 1, pastLastRow);
            col = -1;
            continue;
        }
        if (xml.name() != "c")
            continue;
        unsigned r = 0, c = 0;
        if (cellPosition(xml.attribute("r"), &r, &c)) {
            row = r;
            col = c;
        } else {
            row = std::max(row, 0LL);
            col = std::min(col + 1, 16384LL);
        }
        const QByteArrayView type = xml.attribute("t");
        const int style = xml.attribute("s").toInt();
        const char kind = style >= 0 && size_t(style) < dateKind_.size() ? dateKind_[size_t(style)] : 0;
        if (!readCellContent(xml, cell))
            damaged(path_, name);
        maker.add(row, col, type, kind, cell);
    }
    return cells;
}

}  // namespace platform
