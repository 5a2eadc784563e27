// The grid model without a window: cells, selection, edit types and modes, Enter, rows, row and
// cell operations, the integer rule and the control registrations.
#include "sheet/GridModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A grid of `rows` × `cols` with one heading row and the No column; cell (c, r) holds "c:r".
void Fill(GridModel& g, int cols, int rows)
{
    g.setColCount(cols);
    g.setRowCount(rows);
    // Row 0 is left untouched as the heading row, and column 0 gets the row number as text; for
    // example, Fill(g, 6, 12) writes "11" at (0, 11) and "5:11" at (5, 11). Column count is set
    // before row count so every later setCells lands inside the grid.
    for (int r = 1; r < rows; ++r) {
        g.setCells(0, r, QString::number(r));
        for (int c = 1; c < cols; ++c)
            g.setCells(c, r, QStringLiteral("%1:%2").arg(c).arg(r));
    }
}

// Arguments are column first, then row, as in Cells; the helper only shortens the assertions.
QString Cell(const GridModel& g, int c, int r) { return g.Cells(c, r); }

} // namespace

TEST(GridModel, CreationDefaults)
{
    GridModel g;
    EXPECT_EQ(g.ColCount(), 4);
    EXPECT_EQ(g.GridColumns().Count(), 4);
    EXPECT_EQ(g.DefaultRowHeight(), 20);
    EXPECT_TRUE(g.Editing());
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(g.GridStyle(), gsNormal);
    EXPECT_EQ(g.GridHoukou(), gsDown);
    EXPECT_EQ(g.GridInpCol(), -1);
    EXPECT_TRUE(g.ShowControls());
    // Each default colour is checked twice, as the integer TColor and as the QColor, so the
    // conversion and the stored colour must agree.
    EXPECT_EQ(QColorToTColor(g.CellSelectColor()), 13303754);
    EXPECT_EQ(g.CellSelectColor(), QColor(202, 255, 202));
    EXPECT_EQ(QColorToTColor(g.CellForcusColor()), 16769535);
    EXPECT_EQ(g.CellForcusColor(), QColor(255, 225, 255));
    // Column 2 stands for any data column; its colour default follows the grid's own Color rather
    // than a fixed value.
    const TGridColumn& c = g.GridColumns()[2];
    EXPECT_EQ(c.FixAlignment(), taLeftJustify);
    EXPECT_EQ(c.Alignment(), taLeftJustify);
    EXPECT_TRUE(c.CanEdit());
    EXPECT_TRUE(c.Caption().isEmpty());
    EXPECT_EQ(c.Color(), g.Color());
    EXPECT_EQ(c.DataType(), dtString);
    EXPECT_EQ(c.InplKind(), ikEdit);
    EXPECT_FALSE(c.Wordwrap());
    EXPECT_FALSE(c.MultiLine());
}

TEST(GridModel, QtModelTester)
{
    GridModel g;
    // The tester is attached before any change, so every insert, remove and data change made by
    // the calls below is checked against the Qt model contract; Fatal mode stops at the first
    // inconsistency.
    QAbstractItemModelTester tester(&g, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Fill(g, 6, 12);
    g.InsertRow(3);
    g.DeleteRow(5);
    g.setColCount(8);
    g.setColCount(5);
    g.setRowCount(40);
    g.setRowCount(8);
    g.setFixedRows(2);
    g.setFixedCols(0);
    g.setFixedCols(1);
    g.setFixedRows(1);
    g.setSelection({1, 2, 3, 4});
    g.RowEdit(RowOp::Cut);
    g.RowEdit(RowOp::Paste);
    g.RowEdit(RowOp::InsertFive);
    g.CellEdit(CellOp::Copy);
    g.CellEdit(CellOp::Paste);
    g.GridColumns().Add();
    g.GridColumns().Delete(2);
    // With one fixed row and one fixed column at this point, Qt index (0, 0) maps to grid cell (1,
    // 1); the Qt view of the model never includes the fixed cells.
    g.setData(g.index(0, 0), QStringLiteral("x"));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("x"));
    // Both Qt counts leave out the one fixed row and one fixed column in place here, e.g. RowCount
    // 8 gives rowCount 7.
    EXPECT_EQ(g.rowCount(), g.RowCount() - 1);
    EXPECT_EQ(g.columnCount(), g.ColCount() - 1);
}

TEST(GridModel, ColumnsFollowColCount)
{
    GridModel g;
    g.setColCount(9);
    // The column collection and ColCount stay equal in both directions: resizing the grid resizes
    // the collection, and Add or Delete on the collection resizes the grid.
    EXPECT_EQ(g.GridColumns().Count(), 9);
    g.setColCount(3);
    EXPECT_EQ(g.GridColumns().Count(), 3);
    g.GridColumns().Add().setCaption(QStringLiteral("new"));
    EXPECT_EQ(g.ColCount(), 4);
    EXPECT_EQ(g.GridColumns()[3].Caption(), QStringLiteral("new"));
    // Deleting column 1 shifts later columns down, so the column added at index 3 is found at
    // index 2 afterwards.
    g.GridColumns().Delete(1);
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.GridColumns()[2].Caption(), QStringLiteral("new"));
}

