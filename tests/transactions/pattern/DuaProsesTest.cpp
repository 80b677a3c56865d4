// Two computers on one set of books: two programs save receipts into the same
// cash account at the same time. Every save draws its own number and lands
// on the balance; none is lost. On the file as on the server.

#include "core/Global.h"
#include "core/Koneksi.h"
#include "platform/ProgramFolder.h"
#include "support/Pekerja.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/receipts/ModulPenerimaanKas.h"

#include <QCoreApplication>
#include <QDate>
#include <QProcess>

#include <cstdio>

namespace {

constexpr int kSimpanan = 40;
constexpr int kJumlah = 1000;

// The second program: opens the books its folder's database.ini names and
// saves `n` receipts of 1000 into K1, each with a freshly drawn number.
// Answers how many failed.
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
    int gagal = 0;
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
    return gagal;
}

const bool terdaftar = DaftarPekerja("simpan-penerimaan", simpanPenerimaan);

class DuaProsesTest : public ProgramTestMesin {
protected:
    void SetUp() override
    {
        ProgramTestMesin::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(terdaftar);
        buatDatabase();
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K1', 'Kas Besar', '0')");
    }
};

TEST_P(DuaProsesTest, TwoProgramsSavingAtOnceLoseNoBalanceUpdateAndDrawNoNumberTwice)
{
    QProcess a, b;
    const QString program = QCoreApplication::applicationFilePath();
    a.start(program, ArgumenPekerja("simpan-penerimaan", {folder.path(), QString::number(kSimpanan), "kasir-a"}));
    b.start(program, ArgumenPekerja("simpan-penerimaan", {folder.path(), QString::number(kSimpanan), "kasir-b"}));
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(240000));
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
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
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM PenerimaanKas WHERE Operator = 'kasir-a'").toInt(), kSimpanan);
    EXPECT_EQ(KoneksiDB.scalar("SELECT Nilai01 FROM Pengaturan WHERE Kode = 'PenerimaanKasFaktur'").toString(),
              QString::number(n));
}

INSTANTIATE_TEST_SUITE_P(Mesin, DuaProsesTest, KeduaMesin(), NamaMesin);

}  // namespace
