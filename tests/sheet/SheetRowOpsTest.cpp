// Moving a node's rows between a sheet's row list and its grid, and the popup commands that work on
// a chosen column.
#include "SheetFixture.h"

#include "base/Choices.h"
#include "base/Fields.h"
#include "base/SelectList.h"
#include "sheet/SheetRowOps.h"

#include <QApplication>
#include <QClipboard>
#include <QObject>
#include "base/TextConv.h"
#include "base/RowLine.h"

#include <functional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

class RowOps : public SheetFixture {
protected:
    QStringList rows{Line(u"キャベツ"_s, u"葉物"_s, 100), Line(u"牛肉"_s, u"肉"_s, 300),
                     Line(u"人参"_s, u"根菜"_s, 50), Line(u"塩"_s, u"調味料"_s, 7),
                     Line(u"謎"_s, u"どこにもない"_s, 11), Line(u"白菜"_s, u"葉物"_s, 20)};
    int current = -1;

    // The grid's lines up to the last used row with the blank ones dropped: what merging the root
    // must give.
    QStringList usedGridLines()
    {
        QStringList l = gridLines();
        l.removeIf([](const QString& s) {
            return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u',' || IsBlankChar(c); });
        });
        return l;
    }
    QStringList show(int n)
    {
        ShowNodeRows(grid, rows, current, n, 2, 6, SubtreeNames(CategoryTree, n),
                     current > 0 ? CategoryTree.text(current) : QString());
        return gridLines();
    }
    void SetUp() override
    {
        SheetFixture::SetUp();
        ReadTreeLines(CategoryTree, FixtureTreeLines());
    }
};

