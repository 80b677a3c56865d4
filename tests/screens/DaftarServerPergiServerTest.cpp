// A server that is away does not trap the person: in the main window, with
// real boxes answered with Enter as a person answers them, a list whose rows
// cannot be read says so once for each thing the person does (a Refresh, an
// opening, a filter code typed and Enter), and the window coming back to the
// front after that box, or after any other, reads nothing again; "Tutup"
// closes the list. A list opened while the server is away hides the commands
// its rights could not be read for (the payables' "Bayar" too), and shows
// those the user holds with its first fill once the server is back (on a
// server of the test's own, stopped and started again). A list back from a
// box shows what another computer saved meanwhile, also when the server was
// restarted while the box was up.

#include "app/DaftarSemuaModul.h"
#include "core/Global.h"
#include "core/Koneksi.h"
#include "masterdata/AaAkunKas.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/ui/CandyButton.h"
#include "shell/FrmUtama.h"
#include "shell/Jendela.h"
#include "support/LayarUji.h"
#include "support/Pekerja.h"
#include "support/ServerPribadiTest.h"
#include "transactions/payables/CfHutang.h"
#include "transactions/receipts/CdPenerimaanKas.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Answers every box as a person does, once it is at the front: reads it and
// presses Enter. Keeps what each said.
class PenjawabKotak {
public:
    PenjawabKotak()
    {
        QObject::connect(&jam_, &QTimer::timeout, [this] {
            auto* kotak = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!kotak || !kotak->isVisible() || !kotak->isActiveWindow())
                return;
            // Answered once: Enter closes it, and a new box is a new widget.
            if (kotak == terakhir_)
                return;
            terakhir_ = kotak;
            dibaca_ << kotak->windowTitle().trimmed() + ": " + kotak->text();
            if (auto sebelum = std::exchange(sebelum_, {})) {
                // Read, and left up a while: a question is then answered
                // with its safe choice, or with the one asked for.
                sebelum();
                if (QAbstractButton* ya = kotak->button(std::exchange(jawaban_, QMessageBox::NoButton)))
                    QTest::mouseClick(ya, Qt::LeftButton);
                else
                    QTest::keyClick(kotak, Qt::Key_Escape);
                return;
            }
            QTest::keyClick(kotak, Qt::Key_Return);
        });
        jam_.start(10);
    }

    // What the boxes said since the last call, and forgets them.
    QStringList ambil() { return std::exchange(dibaca_, {}); }
    qsizetype jumlah() const { return dibaca_.size(); }
    // Runs `langkah` while the next box is up, then answers it with a click
    // on `jawaban`, or with Escape when it has no such button.
    void sebelumJawab(std::function<void()> langkah, QMessageBox::StandardButton jawaban = QMessageBox::NoButton)
    {
        sebelum_ = std::move(langkah);
        jawaban_ = jawaban;
    }

private:
    QTimer jam_;
    QPointer<QMessageBox> terakhir_;
    QStringList dibaca_;
    std::function<void()> sebelum_;
    QMessageBox::StandardButton jawaban_ = QMessageBox::NoButton;
};

// The other computer: opens the books its folder's database.ini names (the
// first argument) and writes there; 1 when the server refuses the write.
int diKomputerLain(const QStringList& argumen, qsizetype paling, const std::function<void()>& tulis)
{
    if (argumen.size() < 2 || argumen.size() > paling)
        return 2;
    if (!BukaBukuPekerja(argumen[0]))
        return 3;
    try {
        tulis();
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}

// Adds cash account `kode`.
int tambahAkunKas(const QStringList& argumen)
{
    return diKomputerLain(argumen, 2, [&] {
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES (?, 'Lain', '0')", {argumen[1]});
    });
}

const bool terdaftar = DaftarPekerja("daftar-pergi-tambah-akun-kas", tambahAkunKas);

// Saves receipt `faktur` of 40 and, when a second number is given, changes
// that receipt's description.
int tulisPenerimaan(const QStringList& argumen)
{
    return diKomputerLain(argumen, 3, [&] {
        KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Tanggal, Jumlah, AkunKasKode) VALUES (?, ?, '40', 'K1')",
                       {argumen[1], QDate::currentDate().toString("yyyy-MM-dd 00:00:00")});
        if (argumen.size() == 3)
            KoneksiDB.exec("UPDATE PenerimaanKas SET Keterangan = 'diubah' WHERE Faktur = ?", {argumen[2]});
    });
}

