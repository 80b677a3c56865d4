// The server connection when the server or the network misbehaves, on a
// server of the test's own that it restarts, stops, freezes and cuts off
// (also over TCP, through a relay that goes silent): a broken connection is
// opened again by the next statement, no statement waits past the bound (2
// seconds here), and a COMMIT whose connection broke is looked up and told as
// it is, the look-up within the COMMIT's own bound.

#include "core/Berkas.h"
#include "core/Global.h"
#include "core/Koneksi.h"
#include "platform/DbServerInternal.h"
#include "support/PotongCommit.h"
#include "support/ProgramTest.h"
#include "support/ProksiTcp.h"
#include "support/ServerPribadiTest.h"
#include "support/BukuContoh.h"
#include "support/WaktuUji.h"

#include <QElapsedTimer>

#include <iostream>
#include <memory>
#include <optional>

#include <signal.h>

namespace {

using db::server::SteadyClock;

// A save whose COMMIT met a silence: how it ended, and its times from the
// moment its COMMIT was about to leave: the latest time any of its waits
// was set to give up at (the program's own bound, whatever the machine's
// load), and when the save ended (the wall clock).
struct SimpanDiam {
    std::optional<db::Error> galat;
    qint64 tenggatMs = 0;
    qint64 selesaiMs = 0;
};

// Saves one row on `koneksi`; `diamkan` runs as the COMMIT is about to
// leave, `saatTanya` (when given) as the look-up after it starts its first
// wait.
SimpanDiam simpanSaatDiam(const db::Connection& koneksi, const QString& faktur, const std::function<void()>& diamkan,
                          const std::function<void()>& saatTanya = {})
{
    std::optional<SteadyClock::time_point> mulai, akhirKirim, terjauh;
    db::Connection::setCommitHook([&](int, bool terkirim) {
        if (terkirim || mulai)
            return;
        mulai = SteadyClock::now();
        diamkan();
    });
    db::server::amatiTenggat([&](SteadyClock::time_point akhir) {
        if (!mulai)
            return;
        terjauh = std::max(terjauh.value_or(akhir), akhir);
        // The COMMIT's trip sets its end first; a later end is the
        // look-up's.
        if (!akhirKirim)
            akhirKirim = akhir;
        else if (akhir > *akhirKirim && saatTanya) {
            saatTanya();
            akhirKirim = SteadyClock::time_point::max();
        }
    });
    SimpanDiam hasil;
    try {
        db::Transaction t(koneksi);
        koneksi.exec("INSERT INTO CashFlow (Faktur, KasMasuk) VALUES (?, '5')", {faktur});
        t.commit();
    } catch (const db::Error& e) {
        hasil.galat = e;
    }
    const SteadyClock::time_point selesai = SteadyClock::now();
    db::server::amatiTenggat({});
    db::Connection::setCommitHook({});
    const auto ms = [](SteadyClock::duration d) {
        return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
    };
    if (mulai) {
        hasil.tenggatMs = ms(terjauh.value_or(*mulai) - *mulai);
        hasil.selesaiMs = ms(selesai - *mulai);
    }
    return hasil;
}

class DbSambungServerTest : public ServerPribadiTest {
protected:
    void siapkanBuku() override { ASSERT_EQ(KoneksiDB.timeoutMs(), kBatasMs); }
    void TearDown() override
    {
        LepasPotongCommit();
        KoneksiDB = db::Connection();
        server.reset();
        ProgramTest::TearDown();
    }

