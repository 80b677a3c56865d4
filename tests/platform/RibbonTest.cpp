/*
 * Fills a ribbon from the layout tables and checks it from outside: the order and captions it
 * reports, the signal a click raises, which buttons show, and the colours it paints. The fixture
 * sets the program folder first, because the pictures are loaded from there while the ribbon is
 * filled, and then shows the window so that visibility and clicks are real. Two tabs hold three
 * categories, the first two under tab "1" and the third under tab "2". Tests therefore choose the
 * tab before they click a button or ask whether it is visible.
 */
#include "platform/ui/Ribbon.h"

#include "platform/ProgramFolder.h"
#include "shell/TataLetakTetap.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

using platform::Ribbon;

namespace {

// One button joined from two sources: its id and category come from the id lists, its caption and
// picture number from the picture table.
struct ButtonRow {
    QString id;
    QString caption;
    QString category;
    int picture;
};

// The main window's buttons as the layout table pins them, category by
// category (MASTER "1", TRANSAKSI "2", the settings' "3"), each in its place.
std::vector<ButtonRow> buttons()
{
    const std::pair<const char*, const QStringList*> categories[] = {
        {"1", &tata_letak::kTombolMaster},
        {"2", &tata_letak::kTombolTransaksi},
        {"3", &tata_letak::kTombolPengaturan},
    };
    std::vector<ButtonRow> rows;
    for (const auto& [category, ids] : categories) {
        for (const QString& id : *ids) {
            // Caption and picture stay empty and 0 if the table has no entry for the id. build()
            // refuses an empty caption, so such a gap stops the set-up with the id in the message.
            ButtonRow row{id, {}, QString::fromLatin1(category), 0};
            for (const tata_letak::Tombol& t : tata_letak::kGambarTombol) {
                if (id == QLatin1String(t.id)) {
                    row.caption = QString::fromLatin1(t.caption);
                    row.picture = t.gambar;
                }
            }
            rows.push_back(row);
        }
    }
    return rows;
}

// The first and second MASTER buttons and the first TRANSAKSI button, which
// the tests below move between.
QString master(int i) { return tata_letak::kTombolMaster.value(i); }
// value() gives an empty string rather than failing on a short list. build() makes sure that the
// lists are long enough for the indexes used here.
QString transaction() { return tata_letak::kTombolTransaksi.value(0); }

QString assetsFolder() { return QDir(QStringLiteral(TULMIRA_FIXTURES "/../../assets")).absolutePath(); }

class RibbonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before build(), which loads each button's picture from this folder.
        platform::setProgramFolderForTesting(assetsFolder());
        build();
        ribbon.resize(900, ribbon.sizeHint().height());
        ribbon.show();
        // Widgets count as visible only once their window is shown, and the tests rely on
        // isVisible() and on mouse clicks.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ribbon));
    }
    void TearDown() override { platform::setProgramFolderForTesting(QString()); }

    void build()
    {
        // Parents come first: a category needs its tab and a button its category, or the ribbon
        // refuses them. Tab "1" and category "1" share an id without a clash.
        ASSERT_TRUE(ribbon.addTab("1", "MENU"));
        ASSERT_TRUE(ribbon.addTab("2", " > "));
        ASSERT_TRUE(ribbon.addCategory("1", "1", "MASTER"));
        ASSERT_TRUE(ribbon.addCategory("1", "2", "TRANSAKSI"));
        ASSERT_TRUE(ribbon.addCategory("2", "3", "PENGATURAN"));
        ASSERT_GE(tata_letak::kTombolMaster.size(), 2);
        ASSERT_FALSE(tata_letak::kTombolTransaksi.isEmpty());
        for (const ButtonRow& b : buttons()) {
            ASSERT_FALSE(b.caption.isEmpty()) << "no caption or picture pinned for " << b.id.toStdString();
            ASSERT_NE(ribbon.addButton(b.category, b.id, b.caption, platform::ribbonPicture(b.picture)), nullptr);
        }
        // Called once after the last button, before anything asks for positions.
        ribbon.refresh();
    }

    // Each test gets a new fixture object and so a new ribbon; changes to tabs or skins do not
    // reach other tests.
    Ribbon ribbon;
};

