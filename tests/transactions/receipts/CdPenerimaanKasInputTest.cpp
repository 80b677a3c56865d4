/*
 * Drives the cash receipt dialog through its own widgets and checks what reaches the boxes, the
 * database, the settings, the printer and the HTML page. A test usually opens a receipt with
 * AturTambah or AturEdit, fills the boxes, presses a save button and then reads PenerimaanKas,
 * CashFlow and the balance in AkunKas through KoneksiDB. A save that succeeds locks the boxes and
 * enables printing, so the print tests have to save first. Messages, printed documents and opened
 * files are read back from recorders outside the dialog, and some tests clear these before the
 * next step.
 */
#include "transactions/DialogTransaksiFixture.h"

#include "shell/Jendela.h"
#include "transactions/pattern/FrameAkunKas.h"
#include "transactions/pattern/SimpanTransaksi.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"
#include "transactions/receipts/ModulPenerimaanKas.h"

#include <QPointer>
#include <QSignalSpy>

namespace {

// The tests rely on data they do not insert themselves: contacts C1 to C3, cash account K1 with a
// balance of 1000 and K2 with 50, the user Kasir, and a clock standing at 2026-03-05 14:30.
// Changing one of these shifts many expected values below.
class CdPenerimaanKasInputTest : public DialogTransaksiFixture {
protected:
    // Fills the dialog so that "Simpan" passes its checks.
    static void isiLengkap(CdPenerimaanKasInput& d, const QString& jumlah = QStringLiteral("250"))
    {
        d.txtKeterangan->setPlainText(QStringLiteral("Setoran <b>"));
        // With the default amount, K1 goes from 1000 to 1250, the figure several tests start from.
        d.txtJumlah->setText(jumlah);
        // Setting a code runs the lookup, which fills the name, address and other contact boxes.
        // The save needs those too, so a contact without an address, such as C2, would not do
        // here.
        d.TxtAkunKontakKode->setText(QStringLiteral("C1"));
        d.TxtAkunKasKode->setText(QStringLiteral("K1"));
    }
    static bool terkunci(CdPenerimaanKasInput& d)
    {
        // Holds after either kind of save. CmdSimpanEdit is left out because it stays enabled
        // after an update.
        return !d.txtJumlah->isEnabled() && !d.txtFaktur->isEnabled() && !d.TxtAkunKasKode->isEnabled() &&
               !d.CmdSimpan->isEnabled() && d.CmdCetak->isEnabled();
    }
};

TEST_F(CdPenerimaanKasInputTest, AddModeDrawsANumberAndToday)
{
    CdPenerimaanKasInput d;
    EXPECT_EQ(d.windowTitle(), "Penerimaan Kas");
    EXPECT_EQ(d.objectName(), "CdPenerimaanKasInput");
    // Loading draws no number.
    EXPECT_EQ(d.txtFaktur->text(), "");
    d.AturTambah();
    // The number is made of the prefix, the clock's date and minute, and a four-digit counter:
    // PEN, 202603051430, 0001.
    EXPECT_EQ(d.txtFaktur->text(), "PEN-202603051430-0001");
    EXPECT_EQ(BacaIni("PenerimaanKasFaktur"), "PEN");
    // The dialog has not been shown, so isVisible would be false for both buttons. isVisibleTo
    // tells whether a button would appear once its dialog does.
    EXPECT_TRUE(d.CmdSimpan->isVisibleTo(&d));
    EXPECT_FALSE(d.CmdSimpanEdit->isVisibleTo(&d));
    EXPECT_FALSE(d.CmdCetak->isEnabled());
    EXPECT_FALSE(d.CmdCetakHTML->isEnabled());
    EXPECT_EQ(d.txtTanggal->date(), QDate(2026, 3, 5));
    EXPECT_EQ(d.InfotxtTanggal->text(), "05-Mar-2026");
    EXPECT_FALSE(d.txtFaktur->isReadOnly());

    QTest::mouseClick(d.CmdAutoPlus, Qt::LeftButton);
    EXPECT_EQ(d.txtFaktur->text(), "PEN-202603051430-0002");
    QTest::mouseClick(d.CmdAutoMin, Qt::LeftButton);
    EXPECT_EQ(d.txtFaktur->text(), "PEN-202603051430-0001");

    // Typing a number writes its first three characters.
    d.txtFaktur->setText("AB");
    // A number shorter than three characters is stored whole. The text was set by code and not
    // typed, so the write has to follow every change of the box.
    EXPECT_EQ(BacaIni("PenerimaanKasFaktur"), "AB");
}

TEST_F(CdPenerimaanKasInputTest, CodesLookUpTheirRowsOnEveryChange)
{
    CdPenerimaanKasInput d;
    d.TxtAkunKontakKode->setText(" C1 ");
    // Only the lookup ignores the surrounding spaces. The box keeps the text exactly as entered.
    EXPECT_EQ(d.TxtAkunKontakKode->text(), " C1 ");
    EXPECT_EQ(d.TxtAkunKontakNama->text(), "Budi");
    EXPECT_EQ(d.TxtAkunKontakAlamat->text(), "Jl. Mawar 1");
    EXPECT_EQ(d.TxtAkunKontakTelpon->text(), "0812");
    EXPECT_EQ(d.TxtAkunKontakKategori->text(), "Umum");
    // A column without a value shows empty, whatever was there.
    d.TxtAkunKontakKode->setText("C2");
    EXPECT_EQ(d.TxtAkunKontakNama->text(), "Ani");
    EXPECT_EQ(d.TxtAkunKontakAlamat->text(), "");
    // A code holding a quote is looked up as typed.
    d.TxtAkunKontakKode->setText("C'3");
    // No row has this code yet, so Ani's name must give way to an empty box and the quote must not
    // break the query. After the rename below the same code does find its row.
    EXPECT_EQ(d.TxtAkunKontakNama->text(), "");
    KoneksiDB.exec("UPDATE AkunKontak SET Kode = 'C''3' WHERE Kode = 'C3'");
    d.TxtAkunKontakKode->setText("C'3 ");
    EXPECT_EQ(d.TxtAkunKontakNama->text(), "O'Neil & <Co>");
    d.TxtAkunKontakKode->setText("X");
    EXPECT_EQ(d.TxtAkunKontakNama->text(), "");
    EXPECT_EQ(d.TxtAkunKontakTelpon->text(), "");

    d.TxtAkunKasKode->setText("K1");
    EXPECT_EQ(d.TxtAkunKasNama->text(), "Kas Besar");
    EXPECT_EQ(d.TxtAkunKasSaldo->text(), "1000");
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "1000");
    d.TxtAkunKasKode->setText("K");
    // K is the beginning of K1 and K2 but finds neither, since a code has to match in full. With
    // no balance and no amount the preview falls back to 0.
    EXPECT_EQ(d.TxtAkunKasNama->text(), "");
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "0");
}

