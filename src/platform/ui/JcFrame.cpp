/*
 * Paints a rounded box with an optional caption bar and keeps child widgets clear of both. The
 * caption and the font decide the bar's height, and margins, size hint and painting all take it
 * from the same calculation, so they agree. A change of caption or font must therefore recompute
 * the margins, while a change of colour only asks for a repaint. Colours may be invalid, and
 * painting then falls back to another one.
 */
#include "platform/ui/JcFrame.h"

#include "platform/ui/Colors.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {

const qreal kRadius = 7.0;
const int kPadding = 8;

// Weighted brightness from 0 to 255, since the weights add up to 1000. The default bar's middle
// colour (213, 223, 238) gives 221, so its caption is drawn dark.
bool isLight(const QColor& c)
{
    return (c.red() * 299 + c.green() * 587 + c.blue() * 114) / 1000 >= 135;
}

}  // namespace

JcFrame::JcFrame(QWidget* parent) : JcFrame(QString(), parent) {}

JcFrame::JcFrame(const QString& caption, QWidget* parent)
    : QWidget(parent),
      caption_(caption),
      fill_(0xF4, 0xF6, 0xF9),
      from_(0xE4, 0xEB, 0xF5),
      to_(0xC6, 0xD4, 0xE8)
{
    updateMargins();
}

void JcFrame::setCaption(const QString& caption)
{
    caption_ = caption;
    updateMargins();
    update();
}

void JcFrame::setBackColor(const QColor& color)
{
    back_ = color;
    update();
}
void JcFrame::setBackColor(const QString& number) { setBackColor(colorFromNumber(number)); }

void JcFrame::setFillColor(const QColor& color)
{
    fill_ = color;
    update();
}
void JcFrame::setFillColor(const QString& number) { setFillColor(colorFromNumber(number)); }

void JcFrame::setColorFrom(const QColor& color)
{
    from_ = color;
    update();
}
void JcFrame::setColorFrom(const QString& number) { setColorFrom(colorFromNumber(number)); }

void JcFrame::setColorTo(const QColor& color)
{
    to_ = color;
    update();
}
void JcFrame::setColorTo(const QString& number) { setColorTo(colorFromNumber(number)); }

int JcFrame::captionHeight() const
{
    if (caption_.isEmpty())
        return 0;
    QFont bold = font();
    bold.setBold(true);
    return QFontMetrics(bold).height() + 8;
}

QSize JcFrame::minimumSizeHint() const
{
    // Without a layout this is an invalid size (-1, -1), which qMax below replaces.
    const QSize inner = QWidget::minimumSizeHint();
    QFont bold = font();
    bold.setBold(true);
    // The extra 4 pixels cover the 1.5 by which painting insets the box on each side.
    const int captionWidth = caption_.isEmpty() ? 0 : QFontMetrics(bold).horizontalAdvance(caption_) + 2 * kPadding + 4;
    return QSize(qMax(inner.width(), captionWidth), qMax(inner.height(), captionHeight() + 2 * kPadding));
}

void JcFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        updateMargins();
    QWidget::changeEvent(event);
}

void JcFrame::updateMargins()
{
    // With a bold font 16 pixels high the bar is 24 and the top margin 30; without a caption it is
    // 6.
    setContentsMargins(kPadding, captionHeight() + kPadding - 2, kPadding, kPadding);
}

void JcFrame::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (back_.isValid())
        p.fillRect(rect(), back_);

    // The half pixel puts the one-pixel border on whole pixels, so antialiasing does not blur it.
    const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath shape;
    shape.addRoundedRect(box, kRadius, kRadius);

    const QColor fill = fill_.isValid() ? fill_ : (back_.isValid() ? back_ : palette().window().color());
    p.fillPath(shape, fill);

    const int barHeight = captionHeight();
    if (barHeight > 0) {
        // The bar is the top of the rounded shape, cut off straight at its bottom.
        QPainterPath bar;
        bar.addRect(QRectF(box.left(), box.top(), box.width(), barHeight));
        bar = shape.intersected(bar);
        QLinearGradient gradient(box.topLeft(), QPointF(box.left(), box.top() + barHeight));
        gradient.setColorAt(0, from_.isValid() ? from_ : fill);
        gradient.setColorAt(1, to_.isValid() ? to_ : fill);
        p.fillPath(bar, gradient);

        // The text colour is chosen against the gradient's middle, because the caption is centred
        // vertically in the bar.
        const QColor barMid = (from_.isValid() && to_.isValid())
                                  ? QColor((from_.red() + to_.red()) / 2, (from_.green() + to_.green()) / 2,
                                           (from_.blue() + to_.blue()) / 2)
                                  : fill;
        p.setPen(QPen(fill.darker(135), 1));
        p.drawLine(QPointF(box.left() + 1, box.top() + barHeight), QPointF(box.right() - 1, box.top() + barHeight));

        QFont bold = font();
        bold.setBold(true);
        p.setFont(bold);
        p.setPen(isLight(barMid) ? QColor(0x1F, 0x2A, 0x3A) : QColor(Qt::white));
        p.drawText(QRectF(box.left() + kPadding, box.top(), box.width() - 2 * kPadding, barHeight),
                   Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, caption_);
    }

    // The border comes last, or the fill and the bar would cover its inner half.
    p.setPen(QPen(fill.darker(145), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

}  // namespace platform
