// Open lists show what is stored: a list whose rows a save, update or delete
// elsewhere changed refills when it next comes to the front, keeping its date
// range, check box, filter choices and selected row; a list nothing changed
// is not read again, however often it comes to the front.
#include "SemuaLayar.h"

#include "core/HapusBaris.h"
#include "core/Perubahan.h"
#include "masterdata/AaAkunKasImport.h"
#include "masterdata/AaAkunKasInput.h"
#include "screens/ImportData.h"
#include "shell/FfDbHapus.h"
#include "masterdata/AaAkunKas.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "app/DaftarSemuaModul.h"
#include "shell/FrmUtama.h"
#include "shell/Jendela.h"
#include "support/LayarUji.h"
#include "transactions/disbursements/CePengeluaranKas.h"
#include "transactions/disbursements/CePengeluaranKasInput.h"
#include "transactions/payablepayments/ChBayarHutang.h"
#include "transactions/payablepayments/ChBayarHutangInput.h"
#include "transactions/payables/CfHutang.h"
#include "transactions/receipts/CdPenerimaanKas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

class IsiUlangTest : public LayarUiTest {
protected:
    void SetUp() override
    {
        LayarUiTest::SetUp();
        DaftarSemuaModul();
        utama = FrmUtama::Tampilkan();
        utama->showNormal();
        utama->resize(1280, 720);
        ASSERT_TRUE(QTest::qWaitForWindowActive(utama));
    }

    QMdiArea* area() const { return utama->findChild<QMdiArea*>(); }

    // Waits until every list of the main window is whole (a refill reads
    // the rows behind those in sight on a thread of its own).
    void daftarUtuh()
    {
        for (const LayarDaftar* l : utama->findChildren<LayarDaftar*>())
            EXPECT_TRUE(tungguDaftarUtuh(l)) << l->metaObject()->className();
    }

    // Brings an open screen to the front as a click on it does.
    void keDepan(QWidget* layar)
    {
        area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(layar->parentWidget()));
        daftarUtuh();
    }

    // The dialog a screen's button opened, on top of the main window.
    template <class T>
    T* dialogTerbuka()
    {
        T* d = jendelaTerbuka<T>();
        if (d) {
            d->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        }
        return d;
    }

    // Closes a dialog with its own button; the main window comes back.
    void tutup(QDialog* d, QAbstractButton* tombol)
    {
        QTest::mouseClick(tombol, Qt::LeftButton);
        QTest::qWait(20);
        utama->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(utama));
        daftarUtuh();
        Q_UNUSED(d);
    }

    static QString saldoDiDaftar(AaAkunKas* l, const QString& kode)
    {
        for (int r = 0; r < l->LV1->rowCount(); ++r) {
            if (l->LV1->text(r, 1) == kode)
                return l->LV1->text(r, 3);
        }
        return "(none)";
    }

    FrmUtama* utama = nullptr;
};

TEST_F(IsiUlangTest, TheCashAccountListBehindShowsTheBalanceADisbursementLeft)
{
    auto* kas = jendela::bukaLayar<AaAkunKas>();
    daftarUtuh();
    ASSERT_EQ(saldoDiDaftar(kas, "KAS-0001"), "1500000");
    auto* keluar = jendela::bukaLayar<CePengeluaranKas>();
    daftarUtuh();

    QTest::mouseClick(keluar->CmdTambah, Qt::LeftButton);
    auto* d = dialogTerbuka<CePengeluaranKasInput>();
    ASSERT_TRUE(d);
    QTest::keyClicks(d->TxtAkunKontakKode, "KON-0001");
    QTest::keyClicks(d->TxtAkunKasKode, "KAS-0001");
    d->txtKeterangan->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(d->txtKeterangan, "Listrik");
    d->txtJumlah->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(d->txtJumlah, "250000");
    QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
    tutup(d, d->CmdClose);

    // Still behind: nothing read yet; in front: the stored balance.
    EXPECT_EQ(saldoDiDaftar(kas, "KAS-0001"), "1500000");
    EXPECT_TRUE(kas->perluIsiUlang());
    keDepan(kas);
    EXPECT_EQ(saldoDiDaftar(kas, "KAS-0001"), "1250000");
    EXPECT_FALSE(kas->perluIsiUlang());
}

