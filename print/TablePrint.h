#pragma once
// The table printout every list of the program uses: a grid laid out on pages of rows and bands
// of columns, with heading, ruled table, footer and punch mark.
#include "print/TablePlan.h"

#include <QList>

class GridModel;
class TSGridEx;

// A grid model seen as a table to print: captions, widths, alignments and font sizes and colours
// from its column definitions, the cells from the model.
class GridPrintSource : public TablePrintSource {
public:
    // screenWidth ≤ 0 takes the sum of the column widths (every column visible).
    explicit GridPrintSource(const GridModel& grid, int screenWidth = 0);
    explicit GridPrintSource(const TSGridEx& grid);
    int columnCount() const override;
    int rowCount() const override;
    PrintColumn column(int col) const override;
    QString cell(int col, int row) const override;
    bool striped() const override;
    int screenWidth() const override { return screenWidth_; }

private:
    const GridModel& grid_;
    int screenWidth_;
};

// Prints one table as one document (or into the job that is open: each table starts on a new
// page and numbers its pages from 1). Returns false when the printer refused (already reported).
bool TablePrint(const TablePrintSource& source, const TablePrintOptions& options);
bool TablePrint(TSGridEx& grid, const TablePrintOptions& options);

// Several tables in one document, in the order given ("print chosen tables").
struct TableToPrint {
    const TablePrintSource* source = nullptr;
    TablePrintOptions options;
};
bool TablePrintMany(const QList<TableToPrint>& tables);
