#pragma once
// How a failing test shows a text or a list of texts: quoted, so that an
// empty text and surrounding spaces are seen. Every test file gets this
// header (tests/CMakeLists.txt includes it first), so gtest prints a text
// the same way everywhere, never as bytes.

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

inline void PrintTo(const QStringList& lista, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < lista.size(); ++i) {
        *os << (i ? ", " : " ");
        PrintTo(lista[i], os);
    }
    *os << (lista.isEmpty() ? "}" : " }");
}
