// Two computers on one server book: what the other program writes (a
// receipt, a deletion, an import, a bulk deletion) refills the lists of this
// one that show those tables when they next come to the front, keeping their
// filter, search and selected row. A list nothing changed sends the server
// no statement when it comes to the front; a write the other program rolled
// back refills nothing; this program's own writes come back to it once.

#include "core/Global.h"
#include "core/HapusBaris.h"
#include "core/Koneksi.h"
#include "core/Perubahan.h"
#include "masterdata/AaAkunKas.h"
#include "masterdata/AaAkunKasImport.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/ui/CandyButton.h"
#include "screens/ImportData.h"
#include "shell/FfDbHapus.h"
#include "support/LayarUji.h"
#include "support/Pekerja.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/receipts/ModulPenerimaanKas.h"
#include "ui/UtamaDuaDaftar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <cstdio>

namespace {

QString hariIni() { return QDate::currentDate().toString("yyyy-MM-dd 00:00:00"); }

QVariantMap penerimaan(const QString& faktur)
{
    return {{"Faktur", faktur},          {"Tanggal", QDate::currentDate()}, {"Keterangan", "Iuran"},
            {"Jumlah", "250"},           {"AkunKontakKode", "KON-0001"},    {"AkunKontakNama", "Budi"},
            {"AkunKasKode", "KAS-0001"}, {"AkunKasNama", "Kas Besar"}};
}

// The other computer: opens the books its folder's database.ini names, as
// user Budi, does one thing, and last writes a contact's phone number, the
// sign the test waits for. Answers 0 when the thing went as meant.
int tulisBuku(const QStringList& argumen)
{
    if (argumen.size() != 2)
        return 2;
    if (!BukaBukuPekerja(argumen[0]))
        return 3;
    NamaUser = "Budi";
    const QString aksi = argumen[1];
    bool jadi = false;
    QString galat;
    if (aksi == "terima") {
        const HasilSimpan h = SimpanBaru(ModulPenerimaanKas(), penerimaan("PEN-D"));
        jadi = h.berhasil;
        galat = h.pesan;
    } else if (aksi == "hapus") {
        platform::MessageScript::answer(platform::MsgAnswer::Yes);
        jadi = HapusBaris("PenerimaanKas", "PEN-B", 3, "Faktur");
    } else if (aksi == "impor") {
        const HasilImport h = SimpanImport(KoneksiDB, TabelImportAkunKas(), ModeImport::Normal, "normal",
                                           {{"1", "KAS-0100", "Besar Cabang", "0"}});
        jadi = h.ditambah == 1 && h.galat.isEmpty();
        galat = h.galat + h.tanpaHak;
    } else if (aksi == "massal") {
        IsiVariabelGlobal();
        FfDbHapus d;
        platform::MessageScript::answer(platform::MsgAnswer::Yes);
        d.HAPUSDATAMASSAL("PenerimaanKas");
        jadi = KoneksiDB.scalar("SELECT count(*) FROM PenerimaanKas").toInt() == 0;
    } else if (aksi == "gagal") {
        // The receipt is written, then its commit fails: rolled back whole.
        db::Connection::setFailureHook([](const QString& sql) { return sql == "COMMIT"; });
        const HasilSimpan h = SimpanBaru(ModulPenerimaanKas(), penerimaan("PEN-D"));
        db::Connection::setFailureHook({});
        jadi = !h.berhasil &&
               KoneksiDB.scalar("SELECT count(*) FROM PenerimaanKas WHERE Faktur = 'PEN-D'").toInt() == 0;
    } else if (aksi == "penanda") {
        jadi = true;
    }
    if (!jadi)
        std::fprintf(stderr, "%s did not go as meant: %s\n", qPrintable(aksi), qPrintable(galat));
    KoneksiDB.exec("UPDATE AkunKontak SET Telpon = ? WHERE Kode = 'KON-0002'",
                   {QString::number(QDateTime::currentMSecsSinceEpoch())});
    return jadi ? 0 : 1;
}

const bool terdaftar = DaftarPekerja("tulis-buku", tulisBuku);

class IsiUlangServerTest : public ProgramTest, protected UtamaDuaDaftar {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        if (AlamatServerUji().isEmpty())
            GTEST_SKIP() << AlasanTanpaServer().toStdString();
        ASSERT_TRUE(terdaftar);
        mesin = db::Engine::Server;
        platform::setRegistryFileForTesting(path("registry.ini"));
        platform::setUserCountryForTesting(QStringLiteral("Indonesia"));
        platform::FileDialogScript::enable();
        IsiVariabelGlobal();
        buatDatabase();
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('KAS-0001', 'Kas Besar', '1500000'), "
                       "('KAS-0002', 'Bank', '200')");
        KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama) VALUES ('KON-0001', 'Budi'), ('KON-0002', 'Ani')");
        for (const auto& [faktur, op] : std::vector<std::pair<QString, QString>>{
                 {"PEN-A", "Ani"}, {"PEN-B", "Budi"}, {"PEN-C", "Budi"}})
            KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Tanggal, Jumlah, AkunKasKode, Operator) "
                           "VALUES (?, ?, '10', 'KAS-0001', ?)",
                           {faktur, hariIni(), op});
        ASSERT_NO_FATAL_FAILURE(bukaUtama());
        ASSERT_EQ(kolom(terima, 1), (QStringList{"PEN-A", "PEN-B", "PEN-C"}));
        ASSERT_EQ(kolom(kas, 1), (QStringList{"KAS-0001", "KAS-0002"}));
    }

    void TearDown() override
    {
        platform::FileDialogScript::disable();
        platform::setUserCountryForTesting(std::nullopt);
        platform::setRegistryFileForTesting(QString());
        ProgramTest::TearDown();
    }

    // Runs `aksi` on the other computer and waits until its last write is
    // heard here: every announcement before it has arrived by then. Without
    // `tunggu` this program's event loop does not run meanwhile.
    void diKomputerLain(const QString& aksi, bool tunggu = true)
    {
        QSignalSpy diumumkan(&PerubahanData::instance(), &PerubahanData::tabelBerubah);
        QProcess lain;
        lain.start(QCoreApplication::applicationFilePath(), ArgumenPekerja("tulis-buku", {folder.path(), aksi}));
        ASSERT_TRUE(lain.waitForFinished(60000)) << aksi.toStdString();
        ASSERT_EQ(lain.exitCode(), 0) << aksi.toStdString() << ": " << lain.readAllStandardError().toStdString();
        if (!tunggu)
            return;
        const auto tandaTiba = [&] {
            for (const QList<QVariant>& a : diumumkan) {
                if (a.at(0).toStringList().contains("AkunKontak"))
                    return true;
            }
            return false;
        };
        ASSERT_TRUE(QTest::qWaitFor(tandaTiba, 30000)) << "the other computer's writes were not heard";
    }

    static QString saldo(AaAkunKas* l, const QString& kode)
    {
        for (int r = 0; r < l->LV1->rowCount(); ++r) {
            if (l->LV1->text(r, 1) == kode)
                return l->LV1->text(r, 3);
        }
        return "(none)";
    }
};

