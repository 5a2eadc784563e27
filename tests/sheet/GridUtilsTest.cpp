// The grid and list utilities: line forms, last used row, numbering, sorting, the clipboard forms and
// the column widths.
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"

#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"
#include "base/Interaction.h"
#include "base/Settings.h"
#include "base/TextConv.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// A sheet-like grid: one heading row, the No column and `dataCols` data columns.
void Shape(GridModel& g, int dataCols, int rows)
{
    g.setColCount(dataCols + 1);
    g.setRowCount(rows);
}

void SetRow(GridModel& g, int row, const QStringList& cells)
{
    for (int c = 0; c < cells.size(); ++c)
        g.setCells(1 + c, row, cells.at(c));
}

QStringList DataRow(const GridModel& g, int row)
{
    QStringList cells;
    for (int c = 1; c < g.ColCount(); ++c)
        cells << g.Cells(c, row);
    return cells;
}

} // namespace

TEST(GridUtils, LastUsedRow)
{
    GridModel g;
    Shape(g, 3, 31);
    EXPECT_EQ(LastUsedRow(g), 0);   // all blank, one heading row
    for (int r = 1; r <= 5; ++r)
        SetRow(g, r, {QStringLiteral("a%1").arg(r)});
    EXPECT_EQ(LastUsedRow(g), 5);
    g.setCells(0, 20, QStringLiteral(" 20"));   // the No column does not count
    EXPECT_EQ(LastUsedRow(g), 5);
    g.setCells(3, 12, QStringLiteral("x"));
    EXPECT_EQ(LastUsedRow(g), 12);
}

TEST(GridUtils, RowLineTrimsControlsOnly)
{
    GridModel g;
    Shape(g, 3, 5);
    SetRow(g, 1, {QStringLiteral("  a\t"), QStringLiteral(u"\u3000b\u3000"), QString()});
    EXPECT_EQ(RowLine(g, 1), QStringLiteral(u"a,\u3000b\u3000,"));
}

TEST(GridUtils, GridToListKeepsBlankRowsBetween)
{
    GridModel g;
    Shape(g, 3, 10);
    SetRow(g, 1, {QStringLiteral("a"), QStringLiteral("1")});
    SetRow(g, 3, {QStringLiteral("c"), QString(), QStringLiteral("3")});
    QStringList list;
    GridToList(g, list);
    EXPECT_EQ(list, (QStringList{QStringLiteral("a,1,"), QStringLiteral(",,"), QStringLiteral("c,,3")}));
    GridModel empty;
    Shape(empty, 3, 10);
    GridToList(empty, list);
    EXPECT_TRUE(list.isEmpty());
}

TEST(GridUtils, ListToGridRowCounts)
{
    struct Case { int lines; int fixedRows; int expectRows; };
    const Case cases[] = {{3, 1, 31}, {29, 1, 31}, {30, 1, 32}, {40, 1, 42}, {1, 2, 32}, {40, 2, 44}};
    for (const Case& c : cases) {
        GridModel g;
        Shape(g, 3, 5);
        g.setFixedRows(c.fixedRows);
        QStringList list;
        for (int k = 0; k < c.lines; ++k)
            list << QStringLiteral("n%1,%1").arg(k);
        ListToGrid(g, list);
        EXPECT_EQ(g.RowCount(), c.expectRows) << c.lines << " lines";
        const int r0 = c.fixedRows;
        EXPECT_EQ(g.Cells(1, r0), QStringLiteral("n0"));
        EXPECT_EQ(g.Cells(2, r0 + c.lines - 1), QString::number(c.lines - 1));
        EXPECT_EQ(g.Cells(0, r0 + c.lines - 1), QString::number(r0 + c.lines - 1));   // plain decimal
        EXPECT_EQ(g.Cells(0, r0 + c.lines), QString());
    }
}

