// Stock data costs, each measured beside its baseline within the same benchmark, so the figures
// are ratios of one run: the counters "ratio" and "limit" say how it went.
#include "BenchSupport.h"
#include "base/DataFiles.h"
#include "base/Fields.h"
#include "base/ShiftJis.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/ItemMaster.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Process CPU time: the ratios should not depend on what else the machine is doing.
struct Clock {
    using time_point = double;
    // CLOCK_PROCESS_CPUTIME_ID counts the CPU time of all of this process's threads; the result is
    // in seconds.
    static double now()
    {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
    }
};

double Seconds(double from)
{
    return Clock::now() - from;
}

// The root name comes first, then n − 1 names numbered with three zero-padded digits: with n = 200
// they run from 001 to 199.
QStringList CategoryNames(int n)
{
    QStringList names{QStringLiteral("全体")};
    for (int i = 1; i < n; ++i)
        names << QStringLiteral("分類%1").arg(i, 3, 10, QChar(u'0'));
    return names;
}

// A master of `lines` item lines spread over 200 categories, in no particular order.
QStringList MasterLines(int lines)
{
    const QStringList cats = CategoryNames(200);
    const QStringList units{QStringLiteral("個"), QStringLiteral("㎏"), QStringLiteral("本"), QStringLiteral("袋")};
    // A fixed seed gives the same master on every run, so the figures can be compared across runs.
    QRandomGenerator rng(42);
    QStringList out;
    out.reserve(lines);
    // The category is the fourth field (index 3), which is the position SortRowsByCategory is
    // given below.
    for (int i = 0; i < lines; ++i)
        out << QStringLiteral("1,品目%1号,ﾋﾝﾓｸ%1,%2,%3,1ｹｰｽ,%4,5,10,%5,青葉青果,丸山精肉店,備考")
                   .arg(i)
                   .arg(cats[int(rng.bounded(200))])
                   .arg(units[i % 4])
                   .arg(100 + i % 900)
                   .arg(i % 37);
    return out;
}

struct Master {
    QTemporaryDir dir;
    QString path;
    qint64 size = 0;
    Master()
    {
        path = dir.filePath(QStringLiteral("品目Mas.txt"));
        WriteTextFile(path, MasterLines(100000));
        // The file's size is kept as the denominator of the peak-memory ratio.
        size = QFile(path).size();
    }
};

Master& File()
{
    static Master m;
    return m;
}

// Sets the globals LoadMasterList depends on; DataSaveMaster points MasterFile elsewhere
// afterwards, so each benchmark calls this first.
void UseMaster()
{
    MasterFile = File().path;
    TanaBase.CategoryNames = CategoryNames(200).join(u',');
}

// Load the master, sort it by category and total it, against reading and splitting it alone.
void DataMasterLoadSortTotals(benchmark::State& state)
{
    UseMaster();
    // Both times are summed over all iterations, and the ratio is taken of the sums, not averaged
    // per iteration.
    double subject = 0, baseline = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        const TextFileResult r = ReadTextFile(File().path);
        int n = 0;
        for (const QString& line : r.lines)
            n += SplitToFields(u',', line);
        benchmark::DoNotOptimize(n);
        baseline += Seconds(t);

        t = Clock::now();
        LoadMasterList();
        // The copy is sorted, so the loaded MasterList itself keeps its file order.
        QStringList rows = MasterList;
        SortRowsByCategory(rows, 3);
        CategoryTotals(rows, 2);
        benchmark::DoNotOptimize(CategoryRowCounts.data());
        subject += Seconds(t);
    }
    state.counters["ratio"] = subject / baseline;
    RecordRatio("data_master_load_sort_totals", subject / baseline, 3);
    // Clears the loaded master so later benchmarks start from an empty state.
    ResetItemMaster();
}
BENCHMARK(DataMasterLoadSortTotals)->Unit(benchmark::kMillisecond)->Iterations(5);

// Sorting grows with n (a counting sort on the category position): compare the per-row cost.
void DataSortRows(benchmark::State& state)
{
    TanaBase.CategoryNames = CategoryNames(200).join(u',');
    const QStringList lines = MasterLines(int(state.range(0)));
    for (auto _ : state) {
        // The copy and its detach happen with timing paused; without the detach, the first write
        // inside the sort would pay for copying the list.
        state.PauseTiming();
        QStringList rows = lines;
        rows.detach();
        state.ResumeTiming();
        SortRowsByCategory(rows, 3);
        benchmark::DoNotOptimize(rows.data());
    }
    state.SetComplexityN(state.range(0));
    // The row count is turned into a per-iteration rate and then inverted, so the counter shows
    // time per row, which should stay nearly flat if the sort grows linearly.
    state.counters["ns/row"] = benchmark::Counter(double(state.range(0)),
                                                  benchmark::Counter::kIsIterationInvariantRate |
                                                      benchmark::Counter::kInvert);
}
BENCHMARK(DataSortRows)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oNLogN);

