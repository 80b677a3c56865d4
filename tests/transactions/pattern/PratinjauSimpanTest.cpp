// The "(Baru)" boxes and the amount's labels of the entry dialogs show what
// the save will write, on the file and on the server: an update opened after
// later movements of its accounts previews the stored balances with the
// difference applied, exactly what "Update" then stores; an amount the save
// refuses previews no figure and no words.

#include "core/Global.h"
#include "core/Teks.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "support/BukuContoh.h"
#include "support/LayarUji.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"
#include "transactions/pattern/DialogBayar.h"
#include "transactions/pattern/JumlahTransaksi.h"
#include "transactions/payablepayments/ChBayarHutangInput.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"
#include "transactions/transfers/CcMutasiKasInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Cash K1 1000 and K2 50; Budi (C1) owes 1000 on payable X-1 and 500 on X-2,
// his payable balance 1500; Ani (C2) owes nothing.
class PratinjauSimpanTest : public BukuMesinTest {
protected:
    void isiBuku() override
    {
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 12)));
        NamaUser = QStringLiteral("Kasir");
        isiDuaKas();
        KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, Alamat, Telpon, Kategori, SaldoHutang, SaldoPiutang) "
                       "VALUES ('C1', 'Budi', 'Jl. Mawar 1', '0812', 'Umum', '1500', '0'), "
                       "('C2', 'Ani', 'Jl. Melati', '0813', 'Toko', '0', '0')");
        isiHutangX1("1000");
        KoneksiDB.exec("INSERT INTO Hutang (AkunKontakKode, AkunKontakNama, Faktur, Tanggal, Jumlah, Dibayar, Sisa, "
                       "Status) VALUES ('C1', 'Budi', 'X-2', '2026-03-02 00:00:00', '500', '0', '500', "
                       "'Belum Dibayar')");
    }

    // The books again as isiBuku leaves them.
    void ulangBuku()
    {
        for (const char* tabel : {"AkunKas", "AkunKontak", "Hutang", "Piutang", "PenerimaanKas", "MutasiKas",
                                  "BayarHutang", "CashFlow", "Pengaturan"})
            KoneksiDB.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabel)));
        isiBuku();
    }

    static QString teks(const QString& sql, const QVariantList& p = {}) { return KoneksiDB.scalar(sql, p).toString(); }

    // Types the amount key by key over what the box holds.
    static void ketikJumlah(DialogTransaksi& d, const QString& jumlah)
    {
        d.txtJumlah->selectAll();
        QTest::keyClick(d.txtJumlah, Qt::Key_Backspace);
        QTest::keyClicks(d.txtJumlah, jumlah);
    }
    // Presses the button; answers the message shown, empty when none.
    static QString tekan(QPushButton* tombol)
    {
        platform::MessageScript::clear();
        QTest::mouseClick(tombol, Qt::LeftButton);
        return platform::MessageScript::shown().isEmpty() ? QString() : pesanTerakhir();
    }
    // New rows saved through their dialogs; each answers its number.
    static QString terima(const QString& kas, const QString& jumlah)
    {
        CdPenerimaanKasInput d;
        d.AturTambah();
        d.txtKeterangan->setPlainText("Setoran");
        d.TxtAkunKontakKode->setText("C2");
        d.TxtAkunKasKode->setText(kas);
        ketikJumlah(d, jumlah);
        EXPECT_EQ(tekan(d.CmdSimpan), "");
        return d.txtFaktur->text();
    }
    static QString bayar(const QString& hutang, const QString& jumlah)
    {
        ChBayarHutangInput d;
        d.TxtTagihanFaktur->setText(hutang);
        d.AturTambah();
        d.TxtAkunKasKode->setText("K1");
        d.txtKeterangan->setPlainText("Cicilan");
        ketikJumlah(d, jumlah);
        EXPECT_EQ(tekan(d.CmdSimpan), "");
        return d.txtFaktur->text();
    }
    static QString pindah(const QString& asal, const QString& tujuan, const QString& jumlah)
    {
        CcMutasiKasInput d;
        d.AturTambah();
        d.txtKeterangan->setPlainText("Pindah kas");
        d.TxtAkunKasAsalKode->setText(asal);
        d.TxtAkunKasTujuanKode->setText(tujuan);
        ketikJumlah(d, jumlah);
        EXPECT_EQ(tekan(d.CmdSimpan), "");
        return d.txtFaktur->text();
    }
};

