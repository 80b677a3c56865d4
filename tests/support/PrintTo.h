#pragma once
// How a failing test shows a text: quoted, so that an empty text and
// surrounding spaces are seen.

#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
