// What the user waits for, each beside an honest floor of the same run:
//  - startup_load: the start-up load path (basic information, tree, master with its name index
//    and separator check) against decoding the same bytes;
//  - master_register: registering the master as the screen does it (gather, sort, write, hand
//    over to the master list) against encoding the same text, in wall time;
//  - grid_fill_paint: filling the extended grid and painting it against a plain QTableView over a
//    plain model that holds the same lines;
//  - category_switch: root to a category and back with the grid shown and painted, against one
//    SortRowsByCategory of the same rows;
//  - peak_memory: the whole process after start-up and opening the master, against the file size;
//  - growth_*: the same figures at 1,000,000 items against 100,000.
#include "BenchMaster.h"
#include "BenchSupport.h"

#include "app/AppInfo.h"
#include "app/Startup.h"
#include "app/VtMenuF.h"
#include "base/DataFiles.h"
#include "base/Interaction.h"
#include "base/LargePages.h"
#include "base/ShiftJis.h"
#include "base/TextConv.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/CategoryTree.h"
#include "data/ItemMaster.h"
#include "master/MasterColumns.h"
#include "master/MasterScreenRules.h"
#include "master/VtMasF.h"
#include "sheet/GridCellDelegate.h"
#include "sheet/InpSgFm.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "sheet/SGridEx.h"
#include "sheet/SheetEditor.h"
#include "sheet/SheetRowOps.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <malloc.h>