TEST(GridUtils, ListToGridClearsAndKeepsRowCountForEmptyList)
{
    GridModel g;
    Shape(g, 3, 12);
    SetRow(g, 4, {QStringLiteral("x")});
    ListToGrid(g, {});
    EXPECT_EQ(g.RowCount(), 12);
    EXPECT_EQ(g.Cells(1, 4), QString());
    // A refill replaces everything: old cells beyond the new lines are gone.
    SetRow(g, 8, {QStringLiteral("old"), QStringLiteral("old")});
    ListToGrid(g, {QStringLiteral("a,b,c,d,e")});
    EXPECT_EQ(g.Cells(1, 8), QString());
    EXPECT_EQ(DataRow(g, 1), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST(GridUtils, RoundTripRowLines)
{
    GridModel g;
    Shape(g, 4, 5);
    const QStringList lines{QStringLiteral(u"1,品名,ｼﾅ,分類"), QStringLiteral(",,,"), QStringLiteral("0,x,y,z")};
    ListToGrid(g, lines);
    QStringList back;
    GridToList(g, back);
    EXPECT_EQ(back, lines);
}

TEST(GridUtils, CommaListRoundTrip)
{
    GridModel g;
    Shape(g, 3, 5);
    const QStringList lines{QStringLiteral("  1,a,\"b c\",d"), QStringLiteral("  2,\"x,y\",,z")};
    CommaListToGrid(g, lines, 38);
    EXPECT_EQ(g.RowCount(), 38);
    EXPECT_EQ(g.Cells(2, 1), QStringLiteral("b c"));
    EXPECT_EQ(g.Cells(1, 2), QStringLiteral("x,y"));
    EXPECT_EQ(g.Cells(0, 7), QStringLiteral("  7"));
    QStringList back;
    GridToCommaList(g, back);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(CommaTextToList(back.at(1)), (QStringList{QStringLiteral("  2"), QStringLiteral("x,y"), QString(), QStringLiteral("z")}));
}

TEST(GridUtils, NumberRows)
{
    GridModel g;
    Shape(g, 2, 12);
    NumberRows(g);
    EXPECT_EQ(g.Cells(0, 7), QStringLiteral("  7"));
    EXPECT_EQ(g.Cells(0, 11), QStringLiteral(" 11"));
    EXPECT_EQ(g.Cells(0, 0), QString());
}

TEST(GridUtils, ClearGridLeavesFixedCells)
{
    GridModel g;
    Shape(g, 2, 4);
    g.setCells(1, 0, QStringLiteral("head"));
    g.setCells(0, 2, QStringLiteral("2"));
    SetRow(g, 2, {QStringLiteral("a"), QStringLiteral("b")});
    ClearGrid(g);
    EXPECT_EQ(g.Cells(1, 0), QStringLiteral("head"));
    EXPECT_EQ(g.Cells(0, 2), QStringLiteral("2"));
    EXPECT_EQ(g.Cells(1, 2), QString());
}

TEST(GridUtils, SelectRowsAndFillColumn)
{
    GridModel g;
    Shape(g, 4, 20);
    for (int r = 1; r <= 6; ++r)
        SetRow(g, r, {QStringLiteral("a")});
    g.setRangeSelect(true);
    g.setSelection({2, 3, 3, 4});
    SelectAllRows(g, true);
    EXPECT_EQ(g.Selection(), (TGridRect{2, 1, 3, 6}));
    SelectRows(g, true);
    EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 4, 6}));
    g.setSelection({2, 3, 3, 4});
    SelectRows(g, false);
    EXPECT_EQ(g.Selection(), (TGridRect{1, 3, 4, 3}));
    g.setSelection({2, 2, 2, 4});
    FillColumn(g, 4, QStringLiteral("kg"));
    EXPECT_EQ(g.Cells(4, 1), QString());
    EXPECT_EQ(g.Cells(4, 2), QStringLiteral("kg"));
    EXPECT_EQ(g.Cells(4, 4), QStringLiteral("kg"));
    EXPECT_EQ(g.Cells(4, 5), QString());
    // No used row: the selection stays on the first data row.
    GridModel e;
    Shape(e, 3, 10);
    SelectAllRows(e, true);
    EXPECT_EQ(e.Selection().Top, 1);
    EXPECT_EQ(e.Selection().Bottom, 1);
}

TEST(GridUtils, SortNumericKeysAndKeepNumbers)
{
    GridModel g;
    Shape(g, 2, 10);
    const QStringList keys{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("100"), QStringLiteral("2.5")};
    for (int k = 0; k < keys.size(); ++k) {
        g.setCells(0, 1 + k, QString::number(1 + k));
        SetRow(g, 1 + k, {QStringLiteral("r%1").arg(k), keys.at(k)});
    }
    SortByColumn(g, 2);
    EXPECT_EQ(g.Cells(2, 1), QStringLiteral("2.5"));
    EXPECT_EQ(g.Cells(2, 2), QStringLiteral("9"));
    EXPECT_EQ(g.Cells(2, 3), QStringLiteral("10"));
    EXPECT_EQ(g.Cells(2, 4), QStringLiteral("100"));
    // Whole rows move, the row-number cell included; nothing is renumbered.
    EXPECT_EQ(g.Cells(1, 2), QStringLiteral("r1"));
    EXPECT_EQ(g.Cells(0, 2), QStringLiteral("2"));
    EXPECT_EQ(g.Cells(0, 1), QStringLiteral("4"));
}

