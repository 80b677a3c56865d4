/*
 * Pins the exact text of the HTML helpers. BarisHTML joins ready-made cells into one table row,
 * and EscapeHtml prepares raw text for use in such a cell.
 */
#include "core/Html.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlBarisHTML, KeepsColumnsInPlace)
{
    const QString awal = QStringLiteral("\r\n  <tr>");
    const QString akhir = QStringLiteral("\r\n  </tr>\r\n");
    auto sel = [](const char* teks) { return QStringLiteral("\r\n    <td>") + QString::fromUtf8(teks) + QStringLiteral("</td>"); };
    struct Kasus {
        QStringList sel;
        QString baris;
    };
    // Empty cells at the end are dropped, but one before a filled cell stays as an empty cell, so
    // later values keep their column: A, empty, C gives three cells, while A, empty, empty gives
    // one.
    const Kasus kasus[] = {
        {{}, awal + akhir},
        {{QString(), QString()}, awal + akhir},
        {{QStringLiteral("A")}, awal + sel("A") + akhir},
        {{QStringLiteral("A"), QString(), QStringLiteral("C")}, awal + sel("A") + sel("") + sel("C") + akhir},
        {{QString(), QStringLiteral("B")}, awal + sel("") + sel("B") + akhir},
        {{QStringLiteral("A"), QString(), QString()}, awal + sel("A") + akhir},
        // Cells go in as given: the caller escapes database values.
        {{QStringLiteral("<b>1 & 2</b>"), QStringLiteral("Rp")}, awal + sel("<b>1 & 2</b>") + sel("Rp") + akhir},
    };
    for (const Kasus& k : kasus)
        EXPECT_EQ(BarisHTML(k.sel), k.baris) << qPrintable(k.sel.join(QLatin1Char('|')));

    QStringList banyak;
    for (int i = 1; i <= 25; ++i)
        banyak << QString::number(i);
    EXPECT_EQ(BarisHTML(banyak).count(QLatin1String("<td>")), 25);
}

TEST(HtmlEscapeHtml, EscapesMarkupCharacters)
{
    EXPECT_EQ(EscapeHtml(QStringLiteral("<a href=\"x\">Tom & Jerry's</a>")),
              QStringLiteral("&lt;a href=&quot;x&quot;&gt;Tom &amp; Jerry&#39;s&lt;/a&gt;"));
    EXPECT_EQ(EscapeHtml(QStringLiteral("Kas Besar é")), QStringLiteral("Kas Besar é"));
    // The ampersand of an entity is escaped again, so a text should pass through EscapeHtml just
    // once.
    EXPECT_EQ(EscapeHtml(QStringLiteral("&amp;")), QStringLiteral("&amp;amp;"));
    EXPECT_EQ(EscapeHtml(QString()), QString());
}

}  // namespace
