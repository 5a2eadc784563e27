// The tree view over its model: levels and a user's collapse, the editing operations, marks, drag
// and drop through the view's coordinates, and the drawing rules at a few pixels.
#include "controls/TrView.h"

#include "data/CategoryTree.h"

#include <QTemporaryDir>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// 0 A / 1 A1 / 2 A1a / 3 A2 / 4 B / 5 B1
void Fill(TTrView& v)
{
    ReadTreeLines(v.model(), {u"A"_s, u"\tA1"_s, u"\t\tA1a"_s, u"\tA2"_s, u"B"_s, u"\tB1"_s});
}

struct View : ::testing::Test {
    TTrView v;
    void SetUp() override
    {
        v.resize(240, 300);
        Fill(v);
    }
    QPoint centre(int item) { return v.itemRect(item).center(); }
};

TEST_F(View, ShowLevelThenAUserCollapse)
{
    v.ShowLevel(1);
    EXPECT_EQ(v.visibleItems(), (QList<int>{0, 1, 3, 4, 5}));
    // A click on the round button of A closes it: levels below are gone from the view.
    const QRect r = v.itemRect(0);
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, QPoint(r.left() + v.indent() / 2, r.center().y()));
    EXPECT_FALSE(v.model().isExpanded(0));
    EXPECT_EQ(v.visibleItems(), (QList<int>{0, 4, 5}));
    v.ShowLevel(3);
    EXPECT_EQ(v.visibleItems().size(), 6);
}

TEST_F(View, ClickSelectsAndEmitsChangeOnce)
{
    v.ShowLevel(3);
    QSignalSpy spy(&v, &TTrView::Change);
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, centre(3));
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, centre(3));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 3);
    QTest::keyClick(&v, Qt::Key_Down);
    EXPECT_EQ(v.model().selected(), 4);
}

TEST_F(View, AddItemPositionsAndInPlaceEditing)
{
    v.ShowLevel(3);
    v.selectItem(4); // the last top item
    v.AddItem();
    EXPECT_EQ(v.model().level(6), 0);
    EXPECT_EQ(v.model().selected(), 6);
    ASSERT_NE(v.editor(), nullptr);
    v.editor()->setText(u"C"_s);
    v.finishEditing(true);
    EXPECT_EQ(v.model().text(6), u"C"_s);
    v.selectItem(1); // inner item with a next sibling
    v.AddItem();
    EXPECT_EQ(v.model().texts().mid(0, 5), (QStringList{u"A"_s, u"A1"_s, u"A1a"_s, QString(), u"A2"_s}));
    EXPECT_EQ(v.model().level(3), 1);
    v.finishEditing(false);
}

TEST_F(View, DeleteItemSelectsWhatFollowsTheSubtree)
{
    v.selectItem(1);
    QSignalSpy spy(&v, &TTrView::Change);
    v.DeleteItem();
    EXPECT_EQ(v.model().texts(), (QStringList{u"A"_s, u"A2"_s, u"B"_s, u"B1"_s}));
    EXPECT_EQ(v.model().text(v.model().selected()), u"A2"_s);
    EXPECT_EQ(spy.size(), 1);
}

TEST_F(View, CopyAndDeleteReachTheSystemClipboard)
{
    QGuiApplication::clipboard()->setText(u"before"_s);
    v.selectItem(3);
    v.model().CopyItemText();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"A2"_s);
    v.selectItem(4);
    v.DeleteItem();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"B"_s);
    QGuiApplication::clipboard()->clear();
}