TEST(GridUtils, SortIgnoresLetterCaseAndUsesSelectionRange)
{
    GridModel g;
    Shape(g, 2, 10);
    const QStringList keys{QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("B"), QStringLiteral("c")};
    for (int k = 0; k < keys.size(); ++k)
        SetRow(g, 1 + k, {keys.at(k), QString::number(k)});
    SortByColumn(g, 1);
    QStringList order;
    for (int r = 1; r <= 5; ++r)
        order << g.Cells(1, r).toLower();
    EXPECT_EQ(order, (QStringList{QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("c")}));
    // With a selection of several rows only those are sorted.
    GridModel h;
    Shape(h, 1, 10);
    const QStringList k2{QStringLiteral("z"), QStringLiteral("y"), QStringLiteral("x"), QStringLiteral("w")};
    for (int k = 0; k < k2.size(); ++k)
        SetRow(h, 1 + k, {k2.at(k)});
    h.setRangeSelect(true);
    h.setSelection({1, 2, 1, 3});
    SortByColumn(h, 1);
    EXPECT_EQ(DataRow(h, 1).first(), QStringLiteral("z"));
    EXPECT_EQ(DataRow(h, 2).first(), QStringLiteral("x"));
    EXPECT_EQ(DataRow(h, 3).first(), QStringLiteral("y"));
    EXPECT_EQ(DataRow(h, 4).first(), QStringLiteral("w"));
}

TEST(GridUtils, CopyCellsToClipboard)
{
    ScriptedDriver driver;
    GridModel g;
    Shape(g, 3, 6);
    for (int r = 1; r <= 3; ++r) {
        g.setCells(0, r, QString::number(r));
        SetRow(g, r, {QStringLiteral("a%1").arg(r), QStringLiteral("b%1").arg(r), QStringLiteral("c%1").arg(r)});
    }
    g.setRangeSelect(true);
    g.setSelection({2, 1, 3, 2});
    CopyCellsToClipboard(g, 0, false, false);
    EXPECT_EQ(ClipboardText(), QStringLiteral("b1\tc1\t\r\nb2\tc2\t\r\n"));
    EXPECT_TRUE(driver.asked.isEmpty());
    // Whole rows, only the chosen columns (bits 0 and 2), with the message.
    CopyCellsToClipboard(g, 0b101, true, true);
    EXPECT_EQ(ClipboardText(), QStringLiteral("1\tb1\t\r\n2\tb2\t\r\n"));
    ASSERT_EQ(driver.asked.size(), 1);
    EXPECT_EQ(driver.last().kind, Kind::Info);
    const QString shown = driver.last().lines.join(u'\n');
    EXPECT_TRUE(shown.contains(QStringLiteral(u"選択範囲の項目を")));
    EXPECT_TRUE(shown.contains(QStringLiteral(u"ｸﾘｯﾌﾟﾎﾞ-ﾄﾞにｺﾋﾟ-しました。")));
    EXPECT_TRUE(ClipboardHasText());
}

TEST(GridUtils, PasteClipboardCells)
{
    struct Case { QString text; QList<QStringList> expect; const char* what; };
    const Case cases[] = {
        {QStringLiteral("x\ty\r\nz\tw\r\n"), {{QStringLiteral("x"), QStringLiteral("y")}, {QStringLiteral("z"), QStringLiteral("w")}}, "two rows"},
        {QStringLiteral("x\ty\r\nz\tw"), {{QStringLiteral("x"), QStringLiteral("y")}, {QStringLiteral("z"), QStringLiteral("w")}}, "no final line break"},
        {QStringLiteral("x"), {{QStringLiteral("x"), QStringLiteral("b2")}, {QStringLiteral("a3"), QStringLiteral("b3")}}, "one value"},
        {QStringLiteral("\ty\r\n"), {{QString(), QStringLiteral("y")}, {QStringLiteral("a3"), QStringLiteral("b3")}}, "empty first value"},
        {QStringLiteral("1\t2\t3\t4\r\n5\r\n6\r\n7\r\n"), {{QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("5"), QStringLiteral("b3")}}, "clipped"},
    };
    for (const Case& c : cases) {
        GridModel g;
        Shape(g, 3, 4);   // columns 0..3, rows 0..3
        for (int r = 1; r <= 3; ++r)
            SetRow(g, r, {QStringLiteral("a%1").arg(r), QStringLiteral("b%1").arg(r), QStringLiteral("c%1").arg(r)});
        g.setSelection({1, 2, 1, 2});
        SetClipboardText(c.text);
        PasteClipboardCells(g);
        EXPECT_EQ(g.Cells(1, 2), c.expect[0][0]) << c.what;
        EXPECT_EQ(g.Cells(2, 2), c.expect[0][1]) << c.what;
        EXPECT_EQ(g.Cells(1, 3), c.expect[1][0]) << c.what;
        EXPECT_EQ(g.Cells(2, 3), c.expect[1][1]) << c.what;
        EXPECT_EQ(g.RowCount(), 4);
        EXPECT_EQ(g.Cells(1, 1), QStringLiteral("a1"));
    }
}

