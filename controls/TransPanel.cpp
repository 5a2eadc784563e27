/*
 * Paints a shape and centres its caption lines inside it. bodyRect gives the widget rectangle
 * minus the strip on the tail's side. lineRect centres the text block vertically in that body.
 * minimumSizeHint and paintEvent both build on these two, so the text stays inside the body
 * whatever the shape. The shape is a rectangle, a rounded rectangle, an ellipse, or a rounded
 * rectangle united with a triangular tail. It is filled with the brush unless the panel is
 * transparent.
 */
#include "controls/TransPanel.h"

#include <QPainter>
#include <QPainterPath>

namespace {
// Room taken by a balloon's tail.
constexpr int TailSize = 12;
}

TTransPanel::TTransPanel(QWidget* parent)
    : QWidget(parent)
{
}

void TTransPanel::setLines(const QStringList& lines)
{
    lines_ = lines;
    // The block height, and so minimumSizeHint, depends on the number of lines, so the layout must
    // be asked again.
    updateGeometry();
    update();
}

int TTransPanel::lineHeight() const
{
    return QFontMetrics(font()).height();
}

int TTransPanel::blockHeight() const
{
    return int(lines_.size()) * lineHeight();
}

QRect TTransPanel::bodyRect() const
{
    // Only the edge that faces the tail loses TailSize. Rectangle, RoundRect and Circle keep the
    // full rectangle.
    QRect r = rect();
    switch (shape_) {
    case TransShape::BalloonUp: r.setTop(r.top() + TailSize); break;
    case TransShape::BalloonDown: r.setBottom(r.bottom() - TailSize); break;
    case TransShape::BalloonLeft: r.setLeft(r.left() + TailSize); break;
    case TransShape::BalloonRight: r.setRight(r.right() - TailSize); break;
    default: break;
    }
    return r;
}

QRect TTransPanel::lineRect(int i) const
{
    const QRect body = bodyRect();
    // For example, a body 100 high with 3 lines of 15 gives a 45-pixel block starting 27 below the
    // body's top. A block taller than the body gets a negative offset and spills out evenly at
    // both ends.
    const int top = body.top() + (body.height() - blockHeight()) / 2;
    return QRect(body.left(), top + i * lineHeight(), body.width(), lineHeight());
}

QSize TTransPanel::minimumSizeHint() const
{
    // With a 1-pixel pen, pad is 6: the hint is 24 wide and the block plus 12 high, plus 12 more
    // for an up or down balloon.
    const int pad = 2 * pen_.width() + 4;
    int extra = 0;
    if (shape_ == TransShape::BalloonUp || shape_ == TransShape::BalloonDown)
        extra = TailSize;
    return {4 * pad, blockHeight() + 2 * pad + extra};
}

void TTransPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // With NoPen the body is not shrunk. A zero-width pen still draws one pixel, so it counts as
    // 1.
    const int pw = pen_.style() == Qt::NoPen ? 0 : qMax(1, pen_.width());
    // Inside the widget, the pen included.
    const QRectF body = QRectF(bodyRect()).adjusted(pw / 2.0, pw / 2.0, -pw / 2.0, -pw / 2.0);
    QPainterPath path;
    switch (shape_) {
    case TransShape::Rectangle:
        path.addRect(body);
        break;
    case TransShape::RoundRect:
        path.addRoundedRect(body, round_, round_);
        break;
    case TransShape::Circle:
        path.addEllipse(body);
        break;
    default: {
        path.addRoundedRect(body, round_, round_);
        QPolygonF tail;
        const QPointF c = body.center();
        const qreal t = TailSize;
        switch (shape_) {
        case TransShape::BalloonUp:
            // The tail's base sits one pixel inside the body so the union overlaps. Its point
            // reaches TailSize beyond the edge, into the strip bodyRect left free.
            tail << QPointF(c.x() - t, body.top() + 1) << QPointF(c.x(), body.top() - t) << QPointF(c.x() + t, body.top() + 1);
            break;
        case TransShape::BalloonDown:
            tail << QPointF(c.x() - t, body.bottom() - 1) << QPointF(c.x(), body.bottom() + t) << QPointF(c.x() + t, body.bottom() - 1);
            break;
        case TransShape::BalloonLeft:
            tail << QPointF(body.left() + 1, c.y() - t) << QPointF(body.left() - t, c.y()) << QPointF(body.left() + 1, c.y() + t);
            break;
        // This branch is BalloonRight.
        default:
            tail << QPointF(body.right() - 1, c.y() - t) << QPointF(body.right() + t, c.y()) << QPointF(body.right() - 1, c.y() + t);
            break;
        }
        QPainterPath tailPath;
        tailPath.addPolygon(tail);
        tailPath.closeSubpath();
        // Uniting makes one outline, so the pen draws no line across the tail's base.
        path = path.united(tailPath);
        break;
    }
    }
    p.setPen(pen_);
    p.setBrush(transparent_ ? QBrush(Qt::NoBrush) : brush_);
    p.drawPath(path);

    // The caption is drawn without antialiasing.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(font());
    p.setPen(fontColor_);
    for (int i = 0; i < lines_.size(); ++i)
        p.drawText(lineRect(i), Qt::AlignHCenter | Qt::AlignVCenter, lines_[i]);
}