TEST_F(CdPenerimaanKasInputTest, PreviewLabelAndWordsFollowEveryChangeOfTheAmountOrTheAccount)
{
    CdPenerimaanKasInput d;
    // Balances come from the database: neither balance box takes typing.
    EXPECT_TRUE(d.TxtAkunKasSaldo->isReadOnly());
    EXPECT_TRUE(d.TxtAkunKasSaldoBaru->isReadOnly());

    // Amount first, account afterwards.
    d.txtJumlah->setText("250");  // set without any key: still recomputed
    // Without an account the balance counts as 0, so the preview is the amount alone. K1 then
    // gives 1000 + 250 = 1250, and K2 gives 50 + 250 = 300.
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "250");
    d.TxtAkunKasKode->setText("K1");
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "1250");
    d.TxtAkunKasKode->setText("K2");
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "300");

    // One amount with the label, the preview and the number whose words are expected. K2 is still
    // selected, so saldoBaru is 50 plus the amount, for example 1250000 + 50 = 1250050 and -300 +
    // 50 = -250.
    struct Kasus {
        const char* jumlah;
        const char* label;
        const char* saldoBaru;
        double kata;
    };
    const Kasus kasus[] = {
        {"", "0", "50", 0},
        // The save refuses these: no figure, no words.
        {"abc", "Tidak dapat dibaca", "", 0},
        {"1250000", "1,250,000", "1250050", 1250000},
        {"1.250.000", "Tidak dapat dibaca", "", 0},
        {"-300", "-300", "-250", -300},
    };
    // The cases share one dialog, so each also has to replace what the previous one left. After an
    // unreadable amount the preview must be empty and not still show an old figure.
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.jumlah);
        d.txtJumlah->setText(k.jumlah);
        EXPECT_EQ(d.UanglblJumlah->text(), k.label);
        EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), k.saldoBaru);
        // Terbilang supplies the expected text itself, so this proves only which number was put
        // into words. The wording is pinned once, after the loop.
        EXPECT_EQ(d.TerbilangJumlah->text(), Terbilang(k.kata));
    }
    d.txtJumlah->setText("1250000");
    EXPECT_EQ(d.TerbilangJumlah->text(), "Satu Juta Dua Ratus Lima Puluh Ribu");

    // Typed key by key, every change counts.
    d.txtJumlah->clear();
    QTest::keyClicks(d.txtJumlah, "75");
    // The preview ends at 50 + 75 = 125, so it must have been computed again after the second key.
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "125");
    EXPECT_EQ(d.UanglblJumlah->text(), "75");
}

