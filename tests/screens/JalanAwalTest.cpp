// A list's first rows are a walk along the key's index from the first day a
// book is on a server: the dates' range is a condition the server's planner
// weighs by its statistics, which the copy of a book leaves it. And the
// range lists exactly the rows of its days, at their edges too, on both
// engines.

#include "core/Global.h"
#include "core/Koneksi.h"
#include "platform/Clock.h"
#include "platform/Db.h"
#include "platform/MessageBox.h"
#include "screens/IsiBertahap.h"
#include "support/BukuKeServerTest.h"
#include "support/LayarUji.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"
#include "transactions/receipts/CdPenerimaanKas.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <thread>

#include <signal.h>

namespace {

// A person types a date into one of the list's date boxes and leaves it.
void ketikTanggal(QDateEdit* kotak, const QString& teks)
{
    kotak->setFocus();
    QTest::keyClicks(kotak, teks);
    QTest::keyClick(kotak, Qt::Key_Tab);
}

// The receipts list shown as a person opens it, whole.
std::unique_ptr<CdPenerimaanKas> bukaPenerimaan() { return bukaDiDepan<CdPenerimaanKas>(); }

// A receipt stored on that date text exactly (null: none), numbered `faktur`.
struct Tanggal {
    const char* faktur;
    const char* tanggal;
};

// Dates at the edges of the days, as the program stores them ("yyyy-MM-dd
// HH:mm:ss"), as older rows and other programs wrote them (a date alone, a
// "T" before the time, a fraction of a second), and texts no date is.
const Tanggal kTanggal[] = {
    {"PEN-01", "2026-12-15 23:59:59"}, {"PEN-02", "2026-12-16 00:00:00"}, {"PEN-03", "2026-12-16"},
    {"PEN-04", "2026-12-16 23:59:59"}, {"PEN-05", "2026-12-16T08:30:00"}, {"PEN-06", "2026-12-16 23:59:59.999"},
    {"PEN-07", "2026-12-17 00:00:00"}, {"PEN-08", "2026-12-31 23:59:59"}, {"PEN-09", "2027-01-01 00:00:00"},
    {"PEN-10", "2026-12-1"},           {"PEN-11", ""},                    {"PEN-12", nullptr},
    {"PEN-13", "2026-12-19 12:00:00"}, {"PEN-14", "2026-12-1:"},          {"PEN-15", "2026-12-30 10:00:00"},
};

class TanggalDaftarTest : public BukuMesinTest {
protected:
    void isiBuku() override
    {
        platform::setNowForTesting(QDateTime(QDate(2026, 12, 16), QTime(10, 0, 0)));
        for (const Tanggal& t : kTanggal) {
            KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Tanggal, Jumlah) VALUES (?, ?, '1')",
                           {QString::fromLatin1(t.faktur),
                            t.tanggal ? QVariant(QString::fromLatin1(t.tanggal)) : QVariant()});
        }
    }
};

// The days typed into the list's two date boxes list exactly the receipts
// whose stored date starts with one of them, as the day part compared as
// text always listed them.
TEST_P(TanggalDaftarTest, TheDatesTypedListTheRowsOfTheirDaysAtTheEdges)
{
    std::unique_ptr<CdPenerimaanKas> l = bukaPenerimaan();
    ASSERT_TRUE(l->OpsiFilterTanggal->isChecked());
    struct Kasus {
        const char* dari;
        const char* sampai;
        QStringList harap;
    };
    const Kasus kasus[] = {
        {"16/12/2026", "16/12/2026", {"PEN-02", "PEN-03", "PEN-04", "PEN-05", "PEN-06"}},
        {"15/12/2026", "16/12/2026", {"PEN-01", "PEN-02", "PEN-03", "PEN-04", "PEN-05", "PEN-06"}},
        {"17/12/2026", "19/12/2026", {"PEN-07", "PEN-13"}},
        {"31/12/2026", "1/1/2027", {"PEN-08", "PEN-09"}},
        {"1/12/2026", "31/12/2026",
         {"PEN-01", "PEN-02", "PEN-03", "PEN-04", "PEN-05", "PEN-06", "PEN-07", "PEN-08", "PEN-10", "PEN-13",
          "PEN-14", "PEN-15"}},
        {"20/12/2026", "29/12/2026", {}},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(std::string(k.dari) + " - " + k.sampai);
        ketikTanggal(l->TxtTanggal1, QString::fromLatin1(k.dari));
        ketikTanggal(l->TxtTanggal2, QString::fromLatin1(k.sampai));
        ASSERT_TRUE(tungguDaftarUtuh(l.get()));
        ASSERT_EQ(l->TxtTanggal1->date(), QDate::fromString(QString::fromLatin1(k.dari), "d/M/yyyy"));
        ASSERT_EQ(l->TxtTanggal2->date(), QDate::fromString(QString::fromLatin1(k.sampai), "d/M/yyyy"));
        // An empty list shows blank rows.
        QStringList daftar = kolom(l.get(), 1);
        daftar.removeAll(QString());
        EXPECT_EQ(daftar, k.harap);
        // The day part as text, as the list compared it before, on the
        // same engine.
        QStringList hariTeks;
        KoneksiDB.forEach("SELECT Faktur FROM PenerimaanKas WHERE substr(Tanggal, 1, 10) >= ? AND "
                          "substr(Tanggal, 1, 10) <= ? ORDER BY Faktur",
                          {l->TxtTanggal1->date().toString(Qt::ISODate), l->TxtTanggal2->date().toString(Qt::ISODate)},
                          [&](const QVariantList& r) { hariTeks << r.value(0).toString(); });
        EXPECT_EQ(hariTeks, k.harap);
    }
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Mesin, TanggalDaftarTest, KeduaMesin(), NamaMesin);

