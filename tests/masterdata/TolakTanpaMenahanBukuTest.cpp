// A cash account or contact save refused inside its transaction (a code in
// use, a row changed or gone since the dialog loaded it) tells why only once
// the transaction is rolled back: while its box stays up, another program on
// the same books draws a number and saves a receipt. On the file as on the
// server, through the real dialogs.

#include "core/BarisDimuat.h"
#include "core/Global.h"
#include "core/Tolakan.h"
#include "masterdata/AaAkunKasImport.h"
#include "masterdata/AaAkunKasInput.h"
#include "masterdata/AbAkunKontakInput.h"
#include "platform/Db.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "screens/ImportData.h"
#include "support/BukuContoh.h"
#include "support/Pekerja.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/receipts/ModulPenerimaanKas.h"

#include <QCoreApplication>
#include <QDate>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using platform::MessageScript;

// The other program: opens the books of program folder argumen[0], draws a
// receipt number and saves a receipt of 250 from C1 into K1 with it. Prints
// the number; answers 0 when both were stored.
int simpanSelagiPesan(const QStringList& argumen)
{
    if (argumen.size() != 1 || !BukaBukuPekerja(argumen[0]))
        return 2;
    NamaUser = QStringLiteral("kasir-lain");
    QString galat;
    const QString faktur = AmbilFaktur(ModulPenerimaanKas(), +1, &galat);
    if (faktur.isEmpty()) {
        std::fprintf(stderr, "no number drawn: %s\n", qPrintable(galat));
        return 3;
    }
    const HasilSimpan h = SimpanBaru(ModulPenerimaanKas(), barisC1K1(faktur, QDate(2026, 3, 5), "Sewa", "250"));
    if (!h.berhasil) {
        std::fprintf(stderr, "%s not stored: %s\n", qPrintable(faktur), qPrintable(h.pesan));
        return 4;
    }
    std::printf("%s", qPrintable(faktur));
    return 0;
}

const bool terdaftar = DaftarPekerja("simpan-selagi-pesan", simpanSelagiPesan);

// One register: its table, its dialog, and two of its stored codes.
struct Register {
    const char* tabel;
    const char* kode1;
    const char* kode2;
    std::function<InputMaster*(bool edit)> buat;
    std::function<bool(InputMaster*, const QString&)> isi;
};

const Register kRegister[] = {
    {"AkunKas", "K1", "K2", [](bool edit) -> InputMaster* { return new AaAkunKasInput(nullptr, edit); },
     [](InputMaster* d, const QString& k) { return static_cast<AaAkunKasInput*>(d)->IsiData(k); }},
    {"AkunKontak", "C1", "C2", [](bool edit) -> InputMaster* { return new AbAkunKontakInput(nullptr, edit); },
     [](InputMaster* d, const QString& k) { return static_cast<AbAkunKontakInput*>(d)->IsiData(k); }},
};

// A refused save: the dialog in add mode, or in edit mode on kode2; what
// happens to the books after it loaded; the code and the name typed; the box
// expected; whether the code box takes the focus.
struct Kasus {
    const char* nama;
    bool edit;
    std::function<void(const Register&)> sementara;
    std::function<QString(const Register&)> kode;
    std::function<QString(const Register&)> pesan;
    bool fokusKode;
};

const Kasus kKasus[] = {
    {"a new row with a code in use",
     false,
     {},
     [](const Register& r) { return QString(r.kode1); },
     [](const Register& r) { return QStringLiteral("Kode %1 sudah dipakai, data tidak disimpan").arg(r.kode1); },
     true},
    {"an edit to a code in use",
     true,
     {},
     [](const Register& r) { return QString(r.kode1); },
     [](const Register& r) { return QStringLiteral("Kode %1 sudah dipakai, data tidak disimpan").arg(r.kode1); },
     true},
    {"an edit of a row changed since it was loaded", true,
     [](const Register& r) {
         KoneksiDB.exec(QStringLiteral("UPDATE %1 SET Nama = 'Diubah' WHERE Kode = ?").arg(r.tabel), {r.kode2});
     },
     [](const Register& r) { return QString(r.kode2); }, [](const Register&) { return PesanBarisBerubah(); }, false},
    {"an edit of a row gone since it was loaded", true,
     [](const Register& r) { KoneksiDB.exec(QStringLiteral("DELETE FROM %1 WHERE Kode = ?").arg(r.tabel), {r.kode2}); },
     [](const Register& r) { return QString(r.kode2); },
     [](const Register& r) { return QStringLiteral("Data %1 sudah tidak ada, perubahan tidak disimpan").arg(r.kode2); },
     false},
};

