// A list opened and closed again and again, as a person goes from list to
// list all day, keeps nothing of each window it was: the pieces the style
// drew for it (its headers, scroll bars and frames), cached under the
// window's own colours where no other window can use them, go with it.

#include "support/LayarUji.h"
#include "support/ProgramTest.h"
#include "transactions/receipts/CdPenerimaanKas.h"

#include <QCoreApplication>
#include <QPixmap>

#include <iostream>

#include <malloc.h>

namespace {

class BukaTutupLagiTest : public ProgramTest {};

// The bytes the program's heaps hold in use now.
qint64 dipakai() { return static_cast<qint64>(mallinfo2().uordblks); }

TEST_F(BukaTutupLagiTest, AListOpenedAndClosedAgainKeepsNothingOfEachWindow)
{
    buatDatabase();
    const auto bukaTutup = [] {
        auto l = bukaDiDepan<CdPenerimaanKas>();
        // Drawn whole, as it shows.
        const QPixmap gambar = l->grab();
        ASSERT_FALSE(gambar.isNull());
        l.reset();
        QCoreApplication::processEvents();
    };
    // What the first windows load once (the fonts' caches, the reader's
    // connection) is not counted.
    for (int i = 0; i < 2; ++i)
        bukaTutup();
    const qint64 sebelum = dipakai();
    constexpr int kKali = 10;
    for (int i = 0; i < kKali; ++i)
        bukaTutup();
    const qint64 tambah = dipakai() - sebelum;
    std::cout << "held after " << kKali << " more lists: " << tambah << " bytes\n";
    EXPECT_LT(tambah, kKali * 20 * 1024);
}

}  // namespace
