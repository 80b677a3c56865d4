// A cash account or a contact opened for editing holds its balance as it was
// loaded: saving it over a row changed since (another window's save, or a
// transaction that moved the balance) would undo that change. Refused with a
// message, nothing stored, the dialog stays open.

#include "masterdata/MasterDataFixture.h"

#include "core/BarisDimuat.h"
#include "masterdata/AaAkunKasInput.h"
#include "masterdata/AbAkunKontakInput.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "support/BukuContoh.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/receipts/ModulPenerimaanKas.h"
#include "transactions/receivables/ModulPiutang.h"

#include <QDate>
#include <QLineEdit>

namespace {

using platform::MessageScript;

class SimpanMasterBerubahTest : public MasterDataFixture {
protected:
    void SetUp() override
    {
        MasterDataFixture::SetUp();
        NamaUser = QStringLiteral("Kasir");
        isiKasBesar("1000");
        isiTigaKontak();
    }
    static void ketik(QLineEdit* kotak, const QString& teks)
    {
        kotak->selectAll();
        QTest::keyClicks(kotak, teks);
    }
    static void simpan(InputMaster& d)
    {
        MessageScript::clear();
        QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    }
    static QString kas() { return ProgramTest::gabungKolom("SELECT Kode || '/' || Nama || '/' || Saldo FROM AkunKas"); }
    static QString kontak()
    {
        return ProgramTest::gabungKolom("SELECT Kode || '/' || Telpon || '/' || coalesce(SaldoPiutang, '-') FROM "
                                        "AkunKontak WHERE Kode = 'C1'");
    }
    static QVariantMap transaksi(const QString& faktur, const QString& jumlah)
    {
        return {{"Faktur", faktur},
                {"Tanggal", QDate(2026, 3, 5)},
                {"Keterangan", "Sewa"},
                {"Jumlah", jumlah},
                {"AkunKontakKode", "C1"},
                {"AkunKontakNama", "Budi"},
                {"AkunKasKode", "K1"},
                {"AkunKasNama", "Kas Besar"}};
    }
};

TEST_F(SimpanMasterBerubahTest, TheSecondOfTwoEditsOfACashAccountIsRefusedAndTheFirstStays)
{
    AaAkunKasInput a(nullptr, true), b(nullptr, true);
    ASSERT_TRUE(a.IsiData("K1"));
    ASSERT_TRUE(b.IsiData("K1"));
    a.show();
    b.show();

    ketik(a.TxtNama, "Kas Utama");
    simpan(a);
    ASSERT_TRUE(MessageScript::shown().isEmpty()) << MessageScript::lastText().toStdString();
    EXPECT_EQ(kas(), "K1/Kas Utama/1000");

    ketik(b.TxtSaldo, "2000");
    simpan(b);
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(MessageScript::lastText(), PesanBarisBerubah());
    EXPECT_EQ(kas(), "K1/Kas Utama/1000");
    EXPECT_TRUE(b.isVisible());

    // Opened again, it shows the stored row and saves over it.
    AaAkunKasInput c(nullptr, true);
    ASSERT_TRUE(c.IsiData("K1"));
    ketik(c.TxtSaldo, "2000");
    simpan(c);
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << MessageScript::lastText().toStdString();
    EXPECT_EQ(kas(), "K1/Kas Utama/2000");
}

TEST_F(SimpanMasterBerubahTest, AMovementOfTheBalanceSinceOpeningRefusesTheSave)
{
    // A cash account open while a receipt moves its balance; a contact open
    // while a receivable moves its own.
    AaAkunKasInput akun(nullptr, true);
    ASSERT_TRUE(akun.IsiData("K1"));
    AbAkunKontakInput orang(nullptr, true);
    ASSERT_TRUE(orang.IsiData("C1"));
    const HasilSimpan terima = SimpanBaru(ModulPenerimaanKas(), transaksi("PEN-1", "250"));
    ASSERT_TRUE(terima.berhasil) << terima.pesan.toStdString();
    const HasilSimpan piutang = SimpanBaru(ModulPiutang(), transaksi("PIU-1", "400"));
    ASSERT_TRUE(piutang.berhasil) << piutang.pesan.toStdString();
    const QString kasTersimpan = kas();
    const QString kontakTersimpan = kontak();
    ASSERT_EQ(kasTersimpan, "K1/Kas Besar/850");
    ASSERT_EQ(kontakTersimpan, "C1/0812/400");

    // The name alone changed in the box: the balance loaded is still written.
    ketik(akun.TxtNama, "Kas Utama");
    simpan(akun);
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(MessageScript::lastText(), PesanBarisBerubah());
    EXPECT_EQ(kas(), kasTersimpan);

    ketik(orang.TxtTelpon, "0899");
    simpan(orang);
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(MessageScript::lastText(), PesanBarisBerubah());
    EXPECT_EQ(kontak(), kontakTersimpan);
}

}  // namespace
