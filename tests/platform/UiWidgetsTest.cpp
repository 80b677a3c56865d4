/*
 * Exercises the platform's own widgets and dialog helpers as a person would meet them: windows are
 * really shown, keys and clicks are sent to them, and the outcome is read back from pixels, click
 * counts and visibility. The drawing tests compare grabbed pixels with exact colours, while the
 * EscapeGuard tests build a DialogJaga and drive it from the keyboard. MessageScript is state
 * shared by the whole process: enabled, it answers messages in place of a person; disabled, a real
 * box appears. The tests that depend on it therefore set it before anything else.
 */
#include "platform/ui/CandyButton.h"
#include "platform/ui/Colors.h"
#include "platform/ui/EscapeGuard.h"
#include "platform/ui/JcFrame.h"
#include "platform/ui/WindowModal.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

using platform::CandyButton;
using platform::JcFrame;
using platform::pressOnEnter;

namespace {

TEST(Colors, DecimalColourNumbersInWindowsByteOrder)
{
    // The lowest byte is red and the highest is blue. 13156281 is 200 * 65536 + 191 * 256 + 185,
    // which gives QColor(185, 191, 200). Leading spaces are skipped, reading stops at the first
    // character that is not a digit, and text without a number, or a number of 2^24 and above,
    // gives black.
    struct Case {
        const char* text;
        QColor colour;
    } cases[] = {
        {"13156281", QColor(185, 191, 200)},
        {"16777215", QColor(255, 255, 255)},
        {"14803425", QColor(225, 225, 225)},
        {"255", QColor(255, 0, 0)},
        {"65280", QColor(0, 255, 0)},
        {"16711680", QColor(0, 0, 255)},
        {"0", QColor(0, 0, 0)},
        {"  13156281", QColor(185, 191, 200)},
        {"255abc", QColor(255, 0, 0)},
        {"", QColor(0, 0, 0)},
        {"abc", QColor(0, 0, 0)},
        {"16777216", QColor(0, 0, 0)},  // beyond 24 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::colorFromNumber(QString::fromLatin1(c.text)), c.colour) << "\"" << c.text << "\"";

    EXPECT_EQ(platform::numberFromColor(QColor(185, 191, 200)), "13156281");
    // The round trip uses three different channel values, so swapping red and blue in just one of
    // the two directions would show here.
    EXPECT_EQ(platform::colorFromNumber(platform::numberFromColor(QColor(80, 153, 233))), QColor(80, 153, 233));
}

QColor centreOfBottomEdge(QWidget& w)
{
    // Above the border and the focus ring, in the middle, below the caption.
    const QImage shot = w.grab().toImage();
    // Five pixels up from the bottom is a fixed distance, so a thicker border or focus ring, or a
    // caption reaching lower, would make the exact colour comparisons fail.
    return shot.pixelColor(shot.width() / 2, shot.height() - 5);
}

// The weights add up to 1000, so the result stays within 0 to 255, cut to a whole number.
// QColor(185, 191, 200) gives 190232 / 1000 = 190.
int brightness(const QColor& c) { return (c.red() * 299 + c.green() * 587 + c.blue() * 114) / 1000; }

TEST(CandyButton, FaceColourCaptionAndStates)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new CandyButton(QStringLiteral("Simpan"));
    // The layout makes the button a child of the window on the stack, which deletes it at the end
    // of the test.
    layout->addWidget(button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    button->setColorButtonUp(QStringLiteral("13156281"));
    EXPECT_EQ(button->colorButtonUp(), QColor(185, 191, 200));
    EXPECT_EQ(centreOfBottomEdge(*button), QColor(185, 191, 200)) << "the face shows its colour";
    // The caption colour is not set anywhere here: the button derives it from the face, so this
    // and the white caption below test both sides of that choice.
    EXPECT_LT(brightness(button->captionColor()), 80) << "dark caption on a light face";

    button->setColorButtonUp(QColor(30, 60, 120));
    EXPECT_EQ(centreOfBottomEdge(*button), QColor(30, 60, 120));
    EXPECT_EQ(button->captionColor(), QColor(Qt::white)) << "light caption on a dark face";

    QSignalSpy clicks(button, &QPushButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);

    // Disabled: greyed face and caption, and no click.
    button->setColorButtonUp(QColor(185, 191, 200));
    // Read before disabling, because captionColor() answers for the state the button is in at that
    // moment.
    const QColor enabledCaption = button->captionColor();
    button->setEnabled(false);
    EXPECT_NE(centreOfBottomEdge(*button), QColor(185, 191, 200));
    EXPECT_GT(brightness(button->captionColor()), brightness(enabledCaption) + 60);
    QTest::mouseClick(button, Qt::LeftButton);
    // The spy is not cleared in between, so the count staying at 1 means the second click added
    // nothing.
    EXPECT_EQ(clicks.count(), 1);

    button->setEnabled(true);
    button->setVisible(false);
    EXPECT_FALSE(button->isVisible());
    button->setText(QStringLiteral("Ubah"));
    EXPECT_EQ(button->text(), "Ubah");
}

// Enter on a focused button presses it, as Space does, on our own buttons and
// on a plain push button given it; Enter in a box still presses nothing, since
// the dialogs turn their default button off.
TEST(CandyButton, EnterOnTheFocusedButtonPressesIt)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* box = new QLineEdit;
    auto* candy = new CandyButton(QStringLiteral("Simpan"));
    auto* plain = new QPushButton(QStringLiteral("Keluar"));
    // Qt makes push buttons inside a dialog auto-default, and Return in the line box would then
    // press one of them. The cast gives both list entries one type, which the loop needs to deduce
    // its range.
    for (QPushButton* b : {static_cast<QPushButton*>(candy), plain})
        b->setAutoDefault(false);
    // Only the plain button is given this; the candy button has to react to Enter without help.
    pressOnEnter(plain);
    layout->addWidget(box);
    layout->addWidget(candy);
    layout->addWidget(plain);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy candyClicks(candy, &QPushButton::clicked);
    QSignalSpy plainClicks(plain, &QPushButton::clicked);

    struct Case {
        const char* what;
        QWidget* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int candy;
        int plain;
    };
    // The two numbers are the clicks expected on candy and on plain. Return and keypad Enter are
    // different keys in Qt, and the keypad one carries KeypadModifier, so a check for "no
    // modifiers" must let that one through while still refusing Ctrl.
    const Case cases[] = {
        {"Return on our button", candy, Qt::Key_Return, Qt::NoModifier, 1, 0},
        {"keypad Enter on our button", candy, Qt::Key_Enter, Qt::KeypadModifier, 1, 0},
        {"Return on a plain button given it", plain, Qt::Key_Return, Qt::NoModifier, 0, 1},
        {"Return in a box", box, Qt::Key_Return, Qt::NoModifier, 0, 0},
        {"Ctrl+Return on our button", candy, Qt::Key_Return, Qt::ControlModifier, 0, 0},
    };
    for (const Case& c : cases) {
        // Both spies start from zero in each case, so a press that lands on the wrong button is
        // caught as well as a missing one.
        candyClicks.clear();
        plainClicks.clear();
        c.focus->setFocus();
        QTest::keyClick(c.focus, c.key, c.modifiers);
        EXPECT_EQ(candyClicks.count(), c.candy) << c.what;
        EXPECT_EQ(plainClicks.count(), c.plain) << c.what;
    }

    candyClicks.clear();
    candy->setEnabled(false);
    QTest::keyClick(candy, Qt::Key_Return);
    EXPECT_EQ(candyClicks.count(), 0) << "a disabled button stays unpressed";
}

TEST(JcFrame, CaptionBarFillAndBackColour)
{
    JcFrame frame(QStringLiteral("AkunKontak"));
    frame.setBackColor(QStringLiteral("13156281"));
    frame.setFillColor(QColor(250, 250, 240));
    // Both ends get the same colour, so the bar is one flat colour and a single pixel can be
    // compared exactly, wherever it is taken.
    frame.setColorFrom(QColor(120, 160, 220));
    frame.setColorTo(QColor(120, 160, 220));
    auto* layout = new QVBoxLayout(&frame);
    auto* child = new QLabel(QStringLiteral("Kode"));
    layout->addWidget(child);
    frame.resize(240, 120);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));

    // Kept to compare with later: the height must drop to 0 without a caption and return to this
    // same value with a different text.
    const int bar = frame.captionHeight();
    EXPECT_GT(bar, 10);
    EXPECT_GE(child->geometry().top(), bar) << "children stand below the caption bar";

    const QImage shot = frame.grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(185, 191, 200)) << "back colour outside the rounded corner";
    EXPECT_EQ(shot.pixelColor(shot.width() - 6, bar / 2), QColor(120, 160, 220)) << "caption bar";
    EXPECT_EQ(shot.pixelColor(shot.width() - 10, shot.height() - 10), QColor(250, 250, 240)) << "fill";

    frame.setCaption(QString());
    EXPECT_EQ(frame.captionHeight(), 0);
    frame.setCaption(QStringLiteral("AkunKas"));
    EXPECT_EQ(frame.captionHeight(), bar);
}