    // One journal row written in its own transaction.
    static void simpan(const QString& faktur)
    {
        db::Transaction t(KoneksiDB);
        KoneksiDB.exec("INSERT INTO CashFlow (Faktur, KasMasuk) VALUES (?, '5')", {faktur});
        t.commit();
    }
    static int jumlah(const QString& faktur)
    {
        return KoneksiDB.scalar("SELECT count(*) FROM CashFlow WHERE Faktur = ?", {faktur}).toInt();
    }
    // The kind of failure `langkah` throws, or "none".
    static std::string jenisGalat(const std::function<void()>& langkah, QString* pesan = nullptr)
    {
        try {
            langkah();
            return "none";
        } catch (const db::Error& e) {
            if (pesan)
                *pesan = e.message();
            switch (e.kind()) {
            case db::Error::Kind::Refused:
                return "refused";
            case db::Error::Kind::ConnectionLost:
                return "connection lost";
            case db::Error::Kind::TimedOut:
                return "timed out";
            case db::Error::Kind::OutcomeUnknown:
                return "outcome unknown";
            case db::Error::Kind::AwaitingStandby:
                return "awaiting its standby";
            }
        }
        return "?";
    }
};

TEST_F(DbSambungServerTest, TheFirstStatementAfterARestartReconnectsAndRunsOnce)
{
    struct Langkah {
        const char* nama;
        std::function<void()> jalan;
    };
    const Langkah langkah[] = {
        {"a read", [] { EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM CashFlow").toInt(), 0); }},
        {"a transaction", [] { simpan("PEN-T"); }},
        // Its INSERT, prepared on the connection the restart broke, takes
        // the transaction's BEGIN along: the break is found by that trip.
        {"a transaction whose first statement was prepared", [] { simpan("PEN-U"); }},
        {"a write on its own",
         [] { EXPECT_EQ(KoneksiDB.exec("INSERT INTO CashFlow (Faktur, KasMasuk) VALUES ('PEN-S', '5')"), 1); }},
        {"a schema look-up", [] { EXPECT_TRUE(KoneksiDB.tableExists("CashFlow")); }},
    };
    for (const Langkah& l : langkah) {
        SCOPED_TRACE(l.nama);
        ASSERT_TRUE(server->mulaiUlang()) << server->galat().toStdString();
        EXPECT_EQ(jenisGalat(l.jalan), "none");
    }
    // Each write was stored once: the broken connection was found by the
    // transaction's BEGIN, before anything could be committed.
    EXPECT_EQ(jumlah("PEN-T"), 1);
    EXPECT_EQ(jumlah("PEN-U"), 1);
    EXPECT_EQ(jumlah("PEN-S"), 1);
}

TEST_F(DbSambungServerTest, WhileTheServerIsDownEveryStatementSaysSoAndTheFirstAfterItsReturnSucceeds)
{
    ASSERT_TRUE(server->berhenti()) << server->galat().toStdString();
    QElapsedTimer jam;
    for (int i = 0; i < 3; ++i) {
        jam.start();
        QString pesan;
        EXPECT_EQ(jenisGalat([] { KoneksiDB.scalar("SELECT count(*) FROM CashFlow"); }, &pesan), "connection lost");
        EXPECT_TRUE(pesan.startsWith("koneksi ke server database terputus")) << pesan.toStdString();
        EXPECT_EQ(jenisGalat([] { simpan("PEN-1"); }, &pesan), "connection lost");
        EXPECT_FALSE(pesan.contains("tidak ada koneksi")) << pesan.toStdString();
        EXPECT_LT(jam.elapsed(), 2 * kBatasMs + kLonggarMs);
    }
    EXPECT_TRUE(KoneksiDB.isOpen()) << "the connection waits for the server, it is not dropped";
    ASSERT_TRUE(server->mulaiLagi()) << server->galat().toStdString();
    EXPECT_EQ(jenisGalat([] { simpan("PEN-1"); }), "none");
    EXPECT_EQ(jumlah("PEN-1"), 1);
}

TEST_F(DbSambungServerTest, AFrozenServerIsGivenUpAfterTheBoundAndReconnectedOnceItAnswers)
{
    ASSERT_EQ(jumlah("PEN-1"), 0);
    ASSERT_TRUE(server->bekukan()) << server->galat().toStdString();
    QElapsedTimer jam;
    jam.start();
    QString pesan;
    EXPECT_EQ(jenisGalat([] { KoneksiDB.scalar("SELECT count(*) FROM CashFlow"); }, &pesan), "timed out");
    const qint64 baca = jam.elapsed();
    EXPECT_EQ(pesan, "server database tidak menjawab dalam 2 detik; perintah dihentikan dan koneksi ditutup");
    jam.start();
    EXPECT_NE(jenisGalat([] { simpan("PEN-1"); }), "none");
    const qint64 tulis = jam.elapsed();
    std::cout << "frozen server: read given up after " << baca << " ms, save after " << tulis << " ms\n";
    EXPECT_GE(baca, kBatasMs - 50);
    EXPECT_LT(baca, kBatasMs + kLonggarMs);
    EXPECT_GE(tulis, kBatasMs - 50);
    EXPECT_LT(tulis, kBatasMs + 1000 + kLonggarMs);

    ASSERT_TRUE(server->cairkan()) << server->galat().toStdString();
    EXPECT_EQ(jenisGalat([] { simpan("PEN-2"); }), "none");
    EXPECT_EQ(jumlah("PEN-1"), 0);
    EXPECT_EQ(jumlah("PEN-2"), 1);
}

TEST_F(DbSambungServerTest, ACommitCutOffIsLookedUpAndToldAsItIs)
{
    struct Kasus {
        const char* faktur;
        PotongCommit cara;
        bool serverBerhenti;
        std::string galat;
        int tersimpan;
    };
    const Kasus kasus[] = {
        {"PEN-SEBELUM", PotongCommit::SebelumDikirim, false, "connection lost", 0},
        {"PEN-SESUDAH", PotongCommit::SetelahDiproses, false, "none", 1},
        {"PEN-TAKTAHU", PotongCommit::SetelahDiproses, true, "outcome unknown", 1},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.faktur);
        PotongCommitBerikut(k.cara, k.serverBerhenti ? server.get() : nullptr);
        QElapsedTimer jam;
        jam.start();
        QString pesan;
        EXPECT_EQ(jenisGalat([&] { simpan(k.faktur); }, &pesan), k.galat) << pesan.toStdString();
        std::cout << k.faktur << ": commit answered after " << jam.elapsed() << " ms: " << k.galat << "\n";
        EXPECT_LT(jam.elapsed(), 2 * kBatasMs + kLonggarMs);
        if (k.serverBerhenti) {
            EXPECT_TRUE(pesan.startsWith("koneksi ke server database terputus saat COMMIT, dan server belum dapat "
                                         "ditanya apakah transaksi tersimpan"))
                << pesan.toStdString();
            ASSERT_TRUE(server->mulaiLagi()) << server->galat().toStdString();
        } else if (k.tersimpan == 0) {
            EXPECT_TRUE(pesan.startsWith("koneksi ke server database terputus saat COMMIT; server memastikan "
                                         "transaksi tidak disimpan"))
                << pesan.toStdString();
        }
        EXPECT_EQ(jumlah(k.faktur), k.tersimpan);
        // The connection goes on: the next transaction is stored once.
        const QString berikut = QStringLiteral("%1-LAGI").arg(k.faktur);
        EXPECT_EQ(jenisGalat([&] { simpan(berikut); }), "none");
        EXPECT_EQ(jumlah(berikut), 1);
    }
}

// A COMMIT met by silence is given up, and looked up, within the one bound
// the connection has: the look-up starts no bound of its own. A frozen
// server answers neither the COMMIT nor the look-up: "cannot tell". A
// session stopped while the server answers others: the COMMIT's trip gives
// up with a quarter of the bound left, and the look-up, on a new
// connection, finds what became of it (the session goes on as the look-up
// starts) and tells it.
TEST_F(DbSambungServerTest, ACommitMetBySilenceEndsLookUpIncludedWithinTheOneBound)
{
    struct Kasus {
        const char* nama;
        int batas;
        bool diketahui;
    };
    const Kasus kasus[] = {
        {"the server frozen", kBatasMs, false},
        // A longer bound: a quarter of it is the look-up's.
        {"its session stopped, the server answering", 4 * kBatasMs, true},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        const db::Connection koneksi = db::Connection::connect(server->alamat("buku"), QString(), k.batas);
        const pid_t sesi = koneksi.scalar("SELECT pg_backend_pid()").toInt();
        const QString faktur = QString("PEN-DIAM-%1").arg(&k - kasus);
        const auto diamkan = [&] {
            if (k.diketahui) {
                EXPECT_EQ(::kill(sesi, SIGSTOP), 0);
            } else {
                EXPECT_TRUE(server->bekukan()) << server->galat().toStdString();
            }
        };
        const auto lanjutkan = [&] { EXPECT_EQ(::kill(sesi, SIGCONT), 0); };
        const SimpanDiam s = simpanSaatDiam(koneksi, faktur, diamkan, k.diketahui ? lanjutkan : std::function<void()>());
        const QString pesan = s.galat ? s.galat->message() : QString("stored");
        std::cout << k.nama << ": bound " << k.batas << " ms, the save's waits set to end by " << s.tenggatMs
                  << " ms, the save ended after " << s.selesaiMs << " ms: " << pesan.toStdString() << "\n";
        if (!k.diketahui) {
            ASSERT_TRUE(server->cairkan()) << server->galat().toStdString();
        }
        // The deadlines the program set for its waits, which hold however
        // busy the machine is; the wall clock's time is only printed.
        EXPECT_LE(s.tenggatMs, k.batas);
        EXPECT_GE(s.tenggatMs, k.batas * 3 / 4) << "the look-up ran";
        if (!k.diketahui) {
            ASSERT_TRUE(s.galat);
            EXPECT_EQ(s.galat->kind(), db::Error::Kind::OutcomeUnknown) << pesan.toStdString();
            continue;
        }
        // Told as it is: stored, or not stored and absent.
        const bool tersimpan = !s.galat;
        if (s.galat) {
            EXPECT_EQ(s.galat->kind(), db::Error::Kind::ConnectionLost) << pesan.toStdString();
        }
        EXPECT_EQ(jumlah(faktur), tersimpan ? 1 : 0);
    }
}

TEST_F(DbSambungServerTest, AStatementInsideATransactionWhoseConnectionBrokeLosesTheTransactionOnly)
{
    db::Transaction* t = new db::Transaction(KoneksiDB);
    KoneksiDB.exec("INSERT INTO CashFlow (Faktur, KasMasuk) VALUES ('PEN-1', '5')");
    ASSERT_TRUE(server->mulaiUlang()) << server->galat().toStdString();
    QString pesan;
    // Neither run again on a new connection nor begun anew underneath.
    EXPECT_EQ(jenisGalat([] { KoneksiDB.exec("INSERT INTO CashFlow (Faktur, KasMasuk) VALUES ('PEN-2', '5')"); },
                         &pesan),
              "connection lost");
    EXPECT_EQ(jenisGalat([] { KoneksiDB.scalar("SELECT count(*) FROM CashFlow"); }), "connection lost");
    EXPECT_EQ(jenisGalat([] { db::Transaction dalam(KoneksiDB); }), "connection lost");
    EXPECT_EQ(jenisGalat([&] { t->commit(); }, &pesan), "connection lost");
    EXPECT_EQ(pesan, "koneksi ke server database terputus di tengah transaksi; tidak ada yang disimpan");
    delete t;
    EXPECT_EQ(jumlah("PEN-1"), 0);
    EXPECT_EQ(jumlah("PEN-2"), 0);
    EXPECT_EQ(jenisGalat([] { simpan("PEN-3"); }), "none");
    EXPECT_EQ(jumlah("PEN-3"), 1);
}

}  // namespace

namespace {

// The program reaches the server over TCP through a relay the test cuts, as
// a network that goes silent or a computer that loses power.
class JaringanPutusServerTest : public ServerPribadiTest {
protected:
    bool lewatTcp() const override { return true; }
    void siapkanBuku() override
    {
        isiKasBesar("0");
        proksi = std::make_unique<ProksiTcp>(server->port());
        ASSERT_TRUE(proksi->jalan());
        LokasiDB = server->alamatTcp("buku", proksi->port());
        ASSERT_TRUE(Koneksi()) << PesanServerGagal().toStdString();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        proksi.reset();
        server.reset();
    }