const bool terdaftarPenerimaan = DaftarPekerja("daftar-pergi-tulis-penerimaan", tulisPenerimaan);

const QString kTakTerbaca = QStringLiteral(": Database tidak dapat dibaca.\nkoneksi ke server database terputus");

struct Kasus {
    const char* nama;
    const char* user;
    bool hak;
    // Opens the list in the main window, or brings it to the front.
    std::function<LayarDaftar*()> buka;
    // Whether the list offers an import (the link goes with the rights).
    bool adaImport;
    // The keys the list shows.
    QStringList kunci;
    // The list's own commands that a right shows, held by a user with the
    // rights.
    QStringList tombolSendiri = {};
};

class DaftarServerPergiServerTest : public ServerPribadiTest {
protected:
    void siapkanBuku() override
    {
        platform::setRegistryFileForTesting(path("registry.ini"));
        platform::setUserCountryForTesting(QStringLiteral("Indonesia"));
        IsiVariabelGlobal();
        KoneksiDB.exec(
            "INSERT INTO MasterUser (Kode, Nama, Pengaturan, AkunKasA, AkunKasB, AkunKasC, "
            "PenerimaanKasA, PenerimaanKasB, PenerimaanKasC, HutangA, HutangB, HutangC, BayarHutangA) VALUES "
            "('budi', 'Budi', 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1), ('tamu', 'Tamu', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K1', 'Kas', '0')");
        KoneksiDB.exec(
            "INSERT INTO PenerimaanKas (Faktur, Tanggal, Jumlah, AkunKasKode) VALUES "
            "('PEN-A', ?, '10', 'K1')",
            {QDate::currentDate().toString("yyyy-MM-dd 00:00:00")});
        KoneksiDB.exec(
            "INSERT INTO Hutang (Faktur, Tanggal, Jumlah, Dibayar, Sisa, Status, AkunKasKode, Operator) VALUES "
            "('HUT-A', ?, '100', '0', '100', 'Belum', 'K1', 'Budi'), "
            "('HUT-B', ?, '50', '0', '50', 'Belum', 'K1', 'Ani')",
            {QDate::currentDate().toString("yyyy-MM-dd 00:00:00"),
             QDate::currentDate().toString("yyyy-MM-dd 00:00:00")});
        DaftarSemuaModul();
        utama = FrmUtama::Tampilkan();
        utama->showNormal();
        utama->resize(1280, 720);
        ASSERT_TRUE(QTest::qWaitForWindowActive(utama));
        // Boxes are real from here on.
        platform::MessageScript::disable();
    }

    void TearDown() override
    {
        KodeUser.clear();
        platform::setUserCountryForTesting(std::nullopt);
        platform::setRegistryFileForTesting(QString());
        ProgramTest::TearDown();
        server.reset();
    }

    // The main window back at the front after a box closed, as the window
    // system gives it back (the offscreen platform leaves that to the test),
    // and what that brings run: back at the front, or a box shown again.
    ::testing::AssertionResult kembaliKeDepan(const PenjawabKotak& kotak)
    {
        const qsizetype sebelum = kotak.jumlah();
        if (!utama->isActiveWindow())
            utama->activateWindow();
        if (!QTest::qWaitFor([&] { return utama->isActiveWindow() || kotak.jumlah() > sebelum; }, 30000))
            return ::testing::AssertionFailure() << "the main window did not come back to the front";
        QCoreApplication::processEvents();
        return ::testing::AssertionSuccess();
    }

    // What the person did while the server is away read nothing: the list
    // whole again, one box that says so, and the window back at the front
    // after it brings no second.
    ::testing::AssertionResult ditolakSekali(PenjawabKotak& kotak, const LayarDaftar* l)
    {
        if (!tungguDaftarUtuh(l))
            return ::testing::AssertionFailure() << "the list did not come to rest";
        const QStringList dibaca = kotak.ambil();
        if (dibaca.size() != 1 || !dibaca[0].contains(kTakTerbaca))
            return ::testing::AssertionFailure() << "the boxes shown: " << dibaca.join("\n").toStdString();
        if (::testing::AssertionResult depan = kembaliKeDepan(kotak); !depan)
            return depan;
        if (const QStringList lagi = kotak.ambil(); !lagi.isEmpty())
            return ::testing::AssertionFailure()
                   << "the box came back with nothing new done: " << lagi.join("\n").toStdString();
        return ::testing::AssertionSuccess();
    }

