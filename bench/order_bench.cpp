// The order file: writing and reading a 30,000-row sheet, each beside encoding or decoding the
// same text alone, so the figures are ratios of one run.
#include "base/DataFileState.h"
#include "base/ShiftJis.h"
#include "order/OrderFile.h"

#include "BenchSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>

namespace {

// Process CPU time: the ratios should not depend on what else the machine is doing.
// 30,000 rows over 40 partners, a delivery date every tenth row, two memo lines per partner.
struct OrderSheet {
    QTemporaryDir dir;
    QString path;
    QStringList partners;
    OrderSheetData data;
    QString text;      // the file's text, lines joined by CR LF
    QByteArray bytes;  // the file as written
    OrderSheet()
    {
        constexpr int partnerCount = 40, rows = 30000;
        for (int p = 0; p < partnerCount; ++p)
            partners << QStringLiteral(u"取引先%1 青果・精肉").arg(p);
        data.reset(partnerCount);
        const QStringList units{QStringLiteral(u"個"), QStringLiteral(u"㎏"), QStringLiteral(u"本"), QStringLiteral(u"袋")};
        for (int i = 0; i < rows; ++i) {
            QStringList& list = data.PartnerRows[i % partnerCount];
            const int no = int(list.size()) + 1;
            list << OrderRowText({OrderRowNumber(no), no % 10 == 1 ? QStringLiteral(u"12/%1(月)").arg(1 + i % 28) : QString(),
                                  QStringLiteral(u"品目%1号 ｻﾗﾀﾞ油").arg(i), QString::number(1 + i % 50), QString(),
                                  QString::number(1 + i % 50), units[i % 4], i % 7 ? QString() : QStringLiteral(u"*3")});
        }
        for (int p = 0; p < partnerCount; ++p)
            data.PartnerMemos[p] = {QStringLiteral(u"午前中に納品"), QStringLiteral(u"連絡先 03-1234-5678")};
        path = dir.filePath(QStringLiteral("bench.ord"));
        WriteTextFile(path, OrderFileLines(partners, data));
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll();
        text = OrderFileLines(partners, data).join(QStringLiteral("\r\n"));
    }
};

OrderSheet& Sheet()
{
    static OrderSheet s;
    return s;
}

void OrderFileWrite(benchmark::State& state)
{
    OrderSheet& s = Sheet();
    const QString out = s.dir.filePath(QStringLiteral("out.ord"));
    double subject = 0, baseline = 0;
    for (auto _ : state) {
        double t = CpuNow();
        benchmark::DoNotOptimize(EncodeCp932(s.text));
        baseline += CpuNow() - t;
        t = CpuNow();
        benchmark::DoNotOptimize(ORD_SaveSGrid(out, s.partners, s.data));
        subject += CpuNow() - t;
    }
    state.counters["ratio"] = subject / baseline;
    state.counters["limit"] = 2;
    RecordRatio("order_file_write", subject / baseline, 2.0);
}
BENCHMARK(OrderFileWrite)->Unit(benchmark::kMillisecond)->Iterations(10);

void OrderFileRead(benchmark::State& state)
{
    OrderSheet& s = Sheet();
    double subject = 0, baseline = 0;
    for (auto _ : state) {
        double t = CpuNow();
        benchmark::DoNotOptimize(DecodeCp932(s.bytes));
        baseline += CpuNow() - t;
        t = CpuNow();
        OrderSheetData back;
        const OrderLoadResult r = ORD_LoadSGrid(s.path, s.partners, back);
        benchmark::DoNotOptimize(r.first);
        subject += CpuNow() - t;
        if (!r.ok() || back.rowCount() != s.data.rowCount())
            state.SkipWithError("the order file did not read back");
    }
    ResetFileReadStates();
    state.counters["ratio"] = subject / baseline;
    state.counters["limit"] = 2;
    RecordRatio("order_file_read", subject / baseline, 2.0);
}
BENCHMARK(OrderFileRead)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
