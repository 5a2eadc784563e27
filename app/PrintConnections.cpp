#include "app/PrintConnections.h"

#include "app/Startup.h"
#include "app/VtMenuF.h"
#include "master/VtMasF.h"
#include "order/VtOrdaF.h"
#include "print/PrintSettings.h"
#include "order/OrderForm.h"
#include "print/TablePrint.h"
#include "sheet/InpSgFm.h"
#include "sheet/SGridEx.h"

#include <QApplication>

using namespace Qt::StringLiterals;

namespace {
// The print colours live with the basic information's settings.
const QString PrintColoursSection = u"VtSysF"_s;

TablePrintOptions MasterPrintOptions(const MasterTablePrint& job)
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
} // namespace

void ConnectPrinting(Screens& screens)
{
    ReadPrintColours(PrintColoursSection);
    const auto screenCopy = [](QWidget* window) { ScreenCopyPrint(window); };
    TVtMenuF::ScreenCopyHook() = screenCopy;
    if (screens.menu)
        screens.menu->updateScreenCopyButton();
    TVtMasF::ScreenCopyHook() = screenCopy;
    TVtMasF::PrintSetupHook() = [](int& orientation) {
        QWidget* parent = QApplication::activeWindow();
        return PrintSetupAsk(orientation, parent);
    };
    if (TVtMasF* master = screens.master.get()) {
        TVtMasF::TablePrintHook() = [master](const MasterTablePrint& job) {
            TablePrint(*master->TInpSgFm1->SGridEx1, MasterPrintOptions(job));
        };
        master->updateHookButtons();
    }
    ConnectOrderPrinting(screens.order.get());
}

void ConnectOrderPrinting(TVtOrdaF* order)
{
    TVtOrdaF::ScreenCopyHook() = [](QWidget* window) { ScreenCopyPrint(window); };
    TVtOrdaF::PrintSetupHook() = [](int& orientation) {
        QWidget* parent = QApplication::activeWindow();
        return PrintSetupAsk(orientation, parent);
    };
    // Every chosen partner's form goes into one document, each numbered from page 1.
    TVtOrdaF::PrintDocumentHook() = InOnePrintDocument;
    if (!order)
        return;
    TVtOrdaF::TablePrintHook() = [order](const OrderFormPrint& job) {
        TablePrint(*order->TInpSgFm1->SGridEx1, OrderFormOptions(job));
    };
    order->updateHookButtons();
}

void SavePrintSettings()
{
    WritePrintColours(PrintColoursSection);
}
