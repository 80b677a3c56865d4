// Rights cover every path that writes. Each path below is driven through the
// real widgets twice by a logged-in user of the program's own user table:
// first holding every right but the ones that would allow it (nothing is
// written; the refusal is shown, or the command is not there to use), then
// holding only those (the write happens). Paths marked "dibuat langsung"
// make the dialog themselves, as any other way of opening it would: the
// dialog asks the right on its own.
#include "masterdata/AaAkunKas.h"
#include "masterdata/AaAkunKasImport.h"
#include "masterdata/AaAkunKasInput.h"
#include "masterdata/AbAkunKontak.h"
#include "masterdata/AbAkunKontakImport.h"
#include "masterdata/AbAkunKontakInput.h"
#include "core/Global.h"
#include "core/Skema.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "screens/DaftarKategori.h"
#include "shell/AaUserInput.h"
#include "shell/FfDbHapus.h"
#include "shell/FfPengaturan.h"
#include "shell/FfPengaturanHeader.h"
#include "shell/Jendela.h"
#include "support/HakUji.h"
#include "support/LayarUji.h"
#include "support/ProgramTest.h"
#include "support/ServerUji.h"
#include "transactions/cashflow/DdCashFlowInput.h"
#include "transactions/payablepayments/ChBayarHutangInput.h"
#include "transactions/payables/CfHutang.h"
#include "transactions/receipts/CdPenerimaanKas.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"
#include "support/PrintTo.h"
#include "support/BukuContoh.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace {

using platform::MessageScript;
using platform::MsgAnswer;

// Holds a table of write paths and a loop that runs them: make the rows a path needs, set the
// user's rights, take the tables as text, drive the widgets, delete the windows and compare the
// text. The paths of one run share a book, so rows written by an earlier path are still there for
// a later one, and an attempt is judged against a text taken just before it. The scripted answers
// and shown messages are shared too and are cleared before an attempt. Further tests cover the
// refusal's wording, a right withdrawn while a window is open, and the import link.
const QString kUser = QStringLiteral("uji");
// Just the beginning the refusals share; the rest of the sentence names the right, so
// tolakTampil() compares with startsWith.
const QString kTolak = QStringLiteral("Anda tidak memiliki hak");

// Tables whose rows a path may write, compared whole before and after.
const char* const kTabel[] = {"AkunKas",    "AkunKontak", "PenerimaanKas",         "Hutang",
                              "BayarHutang", "CashFlow",  "MutasiKas",             "MasterUser",
                              "PenerimaanKasOperator",    "AkunKontakKategori", "Pengaturan"};

// A button pressed as a person presses it; one that is not shown cannot be,
// so it is pressed the other way a program could (a shortcut, a call).
void tekan(QAbstractButton* b)
{
    // click() goes past a hidden button but not past a disabled one, which stays without effect
    // either way. Pressing a hidden button this way shows that its handler asks the right itself
    // and does not rely on the button being out of sight.
    if (b->isVisible())
        QTest::mouseClick(b, Qt::LeftButton);
    else
        b->click();
}

QPoint tengahBaris(platform::StripedList* lv, int baris)
{
    // The point is in the viewport's coordinates, so it goes with the viewport and not with the
    // list itself. The row must be in view: the rectangle of a row scrolled away lies outside the
    // viewport.
    return lv->visualRect(lv->model()->index(baris, 1)).center();
}

void klikBaris(platform::StripedList* lv, int baris)
{
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, tengahBaris(lv, baris));
}

void klikGandaBaris(platform::StripedList* lv, int baris)
{
    // An item view takes a double click as one only on the item pressed just before; on another
    // item it counts as a plain press. The single click makes this row that item.
    klikBaris(lv, baris);
    QTest::mouseDClick(lv->viewport(), Qt::LeftButton, {}, tengahBaris(lv, baris));
}

// Gives the first match from the top, or -1 when no row has the text. Callers pass the result
// straight to a click, so the row must be in the list.
int barisDengan(platform::StripedList* lv, int kolom, const QString& teks)
{
    for (int r = 0; r < lv->rowCount(); ++r) {
        if (lv->text(r, kolom) == teks)
            return r;
    }
    return -1;
}

// The window is made without a parent and no caller keeps it for deletion: tutupSemua() finds it
// among the top-level windows and deletes it.
template <class T>
T* tampil(T* layar)
{
    layar->resize(1200, 700);
    layar->show();
    // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
    // function that gives one back.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(layar));
    QCoreApplication::processEvents();
    return layar;
}

// For the register lists, whose rows must be complete before barisDengan() looks for a code in
// them.
template <class T>
T* layarDaftar()
{
    T* layar = tampil(new T());
    // The register lists fill once the window has appeared.
    EXPECT_TRUE(tungguDaftarUtuh(layar));
    QCoreApplication::processEvents();
    return layar;
}

