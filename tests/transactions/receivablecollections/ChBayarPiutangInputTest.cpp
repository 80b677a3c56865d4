// The payment dialogs of both twins, payable payments (money out) and
// receivable collections (money in), from one table: each case runs for both,
// with the twin's table, debt, direction of the cash account and words.

#include "transactions/DialogTransaksiFixture.h"

#include "platform/Db.h"
#include "transactions/pattern/FrameAkunKas.h"
#include "transactions/pattern/FrameAkunKontak.h"
#include "transactions/pattern/FrameTagihan.h"
#include "transactions/pattern/PickerTransaksi.h"
#include "transactions/payablepayments/ChBayarHutangInput.h"
#include "transactions/receivablecollections/ChBayarPiutangInput.h"

namespace {

// One row of the test table. The strings are not just labels: they are put into SQL, object names,
// settings keys and expected texts, so a wrong one makes statements fail rather than only a
// comparison.
struct Kembar {
    const char* nama;
    // Builds the twin's dialog. The caller owns the result, and the tests put it in a unique_ptr
    // at once.
    DialogBayar* (*buat)();
    // The debt table, the payments' table and the twin's, sharing "BAY-".
    QString jenis;
    // Also the stem of names outside the database: with "Faktur" appended it is the key of the
    // number prefix and counter, and after "Cetak" or "FontSize" the key of a print setting.
    QString tabel;
    QString tabelKembar;
    QString judul;
    // +1: the cash account takes the money in (KasMasuk); -1: pays it out.
    int tandaKas;
    // Both the value expected in the journal's Arah column and the name of the journal column that
    // receives the amount.
    QString arah;
    QString kategori;
    // The receipt's title and its contact and cash-account words.
    QString judulCetak;
    QString labelKontak;
    QString labelKas;
};

// GoogleTest finds this by argument type and uses it to print the parameter; without it a failure
// would show the struct as raw bytes.
void PrintTo(const Kembar& k, std::ostream* os) { *os << k.nama; }

// Values are given in field order. The cast gives the lambdas the return type DialogBayar*,
// without which they would not convert to the function pointer. "payment" and "collection" become
// part of the test names, so they may hold only letters, digits and underscores.
const Kembar kKembar[] = {
    {"payment", [] { return static_cast<DialogBayar*>(new ChBayarHutangInput()); }, "Hutang", "BayarHutang",
     "BayarPiutang", "BayarHutang (Kas Keluar)", -1, "KasKeluar", "Bayar Hutang", "PEMBAYARAN HUTANG",
     "Dibayar kepada: ", "Dibayar dari "},
    {"collection", [] { return static_cast<DialogBayar*>(new ChBayarPiutangInput()); }, "Piutang", "BayarPiutang",
     "BayarHutang", "BayarPiutang (Kas Masuk)", +1, "KasMasuk", "Bayar Piutang", "PEMBAYARAN PIUTANG",
     "Dibayar oleh: ", "Dibayar ke "},
};

// Two debts of Budi (C1, debt balance 800): X-1 500 unpaid, X-3 300 with 100
// paid; one of Ani's (C2) already paid in full. Cash K1 holds 1000, K2 50.
class ChBayarTest : public DialogTransaksiFixture, public ::testing::WithParamInterface<Kembar> {
protected:
    // Bound once per test; the parameter lives longer than the fixture, so holding a reference is
    // enough.
    const Kembar& t = GetParam();

