#pragma once
// Shared pieces of the transaction list tests.

#include "core/Global.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "platform/Workbook.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "shell/DaftarModul.h"
#include "shell/Jendela.h"
#include "support/BukuContoh.h"
#include "support/LayarUji.h"
#include "support/PrintTo.h"
#include "support/ProgramTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

// A fresh database with the clock on a Sunday: the lists open on
// 13-02-2026 .. 15-03-2026.
class LayarDaftarUji : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
        buatDatabase();
    }
    // The number a counting query answers.
    static int hitung(const QString& sql, const QVariantList& nilai = {})
    {
        return KoneksiDB.scalar(sql, nilai).toInt();
    }
};

// The visible-list workbook opens with the first heading line, the date line
// of the default period and the bold title row "Kode", "Nama".
inline void periksaKepalaBukuKerja(const platform::WorkbookSheet& s, const QString& baris1)
{
    EXPECT_EQ(s.text(1, 1), baris1);
    EXPECT_EQ(s.text(5, 1), "Mulai Tgl:2/13/2026  Sampai Tgl:3/15/2026");
    EXPECT_EQ(s.text(7, 1), "Kode");
    EXPECT_EQ(s.text(7, 2), "Nama");
    EXPECT_TRUE(s.isBold(7));
}

// The same, every line of it: the sheet's name, the three heading lines, the
// blank spacer lines and the title row's third cell empty and its colour blue.
inline void periksaKepalaBukuKerjaLengkap(const platform::WorkbookSheet& s, const QString& baris1,
                                          const QString& baris2)
{
    EXPECT_EQ(s.name(), "Sheet1");
    periksaKepalaBukuKerja(s, baris1);
    EXPECT_EQ(s.text(2, 1), baris2);
    EXPECT_TRUE(s.isEmpty(3, 1));
    EXPECT_EQ(s.text(4, 1), "  ");
    EXPECT_EQ(s.text(6, 1), "  ");
    EXPECT_TRUE(s.isEmpty(7, 3));
    EXPECT_EQ(s.rowColor(7), platform::Workbook::Blue);
}

// A cell as the spreadsheet shows it: a date cell in the short date form
// (M/d/yyyy), anything else as its text.
inline QString selTampil(const platform::WorkbookSheet& s, int baris, int kolom)
{
    if (s.kind(baris, kolom) == platform::WorkbookSheet::CellKind::DateTime)
        return s.dateTime(baris, kolom).toString(QStringLiteral("M/d/yyyy"));
    return s.text(baris, kolom);
}

// One row of a sheet as shown, from the first column to the last used.
inline QStringList barisBukuKerja(const platform::WorkbookSheet& s, int baris)
{
    QStringList hasil;
    for (int c = 1; c <= s.columnCount(); ++c)
        hasil << selTampil(s, baris, c);
    return hasil;
}

// The whole-table workbook opens with the table's column names as a bold
// blue title row.
inline void periksaJudulTabel(const platform::WorkbookSheet& s, const QStringList& judul)
{
    EXPECT_EQ(barisBukuKerja(s, 1), judul);
    EXPECT_TRUE(s.isBold(1));
    EXPECT_EQ(s.rowColor(1), platform::Workbook::Blue);
}

// A main window with its child-window area, registered as the program's main
// window for as long as it lives.
struct JendelaUtamaUji {
    QMainWindow utama;
    QMdiArea* area = new QMdiArea(&utama);
    JendelaUtamaUji()
    {
        utama.setCentralWidget(area);
        jendela::daftarUtama(&utama, area, nullptr);
    }
    ~JendelaUtamaUji() { jendela::lepasUtama(&utama); }
};

// Clicks "Tambah" on a list and answers the entry dialog it opened: over the
// disabled main window, in add mode ("Simpan" shown, "Update" hidden).
// nullptr, with a failure, when none opened.
template <class Dialog, class Layar>
Dialog* bukaTambah(Layar* l)
{
    l->CmdTambah->click();
    Dialog* d = jendelaTerbuka<Dialog>();
    EXPECT_NE(d, nullptr) << "no entry dialog opened";
    if (!d)
        return nullptr;
    EXPECT_FALSE(jendela::utamaEnabled());
    EXPECT_FALSE(d->CmdSimpan->isHidden());
    EXPECT_TRUE(d->CmdSimpanEdit->isHidden());
    return d;
}

// Selects a row of a list, clicks "Ubah" and answers the entry dialog it
// opened in edit mode ("Update" shown, "Simpan" hidden) on that row's number.
// nullptr, with a failure, when none opened.
template <class Dialog, class Layar>
Dialog* bukaUbah(Layar* l, int baris, const QString& faktur)
{
    l->LV1->setCurrentRow(baris);
    l->CmdRubah->click();
    Dialog* d = jendelaTerbuka<Dialog>();
    EXPECT_NE(d, nullptr) << "no entry dialog opened";
    if (!d)
        return nullptr;
    EXPECT_EQ(d->txtFaktur->text(), faktur);
    EXPECT_TRUE(d->CmdSimpan->isHidden());
    EXPECT_FALSE(d->CmdSimpanEdit->isHidden());
    return d;
}

// Presses "Update", which must pass without a message, and closes the dialog.
template <class Dialog>
void simpanEditLaluTutup(Dialog* d)
{
    d->CmdSimpanEdit->click();
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
    d->CmdClose->click();
}