TEST(GridUtils, PastedCellsKeepRowLinesValid)
{
    GridModel g;
    Shape(g, 2, 3);
    g.setSelection({1, 1, 1, 1});
    PasteCellsText(g, QStringLiteral("a,b\tit's\r\n"));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral(u"a，b"));
    EXPECT_EQ(g.Cells(2, 1), QStringLiteral(u"it’s"));
    g.setRowLineText(false);
    PasteCellsText(g, QStringLiteral("a,b\r\n"));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("a,b"));
}

TEST(GridUtils, ClipboardToRows)
{
    struct Case { QString text; QStringList expect; };
    const Case cases[] = {
        {QStringLiteral("a\tb\r\nc\td\r\n"), {QStringLiteral("a,b"), QStringLiteral("c,d")}},
        {QStringLiteral("a\tb\r\nc\td"), {QStringLiteral("a,b"), QStringLiteral("c,d")}},
        {QStringLiteral("a\t\tb\r\n\r\n"), {QStringLiteral("a,,b"), QString()}},
        {QStringLiteral("a\t\r\n"), {QStringLiteral("a,")}},
        {QString(), {}},
        {QStringLiteral("x,y\tit's\r\n"), {QStringLiteral(u"x，y,it’s")}},
    };
    for (const Case& c : cases) {
        SetClipboardText(c.text);
        QStringList list{QStringLiteral("old")};
        ClipboardToRows(list);
        EXPECT_EQ(list, c.expect) << c.text.toStdString();
    }
}

TEST(GridUtils, ClipboardFirstLine)
{
    struct Case { QString text; QString expect; };
    const Case cases[] = {
        {QStringLiteral("a\tb\r\nc\td\r\n"), QStringLiteral(u"000･a,001･b")},
        {QStringLiteral("name\tunit"), QStringLiteral(u"000･name,001･unit")},
        {QStringLiteral("only\n"), QStringLiteral(u"000･only")},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        SetClipboardText(c.text);
        EXPECT_EQ(ClipboardFirstLine(), c.expect);
    }
}

TEST(GridUtils, PasteMappedColumns)
{
    GridModel g;
    Shape(g, 3, 6);
    SetRow(g, 2, {QStringLiteral("keep")});
    g.setCurrent(1, 2);
    SetClipboardText(QStringLiteral("p\tq\tr\r\ns\tt\r\n"));
    // Column 1 gets value 2, column 2 value 0, column 3 nothing, column 0 nothing.
    PasteMappedColumns(g, {-1, 2, 0, -1});
    EXPECT_EQ(g.RowCount(), 8);
    EXPECT_EQ(DataRow(g, 2), (QStringList{QStringLiteral("r"), QStringLiteral("p"), QString()}));
    EXPECT_EQ(DataRow(g, 3), (QStringList{QString(), QStringLiteral("s"), QString()}));   // no value 2 on this line
    EXPECT_EQ(g.Cells(1, 4), QStringLiteral("keep"));
}

