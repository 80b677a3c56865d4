/*
 * Drives the cash disbursement dialog through its widgets, often beside the receipt dialog, then
 * reads back the database, the printed lines, the HTML page and the stored settings. A typical
 * test sets fields, whose lookups and recalculations fill others, clicks a button and looks at the
 * recorded messages, where an empty record means the step went through. Both dialogs are handled
 * through their common base DialogGerakKas, so tables of cases can hold what differs: the sign of
 * the movement, the table and the journal column. Passes of a loop share one database, so they
 * reset the rows and balances that the next pass depends on.
 */
#include "transactions/DialogTransaksiFixture.h"

#include "shell/Warna.h"
#include "transactions/disbursements/CePengeluaranKasInput.h"
#include "transactions/pattern/FrameAkunKas.h"
#include "transactions/pattern/PickerTransaksi.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"

#include <QDir>

namespace {

class CePengeluaranKasInputTest : public DialogTransaksiFixture {
protected:
    // Fills what a new entry still needs once AturTambah has drawn its number; contact and cash
    // account are given by code only, and the dialog looks up the rest. It is also handed on as a
    // function for the print test. A function pointer carries no default argument, so that caller
    // has to supply the amount itself.
    static void isiLengkap(DialogGerakKas& d, const QString& jumlah = QStringLiteral("250"))
    {
        d.txtKeterangan->setPlainText(QStringLiteral("Bayar listrik"));
        d.txtJumlah->setText(jumlah);
        d.TxtAkunKontakKode->setText(QStringLiteral("C1"));
        d.TxtAkunKasKode->setText(QStringLiteral("K1"));
    }
};

// What sets the two cash dialogs apart, side by side.
struct KeluargaKas {
    const char* nama;
    std::function<DialogGerakKas*()> buat;
    const char* tabel;
    const char* judul;
    const char* kolomUang;   // the journal's amount column
    const char* kolomKosong;  // the other one, left empty
    const char* saldoBaru;    // K1 (1000) moved by 250
    bool fakturPutih;
    // The number drawn: each family counts from its own counter under the
    // same prefix, stepping past the number the other family already saved.
    const char* faktur;
};

// The order matters: the receipt is saved first and takes 0001, and its row stays in
// PenerimaanKas, so the disbursement after it is expected to get 0002. Swapping the entries would
// swap the two numbers.
const KeluargaKas kKeluarga[] = {
    {"receipts", [] { return new CdPenerimaanKasInput(); }, "PenerimaanKas", "Penerimaan Kas", "KasMasuk", "KasKeluar",
     "1250", false, "PEN-202603051430-0001"},
    {"disbursements", [] { return new CePengeluaranKasInput(); }, "PengeluaranKas", "Pengeluaran Kas", "KasKeluar",
     "KasMasuk", "750", true, "PEN-202603051430-0002"},
};

// Runs the same entry of 250 through both dialogs and expects opposite effects: 1000 + 250 = 1250
// for the receipt, 1000 - 250 = 750 for the disbursement.
TEST_F(CePengeluaranKasInputTest, EachCashFamilyNumbersPreviewsSavesAndJournalsInItsOwnDirection)
{
    for (const KeluargaKas& k : kKeluarga) {
        SCOPED_TRACE(k.nama);
        // The first pass moves K1, so each pass puts it back to 1000; otherwise the disbursement
        // would start from 1250 and end at 1000.
        KoneksiDB.exec("UPDATE AkunKas SET Saldo = '1000' WHERE Kode = 'K1'");
        std::unique_ptr<DialogGerakKas> d(k.buat());
        EXPECT_EQ(d->windowTitle(), k.judul);
        EXPECT_EQ(d->txtFaktur->palette().color(QPalette::Base) == QColor(Qt::white), k.fakturPutih);
        d->AturTambah();
        EXPECT_EQ(d->txtFaktur->text(), k.faktur);
        EXPECT_EQ(BacaIni(QString(k.tabel) + "Faktur"), "PEN");
        isiLengkap(*d);
        // This is the preview, computed before anything is saved. The same figure is expected from
        // the database after the save, which ties the preview to the real movement.
        EXPECT_EQ(d->TxtAkunKasSaldoBaru->text(), k.saldoBaru);
        // The words are those of the amount, whatever the direction.
        EXPECT_EQ(d->TerbilangJumlah->text(), "Dua Ratus Lima Puluh");
        QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
        ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
        EXPECT_EQ(saldo("K1"), k.saldoBaru);
        // The transaction keeps the balance from before its own movement, so it is 1000 in both
        // families. The query has no condition because the table holds just this one row.
        EXPECT_EQ(teks(QStringLiteral("SELECT AkunKasSaldo FROM %1").arg(k.tabel)), "1000");

        // Column names cannot be bound as parameters, so they go in through arg, while the
        // category is bound to the question mark.
        const QString jurnal = QStringLiteral("SELECT %1 FROM CashFlow WHERE Kategori = ?");
        EXPECT_EQ(teks(jurnal.arg(k.kolomUang), {k.judul}), "250");
        EXPECT_EQ(teks(jurnal.arg(k.kolomKosong), {k.judul}), "");
        // The direction is stored as the name of the amount column that was filled, KasMasuk or
        // KasKeluar.
        EXPECT_EQ(teks(jurnal.arg("Arah"), {k.judul}), k.kolomUang);
        EXPECT_EQ(teks(jurnal.arg("PihakNama"), {k.judul}), "Budi");
        // The journal is emptied between the passes; the transaction row is kept because the next
        // number depends on it.
        KoneksiDB.exec("DELETE FROM CashFlow");
    }
}

// No funds check stands in the way of a disbursement: 50 - 300 gives -250 in the preview and in
// the account, without any message.
TEST_F(CePengeluaranKasInputTest, ADisbursementLargerThanTheBalanceIsSavedAndLeavesANegativeBalance)
{
    CePengeluaranKasInput d;
    d.AturTambah();
    isiLengkap(d, "300");
    // Replaces the K1 that isiLengkap chose. The amount is already in place, so the change of
    // account alone must refresh the preview.
    d.TxtAkunKasKode->setText("K2");  // holds 50
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "-250");
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_EQ(saldo("K2"), "-250");
    // Again the balance before the movement, not the negative one after it.
    EXPECT_EQ(teks("SELECT AkunKasSaldo FROM PengeluaranKas"), "50");
    EXPECT_EQ(teks("SELECT KasKeluar FROM CashFlow"), "300");
    EXPECT_TRUE(d.CmdCetak->isEnabled());
}

