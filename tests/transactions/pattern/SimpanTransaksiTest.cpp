/*
 * Drives SimpanBaru, SimpanEdit and AmbilFaktur straight against a fresh test database, with no
 * dialog between. A save goes in as a map of column names and values and comes back as a
 * HasilSimpan with a success flag and a message. The checks then read the transaction row, its
 * CashFlow row and the cash balance back by SQL, since a save has to change the three together or
 * not at all. Expected balances build on K1 starting at 1000 and K2 at 50.
 */
#include "core/Global.h"
#include "platform/Clock.h"
#include "support/ProgramTest.h"
#include "transactions/disbursements/ModulPengeluaranKas.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/receipts/ModulPenerimaanKas.h"
#include "support/BukuContoh.h"

namespace {

// The operator, the contact code and the contact name carry quotes on purpose: a value pasted into
// SQL text instead of being bound would break the statement or come back changed.
class SimpanTransaksiTest : public ProgramTest {
protected:
    void SetUp() override
    {
        // The base SetUp and buatDatabase come first because the inserts after them need the
        // tables. NamaUser is what the stored Operator columns are compared with.
        ProgramTest::SetUp();
        buatDatabase();
        NamaUser = "Kasir O'Neil";
        isiDuaKas();
        KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama) VALUES (?, ?)", {"C'1", "Toko \"Maju\""});
    }

    // Gives a complete input row in which number, amount, cash account and contact vary. The
    // defaults name K1 and C'1, both in the register, so a refusal comes from the argument a test
    // changed.
    static QVariantMap baris(const QString& faktur, const QString& jumlah, const QString& kas = "K1",
                             const QString& kontak = "C'1")
    {
        return {{"Faktur", faktur},
                {"Tanggal", QDate(2026, 3, 5)},
                {"Keterangan", "Setoran <b>'%'</b>"},
                {"Jumlah", jumlah},
                {"AkunKontakKode", kontak},
                {"AkunKontakNama", "Toko \"Maju\""},
                {"AkunKontakAlamat", ""},
                {"AkunKontakTelpon", ""},
                {"AkunKontakKategori", ""},
                {"AkunKasKode", kas},
                {"AkunKasNama", "Kas Besar"},
                {"AkunKasSaldo", "typed, replaced by the stored balance"}};
    }
    QString saldo(const QString& kode)
    {
        return KoneksiDB.scalar("SELECT Saldo FROM AkunKas WHERE Kode = ?", {kode}).toString();
    }
    int count(const QString& table)
    {
        // A table name cannot be bound as a parameter, so it is put into the text; callers pass
        // fixed names.
        return KoneksiDB.scalar(QString("SELECT count(*) FROM %1").arg(table)).toInt();
    }
    // Returns the journal row as column to value, or an empty map when there is none. A missing
    // key, like a NULL, reads as "", so a check for "" alone does not prove that the row exists.
    QVariantMap jurnal(const QString& faktur)
    {
        const db::RecordSet rs = KoneksiDB.query("SELECT * FROM CashFlow WHERE Faktur = ?", {faktur});
        QVariantMap m;
        for (int i = 0; i < rs.fieldCount() && !rs.isEmpty(); ++i)
            m.insert(rs.columns()[i], rs.value(i));
        return m;
    }
};

TEST_F(SimpanTransaksiTest, AReceiptStoresItsRowJournalRowAndBalanceFromTheDatabase)
{
    const HasilSimpan h = SimpanBaru(ModulPenerimaanKas(), baris("PEN-1", "1250000.5"));
    ASSERT_TRUE(h.berhasil) << h.pesan.toStdString();
    // 1000 + 1250000.5 = 1251000.5: the fraction survives, and the sum starts from the stored
    // balance, not from the text typed in AkunKasSaldo.
    EXPECT_EQ(saldo("K1"), "1251000.5");
    const db::RecordSet rs = KoneksiDB.query("SELECT * FROM PenerimaanKas");
    ASSERT_EQ(rs.count(), 1);
    // The row keeps the balance from before the receipt, so 1000 and not 1251000.5.
    EXPECT_EQ(rs.text("AkunKasSaldo"), "1000");
    EXPECT_EQ(rs.text("Jumlah"), "1250000.5");
    EXPECT_EQ(rs.text("Operator"), "Kasir O'Neil");
    EXPECT_EQ(rs.text("Keterangan"), "Setoran <b>'%'</b>");
    EXPECT_EQ(rs.text("AkunKontakNama"), "Toko \"Maju\"");
    EXPECT_EQ(rs.text("Tanggal"), "2026-03-05 00:00:00");

    const QVariantMap j = jurnal("PEN-1");
    EXPECT_EQ(j.value("KasMasuk").toString(), "1250000.5");
    EXPECT_EQ(j.value("KasKeluar").toString(), "");
    EXPECT_EQ(j.value("PihakKode").toString(), "C'1");
    EXPECT_EQ(j.value("Kategori").toString(), "Penerimaan Kas");
    EXPECT_EQ(j.value("Arah").toString(), "KasMasuk");
    EXPECT_EQ(j.value("AkunKasKode").toString(), "K1");
    EXPECT_EQ(j.value("Operator").toString(), "Kasir O'Neil");
}