TEST(GridModel, AssignCopiesAllThirteen)
{
    GridModel g;
    // a and b are references into the same collection; Assign copies a's values into b, and all
    // thirteen properties set below are compared afterwards.
    TGridColumn& a = g.GridColumns()[1];
    a.setFixAlignment(taCenter);
    a.setAlignment(taRightJustify);
    a.setCanEdit(false);
    a.setCaption(QStringLiteral(u"品名"));
    a.setColor(Qt::yellow);
    a.setDataType(dtInteger);
    a.setInplKind(ikELip);
    a.setDisplayMask(QStringLiteral("#,##0"));
    QFont f;
    f.setBold(true);
    a.setFont(f);
    QFont ff;
    ff.setItalic(true);
    a.setFixCellFont(ff);
    a.setImeMode(imHira);
    a.setWordwrap(true);
    a.setMultiLine(true);
    TGridColumn& b = g.GridColumns()[2];
    b.Assign(a);
    EXPECT_EQ(b.FixAlignment(), taCenter);
    EXPECT_EQ(b.Alignment(), taRightJustify);
    EXPECT_FALSE(b.CanEdit());
    EXPECT_EQ(b.Caption(), QStringLiteral(u"品名"));
    EXPECT_EQ(b.Color(), QColor(Qt::yellow));
    EXPECT_EQ(b.DataType(), dtInteger);
    EXPECT_EQ(b.InplKind(), ikELip);
    EXPECT_EQ(b.DisplayMask(), QStringLiteral("#,##0"));
    EXPECT_TRUE(b.Font().bold());
    EXPECT_TRUE(b.FixCellFont().italic());
    EXPECT_EQ(b.ImeMode(), imHira);
    EXPECT_TRUE(b.Wordwrap());
    EXPECT_TRUE(b.MultiLine());
}

TEST(GridModel, RepaintOnDrawnProperties)
{
    GridModel g;
    QSignalSpy spy(&g, &GridModel::repaintRequested);
    g.GridColumns()[1].setCaption(QStringLiteral("a"));
    g.GridColumns()[1].setAlignment(taCenter);
    // One repaintRequested per change of a drawn property: the caption and the alignment give
    // exactly two.
    EXPECT_EQ(spy.count(), 2);
    g.GridColumns()[1].setDataType(dtInteger);   // a rule, not drawn
    EXPECT_EQ(spy.count(), 2);
}

TEST(GridModel, SelectionFollowsOptions)
{
    GridModel g;
    Fill(g, 6, 10);
    g.setCurrent(3, 4);
    // The rectangle is left, top, right, bottom; with neither row nor range select, setCurrent
    // selects only the current cell.
    EXPECT_EQ(g.Selection(), (TGridRect{3, 4, 3, 4}));
    g.setRowSelect(true);
    // Row select spans the data columns 1 to 5 of the current row 4, since column 0 is fixed.
    EXPECT_EQ(g.Selection(), (TGridRect{1, 4, 5, 4}));
    g.setRowSelect(false);
    g.setRangeSelect(true);
    // extendTo keeps the anchor (3, 4) and moves the current cell to (5, 6), which becomes the far
    // corner.
    g.extendTo(5, 6);
    EXPECT_EQ(g.Selection(), (TGridRect{3, 4, 5, 6}));
    EXPECT_EQ(g.Col(), 5);
    EXPECT_EQ(g.Row(), 6);
    g.setSelection({2, 2, 4, 3});
    EXPECT_EQ(g.Selection(), (TGridRect{2, 2, 4, 3}));
    // Leaving range select collapses the selection to its right-bottom corner, so {2, 2, 4, 3}
    // becomes the single cell (4, 3).
    g.setRangeSelect(false);
    EXPECT_EQ(g.Selection(), (TGridRect{4, 3, 4, 3}));
    g.setCurrent(0, 0);   // fixed cells cannot be current
    // With one fixed row and column, (0, 0) is clamped to the first data cell (1, 1).
    EXPECT_EQ(g.Col(), 1);
    EXPECT_EQ(g.Row(), 1);
}

TEST(GridModel, EditModeTextFollowsOptions)
{
    GridModel g;
    Fill(g, 6, 10);
    struct Case { GridEditMode mode; QString text; };
    const Case cases[] = {
        {GridEditMode::Rows, QStringLiteral(u"行編集")},
        {GridEditMode::Cells, QStringLiteral(u"ｾﾙ編集")},
        {GridEditMode::InputRight, QStringLiteral(u"入力後 右へ")},
        {GridEditMode::InputDown, QStringLiteral(u"入力後 下へ")},
    };
    // All modes are set in turn on one grid, so the text must follow each change and not only the
    // first one.
    for (const Case& c : cases) {
        g.SetEditMode(c.mode);
        EXPECT_EQ(g.EditModeText(), c.text) << int(c.mode);
        EXPECT_EQ(g.EditModeIndex(), c.mode);
    }
}

