/*
 * Draws a panel-style push button itself and tracks hover and focus so that its face colour and
 * bevels follow the mouse and the keyboard. The enter, leave and focus handlers only change state
 * and ask for a repaint. paintEvent reads hover_, isDown() and hasFocus() to choose the bevels,
 * and faceColor() to choose the fill. setModalResult adds, once, a clicked handler that closes the
 * host QDialog, and Enter or Return click the button when pressed.
 */
#include "controls/CuteButton.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPainter>

TCuteButton::TCuteButton(QWidget* parent)
    : QAbstractButton(parent)
{
    init();
}

TCuteButton::TCuteButton(const QString& caption, QWidget* parent)
    : QAbstractButton(parent)
{
    init();
    setText(caption);
}

void TCuteButton::init()
{
    // Matches sizeHint(), so a button that is never laid out still starts at 75×25.
    resize(75, 25);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

void TCuteButton::setModalResult(int r)
{
    modalResult_ = r;
    if (closerConnected_)
        return;
    // Connected on first use, so that handlers connected before it run before the host closes.
    closerConnected_ = true;
    // The lambda reads modalResult_ at click time, so later calls change the result without
    // reconnecting. A result of 0 leaves the window open, and a window that is not a QDialog is
    // never closed.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (modalResult_ == 0)
            return;
        if (auto* dialog = qobject_cast<QDialog*>(window()))
            dialog->done(modalResult_);
    });
}

void TCuteButton::setHotColor(const QColor& c, bool onFocusToo)
{
    hotColor_ = c;
    hotOnFocus_ = onFocusToo;
    update();
}

bool TCuteButton::isHot() const
{
    // Focus makes the button hot only when hotOnFocus_ was set through setHotColor.
    return hover_ || (hotOnFocus_ && hasFocus());
}

QColor TCuteButton::faceColor() const
{
    // Chosen in this order: the hot colour (only while valid and hot), then the button's own
    // colour, then the parent's Window colour, or the button's own palette when it has no parent.
    if (hotColor_.isValid() && isHot())
        return hotColor_;
    if (color_.isValid())
        return color_;
    const QWidget* p = parentWidget();
    return (p ? p->palette() : palette()).color(QPalette::Window);
}

namespace {
// Top and left edges take one colour and bottom and right the other; raised puts white at the top
// left, and sunk swaps the two.
void bevel(QPainter& p, const QRect& r, bool raised)
{
    const QColor light = raised ? QColor(Qt::white) : QColor(Qt::darkGray);
    const QColor dark = raised ? QColor(Qt::darkGray) : QColor(Qt::white);
    p.setPen(light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(dark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}
}

void TCuteButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect outer = rect().adjusted(0, 0, -1, -1);
    p.fillRect(rect(), faceColor());
    const bool down = isDown();
    // Outer ring: sunk while held down, raised under the mouse or with focus, otherwise not drawn,
    // so the face fill shows there.
    if (down)
        bevel(p, outer, false);
    else if (hover_ || hasFocus())
        bevel(p, outer, true);
    // The inner ring sits one pixel further in and sinks while the button is down.
    if (!flat_)
        bevel(p, outer.adjusted(1, 1, -1, -1), !down);
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Disabled, QPalette::ButtonText));
    p.setFont(font());
    // While the button is held, the caption moves one pixel right and down, with the bevels, to
    // look pressed.
    const QRect textRect = down ? rect().translated(1, 1) : rect();
    p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic, text());
    if (hasFocus()) {
        QPen dots(palette().color(QPalette::ButtonText));
        dots.setStyle(Qt::DotLine);
        p.setPen(dots);
        p.drawRect(rect().adjusted(4, 4, -5, -5));
    }
}

void TCuteButton::keyPressEvent(QKeyEvent* e)
{
    // Enter clicks at once on the press; auto-repeats are skipped, so holding the key down gives
    // one click.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !e->isAutoRepeat()) {
        e->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);  // Space
}

void TCuteButton::keyReleaseEvent(QKeyEvent* e)
{
    // The release matching a handled Enter press is swallowed too, because that press never
    // reached the base class.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QAbstractButton::keyReleaseEvent(e);
}

void TCuteButton::enterEvent(QEnterEvent* e)
{
    // hover_ drives both the outer bevel and the hot colour, so the button is repainted before the
    // signal goes out.
    hover_ = true;
    update();
    Q_EMIT mouseEntered();
    QAbstractButton::enterEvent(e);
}

void TCuteButton::leaveEvent(QEvent* e)
{
    hover_ = false;
    update();
    Q_EMIT mouseLeft();
    QAbstractButton::leaveEvent(e);
}

void TCuteButton::focusInEvent(QFocusEvent* e)
{
    // Focus decides the outer bevel, the dotted rectangle and, with hotOnFocus_, the face colour,
    // so every focus change repaints.
    update();
    QAbstractButton::focusInEvent(e);
}

void TCuteButton::focusOutEvent(QFocusEvent* e)
{
    update();
    QAbstractButton::focusOutEvent(e);
}
