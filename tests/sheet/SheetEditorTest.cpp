// The sheet editor frame's state through whole scenarios: every step is followed by a check that
// the sheet, as row lines, is exactly what it should be (a multiset: nothing lost, nothing doubled).
#include "SheetFixture.h"

#include "base/ShiftJis.h"
#include "base/TextConv.h"
#include "sheet/EditItemRow.h"
#include "base/SelectList.h"
#include "sheet/SheetEditor.h"

#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace {

// Each test runs against a stocktake frame that is already created and activated over the
// fixture's grid and this fixture's tree. The expected list holds the seven lines that check()
// compares with the whole sheet.
class Frame : public SheetFixture {
protected:
    TreeModel tree;
    std::unique_ptr<SheetEditor> ed;
    QStringList expected;

    void SetUp() override
    {
        SheetFixture::SetUp();
        // The base SetUp must run first, since the editor is built on the grid's columns and on
        // the category lists that it prepares.
        ed = std::make_unique<SheetEditor>(grid, tree);
        ed->FmCreate(u"TVtTanaF"_s, SheetKind::Stocktake, 2, false);
        ed->FmActivate();
        expected = {Line(u"キャベツ"_s, u"葉物"_s, 100), Line(u"牛肉"_s, u"肉"_s, 300),
                    Line(u"人参"_s, u"根菜"_s, 50), Line(u"塩"_s, u"調味料"_s, 7),
                    Line(u"謎"_s, u"どこにもない"_s, 11), Line(u"白菜"_s, u"葉物"_s, 20),
                    Line(u"豚肉"_s, u"肉"_s, 200)};
    }
    void TearDown() override
    {
        // The editor is destroyed while the program folder, driver and category state still exist,
        // since the base TearDown removes them.
        ed.reset();
        SheetFixture::TearDown();
    }
    void load(const QStringList& lines)
    {
        const QString path = dir->writeData(u"t.zik"_s, lines);
        // An empty error string means the load succeeded. A failing ASSERT here only leaves this
        // helper, so the calling test goes on.
        ASSERT_EQ(ed->LoadSGrid(path, true), QString());
    }
    // The whole sheet as the frame holds it right now.
    QStringList whole()
    {
        // At the root (node 0) the grid holds every row. Under any other node, the rows not shown
        // are kept in sheetRows(), so under 肉 there are 2 grid lines plus 5 kept ones, which makes
        // 7.
        QStringList shown = gridLines();
        if (ed->currentNode() == 0)
            return Sorted(shown);
        return Sorted(ed->sheetRows() + shown);
    }
    // The step name is attached to the failure so that it shows which stage of the scenario lost
    // or doubled a row.
    void check(const char* step) { EXPECT_EQ(whole(), Sorted(expected)) << step; }
    // Node indexes follow FixtureTreeLines: 0 全体, 1 野菜, 2 葉物, 3 根菜, 4 肉, 5 調味料.
    void select(int node) { ed->BunruiTvSelectIdx(node); }
};

TEST_F(Frame, SwitchingNodesKeepsRowsAndEachNodesRow)
{
    load(expected);
    check("load");
    EXPECT_EQ(ed->currentNode(), 0);
    // The row count is right-aligned in four characters.
    EXPECT_EQ(ed->countText(), u"   7"_s);
    // A different current row is set on each node before switching away, so the test can see that
    // each node gets back its own row: row 5 at the root and row 2 under 肉.
    grid.setCurrent(2, 5);
    select(4);
    check("meat");
    EXPECT_EQ(ed->shownNodeName(), u"肉"_s);
    // Only 牛肉 and 豚肉 carry category 肉.
    EXPECT_EQ(gridLines().size(), 2);
    grid.setCurrent(2, 2);
    select(0);
    check("root");
    EXPECT_EQ(grid.Row(), 5);
    select(4);
    EXPECT_EQ(grid.Row(), 2);
    check("meat again");
    select(5);
    check("last node");
    // 謎 has a category that matches no node, and it is shown with 塩 under the last node.
    EXPECT_EQ(gridLines(), (QStringList{Line(u"塩"_s, u"調味料"_s, 7), Line(u"謎"_s, u"どこにもない"_s, 11)}));
    // The rows hidden under the last node are all except 塩 (7) and 謎 (11), which gives 670.
    EXPECT_DOUBLE_EQ(HiddenAmountTotal, 100 + 300 + 50 + 20 + 200);
    select(1);
    check("vegetables");
    // The parent node shows its whole subtree: キャベツ and 白菜 from 葉物, and 人参 from 根菜.
    EXPECT_EQ(gridLines().size(), 3);
    // Marks: every node holding rows (subtree totals); the root's count covers all.
    ed->BunruiCountMArkSetAll();
    // Every node in the fixture tree holds or contains at least one row, so all six must be
    // marked.
    for (int i = 0; i < tree.count(); ++i)
        EXPECT_TRUE(tree.isMarked(i)) << i;
}