TEST_F(RibbonTest, EveryButtonRaisesButtonClickWithItsIdAndCaption)
{
    QSignalSpy spy(&ribbon, &Ribbon::ButtonClick);
    for (const ButtonRow& b : buttons()) {
        // Category "3" sits on tab "2" and the others on tab "1"; a button on the other tab would
        // be hidden and could not be clicked.
        ribbon.setCurrentTab(b.category == "3" ? "2" : "1");
        // Finds the button by its object name, which has to equal its id.
        auto* button = ribbon.findChild<QToolButton*>(b.id);
        ASSERT_NE(button, nullptr) << b.id.toStdString();
        ASSERT_TRUE(button->isVisible()) << b.id.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(spy.count(), 1) << b.id.toStdString();
        EXPECT_EQ(spy.at(0).at(0).toString(), b.id);
        EXPECT_EQ(spy.at(0).at(1).toString(), b.caption);
        // Emptied after each button, so that a count of 1 means one signal per click.
        spy.clear();
    }
}

TEST_F(RibbonTest, StructureKeepsTheOrderAdded)
{
    EXPECT_EQ(ribbon.tabIds(), (QStringList{"1", "2"}));
    EXPECT_EQ(ribbon.tabCaption("2"), " > ");
    EXPECT_EQ(ribbon.categoryIds("1"), (QStringList{"1", "2"}));
    EXPECT_EQ(ribbon.categoryIds("2"), (QStringList{"3"}));
    EXPECT_EQ(ribbon.categoryCaption("2"), "TRANSAKSI");
    EXPECT_EQ(ribbon.buttonIds("1"), tata_letak::kTombolMaster);
    EXPECT_EQ(ribbon.buttonIds("2"), tata_letak::kTombolTransaksi);
    EXPECT_EQ(ribbon.buttonIds("3"), tata_letak::kTombolPengaturan);
    EXPECT_EQ(ribbon.buttonCaption("pengaturan"), "PENGATURAN");

    // Buttons stand left to right in the order added.
    int lastX = -1;
    for (const QString& id : ribbon.buttonIds("2")) {
        // x() alone is relative to the button's parent, so the point is mapped to the ribbon to
        // compare all buttons on one scale.
        const int x = ribbon.button(id)->mapTo(&ribbon, QPoint(0, 0)).x();
        EXPECT_GT(x, lastX) << id.toStdString();
        lastX = x;
    }

    // Categories of the current tab only are on show.
    ribbon.setCurrentTab("1");
    EXPECT_EQ(ribbon.currentTab(), "1");
    EXPECT_TRUE(ribbon.button(master(0))->isVisible());
    EXPECT_FALSE(ribbon.button("pengaturan")->isVisible());
    ribbon.setCurrentTab("2");
    EXPECT_FALSE(ribbon.button(master(0))->isVisible());
    EXPECT_TRUE(ribbon.button("pengaturan")->isVisible());
}

TEST_F(RibbonTest, RefusesRepeatedIdsAndMissingParents)
{
    // An id has to be filled and unused among its own kind, and the parent has to exist. Refusal
    // is false for tabs and categories and a null pointer for buttons.
    EXPECT_FALSE(ribbon.addTab("1", "again"));
    EXPECT_FALSE(ribbon.addTab("", "no id"));
    EXPECT_FALSE(ribbon.addCategory("9", "4", "no such tab"));
    EXPECT_FALSE(ribbon.addCategory("1", "2", "repeated"));
    EXPECT_EQ(ribbon.addButton("9", "x", "no such category"), nullptr);
    EXPECT_EQ(ribbon.addButton("1", master(0), "repeated"), nullptr);
    // The refused calls must leave nothing behind: still two tabs, and the same buttons in
    // category "1".
    EXPECT_EQ(ribbon.tabIds().size(), 2);
    EXPECT_EQ(ribbon.buttonIds("1"), tata_letak::kTombolMaster);
    // A category and a tab may share an id: they are apart.
    EXPECT_TRUE(ribbon.addCategory("2", "1x", "OTHER"));
}

