/*
 * Drives the picker that the receipt dialog opens from its "..." buttons or with F4, mostly by
 * clicks and keys as a user would send them. The picker fills its list in steps, so the helpers
 * open it or send a search and then wait until the rows are whole before a test reads them. A test
 * then compares the listed codes with the expected ones, makes a choice and looks at the boxes the
 * dialog filled from it. One dialog keeps one picker: the other button turns the open one to its
 * own mode. Later tests make reads fail through a hook on the connection, or add 3000 contacts to
 * catch the list while it is still filling.
 */
#include "transactions/DialogTransaksiFixture.h"

#include "shell/Jendela.h"
#include "transactions/pattern/FrameAkunKas.h"
#include "transactions/pattern/FrameAkunKontak.h"
#include "screens/IsiBertahap.h"
#include "transactions/pattern/PickerTransaksi.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

namespace {

class PickerTransaksiTest : public DialogTransaksiFixture {
protected:
    // Reads the headers in column order, so a comparison also catches a column left over from
    // another mode.
    static QStringList kolom(PickerTransaksi* p)
    {
        QStringList h;
        for (int i = 0; i < p->LV1->columnCount(); ++i)
            h << p->LV1->headerText(i);
        return h;
    }
    static QStringList kode(PickerTransaksi* p)
    {
        // Column 1 holds the code in both modes; column 0 holds the row number.
        QStringList k;
        for (int i = 0; i < p->LV1->rowCount(); ++i)
            k << p->LV1->text(i, 1);
        return k;
    }
    // A search typed and sent, its rows whole.
    static void cari(PickerTransaksi* p, const QString& teks)
    {
        p->TxtCari->setText(teks);
        QTest::keyClick(p->TxtCari, Qt::Key_Return);
        // The list fills in steps, so reading it without this wait could see only its first rows.
        // A failed wait is recorded but does not stop the caller.
        EXPECT_TRUE(tungguPickerUtuh(p));
    }
    // A "..." clicked: the picker it opened, its rows whole.
    static PickerTransaksi* pickerDari(QAbstractButton* tombol, CdPenerimaanKasInput& d)
    {
        QTest::mouseClick(tombol, Qt::LeftButton);
        PickerTransaksi* p = d.picker();
        // Without a picker there is nothing to wait for; the null goes back to the caller, whose
        // own assertion then stops the test.
        if (p) {
            EXPECT_TRUE(tungguPickerUtuh(p));
        }
        return p;
    }
    static PickerTransaksi* pickerKontak(CdPenerimaanKasInput& d) { return pickerDari(d.FrameAkunKontak_->CmdCari, d); }
    static PickerTransaksi* pickerKas(CdPenerimaanKasInput& d) { return pickerDari(d.FrameAkunKas_->CmdCari, d); }
};

// Opens the picker from the contact button and then from the cash button, and checks that the
// second click reuses the same window with new title, headers and rows.
TEST_F(PickerTransaksiTest, EachButtonOpensItsModeWithOnlyItsColumns)
{
    CdPenerimaanKasInput d;
    d.show();
    QPointer<PickerTransaksi> p = pickerKontak(d);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->objectName(), "CdPenerimaanKasCari");
    EXPECT_EQ(p->windowTitle(), "AkunKontak");
    EXPECT_EQ(p->parentWidget(), &d);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(kolom(p), (QStringList{"No", "Kode", "Nama", "Alamat", "Telpon", "Kategori"}));
    EXPECT_EQ(kode(p), (QStringList{"C1", "C2", "C3"}));
    EXPECT_EQ(p->LV1->text(0, 0), "1");
    EXPECT_EQ(p->LV1->text(1, 3), "");  // no address
    // The number column has its text ("1" in the first row) but no width, so the user does not see
    // it while the tests still can.
    EXPECT_EQ(p->LV1->columnWidth(0), 0);

    // The other button on the open picker: the contact columns go.
    EXPECT_EQ(pickerKas(d), p.data());
    EXPECT_EQ(p->windowTitle(), "AkunKas");
    EXPECT_EQ(kolom(p), (QStringList{"No", "Kode", "Nama", "Saldo"}));
    // The whole row is compared, the hidden number included, and the balance stands as stored:
    // "1000" without separators.
    EXPECT_EQ(p->LV1->rowCells(0), (QStringList{"1", "K1", "Kas Besar", "1000"}));
}