    static QStringList tombol(const LayarDaftar* l)
    {
        QStringList ada;
        for (const QWidget* b :
             std::initializer_list<const QWidget*>{l->CmdTambah, l->CmdRubah, l->CmdHapus, l->CmdImport}) {
            if (b->isVisible())
                ada << b->objectName();
        }
        // The screen's own commands beside them.
        if (const auto* b = l->findChild<QWidget*>("CmdBayar"); b && b->isVisible())
            ada << b->objectName();
        return ada;
    }

    static QStringList tombolHak(const Kasus& k)
    {
        if (!k.hak)
            return {};
        QStringList ada{"CmdTambah", "CmdRubah", "CmdHapus"};
        if (k.adaImport)
            ada << "CmdImport";
        return ada + k.tombolSendiri;
    }

    void diKomputerLain(const QString& kode)
    {
        ASSERT_TRUE(terdaftar);
        QProcess lain;
        lain.start(QCoreApplication::applicationFilePath(),
                   ArgumenPekerja("daftar-pergi-tambah-akun-kas", {folder.path(), kode}));
        ASSERT_TRUE(lain.waitForFinished(60000)) << kode.toStdString();
        ASSERT_EQ(lain.exitCode(), 0) << lain.readAllStandardError().toStdString();
    }

    void diKomputerLainTerima(const QStringList& argumen)
    {
        ASSERT_TRUE(terdaftarPenerimaan);
        QProcess lain;
        lain.start(QCoreApplication::applicationFilePath(),
                   ArgumenPekerja("daftar-pergi-tulis-penerimaan", QStringList{folder.path()} + argumen));
        ASSERT_TRUE(lain.waitForFinished(60000)) << argumen.join(" ").toStdString();
        ASSERT_EQ(lain.exitCode(), 0) << lain.readAllStandardError().toStdString();
    }

    FrmUtama* utama = nullptr;
};

LayarDaftar* bukaPenerimaan() { return jendela::bukaLayar<CdPenerimaanKas>(); }
LayarDaftar* bukaKas() { return jendela::bukaLayar<AaAkunKas>(); }
LayarDaftar* bukaHutang() { return jendela::bukaLayar<CfHutang>(); }

const Kasus kKasus[] = {
    {"receipts, a user with the rights", "budi", true, bukaPenerimaan, false, {"PEN-A"}},
    {"receipts, a user without", "tamu", false, bukaPenerimaan, false, {"PEN-A"}},
    {"cash accounts, a user with the rights", "budi", true, bukaKas, true, {"K1"}},
    {"cash accounts, a user without", "tamu", false, bukaKas, true, {"K1"}},
    {"payables, a user with the rights", "budi", true, bukaHutang, false, {"HUT-A", "HUT-B"}, {"CmdBayar"}},
    {"payables, a user without", "tamu", false, bukaHutang, false, {"HUT-A", "HUT-B"}},
};

TEST_F(DaftarServerPergiServerTest, AFailedReadIsToldOnceForEachThingThePersonDoesAndTheCommandsComeBackWithTheRows)
{
    for (const Kasus& k : kKasus) {
        SCOPED_TRACE(k.nama);
        KodeUser = k.user;
        PenjawabKotak kotak;

        // At the front with the server there.
        QPointer<LayarDaftar> l = k.buka();
        ASSERT_TRUE(l);
        ASSERT_TRUE(tungguDaftarUtuh(l));
        ASSERT_TRUE(kembaliKeDepan(kotak));
        EXPECT_EQ(kolom(l->LV1, 1), k.kunci);
        EXPECT_EQ(tombol(l), tombolHak(k));
        EXPECT_EQ(kotak.ambil(), QStringList());

        // Away: a Refresh says so once; the window coming back after the
        // box reads nothing again.
        ASSERT_TRUE(server->berhenti()) << server->galat().toStdString();
        QTest::mouseClick(l->CmdRefresh, Qt::LeftButton);
        ASSERT_TRUE(ditolakSekali(kotak, l));
        EXPECT_EQ(kolom(l->LV1, 1), k.kunci);

        // Another command's box (the export reads the table): its own
        // failure once, and nothing read as the window comes back.
        QTest::mouseClick(l->CmdEksport, Qt::LeftButton);
        ASSERT_TRUE(ditolakSekali(kotak, l));

        // "Tutup" is reached and closes the list.
        QTest::mouseClick(l->CmdKeluar, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !l || !l->isVisible(); }, 30000));
        EXPECT_EQ(kotak.ambil(), QStringList());

        // Opened while the server is away: said once, no commands its
        // rights could not be read for.
        l = k.buka();
        ASSERT_TRUE(l);
        ASSERT_TRUE(tungguDaftarUtuh(l));
        ASSERT_TRUE(kembaliKeDepan(kotak));
        const QStringList dibaca = kotak.ambil();
        ASSERT_EQ(dibaca.size(), 1) << dibaca.join("\n").toStdString();
        EXPECT_TRUE(dibaca[0].contains(kTakTerbaca)) << dibaca[0].toStdString();
        EXPECT_EQ(tombol(l), QStringList());

        // Back: a Refresh shows the rows and the commands the user holds.
        ASSERT_TRUE(server->mulaiLagi()) << server->galat().toStdString();
        QTest::mouseClick(l->CmdRefresh, Qt::LeftButton);
        ASSERT_TRUE(tungguDaftarUtuh(l));
        EXPECT_EQ(kolom(l->LV1, 1), k.kunci);
        EXPECT_EQ(tombol(l), tombolHak(k));
        EXPECT_EQ(kotak.ambil(), QStringList());
        jendela::tutupLayar(l);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !l || !l->isVisible(); }, 30000));
    }
}