    void SetUp() override
    {
        // The base must come first: the updates below change contacts it has already stored, and
        // would touch no row without them.
        DialogTransaksiFixture::SetUp();
        // Saldo%1 becomes SaldoHutang or SaldoPiutang. C1's 800 is deliberately not the sum of the
        // open debts, 500 + 200 = 700, so a balance worked out from the debts would be noticed.
        KoneksiDB.exec(sql("UPDATE AkunKontak SET Saldo%1 = '800' WHERE Kode = 'C1'"));
        KoneksiDB.exec(sql("UPDATE AkunKontak SET Saldo%1 = '0' WHERE Kode = 'C2'"));
        tagihan("X-1", "C1", "Budi", "500", "0", "500", "Belum Dibayar");
        tagihan("X-2", "C2", "Ani", "300", "300", "0", "Lunas");
        tagihan("X-3", "C1", "Budi (lama)", "300", "100", "200", "Belum Lunas");
    }
    // `teks` with %1 the debt table and %2 the payments' table.
    QString sql(QString teks) const
    {
        // Plain replacement instead of arg(), because arg() fills the lowest placeholder present:
        // a text holding only %2 would get the debt table's name. The parameter is a copy, so the
        // caller's text stays as it was.
        return teks.replace(QLatin1String("%1"), t.jenis).replace(QLatin1String("%2"), t.tabel);
    }
    void tagihan(const QString& faktur, const QString& kontak, const QString& nama, const QString& jumlah,
                 const QString& dibayar, const QString& sisa, const QString& status) const
    {
        KoneksiDB.exec(sql("INSERT INTO %1 (AkunKontakKode, AkunKontakNama, Faktur, Tanggal, Keterangan, Jumlah, "
                           "Dibayar, Sisa, Status) VALUES (?, ?, ?, '2026-03-01 00:00:00', 'Awal', ?, ?, ?, ?)"),
                       {kontak, nama, faktur, jumlah, dibayar, sisa, status});
    }
    // A new payment of `jumlah` on debt `faktur` with K1, not yet saved.
    std::unique_ptr<DialogBayar> bayar(const QString& faktur, const QString& jumlah) const
    {
        // The debt number is entered before AturTambah and is still there afterwards. The payment
        // has its own number by the time this returns, and nothing has been written to the debt,
        // the balances or the journal.
        std::unique_ptr<DialogBayar> d(t.buat());
        d->TxtTagihanFaktur->setText(faktur);
        d->AturTambah();
        d->TxtAkunKasKode->setText("K1");
        d->txtKeterangan->setPlainText("Cicilan");
        d->txtJumlah->setText(jumlah);
        return d;
    }
    static void simpan(DialogBayar* d, bool edit = false)
    {
        // Clearing first makes shown() afterwards count the messages of this one save, so an empty
        // list means it went through.
        platform::MessageScript::clear();
        QTest::mouseClick(edit ? d->CmdSimpanEdit : d->CmdSimpan, Qt::LeftButton);
    }
    QStringList debt(const QString& faktur) const
    {
        // The order Dibayar, Sisa, Status is what callers compare with, for example {"200", "300",
        // "Belum Lunas"}.
        const db::RecordSet rs = KoneksiDB.query(sql("SELECT Dibayar, Sisa, Status FROM %1 WHERE Faktur = ?"), {faktur});
        return {rs.text(0), rs.text(1), rs.text(2)};
    }
    QString saldoKontak(const QString& kontak) const
    {
        return teks(sql("SELECT Saldo%1 FROM AkunKontak WHERE Kode = ?"), {kontak});
    }
    // A cash balance `awal` moved by `jumlah` in the twin's direction.
    QString kas(int awal, int jumlah) const { return QString::number(awal + t.tandaKas * jumlah); }
    // Everything a save may touch, to compare before and after a refusal.
    QString keadaan() const
    {
        // Debts, contacts and cash accounts are compared by value, payments and journal rows only
        // by count. coalesce is needed because joining a NULL balance with || would turn the
        // contact's whole text into NULL and hide its code.
        QStringList s;
        for (const char* q : {"SELECT Faktur || '/' || Dibayar || '/' || Sisa || '/' || Status FROM %1 ORDER BY rowid",
                              "SELECT Kode || '/' || coalesce(Saldo%1, '') FROM AkunKontak ORDER BY rowid",
                              "SELECT Kode || '/' || Saldo FROM AkunKas ORDER BY rowid", "SELECT count(*) FROM %2",
                              "SELECT count(*) FROM CashFlow"})
            s << gabungKolom(sql(q));
        return s.join(" | ");
    }
};

// The generator adds the twin's name to the test name, so a failure tells which dialog it was
// without looking up an index.
INSTANTIATE_TEST_SUITE_P(Kembar, ChBayarTest, ::testing::ValuesIn(kKembar),
                         [](const ::testing::TestParamInfo<Kembar>& i) { return std::string(i.param.nama); });

TEST_P(ChBayarTest, TheDebtNumberLooksUpTheDebtAndItsContactAndThePreviewsFollow)
{
    std::unique_ptr<DialogBayar> d(t.buat());
    EXPECT_EQ(d->windowTitle(), t.judul);
    // The pattern's boxes are created under names made from the debt table, such as TxtHutangSisa
    // or TxtPiutangSisa. The checks further down show that such a name leads to the same object as
    // the pattern's own member.
    for (const char* nama : {"Txt%1Faktur", "Txt%1Kode", "Txt%1Jumlah", "Txt%1Sisa", "Txt%1StatusBaru",
                             "TxtAkunKontakSaldo%1", "TxtAkunKontakSaldo%1Baru", "TxtAkunKasSaldoBaru"})
        EXPECT_NE(d->findChild<QLineEdit*>(QString(nama).arg(t.jenis)), nullptr) << nama;
    EXPECT_EQ(d->findChild<QLineEdit*>("Txt" + t.jenis + "Faktur"), d->TxtTagihanFaktur);
    EXPECT_EQ(d->findChild<QLineEdit*>("TxtAkunKontakSaldo" + t.jenis), d->TxtAkunKontakSaldo);
    EXPECT_TRUE(d->TxtTagihanKode->isHidden());

    // Typed character by character: nothing until the whole number matches,
    // blanks around it do not matter.
    d->TxtTagihanFaktur->setText("X");
    EXPECT_EQ(d->TxtTagihanJumlah->text(), "");
    d->TxtTagihanFaktur->setText(" X-3 ");
    // The lookup trims the number, but this hidden box keeps the text as typed.
    EXPECT_EQ(d->TxtTagihanKode->text(), " X-3 ");
    EXPECT_EQ(d->TxtTagihanJumlah->text(), "300");
    EXPECT_EQ(d->TxtTagihanDibayar->text(), "100");
    EXPECT_EQ(d->TxtTagihanSisa->text(), "200");
    EXPECT_EQ(d->TxtTagihanStatus->text(), "Belum Lunas");
    EXPECT_EQ(d->TxtAkunKontakKode->text(), "C1");
    // The name stored with the debt replaces the register's; the balance is the register's.
    EXPECT_EQ(d->TxtAkunKontakNama->text(), "Budi (lama)");
    EXPECT_EQ(d->TxtAkunKontakSaldo->text(), "800");

    // K2 holds only 50, so a payment larger than the balance is previewed too.
    d->TxtAkunKasKode->setText("K2");
    struct Kasus {
        const char* jumlah;
        // The amount as a number, for working out the cash balance in the twin's direction; -1
        // marks the case where no preview is expected.
        int j;
        const char* dibayarBaru;
        const char* sisaBaru;
        const char* status;
        const char* kontakBaru;
    };
    // X-3 has 100 paid and 200 open, and the contact stands at 800. Paying 150 gives 100 + 150 =
    // 250 paid, 200 - 150 = 50 open and 800 - 150 = 650. An amount of 250 is previewed as well,
    // with -50 open and status "Lunas", since an overpayment is turned down only on saving.
    const Kasus kasus[] = {
        {"150", 150, "250", "50", "Belum Lunas", "650"},
        {"200", 200, "300", "0", "Lunas", "600"},
        {"250", 250, "350", "-50", "Lunas", "550"},
        // The save refuses it: nothing previewed.
        {"12abc", -1, "", "", "", ""},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.jumlah);
        d->txtJumlah->setText(k.jumlah);
        EXPECT_EQ(d->TxtTagihanDibayarBaru->text(), k.dibayarBaru);
        EXPECT_EQ(d->TxtTagihanSisaBaru->text(), k.sisaBaru);
        EXPECT_EQ(d->TxtTagihanStatusBaru->text(), k.status);
        EXPECT_EQ(d->TxtAkunKontakSaldoBaru->text(), k.kontakBaru);
        // For 150 this is 50 - 150 = -100 for money out and 50 + 150 = 200 for money in.
        EXPECT_EQ(d->TxtAkunKasSaldoBaru->text(), k.j < 0 ? QString() : kas(50, k.j));
    }