TEST(WindowModal, ShownOverTheOwnersWindowWithoutWaitingAndDeletedOnClose)
{
    QWidget mainWindow;
    auto* inner = new QWidget(&mainWindow);
    mainWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mainWindow));

    // A QPointer turns null when its object is deleted, which is how the end of the test can tell
    // that the dialog is gone without touching freed memory.
    QPointer<QDialog> dialog = new QDialog;
    platform::showWindowModal(dialog, inner);  // returns at once
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    // The call was given the inner widget, yet the parent has to be the window around it. Changing
    // a widget's parent can turn it into an embedded child, hence the isWindow() check that
    // follows.
    EXPECT_EQ(dialog->parentWidget(), &mainWindow);
    EXPECT_TRUE(dialog->isWindow());

    dialog->accept();
    // A deleteLater() normally waits for control to return to the event loop, which this test
    // never does, so the pending deletion is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

// A box whose screen is not shown yet (a list that fails its first read as
// it opens) stands over the window the person looks at, not at the corner
// of a window that is not there.
TEST(MessageBox, ABoxForAScreenNotYetShownStandsOverTheActiveWindow)
{
    // The position of a real box is measured here, so the script must not answer in its place.
    platform::MessageScript::disable();
    QWidget mainWindow;
    // Well away from the top left corner, so a box placed there would have its centre outside this
    // window and fail the last check.
    mainWindow.setGeometry(500, 300, 600, 400);
    mainWindow.show();
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow));
    QWidget screen;  // made, not yet placed or shown

    QRect where;
    QTimer close;
    // showMessage() returns only after the box is answered, so this timer has to find and close it
    // from inside that call. It keeps firing every 10 ms, finds no modal widget until the box is
    // up, and stores the geometry before accepting, while the box is still on screen.
    QObject::connect(&close, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            where = box->frameGeometry();
            box->accept();
        }
    });
    close.start(10);
    platform::showMessage(QStringLiteral("Database tidak dapat dibaca."), QString(), platform::MsgIcon::Warning,
                          platform::MsgButtons::Ok, platform::MsgAnswer::Ok, &screen);
    ASSERT_TRUE(where.isValid());
    EXPECT_TRUE(mainWindow.frameGeometry().contains(where.center()))
        << where.x() << "," << where.y() << " " << where.width() << "x" << where.height();
}

