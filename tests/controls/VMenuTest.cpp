/*
 * Tests the menu layout arithmetic, the border and group-bar geometry helpers, and how TVMenu2 and
 * TVbox paint and respond to the mouse. VMenuLayout::compute turns a VMenuGeometry, a widget size
 * and an item count into an origin, a cell size and a row count. The tests check cell, row, column
 * and hitTest against numbers worked out by hand. The widget tests either show a real window,
 * drive it with QTest mouse events and count signals with QSignalSpy, or render into a QImage and
 * sample pixels.
 */
#include "controls/VBorder.h"
#include "controls/VMenu2.h"
#include "controls/Vbox.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Pixels near the colour (text is antialiased).
int inkIn(const QImage& img, QColor ink)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // A pixel matches when its three channel differences add up to less than 60, so
            // antialiased edges still count. For example, (250,5,0) against red gives 5+5+0=10 and
            // is counted. The comparison yields a bool, which adds 0 or 1.
            n += qAbs(c.red() - ink.red()) + qAbs(c.green() - ink.green()) + qAbs(c.blue() - ink.blue()) < 60;
        }
    return n;
}

QFont bigFont()
{
    QFont f;
    // Large bold text covers many pixels, so the ink counts in the drawing tests are well above
    // zero.
    f.setPixelSize(22);
    f.setBold(true);
    return f;
}

// Only the column count and frame width are set; every other VMenuGeometry field keeps its
// default.
VMenuGeometry geometry(int cols, int henWid = 4)
{
    VMenuGeometry g;
    g.menuCol = cols;
    g.boxHenWid = henWid;
    return g;
}