TEST_F(Frame, EmptySheetShowsBlankRowsAndNoMarks)
{
    load({});
    // Even with no rows, the grid keeps MinRows data rows below the fixed rows.
    EXPECT_EQ(grid.RowCount() - grid.FixedRows(), MinRows);
    EXPECT_EQ(ed->countText(), u"   0"_s);
    ed->BunruiCountMArkSetAll();
    EXPECT_EQ(tree.markedCount(), 0);
    select(3);
    EXPECT_EQ(ed->countText(), u"   0"_s);
    EXPECT_EQ(tree.markedCount(), 0);
}

TEST_F(Frame, ClearingACategoryKeepsTheOthers)
{
    load(expected);
    select(1);
    // Button 1 is NO in the confirm dialog, so the click returns false and nothing changes.
    driver->answerButton(1);
    EXPECT_FALSE(ed->THyouClearBtnClick());
    check("cancelled");
    EXPECT_EQ(driver->last().lines, QStringList{u"この表を、全てクリア－しますか？"_s});
    // Under 野菜, clearing removes only what is shown there, which is the 葉物 and 根菜 rows of its
    // subtree.
    driver->answerButton(0);
    EXPECT_TRUE(ed->THyouClearBtnClick());
    expected.removeIf([](const QString& l) { return l.contains(u"葉物"_s) || l.contains(u"根菜"_s); });
    check("cleared vegetables");
    EXPECT_FALSE(tree.isMarked(1));
    EXPECT_FALSE(tree.isMarked(2));
    EXPECT_TRUE(tree.isMarked(4));
    select(0);
    check("root");
    // At the root, clearing empties both the grid and the rows kept for other nodes.
    ed->SGridClear_Call();
    expected.clear();
    check("all cleared");
    EXPECT_EQ(ed->sheetRows(), QStringList());
}

TEST_F(Frame, RowOperationsAndTheirFollowUp)
{
    load(expected);
    select(4);
    // Blank rows below the last grid row: nothing is inserted.
    grid.setCurrent(1, grid.RowCount() - 1);
    const int rows = grid.RowCount();
    ed->SgGyo_EditCall(RowOp::InsertOne);
    EXPECT_EQ(grid.RowCount(), rows);
    ed->SgGyo_EditCall(RowOp::InsertFive);
    EXPECT_EQ(grid.RowCount(), rows);
    check("inserts at the last row");
    // Cut both meat rows: the grid is empty, the node is shown again and unmarked.
    grid.setSelection(TGridRect{1, 1, 7, 2});
    ed->SgGyo_EditCall(RowOp::Cut);
    QStringList cut = grid.CopyBuffer();
    // The match ",肉," hits only the category field, so names such as 牛肉 on their own do not match.
    expected.removeIf([](const QString& l) { return l.contains(u",肉,"_s); });
    check("cut");
    EXPECT_FALSE(tree.isMarked(4));
    // Paste them under the vegetables: they keep their category and go home on the next switch.
    select(1);
    grid.setCurrent(1, 1);
    ed->SgGyo_EditCall(RowOp::Paste);
    // Pasted rows keep their 肉 category even though they were pasted under 野菜.
    expected << Line(u"牛肉"_s, u"肉"_s, 300) << Line(u"豚肉"_s, u"肉"_s, 200);
    check("pasted");
    select(4);
    check("meat");
    // On the next switch to 肉 they are shown there again.
    EXPECT_EQ(gridLines().size(), 2);
}

