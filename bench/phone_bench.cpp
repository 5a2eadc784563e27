// Counting with phones on a stocktake sheet of 100,000 rows over 200 categories, one of them
// holding 500 items, each beside a floor of the same run:
//  - phone_items: answering a phone the items of that category (found in the sheet, then written
//    as JSON) against writing those same items as JSON alone; the whole sheet is shown on the PC,
//    so the grid holds all 100,000 rows;
//  - phone_count: a count put in through the count sheet against the same Enter handling called
//    directly (the count typed into the grid cell, then the sheet's Enter); the PC shows the
//    category;
//  - phone_count_hidden: the same count for a row of a category the PC does not show, against
//    the same floor.
#include "BenchMaster.h"
#include "BenchSupport.h"

#include "app/Startup.h"
#include "base/DataFiles.h"
#include "base/Interaction.h"
#include "base/Choices.h"
#include "base/ShiftJis.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/CategoryTree.h"
#include "data/ItemMaster.h"
#include "phone/CountJson.h"
#include "phone/StocktakeCountSheet.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "sheet/SheetEditor.h"
#include "stocktake/StocktakeFile.h"
#include "stocktake/StocktakeRules.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int Rows = 100000;
constexpr int Categories = 200;
constexpr int CountedItems = 500; // in the category "分類001", tree node 1

// A new sheet as the work mode, "no" to every confirmation.
class PhoneDriver : public InteractionDriver {
public:
    Answer ask(const Question& q) override
    {
        if (q.kind == Kind::WorkMode)
            return Answer{StocktakeRules::NewSheet, {}, {}};
        return Answer{1, {}, {}};
    }
    void playSound(Sound, const QString&) override {}
    void movePointer(const QPoint&, const QString&) override {}
    QPoint pointerPos() override { return {}; }
    void showHelp(const QString&) override {}
};

QString CategoryName(int i)
{
    return i == 0 ? QStringLiteral(u"全体") : QStringLiteral(u"分類%1").arg(i, 3, 10, QChar(u'0'));
}

QStringList MasterLines()
{
    QRandomGenerator rng(7);
    QStringList out;
    out.reserve(Rows);
    for (int i = 0; i < Rows; ++i) {
        const int category = i < CountedItems ? 1 : 2 + int(rng.bounded(Categories - 2));
        out << QStringLiteral(u"1,品目%1号,ﾋﾝﾓｸ,%2,個,1ｹｰｽ,%3,5,10,%4,青葉青果,,")
                   .arg(i)
                   .arg(CategoryName(category))
                   .arg(100 + i % 900)
                   .arg(i % 37);
    }
    return out;
}

// A program folder with the kitchen sample's basic information, 200 categories and the master,
// loaded as at start-up, and the stocktake sheet opened on it (new sheet) on a bare grid and tree.
struct PhoneSheet {
    QTemporaryDir dir;
    PhoneDriver driver;
    GridModel grid;
    TreeModel tree;
    std::unique_ptr<SheetEditor> ed;
    std::unique_ptr<StocktakeRules> rules;
    std::unique_ptr<StocktakeCountSheet> sheet;
    bool opened = false;

    PhoneSheet()
    {
        BenchApp();
        SetInteractionDriver(&driver);
        SetProgramDir(dir.path());
        ResolveDataFiles();
        QDir().mkpath(DataDir);
        WriteSample(QStringLiteral(u"Prg基本.txt"), BasicInfoFile);
        QStringList tree;
        for (int i = 0; i < Categories; ++i)
            tree << (i ? QStringLiteral("\t") : QString()) + CategoryName(i);
        WriteTextFile(CategoryFile, tree);
        WriteTextFile(MasterFile, MasterLines());
        ResetItemMaster();
        ResetCategoryTree();
        ResetCategorySums();
        ResetBasicInfo();
        LoadStartupData();
        // The category names of the basic information follow the tree, as after registering it.
        TreeModel loaded;
        ReadTreeLines(loaded, tree);
        RefreshCategoryLists(loaded);
        WriteBasicInfo(); // the sheet reads it again when it opens

        SetUpStocktakeGrid(grid);
        grid.setRowCount(MinRows + 1);
        ed = std::make_unique<SheetEditor>(grid, this->tree);
        ed->FmCreate(QStringLiteral("VtOrosiF"), SheetKind::Stocktake, StocktakeField::Category, false);
        rules = std::make_unique<StocktakeRules>(*ed);
        rules->FormCreate();
        opened = rules->activate({}) && LastUsedRow(grid) == Rows;
        sheet = std::make_unique<StocktakeCountSheet>(*rules, *ed);
    }
    ~PhoneSheet()
    {
        sheet.reset();
        rules.reset();
        ed.reset();
        SetInteractionDriver(nullptr);
    }
    int rowOf(const QString& name) const
    {
        for (int r = 1; r < grid.RowCount(); ++r)
            if (grid.Cells(StocktakeColumn(StocktakeField::Name), r) == name)
                return r;
        return -1;
    }
};