TEST(VMenuLayout, FiveItemsInOneColumn)
{
    const VMenuLayout l = VMenuLayout::compute(geometry(1), 100, 120, 5);
    EXPECT_EQ(l.x0, 8);
    EXPECT_EQ(l.y0, 8);
    // With a frame width of 4, the entry area starts 8 pixels in and stops 8 pixels short of the
    // right and bottom edges.
    EXPECT_EQ(l.w, 100 - 8 - 8);
    EXPECT_EQ(l.h, 120 - 8 - 8);
    EXPECT_EQ(l.rows, 5);
    // 112/5 is 22 by integer division, so the last 2 pixels below the fifth cell belong to no
    // entry.
    EXPECT_EQ(l.ch, l.h / 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(l.cell(i), QRect(8, 8 + i * l.ch, l.w, l.ch)) << i;
}

TEST(VMenuLayout, FiveItemsInTwoColumns)
{
    // The width is 208-16=192, split into two columns of 96. Five items in two columns need
    // ceil(5/2)=3 rows, filled column by column.
    const VMenuLayout l = VMenuLayout::compute(geometry(2), 208, 100, 5);
    EXPECT_EQ(l.rows, 3);
    EXPECT_EQ(l.cw, 96);
    struct Where { int i, col, row; };
    for (Where w : {Where{0, 0, 0}, Where{1, 0, 1}, Where{2, 0, 2}, Where{3, 1, 0}, Where{4, 1, 1}}) {
        EXPECT_EQ(l.column(w.i), w.col) << w.i;
        EXPECT_EQ(l.row(w.i), w.row) << w.i;
    }
    // The sixth cell is empty: a click there hits nothing.
    const QRect sixth = l.cell(5);
    EXPECT_EQ(l.hitTest(sixth.center().x(), sixth.center().y()), -1);
    EXPECT_EQ(l.hitTest(l.cell(4).center().x(), l.cell(4).center().y()), 4);
}

TEST(VMenuLayout, RowsFromCountColumnsAndMenuRow)
{
    struct Case { int count, cols, menuRow, rows; };
    // Rows are ceil(count/cols) with a minimum of one. In the last case menuRow 2 gives 2 rows,
    // where one column alone would need 5.
    const Case cases[] = {
        {0, 1, 0, 1}, {1, 1, 0, 1}, {4, 2, 0, 2}, {5, 2, 0, 3}, {1, 3, 0, 1},
        {6, 0, 0, 6},  // 0 columns are one column
        {5, 1, 2, 2},
    };
    for (const Case& c : cases) {
        VMenuGeometry g = geometry(c.cols);
        g.menuRow = c.menuRow;
        EXPECT_EQ(VMenuLayout::compute(g, 200, 200, c.count).rows, c.rows)
            << c.count << " items, " << c.cols << " columns";
    }
}

TEST(VMenuLayout, MarginsAndBoxlen)
{
    VMenuGeometry g = geometry(1, 2);
    g.boxStX = 10;
    g.boxStY = 6;
    VMenuLayout l = VMenuLayout::compute(g, 200, 100, 2);
    EXPECT_EQ(l.x0, 12);
    EXPECT_EQ(l.y0, 8);
    EXPECT_EQ(l.w, 200 - 12 - 4);
    // boxlen caps the width at 50 instead of the 184 the margins would allow.
    g.boxlen = 50;
    l = VMenuLayout::compute(g, 200, 100, 2);
    EXPECT_EQ(l.w, 50);
    // Boxlen narrows the hit test too.
    EXPECT_EQ(l.hitTest(12 + 49, 10), 0);
    EXPECT_EQ(l.hitTest(12 + 50, 10), -1);
}

TEST(VMenuLayout, HitTestTable)
{
    const VMenuLayout l = VMenuLayout::compute(geometry(1), 100, 108, 3);  // cells 92 x 30 from (8, 8)
    ASSERT_EQ(l.ch, 30);
    struct Case { int x, y, hit; };
    // The width is 84 and the height 92, so cells run over x 8..91 and y 8..37, 38..67 and 68..97.
    // The y values 98 and 99 are the remainder of 92/3.
    const Case cases[] = {
        {8, 8, 0}, {99 - 8, 37, 0}, {50, 38, 1}, {50, 97, 2},
        {7, 50, -1}, {50, 7, -1},    // frame border
        {50, 99, -1}, {100, 50, -1}, // past the entry area
        {-3, -3, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(l.hitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
    // An empty list hits nothing.
    EXPECT_EQ(VMenuLayout::compute(geometry(1), 100, 108, 0).hitTest(50, 20), -1);
}

TEST(VBorder, LinesOfAPushBorder)
{
    // A last argument of 0 yields one ring of four lines, and 2 yields three rings (12 lines). The
    // flag is true for the top and left lines and false for the bottom and right ones.
    const QList<BorderLine> lines = BorderLines(0, 0, 10, 8, 0);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], (BorderLine{{1, 1}, {10, 1}, true}));   // top
    EXPECT_EQ(lines[1], (BorderLine{{1, 1}, {1, 8}, true}));    // left
    EXPECT_EQ(lines[2], (BorderLine{{1, 7}, {10, 7}, false}));  // bottom
    EXPECT_EQ(lines[3], (BorderLine{{9, 1}, {9, 8}, false}));   // right
    EXPECT_EQ(BorderLines(5, 5, 20, 20, 2).size(), 12);
    const QList<BorderLine> inner = BorderLines(5, 5, 20, 20, 2);
    // Index 8 is the first line of ring 2, indented 1 pixel plus one pixel per ring from the (5,5)
    // origin.
    EXPECT_EQ(inner[8], (BorderLine{{6, 8}, {23, 8}, true}));   // i = 2: top line 3 pixels down
}

TEST(VBorder, PushAndPopColours)
{
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::gray);
    {
        QPainter p(&img);
        // Push draws the top edge in the first colour and the bottom edge in the second; Pop,
        // checked below, swaps them.
        DrawVBorder(p, 0, 0, 20, 20, TVboxType::Push, 1, Qt::black, Qt::white, Qt::blue, false);
    }
    EXPECT_EQ(img.pixelColor(5, 1), QColor(Qt::black));   // top edge
    EXPECT_EQ(img.pixelColor(5, 18), QColor(Qt::white));  // bottom edge
    EXPECT_EQ(img.pixelColor(10, 10), QColor(Qt::blue));  // fill
    {
        QPainter p(&img);
        DrawVBorder(p, 0, 0, 20, 20, TVboxType::Pop, 1, Qt::black, Qt::white, Qt::blue, true);
    }
    EXPECT_EQ(img.pixelColor(5, 1), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(5, 18), QColor(Qt::black));
}

TEST(VBorder, GroupBars)
{
    // The group bars are a full-height left bar and a full-width bottom bar, each 3 pixels thick,
    // so the bottom bar starts at 20-3=17.
    const QList<QRect> bars = GroupBars(0, 0, 30, 20, 3);
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[0], QRect(0, 0, 3, 20));
    EXPECT_EQ(bars[1], QRect(0, 17, 30, 3));
}

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The geometry matches HitTestTable, so entry i covers y 8+30i..37+30i. MenuN -1 starts
        // the menu with no entry selected.
        menu.setGeometry(0, 0, 100, 108);  // three entries of 30 pixels from (8, 8)
        menu.setItems({QStringLiteral(u" 棚　卸"), QStringLiteral(u" 発　注"), QStringLiteral(u" 終　了")});
        menu.setMenuN(-1);
        menu.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    }
    QPoint centre(int i) const { return menu.layout().cell(i).center(); }
    TVMenu2 menu;
};