// Runs a table of searches through one open picker and compares both the rows found and where the
// focus lands.
TEST_F(PickerTransaksiTest, SearchMatchesTheJoinedColumnsWithTheEightCharactersRemoved)
{
    // A code that itself holds a dot and a slash shows that characters are taken out of the typed
    // text, not out of the stored row.
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama) VALUES ('D.1/2', 'Dodi')");
    CdPenerimaanKasInput d;
    d.show();
    PickerTransaksi* p = pickerKontak(d);
    ASSERT_NE(p, nullptr);

    // Pairs a typed text with the codes it must list, in listed order.
    struct Kasus {
        const char* teks;
        QStringList hasil;
    };
    // "C.1;B[u]d,i" loses its dot, semicolon, brackets and comma and becomes "C1Budi", which
    // matches because code C1 and name Budi are joined with nothing between them. A lone quote
    // leaves an empty search, and that lists all four rows.
    const Kasus kasus[] = {
        {"", {"C1", "C2", "C3", "D.1/2"}},
        {"budi", {"C1"}},
        {"mawar", {"C1"}},
        {"C1Budi", {"C1"}},       // across the code and the name
        {"C.1;B[u]d,i", {"C1"}},  // removed characters
        {"'", {"C1", "C2", "C3", "D.1/2"}},
        {"O'Neil", {}},  // the quote goes: "ONeil" is not in the row
        {"Neil & <", {"C3"}},
        {"%", {"C1", "C2", "C3", "D.1/2"}},
        {"Toko", {"C2"}},
        {"D12", {}},  // the stored code keeps its dots
        {"zzz", {}},
    };
    // The cases share one picker, so they also show that a search reads the table again and does
    // not narrow the rows on show: "Neil & <" finds C3 right after "O'Neil" emptied the list.
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.teks);
        cari(p, k.teks);
        EXPECT_EQ(kode(p), k.hasil);
        // With rows found the focus moves to the list, ready for Enter; with none it stays in the
        // search box for another try. The casts give both branches of the conditional one pointer
        // type.
        EXPECT_EQ(p->focusWidget(),
                  k.hasil.isEmpty() ? static_cast<QWidget*>(p->TxtCari) : static_cast<QWidget*>(p->LV1));
    }

    // Cash accounts: the end of a code and the start of the name.
    ASSERT_EQ(pickerKas(d), p);
    // "2Ban" joins the end of K2 with the start of Bank.
    cari(p, "2Ban");
    EXPECT_EQ(kode(p), QStringList{"K2"});
    // The balance is part of the joined text too: 1000 belongs to K1, while K2 holds 50.
    cari(p, "1000");
    EXPECT_EQ(kode(p), QStringList{"K1"});
}

// Follows a choice from the picker into the dialog three times: a new code, the code already in
// the box, and no row at all.
TEST_F(PickerTransaksiTest, AChoiceEmptiesTheBoxWritesTheCodeAndCloses)
{
    CdPenerimaanKasInput d;
    d.show();
    // Starts from K2 so that choosing K1 is a real change.
    d.TxtAkunKasKode->setText("K2");
    d.txtJumlah->setText("5");
    // The guarded pointer turns null once the picker is deleted, which is how its end is checked
    // below.
    QPointer<PickerTransaksi> p = pickerKas(d);
    ASSERT_TRUE(p);
    QStringList tertulis;
    // Connected only after K2 was set, so the first comparison sees just what the choice writes.
    QObject::connect(d.TxtAkunKasKode, &QLineEdit::textChanged, [&](const QString& t) { tertulis << t; });
    p->LV1->setCurrentRow(0);
    QTest::mouseClick(p->CmdPilih, Qt::LeftButton);
    // QLineEdit signals no change when it is given the text it already holds. Emptying the box
    // first makes the write of the code a change every time, so the lookup runs even for the same
    // code.
    EXPECT_EQ(tertulis, (QStringList{"", "K1"}));
    EXPECT_EQ(d.TxtAkunKasNama->text(), "Kas Besar");
    // The stored 1000 plus the amount 5 typed above.
    EXPECT_EQ(d.TxtAkunKasSaldoBaru->text(), "1005");
    EXPECT_EQ(d.focusWidget(), d.TxtAkunKasKode);
    // A deferred delete waits for the event loop, which does not run here; sending the posted
    // events carries it out now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());

    // The same code again reads the row afresh.
    d.TxtAkunKasNama->setText("typed over");
    p = pickerKas(d);
    ASSERT_TRUE(p);
    p->LV1->setCurrentRow(0);
    // Enter in the list chooses the current row just as the button does.
    QTest::keyClick(p->LV1, Qt::Key_Return);
    EXPECT_EQ(d.TxtAkunKasKode->text(), "K1");
    EXPECT_EQ(d.TxtAkunKasNama->text(), "Kas Besar");

    // A search that finds nothing: the choice empties the box.
    p = pickerKontak(d);
    // Filled after the picker opened, so the box has something to lose when the empty choice is
    // written.
    d.TxtAkunKontakKode->setText("C1");
    cari(p, "zzz");
    QTest::mouseClick(p->CmdPilih, Qt::LeftButton);
    EXPECT_EQ(d.TxtAkunKontakKode->text(), "");
    EXPECT_EQ(d.TxtAkunKontakNama->text(), "");
}

