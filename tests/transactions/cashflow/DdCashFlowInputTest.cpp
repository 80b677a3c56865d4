/*
 * Exercises the manual cash-flow entry dialog end to end: each test seeds tables through
 * KoneksiDB, opens the dialog with AturTambah for a new row or AturEdit for a stored one, clicks
 * its buttons, then compares the scripted messages, the table contents and the widget states. The
 * same database and recorders serve every dialog within a test, so message and printer records are
 * cleared between passes wherever a count or an index is checked. Two themes run through the
 * cases: a refused save must leave the table untouched and the form editable, and a number written
 * by another transaction must not be taken over here. The last test checks that ownership rule
 * directly on TransaksiPemilikJurnal.
 */
#include "transactions/DialogTransaksiFixture.h"

#include "transactions/cashflow/DdCashFlowInput.h"
#include "transactions/cashflow/ModulCashFlow.h"
#include "transactions/pattern/SimpanTransaksi.h"

namespace {

// The helpers are static because they need no fixture state, which also lets isiLengkap be passed
// as a plain function to simpanDitolak.
class DdCashFlowInputTest : public DialogTransaksiFixture {
protected:
    // Fills the boxes a save requires except the number and the date, which AturTambah or AturEdit
    // must have set first. A test that wants one different value has to change it after this call,
    // or it is overwritten. The description holds markup characters for the escaping check, and
    // the operator differs from the logged-in user so that a test can tell which of the two is
    // stored.
    static void isiLengkap(DdCashFlowInput& d)
    {
        d.txtKeterangan->setPlainText(QStringLiteral("Bayar <listrik> & air"));
        d.txtKasMasuk->setText(QStringLiteral("0"));
        d.txtKasKeluar->setText(QStringLiteral("125000"));
        d.txtPihakKode->setEditText(QStringLiteral("P1"));
        d.txtPihakNama->setEditText(QStringLiteral("PLN"));
        d.txtKategori->setEditText(QStringLiteral("Listrik"));
        d.txtAkunKasKode->setEditText(QStringLiteral("K1"));
        d.txtAkunKasNama->setText(QStringLiteral("Kas Besar"));
        d.txtArah->setEditText(QStringLiteral("KasKeluar"));
        d.txtOperator->setEditText(QStringLiteral("Shift Pagi"));
    }
    // Reads one row as text in the table's own column order, so expected lists must follow that
    // order: index 0 is Faktur and index 3 is KasMasuk. A missing row gives an empty list, which
    // fails a comparison with a full row instead of reading past the result.
    static QStringList barisTersimpan(const QString& faktur)
    {
        const db::RecordSet rs = KoneksiDB.query("SELECT * FROM CashFlow WHERE Faktur = ?", {faktur});
        QStringList hasil;
        if (rs.isEmpty())
            return hasil;
        for (int i = 0; i < rs.fieldCount(); ++i)
            hasil << rs.text(i);
        return hasil;
    }
    // Seeds a receipt and a transfer together with their journal rows, two rows in CashFlow. The
    // transfer gets its -kas-asal row but no -kas-tujuan row, so a test can try the missing number
    // and still expect the transfer to own it.
    static void jurnalModul()
    {
        KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Tanggal, Jumlah, AkunKasKode) VALUES "
                       "('PEN-202603010900-0001', '2026-03-01 09:00:00', '700', 'K1')");
        KoneksiDB.exec("INSERT INTO MutasiKas (Faktur, Jumlah) VALUES ('MUT-202603030800-0001', '400')");
        KoneksiDB.exec("INSERT INTO CashFlow (Faktur, Tanggal, Keterangan, KasMasuk, Arah, Operator) VALUES "
                       "('PEN-202603010900-0001', '2026-03-01 09:00:00', 'Setoran', '700', 'KasMasuk', 'kasir1'), "
                       "('MUT-202603030800-0001-kas-asal', '2026-03-03 08:00:00', 'Setor', NULL, 'KasKeluar', 'kasir1')");
        // The insert above names no KasKeluar column, so the transfer row receives its outgoing
        // amount here. The pattern leaves the receipt row alone.
        KoneksiDB.exec("UPDATE CashFlow SET KasKeluar = '400' WHERE Faktur LIKE 'MUT-%'");
    }
};