TEST_F(MenuFixture, ClickSelectsTheEntryAndFiresClick)
{
    QSignalSpy click(&menu, &TVMenu2::OnClick);
    QSignalSpy down(&menu, &TVMenu2::OnMouseDown);
    // Entry 1's centre is (50,53).
    QTest::mouseClick(&menu, Qt::LeftButton, {}, centre(1));
    EXPECT_EQ(menu.MenuN(), 1);
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(down.count(), 1);
    // The right button selects too, but only the left one clicks.
    QTest::mouseClick(&menu, Qt::RightButton, {}, centre(2));
    EXPECT_EQ(menu.MenuN(), 2);
    EXPECT_EQ(click.count(), 1);
    // The middle button selects nothing.
    QTest::mouseClick(&menu, Qt::MiddleButton, {}, centre(0));
    EXPECT_EQ(menu.MenuN(), 2);
}

TEST_F(MenuFixture, BorderClickLeavesTheSelection)
{
    menu.setMenuN(1);
    QSignalSpy down(&menu, &TVMenu2::OnMouseDown);
    QSignalSpy click(&menu, &TVMenu2::OnClick);
    // x 3 lies in the frame border, where hitTest gives -1. The click still fires OnClick but not
    // OnMouseDown.
    QTest::mouseClick(&menu, Qt::LeftButton, {}, QPoint(3, 50));
    EXPECT_EQ(menu.MenuN(), 1);
    EXPECT_EQ(down.count(), 0);
    EXPECT_EQ(click.count(), 1);  // the owner reads MenuN and sees the old entry
}

TEST_F(MenuFixture, KomokCheckFiresOncePerEntry)
{
    menu.setMenuMkType(true);
    QSignalSpy komok(&menu, &TVMenu2::OnKomokCheck);
    QSignalSpy move(&menu, &TVMenu2::OnMouseMove);
    const QRect first = menu.layout().cell(0);
    // The offsets dy 2, 6, 10, 14 and 18 keep all five moves inside the 30-pixel-high first cell,
    // so only the first one counts as entering it.
    for (int dy = 2; dy < 20; dy += 4)
        QTest::mouseMove(&menu, first.topLeft() + QPoint(10, dy));
    EXPECT_EQ(komok.count(), 1);
    EXPECT_EQ(menu.MenuMk(), 0);
    QTest::mouseMove(&menu, centre(2));
    QTest::mouseMove(&menu, centre(2) + QPoint(3, 1));
    ASSERT_EQ(komok.count(), 2);
    EXPECT_EQ(komok.last().at(0).toInt(), 2);
    EXPECT_EQ(menu.MenuMk(), 2);
    // The five moves in the first cell plus the two in cell 2 each fire OnMouseMove.
    EXPECT_GE(move.count(), 7);
}

