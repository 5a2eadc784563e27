#pragma once
// The stock summary report without a window: item counts, quantity sums and value sums per node of
// the category tree, each parent holding its whole subtree, and the texts of the report's rows.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class TreeModel;

// The rows a report is made from: stocktake rows (category field 2, quantity 3, value 6 as stored)
// or item master lines (category 3, stock 9, value = price × stock rounded per item).
enum class StockReportKind : int { Stocktake = 1, Master = 2 };

// Per tree node, in tree order, after the roll-up: the root holds the grand totals.
struct StockReportSums {
    QList<int> counts;
    QList<double> quantities;
    QList<double> values;
};

// Sums the non-empty rows per category (letter case ignored; a category that is no node text
// counts under the last node) and rolls them up the tree. The shared per-category tables of the
// sheets are left as they were.
StockReportSums StockReportTotals(const TreeModel& tree, const QStringList& rows, int kind);

// Everything the report shows and prints, apart from the remarks the user types.
struct StockReportTable {
    // Per node: the cells of grid columns 1 to 4 (outline, count, quantity, value).
    QList<QStringList> cells;
    QSet<int> markedRows;   // grid rows of the main categories (level 1)
    QSet<int> redLineRows;  // the grid row below each parent that is not a main category
    QString caption;        // window caption
    QString company;        // "company・department"
    QString month;
    QString total;
};

// Fills the report. An empty total text takes the root's value cell; an empty month text takes the
// month item of today.
StockReportTable MakeStockReport(const TreeModel& tree, const QStringList& rows, int kind,
                                 const QString& total, const QString& month);

// The cells of one node: count "%4d", quantity rounded "%6.0f", value in the yen total format;
// each empty when it is 0.
QStringList StockReportCells(int count, double quantity, double value);

// The twelve items of the month combos: " １月" … " ９月", "１０月" … "１２月".
QStringList MonthItems();
// The item of a month 1 … 12 (empty text outside).
QString MonthItem(int month);