// The dialog must be in add mode already. The number is left as AturTambah() set it, and C1 and K1
// are codes isiBuku() stores.
void isiPenerimaan(CdPenerimaanKasInput* d)
{
    QTest::keyClicks(d->txtKeterangan, QStringLiteral("Setoran"));
    QTest::keyClicks(d->txtJumlah, QStringLiteral("250"));
    QTest::keyClicks(d->TxtAkunKontakKode, QStringLiteral("C1"));
    QTest::keyClicks(d->TxtAkunKasKode, QStringLiteral("K1"));
}

// The code comes from the caller because the book is shared: a path that stores an account needs a
// code no earlier path has used.
void isiAkunKas(InputMaster* d, const QString& kode)
{
    QTest::keyClicks(d->TxtKode, kode);
    QTest::keyClicks(d->TxtNama, QStringLiteral("Kas Baru"));
}

// Typed text goes in at the cursor, so the old name is cleared first. The callers use different
// names: with one an earlier path had stored, the row would not change and the loop would see no
// write.
void ubahNama(InputMaster* d, const QString& nama)
{
    d->TxtNama->clear();
    QTest::keyClicks(d->TxtNama, nama);
    tekan(d->CmdSimpanEdit);
}

// The lookup-list editor the dialog's button opened.
DaftarKategori* editorTerbuka() { return jendelaTerbuka<DaftarKategori>(); }

// One path, run twice on the same book. `siapkan` runs once, before the first attempt, so the row
// it makes must outlive the refused attempt for the allowed one to work on it.
struct Jalur {
    const char* nama;
    // The rights any one of which allows the path, all of which the first
    // user lacks; and the ones the second user holds (one of them is enough).
    QStringList tanpa;
    // Not a copy of `tanpa` where either of two rights is enough: the operator list's paths lack
    // both PenerimaanKasA and PenerimaanKasB at first, and then hold just one of them.
    QStringList dengan;
    // False when, without the rights, nothing is there to use (the list's
    // double-click opens no editor): no refusal is owed then.
    bool tolakDitampilkan;
    // Rows the path works on, made before both attempts.
    std::function<void()> siapkan;
    // Drives the widgets; `boleh`: the user holds the rights (commands a
    // person sees are checked against it).
    std::function<void(bool boleh)> jalankan;
};