    std::unique_ptr<ProksiTcp> proksi;
};

TEST_F(JaringanPutusServerTest, ACutNetworkIsGivenUpAfterTheBoundAndTheLockItsComputerHeldPassesOn)
{
    auto t = std::make_unique<db::Transaction>(KoneksiDB);
    KoneksiDB.exec("UPDATE AkunKas SET Nama = 'dipegang' WHERE Kode = 'K1'");
    proksi->putuskan();

    // Another computer, still on the network, saves meanwhile.
    const db::Connection lain = db::Connection::connect(server->alamat("buku"), QString(), kBatasMs);
    QElapsedTimer jam;
    jam.start();
    {
        db::Transaction t2(lain);
        lain.exec("UPDATE AkunKas SET Nama = 'lain' WHERE Kode = 'K1'");
        t2.commit();
    }
    const qint64 simpanLain = jam.elapsed();

    jam.start();
    try {
        KoneksiDB.exec("UPDATE AkunKas SET Saldo = '5' WHERE Kode = 'K1'");
        ADD_FAILURE() << "a statement over a cut network answered";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::Error::Kind::TimedOut) << e.what();
    }
    const qint64 terputus = jam.elapsed();
    t.reset();
    std::cout << "cut network: the other computer's save took " << simpanLain
              << " ms, the statement over the cut network was given up after " << terputus << " ms\n";
    EXPECT_LT(simpanLain, kBatasMs + kLonggarMs);
    EXPECT_GE(terputus, kBatasMs - 50);
    EXPECT_LT(terputus, kBatasMs + kLonggarMs);
    EXPECT_EQ(lain.scalar("SELECT Nama FROM AkunKas WHERE Kode = 'K1'").toString(), "lain");
    EXPECT_EQ(lain.scalar("SELECT Saldo FROM AkunKas WHERE Kode = 'K1'").toString(), "0");
}

// The network goes silent as the COMMIT leaves: neither it nor the look-up
// after it is answered, and the save says "cannot tell" within the one
// bound.
TEST_F(JaringanPutusServerTest, ACommitOverANetworkGoneSilentEndsLookUpIncludedWithinTheBound)
{
    const SimpanDiam s = simpanSaatDiam(KoneksiDB, "PEN-DIAM", [this] { proksi->putuskan(); });
    const QString pesan = s.galat ? s.galat->message() : QString("stored");
    std::cout << "cut network: bound " << kBatasMs << " ms, the save's waits set to end by " << s.tenggatMs
              << " ms, the save ended after " << s.selesaiMs << " ms: " << pesan.toStdString() << "\n";
    ASSERT_TRUE(s.galat);
    EXPECT_EQ(s.galat->kind(), db::Error::Kind::OutcomeUnknown) << pesan.toStdString();
    // The program's own deadlines, not the wall clock (printed above).
    EXPECT_LE(s.tenggatMs, kBatasMs);
    EXPECT_GE(s.tenggatMs, kBatasMs * 3 / 4) << "the look-up ran";
}

}  // namespace