// Clicks "Simpan" on an incomplete dialog again and again. Each click must name the first field
// still missing, and the step then fills just that field, so the sequence of messages proves the
// order of the tests.
TEST_F(CePengeluaranKasInputTest, SimpanTestsItsFamilysFieldsInOrder)
{
    // K3 has a name but no balance and C4 has a name but no address, phone or category. Choosing
    // them by code therefore satisfies the earlier tests and leaves the later ones to fail.
    KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('K3', 'Laci', NULL)");
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, Alamat, Telpon, Kategori) VALUES ('C4', 'Dedi', '', '', '')");
    struct Langkah {
        // The message expected before isi runs, so a step reads as "this is missing, then fill
        // it".
        const char* pesan;
        const char* kolomFokus;
        std::function<void(DialogGerakKas&)> isi;  // fills the field that failed
    };
    using D = DialogGerakKas;
    // Both families start alike.
    const std::vector<Langkah> awal = {
        {"Isikan Faktur", "Faktur", [](D& d) { d.txtFaktur->setText("PEN-1"); }},
        // Blanks pass.
        {"Isikan Keterangan", "Keterangan", [](D& d) { d.txtKeterangan->setPlainText("   "); }},
        {"Isikan Jumlah", "Jumlah", [](D& d) { d.txtJumlah->setText("100"); }},
        {"Isikan AkunKontakKode", "AkunKontakKode", [](D& d) { d.TxtAkunKontakKode->setText("ZZ"); }},
    };
    // A receipt's "Simpan" tests eight fields.
    std::vector<Langkah> terima = awal;
    // Choosing C4 leaves address, phone and category empty, yet the next message is already about
    // the cash account: a receipt does not ask for those three. K2 brings its name and its balance
    // of 50 along, so no step for the balance follows.
    terima.insert(terima.end(), {
        {"Isikan AkunKontakNama", "AkunKontakNama", [](D& d) { d.TxtAkunKontakKode->setText("C4"); }},
        {"Isikan AkunKasKode", "AkunKasKode", [](D& d) { d.TxtAkunKasKode->setText("K9"); }},
        {"Isikan AkunKasNama", "AkunKasNama", [](D& d) { d.TxtAkunKasKode->setText("K2"); }},
    });
    // A disbursement's "Simpan" tests the same twelve as "Update".
    std::vector<Langkah> bayar = awal;
    // Here the three empty contact fields are asked for one by one and typed by hand. The account
    // K3 then passes the name test but not the one for the balance.
    bayar.insert(bayar.end(), {
        {"Isikan AkunKontakNama", "AkunKontakNama", [](D& d) { d.TxtAkunKontakKode->setText("C4"); }},
        {"Isikan AkunKontakAlamat", "AkunKontakAlamat", [](D& d) { d.TxtAkunKontakAlamat->setText("Jl. Baru"); }},
        {"Isikan AkunKontakTelpon", "AkunKontakTelpon", [](D& d) { d.TxtAkunKontakTelpon->setText("0815"); }},
        {"Isikan AkunKontakKategori", "AkunKontakKategori", [](D& d) { d.TxtAkunKontakKategori->setText("Umum"); }},
        {"Isikan AkunKasKode", "AkunKasKode", [](D& d) { d.TxtAkunKasKode->setText("K9"); }},
        {"Isikan AkunKasNama", "AkunKasNama", [](D& d) { d.TxtAkunKasKode->setText("K3"); }},
        // An account without a balance.
        {"Isikan AkunKasSaldo", "AkunKasSaldo",
         [](D& d) {
             // The dialog read K3 while its balance was still NULL, so the row is changed first
             // and the account chosen again. Setting the same text twice signals no change, hence
             // the detour over an empty code to make the lookup run once more.
             KoneksiDB.exec("UPDATE AkunKas SET Saldo = '40' WHERE Kode = 'K3'");
             d.TxtAkunKasKode->setText("");
             d.TxtAkunKasKode->setText("K3");
         }},
    });
    struct Keluarga {
        const char* tabel;
        std::function<D*()> buat;
        // Only a reference: terima and bayar must outlive this table, which they do as locals
        // declared before it.
        const std::vector<Langkah>& langkah;
        const char* kas;
        // The amount is 100 in both families: K2 goes from 50 to 150, K3 from 40 to -60. Since
        // each family uses its own account, the balances need no reset between the passes.
        const char* saldoAkhir;
        // A contact column the steps filled and its stored text.
        const char* kolomKontak;
        const char* isiKontak;
    };
    const Keluarga keluarga[] = {
        {"PenerimaanKas", [] { return new CdPenerimaanKasInput(); }, terima, "K2", "150", "AkunKontakNama", "Dedi"},
        {"PengeluaranKas", [] { return new CePengeluaranKasInput(); }, bayar, "K3", "-60", "AkunKontakAlamat",
         "Jl. Baru"},
    };
    for (const Keluarga& k : keluarga) {
        SCOPED_TRACE(k.tabel);
        // Both save "PEN-1", which the other family's row would own.
        for (const char* tabel : {"CashFlow", "PenerimaanKas", "PengeluaranKas"})
            KoneksiDB.exec(QStringLiteral("DELETE FROM %1").arg(tabel));
        // AturTambah is left out on purpose, since it would draw a number and the test for an
        // empty "Faktur" could not fail.
        std::unique_ptr<D> d(k.buat());
        d->show();
        for (const Langkah& l : k.langkah) {
            SCOPED_TRACE(l.pesan);
            // Messages add up until cleared; without this the count of one below would hold for
            // the first step only.
            platform::MessageScript::clear();
            QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
            // Stops the test here if no message came, because the next lines read element 0.
            ASSERT_EQ(platform::MessageScript::shown().size(), 1);
            EXPECT_EQ(platform::MessageScript::shown()[0].text, l.pesan);
            EXPECT_EQ(platform::MessageScript::shown()[0].title, "");
            EXPECT_EQ(platform::MessageScript::shown()[0].icon, platform::MsgIcon::None);
            // focusWidget() answers for the dialog itself, so the check does not need the window
            // to be the active one.
            EXPECT_EQ(d->focusWidget(), d->kotakKolom(l.kolomFokus));
            // A refused save must leave no row behind, and the button stays usable for the next
            // try.
            EXPECT_EQ(jumlahBaris(k.tabel), 0);
            EXPECT_TRUE(d->CmdSimpan->isEnabled());
            l.isi(*d);
        }
        platform::MessageScript::clear();
        QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
        EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
        // The three blanks are stored as typed, neither trimmed nor refused.
        EXPECT_EQ(teks(QStringLiteral("SELECT Keterangan FROM %1 WHERE Faktur = 'PEN-1'").arg(k.tabel)), "   ");
        EXPECT_EQ(saldo(k.kas), k.saldoAkhir);
        // For the disbursement this shows that the address typed over the contact's empty one is
        // what gets saved.
        EXPECT_EQ(teks(QStringLiteral("SELECT %1 FROM %2").arg(k.kolomKontak, k.tabel)), k.isiKontak);
    }
}