TEST(GridModel, EditTypes)
{
    GridModel g;
    Fill(g, 6, 10);
    // RowSelect turns row and range selection on and editing off.
    g.SetEditType(GridEditType::RowSelect);
    EXPECT_TRUE(g.RowSelect());
    EXPECT_TRUE(g.RangeSelect());
    EXPECT_FALSE(g.Editing());
    EXPECT_FALSE(g.AlwaysShowEditor());
    EXPECT_EQ(g.EditType(), GridEditType::RowSelect);
    // CellSelect keeps range selection but drops row selection; editing stays off.
    g.SetEditType(GridEditType::CellSelect);
    EXPECT_FALSE(g.RowSelect());
    EXPECT_TRUE(g.RangeSelect());
    EXPECT_FALSE(g.Editing());
    EXPECT_EQ(g.EditType(), GridEditType::CellSelect);
    // Typing turns both selection options off and keeps the editor shown.
    g.SetEditType(GridEditType::Typing);
    EXPECT_FALSE(g.RowSelect());
    EXPECT_FALSE(g.RangeSelect());
    EXPECT_TRUE(g.Editing());
    EXPECT_TRUE(g.AlwaysShowEditor());
    EXPECT_TRUE(g.EditorMode());
    EXPECT_EQ(g.EditType(), GridEditType::Typing);
}

TEST(GridModel, CellModeFromMultiColumnSelection)
{
    GridModel g;
    Fill(g, 6, 10);
    g.setRangeSelect(true);
    g.setSelection({3, 4, 5, 6});
    g.SetEditType(GridEditType::CellSelect);
    // A selection wider than one column collapses to column 2 of the current row; the current row
    // is 6, the bottom of {3, 4, 5, 6}.
    EXPECT_EQ(g.Selection(), (TGridRect{2, 6, 2, 6}));   // column 2 of the current row
    // One column wide: kept.
    g.setSelection({4, 2, 4, 5});
    g.SetEditType(GridEditType::CellSelect);
    EXPECT_EQ(g.Selection(), (TGridRect{4, 2, 4, 5}));
}

TEST(GridModel, GridInpColOnLeavingRowEditing)
{
    struct Case { int inpCol; int houkou; int expectCol; };
    // inpCol -1 means no input column is set, and input then starts in column 2; 4 is kept as
    // given. houkou 1 maps to gsRight and 2 to gsDown.
    const Case cases[] = {{-1, 1, 2}, {-1, 2, 2}, {4, 1, 4}, {4, 2, 4}};
    for (const Case& c : cases) {
        GridModel g;
        Fill(g, 8, 10);
        g.setGridInpCol(c.inpCol);
        g.SetEditMode(GridEditMode::Rows);
        // The current column 6 is set while in row editing; the expected column shows it is not
        // reused when input starts.
        g.setCurrent(6, 5);
        g.SetEditMode(c.houkou == 1 ? GridEditMode::InputRight : GridEditMode::InputDown);
        EXPECT_EQ(g.Col(), c.expectCol) << c.inpCol;
        EXPECT_EQ(g.Row(), 5);
        EXPECT_EQ(g.GridHoukou(), c.houkou == 1 ? gsRight : gsDown);
        EXPECT_EQ(g.EditType(), GridEditType::Typing);
    }
    // From cell editing the input starts at the selection's left column and top row.
    GridModel g;
    Fill(g, 8, 10);
    g.SetEditMode(GridEditMode::Cells);
    g.setSelection({3, 4, 5, 6});
    // Here the start comes from the selection {3, 4, 5, 6}: left column 3, top row 4.
    g.SetEditMode(GridEditMode::InputDown);
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.Row(), 4);
}

TEST(GridModel, EnterAdvance)
{
    // Grid of columns 0..4 and rows 0..5 (one heading row, the No column).
    struct Case { TGridHoukou dir; int col, row; bool canEdit; int expectCol, expectRow; const char* what; };
    // The last four cases show that a non-editable current column jumps two columns right whatever
    // the direction, clipped to the last column 4; from column 4 it goes to column 2 of the next
    // row.
    const Case cases[] = {
        {gsDown, 2, 2, true, 2, 3, "down one"},
        {gsDown, 2, 5, true, 3, 1, "last row: first data row of the next column"},
        {gsDown, 4, 5, true, 1, 1, "last row of the last column: first cell"},
        {gsRight, 2, 2, true, 3, 2, "right one"},
        {gsRight, 4, 2, true, 1, 3, "last column: first column of the next row"},
        {gsRight, 4, 5, true, 1, 1, "last column of the last row: first cell"},
        {gsDown, 1, 2, false, 3, 2, "not editable: two columns right"},
        {gsRight, 1, 2, false, 3, 2, "not editable, moving right: two columns right"},
        {gsDown, 3, 2, false, 4, 2, "not editable next to the last column"},
        {gsDown, 4, 2, false, 2, 3, "not editable in the last column: next row"},
        {gsDown, 4, 4, false, 2, 5, "not editable, last column"},
    };
    for (const Case& c : cases) {
        GridModel g;
        Fill(g, 5, 6);
        g.SetEditType(GridEditType::Typing);
        g.setGridHoukou(c.dir);
        // Only the starting column is made non-editable, so the jump depends on the current column
        // alone.
        g.GridColumns()[c.col].setCanEdit(c.canEdit);
        g.setCurrent(c.col, c.row);
        g.EnterAdvance();
        EXPECT_EQ(g.Col(), c.expectCol) << c.what;
        EXPECT_EQ(g.Row(), c.expectRow) << c.what;
    }
}

