// The extended grid on a 100,000-row sheet, as ratios against doing the same work without it:
//  - grid_list_roundtrip: ListToGrid of the row lines and GridToList back, against splitting the
//    same lines with SplitToFields and joining the fields again (target: at most 2×);
//  - grid_paint_after_jump: jumping to the last row and painting the viewport, against a plain
//    QTableView over a plain QAbstractTableModel with the same strings (target: at most 2×).
// Built when the benchmark target links the sheet library (it brings the Qt Widgets headers).
#if __has_include(<QTableView>)

#include "BenchSupport.h"
#include "base/Fields.h"
#include "sheet/GridUtils.h"
#include "sheet/SGridEx.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int Rows = 100000;

// argc and argv are static because QApplication keeps references to them for its whole lifetime.
QApplication& App()
{
    static int argc = 1;
    static char name[] = "grid_bench";
    static char* argv[] = {name, nullptr};
    // The offscreen platform lets the widgets be created and painted without a display, unless the
    // caller has chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Reuses a QApplication that already exists and otherwise creates one that is never deleted,
    // so repeated calls always return the same application.
    static QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance())
                                   ? qobject_cast<QApplication*>(QCoreApplication::instance())
                                   : new QApplication(argc, argv);
    return *app;
}

// Item-master-like row lines: 13 fields.
const QStringList& Lines()
{
    // Built once on first call, so both benchmarks use identical strings; each line has thirteen
    // fields, with forty categories.
    static const QStringList lines = [] {
        QStringList l;
        l.reserve(Rows);
        for (int i = 0; i < Rows; ++i)
            l << QStringLiteral(u"%1,品名%2,ﾋﾝﾒｲ%2,分類%3,kg,規格 %2,%4,10,20,%5,仕入先A,仕入先B,備考")
                     .arg(i % 2)
                     .arg(i)
                     .arg(i % 40)
                     .arg(100 + i % 5000)
                     .arg(i % 97);
        return l;
    }();
    return lines;
}

void BM_GridListRoundTrip(benchmark::State& state)
{
    App();
    const QStringList& lines = Lines();
    GridModel grid;
    grid.setColCount(14);
    double base = 0, work = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        QStringList joined;
        joined.reserve(lines.size());
        for (const QString& line : lines) {
            // The result is used as the number of separators: fields 0 through seps are then read
            // from Fields, so "a,b,c" gives 2 and rebuilds all three fields.
            const int seps = SplitToFields(u',', line);
            QString j;
            for (int k = 0; k <= seps; ++k) {
                // The comma goes before every field except the first, so no leading or trailing
                // comma is added.
                if (k)
                    j += u',';
                j += Fields[size_t(k)];
            }
            joined << j;
        }
        benchmark::DoNotOptimize(joined);
        base += double(t.nsecsElapsed());
        t.restart();
        ListToGrid(grid, lines);
        QStringList back;
        GridToList(grid, back);
        benchmark::DoNotOptimize(back);
        work += double(t.nsecsElapsed());
        // A lost row makes the timing meaningless, so the benchmark is marked as failed instead of
        // reporting a ratio.
        if (back.size() != lines.size())
            state.SkipWithError("round trip lost rows");
    }
    state.counters["ratio"] = work / base;
    RecordRatio("grid_list_roundtrip", work / base, 2);
}
BENCHMARK(BM_GridListRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(5);

class PlainModel : public QAbstractTableModel {
public:
    // The rows are held by value; data() assumes every row has all thirteen columns, which every
    // line from Lines() has.
    explicit PlainModel(const QList<QStringList>& rows) : rows_(rows) {}
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 13; }
    QVariant data(const QModelIndex& i, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(rows_.at(i.row()).at(i.column())) : QVariant();
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        // Vertical headers number the rows from 1; horizontal headers are C0, C1 and so on.
        return o == Qt::Vertical ? QVariant(QString::number(s + 1)) : QVariant(QStringLiteral("C%1").arg(s));
    }

private:
    QList<QStringList> rows_;
};

void BM_GridPaintAfterJump(benchmark::State& state)
{
    App();
    const QStringList& lines = Lines();
    QList<QStringList> rows;
    rows.reserve(lines.size());
    for (const QString& l : lines)
        rows << l.split(u',');
    PlainModel plainModel(rows);
    QTableView plain;
    plain.setModel(&plainModel);
    // Both views are 900 × 600, so each viewport shows the same area.
    plain.verticalHeader()->setDefaultSectionSize(20);
    plain.resize(900, 600);
    plain.show();

    TSGridEx grid;
    grid.grid().setColCount(14);
    ListToGrid(grid.grid(), lines);
    NumberRows(grid.grid());
    grid.grid().setGridStyle(gsStriped);
    grid.resize(900, 600);
    grid.show();
    // Handles the pending show and layout events before anything is timed, so the first sample
    // does not pay for them.
    QCoreApplication::processEvents();

    // One image serves both views; each render paints the whole visible widget over it.
    QImage image(900, 600, QImage::Format_ARGB32_Premultiplied);
    double base = 0, work = 0;
    bool bottom = false;
    for (auto _ : state) {
        // Samples alternate between the last row and the first, so each of the 40 iterations makes
        // a full-sheet jump, 20 in each direction.
        bottom = !bottom;
        QElapsedTimer t;
        t.start();
        const QModelIndex target = plainModel.index(bottom ? plainModel.rowCount() - 1 : 0, 1);
        plain.setCurrentIndex(target);
        plain.scrollTo(target);
        {
            QPainter p(&image);
            plain.render(&p);
        }
        base += double(t.nsecsElapsed());
        t.restart();
        // The extended grid's own move stands in for setCurrentIndex and scrollTo on the plain
        // view.
        grid.grid().MoveTo(bottom ? MovePos::Bottom : MovePos::Top);
        {
            QPainter p(&image);
            grid.render(&p);
        }
        work += double(t.nsecsElapsed());
    }
    state.counters["ratio"] = work / base;
    RecordRatio("grid_paint_after_jump", work / base, 2);
}
BENCHMARK(BM_GridPaintAfterJump)->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

#endif
