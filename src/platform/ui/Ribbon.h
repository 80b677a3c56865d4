#pragma once
// The main window's ribbon: a strip of tabs; under the current tab its
// categories side by side, each a captioned group of picture buttons (large
// picture above the caption) divided by separators. Ids are texts and come
// back unchanged in ButtonClick. Every button's objectName is its id.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QTabBar;
class QStackedWidget;
class QToolButton;
class QHBoxLayout;
class QLabel;

namespace platform {

// The ribbon picture with the given number (ribbon/NN.png beside the program,
// NN two digits at least); an empty icon when the file is missing.
QIcon ribbonPicture(int number);

class Ribbon : public QWidget {
    Q_OBJECT
public:
    explicit Ribbon(QWidget* parent = nullptr);

    // Each answers false (and adds nothing) for an empty or repeated id, or a
    // parent that does not exist. Items appear in the order added.
    bool addTab(const QString& id, const QString& caption);
    bool addCategory(const QString& tabId, const QString& id, const QString& caption);
    QToolButton* addButton(const QString& categoryId, const QString& id, const QString& caption,
                           const QIcon& picture = QIcon());
    // Removes every tab, category and button.
    void clear();
    // Lays the ribbon out again after a batch of additions.
    void refresh();

    // Skins: 0 black (dark tab strip over a light silver panel), 1 blue,
    // 2 silver; any other number shows skin 0. Choosing a skin resets the
    // background colour to the skin's.
    void setTheme(int theme);
    int theme() const { return theme_; }
    void setBackColor(const QColor& color);
    QColor backColor() const { return back_; }
    // A picture painted over the button panel instead of the skin's gradient.
    void setBackgroundPicture(const QPixmap& picture);
    // The panel's background picture: the one set, else the skin's gradient.
    QPixmap loadBackground() const;

    QStringList tabIds() const;
    QString tabCaption(const QString& tabId) const;
    QStringList categoryIds(const QString& tabId) const;
    QString categoryCaption(const QString& categoryId) const;
    QStringList buttonIds(const QString& categoryId) const;
    QString buttonCaption(const QString& buttonId) const;
    QToolButton* button(const QString& buttonId) const;

    void setCurrentTab(const QString& tabId);
    QString currentTab() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void ButtonClick(const QString& id, const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Tab {
        QString id;
        QString caption;
        QWidget* page = nullptr;
        QHBoxLayout* layout = nullptr;
    };
    struct Category {
        QString id;
        QString tabId;
        QString caption;
        QWidget* group = nullptr;
        QHBoxLayout* buttons = nullptr;
    };
    struct Button {
        QString id;
        QString categoryId;
        QString caption;
        QToolButton* widget = nullptr;
    };

    const Tab* findTab(const QString& id) const;
    const Category* findCategory(const QString& id) const;
    const Button* findButton(const QString& id) const;
    void applySkin();
    int panelTop() const;

    QTabBar* tabBar_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QVector<Tab> tabs_;
    QVector<Category> categories_;
    QVector<Button> buttons_;
    int theme_ = 0;
    QColor back_;
    QPixmap picture_;
};

}  // namespace platform
