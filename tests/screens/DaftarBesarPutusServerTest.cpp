// A long list whose whole read, on the list reader's own connection, meets
// a server that freezes, restarts or stops just as that read is sent, or
// once its first rows came with the rest still on its way (a server of the
// test's own): the read is given up within the bound, the message says the
// books could not be read, the whole list shown before comes back with its
// totals, and the next "Refresh" once the server answers again lists every
// row on a connection opened anew. And a whole read nobody waits for any
// more, with most of its answer still to come: the server's statement ends
// at once.

#include "core/Global.h"
#include "platform/Clock.h"
#include "platform/ListReader.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "screens/IsiBertahap.h"
#include "support/LayarUji.h"
#include "support/ServerPribadiTest.h"
#include "support/WaktuUji.h"
#include "transactions/receipts/CdPenerimaanKas.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <future>
#include <iostream>
#include <memory>
#include <ostream>
#include <thread>

namespace {

using platform::MessageScript;

constexpr int kBaris = 3000;

enum class Putus { Frozen, Restarted, Stopped };

struct KasusPutus {
    const char* nama;
    Putus cara;
    // Whether the whole read fails: after a restart the statement opens
    // the connection anew and runs, as any read does, unless rows of it
    // were handed over already.
    bool gagal;
    // Cut once the read's first rows came instead of as it is sent.
    bool setelahBaris = false;
};

void PrintTo(const KasusPutus& k, std::ostream* os) { *os << k.nama; }

class BukuPanjangServerTest : public ServerPribadiTest {
protected:
    // The rows in sight are read right after the click: their walk is never
    // cut by its bound here, however busy the machine.
    void SetUp() override
    {
        IsiBertahap::setBatasAwalForTesting(10 * 60 * 1000);
        ServerPribadiTest::SetUp();
    }
    // Each row's description is long: the whole answer (6 MB) is far more
    // than the sockets hold, so that most of it is still on its way when its
    // first rows came.
    void siapkanBuku() override
    {
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
        db::Transaction t(KoneksiDB);
        db::BulkInsert tulis(KoneksiDB, "PenerimaanKas", {"Faktur", "Tanggal", "Keterangan", "Jumlah", "AkunKasKode"});
        const QString panjang(2000, QLatin1Char('k'));
        for (int n = 0; n < kBaris; ++n) {
            const int i = (n * 1237) % kBaris + 1;
            tulis.value(QStringLiteral("PEN-%1").arg(i, 5, 10, QLatin1Char('0')));
            tulis.value(QStringLiteral("2026-03-0%1 08:00:00").arg(i % 9 + 1));
            tulis.value(panjang);
            tulis.value(QString::number(i));
            tulis.value(QStringLiteral("K1"));
            tulis.endRow();
        }
        tulis.finish();
        t.commit();
    }
    void TearDown() override
    {
        db::Connection::setTraceHook({});
        platform::ListReader::setWatchForTesting({});
        // A server left frozen or stopped by a failed test goes with it.
        server.reset();
        ProgramTest::TearDown();
        IsiBertahap::setBatasAwalForTesting(0);
    }

