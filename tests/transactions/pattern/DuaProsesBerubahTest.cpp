// Two computers open the same stored row in their dialogs (a receipt, a
// payment, a cash account), each changes something else, and both save, one
// after the other. The second has not seen the first's save: it is refused
// with a message and the stored row is the first one's. On the file as on
// the server.

#include "core/BarisDimuat.h"
#include "core/Global.h"
#include "masterdata/AaAkunKasInput.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "support/BukuContoh.h"
#include "support/Pekerja.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/payablepayments/ChBayarHutangInput.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"
#include "transactions/receipts/ModulPenerimaanKas.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <cstdio>
#include <memory>

namespace {

bool tungguBerkas(const QString& path, int batasMs)
{
    QElapsedTimer jam;
    jam.start();
    while (!QFile::exists(path)) {
        if (jam.elapsed() > batasMs)
            return false;
        QThread::msleep(5);
    }
    return true;
}

void ketik(QLineEdit* kotak, const QString& teks)
{
    kotak->selectAll();
    QTest::keyClicks(kotak, teks);
}

// The second program: opens the books its folder names, opens the row in
// its dialog, says it is ready ("<name>.siap"), waits for "<name>.mulai",
// types into one box and presses the dialog's save. Prints the message the
// save showed (nothing when stored); answers 0 when nothing was said.
// Arguments: folder, name, kind (penerimaan, bayar, akunkas), key, box, text.
int simpanDimuat(const QStringList& argumen)
{
    if (argumen.size() != 6)
        return 2;
    const QString& nama = argumen[1];
    const QString& jenis = argumen[2];
    const QString& kotak = argumen[4];
    const QString& teks = argumen[5];
    if (!BukaBukuPekerja(argumen[0]))
        return 3;
    NamaUser = nama;
    std::unique_ptr<DialogTransaksi> transaksi;
    std::unique_ptr<AaAkunKasInput> akun;
    if (jenis == QLatin1String("penerimaan"))
        transaksi = std::make_unique<CdPenerimaanKasInput>();
    else if (jenis == QLatin1String("bayar"))
        transaksi = std::make_unique<ChBayarHutangInput>();
    else
        akun = std::make_unique<AaAkunKasInput>(nullptr, true);
    if (transaksi ? !transaksi->AturEdit(argumen[3]) : !akun->IsiData(argumen[3]))
        return 4;
    const QDir folder(argumen[0]);
    QFile siap(folder.filePath(nama + ".siap"));
    if (!siap.open(QIODevice::WriteOnly))
        return 5;
    siap.close();
    if (!tungguBerkas(folder.filePath(nama + ".mulai"), 60000))
        return 6;

    if (transaksi) {
        if (kotak == QLatin1String("Keterangan")) {
            transaksi->txtKeterangan->moveCursor(QTextCursor::End);
            QTest::keyClicks(transaksi->txtKeterangan, teks);
        } else {
            ketik(transaksi->txtJumlah, teks);
        }
        QTest::mouseClick(transaksi->CmdSimpanEdit, Qt::LeftButton);
    } else {
        ketik(kotak == QLatin1String("Nama") ? akun->TxtNama : akun->TxtSaldo, teks);
        QTest::mouseClick(akun->CmdSimpanEdit, Qt::LeftButton);
    }
    const auto& tampil = platform::MessageScript::shown();
    std::printf("%s", tampil.isEmpty() ? "" : qPrintable(tampil.last().text));
    return tampil.isEmpty() ? 0 : 1;
}

const bool terdaftar = DaftarPekerja("simpan-dimuat", simpanDimuat);

class DuaProsesBerubahTest : public BukuMesinTest {
protected:
    void isiBuku() override
    {
        ASSERT_TRUE(terdaftar);
        NamaUser = "Kasir";
        isiDuaKas();
        isiTigaKontak();
        // Receipt PEN-1 of 250000 into K1.
        const HasilSimpan h = SimpanBaru(ModulPenerimaanKas(), barisC1K1("PEN-1", QDate(2026, 3, 5), "Sewa", "250000"));
        ASSERT_TRUE(h.berhasil) << h.pesan.toStdString();
        // Payment of 100 on debt X-1 (500) of C1, from K2.
        isiHutangX1("500");
        KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = '500' WHERE Kode = 'C1'");
        ChBayarHutangInput d;
        d.TxtTagihanFaktur->setText("X-1");
        d.AturTambah();
        d.TxtAkunKasKode->setText("K2");
        d.txtKeterangan->setPlainText("Cicilan");
        d.txtJumlah->setText("100");
        fakturBayar = d.txtFaktur->text();
        platform::MessageScript::clear();
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
        ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
    }