PhoneSheet& Sheet()
{
    static std::unique_ptr<PhoneSheet> sheet;
    if (!sheet)
        sheet = std::make_unique<PhoneSheet>();
    return *sheet;
}

void PhoneItems(benchmark::State& state)
{
    PhoneSheet& s = Sheet();
    if (!s.opened) {
        state.SkipWithError("the sheet did not open");
        return;
    }
    s.ed->SgBunruiTvSelect_Call(0);
    QList<CountItem> items;
    s.sheet->items(1, items); // the index is made once, as for the first phone
    const quint64 version = s.sheet->version();
    if (items.size() != CountedItems) {
        state.SkipWithError(("the category does not hold its items: " + std::to_string(items.size())).c_str());
        return;
    }
    PairedSamples p;
    for (auto _ : state) {
        double t = WallNow();
        benchmark::DoNotOptimize(ItemsJson(version, 1, items).size());
        p.floor.push_back(WallNow() - t);

        t = WallNow();
        QList<CountItem> found;
        s.sheet->items(1, found);
        benchmark::DoNotOptimize(ItemsJson(s.sheet->version(), 1, found).size());
        p.subject.push_back(WallNow() - t);
    }
    p.report(state);
    RecordRatio("phone_items", p.ratio(), 2);
}
BENCHMARK(PhoneItems)->Unit(benchmark::kMillisecond)->Iterations(200);

// Counts alternate so that every one changes the row.
QString NextCount(int i)
{
    return QString::number(1 + i % 9) + QStringLiteral(".5");
}

void PhoneCount(benchmark::State& state, bool hidden)
{
    PhoneSheet& s = Sheet();
    if (!s.opened) {
        state.SkipWithError("the sheet did not open");
        return;
    }
    // The PC shows the 500 items of node 1; the phone counts one of them, or an item of another
    // category behind the grid.
    s.ed->SgBunruiTvSelect_Call(1);
    constexpr int QtyCol = StocktakeColumn(StocktakeField::Quantity);
    const int direct = s.rowOf(QStringLiteral(u"品目10号"));
    QList<CountItem> items;
    s.sheet->items(hidden ? 2 : 1, items);
    if (direct < 0 || items.isEmpty()) {
        state.SkipWithError("no rows to count");
        return;
    }
    const QString id = items.at(items.size() / 2).id;
    PairedSamples p;
    int i = 0;
    for (auto _ : state) {
        const QString value = NextCount(i++);
        double t = WallNow();
        s.grid.SetEditText(QtyCol, direct, value);
        s.rules->EnterKey(QtyCol, direct);
        p.floor.push_back(WallNow() - t);

        t = WallNow();
        const CountResult r = s.sheet->applyCount(id, value, nullptr);
        p.subject.push_back(WallNow() - t);
        if (r != CountResult::Applied)
            state.SkipWithError("the count was not applied");
    }
    p.report(state);
    RecordRatio(hidden ? "phone_count_hidden" : "phone_count", p.ratio(), 2);
    s.ed->SgBunruiTvSelect_Call(0);
}
BENCHMARK_CAPTURE(PhoneCount, shown, false)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(PhoneCount, hidden, true)->Unit(benchmark::kMillisecond)->Iterations(300);

} // namespace
