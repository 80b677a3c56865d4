/*
 * Draws a push button in its own face colour and lets a plain Enter press it. currentFace picks
 * one colour from the button's state, and paintEvent and captionColor both work from it, so the
 * fill, edge and caption stay in step. The colour setters store a value and ask for a repaint;
 * hover and pressed faces left invalid are derived from the released face at each call. Enter is
 * handled apart from the painting, by one event filter shared between the buttons given to
 * pressOnEnter.
 */
#include "platform/ui/CandyButton.h"

#include "platform/ui/Colors.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace platform {

namespace {

const QColor kDefaultFace(0xE1, 0xE5, 0xEA);
const QColor kDisabledGrey(0xD4, 0xD6, 0xD9);
const QColor kFocusRing(0x2F, 0x6F, 0xD0);

// The weights add up to 1000, so the result stays within 0 to 255: pure red gives 76 and is dark,
// the default face gives 228 and is light.
bool isLight(const QColor& c)
{
    // Perceived brightness; the caption switches to white on dark faces.
    return (c.red() * 299 + c.green() * 587 + c.blue() * 114) / 1000 >= 135;
}

// Blends each channel linearly, from a at t = 0 to b at t = 1: a channel of 100 mixed with white
// at 0.35 becomes about 154.
QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() * (1 - t) + b.redF() * t), float(a.greenF() * (1 - t) + b.greenF() * t),
                            float(a.blueF() * (1 - t) + b.blueF() * t));
}

class EnterPadaTombol : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objek, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* tekan = static_cast<QKeyEvent*>(event);
        const bool enter = tekan->key() == Qt::Key_Return || tekan->key() == Qt::Key_Enter;
        // Enter on the keypad carries KeypadModifier, so that one is masked out; Ctrl+Enter and
        // the like pass through untouched.
        if (!enter || (tekan->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The cast relies on pressOnEnter, which takes a QPushButton, being what installs the
        // filter.
        auto* tombol = static_cast<QPushButton*>(objek);
        if (!tekan->isAutoRepeat() && tombol->isEnabled())
            tombol->click();
        // A held key or a disabled button gives no click, but the key is still consumed and does
        // not travel on to the dialog.
        return true;
    }
};

}  // namespace

void pressOnEnter(QPushButton* tombol)
{
    // One filter serves every button; it lives as long as the application.
    static QPointer<EnterPadaTombol> penyaring;
    // The QPointer becomes null when the application deletes the filter, so a later call makes a
    // new one.
    if (!penyaring)
        penyaring = new EnterPadaTombol(QCoreApplication::instance());
    tombol->installEventFilter(penyaring);
}

CandyButton::CandyButton(QWidget* parent) : CandyButton(QString(), parent) {}

CandyButton::CandyButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), up_(kDefaultFace)
{
    // Makes Qt repaint when the mouse enters or leaves; currentFace reads underMouse() only while
    // painting.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    pressOnEnter(this);
}

void CandyButton::setColorButtonUp(const QColor& color)
{
    // up_ thus stays valid, which the derived hover, pressed and disabled faces depend on.
    up_ = color.isValid() ? color : kDefaultFace;
    update();
}

// Text without digits parses as black, a valid colour, so it does not bring back the default face.
void CandyButton::setColorButtonUp(const QString& number) { setColorButtonUp(colorFromNumber(number)); }

void CandyButton::setColorButtonHover(const QColor& color)
{
    hover_ = color;
    update();
}

QColor CandyButton::colorButtonHover() const { return hover_.isValid() ? hover_ : mix(up_, Qt::white, 0.35); }

void CandyButton::setColorButtonDown(const QColor& color)
{
    down_ = color;
    update();
}

QColor CandyButton::colorButtonDown() const { return down_.isValid() ? down_ : up_.darker(118); }

QColor CandyButton::currentFace() const
{
    // The order matters: disabled wins over pressed or checked, and those win over hover.
    if (!isEnabled())
        return mix(up_, kDisabledGrey, 0.6);
    if (isDown() || isChecked())
        return colorButtonDown();
    if (underMouse())
        return colorButtonHover();
    return up_;
}

QColor CandyButton::captionColor() const
{
    const QColor face = currentFace();
    if (!isEnabled())
        return isLight(face) ? QColor(0x8C, 0x8F, 0x94) : QColor(0xC8, 0xCA, 0xCE);
    return isLight(face) ? QColor(0x1C, 0x1F, 0x24) : QColor(Qt::white);
}

QSize CandyButton::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    // The mnemonic mark is not drawn, so it is not measured. A caption 100 wide gives 124, or 146
    // with a 16 pixel icon; one 30 wide gives 54 and is raised to the default 64.
    int w = fm.horizontalAdvance(QString(text()).remove(QLatin1Char('&'))) + 24;
    if (!icon().isNull())
        w += iconSize().width() + 6;
    const int h = qMax(fm.height() + 12, 26);
    return QSize(qMax(w, narrowest_), h);
}

void CandyButton::setNarrowestWidth(int piksel)
{
    narrowest_ = piksel;
    updateGeometry();
}

QSize CandyButton::minimumSizeHint() const
{
    // A layout may not squeeze the caption into broken lines.
    return QSize(sizeHint().width(), qMax(fontMetrics().height() + 6, 20));
}

void CandyButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // The half pixel inset centres the 1 pixel outline on whole pixels and keeps it inside the
    // widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = qMin<qreal>(4.0, box.height() / 3);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);

    const QColor face = currentFace();
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    // A light top half over the plain face colour.
    fill.setColorAt(0, mix(face, Qt::white, isDown() ? 0.0 : 0.2));
    fill.setColorAt(0.55, face);
    fill.setColorAt(1, face);
    p.fillPath(shape, fill);

    const QColor edge = isEnabled() ? face.darker(150) : face.darker(125);
    p.setPen(QPen(edge, 1));
    p.drawPath(shape);

    if (hasFocus()) {
        QPainterPath ring;
        ring.addRoundedRect(box.adjusted(2, 2, -2, -2), radius - 1, radius - 1);
        p.setPen(QPen(kFocusRing, 1.5));
        p.drawPath(ring);
    }

    QRect content = rect().adjusted(6, 2, -6, -2);
    // Caption and icon both take their place from this rectangle, so they sink together while
    // pressed.
    if (isDown())
        content.translate(0, 1);
    const QString caption = text();
    if (!icon().isNull()) {
        const QSize is = iconSize();
        const int textWidth = caption.isEmpty() ? 0 : fontMetrics().horizontalAdvance(QString(caption).remove(QLatin1Char('&'))) + 6;
        // Icon and caption are centred as one group: with 108 of content from x = 6, a 16 pixel
        // icon and 56 for text, the icon starts at 24. When they do not fit, the group starts at
        // the left edge.
        const int left = content.left() + qMax(0, (content.width() - is.width() - textWidth) / 2);
        const QRect iconRect(left, content.center().y() - is.height() / 2 + 1, is.width(), is.height());
        icon().paint(&p, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        content.setLeft(iconRect.right() + 6);
        p.setPen(captionColor());
        p.drawText(content, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextShowMnemonic, caption);
        return;
    }
    p.setPen(captionColor());
    p.drawText(content, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap, caption);
}

CandyButton* namedButton(const QString& nama, const QString& teks, QWidget* induk)
{
    auto* b = new CandyButton(teks, induk);
    b->setObjectName(nama);
    return b;
}

}  // namespace platform