// A book of receipts over a month, copied to a server database by the tool
// as a person moves a book, and opened there at once, before the server's
// own analysis may have come round. A search walks for its first rows at
// once, as a filter does: these tests count the walks, and whether the
// whole read came within a wait would depend on the machine.
class JalanAwalServerTest : public BukuKeServerTest {
protected:
    static constexpr int kBaris = 20000;

    void SetUp() override
    {
        IsiBertahap::setTundaCariForTesting(0);
        BukuKeServerTest::SetUp();
        if (IsSkipped())
            return;
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 31), QTime(12, 0, 0)));
        db::Transaction t(KoneksiDB);
        db::BulkInsert tulis(KoneksiDB, "PenerimaanKas", {"Faktur", "Tanggal", "Jumlah", "AkunKontakKode", "Operator"});
        for (int i = 0; i < kBaris; ++i) {
            // Numbers out of the order they were stored in.
            const int nomor = (i * 7919) % kBaris;
            tulis.value(QStringLiteral("PEN-%1").arg(nomor, 6, 10, QLatin1Char('0')));
            tulis.value(QStringLiteral("2026-03-%1 %2:00:00").arg(i % 30 + 2, 2, 10, QLatin1Char('0')).arg(i % 24, 2, 10,
                                                                                                         QLatin1Char('0')));
            tulis.value(QStringLiteral("1"));
            tulis.value(QStringLiteral("KON%1").arg(i % 500));
            tulis.value(i % 3 ? QStringLiteral("kasir1") : QStringLiteral("kasir2"));
            tulis.endRow();
        }
        tulis.finish();
        t.commit();
        const QString alamat = BuatDatabaseServerUji(false);
        server << alamat;
        QProcess alat;
        alat.start(QStringLiteral(TULMIRA_BUATDATABASE), {buku.path(), alamat});
        ASSERT_TRUE(alat.waitForFinished(300000));
        ASSERT_EQ(alat.exitCode(), 0) << (alat.readAllStandardOutput() + alat.readAllStandardError()).toStdString();
        LokasiDB = alamat;
        ASSERT_TRUE(Koneksi()) << PesanServerGagal().toStdString();
    }

    void TearDown() override
    {
        IsiBertahap::setTundaCariForTesting(-1);
        BukuKeServerTest::TearDown();
    }

    // The server's plan of the list's last first rows' statement, with the
    // values it bound.
    static QString rencana(const CdPenerimaanKas* l, QVariantList nilai)
    {
        QStringList baris;
        KoneksiDB.forEach("EXPLAIN " + l->sqlBarisAwal(), nilai,
                          [&](const QVariantList& r) { baris << r.value(0).toString(); });
        return baris.join('\n');
    }
};

// Opened, and filtered by an operator most receipts share, the list's first
// rows walk the key's index: the server sorts no table to find them.
TEST_F(JalanAwalServerTest, TheFirstRowsOfABookJustCopiedWalkTheKeysIndex)
{
    std::unique_ptr<CdPenerimaanKas> l = bukaPenerimaan();
    ASSERT_EQ(l->LV1->rowCount(), kBaris);
    QVariantList nilai;
    KoneksiDB.daysWithin("Tanggal", l->TxtTanggal1->date(), l->TxtTanggal2->date(), nilai);
    ASSERT_TRUE(l->sqlBarisAwal().contains(" LIMIT ")) << l->sqlBarisAwal().toStdString();
    QString plan = rencana(l.get(), nilai);
    EXPECT_TRUE(plan.contains("Index Scan using penerimaankas_pkey")) << plan.toStdString();
    EXPECT_FALSE(plan.contains("Sort")) << plan.toStdString();

    pilih(l->TxtOperator, "kasir1");
    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(l->LV1->rowCount(), kBaris * 2 / 3);
    ASSERT_TRUE(l->sqlBarisAwal().contains(" LIMIT ")) << l->sqlBarisAwal().toStdString();
    plan = rencana(l.get(), nilai << "kasir1");
    EXPECT_TRUE(plan.contains("Index Scan using penerimaankas_pkey")) << plan.toStdString();
    EXPECT_FALSE(plan.contains("Sort")) << plan.toStdString();
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
}