TEST(GridModel, EnterDirectionStepIgnoresCanEdit)
{
    GridModel g;
    Fill(g, 5, 6);
    g.GridColumns()[2].setCanEdit(false);
    g.setCurrent(2, 2);
    // With the default direction gsDown, (2, 2) moves to (2, 3) even though column 2 is not
    // editable, unlike EnterAdvance.
    g.EnterDirectionStep();
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(g.Row(), 3);
}

TEST(GridModel, ToggleEditTypeCycle)
{
    GridModel g;
    Fill(g, 6, 10);
    g.SetEditMode(GridEditMode::Rows);
    // From row editing, a toggle at (4, 6) selects exactly that cell and enters cell selection.
    g.ToggleEditType(4, 6);
    EXPECT_EQ(g.EditType(), GridEditType::CellSelect);
    EXPECT_EQ(g.Selection(), (TGridRect{4, 6, 4, 6}));
    // The mode index stays Rows while the text already reads as cell editing, so callers must not
    // take one from the other.
    EXPECT_EQ(g.EditModeIndex(), GridEditMode::Rows);   // not changed here
    EXPECT_EQ(g.EditModeText(), QStringLiteral(u"ｾﾙ編集"));
    // Two further toggles complete the cycle CellSelect, Typing, RowSelect; the coordinates do not
    // affect these steps.
    g.ToggleEditType(1, 1);
    EXPECT_EQ(g.EditType(), GridEditType::Typing);
    g.ToggleEditType(1, 1);
    EXPECT_EQ(g.EditType(), GridEditType::RowSelect);
}

TEST(GridModel, SetEditModeByTag)
{
    GridModel g;
    Fill(g, 6, 10);
    QObject button;
    button.setProperty("tag", 3);
    // The "tag" property is read as the mode index; tag 3 gives InputDown, which also sets Typing
    // and the downward direction.
    g.SetEditModeByTag(&button);
    EXPECT_EQ(g.EditModeIndex(), GridEditMode::InputDown);
    EXPECT_EQ(g.EditType(), GridEditType::Typing);
    EXPECT_EQ(g.GridHoukou(), gsDown);
}

TEST(GridModel, GoCellAsksForThePointer)
{
    GridModel g;
    Fill(g, 6, 10);
    QSignalSpy spy(&g, &GridModel::goCellRequested);
    // GoCell sets the current cell and emits goCellRequested once, with the column as its first
    // argument.
    g.GoCell(3, 7);
    EXPECT_EQ(g.Col(), 3);
    EXPECT_EQ(g.Row(), 7);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 3);
    // GoCellEdit also switches to cell selection while moving to the named cell.
    g.GoCellEdit(2, 2);
    EXPECT_EQ(g.EditType(), GridEditType::CellSelect);
    EXPECT_EQ(g.Row(), 2);
}

TEST(GridModel, MoveTo)
{
    struct Case { MovePos pos; int row; int top; int visible; int expect; };
    // Rows 0 to 99 with one heading row, so row 1 is the top limit and row 99 the bottom limit of
    // every move.
    const Case cases[] = {
        {MovePos::Top, 50, 40, 10, 1},
        {MovePos::PageUp, 50, 40, 10, 40},    // not at the top: to the top visible row
        {MovePos::PageUp, 40, 40, 10, 29},    // at the top: back by visible rows + 1
        {MovePos::PageUp, 5, 5, 10, 1},       // never above the fixed rows
        {MovePos::PageDown, 50, 40, 10, 59},
        {MovePos::PageDown, 95, 90, 10, 99},  // never beyond the last row
        {MovePos::Bottom, 3, 1, 10, 99},
    };
    for (const Case& c : cases) {
        GridModel g;
        Fill(g, 4, 100);
        g.setCurrent(2, c.row);
        // The viewport is given as its top row and the count of visible rows; PageUp and PageDown
        // work from these, not from the current row alone.
        g.setViewportRows(c.top, c.visible);
        g.MoveTo(c.pos);
        EXPECT_EQ(g.Row(), c.expect) << int(c.pos) << " " << c.row;
        EXPECT_EQ(g.Col(), 2);
    }
}