// The order of the checks of "Simpan": CePengeluaranKasInputTest, over both cash families.

TEST_F(CdPenerimaanKasInputTest, SimpanStoresRowJournalAndBalanceFromTheDatabaseAndLocks)
{
    CdPenerimaanKasInput d;
    d.AturTambah();
    isiLengkap(d);
    d.txtOperator->setEditText("Shift Pagi");
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "1250");
    // Another program moves the balance after the preview.
    KoneksiDB.exec("UPDATE AkunKas SET Saldo = '5000' WHERE Kode = 'K1'");
    // The preview still says 1250, based on the old 1000. The save has to read the balance again
    // and arrive at 5000 + 250 = 5250, otherwise the other program's change would be lost.
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();

    const QString faktur = "PEN-202603051430-0001";
    const db::RecordSet rs = KoneksiDB.query("SELECT * FROM PenerimaanKas");
    // The reads below need this row, so the test stops here if it is missing.
    ASSERT_EQ(rs.count(), 1);
    EXPECT_EQ(rs.text("Faktur"), faktur);
    // The date box holds only a day, so a new receipt is stored with midnight and not with the
    // clock's 14:30.
    EXPECT_EQ(rs.text("Tanggal"), "2026-03-05 00:00:00");
    EXPECT_EQ(rs.text("Keterangan"), "Setoran <b>");
    EXPECT_EQ(rs.text("Jumlah"), "250");
    EXPECT_EQ(rs.text("AkunKontakKode"), "C1");
    EXPECT_EQ(rs.text("AkunKontakAlamat"), "Jl. Mawar 1");
    EXPECT_EQ(rs.text("AkunKasNama"), "Kas Besar");
    // The row records the balance before the receipt; the balance after it goes to AkunKas.
    EXPECT_EQ(rs.text("AkunKasSaldo"), "5000");
    // The operator box is not stored: the logged-in user is.
    EXPECT_EQ(rs.text("Operator"), "Kasir");
    EXPECT_EQ(saldo("K1"), "5250");
    EXPECT_EQ(teks("SELECT KasMasuk FROM CashFlow WHERE Faktur = ?", {faktur}), "250");
    EXPECT_EQ(teks("SELECT Kategori FROM CashFlow WHERE Faktur = ?", {faktur}), "Penerimaan Kas");

    // Locked, printing offered; the before box shows what the save used.
    EXPECT_TRUE(terkunci(d));
    EXPECT_TRUE(d.CmdCetakHTML->isEnabled());
    EXPECT_FALSE(d.CmdOperator->isEnabled());
    EXPECT_FALSE(d.CmdAutoPlus->isEnabled());
    EXPECT_FALSE(d.FrameAkunKas_->CmdCari->isEnabled());
    EXPECT_FALSE(d.txtOperator->isEnabled());
    EXPECT_TRUE(d.TxtAkunKasSaldoBaru->isEnabled());
    EXPECT_TRUE(d.CmdBaru->isEnabled());
    EXPECT_TRUE(d.TxtCetak->isEnabled());
    EXPECT_EQ(d.TxtAkunKasSaldo->text(), "5000");
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "5250");
}

