#pragma once
// The one printer of the process and the print documents made on it.
//
// Every printout runs inside a PrintJob: one print command is one document, however many pages
// and tables it holds. PrintBegin starts the next page of the job that is open (or a job of its
// own when none is), PrintEnd finishes the page; the document is printed when the outermost job
// ends. The printer, paper and copies chosen in the printer dialog stay with this printer.
#include "print/PageLayout.h"
#include "print/PrintCanvas.h"

#include <QString>
#include <QStringList>

class QPainter;
class QPrinter;

// The process's printer (high resolution), made on first use.
QPrinter& ProcessPrinter();
// Sends every following print to this PDF file instead of a printer (tests, the PDF choice of
// the dialog); an empty path goes back to the printer chosen in the dialog.
void SetPrintOutputFile(const QString& pdfPath);
QString PrintOutputFile();

void SetPrinterOrientation(PrintOrientation orientation);
PrintOrientation PrinterOrientation();
// The metrics of the printer as it is set now.
PrintMetrics ReadPrintMetrics(const QPrinter& printer);

class PrintJob {
public:
    PrintJob();
    ~PrintJob();   // the outermost job ends the document
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;
    // Whether every page so far could be started; false once the printer refused.
    static bool ok();
    // Pages started in the open document.
    static int pagesStarted();
};

// Starts the next page with this orientation: clear brush, white, black solid pen, the metrics
// read. False when the printer cannot print (reported once through the message seam); then the
// drawing operations do nothing until PrintEnd.
bool PrintBegin(PrintOrientation orientation);
// Finishes the page; outside a job the document is printed. The orientation goes back to portrait.
void PrintEnd();
// The painter of the page being printed, or nullptr outside PrintBegin … PrintEnd.
QPainter* PrintPainter();
// The metrics of the page being printed (the printer's when none is).
PrintMetrics CurrentPrintMetrics();
// Centimetres in dots of the current page.
int CmToDots(double cm);

// The drawing operations of form-like printouts, on the page being printed.
void PrintText(int x, int y, const QString& text, const QColor& color = {}, int size = -1);
void PrintRect(const DotRect& rect, Qt::PenStyle penStyle, int penWidth, const QColor& brushColor,
               Qt::BrushStyle brushStyle);
void PrintRoundRect(const DotRect& rect, int penWidth, const QColor& brushColor, Qt::BrushStyle brushStyle);
void PrintTextLines(const DotRect& rect, int pitch, const QStringList& lines, const QColor& color = {},
                    int size = -1);
void PunchMark(const PageLayout& layout);