TEST_F(SimpanTransaksiTest, ADisbursementTakesFromTheBalanceAndMayLeaveItNegative)
{
    // 1000 - 1600 = -600. The sign comes from the module passed in; the amount itself is given as
    // a positive number.
    const HasilSimpan h = SimpanBaru(ModulPengeluaranKas(), baris("PEN-2", "1600"));
    ASSERT_TRUE(h.berhasil) << h.pesan.toStdString();
    EXPECT_EQ(saldo("K1"), "-600");
    EXPECT_EQ(jurnal("PEN-2").value("KasKeluar").toString(), "1600");
    EXPECT_EQ(jurnal("PEN-2").value("KasMasuk").toString(), "");
    EXPECT_EQ(jurnal("PEN-2").value("Arah").toString(), "KasKeluar");
}

TEST_F(SimpanTransaksiTest, RefusedSavesStoreNothing)
{
    // Prepares both kinds of clash: PEN-1 is in the receipts and the journal, CAS-9 in the journal
    // alone. K1 now holds 1010.
    ASSERT_TRUE(SimpanBaru(ModulPenerimaanKas(), baris("PEN-1", "10")).berhasil);
    KoneksiDB.exec("INSERT INTO CashFlow (Faktur) VALUES ('CAS-9')");
    struct Case {
        const ModulTransaksi* modul;
        QVariantMap row;
        const char* mentions;
    };
    const Case cases[] = {
        {&ModulPenerimaanKas(), baris("PEN-3", "1.500.000"), "angka"},
        {&ModulPenerimaanKas(), baris("PEN-3", "1,500"), "angka"},
        {&ModulPenerimaanKas(), baris("PEN-3", "abc"), "angka"},
        {&ModulPenerimaanKas(), baris("PEN-3", ""), "angka"},
        {&ModulPenerimaanKas(), baris("PEN-1", "5"), "PEN-1"},
        // The same number drawn by the other module is already in the journal.
        {&ModulPengeluaranKas(), baris("PEN-1", "5"), "PEN-1"},
        {&ModulPenerimaanKas(), baris("CAS-9", "5"), "CAS-9"},
        {&ModulPenerimaanKas(), baris("PEN-3", "5", "NOPE"), "NOPE"},
        // A contact only named must be in the register as well.
        {&ModulPenerimaanKas(), baris("PEN-3", "5", "K1", "C'9"), "AkunKontak dengan kode \"C'9\" tidak ada."},
        {&ModulPengeluaranKas(), baris("PEN-3", "5", "K1", ""), "AkunKontak dengan kode \"\" tidak ada."},
    };
    // The cases share one database and none may store anything, so PEN-3 can be tried again and
    // again without becoming a duplicate.
    for (const Case& c : cases) {
        const HasilSimpan h = SimpanBaru(*c.modul, c.row);
        EXPECT_FALSE(h.berhasil);
        EXPECT_TRUE(h.pesan.contains(c.mentions)) << h.pesan.toStdString();
    }
    // Still the state from before the loop: one receipt, two journal rows (PEN-1 and CAS-9) and
    // 1000 + 10 on K1.
    EXPECT_EQ(count("PenerimaanKas"), 1);
    EXPECT_EQ(count("PengeluaranKas"), 0);
    EXPECT_EQ(count("CashFlow"), 2);
    EXPECT_EQ(saldo("K1"), "1010");
}

TEST_F(SimpanTransaksiTest, CodesAreTrimmedOnceAndStoredTrimmed)
{
    // Spaces and a tab surround the codes. The balance update, the receipt and the journal must
    // all use the trimmed form, or K2 would not move from 50 to 55.
    ASSERT_TRUE(SimpanBaru(ModulPenerimaanKas(), baris("PEN-1", "5", "  K2 ", " C'1\t")).berhasil);
    EXPECT_EQ(saldo("K2"), "55");
    EXPECT_EQ(KoneksiDB.scalar("SELECT AkunKasKode || '/' || AkunKontakKode FROM PenerimaanKas").toString(), "K2/C'1");
    EXPECT_EQ(jurnal("PEN-1").value("AkunKasKode").toString(), "K2");
    EXPECT_EQ(jurnal("PEN-1").value("PihakKode").toString(), "C'1");
}

TEST_F(SimpanTransaksiTest, AFailureBetweenTheStatementsLeavesNothingBehind)
{
    // Makes the journal insert fail while the other statements run, so an empty PenerimaanKas and
    // an unmoved balance show that the save is undone as a whole. The hook is set through a static
    // function and not on one connection, so it is emptied before the checks run their own SQL.
    db::Connection::setFailureHook([](const QString& sql) { return sql.startsWith("INSERT INTO CashFlow"); });
    const HasilSimpan h = SimpanBaru(ModulPenerimaanKas(), baris("PEN-1", "250"));
    db::Connection::setFailureHook({});
    EXPECT_FALSE(h.berhasil);
    EXPECT_FALSE(h.pesan.isEmpty());
    EXPECT_EQ(count("PenerimaanKas"), 0);
    EXPECT_EQ(count("CashFlow"), 0);
    EXPECT_EQ(saldo("K1"), "1000");
}

