// The cash-account list screen and its dialog, driven through their widgets;
// they also carry the list-screen basics every list screen shares.
#include "MasterDataFixture.h"

#include "core/Ini.h"
#include "masterdata/AaAkunKas.h"
#include "masterdata/AaAkunKasInput.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/ui/CandyButton.h"
#include "shell/Jendela.h"

#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

using platform::MessageScript;
using platform::MsgAnswer;

class AaAkunKasTest : public MasterDataFixture {
protected:
    void isiContoh()
    {
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES "
                       "('K3', 'Bank Jatim', '750000'), ('K1', 'Kas Besar', '1500000'), "
                       "('K2', NULL, '0'), ('', 'Tanpa kode', '5')");
    }

    // Opens the add dialog by "Tambah".
    AaAkunKasInput* tambah(AaAkunKas* layar)
    {
        layar->CmdTambah->click();
        return jendelaTerbuka<AaAkunKasInput>();
    }

    // Opens the edit dialog on the list row by "Ubah".
    AaAkunKasInput* ubah(AaAkunKas* layar, int baris)
    {
        layar->LV1->setCurrentRow(baris);
        layar->CmdRubah->click();
        return jendelaTerbuka<AaAkunKasInput>();
    }

    static void isiKotak(AaAkunKasInput* d, const QString& kode, const QString& nama, const QString& saldo)
    {
        d->TxtKode->setText(kode);
        d->TxtNama->setText(nama);
        d->TxtSaldo->setText(saldo);
    }
};

