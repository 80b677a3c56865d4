// A list's figures match its rows after its own deletion: over every list
// with totals and the two registers, a person deletes a row (the mouse picks
// it and clicks "Hapus", or the keyboard moves to it and presses the button),
// and the "No" column and the totals are those of the rows still shown, the
// same a fresh fill gives, also once the screen was left and came back. The
// list's filters, search and place stay as they were.
#include "masterdata/AaAkunKas.h"
#include "support/ModulTerdaftar.h"
#include "support/ServerUji.h"
#include "transactions/LayarTransaksiUji.h"
#include "transactions/receipts/CdPenerimaanKas.h"

#include <QDateEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using platform::MessageScript;
using platform::MsgAnswer;

struct Daftar {
    QString nama;
    std::function<LayarDaftar*()> buat;
    // Three rows (in list order), each row's values for `kolom`.
    QString tabel;
    QStringList kolom;
    QVector<QStringList> baris;
    // The totals once the first row is gone, in the order the screen shows
    // them; none for a register.
    QStringList totalSetelah;
};

const QString kTgl = QStringLiteral("2026-03-0%1 00:00:00");

// The amounts of the three rows in a list's first total column: 75,000 and
// 150,000 as seen, and a third row so the gap in "No" would show. The next
// columns take a half, a third, ... of them, so each total is its own.
const qint64 kJumlah[] = {75000, 150000, 30000};

// The list of every registered module: a transaction list takes numbers
// under its module's prefix, dated within the period it opens on, with an
// amount in each column it totals; a register takes codes and names.
std::vector<Daftar> semuaDaftar()
{
    std::vector<Daftar> hasil;
    for (const ModulShell& m : modulTerdaftar()) {
        const PembuatJendela layar = m.layar;
        const QString nama = m.nama;
        Daftar d{nama, [layar, nama] { return buatSebagai<LayarDaftar>(layar, nama); }, nama, {}, {}, {}};
        std::unique_ptr<LayarDaftar> contoh(d.buat());
        if (auto* t = qobject_cast<LayarTransaksi*>(contoh.get())) {
            const ModulTransaksi* deskripsi = deskripsiTransaksi(nama);
            const QString awalan = deskripsi ? deskripsi->prefiks : QStringLiteral("NO-");
            d.kolom = QStringList{"Faktur", "Tanggal"};
            QVector<qint64> setelah;
            for (const TotalTransaksi& total : t->aturanTransaksi().total) {
                d.kolom << total.kolom;
                setelah << 0;
            }
            for (int i = 0; i < 3; ++i) {
                QStringList b{awalan + QString::number(i + 1), kTgl.arg(i + 1)};
                for (int c = 0; c < setelah.size(); ++c) {
                    const qint64 jumlah = kJumlah[i] / (c + 1);
                    b << QString::number(jumlah);
                    if (i > 0)
                        setelah[c] += jumlah;
                }
                d.baris << b;
            }
            for (const qint64 jumlah : setelah)
                d.totalSetelah << QLocale(QLocale::English).toString(jumlah);
        } else {
            d.kolom = QStringList{"Kode", "Nama"};
            for (int i = 1; i <= 3; ++i)
                d.baris << QStringList{QStringLiteral("R%1").arg(i), QStringLiteral("Nama %1").arg(i)};
        }
        hasil.push_back(d);
    }
    return hasil;
}

class DaftarSetelahHapusTest : public BukuMesinTest {
protected:
    void isiBuku() override
    {
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
    }

