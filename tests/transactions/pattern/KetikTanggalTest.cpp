#include "transactions/DialogTransaksiFixture.h"

#include "core/Tanggal.h"
#include "platform/MessageBox.h"
#include "platform/ui/TypedDate.h"
#include "support/BukuContoh.h"
#include "support/ServerUji.h"
#include "transactions/cashflow/DdCashFlow.h"
#include "transactions/receipts/CdPenerimaanKas.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>

namespace {

struct Ketikan {
    const char* teks;
    QDate tanggal;  // invalid: refused
};

// What a person types in a date box and the date it is, or a refusal.
const std::vector<Ketikan> kKetikan{
    {"5/3/2026", QDate(2026, 3, 5)},     {"05/03/2026", QDate(2026, 3, 5)}, {"29/02/2028", QDate(2028, 2, 29)},
    {"5-3-2026", QDate(2026, 3, 5)},     {"5.3.2026", QDate(2026, 3, 5)},   {"5 3 2026", QDate(2026, 3, 5)},
    {"31/12/2099", QDate(2099, 12, 31)}, {"1/1/1900", QDate(1900, 1, 1)},   {"31/01/2026", QDate(2026, 1, 31)},
    {"31/02/2026", QDate()},             {"00/01/2026", QDate()},           {"5/13/2026", QDate()},
    {"5/3/3202", QDate()},               {"29/02/2026", QDate()},           {"31/12/1899", QDate()},
    {"1/1/2100", QDate()},               {"5/3/26", QDate()},               {"532026", QDate()},
    {"5/0/2026", QDate()},               {"123/3/2026", QDate()},
};

TEST(BacaTanggalKetikan, DayMonthYearAsTypedOrNothing)
{
    for (const Ketikan& k : kKetikan) {
        const std::optional<QDate> t = platform::readTypedDate(QString::fromLatin1(k.teks));
        if (k.tanggal.isValid()) {
            ASSERT_TRUE(t.has_value()) << k.teks;
            EXPECT_EQ(*t, k.tanggal) << k.teks;
        } else {
            EXPECT_FALSE(t.has_value()) << k.teks;
        }
    }
}

// A new receipt of 250 from C1 into K1 in a book holding no receipt and
// with no message shown yet: the dialog shown, the focus in its date box.
void siapkanPenerimaan(CdPenerimaanKasInput& d)
{
    KoneksiDB.exec("DELETE FROM PenerimaanKas");
    platform::MessageScript::clear();
    d.AturTambah();
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.txtKeterangan->setPlainText(QStringLiteral("Setoran"));
    d.txtJumlah->setText(QStringLiteral("250"));
    d.TxtAkunKontakKode->setText(QStringLiteral("C1"));
    d.TxtAkunKasKode->setText(QStringLiteral("K1"));
    d.txtTanggal->setFocus();
    ASSERT_TRUE(d.txtTanggal->hasFocus());
}

class KetikTanggalDialogTest : public DialogTransaksiFixture {};

// The receipt dialog by keyboard: the contact, the account, the typed date,
// then the amount; saved, the stored row holds the date typed. A refused date
// names the box, keeps the focus there and stores nothing.
TEST_F(KetikTanggalDialogTest, TheReceiptStoresTheDateTypedOrRefusesIt)
{
    for (const Ketikan& k : kKetikan) {
        SCOPED_TRACE(k.teks);
        CdPenerimaanKasInput d;
        siapkanPenerimaan(d);
        ASSERT_FALSE(HasFatalFailure());
        QTest::keyClicks(d.txtTanggal, QString::fromLatin1(k.teks));
        // The digits typed are what the box shows while it is typed in.
        EXPECT_EQ(d.InfotxtTanggal->text(), QString::fromLatin1(k.teks));
        QTest::keyClick(d.txtTanggal, Qt::Key_Tab);
        if (!k.tanggal.isValid()) {
            ASSERT_EQ(platform::MessageScript::shown().size(), 1);
            EXPECT_TRUE(platform::MessageScript::lastText().contains(QStringLiteral("Tanggal")))
                << platform::MessageScript::lastText().toStdString();
            EXPECT_TRUE(d.txtTanggal->hasFocus());
            EXPECT_EQ(d.txtTanggal->date(), QDate(2026, 3, 5)) << "today stays";
            // Leaving by a click on Simpan refuses it again and stores nothing.
            QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
            EXPECT_EQ(KoneksiDB.query("SELECT * FROM PenerimaanKas").count(), 0);
            continue;
        }
        EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
        EXPECT_FALSE(d.txtTanggal->hasFocus());
        EXPECT_EQ(d.txtTanggal->date(), k.tanggal);
        EXPECT_EQ(d.InfotxtTanggal->text(), LokalProgram().toString(k.tanggal, QStringLiteral("dd-MMM-yyyy")));
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
        EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
        const db::RecordSet rs = KoneksiDB.query("SELECT Tanggal FROM PenerimaanKas");
        ASSERT_EQ(rs.count(), 1);
        EXPECT_EQ(rs.text("Tanggal"), k.tanggal.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
    }
}

// One Tab through the date box keeps today.
TEST_F(KetikTanggalDialogTest, OneTabKeepsToday)
{
    CdPenerimaanKasInput d;
    d.AturTambah();
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.txtTanggal->setFocus();
    QTest::keyClick(d.txtTanggal, Qt::Key_Tab);
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty());
    EXPECT_EQ(d.txtTanggal->date(), QDate(2026, 3, 5));
    EXPECT_EQ(d.InfotxtTanggal->text(), "05-Mar-2026");
}

// The list's two filter dates: a typed date is taken, a refused one leaves
// the filter as it was, so the list is not filled with a wrong date.
TEST_F(KetikTanggalDialogTest, TheListsFilterDatesTakeTheDateTypedOrRefuseIt)
{
    KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Tanggal, Keterangan, Jumlah, AkunKontakKode, AkunKasKode) "
                   "VALUES ('PEN-1', '2026-01-10 00:00:00', 'x', '10', 'C1', 'K1')");
    CdPenerimaanKas l;
    l.show();
    l.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&l));
    auto* awal = l.findChild<QDateTimeEdit*>("TxtTanggal1");
    auto* akhir = l.findChild<QDateTimeEdit*>("TxtTanggal2");
    auto* infoAwal = l.findChild<QLineEdit*>("InfoTanggal1");
    ASSERT_TRUE(awal && akhir && infoAwal);
    for (QDateTimeEdit* kotak : {awal, akhir}) {
        const QString nama = kotak == awal ? QStringLiteral("Mulai Tanggal") : QStringLiteral("Sampai Tanggal");
        for (const Ketikan& k : kKetikan) {
            SCOPED_TRACE(std::string(k.teks) + " " + nama.toStdString());
            platform::MessageScript::clear();
            const QDate sebelum = kotak->date();
            kotak->setFocus();
            ASSERT_TRUE(kotak->hasFocus());
            QTest::keyClicks(kotak, QString::fromLatin1(k.teks));
            EXPECT_EQ(kotak->date(), sebelum) << "nothing is taken while typing";
            QTest::keyClick(kotak, Qt::Key_Tab);
            if (k.tanggal.isValid()) {
                EXPECT_TRUE(platform::MessageScript::shown().isEmpty());
                EXPECT_EQ(kotak->date(), k.tanggal);
            } else {
                ASSERT_EQ(platform::MessageScript::shown().size(), 1);
                EXPECT_TRUE(platform::MessageScript::lastText().contains(nama));
                EXPECT_EQ(kotak->date(), sebelum);
                EXPECT_TRUE(kotak->hasFocus());
                QTest::keyClick(kotak, Qt::Key_Escape);
            }
        }
    }
    // A click into a refused date to mend it is no leaving it: the refused
    // text stays to be mended, and no second message comes.
    platform::MessageScript::clear();
    awal->setFocus();
    QTest::keyClicks(awal, "31/02/2026");
    QTest::keyClick(awal, Qt::Key_Tab);
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    QTest::mouseClick(infoAwal, Qt::LeftButton);
    EXPECT_TRUE(awal->hasFocus());
    EXPECT_EQ(platform::MessageScript::shown().size(), 1) << platform::MessageScript::lastText().toStdString();
    EXPECT_EQ(infoAwal->text(), "31/02/2026");
    // The refused text is selected: the date typed again replaces it.
    QTest::keyClicks(awal, "5/1/2026");
    EXPECT_EQ(infoAwal->text(), "5/1/2026");
    QTest::keyClick(awal, Qt::Key_Tab);
    EXPECT_EQ(awal->date(), QDate(2026, 1, 5));
    // Ctrl+A selects what is being typed, as in any box.
    awal->setFocus();
    QTest::keyClicks(awal, "7/1/20");
    QTest::keyClick(awal, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(awal, "8/1/2026");
    EXPECT_EQ(infoAwal->text(), "8/1/2026");
    QTest::keyClick(awal, Qt::Key_Tab);
    EXPECT_EQ(awal->date(), QDate(2026, 1, 8));
    EXPECT_EQ(platform::MessageScript::shown().size(), 1) << platform::MessageScript::lastText().toStdString();

    // The range typed picks the stored row.
    platform::MessageScript::clear();
    awal->setFocus();
    QTest::keyClicks(awal, "1/1/2026");
    QTest::keyClick(awal, Qt::Key_Tab);
    akhir->setFocus();
    QTest::keyClicks(akhir, "31.1.2026");
    QTest::keyClick(akhir, Qt::Key_Tab);
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty());
    EXPECT_EQ(infoAwal->text(), "01-Jan-2026");
    EXPECT_EQ(l.LV1->rowCount(), 1);

    // A click on the shown date puts the typing in the box.
    QTest::mouseClick(infoAwal, Qt::LeftButton);
    ASSERT_TRUE(awal->hasFocus());
    QTest::keyClicks(awal, "11 1 2026");
    EXPECT_EQ(infoAwal->text(), "11 1 2026");
    QTest::keyClick(awal, Qt::Key_Tab);
    EXPECT_EQ(awal->date(), QDate(2026, 1, 11));
    EXPECT_EQ(infoAwal->text(), "11-Jan-2026");
    EXPECT_EQ(l.LV1->rowCount(), 0);
}

