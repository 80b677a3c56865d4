/*
 * Builds a ribbon from a tab bar over a stack of pages and keeps three flat vectors beside the
 * widgets, linked by id texts, from which lookups are answered. Additions go from the outside in,
 * tab, category, button, because each looks up its parent first. A tab has the same position in
 * the bar, the stack and tabs_; switching and naming the current tab rest on that. The colours
 * come from theme_ and back_: applySkin() writes the skin into style sheets for the child widgets,
 * while paintEvent() paints the strip and panel behind them.
 */
#include "platform/ui/Ribbon.h"

#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform {

namespace {

// skinFor() fills the fields by position, so their order here must match its lists.
struct Skin {
    QColor stripTop, stripBottom;    // the tab strip
    QColor tabText, tabTextCurrent;  // captions of the other tabs and of the current one
    QColor panelTop, panelBottom;    // the button panel (its bottom is the background colour)
    QColor text;                     // button captions
    QColor groupText;                // category captions
    QColor line;                     // separators and the panel's edges
};

// setTheme() stores its number unchecked, so this has to answer for every int: 7 or -1 gets the
// colours of 0.
Skin skinFor(int theme)
{
    switch (theme) {
    case 1:  // blue
        return {QColor(0xC9, 0xDB, 0xF2), QColor(0xB0, 0xC9, 0xEA), QColor(0x15, 0x42, 0x8B), QColor(0x15, 0x42, 0x8B),
                QColor(0xF1, 0xF6, 0xFC), QColor(0xD5, 0xE3, 0xF4), QColor(0x1E, 0x3A, 0x66), QColor(0x3E, 0x6A, 0xAA),
                QColor(0xA4, 0xBD, 0xDE)};
    case 2:  // silver
        return {QColor(0xE6, 0xE8, 0xEC), QColor(0xD0, 0xD4, 0xDA), QColor(0x33, 0x36, 0x3B), QColor(0x22, 0x24, 0x28),
                QColor(0xF7, 0xF8, 0xF9), QColor(0xE3, 0xE6, 0xEA), QColor(0x22, 0x24, 0x28), QColor(0x55, 0x5B, 0x64),
                QColor(0xBC, 0xC1, 0xC8)};
    default:  // 0, black: dark strip over a light silver panel
        // The two tab caption colours differ widely here: the other tabs stand on the dark strip,
        // the current one is filled with the light panelTop.
        return {QColor(0x3A, 0x3D, 0x42), QColor(0x23, 0x25, 0x28), QColor(0xE6, 0xE8, 0xEB), QColor(0x1E, 0x20, 0x23),
                QColor(0xF5, 0xF6, 0xF8), QColor(0xDC, 0xDF, 0xE4), QColor(0x1E, 0x20, 0x23), QColor(0x4A, 0x4F, 0x57),
                QColor(0xB3, 0xB8, 0xC0)};
    }
}

// Shared by the buttons and by the probe in addCategory(), so the height kept for an empty
// category follows the real buttons.
const QSize kPictureSize(32, 32);

QString rgb(const QColor& c) { return c.name(QColor::HexRgb); }

}  // namespace

