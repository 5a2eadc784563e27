/*
 * Checks the page geometry and planning arithmetic. This covers rounding centimetres to dots, the
 * layout rectangles of table and form pages, and how PlanTablePrint splits a source. It splits it
 * into column bands by screen width and into row blocks by rows per page, numbers the pages and
 * places columns and rows in dots. All use the 150 dpi A4 metrics, where one centimetre is about
 * 59.06 dots.
 */
#include "PrintFixture.h"

#include <gtest/gtest.h>

TEST(PageLayout, CentimetresToDots)
{
    const PrintMetrics m = A4();
    EXPECT_NEAR(m.dotsPerCm, 150 / 2.54, 1e-9);
    EXPECT_EQ(CmToDots(m, 0), 0);
    // CmToDots rounds to the nearest dot: 59.06 gives 59, and 0.05 cm = 2.95 gives 3.
    EXPECT_EQ(CmToDots(m, 1), 59);     // 59.06
    EXPECT_EQ(CmToDots(m, 2.54), 150);
    EXPECT_EQ(CmToDots(m, 0.05), 3);   // 2.95 rounds up
}

TEST(PageLayout, TableLayoutRectangles)
{
    const PrintMetrics m = A4();
    const PageLayout p = StandardTableLayout(m, PrintOrientation::Portrait);
    // 1.8 cm is 106 dots and 0.5 cm is 30, so the table runs from 106 to 1210.
    const int l = CmToDots(m, 1.8), r = m.widthDots - CmToDots(m, 0.5);
    EXPECT_EQ(p.heading, (DotRect{l, CmToDots(m, 0.3), r, CmToDots(m, 2.3)}));
    EXPECT_EQ(p.rows, 55);
    // (1754 − 30 − 136) / 55 = 1588 / 55, which truncates to 28. The table then ends at 136 + 55 ×
    // 28 = 1676, and the footer ends at 1676 + 30 − 18 = 1688.
    EXPECT_EQ(p.rowHeight, (m.heightDots - CmToDots(m, 0.5) - CmToDots(m, 2.3)) / 55);
    EXPECT_EQ(p.table, (DotRect{l, CmToDots(m, 2.3), r, CmToDots(m, 2.3) + 55 * p.rowHeight}));
    EXPECT_EQ(p.footer, (DotRect{l, p.table.bottom, r, p.table.bottom + CmToDots(m, 0.5) - CmToDots(m, 0.3)}));
    EXPECT_LE(p.footer.bottom, m.heightDots);
}

TEST(PageLayout, RowCountZeroTakesEightyOrThirty)
{
    struct Case { bool landscape; int rows; int expected; };
    // A row count of 0 picks 80 rows in portrait and 30 in landscape, and a positive count is
    // kept.
    for (const Case c : {Case{false, 0, 80}, Case{true, 0, 30}, Case{false, 12, 12}, Case{true, 12, 12}}) {
        const PrintMetrics m = A4(c.landscape);
        const auto o = c.landscape ? PrintOrientation::Landscape : PrintOrientation::Portrait;
        const PageLayout t = TablePageLayout(m, o, c.rows, 1.8, 0.5, 0.3, 2.3, 0.5, 0.3);
        EXPECT_EQ(t.rows, c.expected) << c.landscape << " " << c.rows;
        // The margins total 2.8 cm = 165 dots. Portrait gives (1754 − 165) / 80 = 19, and
        // landscape gives (1240 − 165) / 30 = 35.
        EXPECT_EQ(t.rowHeight, (m.heightDots - CmToDots(m, 2.8)) / c.expected);
        const PageLayout f = FormPageLayout(m, o, c.rows, 1.0, 1.0, 0.5, 3.0, 0.5, 0.5, 0, 0.2);
        EXPECT_EQ(f.rows, c.expected);
        EXPECT_GT(f.rowHeight, 0);
    }
}

TEST(PageLayout, LandscapeUsesTheOtherAxis)
{
    const PageLayout p = StandardTableLayout(A4(true), PrintOrientation::Landscape);
    const PageLayout q = StandardTableLayout(A4(false), PrintOrientation::Portrait);
    EXPECT_GT(p.table.width(), q.table.width());
    EXPECT_LT(p.table.height(), q.table.height());
    // In landscape the page is 1754 dots wide, so the table ends 30 dots short of it, at 1724.
    EXPECT_EQ(p.table.right, 1754 - CmToDots(A4(true), 0.5));
}

