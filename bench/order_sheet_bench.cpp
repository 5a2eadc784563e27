// The order sheet over a 100,000-item master (30 % below the reorder point) and 50 partners, each
// beside the floor of reading the master file and splitting it into fields, in the same run:
//  - order_derive: `HachuuDataSet`, a new sheet's rows: every item below its reorder point given
//    to its partner by supplier A or B, then by the partners' order categories over the category
//    tree, the rest to the last partner;
//  - order_stock_reference: `ReMake_ORD` over the 30,000 rows derived that way: each row judged
//    against its item's stock through a name index (a scan of the candidates per row would grow
//    with rows × items).
// Process CPU time: the machine is shared, and neither subject waits for the disk.
#include "BenchMaster.h"
#include "BenchSupport.h"

#include "app/Startup.h"
#include "base/DataFiles.h"
#include "base/Choices.h"
#include "base/Interaction.h"
#include "base/ShiftJis.h"
#include "base/TextConv.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/CategoryTree.h"
#include "data/ItemMaster.h"
#include "data/TreeModel.h"
#include "order/OrderRules.h"
#include "sheet/GridModel.h"
#include "sheet/SheetEditor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

namespace {

constexpr int Items = 100000;
constexpr int Partners = 50;
constexpr int Groups = 20;         // top categories below the root
constexpr int PerGroup = 10;       // sub-categories of each

// Answers the order sheet's questions: an empty new sheet as the work mode (NO to deriving it),
// OK to the leftovers' question afterwards.
class OrderDriver : public InteractionDriver {
public:
    int confirm = 1;
    Answer ask(const Question& q) override
    {
        if (q.kind == Kind::WorkMode)
            return Answer{OrderRules::NewSheet, {}, {}};
        if (q.kind == Kind::Confirm)
            return Answer{confirm, {}, {}};
        return Answer{0, {}, {}};
    }
    void playSound(Sound, const QString&) override {}
    void movePointer(const QPoint&, const QString&) override {}
    QPoint pointerPos() override { return {}; }
    void showHelp(const QString&) override {}
};

QString PartnerName(int p)
{
    return QStringLiteral(u"取引先%1").arg(p, 2, 10, QChar(u'0'));
}

QString GroupName(int g)
{
    return QStringLiteral(u"分類%1").arg(g, 2, 10, QChar(u'0'));
}

QString SubName(int g, int s)
{
    return QStringLiteral(u"分類%1-%2").arg(g, 2, 10, QChar(u'0')).arg(s);
}

QStringList TreeFileLines()
{
    QStringList lines{QStringLiteral(u"全体")};
    for (int g = 0; g < Groups; ++g) {
        lines << QStringLiteral("\t") + GroupName(g);
        for (int s = 0; s < PerGroup; ++s)
            lines << QStringLiteral("\t\t") + SubName(g, s);
    }
    return lines;
}

// Partners 0–39 are used for ordering; 0–19 order one top category each (and so its sub-categories).
QStringList PartnerLineList()
{
    QStringList lines;
    for (int p = 0; p < Partners; ++p)
        lines << ListToCommaText({QString(), p < 40 ? QStringLiteral("1") : QStringLiteral("0"), PartnerName(p),
                                  QStringLiteral("03-0000-%1").arg(p), QString(), QString(),
                                  p < Groups ? GroupName(p) + u',' : QString()});
    return lines;
}

// Every third item of ten is below its reorder point (5): of those, half name supplier A, a tenth
// supplier B only, a third neither but a category some partner orders, the rest nothing at all.
QStringList MasterLines()
{
    QStringList out;
    out.reserve(Items);
    for (int i = 0; i < Items; ++i) {
        const bool below = i % 10 < 3;
        const int kind = (i / 10) % 30;
        QString a, b;
        if (kind < 15)
            a = PartnerName((i / 7) % Partners);
        else if (kind < 18)
            b = PartnerName((i / 11) % Partners);
        const QString category = kind < 28 ? SubName((i / 3) % Groups, i % PerGroup) : QStringLiteral(u"未分類");
        out << QStringLiteral(u"1,品目%1号,ﾋﾝﾓｸ%1,%2,個,1ｹｰｽ,%3,5,%4,%5,%6,%7,備考")
                   .arg(i)
                   .arg(category)
                   .arg(100 + i % 900)
                   .arg(4 + i % 3)
                   .arg(below ? i % 5 : 9)
                   .arg(a, b);
    }
    return out;
}

void ResetData()
{
    ResetItemMaster();
    ResetCategoryTree();
    ResetCategorySums();
    ResetBasicInfo();
}

// A program folder of its own: the kitchen sample's basic information with 50 partners, the tree
// and the master, loaded as the program loads them at start-up.
struct OrderFolder {
    QTemporaryDir dir;
    OrderFolder()
    {
        SetProgramDir(dir.path());
        ResolveDataFiles();
        QDir().mkpath(DataDir);
        WriteSample(QStringLiteral(u"Prg基本.txt"), BasicInfoFile);
        WriteTextFile(CategoryFile, TreeFileLines());
        WriteTextFile(MasterFile, MasterLines());
        ResetData();
        LoadStartupData();
        PartnerLines = PartnerLineList();
        WriteBasicInfo();
    }
};

// The order sheet's frame on a bare grid and partner tree, opened with an empty new sheet.
struct OrderFrame {
    GridModel grid;
    TreeModel tree;
    std::unique_ptr<SheetEditor> ed;
    std::unique_ptr<OrderRules> rules;
    bool opened = false;
    OrderFrame()
    {
        SetUpOrderGrid(grid);
        grid.setRowCount(39);
        ed = std::make_unique<SheetEditor>(grid, tree);
        ed->FmCreate(QStringLiteral("VtOrdaF"), SheetKind::Order, OrderField::Name, false);
        rules = std::make_unique<OrderRules>(*ed);
        rules->FormCreate();
        opened = rules->activate({}) && tree.count() == Partners;
    }
};

qsizetype Rows(const OrderRules& rules)
{
    qsizetype n = 0;
    for (const QStringList& rows : rules.data().PartnerRows)
        n += rows.size();
    return n;
}

void OrderSheetBench(benchmark::State& state)
{
    BenchApp();
    OrderDriver driver;
    SetInteractionDriver(&driver);
    OrderFolder folder;
    PairedSamples derive, reference;
    {
        OrderFrame frame;
        if (!frame.opened) {
            state.SkipWithError("the order sheet did not open with its 50 partners");
            SetInteractionDriver(nullptr);
            return;
        }
        driver.confirm = 0; // the leftovers go to the last partner
        for (auto _ : state) {
            double t = CpuNow();
            const qsizetype fields = ReadAndSplitMaster();
            const double floor = CpuNow() - t;
            if (fields < Items)
                state.SkipWithError("the master file was not read");

            frame.rules->torGrListArraySet();
            t = CpuNow();
            frame.rules->HachuuDataSet(0, Today());
            derive.subject.push_back(CpuNow() - t);
            derive.floor.push_back(floor);
            if (Rows(*frame.rules) != Items * 3 / 10)
                state.SkipWithError("the derived sheet does not hold every item below its reorder point");
            // Every row's stock judged once.
            t = CpuNow();
            frame.rules->ReMake_ORD();
            reference.subject.push_back(CpuNow() - t);
            reference.floor.push_back(floor);
        }
    }
    derive.report(state);
    state.counters["reference_ms"] = Median(reference.subject) * 1e3;
    RecordRatio("order_derive", derive.ratio(), 3.0);
    RecordRatio("order_stock_reference", reference.ratio(), 3.0);
    SetInteractionDriver(nullptr);
    ResetData();
}
BENCHMARK(OrderSheetBench)->Name("OrderSheet")->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