// A search whose walk another computer's lock on the table holds past its
// moment (the statement prepared already) is given up with no row read: the
// same search again leaves the window to its whole read, sending no walk
// that would be given up as well; the one after it walks again. Whether a
// walk is sent never depends on how busy the machine is; whether one that
// is sent reads its rows within its moment does, so each count below
// follows a walk the lock surely cut, or a search not made before.
TEST_F(JalanAwalServerTest, AWalkGivenUpWithNothingReadIsNotSentAgainForTheSameRows)
{
    std::unique_ptr<CdPenerimaanKas> l = bukaPenerimaan();
    // The first rows' walks the window sends.
    QStringList jalan;
    const std::thread::id utama = std::this_thread::get_id();
    db::Connection::setTraceHook([&jalan, utama](const QString& sql) {
        if (std::this_thread::get_id() == utama && sql.startsWith(QLatin1String("SELECT Faktur")) &&
            sql.contains(QLatin1String(" LIMIT ")))
            jalan << sql;
    });
    const auto bersih = qScopeGuard([] { db::Connection::setTraceHook({}); });
    const auto harap = [](int awal) {
        QStringList faktur;
        for (int i = awal; i < awal + 100; ++i)
            faktur << QStringLiteral("PEN-%1").arg(i, 6, 10, QLatin1Char('0'));
        return faktur;
    };
    const auto cari = [&](const char* teks) { ketikCari(l->TxtCari, QString::fromLatin1(teks)); };
    // Another search first, as the table is free: its walk is sent.
    cari("pen-0002");
    ASSERT_EQ(jalan.size(), 1);
    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(kolom(l.get(), 1), harap(200));
    jalan.clear();
    {
        const db::Connection lain = db::Connection::connect(LokasiDB, QString());
        db::Transaction kunci(lain);
        lain.exec("LOCK TABLE PenerimaanKas IN ACCESS EXCLUSIVE MODE");
        cari("pen-0001");
        ASSERT_EQ(jalan.size(), 1);
        EXPECT_TRUE(l->sedangMengisi()) << platform::MessageScript::lastText().toStdString();
    }
    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(kolom(l.get(), 1), harap(100));

    jalan.clear();
    cari("pen-0001");
    EXPECT_EQ(jalan.size(), 0) << jalan.join('\n').toStdString();
    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(kolom(l.get(), 1), harap(100));

    jalan.clear();
    cari("pen-0001");
    EXPECT_EQ(jalan.size(), 1);
    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(kolom(l.get(), 1), harap(100));
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
}

// A search's walk whose server process stops answering (its computer's
// share of the server frozen, the walk held there) is given up as soon as
// the whole list, read beside it on a connection of its own, came: the
// window shows that list at once and tells nothing. Once the process goes
// on, its walk ends at its bound there; the window's connection, the same
// session, reads the next search and walks for its first rows again.
TEST_F(JalanAwalServerTest, ASearchsWalkTheServerHoldsIsGivenUpOnceItsWholeListCame)
{
    std::unique_ptr<CdPenerimaanKas> l = bukaPenerimaan();
    const auto harap = [](int awal) {
        QStringList faktur;
        for (int i = awal; i < awal + 100; ++i)
            faktur << QStringLiteral("PEN-%1").arg(i, 6, 10, QLatin1Char('0'));
        return faktur;
    };
    int jalan = 0;
    const std::thread::id utama = std::this_thread::get_id();
    db::Connection::setTraceHook([&jalan, utama](const QString& sql) {
        if (std::this_thread::get_id() == utama && sql.contains(QLatin1String(" ILIKE ")) &&
            sql.contains(QLatin1String(" LIMIT ")))
            ++jalan;
    });
    const auto bersih = qScopeGuard([] { db::Connection::setTraceHook({}); });
    const pid_t sesi = KoneksiDB.scalar("SELECT pg_backend_pid()").toInt();
    ASSERT_EQ(::kill(sesi, SIGSTOP), 0);
    bool jalanTerus = false;
    const auto lanjut = qScopeGuard([&] {
        if (!jalanTerus)
            ::kill(sesi, SIGCONT);
    });
    ketikCari(l->TxtCari, QStringLiteral("pen-0001"));
    EXPECT_EQ(jalan, 1);
    EXPECT_FALSE(l->sedangMengisi());
    EXPECT_EQ(kolom(l.get(), 1), harap(100));
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
    jalanTerus = true;
    ASSERT_EQ(::kill(sesi, SIGCONT), 0);

    ketikCari(l->TxtCari, QStringLiteral("pen-0002"));
    EXPECT_EQ(jalan, 2);
    ASSERT_TRUE(tungguDaftarUtuh(l.get()));
    EXPECT_EQ(kolom(l.get(), 1), harap(200));
    EXPECT_EQ(KoneksiDB.scalar("SELECT pg_backend_pid()").toInt(), sesi);
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
}