TEST(GridModel, InsertAndDeleteRow)
{
    GridModel g;
    Fill(g, 4, 5);
    // An index of -1 and one equal to RowCount are both rejected; inserting at 2 leaves row 2
    // empty and moves the old row 2 to row 3.
    EXPECT_FALSE(g.InsertRow(-1));
    EXPECT_FALSE(g.InsertRow(5));
    EXPECT_TRUE(g.InsertRow(2));
    EXPECT_EQ(g.RowCount(), 6);
    EXPECT_EQ(Cell(g, 1, 2), QString());
    EXPECT_EQ(Cell(g, 1, 3), QStringLiteral("1:2"));
    EXPECT_FALSE(g.DeleteRow(-1));
    EXPECT_FALSE(g.DeleteRow(6));
    EXPECT_TRUE(g.DeleteRow(2));
    EXPECT_EQ(Cell(g, 1, 2), QStringLiteral("1:2"));
    // Deleting row 1 repeatedly stops at one data row, which then holds the last original row
    // "1:4".
    while (g.DeleteRow(1)) {}
    EXPECT_EQ(g.RowCount(), 2);   // the heading row and one data row stay
    EXPECT_EQ(Cell(g, 1, 1), QStringLiteral("1:4"));
    // Without fixed rows the last row stays.
    GridModel h;
    h.setFixedRows(0);
    h.setRowCount(2);
    // Without fixed rows the limit is one row in all: the first delete succeeds, the second fails.
    EXPECT_TRUE(h.DeleteRow(0));
    EXPECT_FALSE(h.DeleteRow(0));
    EXPECT_EQ(h.RowCount(), 1);
}

TEST(GridModel, RowCutPaste)
{
    GridModel g;
    Fill(g, 4, 10);
    g.SetEditType(GridEditType::RowSelect);
    g.setSelection({1, 3, 3, 5});
    // Cutting the selected rows 3 to 5 removes them (10 to 7 rows), so row 3 now holds the old row
    // 6, and the buffer holds one entry per row.
    g.RowEdit(RowOp::Cut);
    EXPECT_EQ(g.RowCount(), 7);
    EXPECT_EQ(Cell(g, 1, 3), QStringLiteral("1:6"));
    EXPECT_EQ(g.CopyBuffer().size(), 3);
    g.setCurrent(1, 1);
    // Paste inserts the buffered rows above the current row 1, so rows 1 to 3 get the old rows 3
    // to 5 and the old row 1 moves to row 4.
    g.RowEdit(RowOp::Paste);
    EXPECT_EQ(g.RowCount(), 10);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Cell(g, 1, 1 + k), QStringLiteral("1:%1").arg(3 + k));
        EXPECT_EQ(Cell(g, 0, 1 + k), QString::number(3 + k));   // the whole row moves, No included
    }
    EXPECT_EQ(Cell(g, 1, 4), QStringLiteral("1:1"));
    EXPECT_EQ(Cell(g, 3, 4), QStringLiteral("3:1"));
}

TEST(GridModel, RowCopyDeleteClear)
{
    GridModel g;
    Fill(g, 4, 10);
    g.SetEditType(GridEditType::RowSelect);
    g.setSelection({1, 2, 3, 3});
    // Copy leaves the grid as is and buffers the two selected rows.
    g.RowEdit(RowOp::Copy);
    EXPECT_EQ(g.RowCount(), 10);
    EXPECT_EQ(g.CopyBuffer().size(), 2);
    // Delete removes the selected rows 2 and 3, so row 2 then holds the old row 4.
    g.RowEdit(RowOp::Delete);
    EXPECT_EQ(g.RowCount(), 8);
    EXPECT_EQ(Cell(g, 1, 2), QStringLiteral("1:4"));
    g.setSelection({1, 5, 3, 6});
    // Clear empties only the selected cells and keeps the rows; row 5 shows "7" in column 0
    // because the two deleted rows shifted old row 7 up.
    g.RowEdit(RowOp::Clear);
    EXPECT_EQ(Cell(g, 1, 5), QString());
    EXPECT_EQ(Cell(g, 3, 6), QString());
    EXPECT_EQ(Cell(g, 0, 5), QString::number(7));   // the fixed column is not part of the selection
    EXPECT_EQ(g.RowCount(), 8);
}

TEST(GridModel, DeleteDownToOneDataRow)
{
    GridModel g;
    Fill(g, 4, 8);
    g.SetEditType(GridEditType::RowSelect);
    g.setSelection({1, 1, 3, 7});
    // Deleting every data row 1 to 7 keeps the heading row and one data row, the old row 7.
    g.RowEdit(RowOp::Delete);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(Cell(g, 1, 1), QStringLiteral("1:7"));
    // Cut behaves the same and keeps every row it could not delete in the buffer.
    GridModel h;
    Fill(h, 4, 8);
    h.SetEditType(GridEditType::RowSelect);
    h.setSelection({1, 1, 3, 7});
    h.RowEdit(RowOp::Cut);
    EXPECT_EQ(h.RowCount(), 2);
    // RowCount is 2 as with Delete, but the buffer holds all seven selected rows, including the
    // one that stayed.
    EXPECT_EQ(h.CopyBuffer().size(), 7);
}