namespace {

constexpr int Small = 100000;
constexpr int Large = 1000000;

// Answers every question with its first button (OK), quietly.
class OkDriver : public InteractionDriver {
public:
    Answer ask(const Question&) override { return Answer{0, {}, {}}; }
    void playSound(Sound, const QString&) override {}
    void movePointer(const QPoint&, const QString&) override {}
    QPoint pointerPos() override { return {}; }
    void showHelp(const QString&) override {}
};

void UseOkDriver()
{
    static OkDriver driver;
    SetInteractionDriver(&driver);
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program folder whose data folder holds the basic information of the kitchen sample, a tree of
// 200 categories and a master of `items` lines.
struct DataFolder {
    QTemporaryDir dir;
    QByteArray basicBytes, treeBytes, masterBytes;
    explicit DataFolder(int items)
    {
        SetProgramDir(dir.path());
        ResolveDataFiles();
        QDir().mkpath(DataDir);
        WriteSample(QStringLiteral("Prg基本.txt"), BasicInfoFile);
        WriteTextFile(CategoryFile, BenchTreeFileLines());
        WriteTextFile(MasterFile, BenchMasterLines(items));
        basicBytes = FileBytes(BasicInfoFile);
        treeBytes = FileBytes(CategoryFile);
        masterBytes = FileBytes(MasterFile);
    }
    // Points the data-file names at this folder again (another folder may have moved them).
    void use() const
    {
        SetProgramDir(dir.path());
        ResolveDataFiles();
    }
};

DataFolder& Folder(int items)
{
    static std::map<int, std::unique_ptr<DataFolder>> folders;
    auto& f = folders[items];
    if (!f)
        f = std::make_unique<DataFolder>(items);
    f->use();
    return *f;
}

void ResetData()
{
    // A big master's heap is moved onto large pages in the background after it is loaded: what
    // one case started is not left to run into the next one's clock.
    WaitForLargePages();
    ResetItemMaster();
    ResetCategoryTree();
    ResetCategorySums();
    ResetBasicInfo();
    // What the case freed goes back to the system: the next case's master is then laid out as in
    // a program that has just started, line after line, not in the holes a million freed lines
    // left (a master read into them is scattered before it is ever sorted; measured, a
    // registration of 1,000,000 lines took 357 ms that way against 239 ms).
    malloc_trim(0);
}

// CPU seconds of this thread: on a machine shared with other builds the wall time waits for the
// cores; the CPU time shows what the work itself costs (given beside the wall figures).
double CpuNow()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Subject and floor in CPU time, sampled beside the wall-time pair.
struct CpuSamples {
    std::vector<double> subject, floor;
    template <typename State>
    void report(State& state) const
    {
        state.counters["subject_cpu_ms"] = Median(subject) * 1e3;
        state.counters["floor_cpu_ms"] = Median(floor) * 1e3;
    }
};

std::map<int, double>& GrowthBase(const std::string& what)
{
    static std::map<std::string, std::map<int, double>> medians;
    return medians[what];
}

// Records the median subject time per size; with both sizes seen, the growth ratio.
void RecordGrowth(const std::string& what, int items, double median)
{
    auto& m = GrowthBase(what);
    m[items] = median;
    if (m.count(Small) && m.count(Large) && m[Small] > 0)
        RecordRatio("growth_" + what, m[Large] / m[Small], 11);
}

// --- Start-up load ------------------------------------------------------------------------------

void StartupLoad(benchmark::State& state)
{
    const int items = int(state.range(0));
    DataFolder& folder = Folder(items);
    UseOkDriver();
    PairedSamples s;
    for (auto _ : state) {
        double t = WallNow();
        benchmark::DoNotOptimize(DecodeCp932(folder.basicBytes));
        benchmark::DoNotOptimize(DecodeCp932(folder.treeBytes));
        benchmark::DoNotOptimize(DecodeCp932(folder.masterBytes));
        s.floor.push_back(WallNow() - t);

        ResetData();
        t = WallNow();
        LoadStartupData();
        s.subject.push_back(WallNow() - t);
        if (MasterList.size() != items || FindItem(QStringLiteral(u"品目7号")) != 7)
            state.SkipWithError("the master did not load");
    }
    s.report(state);
    if (items == Small)
        RecordRatio("startup_load", s.ratio(), 2.5);
    RecordGrowth("load", items, Median(s.subject));
    ResetData();
}
BENCHMARK(StartupLoad)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond)->Iterations(5);

// --- Registering the master ---------------------------------------------------------------------

// The item master screen's frame on a bare grid and tree, as the screen sets it up.
struct MasterFrame {
    GridModel grid;
    TreeModel tree;
    std::unique_ptr<SheetEditor> ed;
    std::unique_ptr<MasterScreenRules> rules;
    MasterFrame()
    {
        SetUpMasterGrid(grid);
        grid.setRowCount(MinRows + 1);
        ed = std::make_unique<SheetEditor>(grid, tree);
        ed->FmCreate(QStringLiteral("VtMasF"), SheetKind::ItemMaster, MasterField::Category, false);
        rules = std::make_unique<MasterScreenRules>(*ed);
        rules->activate([this] { ed->FmActivate(); });
    }
};

void MasterRegister(benchmark::State& state)
{
    const int items = int(state.range(0));
    Folder(items);
    BenchApp();
    UseOkDriver();
    ResetData();
    LoadStartupData();
    PairedSamples s;
    {
        MasterFrame frame;
        for (auto _ : state) {
            double t = WallNow();
            const QString text = MasterList.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
            benchmark::DoNotOptimize(EncodeCp932(text));
            s.floor.push_back(WallNow() - t);

            t = WallNow();
            const auto result = frame.rules->registerMaster();
            frame.rules->close();
            s.subject.push_back(WallNow() - t);
            if (result != MasterScreenRules::Registered::Yes || MasterList.size() != items)
                state.SkipWithError("the master was not registered");
        }
    }
    s.report(state);
    if (items == Small)
        RecordRatio("master_register", s.ratio(), 2);
    RecordGrowth("register", items, Median(s.subject));
    ResetData();
}
BENCHMARK(MasterRegister)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond)->Iterations(5);

// --- Grid fill and paint ------------------------------------------------------------------------

// The floor: a model that holds the lines whole and cuts out a field when the view asks.
class PlainLineModel : public QAbstractTableModel {
public:
    void setLines(const QStringList& lines)
    {
        beginResetModel();
        lines_ = lines;
        endResetModel();
    }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(lines_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 14; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        if (role != Qt::DisplayRole || i.column() == 0)
            return {};
        return QStringView(lines_.at(i.row())).split(u',').value(i.column() - 1).toString();
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return o == Qt::Vertical ? QVariant(QString::number(s + 1)) : QVariant(QStringLiteral("C%1").arg(s));
    }

private:
    QStringList lines_;
};

