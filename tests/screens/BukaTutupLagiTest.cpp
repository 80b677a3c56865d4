// A list opened and closed again and again, as a person goes from list to
// list all day, keeps nothing of each window it was: the pieces the style
// drew for it (its headers, scroll bars and frames), cached under the
// window's own colours where no other window can use them, go with it. A
// big list closed gives back the pages the program's connection kept read.

#include "core/Global.h"
#include "platform/Clock.h"
#include "platform/Db.h"
#include "screens/IsiBertahap.h"
#include "support/LayarUji.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"
#include "transactions/receipts/CdPenerimaanKas.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QPointer>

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

// A list of more rows than a list holds before it gives memory back as it
// goes.
class DaftarBesarDitutupTest : public BukuMesinTest {
protected:
    static constexpr int kBaris = 12000;

    // The first rows are read whole on the program's connection however
    // busy the machine is: a walk cut by its bound would read fewer pages.
    void SetUp() override
    {
        IsiBertahap::setBatasAwalForTesting(10 * 60 * 1000);
        BukuMesinTest::SetUp();
    }
    void TearDown() override
    {
        BukuMesinTest::TearDown();
        IsiBertahap::setBatasAwalForTesting(0);
    }

    void isiBuku() override
    {
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
        db::Transaction t(KoneksiDB);
        db::BulkInsert tulis(KoneksiDB, "PenerimaanKas", {"Faktur", "Tanggal", "Keterangan", "Jumlah", "AkunKasKode"});
        for (int i = 1; i <= kBaris; ++i) {
            tulis.value(QStringLiteral("PEN-%1").arg(i, 5, 10, QLatin1Char('0')));
            tulis.value(QStringLiteral("2026-03-0%1 08:00:00").arg(i % 9 + 1));
            tulis.value(QStringLiteral("setoran harian ke %1").arg(i));
            tulis.value(QString::number(i));
            tulis.value(QStringLiteral("K1"));
            tulis.endRow();
        }
        tulis.finish();
        t.commit();
    }
};

// On the file, the pages the program's connection kept read go with the
// list; a server keeps none in the program. Either way the list opens again
// whole.
TEST_P(DaftarBesarDitutupTest, ABigListClosedGivesBackThePagesTheProgramsConnectionKeptRead)
{
    const bool file = GetParam() == db::Engine::File;
    for (int kali = 0; kali < 2; ++kali) {
        auto l = bukaDiDepan<CdPenerimaanKas>();
        ASSERT_EQ(l->LV1->rowCount(), kBaris);
        const qint64 terbaca = KoneksiDB.pagesKeptBytes();
        // Its first rows were read on the program's connection (the first
        // time after the rows were written there).
        if (file)
            EXPECT_GT(terbaca, 16 * 1024) << "round " << kali;
        else
            EXPECT_EQ(terbaca, 0);
        // Closed as with the window's close button: it goes at once.
        l->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<CdPenerimaanKas> jendela(l.release());
        jendela->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return jendela.isNull(); }, 30000));
        const qint64 sisa = KoneksiDB.pagesKeptBytes();
        std::cout << "pages kept read: " << terbaca << " bytes with the list, " << sisa << " once it closed\n";
        // What stays is the cache's own record, no page.
        EXPECT_LT(sisa, 4 * 1024) << "round " << kali;
    }
}

INSTANTIATE_TEST_SUITE_P(Mesin, DaftarBesarDitutupTest, KeduaMesin(), NamaMesin);

}  // namespace