TEST_F(View, DoubleClickOnTheCheckImageOnlyToggles)
{
    v.ShowLevel(3);
    v.setChekFlg(true);
    const QPoint img = v.imageRect(0).center();
    ASSERT_TRUE(v.model().isExpanded(0));
    // The platform's order: press, release, double-click, release.
    QTest::mousePress(v.viewport(), Qt::LeftButton, {}, img);
    QTest::mouseRelease(v.viewport(), Qt::LeftButton, {}, img);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(img), v.viewport()->mapToGlobal(QPointF(img)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v.viewport(), &dbl);
    QTest::mouseRelease(v.viewport(), Qt::LeftButton, {}, img);
    EXPECT_TRUE(v.model().isMarked(0));
    EXPECT_TRUE(v.model().isExpanded(0));
    // On the text a double-click still opens and closes the item.
    const QPoint text(v.imageRect(0).right() + 20, img.y());
    QMouseEvent onText(QEvent::MouseButtonDblClick, QPointF(text), v.viewport()->mapToGlobal(QPointF(text)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v.viewport(), &onText);
    EXPECT_FALSE(v.model().isExpanded(0));
    EXPECT_TRUE(v.model().isMarked(0));
}

TEST_F(View, DragRulesAndDrops)
{
    v.ShowLevel(3);
    v.MouseDownMark(Qt::LeftButton, centre(0).x(), centre(0).y());
    EXPECT_EQ(v.model().dragItem(), 0);
    EXPECT_FALSE(v.DragOverItem(&v, centre(2).x(), centre(2).y())); // its own descendant
    EXPECT_FALSE(v.DragOverItem(&v, centre(0).x(), centre(0).y()));
    QObject notATree;
    EXPECT_FALSE(v.DragOverItem(&notATree, centre(4).x(), centre(4).y()));
    EXPECT_TRUE(v.DragOverItem(&v, 10, 290)); // empty space
    v.verticalScrollBar()->setValue(0);
    // Dropping on empty space: into the last item's sibling group.
    v.DropItem(10, 290);
    EXPECT_EQ(v.model().texts(), (QStringList{u"B"_s, u"B1"_s, u"A"_s, u"A1"_s, u"A1a"_s, u"A2"_s}));
    EXPECT_EQ(v.model().level(2), 1);
    // Dropping on an item: just before it as its sibling.
    v.MouseDownMark(Qt::LeftButton, centre(5).x(), centre(5).y());
    v.DropItem(centre(0).x(), centre(0).y());
    EXPECT_EQ(v.model().text(0), u"A2"_s);
    EXPECT_EQ(v.model().level(0), 0);
}

TEST_F(View, MarksAndCheckMode)
{
    v.ShowLevel(3);
    v.model().SetMarks({1, 0, 2});
    EXPECT_TRUE(v.model().isMarked(0));
    EXPECT_TRUE(v.model().isMarked(2));
    for (int i = 3; i < 6; ++i)
        EXPECT_FALSE(v.model().isMarked(i));
    v.setChekFlg(true);
    v.selectItem(5);
    QTest::keyClick(&v, Qt::Key_Return);
    EXPECT_TRUE(v.model().isMarked(5));
    EXPECT_EQ(v.model().selected(), 5);
    // A click on the image toggles; a click on the text does not.
    const QRect img = v.imageRect(3);
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, img.center());
    EXPECT_TRUE(v.model().isMarked(3));
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, QPoint(img.right() + 20, img.center().y()));
    EXPECT_TRUE(v.model().isMarked(3));
    // The place that toggles is the picture as drawn: none drawn, nothing to click.
    v.setImages({});
    EXPECT_TRUE(v.imageRect(3).isEmpty());
    QTest::mouseClick(v.viewport(), Qt::LeftButton, {}, img.center());
    EXPECT_TRUE(v.model().isMarked(3));
}

TEST_F(View, EditKeysWalkTheWholeTree)
{
    v.ShowLevel(0);
    v.editKeys = true;
    v.selectItem(0);
    QTest::keyClick(&v, Qt::Key_Down);
    EXPECT_EQ(v.model().selected(), 1);
    EXPECT_TRUE(v.model().isExpanded(0)); // opened so that it is visible
    EXPECT_FALSE(v.EditKeyDown(Qt::Key_A));
    QTest::keyClick(&v, Qt::Key_Return);
    EXPECT_EQ(v.model().count(), 7);
    v.finishEditing(false);
}

TEST_F(View, DrawingColours)
{
    v.ShowLevel(3);
    v.fCutColor = QColor(244, 168, 180);
    v.model().SetMark(4, 1);
    v.selectItem(1);
    QImage img(240, 200, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    const int h = v.rowHeight();
    for (int row = 0; row < 6; ++row)
        v.DrawItem(p, row, QRect(0, row * h, 240, h), row == 1);
    p.end();
    // Selected with focus: green behind the text, right of the image.
    EXPECT_EQ(img.pixelColor(230, h + 2), QColor(0, 128, 0));
    // Marked: the box in the mark colour.
    EXPECT_EQ(img.pixelColor(225, 4 * h + h / 2), QColor(244, 168, 180));
    // An unselected unmarked row stays white at its right end.
    EXPECT_EQ(img.pixelColor(230, 5 * h + h / 2), QColor(Qt::white));
    // The round button of A: its leftmost point on the row's middle line.
    const int d = v.indent() / 2;
    EXPECT_NE(img.pixelColor(d - 5, h / 2), QColor(Qt::white));
}

// --- Drawing rules, pixel by pixel ---------------------------------------------------------------

// A view with plain colours so that lines, fills and text can be told apart.
void PlainColours(TTrView& v)
{
    QPalette pal = v.palette();
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Highlight, QColor(255, 0, 0));
    v.setPalette(pal);
}

