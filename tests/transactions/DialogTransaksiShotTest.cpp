// Pictures of the receipt dialog and its picker for a look by eye; written
// only when TULMIRA_SHOTS names a folder.
#include "DialogTransaksiFixture.h"

#include "platform/ui/CandyButton.h"
#include "transactions/pattern/FrameAkunKas.h"
#include "transactions/pattern/PickerTransaksi.h"
#include "transactions/receipts/CdPenerimaanKasInput.h"

#include "transactions/pattern/FrameAkunKontak.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Opens a receipt dialog over the fixture's books, fills it, saves a picture of it, then opens its
// picker for the cash accounts and for the contacts and saves a picture of both.
class DialogTransaksiShotTest : public DialogTransaksiFixture {};

TEST_F(DialogTransaksiShotTest, ReceiptDialogAndPicker)
{
    const QString folder = qEnvironmentVariable("TULMIRA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "set TULMIRA_SHOTS to a folder to write the pictures";
    // Makes missing parent folders too, and succeeds when the folder is already there, so a second
    // run writes over the same three names.
    QDir().mkpath(folder);
    CdPenerimaanKasInput d;
    d.AturTambah();
    d.txtKeterangan->setPlainText("Setoran penjualan toko\nhari Kamis");
    d.txtJumlah->setText("1250000");
    d.TxtAkunKontakKode->setText("C1");
    d.TxtAkunKasKode->setText("K1");
    d.txtOperator->setEditText("Shift Pagi");
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_TRUE(d.grab().save(folder + "/receipts-dialog.png"));


    QTest::mouseClick(d.FrameAkunKas_->CmdCari, Qt::LeftButton);
    // The picker is asked for after the click that opens it. The pointer is kept for the third
    // picture, taken once the contacts button has been pressed.
    PickerTransaksi* p = d.picker();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
    EXPECT_TRUE(p->grab().save(folder + "/receipts-picker.png"));
    QTest::mouseClick(d.FrameAkunKontak_->CmdCari, Qt::LeftButton);
    EXPECT_TRUE(p->grab().save(folder + "/receipts-picker-contacts.png"));
}

}  // namespace