    // Another debt chosen after the amount: the previews follow it at once.
    d->txtJumlah->setText("100");
    d->TxtTagihanFaktur->setText("X-1");
    // X-1's 500 less the 100 already typed; the amount was not entered again.
    EXPECT_EQ(d->TxtTagihanSisaBaru->text(), "400");
    EXPECT_EQ(d->TxtTagihanStatusBaru->text(), "Belum Lunas");
    EXPECT_EQ(d->TxtAkunKontakNama->text(), "Budi");

    // An unknown number empties the debt's boxes and its contact's.
    d->TxtTagihanFaktur->setText("X-9");
    // Nothing of X-1 may remain, or a payment could be saved against a contact that does not
    // belong to the number shown.
    for (QLineEdit* e : {d->TxtTagihanJumlah, d->TxtTagihanDibayar, d->TxtTagihanSisa, d->TxtTagihanStatus,
                         d->TxtAkunKontakKode, d->TxtAkunKontakNama, d->TxtAkunKontakSaldo})
        EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
}

TEST_P(ChBayarTest, TheContactFollowsTheDebtAndThePaymentHasNoOperatorPageOrFurtherEntry)
{
    std::unique_ptr<DialogBayar> d(t.buat());
    // Needed for the isVisible checks: a child of a window that is not shown counts as invisible,
    // so they would pass for the wrong reason.
    d->show();
    EXPECT_TRUE(d->TxtAkunKontakKode->isReadOnly());
    EXPECT_FALSE(d->FrameAkunKontak_->CmdCari->isVisible());
    for (QLineEdit* e : {d->TxtTagihanJumlah, d->TxtTagihanDibayar, d->TxtTagihanSisa, d->TxtTagihanStatus,
                         d->TxtAkunKontakNama, d->TxtAkunKontakSaldo, d->TxtAkunKasSaldo, d->TxtTagihanDibayarBaru,
                         d->TxtTagihanSisaBaru, d->TxtTagihanStatusBaru, d->TxtAkunKontakSaldoBaru})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    // Two lookups stay open to typing, the debt and the cash account; the contact can only come
    // from the debt.
    EXPECT_FALSE(d->TxtTagihanFaktur->isReadOnly());
    EXPECT_FALSE(d->TxtAkunKasKode->isReadOnly());
    for (QWidget* w : {static_cast<QWidget*>(d->txtOperator), static_cast<QWidget*>(d->CmdOperator),
                       static_cast<QWidget*>(d->CmdCetakHTML), static_cast<QWidget*>(d->CmdBaru)})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_TRUE(d->CmdSimpan->isEnabled());
    // There is nothing to print until the payment is saved.
    EXPECT_FALSE(d->CmdCetak->isEnabled());
    // The debt, its new state and the contact on the left; the cash account
    // on the right, above the number.
    const int kiri = d->FrameTagihan_->geometry().left();
    EXPECT_EQ(d->FrameTagihanBaru->geometry().left(), kiri);
    EXPECT_EQ(d->FrameAkunKontak_->geometry().left(), kiri);
    EXPECT_LT(d->FrameTagihan_->geometry().top(), d->FrameTagihanBaru->geometry().top());
    EXPECT_LT(d->FrameTagihanBaru->geometry().top(), d->FrameAkunKontak_->geometry().top());
    EXPECT_GT(d->FrameAkunKas_->geometry().left(), d->FrameTagihan_->geometry().right());
    // geometry() is relative to a widget's own parent. The number box is therefore mapped to the
    // dialog before its position is compared with the frame's.
    EXPECT_LT(d->FrameAkunKas_->geometry().bottom(), d->txtFaktur->mapTo(d.get(), QPoint(0, 0)).y());
}