// Fills the name and address boxes with texts wider than they are, once through the picker and
// once by typing the code, and checks that the start of each stays in view.
TEST_F(PickerTransaksiTest, ALongAddressALookupFillsShowsItsStart)
{
    const QString alamat = "Jl. Raya Kebon Jeruk Dalam Gang Haji Naim No. 12 RT 03 / RW 05, Malang";
    const QString nama = "Koperasi Simpan Pinjam Sejahtera Bersama Karyawan Pabrik Gula";
    KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, Alamat) VALUES ('C9', ?, ?)", {nama, alamat});
    // Chosen in the picker opened by F4, or its code typed into the box.
    for (const bool lewatPicker : {true, false}) {
        SCOPED_TRACE(lewatPicker ? "picker" : "typed");
        CdPenerimaanKasInput d;
        d.show();
        // The box widths and the cursor rectangle measured below need a window that is laid out
        // and on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.TxtAkunKontakKode->setFocus();
        if (lewatPicker) {
            QTest::keyClick(d.TxtAkunKontakKode, Qt::Key_F4);
            QPointer<PickerTransaksi> p = d.picker();
            ASSERT_TRUE(p);
            // "Malang" stands at the very end of the address and only in C9, so the search leaves
            // one row and the button can be clicked without selecting it first.
            QTest::keyClicks(p->TxtCari, "Malang");
            QTest::keyClick(p->TxtCari, Qt::Key_Return);
            ASSERT_TRUE(tungguPickerUtuh(p));
            ASSERT_EQ(kode(p), QStringList{"C9"});
            QTest::mouseClick(p->CmdPilih, Qt::LeftButton);
        } else {
            QTest::keyClicks(d.TxtAkunKontakKode, "C9");
        }
        ASSERT_EQ(d.TxtAkunKontakKode->text(), "C9");
        for (QLineEdit* kotak : {d.TxtAkunKontakAlamat, d.TxtAkunKontakNama}) {
            SCOPED_TRACE(kotak->objectName().toStdString());
            EXPECT_EQ(kotak->text(), kotak == d.TxtAkunKontakAlamat ? alamat : nama);
            // Longer than the box, so only a part of it can show.
            ASSERT_GT(kotak->fontMetrics().horizontalAdvance(kotak->text()), kotak->width());
            // Setting a text leaves the cursor of a QLineEdit at its end, so position 0 holds only
            // if the lookup moves it back.
            EXPECT_EQ(kotak->cursorPosition(), 0);
            // Drawn scrolled to its start: the first character stands at the box's left edge.
            kotak->repaint();
            // The rectangle is in the box's own coordinates and takes the scrolling into account,
            // which QLineEdit works out while painting; hence the repaint just before.
            const QRect kursor = kotak->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            // The few pixels allowed leave room for the frame and the text margin.
            EXPECT_LT(kursor.left(), 10) << kursor.left();
        }
    }
}