QImage DrawRow(const TTrView& v, int item, bool focused, int top = 0)
{
    QImage img(240, top + v.rowHeight(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    v.DrawItem(p, item, QRect(0, top, 240, v.rowHeight()), focused);
    return img;
}

// The box around every pixel at or right of x0 that differs from `back`.
QRect InkBox(const QImage& img, int x0, QColor back)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = x0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != back)
                box |= QRect(x, y, 1, 1);
    return box;
}

bool HasPixel(const QImage& img, int x0, QColor c)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = x0; x < img.width(); ++x)
            if (img.pixelColor(x, y) == c)
                return true;
    return false;
}

TEST(TrViewDrawing, TextStartsRightOfTheImageAtTheRowTop)
{
    TTrView v;
    PlainColours(v);
    ReadTreeLines(v.model(), {u"Hg"_s});
    const int top = 7;
    const QImage img = DrawRow(v, 0, false, top);
    const int x = v.indent() + 5 + v.images().first().width();

    QImage ref(img.size(), QImage::Format_ARGB32);
    ref.fill(Qt::white);
    QPainter p(&ref);
    p.setFont(v.font());
    p.setPen(Qt::black);
    p.drawText(QPoint(x, top + QFontMetrics(v.font()).ascent()), u"Hg"_s);
    p.end();
    EXPECT_EQ(InkBox(img, x, Qt::white), InkBox(ref, x, Qt::white));
}

TEST(TrViewDrawing, ImageIndexByStateLevelAndMark)
{
    // 0 A / 1 A1 / 2 A1a / 3 A1a1 / 4 A2 / 5 B
    TTrView v;
    ReadTreeLines(v.model(), {u"A"_s, u"\tA1"_s, u"\t\tA1a"_s, u"\t\t\tA1a1"_s, u"\tA2"_s, u"B"_s});
    v.ShowLevel(3);
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta};
    QList<QPixmap> pics;
    for (const QColor& c : colours) {
        QPixmap pm(16, 16);
        pm.fill(c);
        pics << pm;
    }
    v.setImages(pics);
    v.setChekFlg(true);
    v.setImages(pics);

    struct Case {
        int item;
        bool check, marked, collapsed;
        int index;
    };
    const Case cases[] = {
        {0, false, false, false, 1}, // expanded with children
        {1, false, false, true, 0},  // collapsed with children
        {3, false, false, false, 3}, // leaf at level 3: its level
        {2, false, false, true, 0},
        {4, false, false, false, 2}, // leaf at level 1
        {5, false, false, false, 0}, // leaf at level 0
        {5, false, true, false, 0},  // the mark does not choose the image outside check mode
        {0, true, false, false, 0},
        {0, true, true, false, 1},
        {4, true, true, false, 1},
    };
    for (const Case& c : cases) {
        v.ShowLevel(3);
        if (c.collapsed)
            v.model().collapse(c.item);
        v.model().UnmarkAll();
        v.model().SetMark(c.item, c.marked ? 1 : 0);
        v.setChekFlg(c.check);
        const QImage img = DrawRow(v, c.item, false);
        const int x = v.model().level(c.item) * v.indent() + v.indent() + 5 + 8;
        EXPECT_EQ(img.pixelColor(x, v.rowHeight() / 2), colours[c.index]) << "item " << c.item << " check " << c.check;
    }
}

