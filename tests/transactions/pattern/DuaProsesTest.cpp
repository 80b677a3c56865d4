// Two computers on one set of books: two programs save receipts into the same
// cash account at the same time. Every save draws its own number and lands
// on the balance; none is lost. A save that waits too long for the other
// writer is refused in the same words on both engines. On the file as on the
// server.

#include "core/Global.h"
#include "core/Koneksi.h"
#include "platform/ProgramFolder.h"
#include "support/Pekerja.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/receipts/ModulPenerimaanKas.h"
#include "support/BukuContoh.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <cstdio>
#include <thread>

namespace {

constexpr int kSimpanan = 40;
constexpr int kJumlah = 1000;

// The second program: opens the books its folder's database.ini names, says
// it is ready (a file "<name>.siap"), waits for the file "mulai" so both
// programs start saving together, and saves `n` receipts of 1000 into K1,
// each with a freshly drawn number. Prints when its saving began and ended;
// answers how many failed.
int simpanPenerimaan(const QStringList& argumen)
{
    if (argumen.size() != 3)
        return 2;
    platform::setProgramFolderForTesting(argumen[0]);
    BacaLokasiDatabase();
    if (!Koneksi()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(LokasiDB));
        return 3;
    }
    NamaUser = argumen[2];
    const QDir folder(argumen[0]);
    QFile siap(folder.filePath(argumen[2] + ".siap"));
    if (!siap.open(QIODevice::WriteOnly))
        return 4;
    siap.close();
    QElapsedTimer tunggu;
    tunggu.start();
    while (!QFile::exists(folder.filePath("mulai"))) {
        if (tunggu.elapsed() > 60000)
            return 5;
        QThread::msleep(1);
    }
    int gagal = 0;
    const qint64 awal = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < argumen[1].toInt(); ++i) {
        QString galat;
        const QString faktur = AmbilFaktur(ModulPenerimaanKas(), +1, &galat);
        const HasilSimpan h = SimpanBaru(ModulPenerimaanKas(), {{"Faktur", faktur},
                                                                {"Tanggal", QDate(2026, 3, 5)},
                                                                {"Keterangan", argumen[2]},
                                                                {"Jumlah", QString::number(kJumlah)},
                                                                {"AkunKontakKode", "C1"},
                                                                {"AkunKontakNama", "Budi"},
                                                                {"AkunKasKode", "K1"},
                                                                {"AkunKasNama", "Kas Besar"}});
        if (!h.berhasil) {
            std::fprintf(stderr, "%s: %s %s\n", qPrintable(faktur), qPrintable(galat), qPrintable(h.pesan));
            ++gagal;
        }
    }
    // When this program began and ended saving, for the test to see both
    // ran at once.
    std::printf("%lld %lld", static_cast<long long>(awal),
                static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
    return gagal;
}

const bool terdaftar = DaftarPekerja("simpan-penerimaan", simpanPenerimaan);

class DuaProsesTest : public BukuMesinTest {
protected:
    void isiBuku() override
    {
        ASSERT_TRUE(terdaftar);
        isiKasBesar("0");
        isiTigaKontak();
    }
};