    static bool tungguUtuh(LayarDaftar* l, int ms)
    {
        return QTest::qWaitFor([&] { return !l->sedangMengisi(); }, ms);
    }
};

class DaftarBesarPutusServerTest : public BukuPanjangServerTest, public ::testing::WithParamInterface<KasusPutus> {
protected:
    bool putuskan(Putus cara)
    {
        switch (cara) {
            case Putus::Frozen:
                return server->bekukan();
            case Putus::Restarted:
                return server->mulaiUlang();
            case Putus::Stopped:
                return server->berhenti();
        }
        return false;
    }
    bool sambungkan(Putus cara)
    {
        switch (cara) {
            case Putus::Frozen:
                return server->cairkan();
            case Putus::Restarted:
                return true;
            case Putus::Stopped:
                return server->mulaiLagi();
        }
        return false;
    }
};

TEST_P(DaftarBesarPutusServerTest, ACutUnderTheWholeReadEndsItWithinTheBoundAndLeavesAWholeList)
{
    auto l = std::make_unique<CdPenerimaanKas>();
    l->resize(1280, 800);
    l->show();
    ASSERT_TRUE(tungguUtuh(l.get(), 20000));
    const QStringList sebelum = kolom(l.get(), 1);
    ASSERT_EQ(sebelum.size(), kBaris);
    ASSERT_EQ(l->TotalJumlah->text(), "4,501,500");

    // The whole list's statement, or its first row, waits on the reader's
    // thread until the server is cut off under it.
    std::promise<void> dikirim;
    std::promise<void> terputus;
    std::shared_future<void> sudahPutus = terputus.get_future().share();
    const std::thread::id utama = std::this_thread::get_id();
    bool sekali = false;
    if (GetParam().setelahBaris) {
        platform::ListReader::Watch watch;
        watch.row = [&, sudahPutus](int) {
            if (sekali)
                return;
            sekali = true;
            dikirim.set_value();
            sudahPutus.wait();
        };
        platform::ListReader::setWatchForTesting(std::move(watch));
    } else {
        db::Connection::setTraceHook([&, sudahPutus](const QString& sql) {
            if (std::this_thread::get_id() == utama || sekali || !sql.contains(QLatin1String("FROM PenerimaanKas")) ||
                sql.contains(QLatin1String("LIMIT")))
                return;
            sekali = true;
            dikirim.set_value();
            sudahPutus.wait();
        });
    }
    MessageScript::clear();
    QSignalSpy selesai(l.get(), &LayarDaftar::isiSelesai);
    QTest::mouseClick(l->CmdRefresh, Qt::LeftButton);
    ASSERT_TRUE(l->sedangMengisi());
    EXPECT_EQ(l->TotalJumlah->text(), "masih dihitung...");
    std::future<void> mulai = dikirim.get_future();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return mulai.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000));
    const bool putus = putuskan(GetParam().cara);
    QElapsedTimer jam;
    jam.start();
    terputus.set_value();
    ASSERT_TRUE(putus) << server->galat().toStdString();

    // Meanwhile the window answers and shows the rows in sight.
    EXPECT_TRUE(l->sedangMengisi());
    EXPECT_GT(l->LV1->rowCount(), 0);
    ASSERT_TRUE(tungguUtuh(l.get(), 30000));
    const qint64 lama = jam.elapsed();
    std::cout << GetParam().nama << ": whole read ended " << lama << " ms after the cut\n";
    EXPECT_LT(lama, kBatasMs + kLonggarMs);
    ASSERT_EQ(selesai.count(), 1);
    EXPECT_EQ(selesai.at(0).at(0).toBool(), !GetParam().gagal);
    if (GetParam().gagal) {
        ASSERT_EQ(MessageScript::shown().size(), 1);
        EXPECT_TRUE(pesanTerakhir().startsWith("Database tidak dapat dibaca.")) << pesanTerakhir().toStdString();
    } else {
        EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    }
    EXPECT_EQ(kolom(l.get(), 1), sebelum);
    EXPECT_EQ(l->TotalJumlah->text(), "4,501,500");

    db::Connection::setTraceHook({});
    platform::ListReader::setWatchForTesting({});
    ASSERT_TRUE(sambungkan(GetParam().cara)) << server->galat().toStdString();
    MessageScript::clear();
    QTest::mouseClick(l->CmdRefresh, Qt::LeftButton);
    ASSERT_TRUE(tungguUtuh(l.get(), 20000));
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_EQ(kolom(l.get(), 1), sebelum);
    EXPECT_EQ(l->TotalJumlah->text(), "4,501,500");
}

INSTANTIATE_TEST_SUITE_P(Cara, DaftarBesarPutusServerTest,
                         ::testing::Values(KasusPutus{"Frozen", Putus::Frozen, true},
                                           KasusPutus{"Restarted", Putus::Restarted, false},
                                           KasusPutus{"Stopped", Putus::Stopped, true},
                                           KasusPutus{"FrozenAfterItsFirstRows", Putus::Frozen, true, true},
                                           KasusPutus{"RestartedAfterItsFirstRows", Putus::Restarted, true, true},
                                           KasusPutus{"StoppedAfterItsFirstRows", Putus::Stopped, true, true}),
                         [](const ::testing::TestParamInfo<KasusPutus>& i) { return std::string(i.param.nama); });

// How the person leaves a list whose whole read is under way.
enum class Tinggalkan { Closed, RefreshedAgain };