TEST_F(RibbonTest, HiddenButtonGivesUpItsPlaceAndComesBack)
{
    ribbon.setCurrentTab("1");
    QToolButton* kas = ribbon.button(master(0));
    QToolButton* kontak = ribbon.button(master(1));
    // Noted before hiding, as the second button is expected to move to exactly this place.
    const int placeOfFirst = kas->x();
    kas->hide();
    // Brings the layout up to date after the change, before positions are read.
    ribbon.refresh();
    EXPECT_FALSE(kas->isVisible());
    EXPECT_EQ(kontak->x(), placeOfFirst);

    kas->show();
    ribbon.refresh();
    EXPECT_GT(kontak->x(), kas->x());
    // A button that was hidden and shown again still has to raise the signal.
    QSignalSpy spy(&ribbon, &Ribbon::ButtonClick);
    QTest::mouseClick(kas, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), master(0));
}

TEST_F(RibbonTest, ClearRemovesEverythingAndTheRibbonCanBeRebuilt)
{
    ribbon.clear();
    EXPECT_TRUE(ribbon.tabIds().isEmpty());
    EXPECT_TRUE(ribbon.buttonIds("2").isEmpty());
    // No event loop runs between clear() and this search, so the buttons must be out of the ribbon
    // as soon as clear() returns.
    EXPECT_EQ(ribbon.findChild<QToolButton*>(master(0)), nullptr);
    EXPECT_EQ(ribbon.currentTab(), "");

    build();
    // Exactly one: no button from before clear() may remain beside the new one with the same id.
    EXPECT_EQ(ribbon.findChildren<QToolButton*>(master(0)).size(), 1);
    QSignalSpy spy(&ribbon, &Ribbon::ButtonClick);
    ribbon.setCurrentTab("1");
    QTest::mouseClick(ribbon.button(transaction()), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), transaction());
}

TEST_F(RibbonTest, PicturesComeFromTheRibbonFolderBesideTheProgram)
{
    for (const ButtonRow& b : buttons()) {
        const QIcon icon = platform::ribbonPicture(b.picture);
        ASSERT_FALSE(icon.isNull()) << "picture " << b.picture;
        // value(0) gives an invalid size if the icon has none, so the comparison fails instead of
        // reading past the list.
        EXPECT_EQ(icon.availableSizes().value(0), QSize(48, 48)) << "picture " << b.picture;
        EXPECT_FALSE(ribbon.button(b.id)->icon().isNull()) << b.id.toStdString();
    }
    // A number without a picture gives a null icon, not an error.
    EXPECT_TRUE(platform::ribbonPicture(99).isNull());
}

TEST_F(RibbonTest, SkinsAndBackground)
{
    ribbon.setTheme(0);
    // Kept to compare twice: skin 1 has to differ from it, and a return to skin 0 has to bring it
    // back.
    const QColor skin0 = ribbon.backColor();
    ribbon.setTheme(1);
    EXPECT_NE(ribbon.backColor(), skin0) << "each skin has its own background colour";

    // Overrides the skin's colour until the next setTheme(), and both the background picture and
    // the painted panel have to follow it.
    ribbon.setBackColor(QColor(200, 10, 10));
    EXPECT_EQ(ribbon.backColor(), QColor(200, 10, 10));
    QImage skin = ribbon.loadBackground().toImage();
    ASSERT_FALSE(skin.isNull());
    EXPECT_EQ(skin.pixelColor(0, skin.height() - 1), QColor(200, 10, 10));
    // The panel is painted in that colour too: at the very bottom left,
    // below the category captions.
    const QImage shot = ribbon.grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, shot.height() - 2).red(), 200);

    ribbon.setTheme(0);
    EXPECT_EQ(ribbon.backColor(), skin0) << "a new skin brings back its own colour";

    // A plain green picture, so that the pixel at (3, 3), well inside its 8 by 8, shows whether it
    // replaced the skin's background.
    QPixmap picture(8, 8);
    picture.fill(Qt::green);
    ribbon.setBackgroundPicture(picture);
    EXPECT_EQ(ribbon.loadBackground().toImage().pixelColor(3, 3), QColor(Qt::green));
}

}  // namespace