// One choice in a list's filter box, with the numbers and the first total
// the list then shows.
struct KasusSaring {
    QComboBox* combo;
    QString teks;
    QStringList faktur;
    QString total;
};

// Each case sets every filter box back to "SEMUA" and makes its one choice.
template <class Layar>
void periksaSaring(const Layar* l, std::initializer_list<QComboBox*> saringan, const std::vector<KasusSaring>& kasus)
{
    for (const KasusSaring& k : kasus) {
        SCOPED_TRACE(k.teks.toStdString());
        for (QComboBox* c : saringan)
            c->setEditText(QStringLiteral("SEMUA"));
        pilih(k.combo, k.teks);
        EXPECT_TRUE(tungguDaftarUtuh(l));
        EXPECT_EQ(kolom(l, 1), k.faktur);
        EXPECT_EQ(l->NilaiTotal.first()->text(), k.total);
    }
}

// Types a search text into a list's search box and presses Enter; answers
// the numbers the list then shows.
template <class Layar>
QStringList cariDenganEnter(Layar* l, const QString& teks)
{
    l->TxtCari->setText(teks);
    QTest::keyClick(l->TxtCari, Qt::Key_Return);
    EXPECT_TRUE(tungguDaftarUtuh(l));
    return kolom(l, 1);
}

// One search text and the numbers the list then shows.
struct KasusCari {
    QString teks;
    QStringList faktur;
};

// Focus on the search box empties its "Cari..." only; then each case
// searches with Enter and the list shows its numbers, while the totals stay
// what they were before the first search.
template <class Layar>
void periksaCari(Layar* l, std::initializer_list<const QLabel*> total, const std::vector<KasusCari>& kasus)
{
    const auto teksTotal = [&total] {
        QStringList t;
        for (const QLabel* label : total)
            t << label->text();
        return t;
    };
    const QStringList sebelum = teksTotal();
    QFocusEvent masuk(QEvent::FocusIn);
    QApplication::sendEvent(l->TxtCari, &masuk);
    EXPECT_EQ(l->TxtCari->text(), "");
    for (const KasusCari& k : kasus) {
        EXPECT_EQ(cariDenganEnter(l, k.teks), k.faktur) << k.teks.toStdString();
        EXPECT_EQ(teksTotal(), sebelum) << k.teks.toStdString();
    }
}

// Clicks a list's workbook button, which must record the `ke`-th workbook
// of the test; answers that workbook's first sheet, or nullptr with a
// failure.
inline const platform::WorkbookSheet* ekspor(QPushButton* tombol, int ke)
{
    tombol->click();
    EXPECT_EQ(platform::WorkbookRecorder::count(), ke);
    if (platform::WorkbookRecorder::count() != ke)
        return nullptr;
    return &platform::WorkbookRecorder::last()->sheet(0);
}

// Fills an add dialog opened from a list (contact C1, cash K1, 250) and
// stores it, which must pass without a message; the list changes only once
// the dialog is closed, which gives the main window back.
template <class Dialog, class Layar>
void simpanTambahLaluTutup(Layar* l, Dialog* d, const QString& keterangan)
{
    d->TxtAkunKontakKode->setText(QStringLiteral("C1"));
    d->TxtAkunKasKode->setText(QStringLiteral("K1"));
    d->txtKeterangan->setPlainText(keterangan);
    d->txtJumlah->setText(QStringLiteral("250"));
    const int sebelum = l->LV1->rowCount();
    d->CmdSimpan->click();
    ASSERT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
    EXPECT_EQ(l->LV1->rowCount(), sebelum) << "the list waits for the dialog to close";
    d->CmdClose->click();
    EXPECT_TRUE(jendela::utamaEnabled());
}

// Registers a module (`daftarkan`), presses its ribbon button and gives the
// list it opened in `l`.
template <class Layar>
void bukaDariPita(void (*daftarkan)(), const QString& modul, Layar** l)
{
    daftarkan();
    ASSERT_TRUE(AdaLayarModul(modul));
    ASSERT_TRUE(BukaLayarModul(modul));
    *l = qobject_cast<Layar*>(jendela::cariLayar(Layar::staticMetaObject));
    ASSERT_NE(*l, nullptr);
}

// Heading lines typed with markup and an ampersand, the third left empty.
inline void aturJudulBertanda()
{
    HeaderNilai01 = QStringLiteral("Toko <i>Maju</i>");
    HeaderNilai02 = QStringLiteral("Jl. A & B");
    HeaderNilai03 = QString();
}

// How a list page opens under those headings: the first line in capitals
// and bold, the second as typed, the list's title `judul` in bold, then
// the print time on the tests' clock.
inline QString awalHalamanBertanda(const QString& judul)
{
    return QStringLiteral("\r\n<strong>TOKO <I>MAJU</I></strong>"
                          "\r\n<br>Jl. A & B"
                          "\r\n<br>"
                          "\r\n<br>"
                          "\r\n<br>"
                          "\r\n<strong>") +
           judul +
           QStringLiteral("</strong>"
                          "\r\n<br>"
                          "\r\n<pre>"
                          "\r\nTanggal Cetak: Minggu, 15-03-2026 10:30");
}

// What closes an exported list page after its last row.
inline QString akhirTabelHtml()
{
    return QStringLiteral("\r\n</table>\r\n<hr>\r\n");
}