// The journal's filters are the same boxes: a typed date is taken, a date
// that does not exist is refused naming the box.
TEST_F(KetikTanggalDialogTest, TheJournalsFilterDatesTakeTheDateTypedOrRefuseIt)
{
    DdCashFlow l;
    l.show();
    l.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&l));
    auto* akhir = l.findChild<QDateTimeEdit*>("TxtTanggal2");
    ASSERT_TRUE(akhir);
    akhir->setFocus();
    QTest::keyClicks(akhir, "29.2.2028");
    QTest::keyClick(akhir, Qt::Key_Tab);
    EXPECT_TRUE(platform::MessageScript::shown().isEmpty());
    EXPECT_EQ(akhir->date(), QDate(2028, 2, 29));
    akhir->setFocus();
    QTest::keyClicks(akhir, "31/02/2026");
    QTest::keyClick(akhir, Qt::Key_Tab);
    ASSERT_EQ(platform::MessageScript::shown().size(), 1);
    EXPECT_TRUE(platform::MessageScript::lastText().contains("Sampai Tanggal"));
    EXPECT_EQ(akhir->date(), QDate(2028, 2, 29));
    EXPECT_TRUE(akhir->hasFocus());
}

// The save path on both engines: a typed date is the stored date, a refused
// one stores nothing.
class KetikTanggalMesin : public BukuMesinTest {
protected:
    void isiBuku() override
    {
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 5), QTime(14, 30, 12)));
        isiDuaKas();
        KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama, Alamat, Telpon, Kategori, SaldoHutang, SaldoPiutang) "
                       "VALUES ('C1', 'Budi', 'Jl. Mawar 1', '0812', 'Umum', '0', '0')");
    }
};

