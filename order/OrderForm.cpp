/*
 * Turns an order form print request into table print settings and prints the grid through the
 * table printer. InOnePrintDocument keeps a PrintJob object alive for as long as the body runs.
 */
#include "order/OrderForm.h"

#include "print/Printer.h"
#include "print/TablePrint.h"

TablePrintOptions OrderFormOptions(const OrderFormPrint& job)
{
    TablePrintOptions o;
    o.title = job.title;
    o.subtitle = job.subtitle;
    o.rowCount = job.rows;
    // Only 1 means landscape; 0 and every other value print portrait.
    o.orientation = job.orientation == 1 ? PrintOrientation::Landscape : PrintOrientation::Portrait;
    o.printedColumns = QSet<int>(job.columns.begin(), job.columns.end());
    o.rowsPerPage = job.rowsPerPage;
    o.organisation = job.organisation;
    o.totalLine = job.totalLine;
    o.dateLine = job.dateLine;
    return o;
}

bool PrintOrderForm(const GridModel& grid, const OrderFormPrint& job)
{
    return TablePrint(GridPrintSource(grid), OrderFormOptions(job));
}

void InOnePrintDocument(const std::function<void()>& body)
{
    PrintJob job;
    body();
}