    // The list's three rows, and no other.
    static void isiBaris(const Daftar& d)
    {
        KoneksiDB.exec(QStringLiteral("DELETE FROM %1").arg(d.tabel));
        for (const QStringList& b : d.baris) {
            QStringList tanya;
            QVariantList nilai;
            for (const QString& n : b) {
                tanya << QStringLiteral("?");
                nilai << n;
            }
            KoneksiDB.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(d.tabel, d.kolom.join(", "), tanya.join(", ")),
                           nilai);
        }
    }

    // The list shown (in the main window when there is one), after its
    // first fill.
    static LayarDaftar* buka(const Daftar& d)
    {
        LayarDaftar* l = d.buat();
        l->resize(1200, 700);
        jendela::tampilkanLayar(l);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(l));
        EXPECT_TRUE(tungguDaftarUtuh(l));
        QCoreApplication::processEvents();
        return l;
    }

    static QStringList total(LayarDaftar* l)
    {
        QStringList hasil;
        if (auto* t = qobject_cast<LayarTransaksi*>(l)) {
            for (QLabel* n : t->NilaiTotal)
                hasil << n->text();
        }
        return hasil;
    }

    static void klikBaris(platform::StripedList* lv, int baris)
    {
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualRect(lv->model()->index(baris, 1)).center());
    }

    // Deletes the row as a person does: picked with the mouse and "Hapus"
    // clicked, or reached and selected with the keys and the button pressed
    // with Enter.
    static void hapus(LayarDaftar* l, int baris, bool keyboard)
    {
        MessageScript::clear();
        MessageScript::answer(MsgAnswer::Yes);
        if (keyboard) {
            l->LV1->setFocus();
            QTest::keyClick(l->LV1, Qt::Key_Home);
            for (int i = 0; i < baris; ++i)
                QTest::keyClick(l->LV1, Qt::Key_Down);
            // Space selects the row the keys reached.
            QTest::keyClick(l->LV1, Qt::Key_Space);
            l->CmdHapus->setFocus();
            QTest::keyClick(l->CmdHapus, Qt::Key_Return);
        } else {
            klikBaris(l->LV1, baris);
            QTest::mouseClick(l->CmdHapus, Qt::LeftButton);
        }
        ASSERT_FALSE(MessageScript::shown().isEmpty()) << "the deletion asked";
        EXPECT_EQ(MessageScript::shown().first().title, "Hapus");
    }

    static QStringList nomor(int n)
    {
        QStringList hasil;
        for (int i = 1; i <= n; ++i)
            hasil << QString::number(i);
        return hasil;
    }

    static QVector<QStringList> semuaBaris(platform::StripedList* lv)
    {
        QVector<QStringList> b;
        for (int r = 0; r < lv->rowCount(); ++r)
            b << lv->rowCells(r);
        return b;
    }
};

TEST_P(DaftarSetelahHapusTest, NumbersAndTotalsFollowTheRowsLeftAfterDeletingTheFirst)
{
    JendelaUtamaUji utama;
    utama.utama.resize(1280, 800);
    utama.utama.show();
    for (const Daftar& d : semuaDaftar()) {
        for (const bool keyboard : {false, true}) {
            SCOPED_TRACE(d.nama.toStdString() + (keyboard ? " keyboard" : " mouse"));
            isiBaris(d);
            LayarDaftar* l = buka(d);
            ASSERT_EQ(kolom(l->LV1, 1), (QStringList{d.baris[0][0], d.baris[1][0], d.baris[2][0]}));
            hapus(l, 0, keyboard);
            EXPECT_EQ(KoneksiDB.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(d.tabel)).toInt(), 2);
            EXPECT_EQ(kolom(l->LV1, 1), (QStringList{d.baris[1][0], d.baris[2][0]}));
            EXPECT_EQ(kolom(l->LV1, 0), nomor(2));
            EXPECT_EQ(total(l), d.totalSetelah);
            // The row that took the deleted one's place is current; nothing
            // is selected for a second "Hapus" to take by surprise.
            EXPECT_EQ(l->LV1->currentRow(), 0);
            EXPECT_EQ(l->LV1->selectedRow(), -1);

            // Another screen to the front, then this one again: unchanged.
            auto* lain = new AaAkunKas();
            jendela::tampilkanLayar(lain);
            QCoreApplication::processEvents();
            jendela::tampilkanLayar(l);
            QCoreApplication::processEvents();
            EXPECT_TRUE(tungguDaftarUtuh(l));
            EXPECT_EQ(kolom(l->LV1, 0), nomor(2));
            EXPECT_EQ(total(l), d.totalSetelah);

            // What a fresh fill shows.
            const QVector<QStringList> tampil = semuaBaris(l->LV1);
            const QStringList totalTampil = total(l);
            QTest::mouseClick(l->CmdRefresh, Qt::LeftButton);
            EXPECT_EQ(semuaBaris(l->LV1), tampil);
            EXPECT_EQ(total(l), totalTampil);
            const QPointer<LayarDaftar> tutup[] = {l, lain};
            utama.area->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            for (const QPointer<LayarDaftar>& t : tutup)
                delete t.data();
        }
    }
}