TEST(PageLayout, FormLayoutReachesTheBottomMarginAndRaisesTheHeading)
{
    const PrintMetrics m = A4();
    const PageLayout f = FormPageLayout(m, PrintOrientation::Portrait, 20, 1.5, 1.0, 0.5, 4.0, 0.6, 0.8, 0, 0.5);
    // 4.0 cm is 236 dots, and the bottom margin of 0.8 cm is 47, giving a table bottom of 1707.
    EXPECT_EQ(f.table.top, CmToDots(m, 4.0));
    EXPECT_EQ(f.table.bottom, m.heightDots - CmToDots(m, 0.8));
    EXPECT_EQ(f.heading.bottom, CmToDots(m, 4.0 - 0.5 - 0.15));
    // The form rows split the table height evenly: (1707 − 236) / 20 = 73.
    EXPECT_EQ(f.rowHeight, f.table.height() / 20);
}

TEST(TablePlan, BandsFollowTheScreenWidth)
{
    struct Case { QList<int> widths; int screen; int bandColumns; int bands; };
    // Column 0 is in every band and counted in bandColumns, and the column that crosses the screen
    // width is counted too. With screen 250, 40 + 100 + 100 fit and the fourth joins, so 3 data
    // columns per band cover 5 in 2 bands. With screen 150, 2 per band need 3 bands.
    const QList<Case> cases = {
        {{40, 100, 100, 100}, 0, 4, 1},          // everything visible: one band
        {{40, 100, 100, 100, 100, 100}, 250, 4, 2},  // 40+100+100 fit, the fourth is counted too
        {{40, 100, 100, 100, 100, 100}, 150, 3, 3},
        {{40, 100}, 10, 2, 1},                    // even a narrow window moves on by a column
        {{40}, 0, 1, 1},
    };
    for (const Case& c : cases) {
        ListSource s = ListSource::Make(c.widths, 3);
        s.screen = c.screen;
        const TablePlan plan = PlanTablePrint(A4(), s, {});
        EXPECT_EQ(plan.bandColumns, c.bandColumns) << c.widths.size() << " " << c.screen;
        EXPECT_EQ(plan.bands, c.bands) << c.widths.size() << " " << c.screen;
        EXPECT_EQ(plan.pages.size(), c.bands);
    }
}

TEST(TablePlan, BandsRepeatColumnZeroAndCoverEveryColumnOnce)
{
    ListSource s = ListSource::Make({40, 100, 100, 100, 100, 100, 100}, 3);
    // Six data columns at two per band give three pages.
    s.screen = 150;  // three page columns: 0 plus two per band
    const TablePlan plan = PlanTablePrint(A4(), s, {});
    ASSERT_EQ(plan.pages.size(), 3);
    QList<int> seen;
    for (const PlannedPage& p : plan.pages) {
        EXPECT_EQ(p.columns[0].source, 0);
        for (int j = 1; j < p.columns.size(); ++j)
            seen << p.columns[j].source;
    }
    // Every data column appears exactly once, in source order, across the bands.
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 4, 5, 6}));
}