TEST_P(ChBayarTest, APaymentMovesTheDebtTheContactAndTheCashAccountFromTheirStoredValues)
{
    // One case leaves part of the debt open, the other settles it exactly and so turns the status
    // to "Lunas".
    struct Kasus {
        int jumlah;
        QStringList tagihan;  // Dibayar, Sisa, Status after
    };
    const Kasus kasus[] = {
        {200, {"200", "300", "Belum Lunas"}},
        {500, {"500", "0", "Lunas"}},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.jumlah);
        // Puts the rows back to their starting values, because the case before has moved them. The
        // number counter is left running, so the second case gets a later number.
        KoneksiDB.exec(sql("DELETE FROM %2"));
        KoneksiDB.exec("DELETE FROM CashFlow");
        KoneksiDB.exec(sql("UPDATE %1 SET Dibayar = '0', Sisa = '500', Status = 'Belum Dibayar' WHERE Faktur = 'X-1'"));
        KoneksiDB.exec(sql("UPDATE AkunKontak SET Saldo%1 = '800' WHERE Kode = 'C1'"));
        KoneksiDB.exec("UPDATE AkunKas SET Saldo = '1000' WHERE Kode = 'K1'");
        const QString jumlah = QString::number(k.jumlah);
        auto d = bayar("X-1", jumlah);
        // Read before the save, to find the same number in the payment and in the journal
        // afterwards.
        const QString faktur = d->txtFaktur->text();
        ASSERT_TRUE(faktur.startsWith("BAY-202603051430-")) << faktur.toStdString();
        // Another window moved the contact and the account since the lookup:
        // the save works from what is stored.
        KoneksiDB.exec(sql("UPDATE AkunKontak SET Saldo%1 = '900' WHERE Kode = 'C1'"));
        // The dialog still shows 800 and 1000 at this point. Writing balances worked out from
        // those boxes would undo the other window's change: paying 200 must give 900 - 200 = 700,
        // not 600.
        KoneksiDB.exec("UPDATE AkunKas SET Saldo = '1100' WHERE Kode = 'K1'");
        simpan(d.get());
        ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();

        EXPECT_EQ(debt("X-1"), k.tagihan);
        EXPECT_EQ(saldoKontak("C1"), QString::number(900 - k.jumlah));
        // For 200 this is 900 when money goes out and 1300 when it comes in.
        EXPECT_EQ(saldo("K1"), kas(1100, k.jumlah));
        // The row keeps the figures from before, as stored.
        const db::RecordSet b = KoneksiDB.query(sql("SELECT * FROM %2"));
        // The columns are read by name from the first row, so exactly one row must exist.
        ASSERT_EQ(b.count(), 1);
        const QStringList kolom{"Faktur", "Tanggal", "Jumlah", "AkunKontakKode", "AkunKontakNama",
                                "AkunKontakSaldo" + t.jenis, t.jenis + "Faktur", t.jenis + "Jumlah",
                                t.jenis + "Dibayar", t.jenis + "Sisa", "AkunKasKode", "AkunKasNama", "AkunKasSaldo"};
        // Balances and debt figures are those from just before this payment: 900 and 1100 as
        // changed by the other window, and 0 paid with 500 open. The date is stored with its time
        // at midnight.
        const QStringList nilai{faktur, "2026-03-05 00:00:00", jumlah, "C1", "Budi", "900", "X-1", "500", "0", "500",
                                "K1", "Kas Besar", "1100"};
        for (int i = 0; i < kolom.size(); ++i)
            EXPECT_EQ(b.text(kolom[i]), nilai[i]) << kolom[i].toStdString();
        // The boxes show the stored "before" values and their previews.
        EXPECT_EQ(d->TxtAkunKasSaldo->text(), "1100");
        EXPECT_EQ(d->TxtAkunKontakSaldoBaru->text(), QString::number(900 - k.jumlah));
        EXPECT_EQ(d->TxtTagihanStatusBaru->text(), k.tagihan[2]);

        const db::RecordSet j = KoneksiDB.query("SELECT * FROM CashFlow");
        ASSERT_EQ(j.count(), 1);
        // The opposite direction's column, which must stay empty rather than hold 0.
        const QString lawan = t.arah == "KasMasuk" ? "KasKeluar" : "KasMasuk";
        const QStringList kolomJurnal{"Faktur",   "Tanggal",     "Keterangan",  "PihakKode", "PihakNama",
                                      "Kategori", "AkunKasKode", "AkunKasNama", "Arah",      "Operator",
                                      t.arah,     lawan};
        const QStringList nilaiJurnal{faktur, "2026-03-05 00:00:00", "Cicilan", "C1", "Budi", t.kategori, "K1",
                                      "Kas Besar", t.arah, "Kasir", jumlah, ""};
        for (int i = 0; i < kolomJurnal.size(); ++i)
            EXPECT_EQ(j.text(kolomJurnal[i]), nilaiJurnal[i]) << kolomJurnal[i].toStdString();

        // Locked after the save: one payment per opening.
        EXPECT_FALSE(d->CmdSimpan->isEnabled());
        EXPECT_FALSE(d->TxtTagihanFaktur->isEnabled());
        EXPECT_FALSE(d->txtJumlah->isEnabled());
        EXPECT_TRUE(d->CmdCetak->isEnabled());
        EXPECT_EQ(BacaIni(t.tabel + "Faktur"), "BAY");
        // Drawn from the module's own counter.
        const QString counter = teks("SELECT Nilai01 FROM Pengaturan WHERE Kode = ?", {t.tabel + "Faktur"});
        // The counter is padded to four digits by taking the last four of "0000" plus its value:
        // "1" gives "0001" and "12" gives "0012".
        EXPECT_TRUE(faktur.endsWith("-" + ("0000" + counter).right(4))) << counter.toStdString();
        // The twins share the prefix "BAY" but not the counter, so saving here must not create the
        // other module's.
        EXPECT_EQ(teks("SELECT count(*) FROM Pengaturan WHERE Kode = ?", {t.tabelKembar + "Faktur"}), "0");
    }
}

