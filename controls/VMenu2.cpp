/*
 * Implements a menu whose grid comes from VMenuLayout. The layout is recomputed on every call from
 * the current size and item count, so nothing cached needs resetting. Painting draws the outer
 * border, then each entry, then the hover mark. menuN_ is the selected entry, moved by presses.
 * lastHover_ and hoverShown_ track the pointer's entry between move, leave and paint.
 */
#include "controls/VMenu2.h"

#include <QMouseEvent>
#include <QPainter>

TVMenu2::TVMenu2(QWidget* parent)
    : QWidget(parent)
{
    setGeometry(10, 10, 100, 100);
    // Tracking delivers move events without a button held, which the hover mark needs.
    setMouseTracking(true);
}

void TVMenu2::setItems(const QStringList& items)
{
    items_ = items;
    // The old hover index may not exist in the new list.
    lastHover_ = -1;
    hoverShown_ = false;
    update();
    Q_EMIT OnChange();
}

void TVMenu2::setMenuN(int n)
{
    menuN_ = n;
    update();
}

VMenuLayout TVMenu2::layout() const
{
    return VMenuLayout::compute(geo_, width(), height(), int(items_.size()));
}

int TVMenu2::entryAt(const QPoint& pos) const
{
    return layout().hitTest(pos.x(), pos.y());
}

void TVMenu2::drawEntry(QPainter& p, const VMenuLayout& l, int i, bool sunken, int width, const QColor& text)
{
    const QRect box = l.entryBox(i, boxStH_);
    DrawVBorder(p, box.x(), box.y(), box.width(), box.height(), sunken ? TVboxType::Push : TVboxType::Pop,
                width, colorBtop_, colorBbtm_, colorVbox_, true);
    if (i >= items_.size())
        return;
    const QRect cell = l.cell(i);
    const QFontMetrics fm(font());
    // Vertically centred on the height of the letter H.
    const int top = cell.y() + (cell.height() - fm.height()) / 2;
    p.setPen(text);
    p.drawText(cell.x() + boxTextX_, top + fm.ascent(), items_[i]);
}

void TVMenu2::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    // transparent_ is passed as noFill, so a transparent menu gets neither fill nor black outline.
    DrawVBorder(p, 0, 0, width(), height(), type_, geo_.boxHenWid, colorBtop_, colorBbtm_, colorVbox_,
                transparent_);
    const VMenuLayout l = layout();
    for (int i = 0; i < items_.size(); ++i) {
        const bool selected = i == menuN_;
        // The selected entry is sunken (Push) in colorStex_. The others are raised in fontColor_.
        drawEntry(p, l, i, selected, 1, selected ? colorStex_ : fontColor_);
    }
    // The hover mark: the entry under the pointer raised with the thin border, in the marker colour.
    if (menuMkType_ && hoverShown_ && lastHover_ >= 0 && lastHover_ < items_.size()) {
        // A hovered selected entry stays sunken. Any other hovered entry gets a raised border of
        // width 0, one line per edge.
        if (lastHover_ == menuN_)
            drawEntry(p, l, lastHover_, true, 1, colorMrkT_);
        else
            drawEntry(p, l, lastHover_, false, 0, colorMrkT_);
    }
}

void TVMenu2::mousePressEvent(QMouseEvent* e)
{
    // The button is recorded before filtering, so the release can check that the left button was
    // the one pressed.
    pressedButton_ = e->button();
    const QPoint pos = e->position().toPoint();
    if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton)
        return;
    const int i = entryAt(pos);
    if (i < 0)
        return;
    menuN_ = i;
    update();
    Q_EMIT OnMouseDown(e->button(), pos);
}

void TVMenu2::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    const int i = entryAt(pos);
    if (menuMkType_) {
        // shown means the pointer is still on the remembered entry. Leaving hides the mark; coming
        // back shows it again without a second OnKomokCheck.
        const bool shown = i >= 0 && i == lastHover_;
        if (i >= 0 && i != lastHover_) {
            lastHover_ = i;
            hoverShown_ = true;
            menuMk_ = i;
            update();
            Q_EMIT OnKomokCheck(i);
        } else if (shown != hoverShown_) {
            hoverShown_ = shown;
            update();
        }
    }
    Q_EMIT OnMouseMove(pos);
}

void TVMenu2::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    Q_EMIT OnMouseUp(e->button(), pos);
    // A click needs a left press and a left release inside the widget, not necessarily on the same
    // entry.
    const bool click = pressedButton_ == Qt::LeftButton && e->button() == Qt::LeftButton && rect().contains(pos);
    pressedButton_ = Qt::NoButton;
    if (click)
        Q_EMIT OnClick();
}

void TVMenu2::enterEvent(QEnterEvent*)
{
    Q_EMIT OnMouseEnter();
}

void TVMenu2::leaveEvent(QEvent*)
{
    // lastHover_ is kept, so re-entering onto the same entry shows the mark again.
    if (hoverShown_) {
        hoverShown_ = false;
        update();
    }
    Q_EMIT OnMouseExit();
}
