// A program that ends while a list is still read behind its window ends as
// any other: the reader's thread stops with it, before the engine and its
// cipher are torn down under the read.
#include "core/Global.h"
#include "platform/Db.h"
#include "support/Pekerja.h"
#include "support/ProgramTest.h"
#include "transactions/receipts/CdPenerimaanKas.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {

constexpr int kBaris = 60000;

// Opens the books of the folder and the receipts list, and ends the program
// as soon as the list's whole read is under way on the reader's thread, the
// list still open.
int keluarSaatMembaca(const QStringList& argumen)
{
    if (argumen.size() != 1 || !BukaBukuPekerja(argumen[0]))
        return 3;
    auto membaca = std::make_shared<std::atomic<bool>>(false);
    db::Connection::setTraceHook([membaca, utama = std::this_thread::get_id()](const QString& sql) {
        if (std::this_thread::get_id() != utama && sql.contains(QLatin1String("FROM PenerimaanKas")) &&
            !sql.contains(QLatin1String("LIMIT")))
            membaca->store(true);
    });
    // Left open as the program ends: its read goes on until the reader is
    // stopped.
    auto* daftar = new CdPenerimaanKas();
    daftar->show();
    if (!QTest::qWaitFor([&] { return membaca->load(); }, 60000))
        return 4;
    return 0;
}

const bool terdaftar = DaftarPekerja("keluar-saat-membaca", keluarSaatMembaca);

class KeluarSaatMembacaTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(terdaftar);
        buatDatabase();
        db::Transaction t(KoneksiDB);
        db::BulkInsert tulis(KoneksiDB, "PenerimaanKas", {"Faktur", "Tanggal", "Jumlah", "Keterangan"});
        for (int i = 0; i < kBaris; ++i) {
            tulis.value(QStringLiteral("PEN-%1").arg(i, 6, 10, QLatin1Char('0')));
            tulis.value(QStringLiteral("2026-03-0%1 08:00:00").arg(i % 9 + 1));
            tulis.value(QString::number(i));
            tulis.value(QStringLiteral("Setoran nomor %1").arg(i));
            tulis.endRow();
        }
        tulis.finish();
        t.commit();
    }
};

TEST_F(KeluarSaatMembacaTest, AProgramEndingWhileAListIsReadEndsCleanly)
{
    for (int kali = 0; kali < 5; ++kali) {
        SCOPED_TRACE(kali);
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), ArgumenPekerja("keluar-saat-membaca", {folder.path()}));
        ASSERT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAllStandardError().toStdString();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
}

}  // namespace