// Leaves a picker open while the dialog saves and locks, then chooses in it: a saved receipt must
// not change on screen.
TEST_F(PickerTransaksiTest, AChoiceAfterTheDialogWasLockedIsIgnored)
{
    CdPenerimaanKasInput d;
    d.show();
    d.AturTambah();
    d.txtKeterangan->setPlainText("x");
    d.txtJumlah->setText("10");
    d.TxtAkunKontakKode->setText("C1");
    d.TxtAkunKasKode->setText("K2");
    PickerTransaksi* p = pickerKas(d);
    ASSERT_NE(p, nullptr);
    QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
    // A disabled save button is the sign that the save went through and the dialog is locked.
    ASSERT_FALSE(d.CmdSimpan->isEnabled());
    // Row 0 is K1, so a choice that got through would replace K2.
    p->LV1->setCurrentRow(0);
    QTest::mouseClick(p->CmdPilih, Qt::LeftButton);
    EXPECT_EQ(d.TxtAkunKasKode->text(), "K2");
    EXPECT_EQ(d.TxtAkunKasNama->text(), "Bank");
    // The balance read before the save. The receipt of 10 brought K2 to 60, so a lookup run again
    // would show that instead.
    EXPECT_EQ(d.TxtAkunKasSaldo->text(), "50");
}

// Sends keys to the search box and checks which ones close the picker, which move the focus to the
// list, and that none of them chooses a row.
TEST_F(PickerTransaksiTest, KeysOfThePickerWindow)
{
    // For a key with its modifiers, tutup says whether the picker closes and fokusDaftar whether
    // the list takes the focus.
    struct Kasus {
        Qt::Key key;
        Qt::KeyboardModifiers mod;
        bool tutup;
        bool fokusDaftar;
    };
    // K closes with Ctrl or Alt alone; adding Shift to Ctrl, or pressing both Ctrl and Alt, leaves
    // the picker open. Escape closes with Shift as well.
    const Kasus kasus[] = {
        {Qt::Key_Escape, Qt::NoModifier, true, false},
        {Qt::Key_Escape, Qt::ShiftModifier, true, false},
        {Qt::Key_K, Qt::ControlModifier, true, false},
        {Qt::Key_K, Qt::AltModifier, true, false},
        {Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier, false, false},
        {Qt::Key_K, Qt::ControlModifier | Qt::AltModifier, false, false},
        {Qt::Key_P, Qt::ControlModifier, false, true},
        {Qt::Key_P, Qt::AltModifier, false, true},
    };
    CdPenerimaanKasInput d;
    d.show();
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(QTest::toString(QKeySequence(int(k.key) | int(k.mod))));
        QPointer<PickerTransaksi> p = pickerKontak(d);
        ASSERT_TRUE(p);
        p->TxtCari->setFocus();
        // The picker starts with C1 selected, so C2 in the box would be overwritten if a key
        // counted as a choice.
        d.TxtAkunKontakKode->setText("C2");
        QTest::keyClick(p->TxtCari, k.key, k.mod);
        // A closed picker may be deleted already or only hidden until its deferred delete runs;
        // both count as closed.
        EXPECT_EQ(!p || !p->isVisible(), k.tutup);
        if (p && k.fokusDaftar) {
            EXPECT_EQ(p->focusWidget(), p->LV1);
        }
        // Nothing is written into the dialog by a key.
        EXPECT_EQ(d.TxtAkunKontakKode->text(), "C2");
        // The keys that leave the picker open need it closed here, so the next case starts with a
        // fresh one.
        if (p)
            p->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The dialog is window-modal over the main window; its picker still takes
// clicks and keys through the window system, while the main window does not.
TEST_F(PickerTransaksiTest, ThePickerStaysUsableWhileTheDialogBlocksTheMainWindow)
{
    QMainWindow utama;
    auto* area = new QMdiArea(&utama);
    utama.setCentralWidget(area);
    auto* tombolUtama = new QPushButton(QStringLiteral("Ribbon"), &utama);
    tombolUtama->setGeometry(0, 0, 120, 30);
    utama.resize(900, 700);
    // The main window lives on the stack, so lepasUtama at the end must unregister it before it is
    // destroyed.
    jendela::daftarUtama(&utama, area, nullptr);
    utama.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&utama));

    auto* d = new CdPenerimaanKasInput();
    d->AturTambah();
    jendela::tampilkanDialog(d);
    jendela::setUtamaEnabled(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);

    QSignalSpy klikUtama(tombolUtama, &QPushButton::clicked);
    // An event sent to a QWindow takes the window system's path, where Qt applies modality. Sent
    // to the widget itself, the click would skip that check and prove nothing.
    QTest::mouseClick(utama.windowHandle(), Qt::LeftButton, {}, tombolUtama->geometry().center());
    EXPECT_EQ(klikUtama.count(), 0) << "the main window should be blocked";

    // A click on a window needs a position within that window, so the button's centre is mapped to
    // the dialog.
    QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {},
                      d->FrameAkunKas_->CmdCari->mapTo(d, d->FrameAkunKas_->CmdCari->rect().center()));
    QPointer<PickerTransaksi> p = d->picker();
    ASSERT_TRUE(p);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
    // Typing and Enter in the search box, through the picker's window.
    p->activateWindow();
    // Keys sent to a window go to its focus widget, so the search box must have the focus first.
    p->TxtCari->setFocus();
    for (const Qt::Key k : {Qt::Key_B, Qt::Key_A, Qt::Key_N, Qt::Key_K})
        QTest::keyClick(p->windowHandle(), k);
    EXPECT_EQ(p->TxtCari->text().toLower(), "bank");
    QTest::keyClick(p->windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(tungguPickerUtuh(p));
    EXPECT_EQ(kode(p), QStringList{"K2"});
    // The search left K2 as the only row, so no selection is needed before the button.
    QTest::mouseClick(p->windowHandle(), Qt::LeftButton, {}, p->CmdPilih->mapTo(p, p->CmdPilih->rect().center()));
    EXPECT_EQ(d->TxtAkunKasKode->text(), "K2");
    EXPECT_EQ(d->TxtAkunKasNama->text(), "Bank");

    // The operator list's editor takes clicks and keys the same way.
    QTest::mouseClick(d->windowHandle(), Qt::LeftButton, {}, d->CmdOperator->mapTo(d, d->CmdOperator->rect().center()));
    DaftarKategori* editor = d->editorDaftar();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    editor->activateWindow();
    editor->TxtKode->setFocus();
    // Types "ani" and Enter, which must store one operator and show it in the editor's list.
    for (const Qt::Key k : {Qt::Key_A, Qt::Key_N, Qt::Key_I, Qt::Key_Return})
        QTest::keyClick(editor->windowHandle(), k);
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM PenerimaanKasOperator").toInt(), 1);
    EXPECT_EQ(editor->LV1->rowCount(), 1);

    d->close();
    // Closing the dialog has to undo the setUtamaEnabled(false) above, or the main window would
    // stay dead.
    EXPECT_TRUE(jendela::utamaEnabled());
    jendela::lepasUtama(&utama);
}

}  // namespace

