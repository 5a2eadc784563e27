/*
 * Holds the border and the menu's grid as plain values, plus the routine that paints the border.
 * BorderLines and GroupBars compute the border's lines and bars. DrawVBorder paints them in the
 * colours chosen by type. VMenuLayout::compute derives the entry area and grid from the control
 * size. cell, entryBox and hitTest then map between entry indices and pixels, with entries running
 * down each column.
 */
#include "controls/VBorder.h"

#include <QPainter>

QList<BorderLine> BorderLines(int x0, int y0, int w, int h, int n)
{
    QList<BorderLine> lines;
    // i runs 0..n, giving n + 1 rings, each one pixel further in. For x0 = y0 = 0, w = 10, n = 1
    // the top lines are (1,1)→(10,1) and (1,2)→(9,2).
    for (int i = 0; i <= n; ++i) {
        lines << BorderLine{{x0 + 1, y0 + i + 1}, {x0 + w - i, y0 + i + 1}, true};
        lines << BorderLine{{x0 + i + 1, y0 + 1}, {x0 + i + 1, y0 + h - i}, true};
        // The bottom and right lines carry false, so they take the bottom-right colour.
        lines << BorderLine{{x0 + i + 1, y0 + h - i - 1}, {x0 + w, y0 + h - i - 1}, false};
        lines << BorderLine{{x0 + w - i - 1, y0 + i + 1}, {x0 + w - i - 1, y0 + h}, false};
    }
    return lines;
}

QList<QRect> GroupBars(int x0, int y0, int w, int h, int n)
{
    // Rectangle corners as the drawing routines take them: the right and bottom edges excluded.
    return {QRect(QPoint(x0, y0), QPoint(x0 + n - 1, y0 + h - 1)),
            QRect(QPoint(x0, y0 + h - n), QPoint(x0 + w - 1, y0 + h - 1))};
}

namespace {
// A line up to, not including, its end point.
void drawOpenLine(QPainter& p, const BorderLine& l)
{
    // dx and dy are the direction's sign (-1, 0 or 1), so the line stops one pixel short of `to`.
    // A zero-length line draws nothing.
    const int dx = (l.to.x() > l.from.x()) - (l.to.x() < l.from.x());
    const int dy = (l.to.y() > l.from.y()) - (l.to.y() < l.from.y());
    if (dx == 0 && dy == 0)
        return;
    p.drawLine(l.from, l.to - QPoint(dx, dy));
}
}

void DrawVBorder(QPainter& p, int x0, int y0, int w, int h, TVboxType type, int n, const QColor& top,
                 const QColor& bottom, const QColor& fill, bool noFill)
{
    // Save and restore return pen, brush and antialiasing to the caller's state.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    if (!noFill && w > 0 && h > 0) {
        p.setPen(Qt::black);
        p.setBrush(fill);
        // With a pen, drawRect covers one pixel beyond its size, so w - 1 by h - 1 fills exactly w
        // × h.
        p.drawRect(x0, y0, w - 1, h - 1);
    }
    if (type == TVboxType::Grp) {
        p.setPen(bottom);
        p.setBrush(bottom);
        for (const QRect& r : GroupBars(x0, y0, w, h, n))
            p.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        const QColor tl = type == TVboxType::Push ? top : bottom;
        const QColor br = type == TVboxType::Push ? bottom : top;
        for (const BorderLine& l : BorderLines(x0, y0, w, h, n)) {
            p.setPen(l.topLeft ? tl : br);
            drawOpenLine(p, l);
        }
    }
    p.restore();
}

VMenuLayout VMenuLayout::compute(const VMenuGeometry& g, int width, int height, int itemCount)
{
    VMenuLayout l;
    // A positive margin gets the border width added. A zero margin is twice the border width. With
    // boxHenWid 4 and height 100, y0 = 8 and h = 84.
    l.y0 = g.boxStY > 0 ? g.boxStY + g.boxHenWid : 2 * g.boxHenWid;
    l.x0 = g.boxStX > 0 ? g.boxStX + g.boxHenWid : 2 * g.boxHenWid;
    l.h = height - l.y0 - 2 * g.boxHenWid;
    l.w = width - l.x0 - 2 * g.boxHenWid;
    if (g.boxlen > 0)
        l.w = qMin(l.w, g.boxlen);
    l.count = qMax(0, itemCount);
    // n is at least 1, so an empty list still gets one row.
    const int n = qMax(1, itemCount);
    l.cols = g.menuCol > 0 ? g.menuCol : 1;
    if (g.menuRow > 0)
        l.rows = g.menuRow;
    else
        l.rows = n / l.cols + ((l.cols > 1 && n % l.cols != 0) ? 1 : 0);
    l.rows = qMax(1, l.rows);
    // Integer division leaves spare pixels at the right and bottom, which hitTest rejects.
    l.cw = l.w / l.cols;
    l.ch = l.h / l.rows;
    return l;
}

QRect VMenuLayout::cell(int i) const
{
    return QRect(x0 + column(i) * cw, y0 + row(i) * ch, cw, ch);
}

QRect VMenuLayout::entryBox(int i, int inset) const
{
    const QRect c = cell(i);
    if (inset <= 0)
        return c;
    return QRect(c.x() + inset, c.y() + inset, cw - 2 * inset, ch - 2 * inset);
}

int VMenuLayout::hitTest(int x, int y) const
{
    if (cw <= 0 || ch <= 0)
        return -1;
    if (x < x0 || y < y0 || x >= x0 + w || y >= y0 + h)
        return -1;
    const int col = (x - x0) / cw;
    const int r = (y - y0) / ch;
    if (col >= cols || r >= rows)
        return -1;
    // Indices run down a column first, matching column() and row().
    const int index = col * rows + r;
    return index < count ? index : -1;
}
