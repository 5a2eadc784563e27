/*
 * Computes per-node item counts, quantity sums and value sums for the stock summary report and
 * turns them into the report's texts. StockReportTotals borrows the shared per-category tables,
 * lets CategoryTotals and SumNodeTotals fill them, copies one entry per tree node and then puts
 * the sheets' own contents back. MakeStockReport combines these sums with the tree outline and the
 * basic info into the table the report shows.
 */
#include "stocktake/StockReport.h"

#include "base/Dates.h"
#include "base/TextConv.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/CategoryTree.h"
#include "data/TreeModel.h"

#include <utility>

namespace {

// Any index outside the list yields a default value, which is 0 for int and double, so a table
// shorter than the tree gives zeros rather than failing.
template <typename T>
T At(const QList<T>& list, int i)
{
    return i >= 0 && i < list.size() ? list[i] : T{};
}

} // namespace

StockReportSums StockReportTotals(const TreeModel& tree, const QStringList& rows, int kind)
{
    // The sheets keep their own counts in the shared tables: borrow them and give them back.
    QList<int> counts = std::exchange(CategoryRowCounts, {});
    QList<double> quantities = std::exchange(CategoryQtySums, {});
    QList<double> values = std::exchange(CategoryAmountSums, {});
    CategoryTotals(rows, kind);
    SumNodeTotals(tree);
    StockReportSums sums;
    const int n = tree.count();
    sums.counts.reserve(n);
    sums.quantities.reserve(n);
    sums.values.reserve(n);
    for (int i = 0; i < n; ++i) {
        sums.counts << At(CategoryRowCounts, i);
        sums.quantities << At(CategoryQtySums, i);
        sums.values << At(CategoryAmountSums, i);
    }
    CategoryRowCounts = std::move(counts);
    CategoryQtySums = std::move(quantities);
    CategoryAmountSums = std::move(values);
    return sums;
}

QStringList StockReportCells(int count, double quantity, double value)
{
    return {FormatCount(count, 4, false), FormatRounded(quantity, 6, false), FormatMoney(1, value, 0, false)};
}

QStringList MonthItems()
{
    static const QStringList items = {
        QStringLiteral(u" １月"), QStringLiteral(u" ２月"), QStringLiteral(u" ３月"), QStringLiteral(u" ４月"),
        QStringLiteral(u" ５月"), QStringLiteral(u" ６月"), QStringLiteral(u" ７月"), QStringLiteral(u" ８月"),
        QStringLiteral(u" ９月"), QStringLiteral(u"１０月"), QStringLiteral(u"１１月"), QStringLiteral(u"１２月"),
    };
    return items;
}

QString MonthItem(int month)
{
    // For example, month 3 reads index 2 and gives " ３月"; 0 and 13 give an empty text.
    return month >= 1 && month <= 12 ? MonthItems().at(month - 1) : QString();
}

StockReportTable MakeStockReport(const TreeModel& tree, const QStringList& rows, int kind,
                                 const QString& total, const QString& month)
{
    StockReportTable t;
    const QStringList outline = TreeOutlineLines(tree, 0);
    const StockReportSums sums = StockReportTotals(tree, rows, kind);
    for (int i = 0; i < tree.count(); ++i) {
        // Each row holds four cells, outline, count, quantity and value, and the outline is
        // prefixed with a full-width space.
        QStringList cells{QStringLiteral(u"　") + outline.value(i)};
        cells << StockReportCells(sums.counts[i], sums.quantities[i], sums.values[i]);
        t.cells << cells;
        // Node i sits in grid row i + 1. A level-1 node marks its own row; any other parent marks
        // the row under it, so a parent at node 4 adds row 6.
        if (tree.level(i) == 1)
            t.markedRows.insert(i + 1);
        else if (tree.hasChildren(i))
            t.redLineRows.insert(i + 2);
    }
    t.company = QStringLiteral(u"%1・%2").arg(TanaBase.Company.Name, TanaBase.Department.Name);
    t.caption = kind == int(StockReportKind::Stocktake) ? TanaBase.ReportName : QStringLiteral(u"在庫集計表");
    t.month = month.isEmpty() ? MonthItem(CurrentDateTime().date().month()) : month;
    // Index 3 of a row's cells is its value cell, and the first row is node 0.
    t.total = total.isEmpty() ? (t.cells.isEmpty() ? QString() : t.cells.first().value(3)) : total;
    return t;
}