TEST(GridModel, InsertBlankRowsBelow)
{
    struct Case { RowOp op; int row; int rows; int expectRows; int expectCurrent; };
    // Rows are inserted below the current row and the current row moves to the first new one; at
    // the last row 9 of 10 nothing is inserted and the current row stays.
    const Case cases[] = {{RowOp::InsertOne, 3, 10, 11, 4},
                          {RowOp::InsertFive, 3, 10, 15, 4},
                          {RowOp::InsertOne, 9, 10, 10, 9},
                          {RowOp::InsertFive, 9, 10, 10, 9}};
    for (const Case& c : cases) {
        GridModel g;
        Fill(g, 4, c.rows);
        g.SetEditType(GridEditType::RowSelect);
        g.setCurrent(2, c.row);
        g.RowEdit(c.op);
        EXPECT_EQ(g.RowCount(), c.expectRows) << int(c.op) << " " << c.row;
        EXPECT_EQ(g.Row(), c.expectCurrent);
        if (c.expectRows > c.rows) {
            EXPECT_EQ(Cell(g, 1, c.row), QStringLiteral("1:%1").arg(c.row));
            EXPECT_EQ(Cell(g, 1, c.row + 1), QString());
            // For row 3 with InsertFive the old row 4 ends up at row 9, after the five blank rows.
            EXPECT_EQ(Cell(g, 1, c.row + 1 + (c.op == RowOp::InsertOne ? 1 : 5)), QStringLiteral("1:%1").arg(c.row + 1));
        }
    }
}

TEST(GridModel, CellCopyPasteClippedAtEdges)
{
    GridModel g;
    Fill(g, 5, 6);   // data columns 1..4, rows 1..5
    g.SetEditType(GridEditType::CellSelect);
    g.setCells(2, 3, QString());   // an empty cell inside the block
    g.setSelection({1, 2, 2, 3});
    g.CellEdit(CellOp::Copy);
    // The buffer holds one string per block row with the cells joined by commas; the empty cell
    // leaves a trailing comma in "1:3,".
    ASSERT_EQ(g.CopyBuffer(), (QStringList{QStringLiteral("1:2,2:2"), QStringLiteral("1:3,")}));
    g.setSelection({3, 1, 3, 1});
    // The 2 × 2 block is pasted with its top-left at (3, 1), covering columns 3 and 4 and rows 1
    // and 2.
    g.CellEdit(CellOp::Paste);
    EXPECT_EQ(Cell(g, 3, 1), QStringLiteral("1:2"));
    EXPECT_EQ(Cell(g, 4, 1), QStringLiteral("2:2"));
    EXPECT_EQ(Cell(g, 3, 2), QStringLiteral("1:3"));
    // The empty source cell overwrites the target, which held "4:2" before the paste.
    EXPECT_EQ(Cell(g, 4, 2), QString());   // the empty cell stays empty
    // At the bottom-right corner only the top-left cell of the block fits.
    g.setSelection({4, 5, 4, 5});
    g.CellEdit(CellOp::Paste);
    EXPECT_EQ(Cell(g, 4, 5), QStringLiteral("1:2"));
    // The paste at the corner is clipped and never grows the grid.
    EXPECT_EQ(g.RowCount(), 6);
    EXPECT_EQ(g.ColCount(), 5);
}

TEST(GridModel, CellCutDeleteClear)
{
    for (CellOp op : {CellOp::Cut, CellOp::Delete, CellOp::Clear}) {
        GridModel g;
        Fill(g, 5, 6);
        g.SetEditType(GridEditType::CellSelect);
        g.setSelection({2, 2, 3, 3});
        // Each operation runs on a fresh grid, so the buffer starts empty; all three empty the 2 ×
        // 2 block without shifting other cells.
        g.CellEdit(op);
        EXPECT_EQ(Cell(g, 2, 2), QString()) << int(op);
        EXPECT_EQ(Cell(g, 3, 3), QString());
        EXPECT_EQ(Cell(g, 4, 3), QStringLiteral("4:3"));
        // Only Cut fills the buffer, one entry per selected row.
        EXPECT_EQ(g.CopyBuffer().size(), op == CellOp::Cut ? 2 : 0);
    }
}

TEST(GridModel, RowCopyThenCellPasteShareTheBuffer)
{
    GridModel g;
    Fill(g, 4, 6);
    g.SetEditType(GridEditType::RowSelect);
    g.setSelection({1, 1, 3, 1});
    // Although the selection spans columns 1 to 3, the buffered row holds all its cells, including
    // the No column "1".
    g.RowEdit(RowOp::Copy);
    g.SetEditType(GridEditType::CellSelect);
    g.setSelection({1, 4, 1, 4});
    g.CellEdit(CellOp::Paste);
    // The row's cells, one per line, read as comma text: they spread over the row.
    EXPECT_EQ(Cell(g, 1, 4), QStringLiteral("1"));
    EXPECT_EQ(Cell(g, 2, 4), QStringLiteral("1:1"));
    EXPECT_EQ(Cell(g, 3, 4), QStringLiteral("2:1"));
}

