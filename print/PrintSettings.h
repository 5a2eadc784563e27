#pragma once
// The printer dialog of the table printouts, the remembered paper orientation of each printing
// screen, the table print colours in the settings, and the screen copy.
#include "print/PageLayout.h"

#include <QSize>
#include <QString>

class QWidget;
class RealDriver;

namespace Kind {
// The printer dialog; question extra "orientation" (0/1), answer value the orientation on OK.
inline const QString PrintSetup = QStringLiteral("PrintSetupAsk");
}

// Shows the printer dialog preset to the orientation. On OK the orientation takes the one the
// user left and true is returned; the printer, paper and copies chosen stay with the process's
// printer for the print that follows. On cancel the orientation is unchanged.
bool PrintSetupAsk(PrintOrientation& orientation, QWidget* parent = nullptr);
// The same with the stored flag (0 = portrait, 1 = landscape).
bool PrintSetupAsk(int& orientationFlag, QWidget* parent = nullptr);

// "POrient" of a printing screen's section (VtMasF, VtOrosiF, VtOrdaF, VtReportF).
int ReadPrintOrientation(const QString& section);
void WritePrintOrientation(const QString& section, int flag);

// The six colour settings of the table printouts ("Pb_WakColor" … "Pb_StpPrnF") into and out of
// CurrentPrintColours().
void ReadPrintColours(const QString& section);
void WritePrintColours(const QString& section);

// The orientation the next screen copy proposes: portrait at start, then the one chosen in the
// last screen copy. Lives for the run only.
PrintOrientation ScreenCopyOrientation();
void SetScreenCopyOrientation(PrintOrientation orientation);

// Where an image goes on a page: from the top-left corner, keeping its proportions, as high as
// the page, or as wide as the page when the full height would make it wider.
QRect ScreenCopyRect(const QSize& image, const QSize& page);
// Prints the window's client area on one page after the printer dialog; false when cancelled
// or the printer refused.
bool ScreenCopyPrint(QWidget* window);

// Registers the printer dialog with the real driver: the platform's printer dialog on the
// process's printer (printers of the system when there are any, and always output to a PDF file).
void RegisterPrintDialogs(RealDriver& driver);