INSTANTIATE_TEST_SUITE_P(Mesin, PratinjauSimpanTest, KeduaMesin(), NamaMesin);

// A preview box and the stored value it stands for.
struct Kotak {
    const char* nama;
    QString sql;
    QString harap;  // after the typed amount, previewed and stored
};

TEST_P(PratinjauSimpanTest, AnUpdateAfterLaterMovementsPreviewsWhatUpdateStores)
{
    const QString kasK1 = "SELECT Saldo FROM AkunKas WHERE Kode = 'K1'";
    const QString kasK2 = "SELECT Saldo FROM AkunKas WHERE Kode = 'K2'";
    struct Kasus {
        const char* nama;
        std::function<DialogTransaksi*()> buat;
        // Saves the row to open and later movements; answers its number.
        std::function<QString()> siapkan;
        const char* jumlah;
        QVector<Kotak> kotak;
    };
    const Kasus kasus[] = {
        // X-1 1000: P1 200 then P2 300; P1 raised to 250.
        {"payment after a later payment",
         [] { return new ChBayarHutangInput(); },
         [] {
             const QString p1 = bayar("X-1", "200");
             bayar("X-1", "300");
             return p1;
         },
         "250",
         {{"TxtHutangDibayarBaru", "SELECT Dibayar FROM Hutang WHERE Faktur = 'X-1'", "550"},
          {"TxtHutangSisaBaru", "SELECT Sisa FROM Hutang WHERE Faktur = 'X-1'", "450"},
          {"TxtHutangStatusBaru", "SELECT Status FROM Hutang WHERE Faktur = 'X-1'", "Belum Lunas"},
          {"TxtAkunKontakSaldoHutangBaru", "SELECT SaldoHutang FROM AkunKontak WHERE Kode = 'C1'", "950"},
          {"TxtAkunKasSaldoBaru", kasK1, "450"}}},
        // R1 100 then R2 300 into K1; R1 raised to 150.
        {"receipt after a later receipt into its account",
         [] { return new CdPenerimaanKasInput(); },
         [] {
             const QString r1 = terima("K1", "100");
             terima("K1", "300");
             return r1;
         },
         "150",
         {{"TxtAkunKasSaldoBaru", kasK1, "1450"}}},
        // K1 -> K2 200, then receipts into both; the transfer lowered to 120.
        {"transfer after later receipts into both accounts",
         [] { return new CcMutasiKasInput(); },
         [] {
             const QString t1 = pindah("K1", "K2", "200");
             terima("K1", "300");
             terima("K2", "400");
             return t1;
         },
         "120",
         {{"TxtAkunKasAsalSaldoBaru", kasK1, "1180"}, {"TxtAkunKasTujuanSaldoBaru", kasK2, "570"}}},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        ulangBuku();
        const QString nomor = k.siapkan();
        ASSERT_FALSE(nomor.isEmpty());
        std::unique_ptr<DialogTransaksi> d(k.buat());
        ASSERT_TRUE(d->AturEdit(nomor));
        // Opened with its own amount: Update would leave every value as stored now.
        for (const Kotak& b : k.kotak) {
            auto* kotak = d->findChild<QLineEdit*>(b.nama);
            ASSERT_NE(kotak, nullptr) << b.nama;
            EXPECT_EQ(kotak->text(), teks(b.sql)) << b.nama;
        }
        ketikJumlah(*d, k.jumlah);
        for (const Kotak& b : k.kotak)
            EXPECT_EQ(d->findChild<QLineEdit*>(b.nama)->text(), b.harap) << b.nama;
        ASSERT_EQ(tekan(d->CmdSimpanEdit), "");
        for (const Kotak& b : k.kotak) {
            EXPECT_EQ(teks(b.sql), b.harap) << b.nama;
            // The locked dialog keeps showing what was stored.
            EXPECT_EQ(d->findChild<QLineEdit*>(b.nama)->text(), b.harap) << b.nama;
        }
    }
}

