/*
 * Tests the category tree. ReadTreeLines builds a TreeModel from indented lines, where each
 * leading tab or blank adds one level. SaveTree and LoadTree round trip the tree through
 * tab-indented files. LoadCategoryTree fills the global CategoryTree from 棚卸分類.txt and rebuilds
 * CategoryList, CategoryIndentList and TanaBase.CategoryNames. Helpers list subtree names and
 * indexes, expand name lists, copy one tree's levels into another, and draw the tree as
 * box-character lines.
 */
#include "DataTestSupport.h"

#include "base/DataFiles.h"
#include "base/ShiftJis.h"
#include "base/TextConv.h"

namespace {

class CategoryTreeTest : public DataTest {};

TEST_F(CategoryTreeTest, ReadingRules)
{
    struct Case {
        const char* name;
        QStringList lines;
        QStringList tree;
        bool error;
    };
    const QList<Case> cases{
        {"tabs", {u"全体"_s, u"\t野菜"_s, u"\t\t葉物"_s, u"\t肉"_s}, {u"0:全体"_s, u"1:野菜"_s, u"2:葉物"_s, u"1:肉"_s}, false},
        {"blanks instead of tabs", {u"全体"_s, u" 野菜"_s, u"  葉物"_s, u" \t根菜"_s, u" 肉"_s},
         {u"0:全体"_s, u"1:野菜"_s, u"2:葉物"_s, u"2:根菜"_s, u"1:肉"_s}, false},
        {"back up several levels", {u"a"_s, u"\tb"_s, u"\t\tc"_s, u"\t\t\td"_s, u"e"_s},
         {u"0:a"_s, u"1:b"_s, u"2:c"_s, u"3:d"_s, u"0:e"_s}, false},
        {"first line indented is still the top", {u"\t\ta"_s, u"b"_s, u"\tc"_s}, {u"0:a"_s, u"0:b"_s, u"1:c"_s}, false},
        {"empty", {}, {}, false},
        {"single root", {u"全体"_s}, {u"0:全体"_s}, false},
        {"empty text keeps its level", {u"a"_s, u"\t"_s, u"\t\tb"_s}, {u"0:a"_s, u"1:"_s, u"2:b"_s}, false},
        {"level jump stops, nodes so far stay", {u"全体"_s, u"\t野菜"_s, u"\t\t\t葉物"_s, u"\t肉"_s},
         {u"0:全体"_s, u"1:野菜"_s}, true},
        {"jump on the second line", {u"全体"_s, u"\t\t野菜"_s}, {u"0:全体"_s}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TreeModel t;
        const QString error = ReadTreeLines(t, c.lines, u"棚卸分類.txt"_s);
        EXPECT_EQ(Outline(t), c.tree);
        EXPECT_EQ(!error.isEmpty(), c.error) << error.toStdString();
    }
}

TEST_F(CategoryTreeTest, LevelJumpErrorNamesLevelAndText)
{
    TreeModel t;
    // The error must name the file, the text and the level 3 that was reached.
    const QString error = ReadTreeLines(t, {u"全体"_s, u"\t野菜"_s, u"\t\t\t葉物"_s}, u"x.tvt"_s);
    EXPECT_TRUE(error.contains(u"葉物")) << error.toStdString();
    EXPECT_TRUE(error.contains(u'3'));
    EXPECT_TRUE(error.contains(u"x.tvt"));
}

TEST_F(CategoryTreeTest, SaveAndLoadRoundTripByteForByte)
{
    // Includes an empty text at level 2, which must survive the round trip.
    const TreeModel t = MakeTree({u"0:全体", u"1:野菜", u"2:葉物 (国産)", u"2:", u"1:肉", u"0:資材"});
    const QString path = dir->dataPath(u"分類.tvt"_s);
    ASSERT_EQ(SaveTree(t, path), QString());
    const QByteArray bytes = fileBytes(path);
    // Levels are written as leading tabs after each CRLF, never as blanks.
    EXPECT_TRUE(bytes.contains(QByteArray("\r\n\t\t")));
    EXPECT_FALSE(bytes.contains(QByteArray("\r\n ")));
    TreeModel back;
    ASSERT_EQ(LoadTree(back, path, false), QString());
    EXPECT_EQ(Outline(back), Outline(t));
    // After a load the first node is selected.
    EXPECT_EQ(back.selected(), 0);
    ASSERT_EQ(SaveTree(back, path), QString());
    EXPECT_EQ(fileBytes(path), bytes);
    // An empty path writes nothing and still reports success.
    EXPECT_EQ(SaveTree(back, QString()), QString()); // no name: nothing written
}

TEST_F(CategoryTreeTest, TextsBeginningWithBlanksKeepTheTreeShape)
{
    // Leading tabs and blanks are how the file tells levels: written as they are, " 野菜" would come
    // back one level deeper and the reading would stop at a level jump, losing every later node.
    const TreeModel t = MakeTree({u"0:全体", u"1: 野菜", u"2:\t 葉物", u"1:　冷凍", u"1:肉 "});
    const QString path = dir->dataPath(u"blanks.tvt"_s);
    ASSERT_EQ(SaveTree(t, path), QString());
    TreeModel back;
    ASSERT_EQ(LoadTree(back, path, false), QString());
    // Leading ASCII tabs and blanks are dropped from texts on save. A full-width space at the
    // start and a trailing blank are kept.
    EXPECT_EQ(Outline(back), (QStringList{u"0:全体"_s, u"1:野菜"_s, u"2:葉物"_s, u"1:　冷凍"_s, u"1:肉 "_s}));
}

TEST_F(CategoryTreeTest, LoadedFullyExpandedTreeCanStillCollapse)
{
    dir->writeData(u"deep.tvt"_s, {u"a"_s, u"\tb"_s, u"\t\tc"_s});
    TreeModel t;
    // The last argument true opens every level.
    ASSERT_EQ(LoadTree(t, dir->dataPath(u"deep.tvt"_s), true), QString());
    EXPECT_TRUE(t.isVisible(2));
    EXPECT_TRUE(t.collapse(0));
    EXPECT_FALSE(t.isVisible(1));
}

TEST_F(CategoryTreeTest, LoadTreeEdgeCases)
{
    TreeModel t = MakeTree({u"0:古い"});
    ASSERT_EQ(LoadTree(t, dir->dataPath(u"none.tvt"_s), false), QString());
    // A missing file replaces the tree with one empty level-0 item, put into editing.
    EXPECT_EQ(Outline(t), QStringList{u"0:"_s}); // one new item to be named
    EXPECT_EQ(t.editing(), 0);

    dir->writeData(u"empty.tvt"_s, {});
    t = MakeTree({u"0:古い"});
    ASSERT_EQ(LoadTree(t, dir->dataPath(u"empty.tvt"_s), false), QString());
    EXPECT_EQ(Outline(t), QStringList{u"0:"_s});

    dir->writeData(u"deep.tvt"_s, {u"a"_s, u"\tb"_s, u"\t\tc"_s});
    ASSERT_EQ(LoadTree(t, dir->dataPath(u"deep.tvt"_s), true), QString());
    EXPECT_TRUE(t.isVisible(2));
    // Reopening at level 0 hides the children again.
    ASSERT_EQ(LoadTreeAtLevel(t, dir->dataPath(u"deep.tvt"_s), 0), QString());
    EXPECT_FALSE(t.isVisible(1));

    dir->writeBytes(u"bad.tvt"_s, QByteArray("a\r\n\t\x82\r\n"));
    const QString error = LoadTree(t, dir->dataPath(u"bad.tvt"_s), false);
    EXPECT_TRUE(error.contains(u"bad.tvt")) << error.toStdString();
    // The tree still holds the three nodes loaded from deep.tvt before.
    EXPECT_EQ(t.count(), 3); // undecodable: the tree keeps what it had
}

TEST_F(CategoryTreeTest, LoadCategoryTreeBuildsTheLists)
{
    dir->writeData(u"棚卸分類.txt"_s, {u"全体"_s, u"\t野菜"_s, u"\t\t葉物"_s, u"\t\t\t小松菜"_s, u"\t肉"_s});
    ASSERT_EQ(LoadCategoryTree(CategoryTree), QString());
    EXPECT_EQ(CategoryList, (QStringList{u"全体"_s, u"野菜"_s, u"葉物"_s, u"小松菜"_s, u"肉"_s}));
    // The indent list leaves out the root and marks each level below 1 with one ･ per extra level.
    EXPECT_EQ(CategoryIndentList, (QStringList{u"野菜"_s, u"･葉物"_s, u"･･小松菜"_s, u"肉"_s}));
    EXPECT_EQ(TanaBase.CategoryNames, u"全体,野菜,葉物,小松菜,肉"_s);
    EXPECT_TRUE(CategoryTree.isVisible(1));
    // Node 2 is at level 2, so it is hidden when the tree is opened to level 1.
    EXPECT_FALSE(CategoryTree.isVisible(2)); // opened to level 1
    EXPECT_EQ(CategoryTree.collapseLevel(), 0);
}

TEST_F(CategoryTreeTest, LoadCategoryTreeFailures)
{
    CategoryTree = MakeTree({u"0:全体", u"1:野菜"});
    RefreshCategoryLists(CategoryTree);
    // A missing file is an error, and both the tree and the lists stay as they were.
    EXPECT_FALSE(LoadCategoryTree(CategoryTree).isEmpty()); // missing
    EXPECT_EQ(CategoryTree.count(), 2);
    EXPECT_EQ(CategoryList.size(), 2);

    dir->writeBytes(u"棚卸分類.txt"_s, QByteArray("\x91\x53\x91\xcc\r\n\t\x81\r\n"));
    const QString error = LoadCategoryTree(CategoryTree);
    EXPECT_TRUE(error.contains(u"棚卸分類.txt")) << error.toStdString();
    EXPECT_EQ(CategoryTree.count(), 2);

    dir->writeData(u"棚卸分類.txt"_s, {u"全体"_s, u"\t野菜"_s, u"\t\t\t葉物"_s});
    // On a level jump the lists are rebuilt from the nodes read before the jump.
    EXPECT_FALSE(LoadCategoryTree(CategoryTree).isEmpty());
    EXPECT_EQ(CategoryList, (QStringList{u"全体"_s, u"野菜"_s}));

    dir->writeData(u"棚卸分類.txt"_s, {u"全体"_s});
    EXPECT_EQ(LoadCategoryTree(CategoryTree), QString());
    EXPECT_EQ(CategoryList, QStringList{u"全体"_s});
    // A lone root leaves the indent list empty, because the root itself is never listed.
    EXPECT_TRUE(CategoryIndentList.isEmpty());
}

TEST_F(CategoryTreeTest, NameLists)
{
    TreeModel t = MakeTree({u"0:全体", u"1:野菜", u"2:葉物", u"2:", u"2:根菜", u"1:肉", u"2:牛肉", u"1:魚"});
    // A node and its descendants. The empty-text node is left out of the names but not out of the
    // indexes below, which list 1,2,3,4.
    EXPECT_EQ(SubtreeNames(t, 1), u"野菜,葉物,根菜"_s);
    EXPECT_EQ(SubtreeIndexes(t, 1), u"1,2,3,4"_s);
    EXPECT_EQ(SubtreeNames(t, 7), u"魚"_s);
    // Looking a node up by name also selects it.
    EXPECT_EQ(SubtreeNamesOf(t, u"肉"_s), u"肉,牛肉"_s);
    EXPECT_EQ(t.selected(), 5);
    // An unknown name gives the whole tree and selects node 0.
    EXPECT_EQ(SubtreeNamesOf(t, u"ない"_s), u"全体,野菜,葉物,根菜,肉,牛肉,魚"_s);
    EXPECT_EQ(t.selected(), 0);
    EXPECT_EQ(ExpandCategoryNames(t, u"野菜,肉"_s), u"野菜,葉物,根菜,肉,牛肉"_s);
    EXPECT_EQ(ExpandCategoryNames(t, u"魚,,肉"_s), u"魚"_s);     // an empty name ends the list
    // The unknown 果物 expands to the whole tree, and the trailing empty name ends the list.
    EXPECT_EQ(ExpandCategoryNames(t, u"野菜,果物,"_s), u"野菜,葉物,根菜,全体,野菜,葉物,根菜,肉,牛肉,魚"_s);
    TreeModel empty;
    EXPECT_EQ(SubtreeNamesOf(empty, u"x"_s), QString());
}

TEST_F(CategoryTreeTest, CopyTreeLevels)
{
    const TreeModel src = MakeTree({u"0:全体", u"1:野菜", u"2:葉物", u"1:肉"});
    TreeModel target = MakeTree({u"0:古い"});
    // Mode 0 replaces the target with a full copy of the source.
    CopyTreeLevels(src, target, 0);
    EXPECT_EQ(Outline(target), Outline(src));
    // Mode 1 drops the source's first item and raises the rest one level, never below 0.
    CopyTreeLevels(src, target, 1);
    EXPECT_EQ(Outline(target), (QStringList{u"0:野菜"_s, u"1:葉物"_s, u"0:肉"_s}));
    target = MakeTree({u"0:先頭", u"1:子", u"0:次"});
    // Mode 2 grafts the whole source, one level deeper, under the target's first item after that
    // item's existing children.
    CopyTreeLevels(src, target, 2);
    EXPECT_EQ(Outline(target), (QStringList{u"0:先頭"_s, u"1:子"_s, u"1:全体"_s, u"2:野菜"_s, u"3:葉物"_s, u"2:肉"_s,
                                            u"0:次"_s}));
    // Top items of a forest copied without its first item stay top items.
    const TreeModel forest = MakeTree({u"0:a", u"0:b", u"1:c", u"2:d", u"0:e"});
    CopyTreeLevels(forest, target, 1);
    EXPECT_EQ(Outline(target), (QStringList{u"0:b"_s, u"0:c"_s, u"1:d"_s, u"0:e"_s}));
    // Grafting into an empty target puts the root at the top; a two-level jump is left out.
    TreeModel empty;
    // An empty target has no first item, so the root goes in at level 0 and its children, now two
    // levels deeper, are left out.
    CopyTreeLevels(src, empty, 2);
    EXPECT_EQ(Outline(empty), QStringList{u"0:全体"_s});
}

TEST_F(CategoryTreeTest, TreeOutlineLines)
{
    const TreeModel t = MakeTree({u"0:食品", u"1:野菜", u"1:肉", u"0:資材"});
    // A node with children is drawn ○┓, a later sibling hangs from ┳, the last child hangs from ┗,
    // and ┃ continues the parent's line past its children.
    EXPECT_EQ(TreeOutlineLines(t, 0), (QStringList{u"○┓食品"_s, u"┃┗┳野菜"_s, u"┃　┗肉"_s, u"┗資材"_s}));
    // An indent of 4 adds four display cells before every line.
    EXPECT_EQ(TreeOutlineLines(t, 4), (QStringList{u"  　○┓食品"_s, u"    ┃┗┳野菜"_s, u"    ┃　┗肉"_s, u"  　┗資材"_s}));
    // A tree of a single root is drawn with ━.
    EXPECT_EQ(TreeOutlineLines(MakeTree({u"0:全体"}), 0), QStringList{u"━全体"_s});
    EXPECT_TRUE(TreeOutlineLines(TreeModel(), 0).isEmpty());

    // Deeper: a first child with children, and an ancestor line running past a subtree.
    const TreeModel d = MakeTree({u"0:全体", u"1:野菜", u"2:葉物", u"2:根菜", u"1:肉"});
    const QStringList lines = TreeOutlineLines(d, 0);
    EXPECT_EQ(lines, (QStringList{u"○┓全体"_s, u"  ┗○┓野菜"_s, u"    ┃┗┳葉物"_s, u"    ┃　┗根菜"_s, u"  　┗肉"_s}));
    for (const QString& line : lines) // every node's mark sits at cell 4 × level
        EXPECT_EQ(Cp932Width(line) % 2, 0) << line.toStdString();
}

} // namespace