TEST_F(DdCashFlowInputTest, LoadsEmptyAndAddModeDrawsACasNumberAndToday)
{
    DdCashFlowInput d;
    EXPECT_EQ(d.objectName(), "DdCashFlowInput");
    EXPECT_EQ(d.windowTitle(), "CashFlow (Arus Kas)");
    EXPECT_EQ(d.txtFaktur->text(), "");
    // Before any amount has been entered the labels hold a single space, not a zero. They read "0"
    // once a filled box is emptied, as after "Baru".
    EXPECT_EQ(d.UanglblKasMasuk->text(), " ");
    EXPECT_EQ(d.UanglblKasKeluar->text(), " ");
    // The common amount row is not the journal's.
    EXPECT_FALSE(d.txtJumlah->isVisibleTo(&d));
    EXPECT_FALSE(d.TerbilangJumlah->isVisibleTo(&d));
    EXPECT_EQ(d.kotakKolom("Jumlah"), nullptr);
    for (const QString& kolom : DdCashFlowInput::Isian())
        EXPECT_NE(d.kotakKolom(kolom), nullptr) << kolom.toStdString();
    for (const char* nama : {"txtPihakKode", "txtPihakNama", "txtKategori", "txtAkunKasKode", "txtArah",
                             "CmdPihakKode", "CmdPihakNama", "CmdKategori", "CmdAkunKasKode", "CmdArah",
                             "UanglblKasMasuk", "txtAkunKasNama"})
        EXPECT_NE(d.findChild<QWidget*>(nama), nullptr) << nama;

    // Add mode draws the number and sets the date together: the digits 20260305 in the number
    // agree with the date expected in the picker, and 0001 is the running part.
    d.AturTambah();
    EXPECT_EQ(d.txtFaktur->text(), "CAS-202603051430-0001");
    EXPECT_EQ(BacaIni("CashFlowFaktur"), "CAS");
    EXPECT_EQ(d.txtTanggal->date(), QDate(2026, 3, 5));
    EXPECT_TRUE(d.CmdSimpan->isVisibleTo(&d));
    EXPECT_FALSE(d.CmdSimpanEdit->isVisibleTo(&d));
    EXPECT_FALSE(d.CmdCetak->isEnabled());
    EXPECT_FALSE(d.CmdCetakHTML->isEnabled());
    // Plus and minus step the running part and the stored counter with it: 0001 to 0002 and back
    // to 0001, so the counter must end at 1, not 2.
    QTest::mouseClick(d.CmdAutoPlus, Qt::LeftButton);
    EXPECT_EQ(d.txtFaktur->text(), "CAS-202603051430-0002");
    QTest::mouseClick(d.CmdAutoMin, Qt::LeftButton);
    EXPECT_EQ(d.txtFaktur->text(), "CAS-202603051430-0001");
    EXPECT_EQ(teks("SELECT Nilai01 FROM Pengaturan WHERE Kode = 'CashFlowFaktur'"), "1");

    // Money labels follow every change; 1,500 reads as 1.
    d.txtKasMasuk->setText("1500000");
    EXPECT_EQ(d.UanglblKasMasuk->text(), "1,500,000");
    d.txtKasKeluar->setText("1,500");
    // The save refuses it: the label does not read it as 1.
    EXPECT_EQ(d.UanglblKasKeluar->text(), "Tidak dapat dibaca");
}

// Empties one required field at a time, so the message and the focus can be tied to that field
// alone.
TEST_F(DdCashFlowInputTest, EveryFieldIsRequiredInOrderWithItsMessageAndFocus)
{
    const QStringList kolom = DdCashFlowInput::Isian();
    for (const QString& k : kolom) {
        if (k == "Tanggal")
            continue;  // a picker always holds a date
        SCOPED_TRACE(k.toStdString());
        platform::MessageScript::clear();
        // A new dialog for each column keeps the other fields filled. Reusing one would carry the
        // previously emptied box into the next pass.
        DdCashFlowInput d;
        d.show();
        d.AturTambah();
        isiLengkap(d);
        // The box comes back as a plain QWidget, so its real type decides how it is emptied. For a
        // combo the edit text is blanked rather than calling clear(), which would also remove the
        // list entries.
        QWidget* kotak = d.kotakKolom(k);
        if (auto* e = qobject_cast<QLineEdit*>(kotak))
            e->clear();
        else if (auto* c = qobject_cast<QComboBox*>(kotak))
            c->setEditText("");
        else if (auto* t = qobject_cast<QPlainTextEdit*>(kotak))
            t->clear();
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
        // Fatal on purpose, because the title check below reads entry 0 and needs that message to
        // exist.
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        EXPECT_EQ(pesanTerakhir(), "Isikan " + k);
        EXPECT_EQ(platform::MessageScript::shown().at(0).title, "");
        // An editable combo may hand the focus to its inner line edit, so a focused descendant
        // counts as well as the box itself.
        EXPECT_TRUE(d.focusWidget() == kotak || kotak->isAncestorOf(d.focusWidget()));
        EXPECT_EQ(jumlahBaris("CashFlow"), 0);
        EXPECT_TRUE(d.CmdSimpan->isEnabled());
        EXPECT_TRUE(d.txtKasMasuk->isEnabled());
    }
    // Blanks pass and are stored as they are.
    platform::MessageScript::clear();
    DdCashFlowInput d;
    d.AturTambah();
    isiLengkap(d);
    // Two blanks are not an empty field. The required check lets them through and the column must
    // come back with both blanks, untrimmed.
    d.txtPihakKode->setEditText("  ");
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    EXPECT_EQ(pesanTerakhir(), "") << pesanTerakhir().toStdString();
    EXPECT_EQ(teks("SELECT PihakKode FROM CashFlow"), "  ");
}

