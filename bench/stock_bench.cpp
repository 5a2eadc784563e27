// The stocktake sheet at 100,000 items over 200 categories, each beside a floor of the same run:
//  - stock_new_sheet: a new sheet from the item master (rows from the master, sort, amounts,
//    totals) against reading the master file and splitting it into fields;
//  - stock_register: registering the whole sheet (the zik file written as the sheet writes it)
//    against joining and encoding its lines alone, in wall time (the file's write, flushed to
//    the disk, is part of the subject only; `disk_ms` shows its share, `cpu_ratio` the pair in
//    CPU time);
//  - stock_update: the counted stock of 100,000 confirmation lines put into the master (mode 1,
//    the master file saved) against reading the master file and splitting it into fields.
#include "BenchMaster.h"
#include "BenchSupport.h"

#include "app/Startup.h"
#include "base/DataFiles.h"
#include "base/Interaction.h"
#include "base/Choices.h"
#include "base/ShiftJis.h"
#include "base/TextConv.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/CategoryTree.h"
#include "data/ItemMaster.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "sheet/SheetEditor.h"
#include "stocktake/StockUpdate.h"
#include "stocktake/StocktakeFile.h"
#include "stocktake/StocktakeRules.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

namespace {

constexpr int Items = 100000;

// Answers the stocktake sheet's questions quietly: a new sheet as the work mode, `confirm` to
// every confirmation (0 = OK, 1 = no), the proposed name in the save chooser.
class StockDriver : public InteractionDriver {
public:
    int confirm = 0;
    Answer ask(const Question& q) override
    {
        if (q.kind == Kind::WorkMode)
            return Answer{StocktakeRules::NewSheet, {}, {}};
        if (q.kind == Kind::Confirm)
            return Answer{confirm, {}, {}};
        if (q.kind == Kind::SaveFile) {
            const QString name = q.extra.value(QStringLiteral("fileName")).toString();
            return name.isEmpty() ? Answer{1, {}, {}} : Answer{0, name, {}};
        }
        return Answer{0, {}, {}};
    }
    void playSound(Sound, const QString&) override {}
    void movePointer(const QPoint&, const QString&) override {}
    QPoint pointerPos() override { return {}; }
    void showHelp(const QString&) override {}
};

StockDriver& UseStockDriver(int confirm)
{
    static StockDriver driver;
    driver.confirm = confirm;
    SetInteractionDriver(&driver);
    return driver;
}

// A program folder of its own: the kitchen sample's basic information, 200 categories and a
// master of 100,000 items, loaded as the program loads them at start-up.
struct StockFolder {
    QTemporaryDir dir;
    StockFolder()
    {
        use();
        QDir().mkpath(DataDir);
        WriteSample(QStringLiteral("Prg基本.txt"), BasicInfoFile);
        WriteTextFile(CategoryFile, BenchTreeFileLines());
        WriteTextFile(MasterFile, BenchMasterLines(Items));
    }
    void use() const
    {
        SetProgramDir(dir.path());
        ResolveDataFiles();
    }
};

void ResetData()
{
    ResetItemMaster();
    ResetCategoryTree();
    ResetCategorySums();
    ResetBasicInfo();
}

// A fresh start-up in the benchmark's own folder.
StockFolder& LoadedFolder()
{
    static std::unique_ptr<StockFolder> folder;
    if (!folder)
        folder = std::make_unique<StockFolder>();
    folder->use();
    ResetData();
    LoadStartupData();
    return *folder;
}

// The stocktake sheet's frame on a bare grid and tree, opened as the screen opens it (new sheet).
struct StockFrame {
    GridModel grid;
    TreeModel tree;
    std::unique_ptr<SheetEditor> ed;
    std::unique_ptr<StocktakeRules> rules;
    bool opened = false;
    StockFrame()
    {
        SetUpStocktakeGrid(grid);
        grid.setRowCount(MinRows + 1);
        ed = std::make_unique<SheetEditor>(grid, tree);
        ed->FmCreate(QStringLiteral("VtOrosiF"), SheetKind::Stocktake, StocktakeField::Category, false);
        rules = std::make_unique<StocktakeRules>(*ed);
        rules->FormCreate();
        opened = rules->activate({});
    }
};

// Process CPU time.
// --- A new sheet from the master ----------------------------------------------------------------

void StockNewSheet(benchmark::State& state)
{
    BenchApp();
    LoadedFolder();
    // No to the master's stock: the new sheet itself (rows, sort, amounts, totals).
    UseStockDriver(1);
    PairedSamples s;
    {
        StockFrame frame;
        if (!frame.opened) {
            state.SkipWithError("the stocktake sheet did not open");
            return;
        }
        for (auto _ : state) {
            double t = WallNow();
            const qsizetype fields = ReadAndSplitMaster();
            s.floor.push_back(WallNow() - t);
            if (fields < Items)
                state.SkipWithError("the master file was not read");

            t = WallNow();
            frame.rules->NewMake_ORS();
            s.subject.push_back(WallNow() - t);
            if (LastUsedRow(frame.grid) != Items || frame.rules->total2().isEmpty())
                state.SkipWithError("the new sheet lost rows");
        }
    }
    s.report(state);
    RecordRatio("stock_new_sheet", s.ratio(), 3);
    ResetData();
}
BENCHMARK(StockNewSheet)->Unit(benchmark::kMillisecond)->Iterations(5);

// --- Registering the sheet ----------------------------------------------------------------------

void StockRegister(benchmark::State& state)
{
    BenchApp();
    LoadedFolder();
    // OK throughout: the master's stock and the check marks taken, so every row carries a count,
    // an amount and its mark, as a counted sheet does.
    UseStockDriver(0);
    PairedSamples s;
    std::vector<double> gather, write, disk, subjectCpu, floorCpu;
    double first = 0;
    {
        StockFrame frame;
        if (!frame.opened) {
            state.SkipWithError("the stocktake sheet was not made");
            return;
        }
        // The first registration of the sheet as it was made: every row's amount was just set,
        // so the grid's rows are joined into lines again and sorted.
        double t = WallNow();
        if (!frame.rules->OrosiSave_Call())
            state.SkipWithError("the sheet was not registered");
        first = WallNow() - t;
        const QStringList rows = frame.rules->flushedRows();
        if (rows.size() != Items) {
            state.SkipWithError("the stocktake sheet was not made");
            return;
        }
        QTemporaryDir scratch;
        const QString diskFile = scratch.filePath(QStringLiteral("floor.zik"));
        for (auto _ : state) {
            double c = CpuNow();
            t = WallNow();
            const QString text = rows.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
            const QByteArray bytes = EncodeCp932(text);
            s.floor.push_back(WallNow() - t);
            floorCpu.push_back(CpuNow() - c);

            c = CpuNow();
            t = WallNow();
            const bool written = frame.rules->OrosiSave_Call();
            s.subject.push_back(WallNow() - t);
            subjectCpu.push_back(CpuNow() - c);
            if (!written || QFileInfo(CurrentStocktakeFile).size() != bytes.size())
                state.SkipWithError("the sheet was not registered");

            // Where the registering goes: gathering the rows from the grid, and writing them.
            t = WallNow();
            const QStringList flushed = frame.rules->flushedRows();
            gather.push_back(WallNow() - t);
            t = WallNow();
            const QString error = WriteTextFile(CurrentStocktakeFile, flushed);
            write.push_back(WallNow() - t);
            if (!error.isEmpty())
                state.SkipWithError("the sheet's file could not be written");
            // What the disk takes of it: the floor's bytes written as every data file is
            // (temporary file, flushed to the disk, renamed).
            t = WallNow();
            QSaveFile f(diskFile);
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
                state.SkipWithError("the floor's bytes could not be written");
            disk.push_back(WallNow() - t);
        }
        // The file holds what the sheet showed.
        const TextFileResult back = ReadStocktakeFile(CurrentStocktakeFile);
        if (!back.ok() || back.lines != rows)
            state.SkipWithError("the registered file differs from the sheet");
    }
    s.report(state);
    state.counters["first_ms"] = first * 1e3;
    state.counters["gather_ms"] = Median(gather) * 1e3;
    state.counters["write_ms"] = Median(write) * 1e3;
    state.counters["disk_ms"] = Median(disk) * 1e3;
    // The same pair in process CPU time, which a busy machine hardly moves.
    const double cpuFloor = Median(floorCpu);
    state.counters["cpu_ratio"] = cpuFloor > 0 ? Median(subjectCpu) / cpuFloor : 0;
    RecordRatio("stock_register", s.ratio(), 2);
    ResetData();
}
BENCHMARK(StockRegister)->Unit(benchmark::kMillisecond)->Iterations(5);

// --- The counted stock into the master ----------------------------------------------------------

void StockMasterUpdate(benchmark::State& state)
{
    BenchApp();
    LoadedFolder();
    UseStockDriver(0);
    // Every item counted: the confirmation lines the stock button hands over after the list.
    QStringList rows;
    rows.reserve(Items);
    for (int i = 0; i < Items; ++i)
        rows << QStringLiteral(u"1,品目%1号,分類001,%2,個,100,,").arg(i).arg(i % 53 + 0.5);
    const QStringList lines = StocktakeConfirmLines(rows);
    if (lines.size() != Items) {
        state.SkipWithError("the confirmation lines were not made");
        return;
    }
    PairedSamples s;
    std::vector<double> save, parse, lookup, format;
    for (auto _ : state) {
        double t = WallNow();
        const qsizetype fields = ReadAndSplitMaster();
        s.floor.push_back(WallNow() - t);
        if (fields < Items)
            state.SkipWithError("the master file was not read");

        t = WallNow();
        const QString error = RowsToMasterStock(1, lines);
        s.subject.push_back(WallNow() - t);
        if (!error.isEmpty() || MasterList.size() != Items)
            state.SkipWithError("the stock update failed");
        // Where the update goes: reading the confirmation lines, finding their items by name,
        // formatting the stocks and saving the master file are each part of it.
        t = WallNow();
        qsizetype parsed = 0;
        for (const QString& line : lines)
            parsed += CommaTextToList(line).size();
        parse.push_back(WallNow() - t);
        benchmark::DoNotOptimize(parsed);
        t = WallNow();
        qsizetype found = 0;
        for (const QString& line : lines)
            found += FindItem(CommaTextToList(line).value(2)) >= 0;
        lookup.push_back(WallNow() - t - parse.back());
        if (found != Items)
            state.SkipWithError("an item of the confirmation lines was not found");
        t = WallNow();
        qsizetype formatted = 0;
        for (int i = 0; i < Items; ++i)
            formatted += FormatQuantity(TanaBase.OrderQtyFormat, i % 53 + 0.5).size();
        format.push_back(WallNow() - t);
        benchmark::DoNotOptimize(formatted);
        t = WallNow();
        if (!SaveMasterList().isEmpty())
            state.SkipWithError("the master could not be saved");
        save.push_back(WallNow() - t);
    }
    // The last item's stock is the counted one (99999 % 53 + 0.5), in the master and in its file.
    const ItemRecord last = GetItemRecord(FindItem(QStringLiteral(u"品目99999号")));
    const TextFileResult file = ReadTextFile(MasterFile);
    if (!file.ok() || file.lines != MasterList
        || last.Stock != FormatQuantity(TanaBase.OrderQtyFormat, 41.5).trimmed())
        state.SkipWithError("the master does not hold the counted stock");
    s.report(state);
    state.counters["save_ms"] = Median(save) * 1e3;
    state.counters["parse_ms"] = Median(parse) * 1e3;
    state.counters["lookup_ms"] = Median(lookup) * 1e3;
    state.counters["format_ms"] = Median(format) * 1e3;
    RecordRatio("stock_update", s.ratio(), 3);
    ResetData();
}
BENCHMARK(StockMasterUpdate)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