TEST(TablePlan, RowBlocks)
{
    struct Case { int items; int rowsPerPage; int rowCount; QList<int> perPage; };
    // The caption row uses one row of each page, so 40 rows per page carry 39 items: 118 = 3 × 39
    // + 1. A rowCount of 41 limits the print to grid rows 0–40, which is 39 + 1 items. A
    // rows-per-page value of 1 or less gives one item per page.
    const QList<Case> cases = {
        {118, 40, 0, {39, 39, 39, 1}},
        {39, 40, 0, {39}},          // caption + items = rows per page: one page
        {40, 40, 0, {39, 1}},
        {0, 40, 0, {0}},            // an empty grid still prints its caption page
        {118, 40, 41, {39, 1}},     // only the rows asked for
        {3, 0, 0, {1, 1, 1}},       // 0 rows per page prints as 2
        {3, 1, 0, {1, 1, 1}},
        {3, -5, 0, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const ListSource s = ListSource::Make({40, 100}, c.items);
        TablePrintOptions o;
        o.rowsPerPage = c.rowsPerPage;
        o.rowCount = c.rowCount;
        const TablePlan plan = PlanTablePrint(A4(), s, o);
        QList<int> perPage;
        int next = 1;
        for (const PlannedPage& p : plan.pages) {
            // Every page lists plan.rowsPerPage rows with the caption first. Negative entries
            // leave a row empty, as at the end of the last block.
            EXPECT_EQ(p.rows.size(), plan.rowsPerPage);
            EXPECT_EQ(p.rows[0], 0);
            int n = 0;
            for (int i = 1; i < p.rows.size(); ++i) {
                if (p.rows[i] >= 0) {
                    EXPECT_EQ(p.rows[i], next++);  // every row once, in order
                    ++n;
                }
            }
            perPage << n;
        }
        EXPECT_EQ(perPage, c.perPage) << c.items << " rows, " << c.rowsPerPage << " per page";
    }
}

TEST(TablePlan, PageNumbersRunOverBlocksAndBands)
{
    ListSource s = ListSource::Make({40, 100, 100, 100, 100}, 5);
    s.screen = 250;  // two bands
    TablePrintOptions o;
    o.rowsPerPage = 4;  // two blocks
    const TablePlan plan = PlanTablePrint(A4(), s, o);
    ASSERT_EQ(plan.pages.size(), 4);
    // Pages run through every band of a block before the next block. 5 items at 3 per block give
    // two blocks.
    const QList<std::pair<int, int>> order = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(plan.pages[i].pageNumber, i + 1);
        EXPECT_EQ(std::make_pair(plan.pages[i].block, plan.pages[i].band), order[i]);
    }
    // A second table numbers from 1 again.
    EXPECT_EQ(PlanTablePrint(A4(), s, o).pages[0].pageNumber, 1);
}

TEST(TablePlan, ColumnsFillTheTableAndSkipLeftOutColumns)
{
    const ListSource s = ListSource::Make({40, 100, 100, 100}, 2);
    const TablePlan all = PlanTablePrint(A4(), s, {});
    TablePrintOptions o;
    o.printedColumns = {0, 2, 3};
    const TablePlan some = PlanTablePrint(A4(), s, o);
    const DotRect table = all.layout.table;
    for (const TablePlan* plan : {&all, &some}) {
        const QList<PlannedColumn>& c = plan->pages[0].columns;
        EXPECT_GT(c[0].left, table.left);
        // Page columns abut one another, and the last one ends exactly at the table's right edge.
        EXPECT_EQ(c.last().right, table.right);
        for (int i = 1; i < c.size(); ++i)
            EXPECT_EQ(c[i].left, c[i - 1].right);
    }
    const QList<PlannedColumn>& c = some.pages[0].columns;
    // A left-out column keeps its place in the plan with zero width, so its neighbours meet.
    EXPECT_EQ(c[1].width, 0);
    EXPECT_EQ(c[1].left, c[1].right);          // takes no room: column 0 meets column 2
    EXPECT_EQ(c[2].left, c[0].right);
    // The remaining columns are stretched over the table width.
    EXPECT_GT(c[2].right - c[2].left, all.pages[0].columns[2].right - all.pages[0].columns[2].left);
    EXPECT_GT(c[0].right - c[0].left, all.pages[0].columns[0].right - all.pages[0].columns[0].left);
}

TEST(TablePlan, RowsSplitTheTableHeight)
{
    const ListSource s = ListSource::Make({40, 100}, 2);
    TablePrintOptions o;
    o.rowsPerPage = 40;
    const TablePlan plan = PlanTablePrint(A4(), s, o);
    // The row height is the table height divided by 40 and truncated, so row 39 still ends inside
    // the table.
    EXPECT_EQ(plan.rowHeight, plan.layout.table.height() / 40);
    EXPECT_EQ(plan.rowRect(3).top, plan.layout.table.top + 3 * plan.rowHeight);
    EXPECT_LE(plan.rowRect(39).bottom, plan.layout.table.bottom);
}