void GridFillPaint(benchmark::State& state)
{
    BenchApp();
    const QStringList lines = BenchMasterLines(Small);
    PlainLineModel plainModel;
    QTableView plain;
    plain.setModel(&plainModel);
    plain.verticalHeader()->setDefaultSectionSize(20);
    plain.resize(900, 600);
    plain.show();

    TSGridEx grid;
    SetUpMasterGrid(grid.grid());
    grid.resize(900, 600);
    grid.show();
    QCoreApplication::processEvents();

    QImage image(900, 600, QImage::Format_ARGB32_Premultiplied);
    PairedSamples s;
    for (auto _ : state) {
        plainModel.setLines({});
        ListToGrid(grid.grid(), {});
        QCoreApplication::processEvents();

        double t = WallNow();
        plainModel.setLines(lines);
        {
            QPainter p(&image);
            plain.render(&p);
        }
        s.floor.push_back(WallNow() - t);

        t = WallNow();
        ListToGrid(grid.grid(), lines);
        {
            QPainter p(&image);
            grid.render(&p);
        }
        s.subject.push_back(WallNow() - t);
        if (grid.grid().RowCount() < Small)
            state.SkipWithError("the grid lost rows");
    }
    s.report(state);
    RecordRatio("grid_fill_paint", s.ratio(), 1.5);
}
BENCHMARK(GridFillPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

// --- Category switch ----------------------------------------------------------------------------

void CategorySwitch(benchmark::State& state)
{
    const int items = int(state.range(0));
    BenchApp();
    ResetData();
    TreeModel tree;
    ReadTreeLines(tree, BenchTreeFileLines());
    RefreshCategoryLists(tree);
    TanaBase.CategoryNames = BenchCategoryNames().join(u',');
    const QStringList lines = BenchMasterLines(items);

    TSGridEx view;
    SetUpMasterGrid(view.grid());
    view.resize(900, 600);
    view.show();
    QCoreApplication::processEvents();
    QImage image(900, 600, QImage::Format_ARGB32_Premultiplied);
    auto paint = [&] {
        QPainter p(&image);
        view.render(&p);
    };

    const int node = 57;
    const QString names = SubtreeNames(tree, node);
    QStringList rows = lines;
    int current = -1;
    ShowNodeRows(view.grid(), rows, current, 0, MasterField::Category, 0, SubtreeNames(tree, 0), QString());
    PairedSamples s;
    // The same round trip sorting every row on the way back, as it was done before the taken rows
    // were put back in place: for comparison only.
    std::vector<double> sortingBack;
    CpuSamples cpu;
    TakenBlock block;
    for (auto _ : state) {
        QStringList sorted = lines;
        sorted.detach();
        double t = WallNow();
        double c = CpuNow();
        SortRowsByCategory(sorted, MasterField::Category);
        cpu.floor.push_back(CpuNow() - c);
        s.floor.push_back(WallNow() - t);
        benchmark::DoNotOptimize(sorted.data());

        t = WallNow();
        ShowNodeRows(view.grid(), rows, current, node, MasterField::Category, 0, names, QString());
        paint();
        ShowNodeRows(view.grid(), rows, current, 0, MasterField::Category, 0, SubtreeNames(tree, 0), tree.text(node));
        paint();
        sortingBack.push_back(WallNow() - t);

        // As on the screen, the switch before this one left its record (the root's rows in order).
        ShowNodeRows(view.grid(), rows, current, node, MasterField::Category, 0, names, QString(), &block);
        ShowNodeRows(view.grid(), rows, current, 0, MasterField::Category, 0, SubtreeNames(tree, 0), tree.text(node),
                     &block);
        t = WallNow();
        c = CpuNow();
        ShowNodeRows(view.grid(), rows, current, node, MasterField::Category, 0, names, QString(), &block);
        paint();
        ShowNodeRows(view.grid(), rows, current, 0, MasterField::Category, 0, SubtreeNames(tree, 0), tree.text(node),
                     &block);
        paint();
        cpu.subject.push_back(CpuNow() - c);
        s.subject.push_back(WallNow() - t);
        if (LastUsedRow(view.grid()) != items)
            state.SkipWithError("rows lost while switching");
        if (!block.putBack)
            state.SkipWithError("the taken rows were not put back in place");
    }
    s.report(state);
    cpu.report(state);
    state.counters["sorting_back_ms"] = Median(sortingBack) * 1e3;
    // What the grid keeps of the cells it drew (pictures of texts drawn more than once).
    if (auto* d = qobject_cast<GridCellDelegate*>(view.itemDelegate()))
        state.counters["cell_pictures_kib"] = double(d->cellCacheBytes()) / 1024;
    if (items == Small)
        RecordRatio("category_switch", s.ratio(), 2);
    RecordGrowth("switch", items, Median(s.subject));
    ResetData();
}
BENCHMARK(CategorySwitch)->Arg(Small)->Arg(Large)->Unit(benchmark::kMillisecond)->Iterations(5);

// --- Peak memory --------------------------------------------------------------------------------
// A fresh copy of this program starts as the program does (menu, start-up data, the screens set
// up to be built when first needed), opens the item master and reports its whole peak resident size;
// once on the 100,000-item folder and once on a folder with an empty master.

constexpr const char* PeakEnv = "STOCKLE_BENCH_PEAK";

long StatusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::string(key).size());
    return -1;
}

