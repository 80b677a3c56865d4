/*
 * Drives the receivable dialog against the database and reads the stored rows back, once for a new
 * loan and once for an edit followed by a print. The loan is followed from the preview boxes
 * through its Piutang and CashFlow rows to the two account balances, tied together by the number
 * in txtFaktur. The edit starts from a row inserted by SQL, so that part of the amount can already
 * be collected.
 */
#include "transactions/DialogTransaksiFixture.h"

#include "transactions/receivables/CgPiutangInput.h"

// What only the receivable dialog does; what it shares with the payable
// dialog is checked for both in CfHutangInputTest.cpp.

namespace {

class CgPiutangInputTest : public DialogTransaksiFixture {
protected:
    static QString kolom(const QString& tabel, const QString& kolom, const QString& faktur)
    {
        // Table and column names cannot be bound as SQL parameters, so they are put into the text,
        // the column as %1 and the table as %2; the number goes in as a bound value.
        return teks(QStringLiteral("SELECT %1 FROM %2 WHERE Faktur = ?").arg(kolom, tabel), {faktur});
    }
};

TEST_F(CgPiutangInputTest, LendingRaisesTheContactsReceivableAndTakesTheCashOut)
{
    struct Kasus {
        QString jumlah;
        QString saldoPiutang;  // the contact's SaldoPiutang afterwards
        QString saldoKas;      // the account's Saldo afterwards
    };
    const Kasus kasus[] = {
        {"150", "350", "750"},
        // A negative amount moves both balances the other way.
        {"-50", "150", "950"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.jumlah.toStdString());
        // Both cases start from 200 owed and 900 in cash. For 150 that gives 200 + 150 = 350 and
        // 900 - 150 = 750; for -50 it gives 200 - 50 = 150 and 900 + 50 = 950.
        KoneksiDB.exec("DELETE FROM Piutang");
        KoneksiDB.exec("DELETE FROM CashFlow");
        KoneksiDB.exec("UPDATE AkunKontak SET SaldoPiutang = '200' WHERE Kode = 'C1'");
        KoneksiDB.exec("UPDATE AkunKas SET Saldo = '900' WHERE Kode = 'K1'");
        CgPiutangInput d;
        d.AturTambah();
        const QString faktur = d.txtFaktur->text();
        EXPECT_TRUE(faktur.startsWith("PIU-202603051430-")) << faktur.toStdString();
        d.txtKeterangan->setPlainText("Pinjaman");
        d.txtJumlah->setText(k.jumlah);
        d.TxtAkunKontakKode->setText("C1");
        d.TxtAkunKasKode->setText("K1");
        EXPECT_EQ(d.TxtAkunKontakSaldoPiutangBaru->text(), k.saldoPiutang);
        EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), k.saldoKas);
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
        ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();

        // The two balance columns keep the values from before the loan, 200 and 900. Nothing is
        // collected yet, so Sisa equals Jumlah.
        const QList<QPair<QString, QString>> piutang = {
            {"Jumlah", k.jumlah},         {"Dibayar", "0"},       {"Sisa", k.jumlah},
            {"Status", "Belum Dibayar"},  {"AkunKontakSaldoPiutang", "200"}, {"AkunKasSaldo", "900"},
        };
        for (const auto& [nama, nilai] : piutang)
            EXPECT_EQ(kolom("Piutang", nama, faktur), nilai) << nama.toStdString();
        // A negative amount stays in KasKeluar with its sign: -50 does not become a KasMasuk of
        // 50.
        const QList<QPair<QString, QString>> jurnal = {
            {"KasMasuk", ""}, {"KasKeluar", k.jumlah}, {"Kategori", "Piutang"}, {"Arah", "KasKeluar"},
        };
        for (const auto& [nama, nilai] : jurnal)
            EXPECT_EQ(kolom("CashFlow", nama, faktur), nilai) << nama.toStdString();
        EXPECT_EQ(teks("SELECT SaldoPiutang FROM AkunKontak WHERE Kode = 'C1'"), k.saldoPiutang);
        EXPECT_EQ(saldo("K1"), k.saldoKas);
    }
}

TEST_F(CgPiutangInputTest, HiddenBoxesCarryTheStoredCollectionThroughAnEditToTheNarrowReceipt)
{
    KoneksiDB.exec("UPDATE AkunKontak SET SaldoPiutang = '200' WHERE Kode = 'C1'");
    KoneksiDB.exec("INSERT INTO Piutang (AkunKontakKode, AkunKontakNama, AkunKontakAlamat, AkunKontakTelpon, "
                   "AkunKontakSaldoPiutang, AkunKasKode, AkunKasNama, AkunKasSaldo, Faktur, Tanggal, Keterangan, "
                   "Jumlah, Dibayar, Sisa, Status, Operator) VALUES ('C1', 'Budi', NULL, '0812', '200', 'K1', "
                   "'Kas Besar', '1150', 'PIU-1', '2026-03-01 00:00:00', 'Pinjaman', '150', '50', '100', "
                   "'Belum Lunas', 'kasir1')");
    CgPiutangInput d;
    // Shown so that the isVisible() check below means something: the children of an unshown window
    // all report false.
    d.show();
    ASSERT_TRUE(d.AturEdit("PIU-1"));
    // A column without a value keeps what the lookup found.
    EXPECT_EQ(d.TxtAkunKontakAlamat->text(), "Jl. Mawar 1");
    EXPECT_EQ(d.txtOperator->currentText(), "kasir1");
    EXPECT_FALSE(d.txtStatus->isVisible());
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
    // The open amount and status follow what has been collected; the saver
    // is the operator.
    EXPECT_EQ(kolom("Piutang", "Sisa", "PIU-1"), "100");
    EXPECT_EQ(kolom("Piutang", "Status", "PIU-1"), "Belum Lunas");
    EXPECT_EQ(kolom("Piutang", "Operator", "PIU-1"), "Kasir");

    // The row now says Kasir, but this receipt prints kasir1: it takes the text of the hidden box,
    // which the save leaves as it was.
    d.TxtCetak->setEditText("kecil58");
    QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
    ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
    const QStringList baris = platform::PrinterRecorder::documents()[0].lines();
    const QStringList harap = {"Piutang",          "Faktur = PIU-1",        "Tanggal = 3/1/2026",
                               "Keterangan = Pinjaman", "Jumlah = 150",     "Dibayar = 50",
                               "Sisa = 100",       "Status = Belum Lunas",  "Operator = kasir1"};
    // Header lines may come before the title, so the comparison starts at the title and covers
    // nine lines; what follows them is not compared.
    const qsizetype awal = baris.indexOf("Piutang");
    ASSERT_GE(awal, 0);
    EXPECT_EQ(baris.mid(awal, harap.size()), harap);
}

}  // namespace