TEST_F(IsiUlangServerTest, AnotherComputersReceiptRefillsTheListsWhenTheyComeToTheFrontKeepingFilterAndRow)
{
    keDepan(terima);
    pilih(terima->TxtOperator, "Budi");
    EXPECT_TRUE(tungguDaftarUtuh(terima));
    ASSERT_EQ(kolom(terima, 1), (QStringList{"PEN-B", "PEN-C"}));
    terima->LV1->setCurrentRow(1);
    keDepan(kas);

    diKomputerLain("terima");
    // Heard, not yet read: the lists show what they showed.
    EXPECT_TRUE(terima->perluIsiUlang());
    EXPECT_TRUE(kas->perluIsiUlang());
    EXPECT_EQ(kolom(terima, 1), (QStringList{"PEN-B", "PEN-C"}));
    EXPECT_EQ(saldo(kas, "KAS-0001"), "1500000");

    keDepan(terima);
    EXPECT_EQ(kolom(terima, 1), (QStringList{"PEN-B", "PEN-C", "PEN-D"}));
    EXPECT_EQ(terima->TxtOperator->currentText(), "Budi");
    EXPECT_EQ(terima->KodeTerpilih(), "PEN-C");
    EXPECT_FALSE(terima->perluIsiUlang());
    keDepan(kas);
    EXPECT_EQ(saldo(kas, "KAS-0001"), "1500250");
}

TEST_F(IsiUlangServerTest, AnotherComputersDeletionImportAndBulkDeletionRefillTheirLists)
{
    // The cash-account list shows a search; coming to the front resets its
    // box, and its refill searches the same again.
    keDepan(kas);
    kas->TxtCari->setFocus();
    QTest::keyClicks(kas->TxtCari, "besar");
    QTest::keyClick(kas->TxtCari, Qt::Key_Return);
    EXPECT_TRUE(tungguDaftarUtuh(kas));
    ASSERT_EQ(kolom(kas, 1), QStringList{"KAS-0001"});
    keDepan(terima);
    terima->LV1->setCurrentRow(2);

    diKomputerLain("hapus");
    EXPECT_FALSE(kas->perluIsiUlang());
    keDepan(kas);
    keDepan(terima);
    EXPECT_EQ(kolom(terima, 1), (QStringList{"PEN-A", "PEN-C"}));
    EXPECT_EQ(terima->KodeTerpilih(), "PEN-C");

    diKomputerLain("impor");
    EXPECT_FALSE(terima->perluIsiUlang());
    keDepan(kas);
    EXPECT_EQ(kolom(kas, 1), (QStringList{"KAS-0001", "KAS-0100"})) << "the same search, Bank left out";

    diKomputerLain("massal");
    keDepan(terima);
    EXPECT_EQ(kolom(terima, 1).join(""), "");
}

