/*
 * Drives the real Qt print dialog through PrintSetupAsk. It checks that the dialog opens on the
 * process-wide printer, already set to the orientation asked for. It also checks that accepting or
 * rejecting the dialog is returned as true or false. WhenModal answers the dialog from inside its
 * modal loop.
 */
#include "PdfSupport.h"
#include "print/PrintSettings.h"
#include "support/RealDriverScope.h"
#include "support/WhenModal.h"

#include <QPrintDialog>
#include <QPrinter>
#include <gtest/gtest.h>

// The real printer dialog works on the process's printer, preset to the orientation asked for.
TEST(PrintDialog, RealDialogPresetToTheOrientation)
{
    RegisterPrintDialogs(InstallRealDriver());
    RealDriverScope real;
    PdfOutput pdf;
    struct Case { PrintOrientation asked; bool ok; };
    for (const Case c : {Case{PrintOrientation::Landscape, true}, Case{PrintOrientation::Portrait, true},
                         Case{PrintOrientation::Landscape, false}}) {
        // The printer is first set to the opposite orientation, so the orientation seen inside the
        // dialog can only have come from PrintSetupAsk.
        PrintOrientation o = c.asked == PrintOrientation::Landscape ? PrintOrientation::Portrait
                                                                    : PrintOrientation::Landscape;
        SetPrinterOrientation(o);
        o = c.asked;
        bool seen = false;
        WhenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QPrintDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->printer(), &ProcessPrinter());
            EXPECT_EQ(PrinterOrientation(), c.asked);
            seen = true;
            if (c.ok)
                dialog->accept();
            else
                dialog->reject();
        });
        EXPECT_EQ(PrintSetupAsk(o), c.ok);
        EXPECT_TRUE(seen);
        // The dialog is answered without changing its orientation, so o keeps the asked value
        // whether it was accepted or rejected.
        EXPECT_EQ(o, c.asked);
    }
}
