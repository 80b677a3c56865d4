#pragma once
// A command button drawn with its own face colour: a flat, slightly rounded
// face that follows the window colour the screens give it, a lighter face under
// the mouse, a darker one while pressed, a greyed face when disabled and a ring
// when it has the keyboard focus. Caption, enabled, visible and click are the
// push button's own.

#include <QColor>
#include <QPushButton>

namespace platform {

class CandyButton : public QPushButton {
    Q_OBJECT
public:
    explicit CandyButton(QWidget* parent = nullptr);
    explicit CandyButton(const QString& caption, QWidget* parent = nullptr);

    // The released face colour.
    void setColorButtonUp(const QColor& color);
    // The same from a decimal colour number ("13156281").
    void setColorButtonUp(const QString& number);
    QColor colorButtonUp() const { return up_; }

    // Faces under the mouse and while pressed; an invalid colour (the default)
    // derives them from the released face.
    void setColorButtonHover(const QColor& color);
    QColor colorButtonHover() const;
    void setColorButtonDown(const QColor& color);
    QColor colorButtonDown() const;

    // The face the button shows right now (released, hover, pressed or disabled).
    QColor currentFace() const;
    // The colour of the caption on the current face.
    QColor captionColor() const;

    // The narrowest the button may become; a longer caption widens it, so the
    // caption never breaks.
    void setNarrowestWidth(int pixels);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int narrowest_ = 64;
    QColor up_;
    QColor hover_;
    QColor down_;
};

// A button with its caption and its object name, the name tests and the
// screens' own code find it by.
CandyButton* namedButton(const QString& name, const QString& caption, QWidget* parent);

// Enter or Return on a focused button presses it, as Space does. The dialogs
// turn their default button off so that Enter in a box saves nothing; without
// this, Enter on the button itself would do nothing either. Every CandyButton
// has it; a plain push button gets it here.
void pressOnEnter(QPushButton* button);

}  // namespace platform