TEST_F(IsiUlangTest, ThePayablesListShowsWhatAPaymentPaidWhenItComesBack)
{
    KoneksiDB.exec("INSERT INTO Hutang (Faktur, Tanggal, Keterangan, Jumlah, Dibayar, Sisa, Status, AkunKontakKode, "
                   "AkunKontakNama) VALUES ('HUT-1', ?, 'Beli', '1000', '0', '1000', 'Belum Lunas', 'KON-0001', 'Budi')",
                   {QDate::currentDate().toString("yyyy-MM-dd 00:00:00")});
    KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = '1000' WHERE Kode = 'KON-0001'");
    auto* hutang = jendela::bukaLayar<CfHutang>();
    daftarUtuh();
    ASSERT_EQ(hutang->LV1->rowCount(), 1);
    EXPECT_EQ(hutang->LV1->text(0, 5), "0");
    hutang->LV1->setCurrentRow(0);

    // "Bayar" brings the payments list up with a payment of the debt.
    auto* bayar = hutang->findChild<platform::CandyButton*>("CmdBayar");
    ASSERT_TRUE(bayar);
    QTest::mouseClick(bayar, Qt::LeftButton);
    auto* d = dialogTerbuka<ChBayarHutangInput>();
    ASSERT_TRUE(d);
    QTest::keyClicks(d->TxtAkunKasKode, "KAS-0001");
    d->txtKeterangan->setPlainText("Cicilan");
    d->txtJumlah->setText("400");
    QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
    tutup(d, d->CmdClose);
    EXPECT_EQ(KoneksiDB.scalar("SELECT Dibayar FROM Hutang").toString(), "400");
    EXPECT_TRUE(hutang->perluIsiUlang());

    keDepan(hutang);
    ASSERT_EQ(hutang->LV1->rowCount(), 1);
    EXPECT_EQ(hutang->LV1->text(0, 5), "400");
    EXPECT_EQ(hutang->LV1->text(0, 6), "600");
}

// The list in front when its own table changed through a dialog over it
// refills as the main window comes back, the journal too, whose own dialog
// does not refill it on closing.
TEST_F(IsiUlangTest, AListInFrontRefillsWhenTheMainWindowComesBack)
{
    auto* kas = jendela::bukaLayar<AaAkunKas>();
    daftarUtuh();
    // A write the list does not hear of, then one it does.
    KoneksiDB.exec("UPDATE AkunKas SET Nama = 'Bank BRI' WHERE Kode = 'KAS-0002'");
    utama->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(utama));
    daftarUtuh();
    EXPECT_EQ(kas->LV1->text(1, 2), "Bank") << "coming to the front alone reads nothing";

    auto* lain = new QWidget();
    lain->show();
    lain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(lain));
    platform::MessageScript::answer(platform::MsgAnswer::Yes);
    HapusBaris("AkunKas", "KAS-0001", 3);
    EXPECT_EQ(kas->LV1->rowCount(), 2) << "a list not in front waits";
    delete lain;
    utama->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(utama));
    daftarUtuh();
    EXPECT_EQ(kolom(kas->LV1, 1), QStringList{"KAS-0002"});
    EXPECT_EQ(kas->LV1->text(0, 2), "Bank BRI");
}

TEST_F(IsiUlangTest, ARefillKeepsDatesCheckBoxFilterAndSelectedRow)
{
    const QString hariIni = QDate::currentDate().toString("yyyy-MM-dd 00:00:00");
    const QString kemarin = QDate::currentDate().addDays(-40).toString("yyyy-MM-dd 00:00:00");
    for (const auto& [faktur, tanggal, op] : std::vector<std::tuple<QString, QString, QString>>{
             {"PEN-A", hariIni, "Ani"}, {"PEN-B", hariIni, "Budi"}, {"PEN-C", hariIni, "Budi"}, {"PEN-D", kemarin, "Budi"}})
        KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Tanggal, Jumlah, Operator) VALUES (?, ?, '10', ?)",
                       {faktur, tanggal, op});
    auto* terima = jendela::bukaLayar<CdPenerimaanKas>();
    auto* kas = jendela::bukaLayar<AaAkunKas>();
    keDepan(terima);
    pilih(terima->TxtOperator, "Budi");
    terima->TxtTanggal2->setDate(QDate::currentDate().addDays(5));
    terima->OpsiFilterTanggal->click();
    EXPECT_TRUE(tungguDaftarUtuh(terima));
    ASSERT_EQ(kolom(terima->LV1, 1), (QStringList{"PEN-B", "PEN-C", "PEN-D"}));
    terima->LV1->setCurrentRow(1);

    keDepan(kas);
    platform::MessageScript::answer(platform::MsgAnswer::Yes);
    HapusBaris("PenerimaanKas", "PEN-B", 3, "Faktur");
    KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Tanggal, Jumlah, Operator) VALUES ('PEN-0', ?, '10', 'Budi')",
                   {hariIni});
    EXPECT_TRUE(terima->perluIsiUlang());
    keDepan(terima);
    EXPECT_EQ(kolom(terima->LV1, 1), (QStringList{"PEN-0", "PEN-C", "PEN-D"}));
    EXPECT_EQ(terima->TxtOperator->currentText(), "Budi");
    EXPECT_EQ(terima->TxtTanggal2->date(), QDate::currentDate().addDays(5));
    EXPECT_FALSE(terima->OpsiFilterTanggal->isChecked());
    EXPECT_EQ(terima->KodeTerpilih(), "PEN-C");
}