TEST_P(ChBayarTest, PaymentsOutsideTheDebtsOpenAmountOrOnAPaidDebtAreRefusedAndStoreNothing)
{
    struct Kasus {
        const char* tagihan;
        const char* jumlah;
        const char* pesan;  // a part of the message, %1 the debt table
    };
    // X-2 has nothing open, yet the message names its paid status instead of an amount above 0.
    // Texts with separators are refused, not read as 1 or 1.5. X-9 finds no debt and therefore no
    // contact, so the missing contact is what gets reported.
    const Kasus kasus[] = {
        {"X-1", "0", "lebih dari 0"},
        {"X-1", "-5", "lebih dari 0"},
        {"X-1", "500.01", "melebihi sisa %1 X-1, yaitu 500"},
        {"X-3", "201", "melebihi sisa %1 X-3, yaitu 200"},
        {"X-2", "100", "%1 X-2 sudah Lunas"},
        {"X-1", "abc", "angka"},
        {"X-1", "1.500.000", "angka"},
        {"X-1", "1,500", "angka"},
        {"X-9", "100", "Isikan AkunKontakKode"},
    };
    // Taken once for the whole loop: a refused case changes nothing, so the next one starts from
    // the same state.
    const QString awal = keadaan();
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(std::string(k.tagihan) + " " + k.jumlah);
        auto d = bayar(k.tagihan, k.jumlah);
        simpan(d.get());
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        EXPECT_TRUE(pesanTerakhir().contains(sql(k.pesan))) << pesanTerakhir().toStdString();
        EXPECT_EQ(keadaan(), awal);
        // Still editable: the amount can be put right.
        EXPECT_TRUE(d->CmdSimpan->isEnabled());
        EXPECT_TRUE(d->txtJumlah->isEnabled());
        EXPECT_FALSE(d->CmdCetak->isEnabled());
    }

    // The whole open amount is allowed, to the cent.
    auto d = bayar("X-3", "200");
    simpan(d.get());
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    // 100 already paid plus 200 makes the full 300, so an amount equal to the open one passes;
    // only more is refused.
    EXPECT_EQ(debt("X-3"), QStringList({"300", "0", "Lunas"}));
}

TEST_P(ChBayarTest, ARefusedPaymentShowsTheDecimalsThatTellItFromTheOpenAmount)
{
    struct Kasus {
        const char* sisa;
        const char* jumlah;
        const char* pesan;  // %1 the debt table
    };
    // Both amounts get as many decimals as are needed to tell them apart. 1500000.3 against
    // 1500000.25 needs two, shown as .30 and .25. 1500001 already differs in whole units, so the
    // .25 of the open amount is dropped.
    const Kasus kasus[] = {
        {"4.3", "4.4", "Jumlah pembayaran 4.4 melebihi sisa %1 X-4, yaitu 4.3."},
        {"1500000.25", "1500000.3", "Jumlah pembayaran 1,500,000.30 melebihi sisa %1 X-4, yaitu 1,500,000.25."},
        {"1500000.25", "1500001", "Jumlah pembayaran 1,500,001 melebihi sisa %1 X-4, yaitu 1,500,000."},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(std::string(k.sisa) + " " + k.jumlah);
        // The debt is stored anew with the case's open amount; the number X-4 stays the same
        // because the messages name it.
        KoneksiDB.exec(sql("DELETE FROM %1 WHERE Faktur = 'X-4'"));
        tagihan("X-4", "C1", "Budi", k.sisa, "0", k.sisa, "Belum Dibayar");
        const QString awal = keadaan();
        auto d = bayar("X-4", k.jumlah);
        simpan(d.get());
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        EXPECT_EQ(pesanTerakhir(), sql(k.pesan));
        EXPECT_EQ(keadaan(), awal);
    }
}

