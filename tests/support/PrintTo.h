#pragma once
// How a failing test shows a text or a list of texts: quoted, so that an
// empty text and surrounding spaces are seen. Every test file gets this
// header (tests/CMakeLists.txt includes it first), so gtest prints a text
// the same way everywhere, never as bytes.

#include <QString>
#include <QStringList>
#include <gtest/gtest-printers.h>

#include <ostream>
#include <string>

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

// A text compared with a literal or a C string prints it as the text is
// printed, quoted, as gtest does beside a std::string; gtest's own default
// prints only the address the pointer holds.
namespace testing::internal {

template <>
class FormatForComparison<const char*, QString> {
public:
    static std::string Format(const char* value)
    {
        return value ? '"' + std::string(value) + '"' : std::string("NULL");
    }
};
template <>
class FormatForComparison<char*, QString> {
public:
    static std::string Format(const char* value) { return FormatForComparison<const char*, QString>::Format(value); }
};

}  // namespace testing::internal