class TolakTanpaMenahanBukuTest : public BukuMesinTest {
protected:
    void isiBuku() override
    {
        ASSERT_TRUE(terdaftar);
        NamaUser = QStringLiteral("Kasir");
        isiDuaKas();
        isiTigaKontak();
    }
    static QString isiTabel(const char* tabel)
    {
        return gabungKolom(QStringLiteral("SELECT Kode || '/' || Nama FROM %1 ORDER BY Kode").arg(tabel), {},
                           QStringLiteral(";"));
    }
};

TEST_P(TolakTanpaMenahanBukuTest, AnotherProgramSavesWhileTheRefusalIsShown)
{
    for (const Register& r : kRegister) {
        for (const Kasus& k : kKasus) {
            SCOPED_TRACE(std::string(r.tabel) + ": " + k.nama);
            std::unique_ptr<InputMaster> d(r.buat(k.edit));
            if (k.edit) {
                ASSERT_TRUE(r.isi(d.get(), r.kode2));
            }
            d->show();
            if (k.sementara)
                k.sementara(r);
            const QString sebelum = isiTabel(r.tabel);
            const int penerimaan = KoneksiDB.scalar("SELECT count(*) FROM PenerimaanKas").toInt();

            d->TxtKode->selectAll();
            QTest::keyClicks(d->TxtKode, k.kode(r));
            d->TxtNama->selectAll();
            QTest::keyClicks(d->TxtNama, QStringLiteral("Nama Baru"));

            // While the box is up, as a person reads it, the other program
            // saves: it would wait on this program's writers' lock and give
            // up, were the book still held.
            MessageScript::clear();
            bool dipegang = true;
            int hasil = -1;
            QString faktur, galat;
            MessageScript::whileShown([&](const platform::ShownMessage&) {
                dipegang = db::writeTransactionHeld();
                QProcess lain;
                lain.start(QCoreApplication::applicationFilePath(),
                           ArgumenPekerja("simpan-selagi-pesan", {folder.path()}));
                if (lain.waitForFinished(120000) && lain.exitStatus() == QProcess::NormalExit)
                    hasil = lain.exitCode();
                faktur = QString::fromLatin1(lain.readAllStandardOutput());
                galat = QString::fromLocal8Bit(lain.readAllStandardError());
            });
            QTest::mouseClick(k.edit ? d->CmdSimpanEdit : d->CmdSimpan, Qt::LeftButton);
            MessageScript::whileShown({});

            ASSERT_EQ(MessageScript::shown().size(), 1);
            EXPECT_EQ(MessageScript::lastText(), k.pesan(r));
            EXPECT_FALSE(dipegang) << "the box was shown inside the transaction";
            EXPECT_EQ(hasil, 0) << galat.toStdString();
            EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM PenerimaanKas WHERE Faktur = ?", {faktur}).toInt(), 1)
                << faktur.toStdString();
            EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM PenerimaanKas").toInt(), penerimaan + 1);
            // The refused save stored nothing, and its dialog stays open.
            EXPECT_EQ(isiTabel(r.tabel), sebelum);
            EXPECT_TRUE(d->isVisible());
            if (k.fokusKode) {
                EXPECT_EQ(d->focusWidget(), d->TxtKode);
            }
            d->close();
        }
    }
}

// An import refused whole by a step inside its transaction (here the
// caller's report of progress, past the first rows written) is rolled back
// and told as an import that stored nothing, never as rows stored.
TEST_P(TolakTanpaMenahanBukuTest, AnImportRefusedWholeStoresNothingAndSaysSo)
{
    const QString sebelum = isiTabel("AkunKas");
    QVector<QStringList> baris;
    for (int i = 1; i <= 600; ++i)
        baris.push_back({QString::number(i), QStringLiteral("KI%1").arg(i), QStringLiteral("Kas %1").arg(i)});
    int laporan = 0;
    const HasilImport h = SimpanImport(KoneksiDB, TabelImportAkunKas(), ModeImport::Normal, QStringLiteral("NORMAL"),
                                       baris, {}, [&](int selesai) {
                                           EXPECT_GT(selesai, 0);
                                           if (++laporan == 1)
                                               throw Tolakan{QStringLiteral("Import dihentikan.")};
                                       });
    EXPECT_EQ(laporan, 1) << "no report of an import done";
    EXPECT_TRUE(h.gagal());
    EXPECT_FALSE(h.tidakPasti);
    EXPECT_EQ(h.disimpan(), 0);
    EXPECT_EQ(PesanImportGagal(h), "Import gagal, tidak ada data yang disimpan.    \n\nImport dihentikan.");
    EXPECT_FALSE(db::writeTransactionHeld());
    EXPECT_EQ(isiTabel("AkunKas"), sebelum);
}

INSTANTIATE_TEST_SUITE_P(Mesin, TolakTanpaMenahanBukuTest, KeduaMesin(), NamaMesin);

}  // namespace
