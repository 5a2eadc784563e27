/*
 * Adapts a grid model to the table print source and drives a table printout. The plan is made once
 * from the printer's metrics for the chosen orientation. Each planned page is then begun, painted
 * and ended inside one PrintJob. TablePrintMany wraps several tables in an outer job so they share
 * one document.
 */
#include "print/TablePrint.h"

#include "base/Dates.h"
#include "print/PagePainter.h"
#include "print/Printer.h"
#include "sheet/GridModel.h"
#include "sheet/SGridEx.h"

#include <QHeaderView>
#include <QPainter>

namespace {

int SumOfWidths(const GridModel& grid)
{
    int sum = 0;
    for (int c = 0; c < grid.ColCount(); ++c)
        sum += std::max(0, grid.ColWidths(c));
    return sum;
}

int PointSize(const QFont& f)
{
    if (f.pointSize() > 0)
        return f.pointSize();
    // Pixel sizes are converted at 96 per inch, so 16 px gives 12 pt. With neither size set, 9 pt
    // is used.
    if (f.pixelSize() > 0)
        return std::max(1, f.pixelSize() * 72 / 96);
    return 9;
}

}  // namespace

GridPrintSource::GridPrintSource(const GridModel& grid, int screenWidth)
    : grid_(grid), screenWidth_(screenWidth > 0 ? screenWidth : SumOfWidths(grid))
{
}

// The width on screen is the viewport plus the row header.
GridPrintSource::GridPrintSource(const TSGridEx& grid)
    : GridPrintSource(grid.grid(), grid.viewport()->width() + grid.verticalHeader()->width())
{
}

int GridPrintSource::columnCount() const { return grid_.ColCount(); }
int GridPrintSource::rowCount() const { return grid_.RowCount(); }

PrintColumn GridPrintSource::column(int col) const
{
    PrintColumn c;
    // The width is taken even for a column without a definition; every other field keeps its
    // default then.
    c.width = std::max(0, grid_.ColWidths(col));
    const TGridColumn* def = grid_.column(col);
    if (!def)
        return c;
    c.caption = def->Caption();
    c.alignment = def->Alignment();
    c.fixAlignment = def->FixAlignment();
    c.fontSize = PointSize(def->Font());
    c.fontColor = def->FontColor().isValid() ? def->FontColor() : QColor(Qt::black);
    c.fixFontSize = PointSize(def->FixCellFont());
    c.fixFontColor = Qt::black;
    return c;
}

QString GridPrintSource::cell(int col, int row) const { return grid_.Cells(col, row); }
bool GridPrintSource::striped() const { return grid_.GridStyle() == gsStriped; }

bool TablePrint(const TablePrintSource& source, const TablePrintOptions& options)
{
    PrintJob job;
    // The plan needs the page as it will be printed: orientation first, then the metrics.
    SetPrinterOrientation(options.orientation);
    const PrintMetrics metrics = ReadPrintMetrics(ProcessPrinter());
    const TablePlan plan = PlanTablePrint(metrics, source, options);
    const QString printDate = TodayText(2);
    const PrintColours colours = CurrentPrintColours();
    for (const PlannedPage& page : plan.pages) {
        // On a refused page, the job's destructor still ends whatever document was begun.
        if (!PrintBegin(options.orientation))
            return false;
        PaintTablePage(*PrintPainter(), metrics, plan, page, source, options, colours, printDate);
        PrintEnd();
    }
    return PrintJob::ok();
}

bool TablePrint(TSGridEx& grid, const TablePrintOptions& options)
{
    grid.grid().CommitEdit();  // a value being typed is printed too
    return TablePrint(GridPrintSource(grid), options);
}

bool TablePrintMany(const QList<TableToPrint>& tables)
{
    PrintJob job;
    for (const TableToPrint& t : tables)
        if (t.source && !TablePrint(*t.source, t.options))
            return false;
    return PrintJob::ok();
}
