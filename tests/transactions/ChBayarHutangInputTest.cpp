#include "DialogTransaksiFixture.h"

#include "core/Ini.h"
#include "core/Teks.h"
#include "platform/Db.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "transactions/pattern/FrameAkunKas.h"
#include "transactions/pattern/FrameAkunKontak.h"
#include "transactions/pattern/FrameTagihan.h"
#include "transactions/pattern/PickerTransaksi.h"
#include "transactions/payablepayments/ChBayarHutangInput.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <memory>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Two payables of Budi (C1, payable balance 800): H-1 500 unpaid, H-3 300
// with 100 paid; one of Ani's (C2) already paid in full.
class ChBayarHutangInputTest : public DialogTransaksiFixture {
protected:
    void SetUp() override
    {
        DialogTransaksiFixture::SetUp();
        KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = '800' WHERE Kode = 'C1'");
        KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = '0' WHERE Kode = 'C2'");
        hutang("H-1", "C1", "Budi", "500", "0", "500", "Belum Dibayar");
        hutang("H-2", "C2", "Ani", "300", "300", "0", "Lunas");
        hutang("H-3", "C1", "Budi (lama)", "300", "100", "200", "Belum Lunas");
    }
    static void hutang(const QString& faktur, const QString& kontak, const QString& nama, const QString& jumlah,
                       const QString& dibayar, const QString& sisa, const QString& status)
    {
        KoneksiDB.exec("INSERT INTO Hutang (AkunKontakKode, AkunKontakNama, Faktur, Tanggal, Keterangan, Jumlah, "
                       "Dibayar, Sisa, Status) VALUES (?, ?, ?, '2026-03-01 00:00:00', 'Beli', ?, ?, ?, ?)",
                       {kontak, nama, faktur, jumlah, dibayar, sisa, status});
    }
    // A new payment of `jumlah` on debt `faktur` from K1, not yet saved.
    static std::unique_ptr<ChBayarHutangInput> bayar(const QString& faktur, const QString& jumlah)
    {
        auto d = std::make_unique<ChBayarHutangInput>();
        d->TxtHutangFaktur->setText(faktur);
        d->AturTambah();
        d->TxtAkunKasKode->setText("K1");
        d->txtKeterangan->setPlainText("Cicilan");
        d->txtJumlah->setText(jumlah);
        return d;
    }
    static QString pesanTerakhir()
    {
        return platform::MessageScript::shown().isEmpty() ? QString() : platform::MessageScript::lastText();
    }
    static QStringList debt(const QString& faktur)
    {
        const db::RecordSet rs = KoneksiDB.query("SELECT Dibayar, Sisa, Status FROM Hutang WHERE Faktur = ?", {faktur});
        return {rs.text(0), rs.text(1), rs.text(2)};
    }
    static QString saldoHutang(const QString& kontak)
    {
        return teks("SELECT SaldoHutang FROM AkunKontak WHERE Kode = ?", {kontak});
    }
    // Everything a save may touch, to compare before and after a refusal.
    static QString keadaan()
    {
        QStringList s;
        for (const char* sql : {"SELECT group_concat(Faktur || '/' || Dibayar || '/' || Sisa || '/' || Status) FROM Hutang",
                                "SELECT group_concat(Kode || '/' || ifnull(SaldoHutang, '')) FROM AkunKontak",
                                "SELECT group_concat(Kode || '/' || Saldo) FROM AkunKas",
                                "SELECT count(*) FROM BayarHutang", "SELECT count(*) FROM CashFlow"})
            s << teks(sql);
        return s.join(" | ");
    }
};