// What arrived while the program was busy (no event loop ran since) is
// taken when a list comes to the front.
TEST_F(IsiUlangServerTest, AListComingToTheFrontTakesWhatArrivedWhileTheProgramWasBusy)
{
    keDepan(kas);
    diKomputerLain("terima", false);
    // Busy with a statement of its own long enough for the announcement to
    // come in.
    KoneksiDB.scalar("SELECT pg_sleep(0.3)");
    ASSERT_FALSE(terima->perluIsiUlang());
    keDepan(terima);
    EXPECT_EQ(kolom(terima, 1), (QStringList{"PEN-A", "PEN-B", "PEN-C", "PEN-D"}));
}

TEST_F(IsiUlangServerTest, AListNothingChangedSendsNoStatementWhenItComesToTheFront)
{
    const db::Connection lain = koneksiLain();
    const qint64 pid = KoneksiDB.scalar("SELECT pg_backend_pid()").toLongLong();
    const auto mulaiTerakhir = [&] {
        return lain.scalar("SELECT CAST(query_start AS text) FROM pg_stat_activity WHERE pid = ?", {pid}).toString();
    };
    QStringList perintah;
    const auto hitung = [&] {
        perintah.clear();
        db::Connection::setFailureHook([&](const QString& sql) {
            perintah << sql;
            return false;
        });
    };

    // The other computer wrote a table no open list shows.
    diKomputerLain("penanda");
    const QString mulai = mulaiTerakhir();
    hitung();
    for (QWidget* layar : {static_cast<QWidget*>(terima), static_cast<QWidget*>(kas), static_cast<QWidget*>(terima)})
        keDepan(layar);
    // The main window comes back from another window too.
    auto* jendelaLain = new QWidget();
    jendelaLain->show();
    jendelaLain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(jendelaLain));
    delete jendelaLain;
    utama->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(utama));
    daftarUtuh();
    db::Connection::setFailureHook({});
    EXPECT_EQ(perintah, QStringList{});
    EXPECT_EQ(mulaiTerakhir(), mulai);

    // The same check sees the refill a change brings.
    diKomputerLain("terima");
    hitung();
    keDepan(kas);
    db::Connection::setFailureHook({});
    EXPECT_FALSE(perintah.isEmpty());
    EXPECT_NE(mulaiTerakhir(), mulai);
}

TEST_F(IsiUlangServerTest, AWriteTheOtherComputerRolledBackRefillsNothing)
{
    keDepan(kas);
    diKomputerLain("gagal");
    EXPECT_FALSE(terima->perluIsiUlang());
    EXPECT_FALSE(kas->perluIsiUlang());
    keDepan(terima);
    EXPECT_EQ(kolom(terima, 1), (QStringList{"PEN-A", "PEN-B", "PEN-C"}));
}

// The list's own deletion takes its row off at once; the server's echo of
// that deletion does not mark the list for a refill as well.
TEST_F(IsiUlangServerTest, ThisProgramsOwnWritesAreNotHeardAgainFromTheServer)
{
    keDepan(terima);
    terima->LV1->setCurrentRow(0);
    platform::MessageScript::answer(platform::MsgAnswer::Yes);
    QTest::mouseClick(terima->CmdHapus, Qt::LeftButton);
    ASSERT_EQ(kolom(terima, 1), (QStringList{"PEN-B", "PEN-C"}));
    ASSERT_FALSE(terima->perluIsiUlang());

    diKomputerLain("penanda");
    EXPECT_FALSE(terima->perluIsiUlang());
}

// While the connection was broken, announcements went unheard: the break
// seen and the connection opened again mark every open list, and it hears
// again.
TEST_F(IsiUlangServerTest, ABrokenConnectionOpenedAgainRefillsTheListsAndHearsAgain)
{
    keDepan(kas);
    const qint64 pid = KoneksiDB.scalar("SELECT pg_backend_pid()").toLongLong();
    koneksiLain().scalar("SELECT pg_terminate_backend(?)", {pid});
    ASSERT_TRUE(QTest::qWaitFor([] { return !KoneksiDB.stillValid(); }, 30000));
    // Seen broken, while nothing is heard, every open list is owed a refill.
    EXPECT_TRUE(QTest::qWaitFor([&] { return terima->perluIsiUlang() && kas->perluIsiUlang(); }, 30000));
    ASSERT_TRUE(Koneksi());
    EXPECT_NE(KoneksiDB.scalar("SELECT pg_backend_pid()").toLongLong(), pid);
    EXPECT_TRUE(terima->perluIsiUlang());
    EXPECT_TRUE(kas->perluIsiUlang());
    keDepan(terima);
    EXPECT_FALSE(terima->perluIsiUlang());

    diKomputerLain("terima");
    EXPECT_TRUE(terima->perluIsiUlang());
    keDepan(kas);
    keDepan(terima);
    EXPECT_EQ(kolom(terima, 1), (QStringList{"PEN-A", "PEN-B", "PEN-C", "PEN-D"}));
}

}  // namespace
