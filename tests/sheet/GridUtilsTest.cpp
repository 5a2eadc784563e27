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
    // The No column is column 0 and the data columns are 1..dataCols, so the column count is one
    // more than dataCols; row 0 is the heading row, so `rows` 31 leaves data rows 1..30.
    g.setColCount(dataCols + 1);
    g.setRowCount(rows);
}

// Cells go from column 1 on, so the No column is never written here; a list shorter than the data
// columns leaves the remaining cells as they were.
void SetRow(GridModel& g, int row, const QStringList& cells)
{
    for (int c = 0; c < cells.size(); ++c)
        g.setCells(1 + c, row, cells.at(c));
}

// Reads columns 1..ColCount()-1, so the result always has one entry per data column, blanks
// included, and never the No column.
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
    // An all-blank grid reports 0, the index of the heading row, rather than a negative value.
    EXPECT_EQ(LastUsedRow(g), 0);   // all blank, one heading row
    for (int r = 1; r <= 5; ++r)
        SetRow(g, r, {QStringLiteral("a%1").arg(r)});
    EXPECT_EQ(LastUsedRow(g), 5);
    g.setCells(0, 20, QStringLiteral(" 20"));   // the No column does not count
    EXPECT_EQ(LastUsedRow(g), 5);
    // A single cell in the last data column raises the result to 12, so every data column is
    // looked at, not just column 1.
    g.setCells(3, 12, QStringLiteral("x"));
    EXPECT_EQ(LastUsedRow(g), 12);
}

TEST(GridUtils, RowLineTrimsControlsOnly)
{
    GridModel g;
    Shape(g, 3, 5);
    SetRow(g, 1, {QStringLiteral("  a\t"), QStringLiteral(u"\u3000b\u3000"), QString()});
    // Spaces and the TAB around "a" are stripped, but the ideographic spaces around "b" survive;
    // the empty third cell still adds its comma, so three data columns always give two commas.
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
    // Row 2 is blank but lies before the last used row, so it becomes ",,"; rows after row 3 give
    // no line at all.
    EXPECT_EQ(list, (QStringList{QStringLiteral("a,1,"), QStringLiteral(",,"), QStringLiteral("c,,3")}));
    GridModel empty;
    Shape(empty, 3, 10);
    // The list is replaced, not appended to: the three lines from above are gone and an all-blank
    // grid leaves it empty.
    GridToList(empty, list);
    EXPECT_TRUE(list.isEmpty());
}

TEST(GridUtils, ListToGridRowCounts)
{
    struct Case { int lines; int fixedRows; int expectRows; };
    // All six cases fit RowCount = fixedRows + max(30, fixedRows + lines): 40 lines with 1 fixed
    // row give 1 + 41 = 42, 1 line with 2 fixed rows gives 2 + 30 = 32, and 40 lines with 2 fixed
    // rows give 2 + 42 = 44.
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
        // The first line lands in the first row after the fixed rows, its first field in column 1.
        EXPECT_EQ(g.Cells(1, r0), QStringLiteral("n0"));
        EXPECT_EQ(g.Cells(2, r0 + c.lines - 1), QString::number(c.lines - 1));
        // Filled rows get their row index in the No column as bare digits, with no padding, unlike
        // NumberRows below.
        EXPECT_EQ(g.Cells(0, r0 + c.lines - 1), QString::number(r0 + c.lines - 1));   // plain decimal
        // The row after the last line keeps an empty No cell.
        EXPECT_EQ(g.Cells(0, r0 + c.lines), QString());
    }
}