TEST_F(ChBayarHutangInputTest, TheDebtNumberLooksUpTheDebtAndItsContactAndThePreviewsFollow)
{
    ChBayarHutangInput d;
    EXPECT_EQ(d.windowTitle(), "BayarHutang (Kas Keluar)");
    EXPECT_EQ(d.objectName(), "ChBayarHutangInput");
    EXPECT_EQ(d.TxtHutangFaktur->objectName(), "TxtHutangFaktur");
    EXPECT_EQ(d.TxtHutangKode->objectName(), "TxtHutangKode");
    EXPECT_TRUE(d.TxtHutangKode->isHidden());
    EXPECT_EQ(d.findChild<QLineEdit*>("TxtHutangStatusBaru"), d.TxtHutangStatusBaru);
    EXPECT_EQ(d.findChild<QLineEdit*>("TxtAkunKontakSaldoHutangBaru"), d.TxtAkunKontakSaldoHutangBaru);
    EXPECT_EQ(d.findChild<QLineEdit*>("TxtAkunKasSaldoBaru"), d.TxtAkunKasSaldoBaru);

    // Typed character by character: nothing until the whole number matches,
    // blanks around it do not matter.
    d.TxtHutangFaktur->setText("H");
    EXPECT_EQ(d.TxtHutangJumlah->text(), "");
    d.TxtHutangFaktur->setText(" H-3 ");
    EXPECT_EQ(d.TxtHutangKode->text(), " H-3 ");
    EXPECT_EQ(d.TxtHutangJumlah->text(), "300");
    EXPECT_EQ(d.TxtHutangDibayar->text(), "100");
    EXPECT_EQ(d.TxtHutangSisa->text(), "200");
    EXPECT_EQ(d.TxtHutangStatus->text(), "Belum Lunas");
    EXPECT_EQ(d.TxtAkunKontakKode->text(), "C1");
    // The name stored with the debt replaces the register's; the balance is the register's.
    EXPECT_EQ(d.TxtAkunKontakNama->text(), "Budi (lama)");
    EXPECT_EQ(d.TxtAkunKontakSaldoHutang->text(), "800");

    d.TxtAkunKasKode->setText("K2");
    struct Kasus {
        const char* jumlah;
        const char* dibayarBaru;
        const char* sisaBaru;
        const char* status;
        const char* kontakBaru;
        const char* kasBaru;
    };
    const Kasus kasus[] = {
        {"150", "250", "50", "Belum Lunas", "650", "-100"},
        {"200", "300", "0", "Lunas", "600", "-150"},
        {"250", "350", "-50", "Lunas", "550", "-200"},
        {"12abc", "112", "188", "Belum Lunas", "788", "38"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.jumlah);
        d.txtJumlah->setText(k.jumlah);
        EXPECT_EQ(d.TxtHutangDibayarBaru->text(), k.dibayarBaru);
        EXPECT_EQ(d.TxtHutangSisaBaru->text(), k.sisaBaru);
        EXPECT_EQ(d.TxtHutangStatusBaru->text(), k.status);
        EXPECT_EQ(d.TxtAkunKontakSaldoHutangBaru->text(), k.kontakBaru);
        EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), k.kasBaru);
    }

    // Another debt chosen after the amount: the previews follow it at once.
    d.txtJumlah->setText("100");
    d.TxtHutangFaktur->setText("H-1");
    EXPECT_EQ(d.TxtHutangSisaBaru->text(), "400");
    EXPECT_EQ(d.TxtHutangStatusBaru->text(), "Belum Lunas");
    EXPECT_EQ(d.TxtAkunKontakNama->text(), "Budi");

    // An unknown number empties the debt's boxes and its contact's.
    d.TxtHutangFaktur->setText("H-9");
    for (QLineEdit* e : {d.TxtHutangJumlah, d.TxtHutangDibayar, d.TxtHutangSisa, d.TxtHutangStatus,
                         d.TxtAkunKontakKode, d.TxtAkunKontakNama, d.TxtAkunKontakSaldoHutang})
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
}

