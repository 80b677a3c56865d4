#include "transactions/DialogTransaksiFixture.h"

#include "core/Tanggal.h"
#include "platform/MessageBox.h"
#include "platform/ui/EscapeGuard.h"
#include "platform/ui/TypedDate.h"
#include "support/BukuContoh.h"
#include "support/LayarUji.h"
#include "support/ModulTerdaftar.h"
#include "support/ServerUji.h"
#include "transactions/cashflow/DdCashFlow.h"
#include "transactions/pattern/DialogTransaksi.h"
#include "transactions/receipts/CdPenerimaanKas.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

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
    // Longer than any date needs: every key counts.
    {"05  /  03  /  2026", QDate(2026, 3, 5)}, {"5 / 3 / 2026        ", QDate(2026, 3, 5)},
    {"05/03/2026/05/03/2026", QDate()},      {"05/03/20266", QDate()}, {"05 / 03 / 2026 1", QDate()},
    // The month as the box shows it, or whole, in any case.
    {"15-Nov-2026", QDate(2026, 11, 15)}, {"05-mar-2026", QDate(2026, 3, 5)}, {"5 March 2026", QDate(2026, 3, 5)},
    {"31-DEC-2099", QDate(2099, 12, 31)}, {"31-Feb-2026", QDate()},          {"15-Nop-2026", QDate()},
    {"15-Novem-2026", QDate()},           {"15-Nov-26", QDate()},            {"15-Nov-2026 x", QDate()},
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
            // It quotes every key typed.
            EXPECT_TRUE(platform::MessageScript::lastText().endsWith(QString::fromLatin1(k.teks).trimmed()))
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
                                     {"31/02/2026", QDate()},
                                     {"05  /  03  /  2026", QDate(2026, 3, 5)},
                                     {"05/03/2026/05/03/2026", QDate()}};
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

