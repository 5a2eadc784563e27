/*
 * Asks which category-tree nodes to print and in which orientation, then shows each chosen node
 * with SgBunruiTvSelect and calls the caller's printNode for it. PrintShownNode does only the
 * orientation step and one print. The node choice travels as a string of '1' and '0' marks, one
 * per node below the root.
 */
#include "print/NodeTablesChoice.h"

#include "data/CategorySums.h"
#include "data/TreeModel.h"
#include "print/Printer.h"
#include "sheet/SheetEditor.h"

using namespace Qt::StringLiterals;

bool PrintChosenNodes(SheetEditor& ed, const NodeTablesAsk& select, const NodePrintSetupAsk& setup,
                      QString* kept, const std::function<void()>& printNode)
{
    if (!setup || !select)
        return false;
    TreeModel& tree = ed.tree();
    ed.SgBunruiTvSelect_Call(0);
    SumNodeCounts(tree);
    QStringList items;
    QList<int> counts;
    QString byRows;
    for (int k = 1; k < tree.count(); ++k) {
        const int count = CategoryRowCounts.value(k);
        items << tree.text(k);
        counts << count;
        // Default marks come from the row counts: for nodes 1 to 3 with counts 4, 0 and 2, byRows
        // is "101".
        byRows += count > 0 ? u'1' : u'0';
    }
    QString chosen = kept ? *kept : byRows;
    if (!select(u"印刷する表の選択"_s, items, counts, chosen))
        return false;
    if (kept)
        *kept = chosen;
    int orientation = ed.printOrientation();
    if (!setup(orientation))
        return false;
    ed.setPrintOrientation(orientation);
    // Every chosen table goes into one document, each starting on a page of its own.
    const PrintJob job;
    for (int k = 1; k < tree.count(); ++k)
        if (chosen.mid(k - 1, 1) == u"1"_s) {
            ed.SgBunruiTvSelect(k);
            if (printNode)
                printNode();
        }
    ed.SgBunruiTvSelect_Call(0);
    return true;
}

void PrintShownNode(SheetEditor& ed, const NodePrintSetupAsk& setup, const std::function<void()>& printNode)
{
    if (!setup)
        return;
    int orientation = ed.printOrientation();
    if (!setup(orientation))
        return;
    ed.setPrintOrientation(orientation);
    printNode();
}