TEST_F(Frame, DuplicateCheckListsBothLinesAndDeletesTheChecked)
{
    QStringList lines{Line(u"a"_s, u"肉"_s), Line(u"dup"_s, u"肉"_s), Line(u"b"_s, u"葉物"_s),
                      Line(u"c"_s, u"根菜"_s), Line(u"dup"_s, u"根菜"_s), Line(u"d"_s, u"肉"_s)};
    expected = lines;
    // Already in category order, so line numbers stay as written.
    std::stable_sort(lines.begin(), lines.end(), [](const QString& x, const QString& y) {
        return CategoryPosition(x.section(u',', 2, 2)) < CategoryPosition(y.section(u',', 2, 2));
    });
    load(lines);
    // The duplicate check covers the whole sheet even though only 根菜 is shown: one duplicate is
    // under 根菜 and the other under 肉.
    select(3);
    // Each character marks one listed line. "01" checks only the second line, which is the 肉
    // duplicate.
    driver->answerText(u"01"_s);
    EXPECT_EQ(ed->JyuFukuCkClick(), 1);
    const Question q = driver->asked.at(0);
    EXPECT_EQ(q.kind, Kind::SelectList);
    // Line numbers are 1-based positions in the loaded, sorted order, printed with four digits.
    const int dupFirst = int(lines.indexOf(Line(u"dup"_s, u"根菜"_s))) + 1;
    const int dupSecond = int(lines.indexOf(Line(u"dup"_s, u"肉"_s))) + 1;
    // Field 3 of these lines is the quantity.
    EXPECT_EQ(q.lines, (QStringList{QString::asprintf("%04d,dup,1", dupFirst),
                                    QString::asprintf("%04d,dup,1", dupSecond)}));
    EXPECT_EQ(q.extra.value(u"prompt"_s).toString(), u"チェックされた重複品目を削除します。"_s);
    EXPECT_EQ(driver->last().lines, QStringList{u"1個の重複品目を削除しました。"_s});
    expected.removeOne(Line(u"dup"_s, u"肉"_s));
    check("deleted");
    driver->clear();
    // After the deletion only one dup is left, so a second run finds nothing and returns 0.
    EXPECT_EQ(ed->JyuFukuCkClick(), 0);
    EXPECT_EQ(driver->last().lines, QStringList{u"重複して登録された品目はありません。"_s});
}

TEST_F(Frame, DuplicatesOnLinesTwoAndFive)
{
    // Every line in one category so the sort keeps the written order.
    QStringList lines;
    for (const char16_t* name : {u"a", u"x", u"b", u"c", u"x", u"d"})
        lines << Line(QString::fromUtf16(name), u"肉"_s);
    expected = lines;
    load(lines);
    driver->answerText(u"01"_s);
    ed->JyuFukuCkClick();
    EXPECT_EQ(driver->asked.at(0).lines,
              (QStringList{u"0002,x,1"_s, u"0005,x,1"_s}));
    expected.removeAt(4);
    check("line 5 deleted");
    // The kept rows keep the written order, with the fifth line gone.
    EXPECT_EQ(ed->sheetRows(), expected);
}

TEST_F(Frame, QuestionsAndMessagesCarryTitleButtonsAndFocus)
{
    load({Line(u"x"_s, u"肉"_s), Line(u"x"_s, u"肉"_s)});
    // The driver records the questions in order: the cancelled clear, the duplicate list, its
    // result notice, and the notice from the second check, which finds the remaining single x
    // unduplicated.
    driver->answerButton(1);
    ed->THyouClearBtnClick();
    driver->answerText(u"01"_s);
    ed->JyuFukuCkClick();
    driver->answerButton(1);
    ed->JyuFukuCkClick();
    struct Expected {
        QString kind, title;
        QStringList lines, buttons;
        int focus;
    };
    const Expected expectedQuestions[] = {
        {Kind::Confirm, u"確認"_s, {u"この表を、全てクリア－しますか？"_s}, {u"OK"_s, u"NO"_s}, 0},
        {Kind::SelectList, u"項目の選択"_s, {u"0001,x,1"_s, u"0002,x,1"_s}, {u"Ok"_s, u"中止"_s}, 0},
        {Kind::Notice, u"確認"_s, {u"1個の重複品目を削除しました。"_s}, {u"OK"_s}, 0},
        {Kind::Notice, u"確認"_s, {u"重複して登録された品目はありません。"_s}, {u"OK"_s}, 0},
    };
    // Asserting the count first keeps the indexing below within range.
    ASSERT_EQ(driver->asked.size(), std::size(expectedQuestions));
    for (size_t i = 0; i < std::size(expectedQuestions); ++i) {
        SCOPED_TRACE(i);
        const Question& q = driver->asked.at(qsizetype(i));
        const Expected& e = expectedQuestions[i];
        EXPECT_EQ(q.kind, e.kind);
        EXPECT_EQ(q.title, e.title);
        EXPECT_EQ(q.lines, e.lines);
        EXPECT_EQ(q.buttons, e.buttons);
        EXPECT_EQ(q.defaultButton, e.focus);
    }
    // Nothing checked to start with.
    EXPECT_EQ(driver->asked.at(1).extra.value(u"marks"_s).toString(), u"00"_s);
}