TEST_P(DaftarSetelahHapusTest, TheMiddleRowLeavesNoGapAndTheLastLeavesTheRestAsTheyWere)
{
    for (const Daftar& d : semuaDaftar()) {
        SCOPED_TRACE(d.nama.toStdString());
        isiBaris(d);
        LayarDaftar* l = buka(d);
        hapus(l, 1, false);
        EXPECT_EQ(kolom(l->LV1, 1), (QStringList{d.baris[0][0], d.baris[2][0]}));
        EXPECT_EQ(kolom(l->LV1, 0), nomor(2));
        EXPECT_EQ(l->LV1->currentRow(), 1);
        hapus(l, 1, true);
        EXPECT_EQ(kolom(l->LV1, 1), QStringList{d.baris[0][0]});
        EXPECT_EQ(kolom(l->LV1, 0), nomor(1));
        EXPECT_EQ(l->LV1->currentRow(), 0) << "the last row gone: the one above is current";
        hapus(l, 0, false);
        EXPECT_EQ(l->LV1->rowCount(), 0);
        for (const QString& t : total(l))
            EXPECT_EQ(t, "0");
        delete l;
    }
}

INSTANTIATE_TEST_SUITE_P(Mesin, DaftarSetelahHapusTest, KeduaMesin(), NamaMesin);

// The filters and the search stay as the person set them: the deletion takes
// its row out of the rows they chose, and the totals follow those rows.
class DaftarSetelahHapusPilihanTest : public BukuMesinTest {
protected:
    void isiBuku() override
    {
        platform::setNowForTesting(QDateTime(QDate(2026, 3, 15), QTime(10, 30, 0)));
        const char* const baris[][4] = {{"PEN-1", "2026-03-01 00:00:00", "75000", "ani"},
                                        {"PEN-2", "2026-03-02 00:00:00", "150000", "budi"},
                                        {"PEN-3", "2026-03-03 00:00:00", "30000", "ani"},
                                        {"PEN-4", "2026-03-04 00:00:00", "1000", "ani"},
                                        {"PEN-5", "2026-01-01 00:00:00", "999", "ani"}};
        for (const auto& b : baris)
            KoneksiDB.exec("INSERT INTO PenerimaanKas (Faktur, Tanggal, Jumlah, Operator, Keterangan) VALUES (?, ?, ?, "
                           "?, 'Setoran')",
                           {b[0], b[1], b[2], b[3]});
    }
};