TEST_P(DuaProsesTest, TwoProgramsSavingAtOnceLoseNoBalanceUpdateAndDrawNoNumberTwice)
{
    QProcess a, b;
    const QString program = QCoreApplication::applicationFilePath();
    a.start(program, ArgumenPekerja("simpan-penerimaan", {folder.path(), QString::number(kSimpanan), "kasir-a"}));
    b.start(program, ArgumenPekerja("simpan-penerimaan", {folder.path(), QString::number(kSimpanan), "kasir-b"}));
    // Both connected first, then both start at once.
    QElapsedTimer jam;
    jam.start();
    while (!QFile::exists(path("kasir-a.siap")) || !QFile::exists(path("kasir-b.siap"))) {
        ASSERT_LT(jam.elapsed(), 60000) << "the two programs did not get ready";
        ASSERT_TRUE(a.state() != QProcess::NotRunning && b.state() != QProcess::NotRunning)
            << a.readAllStandardError().toStdString() << b.readAllStandardError().toStdString();
        QThread::msleep(5);
    }
    QFile mulai(path("mulai"));
    ASSERT_TRUE(mulai.open(QIODevice::WriteOnly));
    mulai.close();
    QList<std::pair<qint64, qint64>> waktu;
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(240000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        const QStringList dari = QString::fromLatin1(p->readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
        if (dari.size() == 2)
            waktu << std::pair{dari[0].toLongLong(), dari[1].toLongLong()};
    }

    const int n = 2 * kSimpanan;
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM PenerimaanKas").toInt(), n);
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(DISTINCT Faktur) FROM PenerimaanKas").toInt(), n);
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM CashFlow").toInt(), n);
    EXPECT_EQ(KoneksiDB.scalar("SELECT Saldo FROM AkunKas WHERE Kode = 'K1'").toString(), QString::number(n * kJumlah));
    // Each receipt took the balance the one before it left.
    QStringList sebelum;
    KoneksiDB.forEach("SELECT AkunKasSaldo FROM PenerimaanKas ORDER BY rowid", {},
                      [&](const QVariantList& r) { sebelum << r.value(0).toString(); });
    QStringList harapan;
    for (int i = 0; i < n; ++i)
        harapan << QString::number(i * kJumlah);
    EXPECT_EQ(sebelum, harapan);
    // The saves did run side by side: each program was saving (or waiting
    // to) while the other saved.
    ASSERT_EQ(waktu.size(), 2);
    EXPECT_LT(waktu[0].first, waktu[1].second);
    EXPECT_LT(waktu[1].first, waktu[0].second);
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM PenerimaanKas WHERE Operator = 'kasir-a'").toInt(), kSimpanan);
    EXPECT_EQ(KoneksiDB.scalar("SELECT Nilai01 FROM Pengaturan WHERE Kode = 'PenerimaanKasFaktur'").toString(),
              QString::number(n));
}

TEST_P(DuaProsesTest, ASaveWaitingPastTheBusyTimeoutIsRefusedWithTheSameWordsAndWritesNothing)
{
    // Another computer holds the books for writing longer than a save waits.
    // On the server it must be at work meanwhile: a session idle in its
    // transaction past half the bound (7.5 seconds) is ended by the server,
    // as a hung program's, and the waiting save, which waits a second
    // longer, goes on.
    const db::Connection lain = koneksiLain();
    db::Transaction menahan(lain);
    lain.exec("UPDATE AkunKas SET Nama = 'Kas Besar' WHERE Kode = 'K1'");
    std::thread bekerja;
    if (mesin == db::Engine::Server)
        bekerja = std::thread([&] { lain.scalar("SELECT pg_sleep(9.5)"); });
    NamaUser = "kasir-a";
    QElapsedTimer jam;
    jam.start();
    const HasilSimpan h = SimpanBaru(ModulPenerimaanKas(), {{"Faktur", "PEN-1"},
                                                           {"Tanggal", QDate(2026, 3, 5)},
                                                           {"Jumlah", QString::number(kJumlah)},
                                                           {"AkunKontakKode", "C1"},
                                                           {"AkunKasKode", "K1"}});
    EXPECT_GE(jam.elapsed(), 4500) << "the save waited for the other writer";
    EXPECT_FALSE(h.berhasil);
    EXPECT_EQ(h.pesan, "Database tidak dapat ditulis. Data tidak disimpan.\ndatabase is locked");
    if (bekerja.joinable())
        bekerja.join();
    menahan.commit();
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM PenerimaanKas").toInt(), 0);
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM CashFlow").toInt(), 0);
    EXPECT_EQ(KoneksiDB.scalar("SELECT Saldo FROM AkunKas WHERE Kode = 'K1'").toString(), "0");
}

INSTANTIATE_TEST_SUITE_P(Mesin, DuaProsesTest, KeduaMesin(), NamaMesin);

}  // namespace