// Only the lists whose tables changed are read: a change to the receipts
// leaves the cash-account list as it was when it comes to the front.
TEST_F(IsiUlangTest, OnlyListsOfTheChangedTablesRefill)
{
    auto* terima = jendela::bukaLayar<CdPenerimaanKas>();
    auto* kas = jendela::bukaLayar<AaAkunKas>();
    daftarUtuh();
    KoneksiDB.exec("UPDATE AkunKas SET Nama = 'Bank BRI' WHERE Kode = 'KAS-0002'");
    keDepan(terima);
    platform::MessageScript::answer(platform::MsgAnswer::Yes);
    HapusBaris("PenerimaanKas", "PEN-1", 3, "Faktur");
    EXPECT_FALSE(kas->perluIsiUlang());
    keDepan(kas);
    EXPECT_EQ(kas->LV1->text(1, 2), "Bank");
}

// The list's own deletion owes it no refill, but a write announced while its
// question was up (a save elsewhere in the program) still does: the list
// shows both once it comes to the front.
TEST_F(IsiUlangTest, AWriteAnnouncedWhileTheDeletionsQuestionIsUpStillRefillsTheList)
{
    auto* terima = jendela::bukaLayar<CdPenerimaanKas>();
    auto* kas = jendela::bukaLayar<AaAkunKas>();
    daftarUtuh();
    ASSERT_EQ(kolom(kas, 1), (QStringList{"KAS-0001", "KAS-0002"}));
    kas->LV1->setCurrentRow(1);
    platform::MessageScript::whileShown([](const platform::ShownMessage&) {
        KoneksiDB.exec("UPDATE AkunKas SET Nama = 'Kas Kecil' WHERE Kode = 'KAS-0001'");
        UmumkanPerubahan({"AkunKas"});
    });
    platform::MessageScript::answer(platform::MsgAnswer::Yes);
    QTest::mouseClick(kas->CmdHapus, Qt::LeftButton);
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_EQ(kolom(kas, 1), QStringList{"KAS-0001"});
    EXPECT_TRUE(kas->perluIsiUlang()) << "the write heard while the question was up was dropped";

    keDepan(terima);
    keDepan(kas);
    EXPECT_EQ(kolom(kas, 1), QStringList{"KAS-0001"});
    EXPECT_EQ(kolom(kas, 2), QStringList{"Kas Kecil"});
    EXPECT_FALSE(kas->perluIsiUlang());

    // Its own deletion alone marks nothing.
    platform::MessageScript::clear();
    platform::MessageScript::answer(platform::MsgAnswer::Yes);
    kas->LV1->setCurrentRow(0);
    QTest::mouseClick(kas->CmdHapus, Qt::LeftButton);
    EXPECT_EQ(kolom(kas, 1).join(""), "");
    EXPECT_FALSE(kas->perluIsiUlang());
}

// Every kind of write announces the tables it changed, once it is stored; a
// write that stored nothing announces nothing.
TEST_F(IsiUlangTest, EveryKindOfWriteAnnouncesItsTables)
{
    struct Kasus {
        const char* nama;
        std::function<void()> tulis;
        QStringList tabel;
    };
    const std::vector<Kasus> kasus{
        {"register dialog",
         [] {
             AaAkunKasInput d(nullptr);
             d.TxtKode->setText("KAS-0009");
             d.TxtNama->setText("Kas Kecil");
             d.CmdSimpan->click();
         },
         {"AkunKas"}},
        {"register dialog refused",
         [] {
             AaAkunKasInput d(nullptr);
             d.TxtKode->setText("KAS-0001");
             d.TxtNama->setText("Kembar");
             d.CmdSimpan->click();
         },
         {}},
        {"transaction",
         [] {
             CePengeluaranKasInput d;
             d.AturTambah();
             d.TxtAkunKontakKode->setText("KON-0001");
             d.TxtAkunKasKode->setText("KAS-0001");
             d.txtKeterangan->setPlainText("Listrik");
             d.txtJumlah->setText("100");
             d.CmdSimpan->click();
         },
         {"PengeluaranKas", "CashFlow", "AkunKas"}},
        {"delete",
         [] {
             platform::MessageScript::answer(platform::MsgAnswer::Yes);
             HapusBaris("AkunKontak", "KON-0002", 2);
         },
         {"AkunKontak"}},
        {"delete answered No",
         [] {
             platform::MessageScript::answer(platform::MsgAnswer::No);
             HapusBaris("AkunKontak", "KON-0001", 2);
         },
         {}},
        {"import",
         [] {
             SimpanImport(KoneksiDB, TabelImportAkunKas(), ModeImport::Normal, "normal",
                          {{"1", "KAS-0100", "Kas Cabang", "0"}});
         },
         {"AkunKas"}},
        {"bulk deletion",
         [] {
             FfDbHapus d;
             platform::MessageScript::answer(platform::MsgAnswer::Yes);
             d.HAPUSDATAMASSAL("PenerimaanKas");
         },
         {"PenerimaanKas"}},
    };
    for (const Kasus& k : kasus) {
        QSignalSpy spy(&PerubahanData::instance(), &PerubahanData::tabelBerubah);
        k.tulis();
        QStringList diumumkan;
        for (const QList<QVariant>& panggil : spy)
            diumumkan += panggil.at(0).toStringList();
        EXPECT_EQ(diumumkan, k.tabel) << k.nama;
    }
}

}  // namespace