TEST_F(CdPenerimaanKasInputTest, ARefusedSaveShowsItsMessageStoresNothingAndStaysEditable)
{
    // The two numbers sit in different tables, so each is refused by a different check: PEN-JURNAL
    // exists only in the journal, PEN-ADA only among the receipts. These rows are also why both
    // counts below are expected to be 1 and not 0.
    KoneksiDB.exec("INSERT INTO CashFlow (Faktur, KasMasuk) VALUES ('PEN-JURNAL', '5')");
    KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Jumlah) VALUES ('PEN-ADA', '5')");
    struct Kasus {
        const char* nama;
        // Applied to a dialog that is otherwise complete, so the one thing it spoils must be what
        // causes the refusal.
        std::function<void(CdPenerimaanKasInput&)> ubah;
        const char* bagianPesan;
    };
    const Kasus kasus[] = {
        {"amount with grouping dots", [](CdPenerimaanKasInput& d) { d.txtJumlah->setText("1.500.000"); }, "angka"},
        {"amount with a comma", [](CdPenerimaanKasInput& d) { d.txtJumlah->setText("1,500"); }, "angka"},
        {"number already stored", [](CdPenerimaanKasInput& d) { d.txtFaktur->setText("PEN-ADA"); }, "PEN-ADA"},
        {"number already journalled", [](CdPenerimaanKasInput& d) { d.txtFaktur->setText("PEN-JURNAL"); }, "PEN-JURNAL"},
        {"unknown cash account",
         [](CdPenerimaanKasInput& d) {
             d.TxtAkunKasKode->setText("K9");
             // The lookup for K9 has just emptied the name, so it is typed in afterwards; in the
             // other order it would be wiped. With the name filled, the refusal has to be about
             // the account itself.
             d.TxtAkunKasNama->setText("Typed");
         },
         "K9"},
    };
    // A default argument is lost when a function is passed as a value, so the lambda keeps the
    // call with one argument and with it the amount 250.
    const auto isi = [](CdPenerimaanKasInput& d) { isiLengkap(d); };
    simpanDitolak<CdPenerimaanKasInput>(kasus, isi, [](CdPenerimaanKasInput& d, const Kasus& k) {
        EXPECT_TRUE(pesanTerakhir().contains(k.bagianPesan)) << pesanTerakhir().toStdString();
        EXPECT_EQ(jumlahBaris("PenerimaanKas"), 1);
        EXPECT_EQ(jumlahBaris("CashFlow"), 1);
        // A refused save must leave all three tables alone: no new receipt, no new journal row and
        // the balance still at 1000.
        EXPECT_EQ(saldo("K1"), "1000");
        EXPECT_TRUE(d.txtJumlah->isEnabled());
        EXPECT_TRUE(d.CmdSimpan->isEnabled());
        EXPECT_FALSE(d.CmdCetak->isEnabled());
        EXPECT_TRUE(d.CmdAutoPlus->isEnabled());
    });
}