TEST_F(MenuFixture, HoverMarkingOffFiresNoKomokCheck)
{
    QSignalSpy komok(&menu, &TVMenu2::OnKomokCheck);
    // Marking was never switched on here, unlike in the previous test.
    QTest::mouseMove(&menu, centre(1));
    EXPECT_EQ(komok.count(), 0);
}

TEST_F(MenuFixture, SelectedEntryIsDrawnSunkenInItsColour)
{
    menu.setMenuN(1);
    menu.setColorStex(QColor(255, 0, 0));
    menu.setFontColor(QColor(0, 0, 0));
    menu.setFont(bigFont());
    QImage img = menu.grab().toImage();
    const VMenuLayout l = menu.layout();
    // entryBox gives the frame of one entry. The selected entry is sunken (black top, white
    // bottom), and the unselected one has a white top.
    const QRect box = l.entryBox(1, menu.BoxStH());
    // Sunken: the top-left edge in the top colour (black), the bottom-right one in white.
    EXPECT_EQ(img.pixelColor(box.left() + 10, box.top() + 1), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(box.left() + 10, box.bottom() - 1), QColor(Qt::white));
    const QRect other = l.entryBox(0, menu.BoxStH());
    EXPECT_EQ(img.pixelColor(other.left() + 10, other.top() + 1), QColor(Qt::white));
    // Insetting by 3 skips the frame, so only the caption text is counted. The selected entry's
    // text is drawn in the ColorStex red; the other entry's text has none of it.
    EXPECT_GT(inkIn(img.copy(box.adjusted(3, 3, -3, -3)), QColor(255, 0, 0)), 10);
    EXPECT_EQ(inkIn(img.copy(other.adjusted(3, 3, -3, -3)), QColor(255, 0, 0)), 0);
}

TEST(TVbox, VerticalHatchIsEverySecondPixel)
{
    TVbox box;
    box.resize(40, 40);
    box.setBrush(Qt::VerPattern);
    box.setBColor(QColor(0, 0, 255));
    // A frame width of 0 leaves the whole 40x40 area to the brush, so the four samples land on the
    // pattern itself.
    box.setBoxHenWid(0);
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    box.render(&img, {}, {}, QWidget::DrawChildren);
    EXPECT_EQ(img.pixelColor(10, 10), QColor(0, 0, 255));
    EXPECT_EQ(img.pixelColor(11, 10), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(11, 11), QColor(0, 0, 255));
    EXPECT_EQ(img.pixelColor(10, 11), QColor(Qt::white));
}

TEST(TVbox, ShadowCaptionIsDrawnTwice)
{
    TVbox box;
    box.resize(120, 40);
    box.setTrnsparent(true);
    box.setBoxPushPop(TVboxType::Grp);
    box.setBoxHenWid(0);
    box.setColorBbtm(Qt::white);
    box.setCaption(QStringLiteral(u"ストックル"));
    box.setFontColor(QColor(255, 200, 0));
    box.setFont(bigFont());
    QImage plain(120, 40, QImage::Format_RGB32);
    plain.fill(Qt::white);
    box.render(&plain, {}, {}, QWidget::DrawChildren);
    EXPECT_EQ(inkIn(plain, Qt::black), 0);
    EXPECT_GT(inkIn(plain, QColor(255, 200, 0)), 0);
    // The first render had no black at all, so any black pixel now must come from the shadow copy.
    box.setWKage(true);
    QImage shadow(120, 40, QImage::Format_RGB32);
    shadow.fill(Qt::white);
    box.render(&shadow, {}, {}, QWidget::DrawChildren);
    EXPECT_GT(inkIn(shadow, Qt::black), 0);
    EXPECT_GT(inkIn(shadow, QColor(255, 200, 0)), 0);
}

} // namespace