TEST_F(Frame, ItemEntryLoop)
{
    load(expected);
    select(4);
    // New on an empty row: that row is edited, no row inserted; cancel leaves it empty.
    grid.setCurrent(1, 5);
    const int rows = grid.RowCount();
    driver->answerButton(1);
    ed->TNewMakeBtnClick(ItemEntry::New);
    EXPECT_EQ(grid.RowCount(), rows);
    EXPECT_EQ(driver->last().title, u"新規作成"_s);
    check("cancelled new");
    // New on a used row: inserted below, filled from the answer, the loop goes on until cancel.
    grid.setCurrent(1, 1);
    // Field 0 goes to the No column and the next seven fill columns 1 to 7. The two fields beyond
    // the eight columns are not stored, as the expected line below shows.
    driver->answerText(u"9,1,鶏肉,肉,2,kg,10,20,extra,beyond"_s);
    // This second answer cancels the dialog that the loop opens for the next row.
    driver->answerButton(1);
    ed->TNewMakeBtnClick(ItemEntry::New);
    EXPECT_EQ(grid.Cells(2, 2), u"鶏肉"_s);
    EXPECT_EQ(grid.Cells(0, 2), u"9"_s);
    EXPECT_EQ(grid.RowCount(), rows + 1); // the second, cancelled insert was taken back
    // The stored line leaves out the No column, so it has seven fields.
    expected << u"1,鶏肉,肉,2,kg,10,20"_s;
    check("new row");
    // Copy and new: the copy goes to the dialog; cancel removes it again.
    grid.setCurrent(1, 2);
    driver->answerButton(1);
    ed->TNewMakeBtnClick(ItemEntry::CopyAndNew);
    EXPECT_EQ(driver->last().title, u"コピ－して作成"_s);
    // Field 0 of the passed row is the No column, so fields 1 and 2 are the check and the name of
    // the new 鶏肉 row.
    EXPECT_EQ(CommaTextToList(driver->last().extra.value(u"row"_s).toString()).mid(1, 2),
              (QStringList{u"1"_s, u"鶏肉"_s}));
    check("cancelled copy");
    // Edit walks down the rows.
    grid.setCurrent(1, 1);
    // The leading empty field is the No column, and the rest replace the 牛肉 row on row 1.
    driver->answerText(u",1,牛肉,肉,5,kg,10,50"_s);
    driver->answerButton(1);
    ed->TNewMakeBtnClick(ItemEntry::Edit);
    EXPECT_EQ(driver->last().title, u"編　集"_s);
    // After a confirmed edit the current row moves down one, and the next dialog is cancelled
    // there.
    EXPECT_EQ(grid.Row(), 2);
    expected.removeOne(Line(u"牛肉"_s, u"肉"_s, 300));
    expected << u"1,牛肉,肉,5,kg,10,50"_s;
    check("edited");
}