// Run from top to bottom on one book, so a path's codes, names and amounts must differ from what
// the paths above it have stored.
const Jalur kJalur[] = {
    {"AkunKas Tambah", {"AkunKasA"}, {"AkunKasA"}, true, {},
     [](bool boleh) {
         auto* l = layarDaftar<AaAkunKas>();
         // The button's visibility is checked first; it is then pressed even when hidden, to see
         // that no dialog opens either.
         EXPECT_EQ(l->CmdTambah->isVisible(), boleh);
         tekan(l->CmdTambah);
         AaAkunKasInput* d = jendelaTerbuka<AaAkunKasInput>();
         EXPECT_EQ(d != nullptr, boleh) << "no dialog without the right";
         if (d) {
             isiAkunKas(d, QStringLiteral("K8"));
             tekan(d->CmdSimpan);
         }
     }},
    {"AkunKas dialog tambah dibuat langsung", {"AkunKasA"}, {"AkunKasA"}, true, {},
     [](bool) {
         // False makes an add dialog. The edit paths pass true and then load a row with IsiData().
         // K9 is used because the path above has stored K8.
         auto* d = tampil(new AaAkunKasInput(nullptr, false));
         isiAkunKas(d, QStringLiteral("K9"));
         tekan(d->CmdSimpan);
     }},
    // The code counter steps only for a user who may add.
    {"AkunKas Auto dan Ctrl+Up dibuat langsung", {"AkunKasA"}, {"AkunKasA"}, true, {},
     [](bool) {
         // Nothing is saved here. The write the loop sees is the code counter, which is kept in
         // the settings table.
         auto* d = tampil(new AaAkunKasInput(nullptr, false));
         tekan(d->CmdAutoPlus);
         d->TxtKode->setFocus();
         QTest::keyClick(d->TxtKode, Qt::Key_Up, Qt::ControlModifier);
     }},
    {"AkunKas klik ganda", {"AkunKasB"}, {"AkunKasB"}, false, {},
     [](bool boleh) {
         auto* l = layarDaftar<AaAkunKas>();
         // Found by its code and not by its place, since the paths above have added accounts to
         // this list.
         klikGandaBaris(l->LV1, barisDengan(l->LV1, 1, "K1"));
         AaAkunKasInput* d = jendelaTerbuka<AaAkunKasInput>();
         EXPECT_EQ(d != nullptr, boleh) << "no editor in edit mode without the edit right";
         if (d)
             ubahNama(d, QStringLiteral("Kas Klik Ganda"));
     }},
    {"AkunKas Ubah", {"AkunKasB"}, {"AkunKasB"}, true, {},
     [](bool boleh) {
         auto* l = layarDaftar<AaAkunKas>();
         EXPECT_EQ(l->CmdRubah->isVisible(), boleh);
         klikBaris(l->LV1, barisDengan(l->LV1, 1, "K1"));
         tekan(l->CmdRubah);
         AaAkunKasInput* d = jendelaTerbuka<AaAkunKasInput>();
         EXPECT_EQ(d != nullptr, boleh);
         if (d)
             ubahNama(d, QStringLiteral("Kas Ubah"));
     }},
    {"AkunKas dialog ubah dibuat langsung", {"AkunKasB"}, {"AkunKasB"}, true, {},
     [](bool) {
         auto* d = tampil(new AaAkunKasInput(nullptr, true));
         // A failed ASSERT leaves this lambda but not the test: the loop still closes the windows
         // and compares the tables.
         ASSERT_TRUE(d->IsiData("K1"));
         ubahNama(d, QStringLiteral("Kas Langsung"));
     }},
    {"AkunKas Hapus", {"AkunKasC"}, {"AkunKasC"}, true,
     [] { KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES ('KH', 'Dihapus', '0')"); },
     [](bool boleh) {
         auto* l = layarDaftar<AaAkunKas>();
         EXPECT_EQ(l->CmdHapus->isVisible(), boleh);
         // KH is a row made for this path. K1 would not do, because PEN-1, HUT-1 and later paths
         // refer to it.
         klikBaris(l->LV1, barisDengan(l->LV1, 1, "KH"));
         // Set before the press, because the question comes up while the click is still being
         // handled.
         MessageScript::answer(MsgAnswer::Yes);
         tekan(l->CmdHapus);
     }},
    {"PenerimaanKas Tambah", {"PenerimaanKasA"}, {"PenerimaanKasA"}, true, {},
     [](bool boleh) {
         auto* l = tampil(new CdPenerimaanKas());
         EXPECT_EQ(l->CmdTambah->isVisible(), boleh);
         tekan(l->CmdTambah);
         auto* d = jendelaTerbuka<CdPenerimaanKasInput>();
         EXPECT_EQ(d != nullptr, boleh);
         if (d) {
             isiPenerimaan(d);
             tekan(d->CmdSimpan);
         }
     }},
    {"PenerimaanKas dialog tambah dibuat langsung", {"PenerimaanKasA"}, {"PenerimaanKasA"}, true, {},
     [](bool boleh) {
         auto* d = tampil(new CdPenerimaanKasInput());
         // Puts the dialog in add mode, which the list's button does in the path above. It must
         // come before the boxes are filled.
         d->AturTambah();
         isiPenerimaan(d);
         tekan(d->CmdSimpan);
         // A refused save leaves the dialog editable; a stored one locks it.
         EXPECT_EQ(d->txtJumlah->isEnabled(), !boleh);
     }},
    // The number an add-mode dialog draws, and "Auto", step the counter.
    {"PenerimaanKas nomor Auto dibuat langsung", {"PenerimaanKasA"}, {"PenerimaanKasA"}, true, {},
     [](bool boleh) {
         auto* d = tampil(new CdPenerimaanKasInput());
         d->AturTambah();
         EXPECT_EQ(d->txtFaktur->text().isEmpty(), !boleh);
         tekan(d->CmdAutoPlus);
     }},
    {"PenerimaanKas klik ganda", {"PenerimaanKasB"}, {"PenerimaanKasB"}, false, {},
     [](bool boleh) {
         auto* l = tampil(new CdPenerimaanKas());
         klikGandaBaris(l->LV1, barisDengan(l->LV1, 1, "PEN-1"));
         auto* d = jendelaTerbuka<CdPenerimaanKasInput>();
         EXPECT_EQ(d != nullptr, boleh);
         if (d) {
             // Typing then replaces the amount: the stored 100 becomes 175. Without the selection
             // the digits would be added to the old ones.
             d->txtJumlah->selectAll();
             QTest::keyClicks(d->txtJumlah, QStringLiteral("175"));
             tekan(d->CmdSimpanEdit);
         }
     }},
    {"PenerimaanKas dialog Update dibuat langsung", {"PenerimaanKasB"}, {"PenerimaanKasB"}, true, {},
     [](bool) {
         auto* d = tampil(new CdPenerimaanKasInput());
         ASSERT_TRUE(d->AturEdit("PEN-1"));
         d->txtJumlah->selectAll();
         // 180, since the path above has left PEN-1 at 175. The same amount again could leave the
         // row as it was, and the loop would report that nothing was written.
         QTest::keyClicks(d->txtJumlah, QStringLiteral("180"));
         tekan(d->CmdSimpanEdit);
     }},
    {"PenerimaanKas Hapus dengan keyboard", {"PenerimaanKasC"}, {"PenerimaanKasC"}, true,
     [] {
         // PEN-0 is expected at the head of the list by its number, although it is dated a day
         // after PEN-1, so that the Home key reaches it.
         KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Tanggal, Jumlah, AkunKasKode) VALUES "
                        "('PEN-0', '2026-03-02 00:00:00', '5', 'K1')");
     },
     [](bool boleh) {
         auto* l = tampil(new CdPenerimaanKas());
         EXPECT_EQ(l->CmdHapus->isVisible(), boleh);
         l->LV1->setFocus();
         QTest::keyClick(l->LV1, Qt::Key_Home);
         // Home moves to the row and Space selects it. The deletion works on the selected row.
         QTest::keyClick(l->LV1, Qt::Key_Space);
         EXPECT_TRUE(tungguDaftarUtuh(l));
         // Stops before the button is pressed if another row was reached, so no other entry can be
         // deleted in its place.
         ASSERT_EQ(l->LV1->selectedText(1), "PEN-0");
         MessageScript::answer(MsgAnswer::Yes);
         if (l->CmdHapus->isVisible()) {
             l->CmdHapus->setFocus();
             QTest::keyClick(l->CmdHapus, Qt::Key_Return);
         } else {
             l->CmdHapus->click();
         }
     }},
    {"Hutang Bayar", {"BayarHutangA"}, {"BayarHutangA"}, true, {},
     [](bool boleh) {
         // The button stands on the debt list, but the right that counts is that of the payments,
         // since a payment is what gets written.
         auto* l = tampil(new CfHutang());
         EXPECT_EQ(l->CmdBayar->isVisible(), boleh);
         klikBaris(l->LV1, barisDengan(l->LV1, 1, "HUT-1"));
         tekan(l->CmdBayar);
         auto* d = jendelaTerbuka<ChBayarHutangInput>();
         EXPECT_EQ(d != nullptr, boleh);
         if (d) {
             QTest::keyClicks(d->TxtAkunKasKode, QStringLiteral("K1"));
             QTest::keyClicks(d->txtKeterangan, QStringLiteral("Cicilan"));
             // This path pays 100 and the next one 50, together 150 of the 500 owed on HUT-1, so
             // the debt is still open for the second payment.
             QTest::keyClicks(d->txtJumlah, QStringLiteral("100"));
             tekan(d->CmdSimpan);
         }
     }},
    {"BayarHutang dialog dibuat langsung", {"BayarHutangA"}, {"BayarHutangA"}, true, {},
     [](bool) {
         auto* d = tampil(new ChBayarHutangInput());
         // No list row brings the debt here, so its number is set by hand before add mode begins.
         d->TxtTagihanFaktur->setText("HUT-1");
         d->AturTambah();
         QTest::keyClicks(d->TxtAkunKasKode, QStringLiteral("K1"));
         QTest::keyClicks(d->txtKeterangan, QStringLiteral("Cicilan"));
         QTest::keyClicks(d->txtJumlah, QStringLiteral("50"));
         tekan(d->CmdSimpan);
     }},
    {"CashFlow jurnal manual dibuat langsung", {"CashFlowA"}, {"CashFlowA"}, true, {},
     [](bool) {
         auto* d = tampil(new DdCashFlowInput());
         d->AturTambah();
         QTest::keyClicks(d->txtKeterangan, QStringLiteral("Listrik"));
         // Both amounts are filled: 0 coming in and 125000 going out make this an expense.
         QTest::keyClicks(d->txtKasMasuk, QStringLiteral("0"));
         QTest::keyClicks(d->txtKasKeluar, QStringLiteral("125000"));
         // These are editable combo boxes, so the keys go to the line edit inside. The X is just a
         // text that leaves no box empty.
         for (QComboBox* c : {d->txtPihakKode, d->txtPihakNama, d->txtKategori, d->txtAkunKasKode, d->txtArah,
                              d->txtOperator})
             QTest::keyClicks(c->lineEdit(), QStringLiteral("X"));
         QTest::keyClicks(d->txtAkunKasNama, QStringLiteral("Kas Besar"));
         tekan(d->CmdSimpan);
     }},
    {"PenerimaanKasOperator tambah dengan Enter, hak ubah saja", {"PenerimaanKasA", "PenerimaanKasB"}, {"PenerimaanKasB"}, true, {},
     [](bool) {
         // The dialog serves as the way to the operator list. In the second attempt the user may
         // edit receipts but not add them, and that is enough to add an operator.
         auto* d = tampil(new CdPenerimaanKasInput());
         d->AturTambah();
         tekan(d->CmdOperator);
         DaftarKategori* e = editorTerbuka();
         ASSERT_NE(e, nullptr);
         QTest::keyClicks(e->TxtKode, QStringLiteral("kasir9"));
         // Enter in the code box adds the entry. The contact category path further down uses the
         // "Tambah" button for the same step.
         QTest::keyClick(e->TxtKode, Qt::Key_Return);
     }},
    {"PenerimaanKasOperator hapus, hak tambah saja", {"PenerimaanKasA", "PenerimaanKasB"}, {"PenerimaanKasA"}, true,
     [] { KoneksiDB.exec("INSERT INTO PenerimaanKasOperator (Kode) VALUES ('lama')"); },
     [](bool) {
         auto* d = tampil(new CdPenerimaanKasInput());
         d->AturTambah();
         tekan(d->CmdOperator);
         DaftarKategori* e = editorTerbuka();
         ASSERT_NE(e, nullptr);
         // The row is clicked by its rectangle, which is dependable once the window has been shown
         // and laid out.
         ASSERT_TRUE(QTest::qWaitForWindowExposed(e));
         // "lama" was put into the table before both attempts, so the refused one must have left
         // it there to be found.
         klikBaris(e->LV1, barisDengan(e->LV1, 1, "lama"));
         MessageScript::answer(MsgAnswer::Yes);
         tekan(e->CmdHapus);
     }},
    {"AkunKontakKategori tambah, hak ubah saja", {"AkunKontakA", "AkunKontakB"}, {"AkunKontakB"}, true, {},
     [](bool) {
         auto* d = tampil(new AbAkunKontakInput(nullptr, false));
         QTest::mouseClick(d->CmdKategori, Qt::LeftButton);
         DaftarKategori* e = editorTerbuka();
         ASSERT_NE(e, nullptr);
         // Here the right comes from the contacts module: the list of categories is governed by
         // the module whose dialog opens it.
         QTest::keyClicks(e->TxtKode, QStringLiteral("Grosir"));
         tekan(e->CmdTambah);
     }},
    {"Pengaturan Header", {"Pengaturan"}, {"Pengaturan"}, true, {},
     [](bool boleh) {
         auto* p = tampil(new FfPengaturan());
         // This screen's button is found by its object name. The name must match exactly:
         // findChild() gives null otherwise, and tekan() calls through the pointer unchecked.
         tekan(p->findChild<QPushButton*>("CmdHeaderUbah"));
         auto* h = jendelaTerbuka<FfPengaturanHeader>();
         EXPECT_EQ(h != nullptr, boleh);
         if (h) {
             QTest::keyClicks(h->findChild<QLineEdit*>("TxtHeader01"), QStringLiteral("Toko Baru"));
             tekan(h->findChild<QPushButton*>("CmdSimpanEdit"));
         }
     }},
    {"Pengaturan editor header dibuat langsung", {"Pengaturan"}, {"Pengaturan"}, true, {},
     [](bool) {
         // The second heading line, because the path above has written the first one. The change
         // is then seen whatever that path stored.
         auto* h = tampil(new FfPengaturanHeader());
         QTest::keyClicks(h->findChild<QLineEdit*>("TxtHeader02"), QStringLiteral("Jl. Baru"));
         tekan(h->findChild<QPushButton*>("CmdSimpanEdit"));
     }},
    {"Pengaturan Tambah user", {"Pengaturan"}, {"Pengaturan"}, true, {},
     [](bool boleh) {
         auto* p = tampil(new FfPengaturan());
         tekan(p->findChild<QPushButton*>("CmdUserTambah"));
         auto* e = jendelaTerbuka<AaUserInput>();
         EXPECT_EQ(e != nullptr, boleh);
         if (e) {
             QTest::keyClicks(e->findChild<QLineEdit*>("TxtNama"), QStringLiteral("Baru"));
             QTest::keyClicks(e->findChild<QLineEdit*>("TxtPassword"), QStringLiteral("x"));
             tekan(e->findChild<QPushButton*>("CmdSimpan"));
         }
     }},
    {"Pengaturan editor user dibuat langsung", {"Pengaturan"}, {"Pengaturan"}, true, {},
     [](bool) {
         auto* e = tampil(new AaUserInput(false));
         QTest::keyClicks(e->findChild<QLineEdit*>("TxtNama"), QStringLiteral("Langsung"));
         tekan(e->findChild<QPushButton*>("CmdSimpan"));
     }},
    {"Pengaturan klik ganda user", {"Pengaturan"}, {"Pengaturan"}, true,
     [] { KoneksiDB.exec("INSERT INTO MasterUser (Kode, Nama, Password) VALUES ('lain', 'Lain', 'h')"); },
     [](bool boleh) {
         auto* p = tampil(new FfPengaturan());
         // The row is that of another user. "uji" is logged in and needs his own row unchanged for
         // the paths that follow.
         klikGandaBaris(p->LV1(), barisDengan(p->LV1(), 1, "lain"));
         auto* e = jendelaTerbuka<AaUserInput>();
         EXPECT_EQ(e != nullptr, boleh);
         if (e) {
             auto* nama = e->findChild<QLineEdit*>("TxtNama");
             // Without this the new name would be typed onto the stored "Lain".
             nama->clear();
             QTest::keyClicks(nama, QStringLiteral("Lain Baru"));
             tekan(e->findChild<QPushButton*>("CmdSimpanEdit"));
         }
     }},
    {"Pengaturan Hapus user", {"Pengaturan"}, {"Pengaturan"}, true,
     [] { KoneksiDB.exec("INSERT INTO MasterUser (Kode, Nama, Password) VALUES ('pergi', 'Pergi', 'h')"); },
     [](bool) {
         auto* p = tampil(new FfPengaturan());
         // Again not the logged-in user, whose deletion would take the rights away from the
         // remaining paths.
         klikBaris(p->LV1(), barisDengan(p->LV1(), 1, "pergi"));
         MessageScript::answer(MsgAnswer::Yes);
         tekan(p->findChild<QPushButton*>("CmdUserHapus"));
     }},
    {"Pengaturan Hapus Data", {"Pengaturan"}, {"Pengaturan"}, true,
     [] { KoneksiDB.exec("INSERT INTO MutasiKas (Faktur, Jumlah) VALUES ('MUT-1', '10')"); },
     [](bool boleh) {
         auto* p = tampil(new FfPengaturan());
         tekan(p->findChild<QPushButton*>("CmdHapusData"));
         auto* h = jendelaTerbuka<FfDbHapus>();
         EXPECT_EQ(h != nullptr, boleh);
         if (h) {
             // MUT-1 gives the table a row to lose. Emptying a table that is already empty would
             // leave the same text, and the loop would see no write.
             MessageScript::answer(MsgAnswer::Yes);
             tekan(h->findChild<QPushButton*>("CmdMutasiKas"));
         }
     }},
    {"Pengaturan Hapus Data dibuat langsung", {"Pengaturan"}, {"Pengaturan"}, true,
     [] { KoneksiDB.exec("INSERT INTO MutasiKas (Faktur, Jumlah) VALUES ('MUT-2', '10')"); },
     [](bool) {
         // Needs its own row, MUT-2, since the path above has emptied the table of MUT-1.
         auto* h = tampil(new FfDbHapus());
         MessageScript::answer(MsgAnswer::Yes);
         tekan(h->findChild<QPushButton*>("CmdMutasiKas"));
     }},
    {"Pengaturan Repair Table", {"Pengaturan"}, {"Pengaturan"}, true, [] { KoneksiDB.exec("DROP TABLE PengeluaranKas"); },
     [](bool) {
         // PengeluaranKas is not among the tables compared row by row. Its return shows in the
         // list of main tables, where its "-" turns into "+".
         auto* p = tampil(new FfPengaturan());
         tekan(p->findChild<QPushButton*>("CmdRepairTable"));
     }},
};

