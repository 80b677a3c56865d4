#include "platform/ui/Ribbon.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using platform::Ribbon;

namespace {

struct ButtonRow {
    const char* id;
    const char* caption;
    const char* category;
    int picture;
};

// The main window's buttons, in the order it adds them.
const ButtonRow kButtons[] = {
    {"rubahpassword", "Password", "3", 1},      {"AkunKas", "AkunKas", "1", 40},
    {"AkunKontak", "AkunKontak", "1", 30},      {"MutasiKas", "MutasiKas", "2", 49},
    {"PenerimaanKas", "PenerimaanKas", "2", 31}, {"PengeluaranKas", "PengeluaranKas", "2", 32},
    {"Hutang", "Hutang", "2", 50},              {"Piutang", "Piutang", "2", 48},
    {"CashFlow", "CashFlow", "2", 45},          {"pengaturan", "PENGATURAN", "3", 20},
};

QString assetsFolder() { return QDir(QStringLiteral(TULMIRA_FIXTURES "/../../assets")).absolutePath(); }

class RibbonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setProgramFolderForTesting(assetsFolder());
        build();
        ribbon.resize(900, ribbon.sizeHint().height());
        ribbon.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ribbon));
    }
    void TearDown() override { platform::setProgramFolderForTesting(QString()); }

    void build()
    {
        ASSERT_TRUE(ribbon.addTab("1", "MENU"));
        ASSERT_TRUE(ribbon.addTab("2", " > "));
        ASSERT_TRUE(ribbon.addCategory("1", "1", "MASTER"));
        ASSERT_TRUE(ribbon.addCategory("1", "2", "TRANSAKSI"));
        ASSERT_TRUE(ribbon.addCategory("2", "3", "PENGATURAN"));
        for (const ButtonRow& b : kButtons)
            ASSERT_NE(ribbon.addButton(b.category, b.id, b.caption, platform::ribbonPicture(b.picture)), nullptr);
        ribbon.refresh();
    }

    Ribbon ribbon;
};

TEST_F(RibbonTest, EveryButtonRaisesButtonClickWithItsIdAndCaption)
{
    QSignalSpy spy(&ribbon, &Ribbon::ButtonClick);
    for (const ButtonRow& b : kButtons) {
        ribbon.setCurrentTab(QString(b.category) == "3" ? "2" : "1");
        auto* button = ribbon.findChild<QToolButton*>(b.id);
        ASSERT_NE(button, nullptr) << b.id;
        ASSERT_TRUE(button->isVisible()) << b.id;
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(spy.count(), 1) << b.id;
        EXPECT_EQ(spy.at(0).at(0).toString(), b.id);
        EXPECT_EQ(spy.at(0).at(1).toString(), b.caption);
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
    EXPECT_EQ(ribbon.buttonIds("2"),
              (QStringList{"MutasiKas", "PenerimaanKas", "PengeluaranKas", "Hutang", "Piutang", "CashFlow"}));
    EXPECT_EQ(ribbon.buttonIds("3"), (QStringList{"rubahpassword", "pengaturan"}));
    EXPECT_EQ(ribbon.buttonCaption("pengaturan"), "PENGATURAN");

    // Buttons stand left to right in the order added.
    int lastX = -1;
    for (const QString& id : ribbon.buttonIds("2")) {
        const int x = ribbon.button(id)->mapTo(&ribbon, QPoint(0, 0)).x();
        EXPECT_GT(x, lastX) << id.toStdString();
        lastX = x;
    }

    // Categories of the current tab only are on show.
    ribbon.setCurrentTab("1");
    EXPECT_EQ(ribbon.currentTab(), "1");
    EXPECT_TRUE(ribbon.button("AkunKas")->isVisible());
    EXPECT_FALSE(ribbon.button("pengaturan")->isVisible());
    ribbon.setCurrentTab("2");
    EXPECT_FALSE(ribbon.button("AkunKas")->isVisible());
    EXPECT_TRUE(ribbon.button("pengaturan")->isVisible());
}

TEST_F(RibbonTest, RefusesRepeatedIdsAndMissingParents)
{
    EXPECT_FALSE(ribbon.addTab("1", "again"));
    EXPECT_FALSE(ribbon.addTab("", "no id"));
    EXPECT_FALSE(ribbon.addCategory("9", "4", "no such tab"));
    EXPECT_FALSE(ribbon.addCategory("1", "2", "repeated"));
    EXPECT_EQ(ribbon.addButton("9", "x", "no such category"), nullptr);
    EXPECT_EQ(ribbon.addButton("1", "AkunKas", "repeated"), nullptr);
    EXPECT_EQ(ribbon.tabIds().size(), 2);
    EXPECT_EQ(ribbon.buttonIds("1"), (QStringList{"AkunKas", "AkunKontak"}));
    // A category and a tab may share an id: they are apart.
    EXPECT_TRUE(ribbon.addCategory("2", "1x", "OTHER"));
}

TEST_F(RibbonTest, HiddenButtonGivesUpItsPlaceAndComesBack)
{
    ribbon.setCurrentTab("1");
    QToolButton* kas = ribbon.button("AkunKas");
    QToolButton* kontak = ribbon.button("AkunKontak");
    const int placeOfFirst = kas->x();
    kas->hide();
    ribbon.refresh();
    EXPECT_FALSE(kas->isVisible());
    EXPECT_EQ(kontak->x(), placeOfFirst);

    kas->show();
    ribbon.refresh();
    EXPECT_GT(kontak->x(), kas->x());
    QSignalSpy spy(&ribbon, &Ribbon::ButtonClick);
    QTest::mouseClick(kas, Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "AkunKas");
}

TEST_F(RibbonTest, ClearRemovesEverythingAndTheRibbonCanBeRebuilt)
{
    ribbon.clear();
    EXPECT_TRUE(ribbon.tabIds().isEmpty());
    EXPECT_TRUE(ribbon.buttonIds("2").isEmpty());
    EXPECT_EQ(ribbon.findChild<QToolButton*>("AkunKas"), nullptr);
    EXPECT_EQ(ribbon.currentTab(), "");

    build();
    EXPECT_EQ(ribbon.findChildren<QToolButton*>("AkunKas").size(), 1);
    QSignalSpy spy(&ribbon, &Ribbon::ButtonClick);
    ribbon.setCurrentTab("1");
    QTest::mouseClick(ribbon.button("Hutang"), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "Hutang");
}

TEST_F(RibbonTest, PicturesComeFromTheRibbonFolderBesideTheProgram)
{
    for (const ButtonRow& b : kButtons) {
        const QIcon icon = platform::ribbonPicture(b.picture);
        ASSERT_FALSE(icon.isNull()) << "picture " << b.picture;
        EXPECT_EQ(icon.availableSizes().value(0), QSize(48, 48)) << "picture " << b.picture;
        EXPECT_FALSE(ribbon.button(b.id)->icon().isNull()) << b.id;
    }
    EXPECT_TRUE(platform::ribbonPicture(99).isNull());
}

TEST_F(RibbonTest, SkinsAndBackground)
{
    ribbon.setTheme(0);
    const QColor skin0 = ribbon.backColor();
    ribbon.setTheme(1);
    EXPECT_NE(ribbon.backColor(), skin0) << "each skin has its own background colour";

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

    QPixmap picture(8, 8);
    picture.fill(Qt::green);
    ribbon.setBackgroundPicture(picture);
    EXPECT_EQ(ribbon.loadBackground().toImage().pixelColor(3, 3), QColor(Qt::green));
}

}  // namespace