TEST_F(Frame, TwoSortsThenUndoRepeated)
{
    load(expected);
    ed->EditModeInit(1);
    EXPECT_EQ(ed->editModeStatus(), u"ｾﾙ編集"_s);
    const QStringList original = gridLines();
    // The selection's column chooses the sort key: column 2 (品目名) first, then column 7 (金額).
    grid.setSelection(TGridRect{2, 1, 2, 1});
    ed->CedSortClick(SortStep::ByChosenColumn);
    const QStringList afterFirst = gridLines();
    grid.setSelection(TGridRect{7, 1, 7, 1});
    ed->CedSortClick(SortStep::ByChosenColumn);
    EXPECT_NE(gridLines(), afterFirst);
    // Undo brings back the order after the first sort.
    ed->CedSortClick(SortStep::UndoLast);
    EXPECT_EQ(gridLines(), afterFirst);
    // A second undo changes nothing, so only the last sort is kept.
    ed->CedSortClick(SortStep::UndoLast);
    EXPECT_EQ(gridLines(), afterFirst);
    check("undone");
    select(2);
    EXPECT_FALSE(ed->canUndoSort());
    ed->CedSortClick(SortStep::UndoLast); // nothing to undo: the grid stays
    // 葉物 has two rows, キャベツ and 白菜.
    EXPECT_EQ(gridLines().size(), 2);
    check("undo emptied by a node change");
    Q_UNUSED(original);
}

TEST_F(Frame, SaveWritesTheWholeSheetFromAnyNode)
{
    load(expected);
    select(2);
    // Row 1 under 葉物 is キャベツ, so its name is edited while a category is shown.
    grid.setCells(2, 1, u"キャベツ改"_s);
    expected.replaceInStrings(u"キャベツ,"_s, u"キャベツ改,"_s);
    const QString path = dir->dataPath(u"out.zik"_s);
    EXPECT_EQ(ed->SaveSGrid(path), QString());
    const TextFileResult r = ReadTextFile(path);
    EXPECT_EQ(Sorted(r.lines), Sorted(expected));
    // Saving merges the shown rows back and leaves the frame at the root.
    EXPECT_EQ(ed->currentNode(), 0);
    check("saved");
    // A sheet that cannot be encoded writes nothing and says so.
    grid.setCells(2, 1, u"\U0001F600"_s);
    EXPECT_NE(ed->SaveSGrid(path), QString());
    // The failed save leaves the earlier file as it was.
    EXPECT_EQ(Sorted(ReadTextFile(path).lines), Sorted(expected));
}

TEST_F(Frame, RowsTypedUnderACategoryBelongToIt)
{
    // A row typed while a category (not the root) is shown takes that category when its own
    // category cell is empty; one typed with a category keeps it; blank rows stay dropped.
    load(expected);
    const struct { int node; const char16_t* name; const char16_t* category; const char16_t* stored; } cases[] = {
        {4, u"鶏肉", u"", u"肉"},
        {4, u"ハム", u"\u3000", u"肉"},
        {4, u"大根", u"根菜", u"根菜"},
        {1, u"玉葱", u"", u"野菜"},      // a parent node names its rows with its own name
        {5, u"胡椒", u"", u"調味料"},    // the last node as well
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.name).toStdString());
        select(c.node);
        // The first blank row after the last used one under the selected node.
        const int row = LastUsedRow(grid) + 1;
        grid.setCells(1, row, u"1"_s);
        grid.setCells(2, row, QString::fromUtf16(c.name));
        grid.setCells(3, row, QString::fromUtf16(c.category));
        // A row whose only content is a space in column 4 is dropped. If it were kept it would not
        // be comma-only, so check() would fail.
        grid.setCells(4, row + 2, u" "_s); // a blank row below
        // Only check, name and category are typed, so for 鶏肉 the expected line is "1,鶏肉,肉,,,,".
        expected << Line(QString::fromUtf16(c.name), QString::fromUtf16(c.stored)).replace(u",1,kg,10,"_s, u",,,,"_s);
        select(0);
        check("back at the root");
        select(c.node);
        // Under the node it was typed in, unless it was typed with another category.
        EXPECT_EQ(gridLines().join(u'|').contains(QString::fromUtf16(c.name)), c.category[0] == 0 || c.category[0] == u'\u3000');
    }
    // Typed at the root, a row keeps its empty category (it is shown under the last node).
    select(0);
    const int row = LastUsedRow(grid) + 1;
    grid.setCells(2, row, u"砂糖"_s);
    // Only the name cell was set, so the check field is empty as well.
    expected << u",砂糖,,,,,"_s;
    const QString path = dir->dataPath(u"typed.zik"_s);
    ASSERT_EQ(ed->SaveSGrid(path), QString());
    EXPECT_EQ(Sorted(ReadTextFile(path).lines), Sorted(expected));
}