// Both families write into the one CashFlow journal under the same prefix, so a number taken by
// one must be refused to the other, even if both dialogs had already drawn it.
TEST_F(CePengeluaranKasInputTest, AReceiptAndADisbursementDrawnInTheSameMinuteNeverShareAJournalNumber)
{
    // Either family may be first: the second is refused and "Auto" moves it on.
    for (const bool pengeluaranDulu : {false, true}) {
        SCOPED_TRACE(pengeluaranDulu ? "disbursement first" : "receipt first");
        CdPenerimaanKasInput terima;
        CePengeluaranKasInput bayar;
        // The two dialog classes are siblings, so the conditional needs one side cast to the base
        // before the other can follow. The result stays a reference to the real dialog and nothing
        // is copied.
        DialogGerakKas& pertama = pengeluaranDulu ? static_cast<DialogGerakKas&>(bayar) : terima;
        DialogGerakKas& kedua = pengeluaranDulu ? static_cast<DialogGerakKas&>(terima) : bayar;
        const char* tabelKedua = pengeluaranDulu ? "PenerimaanKas" : "PengeluaranKas";
        // Puts the numbering back to its start, so that 0001 is drawn again in the second pass.
        KoneksiDB.exec("DELETE FROM Pengaturan");
        KoneksiDB.exec("DELETE FROM CashFlow");
        KoneksiDB.exec("UPDATE AkunKas SET Saldo = '1000' WHERE Kode = 'K1'");
        platform::MessageScript::clear();

        pertama.AturTambah();
        // Drawn before the first dialog saves, so at this moment both hold the same number, which
        // is the collision under test.
        kedua.AturTambah();
        const QString nomor = "PEN-202603051430-0001";
        ASSERT_EQ(pertama.txtFaktur->text(), nomor);
        ASSERT_EQ(kedua.txtFaktur->text(), nomor);
        isiLengkap(pertama);
        // A different amount from the first, so a wrongly booked second entry would show in the
        // balance.
        isiLengkap(kedua, "100");
        QTest::mouseClick(pertama.CmdSimpan, Qt::LeftButton);
        ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
        // Depends on who goes first: 1250 after a receipt, 750 after a disbursement.
        const QString saldoSetelahPertama = saldo("K1");

        QTest::mouseClick(kedua.CmdSimpan, Qt::LeftButton);
        ASSERT_EQ(platform::MessageScript::shown().size(), 1);
        EXPECT_TRUE(pesanTerakhir().contains(nomor)) << pesanTerakhir().toStdString();
        // The refusal must be complete: no transaction row, no second journal row and no change of
        // the balance.
        EXPECT_EQ(jumlahBaris(tabelKedua), 0);
        EXPECT_EQ(jumlahBaris("CashFlow"), 1);
        EXPECT_EQ(saldo("K1"), saldoSetelahPertama);
        EXPECT_TRUE(kedua.CmdSimpan->isEnabled());
        // The entry stays open for editing, so the user only needs a new number and does not have
        // to type it again.
        EXPECT_TRUE(kedua.txtJumlah->isEnabled());

        platform::MessageScript::clear();
        // Draws afresh now that 0001 is saved, and therefore lands on 0002.
        QTest::mouseClick(kedua.CmdAutoPlus, Qt::LeftButton);
        EXPECT_EQ(kedua.txtFaktur->text(), "PEN-202603051430-0002");
        QTest::mouseClick(kedua.CmdSimpan, Qt::LeftButton);
        EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
        EXPECT_EQ(jumlahBaris("CashFlow"), 2);
        EXPECT_EQ(teks(QStringLiteral("SELECT Faktur FROM %1").arg(tabelKedua)), "PEN-202603051430-0002");
        // Both rows must go, otherwise 0001 and 0002 would count as taken in the second pass.
        KoneksiDB.exec("DELETE FROM PenerimaanKas");
        KoneksiDB.exec("DELETE FROM PengeluaranKas");
    }
}