// Makes the contact query of a search fail and checks for one message with the old rows still
// listed.
TEST_F(PickerTransaksiTest, ATableThatCannotBeReadIsToldAndTheRowsShownStay)
{
    CdPenerimaanKasInput d;
    d.show();
    PickerTransaksi* p = pickerKontak(d);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(kode(p), (QStringList{"C1", "C2", "C3"}));

    platform::MessageScript::clear();
    // The hook sees each statement's SQL and makes it fail by answering true. It is set on the
    // class, not on one connection, so it must be removed again or it would reach later reads.
    db::Connection::setFailureHook([](const QString& sql) { return sql.contains("FROM AkunKontak"); });
    cari(p, "C2");
    db::Connection::setFailureHook({});
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_TRUE(platform::MessageScript::lastText().startsWith("Database tidak dapat dibaca.\n"))
        << platform::MessageScript::lastText().toStdString();
    // All three rows remain, not the single C2 that was searched for.
    EXPECT_EQ(kode(p), (QStringList{"C1", "C2", "C3"}));

    // Readable again, the search lists what it finds.
    cari(p, "C2");
    EXPECT_EQ(kode(p), (QStringList{"C2"}));
}

// Refills the operator box while its table cannot be read; the offered items and the typed text
// must survive in silence.
TEST_F(PickerTransaksiTest, ALookupListThatCannotBeReadKeepsWhatItOffered)
{
    KoneksiDB.exec("CREATE TABLE PenerimaanKasOperator (Kode TEXT)");
    KoneksiDB.exec("INSERT INTO PenerimaanKasOperator (Kode) VALUES ('Kasir')");
    KoneksiDB.exec("INSERT INTO PenerimaanKasOperator (Kode) VALUES ('Bendahara')");
    CdPenerimaanKasInput d;
    d.show();
    d.TampilkanOperator();
    ASSERT_EQ(d.txtOperator->count(), 2);
    // A text that is none of the items, so it can only still be there if the refill leaves the
    // edit text alone.
    d.txtOperator->setEditText("Shift Pagi");

    // Filled each time the box is entered: no message, nothing lost.
    platform::MessageScript::clear();
    db::Connection::setFailureHook([](const QString& sql) { return sql.contains("PenerimaanKasOperator"); });
    d.TampilkanOperator();
    db::Connection::setFailureHook({});
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty());
    EXPECT_EQ(d.txtOperator->count(), 2);
    // Stored order, not alphabetical: Bendahara would come first if sorted.
    EXPECT_EQ(d.txtOperator->itemText(0), "Kasir");
    EXPECT_EQ(d.txtOperator->currentText(), "Shift Pagi");
}