TEST_P(DaftarSetelahHapusPilihanTest, AFilteredOrSearchedListKeepsItsChoices)
{
    auto* l = new CdPenerimaanKas();
    l->resize(1200, 700);
    l->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(l));
    pilih(l->TxtOperator, "ani");
    EXPECT_TRUE(tungguDaftarUtuh(l));
    ASSERT_EQ(kolom(l->LV1, 1), (QStringList{"PEN-1", "PEN-3", "PEN-4"}));
    ASSERT_EQ(l->TotalJumlah->text(), "106,000");

    MessageScript::clear();
    MessageScript::answer(MsgAnswer::Yes);
    QTest::mouseClick(l->LV1->viewport(), Qt::LeftButton, {},
                      l->LV1->visualRect(l->LV1->model()->index(1, 1)).center());
    QTest::mouseClick(l->CmdHapus, Qt::LeftButton);
    EXPECT_EQ(l->TxtOperator->currentText(), "ani");
    EXPECT_EQ(l->TxtTanggal1->date(), QDate(2026, 2, 13));
    EXPECT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(kolom(l->LV1, 1), (QStringList{"PEN-1", "PEN-4"}));
    EXPECT_EQ(kolom(l->LV1, 0), (QStringList{"1", "2"}));
    EXPECT_EQ(l->TotalJumlah->text(), "76,000");

    // A search: its rows lose the deleted one, the search text stays.
    l->TxtCari->setFocus();
    QTest::keyClicks(l->TxtCari, "Setoran");
    QTest::keyClick(l->TxtCari, Qt::Key_Return);
    EXPECT_TRUE(tungguDaftarUtuh(l));
    ASSERT_EQ(kolom(l->LV1, 1), (QStringList{"PEN-1", "PEN-2", "PEN-4", "PEN-5"}));
    MessageScript::clear();
    MessageScript::answer(MsgAnswer::Yes);
    QTest::mouseClick(l->LV1->viewport(), Qt::LeftButton, {},
                      l->LV1->visualRect(l->LV1->model()->index(0, 1)).center());
    QTest::mouseClick(l->CmdHapus, Qt::LeftButton);
    EXPECT_EQ(l->TxtCari->text(), "Setoran");
    EXPECT_TRUE(tungguDaftarUtuh(l));
    EXPECT_EQ(kolom(l->LV1, 1), (QStringList{"PEN-2", "PEN-4", "PEN-5"}));
    EXPECT_EQ(kolom(l->LV1, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(l->TotalJumlah->text(), "151,999") << "the totals of the rows shown";
    delete l;
}

INSTANTIATE_TEST_SUITE_P(Mesin, DaftarSetelahHapusPilihanTest, KeduaMesin(), NamaMesin);

// A long register: every row after the deleted one is numbered again, the
// last one too, and the rows keep their cells.
class DaftarPanjangTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        buatDatabase();
        db::Transaction t(KoneksiDB);
        for (int i = 1; i <= 20000; ++i)
            KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES (?, ?, ?)",
                           {QStringLiteral("K%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("Kas %1").arg(i),
                            QString::number(i)});
        t.commit();
    }
};

TEST_F(DaftarPanjangTest, EveryFollowingRowIsNumberedAgain)
{
    auto* l = new AaAkunKas();
    l->resize(1100, 640);
    l->show();
    ASSERT_TRUE(tungguDaftarUtuh(l));
    ASSERT_EQ(l->LV1->rowCount(), 20000);
    // Far down the list: the view stays where it was.
    l->LV1->scrollTo(l->LV1->model()->index(15000, 1), QAbstractItemView::PositionAtTop);
    const int gulir = l->LV1->verticalScrollBar()->value();
    l->LV1->setCurrentRow(15000);
    MessageScript::answer(MsgAnswer::Yes);
    QTest::mouseClick(l->CmdHapus, Qt::LeftButton);
    ASSERT_EQ(l->LV1->rowCount(), 19999);
    EXPECT_EQ(l->LV1->verticalScrollBar()->value(), gulir);
    EXPECT_EQ(l->LV1->rowCells(14999), (QStringList{"15000", "K15000", "Kas 15000", "15000"}));
    EXPECT_EQ(l->LV1->rowCells(15000), (QStringList{"15001", "K15002", "Kas 15002", "15002"}));
    EXPECT_EQ(l->LV1->rowCells(19998), (QStringList{"19999", "K20000", "Kas 20000", "20000"}));
    delete l;
}

}  // namespace