TEST_F(ChBayarHutangInputTest, TheContactFollowsTheDebtAndThePaymentHasNoOperatorPageOrFurtherEntry)
{
    ChBayarHutangInput d;
    d.show();
    EXPECT_TRUE(d.TxtAkunKontakKode->isReadOnly());
    EXPECT_FALSE(d.FrameAkunKontak_->CmdCari->isVisible());
    for (QLineEdit* e : {d.TxtHutangJumlah, d.TxtHutangDibayar, d.TxtHutangSisa, d.TxtHutangStatus,
                         d.TxtAkunKontakNama, d.TxtAkunKontakSaldoHutang, d.TxtAkunKasSaldo, d.TxtHutangDibayarBaru,
                         d.TxtHutangSisaBaru, d.TxtHutangStatusBaru, d.TxtAkunKontakSaldoHutangBaru})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    EXPECT_FALSE(d.TxtHutangFaktur->isReadOnly());
    EXPECT_FALSE(d.TxtAkunKasKode->isReadOnly());
    for (QWidget* w : {static_cast<QWidget*>(d.txtOperator), static_cast<QWidget*>(d.CmdOperator),
                       static_cast<QWidget*>(d.CmdCetakHTML), static_cast<QWidget*>(d.CmdBaru)})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(d.CmdSimpan->isEnabled());
    EXPECT_FALSE(d.CmdCetak->isEnabled());
    // The debt, its new state and the contact on the left; the cash account
    // on the right, above the number.
    const int kiri = d.FrameTagihan_->geometry().left();
    EXPECT_EQ(d.FrameTagihanBaru->geometry().left(), kiri);
    EXPECT_EQ(d.FrameAkunKontak_->geometry().left(), kiri);
    EXPECT_LT(d.FrameTagihan_->geometry().top(), d.FrameTagihanBaru->geometry().top());
    EXPECT_LT(d.FrameTagihanBaru->geometry().top(), d.FrameAkunKontak_->geometry().top());
    EXPECT_GT(d.FrameAkunKas_->geometry().left(), d.FrameTagihan_->geometry().right());
    EXPECT_LT(d.FrameAkunKas_->geometry().bottom(), d.txtFaktur->mapTo(&d, QPoint(0, 0)).y());
}

TEST_F(ChBayarHutangInputTest, APaymentMovesTheDebtTheContactAndTheCashAccountFromTheirStoredValues)
{
    struct Kasus {
        const char* jumlah;
        QStringList hutang;  // Dibayar, Sisa, Status after
        const char* kontak;
        const char* kas;
    };
    const Kasus kasus[] = {
        {"200", {"200", "300", "Belum Lunas"}, "600", "800"},
        {"500", {"500", "0", "Lunas"}, "300", "500"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.jumlah);
        KoneksiDB.exec("DELETE FROM BayarHutang");
        KoneksiDB.exec("DELETE FROM CashFlow");
        KoneksiDB.exec("UPDATE Hutang SET Dibayar = '0', Sisa = '500', Status = 'Belum Dibayar' WHERE Faktur = 'H-1'");
        KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = '800' WHERE Kode = 'C1'");
        KoneksiDB.exec("UPDATE AkunKas SET Saldo = '1000' WHERE Kode = 'K1'");
        auto d = bayar("H-1", k.jumlah);
        const QString faktur = d->txtFaktur->text();
        ASSERT_TRUE(faktur.startsWith("BAY-202603051430-")) << faktur.toStdString();
        // Another window moved the contact and the account since the lookup:
        // the save works from what is stored.
        KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = '900' WHERE Kode = 'C1'");
        KoneksiDB.exec("UPDATE AkunKas SET Saldo = '1100' WHERE Kode = 'K1'");
        platform::MessageScript::clear();
        QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
        ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();

        EXPECT_EQ(debt("H-1"), k.hutang);
        EXPECT_EQ(saldoHutang("C1"), QString::number(QString(k.kontak).toInt() + 100));
        EXPECT_EQ(saldo("K1"), QString::number(QString(k.kas).toInt() + 100));
        // The row keeps the figures from before, as stored.
        const db::RecordSet b = KoneksiDB.query("SELECT * FROM BayarHutang");
        ASSERT_EQ(b.count(), 1);
        EXPECT_EQ(b.text("Faktur"), faktur);
        EXPECT_EQ(b.text("Tanggal"), "2026-03-05 00:00:00");
        EXPECT_EQ(b.text("Jumlah"), k.jumlah);
        EXPECT_EQ(b.text("AkunKontakKode"), "C1");
        EXPECT_EQ(b.text("AkunKontakNama"), "Budi");
        EXPECT_EQ(b.text("AkunKontakSaldoHutang"), "900");
        EXPECT_EQ(b.text("HutangFaktur"), "H-1");
        EXPECT_EQ(b.text("HutangJumlah"), "500");
        EXPECT_EQ(b.text("HutangDibayar"), "0");
        EXPECT_EQ(b.text("HutangSisa"), "500");
        EXPECT_EQ(b.text("AkunKasKode"), "K1");
        EXPECT_EQ(b.text("AkunKasNama"), "Kas Besar");
        EXPECT_EQ(b.text("AkunKasSaldo"), "1100");
        // The boxes show the stored "before" values and their previews.
        EXPECT_EQ(d->TxtAkunKasSaldo->text(), "1100");
        EXPECT_EQ(d->TxtAkunKontakSaldoHutangBaru->text(), QString::number(QString(k.kontak).toInt() + 100));
        EXPECT_EQ(d->TxtHutangStatusBaru->text(), k.hutang[2]);

        const db::RecordSet j = KoneksiDB.query("SELECT * FROM CashFlow");
        ASSERT_EQ(j.count(), 1);
        EXPECT_EQ(j.text("Faktur"), faktur);
        EXPECT_EQ(j.text("Tanggal"), "2026-03-05 00:00:00");
        EXPECT_EQ(j.text("Keterangan"), "Cicilan");
        EXPECT_EQ(j.text("KasMasuk"), "");
        EXPECT_EQ(j.text("KasKeluar"), k.jumlah);
        EXPECT_EQ(j.text("PihakKode"), "C1");
        EXPECT_EQ(j.text("PihakNama"), "Budi");
        EXPECT_EQ(j.text("Kategori"), "Bayar Hutang");
        EXPECT_EQ(j.text("AkunKasKode"), "K1");
        EXPECT_EQ(j.text("AkunKasNama"), "Kas Besar");
        EXPECT_EQ(j.text("Arah"), "KasKeluar");
        EXPECT_EQ(j.text("Operator"), "Kasir");

        // Locked after the save: one payment per opening.
        EXPECT_FALSE(d->CmdSimpan->isEnabled());
        EXPECT_FALSE(d->TxtHutangFaktur->isEnabled());
        EXPECT_FALSE(d->txtJumlah->isEnabled());
        EXPECT_TRUE(d->CmdCetak->isEnabled());
        EXPECT_EQ(BacaIni("BayarHutangFaktur"), "BAY");
    }
}