TEST_F(AaAkunKasTest, FillNumbersRowsInKeyOrderAndStripesThem)
{
    isiContoh();
    AaAkunKas* layar = bukaLayar<AaAkunKas>();
    EXPECT_EQ(layar->TxtJudul->text(), "AKUN KAS");
    EXPECT_EQ(layar->LV1->columnCount(), 4);
    EXPECT_EQ(layar->LV1->headerText(3), "Saldo");
    // The row with an empty code is not listed by a fill.
    ASSERT_EQ(layar->LV1->rowCount(), 3);
    EXPECT_EQ(kolom(layar->LV1, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(kolom(layar->LV1, 1), QStringList({"K1", "K2", "K3"}));
    EXPECT_EQ(layar->LV1->rowCells(1), QStringList({"2", "K2", "", "0"}));
    EXPECT_TRUE(layar->LV1->hasStripes());
    EXPECT_EQ(layar->LV1->stripeColor1(), QColor(185, 191, 200));
    EXPECT_EQ(layar->LV1->stripeColor2(), QColor(Qt::white));
    EXPECT_TRUE(layar->TxtInformasi->isHidden());

    // Codes sort without regard to case, as they compare.
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama) VALUES ('k15', 'x'), ('a0', 'y')");
    layar->CmdRefresh->click();
    EXPECT_TRUE(tungguDaftarUtuh(layar));
    EXPECT_EQ(kolom(layar->LV1, 1), QStringList({"a0", "K1", "k15", "K2", "K3"}));
    EXPECT_EQ(kolom(layar->LV1, 0), QStringList({"1", "2", "3", "4", "5"}));
}

TEST_F(AaAkunKasTest, EmptyRegisterShowsTenStripedBlankRowsThatOpenNothing)
{
    AaAkunKas* layar = bukaLayar<AaAkunKas>();
    ASSERT_EQ(layar->LV1->rowCount(), 10);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(layar->LV1->rowCells(r).join(""), "") << r;
    EXPECT_TRUE(QTest::qWaitFor([&] { return layar->LV1->hasStripes(); }, 30000));

    layar->LV1->setCurrentRow(3);
    layar->CmdRubah->click();
    Q_EMIT layar->LV1->rowDoubleClicked(3);
    EXPECT_EQ(jendelaTerbuka<AaAkunKasInput>(), nullptr);
    layar->CmdHapus->click();
    EXPECT_TRUE(MessageScript::shown().isEmpty());
    EXPECT_EQ(layar->LV1->rowCount(), 10);

    // A failed fill (the table gone) says so and keeps the rows shown: the
    // register does not look empty because it could not be read.
    KoneksiDB.exec("INSERT INTO AkunKas (Kode) VALUES ('X')");
    layar->CmdRefresh->click();
    EXPECT_TRUE(tungguDaftarUtuh(layar));
    EXPECT_EQ(layar->LV1->rowCount(), 1);
    KoneksiDB.exec("DROP TABLE AkunKas");
    MessageScript::clear();
    layar->CmdRefresh->click();
    EXPECT_TRUE(tungguDaftarUtuh(layar));
    EXPECT_EQ(kolom(layar->LV1, 1), QStringList({"X"}));
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_TRUE(MessageScript::lastText().startsWith("Database tidak dapat dibaca.\n"))
        << MessageScript::lastText().toStdString();
}

TEST_F(AaAkunKasTest, SearchMatchesTheJoinedColumnsWithValuesBound)
{
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES (?, ?, ?), (?, ?, ?), (?, ?, ?), (?, ?, ?)",
                   {"K1", "Kas O'Brien", "100", "K2", "Bank 50% diskon", "200", "K3", "Dompet", "300", "", "Tanpa kode",
                    "9"});
    AaAkunKas* layar = bukaLayar<AaAkunKas>();

    struct Kasus {
        QString teks;
        QStringList kode;
    };
    const Kasus kasus[] = {
        {"O'Brien", {"K1"}},
        {"50%", {"K2"}},
        {"%", {"", "K1", "K2", "K3"}},   // a typed % still matches anything
        {"", {"", "K1", "K2", "K3"}},    // an empty text lists every account
        {"pet3", {"K3"}},                // the end of the name and the start of the balance
        {"bank", {"K2"}},                // capitals do not matter
        {"' OR '1'='1", {}},             // a quote is a character, nothing more
        {"tidak ada", {}},
    };
    for (const Kasus& k : kasus) {
        layar->TxtCari->setText(k.teks);
        QTest::keyClick(layar->TxtCari, Qt::Key_Return);
        EXPECT_TRUE(tungguDaftarUtuh(layar));
        EXPECT_EQ(kolom(layar->LV1, 1), k.kode) << k.teks.toStdString();
        if (!k.kode.isEmpty()) {
            EXPECT_EQ(layar->LV1->text(0, 0), "1");
        }
    }
    // A search without hits leaves the list empty (no blank rows), and the
    // stripes of the last fill stay.
    EXPECT_EQ(layar->LV1->rowCount(), 0);
    EXPECT_TRUE(layar->LV1->hasStripes());
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM AkunKas").toInt(), 4);
}

TEST_F(AaAkunKasTest, SearchBoxEmptiesOnlyItsPromptAndActivationResetsIt)
{
    isiContoh();
    AaAkunKas* layar = bukaLayar<AaAkunKas>();
    QFocusEvent fokus(QEvent::FocusIn, Qt::TabFocusReason);
    for (const auto& [awal, sesudah] : {std::pair<QString, QString>{"Cari...", ""}, {"cari...", "cari..."},
                                        {"Cari... ", "Cari... "}, {"Kas", "Kas"}}) {
        layar->TxtCari->setText(awal);
        QApplication::sendEvent(layar->TxtCari, &fokus);
        EXPECT_EQ(layar->TxtCari->text(), sesudah) << awal.toStdString();
    }

    layar->TxtCari->setText("Bank");
    QTest::keyClick(layar->TxtCari, Qt::Key_Enter);
    // A search's first rows may still be coming (on a busy server).
    ASSERT_TRUE(tungguDaftarUtuh(layar));
    ASSERT_EQ(layar->LV1->rowCount(), 1);
    // Coming back to the screen resets the box but keeps the search result.
    QEvent aktif(QEvent::WindowActivate);
    QApplication::sendEvent(layar, &aktif);
    EXPECT_EQ(layar->TxtCari->text(), "Cari...");
    EXPECT_EQ(layar->LV1->rowCount(), 1);
    layar->CmdRefresh->click();
    EXPECT_TRUE(tungguDaftarUtuh(layar));
    EXPECT_EQ(layar->LV1->rowCount(), 3);
}

