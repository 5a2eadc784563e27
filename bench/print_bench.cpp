// The table printout into a PDF file, as ratios against a bare painter drawing the same cell texts
// and lines at the same positions on the same PDF device, and 50,000 rows against 5,000.
#include "print/PagePainter.h"
#include "print/Printer.h"
#include "print/TablePrint.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// An 8-column table of `rows` item rows.
class BenchSource : public TablePrintSource {
public:
    explicit BenchSource(int rows) : rows_(rows)
    {
        for (int c = 0; c < 8; ++c) {
            PrintColumn col;
            col.caption = QStringLiteral(u"列%1").arg(c);
            col.width = c == 0 ? 30 : 90;
            col.alignment = c >= 5 ? taRightJustify : taLeftJustify;
            cols_ << col;
        }
    }
    int columnCount() const override { return 8; }
    int rowCount() const override { return rows_ + 1; }
    PrintColumn column(int col) const override { return cols_.value(col); }
    // Every row's texts are as long in the large table as in the small one (numbers written with
    // six digits), so that the growth figure measures the number of rows, not longer texts.
    QString cell(int col, int row) const override
    {
        const QString number = QStringLiteral("%1").arg(row, 6, 10, QLatin1Char('0'));
        return col == 0 ? number : QStringLiteral(u"品%1-%2").arg(number).arg(col);
    }
    bool striped() const override { return false; }
    int screenWidth() const override { return 30 + 7 * 90; }

private:
    int rows_;
    QList<PrintColumn> cols_;
};

TablePrintOptions Options()
{
    TablePrintOptions o;
    o.title = QStringLiteral(u"棚卸表");
    o.rowsPerPage = 40;
    return o;
}

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

// Wall nanoseconds of printing the table; its CPU seconds in *cpu.
double PrintTable(int rows, double* cpu = nullptr)
{
    const BenchSource s(rows);
    SetPrintOutputFile(Dir().filePath(QStringLiteral("table.pdf")));
    QElapsedTimer t;
    t.start();
    const double c = CpuNow();
    TablePrint(s, Options());
    if (cpu)
        *cpu = CpuNow() - c;
    return double(t.nsecsElapsed());
}

// The same texts and ruled lines at the planned positions, drawn with a bare painter.
double BarePainter(int rows, double* cpu = nullptr)
{
    const BenchSource s(rows);
    SetPrintOutputFile(Dir().filePath(QStringLiteral("bare.pdf")));
    QPrinter& printer = ProcessPrinter();
    SetPrinterOrientation(PrintOrientation::Portrait);
    const PrintMetrics m = ReadPrintMetrics(printer);
    const TablePlan plan = PlanTablePrint(m, s, Options());
    QElapsedTimer t;
    t.start();
    const double c = CpuNow();
    QPainter p(&printer);
    QFont font = PrintFont(9);
    p.setFont(font);
    const QFontMetrics fm(font, p.device());
    bool first = true;
    for (const PlannedPage& page : plan.pages) {
        if (!first)
            printer.newPage();
        first = false;
        const DotRect table = plan.layout.table;
        for (int j = 1; j < plan.rowsPerPage; ++j)
            p.drawLine(table.left, plan.rowRect(j).top, table.right, plan.rowRect(j).top);
        for (const PlannedColumn& c : page.columns)
            p.drawLine(c.right, table.top, c.right, table.bottom);
        p.drawRect(table.toQRect());
        for (int j = 0; j < plan.rowsPerPage; ++j) {
            const int row = page.rows[j];
            if (row < 0)
                continue;
            const DotRect r = plan.rowRect(j);
            for (const PlannedColumn& c : page.columns) {
                if (c.source < 0 || c.width <= 0)
                    continue;
                const QString text = row == 0 ? s.column(c.source).caption : s.cell(c.source, row);
                const int w = fm.horizontalAdvance(text);
                const int x = s.column(c.source).alignment == taRightJustify ? c.right - CmToDots(m, 0.08) - w
                                                                            : c.left + CmToDots(m, 0.05);
                p.drawText(QPoint(x, r.top + (r.height() - fm.height()) / 2 + fm.ascent()), text);
            }
        }
    }
    p.end();
    if (cpu)
        *cpu = CpuNow() - c;
    return double(t.nsecsElapsed());
}

void BM_TablePrintVsBarePainter(benchmark::State& state)
{
    BenchApp();
    double base = 0, work = 0;
    for (auto _ : state) {
        base += BarePainter(5000);
        work += PrintTable(5000);
    }
    SetPrintOutputFile(QString());
    state.counters["ratio"] = work / base;
    RecordRatio("table_print_5000_vs_bare_painter", work / base, 1.5);
}
BENCHMARK(BM_TablePrintVsBarePainter)->Unit(benchmark::kMillisecond)->Iterations(2);

// How the printout grows with the table: CPU time (the PDF file goes to the page cache; what is
// measured is the work, not the machine's other load), the medians of three runs of each size in
// turns. Qt's PDF device itself does not grow quite linearly: the bare painter's own growth on
// the same rows is given beside it for reading (`bare_growth`, one run).
void BM_TablePrint50000Vs5000(benchmark::State& state)
{
    BenchApp();
    std::vector<double> small, large;
    for (auto _ : state) {
        double c = 0;
        PrintTable(5000, &c);
        small.push_back(c);
        PrintTable(50000, &c);
        large.push_back(c);
    }
    double bareSmall = 0, bareLarge = 0;
    BarePainter(5000, &bareSmall);
    BarePainter(50000, &bareLarge);
    SetPrintOutputFile(QString());
    const double ratio = Median(large) / Median(small);
    state.counters["ratio"] = ratio;
    state.counters["bare_growth"] = bareLarge / bareSmall;
    RecordRatio("table_print_50000_vs_5000", ratio, 11);
}
BENCHMARK(BM_TablePrint50000Vs5000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