TEST_F(DdCashFlowInputTest, SimpanStoresTheOneRowAsTypedMovesNoBalanceAndLocks)
{
    // P1 is also the party code that isiLengkap types, so the debt of 8 checked below would show
    // any movement the save made on that contact.
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, SaldoPiutang, SaldoHutang) VALUES ('P1', 'PLN', '9', '8')");
    DdCashFlowInput d;
    d.AturTambah();
    // Set after AturTambah, which puts today in the picker. The number keeps the day it was drawn,
    // so the row is dated 2026-03-01 under a number that begins with 20260305.
    d.txtTanggal->setDate(QDate(2026, 3, 1));
    isiLengkap(d);
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    ASSERT_EQ(pesanTerakhir(), "");

    // The picker supplies a date alone, so a new row is stored with time 00:00:00. The last column
    // must be "Kasir", although the box held "Shift Pagi".
    EXPECT_EQ(barisTersimpan("CAS-202603051430-0001"),
              QStringList({"CAS-202603051430-0001", "2026-03-01 00:00:00", "Bayar <listrik> & air", "0", "125000", "P1",
                           "PLN", "Listrik", "K1", "Kas Besar", "KasKeluar", "Kasir"}))
        << "the operator box is not stored: the logged-in user is";
    EXPECT_EQ(jumlahBaris("CashFlow"), 1) << "the row is its own journal";
    // The entry names K1 with 125000 going out. An unchanged balance shows that a manual journal
    // entry does not post to the cash account.
    EXPECT_EQ(saldo("K1"), "1000");
    EXPECT_EQ(saldo("K2"), "50");
    EXPECT_EQ(teks("SELECT SaldoHutang FROM AkunKontak WHERE Kode = 'P1'"), "8");
    // Drawing the number in AturTambah already moved the counter to 1, and the save must not move
    // it again. That is why "Baru" gives 0002 and not 0003.
    EXPECT_EQ(teks("SELECT Nilai01 FROM Pengaturan WHERE Kode = 'CashFlowFaktur'"), "1");

    // Locked; both prints offered; the lookup buttons locked with their boxes.
    for (QWidget* w : {static_cast<QWidget*>(d.txtFaktur), static_cast<QWidget*>(d.txtKasMasuk),
                       static_cast<QWidget*>(d.txtArah), static_cast<QWidget*>(d.txtOperator),
                       static_cast<QWidget*>(d.CmdSimpan), static_cast<QWidget*>(d.CmdAutoPlus),
                       static_cast<QWidget*>(d.CmdArah), static_cast<QWidget*>(d.CmdPihakKode),
                       static_cast<QWidget*>(d.CmdOperator)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(d.CmdCetak->isEnabled());
    EXPECT_TRUE(d.CmdCetakHTML->isEnabled());
    EXPECT_TRUE(d.CmdBaru->isEnabled());

    // "Baru" empties and unlocks the fields and draws the next number; the
    // list buttons stay locked as the operator list's does.
    QTest::mouseClick(d.CmdBaru, Qt::LeftButton);
    EXPECT_EQ(d.txtFaktur->text(), "CAS-202603051430-0002");
    EXPECT_EQ(BacaIni("CashFlowFaktur"), "CAS");
    EXPECT_EQ(d.txtKasKeluar->text(), "");
    EXPECT_EQ(d.UanglblKasKeluar->text(), "0");
    EXPECT_EQ(d.txtArah->currentText(), "");
    // The chosen date survives "Baru", unlike the other entries, so several rows for one day can
    // be typed in a row.
    EXPECT_EQ(d.txtTanggal->date(), QDate(2026, 3, 1));
    EXPECT_TRUE(d.txtArah->isEnabled());
    EXPECT_TRUE(d.CmdSimpan->isEnabled());
    EXPECT_FALSE(d.CmdCetak->isEnabled());
    EXPECT_FALSE(d.CmdCetakHTML->isEnabled());
    EXPECT_FALSE(d.CmdArah->isEnabled());
    // Number and date are filled after "Baru", so the description is the first empty field the
    // check meets.
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    EXPECT_EQ(pesanTerakhir(), "Isikan Keterangan");
}

// Covers two groups of refusals, unreadable amounts and numbers already taken, then the amounts
// that are accepted and the form in which they are stored.
TEST_F(DdCashFlowInputTest, RefusedSavesNameTheirCauseStoreNothingAndStayEditable)
{
    jurnalModul();
    // With the two rows from jurnalModul this makes three journal rows, the count that periksa
    // expects to stay unchanged after each refusal.
    KoneksiDB.exec("INSERT INTO CashFlow (Faktur, KasMasuk) VALUES ('CAS-ADA', '5')");
    // A receipt whose journal row was deleted still owns its number.
    KoneksiDB.exec("INSERT INTO PengeluaranKas (Faktur, Jumlah) VALUES ('PEN-TANPA-JURNAL', '5')");
    // One refusal: a label, the single change that spoils a complete form, and the exact message.
    // The change has to come after isiLengkap, which would otherwise put valid amounts back.
    struct Kasus {
        const char* nama;
        std::function<void(DdCashFlowInput&)> ubah;
        QString pesan;
    };
    // Shared tail of the amount messages; the column name is put in front, giving "KasMasuk harus
    // berupa angka..." for the first case.
    const QString angka = " harus berupa angka, tanpa titik atau koma pemisah ribuan.";
    const Kasus kasus[] = {
        {"grouped in", [](DdCashFlowInput& d) { d.txtKasMasuk->setText("1.500.000"); }, "KasMasuk" + angka},
        {"comma out", [](DdCashFlowInput& d) { d.txtKasKeluar->setText("1,500"); }, "KasKeluar" + angka},
        {"word out", [](DdCashFlowInput& d) { d.txtKasKeluar->setText("abc"); }, "KasKeluar" + angka},
        {"number in the journal", [](DdCashFlowInput& d) { d.txtFaktur->setText("CAS-ADA"); },
         "Nomor CAS-ADA sudah dipakai. Klik Auto untuk nomor baru."},
        {"same number in other case", [](DdCashFlowInput& d) { d.txtFaktur->setText("cas-ada"); },
         "Nomor cas-ada sudah dipakai. Klik Auto untuk nomor baru."},
        {"a receipt's journal row", [](DdCashFlowInput& d) { d.txtFaktur->setText("PEN-202603010900-0001"); },
         "Nomor PEN-202603010900-0001 sudah dipakai. Klik Auto untuk nomor baru."},
        {"a transaction without its journal row", [](DdCashFlowInput& d) { d.txtFaktur->setText("PEN-TANPA-JURNAL"); },
         "Nomor PEN-TANPA-JURNAL sudah dipakai transaksi PengeluaranKas PEN-TANPA-JURNAL. Klik Auto untuk nomor baru."},
        {"a transfer's missing target row",
         [](DdCashFlowInput& d) { d.txtFaktur->setText("MUT-202603030800-0001-kas-tujuan"); },
         "Nomor MUT-202603030800-0001-kas-tujuan sudah dipakai transaksi MutasiKas MUT-202603030800-0001. Klik Auto "
         "untuk nomor baru."},
    };
    // Checks what every refusal has in common: its own message, still three rows, inputs and save
    // still enabled, and neither print offered, since nothing was stored to print.
    const auto periksa = [](DdCashFlowInput& d, const Kasus& k) {
        EXPECT_EQ(pesanTerakhir(), k.pesan);
        EXPECT_EQ(jumlahBaris("CashFlow"), 3);
        EXPECT_TRUE(d.txtKasMasuk->isEnabled());
        EXPECT_TRUE(d.CmdSimpan->isEnabled());
        EXPECT_TRUE(d.CmdAutoPlus->isEnabled());
        EXPECT_FALSE(d.CmdCetak->isEnabled());
        EXPECT_FALSE(d.CmdCetakHTML->isEnabled());
    };
    // Ends this test if a fatal assertion fails inside the helper. Without the wrapper such a
    // failure would return from the helper alone and the test would run on.
    ASSERT_NO_FATAL_FAILURE(simpanDitolak<DdCashFlowInput>(kasus, isiLengkap, periksa));

    // Numbers as a whole, blanks around them allowed; stored as plain decimals.
    const std::pair<const char*, const char*> disimpan[] = {{"-50", "-50"}, {"1500.5", "1500.5"}, {" 2000 ", "2000"},
                                                            {"0012.50", "12.5"}};
    // Amounts are normalised before they are stored: " 2000 " loses its blanks and "0012.50"
    // becomes "12.5", while the sign of "-50" stays. Each pass really saves a row, so AturTambah
    // must draw a fresh number every time or the next save would be refused as a duplicate.
    for (const auto& [masuk, tersimpan] : disimpan) {
        platform::MessageScript::clear();
        DdCashFlowInput d;
        d.AturTambah();
        isiLengkap(d);
        d.txtKasMasuk->setText(masuk);
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
        EXPECT_EQ(pesanTerakhir(), "") << masuk;
        EXPECT_EQ(teks("SELECT KasMasuk FROM CashFlow WHERE Faktur = ?", {d.txtFaktur->text()}), tersimpan);
    }
}

// Saves under numbers that match or merely resemble those of existing transactions. The three
// seeded transactions have no journal rows, so a refusal can come from the transaction tables
// alone.
TEST_F(DdCashFlowInputTest, ATransactionOwnsExactlyTheJournalNumbersItWrites)
{
    KoneksiDB.exec("INSERT INTO Piutang (Faktur, Jumlah) VALUES ('PIU-202103051430-0001', '100')");
    KoneksiDB.exec("INSERT INTO Hutang (Faktur, Jumlah) VALUES ('HUT-9', '100')");
    KoneksiDB.exec("INSERT INTO MutasiKas (Faktur, Jumlah) VALUES ('MUT-A', '100')");
    // Common end of the refusals, kept out of the table so that an empty message there can mean
    // that the number is free.
    const QString auto_ = " Klik Auto untuk nomor baru.";
    const std::pair<const char*, QString> kasus[] = {
        // A transaction's own number, a transfer's two journal numbers, in any case.
        {"PIU-202103051430-0001", "Nomor PIU-202103051430-0001 sudah dipakai transaksi Piutang PIU-202103051430-0001."},
        {"MUT-A-kas-asal", "Nomor MUT-A-kas-asal sudah dipakai transaksi MutasiKas MUT-A."},
        {"mut-a-KAS-TUJUAN", "Nomor mut-a-KAS-TUJUAN sudah dipakai transaksi MutasiKas MUT-A."},
        {"MUT-A", "Nomor MUT-A sudah dipakai transaksi MutasiKas MUT-A."},
        // Numbers that merely begin like one are free.
        {"PIU-202103051430-0001-koreksi", ""},
        {"PIU-202103051430-00", ""},
        {"MUT-A-kas-asal-2", ""},
        {"MUT-A-kas", ""},
        {"-kas-asal", ""},
        // Only a transfer writes the two endings.
        {"HUT-9-kas-asal", ""},
    };
    // For "mut-a-KAS-TUJUAN" the ending is taken off, leaving "mut-a", which matches MUT-A
    // regardless of case; the message quotes the number as typed and the owner as stored.
    // "MUT-A-kas-asal-2" does not finish with the ending, so it is saved. Free numbers stay in the
    // table, so each must appear once in the list.
    for (const auto& [nomor, pesan] : kasus) {
        SCOPED_TRACE(nomor);
        platform::MessageScript::clear();
        DdCashFlowInput d;
        d.AturTambah();
        isiLengkap(d);
        d.txtFaktur->setText(nomor);
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
        EXPECT_EQ(pesanTerakhir(), pesan.isEmpty() ? QString() : pesan + auto_);
        // Looks at the table as well as the message: a free number must have produced exactly one
        // row, a refused one none.
        EXPECT_EQ(teks("SELECT count(*) FROM CashFlow WHERE Faktur = ?", {nomor}), pesan.isEmpty() ? "1" : "0");
    }
}

TEST_F(DdCashFlowInputTest, AFailedWriteRollsBackAndLeavesTheDialogEditable)
{
    // The hook receives the SQL text and makes a statement fail by returning true. Matching the
    // start of the insert lets earlier statements, such as drawing the number, succeed, so the
    // failure comes at the write itself.
    db::Connection::setFailureHook([](const QString& sql) { return sql.startsWith("INSERT INTO CashFlow"); });
    DdCashFlowInput d;
    d.AturTambah();
    isiLengkap(d);
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_TRUE(pesanTerakhir().startsWith("Database tidak dapat ditulis. Data tidak disimpan.\n"))
        << pesanTerakhir().toStdString();
    EXPECT_EQ(jumlahBaris("CashFlow"), 0);
    EXPECT_TRUE(d.txtKasMasuk->isEnabled());
    EXPECT_TRUE(d.CmdSimpan->isEnabled());
    EXPECT_FALSE(d.CmdCetak->isEnabled());

    // The hook is set on the class and not on the dialog, so it stays active until it is replaced.
    // With it removed, a second click on the same dialog must succeed, which shows that the failed
    // attempt left the form and its number usable.
    db::Connection::setFailureHook({});
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    EXPECT_EQ(jumlahBaris("CashFlow"), 1);
}

TEST_F(DdCashFlowInputTest, UpdateRewritesTheOpenedRowOnlyWithTheNewValues)
{
    // CAS-1 is the row to be edited, with a time of day that the picker cannot show. CAS-2 is a
    // bystander that would reveal an update without a proper key.
    KoneksiDB.exec("INSERT INTO CashFlow (Faktur, Tanggal, Keterangan, KasMasuk, KasKeluar, PihakKode, PihakNama, "
                   "Kategori, AkunKasKode, AkunKasNama, Arah, Operator) VALUES ('CAS-1', '2026-02-01 09:15:00', 'Lama', '100', '0', 'P1', 'PLN', "
                   "'Listrik', 'K1', 'Kas', 'KasMasuk', 'kasir1'), "
                   "('CAS-2', '2026-02-02 00:00:00', 'Lain', '5', '0', 'P2', 'X', 'Y', 'K2', 'Bank', 'KasMasuk', "
                   "'kasir1')");
    DdCashFlowInput d;
    ASSERT_TRUE(d.AturEdit("CAS-1"));
    // Opening a row also stores a prefix setting, taken from the first letters of the opened
    // number: CAS-1 gives "CAS".
    EXPECT_EQ(BacaIni("CashFlowFaktur"), "CAS");
    EXPECT_EQ(d.txtKeterangan->toPlainText(), "Lama");
    EXPECT_EQ(d.txtKasMasuk->text(), "100");
    EXPECT_EQ(d.UanglblKasMasuk->text(), "100");
    EXPECT_EQ(d.txtPihakNama->currentText(), "PLN");
    EXPECT_EQ(d.txtArah->currentText(), "KasMasuk");
    EXPECT_EQ(d.txtOperator->currentText(), "kasir1");
    EXPECT_EQ(d.txtTanggal->date(), QDate(2026, 2, 1));
    // The number cannot change in edit mode.
    EXPECT_TRUE(d.txtFaktur->isReadOnly());
    EXPECT_FALSE(d.CmdAutoPlus->isEnabled());
    EXPECT_FALSE(d.CmdAutoMin->isEnabled());
    EXPECT_TRUE(d.CmdSimpanEdit->isVisibleTo(&d));

    d.txtKasMasuk->setText("0");
    d.txtKasKeluar->setText("250");
    d.txtArah->setEditText("KasKeluar");
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    ASSERT_EQ(pesanTerakhir(), "");
    // The date was not touched, so the stored time 09:15:00 must survive and not fall back to
    // midnight. The operator changes from "kasir1" to the logged-in user, although the box still
    // showed "kasir1".
    EXPECT_EQ(barisTersimpan("CAS-1"), QStringList({"CAS-1", "2026-02-01 09:15:00", "Lama", "0", "250", "P1", "PLN",
                                                    "Listrik", "K1", "Kas", "KasKeluar", "Kasir"}));
    EXPECT_EQ(barisTersimpan("CAS-2").value(3), "5");
    EXPECT_EQ(jumlahBaris("CashFlow"), 2);
    EXPECT_EQ(saldo("K1"), "1000");
    EXPECT_TRUE(d.CmdSimpanEdit->isEnabled()) << "Update stays offered";
    EXPECT_FALSE(d.txtKasMasuk->isEnabled());

    // The row gone meanwhile: nothing written, and said so.
    KoneksiDB.exec("DELETE FROM CashFlow WHERE Faktur = 'CAS-1'");
    // Update is still enabled after the first save, so this click reaches the write with its row
    // gone. The one row left is CAS-2: the update must not insert CAS-1 again.
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    EXPECT_EQ(pesanTerakhir(), "Data CAS-1 sudah tidak ada. Tidak ada yang disimpan.");
    EXPECT_EQ(jumlahBaris("CashFlow"), 1);
}

// A journal row belonging to another transaction may be viewed here, but changing it would make it
// disagree with the transaction that wrote it.
TEST_F(DdCashFlowInputTest, AnotherModulesJournalRowOpensButItsUpdateIsRefused)
{
    jurnalModul();
    struct Kasus {
        QString faktur;
        QString pemilik;
    };
    // The receipt's row carries the receipt's own number, while the transfer's carries an ending
    // that must be removed to name its owner: MUT-202603030800-0001-kas-asal belongs to
    // MUT-202603030800-0001.
    for (const Kasus& k : {Kasus{"PEN-202603010900-0001", "PenerimaanKas PEN-202603010900-0001"},
                           Kasus{"MUT-202603030800-0001-kas-asal", "MutasiKas MUT-202603030800-0001"}}) {
        SCOPED_TRACE(k.faktur.toStdString());
        platform::MessageScript::clear();
        // Taken before the dialog opens, so the comparison after the refusal covers every column,
        // including the date and the operator.
        const QStringList sebelum = barisTersimpan(k.faktur);
        DdCashFlowInput d;
        ASSERT_TRUE(d.AturEdit(k.faktur));
        EXPECT_EQ(BacaIni("CashFlowFaktur"), k.faktur.left(3));
        isiLengkap(d);
        QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
        EXPECT_EQ(pesanTerakhir(), "CashFlow " + k.faktur + " adalah jurnal dari transaksi " + k.pemilik +
                                       ". Ubahlah lewat transaksinya. Tidak ada yang disimpan.");
        EXPECT_EQ(barisTersimpan(k.faktur), sebelum);
        EXPECT_TRUE(d.txtKasMasuk->isEnabled());
        EXPECT_FALSE(d.CmdCetak->isEnabled());
    }
    // A typed manual number that no transaction holds is a manual entry.
    KoneksiDB.exec("INSERT INTO CashFlow (Faktur, KasMasuk) VALUES ('PEN-LAIN', '1')");
    // PEN-LAIN begins like a receipt number, but PenerimaanKas has no such row. Ownership follows
    // the stored transactions and not the prefix, so this update goes through.
    DdCashFlowInput d;
    ASSERT_TRUE(d.AturEdit("PEN-LAIN"));
    isiLengkap(d);
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    EXPECT_EQ(teks("SELECT KasKeluar FROM CashFlow WHERE Faktur = 'PEN-LAIN'"), "125000");
}

// Follows the lists from missing table to filled combo: a list button creates its table and opens
// the editor, and a box takes up the entries when it receives the focus.
TEST_F(DdCashFlowInputTest, OneEditorServesTheSixListsAndTheCombosOfferTheirEntries)
{
    DdCashFlowInput d;
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Before its list exists a box offers nothing and keeps its text.
    d.txtArah->setEditText("Masuk");
    // The focus is first put elsewhere so that the next call really moves it into the box. Setting
    // the focus on a widget that already has it would send no focus event.
    d.txtKeterangan->setFocus();
    d.txtArah->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(d.txtArah->count(), 0);
    EXPECT_EQ(d.txtArah->currentText(), "Masuk");

    ASSERT_FALSE(KoneksiDB.tableExists("CashFlowArah"));
    QTest::mouseClick(d.CmdArah, Qt::LeftButton);
    DaftarKategori* editor = d.editorDaftar();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), "DdCashFlowKategori");
    EXPECT_EQ(editor->windowTitle(), "CashFlowArah");
    EXPECT_TRUE(KoneksiDB.tableExists("CashFlowArah"));
    EXPECT_EQ(KoneksiDB.columns("CashFlowArah"), QStringList({"Kode"}));
    EXPECT_TRUE(d.isEnabled());
    // Three entries go in: one with surrounding blanks, one plain, and the first again without
    // blanks. The editor lists all three, whereas the combo must offer two, since "  KasMasuk "
    // and "KasMasuk" count as the same entry.
    for (const char* kode : {"  KasMasuk ", "KasKeluar", "KasMasuk"}) {
        editor->TxtKode->setText(kode);
        QTest::keyClick(editor->TxtKode, Qt::Key_Return);
    }
    EXPECT_EQ(editor->LV1->rowCount(), 3);

    // The editor is a window of its own and may hold the activation. Focus events reach a box in
    // the active window, so the dialog has to be active again before the box is entered.
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.txtKeterangan->setFocus();
    d.txtArah->setFocus(Qt::TabFocusReason);
    QStringList isi;
    for (int i = 0; i < d.txtArah->count(); ++i)
        isi << d.txtArah->itemText(i);
    // Sorted so that the check does not depend on the order in which the combo lists its entries.
    isi.sort();
    EXPECT_EQ(isi, QStringList({"KasKeluar", "KasMasuk"}));
    EXPECT_EQ(d.txtArah->currentText(), "Masuk") << "the typed text stays";

    // Another button turns the one editor to its own list.
    QTest::mouseClick(d.CmdOperator, Qt::LeftButton);
    // The editor is asked for again after the press, so the test does not rely on the earlier
    // pointer still being the current one.
    DaftarKategori* kedua = d.editorDaftar();
    ASSERT_NE(kedua, nullptr);
    EXPECT_EQ(kedua->windowTitle(), "CashFlowOperator");
    EXPECT_EQ(kedua->LV1->rowCount(), 0);
    // Counts the visible editor windows in the whole application. Exactly one shows that the press
    // did not leave the previous list open beside the new one.
    int terbuka = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        terbuka += w->objectName() == "DdCashFlowKategori" && w->isVisible();
    EXPECT_EQ(terbuka, 1);
    QTest::mouseClick(d.CmdKategori, Qt::LeftButton);
    EXPECT_EQ(d.editorDaftar()->windowTitle(), "CashFlowKategori");
    EXPECT_TRUE(KoneksiDB.tableExists("CashFlowOperator"));
    EXPECT_TRUE(KoneksiDB.tableExists("CashFlowKategori"));
    // The button for this list was never pressed, so its table must not exist: tables appear list
    // by list, not all at once.
    EXPECT_FALSE(KoneksiDB.tableExists("CashFlowPihakKode"));
}