// A write another computer saved while a box was up is a reason to read: the
// list shows it once the box is answered.
TEST_F(DaftarServerPergiServerTest, AWriteHeardWhileABoxWasUpIsShownWhenTheBoxIsAnswered)
{
    KodeUser = "budi";
    PenjawabKotak kotak;
    QPointer<AaAkunKas> l = jendela::bukaLayar<AaAkunKas>();
    ASSERT_TRUE(tungguDaftarUtuh(l));
    ASSERT_TRUE(kembaliKeDepan(kotak));
    // The deletion's question stays up until the other computer's row was
    // heard; then it is answered "No".
    kotak.sebelumJawab([&] {
        diKomputerLain("K2");
        EXPECT_TRUE(QTest::qWaitFor([&] { return l->perluIsiUlang(); }, 30000)) << "not heard";
    });
    l->LV1->setCurrentRow(0);
    QTest::mouseClick(l->CmdHapus, Qt::LeftButton);
    const QStringList dibaca = kotak.ambil();
    ASSERT_EQ(dibaca.size(), 1);
    EXPECT_TRUE(dibaca[0].contains("K1")) << dibaca[0].toStdString();
    ASSERT_TRUE(kembaliKeDepan(kotak));
    ASSERT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(kolom(l->LV1, 1), (QStringList{"K1", "K2"}));
    EXPECT_FALSE(l->perluIsiUlang());
    EXPECT_EQ(kotak.ambil(), QStringList());
}

}  // namespace

