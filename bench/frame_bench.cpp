// The sheet frame on a 100,000-row sheet over 200 categories: switching from the root to a
// category and back, against one sort of the same rows by category.
#include "BenchSupport.h"
#include "base/TextConv.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/CategoryTree.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "sheet/SheetRowOps.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int FrameRows = 100000;
constexpr int Categories = 200;

void BM_FrameSwitchRootCategoryRoot(benchmark::State& state)
{
    // Root, then 199 categories under it.
    QStringList treeLines{QStringLiteral(u"全体")};
    for (int c = 1; c < Categories; ++c)
        treeLines << QStringLiteral(u"\t分類%1").arg(c);
    TreeModel tree;
    ReadTreeLines(tree, treeLines);
    RefreshCategoryLists(tree);
    QStringList lines;
    lines.reserve(FrameRows);
    for (int i = 0; i < FrameRows; ++i)
        lines << QStringLiteral(u"%1,品名%2,分類%3,%4,kg,%5,%6")
                     .arg(i % 2)
                     .arg(i)
                     .arg(1 + (i * 7919) % (Categories - 1))
                     .arg(i % 13)
                     .arg(100 + i % 500)
                     .arg(i % 977);
    GridModel grid;
    grid.setColCount(8);
    const int node = 57;
    const QString names = SubtreeNames(tree, node);
    double base = 0, work = 0;
    for (auto _ : state) {
        QStringList sorted = lines;
        QElapsedTimer t;
        t.start();
        SortRowsByCategory(sorted, 2);
        benchmark::DoNotOptimize(sorted);
        base += double(t.nsecsElapsed());

        // The grid holds the whole sheet, as after loading with the root shown.
        QStringList rows = lines;
        ListToGrid(grid, rows);
        int current = 0;
        TakenBlock block;
        t.restart();
        ShowNodeRows(grid, rows, current, node, 2, 6, names, QString(), &block);
        ShowNodeRows(grid, rows, current, 0, 2, 6, names, tree.text(node), &block);
        work += double(t.nsecsElapsed());
        if (LastUsedRow(grid) != FrameRows)
            state.SkipWithError("rows lost while switching");
    }
    const double ratio = work / base;
    state.counters["ratio"] = ratio;
    RecordRatio("frame_switch_root_category_root", ratio, 3);
    ResetCategoryTree();
    ResetBasicInfo();
}
BENCHMARK(BM_FrameSwitchRootCategoryRoot)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
