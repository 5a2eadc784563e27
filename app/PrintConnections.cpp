#include "app/PrintConnections.h"

#include "app/Startup.h"
#include "app/VtMenuF.h"
#include "baseinfo/VtSysF.h"
#include "data/CategoryTree.h"
#include "dialogs/SelectTv.h"
#include "master/VtMasF.h"
#include "order/VtOrdaF.h"
#include "print/PrintSettings.h"
#include "order/OrderForm.h"
#include "stocktake/VtOrosiF.h"
#include "print/TablePrint.h"
#include "sheet/InpSgFm.h"
#include "sheet/SGridEx.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {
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
    const auto screenCopy = [](QWidget* window) { ScreenCopyPrint(window); };
    TVtMenuF::ScreenCopyHook() = screenCopy;
    if (screens.menu)
        screens.menu->updateScreenCopyButton();
    TVtMasF::ScreenCopyHook() = screenCopy;
    TVtMasF::PrintSetupHook() = AskPrinter;
    // The basic information screen: printer dialog, then its printouts (always portrait).
    TVtSysF::ScreenCopyHook() = screenCopy;
    TVtSysF::PrintSetupHook() = [] {
        PrintOrientation orientation = PrintOrientation::Portrait;
        return PrintSetupAsk(orientation, QApplication::activeWindow());
    };
    screens.sys.whenBuilt([](TVtSysF& sys) { sys.updateHookButtons(); });
    // The tables to print are chosen in the category selection dialog over the tree.
    TVtMasF::SelectTablesHook() = TableChoiceOver(&CategoryTree, 12);
    // A screen's table prints exist once the screen does; its buttons follow them.
    screens.master.whenBuilt([](TVtMasF& master) {
        TVtMasF::TablePrintHook() = [m = &master](const MasterTablePrint& job) {
            TablePrint(*m->TInpSgFm1->SGridEx1, PrintOptions(job));
        };
        master.updateHookButtons();
    });
    TVtOrosiF::ScreenCopyHook() = screenCopy;
    TVtOrosiF::PrintSetupHook() = AskPrinter;
    TVtOrosiF::SelectTablesHook() = TableChoiceOver(&CategoryTree, 12);
    screens.stocktake.whenBuilt([](TVtOrosiF& stocktake) {
        TVtOrosiF::TablePrintHook() = [st = &stocktake](const StocktakeTablePrint& job) {
            TablePrintOptions o = PrintOptions(job);
            o.printedColumns = QSet<int>(job.columns.cbegin(), job.columns.cend());
            TablePrint(*st->TInpSgFm1->SGridEx1, o);
        };
        stocktake.updateHookButtons();
    });
    ConnectOrderPrinting(screens.order.built());
    screens.order.whenBuilt([](TVtOrdaF& order) { ConnectOrderPrinting(&order); });
}

void ConnectOrderPrinting(TVtOrdaF* order)
{
    TVtOrdaF::ScreenCopyHook() = [](QWidget* window) { ScreenCopyPrint(window); };
    TVtOrdaF::PrintSetupHook() = AskPrinter;
    // Every chosen partner's form goes into one document, each numbered from page 1.
    TVtOrdaF::PrintDocumentHook() = InOnePrintDocument;
    // The partners to print are chosen in the selection dialog over every node of the partner
    // tree; without the screen there is no tree and they come as a list.
    TVtOrdaF::SelectTablesHook() = TableChoiceOver(order ? &order->rules().partnerTree() : nullptr, 12);
    if (!order)
        return;
    TVtOrdaF::TablePrintHook() = [order](const OrderFormPrint& job) {
        TablePrint(*order->TInpSgFm1->SGridEx1, OrderFormOptions(job));
    };
    order->updateHookButtons();
}
