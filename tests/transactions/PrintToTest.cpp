// A failing comparison of a text with a literal or a C string shows the
// literal as words, quoted as the text is, never as the address it lies at
// (support/PrintTo.h, which every test file gets).

#include "support/PrintTo.h"

#include <QString>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The message of the one failure `uji` reports, held back from the test.
std::string pesanGagal(const std::function<void()>& uji)
{
    ::testing::TestPartResultArray hasil;
    {
        ::testing::ScopedFakeTestPartResultReporter penangkap(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &hasil);
        uji();
    }
    return hasil.size() == 1 ? std::string(hasil.GetTestPartResult(0).message()) : std::string("(no one failure)");
}

TEST(PrintToTest, AFailedComparisonOfATextWithALiteralOrACStringShowsBothAsText)
{
    const QString teks = QStringLiteral("Budi");
    const char* c = "Ani";
    char larik[] = "Eka";
    char* ubah = larik;
    const struct {
        const char* nama;
        std::function<void()> uji;
        const char* harap;
    } kasus[] = {
        {"literal", [&] { EXPECT_EQ(teks, "Ani"); }, "\"Ani\""},
        {"literal first", [&] { EXPECT_EQ("Ani", teks); }, "\"Ani\""},
        {"C string", [&] { EXPECT_EQ(teks, c); }, "Which is: \"Ani\""},
        {"C string of its own", [&] { EXPECT_EQ(teks, ubah); }, "Which is: \"Eka\""},
        {"unequal", [&] { EXPECT_NE(teks, "Budi"); }, "vs \"Budi\""},
    };
    for (const auto& k : kasus) {
        SCOPED_TRACE(k.nama);
        const std::string pesan = pesanGagal(k.uji);
        EXPECT_NE(pesan.find(k.harap), std::string::npos) << pesan;
        EXPECT_NE(pesan.find("\"Budi\""), std::string::npos) << pesan;
        EXPECT_EQ(pesan.find("0x"), std::string::npos) << pesan;
    }
}

}  // namespace