// An edit must not book the new amount on top of the old one: 750 + 250 - 400 = 600. Without
// giving the 250 back the account would end at 350.
TEST_F(CePengeluaranKasInputTest, EditModeGivesTheOldAmountBackAndTakesTheNewOne)
{
    {
        // The first dialog lives only in this block, so the edit below starts from what the
        // database holds and not from widgets still open.
        CePengeluaranKasInput d;
        d.AturTambah();
        isiLengkap(d);
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    }
    ASSERT_EQ(saldo("K1"), "750");
    const QString faktur = "PEN-202603051430-0001";
    CePengeluaranKasInput d;
    ASSERT_TRUE(d.AturEdit(faktur));
    // The balance stored with it, minus its amount.
    EXPECT_EQ(d.TxtAkunKasSaldo->text(), "1000");
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "750");
    d.txtJumlah->setText("400");
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_EQ(saldo("K1"), "600");
    EXPECT_EQ(teks("SELECT KasKeluar FROM CashFlow WHERE Faktur = ?", {faktur}), "400");
    EXPECT_EQ(teks("SELECT KasMasuk FROM CashFlow WHERE Faktur = ?", {faktur}), "");
    // The journal row is changed in place; a correction must not add a second one.
    EXPECT_EQ(jumlahBaris("CashFlow"), 1);
}

