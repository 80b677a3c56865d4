// A long list answers at once, on both engines: a fill lists the rows in
// sight first, the same rows in the same order the whole list starts with
// (keys of mixed case, stored out of order), while the whole list is read
// behind them; the total says it is still being counted meanwhile, a row
// selected meanwhile stays selected, and what needs every row (deleting,
// the HTML page) waits for it. A whole list that cannot be read leaves the
// list as it was; a refill or a closed screen drops a read under way.

#include "core/Global.h"
#include "platform/Db.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "support/LayarUji.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"
#include "transactions/receipts/CdPenerimaanKas.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <future>
#include <memory>
#include <thread>

namespace {

using platform::MessageScript;
using platform::MsgAnswer;

constexpr int kBaris = 3000;

// Receipt i: its key alternates the case of its prefix, its amount is i.
QString faktur(int i) { return QStringLiteral("%1-%2").arg(i % 2 ? "PEN" : "pen").arg(i, 5, 10, QLatin1Char('0')); }

class DaftarBesarTest : public BukuMesinTest {
protected:
    void isiBuku() override
    {
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
        // Stored in a scrambled order, so no engine lists them by the order
        // they were written in.
        std::vector<int> urut(kBaris);
        for (int i = 0; i < kBaris; ++i)
            urut[i] = (i * 1237) % kBaris + 1;
        db::Transaction t(KoneksiDB);
        db::BulkInsert tulis(KoneksiDB, "PenerimaanKas", {"Faktur", "Tanggal", "Jumlah", "AkunKasKode", "Operator"});
        for (const int i : urut) {
            tulis.value(faktur(i));
            tulis.value(QStringLiteral("2026-03-0%1 08:00:00").arg(i % 9 + 1));
            tulis.value(QString::number(i));
            tulis.value(QStringLiteral("K1"));
            tulis.value(i % 3 ? QStringLiteral("kasir1") : QStringLiteral("kasir2"));
            tulis.endRow();
        }
        tulis.finish();
        t.commit();
    }

    std::unique_ptr<CdPenerimaanKas> buka()
    {
        auto l = std::make_unique<CdPenerimaanKas>();
        l->resize(1280, 800);
        l->show();
        // Its first fill ran when it was made; this one is watched.
        EXPECT_TRUE(tungguUtuh(l.get()));
        return l;
    }

