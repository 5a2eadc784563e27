// A stocktake in a program folder of its own, for the recovery test: makes a new sheet, counts the
// first rows, waits until the recovery file holds them and says so, then counts one more row that
// has no time to be kept and waits to be killed.
//
// Output, one line each: "row:<row line>" for every row of the sheet as counted and kept, "kept"
// once the recovery file holds them, "late" after the last count.
#include "support/ScriptedDriver.h"

#include "app/Startup.h"
#include "base/Choices.h"
#include "base/DataFiles.h"
#include "controls/WinPlace.h"
#include "sheet/GridModel.h"
#include "sheet/InpSgFm.h"
#include "sheet/SGridEx.h"
#include "sheet/SheetRecovery.h"
#include "stocktake/StocktakeFile.h"
#include "stocktake/VtOrosiF.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {
void Say(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString programDir = QString::fromLocal8Bit(argv[1]);
    SetProgramDir(programDir);
    ResolveDataFiles();
    TWinPlace::SetStoreFileForTests(programDir + u"/placements.ini"_s);
    RecoveryKeeper::IntervalMs() = 100;

    ScriptedDriver driver;
    driver.answerKind(Kind::WorkMode, [](const Question&) { return Answer{0, {}, {}}; }); // 新規作成
    driver.answerKind(Kind::Confirm, [](const Question&) { return Answer{1, {}, {}}; });  // not the master's stock

    LoadStartupData();
    std::unique_ptr<Screens> screens = CreateScreens(nullptr);
    TVtOrosiF* sheet = screens->stocktake.get();
    sheet->FormActivate();
    GridModel& grid = sheet->TInpSgFm1->SGridEx1->grid();
    const int qty = StocktakeColumn(StocktakeField::Quantity);
    const QStringList counts{u"3"_s, u"1.5"_s, u"12"_s};
    for (int i = 0; i < counts.size(); ++i) {
        grid.setCells(qty, i + 1, counts.at(i));
        sheet->rules().EnterKey(qty, i + 1);
    }
    const QStringList rows = sheet->rules().flushedRows();

    // Typing goes on while the keeper's timer runs; wait until it has written.
    RecoveryKeeper* keeper = sheet->rules().recovery();
    const QDeadlineTimer deadline(20000);
    while (keeper && (keeper->pending() || !QFileInfo::exists(keeper->path())) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!keeper || !QFileInfo::exists(keeper->path()))
        return 3;
    for (const QString& row : rows)
        Say(u"row:"_s + row);
    Say(u"kept"_s);

    // A count the next write would carry, had the program lived that long.
    RecoveryKeeper::IntervalMs() = 600000;
    grid.setCells(qty, 4, u"99"_s);
    sheet->rules().EnterKey(qty, 4);
    Say(u"late"_s);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
}