TEST(GridUtils, ListToGridClearsAndKeepsRowCountForEmptyList)
{
    GridModel g;
    Shape(g, 3, 12);
    SetRow(g, 4, {QStringLiteral("x")});
    // With no lines the data is cleared but the row count stays at 12, below the minimum the
    // previous test shows for a filled list.
    ListToGrid(g, {});
    EXPECT_EQ(g.RowCount(), 12);
    EXPECT_EQ(g.Cells(1, 4), QString());
    // A refill replaces everything: old cells beyond the new lines are gone.
    SetRow(g, 8, {QStringLiteral("old"), QStringLiteral("old")});
    // Five fields into three data columns: the extra fields "d" and "e" are dropped.
    ListToGrid(g, {QStringLiteral("a,b,c,d,e")});
    EXPECT_EQ(g.Cells(1, 8), QString());
    EXPECT_EQ(DataRow(g, 1), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

TEST(GridUtils, RoundTripRowLines)
{
    GridModel g;
    Shape(g, 4, 5);
    // The blank middle line lies between filled rows, so GridToList writes it back as ",,," and
    // the round trip stays exact, wide and half-width characters included.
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
    // Unlike ListToGrid, each line's first field goes into the No column: "  1" to column 0, "a"
    // to column 1, the unquoted "b c" to column 2.
    CommaListToGrid(g, lines, 38);
    EXPECT_EQ(g.RowCount(), 38);
    EXPECT_EQ(g.Cells(2, 1), QStringLiteral("b c"));
    EXPECT_EQ(g.Cells(1, 2), QStringLiteral("x,y"));
    // The third argument sets the row count to 38, and rows beyond the filled lines are numbered
    // too, padded to three characters.
    EXPECT_EQ(g.Cells(0, 7), QStringLiteral("  7"));
    QStringList back;
    GridToCommaList(g, back);
    ASSERT_EQ(back.size(), 2);
    // GridToCommaList writes only the two used rows, and the field holding a comma is quoted so
    // CommaTextToList splits the line back into the same four cells.
    EXPECT_EQ(CommaTextToList(back.at(1)), (QStringList{QStringLiteral("  2"), QStringLiteral("x,y"), QString(), QStringLiteral("z")}));
}

TEST(GridUtils, NumberRows)
{
    GridModel g;
    Shape(g, 2, 12);
    NumberRows(g);
    // Every data row is numbered, blank or not, right-aligned in three characters: 7 becomes "
    // 7", 11 becomes " 11".
    EXPECT_EQ(g.Cells(0, 7), QStringLiteral("  7"));
    EXPECT_EQ(g.Cells(0, 11), QStringLiteral(" 11"));
    // The heading row gets no number.
    EXPECT_EQ(g.Cells(0, 0), QString());
}

TEST(GridUtils, ClearGridLeavesFixedCells)
{
    GridModel g;
    Shape(g, 2, 4);
    g.setCells(1, 0, QStringLiteral("head"));
    g.setCells(0, 2, QStringLiteral("2"));
    SetRow(g, 2, {QStringLiteral("a"), QStringLiteral("b")});
    // Only data cells are emptied; the heading row and the No column keep their text.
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
    // Rectangles here read as Left, Top, Right, Bottom: columns 2..3, rows 3..4.
    g.setSelection({2, 3, 3, 4});
    SelectAllRows(g, true);
    // SelectAllRows keeps the selected columns and stretches the rows from 1 to the last used row
    // 6.
    EXPECT_EQ(g.Selection(), (TGridRect{2, 1, 3, 6}));
    SelectRows(g, true);
    // SelectRows(true) then widens to all data columns 1..4 over the same rows.
    EXPECT_EQ(g.Selection(), (TGridRect{1, 1, 4, 6}));
    g.setSelection({2, 3, 3, 4});
    SelectRows(g, false);
    // SelectRows(false) takes only the selection's top row 3 across all data columns.
    EXPECT_EQ(g.Selection(), (TGridRect{1, 3, 4, 3}));
    g.setSelection({2, 2, 2, 4});
    // FillColumn writes into the given column 4 on the selected rows 2..4, even though the
    // selection itself covers only column 2.
    FillColumn(g, 4, QStringLiteral("kg"));
    EXPECT_EQ(g.Cells(4, 1), QString());
    EXPECT_EQ(g.Cells(4, 2), QStringLiteral("kg"));
    EXPECT_EQ(g.Cells(4, 4), QStringLiteral("kg"));
    EXPECT_EQ(g.Cells(4, 5), QString());
    // No used row: the selection stays on the first data row.
    GridModel e;
    Shape(e, 3, 10);
    SelectAllRows(e, true);
    // With no used row the range collapses to row 1 rather than ending above its top.
    EXPECT_EQ(e.Selection().Top, 1);
    EXPECT_EQ(e.Selection().Bottom, 1);
}

TEST(GridUtils, SortNumericKeysAndKeepNumbers)
{
    GridModel g;
    Shape(g, 2, 10);
    // As text these would order "10", "100", "2.5", "9"; the expectations below need numeric
    // order.
    const QStringList keys{QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("100"), QStringLiteral("2.5")};
    for (int k = 0; k < keys.size(); ++k) {
        // The No column is given 1..4 so the test can tell whether it moves with its row or is
        // renumbered.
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
    // The "9" row (k = 1, "r1") moves from row 2 to row 2 with its No "2", while the "2.5" row
    // from row 4 comes first still carrying "4".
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
    // Lower-cased because only case-insensitive order is checked; whether "A" precedes "a" is left
    // open.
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
    // Rows 2..3 hold "y" and "x"; only they swap, while rows 1 and 4 keep "z" and "w".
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
    // Columns 2..3 of rows 1..2; with a zero column mask the selection's own columns are copied.
    g.setSelection({2, 1, 3, 2});
    CopyCellsToClipboard(g, 0, false, false);
    // Each cell is followed by a TAB, the last one too, and each row ends with CR LF; with the
    // last flag false no message is shown.
    EXPECT_EQ(ClipboardText(), QStringLiteral("b1\tc1\t\r\nb2\tc2\t\r\n"));
    EXPECT_TRUE(driver.asked.isEmpty());
    // Whole rows, only the chosen columns (bits 0 and 2), with the message.
    CopyCellsToClipboard(g, 0b101, true, true);
    // Mask 0b101 picks columns 0 and 2, so the No cell and the "b" cell of each selected row are
    // copied.
    EXPECT_EQ(ClipboardText(), QStringLiteral("1\tb1\t\r\n2\tb2\t\r\n"));
    ASSERT_EQ(driver.asked.size(), 1);
    EXPECT_EQ(driver.last().kind, Kind::Info);
    const QString shown = driver.last().lines.join(u'\n');
    EXPECT_TRUE(shown.contains(QStringLiteral(u"選択範囲の項目を")));
    // The Japanese lines are compared as they stand, in their exact half-width forms.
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
        // The paste always starts at the single selected cell, column 1 of row 2, so only rows
        // 2..3 and columns 1..3 can change.
        Shape(g, 3, 4);   // columns 0..3, rows 0..3
        for (int r = 1; r <= 3; ++r)
            SetRow(g, r, {QStringLiteral("a%1").arg(r), QStringLiteral("b%1").arg(r), QStringLiteral("c%1").arg(r)});
        // Selection order is Left, Top, Right, Bottom.
        g.setSelection({1, 2, 1, 2});
        SetClipboardText(c.text);
        PasteClipboardCells(g);
        // "one value" changes just that cell; "empty first value" shows an empty field overwrites
        // the cell rather than being skipped.
        EXPECT_EQ(g.Cells(1, 2), c.expect[0][0]) << c.what;
        EXPECT_EQ(g.Cells(2, 2), c.expect[0][1]) << c.what;
        EXPECT_EQ(g.Cells(1, 3), c.expect[1][0]) << c.what;
        EXPECT_EQ(g.Cells(2, 3), c.expect[1][1]) << c.what;
        // In the "clipped" case the fourth field falls past column 3 and lines "6" and "7" fall
        // past the last row; they are dropped and the grid is not grown.
        EXPECT_EQ(g.RowCount(), 4);
        EXPECT_EQ(g.Cells(1, 1), QStringLiteral("a1"));
    }
}

TEST(GridUtils, PastedCellsKeepRowLinesValid)
{
    GridModel g;
    Shape(g, 2, 3);
    g.setSelection({1, 1, 1, 1});
    // Before setRowLineText(false), the ASCII comma and apostrophe are replaced by a full-width
    // comma and a right single quote, so the cell cannot split its row line.
    PasteCellsText(g, QStringLiteral("a,b\tit's\r\n"));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral(u"a，b"));
    EXPECT_EQ(g.Cells(2, 1), QStringLiteral(u"it’s"));
    g.setRowLineText(false);
    PasteCellsText(g, QStringLiteral("a,b\r\n"));
    // Once row-line text is turned off, the comma is stored unchanged.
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
        // Starts non-empty to show ClipboardToRows replaces the list rather than appending.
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

TEST(GridUtils, SpreadsheetClipboardText)
{
    // What spreadsheets put on the clipboard: a cell with a line break (or a TAB) comes in double
    // quotes, a quote inside it doubled; rows may end with CR LF or a bare LF. A line break or TAB
    // inside a cell becomes a blank, as in the grid's own lines.
    struct Case { QString text; QStringList rows; QString firstLine; const char* what; };
    const Case cases[] = {
        {QStringLiteral("\"a\nb\"\tc\r\nd\te\r\n"), {QStringLiteral("a b,c"), QStringLiteral("d,e")},
         QStringLiteral(u"000･a b,001･c"), "quoted LF"},
        {QStringLiteral("x\t\"p\r\nq\"\r\n"), {QStringLiteral("x,p q")}, QStringLiteral(u"000･x,001･p q"), "quoted CR LF last"},
        {QStringLiteral("\"say \"\"hi\"\"\nnow\"\t1\r\n"), {QStringLiteral("say \"hi\" now,1")},
         QStringLiteral(u"000･say \"hi\" now,001･1"), "doubled quotes"},
        {QStringLiteral("\"t\tab\"\tz\r\n"), {QStringLiteral("t ab,z")}, QStringLiteral(u"000･t ab,001･z"),
         "quoted TAB"},
        {QStringLiteral("\"1,000\n2\"\tit's\r\n"), {QStringLiteral(u"1，000 2,it’s")},
         QStringLiteral(u"000･1，000 2,001･it’s"), "guarded"},
        {QStringLiteral("a\tb\nc\td\n"), {QStringLiteral("a,b"), QStringLiteral("c,d")}, QStringLiteral(u"000･a,001･b"),
         "bare LF"},
        {QStringLiteral("5\" pipe\t\"open\tx\r\n"), {QStringLiteral("5\" pipe,\"open,x")},
         QStringLiteral(u"000･5\" pipe,001･\"open,002･x"), "quotes that do not quote"},
        {QStringLiteral("\"ab\"c\td\r\n"), {QStringLiteral("\"ab\"c,d")}, QStringLiteral(u"000･\"ab\"c,001･d"),
         "closing quote not at the cell's end"},
    };
    for (const Case& c : cases) {
        SetClipboardText(c.text);
        QStringList list;
        ClipboardToRows(list);
        EXPECT_EQ(list, c.rows) << c.what;
        EXPECT_EQ(ClipboardFirstLine(), c.firstLine) << c.what;
    }

    // Pasting over cells takes the same cells.
    GridModel g;
    Shape(g, 3, 4);
    g.setSelection({1, 1, 1, 1});
    // A CR LF inside quotes merges into one cell, while bare LF ends each row; the third column is
    // left empty.
    PasteCellsText(g, QStringLiteral("\"a\r\nb\"\tc\nd\te\n"));
    EXPECT_EQ(DataRow(g, 1), (QStringList{QStringLiteral("a b"), QStringLiteral("c"), QString()}));
    EXPECT_EQ(DataRow(g, 2), (QStringList{QStringLiteral("d"), QStringLiteral("e"), QString()}));
}

TEST(GridUtils, PasteMappedColumns)
{
    GridModel g;
    Shape(g, 3, 6);
    SetRow(g, 2, {QStringLiteral("keep")});
    // The current row 2 is where the clipboard lines are inserted.
    g.setCurrent(1, 2);
    SetClipboardText(QStringLiteral("p\tq\tr\r\ns\tt\r\n"));
    // Column 1 gets value 2, column 2 value 0, column 3 nothing, column 0 nothing.
    PasteMappedColumns(g, {-1, 2, 0, -1});
    // Two clipboard lines insert two new rows, so 6 rows become 8.
    EXPECT_EQ(g.RowCount(), 8);
    EXPECT_EQ(DataRow(g, 2), (QStringList{QStringLiteral("r"), QStringLiteral("p"), QString()}));
    EXPECT_EQ(DataRow(g, 3), (QStringList{QString(), QStringLiteral("s"), QString()}));   // no value 2 on this line
    // The row that held "keep" is pushed down from row 2 to row 4 rather than overwritten.
    EXPECT_EQ(g.Cells(1, 4), QStringLiteral("keep"));
}

// A grid with headings in row 0 and three data rows, the current row 2.
void AssignmentGrid(GridModel& g)
{
    Shape(g, 4, 4);
    // All five columns, the No column included, get a heading, so the question lists five lines.
    for (int c = 0; c < 5; ++c)
        g.setCells(c, 0, QStringLiteral("H%1").arg(c));
    SetRow(g, 1, {QStringLiteral("r1")});
    SetRow(g, 2, {QStringLiteral("r2")});
    // Current row 2 is where imported rows are inserted, ahead of "r2".
    g.setCurrent(1, 2);
}

Answer Assigned(const QStringList& assignments)
{
    // The first field 0 is the accepting result used in these tests; the cancelled case below
    // answers with 1 instead.
    return Answer{0, {}, assignments};
}

TEST(AssignClipboardColumns, MapsChosenSourcesIntoNewRows)
{
    ScriptedDriver driver;
    GridModel g;
    AssignmentGrid(g);
    SetClipboardText(QStringLiteral("a\tb\tc\r\nd\te\tf\r\n"));
    // Grid column 1 takes entry 001, column 2 entry 000; nothing else.
    driver.answer(Assigned({QString(), QStringLiteral(u"001･b"), QStringLiteral(u"000･a"), QString(), QString()}));
    EXPECT_TRUE(AssignClipboardColumns(g, QStringLiteral(u"品目マスタ－")));

    ASSERT_EQ(driver.asked.size(), 1);
    const Question q = driver.last();
    EXPECT_EQ(q.kind, QStringLiteral("AssignClipboardColumns"));
    EXPECT_EQ(q.title, QStringLiteral(u"品目マスタ－"));
    EXPECT_EQ(q.lines, (QStringList{QStringLiteral("H0"), QStringLiteral("H1"), QStringLiteral("H2"),
                                    QStringLiteral("H3"), QStringLiteral("H4")}));
    // The offered sources are built from the first clipboard line in the same form as
    // ClipboardFirstLine.
    EXPECT_EQ(q.extra.value(QStringLiteral("sources")).toStringList(),
              (QStringList{QStringLiteral(u"000･a"), QStringLiteral(u"001･b"), QStringLiteral(u"002･c")}));
    EXPECT_EQ(q.extra.value(QStringLiteral("lineCount")).toInt(), 2);

    // Two clipboard lines insert two rows at row 2; "r2" moves to row 4, and columns 3 and 4,
    // assigned nothing, stay blank.
    EXPECT_EQ(g.RowCount(), 6);
    EXPECT_EQ(DataRow(g, 1), (QStringList{QStringLiteral("r1"), QString(), QString(), QString()}));
    EXPECT_EQ(DataRow(g, 2), (QStringList{QStringLiteral("b"), QStringLiteral("a"), QString(), QString()}));
    EXPECT_EQ(DataRow(g, 3), (QStringList{QStringLiteral("e"), QStringLiteral("d"), QString(), QString()}));
    EXPECT_EQ(DataRow(g, 4), (QStringList{QStringLiteral("r2"), QString(), QString(), QString()}));
}

TEST(AssignClipboardColumns, NothingToTakeOrCancelledChangesNothing)
{
    ScriptedDriver driver;
    GridModel g;
    AssignmentGrid(g);
    QGuiApplication::clipboard()->clear();
    // An empty clipboard returns false after a single notice, and no row is added.
    EXPECT_FALSE(AssignClipboardColumns(g, QStringLiteral(u"品目マスタ－")));
    ASSERT_EQ(driver.asked.size(), 1);
    EXPECT_EQ(driver.last().kind, Kind::Notice);
    EXPECT_EQ(driver.last().title, QStringLiteral(u"確　認"));
    EXPECT_EQ(driver.last().lines,
              (QStringList{QStringLiteral(u"取り込むデ－タが有りません！！"), QString(),
                           QStringLiteral(u"ﾌﾟﾛｸﾞﾗﾑは、ｸﾘｯﾌﾟﾎﾞ-ﾄﾞ経由でデ－タを取り込みます"),
                           QStringLiteral(u"ｴｸｾﾙ等で、ﾃﾞ-ﾀをｸﾘｯﾌﾟﾎﾞ-ﾄﾞにコピ－して再見")}));
    EXPECT_EQ(g.RowCount(), 4);

    driver.clear();
    SetClipboardText(QStringLiteral("a\tb\r\n"));
    // Result 1 cancels: even with an assignment given, nothing is inserted and "r2" stays in row
    // 2.
    driver.answer(Answer{1, {}, QStringList{QString(), QStringLiteral(u"000･a")}});
    EXPECT_FALSE(AssignClipboardColumns(g, QStringLiteral(u"品目マスタ－")));
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(DataRow(g, 2).first(), QStringLiteral("r2"));
}

TEST(AssignClipboardColumns, SpreadsheetCellsGoThroughTheTypingGuard)
{
    ScriptedDriver driver;
    GridModel g;
    AssignmentGrid(g);
    // A quoted cell with a line break, a comma and an apostrophe, and a character code page 932
    // cannot hold.
    SetClipboardText(QStringLiteral(u"\"1,000\r\nbags\"\tit's\tx\U0001F600y\r\n"));
    // Entries are chosen in their guarded form, full-width comma and right quote, matching the
    // offered sources.
    driver.answer(Assigned({QString(), QStringLiteral(u"000･1，000 bags"), QStringLiteral(u"001･it’s"),
                            QStringLiteral(u"002･x\U0001F600y")}));
    EXPECT_TRUE(AssignClipboardColumns(g, QStringLiteral(u"品目マスタ－")));
    EXPECT_EQ(driver.asked.first().extra.value(QStringLiteral("sources")).toStringList().value(0),
              QStringLiteral(u"000･1，000 bags"));
    // The stored cell loses the emoji, giving "xy", while the guarded texts are kept.
    EXPECT_EQ(DataRow(g, 2), (QStringList{QStringLiteral(u"1，000 bags"), QStringLiteral(u"it’s"),
                                          QStringLiteral("xy"), QString()}));
    ASSERT_EQ(driver.asked.size(), 2);
    EXPECT_EQ(driver.last().kind, Kind::Notice);
    // A second notice follows the import and names the dropped character.
    EXPECT_TRUE(driver.last().lines.join(QString()).contains(QStringLiteral(u"\U0001F600")));
}

TEST(GridUtils, ColumnWidths)
{
    TestProgramDir dir;
    GridModel g;
    Shape(g, 3, 5);
    for (int c = 0; c < 4; ++c)
        g.setColWidths(c, 40 + c);
    // Widths are stored comma-separated, one per column in order, the No column first.
    SaveColumnWidths(Setting<QString>{QStringLiteral("VtMasF"), QStringLiteral("SGridEx1"), QString()}, g);
    EXPECT_EQ(ReadSettingText(QStringLiteral("VtMasF"), QStringLiteral("SGridEx1")), QStringLiteral("40,41,42,43"));

    GridModel wide;
    Shape(wide, 5, 5);
    LoadColumnWidths(Setting<QString>{QStringLiteral("VtMasF"), QStringLiteral("SGridEx1"), QString()}, wide);
    EXPECT_EQ(wide.ColWidths(3), 43);
    // Four stored values fill columns 0..3; column 4 and any later ones keep the default width.
    EXPECT_EQ(wide.ColWidths(4), wide.DefaultColWidth());   // fewer stored values than columns

    WriteSettingText(QStringLiteral("VtMasF"), QStringLiteral("SGridEx1"), QStringLiteral("10,11,12,13,14,15,16"));
    LoadColumnWidths(Setting<QString>{QStringLiteral("VtMasF"), QStringLiteral("SGridEx1"), QString()}, g);
    // Seven stored values on a four-column grid: the extra ones are ignored and no column is
    // added.
    EXPECT_EQ(g.ColCount(), 4);
    EXPECT_EQ(g.ColWidths(3), 13);

    GridModel untouched;
    LoadColumnWidths(Setting<QString>{QStringLiteral("VtMasF"), QStringLiteral("missing"), QString()}, untouched);
    // A missing setting leaves every width at its default.
    EXPECT_EQ(untouched.ColWidths(1), untouched.DefaultColWidth());
}

TEST(GridUtils, ListColumnWidths)
{
    TestProgramDir dir;
    QStandardItemModel m(2, 3);
    QTreeView list;
    list.setModel(&m);
    // Without this Qt stretches the last section to fill the view, and the saved third width would
    // not be the 90 set here.
    list.header()->setStretchLastSection(false);
    list.header()->resizeSection(0, 70);
    list.header()->resizeSection(1, 80);
    list.header()->resizeSection(2, 90);
    SaveListColumnWidths(Setting<QString>{QStringLiteral("S"), QStringLiteral("LV"), QString()}, &list);
    EXPECT_EQ(ReadSettingText(QStringLiteral("S"), QStringLiteral("LV")), QStringLiteral("70,80,90"));
    QTreeView other;
    other.setModel(&m);
    other.header()->setStretchLastSection(false);
    // A second view on the same model, so only the stored setting can give it the widths.
    LoadListColumnWidths(Setting<QString>{QStringLiteral("S"), QStringLiteral("LV"), QString()}, &other);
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
        // The comma-list form must not carry a CR or LF either, or the written line would split.
        EXPECT_FALSE(list.at(0).contains(u'\n') || list.at(0).contains(u'\r')) << list.at(0).toStdString();
        // The cell itself keeps its lines.
        EXPECT_EQ(g.Cells(2, 1), c.cell);
    }
    // A row still holding the line it was filled with is read the same way.
    GridModel g;
    Shape(g, 3, 5);
    ListToGrid(g, {QStringLiteral("p\nq,r,s")});
    // A cell filled by ListToGrid with an LF inside is still written out with the LF as a blank.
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
    // Row 1, columns 1..3; the middle cell holds a CR LF.
    g.setSelection({1, 1, 3, 1});
    CopyCellsToClipboard(g, 0, false, false);
    // The CR LF becomes a blank, so the copied row stays a single clipboard line.
    EXPECT_EQ(ClipboardText(), QStringLiteral("a\tx y\tc\t\r\n"));
    g.setSelection({1, 2, 1, 2});
    PasteClipboardCells(g);
    EXPECT_EQ(DataRow(g, 2), (QStringList{QStringLiteral("a"), QStringLiteral("x y"), QStringLiteral("c")}));
    // Row 3 is untouched because the paste fills only row 2.
    EXPECT_EQ(DataRow(g, 3), (QStringList{QStringLiteral("keep"), QStringLiteral("keep"), QStringLiteral("keep")}));
}
