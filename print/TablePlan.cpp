/*
 * Splits a grid into pages. Column 0 repeats on every page, and the other columns are cut into
 * bands of as many as fit the printed width. Data rows are cut into blocks of rows per page minus
 * the caption row. Pages run block by block, each block through all bands, and each page's columns
 * are scaled so their screen widths fill the table width.
 */
#include "print/TablePlan.h"

#include <algorithm>
#include <cmath>

int BandColumnCount(const PrintMetrics& m, PrintOrientation orientation,
                    const QList<int>& widths, int screenWidth)
{
    const int n = int(widths.size());
    if (n == 0)
        return 0;
    // The printable width as resolution × millimetres: only its ratio to the screen width counts.
    const bool landscape = orientation == PrintOrientation::Landscape;
    // In landscape the longer side of the printable area is taken, whichever way the metrics
    // report it.
    const double mm = (landscape ? std::max(m.widthMm, m.heightMm) : m.widthMm) * m.scalePercent / 100.0;
    const int dpi = landscape ? m.dpiY : m.dpiX;
    const qint64 a = std::llround(dpi * mm);
    // Example: 600 dpi × 190 mm gives a = 114000, and a screen width of 1000 gives k = 114.
    // Columns 100 px wide then add 11401 each, so the 10th passes a and 10 is returned.
    const qint64 k = std::max<qint64>(1, screenWidth > 0 ? a / screenWidth : 1);
    qint64 sum = 0;
    int c = 0;
    for (int w : widths) {
        ++c;
        sum += qint64(std::max(0, w)) * k + 1;
        if (sum > a)
            break;
    }
    return std::min(c, n);
}

namespace {

void PlaceColumns(QList<PlannedColumn>& cols, const DotRect& table)
{
    qint64 sum = 0;
    int last = -1;
    for (int i = 0; i < cols.size(); ++i) {
        if (cols[i].width > 0) {
            sum += cols[i].width;
            last = i;
        }
    }
    // s turns screen pixels into dots, and its rounding is also the gap before the first column
    // and after each other one. The last printed column reaches the right edge. Example: for a
    // table 4000 dots wide with widths 100 and 300, s = 10 and the first column ends 1020 dots
    // after the left edge.
    const double s = sum > 0 ? double(table.width()) / double(sum) : 0;
    const int gap = int(std::lround(s));
    int x = std::min(table.left + gap, table.right);
    for (int i = 0; i < cols.size(); ++i) {
        PlannedColumn& c = cols[i];
        c.left = x;
        if (c.width <= 0) {
            c.right = x;  // takes no room
            continue;
        }
        c.right = i == last ? table.right
                            : std::min<qint64>(table.right, x + std::lround(c.width * s) + gap);
        x = c.right;
    }
}

}  // namespace

TablePlan PlanTablePrint(const PrintMetrics& m, const TablePrintSource& source,
                         const TablePrintOptions& options)
{
    TablePlan plan;
    plan.layout = StandardTableLayout(m, options.orientation);
    plan.rowsPerPage = EffectiveRowsPerPage(options.rowsPerPage);
    plan.rowHeight = plan.layout.table.height() / plan.rowsPerPage;

    const int n = source.columnCount();
    QList<int> widths;
    widths.reserve(n);
    for (int c = 0; c < n; ++c)
        widths << source.column(c).width;
    plan.bandColumns = std::max(1, BandColumnCount(m, options.orientation, widths, source.screenWidth()));
    // A band must move on by at least one column, or a table wider than one column never ends.
    if (n > 1)
        plan.bandColumns = std::max(plan.bandColumns, 2);
    const int perBand = std::max(1, plan.bandColumns - 1);
    // Example: 10 columns with 4 per page leave 3 per band after column 0. That gives 3 bands
    // holding columns 1–3, 4–6 and 7–9, and slots past the last column get source −1.
    plan.bands = n > 1 ? (n - 1 + perBand - 1) / perBand : 1;

    const int rowLimit = options.rowCount > 0 ? options.rowCount : source.rowCount();
    const int gridRows = source.rowCount();
    const int perBlock = plan.rowsPerPage - 1;
    const int dataRows = std::max(0, rowLimit - 1);
    // Example: 40 rows per page and 100 grid rows give 99 data rows at 39 per page, so 3 blocks,
    // and the third block's rows from 100 on print empty.
    plan.blocks = std::max(1, (dataRows + perBlock - 1) / perBlock);

    int pageNumber = 1;
    for (int b = 0; b < plan.blocks; ++b) {
        for (int d = 0; d < plan.bands; ++d) {
            PlannedPage page;
            page.pageNumber = pageNumber++;
            page.block = b;
            page.band = d;
            for (int j = 0; j < plan.bandColumns; ++j) {
                PlannedColumn col;
                col.source = j == 0 ? 0 : d * perBand + j;
                if (col.source >= n) {
                    col.source = -1;
                } else if (n > 0) {
                    // A column left out keeps its slot but gets width 0, so it takes no room.
                    const bool printed = j == 0 || options.printedColumns.isEmpty()
                                         || options.printedColumns.contains(col.source);
                    col.width = printed ? std::max(0, widths[col.source]) : 0;
                }
                page.columns << col;
            }
            PlaceColumns(page.columns, plan.layout.table);
            page.rows << 0;
            for (int i = 1; i < plan.rowsPerPage; ++i) {
                const int r = b * perBlock + i;
                page.rows << (r < rowLimit && r < gridRows ? r : -1);
            }
            plan.pages << page;
        }
    }
    return plan;
}