TEST_P(PratinjauSimpanTest, ANewRowPreviewsTheBalanceStoredNowAndThenShowsWhatWasStored)
{
    CdPenerimaanKasInput d;
    d.AturTambah();
    d.txtKeterangan->setPlainText("Setoran");
    d.TxtAkunKontakKode->setText("C2");
    d.TxtAkunKasKode->setText("K1");
    EXPECT_EQ(d.TxtAkunKasSaldo->text(), "1000");
    // Another window moves K1 after the lookup.
    KoneksiDB.exec("UPDATE AkunKas SET Saldo = '2000' WHERE Kode = 'K1'");
    ketikJumlah(d, "100");
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "2100");
    ASSERT_EQ(tekan(d.CmdSimpan), "");
    EXPECT_EQ(teks("SELECT Saldo FROM AkunKas WHERE Kode = 'K1'"), "2100");
    EXPECT_EQ(d.TxtAkunKasSaldo->text(), "2000");
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "2100");
}

TEST_P(PratinjauSimpanTest, AnAmountTheSaveRefusesPreviewsNoFigureAndNoWords)
{
    struct Kasus {
        const char* jumlah;
        const char* uang;
        const char* kata;
        const char* saldoBaru;  // empty: refused, and Simpan stores nothing
    };
    const Kasus kasus[] = {
        {"1 500 000", "Tidak dapat dibaca", "", ""},
        {"1,500,000.00", "Tidak dapat dibaca", "", ""},
        {"750.000", "Tidak dapat dibaca", "", ""},
        {"1500000", "1,500,000", "Satu Juta Lima Ratus Ribu", "1501000"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.jumlah);
        ulangBuku();
        CdPenerimaanKasInput d;
        d.AturTambah();
        d.txtKeterangan->setPlainText("Setoran");
        d.TxtAkunKontakKode->setText("C2");
        d.TxtAkunKasKode->setText("K1");
        ketikJumlah(d, k.jumlah);
        EXPECT_EQ(d.UanglblJumlah->text(), k.uang);
        EXPECT_EQ(d.TerbilangJumlah->text(), k.kata);
        EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), k.saldoBaru);
        // The preview says what the save then does.
        const bool ditolak = QString(k.saldoBaru).isEmpty();
        EXPECT_EQ(tekan(d.CmdSimpan).isEmpty(), !ditolak);
        EXPECT_EQ(teks("SELECT count(*) FROM PenerimaanKas"), ditolak ? "0" : "1");
        EXPECT_EQ(teks("SELECT Saldo FROM AkunKas WHERE Kode = 'K1'"), ditolak ? "1000" : k.saldoBaru);
    }
}

TEST_P(PratinjauSimpanTest, ADebtAPaymentMovesAwayFromWithNothingLeftPaidReadsBelumDibayar)
{
    const QString p1 = bayar("X-1", "200");
    const QString p2 = bayar("X-2", "100");
    ASSERT_EQ(teks("SELECT Status FROM Hutang WHERE Faktur = 'X-1'"), "Belum Lunas");

    // P1 moves from: X-1 has nothing paid again.
    ChBayarHutangInput d;
    ASSERT_TRUE(d.AturEdit(p1));
    d.TxtTagihanFaktur->selectAll();
    QTest::keyClick(d.TxtTagihanFaktur, Qt::Key_Backspace);
    QTest::keyClicks(d.TxtTagihanFaktur, "X-2");
    EXPECT_EQ(d.TxtTagihanDibayarBaru->text(), "300");
    EXPECT_EQ(d.TxtTagihanSisaBaru->text(), "200");
    EXPECT_EQ(d.TxtTagihanStatusBaru->text(), "Belum Lunas");
    ASSERT_EQ(tekan(d.CmdSimpanEdit), "");
    const QString hutang = "SELECT Dibayar || '/' || Sisa || '/' || Status FROM Hutang WHERE Faktur = ?";
    EXPECT_EQ(teks(hutang, {"X-1"}), "0/1000/Belum Dibayar");
    EXPECT_EQ(teks(hutang, {"X-2"}), "300/200/Belum Lunas");

    // P2 raised to pay X-2 off: its preview and its store agree.
    ChBayarHutangInput e;
    ASSERT_TRUE(e.AturEdit(p2));
    ketikJumlah(e, "300");
    EXPECT_EQ(e.TxtTagihanSisaBaru->text(), "0");
    EXPECT_EQ(e.TxtTagihanStatusBaru->text(), "Lunas");
    ASSERT_EQ(tekan(e.CmdSimpanEdit), "");
    EXPECT_EQ(teks(hutang, {"X-2"}), "500/0/Lunas");
    EXPECT_EQ(teks(hutang, {"X-1"}), "0/1000/Belum Dibayar");
}

}  // namespace
