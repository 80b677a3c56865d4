/*
 * Builds table rows and escaped text by plain string work, with no shared state. Text should pass
 * the escaper just once: a second pass would escape the ampersands the first one wrote.
 */
#include "core/Html.h"

QString BarisHTML(const QStringList& sel)
{
    // Cells A, empty, B, empty stop the index at 2, so three cells are written; with no filled
    // cell it reaches -1 and the row has none.
    qsizetype terakhir = sel.size() - 1;
    while (terakhir >= 0 && sel[terakhir].isEmpty())
        --terakhir;
    QString baris = QStringLiteral("\r\n  <tr>");
    for (qsizetype i = 0; i <= terakhir; ++i)
        baris += QStringLiteral("\r\n    <td>") + sel[i] + QStringLiteral("</td>");
    baris += QStringLiteral("\r\n  </tr>\r\n");
    return baris;
}

QString EscapeHtml(const QString& teks)
{
    QString hasil;
    hasil.reserve(teks.size() + teks.size() / 8);
    for (const QChar c : teks) {
        switch (c.unicode()) {
        case u'&': hasil += QStringLiteral("&amp;"); break;
        case u'<': hasil += QStringLiteral("&lt;"); break;
        case u'>': hasil += QStringLiteral("&gt;"); break;
        case u'"': hasil += QStringLiteral("&quot;"); break;
        case u'\'': hasil += QStringLiteral("&#39;"); break;
        default: hasil += c; break;
        }
    }
    return hasil;
}