TEST_F(Frame, ApostrophesInsideFieldsAreKeptWholeAndToldOnce)
{
    expected = {u"1,Mac's,肉,2,個,120,240"_s, u"1,O'Neil's ham,肉,1,kg,10,10"_s, Line(u"塩"_s, u"調味料"_s, 7)};
    load(expected);
    // One notice covers both adjusted rows.
    ASSERT_EQ(driver->askedCount(Kind::Notice), 1);
    EXPECT_TRUE(driver->last().lines.join(QString()).contains(u"2 行で"_s)) << driver->last().lines.join(u'|').toStdString();
    // Apostrophes come back as right single quotation marks.
    expected.replaceInStrings(u"'"_s, u"’"_s);
    check("loaded whole");
    select(4);
    EXPECT_EQ(grid.Cells(2, 1), u"Mac’s"_s);
    // The amount is still in column 7, so the apostrophe did not shift the fields.
    EXPECT_EQ(grid.Cells(7, 1), u"240"_s);
    const QString path = dir->dataPath(u"again.zik"_s);
    ASSERT_EQ(ed->SaveSGrid(path), QString());
    EXPECT_EQ(Sorted(ReadTextFile(path).lines), Sorted(expected));
    // The saved file has nothing left to adjust: no second notice.
    driver->clear();
    ASSERT_EQ(ed->LoadSGrid(path, true), QString());
    EXPECT_EQ(driver->askedCount(Kind::Notice), 0);
}

TEST_F(Frame, EditsAfterLoadingSurviveTheFirstSwitch)
{
    load(expected);
    grid.setCells(2, 1, u"変更"_s);
    // The edit is made at the root right after loading, before any switch.
    const QString old = grid.Cells(2, 1);
    select(4);
    select(0);
    EXPECT_TRUE(gridLines().join(u'|').contains(u"変更"_s));
    Q_UNUSED(old);
}

TEST_F(Frame, BackButtonMergesAndSearchSeesTheWholeSheet)
{
    load(expected);
    select(4);
    // The back button merges the shown rows, returns to the root and plays the screen-closed
    // sound.
    ed->FormAbortBtnClick();
    EXPECT_EQ(ed->currentNode(), 0);
    EXPECT_EQ(driver->sounds.last(), Sound::ScreenClosed);
    check("back");
    select(3);
    // Search lines hold the whole sheet even when a single category is selected.
    const QStringList lines = ed->SearchLines();
    EXPECT_EQ(Sorted(lines), Sorted(expected));
    // Each matching line counts once. Only 牛肉 and 豚肉 contain 肉, in both name and category.
    EXPECT_EQ(SearchLinesFor(lines, u"肉"_s).size(), 2);
    EXPECT_TRUE(SearchLinesFor(lines, QString()).isEmpty());
    // Index k of a found line must be grid row k+1.
    for (int k : SearchLinesFor(lines, u"塩"_s))
        EXPECT_EQ(grid.Cells(2, k + 1), u"塩"_s);
}

