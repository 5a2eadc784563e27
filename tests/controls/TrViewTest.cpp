// The tree view over its model: levels and a user's collapse, the editing operations, marks, drag
// and drop through the view's coordinates, and the drawing rules at a few pixels.
#include "controls/TrView.h"

#include "data/CategoryTree.h"

#include <QImage>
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

} // namespace