TEST_F(DdCashFlowInputTest, PrintsTheEntryLineByLineInEachLayout)
{
    // The second heading is empty on purpose. The print must skip it and go straight from the
    // first to the third, without a gap between them.
    HeaderNilai01 = "TOKO MAJU";
    HeaderNilai02 = "";
    HeaderNilai03 = "Jl. Merdeka";
    HeaderNilai11 = "Terima kasih";
    DdCashFlowInput d;
    d.show();
    d.AturTambah();
    isiLengkap(d);
    d.txtKasMasuk->setText("1500");
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    ASSERT_TRUE(d.CmdCetak->isEnabled());

    // The lines between heading and totals, the same in both list layouts. Amounts appear as
    // stored, without grouping, the date as month/day/year, and the operator is left out.
    const QStringList isian = {
        "CashFlow",
        "Faktur = CAS-202603051430-0001",
        "Tanggal = 3/5/2026",
        "Keterangan = Bayar <listrik> & air",
        "KasMasuk = 1500",
        "KasKeluar = 125000",
        "PihakKode = P1",
        "PihakNama = PLN",
        "Kategori = Listrik",
        "AkunKasKode = K1",
        "AkunKasNama = Kas Besar",
        "Arah = KasKeluar",
    };
    // The label and its padding take 19 characters in both totals, 13 + 6 here and 14 + 5 below,
    // so the colons line up. The amount is grouped with dots and right-aligned to 10 characters
    // after four blanks.
    const QString totalMasuk = "TotalKasMasuk" + QString(6, ' ') + ":" + QString(4, ' ') + "     1.500";
    const QString totalKeluar = "TotalKasKeluar" + QString(5, ' ') + ":" + QString(4, ' ') + "   125.000";

    // The narrow layout is chosen without regard to case. The match is otherwise exact: " kecil58"
    // with its leading blank gets the wide layout further down.
    d.TxtCetak->setEditText("KeCiL58");
    d.TxtFontSize->setEditText("9");
    QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
    EXPECT_EQ(d.focusWidget(), d.CmdBaru);
    ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
    QStringList harap = {"TOKO MAJU", "Jl. Merdeka", "     "};
    harap << isian << QString(15, '-') << totalMasuk << totalKeluar << "Terima kasih";
    EXPECT_EQ(platform::PrinterRecorder::documents()[0].lines(), harap);
    // The first heading is printed bold in the chosen size 9. Entry 2 is the blank spacer line,
    // already back in normal weight.
    const platform::PrintedText& pertama = platform::PrinterRecorder::documents()[0].texts[0];
    EXPECT_EQ(pertama.fontSize, 9);
    EXPECT_EQ(pertama.fontName, "Arial");
    EXPECT_TRUE(pertama.bold);
    EXPECT_FALSE(platform::PrinterRecorder::documents()[0].texts[2].bold);

    // Wide: the same lines, five rules before the totals and one after.
    struct Kasus {
        QString cetak;
    };
    for (const char* cetak : {"", "Kecil", " kecil58"}) {
        SCOPED_TRACE(cetak);
        // Emptied on every pass, so that document 0 is the one this layout printed.
        platform::PrinterRecorder::clear();
        d.TxtCetak->setEditText(cetak);
        QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
        ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
        QStringList lebar = {"TOKO MAJU", "Jl. Merdeka", "     "};
        lebar << isian;
        for (int i = 0; i < 5; ++i)
            lebar << QString(100, '-');
        lebar << totalMasuk << totalKeluar << QString(100, '-') << "Terima kasih";
        EXPECT_EQ(platform::PrinterRecorder::documents()[0].lines(), lebar);
    }

    platform::PrinterRecorder::clear();
    d.TxtCetak->setEditText("SuratJalan");
    // This layout ignores the chosen size: 22 is entered, yet every text must be recorded at 24.
    d.TxtFontSize->setEditText("22");
    QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
    ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
    // At 24 points from column 30 the title reaches the margin and goes on below.
    QStringList judul;
    for (const platform::PrintedText& t : platform::PrinterRecorder::documents()[0].texts) {
        judul << t.text;
        EXPECT_EQ(t.fontSize, 24);
    }
    // The title may be split over several recorded texts, so they are joined with a blank before
    // comparing. Nothing besides the title may have been printed.
    EXPECT_EQ(judul.join(' '), "SURAT JALAN");

    cetakFakturTanpaCetakan(d);
}

