/*
 * Paints a ManyBtnModel grid and feeds it mouse input; cells are numbered from 1, and 0 means no
 * cell. Setters pass values to the model and repaint the whole control, or only the cells they
 * touch. Each geometry query hands the model the current width and height, so the cells follow
 * resizing. A press makes the hit cell current; outside radio mode it also sets a pressed look,
 * which is cleared when the mouse leaves the cell or the button is released. Every signal is
 * emitted after the model has changed.
 */
#include "controls/ManyBtn.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

TManyBtn::TManyBtn(QWidget* parent) : QWidget(parent)
{
    resize(100, 100);
    // Move events arrive only while a mouse button is held, so mouseMoveEvent runs only during
    // drags.
    setMouseTracking(false);
}

void TManyBtn::setCells(int value)
{
    // Repaints only when the model's setter returns true.
    if (model_.setCells(value))
        update();
}

void TManyBtn::setCols(int value)
{
    if (model_.setCols(value))
        update();
}

void TManyBtn::setIsAutoCaption(TAutoCaption kind)
{
    model_.setIsAutoCaption(kind);
    update();
}

void TManyBtn::setAllowRadio(bool on)
{
    model_.setAllowRadio(on);
    updateCell(model_.current());
}

void TManyBtn::setCaption(const QString& text)
{
    // Caption applies to the current cell, so only that cell is repainted.
    model_.setCaption(text);
    updateCell(model_.current());
}

void TManyBtn::setAlignment(Qt::Alignment alignment)
{
    // Only a horizontal part of exactly AlignHCenter centres; AlignLeft, AlignRight and
    // AlignJustify all give the 40-pixel indent, and vertical bits are ignored.
    model_.centred = (alignment & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter;
    update();
}

void TManyBtn::setTrnsparent(bool on)
{
    trnsparent_ = on;
    update();
}

void TManyBtn::setCellCaption(int i, const QString& text)
{
    model_.setCaptionOf(i, text);
    updateCell(i);
}

void TManyBtn::SelectCell(int i)
{
    // Read before select() changes the current cell, so the old cell can still be repainted.
    const int previous = model_.current();
    if (!model_.select(i))
        return;
    if (model_.allowRadio()) {
        updateCell(previous);
        updateCell(i);
    }
}

int TManyBtn::CellAt(const QPoint& pos) const
{
    return model_.hitTest(pos.x(), pos.y(), width(), height());
}

QRect TManyBtn::CellRect(int i) const
{
    return model_.cellRect(i, width(), height());
}

void TManyBtn::updateCell(int i)
{
    // Ignores 0 and out-of-range numbers, so callers may pass a previous cell even when no cell
    // was current.
    if (i >= 1 && i <= model_.cells())
        update(CellRect(i));
}

void TManyBtn::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QColor face = palette().color(QPalette::Button);
    // When transparent, neither the control nor its cells are filled, and whatever lies behind
    // shows through.
    if (!trnsparent_)
        p.fillRect(rect(), face);
    const QFontMetrics fm(font());
    const int fontHeight = QFontInfo(font()).pixelSize();
    for (int i = 1; i <= model_.cells(); ++i) {
        const QRect r = CellRect(i);
        if (!trnsparent_)
            p.fillRect(r, face);
        const QString caption = model_.caption(i);
        // A cell with an empty caption is left blank: no bevel and no text.
        if (caption.isEmpty())
            continue;
        const bool pressed = model_.drawnPressed(i);
        // Swapping the colours turns the raised bevel into a sunk one while the cell looks
        // pressed.
        const QColor light = pressed ? Qt::black : Qt::white;
        const QColor dark = pressed ? Qt::white : Qt::black;
        // x1 and y1 are the last pixel column and row inside the cell: a cell at x 10 with width
        // 20 gives x1 = 29.
        const int x0 = r.left(), y0 = r.top(), x1 = r.left() + r.width() - 1, y1 = r.top() + r.height() - 1;
        p.setPen(light);
        const QPoint topLeft[] = {{x1, y0}, {x0, y0}, {x0, y1}};
        p.drawPolyline(topLeft, 3);
        p.setPen(dark);
        const QPoint bottomRight[] = {{x1, y0}, {x1, y1}, {x0, y1}};
        // The top-right corner is drawn by both polylines; the dark one comes second, so it
        // colours that pixel.
        p.drawPolyline(bottomRight, 3);

        const int textWidth = fm.horizontalAdvance(caption);
        if (!ManyBtnModel::captionFits(r.width(), r.height(), fontHeight, textWidth))
            continue;  // too wide or too tall: not drawn, the cell still reacts
        const QPoint at = model_.captionPos(i, width(), height(), fontHeight, textWidth);
        p.setPen(palette().color(QPalette::ButtonText));
        // The box is exactly the measured text width by the font's pixel height; TextDontClip
        // keeps glyphs that reach past it.
        p.drawText(QRect(at.x(), at.y(), textWidth, fontHeight), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                   caption);
    }
}

void TManyBtn::mousePressEvent(QMouseEvent* event)
{
    const int hit = CellAt(event->position().toPoint());
    if (hit == 0)
        return;  // a press that misses fires nothing
    const int previous = model_.current();
    // The cell becomes current before OnMouseDown, so handlers that read Caption() see the pressed
    // cell.
    model_.select(hit);
    if (!model_.allowRadio())
        model_.setPressedLook(true);
    // Both cells are repainted; when the press hits the current cell, the same cell is simply
    // repainted twice.
    updateCell(previous);
    updateCell(hit);
    Q_EMIT OnMouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TManyBtn::mouseMoveEvent(QMouseEvent* event)
{
    // Leaving the cell drops the pressed look for the rest of this press; moving back onto the
    // cell does not restore it.
    if (!model_.allowRadio() && model_.pressedLook() && CellAt(event->position().toPoint()) != model_.current()) {
        model_.setPressedLook(false);
        updateCell(model_.current());
    }
    Q_EMIT OnMouseMove(event->modifiers(), event->position().toPoint());
}

void TManyBtn::mouseReleaseEvent(QMouseEvent* event)
{
    // Release clears the pressed look but leaves the cell current.
    if (!model_.allowRadio() && model_.pressedLook()) {
        model_.setPressedLook(false);
        updateCell(model_.current());
    }
    Q_EMIT OnMouseUp(event->button(), event->modifiers(), event->position().toPoint());
}