TEST_F(AaAkunKasTest, RightsShowOnlyTheCommandsTheUserHolds)
{
    isiContoh();
    struct Kasus {
        const char* sql;  // users in the table, empty for none
        QString kodeUser;
        bool tambah, ubah, hapus;
    };
    const Kasus kasus[] = {
        {"", "", true, true, true},  // empty user table: the first user must be creatable
        {"INSERT INTO MasterUser (Kode, Nama, AkunKasA, AkunKasB, AkunKasC) VALUES ('ani', 'Ani', 1, 1, 1)", "ani",
         true, true, true},
        {"INSERT INTO MasterUser (Kode, Nama, AkunKasA, AkunKasB, AkunKasC) VALUES ('ani', 'Ani', 1, 0, NULL)", "ani",
         true, false, false},
        {"INSERT INTO MasterUser (Kode, Nama, AkunKasA, AkunKasB, AkunKasC) VALUES ('ani', 'Ani', 0, 1, 1)", "ani",
         false, true, true},
        // Rights are read by the Kode the login matched; no row grants nothing.
        {"INSERT INTO MasterUser (Kode, Nama, AkunKasA, AkunKasB, AkunKasC) VALUES ('ani', 'Ani', 1, 1, 1)", "budi",
         false, false, false},
        {"INSERT INTO MasterUser (Kode, Nama, AkunKontakA, AkunKontakB, AkunKontakC) VALUES ('ani', 'Ani', 1, 1, 1)",
         "ani", false, false, false},
    };
    for (const Kasus& k : kasus) {
        KoneksiDB.exec("DELETE FROM MasterUser");
        if (*k.sql)
            KoneksiDB.exec(QString::fromLatin1(k.sql));
        KodeUser = k.kodeUser;
        NamaUser = k.kodeUser;
        auto* layar = bukaLayar<AaAkunKas>();
        EXPECT_EQ(!layar->CmdTambah->isHidden(), k.tambah) << k.sql << " " << k.kodeUser.toStdString();
        EXPECT_EQ(!layar->CmdRubah->isHidden(), k.ubah) << k.sql << " " << k.kodeUser.toStdString();
        EXPECT_EQ(!layar->CmdHapus->isHidden(), k.hapus) << k.sql << " " << k.kodeUser.toStdString();
        if (!k.ubah) {
            // Without "Ubah" a double click opens nothing.
            layar->LV1->setCurrentRow(0);
            Q_EMIT layar->LV1->rowDoubleClicked(0);
            EXPECT_EQ(jendelaTerbuka<AaAkunKasInput>(), nullptr);
        }
        delete layar;
    }
}