TEST_F(ChBayarHutangInputTest, PaymentsOutsideTheDebtsOpenAmountOrOnAPaidDebtAreRefusedAndStoreNothing)
{
    struct Kasus {
        const char* hutang;
        const char* jumlah;
        const char* pesan;  // a part of the message
    };
    const Kasus kasus[] = {
        {"H-1", "0", "lebih dari 0"},
        {"H-1", "-5", "lebih dari 0"},
        {"H-1", "500.01", "melebihi sisa Hutang H-1, yaitu 500"},
        {"H-3", "201", "melebihi sisa Hutang H-3, yaitu 200"},
        {"H-2", "100", "Hutang H-2 sudah Lunas"},
        {"H-1", "abc", "angka"},
        {"H-1", "1.500.000", "angka"},
        {"H-1", "1,500", "angka"},
        {"H-9", "100", "Isikan AkunKontakKode"},
    };
    const QString awal = keadaan();
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(std::string(k.hutang) + " " + k.jumlah);
        auto d = bayar(k.hutang, k.jumlah);
        platform::MessageScript::clear();
        QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        EXPECT_TRUE(pesanTerakhir().contains(k.pesan)) << pesanTerakhir().toStdString();
        EXPECT_EQ(keadaan(), awal);
        // Still editable: the amount can be put right.
        EXPECT_TRUE(d->CmdSimpan->isEnabled());
        EXPECT_TRUE(d->txtJumlah->isEnabled());
        EXPECT_FALSE(d->CmdCetak->isEnabled());
    }

    // The whole open amount is allowed, to the cent.
    auto d = bayar("H-3", "200");
    platform::MessageScript::clear();
    QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_EQ(debt("H-3"), QStringList({"300", "0", "Lunas"}));
}