// The book for the tests below: two cash accounts, one contact, one receipt and one debt, with
// "uji" logged in. He starts without rights, and the tests set what they need through
// AturHakUser().
class HakTulisTest : public BukuMesinTest {
protected:
    void isiBuku() override
    {
        // The receipt list opens on a period that begins 30 days back, on 13 February for this
        // clock, so PEN-1 of 1 March is among its rows.
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
        isiDuaKas();
        // The contact's debt balance of 500 agrees with HUT-1 below, of which 0 is paid and 500 is
        // left.
        KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, Alamat, Telpon, Kategori, SaldoHutang) VALUES "
                       "('C1', 'Budi', 'Jl. Mawar 1', '0812', 'Umum', '500')");
        KoneksiDB.exec("INSERT INTO PenerimaanKas (AkunKontakKode, AkunKontakNama, AkunKontakAlamat, AkunKontakTelpon, "
                       "AkunKontakKategori, AkunKasKode, AkunKasNama, AkunKasSaldo, Faktur, Tanggal, Keterangan, "
                       "Jumlah, Operator) VALUES ('C1', 'Budi', 'Jl. Mawar 1', '0812', 'Umum', 'K1', 'Kas Besar', "
                       "'900', 'PEN-1', '2026-03-01 00:00:00', 'Setoran', '100', 'kasir1')");
        KoneksiDB.exec("INSERT INTO Hutang (AkunKontakKode, AkunKontakNama, AkunKasKode, AkunKasNama, Faktur, Tanggal, "
                       "Keterangan, Jumlah, Dibayar, Sisa, Status) VALUES ('C1', 'Budi', 'K1', 'Kas Besar', 'HUT-1', "
                       "'2026-03-01 00:00:00', 'Awal', '500', '0', '500', 'Belum Dibayar')");
        // Made ahead of the attempts: a table that first came into being during one would count as
        // a change in keadaan(), and the operator path inserts into one of these directly.
        for (const char* daftar : {"PenerimaanKasOperator", "AkunKontakKategori"})
            BuatKolomTabel(QString::fromLatin1(daftar), QStringLiteral("Kode"));
        // Comes after the rows are stored. The empty list means no rights at all.
        MasukDenganHak(kUser, {});
    }

    // Every row of the tables a path may write (the settings table holds the
    // headings and the number counters) and which main tables exist.
    static QString keadaan()
    {
        // The result is one text, a line for a table, so that two states can be compared with a
        // single equality and a failure prints both.
        QStringList hasil;
        for (const char* t : kTabel) {
            QStringList baris;
            try {
                KoneksiDB.forEach(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)), {},
                                  [&](const QVariantList& r) {
                                      QStringList sel;
                                      // A null is written as "<null>", so that a write turning
                                      // null into an empty text is noticed as well.
                                      for (const QVariant& v : r)
                                          sel << (v.isNull() ? QStringLiteral("<null>") : v.toString());
                                      baris << sel.join(QLatin1Char('|'));
                                  });
            } catch (const db::Error&) {
                // A table that cannot be read gets a mark, which tells it apart from an empty one,
                // where nothing follows the colon.
                baris << QStringLiteral("<tidak ada>");
            }
            // The query sets no order, and a database may return the same rows differently after
            // an update. Sorted, the same rows give the same text.
            baris.sort();
            hasil << QLatin1String(t) + QLatin1Char(':') + baris.join(QLatin1Char(';'));
        }
        // Existence alone is recorded for these, as "+" or "-" after the name.
        for (const QString& t : TabelRepair())
            hasil << t + (KoneksiDB.tableExists(t) ? QStringLiteral("+") : QStringLiteral("-"));
        return hasil.join(QLatin1Char('\n'));
    }

    static bool tolakTampil()
    {
        const auto& shown = MessageScript::shown();
        // Looks at all the messages and not just the last, since another may follow the refusal.
        // With no message shown the answer is false.
        return std::any_of(shown.begin(), shown.end(),
                           [](const platform::ShownMessage& m) { return m.text.startsWith(kTolak); });
    }

    static void tutupSemua()
    {
        // Deleting one window can take another in this list with it. Its QPointer is then null,
        // and deleting null does nothing; a plain pointer would be deleted twice.
        QList<QPointer<QWidget>> jendela;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // A window with a parent is left out, because Qt deletes it together with that parent.
            if (!w->parentWidget())
                jendela << w;
        }
        for (const QPointer<QWidget>& w : jendela)
            delete w.data();
        // Windows that asked for deleteLater() go now, not in the middle of the next attempt,
        // where they could be taken for newly opened ones.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_P(HakTulisTest, EveryPathWritesOnlyWithTheRightThatGovernsIt)
{
    for (const Jalur& j : kJalur) {
        SCOPED_TRACE(j.nama);
        // Paths without rows of their own leave this empty, and calling an empty std::function
        // throws.
        if (j.siapkan)
            j.siapkan();

        // All other rights are held, so a refusal can come from nothing but the ones in `tanpa`.
        AturHakUser(kUser, SemuaHakKecuali(j.tanpa));
        // Taken after the rights are set, so that storing the rights cannot itself count as a
        // write of the path.
        const QString sebelum = keadaan();
        MessageScript::clear();
        j.jalankan(false);
        // Before the comparison, so that anything a window writes while closing is counted too.
        tutupSemua();
        EXPECT_EQ(keadaan(), sebelum) << "nothing is written without the right";
        // Compared both ways: a path that owes no refusal must not show one either.
        EXPECT_EQ(tolakTampil(), j.tolakDitampilkan)
            << (MessageScript::shown().isEmpty() ? std::string() : MessageScript::lastText().toStdString());

        AturHakUser(kUser, j.dengan);
        // Read again because the rights have changed since the first text was taken.
        const QString tanpaHak = keadaan();
        MessageScript::clear();
        j.jalankan(true);
        tutupSemua();
        // Any difference will do, a new row as well as a stepped counter. What exactly was stored
        // is not looked at here.
        EXPECT_NE(keadaan(), tanpaHak) << "the right allows the write";
        EXPECT_FALSE(tolakTampil()) << MessageScript::lastText().toStdString();
    }
}