// Prints the same saved entry in the wide and in the narrow layout and compares whole documents,
// so an extra, missing or misplaced line fails as well.
TEST_F(CePengeluaranKasInputTest, CetakPrintsTheTandaBayarVoucherLineByLine)
{
    HeaderNilai01 = "TOKO MAJU";
    HeaderNilai11 = "Terima kasih";
    CePengeluaranKasInput d;
    // The helper calls isiLengkap with its own amount, which the voucher below shows as 1,250,000.
    simpanUntukCetak(d, isiLengkap);
    ASSERT_TRUE(d.CmdCetak->isEnabled());

    d.TxtCetak->setEditText("Kecil");
    d.TxtFontSize->setEditText("9");
    QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
    // After printing, the focus moves to the button for the next entry.
    EXPECT_EQ(d.focusWidget(), d.CmdBaru);
    ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
    const QStringList harap = QStringList{
        "TOKO MAJU",
        QString(100, '-'),
        "TANDA BAYAR",
        "Faktur = PEN-202603051430-0001",
        "Dibayarkan kepada: C1  Budi",
        "Uang sejumlah: Rp. 1,250,000",
        "Terbilang: Satu Juta Dua Ratus Lima Puluh Ribu Rupiah",
        "Untuk: Bayar listrik",
        QString(100, '-'),
        "Dibayar dari: K1 Kas Besar",
    } + kakiStrukLebar();
    EXPECT_EQ(platform::PrinterRecorder::documents()[0].lines(), harap);

    QStringList dicetak;
    // A fatal failure inside a helper only leaves the helper; this wrapper makes it end the test
    // too, before dicetak is compared.
    ASSERT_NO_FATAL_FAILURE(cetakDengan(d, "kecil58", &dicetak));
    // The total line is built by columns: 11 letters and 8 blanks put the colon at column 20, and
    // 4 more blanks let the amount begin at column 25.
    const QStringList sempit = QStringList{
        "TOKO MAJU",
        "     ",
        "PengeluaranKas",
        "Faktur = PEN-202603051430-0001",
        "Tanggal = 3/5/2026",
        "Keterangan = Bayar listrik",
        "Jumlah = 1250000",
    } + akunStrukSempit() + QStringList{
        QString("TotalJumlah") + QString(8, ' ') + ":" + QString(4, ' ') + AngkaStruk("1250000"),
        "Terima kasih",
    };
    EXPECT_EQ(dicetak, sempit);
}