// Every registered module's entry dialog in add mode, as its list screen
// makes it, shown and active with the focus in its date box; `uji` gets it
// and its module's name.
void disetiapDialog(const std::function<void(DialogTransaksi*)>& uji)
{
    for (const ModulTransaksiTerdaftar& m : modulTransaksiTerdaftar()) {
        SCOPED_TRACE(m.shell.nama.toStdString());
        platform::MessageScript::clear();
        QPointer<DialogTransaksi> d = buatSebagai<DialogTransaksi>(m.shell.dialog, m.shell.nama);
        d->AturTambah();
        d->show();
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        d->txtTanggal->setFocus();
        ASSERT_TRUE(d->txtTanggal->hasFocus());
        uji(d);
        delete d.data();
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

QString pesanTanggal(const QString& dikutip)
{
    return QStringLiteral("Isikan Tanggal yang benar (tgl/bln/tahun, tahun 1900-2099): ") + dikutip;
}

// Blanks alone in a date box are nothing typed: the date shown stays, and
// leaving the box, Simpan or Tutup refuse nothing. A refusal quotes what
// was typed, never a blank.
TEST_P(KetikTanggalMesin, BlanksAloneInADateBoxAreNothingTypedAndARefusalQuotesWhatWasTyped)
{
    enum class Lalu { Tab, Simpan, Tutup };
    struct Kasus {
        const char* nama;
        const char* ketik;
        Lalu lalu;
        const char* dikutip;  // nullptr: nothing is refused
    };
    const Kasus kasus[] = {
        {"a Space, then Tab", " ", Lalu::Tab, nullptr},
        {"a description typed into it, then Tab", "Iuran anggota", Lalu::Tab, nullptr},
        {"blanks, then Simpan", "   ", Lalu::Simpan, nullptr},
        {"a blank, then Tutup", " ", Lalu::Tutup, nullptr},
        {"a slash between blanks, then Tab", " / ", Lalu::Tab, "/"},
        {"a day and a month, then Simpan", "5/3 ", Lalu::Simpan, "5/3"},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        disetiapDialog([&](DialogTransaksi* d) {
            const QString tampil = d->InfotxtTanggal->text();
            ASSERT_EQ(tampil, "05-Mar-2026");
            QTest::keyClicks(d->txtTanggal, QString::fromLatin1(k.ketik));
            if (!k.dikutip) {
                // Nothing invisible stands in the box.
                EXPECT_EQ(d->InfotxtTanggal->text(), tampil);
            }
            switch (k.lalu) {
                case Lalu::Tab:
                    QTest::keyClick(d->txtTanggal, Qt::Key_Tab);
                    break;
                case Lalu::Simpan:
                    QTest::mouseClick(d->CmdSimpan, Qt::LeftButton);
                    break;
                case Lalu::Tutup:
                    QTest::mouseClick(d->CmdClose, Qt::LeftButton);
                    break;
            }
            QStringList tanggal;
            for (const platform::ShownMessage& p : platform::MessageScript::shown()) {
                if (p.text.contains("Tanggal yang benar"))
                    tanggal << p.text;
            }
            if (k.dikutip) {
                EXPECT_EQ(tanggal, QStringList{pesanTanggal(QString::fromLatin1(k.dikutip))});
                EXPECT_TRUE(d->txtTanggal->hasFocus());
            } else {
                EXPECT_EQ(tanggal, QStringList{});
                EXPECT_EQ(d->InfotxtTanggal->text(), tampil);
                if (k.lalu == Lalu::Tab) {
                    EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
                    EXPECT_FALSE(d->txtTanggal->hasFocus());
                }
                if (k.lalu == Lalu::Tutup) {
                    EXPECT_FALSE(d->isVisible());
                }
            }
            EXPECT_EQ(d->txtTanggal->date(), QDate(2026, 3, 5));
        });
    }
}

// Escape in a date box being typed, or holding a refused date, takes back
// that box's typing alone: the dialog stays, asking nothing, the date shown
// before back in the box. The next Escape is the dialog's: it closes an
// unchanged dialog and asks before it drops a change typed elsewhere.
TEST_P(KetikTanggalMesin, EscapeInADateBeingTypedTakesBackThatBoxAloneAndTheNextEscapeIsTheDialogs)
{
    struct Kasus {
        const char* nama;
        const char* ketik;
        // Tab after the typing: the date is refused.
        bool ditolak;
        // A description typed before the date: the second Escape asks.
        bool keterangan;
    };
    const Kasus kasus[] = {
        {"a refused date", "31/02/2026", true, false},
        {"a date being typed after a description", "7/3", false, true},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        disetiapDialog([&](DialogTransaksi* d) {
            QPointer<DialogTransaksi> dialog = d;
            if (k.keterangan) {
                d->txtKeterangan->setFocus();
                QTest::keyClicks(d->txtKeterangan, "Iuran");
                d->txtTanggal->setFocus();
            }
            QTest::keyClicks(d->txtTanggal, QString::fromLatin1(k.ketik));
            EXPECT_EQ(d->InfotxtTanggal->text(), QString::fromLatin1(k.ketik));
            if (k.ditolak) {
                QTest::keyClick(d->txtTanggal, Qt::Key_Tab);
                ASSERT_EQ(platform::MessageScript::shown().size(), 1);
                EXPECT_EQ(pesanTerakhir(), pesanTanggal(QString::fromLatin1(k.ketik)));
            }
            platform::MessageScript::clear();
            ASSERT_TRUE(d->txtTanggal->hasFocus());

            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            ASSERT_TRUE(dialog && dialog->isVisible()) << "the first Escape closed the dialog";
            EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
            EXPECT_EQ(d->InfotxtTanggal->text(), "05-Mar-2026");
            EXPECT_EQ(d->txtTanggal->date(), QDate(2026, 3, 5));
            EXPECT_TRUE(d->txtTanggal->hasFocus());
            if (k.keterangan) {
                EXPECT_EQ(d->txtKeterangan->toPlainText(), "Iuran");
                platform::MessageScript::answer(platform::MsgAnswer::Yes);
            }

            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            if (k.keterangan) {
                ASSERT_EQ(platform::MessageScript::shown().size(), 1);
                EXPECT_EQ(pesanTerakhir(), platform::EscapeGuard::question());
            } else {
                EXPECT_TRUE(platform::MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
            }
            EXPECT_TRUE(!dialog || !dialog->isVisible()) << "the second Escape is the dialog's";
        });
    }
}

}  // namespace