// A big table: its first rows at once, in stored order, the rest behind
// them; another mode chosen meanwhile never gets the first mode's rows.
// The first rows are read right after the click: their walk is never cut
// by its bound here, however busy the machine.
class PickerBesarTest : public PickerTransaksiTest {
protected:
    void SetUp() override
    {
        // Ten minutes in milliseconds, set before the base fixture starts; TearDown puts 0 back so
        // later tests do not inherit it.
        IsiBertahap::setBatasAwalForTesting(10 * 60 * 1000);
        PickerTransaksiTest::SetUp();
        db::Transaction t(KoneksiDB);
        db::BulkInsert tulis(KoneksiDB, "AkunKontak", {"Kode", "Nama"});
        // Stored out of key order: the picker lists the stored order.
        for (int i = 3000; i >= 1; --i) {
            // Padded to four digits: 42 becomes B0042, while the name stays "Toko 42".
            tulis.value(QStringLiteral("B%1").arg(i, 4, 10, QLatin1Char('0')));
            tulis.value(QStringLiteral("Toko %1").arg(i));
            tulis.endRow();
        }
        // Finished before the commit so that the bulk's rows belong to the transaction.
        tulis.finish();
        t.commit();
    }
    void TearDown() override
    {
        PickerTransaksiTest::TearDown();
        IsiBertahap::setBatasAwalForTesting(0);
    }
};

// Catches the list between its first rows and the rest, then switches mode while a search is still
// being read.
TEST_F(PickerBesarTest, TheFirstRowsComeAtOnceAndTheRestBehindThem)
{
    CdPenerimaanKasInput d;
    d.show();
    // Clicked directly because pickerKontak would wait for the whole list and miss the half-filled
    // state.
    QTest::mouseClick(d.FrameAkunKontak_->CmdCari, Qt::LeftButton);
    PickerTransaksi* p = d.picker();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->sedangMengisi());
    const int awal = p->LV1->rowCount();
    EXPECT_GE(awal, 64);
    // The 3000 rows added here plus C1 to C3 from the base books.
    EXPECT_LT(awal, 3003);
    EXPECT_EQ(p->LV1->selectedText(1), "C1");
    ASSERT_TRUE(tungguPickerUtuh(p));
    ASSERT_EQ(p->LV1->rowCount(), 3003);
    const QStringList k = kode(p);
    EXPECT_EQ(k.mid(0, 4), (QStringList{"C1", "C2", "C3", "B3000"}));
    EXPECT_EQ(k.last(), "B0001");
    // The numbering runs on across the steps: the last row, index 3002, is number 3003.
    EXPECT_EQ(p->LV1->text(3002, 0), "3003");
    EXPECT_EQ(p->LV1->selectedText(1), "C1");

    // Read again, then another mode before the rest came.
    p->TxtCari->setText("toko");
    // Not sent through cari, which would wait for the rows; the read must still be under way when
    // the mode changes.
    QTest::keyClick(p->TxtCari, Qt::Key_Return);
    ASSERT_EQ(pickerKas(d), p);
    // Whatever the search's read still delivers is dropped.
    QCoreApplication::processEvents();
    EXPECT_EQ(p->windowTitle(), "AkunKas");
    EXPECT_EQ(kode(p), (QStringList{"K1", "K2"}));
}