// The refusal names what the user may not do, in one sentence per kind.
TEST_P(HakTulisTest, TheRefusalSaysWhichRightIsMissing)
{
    // With no rights at all, each command below meets its own refusal, so the sentences can be
    // compared whole.
    AturHakUser(kUser, {});
    MessageScript::clear();
    auto* d = new AaAkunKasInput(nullptr, false);
    d->show();
    isiAkunKas(d, QStringLiteral("K9"));
    tekan(d->CmdSimpan);
    EXPECT_EQ(MessageScript::lastText(), "Anda tidak memiliki hak menambah data AkunKas. Data tidak disimpan.");
    EXPECT_TRUE(d->isVisible()) << "the refused dialog stays open";

    auto* l = layarDaftar<AaAkunKas>();
    // A row is selected first, so that the message is about the right and not about a missing
    // choice.
    klikBaris(l->LV1, 0);
    MessageScript::clear();
    // The button is hidden without the delete right, so a mouse could not reach it and click() is
    // used.
    l->CmdHapus->click();
    EXPECT_EQ(MessageScript::lastText(), "Anda tidak memiliki hak menghapus data AkunKas. Data tidak dihapus.");
    MessageScript::clear();
    // The sentence names adding and changing together, because either right opens the import.
    l->CmdImport->click();
    EXPECT_EQ(MessageScript::lastText(),
              "Anda tidak memiliki hak menambah atau mengubah data AkunKas. Data tidak disimpan.");
    MessageScript::clear();
    auto* p = new FfPengaturan();
    p->findChild<QPushButton*>("CmdRepairTable")->click();
    EXPECT_EQ(MessageScript::lastText(), "Anda tidak memiliki hak Pengaturan. Data tidak disimpan.");
}