TEST_F(RowOps, NodesShowTheirSubtreeAndTheLastNodeTakesUnlisted)
{
    const QStringList all = Sorted(rows);
    struct Case { int node; QStringList names; double hidden; };
    const QList<Case> cases{
        {0, {u"キャベツ"_s, u"白菜"_s, u"人参"_s, u"牛肉"_s, u"塩"_s, u"謎"_s}, 0},
        {1, {u"キャベツ"_s, u"白菜"_s, u"人参"_s}, 300 + 7 + 11},
        {2, {u"キャベツ"_s, u"白菜"_s}, 300 + 50 + 7 + 11},
        {4, {u"牛肉"_s}, 100 + 50 + 7 + 11 + 20},
        {5, {u"塩"_s, u"謎"_s}, 100 + 300 + 50 + 20},
        {2, {u"キャベツ"_s, u"白菜"_s}, 300 + 50 + 7 + 11}, // the same node again keeps its rows
        {0, {u"キャベツ"_s, u"白菜"_s, u"人参"_s, u"牛肉"_s, u"塩"_s, u"謎"_s}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        const QStringList shown = show(c.node);
        QStringList names;
        for (const QString& l : shown)
            names << l.section(u',', 1, 1);
        EXPECT_EQ(names, c.names);
        EXPECT_DOUBLE_EQ(HiddenAmountTotal, c.hidden);
        EXPECT_EQ(current, c.node);
        // Nothing lost, nothing doubled.
        EXPECT_EQ(Sorted(c.node == 0 ? shown : rows + shown), all);
    }
}

TEST_F(RowOps, LetterCaseAndEmptyCategories)
{
    ReadTreeLines(CategoryTree, {u"All"_s, u"\tFish"_s, u"\tOther"_s});
    RefreshCategoryLists(CategoryTree);
    rows = QStringList{Line(u"a"_s, u"FISH"_s), Line(u"b"_s, QString()), Line(u"c"_s, u"fish"_s)};
    EXPECT_EQ(show(1), (QStringList{Line(u"a"_s, u"FISH"_s), Line(u"c"_s, u"fish"_s)}));
    EXPECT_EQ(show(2), QStringList{Line(u"b"_s, QString())});
}

TEST_F(RowOps, MergeDropsBlankRowsAndEmptyLinesVanishOnSort)
{
    rows << QString();
    show(4);
    grid.setCells(2, 3, u"追加"_s); // a new row below one blank row
    grid.setCells(3, 3, u"肉"_s);
    show(0);
    const QStringList all = gridLines();
    EXPECT_EQ(all.size(), 7);
    EXPECT_FALSE(all.contains(QString()));
    EXPECT_TRUE(all.contains(u",追加,肉,,,,"_s));
}

TEST_F(RowOps, MergingTheRootGivesTheGridsLinesWhateverChangedSinceFilling)
{
    const QString plain = Line(u"塩"_s, u"調味料"_s, 7);
    struct Case {
        const char* name;
        QStringList lines;
        std::function<void(GridModel&, QStringList&)> change;
    };
    const auto none = [](GridModel&, QStringList&) {};
    const QList<Case> cases{
        {"untouched", {plain, Line(u"a"_s, u"肉"_s, 1)}, none},
        {"lines not in row form", {u" a , b "_s, u"x,y,z,1,2,3,4,5,6"_s, u"p'comment"_s, u"q,\u3000"_s}, none},
        {"blank and empty lines",
         {plain, u",,,"_s, QString(), u"\u3000,"_s, u" , "_s, u",,,,,,"_s, u",\u3000,,,,,"_s, plain},
         none},
        {"blank lines already in row form", {plain, u",,,,,,"_s, u",\u3000,,,,,"_s, plain}, none},
        {"a cell edited", {plain, plain}, [](GridModel& g, QStringList&) { g.setCells(2, 2, u"変更"_s); }},
        {"typed below the rows", {plain}, [](GridModel& g, QStringList&) { g.setCells(2, 5, u"新"_s); }},
        {"a row inserted", {plain, Line(u"b"_s, u"肉"_s)}, [](GridModel& g, QStringList&) { g.InsertRow(2); }},
        {"a row deleted", {plain, Line(u"b"_s, u"肉"_s)}, [](GridModel& g, QStringList&) { g.DeleteRow(1); }},
        {"a row only read", {plain, Line(u"b"_s, u"肉"_s)}, [](GridModel& g, QStringList&) { g.Rows(1); }},
        {"rows grew", {plain}, [](GridModel&, QStringList& r) { r << Line(u"外"_s, u"肉"_s); }},
        {"rows shrank", {plain, Line(u"b"_s, u"肉"_s)}, [](GridModel&, QStringList& r) { r.removeLast(); }},
        {"a row replaced by an equal copy",
         {plain, plain},
         [](GridModel&, QStringList& r) { r[1] = QString(r.at(1).constData(), r.at(1).size()); }},
        {"rows reordered", {plain, Line(u"b"_s, u"肉"_s)}, [](GridModel&, QStringList& r) { r.swapItemsAt(0, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList list = c.lines;
        ListToGrid(grid, list);
        c.change(grid, list);
        const QStringList expected = usedGridLines();
        MergeGridRows(grid, list, 0, AnyOtherNode, 2, QString());
        EXPECT_EQ(list, expected);
    }
}

// Without amounts, rows shown at the root are in category order and are taken by their counts:
// the same rows, in the same order, as reading every row's category gives.
TEST_F(RowOps, RowsInCategoryOrderAreTakenAsWhenEachRowIsRead)
{
    rows << Line(u"蕪"_s, u"根菜"_s, 5) << Line(u"胡椒"_s, u"調味料"_s, 3) << Line(u"鯛"_s, u"どこにもない"_s, 1);
    for (int node = 1; node < CategoryTree.count(); ++node) {
        SCOPED_TRACE(node);
        ShowNodeRows(grid, rows, current, 0, 2, 0, SubtreeNames(CategoryTree, 0),
                     current > 0 ? CategoryTree.text(current) : QString());
        QStringList expectedRest = rows;
        const QStringList expectedTaken = TakeNodeRows(expectedRest, node, 2, 0, SubtreeNames(CategoryTree, node));
        ShowNodeRows(grid, rows, current, node, 2, 0, SubtreeNames(CategoryTree, node), QString());
        EXPECT_EQ(gridLines(), expectedTaken);
        EXPECT_EQ(rows, expectedRest);
        EXPECT_EQ(HiddenAmountTotal, 0);
    }
}

TEST_F(RowOps, TakeNodeRowsOnUnsortedRowsAndHostileAmounts)
{
    // Amounts as the lenient number reading takes them, whatever their form.
    const QStringList amounts{u"0"_s, u"007"_s, u"12.5"_s, u"-3"_s, u"１２"_s, u"1e5"_s, u"abc"_s,
                              u"999999999999999"_s, u"1234567890123456789"_s, u"¥1,000"_s, QString(),
                              u" 42 "_s, u"4-2"_s, u"0.000"_s, u"."_s};
    const QStringList categories{u"肉"_s, u"葉物"_s, u"ﾅｲ"_s, u"肉"_s, u"調味料"_s, u"根菜"_s, u"肉"_s};
    QStringList input, expectTaken, expectKept;
    double expectHidden = 0;
    for (qsizetype i = 0; i < amounts.size() * 2; ++i) {
        const QString category = categories.at(i % categories.size());
        const QString line = u"1,品"_s + QString::number(i) + u',' + category + u",1,kg,10,"_s + amounts.at(i % amounts.size());
        input << line;
        if (i % 5 == 0)
            input << QString();
        if (category == u"肉"_s) {
            expectTaken << line;
        } else {
            expectKept << line;
            expectHidden += ParseFloat(RowLineField(line, 6).toString());
        }
    }
    // Lines where the amount is not simply the seventh text between commas.
    const QStringList odd{u"1,x,葉物' ,1,kg,10,5"_s, u"1,x,葉物,1,kg'x,10,5"_s, u"1,x,葉物"_s, u"1,x,葉物 "_s,
                          u"1,x,葉物,"_s, u"  1,x,葉物,1,kg,10, 8 "_s, u"1,x,,1,kg,10,9"_s, u",,,,,,6"_s,
                          u"1,x,葉物,1,kg,10,5\u3000"_s, u"1,x,葉物,,,,"_s, u"1,x,葉物,1,kg,10,5'9"_s};
    for (const QString& line : odd) {
        input << line;
        expectKept << line;
        expectHidden += ParseFloat(RowLineField(line, 6).toString());
    }
    QStringList rows = input;
    const QStringList taken = TakeNodeRows(rows, 4, 2, 6, SubtreeNames(CategoryTree, 4));
    EXPECT_EQ(taken, expectTaken);
    EXPECT_EQ(rows, expectKept);
    EXPECT_DOUBLE_EQ(HiddenAmountTotal, expectHidden);

    // The amount before, right after and well after the category; field 0 means none.
    for (int amountField : {0, 1, 3, 4, 6}) {
        SCOPED_TRACE(amountField);
        double hidden = 0;
        for (const QString& line : odd)
            if (amountField > 0)
                hidden += ParseFloat(RowLineField(line, amountField).toString());
        QStringList some = odd;
        TakeNodeRows(some, 4, 2, amountField, SubtreeNames(CategoryTree, 4));
        EXPECT_EQ(some, odd);
        EXPECT_DOUBLE_EQ(HiddenAmountTotal, hidden);
    }
}

// Leaving a node with the place its rows were taken from must give exactly what sorting every row
// again gives: the rows, the counts per category and the grid, whatever was edited in between.
TEST_F(RowOps, RowsPutBackInPlaceMatchTheFullSort)
{
    using Edit = std::function<void(QStringList&)>;
    struct Case {
        const char* what;
        int node;       // shown and edited
        int then;       // shown next
        Edit edit;      // on the grid's lines
        bool putBack;   // whether the place could be kept
    };
    const auto add = [](QString line) { return Edit([line](QStringList& l) { l << line; }); };
    const auto recategorise = [](qsizetype i, QString category) {
        return Edit([i, category](QStringList& l) {
            QStringList f = l[i].split(u',');
            f[2] = category;
            l[i] = f.join(u',');
        });
    };
    const QList<Case> cases{
        {"unchanged", 4, 0, [](QStringList&) {}, true},
        {"row added", 4, 0, add(Line(u"豚肉"_s, u"肉"_s, 5)), true},
        {"row typed without category", 4, 0, add(Line(u"鶏肉"_s, QString(), 5)), true},
        {"row deleted", 4, 0, [](QStringList& l) { l.removeAt(0); }, true},
        {"every row deleted", 4, 0, [](QStringList& l) { l.clear(); }, true},
        {"rows swapped", 4, 0, [](QStringList& l) { l.swapItemsAt(0, 1); }, true},
        {"changed to an earlier category", 4, 0, recategorise(1, u"葉物"_s), false},
        {"changed to a later category", 4, 0, recategorise(0, u"調味料"_s), false},
        {"first node", 2, 0, add(Line(u"水菜"_s, u"葉物"_s)), true},
        {"changed to the next category's", 2, 0, recategorise(0, u"根菜"_s), false},
        {"subtree out of order after typing", 1, 0, add(Line(u"芋"_s, QString())), false},
        {"subtree kept in order", 1, 0, add(Line(u"大根"_s, u"根菜"_s)), true},
        {"last node takes unlisted", 5, 0, recategorise(0, u"未登録"_s), true},
        {"to another node", 4, 2, add(Line(u"豚肉"_s, u"肉"_s)), true},
        {"to the same node", 4, 4, add(Line(u"豚肉"_s, u"肉"_s)), true},
    };
    const QStringList start{Line(u"塩"_s, u"調味料"_s, 7), Line(u"牛肉"_s, u"肉"_s, 300), Line(u"白菜"_s, u"葉物"_s, 20),
                            Line(u"人参"_s, u"根菜"_s, 50), Line(u"謎"_s, u"どこにもない"_s, 11),
                            Line(u"鴨"_s, u"肉"_s, 80), Line(u"キャベツ"_s, u"葉物"_s, 100), Line(u"醤油"_s, u"調味料"_s, 3),
                            Line(u"牛蒡"_s, u"根菜"_s, 9), Line(u"羊"_s, u"肉"_s, 40)};
    struct Outcome {
        QStringList rows, grid;
        QList<int> counts;
        double hidden;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = [&](TakenBlock* block) {
            rows = start;
            current = -1;
            ShowNodeRows(grid, rows, current, 0, 2, 6, SubtreeNames(CategoryTree, 0), QString(), block);
            ShowNodeRows(grid, rows, current, c.node, 2, 6, SubtreeNames(CategoryTree, c.node), QString(), block);
            QStringList shown = gridLines();
            c.edit(shown);
            ListToGrid(grid, shown);
            ShowNodeRows(grid, rows, current, c.then, 2, 6, SubtreeNames(CategoryTree, c.then),
                         CategoryTree.text(c.node), block);
            return Outcome{rows, gridLines(), CategoryRowCounts, HiddenAmountTotal};
        };
        const Outcome sorted = run(nullptr);
        TakenBlock block;
        const Outcome kept = run(&block);
        EXPECT_EQ(block.putBack, c.putBack);
        EXPECT_EQ(kept.rows, sorted.rows);
        EXPECT_EQ(kept.grid, sorted.grid);
        EXPECT_EQ(kept.counts, sorted.counts);
        EXPECT_DOUBLE_EQ(kept.hidden, sorted.hidden);
        // Back at the root, the sums the sort empties are empty as well.
        EXPECT_EQ(CategoryQtySums, QList<double>(sorted.counts.size(), 0.0));
    }
}

// Rows left as the root showed them go to a node without a sort; rows edited at the root are sorted.
TEST_F(RowOps, LeavingTheRootSortsOnlyWhatTheGridChanged)
{
    const QStringList start{Line(u"塩"_s, u"調味料"_s, 7), Line(u"牛肉"_s, u"肉"_s, 300), Line(u"白菜"_s, u"葉物"_s, 20),
                            Line(u"人参"_s, u"根菜"_s, 50), Line(u"鴨"_s, u"肉"_s, 80)};
    const QList<std::function<void(QStringList&)>> edits{
        [](QStringList&) {},
        [](QStringList& l) { l[0] = Line(u"牛肉"_s, u"調味料"_s, 300); },
        [](QStringList& l) { l << Line(u"羊"_s, u"肉"_s, 40); },
        [](QStringList& l) { l.removeAt(1); },
    };
    for (qsizetype k = 0; k < edits.size(); ++k) {
        SCOPED_TRACE(k);
        const auto run = [&](TakenBlock* block) {
            rows = start;
            current = -1;
            ShowNodeRows(grid, rows, current, 0, 2, 6, SubtreeNames(CategoryTree, 0), QString(), block);
            QStringList shown = gridLines();
            edits[k](shown);
            if (k > 0)
                ListToGrid(grid, shown);
            ShowNodeRows(grid, rows, current, 4, 2, 6, SubtreeNames(CategoryTree, 4), QString(), block);
            return std::make_tuple(rows, gridLines(), CategoryRowCounts, HiddenAmountTotal);
        };
        const auto sorted = run(nullptr);
        TakenBlock block;
        EXPECT_EQ(run(&block), sorted);
    }
}

// Taking a node's rows from the root and putting them back leaves the root knowing which rows it
// already found to be its own lines; what changed in between (the rows put back, the grid's
// columns) is read again when the root is left.
TEST_F(RowOps, RowsPutBackAreCheckedAgainWhenTheRootIsLeft)
{
    struct Case {
        const char* what;
        std::function<void()> inCategory;
    };
    const QList<Case> cases{
        {"nothing changed", [] {}},
        {"a cell given a comment mark", [this] { grid.setCells(2, 1, u"豚'肉"_s); }},
        {"a trailing full-width blank", [this] { grid.setCells(7, 1, u"5\u3000"_s); }},
        {"a column fewer", [this] { grid.setColCount(7); }},
    };
    const QStringList start{Line(u"塩"_s, u"調味料"_s, 7), Line(u"牛肉"_s, u"肉"_s, 300), Line(u"白菜"_s, u"葉物"_s, 20),
                            Line(u"人参"_s, u"根菜"_s, 50), Line(u"鴨"_s, u"肉"_s, 80)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = [&](TakenBlock* block) {
            grid.setColCount(8);
            rows = start;
            current = -1;
            for (int node : {0, 4})
                ShowNodeRows(grid, rows, current, node, 2, 0, SubtreeNames(CategoryTree, node), QString(), block);
            c.inCategory();
            ShowNodeRows(grid, rows, current, 0, 2, 0, SubtreeNames(CategoryTree, 0), CategoryTree.text(4), block);
            ShowNodeRows(grid, rows, current, 2, 2, 0, SubtreeNames(CategoryTree, 2), QString(), block);
            ShowNodeRows(grid, rows, current, 0, 2, 0, SubtreeNames(CategoryTree, 0), CategoryTree.text(2), block);
            return std::make_tuple(rows, gridLines(), CategoryRowCounts);
        };
        const auto sorted = run(nullptr);
        TakenBlock block;
        EXPECT_EQ(run(&block), sorted);
    }
}

// The root shown again over rows it kept holds them as its own lines: gathering them afterwards
// still gives what reading every row of the grid gives, whatever changed on the grid meanwhile.
TEST_F(RowOps, TheRootShownAgainGathersWhatItsRowsRead)
{
    struct Case {
        const char* what;
        QStringList start;
        QList<int> shown; // the nodes shown in turn before the change
        std::function<void()> act;
    };
    const QStringList plain{Line(u"塩"_s, u"調味料"_s, 7), Line(u"牛肉"_s, u"肉"_s, 300), Line(u"白菜"_s, u"葉物"_s, 20)};
    const QStringList unformed{u" 塩 ,調味料"_s, Line(u"牛肉"_s, u"肉"_s, 300), u"白菜,葉物,x,y,z,1,2,3,4,5,6"_s};
    const auto none = [] {};
    const QList<Case> cases{
        {"nothing changed", plain, {0, 0}, none},
        {"a cell typed", plain, {0, 0}, [this] { grid.setCells(2, 2, u"変更"_s); }},
        {"a comment mark typed", plain, {0, 0}, [this] { grid.setCells(2, 1, u"豚'肉"_s); }},
        {"a column fewer", plain, {0, 0}, [this] { grid.setColCount(grid.ColCount() - 1); }},
        {"a row inserted", plain, {0, 0}, [this] { grid.InsertRow(2); }},
        {"lines not in row form", unformed, {0, 0}, none},
        {"a category first", unformed, {4, 0, 0}, [this] { grid.setCells(2, 2, u"変更"_s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rows = c.start;
        current = -1;
        for (int node : c.shown)
            show(node);
        c.act();
        const QStringList expected = usedGridLines();
        MergeGridRows(grid, rows, current, AnyOtherNode, 2, QString());
        EXPECT_EQ(rows, expected);
    }
}

// Merging the root keeps the sheet's own rows while the grid was only painted or given back what
// its cells held; a real change makes the grid's lines the rows.
TEST_F(RowOps, MergingThePaintedRootKeepsTheRows)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        bool kept;
    };
    const QList<Case> cases{
        {"painted", [this] { (void)grid.data(grid.cellIndex(2, 1)); }, true},
        {"a cell given its own text", [this] { grid.setCells(2, 1, grid.Cells(2, 1)); }, true},
        {"a cell typed", [this] { grid.setCells(2, 1, u"別"_s); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        current = -1;
        show(0);
        const QStringList before = rows;
        c.act();
        MergeGridRows(grid, rows, current, AnyOtherNode, 2, QString());
        EXPECT_EQ(rows.constData() == before.constData(), c.kept);
        EXPECT_EQ(rows, gridLines());
    }
}

// The place is forgotten when the rows that stayed changed meanwhile, or no row was taken.
TEST_F(RowOps, RowsChangedMeanwhileAreSortedAgain)
{
    const QList<std::function<void(QStringList&)>> changes{
        [](QStringList& r) { r[0] = Line(u"胡椒"_s, u"調味料"_s); },
        [](QStringList& r) { r.removeLast(); },
        [](QStringList& r) { r.prepend(Line(u"胡椒"_s, u"調味料"_s)); },
        [](QStringList& r) { r = QStringList{Line(u"胡椒"_s, u"調味料"_s), Line(u"蕪"_s, u"根菜"_s)}; },
    };
    for (qsizetype k = 0; k < changes.size(); ++k) {
        SCOPED_TRACE(k);
        TakenBlock block;
        current = -1;
        rows = QStringList{Line(u"牛肉"_s, u"肉"_s), Line(u"人参"_s, u"根菜"_s), Line(u"塩"_s, u"調味料"_s)};
        ShowNodeRows(grid, rows, current, 4, 2, 6, SubtreeNames(CategoryTree, 4), QString(), &block);
        ASSERT_TRUE(block.valid());
        changes[k](rows);
        QStringList expect = rows + gridLines();
        SortRowsByCategory(expect, 2);
        ShowNodeRows(grid, rows, current, 0, 2, 6, SubtreeNames(CategoryTree, 0), CategoryTree.text(4), &block);
        EXPECT_FALSE(block.putBack);
        EXPECT_EQ(rows, expect);
    }
    // A node without rows gives no place to go back to.
    TakenBlock block;
    current = -1;
    rows = QStringList{Line(u"塩"_s, u"調味料"_s)};
    ShowNodeRows(grid, rows, current, 4, 2, 6, SubtreeNames(CategoryTree, 4), QString(), &block);
    EXPECT_FALSE(block.valid());
}

TEST_F(RowOps, ChooseColumnPresetAndAnswers)
{
    grid.setCurrent(3, 1);
    driver->answerText(u"品目名"_s.toUpper());
    EXPECT_EQ(ChooseColumn(grid, u"p"_s, 1), 1);
    EXPECT_EQ(driver->last().extra.value(u"preset"_s).toString(), u"分類"_s);
    EXPECT_EQ(driver->last().lines.first(), u"Ck"_s);
    driver->answerText(u"ありません"_s);
    EXPECT_EQ(ChooseColumn(grid, u"p"_s, 1), -1);
    driver->answerButton(1);
    EXPECT_EQ(ChooseColumn(grid, u"p"_s, 1), -1);
    grid.setSelection(TGridRect{1, 1, 3, 1});
    driver->answerButton(1);
    ChooseColumn(grid, u"p"_s, 1);
    EXPECT_EQ(driver->last().extra.value(u"preset"_s).toString(), QString());
}

TEST_F(RowOps, SetColumnDataOffersTheTableChoices)
{
    TanaBase.Units = u"kg,個"_s;
    PartnerNamesText = u"A社,B社"_s;
    struct Case { SheetKind kind; QString column; QString prompt; QStringList choices; };
    const QList<Case> cases{
        {SheetKind::Stocktake, u"Ck"_s, u"入力済み品目Ｃｋの設定"_s, {QString(), u"0"_s, u"1"_s}},
        {SheetKind::Stocktake, u"分類"_s, u"分類の設定"_s, CommaTextToList(TanaBase.CategoryNames)},
        {SheetKind::Stocktake, u"単位"_s, u"単位の設定"_s, {u"kg"_s, u"個"_s}},
        {SheetKind::Stocktake, u"数量"_s, u"数量の設定"_s, {}},
        {SheetKind::ItemMaster, u"Ck"_s, u"棚卸Ｃｋ品目の設定"_s, {QString(), u"0"_s, u"1"_s}},
        {SheetKind::PartnerTable, u"Ck"_s, u"取引Ｃｋ項目の設定"_s, {QString(), u"0"_s, u"1"_s}},
        {SheetKind::Order, u"単価"_s, u"単価の設定"_s, {u"kg"_s, u"個"_s}},
    };
    // Column 6 is the order sheet's unit column (here it has another caption).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt.toStdString());
        grid.setSelection(TGridRect{1, 2, 7, 3});
        driver->clear();
        driver->answerText(c.column);
        driver->answerText(u"X"_s);
        SetColumnData(grid, c.kind);
        ASSERT_EQ(driver->asked.size(), 2);
        EXPECT_EQ(driver->asked[1].extra.value(u"prompt"_s).toString(), c.prompt);
        EXPECT_EQ(driver->asked[1].lines, c.choices);
        EXPECT_FALSE(driver->asked[1].extra.value(u"closeOnChoice"_s).toBool());
        const int col = int(driver->asked[0].lines.indexOf(c.column)) + 1;
        EXPECT_EQ(grid.Cells(col, 2), u"X"_s);
        EXPECT_EQ(grid.Cells(col, 3), u"X"_s);
        EXPECT_EQ(grid.Cells(col, 4), QString());
        grid.setCells(col, 2, QString());
        grid.setCells(col, 3, QString());
    }
    // Cancelled at either question: nothing changes.
    driver->answerButton(1);
    SetColumnData(grid, SheetKind::Stocktake);
    driver->answerText(u"品目名"_s);
    driver->answerButton(1);
    SetColumnData(grid, SheetKind::Stocktake);
    EXPECT_EQ(LastUsedRow(grid), 0);
}

TEST_F(RowOps, SetColumnDataGuardsTheAnswerAsTyping)
{
    // The answer becomes a cell of every selected row, and so part of their row lines: a "," or
    // "'" in it must not add or cut fields, and a character the files cannot hold never gets in.
    ListToGrid(grid, rows);
    current = 0; // the grid holds the whole sheet, as after loading
    const struct { const char16_t* typed; const char16_t* stored; bool refused; } cases[] = {
        {u"A,B", u"A，B", false},
        {u"Mac's", u"Mac’s", false},
        {u"x\U0001F345y", u"xy", true},
        {u"한국", u"", true},
        {u"\u301C", u"\uFF5E", false}, // the wave dash is stored as its code page 932 twin
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        grid.setSelection(TGridRect{1, 2, 7, 3});
        driver->clear();
        driver->answerText(u"品目名"_s);
        driver->answerText(QString::fromUtf16(c.typed));
        SetColumnData(grid, SheetKind::Stocktake);
        for (int r : {2, 3}) {
            EXPECT_EQ(grid.Cells(2, r), QString::fromUtf16(c.stored));
            EXPECT_EQ(SplitToFields(u',', RowLine(grid, r)), 6) << "one field per column";
        }
        EXPECT_EQ(driver->askedCount(Kind::Notice), c.refused ? 1 : 0);
        EXPECT_EQ(driver->sounds.contains(Sound::Refused), c.refused);
    }
    // After a merge back from a category, the rows still have their fields where they were.
    show(1);
    show(0);
    for (const QString& line : gridLines())
        EXPECT_EQ(SplitToFields(u',', line), 6) << line.toStdString();
}

TEST_F(RowOps, SortByChosenColumnAsksOnlyForWideSelections)
{
    ListToGrid(grid, rows);
    GridModel expected;
    expected.setColCount(grid.ColCount());
    ListToGrid(expected, rows);
    SortByColumn(expected, 2);
    grid.setSelection(TGridRect{2, 1, 2, 1});
    SortByChosenColumn(grid);
    EXPECT_TRUE(driver->asked.isEmpty());
    for (int r = 1; r <= 6; ++r)
        EXPECT_EQ(grid.Cells(2, r), expected.Cells(2, r));
    grid.setSelection(TGridRect{1, 1, 7, 1});
    driver->answerText(u"金額"_s);
    SortByChosenColumn(grid);
    EXPECT_EQ(driver->askedCount(Kind::ChooseList), 1);
    EXPECT_EQ(grid.Cells(7, 1), u"7"_s);
}

TEST_F(RowOps, ClipboardOperations)
{
    ListToGrid(grid, rows);
    grid.setSelection(TGridRect{1, 1, 7, 2});
    int bits = 0b100;
    // Cancel leaves the bits and the clipboard.
    QApplication::clipboard()->setText(u"before"_s);
    driver->answerButton(1);
    ClipboardOperation(grid, ClipboardOp::CopyChosenColumns, bits);
    EXPECT_EQ(bits, 0b100);
    EXPECT_EQ(driver->last().extra.value(u"marks"_s).toString(), u"00100000"_s);
    EXPECT_EQ(QApplication::clipboard()->text(), u"before"_s);
    // OK with columns 2 and 3 checked copies them from the selected rows.
    driver->answerText(u"00110000"_s);
    ClipboardOperation(grid, ClipboardOp::CopyChosenColumns, bits);
    EXPECT_EQ(bits, 0b1100);
    EXPECT_EQ(QApplication::clipboard()->text(), u"キャベツ\t葉物\t\r\n牛肉\t肉\t\r\n"_s);
    // OK with nothing checked: the bits follow, nothing is copied.
    QApplication::clipboard()->setText(u"kept"_s);
    driver->answerText(u"00000000"_s);
    ClipboardOperation(grid, ClipboardOp::CopyChosenColumns, bits);
    EXPECT_EQ(bits, 0);
    EXPECT_EQ(QApplication::clipboard()->text(), u"kept"_s);
    // Paste over cells from the selection's top-left cell.
    QApplication::clipboard()->setText(u"P\tQ\r\n"_s);
    grid.setSelection(TGridRect{2, 3, 2, 3});
    ClipboardOperation(grid, ClipboardOp::OverwriteCells, bits);
    EXPECT_EQ(grid.Cells(2, 3), u"P"_s);
    EXPECT_EQ(grid.Cells(3, 3), u"Q"_s);
    // The assignment dialog, always titled after the item master.
    driver->clear();
    ClipboardOperation(grid, ClipboardOp::InsertAssignedRows, bits);
    ASSERT_EQ(driver->askedCount(u"AssignClipboardColumns"_s), 1);
    EXPECT_EQ(driver->last().title, u"品目マスタ－"_s);
}

TEST_F(RowOps, MoveToByTagAndSelectListBits)
{
    grid.setCurrent(1, 5);
    QObject sender;
    sender.setProperty("tag", 4);
    MoveToByTag(&sender, grid);
    EXPECT_EQ(grid.Row(), grid.RowCount() - 1);
    sender.setProperty("tag", 1);
    MoveToByTag(&sender, grid);
    EXPECT_EQ(grid.Row(), 1);

    qint64 bits = 0b1010;
    driver->answerText(u"1011"_s);
    const QList<int> set = SelectListBits({u"a"_s, u"b"_s, u"c"_s, u"d"_s}, bits);
    EXPECT_EQ(driver->last().extra.value(u"marks"_s).toString(), u"0101"_s);
    EXPECT_EQ(set, (QList<int>{1, 3, 4}));
    EXPECT_EQ(bits, 0b1101);
    EXPECT_EQ(driver->sounds.last(), Sound::Ok);
    driver->answerButton(1);
    EXPECT_TRUE(SelectListBits({u"a"_s}, bits).isEmpty());
    EXPECT_EQ(bits, 0b1101);
    EXPECT_EQ(driver->sounds.last(), Sound::Cancelled);
}

} // namespace