TEST_P(ChBayarTest, AnUpdateAppliesTheDifferenceUpToTheOpenAmountBeforeThisPayment)
{
    // 200 on X-1, then a later 100 from another window: X-1 has 200 open.
    QString pertama;
    {
        // Its number is kept, since this first payment is the one edited below, after a second has
        // changed the debt.
        auto d = bayar("X-1", "200");
        pertama = d->txtFaktur->text();
        simpan(d.get());
        ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
        auto e = bayar("X-1", "100");
        simpan(e.get());
        ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    }
    // 500 - 200 - 100 leaves 200 open, and K1 has moved by 300 in the twin's direction.
    ASSERT_EQ(debt("X-1"), QStringList({"300", "200", "Belum Lunas"}));
    ASSERT_EQ(saldo("K1"), kas(1000, 300));

    std::unique_ptr<DialogBayar> d(t.buat());
    // Loads a saved payment by its number and reports whether that worked; the checks below mean
    // nothing otherwise.
    ASSERT_TRUE(d->AturEdit(pertama));
    EXPECT_TRUE(d->CmdSimpan->isHidden());
    EXPECT_FALSE(d->CmdSimpanEdit->isHidden());
    EXPECT_TRUE(d->txtFaktur->isReadOnly());
    EXPECT_FALSE(d->CmdAutoPlus->isEnabled());
    // The figures stored with the payment, the status as it is now.
    EXPECT_EQ(d->TxtTagihanJumlah->text(), "500");
    EXPECT_EQ(d->TxtTagihanDibayar->text(), "0");
    EXPECT_EQ(d->TxtTagihanSisa->text(), "500");
    EXPECT_EQ(d->TxtTagihanStatus->text(), "Belum Lunas");
    EXPECT_EQ(d->TxtAkunKontakSaldo->text(), "800");
    EXPECT_EQ(d->TxtAkunKasSaldo->text(), "1000");
    EXPECT_EQ(d->txtJumlah->text(), "200");

    // Before this payment 400 was open: 401 is too much.
    d->txtJumlah->setText("401");
    // The limit is what is open now plus what this payment already covers: 200 + 200 = 400.
    simpan(d.get(), true);
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_TRUE(pesanTerakhir().contains("yaitu 400")) << pesanTerakhir().toStdString();
    EXPECT_EQ(debt("X-1"), QStringList({"300", "200", "Belum Lunas"}));
    EXPECT_EQ(saldo("K1"), kas(1000, 300));
    EXPECT_EQ(teks(sql("SELECT Jumlah FROM %2 WHERE Faktur = ?"), {pertama}), "200");

    // 400 pays it off; the other balances move by the difference.
    d->txtJumlah->setText("400");
    simpan(d.get(), true);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_EQ(debt("X-1"), QStringList({"500", "0", "Lunas"}));
    // 800 less 200 and 100 from the first saves, then less the difference of 400 - 200 = 200.
    EXPECT_EQ(saldoKontak("C1"), "300");
    EXPECT_EQ(saldo("K1"), kas(1000, 500));
    // An update rewrites the payment and its journal row; it must not add new ones.
    EXPECT_EQ(jumlahBaris(t.tabel), 2);
    EXPECT_EQ(jumlahBaris("CashFlow"), 2);
    // The journal holds the new full amount, not the difference of 200.
    EXPECT_EQ(teks("SELECT " + t.arah + " FROM CashFlow WHERE Faktur = ?", {pertama}), "400");
    // Its "before" columns now hold what the update took from the database.
    EXPECT_EQ(teks(sql("SELECT %1Sisa FROM %2 WHERE Faktur = ?"), {pertama}), "400");

    // The debt is now "Lunas", yet the payment that settled it may still be lowered.
    std::unique_ptr<DialogBayar> e(t.buat());
    ASSERT_TRUE(e->AturEdit(pertama));
    EXPECT_EQ(e->TxtTagihanStatus->text(), "Lunas");
    e->txtJumlah->setText("350");
    simpan(e.get(), true);
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    // The other payment's 100 plus 350 makes 450 paid and 50 open, so a settled debt goes back to
    // "Belum Lunas".
    EXPECT_EQ(debt("X-1"), QStringList({"450", "50", "Belum Lunas"}));
    EXPECT_EQ(saldo("K1"), kas(1000, 450));
}

TEST_P(ChBayarTest, ANumberAlreadyUsedByTheTwinTheModuleOrAJournalRowIsRefused)
{
    // Three places where the number may already be taken. The twin's table matters because both
    // modules use the same prefix with separate counters and can therefore arrive at the same
    // number.
    const QString kasus[] = {
        "INSERT INTO " + t.tabelKembar + " (Faktur, Jumlah) VALUES (?, '10')",
        "INSERT INTO CashFlow (Faktur, KasMasuk) VALUES (?, '10')",
        "INSERT INTO " + t.tabel + " (Faktur, Jumlah) VALUES (?, '10')",
    };
    for (const QString& masuk : kasus) {
        SCOPED_TRACE(masuk.toStdString());
        // Without a stored counter, numbering starts again at 0001, which makes the expected
        // numbers fixed in each round.
        KoneksiDB.exec("DELETE FROM Pengaturan");
        auto d = bayar("X-1", "100");
        const QString nomor = d->txtFaktur->text();
        ASSERT_EQ(nomor, "BAY-202603051430-0001");
        // The number is taken only after the dialog has drawn it, as when another window saves
        // first, so the save itself has to notice.
        KoneksiDB.exec(masuk, {nomor});
        // Taken after the row was planted, so that row is part of the state to be kept.
        const QString awal = keadaan();
        simpan(d.get());
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        EXPECT_TRUE(pesanTerakhir().contains(nomor)) << pesanTerakhir().toStdString();
        EXPECT_EQ(keadaan(), awal);
        EXPECT_EQ(debt("X-1"), QStringList({"0", "500", "Belum Dibayar"}));

        // "Auto" draws a fresh one, which saves.
        QTest::mouseClick(d->CmdAutoPlus, Qt::LeftButton);
        // The refused number is not offered again; the counter moves on.
        EXPECT_EQ(d->txtFaktur->text(), "BAY-202603051430-0002");
        simpan(d.get());
        EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
        EXPECT_EQ(debt("X-1"), QStringList({"100", "400", "Belum Lunas"}));
        // Both payment tables are emptied, as the planted row went into one of them and the saved
        // payment into this twin's. Balances are not put back, because each round takes its own
        // state to compare with.
        KoneksiDB.exec("DELETE FROM BayarHutang");
        KoneksiDB.exec("DELETE FROM BayarPiutang");
        KoneksiDB.exec("DELETE FROM CashFlow");
        KoneksiDB.exec(sql("UPDATE %1 SET Dibayar = '0', Sisa = '500', Status = 'Belum Dibayar' WHERE Faktur = 'X-1'"));
    }
}

