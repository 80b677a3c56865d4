// A list's whole read starts in the room the last read of the same rows
// needed: a search or a filter of a big list neither takes the whole list's
// room (tens of megabytes mapped and written ahead for a few rows), nor
// leaves its own small room to the next whole list.

#include "core/Global.h"
#include "core/Koneksi.h"
#include "platform/Db.h"
#include "platform/ui/ListRows.h"
#include "platform/ui/StripedList.h"
#include "screens/IsiBertahap.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"

#include <QTest>
#include <QThread>

#include <atomic>

namespace {

constexpr int kBaris = 20000;
// Every twentieth receipt holds the searched text: many more rows than
// the first rows, so its whole read runs on the reader's thread.
constexpr int kSetiap = 20;

class RuangIsiTest : public BukuMesinTest {
protected:
    void isiBuku() override
    {
        db::Transaction t(KoneksiDB);
        for (int i = 0; i < kBaris; ++i) {
            KoneksiDB.exec(
                "INSERT INTO PenerimaanKas (Faktur, Tanggal, Keterangan, Jumlah) VALUES (?, ?, ?, '1')",
                {QStringLiteral("PEN-%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("2026-12-16 10:00:00"),
                 i % kSetiap == 0 ? QStringLiteral("dicari") : QStringLiteral("lain")});
        }
        t.commit();
    }

    // One fill, waited for until its list is whole. Answers the room the
    // whole read's rows held as the reader built its first row (-1: the
    // reader built none).
    qint64 isi(const QString& syarat, const QVariantList& nilai, bool cari)
    {
        IsiBertahap::Perintah p;
        p.kolom = QStringLiteral("Faktur, Keterangan");
        p.tabel = QStringLiteral("PenerimaanKas");
        p.syarat = syarat;
        p.nilai = nilai;
        p.urut = KoneksiDB.listOrder(QStringLiteral("Faktur"));
        p.urutIndeks = KoneksiDB.indexOrder(QStringLiteral("Faktur"));
        p.urutSendiri = KoneksiDB.sortsListsAfterReading();
        p.cari = cari;
        std::atomic<qint64> ruang{-1};
        QThread* const jendela = QThread::currentThread();
        const platform::ListReader::RowMaker bentuk = [&ruang, jendela](int nomor, const db::RawRow& r,
                                                                        platform::ListRows& ke) {
            // The first rows are built on the window's thread, in rows of
            // their own; the whole read's on the reader's.
            qint64 belum = -1;
            if (QThread::currentThread() != jendela)
                ruang.compare_exchange_strong(belum, ke.bytesHeld());
            ke.beginRow();
            ke.addNumber(nomor);
            ke.addCell(r.text(0));
            ke.addCell(r.text(1));
            ke.endRow();
        };
        EXPECT_TRUE(isi_->isi(p, bentuk, nullptr));
        EXPECT_TRUE(QTest::qWaitFor([this] { return !isi_->sedangMengisi(); }, 120000));
        return ruang.load();
    }

    // A window of its own, which the fixture closes at the end with the
    // fill it holds.
    platform::StripedList* daftar_ = new platform::StripedList;
    IsiBertahap* isi_ = new IsiBertahap(daftar_, QStringLiteral("RuangIsiTest"), 1, daftar_);
};

TEST_P(RuangIsiTest, ASearchTakesNeitherTheWholeListsRoomNorLeavesItsOwnToTheNextWholeList)
{
    // The whole list twice: the second read starts in the room the first
    // one needed.
    isi(QString(), {}, false);
    ASSERT_EQ(daftar_->rowCount(), kBaris);
    const qint64 penuh = daftar_->rows().bytesHeld();
    const qint64 lagi = isi(QString(), {}, false);
    ASSERT_EQ(daftar_->rowCount(), kBaris);
    ASSERT_GE(lagi, penuh - 3 * 4096) << "a whole list's second read reserves the room its first needed";

    // A search of a twentieth of the rows: its read starts small.
    const QString cari = KoneksiDB.containsValue(QStringLiteral("Keterangan"));
    const qint64 ruangCari = isi(cari, {QStringLiteral("dicari")}, true);
    ASSERT_EQ(daftar_->rowCount(), kBaris / kSetiap);
    EXPECT_EQ(daftar_->text(1, 1), QStringLiteral("PEN-00020"));
    EXPECT_GE(ruangCari, 0) << "the search's rows were read on the reader's thread";
    EXPECT_LT(ruangCari, penuh / 4) << "a search reserves no whole list's room";

    // The whole list after it starts in the whole list's room again.
    const qint64 sesudah = isi(QString(), {}, false);
    ASSERT_EQ(daftar_->rowCount(), kBaris);
    EXPECT_GE(sesudah, penuh - 3 * 4096) << "the search left its own room to the whole list";
}

INSTANTIATE_TEST_SUITE_P(Mesin, RuangIsiTest, KeduaMesin(), NamaMesin);

}  // namespace