    static bool tungguUtuh(LayarDaftar* l)
    {
        return QTest::qWaitFor([&] { return !l->sedangMengisi(); }, 20000);
    }
};

TEST_P(DaftarBesarTest, TheRowsInSightComeFirstAndTheWholeListFollowsInTheSameOrder)
{
    std::unique_ptr<CdPenerimaanKas> l = buka();
    const QStringList utuhSebelum = kolom(l.get(), 1);

    QSignalSpy selesai(l.get(), &LayarDaftar::isiSelesai);
    QTest::mouseClick(l->CmdRefresh, Qt::LeftButton);
    ASSERT_TRUE(l->sedangMengisi());
    const int awal = l->LV1->rowCount();
    const int tampak = l->LV1->viewport()->height() / l->LV1->lineHeight();
    EXPECT_GE(awal, tampak);
    EXPECT_LT(awal, 1000);
    EXPECT_EQ(l->TotalJumlah->text(), "masih dihitung...");
    const QStringList pertama = kolom(l.get(), 1);
    // A person selects a row of those shown while the rest is read.
    l->LV1->setCurrentRow(7);
    const QString dipilih = l->LV1->selectedText(1);

    ASSERT_TRUE(tungguUtuh(l.get()));
    ASSERT_EQ(selesai.count(), 1);
    EXPECT_TRUE(selesai.at(0).at(0).toBool());
    ASSERT_EQ(l->LV1->rowCount(), kBaris);
    const QStringList utuh = kolom(l.get(), 1);
    EXPECT_EQ(utuh, utuhSebelum);
    EXPECT_EQ(utuh.mid(0, awal), pertama);
    // Key order with case aside, whatever the order the rows were stored in.
    QStringList harap;
    for (int i = 1; i <= kBaris; ++i)
        harap << faktur(i);
    EXPECT_EQ(utuh, harap);
    EXPECT_EQ(kolom(l.get(), 0).last(), QString::number(kBaris));
    EXPECT_EQ(l->LV1->selectedText(1), dipilih);
    EXPECT_EQ(l->TotalJumlah->text(), "4,501,500");
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
}

TEST_P(DaftarBesarTest, AFilterChangedWhileTheListIsReadShowsOnlyTheNewFill)
{
    std::unique_ptr<CdPenerimaanKas> l = buka();
    QSignalSpy selesai(l.get(), &LayarDaftar::isiSelesai);
    l->CmdRefresh->click();
    ASSERT_TRUE(l->sedangMengisi());
    // Before the whole list came: the operator filter, then a search.
    pilih(l->TxtOperator, "kasir2");
    ASSERT_TRUE(tungguUtuh(l.get()));
    EXPECT_EQ(selesai.count(), 1);
    EXPECT_EQ(l->LV1->rowCount(), kBaris / 3);
    EXPECT_EQ(l->TotalJumlah->text(), "1,501,500");

    l->TxtCari->setText("-025");
    QTest::keyClick(l->TxtCari, Qt::Key_Return);
    ASSERT_TRUE(tungguUtuh(l.get()));
    EXPECT_EQ(l->LV1->rowCount(), 100);
    // A search leaves the totals of the fill.
    EXPECT_EQ(l->TotalJumlah->text(), "1,501,500");
}

TEST_P(DaftarBesarTest, DeletingAndThePageWaitForTheWholeList)
{
    std::unique_ptr<CdPenerimaanKas> l = buka();
    l->CmdRefresh->click();
    ASSERT_TRUE(l->sedangMengisi());
    l->LV1->setCurrentRow(4);
    ASSERT_EQ(l->LV1->selectedText(1), faktur(5));
    MessageScript::answer(MsgAnswer::Yes);
    QTest::mouseClick(l->CmdHapus, Qt::LeftButton);
    EXPECT_FALSE(l->sedangMengisi());
    ASSERT_EQ(l->LV1->rowCount(), kBaris - 1);
    EXPECT_EQ(l->LV1->text(4, 1), faktur(6));
    EXPECT_EQ(l->LV1->text(kBaris - 2, 0), QString::number(kBaris - 1));
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM PenerimaanKas").toInt(), kBaris - 1);

    l->CmdRefresh->click();
    ASSERT_TRUE(l->sedangMengisi());
    l->CmdEksportHTML->click();
    QFile halaman(l->pathHTML());
    ASSERT_TRUE(halaman.open(QIODevice::ReadOnly));
    const QByteArray isi = halaman.readAll();
    EXPECT_TRUE(isi.contains(faktur(kBaris).toUtf8()));
    EXPECT_TRUE(isi.contains("4,501,495"));
    EXPECT_FALSE(isi.contains("masih dihitung"));
}

TEST_P(DaftarBesarTest, AWholeListThatCannotBeReadLeavesTheListAsItWas)
{
    std::unique_ptr<CdPenerimaanKas> l = buka();
    pilih(l->TxtOperator, "kasir2");
    ASSERT_TRUE(tungguUtuh(l.get()));
    const QStringList sebelum = kolom(l.get(), 1);
    ASSERT_EQ(sebelum.size(), kBaris / 3);

    // The rows in sight are read; the whole list is refused.
    db::Connection::setFailureHook([](const QString& sql) {
        return sql.contains(QLatin1String("FROM PenerimaanKas")) && !sql.contains(QLatin1String("LIMIT"));
    });
    MessageScript::clear();
    QSignalSpy selesai(l.get(), &LayarDaftar::isiSelesai);
    pilih(l->TxtOperator, "SEMUA");
    ASSERT_TRUE(l->sedangMengisi());
    EXPECT_GT(l->LV1->rowCount(), 0);
    ASSERT_TRUE(tungguUtuh(l.get()));
    db::Connection::setFailureHook({});
    ASSERT_EQ(selesai.count(), 1);
    EXPECT_FALSE(selesai.at(0).at(0).toBool());
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_TRUE(pesanTerakhir().startsWith("Database tidak dapat dibaca.")) << pesanTerakhir().toStdString();
    EXPECT_EQ(kolom(l.get(), 1), sebelum);
    EXPECT_EQ(l->TotalJumlah->text(), "1,501,500");
}

TEST_P(DaftarBesarTest, TheNoticeShowsWhileTheWholeListIsReadAndAFillGivenUpSendsNoStatement)
{
    std::unique_ptr<CdPenerimaanKas> l = buka();
    // The whole list's statements reach the reader's thread and wait there.
    std::atomic<int> dikirim{0};
    std::promise<void> lepas;
    std::shared_future<void> dilepas = lepas.get_future().share();
    const std::thread::id utama = std::this_thread::get_id();
    db::Connection::setTraceHook([&dikirim, dilepas, utama](const QString& sql) {
        if (std::this_thread::get_id() == utama || !sql.contains(QLatin1String("FROM PenerimaanKas")) ||
            sql.contains(QLatin1String("LIMIT")))
            return;
        ++dikirim;
        dilepas.wait();
    });
    bool sudahLepas = false;
    const auto bersih = qScopeGuard([&] {
        if (!sudahLepas)
            lepas.set_value();
        db::Connection::setTraceHook({});
    });

    // Two fills before the window went on: the first is given up before
    // its whole read was sent.
    l->CmdRefresh->click();
    l->CmdRefresh->click();
    ASSERT_TRUE(l->sedangMengisi());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dikirim.load() > 0 && l->TxtInformasi->isVisible(); }, 30000));
    EXPECT_EQ(l->TxtInformasi->text(), "Daftar sedang dibaca...");
    QTest::qWait(100);
    EXPECT_EQ(dikirim.load(), 1);
    EXPECT_TRUE(l->sedangMengisi());
    lepas.set_value();
    sudahLepas = true;
    ASSERT_TRUE(tungguUtuh(l.get()));
    EXPECT_EQ(l->LV1->rowCount(), kBaris);
    EXPECT_TRUE(l->TxtInformasi->isHidden());

    // A message shown as a fill starts (a save's) stays for its time.
    l->CmdRefresh->click();
    l->TampilkanInformasi(QStringLiteral("Sukses tambah data"));
    ASSERT_TRUE(tungguUtuh(l.get()));
    EXPECT_EQ(l->TxtInformasi->text(), "Sukses tambah data");
    EXPECT_TRUE(l->TxtInformasi->isVisible());
    EXPECT_EQ(dikirim.load(), 2);
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
}