TEST_F(CdPenerimaanKasInputTest, EditModeLoadsTheStoredRowLocksTheNumberAndUpdateAppliesTheDifference)
{
    {
        CdPenerimaanKasInput d;
        d.AturTambah();
        isiLengkap(d);
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    }
    const QString faktur = "PEN-202603051430-0001";
    // The later balances build on this one, so the test stops if the first save did not bring K1
    // to 1250.
    ASSERT_EQ(saldo("K1"), "1250");
    // The stored row keeps its own copies; the master changes later.
    KoneksiDB.exec("UPDATE PenerimaanKas SET AkunKontakNama = 'Budi Lama' WHERE Faktur = ?", {faktur});
    // The time of day is set because the date box cannot show it. The update further down must
    // write 10:36:00 back and not midnight.
    KoneksiDB.exec("UPDATE PenerimaanKas SET Tanggal = '2026-02-23 10:36:00' WHERE Faktur = ?", {faktur});

    CdPenerimaanKasInput d;
    // An unknown number is reported by the return value, and the same dialog can still open a
    // stored receipt afterwards.
    EXPECT_FALSE(d.AturEdit("PEN-NOPE"));
    ASSERT_TRUE(d.AturEdit(faktur));
    EXPECT_EQ(d.txtFaktur->text(), faktur);
    EXPECT_TRUE(d.txtFaktur->isReadOnly());
    EXPECT_FALSE(d.CmdAutoPlus->isEnabled());
    EXPECT_FALSE(d.CmdAutoMin->isEnabled());
    EXPECT_FALSE(d.CmdSimpan->isVisibleTo(&d));
    EXPECT_TRUE(d.CmdSimpanEdit->isVisibleTo(&d));
    EXPECT_EQ(d.txtTanggal->date(), QDate(2026, 2, 23));
    EXPECT_EQ(d.txtOperator->currentText(), "Kasir");
    // The master still says Budi. Loading must show the copy kept in the row, so a lookup for C1
    // must not overwrite it.
    EXPECT_EQ(d.TxtAkunKontakNama->text(), "Budi Lama");
    EXPECT_EQ(d.TxtAkunKontakAlamat->text(), "Jl. Mawar 1");
    // The account now holds 1250, but the box shows the balance without this receipt. Adding its
    // amount again gives 1000 + 250 = 1250, the true current balance.
    EXPECT_EQ(d.TxtAkunKasSaldo->text(), "1000");
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "1250");

    NamaUser = "Penyunting";
    d.txtJumlah->setText("400");
    // Only the change from 250 to 400 may reach the account: 1250 + 150 = 1400. Adding the full
    // new amount would give 1650.
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_EQ(jumlahBaris("PenerimaanKas"), 1);
    EXPECT_EQ(saldo("K1"), "1400");
    EXPECT_EQ(teks("SELECT Jumlah FROM PenerimaanKas"), "400");
    EXPECT_EQ(teks("SELECT Operator FROM PenerimaanKas"), "Penyunting");
    EXPECT_EQ(teks("SELECT Tanggal FROM PenerimaanKas"), "2026-02-23 10:36:00");
    EXPECT_EQ(teks("SELECT KasMasuk FROM CashFlow WHERE Faktur = ?", {faktur}), "400");
    EXPECT_TRUE(terkunci(d));
    EXPECT_TRUE(d.CmdSimpanEdit->isEnabled());
    // Pressed again: nothing accumulates.
    QTest::mouseClick(d.CmdSimpanEdit, Qt::LeftButton);
    // The stored amount is already 400, so the second press has a difference of 0 to apply.
    EXPECT_EQ(saldo("K1"), "1400");

    // "Baru" lets the opened receipt go: a new one, under the next number,
    // saved with "Simpan"; the day shown stays.
    QTest::mouseClick(d.CmdBaru, Qt::LeftButton);
    // The number takes its date from the clock, although the date box still shows 23 February.
    EXPECT_EQ(d.txtFaktur->text(), "PEN-202603051430-0002");
    EXPECT_FALSE(d.txtFaktur->isReadOnly());
    EXPECT_TRUE(d.CmdAutoPlus->isEnabled());
    EXPECT_TRUE(d.txtJumlah->isEnabled());
    EXPECT_TRUE(d.CmdSimpan->isVisibleTo(&d));
    EXPECT_FALSE(d.CmdSimpanEdit->isVisibleTo(&d));
    EXPECT_EQ(d.txtTanggal->date(), QDate(2026, 2, 23));
    isiLengkap(d, "30");
    // Nothing of the opened receipt may enter this figure: the balance is the current 1400, plus
    // 30.
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "1430");
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    EXPECT_EQ(saldo("K1"), "1430");
    EXPECT_EQ(teks("SELECT Jumlah FROM PenerimaanKas WHERE Faktur = ?", {faktur}), "400");
    // The day shown is reused, but the 10:36 of the earlier receipt is not: a new row starts at
    // midnight. Joining both columns lets one query check them together.
    EXPECT_EQ(teks("SELECT Jumlah || '|' || Tanggal FROM PenerimaanKas WHERE Faktur = 'PEN-202603051430-0002'"),
              "30|2026-02-23 00:00:00");

    // Update checks twelve fields: the address is among them.
    CdPenerimaanKasInput e;
    ASSERT_TRUE(e.AturEdit(faktur));
    platform::MessageScript::clear();
    e.txtKeterangan->setPlainText("x");
    e.txtJumlah->setText("1");
    // C2 has no address, so its lookup empties the box that the stored receipt had filled. That
    // leaves the address as the field the update asks for.
    e.TxtAkunKontakKode->setText("C2");
    QTest::mouseClick(e.CmdSimpanEdit, Qt::LeftButton);
    EXPECT_EQ(pesanTerakhir(), "Isikan AkunKontakAlamat");
}