INSTANTIATE_TEST_SUITE_P(Mesin, KetikTanggalMesin, KeduaMesin(), NamaMesin);

TEST_P(KetikTanggalMesin, TheReceiptStoresTheDateTypedOnBothEngines)
{
    const std::vector<Ketikan> kasus{{"5/3/2026", QDate(2026, 3, 5)},
                                     {"29/02/2028", QDate(2028, 2, 29)},
                                     {"5/3/3202", QDate()},
                                     {"31/02/2026", QDate()}};
    for (const Ketikan& k : kasus) {
        SCOPED_TRACE(k.teks);
        CdPenerimaanKasInput d;
        siapkanPenerimaan(d);
        ASSERT_FALSE(HasFatalFailure());
        QTest::keyClicks(d.txtTanggal, QString::fromLatin1(k.teks));
        QTest::mouseClick(d.CmdSimpan, Qt::LeftButton);
        const db::RecordSet rs = KoneksiDB.query("SELECT Tanggal FROM PenerimaanKas");
        if (!k.tanggal.isValid()) {
            EXPECT_EQ(rs.count(), 0);
            ASSERT_FALSE(platform::MessageScript::shown().isEmpty());
            EXPECT_TRUE(platform::MessageScript::lastText().contains("Tanggal"));
            continue;
        }
        EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << platform::MessageScript::lastText().toStdString();
        ASSERT_EQ(rs.count(), 1);
        EXPECT_EQ(rs.text("Tanggal"), k.tanggal.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"));
    }
}

}  // namespace