TEST_F(SimpanTransaksiTest, AnUpdateAppliesTheDifferenceAndKeepsOtherChanges)
{
    ASSERT_TRUE(SimpanBaru(ModulPenerimaanKas(), baris("PEN-1", "100")).berhasil);
    // Another window moved the account meanwhile.
    ASSERT_TRUE(SimpanBaru(ModulPenerimaanKas(), baris("PEN-2", "3900")).berhasil);
    // 1000 + 100 + 3900. PEN-1 was saved when the balance was 1000, so an update working from that
    // old figure would lose the 3900.
    EXPECT_EQ(saldo("K1"), "5000");

    QVariantMap edit = baris("PEN-1", "300");
    const HasilSimpan h = SimpanEdit(ModulPenerimaanKas(), "PEN-1", edit);
    ASSERT_TRUE(h.berhasil) << h.pesan.toStdString();
    // Only the difference moves: 5000 + (300 - 100) = 5200. The row's own AkunKasSaldo becomes
    // today's balance without the old amount, 5000 - 100 = 4900.
    EXPECT_EQ(saldo("K1"), "5200");
    EXPECT_EQ(jurnal("PEN-1").value("KasMasuk").toString(), "300");
    EXPECT_EQ(count("CashFlow"), 2);
    EXPECT_EQ(KoneksiDB.scalar("SELECT AkunKasSaldo FROM PenerimaanKas WHERE Faktur = 'PEN-1'").toString(), "4900");

    // Moving it to another account takes it off the first one.
    ASSERT_TRUE(SimpanEdit(ModulPenerimaanKas(), "PEN-1", baris("PEN-1", "300", "K2")).berhasil);
    // K1 gives back the whole stored amount, 5200 - 300 = 4900, and K2 receives it, 50 + 300 =
    // 350.
    EXPECT_EQ(saldo("K1"), "4900");
    EXPECT_EQ(saldo("K2"), "350");
    EXPECT_EQ(jurnal("PEN-1").value("AkunKasKode").toString(), "K2");

    // An update never renames: the number comes from the row opened.
    ASSERT_TRUE(SimpanEdit(ModulPenerimaanKas(), "PEN-1", baris("PEN-CHANGED", "300", "K2")).berhasil);
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM PenerimaanKas WHERE Faktur = 'PEN-1'").toInt(), 1);
    EXPECT_EQ(saldo("K2"), "350");
}

TEST_F(SimpanTransaksiTest, AnUpdateOfAGoneRowWritesNothing)
{
    ASSERT_TRUE(SimpanBaru(ModulPenerimaanKas(), baris("PEN-1", "100")).berhasil);
    // Removes the receipt but leaves its journal row and its effect on K1, so the balance must
    // stay at 1000 + 100 = 1100 after the refusal.
    KoneksiDB.exec("DELETE FROM PenerimaanKas");
    const HasilSimpan h = SimpanEdit(ModulPenerimaanKas(), "PEN-1", baris("PEN-1", "300"));
    EXPECT_FALSE(h.berhasil);
    EXPECT_TRUE(h.pesan.contains("PEN-1"));
    EXPECT_EQ(saldo("K1"), "1100");
    EXPECT_EQ(count("PenerimaanKas"), 0);
}

TEST_F(SimpanTransaksiTest, NumbersCarryTheMomentAndTheLastFourCounterDigits)
{
    // The clock is fixed because the number contains date, hour and minute; the counter part alone
    // tells apart two numbers drawn in the same minute.
    platform::setNowForTesting(QDateTime(QDate(2021, 3, 5), QTime(14, 30)));
    EXPECT_EQ(AmbilFaktur(ModulPenerimaanKas(), +1), "PEN-202103051430-0001");
    EXPECT_EQ(AmbilFaktur(ModulPenerimaanKas(), +1), "PEN-202103051430-0002");
    // Both modules use the prefix PEN but count separately, so they can draw the same number. The
    // journal check in SimpanBaru is what catches that clash.
    EXPECT_EQ(AmbilFaktur(ModulPengeluaranKas(), +1), "PEN-202103051430-0001");
    KoneksiDB.exec("UPDATE Pengaturan SET Nilai01 = '12344' WHERE Kode = 'PenerimaanKasFaktur'");
    // 12344 + 1 = 12345, of which the last four digits, 2345, are used.
    EXPECT_EQ(AmbilFaktur(ModulPenerimaanKas(), +1), "PEN-202103051430-2345");
    KoneksiDB.exec("UPDATE Pengaturan SET Nilai01 = '0' WHERE Kode = 'PenerimaanKasFaktur'");
    EXPECT_EQ(AmbilFaktur(ModulPenerimaanKas(), -1), "PEN-202103051430-00-1");
}

}  // namespace