TEST_F(DdCashFlowInputTest, PrintSettingsAreStoredOnAChoiceAndLoadedAtOpening)
{
    {
        // The inner scope destroys this dialog, so what the second one shows can come from the
        // stored settings alone.
        DdCashFlowInput d;
        EXPECT_EQ(d.TxtCetak->currentText(), "") << "never stored";
        EXPECT_EQ(d.TxtFontSize->currentText(), "");
        d.TxtCetak->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so
        // the test emits it to stand for a real selection.
        Q_EMIT d.TxtCetak->activated(0);
        const int i = d.TxtFontSize->findText("14");
        d.TxtFontSize->setCurrentIndex(i);
        Q_EMIT d.TxtFontSize->activated(i);
        d.TxtCetak->setEditText("suratjalan");  // typed: not stored
    }
    EXPECT_EQ(BacaIni("CetakCashFlow"), "KECIL");
    EXPECT_EQ(BacaIni("FontSizeCashFlow"), "14");
    DdCashFlowInput d;
    EXPECT_EQ(d.TxtCetak->currentText(), "KECIL");
    EXPECT_EQ(d.TxtFontSize->currentText(), "14");
}

TEST_F(DdCashFlowInputTest, RecordPageShowsTheStoredRowEscapedOnTheFirstPress)
{
    // The heading holds markup and must reach the page unchanged, whereas the row's values are
    // escaped. The two are deliberately treated differently.
    HeaderNilai01 = "<b>TOKO</b>";
    HeaderNilai02 = "Jl. A";
    HeaderNilai03 = "";
    DdCashFlowInput d;
    d.AturTambah();
    isiLengkap(d);
    d.txtPihakNama->setEditText("O'Neil & <Co>");
    // Operator is also a column of the page, so this value must stay as typed and not be replaced
    // by "Kasir", which appears in its own row.
    d.txtKategori->setEditText("@Operator");
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    ASSERT_TRUE(d.CmdCetakHTML->isEnabled());
    QTest::mouseClick(d.CmdCetakHTML, Qt::LeftButton);

    const QString halaman = path("htm/CashFlowInput.htm");
    // Comparing the whole list shows that a single click opened the page, and opened it once.
    ASSERT_EQ(platform::ShellRecorder::openedFiles(), QStringList{halaman});
    QFile f(halaman);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString isi = QString::fromUtf8(f.readAll());
    QStringList baris{
        "",
        "ini adalah template. Silakan ubah tata letaknya sesuai format html dengan menggunakan software pengedit file "
        "html tanpa mengubah huruf besar dan kecil",
        "Lalu simpan dan berilah nama CashFlowInput.htm <br>Penjelasan ini silakan dihapus. <br>",
        "<br><strong><b>TOKO</b></strong>",
        "<br>Jl. A",
        "<br>",
        "<br>",
        "<br>",
        "<strong>CASHFLOW</strong>",
        "<br>",
        "<hr>",
        "<table width=\"100%\" border=\"0\">",
    };
    const QStringList nilai{"CAS-202603051430-0001", "3/5/2026", "Bayar &lt;listrik&gt; &amp; air", "0", "125000",
                            "P1", "O&#39;Neil &amp; &lt;Co&gt;", "@Operator", "K1", "Kas Besar", "KasKeluar", "Kasir"};
    // Labels and values are paired by position, so nilai must follow the order of Isian() and have
    // as many entries. A new column needs its value at the same place.
    for (int i = 0; i < DdCashFlowInput::Isian().size(); ++i)
        baris << QString("<tr><td>%1</td><td>:</td><td>%2</td></tr>").arg(DdCashFlowInput::Isian().at(i), nilai.at(i));
    baris << "</table>";
    // The page is compared as a whole, with CRLF line ends and one blank line after the table, so
    // any change to the layout shows up here.
    EXPECT_EQ(isi, baris.join("\r\n") + "\r\n\r\n");
    EXPECT_TRUE(QFile::exists(path("Template/CashFlowTemplate.htm")));
}