// Layout and font size are remembered under keys that end in the family's table name, so a choice
// made in one dialog must not appear in the other.
TEST_F(CePengeluaranKasInputTest, PrintSettingsOfTheTwoFamiliesAreSeparate)
{
    SimpanIni("CetakPenerimaanKas", "SURATJALAN");
    {
        CePengeluaranKasInput d;
        EXPECT_EQ(d.TxtCetak->currentText(), "");
        d.TxtCetak->setCurrentIndex(0);
        // setCurrentIndex alone does not raise activated, which Qt keeps for a choice made by the
        // user, so the test raises it itself to have the setting saved.
        Q_EMIT d.TxtCetak->activated(0);
        d.TxtFontSize->setCurrentIndex(3);
        Q_EMIT d.TxtFontSize->activated(3);
    }
    EXPECT_EQ(BacaIni("CetakPengeluaranKas"), "KECIL");
    EXPECT_EQ(BacaIni("FontSizePengeluaranKas"), "8");
    EXPECT_EQ(BacaIni("CetakPenerimaanKas"), "SURATJALAN");
    EXPECT_EQ(BacaIni("FontSizePenerimaanKas"), "");
    // A new dialog, since the point is that the choice is read back from the settings.
    CePengeluaranKasInput bayar;
    EXPECT_EQ(bayar.TxtCetak->currentText(), "KECIL");
    EXPECT_EQ(bayar.TxtFontSize->currentText(), "8");
    CdPenerimaanKasInput terima;
    EXPECT_EQ(terima.TxtCetak->currentText(), "SURATJALAN");
}

