// An import on a server whose connection is cut in the middle: the import
// fails whole, says nothing was stored, and nothing of it is stored; with the
// server back the same preview goes in whole.

#include "core/Global.h"
#include "masterdata/AbAkunKontakImport.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/ui/StripedList.h"
#include "screens/ImportUji.h"
#include "support/ServerPribadiTest.h"

#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

using platform::MessageScript;

// One import screen is held across both runs of the test, so the second run works from the rows
// the first one previewed.
class ImportPutusServerTest : public ServerPribadiTest {
protected:
    // Dialogs are scripted before the screen opens, since a real one would wait for a user. The
    // LAMA row is the baseline for the counts: 1 after the failed import, 1200 + 1 = 1201 after
    // the good one.
    void siapkanBuku() override
    {
        MessageScript::enable();
        platform::FileDialogScript::enable();
        platform::FileDialogScript::clear();
        KoneksiDB.exec("INSERT INTO AkunKontak (Kode, Nama) VALUES ('LAMA', 'Tersimpan')");
    }
    // The screen is destroyed first and the server last, so the teardown between them still has
    // its server object.
    void TearDown() override
    {
        layar.reset();
        platform::FileDialogScript::disable();
        ProgramTest::TearDown();
        server.reset();
    }

    // EXPECT is used because a function that returns a value cannot use ASSERT; a missing widget
    // is reported by name and comes back null.
    template <class W>
    W* cari(const char* nama) const
    {
        W* w = layar->findChild<W*>(QString::fromLatin1(nama));
        EXPECT_NE(w, nullptr) << nama;
        return w;
    }
    // Step 5: the mode chosen, Proses clicked, the question answered Yes.
    void proses()
    {
        cari<QComboBox>("TxtMode")->setEditText("NORMAL");
        // Emptied for each run, so shown() counts just this run's question and closing message.
        // The answer is set before the click because the import runs inside it.
        MessageScript::clear();
        MessageScript::answer(platform::MsgAnswer::Yes);
        QTest::mouseClick(cari<QPushButton>("CmdProses"), Qt::LeftButton);
    }

    std::unique_ptr<AbAkunKontakImport> layar;
};

TEST_F(ImportPutusServerTest, AConnectionCutMidImportStoresNothingOfIt)
{
    layar = std::make_unique<AbAkunKontakImport>();
    layar->resize(1100, 700);
    layar->show();
    platform::FileDialogScript::answer(tulisSheetKontak(folder.filePath("kontak.xlsx"), 1200));
    QTest::mouseClick(cari<QPushButton>("CmdCari"), Qt::LeftButton);
    auto* sheets = cari<QComboBox>("cmbSheets");
    ASSERT_EQ(sheets->count(), 1);
    sheets->setCurrentIndex(0);
    ASSERT_EQ(cari<platform::StripedList>("LV1")->rowCount(), 1200);

    // The server stops at once when the import is past its 500th row.
    bool dihentikan = false;
    // The slot runs directly inside the import's loop, so the server stops between two rows. A
    // jump straight to 1200 would not count as mid-import and would fail the check after proses().
    // The flag stays true, so the second run passes 500 without another stop.
    QObject::connect(cari<QProgressBar>("PrgImport"), &QProgressBar::valueChanged, layar.get(), [&](int selesai) {
        if (selesai >= 500 && selesai < 1200 && !dihentikan) {
            dihentikan = true;
            EXPECT_TRUE(server->berhenti()) << server->galat().toStdString();
        }
    });
    proses();
    ASSERT_TRUE(dihentikan);
    ASSERT_EQ(MessageScript::shown().size(), 2);
    EXPECT_TRUE(MessageScript::shown()[1].text.startsWith("Import gagal, tidak ada data yang disimpan.    \n\n"))
        << MessageScript::lastText().toStdString();
    EXPECT_EQ(MessageScript::shown()[1].icon, platform::MsgIcon::Critical);

    ASSERT_TRUE(server->mulaiLagi()) << server->galat().toStdString();
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM AkunKontak").toInt(), 1) << "nothing of the import is stored";
    EXPECT_EQ(KoneksiDB.scalar("SELECT Nama FROM AkunKontak WHERE Kode = 'LAMA'").toString(), "Tersimpan");

    // No file or sheet is picked again.
    proses();
    ASSERT_EQ(MessageScript::shown().size(), 2);
    EXPECT_EQ(MessageScript::shown()[1].text,
              "Import sudah dilakukan    \n\nDisimpan: 1200 baris (1200 baru, 0 diubah)\nTidak disimpan: 0 baris");
    EXPECT_EQ(KoneksiDB.scalar("SELECT count(*) FROM AkunKontak").toInt(), 1201);
}

}  // namespace