// Saving the master against encoding the same lines alone.
void DataSaveMaster(benchmark::State& state)
{
    UseMaster();
    LoadMasterList();
    // Saves go to a separate file, so the master that UseMaster pointed at is never overwritten.
    MasterFile = File().dir.filePath(QStringLiteral("saved.txt"));
    // The baseline encodes the loaded lines joined by CR LF with one trailing CR LF.
    const QString text = MasterList.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    double subject = 0, baseline = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        benchmark::DoNotOptimize(EncodeCp932(text));
        baseline += Seconds(t);

        t = Clock::now();
        benchmark::DoNotOptimize(SaveMasterList());
        subject += Seconds(t);
    }
    state.counters["ratio"] = subject / baseline;
    RecordRatio("data_save_master", subject / baseline, 2);
    ResetItemMaster();
}
BENCHMARK(DataSaveMaster)->Unit(benchmark::kMillisecond)->Iterations(5);

// --- Peak memory -------------------------------------------------------------------------------
// Measured in a fresh copy of this program, so nothing else the benchmarks did counts.

long StatusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::string(key).size());
    return -1;
}

// Carries "master path;result path" from the measuring benchmark to its child copy.
constexpr const char* PeakEnv = "STOCKLE_DATA_PEAK_FILES";

void DataMasterPeakChild(benchmark::State& state)
{
    // Only the child benchmark reads this, and it is registered only when the variable is set, so
    // getenv is never null here.
    const std::string files = std::getenv(PeakEnv);
    const auto semi = files.find(';');
    MasterFile = QString::fromStdString(files.substr(0, semi));
    for (auto _ : state) {
        const long before = StatusKb("VmRSS:");
        LoadMasterList();
        const long peak = StatusKb("VmHWM:");
        // VmHWM is the process's peak resident size since it started, so the figure is that peak
        // minus what was resident just before loading.
        std::ofstream(files.substr(semi + 1)) << (peak - before) << '\n';
    }
}

// Runs during static initialisation, so the child benchmark exists only in a copy started with the
// variable set and never appears in an ordinary run.
const bool childRegistered = [] {
    if (std::getenv(PeakEnv))
        benchmark::RegisterBenchmark("DataMasterPeakChild", DataMasterPeakChild)->Iterations(1);
    return true;
}();

void DataMasterPeakMemory(benchmark::State& state)
{
    // Calling File() here writes the master in the parent before the fork, so the child only reads
    // it.
    const QString result = File().dir.filePath(QStringLiteral("peak.txt"));
    for (auto _ : state) {
        const std::string env = File().path.toStdString() + ';' + result.toStdString();
        const pid_t pid = fork();
        if (pid == 0) {
            setenv(PeakEnv, env.c_str(), 1);
            // The child's output is sent to /dev/null so its benchmark tables do not mix with the
            // parent's.
            const int devnull = ::open("/dev/null", 1);
            dup2(devnull, 1);
            dup2(devnull, 2);
            // Re-executes this same program with a filter that runs only the child benchmark;
            // _exit(127) is reached only if execl returns.
            execl("/proc/self/exe", "stockle_bench", "--benchmark_filter=^DataMasterPeakChild", nullptr);
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }
    std::ifstream in(result.toStdString());
    long kb = -1;
    in >> kb;
    // kb stays −1 when the result file is missing or unreadable.
    if (kb < 0) {
        state.SkipWithError("the measuring copy did not report");
        return;
    }
    state.counters["peak_MiB"] = kb / 1024.0;
    state.counters["file_MiB"] = double(File().size) / (1024.0 * 1024.0);
    // Growth in bytes over file bytes: for example, 60 MiB of growth for a 12 MiB file gives 5.0,
    // under the limit of 6.
    state.counters["ratio"] = kb * 1024.0 / double(File().size);
    // Only the growth inside LoadMasterList; peak_memory is the whole program's figure.
    RecordRatio("data_master_load_growth_memory", kb * 1024.0 / double(File().size), 6);
}
BENCHMARK(DataMasterPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