TEST_F(AaAkunKasTest, AddStoresTheBoxesReportsAndRefills)
{
    isiContoh();
    AaAkunKas* layar = bukaLayar<AaAkunKas>();
    AaAkunKasInput* d = tambah(layar);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Akunkas");
    EXPECT_FALSE(d->CmdSimpan->isHidden());
    EXPECT_TRUE(d->CmdSimpanEdit->isHidden());
    EXPECT_TRUE(d->TxtKode->text().isEmpty());
    EXPECT_FALSE(jendela::utamaEnabled());

    // The name as typed; the code trimmed and the balance as a plain number.
    isiKotak(d, " K0 ", "  ", " 1500 ");
    QPointer<AaAkunKasInput> masih(d);
    d->CmdSimpan->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(masih && masih->isVisible());
    EXPECT_TRUE(jendela::utamaEnabled());
    const db::RecordSet rs = KoneksiDB.query("SELECT Nama, Saldo FROM AkunKas WHERE Kode = 'K0'");
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text(0), "  ");
    EXPECT_EQ(rs.text(1), "1500");
    EXPECT_FALSE(layar->TxtInformasi->isHidden());
    EXPECT_EQ(layar->TxtInformasi->text(), "Sukses tambah data");
    EXPECT_EQ(kolom(layar->LV1, 1), QStringList({"K0", "K1", "K2", "K3"}));

    // The label goes 2 seconds later, and at once when a dialog becomes active.
    EXPECT_TRUE(layar->TimerInformasi->isActive());
    EXPECT_EQ(layar->TimerInformasi->interval(), 2000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return layar->TxtInformasi->isHidden(); }, 30000));
    layar->TampilkanInformasi("Sukses tambah data");
    d = tambah(layar);
    ASSERT_NE(d, nullptr);
    QEvent aktif(QEvent::WindowActivate);
    QApplication::sendEvent(d, &aktif);
    EXPECT_TRUE(layar->TxtInformasi->isHidden());
    EXPECT_FALSE(layar->TimerInformasi->isActive());
    d->CmdKeluar->click();
    EXPECT_TRUE(jendela::utamaEnabled());
}

// A person at the keyboard: types the boxes, Tabs to "Simpan" and presses
// Enter; on the list, Enter on "Tambah" opens the dialog.
TEST_F(AaAkunKasTest, KeyboardOnlyAddWithEnterOnTheButtons)
{
    AaAkunKas* layar = bukaLayar<AaAkunKas>();
    layar->CmdTambah->setFocus();
    QTest::keyClick(layar->CmdTambah, Qt::Key_Return);
    AaAkunKasInput* d = jendelaTerbuka<AaAkunKasInput>();
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(d->TxtKode, QStringLiteral("K9"));
    QTest::keyClicks(d->TxtNama, QStringLiteral("Kas Kecil"));
    QTest::keyClicks(d->TxtSaldo, QStringLiteral("250000"));
    QTest::keyClick(d->TxtSaldo, Qt::Key_Return);
    EXPECT_EQ(KoneksiDB.query("SELECT Kode FROM AkunKas").count(), 0) << "Enter in a box saves nothing";
    d->CmdSimpan->setFocus();
    QTest::keyClick(d->CmdSimpan, Qt::Key_Return);
    QCoreApplication::processEvents();
    const db::RecordSet rs = KoneksiDB.query("SELECT Nama, Saldo FROM AkunKas WHERE Kode = 'K9'");
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text(0), "Kas Kecil");
    EXPECT_EQ(rs.text(1), "250000");
}

TEST_F(AaAkunKasTest, RefusedAddKeepsTheDialogOpenWithItsMessage)
{
    isiContoh();
    AaAkunKas* layar = bukaLayar<AaAkunKas>();
    AaAkunKasInput* d = tambah(layar);
    ASSERT_NE(d, nullptr);

    struct Kasus {
        QString kode, nama, pesan;
    };
    const Kasus kasus[] = {
        {"", "Nama", "Isikan Kode"},
        {"K9", "", "Isikan Nama"},
        {"", "", "Isikan Kode"},
        {"K1", "Lain", "Kode K1 sudah dipakai, data tidak disimpan"},
        {"k1", "Lain", "Kode k1 sudah dipakai, data tidak disimpan"},  // codes compare without case
    };
    for (const Kasus& k : kasus) {
        MessageScript::clear();
        isiKotak(d, k.kode, k.nama, "1");
        d->CmdSimpan->click();
        ASSERT_EQ(MessageScript::shown().size(), 1) << k.kode.toStdString();
        EXPECT_EQ(MessageScript::lastText(), k.pesan);
        EXPECT_EQ(MessageScript::shown()[0].title, "");
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->TxtNama->text(), k.nama);
    }
    // A database that refuses the row: nothing stored, the dialog stays.
    db::Connection::setFailureHook([](const QString& sql) { return sql.startsWith("INSERT"); });
    MessageScript::clear();
    isiKotak(d, "K9", "Baru", "1");
    d->CmdSimpan->click();
    // The database's own words follow on a second line.
    EXPECT_EQ(MessageScript::lastText().section('\n', 0, 0), "Database tidak dapat ditulis. Data tidak disimpan.");
    EXPECT_TRUE(MessageScript::lastText().section('\n', 1).contains("INSERT INTO AkunKas"));
    EXPECT_TRUE(d->isVisible());
    db::Connection::setFailureHook({});

    EXPECT_EQ(jumlah("SELECT count(*) FROM AkunKas"), 4);
    EXPECT_EQ(KoneksiDB.scalar("SELECT Nama FROM AkunKas WHERE Kode = 'K1'").toString(), "Kas Besar");
    EXPECT_TRUE(layar->TxtInformasi->isHidden());
    EXPECT_FALSE(jendela::utamaEnabled());
}

