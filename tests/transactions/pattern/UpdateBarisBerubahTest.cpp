// Two windows open the same stored entry: the one that presses "Update"
// second has not seen what the first stored, and writing back every box it
// loaded would silently undo it. It is refused with a message and nothing is
// stored; its own stored saves count as seen.

#include "transactions/DialogTransaksiFixture.h"

#include "core/BarisDimuat.h"
#include "support/BukuContoh.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/payablepayments/ChBayarHutangInput.h"
#include "transactions/payablepayments/ModulBayarHutang.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"
#include "transactions/receipts/ModulPenerimaanKas.h"

namespace {

using platform::MessageScript;

class UpdateBarisBerubahTest : public DialogTransaksiFixture {
protected:
    // Receipt PEN-1 of 250000 from C1 into K1 (which then holds 251000).
    static void simpanPenerimaan()
    {
        const HasilSimpan h = SimpanBaru(ModulPenerimaanKas(), barisC1K1("PEN-1", QDate(2026, 3, 5), "Sewa", "250000"));
        ASSERT_TRUE(h.berhasil) << h.pesan.toStdString();
    }
    static void ketikJumlah(DialogTransaksi& d, const QString& jumlah)
    {
        d.txtJumlah->selectAll();
        QTest::keyClicks(d.txtJumlah, jumlah);
    }
    static void tambahKeterangan(DialogTransaksi& d, const QString& tambahan)
    {
        d.txtKeterangan->moveCursor(QTextCursor::End);
        QTest::keyClicks(d.txtKeterangan, tambahan);
    }
    static void update(DialogTransaksi& d)
    {
        MessageScript::clear();
        QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    }
    // The receipt, its journal row and the cash balance.
    static QString penerimaan()
    {
        return gabungKolom("SELECT Jumlah || '/' || Keterangan FROM PenerimaanKas WHERE Faktur = 'PEN-1'") + " | " +
               gabungKolom("SELECT KasMasuk || '/' || Keterangan FROM CashFlow WHERE Faktur = 'PEN-1'") + " | " +
               saldo("K1");
    }
};

TEST_F(UpdateBarisBerubahTest, TheSecondUpdateOfAReceiptOpenedTwiceIsRefusedAndTheFirstStays)
{
    simpanPenerimaan();
    CdPenerimaanKasInput a, b;
    ASSERT_TRUE(a.AturEdit("PEN-1"));
    ASSERT_TRUE(b.AturEdit("PEN-1"));

    ketikJumlah(a, "300000");
    update(a);
    ASSERT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    const QString olehA = penerimaan();
    EXPECT_EQ(olehA, "300000/Sewa | 300000/Sewa | 301000");

    tambahKeterangan(b, " (lunas)");
    update(b);
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(pesanTerakhir(), PesanBarisBerubah());
    EXPECT_TRUE(pesanTerakhir().contains("komputer lain")) << pesanTerakhir().toStdString();
    EXPECT_EQ(penerimaan(), olehA);
    // Refused, the dialog stays as it was: editable, with what was typed.
    EXPECT_TRUE(b.txtKeterangan->isEnabled());
    EXPECT_EQ(b.txtKeterangan->toPlainText(), "Sewa (lunas)");
    // Pressed again it is still refused: nothing it holds was refreshed.
    update(b);
    EXPECT_EQ(pesanTerakhir(), PesanBarisBerubah());
    EXPECT_EQ(penerimaan(), olehA);

    // A's own save is what A has seen: Update pressed again on the locked
    // dialog goes through and stores the same row.
    ASSERT_TRUE(a.CmdSimpanEdit->isEnabled());
    update(a);
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_EQ(penerimaan(), olehA);

    // Opened again, B sees the stored row and may save over it.
    CdPenerimaanKasInput c;
    ASSERT_TRUE(c.AturEdit("PEN-1"));
    tambahKeterangan(c, " (lunas)");
    update(c);
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_EQ(penerimaan(), "300000/Sewa (lunas) | 300000/Sewa (lunas) | 301000");
}

TEST_F(UpdateBarisBerubahTest, AnyStoredColumnChangedSinceLoadingRefusesTheUpdate)
{
    // Each change made behind the dialog's back, one column at a time,
    // including those the dialog shows in no box it writes.
    const char* perubahan[] = {
        "UPDATE PenerimaanKas SET Keterangan = 'Sewa Maret' WHERE Faktur = 'PEN-1'",
        "UPDATE PenerimaanKas SET Jumlah = '250001' WHERE Faktur = 'PEN-1'",
        "UPDATE PenerimaanKas SET Tanggal = '2026-03-06 00:00:00' WHERE Faktur = 'PEN-1'",
        "UPDATE PenerimaanKas SET AkunKasSaldo = '999' WHERE Faktur = 'PEN-1'",
        "UPDATE PenerimaanKas SET Operator = NULL WHERE Faktur = 'PEN-1'",
        "UPDATE PenerimaanKas SET AkunKontakKode = 'c1' WHERE Faktur = 'PEN-1'",
    };
    for (const char* ubah : perubahan) {
        SCOPED_TRACE(ubah);
        KoneksiDB.exec("DELETE FROM PenerimaanKas");
        KoneksiDB.exec("DELETE FROM CashFlow");
        KoneksiDB.exec("UPDATE AkunKas SET Saldo = '1000' WHERE Kode = 'K1'");
        simpanPenerimaan();
        CdPenerimaanKasInput d;
        ASSERT_TRUE(d.AturEdit("PEN-1"));
        KoneksiDB.exec(ubah);
        const QString sebelum = gabungKolom("SELECT Jumlah || '/' || Keterangan || '/' || Tanggal FROM PenerimaanKas") +
                                " | " + saldo("K1");
        ketikJumlah(d, "400000");
        update(d);
        ASSERT_EQ(MessageScript::shown().size(), 1);
        EXPECT_EQ(pesanTerakhir(), PesanBarisBerubah());
        EXPECT_EQ(gabungKolom("SELECT Jumlah || '/' || Keterangan || '/' || Tanggal FROM PenerimaanKas") + " | " +
                      saldo("K1"),
                  sebelum);
        EXPECT_EQ(gabungKolom("SELECT KasMasuk FROM CashFlow"), "250000");
    }
}

TEST_F(UpdateBarisBerubahTest, APaymentOpenedTwiceKeepsTheFirstUpdateAndItsDebt)
{
    isiHutangX1("500");
    KoneksiDB.exec("UPDATE AkunKontak SET SaldoHutang = '500' WHERE Kode = 'C1'");
    QString faktur;
    {
        ChBayarHutangInput d;
        d.TxtTagihanFaktur->setText("X-1");
        d.AturTambah();
        d.TxtAkunKasKode->setText("K1");
        d.txtKeterangan->setPlainText("Cicilan");
        d.txtJumlah->setText("100");
        faktur = d.txtFaktur->text();
        MessageScript::clear();
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
        ASSERT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    }
    const auto keadaan = [] {
        return gabungKolom("SELECT Jumlah FROM BayarHutang") + " | " +
               gabungKolom("SELECT Dibayar || '/' || Sisa || '/' || Status FROM Hutang") + " | " +
               gabungKolom("SELECT SaldoHutang FROM AkunKontak WHERE Kode = 'C1'") + " | " + saldo("K1") + " | " +
               gabungKolom("SELECT KasKeluar FROM CashFlow");
    };
    ASSERT_EQ(keadaan(), "100 | 100/400/Belum Lunas | 400 | 900 | 100");

    ChBayarHutangInput a, b;
    ASSERT_TRUE(a.AturEdit(faktur));
    ASSERT_TRUE(b.AturEdit(faktur));
    ketikJumlah(a, "200");
    update(a);
    ASSERT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    const QString olehA = keadaan();
    EXPECT_EQ(olehA, "200 | 200/300/Belum Lunas | 300 | 800 | 200");

    ketikJumlah(b, "500");
    update(b);
    ASSERT_EQ(MessageScript::shown().size(), 1);
    EXPECT_EQ(pesanTerakhir(), PesanBarisBerubah());
    EXPECT_EQ(keadaan(), olehA);
}

}  // namespace