TEST_P(ChBayarTest, AFailureBetweenTheStatementsLeavesNothingAndTheDialogEditable)
{
    const QString awal = keadaan();
    // Each statement of the save in turn fails.
    for (const char* awalan : {"UPDATE AkunKontak", "UPDATE %1 SET Sisa", "UPDATE %1 SET Status", "UPDATE AkunKas",
                               "INSERT INTO %2", "INSERT INTO CashFlow"}) {
        // The start of the statement is enough to pick it out. The debt is updated in two
        // statements, one setting Sisa and one setting Status, and both are tried.
        const QString cari = sql(awalan);
        SCOPED_TRACE(cari.toStdString());
        // Paying the full 500 changes the debt's status as well as its amounts.
        auto d = bayar("X-1", "500");
        bool kena = false;
        // Once a statement has matched, kena stays true and later statements reaching the hook
        // fail too, so nothing after the failing point can get through.
        db::Connection::setFailureHook([&](const QString& q) { return kena = kena || q.startsWith(cari); });
        simpan(d.get());
        // Must be removed before the state is read: the hook would make those queries fail, and it
        // refers to local variables of this round.
        db::Connection::setFailureHook({});
        // Shows that the save really reached the statement; otherwise an unchanged state would
        // prove nothing.
        EXPECT_TRUE(kena);
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        EXPECT_EQ(keadaan(), awal);
        EXPECT_TRUE(d->CmdSimpan->isEnabled());
        EXPECT_FALSE(d->CmdCetak->isEnabled());
    }
}