TEST_F(AaAkunKasTest, EditRewritesExactlyTheSelectedRow)
{
    isiContoh();
    AaAkunKas* layar = bukaLayar<AaAkunKas>();
    AaAkunKasInput* d = ubah(layar, 2);  // K3
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->CmdSimpan->isHidden());
    EXPECT_FALSE(d->CmdSimpanEdit->isHidden());
    EXPECT_EQ(d->TxtKode->text(), "K3");
    EXPECT_EQ(d->TxtNama->text(), "Bank Jatim");
    EXPECT_EQ(d->TxtSaldo->text(), "750000");

    // Renaming to another account's code is refused; both rows stay.
    d->TxtKode->setText("K1");
    d->CmdSimpanEdit->click();
    EXPECT_EQ(MessageScript::lastText(), "Kode K1 sudah dipakai, data tidak disimpan");
    EXPECT_TRUE(d->isVisible());

    isiKotak(d, "K4", "Bank Jatim Baru", "800000");
    d->CmdSimpanEdit->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(jendelaTerbuka<AaAkunKasInput>(), nullptr);
    EXPECT_EQ(layar->TxtInformasi->text(), "Sukses update data");
    const db::RecordSet rs = KoneksiDB.query("SELECT Kode, Nama, Saldo FROM AkunKas ORDER BY Kode");
    QStringList isi;
    for (int i = 0; i < rs.count(); ++i)
        isi << rs.row(i)[0].toString() + "|" + rs.row(i)[1].toString() + "|" + rs.row(i)[2].toString();
    EXPECT_EQ(isi, QStringList({"|Tanpa kode|5", "K1|Kas Besar|1500000", "K2||0", "K4|Bank Jatim Baru|800000"}));
    EXPECT_EQ(kolom(layar->LV1, 1), QStringList({"K1", "K2", "K4"}));

    // A null field leaves its box empty; the row gone meanwhile writes nothing.
    d = ubah(layar, 1);  // K2
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->TxtNama->text(), "");
    KoneksiDB.exec("DELETE FROM AkunKas WHERE Kode = 'K2'");
    d->TxtNama->setText("Baru");
    d->CmdSimpanEdit->click();
    EXPECT_EQ(MessageScript::lastText(), "Data K2 sudah tidak ada, perubahan tidak disimpan");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(jumlah("SELECT count(*) FROM AkunKas WHERE Nama = 'Baru'"), 0);
}