TEST_F(DdCashFlowInputTest, AJournalNumbersOwnerIsTheTransactionThatWritesExactlyThatNumber)
{
    // The row with an empty number is a trap: looking up "" must still find no owner. The
    // lower-case row shows that the answer uses the stored spelling, "PEN-2-X" giving "pen-2-x".
    KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur) VALUES ('PEN-1'), ('pen-2-x'), ('')");
    KoneksiDB.exec("INSERT INTO MutasiKas (Faktur) VALUES ('MUT-9')");
    struct Kasus {
        QString faktur;
        QString pemilik;
    };
    // A receipt writes its own number only; a transfer its number with
    // either side's ending. Compared without regard to case.
    const Kasus kasus[] = {
        {"PEN-1", "PenerimaanKas PEN-1"},
        {"pen-1", "PenerimaanKas PEN-1"},
        {"PEN-1-kas-asal", ""},
        {"PEN-10", ""},
        {"PEN-1x-a", ""},
        {"PEN-2-X", "PenerimaanKas pen-2-x"},
        {"PEN-2-X-kas", ""},
        {"MUT-9-kas-tujuan", "MutasiKas MUT-9"},
        {"MUT-9-KAS-ASAL", "MutasiKas MUT-9"},
        {"MUT-9", "MutasiKas MUT-9"},
        {"MUT-9-", ""},
        {"-kas-asal", ""},
        {"-PEN-1", ""},
        {"PEN", ""},
        {"-", ""},
        {"", ""},
    };
    // The result is the table name and the transaction's number, separated by a blank, or an empty
    // string when no transaction writes that number. The dialog's refusal messages quote the same
    // pair.
    for (const Kasus& k : kasus)
        EXPECT_EQ(TransaksiPemilikJurnal(KoneksiDB, k.faktur), k.pemilik) << k.faktur.toStdString();
}

}  // namespace
