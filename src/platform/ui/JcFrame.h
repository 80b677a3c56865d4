#pragma once
// A rounded group frame with an optional caption bar. BackColor paints the
// widget's own rectangle (around the rounded corners; invalid = transparent),
// FillColor the inside of the frame, and ColorFrom/ColorTo the caption bar's
// gradient from top to bottom. Children go into the frame through an ordinary
// layout: the contents margins keep them inside the border and below the bar.

#include <QColor>
#include <QString>
#include <QWidget>

namespace platform {

class JcFrame : public QWidget {
    Q_OBJECT
public:
    explicit JcFrame(QWidget* parent = nullptr);
    explicit JcFrame(const QString& caption, QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }

    void setBackColor(const QColor& color);
    void setBackColor(const QString& number);
    QColor backColor() const { return back_; }

    void setFillColor(const QColor& color);
    void setFillColor(const QString& number);
    QColor fillColor() const { return fill_; }

    void setColorFrom(const QColor& color);
    void setColorFrom(const QString& number);
    QColor colorFrom() const { return from_; }

    void setColorTo(const QColor& color);
    void setColorTo(const QString& number);
    QColor colorTo() const { return to_; }

    // Height of the caption bar in pixels; 0 without a caption.
    int captionHeight() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateMargins();

    QString caption_;
    QColor back_;
    QColor fill_;
    QColor from_;
    QColor to_;
};

}  // namespace platform