const char* namaTinggalkan(Tinggalkan t) { return t == Tinggalkan::Closed ? "Closed" : "RefreshedAgain"; }
void PrintTo(Tinggalkan t, std::ostream* os) { *os << namaTinggalkan(t); }

class DaftarDitinggalkanServerTest : public BukuPanjangServerTest, public ::testing::WithParamInterface<Tinggalkan> {
protected:
    // What another computer sees of the list's statement: the statements
    // reading the receipts still under way on the server, and the locks
    // held on that table, its own left out.
    static int dibacaDiServer(const db::Connection& lain)
    {
        return lain
            .scalar(
                "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND "
                "pid <> pg_backend_pid() AND state = 'active' AND query ILIKE ?",
                {QStringLiteral("%from penerimaankas%")})
            .toInt();
    }
    static int kunciDiServer(const db::Connection& lain)
    {
        return lain
            .scalar(
                "SELECT count(*) FROM pg_locks WHERE pid <> pg_backend_pid() AND relation = "
                "(SELECT oid FROM pg_class WHERE relname = 'penerimaankas')")
            .toInt();
    }
};

// The whole read stops after its first row, with most of its 6 MB still
// to come, and waits there until the person left the list: the server
// then stops sending it at once, instead of holding the table (its locks,
// its snapshot) until the reader's next request, and every whole read
// after it lists every row.
TEST_P(DaftarDitinggalkanServerTest, TheServerStopsSendingAWholeReadNobodyWaitsFor)
{
    std::promise<void> dibaca;
    std::promise<void> ditinggalkan;
    std::shared_future<void> sudahDitinggalkan = ditinggalkan.get_future().share();
    std::atomic<bool> sekali{false};
    platform::ListReader::Watch watch;
    watch.row = [&, sudahDitinggalkan](int) {
        if (sekali.exchange(true))
            return;
        dibaca.set_value();
        sudahDitinggalkan.wait();
    };
    platform::ListReader::setWatchForTesting(std::move(watch));

    MessageScript::clear();
    auto l = std::make_unique<CdPenerimaanKas>();
    l->resize(1280, 800);
    l->show();
    std::future<void> mulai = dibaca.get_future();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return mulai.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000));
    ASSERT_TRUE(l->sedangMengisi());
    const db::Connection lain = koneksiLain();
    // The server waits to send the rest: nobody reads it.
    EXPECT_EQ(dibacaDiServer(lain), 1);

    QPointer<CdPenerimaanKas> jendela;
    if (GetParam() == Tinggalkan::Closed) {
        // Closed as with the window's close button: it goes at once.
        l->setAttribute(Qt::WA_DeleteOnClose);
        jendela = l.release();
        jendela->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return jendela.isNull(); }, 30000));
    } else {
        QTest::mouseClick(l->CmdRefresh, Qt::LeftButton);
    }
    ditinggalkan.set_value();

    if (GetParam() == Tinggalkan::RefreshedAgain) {
        // The next whole read runs on the reader's connection at once.
        ASSERT_TRUE(tungguUtuh(l.get(), 30000));
        EXPECT_EQ(l->LV1->rowCount(), kBaris);
        EXPECT_EQ(l->TotalJumlah->text(), "4,501,500");
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return dibacaDiServer(lain) == 0; }, 30000))
        << "the list's statement still runs on the server";
    EXPECT_EQ(kunciDiServer(lain), 0);
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();

    // The list opened again (or refreshed again) reads every row.
    if (GetParam() == Tinggalkan::Closed) {
        l = std::make_unique<CdPenerimaanKas>();
        l->resize(1280, 800);
        l->show();
    } else {
        QTest::mouseClick(l->CmdRefresh, Qt::LeftButton);
    }
    ASSERT_TRUE(tungguUtuh(l.get(), 30000));
    EXPECT_EQ(l->LV1->rowCount(), kBaris);
    EXPECT_EQ(l->TotalJumlah->text(), "4,501,500");
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cara, DaftarDitinggalkanServerTest,
                         ::testing::Values(Tinggalkan::Closed, Tinggalkan::RefreshedAgain),
                         [](const ::testing::TestParamInfo<Tinggalkan>& i) {
                             return std::string(namaTinggalkan(i.param));
                         });

}  // namespace
