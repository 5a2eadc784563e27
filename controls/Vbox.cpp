/*
 * Paints a TVbox and turns its mouse input into signals. paintEvent fills the widget unless it is
 * transparent, draws the bevel with DrawVBorder and then the caption. The press and release
 * handlers share pressed_, so OnClick follows only a left press that is released inside the box.
 */
#include "controls/Vbox.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

TVbox::TVbox(QWidget* parent)
    : QWidget(parent)
{
    resize(65, 65);
}

void TVbox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width(), h = height();
    if (!transparent_) {
        if (brush_ == Qt::VerPattern) {
            // Every second pixel of each row, the rows starting alternately at the first and the
            // second pixel.
            QImage tile(2, 2, QImage::Format_ARGB32);
            tile.fill(Qt::transparent);
            tile.setPixelColor(0, 0, bColor_);
            tile.setPixelColor(1, 1, bColor_);
            p.fillRect(rect(), QBrush(tile));
        } else {
            p.fillRect(rect(), QBrush(bColor_, brush_));
        }
    }
    DrawVBorder(p, 0, 0, w, h, type_, henWid_, colorBtop_, colorBbtm_, bColor_, true);
    if (caption_.isEmpty())
        return;
    const QFontMetrics fm(font());
    // The shadow is the caption one size larger in black, 2 pixels up and to the left, drawn
    // before the caption itself. A font set by pixels reports no point size, so its pixel size
    // grows instead.
    if (kage_) {
        QFont big = font();
        if (big.pointSizeF() > 0)
            big.setPointSizeF(big.pointSizeF() + 1);
        else
            big.setPixelSize(big.pixelSize() + 1);
        p.setFont(big);
        p.setPen(Qt::black);
        p.drawText(capX_ - 2, capY_ - 2 + QFontMetrics(big).ascent(), caption_);
        p.setFont(font());
    }
    p.setPen(fontColor_);
    p.drawText(capX_, capY_ + fm.ascent(), caption_);
}

void TVbox::mousePressEvent(QMouseEvent* e)
{
    pressed_ = e->button() == Qt::LeftButton;
    Q_EMIT OnMouseDown(e->button(), e->position().toPoint());
}

void TVbox::mouseReleaseEvent(QMouseEvent* e)
{
    Q_EMIT OnMouseUp(e->button(), e->position().toPoint());
    // A release without a left press inside this widget emits no click; pressed_ is cleared
    // afterwards so the next release needs a new press.
    if (pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Q_EMIT OnClick();
    pressed_ = false;
}

void TVbox::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        Q_EMIT OnDblClick();
}
