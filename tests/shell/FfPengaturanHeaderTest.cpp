/*
 * Checks the editor of the six heading and footer lines: what it writes to the 'Header' row of
 * Pengaturan, when the globals follow and when the editor goes away. It is opened through the
 * settings screen's own button and found as a child of that screen. Its removal is a deferred
 * deletion, so a test delivers the posted DeferredDelete events before it asks whether the editor
 * is gone. The same six values are compared in the row, in the globals and in the input boxes.
 */
#include "core/Global.h"
#include "platform/MessageBox.h"
#include "shell/FfPengaturan.h"
#include "shell/FfPengaturanHeader.h"
#include "support/EscapeUji.h"
#include "support/ProgramTest.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <memory>

namespace {

using platform::MessageScript;

class FfPengaturanHeaderTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        buatDatabase();
        // Set before the screen and the editor are built. These values live in the globals without
        // a 'Header' row, which is why the failed save below still finds 0 rows.
        aturHeaderNilai("Lama 1", "Lama 2", "Lama 3", "Kaki 1", "Kaki 2", "Kaki 3");
        layar = std::make_unique<FfPengaturan>();
        layar->findChild<QPushButton*>("CmdHeaderUbah")->click();
        dialog = layar->findChild<FfPengaturanHeader*>();
    }
    void TearDown() override
    {
        // The screen takes an editor that is still open with it; the pending deletions then run
        // before the base class tears down.
        layar.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramTest::TearDown();
    }
    // Expects exactly six texts, the three heading lines first and then the three footer lines.
    void isi(const QStringList& enam)
    {
        const char* kotak[] = {"TxtHeader01", "TxtHeader02", "TxtHeader03",
                               "TxtHeader11", "TxtHeader12", "TxtHeader13"};
        for (int i = 0; i < 6; ++i)
            dialog->findChild<QLineEdit*>(kotak[i])->setText(enam[i]);
    }
    // Reads the columns in the same order as global() and isi() use, so the lists can be compared
    // directly.
    QStringList tersimpan()
    {
        const db::RecordSet rs = KoneksiDB.query(
            "SELECT Nilai01, Nilai02, Nilai03, Nilai11, Nilai12, Nilai13 FROM Pengaturan WHERE Kode = 'Header'");
        QStringList hasil;
        for (int i = 0; i < rs.fieldCount(); ++i)
            hasil << rs.text(i);
        return hasil;
    }
    QStringList global()
    {
        return {HeaderNilai01, HeaderNilai02, HeaderNilai03, HeaderNilai11, HeaderNilai12, HeaderNilai13};
    }
    int barisHeader() { return KoneksiDB.scalar("SELECT count(*) FROM Pengaturan WHERE Kode = 'Header'").toInt(); }

    std::unique_ptr<FfPengaturan> layar;
    // A QPointer turns null when the editor is deleted, where a plain pointer would be left
    // dangling.
    QPointer<FfPengaturanHeader> dialog;
};

TEST_F(FfPengaturanHeaderTest, SaveStoresTheSixLinesAsTypedAndReloadsTheGlobals)
{
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "Instansi");
    // Outer blanks, markup, an apostrophe, empty lines and a percent sign must all come back
    // unchanged. The apostrophe would end an SQL literal if the text were pasted into the
    // statement.
    const QStringList baru = {"  <b>PT Kalvo</b>  ", "Jl. O'Hara 5", "", "Terima kasih", "", "Kasir: %s"};
    isi(baru);
    dialog->findChild<QPushButton*>("CmdSimpanEdit")->click();
    EXPECT_TRUE(MessageScript::shown().isEmpty());
    EXPECT_EQ(barisHeader(), 1);
    EXPECT_EQ(tersimpan(), baru);
    EXPECT_EQ(global(), baru);
    // The settings screen's preview follows.
    EXPECT_EQ(layar->findChild<QLabel*>("TxtHeader01")->text(), baru[0]);
    EXPECT_EQ(layar->findChild<QLabel*>("TxtHeader02")->text(), baru[1]);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);

    // A second save rewrites the same row; other columns of it stay.
    KoneksiDB.exec("UPDATE Pengaturan SET Jenis = 'J', Nilai05 = 'x' WHERE Kode = 'Header'");
    // The first editor is already deleted here, so findChild can only return the new one.
    layar->findChild<QPushButton*>("CmdHeaderUbah")->click();
    dialog = layar->findChild<FfPengaturanHeader*>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLineEdit*>("TxtHeader11")->text(), "Terima kasih");
    const QStringList lagi = {"A", "B", "C", "D", "E", "F"};
    isi(lagi);
    dialog->findChild<QPushButton*>("CmdSimpanEdit")->click();
    EXPECT_EQ(barisHeader(), 1);
    EXPECT_EQ(tersimpan(), lagi);
    // 'J' and 'x' join to "Jx". A save that replaced the whole row would lose them, and joining
    // with NULL gives NULL in SQL.
    EXPECT_EQ(KoneksiDB.scalar("SELECT Jenis || Nilai05 FROM Pengaturan WHERE Kode = 'Header'").toString(), "Jx");
}

TEST_F(FfPengaturanHeaderTest, KeluarOrAFailedSaveChangesNothing)
{
    ASSERT_TRUE(dialog);
    const QStringList lama = global();
    isi({"X", "X", "X", "X", "X", "X"});
    db::Connection::setFailureHook([](const QString& sql) { return sql.startsWith("INSERT INTO Pengaturan"); });
    dialog->findChild<QPushButton*>("CmdSimpanEdit")->click();
    EXPECT_EQ(MessageScript::lastText().section('\n', 0, 0), "  Header gagal disimpan, tidak ada data yang berubah.  ");
    EXPECT_TRUE(MessageScript::lastText().section('\n', 1).contains("INSERT INTO Pengaturan"));
    EXPECT_EQ(barisHeader(), 0);
    // The globals may change only after the row is stored; otherwise the program would show a
    // heading the database does not have.
    EXPECT_EQ(global(), lama);
    // Delivers any pending deletion first, so that finding the editor still there means it was
    // really kept.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());

    // With the hook off a save would succeed, so the 0 rows below show that CmdKeluar does not
    // attempt one.
    db::Connection::setFailureHook({});
    dialog->findChild<QPushButton*>("CmdKeluar")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(barisHeader(), 0);
    EXPECT_EQ(global(), lama);
}

TEST_F(FfPengaturanHeaderTest, EscapeClosesAnUnchangedEditorAndAsksBeforeDroppingTyping)
{
    const QStringList awal = tersimpan();
    const QStringList lama = global();
    // Closes the editor opened by SetUp, since the helper opens its own through the first function
    // it is given.
    dialog->close();
    ujiEscape(
        [&]() -> QDialog* {
            // A closed editor stays a child of the screen until its deletion is delivered, and
            // findChild could return it instead of the new one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            layar->findChild<QPushButton*>("CmdHeaderUbah")->click();
            dialog = layar->findChild<FfPengaturanHeader*>();
            return dialog;
        },
        [](QDialog* d) { return d->findChild<QLineEdit*>("TxtHeader02"); },
        [&](const KasusEscape&) {
            // Holds for whichever case is run, so the case argument is not looked at: Escape never
            // stores anything.
            EXPECT_EQ(tersimpan(), awal);
            EXPECT_EQ(global(), lama);
        });
}

}  // namespace