// "Baru" starts the next receipt as a fresh dialog does: the number drawn
// next, the date kept.
TEST_F(CdPenerimaanKasInputTest, BaruClearsUnlocksAndDrawsTheNextNumber)
{
    CdPenerimaanKasInput d;
    d.AturTambah();
    isiLengkap(d);
    d.txtTanggal->setDate(QDate(2026, 1, 2));
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    ASSERT_TRUE(terkunci(d));
    QTest::mouseClick(d.CmdBaru, Qt::LeftButton);
    // The changed date does not affect the number, and the counter moves on because 0001 has just
    // been stored.
    EXPECT_EQ(d.txtFaktur->text(), "PEN-202603051430-0002");
    EXPECT_EQ(BacaIni("PenerimaanKasFaktur"), "PEN");
    EXPECT_EQ(d.txtTanggal->date(), QDate(2026, 1, 2));
    EXPECT_EQ(d.txtJumlah->text(), "");
    EXPECT_EQ(d.UanglblJumlah->text(), "0");
    EXPECT_EQ(d.TxtAkunKontakNama->text(), "");
    EXPECT_EQ(d.TxtAkunKasSaldo->text(), "");
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "0");
    EXPECT_TRUE(d.txtJumlah->isEnabled());
    EXPECT_TRUE(d.CmdSimpan->isEnabled());
    EXPECT_FALSE(d.CmdCetak->isEnabled());
    EXPECT_FALSE(d.CmdCetakHTML->isEnabled());
    EXPECT_FALSE(d.CmdOperator->isEnabled());
    EXPECT_TRUE(d.CmdAutoPlus->isEnabled());
    EXPECT_TRUE(d.CmdSimpan->isVisibleTo(&d));
}

TEST_F(CdPenerimaanKasInputTest, ClosingSetsTheEnabledFlagAndEmitsDitutupOnce)
{
    for (const bool denganTombol : {true, false}) {
        SCOPED_TRACE(denganTombol ? "Tutup" : "close box");
        // The dialog deletes itself after closing. The QPointer turns null at that moment, which
        // is how the deletion is observed without touching a dead object.
        QPointer<CdPenerimaanKasInput> d = new CdPenerimaanKasInput();
        d->AturTambah();
        jendela::tampilkanDialog(d);
        // Set to false after the dialog is shown, so that only the closing can account for the
        // value being true later.
        jendela::setUtamaEnabled(false);
        QSignalSpy spy(d.data(), &DialogTransaksi::ditutup);
        bool flagSaatSinyal = false;
        // Reads the flag while the signal is being delivered. Whoever reacts to ditutup must
        // already find it enabled, so setting it after the signal would fail here even though the
        // final state looks right.
        QObject::connect(d.data(), &DialogTransaksi::ditutup, [&] { flagSaatSinyal = jendela::utamaEnabled(); });
        if (denganTombol)
            QTest::mouseClick(d->CmdClose, Qt::LeftButton);
        else
            d->close();
        EXPECT_EQ(spy.count(), 1);
        EXPECT_TRUE(flagSaatSinyal);
        EXPECT_TRUE(jendela::utamaEnabled());
        // No event loop is running, so the pending deletion has to be delivered by hand. The count
        // is checked again afterwards because destroying the dialog must not emit the signal a
        // second time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(d.isNull());
        EXPECT_EQ(spy.count(), 1);
    }
}

