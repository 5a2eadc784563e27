// File layer costs, each beside the raw decode of the same bytes so the figures are ratios.
#include "base/Fields.h"
#include "base/ShiftJis.h"
#include "base/TextConv.h"
#include "BenchSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <set>

namespace {

// A master-like file: 100,000 lines of thirteen fields, kanji, kana and numbers.
struct MasterFile {
    // The temporary folder lives as long as this object, so the master file stays on disk until
    // the program ends.
    QTemporaryDir dir;
    QString path;
    // The file's bytes as written, so DecodeOnly decodes exactly what ReadTextFile reads from
    // disk.
    QByteArray bytes;
    // The same lines in memory: SplitOnly, CommaTextReadWrite, EncodeOnly and WriteWhole work from
    // them without touching the file.
    QStringList lines;
    MasterFile()
    {
        const QStringList names = {QStringLiteral("玉ねぎ"), QStringLiteral("豚ロース肉"), QStringLiteral("ｻﾗﾀﾞ油"),
                                   QStringLiteral("注射針 ２３Ｇ"), QStringLiteral("ガーゼ（滅菌）")};
        lines.reserve(100000);
        // Every line has thirteen fields and carries its index three times, so no two lines are
        // alike; for i = 7 it takes the third name, a price of 107 and a ninth field of 7.
        for (int i = 0; i < 100000; ++i)
            lines << QStringLiteral("%1%2,ﾋﾝﾓｸ%2,野菜/根菜,㎏,10㎏箱,%3,5,10,%4,八百屋ＡＢＣ,青果△△,備考 %2,1")
                         .arg(names[i % names.size()]).arg(i).arg(100 + i % 900).arg(i % 37);
        path = dir.filePath(QStringLiteral("master.txt"));
        WriteTextFile(path, lines);
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll();
    }
};

// Built on first use and then shared by every benchmark, so the 100,000 lines are generated and
// written only once per run.
MasterFile& File()
{
    static MasterFile f;
    return f;
}

void DecodeOnly(benchmark::State& state)
{
    const QByteArray& bytes = File().bytes;
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeCp932(bytes));
    // Throughput is counted over the file's bytes, as it is for ReadAndSplit and
    // CommaTextReadWrite, so the three can be compared per byte.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(DecodeOnly)->Unit(benchmark::kMillisecond);

void ReadAndSplit(benchmark::State& state)
{
    for (auto _ : state) {
        // Reading includes the decode that DecodeOnly times alone; the split over every line is
        // the extra cost the read_and_split ratio shows.
        const TextFileResult r = ReadTextFile(File().path);
        int n = 0;
        for (const QString& line : r.lines)
            n += SplitToFields(u',', line);
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * File().bytes.size());
}
BENCHMARK(ReadAndSplit)->Unit(benchmark::kMillisecond);

void ReadOnly(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadTextFile(File().path));
}
BENCHMARK(ReadOnly)->Unit(benchmark::kMillisecond);

void SplitOnly(benchmark::State& state)
{
    for (auto _ : state) {
        int n = 0;
        for (const QString& line : File().lines)
            n += SplitToFields(u',', line);
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(SplitOnly)->Unit(benchmark::kMillisecond);

void CommaTextReadWrite(benchmark::State& state)
{
    const QStringList& lines = File().lines;
    for (auto _ : state) {
        qsizetype n = 0;
        // Declared outside the line loop and filled again for each line by CommaTextToList, so its
        // storage is reused instead of rebuilt.
        QStringList items; // one list for every line, as a reader keeps it
        for (const QString& line : lines) {
            CommaTextToList(line, items);
            // Summing the lengths of the re-joined text keeps the writing half from being
            // optimised away.
            n += ListToCommaText(items).size();
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(state.iterations() * File().bytes.size());
}
BENCHMARK(CommaTextReadWrite)->Unit(benchmark::kMillisecond);

void EncodeOnly(benchmark::State& state)
{
    // The baseline for WriteWhole: encoding the lines alone, with no file opened or written.
    const QString text = File().lines.join(QStringLiteral("\r\n"));
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeCp932(text));
}
BENCHMARK(EncodeOnly)->Unit(benchmark::kMillisecond);

void WriteWhole(benchmark::State& state)
{
    // WriteWhole writes a second file in the same folder, so master.txt, which ReadOnly and
    // ReadAndSplit read, is never overwritten.
    const QString out = File().dir.filePath(QStringLiteral("out.txt"));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteTextFile(out, File().lines));
}
BENCHMARK(WriteWhole)->Unit(benchmark::kMillisecond);

// Prints each figure as a ratio to its baseline of the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Fills times_ with one CPU time per benchmark name before the console tables are printed.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark; otherwise its single run.
        for (const Run& r : runs) {
            const std::string name = r.run_name.function_name;
            // A median aggregate always replaces the stored time; a plain run is stored only while
            // no median exists for that name, so the last single run stands in when there are no
            // repetitions.
            if (r.run_type == Run::RT_Aggregate ? r.aggregate_name == "median" : !medians_.count(name))
                times_[name] = r.GetAdjustedCPUTime();
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians_.insert(name);
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // A pair is skipped when either time is missing, for example when a filter left one of
        // them out, so no ratio is recorded for it; for ReadAndSplit at 120 ms against DecodeOnly
        // at 60 ms the ratio is 2.0, exactly at its limit.
        auto ratio = [&](const char* what, const char* name, const char* base, double limit) {
            if (!times_.count(name) || !times_.count(base))
                return;
            RecordRatio(what, times_[std::string(name)] / times_[base], limit);
        };
        ratio("read_and_split", "ReadAndSplit", "DecodeOnly", 2.0);
        ratio("comma_text_read_write", "CommaTextReadWrite", "DecodeOnly", 3.0);
        ratio("write_whole", "WriteWhole", "EncodeOnly", 2.0);
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    // The reporter must be passed here, because its Finalize computes the ratios after every run
    // has been reported.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Every ratio of the suite, one line each, after the tables.
    PrintRatios();
    return 0;
}