// A dialog with one box of each kind, a read-only box, a print choice to
// ignore and a window of its own opened from it (a picker).
struct DialogJaga {
    // Declared first because the members below are built in order with it as their parent. It owns
    // them, so the raw pointers must not be deleted separately.
    QDialog dialog;
    QLineEdit* teks = new QLineEdit(QStringLiteral("awal"), &dialog);
    QPlainTextEdit* catatan = new QPlainTextEdit(QStringLiteral("baris"), &dialog);
    QComboBox* pilihan = new QComboBox(&dialog);
    QCheckBox* centang = new QCheckBox(QStringLiteral("Aktif"), &dialog);
    QDateEdit* tanggal = new QDateEdit(QDate(2026, 3, 5), &dialog);
    QLineEdit* bacaSaja = new QLineEdit(&dialog);
    QComboBox* cetak = new QComboBox(&dialog);
    QDialog* picker = new QDialog(&dialog);
    // Child of the picker, so it is a descendant of the dialog but stands in another window;
    // typing here must not count as a change to the dialog.
    QLineEdit* cari = new QLineEdit(picker);
    CandyButton* keluar = new CandyButton(QStringLiteral("Keluar"), &dialog);
    platform::EscapeGuard* jaga = new platform::EscapeGuard(&dialog, keluar);
    int keluarDitekan = 0;

    DialogJaga()
    {
        // The guard already exists at this point, since member initialisers run before this body.
        // Filling a combo moves it from no choice to its first item, yet the "nothing" case
        // expects no change, so the guard cannot measure from its own construction.
        pilihan->addItems({QStringLiteral("Umum"), QStringLiteral("Toko")});
        cetak->addItems({QStringLiteral("kuitansi"), QStringLiteral("faktur")});
        bacaSaja->setReadOnly(true);
        auto* tata = new QVBoxLayout(&dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{teks, catatan, pilihan, centang, tanggal, bacaSaja, cetak, keluar})
            tata->addWidget(w);
        jaga->ignore(cetak);
        // The lambda keeps this, so the object must stay where it was built. The counter proves
        // that a close came through the button, which visibility alone would not show.
        QObject::connect(keluar, &QPushButton::clicked, &dialog, [this] {
            ++keluarDitekan;
            dialog.close();
        });
        dialog.show();
    }
};