TEST_F(ChBayarHutangInputTest, AnUpdateAppliesTheDifferenceUpToTheOpenAmountBeforeThisPayment)
{
    // 200 on H-1, then a later 100 from another window: H-1 has 200 open.
    QString pertama;
    {
        auto d = bayar("H-1", "200");
        pertama = d->txtFaktur->text();
        QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
        auto e = bayar("H-1", "100");
        QTest::mouseClick(e->CmdSimpan, Qt::LeftButton);
    }
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    ASSERT_EQ(debt("H-1"), QStringList({"300", "200", "Belum Lunas"}));
    ASSERT_EQ(saldo("K1"), "700");

    ChBayarHutangInput d;
    ASSERT_TRUE(d.AturEdit(pertama));
    EXPECT_TRUE(d.CmdSimpan->isHidden());
    EXPECT_FALSE(d.CmdSimpanEdit->isHidden());
    EXPECT_TRUE(d.txtFaktur->isReadOnly());
    EXPECT_FALSE(d.CmdAutoPlus->isEnabled());
    // The figures stored with the payment, the status as it is now.
    EXPECT_EQ(d.TxtHutangJumlah->text(), "500");
    EXPECT_EQ(d.TxtHutangDibayar->text(), "0");
    EXPECT_EQ(d.TxtHutangSisa->text(), "500");
    EXPECT_EQ(d.TxtHutangStatus->text(), "Belum Lunas");
    EXPECT_EQ(d.TxtAkunKontakSaldoHutang->text(), "800");
    EXPECT_EQ(d.TxtAkunKasSaldo->text(), "1000");
    EXPECT_EQ(d.txtJumlah->text(), "200");

    // Before this payment 400 was open: 401 is too much.
    d.txtJumlah->setText("401");
    platform::MessageScript::clear();
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_TRUE(pesanTerakhir().contains("yaitu 400")) << pesanTerakhir().toStdString();
    EXPECT_EQ(debt("H-1"), QStringList({"300", "200", "Belum Lunas"}));
    EXPECT_EQ(saldo("K1"), "700");
    EXPECT_EQ(teks("SELECT Jumlah FROM BayarHutang WHERE Faktur = ?", {pertama}), "200");

    // 400 pays it off; the other balances move by the difference.
    d.txtJumlah->setText("400");
    platform::MessageScript::clear();
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_EQ(debt("H-1"), QStringList({"500", "0", "Lunas"}));
    EXPECT_EQ(saldoHutang("C1"), "300");
    EXPECT_EQ(saldo("K1"), "500");
    EXPECT_EQ(jumlahBaris("BayarHutang"), 2);
    EXPECT_EQ(jumlahBaris("CashFlow"), 2);
    EXPECT_EQ(teks("SELECT KasKeluar FROM CashFlow WHERE Faktur = ?", {pertama}), "400");
    // Its "before" columns now hold what the update took from the database.
    EXPECT_EQ(teks("SELECT HutangSisa FROM BayarHutang WHERE Faktur = ?", {pertama}), "400");

    // The debt is now "Lunas", yet the payment that settled it may still be lowered.
    ChBayarHutangInput e;
    ASSERT_TRUE(e.AturEdit(pertama));
    EXPECT_EQ(e.TxtHutangStatus->text(), "Lunas");
    e.txtJumlah->setText("350");
    platform::MessageScript::clear();
    QTest::mouseClick(e.CmdSimpanEdit, Qt::LeftButton);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_EQ(debt("H-1"), QStringList({"450", "50", "Belum Lunas"}));
    EXPECT_EQ(saldo("K1"), "550");
}