void PeakChild(benchmark::State& state)
{
    // "<program folder>;<result file>;<items in the master>"
    const QStringList env = QString::fromLocal8Bit(std::getenv(PeakEnv)).split(u';');
    if (env.size() != 3) {
        state.SkipWithError("bad measuring request");
        return;
    }
    const QString programDir = env[0];
    const int items = env[2].toInt();
    // With STOCKLE_BENCH_PEAK_STAGES set, the resident sizes along the way go to stderr.
    const bool stages = std::getenv("STOCKLE_BENCH_PEAK_STAGES") != nullptr;
    auto stage = [stages](const char* what) {
        if (stages)
            std::fprintf(stderr, "%-24s rss %6ld kB  peak %6ld kB\n", what, StatusKb("VmRSS:"), StatusKb("VmHWM:"));
    };
    for (auto _ : state) {
        stage("before Qt");
        BenchApp();
        stage("application");
        UseOkDriver();
        SetProgramDir(programDir);
        std::unique_ptr<Screens> screens = CreateScreens(nullptr);
        stage("menu and data");
        screens->menu->show();
        QCoreApplication::processEvents();
        stage("menu shown");
        screens->master->show();
        QCoreApplication::processEvents();
        stage("master shown");
        const bool ok = MasterList.size() == items && LastUsedRow(screens->master->TInpSgFm1->SGridEx1->grid()) == items;
        std::ofstream(env[1].toStdString()) << (ok ? StatusKb("VmHWM:") : -1) << '\n';
        screens->master->hide();
    }
}

const bool peakChildRegistered = [] {
    if (std::getenv(PeakEnv))
        benchmark::RegisterBenchmark("PeakChild", PeakChild)->Iterations(1);
    return true;
}();

// The whole process's peak resident size (kB) of a fresh copy run on the folder of `items` items;
// -1 when it did not report.
long MeasurePeak(int items)
{
    DataFolder& folder = Folder(items);
    const QString result = folder.dir.filePath(QStringLiteral("peak.txt"));
    QFile::remove(result);
    const std::string env = folder.dir.path().toStdString() + ';' + result.toStdString() + ';' + std::to_string(items);
    const pid_t pid = fork();
    if (pid == 0) {
        setenv(PeakEnv, env.c_str(), 1);
        const int devnull = ::open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        // The resident sizes along the way (STOCKLE_BENCH_PEAK_STAGES) stay on stderr.
        if (!std::getenv("STOCKLE_BENCH_PEAK_STAGES"))
            dup2(devnull, 2);
        execl("/proc/self/exe", "stockle_bench", "--benchmark_filter=^PeakChild/", nullptr);
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(result.toStdString());
    long kb = -1;
    in >> kb;
    return kb;
}

// What the master costs in memory: the peak of the program with the 100,000-item master less the
// peak of the same program doing the same (start, menu, item master opened) with an empty master,
// against the file's size. The empty-master peak is what Qt, the libraries, the fonts and the
// windows take whatever the data (≈ 43 MiB here, as much as 6 × the file); it is given beside.
void PeakMemory(benchmark::State& state)
{
    std::vector<double> full, empty;
    for (auto _ : state) {
        const long e = MeasurePeak(0);
        const long f = MeasurePeak(Small);
        if (e <= 0 || f <= 0) {
            state.SkipWithError("the measuring copy did not report");
            return;
        }
        empty.push_back(double(e));
        full.push_back(double(f));
    }
    const double fileBytes = double(Folder(Small).masterBytes.size());
    const double fullKb = Median(full), emptyKb = Median(empty);
    state.counters["peak_MiB"] = fullKb / 1024.0;
    state.counters["empty_master_MiB"] = emptyKb / 1024.0;
    state.counters["file_MiB"] = fileBytes / (1024.0 * 1024.0);
    state.counters["whole_vs_file"] = fullKb * 1024.0 / fileBytes;
    RecordRatio("peak_memory", (fullKb - emptyKb) * 1024.0 / fileBytes, 6);
}
BENCHMARK(PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

// --- Cold start ---------------------------------------------------------------------------------
// The program against a bare Qt program that shows the menu's texts in the menu's fonts and
// nothing else (bench/bare/bare_menu.cpp), each started offscreen with the switch that ends it
// after its first paint, in turns; wall time from start to the first paint. A bare program with one
// empty main window (bench/bare/bare_start.cpp) runs in the same turns: the program against it is
// the `vs_empty_window` counter. Drawing the menu's texts alone costs about twice the empty
// window (fonts found, faces loaded, glyphs in six styles), so the empty window is no floor for a
// program that has to show them.

// Wall time from starting the program to its report of the first paint (the shutdown after it
// is not waited for); -1 when it never reported.
// `home` holds the child's own home, settings and runtime folders, so that another copy running
// on the machine (its single-copy guard, its window placements) does not count.
double RunToFirstPaint(const char* program, const std::string& home, double* cpu = nullptr)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const double t = WallNow();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("STOCKLE_QUIT_AFTER_PAINT", "1", 1);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
        const int devnull = ::open("/dev/null", O_WRONLY);
        dup2(fds[1], 1);
        dup2(devnull, 2);
        close(fds[0]);
        execl(program, program, nullptr);
        _exit(127);
    }
    close(fds[1]);
    std::string said;
    char buf[64];
    double elapsed = -1;
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) {
        said.append(buf, size_t(n));
        if (said.find("painted\n") != std::string::npos) {
            elapsed = WallNow() - t;
            break;
        }
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    // The whole run's CPU (user and system), its shutdown included.
    if (cpu)
        *cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed : -1;
}

