#pragma once
// The bevelled border shared by the box and the menu control, and the menu's geometry. The
// geometry and the border lines are plain values so that they can be checked without a window.
#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>

class QPainter;

// Sunken border, raised border, or two group bars.
enum class TVboxType { Push, Pop, Grp };

// One border line from `from` up to, not including, `to`, drawn in the top-left colour or in the
// bottom-right one.
struct BorderLine {
    QPoint from;
    QPoint to;
    bool topLeft = true;
    bool operator==(const BorderLine&) const = default;
};

// The n + 1 nested lines per edge of a Push or Pop border (nothing for Grp).
QList<BorderLine> BorderLines(int x0, int y0, int w, int h, int n);
// The two bars of a Grp border: the left bar and the bottom bar (Rectangle-style corners).
QList<QRect> GroupBars(int x0, int y0, int w, int h, int n);

// Paints the border: unless noFill the rectangle is filled with `fill` and outlined in black; Push
// puts `top` on the top-left edges and `bottom` on the bottom-right ones, Pop swaps them, Grp draws
// the two bars in `bottom`.
void DrawVBorder(QPainter& p, int x0, int y0, int w, int h, TVboxType type, int n, const QColor& top,
                 const QColor& bottom, const QColor& fill, bool noFill);

// What the menu control's layout depends on.
struct VMenuGeometry {
    int boxStX = 0;     // left margin of the entry area; 0: twice the border width
    int boxStY = 0;     // top margin; 0: twice the border width
    int boxHenWid = 4;  // frame border width parameter
    int menuCol = 1;    // columns (0 is taken as 1)
    int menuRow = 0;    // rows; 0: as many as needed
    int boxlen = 0;     // maximum width of the entry area; 0: no limit
};

// The menu control's entry area and cells for one control size and number of entries.
struct VMenuLayout {
    int x0 = 0, y0 = 0;      // top-left of the entry area
    int w = 0, h = 0;        // size of the entry area
    int count = 0;           // number of entries (0 when the list is empty)
    int cols = 1, rows = 1;
    int cw = 0, ch = 0;      // cell size

    static VMenuLayout compute(const VMenuGeometry& g, int width, int height, int itemCount);

    int column(int i) const { return rows > 0 ? i / rows : 0; }
    int row(int i) const { return rows > 0 ? i % rows : 0; }
    // Cell of entry i: entries fill the columns top to bottom, then the next column.
    QRect cell(int i) const;
    // The entry's box: `inset` pixels inside its cell (no inset when inset <= 0).
    QRect entryBox(int i, int inset) const;
    // The entry at (x, y), or -1 outside the entry area, in a cell past the last entry, or in the
    // few pixels left over below the last row or right of the last column.
    int hitTest(int x, int y) const;
};
