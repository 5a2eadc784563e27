#include "DataTestSupport.h"

namespace {

// 食品(野菜(葉物, 根菜), 肉), 資材 — depth 3.
TreeModel Sample()
{
    return MakeTree({u"0:食品", u"1:野菜", u"2:葉物", u"2:根菜", u"1:肉", u"0:資材"});
}

QList<bool> Visible(const TreeModel& t)
{
    QList<bool> v;
    for (int i = 0; i < t.count(); ++i)
        v << t.isVisible(i);
    return v;
}

TEST(TreeModel, Relations)
{
    const TreeModel t = Sample();
    EXPECT_EQ(t.parent(2), 1);
    EXPECT_EQ(t.parent(4), 0);
    EXPECT_EQ(t.parent(5), -1);
    EXPECT_EQ(t.nextSibling(1), 4);
    EXPECT_EQ(t.nextSibling(4), -1);
    EXPECT_EQ(t.nextSibling(0), 5);
    EXPECT_EQ(t.previousSibling(4), 1);
    EXPECT_EQ(t.siblingIndex(3), 1);
    EXPECT_EQ(t.subtreeEnd(1), 4);
    EXPECT_EQ(t.children(0), (QList<int>{1, 4}));
    EXPECT_EQ(t.children(-1), (QList<int>{0, 5}));
    EXPECT_TRUE(t.IsInSubtree(3, 0));
    EXPECT_FALSE(t.IsInSubtree(0, 0));
    EXPECT_FALSE(t.IsInSubtree(5, 0));
    EXPECT_EQ(t.topCount(), 2);
}

TEST(TreeModel, ShowLevel)
{
    TreeModel t = Sample();
    t.ShowLevel(1);
    EXPECT_EQ(Visible(t), (QList<bool>{true, true, false, false, true, true}));
    EXPECT_EQ(t.collapseLevel(), 0);
    EXPECT_TRUE(t.collapse(0)); // the user may still collapse a top item
    EXPECT_EQ(Visible(t), (QList<bool>{true, false, false, false, false, true}));
    t.ShowLevel(2);
    EXPECT_EQ(Visible(t), (QList<bool>(6, true)));
    EXPECT_FALSE(t.isExpanded(2) && t.hasChildren(2));
    t.ShowLevel(0);
    EXPECT_EQ(Visible(t), (QList<bool>{true, false, false, false, false, true}));
    t.ShowLevel(3);
    EXPECT_EQ(Visible(t), (QList<bool>(6, true)));
    // The level veto only holds while the items are being opened: afterwards every item may
    // collapse again, however the levels were opened.
    struct Case { const char* name; std::function<void(TreeModel&)> open; };
    const Case cases[] = {
        {"ExpandAll", [](TreeModel& m) { m.ExpandAll(); }},
        {"OpenToLevel", [](TreeModel& m) { m.OpenToLevel(2); }},
        {"ShowLevel 3", [](TreeModel& m) { m.ShowLevel(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreeModel m = Sample();
        c.open(m);
        EXPECT_EQ(m.collapseLevel(), 0);
        EXPECT_TRUE(m.collapse(0));
        EXPECT_FALSE(m.isVisible(1));
    }
}

TEST(TreeModel, AddItemPlacesNewItems)
{
    TreeModel t = Sample();
    t.AddItem(); // nothing selected: a new top item at the end
    EXPECT_EQ(t.count(), 7);
    EXPECT_EQ(t.level(6), 0);
    EXPECT_EQ(t.selected(), 6);
    EXPECT_EQ(t.editing(), 6);
    t.setText(6, u"新規"_s);

    t.select(1); // 野菜 has a next sibling (肉): the new item lands between them
    t.AddItem();
    EXPECT_EQ(Outline(t), (QStringList{u"0:食品"_s, u"1:野菜"_s, u"2:葉物"_s, u"2:根菜"_s, u"1:"_s, u"1:肉"_s, u"0:資材"_s,
                                       u"0:新規"_s}));
    EXPECT_EQ(t.selected(), 4);

    t.select(7); // the last top item: appended after it
    t.AddItem();
    EXPECT_EQ(t.count(), 9);
    EXPECT_EQ(t.level(8), 0);

    t.select(3); // 根菜, last child: appended as the last sibling
    t.AddItem();
    EXPECT_EQ(t.level(4), 2);
    EXPECT_EQ(t.parent(4), 1);
}

TEST(TreeModel, AddSubItem)
{
    TreeModel t = Sample();
    EXPECT_FALSE(t.AddSubItem());
    EXPECT_EQ(t.count(), 6);
    t.select(1);
    EXPECT_TRUE(t.AddSubItem());
    EXPECT_EQ(t.selected(), 4);
    EXPECT_EQ(t.level(4), 2);
    EXPECT_EQ(t.parent(4), 1);
    EXPECT_EQ(t.text(5), u"肉"_s);
    t.select(5);
    t.AddSubItem(); // a leaf gets its first child, and the new item is visible
    EXPECT_EQ(t.parent(6), 5);
    EXPECT_TRUE(t.isVisible(6));
}

TEST(TreeModel, DeleteItemTakesTheSubtree)
{
    TreeModel t = Sample();
    QString copied;
    SetTreeClipboardWriter([&](const QString& s) { copied = s; });
    bool deleted = true;
    t.DeleteItem(&deleted);
    EXPECT_FALSE(deleted);

    t.select(1);
    EXPECT_EQ(t.DeleteItem(&deleted), u"野菜"_s);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(copied, u"野菜"_s);
    EXPECT_EQ(Outline(t), (QStringList{u"0:食品"_s, u"1:肉"_s, u"0:資材"_s}));
    EXPECT_EQ(t.selected(), 1); // the item after the deleted subtree

    t.select(2);
    t.DeleteItem();
    EXPECT_EQ(t.selected(), 1); // nothing after it: the item before
    t.select(0);
    t.DeleteItem();
    EXPECT_TRUE(t.isEmpty());
    EXPECT_EQ(t.selected(), -1);
    SetTreeClipboardWriter(nullptr);
}

TEST(TreeModel, KeysMoveThroughAllItems)
{
    TreeModel t = Sample();
    t.CollapseAll();
    t.select(1);
    EXPECT_TRUE(t.selectNext());
    EXPECT_EQ(t.selected(), 2);
    EXPECT_TRUE(t.isVisible(2)); // selecting opens the ancestors
    t.select(5);
    t.selectNext();
    EXPECT_EQ(t.selected(), 5);
    t.selectPrevious();
    EXPECT_EQ(t.selected(), 4);
}

TEST(TreeModel, Marks)
{
    TreeModel t = Sample();
    t.MarkAll();
    EXPECT_EQ(t.markedCount(), 6);
    t.UnmarkAll();
    EXPECT_EQ(t.markedCount(), 0);
    t.ShowLevel(1);
    t.SetVisibleMarks(true);
    EXPECT_EQ(t.markedCount(), 4);
    EXPECT_FALSE(t.isMarked(2));
    t.SetMark(2, 3);
    EXPECT_TRUE(t.isMarked(2));
    t.SetMark(2, 0);
    EXPECT_FALSE(t.isMarked(2));
    t.SetMarks({1, 0, 2});
    EXPECT_EQ(t.markedCount(), 2);
    EXPECT_TRUE(t.isMarked(2));
    EXPECT_FALSE(t.isMarked(5)); // beyond the counts

    t.checkMode = true;
    t.UnmarkAll();
    t.select(5);
    t.MarkKeyDown(); // the last item: toggled, the selection stays
    EXPECT_TRUE(t.isMarked(5));
    EXPECT_EQ(t.selected(), 5);
    t.select(0);
    t.MarkKeyDown();
    EXPECT_TRUE(t.isMarked(0));
    EXPECT_EQ(t.selected(), 1);
    t.checkMode = false;
    t.MarkKeyDown();
    EXPECT_FALSE(t.isMarked(1));
    EXPECT_EQ(t.selected(), 2);
}

TEST(TreeModel, DragAndDrop)
{
    TreeModel t = Sample();
    EXPECT_FALSE(t.DragOverItem(3)); // no drag item
    t.setDragItem(1);
    EXPECT_FALSE(t.DragOverItem(1));
    EXPECT_FALSE(t.DragOverItem(2));
    EXPECT_TRUE(t.DragOverItem(4));
    EXPECT_TRUE(t.DragOverItem(-1));
    EXPECT_EQ(t.DropItem(2), -1);
    EXPECT_EQ(t.count(), 6);

    EXPECT_EQ(t.DropItem(5), 2); // 野菜 with its children before 資材, at its level
    EXPECT_EQ(Outline(t), (QStringList{u"0:食品"_s, u"1:肉"_s, u"0:野菜"_s, u"1:葉物"_s, u"1:根菜"_s, u"0:資材"_s}));

    t.setDragItem(0); // onto empty space: the end of the last item's sibling group
    EXPECT_EQ(t.DropItem(-1), 4);
    EXPECT_EQ(Outline(t), (QStringList{u"0:野菜"_s, u"1:葉物"_s, u"1:根菜"_s, u"0:資材"_s, u"0:食品"_s, u"1:肉"_s}));

    t.setDragItem(3); // 資材 before 根菜: becomes a child of 野菜
    t.DropItem(2);
    EXPECT_EQ(Outline(t), (QStringList{u"0:野菜"_s, u"1:葉物"_s, u"1:資材"_s, u"1:根菜"_s, u"0:食品"_s, u"1:肉"_s}));

    t.setDragItem(0); // empty space with the last item a level-1 child
    t.DropItem(-1);
    EXPECT_EQ(Outline(t), (QStringList{u"0:食品"_s, u"1:肉"_s, u"1:野菜"_s, u"2:葉物"_s, u"2:資材"_s, u"2:根菜"_s}));
}

TEST(TreeModel, DropOnEmptySpaceOfTheSubtreeHoldingTheLastItem)
{
    // The last item is inside the dragged subtree (or is the dragged item): it cannot become its own
    // sibling, so nothing moves rather than the subtree sinking under another item.
    struct Case { const char* name; TreeModel tree; int drag; };
    const Case cases[] = {
        {"last top item with children", MakeTree({u"0:食品", u"1:肉", u"0:資材", u"1:袋", u"2:小袋"}), 2},
        {"inner item holding the last item", MakeTree({u"0:食品", u"1:肉", u"0:資材", u"1:袋", u"2:小袋"}), 3},
        {"the last item itself", MakeTree({u"0:食品", u"1:肉", u"1:魚"}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreeModel t = c.tree;
        t.setDragItem(c.drag);
        EXPECT_EQ(t.DropItem(-1), -1);
        EXPECT_EQ(Outline(t), Outline(c.tree));
        EXPECT_EQ(t.dragItem(), -1);
    }
}

TEST(TreeModel, AddRootAbove)
{
    TreeModel t = MakeTree({u"0:野菜", u"1:葉物", u"0:肉"});
    t.AddRootAbove(u"全体"_s);
    EXPECT_EQ(Outline(t), (QStringList{u"0:全体"_s, u"1:野菜"_s, u"2:葉物"_s, u"1:肉"_s}));
    TreeModel e;
    e.AddRootAbove(u"全体"_s);
    EXPECT_EQ(Outline(e), QStringList{u"0:全体"_s});
}

TEST(TreeModel, TellsItsViewAboutChanges)
{
    TreeModel t = Sample();
    int changes = 0;
    t.changed = [&] { ++changes; };
    t.select(1);
    t.AddItem();
    t.MarkAll();
    t.ShowLevel(1);
    EXPECT_GE(changes, 4);
    const int before = changes;
    EXPECT_EQ(ReadTreeLines(t, {u"a"_s, u"\tb"_s, u"\t\tc"_s, u"d"_s}), QString());
    EXPECT_EQ(changes, before + 2); // emptied, then filled: not once per line
}

} // namespace