namespace {

// A filter code typed and Enter while the server is away is one more thing
// the person does: said once, the list and the filter box left as they
// were; with the server back the same typing filters the list.
TEST_F(DaftarServerPergiServerTest, AFilterCodeTypedWhileTheServerIsAwayIsToldOnceAndLeavesListAndBoxAlike)
{
    KodeUser = "budi";
    PenjawabKotak kotak;
    QPointer<CfHutang> l = jendela::bukaLayar<CfHutang>();
    ASSERT_TRUE(l);
    ASSERT_TRUE(tungguDaftarUtuh(l));
    ASSERT_TRUE(kembaliKeDepan(kotak));
    ASSERT_EQ(kolom(l->LV1, 1), (QStringList{"HUT-A", "HUT-B"}));
    const QString total = l->TotalJumlah->text();
    EXPECT_EQ(total, "150");

    const auto ketik = [&](const QString& teks) {
        // Clicked, then typed where the keys go: the window's focus widget,
        // as a person's keys do.
        QTest::mouseClick(l->txtOperator->lineEdit(), Qt::LeftButton);
        QWidget* fokus = QApplication::focusWidget();
        ASSERT_TRUE(fokus == l->txtOperator || fokus == l->txtOperator->lineEdit());
        QTest::keyClick(fokus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(fokus, teks);
        QTest::keyClick(fokus, Qt::Key_Return);
    };

    ASSERT_TRUE(server->berhenti()) << server->galat().toStdString();
    ketik("Budi");
    ASSERT_TRUE(ditolakSekali(kotak, l));
    EXPECT_EQ(kolom(l->LV1, 1), (QStringList{"HUT-A", "HUT-B"}));
    EXPECT_EQ(l->TotalJumlah->text(), total);
    EXPECT_EQ(l->txtOperator->currentText(), "SEMUA") << "the box names a filter the list does not show";

    // A code the combo does not list (its items could not be read) filters
    // all the same once the server is back.
    ASSERT_TRUE(server->mulaiLagi()) << server->galat().toStdString();
    ketik("Ani");
    ASSERT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(kotak.ambil(), QStringList());
    EXPECT_EQ(kolom(l->LV1, 1), QStringList{"HUT-B"});
    EXPECT_EQ(l->TotalJumlah->text(), "50");
    EXPECT_EQ(l->txtOperator->currentText(), "Ani");
    jendela::tutupLayar(l);
}

enum class Hapus { Ya, YaBarisBerubah };

struct KasusKotak {
    const char* nama;
    // Whether the server restarts while the deletion's question is up.
    bool mulaiUlang;
    Hapus jawab;
    // The boxes shown after the question, and what the list then shows.
    int kotakSesudah;
    QStringList kunci;
    QString total;
};

// A box up in front of a list while another computer saves a row (the
// server restarted meanwhile, or not): the list back at the front shows the
// row and its totals with it, and no more than the person's own deletion.
TEST_F(DaftarServerPergiServerTest, AListBackFromABoxShowsWhatAnotherComputerSavedWhileItWasUp)
{
    const KasusKotak kasus[] = {
        {"heard while up, deleted", false, Hapus::Ya, 0, {"PEN-C"}, "40"},
        {"restarted while up, deleted", true, Hapus::Ya, 0, {"PEN-C"}, "40"},
        {"restarted while up, the row changed meanwhile", true, Hapus::YaBarisBerubah, 1, {"PEN-A", "PEN-C"}, "50"},
    };
    KodeUser = "budi";
    for (const KasusKotak& k : kasus) {
        SCOPED_TRACE(k.nama);
        KoneksiDB.exec("DELETE FROM PenerimaanKas");
        KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Tanggal, Jumlah, AkunKasKode) VALUES ('PEN-A', ?, '10', 'K1')",
                       {QDate::currentDate().toString("yyyy-MM-dd 00:00:00")});
        PenjawabKotak kotak;
        QPointer<CdPenerimaanKas> l = jendela::bukaLayar<CdPenerimaanKas>();
        ASSERT_TRUE(l);
        ASSERT_TRUE(tungguDaftarUtuh(l));
        ASSERT_TRUE(kembaliKeDepan(kotak));
        ASSERT_EQ(kolom(l->LV1, 1), QStringList{"PEN-A"});
        ASSERT_EQ(l->NilaiTotal.at(0)->text(), "10");

        kotak.sebelumJawab(
            [&] {
                if (k.mulaiUlang) {
                    ASSERT_TRUE(server->mulaiUlang()) << server->galat().toStdString();
                }
                QStringList tulis{"PEN-C"};
                if (k.jawab == Hapus::YaBarisBerubah)
                    tulis << "PEN-A";
                diKomputerLainTerima(tulis);
                // Heard on a connection that stands; a restarted one hears
                // nothing until it is opened again.
                if (!k.mulaiUlang) {
                    EXPECT_TRUE(QTest::qWaitFor([&] { return l->perluIsiUlang(); }, 30000)) << "not heard";
                }
            },
            QMessageBox::Yes);
        l->LV1->setCurrentRow(0);
        QTest::mouseClick(l->CmdHapus, Qt::LeftButton);
        // The question, and what followed it, answered; the list back.
        ASSERT_TRUE(QTest::qWaitFor([&] { return kotak.jumlah() >= 1 + k.kotakSesudah; }, 30000));
        ASSERT_TRUE(kembaliKeDepan(kotak));
        ASSERT_TRUE(tungguDaftarUtuh(l));
        const QStringList dibaca = kotak.ambil();
        ASSERT_EQ(dibaca.size(), 1 + k.kotakSesudah) << dibaca.join("\n").toStdString();
        EXPECT_TRUE(dibaca[0].startsWith("Hapus: Apakah anda yakin")) << dibaca[0].toStdString();
        EXPECT_EQ(kolom(l->LV1, 1), k.kunci);
        const QStringList nomor = QStringList{"1", "2"}.mid(0, k.kunci.size());
        EXPECT_EQ(kolom(l->LV1, 0), nomor);
        EXPECT_EQ(l->NilaiTotal.at(0)->text(), k.total);
        EXPECT_FALSE(l->perluIsiUlang());
        jendela::tutupLayar(l);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !l || !l->isVisible(); }, 30000));
    }
}

}  // namespace