void ColdStart(benchmark::State& state)
{
    // The program finds its data folder beside itself: a copy of it in a folder holding the
    // kitchen sample as its data.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("stockle"));
    QFile::copy(QStringLiteral(STOCKLE_PROGRAM), program);
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // With its sounds, as delivered: the wave files and the player module that plays them.
    const QDir delivered = QFileInfo(QStringLiteral(STOCKLE_PROGRAM)).dir();
    for (const QString& name : delivered.entryList({QStringLiteral("*.wav"), QStringLiteral("*.WAV"), QStringLiteral("*.so")}, QDir::Files))
        QFile::copy(delivered.filePath(name), dir.filePath(name));
    QDir().mkpath(dir.filePath(QStringLiteral("text")));
    for (const QString& name : QDir(QStringLiteral(STOCKLE_SOURCE_DIR "/assets/食材T")).entryList(QDir::Files))
        WriteSample(name, dir.filePath(QStringLiteral("text/") + name));
    const std::string programPath = program.toStdString();
    const QString home = dir.filePath(QStringLiteral("home"));
    QDir().mkpath(home + QStringLiteral("/config"));
    QDir().mkpath(home + QStringLiteral("/runtime"));
    QFile::setPermissions(home + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const std::string homePath = home.toStdString();
    // The menu's Gothic texts in the family the program draws them in.
    BenchApp();
    InstallFontSubstitutions();
    setenv("STOCKLE_BARE_GOTHIC", InstalledFamily(QStringLiteral(u"ＭＳ Ｐゴシック")).toUtf8().constData(), 1);
    PairedSamples s;
    std::vector<double> empty;
    // One start of each first, so all find their libraries in the page cache.
    RunToFirstPaint(STOCKLE_BARE_START, homePath);
    RunToFirstPaint(STOCKLE_BARE_MENU, homePath);
    RunToFirstPaint(programPath.c_str(), homePath);
    CpuSamples cpu;
    for (auto _ : state) {
        double bareCpu = 0, realCpu = 0;
        const double window = RunToFirstPaint(STOCKLE_BARE_START, homePath);
        const double bare = RunToFirstPaint(STOCKLE_BARE_MENU, homePath, &bareCpu);
        const double real = RunToFirstPaint(programPath.c_str(), homePath, &realCpu);
        cpu.floor.push_back(bareCpu);
        cpu.subject.push_back(realCpu);
        empty.push_back(window);
        if (window < 0 || bare < 0 || real < 0) {
            state.SkipWithError("a start did not end after its first paint");
            return;
        }
        s.floor.push_back(bare);
        s.subject.push_back(real);
    }
    s.report(state);
    cpu.report(state);
    state.counters["empty_window_ms"] = Median(empty) * 1e3;
    state.counters["vs_empty_window"] = Median(s.subject) / Median(empty);
    RecordRatio("cold_start", s.ratio(), 1.5);
}
BENCHMARK(ColdStart)->Unit(benchmark::kMillisecond)->Iterations(11);

} // namespace