TEST_F(AaAkunKasTest, DeleteAsksAndOnlyYesRemovesTheRow)
{
    isiContoh();
    AaAkunKas* layar = bukaLayar<AaAkunKas>();
    // No row selected: nothing asked.
    layar->LV1->setCurrentRow(-1);
    layar->CmdHapus->click();
    EXPECT_TRUE(MessageScript::shown().isEmpty());

    layar->LV1->setCurrentRow(1);  // K2
    MessageScript::answer(MsgAnswer::No);
    layar->CmdHapus->click();
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(MessageScript::shown()[0].title, "Hapus");
    EXPECT_TRUE(MessageScript::lastText().contains("K2\r\n\r\n0\r\n"));
    EXPECT_EQ(layar->LV1->rowCount(), 3);
    EXPECT_EQ(jumlah("SELECT count(*) FROM AkunKas WHERE Kode = 'K2'"), 1);
    EXPECT_TRUE(layar->TxtInformasi->isHidden());

    MessageScript::answer(MsgAnswer::Yes);
    layar->CmdHapus->click();
    EXPECT_EQ(jumlah("SELECT count(*) FROM AkunKas WHERE Kode = 'K2'"), 0);
    EXPECT_EQ(jumlah("SELECT count(*) FROM AkunKas"), 3);
    // The row leaves the list; the others are numbered again at once.
    EXPECT_EQ(kolom(layar->LV1, 0), QStringList({"1", "2"}));
    EXPECT_EQ(layar->TxtInformasi->text(), "Data telah dihapus");
    EXPECT_FALSE(layar->TxtInformasi->isHidden());

    // A row another window deleted meanwhile: Yes finds nothing, the list keeps it.
    KoneksiDB.exec("DELETE FROM AkunKas WHERE Kode = 'K3'");
    layar->SembunyikanInformasi();
    layar->LV1->setCurrentRow(1);
    MessageScript::answer(MsgAnswer::Yes);
    layar->CmdHapus->click();
    EXPECT_EQ(kolom(layar->LV1, 1), QStringList({"K1", "K3"}));
    EXPECT_TRUE(layar->TxtInformasi->isHidden());
}

TEST_F(AaAkunKasTest, AutoAndMinusDrawCodesFromPrefixAndCounter)
{
    AaAkunKas* layar = bukaLayar<AaAkunKas>();
    AaAkunKasInput* d = tambah(layar);
    ASSERT_NE(d, nullptr);
    auto counter = [] { return KoneksiDB.scalar("SELECT Nilai01 FROM Pengaturan WHERE Kode = 'AkunKasKode'").toString(); };

    // First "Auto" ever: no prefix, no counter.
    d->CmdAutoPlus->click();
    EXPECT_EQ(d->TxtKode->text(), "0001");
    EXPECT_EQ(BacaIni("AkunKasKode"), "000");
    d->CmdAutoPlus->click();
    EXPECT_EQ(d->TxtKode->text(), "0000002");

    // A short typed prefix; the counter at 0.
    KoneksiDB.exec("UPDATE Pengaturan SET Nilai01 = '0' WHERE Kode = 'AkunKasKode'");
    d->TxtKode->clear();
    QTest::keyClicks(d->TxtKode, "K");
    EXPECT_EQ(BacaIni("AkunKasKode"), "K");
    d->CmdAutoPlus->click();
    EXPECT_EQ(d->TxtKode->text(), "K0001");
    EXPECT_EQ(BacaIni("AkunKasKode"), "K00");
    d->CmdAutoPlus->click();
    EXPECT_EQ(d->TxtKode->text(), "K000002");

    d->TxtKode->setText("KAS");
    KoneksiDB.exec("UPDATE Pengaturan SET Nilai01 = '12344' WHERE Kode = 'AkunKasKode'");
    d->CmdAutoPlus->click();
    EXPECT_EQ(d->TxtKode->text(), "KAS2345");
    EXPECT_EQ(counter(), "12345");

    KoneksiDB.exec("UPDATE Pengaturan SET Nilai01 = '1' WHERE Kode = 'AkunKasKode'");
    d->TxtKode->setText("KAS");
    d->CmdAutoMin->click();
    EXPECT_EQ(d->TxtKode->text(), "KAS0000");
    d->CmdAutoMin->click();
    EXPECT_EQ(d->TxtKode->text(), "KAS00-1");
    EXPECT_EQ(counter(), "-1");

    // A counter the database will not move gives no code: the box keeps
    // what it had, the counter too, and the dialog says why.
    platform::MessageScript::clear();
    db::Connection::setFailureHook([](const QString& sql) { return sql.startsWith("UPDATE Pengaturan"); });
    d->CmdAutoPlus->click();
    db::Connection::setFailureHook({});
    EXPECT_EQ(d->TxtKode->text(), "KAS00-1");
    EXPECT_EQ(counter(), "-1");
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_TRUE(platform::MessageScript::lastText().startsWith(
        "Nomor baru tidak dapat diambil: penghitung AkunKasKode tidak dapat diubah.\n"))
        << platform::MessageScript::lastText().toStdString();

    // "Keluar" stores nothing, but the counter stays moved.
    d->CmdKeluar->click();
    EXPECT_EQ(jumlah("SELECT count(*) FROM AkunKas"), 0);
    EXPECT_EQ(counter(), "-1");

    // Opening an account for editing stores its first three characters.
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama) VALUES ('BNK01', 'Bank')");
    layar->CmdRefresh->click();
    d = ubah(layar, 0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(BacaIni("AkunKasKode"), "BNK");
}