TEST_P(ChBayarTest, CetakPrintsThePaymentLineByLine)
{
    HeaderNilai01 = "TOKO MAJU";
    // An empty heading line is left out of the print, not printed as a blank line.
    HeaderNilai02 = "";
    HeaderNilai03 = "Jl. Merdeka";
    HeaderNilai11 = "Terima kasih";
    auto d = bayar("X-3", "150000");
    // The debt is raised only now, since 150000 would be far above the 200 that was open when the
    // dialog looked it up.
    KoneksiDB.exec(sql("UPDATE %1 SET Jumlah = '1000000', Dibayar = '100', Sisa = '999900' WHERE Faktur = 'X-3'"));
    // Setting the same text again would not signal a change, so the box is emptied first to force
    // a new lookup.
    d->TxtTagihanFaktur->setText("");
    d->TxtTagihanFaktur->setText("X-3");
    d->show();
    simpan(d.get());
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    ASSERT_TRUE(d->CmdCetak->isEnabled());

    d->TxtCetak->setEditText("Kecil");
    d->TxtFontSize->setEditText("9");
    QTest::mouseClick(d->CmdCetak, Qt::LeftButton);
    ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
    // The receipt shows the state after the payment: 100 + 150000 = 150,100 paid and 999900 -
    // 150000 = 849,900 open. Only the first debt figure is the original amount.
    const QStringList penuh = {
        "TOKO MAJU",
        "Jl. Merdeka",
        QString(100, '-'),
        t.judulCetak,
        "Faktur = BAY-202603051430-0001",
        t.labelKontak + "C1  Budi (lama)",
        "Uang sejumlah: Rp. 150,000",
        "Terbilang: Seratus Lima Puluh Ribu Rupiah",
        "Keterangan: Cicilan",
        QString(100, '-'),
        t.labelKas + "K1 Kas Besar",
        "Kamis,  05-03-2026",
        "Operator: Kasir",
        QString(100, '-'),
        t.jenis + " Awal: 1,000,000",
        "Total Dibayar: 150,100",
        "Sisa " + t.jenis + ": 849,900",
        "Status: Belum Lunas",
        QString(100, '-'),
        "Cetak: Kamis, 05-03-2026 14:30",
        "Terima kasih",
    };
    EXPECT_EQ(platform::PrinterRecorder::documents()[0].lines(), penuh);

    // Forgets the first print, so the count of one below refers to the second.
    platform::PrinterRecorder::clear();
    d->TxtCetak->setEditText("KECIL58");
    QTest::mouseClick(d->CmdCetak, Qt::LeftButton);
    ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
    // The narrow form prints date and amounts in their plain form, "3/5/2026" and "150000". Only
    // the total line goes through AngkaStruk.
    const QStringList sempit = {
        "TOKO MAJU",
        "Jl. Merdeka",
        "     ",
        t.tabel,
        "Faktur = BAY-202603051430-0001",
        "Tanggal = 3/5/2026",
        "Keterangan = Cicilan",
        "Jumlah = 150000",
        QString(15, '-'),
        "AkunKontak:",
        "C1 - Budi (lama)",
        t.jenis + ":",
        "X-3 - 1000000",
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
    // This layout name is not one the payments print, so nothing reaches the printer.
    EXPECT_TRUE(platform::PrinterRecorder::documents().isEmpty());
}

TEST_P(ChBayarTest, PrintSettingsAreThePaymentsOwn)
{
    // The debt module's own setting does not leak into its payments.
    SimpanIni("Cetak" + t.jenis, "SURATJALAN");
    {
        // The block ends the first dialog before a second is made, so the values read afterwards
        // come from storage and not from live boxes.
        std::unique_ptr<DialogBayar> d(t.buat());
        EXPECT_EQ(d->TxtCetak->currentText(), "");
        EXPECT_EQ(d->TxtFontSize->currentText(), "");
        d->TxtFontSize->setCurrentIndex(5);
        // setCurrentIndex does not emit activated, which Qt sends only for a choice made by the
        // user, and the saving hangs on that signal.
        Q_EMIT d->TxtFontSize->activated(5);
        d->TxtCetak->setCurrentIndex(0);
        Q_EMIT d->TxtCetak->activated(0);
    }
    // The key ends in the payments' table, not the debt's, so the two modules keep separate
    // settings.
    EXPECT_EQ(BacaIni("FontSize" + t.tabel), "10");
    EXPECT_EQ(BacaIni("Cetak" + t.tabel), "KECIL");
    std::unique_ptr<DialogBayar> d(t.buat());
    EXPECT_EQ(d->TxtCetak->currentText(), "KECIL");
    EXPECT_EQ(d->TxtFontSize->currentText(), "10");
}

TEST_P(ChBayarTest, ThePickerListsEveryDebtAndTheCashAccountsAndFillsTheBoxes)
{
    std::unique_ptr<DialogBayar> d(t.buat());
    d->show();
    QTest::mouseClick(d->FrameTagihan_->CmdCari, Qt::LeftButton);
    PickerTransaksi* picker = d->picker();
    ASSERT_NE(picker, nullptr);
    // Rows are counted and picked below, so the list has to be complete first.
    ASSERT_TRUE(tungguPickerUtuh(picker));
    EXPECT_EQ(picker->objectName(), "Ch" + t.tabel + "Cari");
    EXPECT_EQ(picker->windowTitle(), t.jenis);
    EXPECT_EQ(picker->strAbjad, "p");
    ASSERT_EQ(picker->LV1->columnCount(), 5);
    EXPECT_EQ(picker->LV1->headerText(1), "Faktur");
    EXPECT_EQ(picker->LV1->headerText(4), "Sisa");
    // Paid debts are listed too.
    ASSERT_EQ(picker->LV1->rowCount(), 3);
    picker->TxtCari->setText("X-.3");  // removed characters are ignored
    picker->LakukanPencarian();
    ASSERT_TRUE(tungguPickerUtuh(picker));
    ASSERT_EQ(picker->LV1->rowCount(), 1);
    picker->LV1->setCurrentRow(0);
    picker->Pilih();
    // Choosing only puts the number into the box; that sets off the same lookup as typing, which
    // is why the debt and its contact are filled too.
    EXPECT_EQ(d->TxtTagihanFaktur->text(), "X-3");
    EXPECT_EQ(d->TxtTagihanKode->text(), "X-3");
    EXPECT_EQ(d->TxtTagihanSisa->text(), "200");
    EXPECT_EQ(d->TxtAkunKontakKode->text(), "C1");

    QTest::mouseClick(d->FrameAkunKas_->CmdCari, Qt::LeftButton);
    // Asked for again instead of using the old pointer, because a different button has opened it
    // and it now lists cash accounts.
    picker = d->picker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->windowTitle(), "AkunKas");
    EXPECT_EQ(picker->strAbjad, "q");
    ASSERT_EQ(picker->LV1->rowCount(), 2);
    // Rows count from 0, so this is the second account, K2 with its 50.
    picker->LV1->setCurrentRow(1);
    picker->Pilih();
    EXPECT_EQ(d->TxtAkunKasKode->text(), "K2");
    EXPECT_EQ(d->TxtAkunKasSaldo->text(), "50");
}

using ChBayarPiutangInputTest = DialogTransaksiFixture;

// The collection dialog's boxes under their own names are the pattern's boxes.
TEST_F(ChBayarPiutangInputTest, NamesTheReceivablesBoxes)
{
    ChBayarPiutangInput d;
    EXPECT_EQ(d.objectName(), "ChBayarPiutangInput");
    // Pairs a member with its expected object name. The pointer shows that the member was set, the
    // name that it was set to the right box and not to a neighbour.
    const QPair<QLineEdit*, const char*> nama[] = {
        {d.TxtPiutangFaktur, "TxtPiutangFaktur"},
        {d.TxtPiutangKode, "TxtPiutangKode"},
        {d.TxtPiutangJumlah, "TxtPiutangJumlah"},
        {d.TxtPiutangDibayar, "TxtPiutangDibayar"},
        {d.TxtPiutangSisa, "TxtPiutangSisa"},
        {d.TxtPiutangStatus, "TxtPiutangStatus"},
        {d.TxtPiutangDibayarBaru, "TxtPiutangDibayarBaru"},
        {d.TxtPiutangSisaBaru, "TxtPiutangSisaBaru"},
        {d.TxtPiutangStatusBaru, "TxtPiutangStatusBaru"},
        {d.TxtAkunKontakSaldoPiutang, "TxtAkunKontakSaldoPiutang"},
        {d.TxtAkunKontakSaldoPiutangBaru, "TxtAkunKontakSaldoPiutangBaru"},
    };
    for (const auto& [kotak, n] : nama) {
        // Must end the test on null, as the next line reads through the pointer.
        ASSERT_NE(kotak, nullptr) << n;
        EXPECT_EQ(kotak->objectName(), n);
    }
}

}  // namespace