TEST(TrViewDrawing, SelectionAndMarkColours)
{
    TTrView v;
    PlainColours(v);
    ReadTreeLines(v.model(), {u"HHH"_s, u"HHH"_s});
    const QColor cut(244, 168, 180);
    v.fCutColor = cut;
    struct Case {
        bool selected, focused, marked;
        QColor back, text;
    };
    const Case cases[] = {
        {false, false, false, Qt::white, Qt::black},
        {true, true, false, QColor(0, 128, 0), Qt::white},
        {true, false, false, QColor(202, 255, 202), QColor(0, 62, 31)},
        {false, false, true, cut, Qt::white},
        {true, false, true, cut, Qt::white},
    };
    const int textX = v.indent() + 5 + 16;
    for (const Case& c : cases) {
        v.selectItem(c.selected ? 0 : 1);
        v.model().SetMark(0, c.marked ? 1 : 0);
        const QImage img = DrawRow(v, 0, c.focused);
        EXPECT_EQ(img.pixelColor(200, v.rowHeight() / 2), c.back) << c.selected << c.focused << c.marked;
        EXPECT_TRUE(HasPixel(img, textX, c.text)) << c.selected << c.focused << c.marked;
        if (c.marked) {
            // The mark box leaves one row above and two below, and four pixels at the right.
            EXPECT_EQ(img.pixelColor(235, 1), cut);
            EXPECT_NE(img.pixelColor(236, 1), cut);
            EXPECT_NE(img.pixelColor(200, 0), cut);
            EXPECT_EQ(img.pixelColor(200, v.rowHeight() - 3), cut);
            EXPECT_NE(img.pixelColor(200, v.rowHeight() - 2), cut);
        }
    }
}

TEST(TrViewDrawing, TheCircleShowsPlusOnlyWhenCollapsed)
{
    // A has a next sibling, so the line down from its middle runs through the circle.
    TTrView v;
    PlainColours(v);
    ReadTreeLines(v.model(), {u"A"_s, u"\tA1"_s, u"B"_s});
    v.ShowLevel(3);
    const int d = v.indent() / 2;
    const int f = v.rowHeight() / 2;
    const QColor line(255, 0, 0);
    QImage img = DrawRow(v, 0, false);
    EXPECT_EQ(img.pixelColor(d - 3, f), line); // the bar of the minus
    EXPECT_EQ(img.pixelColor(d, f + 2), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(d, f - 2), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(d, v.rowHeight() - 1), line); // the line down, outside the circle
    EXPECT_EQ(img.pixelColor(d + 5, f), line);             // the circle itself
    v.model().collapse(0);
    img = DrawRow(v, 0, false);
    EXPECT_EQ(img.pixelColor(d, f + 2), line);
    EXPECT_EQ(img.pixelColor(d, f - 2), line);
    // A1's row: the line of its parent's next sibling runs through the whole row.
    v.ShowLevel(3);
    img = DrawRow(v, 1, false);
    for (int y = 0; y < v.rowHeight(); ++y)
        EXPECT_EQ(img.pixelColor(d, y), line) << y;
}

// --- Scrolling -------------------------------------------------------------------------------------

// Shown, so that the viewport has its real size: `rows` whole rows and a piece of one more.
void ShowRows(TTrView& v, int rows)
{
    const int h = v.rowHeight();
    v.resize(240, rows * h + h / 2 + 2 * v.frameWidth());
    v.show();
    ASSERT_EQ(v.viewport()->height(), rows * h + h / 2);
}

QStringList Flat(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QString::number(i);
    return lines;
}

TEST(TrViewScrolling, ExpandAllPutsTheSelectionAtTheTop)
{
    TTrView v;
    ShowRows(v, 10);
    QStringList lines;
    for (int i = 0; i < 20; ++i)
        lines << QString::number(i) << u"\tchild"_s;
    ReadTreeLines(v.model(), lines);
    v.ShowLevel(0);
    v.selectItem(20); // top item 10
    v.ShowLevel(3);
    EXPECT_EQ(v.firstVisibleRow(), 20);
}

TEST(TrViewScrolling, LoadTreeSelectsTheFirstItemAtTheTop)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"t.tvt"_s);
    TTrView v;
    ShowRows(v, 10);
    ReadTreeLines(v.model(), Flat(40));
    v.verticalScrollBar()->setValue(25);
    ASSERT_TRUE(v.SaveTree(file).isEmpty());
    EXPECT_TRUE(v.SaveTree(QString()).isEmpty()); // no name: nothing written
    ASSERT_TRUE(v.LoadTree(file, false).isEmpty());
    EXPECT_EQ(v.model().count(), 40);
    EXPECT_EQ(v.model().selected(), 0);
    EXPECT_EQ(v.firstVisibleRow(), 0);
    // A missing file: one new item, being named.
    ASSERT_TRUE(v.LoadTree(dir.filePath(u"none.tvt"_s), true).isEmpty());
    EXPECT_EQ(v.model().count(), 1);
    EXPECT_NE(v.editor(), nullptr);
    v.finishEditing(false);
}

