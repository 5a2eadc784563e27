// The item master grid's shape.
#include "master/MasterColumns.h"
#include "sheet/GridColumn.h"
#include "sheet/GridModel.h"

#include <QAbstractItemModelTester>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds the item master grid with SetUpMasterGrid on a GridModel watched by
// QAbstractItemModelTester in fatal mode, so any model inconsistency during setup aborts the test.
// It then checks the grid's shape: 14 columns, one fixed row and one fixed column, no input column
// (-1), and the stripe colour. It also checks each column's alignment, data type, in-place editor
// kind, input-method mode, font and colour against a table, and the widths and captions against
// MasterColumnWidths and MasterColumnCaptions.
TEST(MasterGrid, ColumnsCaptionsKindsAndWidths)
{
    GridModel grid;
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);
    SetUpMasterGrid(grid);
    ASSERT_EQ(grid.ColCount(), 14);
    EXPECT_EQ(grid.FixedCols(), 1);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.GridInpCol(), -1);
    EXPECT_EQ(grid.StripeColor(), QColor(240, 248, 255));
    EXPECT_EQ(MasterCaptionText(), u"No,Ck,品名,読み,分類,単位,規格,単価,発注点,発注量,在庫,仕入A,仕入B,備考,"_s);

    struct Col {
        int col;
        TAlignment align;
        TInputDataType type;
        TInplaceKind kind;
        bool imeOn;
        bool bold;
        bool italic;
    };
    // Only the listed columns are checked one by one. Each of them must also have a centred
    // fixed-cell alignment and be editable.
    const Col cols[] = {
        {1, taCenter, dtString, ikCheckBox, false, false, false},
        {2, taLeftJustify, dtString, ikEdit, true, false, false},
        {3, taLeftJustify, dtString, ikEdit, true, false, false},
        {4, taCenter, dtString, ikComboBox, false, false, false},
        {7, taRightJustify, dtInteger, ikEdit, false, true, false},
        {9, taRightJustify, dtInteger, ikEdit, false, true, true},
        {10, taRightJustify, dtInteger, ikComboBox, false, true, true},
        {12, taLeftJustify, dtString, ikComboBox, false, false, false},
        {13, taLeftJustify, dtString, ikEdit, true, false, false},
    };
    for (const Col& c : cols) {
        const TGridColumn& g = grid.GridColumns()[c.col];
        EXPECT_EQ(g.Alignment(), c.align) << c.col;
        EXPECT_EQ(g.DataType(), c.type) << c.col;
        EXPECT_EQ(g.InplKind(), c.kind) << c.col;
        EXPECT_EQ(ImeModeEnabled(g.ImeMode()), c.imeOn) << c.col;
        // "Off" columns refuse the input method altogether, not only start it closed.
        if (!c.imeOn) {
            EXPECT_EQ(g.ImeMode(), imDisable) << c.col;
        }
        EXPECT_EQ(g.Font().bold(), c.bold) << c.col;
        EXPECT_EQ(g.Font().italic(), c.italic) << c.col;
        // The stock columns are navy bold italic; the others keep the grid's text colour.
        EXPECT_EQ(g.FontColor(), c.italic ? QColor(0, 0, 128) : QColor()) << c.col;
        EXPECT_EQ(g.FixAlignment(), taCenter);
        EXPECT_TRUE(g.CanEdit());
    }
    // The reading column (3) opens the input method in the mode imSKata rather than merely
    // enabled.
    EXPECT_EQ(grid.GridColumns()[3].ImeMode(), imSKata);
    // Row 0 of the grid holds the captions, one per column for all fourteen.
    for (int c = 0; c < 14; ++c) {
        EXPECT_EQ(grid.ColWidths(c), MasterColumnWidths()[c]);
        EXPECT_EQ(grid.Cells(c, 0), MasterColumnCaptions()[c]);
    }
}

} // namespace