TEST_F(CdPenerimaanKasInputTest, PrintSettingsAreStoredOnAChoiceAndLoadedAtOpening)
{
    {
        CdPenerimaanKasInput d;
        // No settings files: both boxes empty.
        EXPECT_EQ(d.TxtCetak->currentText(), "");
        EXPECT_EQ(d.TxtFontSize->currentText(), "");
        d.TxtCetak->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user.
        // The settings are stored on that signal, so the test sends it itself.
        Q_EMIT d.TxtCetak->activated(0);
        d.TxtFontSize->setCurrentIndex(5);
        Q_EMIT d.TxtFontSize->activated(5);
        // Typing stores nothing.
        d.TxtFontSize->setEditText("13");
    }
    EXPECT_EQ(BacaIni("CetakPenerimaanKas"), "KECIL");
    EXPECT_EQ(BacaIni("FontSizePenerimaanKas"), "10");
    // A second dialog shows that the values come from the settings. The typed 13 is gone and the
    // chosen 10 is back.
    CdPenerimaanKasInput d;
    EXPECT_EQ(d.TxtCetak->currentText(), "KECIL");
    EXPECT_EQ(d.TxtFontSize->currentText(), "10");
}

TEST_F(CdPenerimaanKasInputTest, CetakPrintsTheLayoutTheBoxNamesFromTheBoxes)
{
    HeaderNilai01 = "TOKO MAJU";
    CdPenerimaanKasInput d;
    // Here isiLengkap is passed without its default argument, so the helper has to supply an
    // amount. The 1,250,000 on the printed receipt comes from there.
    simpanUntukCetak(d, isiLengkap);
    ASSERT_TRUE(terkunci(d));

    // Layout and font size are typed and not picked from the lists, so printing has to go by the
    // text in the boxes.
    d.TxtCetak->setEditText("Kecil");
    d.TxtFontSize->setEditText("9");
    QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
    EXPECT_EQ(d.focusWidget(), d.CmdBaru);
    // The first document is read next, so the test stops if nothing was printed.
    ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
    const QStringList baris = platform::PrinterRecorder::documents()[0].lines();
    const QStringList harap = {
        "TOKO MAJU",
        QString(100, '-'),
        "KUITANSI PENERIMAAN KAS",
        "Faktur = PEN-202603051430-0001",
        "Terima dari: C1  Budi",
        "Uang sejumlah: Rp. 1,250,000",
        "Terbilang: Satu Juta Dua Ratus Lima Puluh Ribu Rupiah",
        "Untuk: Setoran <b>",
        QString(100, '-'),
        "Dibayar ke: K1 Kas Besar",
        "Kamis,  05-03-2026",
        "Operator: Kasir",
        QString(100, '-'),
        "Cetak: Kamis, 05-03-2026 14:30",
    };
    // Compares the whole list, so an added, missing or moved line fails as well. This layout
    // prints the user Kasir, not the operator box, and the description appears as entered, without
    // escaping.
    EXPECT_EQ(baris, harap);
    EXPECT_EQ(platform::PrinterRecorder::documents()[0].texts[0].fontSize, 9);
    EXPECT_TRUE(platform::PrinterRecorder::documents()[0].texts[0].bold);

    // The narrow layout: the operator box, not the user; the total shows the amount.
    platform::PrinterRecorder::clear();
    // The recorder was emptied just before, so the document at index 0 is the narrow one and not
    // the earlier print.
    d.TxtCetak->setEditText("KECIL58");
    QTest::mouseClick(d.CmdCetak, Qt::LeftButton);
    ASSERT_EQ(platform::PrinterRecorder::documents().size(), 1);
    const QStringList sempit = platform::PrinterRecorder::documents()[0].lines();
    EXPECT_TRUE(sempit.contains("PenerimaanKas"));
    EXPECT_TRUE(sempit.contains("Jumlah = 1250000"));
    EXPECT_TRUE(sempit.contains("Operator = Shift Pagi"));
    EXPECT_TRUE(sempit.contains("C1 - Budi"));
    EXPECT_TRUE(sempit.contains(QString("TotalJumlah") + QString(8, ' ') + ":" + QString(4, ' ') + AngkaStruk("1250000")))
        << sempit.join('|').toStdString();

    cetakFakturTanpaCetakan(d);
}

