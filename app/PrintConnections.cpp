#include "app/PrintConnections.h"

#include "app/Startup.h"
#include "app/VtMenuF.h"
#include "data/CategoryTree.h"
#include "dialogs/SelectTv.h"
#include "master/VtMasF.h"
#include "print/PrintSettings.h"
#include "stocktake/VtOrosiF.h"
#include "print/TablePrint.h"
#include "sheet/InpSgFm.h"
#include "sheet/SGridEx.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {
// The print colours live with the basic information's settings.
const QString PrintColoursSection = u"VtSysF"_s;

template <class Job>
TablePrintOptions PrintOptions(const Job& job)
{
    TablePrintOptions o;
    o.title = job.title;
    o.subtitle = job.subtitle;
    o.rowCount = job.rows;
    o.orientation = job.orientation == 1 ? PrintOrientation::Landscape : PrintOrientation::Portrait;
    o.rowsPerPage = job.rowsPerPage;
    // The three footer texts are the organisation, the total and the date line, in that order.
    o.organisation = job.footers.value(0);
    o.totalLine = job.footers.value(1);
    o.dateLine = job.footers.value(2);
    return o;
}

bool AskPrinter(int& orientation)
{
    return PrintSetupAsk(orientation, QApplication::activeWindow());
}
} // namespace

void ConnectPrinting(Screens& screens)
{
    ReadPrintColours(PrintColoursSection);
    const auto screenCopy = [](QWidget* window) { ScreenCopyPrint(window); };
    TVtMenuF::ScreenCopyHook() = screenCopy;
    if (screens.menu)
        screens.menu->updateScreenCopyButton();
    TVtMasF::ScreenCopyHook() = screenCopy;
    TVtMasF::PrintSetupHook() = AskPrinter;
    if (TVtMasF* master = screens.master.get()) {
        TVtMasF::TablePrintHook() = [master](const MasterTablePrint& job) {
            TablePrint(*master->TInpSgFm1->SGridEx1, PrintOptions(job));
        };
        // The tables to print are chosen in the category selection dialog over the tree.
        TVtMasF::SelectTablesHook() = TableChoiceOver(&CategoryTree, 12);
        master->updateHookButtons();
    }
    TVtOrosiF::ScreenCopyHook() = screenCopy;
    TVtOrosiF::PrintSetupHook() = AskPrinter;
    if (TVtOrosiF* stocktake = screens.stocktake.get()) {
        TVtOrosiF::TablePrintHook() = [stocktake](const StocktakeTablePrint& job) {
            TablePrintOptions o = PrintOptions(job);
            o.printedColumns = QSet<int>(job.columns.cbegin(), job.columns.cend());
            TablePrint(*stocktake->TInpSgFm1->SGridEx1, o);
        };
        TVtOrosiF::SelectTablesHook() = TableChoiceOver(&CategoryTree, 12);
        stocktake->updateHookButtons();
    }
}

void SavePrintSettings()
{
    WritePrintColours(PrintColoursSection);
}
