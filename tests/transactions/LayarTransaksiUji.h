#pragma once
// Shared pieces of the transaction list tests.

#include "core/Global.h"
#include "platform/Clock.h"
#include "platform/Workbook.h"
#include "shell/Jendela.h"
#include "support/ProgramTest.h"

#include <QDateTime>
#include <QMainWindow>
#include <QMdiArea>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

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