TEST_F(CdPenerimaanKasInputTest, CetakHTMLShowsTheStoredReceiptOnTheFirstPress)
{
    HeaderNilai01 = "<b>TOKO</b>";
    CdPenerimaanKasInput d;
    d.AturTambah();
    isiLengkap(d);
    // Set after isiLengkap, which would otherwise put C1 back. The name of C3 holds a quote, an
    // ampersand and angle brackets, the characters the page has to escape.
    d.TxtAkunKontakKode->setText("C3");
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    ASSERT_TRUE(d.CmdCetakHTML->isEnabled());
    QTest::mouseClick(d.CmdCetakHTML, Qt::LeftButton);

    const QString halaman = path("htm/PenerimaanKasInput.htm");
    // The list must hold exactly this one file, so a single press both writes the page and opens
    // it once.
    ASSERT_EQ(platform::ShellRecorder::openedFiles(), QStringList{halaman});
    QFile f(halaman);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString isi = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(isi.contains("<br><strong><b>TOKO</b></strong>"));
    EXPECT_TRUE(isi.contains("<strong>PENERIMAANKAS</strong>"));
    EXPECT_TRUE(isi.contains("<tr><td>Faktur</td><td>:</td><td>PEN-202603051430-0001</td></tr>"));
    // The page writes month, day and year without leading zeros, unlike the 05-03-2026 on the
    // printed receipt.
    EXPECT_TRUE(isi.contains("<tr><td>Tanggal</td><td>:</td><td>3/5/2026</td></tr>"));
    EXPECT_TRUE(isi.contains("<td>Setoran &lt;b&gt;</td>"));
    // Both entities stand for the same apostrophe, so either spelling is accepted.
    EXPECT_TRUE(isi.contains("<td>O&#39;Neil &amp; &lt;Co&gt;</td>") || isi.contains("<td>O&#x27;Neil &amp; &lt;Co&gt;</td>"))
        << isi.toStdString();
    // This is the balance recorded with the receipt. The account itself has already moved to 1250.
    EXPECT_TRUE(isi.contains("<tr><td>AkunKasSaldo</td><td>:</td><td>1000</td></tr>"));
    EXPECT_FALSE(isi.contains("@"));
}

TEST_F(CdPenerimaanKasInputTest, TheOperatorListEditorKeepsTheTableAndTheComboOffersItsEntries)
{
    CdPenerimaanKasInput d;
    d.show();
    // The table must be absent at first, so finding it after the click proves that opening the
    // editor creates it.
    ASSERT_FALSE(KoneksiDB.tableExists("PenerimaanKasOperator"));
    QTest::mouseClick(d.CmdOperator, Qt::LeftButton);
    DaftarKategori* editor = d.editorDaftar();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), "CdPenerimaanKasKategori");
    EXPECT_EQ(editor->windowTitle(), "PenerimaanKasOperator");
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(KoneksiDB.tableExists("PenerimaanKasOperator"));
    // The dialog stays usable beside the editor.
    EXPECT_TRUE(d.isEnabled());

    // The spaces around the first entry are cut off, which makes it equal to the third. The editor
    // keeps duplicates: three rows, two of them Ani.
    for (const char* kode : {"  Ani  ", "Budi", "Ani"}) {
        editor->TxtKode->setText(kode);
        QTest::mouseClick(editor->CmdTambah, Qt::LeftButton);
    }
    EXPECT_EQ(editor->LV1->rowCount(), 3);
    EXPECT_EQ(teks("SELECT count(*) FROM PenerimaanKasOperator WHERE Kode = 'Ani'"), "2");

    // The combo lists each entry once and keeps a typed text.
    d.txtOperator->setEditText("Lain");
    // Refilled when a person enters the combo.
    d.activateWindow();
    // A window that is not active gets no focus events, so the refill below would not be
    // triggered. Focus is then put on another box first, so that moving to the combo really counts
    // as entering it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.txtKeterangan->setFocus();
    d.txtOperator->setFocus(Qt::TabFocusReason);
    QStringList daftar;
    for (int i = 0; i < d.txtOperator->count(); ++i)
        daftar << d.txtOperator->itemText(i);
    // Sorted because only the entries matter here, not their order in the combo.
    daftar.sort();
    EXPECT_EQ(daftar, (QStringList{"Ani", "Budi"}));
    // Lain is not in the table. Refilling the list must still leave the typed text standing.
    EXPECT_EQ(d.txtOperator->currentText(), "Lain");
}

}  // namespace