TEST(EscapeGuard, EachKindOfBoxCountsAsAChangeAndOnlyTheseDo)
{
    platform::MessageScript::enable();
    struct Kasus {
        const char* nama;
        std::function<QWidget*(DialogJaga&)> ubah;  // changes something with real keys; the widget Escape goes to
        bool berubah;
    };
    // Each function makes its change and returns the widget that gets Escape. "Line box typed
    // back" ends with its starting text and counts as unchanged, so contents are compared rather
    // than an "edited" mark kept.
    const Kasus kasus[] = {
        {"nothing", [](DialogJaga& d) { return d.teks; }, false},
        {"line box", [](DialogJaga& d) { QTest::keyClicks(d.teks, "x"); return d.teks; }, true},
        {"line box typed back",
         [](DialogJaga& d) {
             QTest::keyClicks(d.teks, "x");
             QTest::keyClick(d.teks, Qt::Key_Backspace);
             return d.teks;
         },
         false},
        {"text box", [](DialogJaga& d) { QTest::keyClicks(d.catatan, "y"); return d.catatan; }, true},
        {"combo", [](DialogJaga& d) { QTest::keyClick(d.pilihan, Qt::Key_Down); return d.pilihan; }, true},
        {"check box", [](DialogJaga& d) { QTest::keyClick(d.centang, Qt::Key_Space); return d.centang; }, true},
        {"date", [](DialogJaga& d) { QTest::keyClick(d.tanggal, Qt::Key_Up); return d.tanggal; }, true},
        {"read-only box filled",
         [](DialogJaga& d) {
             d.bacaSaja->setText("hasil");
             return d.teks;
         },
         false},
        {"ignored print choice", [](DialogJaga& d) { QTest::keyClick(d.cetak, Qt::Key_Down); return d.cetak; }, false},
        {"the picker's own box", [](DialogJaga& d) { QTest::keyClicks(d.cari, "Budi"); return d.teks; }, false},
    };
    for (const Kasus& k : kasus) {
        for (const platform::MsgAnswer jawab : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
            SCOPED_TRACE(std::string(k.nama) + (jawab == platform::MsgAnswer::Yes ? " Yes" : " No"));
            // A fresh dialog for each answer, because Yes closes it and the edits would otherwise
            // add up.
            DialogJaga d;
            ASSERT_TRUE(d.dialog.isVisible());
            QWidget* tujuan = k.ubah(d);
            EXPECT_EQ(d.jaga->hasChanges(), k.berubah);
            // Cleared before the answer is set, so shown() below counts this round's messages
            // alone.
            platform::MessageScript::clear();
            platform::MessageScript::answer(jawab);
            QTest::keyClick(tujuan, Qt::Key_Escape);
            EXPECT_EQ(platform::MessageScript::shown().size(), k.berubah ? 1 : 0);
            // With "combo" and No there is one question and the dialog stays, with no press of
            // keluar; with Yes it closes after one press. With "nothing" no question comes and it
            // closes whichever answer was prepared.
            const bool tutup = !k.berubah || jawab == platform::MsgAnswer::Yes;
            EXPECT_EQ(d.dialog.isVisible(), !tutup);
            // Closing goes through "Keluar", as a click on it would.
            EXPECT_EQ(d.keluarDitekan, tutup ? 1 : 0);
        }
    }
    platform::MessageScript::clear();
    platform::MessageScript::disable();
}

TEST(EscapeGuard, WhatIsMarkedUnchangedAfterASaveIsTheNewStart)
{
    platform::MessageScript::enable();
    DialogJaga d;
    QTest::keyClicks(d.teks, "x");
    EXPECT_TRUE(d.jaga->hasChanges());
    d.jaga->markUnchanged();
    EXPECT_FALSE(d.jaga->hasChanges());
    // This brings back the text from before the x, but the marked state contains the x, so going
    // back now counts as a change.
    QTest::keyClick(d.teks, Qt::Key_Backspace);
    EXPECT_TRUE(d.jaga->hasChanges());
    platform::MessageScript::clear();
    platform::MessageScript::disable();
}

}  // namespace