// A right taken away while the screen is open counts from that moment.
TEST_P(HakTulisTest, ARightTakenAwayWhileTheScreenIsOpenIsMissedAtTheWrite)
{
    // The bare module name is a right of its own. The endings A, B and C go with adding, changing
    // and deleting.
    AturHakUser(kUser, {"PenerimaanKas", "PenerimaanKasA", "PenerimaanKasB", "PenerimaanKasC"});
    auto* l = tampil(new CdPenerimaanKas());
    ASSERT_TRUE(l->CmdHapus->isVisible());
    klikBaris(l->LV1, 0);
    // The right goes after the list showed its button.
    MessageScript::clear();
    MessageScript::answer(MsgAnswer::Yes);
    // The list is not shown again after this, so its button still stands there and takes the mouse
    // click.
    AturHakUser(kUser, {"PenerimaanKas"});
    QTest::mouseClick(l->CmdHapus, Qt::LeftButton);
    EXPECT_TRUE(tolakTampil());
    // The entry must be left both in the table and in the list, which may not drop a row whose
    // deletion was refused.
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM PenerimaanKas").toInt(), 1);
    EXPECT_EQ(l->LV1->rowCount(), 1);

    // The edit dialog opened while the right was there refuses its Update.
    AturHakUser(kUser, {"PenerimaanKas", "PenerimaanKasB"});
    // The edit right was given back just above, for otherwise the double click would open no
    // dialog to test.
    klikGandaBaris(l->LV1, 0);
    auto* d = jendelaTerbuka<CdPenerimaanKasInput>();
    ASSERT_NE(d, nullptr);
    AturHakUser(kUser, {"PenerimaanKas"});
    d->txtJumlah->selectAll();
    QTest::keyClicks(d->txtJumlah, QStringLiteral("999"));
    MessageScript::clear();
    tekan(d->CmdSimpanEdit);
    EXPECT_TRUE(tolakTampil());
    // The stored amount is still 100 while the box holds 999.
    EXPECT_EQ(KoneksiDB.scalar("SELECT Jumlah FROM PenerimaanKas WHERE Faktur = 'PEN-1'").toString(), "100");
    EXPECT_TRUE(d->CmdSimpanEdit->isEnabled()) << "the dialog stays editable";
}