TEST(GridUtils, ColumnWidths)
{
    TestProgramDir dir;
    GridModel g;
    Shape(g, 3, 5);
    for (int c = 0; c < 4; ++c)
        g.setColWidths(c, 40 + c);
    SaveColumnWidths(QStringLiteral("VtMasF"), QStringLiteral("SGridEx1"), g);
    EXPECT_EQ(ReadSettingText(QStringLiteral("VtMasF"), QStringLiteral("SGridEx1")), QStringLiteral("40,41,42,43"));

    GridModel wide;
    Shape(wide, 5, 5);
    LoadColumnWidths(QStringLiteral("VtMasF"), QStringLiteral("SGridEx1"), wide);
    EXPECT_EQ(wide.ColWidths(3), 43);
    EXPECT_EQ(wide.ColWidths(4), wide.DefaultColWidth());   // fewer stored values than columns

    WriteSettingText(QStringLiteral("VtMasF"), QStringLiteral("SGridEx1"), QStringLiteral("10,11,12,13,14,15,16"));
    LoadColumnWidths(QStringLiteral("VtMasF"), QStringLiteral("SGridEx1"), g);
    EXPECT_EQ(g.ColCount(), 4);
    EXPECT_EQ(g.ColWidths(3), 13);

    GridModel untouched;
    LoadColumnWidths(QStringLiteral("VtMasF"), QStringLiteral("missing"), untouched);
    EXPECT_EQ(untouched.ColWidths(1), untouched.DefaultColWidth());
}

TEST(GridUtils, ListColumnWidths)
{
    TestProgramDir dir;
    QStandardItemModel m(2, 3);
    QTreeView list;
    list.setModel(&m);
    list.header()->setStretchLastSection(false);
    list.header()->resizeSection(0, 70);
    list.header()->resizeSection(1, 80);
    list.header()->resizeSection(2, 90);
    SaveListColumnWidths(QStringLiteral("S"), QStringLiteral("LV"), &list);
    EXPECT_EQ(ReadSettingText(QStringLiteral("S"), QStringLiteral("LV")), QStringLiteral("70,80,90"));
    QTreeView other;
    other.setModel(&m);
    other.header()->setStretchLastSection(false);
    LoadListColumnWidths(QStringLiteral("S"), QStringLiteral("LV"), &other);
    EXPECT_EQ(other.header()->sectionSize(1), 80);
}

TEST(GridUtils, LineBreaksInCellsNeverReachALine)
{
    // A line break inside a cell would split the line in the data file: it becomes a blank.
    struct Case { QString cell; QString field; };
    const Case cases[] = {
        {QStringLiteral("a\nb"), QStringLiteral("a b")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a b")},
        {QStringLiteral("a\rb"), QStringLiteral("a b")},
        {QStringLiteral("a\n\nb"), QStringLiteral("a  b")},
        {QStringLiteral("\na\n"), QStringLiteral("a")},   // at the ends: trimmed as before
    };
    for (const Case& c : cases) {
        GridModel g;
        Shape(g, 3, 5);
        SetRow(g, 1, {QStringLiteral("x"), c.cell, QStringLiteral("y")});
        QStringList list;
        GridToList(g, list);
        EXPECT_EQ(list, QStringList{QStringLiteral("x,") + c.field + QStringLiteral(",y")}) << c.cell.toStdString();
        GridToCommaList(g, list);
        ASSERT_EQ(list.size(), 1);
        EXPECT_FALSE(list.at(0).contains(u'\n') || list.at(0).contains(u'\r')) << list.at(0).toStdString();
        // The cell itself keeps its lines.
        EXPECT_EQ(g.Cells(2, 1), c.cell);
    }
    // A row still holding the line it was filled with is read the same way.
    GridModel g;
    Shape(g, 3, 5);
    ListToGrid(g, {QStringLiteral("p\nq,r,s")});
    EXPECT_EQ(RowLine(g, 1), QStringLiteral("p q,r,s"));
}

TEST(GridUtils, CopiedMultiLineCellPastesBackIntoOneCell)
{
    // A line break inside a copied cell would end the clipboard row there: pasting the copy back
    // would spill into the row below and overwrite it.
    GridModel g;
    Shape(g, 3, 6);
    SetRow(g, 1, {QStringLiteral("a"), QStringLiteral("x\r\ny"), QStringLiteral("c")});
    SetRow(g, 3, {QStringLiteral("keep"), QStringLiteral("keep"), QStringLiteral("keep")});
    g.setRangeSelect(true);
    g.setSelection({1, 1, 3, 1});
    CopyCellsToClipboard(g, 0, false, false);
    EXPECT_EQ(ClipboardText(), QStringLiteral("a\tx y\tc\t\r\n"));
    g.setSelection({1, 2, 1, 2});
    PasteClipboardCells(g);
    EXPECT_EQ(DataRow(g, 2), (QStringList{QStringLiteral("a"), QStringLiteral("x y"), QStringLiteral("c")}));
    EXPECT_EQ(DataRow(g, 3), (QStringList{QStringLiteral("keep"), QStringLiteral("keep"), QStringLiteral("keep")}));
}