TEST(GridModel, IntegerColumnRules)
{
    GridModel g;
    Fill(g, 4, 5);
    g.GridColumns()[2].setDataType(dtInteger);
    const QString accepted = QStringLiteral(" +-.0123456789\x08\x1f");
    // Space, signs, the dot, digits, backspace and \x1f are accepted in an integer column; the
    // loop below rejects letters, the comma, the slash and full-width characters.
    for (QChar c : accepted)
        EXPECT_TRUE(g.AcceptsChar(2, c)) << int(c.unicode());
    for (QChar c : QStringLiteral(u"aZ,/１ー"))
        EXPECT_FALSE(g.AcceptsChar(2, c)) << int(c.unicode());
    EXPECT_TRUE(g.AcceptsChar(1, u'a'));
    // A column index beyond the defined columns falls back to accepting every character.
    EXPECT_TRUE(g.AcceptsChar(9, u'a'));   // beyond the definitions
    // In an integer column a lone "-" is stored as "-0", while "-5" and a string column's "-" are
    // kept as typed.
    g.SetEditText(2, 1, QStringLiteral("-"));
    EXPECT_EQ(Cell(g, 2, 1), QStringLiteral("-0"));
    g.SetEditText(2, 1, QStringLiteral("-5"));
    EXPECT_EQ(Cell(g, 2, 1), QStringLiteral("-5"));
    g.SetEditText(1, 1, QStringLiteral("-"));
    EXPECT_EQ(Cell(g, 1, 1), QStringLiteral("-"));
}

TEST(GridModel, CanEdit)
{
    GridModel g;
    Fill(g, 4, 5);
    g.GridColumns()[3].setCanEdit(false);
    EXPECT_FALSE(g.CanEdit(3));
    EXPECT_TRUE(g.CanEdit(2));
    // A column beyond the definitions counts as editable.
    EXPECT_TRUE(g.CanEdit(7));
    // Both the edit path and the Qt setData path refuse a non-editable column and report false,
    // leaving "3:1" in place.
    EXPECT_FALSE(g.SetEditText(3, 1, QStringLiteral("x")));
    EXPECT_EQ(Cell(g, 3, 1), QStringLiteral("3:1"));
    EXPECT_FALSE(g.setData(g.cellIndex(3, 1), QStringLiteral("x")));
}

TEST(GridModel, ControlRegistrations)
{
    GridModel g;
    Fill(g, 6, 10);   // columns 0..5, rows 0..9
    QObject a, b, c;
    // AddControl returns the registration's index in order: 0, 1, 2.
    EXPECT_EQ(g.GridCtrls().AddControl(-2, -1, &a, QStringLiteral("0")), 0);
    EXPECT_EQ(g.GridCtrls().AddControl(2, -3, &b, QString()), 1);
    EXPECT_EQ(g.GridCtrls().AddControl(-1, 4, &c, QString()), 2);
    struct Case { int col, row; QObject* expect; };
    // Negative codes count from the end: -1 matches every index, -2 the last, -3 the one before;
    // with rows 0 to 9, row -3 is 8.
    const Case cases[] = {
        {5, 1, &a}, {5, 9, &a}, {5, 4, &a},   // −2: the last column only, −1: every row
        {4, 1, nullptr},
        {2, 8, &b},                            // −3: the row before the last
        {2, 9, nullptr},
        {3, 4, &c}, {2, 4, &c},
    };
    for (const Case& k : cases)
        EXPECT_EQ(g.ControlFor(k.col, k.row), k.expect) << k.col << "," << k.row;
    // The third argument is the count; -k for k of 2 or more means count - (k - 1), so with 3, -2
    // is index 2, -4 is 0, and -5 would be -1 and never matches.
    EXPECT_TRUE(TCtrlGridCtrls::Matches(-1, 0, 3));
    EXPECT_TRUE(TCtrlGridCtrls::Matches(-2, 2, 3));
    EXPECT_TRUE(TCtrlGridCtrls::Matches(-4, 0, 3));
    EXPECT_FALSE(TCtrlGridCtrls::Matches(-5, 0, 3));
    // A non-negative code matches only its own index.
    EXPECT_TRUE(TCtrlGridCtrls::Matches(1, 1, 3));
    // Only while editing is on and ShowControls is set.
    g.setEditing(false);
    // With editing off, no control is returned even where one is registered.
    EXPECT_EQ(g.ControlFor(5, 1), nullptr);
    g.setEditing(true);
    g.setShowControls(false);
    EXPECT_EQ(g.ControlFor(5, 1), nullptr);
}

TEST(GridModel, CellBackgroundRules)
{
    GridModel g;
    Fill(g, 5, 8);
    g.GridColumns()[2].setColor(Qt::cyan);
    // Without stripes a column's own colour is the background of its data cells.
    EXPECT_EQ(g.cellBackground(2, 3), QColor(Qt::cyan));
    g.setGridStyle(gsStriped);
    g.setStripeColor(QColor(240, 248, 255));
    // With stripes, row 1 gets the grid Color and row 2 the stripe colour, even in column 2, whose
    // own colour is cyan.
    EXPECT_EQ(g.cellBackground(2, 1), g.Color());
    EXPECT_EQ(g.cellBackground(2, 2), QColor(240, 248, 255));
    g.SetEditMode(GridEditMode::InputRight);   // input moving right: the current row
    g.setCurrent(3, 4);
    // With input moving right, the whole current row 4 gets the input highlight, even in column 1;
    // the next row does not.
    EXPECT_EQ(g.cellBackground(1, 4), QColor(255, 255, 230));
    EXPECT_NE(g.cellBackground(3, 5), QColor(255, 255, 230));
    g.SetEditMode(GridEditMode::InputDown);   // input moving down: the current column
    g.setCurrent(3, 4);
    // With input moving down, the highlight follows the current column 3 down to row 7 instead,
    // and the current row elsewhere loses it.
    EXPECT_EQ(g.cellBackground(3, 7), QColor(255, 255, 230));
    EXPECT_NE(g.cellBackground(2, 4), QColor(255, 255, 230));
}