    // Starts one program on the row; answers once it has the row open.
    void buka(QProcess& p, const QString& nama, const QStringList& argumen)
    {
        p.start(QCoreApplication::applicationFilePath(),
                ArgumenPekerja("simpan-dimuat", QStringList{folder.path(), nama} + argumen));
        QElapsedTimer jam;
        jam.start();
        while (!QFile::exists(path(nama + ".siap"))) {
            ASSERT_LT(jam.elapsed(), 60000) << "the program did not get ready";
            ASSERT_NE(p.state(), QProcess::NotRunning) << p.readAllStandardError().toStdString();
            QThread::msleep(5);
        }
    }
    // Lets the program save; answers what it said.
    static QString simpan(QProcess& p, const QString& folderPath, const QString& nama, int* kode)
    {
        QFile mulai(QDir(folderPath).filePath(nama + ".mulai"));
        EXPECT_TRUE(mulai.open(QIODevice::WriteOnly));
        mulai.close();
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        *kode = p.exitCode();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QString fakturBayar;
};

TEST_P(DuaProsesBerubahTest, TheSecondComputersSaveOfARowOpenedOnBothIsRefusedAndTheFirstStays)
{
    struct Kasus {
        const char* nama;
        QStringList a;  // kind, key, box, text of the first to save
        QStringList b;  // the same of the second
        QString keadaan;  // what the row and what it moves hold
        QString setelahA;
    };
    const Kasus kasus[] = {
        {"receipt",
         {"penerimaan", "PEN-1", "Jumlah", "300000"},
         {"penerimaan", "PEN-1", "Keterangan", " (lunas)"},
         "SELECT Jumlah || '/' || Keterangan FROM PenerimaanKas UNION ALL "
         "SELECT KasMasuk || '/' || Keterangan FROM CashFlow WHERE Faktur = 'PEN-1' UNION ALL "
         "SELECT Saldo FROM AkunKas WHERE Kode = 'K1'",
         "300000/Sewa,300000/Sewa,301000"},
        {"payment",
         {"bayar", fakturBayar, "Jumlah", "200"},
         {"bayar", fakturBayar, "Keterangan", " (lunas)"},
         "SELECT Jumlah || '/' || Keterangan FROM BayarHutang UNION ALL "
         "SELECT Dibayar || '/' || Sisa || '/' || Status FROM Hutang UNION ALL "
         "SELECT SaldoHutang FROM AkunKontak WHERE Kode = 'C1' UNION ALL "
         "SELECT Saldo FROM AkunKas WHERE Kode = 'K2'",
         "200/Cicilan,200/300/Belum Lunas,300,-150"},
        {"cash account",
         {"akunkas", "K2", "Nama", "Bank Jatim"},
         {"akunkas", "K2", "Saldo", "9999"},
         "SELECT Kode || '/' || Nama || '/' || Saldo FROM AkunKas WHERE Kode = 'K2'",
         "K2/Bank Jatim/-150"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        const QString a = QStringLiteral("a-") + QString::number(&k - kasus);
        const QString b = QStringLiteral("b-") + QString::number(&k - kasus);
        QProcess pa, pb;
        buka(pa, a, k.a);
        buka(pb, b, k.b);
        int kodeA = -1, kodeB = -1;
        EXPECT_EQ(simpan(pa, folder.path(), a, &kodeA), "") << pa.readAllStandardError().toStdString();
        EXPECT_EQ(kodeA, 0);
        ASSERT_EQ(gabungKolom(k.keadaan), k.setelahA);
        EXPECT_EQ(simpan(pb, folder.path(), b, &kodeB), PesanBarisBerubah()) << pb.readAllStandardError().toStdString();
        EXPECT_EQ(kodeB, 1);
        EXPECT_EQ(gabungKolom(k.keadaan), k.setelahA);
    }
}

INSTANTIATE_TEST_SUITE_P(Mesin, DuaProsesBerubahTest, KeduaMesin(), NamaMesin);

}  // namespace
