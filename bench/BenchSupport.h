#pragma once
// What the benchmarks share: the ratio table every benchmark writes into and main prints, one
// line per ratio, and a median over the samples of one run.
#include "base/DataFiles.h"
#include "base/ShiftJis.h"

#include <QApplication>
#include <QFile>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <ctime>
#include <vector>

struct RatioFigure {
    double value = 0;
    double limit = 0;
};

inline std::map<std::string, RatioFigure>& Ratios()
{
    static std::map<std::string, RatioFigure> ratios;
    return ratios;
}

// Records (or replaces) one ratio of the suite.
inline void RecordRatio(const std::string& name, double value, double limit)
{
    Ratios()[name] = {value, limit};
}

// "ratio <name> = <value> (limit <goal>) ok|OVER", one line each.
inline void PrintRatios()
{
    for (const auto& [name, r] : Ratios())
        std::printf("ratio %s = %.2f (limit %.1f) %s\n", name.c_str(), r.value, r.limit, r.value <= r.limit ? "ok" : "OVER");
    std::fflush(stdout);
}

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Wall-clock seconds: what the user waits for, the disk included.
inline double WallNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// This process's CPU seconds: what the work costs when the machine is shared.
inline double CpuNow()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The one application of the benchmark process, offscreen unless a platform is set.
inline QApplication& BenchApp()
{
    static int argc = 1;
    static char name[] = "stockle_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *app;
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The floor of the benchmarks that start from the item master: the master file read, decoded, cut
// into lines and every line into its fields.
inline qsizetype ReadAndSplitMaster()
{
    QFile f(MasterFile);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString text = DecodeCp932(f.readAll());
    qsizetype fields = 0;
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList parts = line.split(u',');
        fields += parts.size();
        benchmark::DoNotOptimize(parts.constData());
    }
    return fields;
}

// Samples of a subject and its floor, taken in turns in the same run.
struct PairedSamples {
    std::vector<double> subject, floor;
    // The medians in milliseconds, as counters of the benchmark's line.
    template <typename State>
    void report(State& state) const
    {
        state.counters["subject_ms"] = Median(subject) * 1e3;
        state.counters["floor_ms"] = Median(floor) * 1e3;
    }
    double ratio() const
    {
        const double f = Median(floor);
        return f > 0 ? Median(subject) / f : 0;
    }
};