// The registers' "Import dari Excel" adds and changes rows: the link shows,
// and opens the import screen, only with the add or the edit right; pressed
// anyway it says why and opens nothing. Pressed with the mouse or, focused,
// with Enter.
TEST_P(HakTulisTest, ImportLinkOpensOnlyWithTheAddOrEditRight)
{
    // `modul` is also the beginning of the names of the module's rights, from which the cases
    // below build theirs.
    struct Layar {
        const char* modul;
        std::function<LayarDaftar*()> buka;
        // Lets the loop recognise the import screen by its exact class at run time, without a
        // template for each module.
        const QMetaObject* impor;
    };
    const Layar layar[] = {
        {"AkunKas", [] { return layarDaftar<AaAkunKas>(); }, &AaAkunKasImport::staticMetaObject},
        {"AkunKontak", [] { return layarDaftar<AbAkunKontak>(); }, &AbAkunKontakImport::staticMetaObject},
    };
    struct Kasus {
        QStringList akhiran;  // the module's rights held, by their endings
        bool boleh;
    };
    // The bare right and the delete right do not open the import. A alone or B alone does, even
    // without the bare right.
    const Kasus kasus[] = {
        {{""}, false}, {{"", "C"}, false}, {{"A"}, true}, {{"B"}, true}, {{"", "A", "B", "C"}, true},
    };
    for (const Layar& s : layar) {
        for (const Kasus& k : kasus) {
            for (const bool enter : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                                 .arg(s.modul, k.akhiran.join(','), enter ? "Enter" : "klik")
                                 .toStdString());
                QStringList hak;
                // For AkunKas the endings "" and "C" give the rights AkunKas and AkunKasC.
                for (const QString& a : k.akhiran)
                    hak << QString::fromLatin1(s.modul) + a;
                // Every other module's rights too: only this module's count.
                for (const QString& h : SemuaHak()) {
                    // The beginning is enough to tell the modules apart: "AkunKontak" does not
                    // start with "AkunKas", so the other register's rights stay in.
                    if (!h.startsWith(QLatin1String(s.modul)))
                        hak << h;
                }
                AturHakUser(kUser, hak);
                MessageScript::clear();
                LayarDaftar* l = s.buka();
                QPushButton* link = l->CmdImport;
                EXPECT_EQ(link->isVisible(), k.boleh);
                if (!link->isVisible()) {
                    // A hidden link is pressed by call in both the mouse and the Enter round, to
                    // see that it refuses by itself.
                    link->click();
                } else if (enter) {
                    link->setFocus();
                    QTest::keyClick(link, Qt::Key_Return);
                } else {
                    QTest::mouseClick(link, Qt::LeftButton);
                }
                const QWidgetList jendela = QApplication::topLevelWidgets();
                // The class must match and the window be visible, so a screen that was made but
                // not shown does not count as opened.
                EXPECT_EQ(std::any_of(jendela.begin(), jendela.end(),
                                      [&](QWidget* w) { return w->metaObject() == s.impor && w->isVisible(); }),
                          k.boleh);
                EXPECT_EQ(tolakTampil(), !k.boleh);
                // An import screen left open would be found in the next round and make a link that
                // opened nothing look as if it worked.
                tutupSemua();
            }
        }
    }
}

// TEST_P only defines the tests. This line runs them, once for each value KeduaMesin() gives, with
// NamaMesin naming the runs.
INSTANTIATE_TEST_SUITE_P(Mesin, HakTulisTest, KeduaMesin(), NamaMesin);

}  // namespace