TEST(TrViewScrolling, DraggingAtTheEdgesScrollsByOneItem)
{
    TTrView v;
    const int h = v.rowHeight();
    ShowRows(v, 10);
    ReadTreeLines(v.model(), Flat(30));
    QScrollBar* sb = v.verticalScrollBar();
    v.MouseDownMark(Qt::LeftButton, 50, h / 2);
    ASSERT_EQ(v.model().dragItem(), 0);
    const int bottom = v.viewport()->height() - 2;
    // The bottom row, partly shown: down by one, each time it is pointed at.
    EXPECT_TRUE(v.DragOverItem(&v, 50, bottom));
    EXPECT_EQ(sb->value(), 1);
    v.DragOverItem(&v, 50, bottom);
    EXPECT_EQ(sb->value(), 2);
    // A row in the middle: no scrolling.
    v.DragOverItem(&v, 50, 4 * h + h / 2);
    EXPECT_EQ(sb->value(), 2);
    // The top row: up by one, and not past the first item.
    v.DragOverItem(&v, 50, h / 2);
    v.DragOverItem(&v, 50, h / 2);
    v.DragOverItem(&v, 50, h / 2);
    EXPECT_EQ(sb->value(), 0);
    // At the end: nothing more to scroll.
    sb->setValue(sb->maximum());
    v.DragOverItem(&v, 50, bottom);
    EXPECT_EQ(sb->value(), sb->maximum());
}

// --- In-place editing against changes of the tree --------------------------------------------------

TEST_F(View, AnOpenEditorNeverRenamesAnotherItem)
{
    v.ShowLevel(3);
    // Deleting the item being named (a tool button keeps the focus in the editor).
    v.selectItem(1);
    v.AddItem(); // new item 3, before A2
    ASSERT_NE(v.editor(), nullptr);
    v.editor()->setText(u"X"_s);
    v.DeleteItem();
    v.finishEditing(true);
    EXPECT_EQ(v.model().texts(), (QStringList{u"A"_s, u"A1"_s, u"A1a"_s, u"A2"_s, u"B"_s, u"B1"_s}));

    // The tree is replaced while an item is being named.
    v.selectItem(1);
    v.AddItem();
    ASSERT_NE(v.editor(), nullptr);
    v.editor()->setText(u"Y"_s);
    ReadTreeLines(v.model(), {u"P"_s, u"\tQ"_s, u"\tR"_s, u"\tS"_s, u"T"_s, u"U"_s, u"V"_s});
    v.finishEditing(true);
    EXPECT_EQ(v.model().texts(), (QStringList{u"P"_s, u"Q"_s, u"R"_s, u"S"_s, u"T"_s, u"U"_s, u"V"_s}));

    // Renamed elsewhere (the editor's own text box) while the in-place editor is open: the later
    // rename stays.
    v.selectItem(0);
    v.AddItem(); // new item 4, before T
    ASSERT_NE(v.editor(), nullptr);
    v.editor()->setText(u"old"_s);
    v.model().setText(4, u"new"_s);
    v.finishEditing(true);
    EXPECT_EQ(v.model().text(4), u"new"_s);

    // Adding while an item is being named: the first one keeps its name, the second is edited.
    v.selectItem(5);
    v.AddItem();
    ASSERT_NE(v.editor(), nullptr);
    v.editor()->setText(u"first"_s);
    v.AddItem();
    ASSERT_NE(v.editor(), nullptr);
    v.editor()->setText(u"second"_s);
    v.finishEditing(true);
    EXPECT_EQ(v.model().texts().mid(5, 3), (QStringList{u"T"_s, u"first"_s, u"second"_s}));
    // No editor is left behind on the view.
    for (const QLineEdit* e : v.viewport()->findChildren<QLineEdit*>())
        EXPECT_FALSE(e->isVisibleTo(&v));
}

} // namespace
