#pragma once
// The plan of a table printout: which rows and columns go on which page, in which order, and
// where every column and row lies in dots. Widget-free: a grid is seen through TablePrintSource.
#include "print/PageLayout.h"
#include "sheet/GridColumn.h"

#include <QColor>
#include <QList>
#include <QSet>
#include <QString>

// One grid column as the printout needs it.
struct PrintColumn {
    QString caption;
    int width = 0;                          // on screen, in pixels
    TAlignment alignment = taLeftJustify;   // of the cells
    TAlignment fixAlignment = taLeftJustify; // of the caption
    int fontSize = 9;                       // points
    QColor fontColor = Qt::black;
    int fixFontSize = 9;                    // the caption's font
    QColor fixFontColor = Qt::black;
};

// A grid to print: row 0 is the caption row, column 0 the fixed column.
class TablePrintSource {
public:
    virtual ~TablePrintSource() = default;
    virtual int columnCount() const = 0;
    virtual int rowCount() const = 0;       // the caption row included
    virtual PrintColumn column(int col) const = 0;
    virtual QString cell(int col, int row) const = 0;  // rows ≥ 1
    virtual bool striped() const = 0;
    virtual int screenWidth() const = 0;    // the grid's width on screen in pixels
};

// What a caller asks of one table printout.
struct TablePrintOptions {
    QString title, subtitle;
    int rowCount = 0;              // grid rows to print, caption row included; 0 = all
    PrintOrientation orientation = PrintOrientation::Portrait;
    QSet<int> printedColumns;      // empty = all columns
    QSet<int> markedRows;          // page rows 1 … rows per page − 1
    QSet<int> redLineRows;         // page rows 1 … rows per page − 1
    int rowsPerPage = 40;          // caption row included; below 2 counts as 2
    QString organisation;          // footer
    QString totalLine, dateLine;   // right part of the heading
};

struct PlannedColumn {
    int source = -1;   // grid column, −1 beyond the grid
    int width = 0;     // screen width; 0 = not printed and takes no room
    int left = 0, right = 0;  // dots
};

struct PlannedPage {
    int pageNumber = 1;
    int block = 0, band = 0;
    QList<PlannedColumn> columns;  // the page grid's columns; [0] is grid column 0
    QList<int> rows;               // per page row the grid row, −1 when it prints empty; [0] = 0
};

struct TablePlan {
    PageLayout layout;
    int rowsPerPage = 2;
    int rowHeight = 0;     // of the page rows: table height ÷ rows per page
    int bandColumns = 1;   // columns of the page grid (column 0 included)
    int blocks = 1, bands = 1;
    QList<PlannedPage> pages;

    DotRect rowRect(int pageRow) const
    {
        const int top = layout.table.top + pageRow * rowHeight;
        return {layout.table.left, top, layout.table.right, top + rowHeight};
    }
};

// The number of grid columns a band holds: the columns that fit into the grid's width on screen,
// the first one that does not included, at most all columns.
int BandColumnCount(const PrintMetrics& metrics, PrintOrientation orientation,
                    const QList<int>& columnWidths, int screenWidth);

// Rows per page as printed: below 2 a page could hold no item row, so 2 is taken.
inline int EffectiveRowsPerPage(int rowsPerPage) { return rowsPerPage < 2 ? 2 : rowsPerPage; }

// Pages in printing order: row blocks from top to bottom, within a block the bands from left to
// right. Page numbers start at 1.
TablePlan PlanTablePrint(const PrintMetrics& metrics, const TablePrintSource& source,
                         const TablePrintOptions& options);