// Codes and names with quotes, wildcards, markup and great length are stored
// and listed as typed, and reach the page escaped inside its skeleton.
TEST_F(AaAkunKasTest, OddValuesAreStoredAsTypedAndEscapedInTheHtmlPage)
{
    const QString panjang = QString(300, QChar('x')) + "y";
    const QStringList kode{"A'1", "B%_", "C<script>alert(1)</script>", panjang};
    const QStringList nama{"O'Brien & \"Sons\"", "100% <b>", "", "Nama " + panjang};
    AaAkunKas* layar = bukaLayar<AaAkunKas>();
    for (int i = 0; i < kode.size(); ++i) {
        AaAkunKasInput* d = tambah(layar);
        ASSERT_NE(d, nullptr);
        isiKotak(d, kode[i], nama[i].isEmpty() ? "-" : nama[i], "1" + QString::number(i));
        d->CmdSimpan->click();
        QCoreApplication::processEvents();
        ASSERT_EQ(jendelaTerbuka<AaAkunKasInput>(), nullptr) << MessageScript::lastText().toStdString();
    }
    // The third name emptied afterwards, so the page shows an empty middle cell.
    KoneksiDB.exec("UPDATE AkunKas SET Nama = '' WHERE Kode = ?", {kode[2]});
    layar->CmdRefresh->click();
    for (int i = 0; i < kode.size(); ++i) {
        EXPECT_EQ(KoneksiDB.scalar("SELECT Nama FROM AkunKas WHERE Kode = ?", {kode[i]}).toString(), nama[i]);
        EXPECT_TRUE(tungguDaftarUtuh(layar));
        EXPECT_EQ(layar->LV1->text(i, 1), kode[i]);
        EXPECT_EQ(layar->LV1->text(i, 2), nama[i]);
    }

    HeaderNilai01 = "Toko <b>Maju</b> & co";
    HeaderNilai02 = "Jl. <i>Merdeka</i> 1";
    HeaderNilai03 = "";
    platform::setNowForTesting(QDateTime(QDate(2021, 2, 23), QTime(10, 36, 15)));
    layar->CmdEksportHTML->click();

    const QStringList baris{
        "",
        "<strong>TOKO <B>MAJU</B> & CO</strong>",
        "<br>Jl. <i>Merdeka</i> 1",
        "<br>",
        "<br>",
        "<br>",
        "<strong>AKUNKAS</strong>",
        "<br>",
        "<pre>",
        "Selasa, 23-02-2021 10:36",
        "</pre>",
        "<hr>",
        "<table>",
        "",
        "  <tr>",
        "    <td>A&#39;1</td>",
        "    <td>O&#39;Brien &amp; &quot;Sons&quot;</td>",
        "    <td>10</td>",
        "  </tr>",
        "",
        "",
        "  <tr>",
        "    <td>B%_</td>",
        "    <td>100% &lt;b&gt;</td>",
        "    <td>11</td>",
        "  </tr>",
        "",
        "",
        "  <tr>",
        "    <td>C&lt;script&gt;alert(1)&lt;/script&gt;</td>",
        "    <td></td>",
        "    <td>12</td>",
        "  </tr>",
        "",
        "",
        "  <tr>",
        "    <td>" + panjang + "</td>",
        "    <td>Nama " + panjang + "</td>",
        "    <td>13</td>",
        "  </tr>",
        "",
        "</table>",
        "<hr>",
    };
    QFile file(path("htm/AkunKas.htm"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The byte-order mark first, so the page reads as UTF-8 wherever it goes.
    EXPECT_EQ(file.readAll(), "\xEF\xBB\xBF" + (baris.join("\r\n") + "\r\n").toUtf8());
    file.close();
    EXPECT_EQ(platform::ShellRecorder::openedFiles().value(0), path("htm/AkunKas.htm"));

    // The page shows what the list shows: a search result, or the blank rows
    // of an empty register as empty table rows.
    layar->TxtCari->setText("100%");
    QTest::keyClick(layar->TxtCari, Qt::Key_Return);
    layar->CmdEksportHTML->click();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString satu = QString::fromUtf8(file.readAll());
    file.close();
    EXPECT_EQ(satu.count("<tr>"), 1);
    EXPECT_TRUE(satu.contains("<td>B%_</td>"));
    KoneksiDB.exec("DELETE FROM AkunKas");
    layar->CmdRefresh->click();
    layar->CmdEksportHTML->click();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString kosong = QString::fromUtf8(file.readAll());
    EXPECT_EQ(kosong.count("\r\n  <tr>\r\n  </tr>\r\n"), 10);
    EXPECT_FALSE(kosong.contains("<td>"));
}

TEST_F(AaAkunKasTest, WorkbookHoldsTheWholeTableWhateverTheSearch)
{
    isiContoh();
    AaAkunKas* layar = bukaLayar<AaAkunKas>();
    layar->TxtCari->setText("Bank");
    QTest::keyClick(layar->TxtCari, Qt::Key_Return);
    layar->CmdEksport->click();
    ASSERT_EQ(platform::WorkbookRecorder::count(), 1);
    const platform::Workbook* buku = platform::WorkbookRecorder::last();
    ASSERT_EQ(buku->sheetCount(), 1);
    const platform::WorkbookSheet& s = buku->sheet(0);
    EXPECT_EQ(s.name(), "Sheet1");
    EXPECT_EQ(s.rowCount(), 4);
    EXPECT_EQ(s.columnCount(), 3);
    const QStringList harap[] = {{"Kode", "Nama", "Saldo"},
                                 {"K1", "Kas Besar", "1500000"},
                                 {"K2", "", "0"},
                                 {"K3", "Bank Jatim", "750000"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(s.text(r + 1, c + 1), harap[r][c]) << r << "," << c;
    EXPECT_TRUE(s.isEmpty(3, 2));  // a null name leaves its cell empty
    EXPECT_TRUE(s.isBold(1));
    EXPECT_EQ(s.rowColor(1), platform::Workbook::Blue);
    EXPECT_FALSE(s.isBold(2));

    // An empty register: the title row alone; a second export is a second workbook.
    KoneksiDB.exec("DELETE FROM AkunKas");
    layar->CmdEksport->click();
    EXPECT_EQ(platform::WorkbookRecorder::count(), 2);
    EXPECT_EQ(platform::WorkbookRecorder::last()->sheet(0).rowCount(), 1);
}

}  // namespace