TEST(GridModel, HeaderShowsCaptionOfEmptyHeadingCell)
{
    GridModel g;
    Fill(g, 4, 5);
    g.GridColumns()[2].setCaption(QStringLiteral(u"品名"));
    // Horizontal section 1 is grid column 2, since the fixed column has no Qt section; its empty
    // heading cell shows the column caption.
    EXPECT_EQ(g.headerData(1, Qt::Horizontal).toString(), QStringLiteral(u"品名"));
    g.setCells(2, 0, QStringLiteral(" "));
    // A heading cell holding only a blank still counts as empty, so the caption is shown; any
    // other text replaces it.
    EXPECT_EQ(g.headerData(1, Qt::Horizontal).toString(), QStringLiteral(u"品名"));
    g.setCells(2, 0, QStringLiteral("x"));
    EXPECT_EQ(g.headerData(1, Qt::Horizontal).toString(), QStringLiteral("x"));
    // Vertical section 2 is grid row 3.
    EXPECT_EQ(g.headerData(2, Qt::Vertical).toString(), QStringLiteral("3"));
}

TEST(GridModel, CellModeFromRowEditingStartsInColumnTwo)
{
    // Row editing selects whole rows, so the cell editing that follows starts in column 2 of the
    // current row, whichever column was current before.
    for (int startCol : {1, 4, 5}) {
        GridModel g;
        Fill(g, 6, 10);
        g.setCurrent(startCol, 5);
        g.SetEditMode(GridEditMode::Rows);
        g.SetEditMode(GridEditMode::Cells);
        // Whichever column was current, the cell selection starts at column 2 of row 5.
        EXPECT_EQ(g.Selection(), (TGridRect{2, 5, 2, 5})) << startCol;
        EXPECT_EQ(g.EditType(), GridEditType::CellSelect);
    }
    // A double click and GoCellEdit name their cell: it is kept.
    GridModel g;
    Fill(g, 6, 10);
    g.SetEditMode(GridEditMode::Rows);
    // ToggleEditType and GoCellEdit pass their own cell, which overrides the column 2 start.
    g.ToggleEditType(4, 6);
    EXPECT_EQ(g.Selection(), (TGridRect{4, 6, 4, 6}));
    g.SetEditMode(GridEditMode::Rows);
    g.GoCellEdit(5, 3);
    EXPECT_EQ(g.Selection(), (TGridRect{5, 3, 5, 3}));
    EXPECT_EQ(g.EditType(), GridEditType::CellSelect);
}

TEST(GridModel, RowCutPasteKeepsCellsWithLineBreaks)
{
    // A multi-line cell must come back as one cell, the cells after it where they were.
    GridModel g;
    Fill(g, 5, 8);
    // The line breaks are kept unchanged, one LF and one CRLF, so they can be compared after the
    // round trip.
    g.setCells(2, 3, QStringLiteral("a\nb"));
    g.setCells(3, 3, QStringLiteral("c\r\nd"));
    g.setCells(4, 3, QString());
    g.SetEditType(GridEditType::RowSelect);
    g.setSelection({1, 3, 4, 3});
    g.RowEdit(RowOp::Cut);
    g.setCurrent(1, 1);
    g.RowEdit(RowOp::Paste);
    // Rows(1) returns the pasted row's cells in column order; the line breaks did not split cells
    // and the trailing empty cell is kept.
    EXPECT_EQ(g.Rows(1), (QStringList{QStringLiteral("3"), QStringLiteral("1:3"), QStringLiteral("a\nb"),
                                      QStringLiteral("c\r\nd"), QString()}));
    EXPECT_EQ(Cell(g, 1, 2), QStringLiteral("1:1"));
    // The buffer still holds one text per row, cells one per line, for the cell paste to read.
    ASSERT_EQ(g.CopyBuffer().size(), 1);
    // Each buffered row is one string with its cells joined by CRLF, starting with the No column
    // "3".
    EXPECT_TRUE(g.CopyBuffer().at(0).startsWith(QStringLiteral("3\r\n1:3\r\n")));
    // A buffer the host replaced is read as lines.
    g.CopyBuffer() = QStringList{QStringLiteral("9\r\nx\r\ny\r\n")};
    g.RowEdit(RowOp::Paste);
    EXPECT_EQ(g.Rows(1), (QStringList{QStringLiteral("9"), QStringLiteral("x"), QStringLiteral("y"), QString(), QString()}));
}