TEST_F(Frame, RandomSwitchesEditsAndSavesLoseNothing)
{
    load(expected);
    // The fixed seed makes each run take the same 300 steps.
    QRandomGenerator rng(42);
    const QStringList categories{u"葉物"_s, u"根菜"_s, u"肉"_s, u"調味料"_s, u"野菜"_s, u"ない"_s};
    const QString path = dir->dataPath(u"r.zik"_s);
    int serial = 0;
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        // Choices 0 to 2 switch nodes, so switching happens in three of seven steps.
        switch (rng.bounded(7)) {
        case 0: case 1: case 2:
            select(rng.bounded(tree.count()));
            break;
        case 3: { // type a new row at the first blank row
            const int r = LastUsedRow(grid) + 1;
            // When no blank row is left, nothing is typed.
            if (r >= grid.RowCount())
                break;
            const QString line = u"1,new"_s + QString::number(++serial) + u',' +
                                 categories.at(rng.bounded(int(categories.size()))) + u",1,kg,10,5"_s;
            // The leading empty string fills the No column.
            grid.setRows(r, (QStringList{QString()} + line.split(u',')));
            expected << line;
            break;
        }
        case 4: { // delete a used row
            const int last = LastUsedRow(grid);
            if (last < 1)
                break;
            // A random used row from 1 to last.
            const int r = 1 + rng.bounded(last);
            const QString line = RowLine(grid, r);
            grid.setCurrent(1, r);
            ed->SgGyo_EditCall(RowOp::Delete);
            if (!IsBlankRow(grid, 0) || !line.isEmpty())
                expected.removeOne(line);
            break;
        }
        case 5:
            ASSERT_EQ(ed->SaveSGrid(path), QString());
            EXPECT_EQ(Sorted(ReadTextFile(path).lines), Sorted(expected));
            break;
        case 6: // insert a blank row somewhere
            // Any row below row 0.
            grid.setCurrent(1, 1 + rng.bounded(grid.RowCount() - 1));
            ed->SgGyo_EditCall(RowOp::InsertOne);
            break;
        }
        const QStringList now = whole();
        // The first step that loses or doubles a row stops the test, and SCOPED_TRACE names that
        // step.
        ASSERT_EQ(now, Sorted(expected));
    }
}

TEST_F(Frame, SettingsAreReadAndWritten)
{
    ed->setColumnChoiceBits(12);
    ed->setPrintChoice(u"0101"_s);
    ed->setPrintOrientation(1);
    // The settings are written at FmDestroy, and a new editor created with the same name and kind
    // reads them back.
    ed->FmDestroy();
    GridModel g2;
    TreeModel t2;
    SheetEditor other(g2, t2);
    other.FmCreate(u"TVtTanaF"_s, SheetKind::Stocktake, 2, false);
    EXPECT_EQ(other.columnChoiceBits(), 12);
    EXPECT_EQ(other.printChoice(), u"0101"_s);
    EXPECT_EQ(other.printOrientation(), 1);
}

TEST_F(Frame, OrderSheetPartnerTreeAndLists)
{
    // PartnerLines and PartnerNames are shared state, reset at the end.
    PartnerLines = {u"1,1,八百屋,03,04,,葉物"_s, u"2,0,支店,,,,"_s, u"3,1,肉屋,,,,"_s};
    PartnerNames = {u"八百屋"_s, u"支店"_s, u"肉屋"_s};
    GridModel g;
    g.setColCount(8);
    TreeModel t;
    SheetEditor order(g, t);
    // One row list per partner: one row, none, and two rows.
    QList<QStringList> rows{{u"1,a,x"_s}, {}, {u"1,b,y"_s, u"2,c,z"_s}};
    QList<QStringList> memos{{u"memo"_s}, {}, {}};
    order.setPartnerLists(&rows, &memos);
    order.FmCreate(u"TVtOrdaF"_s, SheetKind::Order, 0, false);
    order.FmActivate();
    ASSERT_EQ(t.count(), 3);
    EXPECT_EQ(t.level(0), 0);
    EXPECT_EQ(t.level(1), 1);
    // The three partner lines give a tree whose levels are 0, 1, 0.
    EXPECT_EQ(t.level(2), 0);
    order.ORD_List2Sg(2);
    // Partner 2's second row "2,c,z" fills grid row 2, with "c" in column 1.
    EXPECT_EQ(g.Cells(1, 2), u"c"_s);
    EXPECT_GE(g.RowCount(), 38);
    g.setCells(2, 3, u"d"_s);
    order.setMemoLines({u"new memo"_s});
    // Writing back picks up the row typed at row 3, which gives three rows, and the memo lines
    // that were set.
    order.ORD_Sg2List(2);
    EXPECT_EQ(rows[2].size(), 3);
    EXPECT_EQ(memos[2], QStringList{u"new memo"_s});
    order.BunruiCountMArkSetAll();
    // Only partners with rows are marked: nodes 0 and 2.
    EXPECT_TRUE(t.isMarked(0));
    EXPECT_FALSE(t.isMarked(1));
    EXPECT_TRUE(t.isMarked(2));
    ResetBasicInfo();
}

} // namespace