QIcon ribbonPicture(int number)
{
    // Padded with zeros to two places: 7 gives ribbon/07.png, 123 gives ribbon/123.png.
    const QString path = besideProgram(QStringLiteral("ribbon/%1.png").arg(number, 2, 10, QLatin1Char('0')));
    if (!QFile::exists(path))
        return QIcon();
    QPixmap pixmap(path);
    // A file that is there but can't be read as a picture also gives an empty icon, so isNull()
    // covers both cases for the caller.
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

Ribbon::Ribbon(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Ribbon"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    tabBar_ = new QTabBar(this);
    // The sheet in applySkin() selects the tabs by this name; change both together.
    tabBar_->setObjectName(QStringLiteral("RibbonTabs"));
    // paintEvent() draws the line under the tabs itself, with a gap at the current one.
    tabBar_->setDrawBase(false);
    tabBar_->setExpanding(false);
    tabBar_->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(tabBar_, 0, Qt::AlignLeft);

    pages_ = new QStackedWidget(this);
    pages_->setObjectName(QStringLiteral("RibbonPanel"));
    outer->addWidget(pages_);

    // The index goes to the stack as it is. When the last tab is removed it is -1, which the stack
    // ignores. The repaint moves the gap in the panel's top edge to the new tab.
    connect(tabBar_, &QTabBar::currentChanged, this, [this](int index) {
        pages_->setCurrentIndex(index);
        update();
    });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Comes last: applySkin() needs tabBar_, and back_ holds no colour until a skin is chosen.
    setTheme(0);
}

bool Ribbon::addTab(const QString& id, const QString& caption)
{
    if (id.isEmpty() || findTab(id))
        return false;
    Tab tab{id, caption, new QWidget(pages_), nullptr};
    tab.page->setObjectName(QStringLiteral("RibbonTab_") + id);
    tab.layout = new QHBoxLayout(tab.page);
    tab.layout->setContentsMargins(4, 3, 4, 3);
    tab.layout->setSpacing(0);
    // This stretch stays the last item and keeps the groups to the left; addCategory() counts on
    // it.
    tab.layout->addStretch(1);
    // Page and entry are in place before the bar gets its tab: the first tab becomes current at
    // once, and the index it sends already names a page.
    pages_->addWidget(tab.page);
    tabs_.push_back(tab);
    const int index = tabBar_->addTab(caption);
    tabBar_->setTabData(index, id);
    return true;
}

bool Ribbon::addCategory(const QString& tabId, const QString& id, const QString& caption)
{
    const Tab* tab = findTab(tabId);
    // A category id must be unique in the whole ribbon, not just in its tab, because addButton()
    // names the category alone.
    if (id.isEmpty() || !tab || findCategory(id))
        return false;

    auto* group = new QWidget(tab->page);
    group->setObjectName(QStringLiteral("RibbonCategory_") + id);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(6, 2, 6, 1);
    column->setSpacing(1);

    auto* row = new QWidget(group);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    buttons->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // An empty category keeps the height of a row of buttons.
    QToolButton probe;
    probe.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    probe.setIconSize(kPictureSize);
    probe.setText(QStringLiteral("X"));
    // The probe has no parent to inherit a font from, so it is handed the ribbon's.
    probe.setFont(font());
    row->setMinimumHeight(probe.sizeHint().height() + 4);
    // The stretch gives spare height to the buttons, which keeps the caption at the bottom.
    column->addWidget(row, 1);

    auto* label = new QLabel(caption, group);
    label->setObjectName(QStringLiteral("RibbonCategoryCaption"));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    column->addWidget(label);

    auto* separator = new QFrame(tab->page);
    separator->setObjectName(QStringLiteral("RibbonSeparator"));
    separator->setFixedWidth(1);

    // Before the closing stretch, each group followed by its separator.
    const int at = tab->layout->count() - 1;
    // With one group already there the layout holds group, separator and stretch: count 3, so `at`
    // is 2. The new pair lands at 2 and 3 and the stretch moves to 4.
    tab->layout->insertWidget(at, group);
    tab->layout->insertWidget(at + 1, separator);

    categories_.push_back({id, tabId, caption, group, buttons});
    return true;
}

// The button belongs to its category's group and is deleted by clear(), so a pointer kept by the
// caller is good only until then.
QToolButton* Ribbon::addButton(const QString& categoryId, const QString& id, const QString& caption,
                               const QIcon& picture)
{
    const Category* category = findCategory(categoryId);
    if (id.isEmpty() || !category || findButton(id))
        return nullptr;

    auto* button = new QToolButton(category->group);
    button->setObjectName(id);
    // A "&" in a caption is shown, not taken as a keyboard mnemonic.
    button->setText(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
    // A tooltip shows "&" as it stands, so it gets the caption without the doubling.
    button->setToolTip(caption);
    button->setIcon(picture);
    button->setIconSize(kPictureSize);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // Driven by the mouse like a menu: a click leaves the keyboard focus
    // where it was, in the screen being worked on.
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumWidth(58);
    category->buttons->addWidget(button);

    // The parameters refer to the caller's texts, which may be gone when the click comes, so the
    // connection carries copies. The caption sent is the one given, with its "&" single.
    const QString buttonId = id;
    const QString buttonCaption = caption;
    connect(button, &QToolButton::clicked, this, [this, buttonId, buttonCaption] {
        Q_EMIT ButtonClick(buttonId, buttonCaption);
    });
    buttons_.push_back({id, categoryId, caption, button});
    return button;
}

// The skin, the background colour and the background picture stay as they are.
void Ribbon::clear()
{
    // The bar is emptied while the pages still stand, so an index sent when the current tab goes
    // still names a live page.
    while (tabBar_->count() > 0)
        tabBar_->removeTab(tabBar_->count() - 1);
    for (const Tab& tab : tabs_) {
        // removeWidget() only takes the page out of the stack; the page still has to be deleted.
        pages_->removeWidget(tab.page);
        delete tab.page;
    }
    // The pages took their groups, separators and buttons with them, so the pointers in these
    // vectors are dead and must go too.
    tabs_.clear();
    categories_.clear();
    buttons_.clear();
}

void Ribbon::refresh()
{
    // Inner layouts first, so each group knows its size before the tab lays
    // the groups side by side.
    for (const Category& category : categories_) {
        category.buttons->activate();
        category.group->layout()->activate();
    }
    for (const Tab& tab : tabs_)
        tab.layout->activate();
    // The ribbon's height is fixed to its size hint, so a new height shows only after the
    // surrounding layout has asked for the hint again.
    updateGeometry();
    update();
}

void Ribbon::setTheme(int theme)
{
    theme_ = theme;
    back_ = skinFor(theme).panelBottom;
    applySkin();
}

void Ribbon::setBackColor(const QColor& color)
{
    // An invalid colour, such as QColor(), brings back the skin's own.
    back_ = color.isValid() ? color : skinFor(theme_).panelBottom;
    applySkin();
}

void Ribbon::setBackgroundPicture(const QPixmap& picture)
{
    // A null picture brings the gradient back. No style sheet depends on the picture, so a repaint
    // is enough.
    picture_ = picture;
    update();
}

QPixmap Ribbon::loadBackground() const
{
    if (!picture_.isNull())
        return picture_;
    // The gradient runs only downwards, so a strip 16 wide can be tiled across. The lower bound of
    // 8 keeps the pixmap paintable when the pages ask for no height.
    const int height = qMax(pages_->sizeHint().height(), 8);
    QPixmap skin(16, height);
    QPainter p(&skin);
    const Skin s = skinFor(theme_);
    QLinearGradient gradient(0, 0, 0, height);
    // back_ equal to panelBottom stands for the skin's own background, which starts at panelTop.
    // For another colour the top is made from it, 8% brighter: a grey of 200 gives 216 and white
    // stays white. paintEvent() has the same rule, so keep the two alike.
    gradient.setColorAt(0, back_ == s.panelBottom ? s.panelTop : back_.lighter(108));
    gradient.setColorAt(1, back_);
    p.fillRect(skin.rect(), gradient);
    return skin;
}

void Ribbon::applySkin()
{
    // The current tab is filled with panelTop, where the panel's gradient starts under the skin's
    // own background, so tab and panel run together.
    const Skin s = skinFor(theme_);
    // The tab bar gets its own sheet: a sheet changed on the ribbon alone
    // leaves the tabs in the colours of the first skin.
    tabBar_->setStyleSheet(
        QStringLiteral(
            "QTabBar#RibbonTabs { background: transparent; }"
            "QTabBar#RibbonTabs::tab { color: %1; background: transparent; padding: 4px 16px 4px 16px;"
            "  margin: 4px 1px 0px 1px; border: 1px solid transparent; border-bottom: none;"
            "  border-top-left-radius: 4px; border-top-right-radius: 4px; }"
            "QTabBar#RibbonTabs::tab:selected { color: %2; background: %3; border-color: %4; font-weight: bold; }"
            "QTabBar#RibbonTabs::tab:hover:!selected { background: rgba(255, 255, 255, 45); }")
            .arg(rgb(s.tabText), rgb(s.tabTextCurrent), rgb(s.panelTop), rgb(s.line)));
    // Hover and pressed colours are the same in every skin. Captions and separators are matched by
    // the object names from addCategory(), and widgets added later take the sheet over from the
    // ribbon.
    setStyleSheet(
        QStringLiteral(
            "QToolButton { color: %1; background: transparent; border: 1px solid transparent; border-radius: 3px;"
            "  padding: 2px 3px 1px 3px; }"
            "QToolButton:hover { border-color: #E0B04A; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
            "  stop:0 #FFF7DC, stop:1 #FFDF85); }"
            "QToolButton:pressed { border-color: #C48F1E; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
            "  stop:0 #FFD36E, stop:1 #F6B842); }"
            "QLabel#RibbonCategoryCaption { color: %2; }"
            "QFrame#RibbonSeparator { background: %3; margin: 4px 0px 4px 0px; }")
            .arg(rgb(s.text), rgb(s.groupText), rgb(s.line)));
    update();
}

// In the ribbon's coordinates, and so also the height of the tab strip.
int Ribbon::panelTop() const { return pages_->geometry().top(); }

void Ribbon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const Skin s = skinFor(theme_);
    const int top = panelTop();

    QLinearGradient strip(0, 0, 0, top);
    strip.setColorAt(0, s.stripTop);
    strip.setColorAt(1, s.stripBottom);
    p.fillRect(QRect(0, 0, width(), top), strip);

    const QRect panel(0, top, width(), height() - top);
    if (!picture_.isNull()) {
        // The colour shows through where the picture is transparent.
        p.fillRect(panel, back_);
        p.drawTiledPixmap(panel, picture_);
    } else {
        QLinearGradient fill(0, panel.top(), 0, panel.bottom());
        fill.setColorAt(0, back_ == s.panelBottom ? s.panelTop : back_.lighter(108));
        fill.setColorAt(1, back_);
        p.fillRect(panel, fill);
    }
    p.setPen(s.line);
    // The panel's top edge stops under the current tab, which opens into it.
    const QRect current = tabBar_->currentIndex() >= 0
                              ? tabBar_->tabRect(tabBar_->currentIndex()).translated(tabBar_->pos())
                              : QRect();
    // With a current tab from x 80 to 149 in a ribbon 400 wide, the edge runs from 0 to 80 and
    // from 149 to 399. Without tabs the rectangle is invalid and the edge runs unbroken.
    if (current.isValid()) {
        p.drawLine(panel.left(), panel.top(), current.left(), panel.top());
        p.drawLine(current.right(), panel.top(), panel.right(), panel.top());
    } else {
        p.drawLine(panel.left(), panel.top(), panel.right(), panel.top());
    }
    p.drawLine(panel.left(), panel.bottom(), panel.right(), panel.bottom());
}

QSize Ribbon::sizeHint() const
{
    QSize size = QWidget::sizeHint();
    return QSize(qMax(size.width(), 200), size.height());
}

QStringList Ribbon::tabIds() const
{
    QStringList ids;
    for (const Tab& tab : tabs_)
        ids << tab.id;
    return ids;
}

QString Ribbon::tabCaption(const QString& tabId) const
{
    const Tab* tab = findTab(tabId);
    return tab ? tab->caption : QString();
}

// categories_ holds the categories of all tabs in one list: a in T1, b in T2, c in T1 gives a, c
// for T1. An unknown tab gives an empty list.
QStringList Ribbon::categoryIds(const QString& tabId) const
{
    QStringList ids;
    for (const Category& category : categories_)
        if (category.tabId == tabId)
            ids << category.id;
    return ids;
}

QString Ribbon::categoryCaption(const QString& categoryId) const
{
    const Category* category = findCategory(categoryId);
    return category ? category->caption : QString();
}

QStringList Ribbon::buttonIds(const QString& categoryId) const
{
    QStringList ids;
    for (const Button& button : buttons_)
        if (button.categoryId == categoryId)
            ids << button.id;
    return ids;
}

QString Ribbon::buttonCaption(const QString& buttonId) const
{
    const Button* button = findButton(buttonId);
    return button ? button->caption : QString();
}

QToolButton* Ribbon::button(const QString& buttonId) const
{
    const Button* button = findButton(buttonId);
    return button ? button->widget : nullptr;
}

// The page follows through the bar's currentChanged. An unknown id leaves the current tab as it
// was.
void Ribbon::setCurrentTab(const QString& tabId)
{
    for (int i = 0; i < tabs_.size(); ++i)
        if (tabs_[i].id == tabId)
            tabBar_->setCurrentIndex(i);
}

QString Ribbon::currentTab() const
{
    const int index = tabBar_->currentIndex();
    // Without tabs the bar's index is -1, and the answer is an empty text.
    return index >= 0 && index < tabs_.size() ? tabs_[index].id : QString();
}

// The pointer leads into tabs_, so it is good only until a tab is added or clear() runs; the other
// two finders have the same limit with their vectors.
const Ribbon::Tab* Ribbon::findTab(const QString& id) const
{
    for (const Tab& tab : tabs_)
        if (tab.id == id)
            return &tab;
    return nullptr;
}

const Ribbon::Category* Ribbon::findCategory(const QString& id) const
{
    for (const Category& category : categories_)
        if (category.id == id)
            return &category;
    return nullptr;
}

const Ribbon::Button* Ribbon::findButton(const QString& id) const
{
    for (const Button& button : buttons_)
        if (button.id == id)
            return &button;
    return nullptr;
}

}  // namespace platform