TEST_F(CePengeluaranKasInputTest, CetakHTMLFillsTheDisbursementsOwnTemplate)
{
    // A receipt template of the user's own has no effect here.
    QDir().mkpath(path("Template"));
    // The directory has to be made first, because opening a file for writing does not create it.
    QFile receipt(path("Template/PenerimaanKasInput.htm"));
    ASSERT_TRUE(receipt.open(QIODevice::WriteOnly));
    receipt.write("<p>Kuitansi kami @Faktur</p>");
    // Closing flushes the text to disk before the dialog could come to read it.
    receipt.close();

    CePengeluaranKasInput d;
    d.AturTambah();
    isiLengkap(d);
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    QTest::mouseClick(d.CmdCetakHTML, Qt::LeftButton);

    const QString halaman = path("htm/PengeluaranKasInput.htm");
    ASSERT_EQ(platform::ShellRecorder::openedFiles(), QStringList{halaman});
    const QString isi = isiBerkas(halaman);
    EXPECT_TRUE(isi.contains("<strong>PENGELUARANKAS</strong>")) << isi.toStdString();
    EXPECT_FALSE(isi.contains("Kuitansi kami"));
    EXPECT_TRUE(isi.contains("<tr><td>Faktur</td><td>:</td><td>PEN-202603051430-0001</td></tr>"));
    // The page shows the balance stored with the entry, 1000, and not the 750 left after it.
    EXPECT_TRUE(isi.contains("<tr><td>AkunKasSaldo</td><td>:</td><td>1000</td></tr>"));
    EXPECT_TRUE(isiBerkas(path("Template/PengeluaranKasTemplate.htm"))
                    .contains("Lalu simpan dan berilah nama PengeluaranKasInput.htm <br>"));
    // Nothing may be written under the receipts' file name.
    EXPECT_FALSE(QFile::exists(path("htm/PenerimaanKasInput.htm")));
}

// Gives the receipts an operator of their own first, so that a mix-up of the two lists would show
// up as an extra or a wrong entry.
TEST_F(CePengeluaranKasInputTest, PickerAndOperatorListAreTheDisbursementsOwn)
{
    KoneksiDB.exec("CREATE TABLE PenerimaanKasOperator (Kode TEXT)");
    KoneksiDB.exec("INSERT INTO PenerimaanKasOperator (Kode) VALUES ('Penerima')");
    CePengeluaranKasInput d;
    d.show();
    QTest::mouseClick(d.FrameAkunKas_->CmdCari, Qt::LeftButton);
    PickerTransaksi* picker = d.picker();
    ASSERT_NE(picker, nullptr);
    // The rows may still be loading after the click, so the test waits before it counts them.
    ASSERT_TRUE(tungguPickerUtuh(picker));
    EXPECT_EQ(picker->objectName(), "CePengeluaranKasCari");
    EXPECT_EQ(picker->windowTitle(), "AkunKas");
    ASSERT_EQ(picker->LV1->rowCount(), 2);
    // Rows count from 0, so this is the second account, K2.
    picker->LV1->setCurrentRow(1);
    picker->Pilih();
    EXPECT_EQ(d.TxtAkunKasKode->text(), "K2");
    EXPECT_EQ(d.TxtAkunKasNama->text(), "Bank");

    QTest::mouseClick(d.CmdOperator, Qt::LeftButton);
    DaftarKategori* editor = d.editorDaftar();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), "CePengeluaranKasKategori");
    EXPECT_EQ(editor->windowTitle(), "PengeluaranKasOperator");
    // The test made only the receipts' operator table; the disbursements' table has to exist once
    // its editor is open.
    EXPECT_TRUE(KoneksiDB.tableExists("PengeluaranKasOperator"));
    editor->TxtKode->setText("Pembayar");
    QTest::mouseClick(editor->CmdTambah, Qt::LeftButton);
    EXPECT_EQ(editor->LV1->rowCount(), 1) << "the receipts' entries are not listed";

    // Fills the box again after the edit, so it is expected to hold the one new entry.
    d.TampilkanOperator();
    ASSERT_EQ(d.txtOperator->count(), 1);
    EXPECT_EQ(d.txtOperator->itemText(0), "Pembayar");
    CdPenerimaanKasInput terima;
    terima.TampilkanOperator();
    ASSERT_EQ(terima.txtOperator->count(), 1);
    EXPECT_EQ(terima.txtOperator->itemText(0), "Penerima");
}

}  // namespace
