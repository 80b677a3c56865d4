#pragma once
// The pieces of the HTML pages the program writes (lists, record pages):
// table rows and escaped texts.

#include <QString>
#include <QStringList>

// One row of an HTML table: CR LF, "  <tr>", one "    <td>cell</td>" line per
// cell up to the last filled one, CR LF, "  </tr>", CR LF. An empty cell
// before a filled one stays as an empty cell so the columns keep their place.
// Cells go in as given: escape database values with EscapeHtml first.
QString BarisHTML(const QStringList& sel);

// Escapes &, <, >, " and ' for HTML text and attribute values.
QString EscapeHtml(const QString& teks);
