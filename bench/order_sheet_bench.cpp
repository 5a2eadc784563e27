// The order sheet's stock reference over a large sheet: every row judged against the master's
// stock through a name index, beside the floor of reading each master line once and taking each
// row apart and putting it back together once, in the same run. A scan of the candidates per row
// would grow with rows × items.
#include "BenchSupport.h"

#include "base/TextConv.h"
#include "data/ItemMaster.h"
#include "data/TreeModel.h"
#include "order/OrderRules.h"
#include "sheet/GridModel.h"
#include "sheet/SheetEditor.h"

#include <benchmark/benchmark.h>
#include <ctime>

namespace {

double CpuTime()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// 8,000 items below their reorder point; 30,000 rows over 40 partners naming them in turn.
QList<QStringList> SheetRows()
{
    constexpr int partners = 40, rows = 30000, items = 8000;
    QList<QStringList> out(partners);
    for (int i = 0; i < rows; ++i)
        out[i % partners] << OrderRowText({QString(), i % 10 == 0 ? QStringLiteral(u"12/16(水)") : QString(),
                                           QStringLiteral(u"品目%1号").arg(i % items), QString::number(1 + i % 5), QString(),
                                           QString::number(1 + i % 5), QStringLiteral(u"個"), QString()});
    return out;
}

QStringList MasterLines()
{
    QStringList lines;
    for (int i = 0; i < 8000; ++i)
        lines << QStringLiteral(u"1,品目%1号,ﾋﾝﾓｸ,野菜,個,1袋,100,%2,6,%3,八百屋,,").arg(i).arg(2 + i % 4).arg(i % 3);
    return lines;
}

void StockReference(benchmark::State& state)
{
    MasterList = MasterLines();
    RebuildMasterNameIndex();
    const QList<QStringList> rows = SheetRows();
    GridModel grid;
    TreeModel tree;
    SetUpOrderGrid(grid);
    SheetEditor editor(grid, tree);
    OrderRules rules(editor);
    PairedSamples samples;
    for (auto _ : state) {
        QList<QStringList> copy = rows;
        double t = CpuTime();
        qsizetype fields = 0;
        for (const QString& line : std::as_const(MasterList))
            fields += line.split(u',').size();
        benchmark::DoNotOptimize(fields);
        for (QStringList& list : copy)
            for (QString& row : list)
                row = OrderRowText(CommaTextToList(row));
        samples.floor.push_back(CpuTime() - t);
        benchmark::DoNotOptimize(copy);
        rules.data().PartnerRows = rows;
        t = CpuTime();
        rules.ReMake_ORD();
        samples.subject.push_back(CpuTime() - t);
    }
    samples.report(state);
    RecordRatio("OrderStockReference/ReadOnce", samples.ratio(), 3.0);
    ResetItemMaster();
}
BENCHMARK(StockReference)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
