// The stock summary report's sums and roll-up beside one category sort of the same rows: the
// report is made once per opening and should cost no more than sorting the sheet twice.
#include "BenchSupport.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/CategoryTree.h"
#include "data/TreeModel.h"
#include "stocktake/StockReport.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

// 2,000 nodes four levels deep and 100,000 stocktake rows spread over them in no order; one row
// in fifty names a category that is not in the tree.
struct ReportData {
    TreeModel tree;
    QStringList rows;
    ReportData()
    {
        tree.append(QStringLiteral(u"全体"), 0);
        int level = 1;
        for (int i = 1; i < 2000; ++i) {
            tree.append(QStringLiteral(u"分類%1").arg(i), level);
            level = (i % 7 == 0) ? 1 : std::min(level + (i % 3 == 0), 3);
        }
        RefreshCategoryLists(tree);
        QRandomGenerator rng(20261215);
        rows.reserve(100000);
        for (int i = 0; i < 100000; ++i) {
            const int node = int(rng.bounded(2000));
            const QString category = i % 50 == 0 ? QStringLiteral(u"不明") : tree.text(node);
            rows << QStringLiteral(u"1,品目%1 ｻﾗﾀﾞ油,%2,%3,個,%4,%5,備考").arg(i).arg(category)
                        .arg(1 + i % 40).arg(100 + i % 900).arg((1 + i % 40) * (100 + i % 900));
        }
    }
};

ReportData& Data()
{
    static ReportData d;
    return d;
}

void ReportSumsAndRollUp(benchmark::State& state)
{
    ReportData& d = Data();
    double subject = 0, baseline = 0;
    for (auto _ : state) {
        QStringList copy = d.rows;
        copy.detach();
        double t = CpuNow();
        SortRowsByCategory(copy, 2);
        benchmark::DoNotOptimize(copy.data());
        baseline += CpuNow() - t;

        t = CpuNow();
        const StockReportSums sums = StockReportTotals(d.tree, d.rows, 1);
        benchmark::DoNotOptimize(sums.values.data());
        subject += CpuNow() - t;
    }
    const double ratio = subject / baseline;
    state.counters["ratio"] = ratio;
    state.counters["limit"] = 2;
    RecordRatio("report_sums_rollup_vs_sort", ratio, 2.0);
}
BENCHMARK(ReportSumsAndRollUp)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
