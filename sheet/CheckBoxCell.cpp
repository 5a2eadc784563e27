/*
 * Paints and drives a check box that fills its whole widget. The checked state changes only
 * through setChecked, which repaints and emits toggled only on a real change. toggle also emits
 * clicked on every call. A left press marks the box pressed and takes focus, and the release
 * toggles it only when the pointer is still inside. Space toggles it, and arrow keys are ignored
 * so they reach the parent.
 */
#include "sheet/CheckBoxCell.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

TCheckBoxCell::TCheckBoxCell(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // With the input method off, Space arrives as a plain key press instead of being composed.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    resize(16, 16);
}

void TCheckBoxCell::setChecked(bool b)
{
    // Setting the current value does nothing: setText("1") twice emits toggled only once.
    if (checked_ == b)
        return;
    checked_ = b;
    update();
    Q_EMIT toggled(b);
}

void TCheckBoxCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), color_);
    // The box is at most 16 pixels square and centred. A 20 × 12 widget gives side 12 and a box at
    // (4, 0).
    const int side = std::min({16, width(), height()});
    const QRect box((width() - side) / 2, (height() - side) / 2, side, side);
    const QRect inner = box.adjusted(2, 2, -2, -2);
    p.fillRect(inner, pressed_ ? QColor(220, 220, 220) : QColor(Qt::white));
    p.setPen(QPen(QColor(96, 96, 96), 1));
    p.drawRect(inner.adjusted(0, 0, -1, -1));
    if (checked_) {
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath mark;
        // The tick runs from the left, a little below mid-height, down to 40% of the width at the
        // bottom, then up to the top right of the inset area.
        const QRectF r = QRectF(inner).adjusted(2.5, 2.5, -2.5, -2.5);
        mark.moveTo(r.left(), r.top() + r.height() * 0.55);
        mark.lineTo(r.left() + r.width() * 0.4, r.bottom());
        mark.lineTo(r.right(), r.top());
        p.setPen(QPen(checkColor_, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(mark);
    }
    if (hasFocus()) {
        p.setPen(QPen(QColor(0, 0, 128), 1, Qt::DotLine));
        p.setRenderHint(QPainter::Antialiasing, false);
        p.drawRect(box.adjusted(0, 0, -1, -1));
    }
}

void TCheckBoxCell::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Space:
        toggle();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        e->ignore();   // the grid moves
        return;
    default:
        QWidget::keyPressEvent(e);
    }
}

void TCheckBoxCell::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        pressed_ = true;
        setFocus(Qt::MouseFocusReason);
        update();
    }
}

void TCheckBoxCell::mouseReleaseEvent(QMouseEvent* e)
{
    // A release outside the widget cancels the press without toggling.
    if (e->button() == Qt::LeftButton && pressed_) {
        pressed_ = false;
        if (rect().contains(e->position().toPoint()))
            toggle();
        update();
    }
}