// A search on the server waits a moment for its whole read, which its index
// leads to few rows, before it walks the key's index for its first rows: a
// whole read that came within the wait (a wait no machine outlasts, here)
// is shown at once, and no walk is sent to take the server's processors
// from it.
TEST_F(JalanAwalServerTest, ASearchWhoseWholeListCameWithinTheWaitSendsNoWalk)
{
    IsiBertahap::setTundaCariForTesting(10 * 60 * 1000);
    std::unique_ptr<CdPenerimaanKas> l = bukaPenerimaan();
    int jalan = 0;
    const std::thread::id utama = std::this_thread::get_id();
    db::Connection::setTraceHook([&jalan, utama](const QString& sql) {
        if (std::this_thread::get_id() == utama && sql.contains(QLatin1String(" LIMIT ")))
            ++jalan;
    });
    const auto bersih = qScopeGuard([] { db::Connection::setTraceHook({}); });
    ketikCari(l->TxtCari, QStringLiteral("pen-0001"));
    EXPECT_EQ(jalan, 0);
    EXPECT_FALSE(l->sedangMengisi());
    QStringList harap;
    for (int i = 100; i < 200; ++i)
        harap << QStringLiteral("PEN-%1").arg(i, 6, 10, QLatin1Char('0'));
    EXPECT_EQ(kolom(l.get(), 1), harap);
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
}

// A walk not sent before, on a list whose table another computer holds
// locked (its columns being changed), is given up at the walk's moment, not
// at the lock's own timeout with a failure told; the list is read once the
// lock goes. Both kinds of walk: a search, planned with its text at each
// run, and a filter's, whose statement is prepared in the same trip as its
// first run.
TEST_F(JalanAwalServerTest, AWalkNotSentBeforeIsGivenUpAtItsMomentBehindALock)
{
    struct Kasus {
        const char* nama;
        const char* tanda;  // in the walk's statement alone
        std::function<void(CdPenerimaanKas*)> siapkan;  // before the lock
        std::function<void(CdPenerimaanKas*)> klik;     // behind it
        std::function<void(CdPenerimaanKas*)> periksa;
    };
    const Kasus kasus[] = {
        {"a search", " ILIKE ", [](CdPenerimaanKas*) {},
         [](CdPenerimaanKas* l) { ketikCari(l->TxtCari, QStringLiteral("pen-0001")); },
         [](CdPenerimaanKas* l) {
             QStringList harap;
             for (int i = 100; i < 200; ++i)
                 harap << QStringLiteral("PEN-%1").arg(i, 6, 10, QLatin1Char('0'));
             EXPECT_EQ(kolom(l, 1), harap);
         }},
        {"a filter", "Operator = ", [](CdPenerimaanKas* l) { isiSetelahFokus(l->TxtOperator); },
         [](CdPenerimaanKas* l) {
             const int i = l->TxtOperator->findText(QStringLiteral("kasir1"));
             ASSERT_GE(i, 0);
             l->TxtOperator->setCurrentIndex(i);
             Q_EMIT l->TxtOperator->activated(i);
         },
         [](CdPenerimaanKas* l) { EXPECT_EQ(l->LV1->rowCount(), kBaris * 2 / 3); }},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        std::unique_ptr<CdPenerimaanKas> l = bukaPenerimaan();
        k.siapkan(l.get());
        int jalan = 0;
        const std::thread::id utama = std::this_thread::get_id();
        db::Connection::setTraceHook([&jalan, utama, tanda = QString::fromLatin1(k.tanda)](const QString& sql) {
            if (std::this_thread::get_id() == utama && sql.contains(tanda) && sql.contains(QLatin1String(" LIMIT ")))
                ++jalan;
        });
        const auto bersih = qScopeGuard([] { db::Connection::setTraceHook({}); });
        {
            const db::Connection lain = db::Connection::connect(LokasiDB, QString());
            db::Transaction kunci(lain);
            lain.exec("LOCK TABLE PenerimaanKas IN ACCESS EXCLUSIVE MODE");
            k.klik(l.get());
            EXPECT_EQ(jalan, 1);
            EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
            EXPECT_TRUE(l->sedangMengisi());
        }
        ASSERT_TRUE(tungguDaftarUtuh(l.get()));
        k.periksa(l.get());
        EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
    }
}

}  // namespace