TEST_F(ChBayarHutangInputTest, ANumberAlreadyUsedByACollectionOrAJournalRowIsRefused)
{
    struct Kasus {
        const char* nama;
        const char* sql;
    };
    const Kasus kasus[] = {
        {"collection", "INSERT INTO BayarPiutang (Faktur, Jumlah) VALUES (?, '10')"},
        {"journal", "INSERT INTO CashFlow (Faktur, KasMasuk) VALUES (?, '10')"},
        {"payment", "INSERT INTO BayarHutang (Faktur, Jumlah) VALUES (?, '10')"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        KoneksiDB.exec("DELETE FROM Pengaturan");
        auto d = bayar("H-1", "100");
        const QString nomor = d->txtFaktur->text();
        ASSERT_EQ(nomor, "BAY-202603051430-0001");
        KoneksiDB.exec(k.sql, {nomor});
        const QString awal = keadaan();
        platform::MessageScript::clear();
        QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        EXPECT_TRUE(pesanTerakhir().contains(nomor)) << pesanTerakhir().toStdString();
        EXPECT_EQ(keadaan(), awal);
        EXPECT_EQ(debt("H-1"), QStringList({"0", "500", "Belum Dibayar"}));

        // "Auto" draws a fresh one, which saves.
        platform::MessageScript::clear();
        QTest::mouseClick(d->CmdAutoPlus, Qt::LeftButton);
        EXPECT_EQ(d->txtFaktur->text(), "BAY-202603051430-0002");
        QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
        EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
        EXPECT_EQ(debt("H-1"), QStringList({"100", "400", "Belum Lunas"}));
        KoneksiDB.exec("DELETE FROM BayarHutang");
        KoneksiDB.exec("DELETE FROM BayarPiutang");
        KoneksiDB.exec("DELETE FROM CashFlow");
        KoneksiDB.exec("UPDATE Hutang SET Dibayar = '0', Sisa = '500', Status = 'Belum Dibayar' WHERE Faktur = 'H-1'");
    }
}

TEST_F(ChBayarHutangInputTest, AFailureBetweenTheStatementsLeavesNothingAndTheDialogEditable)
{
    const QString awal = keadaan();
    // Each statement of the save in turn fails.
    for (const char* awalan : {"UPDATE AkunKontak", "UPDATE Hutang SET Sisa", "UPDATE Hutang SET Status",
                               "UPDATE AkunKas", "INSERT INTO BayarHutang", "INSERT INTO CashFlow"}) {
        SCOPED_TRACE(awalan);
        auto d = bayar("H-1", "500");
        const QString cari = awalan;
        bool kena = false;
        db::Connection::setFailureHook([&](const QString& sql) { return kena = kena || sql.startsWith(cari); });
        platform::MessageScript::clear();
        QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
        db::Connection::setFailureHook({});
        EXPECT_TRUE(kena);
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        EXPECT_EQ(keadaan(), awal);
        EXPECT_TRUE(d->CmdSimpan->isEnabled());
        EXPECT_FALSE(d->CmdCetak->isEnabled());
    }
}

TEST_F(ChBayarHutangInputTest, CetakPrintsThePaymentLineByLine)
{
    HeaderNilai01 = "TOKO MAJU";
    HeaderNilai02 = "";
    HeaderNilai03 = "Jl. Merdeka";
    HeaderNilai11 = "Terima kasih";
    auto d = bayar("H-3", "150000");
    KoneksiDB.exec("UPDATE Hutang SET Jumlah = '1000000', Dibayar = '100', Sisa = '999900' WHERE Faktur = 'H-3'");
    d->TxtHutangFaktur->setText("");
    d->TxtHutangFaktur->setText("H-3");
    d->show();
    QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    ASSERT_TRUE(d->CmdCetak->isEnabled());

    d->TxtCetak->setEditText("Kecil");
    d->TxtFontSize->setEditText("9");
    QTest::mouseClick(d->CmdCetak, Qt::LeftButton);
    ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
    const QStringList penuh = {
        "TOKO MAJU",
        "Jl. Merdeka",
        QString(100, '-'),
        "PEMBAYARAN HUTANG",
        "Faktur = BAY-202603051430-0001",
        "Dibayar kepada: C1  Budi (lama)",
        "Uang sejumlah: Rp. 150,000",
        "Terbilang: Seratus Lima Puluh Ribu Rupiah",
        "Keterangan: Cicilan",
        QString(100, '-'),
        "Dibayar dari K1 Kas Besar",
        "Kamis,  05-03-2026",
        "Operator: Kasir",
        QString(100, '-'),
        "Hutang Awal: 1,000,000",
        "Total Dibayar: 150,100",
        "Sisa Hutang: 849,900",
        "Status: Belum Lunas",
        QString(100, '-'),
        "Cetak: Kamis, 05-03-2026 14:30",
        "Terima kasih",
    };
    EXPECT_EQ(platform::PrinterRecorder::documents()[0].lines(), penuh);

    platform::PrinterRecorder::clear();
    d->TxtCetak->setEditText("KECIL58");
    QTest::mouseClick(d->CmdCetak, Qt::LeftButton);
    ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
    const QStringList sempit = {
        "TOKO MAJU",
        "Jl. Merdeka",
        "     ",
        "BayarHutang",
        "Faktur = BAY-202603051430-0001",
        "Tanggal = 3/5/2026",
        "Keterangan = Cicilan",
        "Jumlah = 150000",
        QString(15, '-'),
        "AkunKontak:",
        "C1 - Budi (lama)",
        "Hutang:",
        "H-3 - 1000000",
        "AkunKas:",
        "K1 - Kas Besar",
        // The total line shows the amount paid.
        QString("TotalJumlah") + QString(8, ' ') + ":" + QString(4, ' ') + AngkaStruk("150000"),
        "Terima kasih",
    };
    EXPECT_EQ(platform::PrinterRecorder::documents()[0].lines(), sempit);

    platform::PrinterRecorder::clear();
    d->TxtCetak->setEditText("faktur");
    QTest::mouseClick(d->CmdCetak, Qt::LeftButton);
    EXPECT_TRUE(platform::PrinterRecorder::documents().isEmpty());
}

TEST_F(ChBayarHutangInputTest, PrintSettingsAreThePaymentsOwn)
{
    SimpanIni("CetakHutang", "SURATJALAN");
    {
        ChBayarHutangInput d;
        EXPECT_EQ(d.TxtCetak->currentText(), "");
        EXPECT_EQ(d.TxtFontSize->currentText(), "");
        d.TxtFontSize->setCurrentIndex(5);
        Q_EMIT d.TxtFontSize->activated(5);
        d.TxtCetak->setCurrentIndex(0);
        Q_EMIT d.TxtCetak->activated(0);
    }
    EXPECT_EQ(BacaIni("FontSizeBayarHutang"), "10");
    EXPECT_EQ(BacaIni("CetakBayarHutang"), "KECIL");
    ChBayarHutangInput d;
    EXPECT_EQ(d.TxtCetak->currentText(), "KECIL");
    EXPECT_EQ(d.TxtFontSize->currentText(), "10");
}

TEST_F(ChBayarHutangInputTest, ThePickerListsEveryDebtAndTheCashAccountsAndFillsTheBoxes)
{
    ChBayarHutangInput d;
    d.show();
    QTest::mouseClick(d.FrameTagihan_->CmdCari, Qt::LeftButton);
    PickerTransaksi* picker = d.picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->objectName(), "ChBayarHutangCari");
    EXPECT_EQ(picker->windowTitle(), "Hutang");
    EXPECT_EQ(picker->strAbjad, "p");
    ASSERT_EQ(picker->LV1->columnCount(), 5);
    EXPECT_EQ(picker->LV1->headerText(1), "Faktur");
    EXPECT_EQ(picker->LV1->headerText(4), "Sisa");
    // Paid debts are listed too.
    ASSERT_EQ(picker->LV1->rowCount(), 3);
    picker->TxtCari->setText("H-.3");  // removed characters are ignored
    picker->LakukanPencarian();
    ASSERT_EQ(picker->LV1->rowCount(), 1);
    picker->LV1->setCurrentRow(0);
    picker->Pilih();
    EXPECT_EQ(d.TxtHutangFaktur->text(), "H-3");
    EXPECT_EQ(d.TxtHutangKode->text(), "H-3");
    EXPECT_EQ(d.TxtHutangSisa->text(), "200");
    EXPECT_EQ(d.TxtAkunKontakKode->text(), "C1");

    QTest::mouseClick(d.FrameAkunKas_->CmdCari, Qt::LeftButton);
    picker = d.picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowTitle(), "AkunKas");
    EXPECT_EQ(picker->strAbjad, "q");
    ASSERT_EQ(picker->LV1->rowCount(), 2);
    picker->LV1->setCurrentRow(1);
    picker->Pilih();
    EXPECT_EQ(d.TxtAkunKasKode->text(), "K2");
    EXPECT_EQ(d.TxtAkunKasSaldo->text(), "50");
}

}  // namespace
