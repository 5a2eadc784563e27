// What keeping the old version costs a registration: writing a 100,000-item master into the data
// folder (its old bytes kept in the history first, the oldest versions dropped) against writing
// the same lines to a file outside it, where nothing is kept. Wall time: the copy is disk work.
#include "BenchSupport.h"
#include "base/Backups.h"
#include "base/DataFileState.h"
#include "base/DataFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QStringList HistoryMasterLines(int lines)
{
    QStringList out;
    out.reserve(lines);
    for (int i = 0; i < lines; ++i)
        out << QStringLiteral("1,品目%1号,ﾋﾝﾓｸ%1,分類%2,個,1ｹｰｽ,%3,5,10,%4,青葉青果,丸山精肉店,備考")
                   .arg(i)
                   .arg(i % 200, 3, 10, QChar(u'0'))
                   .arg(100 + i % 900)
                   .arg(i % 37);
    return out;
}

void HistoryRegisterWithBackup(benchmark::State& state)
{
    QTemporaryDir program, outside;
    ResetDataFiles();
    SetProgramDir(program.path());
    ResolveDataFiles();
    QDir().mkpath(DataDir);
    ResetFileReadStates();
    const QStringList lines = HistoryMasterLines(100000);
    const QString plain = outside.filePath(QStringLiteral("品目Mas.txt"));
    // Both files exist before the first sample, so every subject sample keeps a version.
    if (!WriteDataFile(MasterFile, lines).isEmpty() || !WriteDataFile(plain, lines).isEmpty()) {
        state.SkipWithError("the master could not be written");
        return;
    }
    PairedSamples s;
    for (auto _ : state) {
        double t = WallNow();
        const QString floorError = WriteDataFile(plain, lines);
        s.floor.push_back(WallNow() - t);
        t = WallNow();
        const QString error = WriteDataFile(MasterFile, lines);
        s.subject.push_back(WallNow() - t);
        if (!error.isEmpty() || !floorError.isEmpty())
            state.SkipWithError("a registration failed");
    }
    const QList<BackupInfo> kept = ListBackups(QFileInfo(MasterFile).fileName());
    if (kept.isEmpty() || kept.first().size != QFileInfo(MasterFile).size())
        state.SkipWithError("no version of the master was kept");
    s.report(state);
    state.counters["versions"] = double(kept.size());
    RecordRatio("history_register_backup", s.ratio(), 1.3);
    ResetFileReadStates();
    ResetDataFiles();
}
// More samples than versions kept, so the dropping of the oldest is part of the figure.
BENCHMARK(HistoryRegisterWithBackup)->Unit(benchmark::kMillisecond)->Iterations(35);

} // namespace
