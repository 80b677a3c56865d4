// A fill whose first rows' walk is cut by its bound (here: the table locked
// by another session a moment, which holds the walk past it) says that the
// list is still being read, tells its end with the list's own event, and
// ends as an uncut fill of the same rows would: the rows in order, or a
// register's blank rows when there are none; an entry dialog's picker
// chooses the first row once they come. On a server of the test's own.

#include "core/Global.h"
#include "masterdata/AaAkunKas.h"
#include "platform/Db.h"
#include "platform/MessageBox.h"
#include "platform/ui/CandyButton.h"
#include "platform/ui/StripedList.h"
#include "support/LayarUji.h"
#include "support/ServerPribadiTest.h"
#include "transactions/pattern/FrameAkunKas.h"
#include "transactions/pattern/PickerTransaksi.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using platform::MessageScript;

class DaftarTerpotongServerTest : public ServerPribadiTest {
protected:
    void TearDown() override
    {
        ProgramTest::TearDown();
        server.reset();
    }
};

TEST_F(DaftarTerpotongServerTest, AFillWhoseFirstRowsWereCutEndsAsAnUncutFill)
{
    struct Kasus {
        const char* nama;
        QStringList kode;
    };
    const Kasus kasus[] = {
        {"no rows: the register's blank rows", {}},
        {"three rows", {"K1", "K2", "K3"}},
    };
    for (const Kasus& k : kasus) {
        SCOPED_TRACE(k.nama);
        KoneksiDB.exec("DELETE FROM AkunKas");
        for (const QString& kode : k.kode)
            KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES (?, 'x', '0')", {kode});
        auto l = std::make_unique<AaAkunKas>();
        l->resize(1280, 720);
        l->show();
        ASSERT_TRUE(tungguDaftarUtuh(l.get()));
        // What an uncut fill shows.
        l->CmdRefresh->click();
        ASSERT_TRUE(tungguDaftarUtuh(l.get()));
        const QList<QStringList> utuh = [&] {
            QList<QStringList> baris;
            for (int r = 0; r < l->LV1->rowCount(); ++r)
                baris << l->LV1->rowCells(r);
            return baris;
        }();
        ASSERT_EQ(utuh.size(), k.kode.isEmpty() ? 10 : k.kode.size());

        // Another session holds the table while the first rows are looked
        // for: their walk is cut by its bound, and the list is still read.
        const db::Connection lain = koneksiLain();
        auto kunci = std::make_unique<db::Transaction>(lain);
        lain.exec("LOCK TABLE AkunKas IN ACCESS EXCLUSIVE MODE");
        QSignalSpy selesai(l.get(), &LayarDaftar::isiSelesai);
        MessageScript::clear();
        QTest::mouseClick(l->CmdRefresh, Qt::LeftButton);
        EXPECT_TRUE(l->sedangMengisi());
        EXPECT_EQ(l->LV1->rowCount(), 0) << "the walk was not cut";
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return l->TxtInformasi->isVisible() && l->TxtInformasi->text() == "Daftar sedang dibaca..."; },
            30000));
        kunci->commit();
        kunci.reset();

        // The list's own event ends it, as an uncut fill.
        ASSERT_TRUE(selesai.wait(30000) || selesai.count() > 0);
        ASSERT_EQ(selesai.count(), 1);
        EXPECT_TRUE(selesai.at(0).at(0).toBool());
        EXPECT_FALSE(l->sedangMengisi());
        QList<QStringList> baris;
        for (int r = 0; r < l->LV1->rowCount(); ++r)
            baris << l->LV1->rowCells(r);
        EXPECT_EQ(baris, utuh);
        EXPECT_FALSE(l->TxtInformasi->isVisible());
        EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
    }
}

TEST_F(DaftarTerpotongServerTest, APickerWhoseFirstRowsWereCutListsThemWhenTheyComeWithTheFirstChosen)
{
    for (const char* kode : {"K1", "K2", "K3"})
        KoneksiDB.exec("INSERT INTO AkunKas (Kode, Nama, Saldo) VALUES (?, 'x', '0')", {QString::fromLatin1(kode)});
    CdPenerimaanKasInput d;
    d.show();
    const db::Connection lain = koneksiLain();
    auto kunci = std::make_unique<db::Transaction>(lain);
    lain.exec("LOCK TABLE AkunKas IN ACCESS EXCLUSIVE MODE");
    MessageScript::clear();
    QTest::mouseClick(d.FrameAkunKas_->CmdCari, Qt::LeftButton);
    PickerTransaksi* p = d.picker();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->sedangMengisi());
    EXPECT_EQ(p->LV1->rowCount(), 0) << "the walk was not cut";
    kunci->commit();
    kunci.reset();

    ASSERT_TRUE(tungguPickerUtuh(p));
    EXPECT_EQ(kolom(p->LV1, 1), (QStringList{"K1", "K2", "K3"}));
    EXPECT_EQ(p->LV1->selectedText(1), "K1");
    // Enter takes it, as it takes a row listed at once.
    QTest::keyClick(p->LV1, Qt::Key_Return);
    EXPECT_EQ(d.TxtAkunKasKode->text(), "K1");
    EXPECT_TRUE(MessageScript::shown().isEmpty()) << pesanTerakhir().toStdString();
}

}  // namespace