TEST_P(DaftarBesarTest, AScreenClosedWhileItsListIsReadLetsTheReadGo)
{
    {
        std::unique_ptr<CdPenerimaanKas> l = buka();
        l->CmdRefresh->click();
        ASSERT_TRUE(l->sedangMengisi());
    }
    // The read that was under way ends on its own thread; the next list
    // reads the same books as before.
    std::unique_ptr<CdPenerimaanKas> lagi = buka();
    EXPECT_EQ(lagi->LV1->rowCount(), kBaris);
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Mesin, DaftarBesarTest, KeduaMesin(), NamaMesin);

// A filter few rows pass: the walk along the key's index crosses most of a
// long table before it finds them and is given up; the walk along the
// filter's own index finds them at once, and is the one tried first when
// the same filter is set again. On the file that walk reads every row the
// filter passes, more than a screenful, and the list is whole at once.
class JalanFilterTest : public BukuMesinTest {
protected:
    static constexpr int kBanyak = 300000;
    static constexpr int kJarang = 150;

    void isiBuku() override
    {
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
        db::Transaction t(KoneksiDB);
        db::BulkInsert tulis(KoneksiDB, "PenerimaanKas", {"Faktur", "Tanggal", "Jumlah", "AkunKontakKode"});
        for (int i = 1; i <= kBanyak; ++i) {
            tulis.value(QStringLiteral("PEN-%1").arg(i, 6, 10, QLatin1Char('0')));
            tulis.value(QStringLiteral("2026-03-10 08:00:00"));
            tulis.value(QStringLiteral("1"));
            // The rare contact's receipts come last in key order.
            tulis.value(i > kBanyak - kJarang ? QStringLiteral("K9") : QStringLiteral("K1"));
            tulis.endRow();
        }
        tulis.finish();
        t.commit();
    }
};

TEST_P(JalanFilterTest, AFilterFewRowsPassWalksItsOwnIndexFirstWhenSetAgain)
{
    auto l = std::make_unique<CdPenerimaanKas>();
    l->resize(1280, 800);
    l->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !l->sedangMengisi(); }, 30000));
    ASSERT_EQ(l->LV1->rowCount(), kBanyak);

    // The first rows' statements the window runs.
    QStringList awal;
    const std::thread::id utama = std::this_thread::get_id();
    db::Connection::setTraceHook([&awal, utama](const QString& sql) {
        if (std::this_thread::get_id() == utama && sql.startsWith(QLatin1String("SELECT Faktur")))
            awal << sql;
    });
    const auto bersih = qScopeGuard([] { db::Connection::setTraceHook({}); });
    QStringList harap;
    for (int i = kBanyak - kJarang + 1; i <= kBanyak; ++i)
        harap << QStringLiteral("PEN-%1").arg(i);

    pilih(l->Filter.at(0), "K9");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !l->sedangMengisi(); }, 30000));
    EXPECT_EQ(kolom(l.get(), 1), harap);
    // The server's planner takes the filter's index itself: one walk there.
    ASSERT_EQ(awal.size(), KoneksiDB.engine() == db::Engine::File ? 2 : 1) << awal.join('\n').toStdString();
    const QString lewatFilter = awal.last();

    for (int kali = 0; kali < 2; ++kali) {
        awal.clear();
        QTest::mouseClick(l->CmdRefresh, Qt::LeftButton);
        EXPECT_EQ(l->sedangMengisi(), KoneksiDB.engine() != db::Engine::File);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !l->sedangMengisi(); }, 30000));
        EXPECT_EQ(kolom(l.get(), 1), harap);
        EXPECT_EQ(l->TotalJumlah->text(), QString::number(kJarang));
        EXPECT_EQ(awal, QStringList{lewatFilter});
    }
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Mesin, JalanFilterTest, KeduaMesin(), NamaMesin);

}  // namespace
