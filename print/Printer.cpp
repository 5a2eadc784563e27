/*
 * Keeps one process-wide print state that every function here reads and changes. PrintJob objects
 * count the nesting depth. PrintBegin begins a painter on the shared printer for a document's
 * first page and asks for a new page after that. When the depth falls back to zero the painter is
 * ended, which finishes the document. A failure clears ok for the rest of the document and is
 * shown once, and the drawing helpers draw only while a page is open.
 */
#include "print/Printer.h"

#include "base/Interaction.h"

#include <QPainter>
#include <QPrinter>
#include <memory>

namespace {

// Shared by PrintJob, PrintBegin and PrintEnd. Depth counts the open jobs, including one
// PrintBegin may have opened itself, and reported limits a failure to one message per document.
struct JobState {
    int depth = 0;
    bool ok = true;
    bool reported = false;
    int pages = 0;
    bool pageOpen = false;
    bool ownJob = false;        // PrintBegin opened the job itself
    std::unique_ptr<QPainter> painter;
    PrintMetrics metrics;
    QString outputFile;
};

JobState& Job()
{
    static JobState state;
    return state;
}

// Ending the painter finishes the document on the printer or PDF file. The flags are reset so the
// next document starts with ok true and can report its own failure.
void EndDocument()
{
    JobState& j = Job();
    if (j.painter) {
        j.painter->end();
        j.painter.reset();
    }
    j.pages = 0;
    j.pageOpen = false;
    j.ok = true;
    j.reported = false;
}

// Marks the document failed on every call but shows the message only until EndDocument clears
// reported. The message names the PDF file when output goes to one, otherwise the printer's name.
void ReportFailure()
{
    JobState& j = Job();
    j.ok = false;
    if (j.reported)
        return;
    j.reported = true;
    const QString target = j.outputFile.isEmpty() ? ProcessPrinter().printerName() : j.outputFile;
    ErrorBox(QStringLiteral(u"印刷"), QStringLiteral(u"印刷を開始できません。") + target);
}

}  // namespace

QPrinter& ProcessPrinter()
{
    // Made once and kept for the process, so the printer, paper and copies set in the dialog carry
    // over to every later print. It starts in portrait.
    static QPrinter* printer = [] {
        auto* p = new QPrinter(QPrinter::HighResolution);
        p->setPageOrientation(QPageLayout::Portrait);
        return p;
    }();
    return *printer;
}

void SetPrintOutputFile(const QString& pdfPath)
{
    Job().outputFile = pdfPath;
    QPrinter& p = ProcessPrinter();
    if (pdfPath.isEmpty()) {
        p.setOutputFileName(QString());
        p.setOutputFormat(QPrinter::NativeFormat);
    } else {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdfPath);
    }
}

QString PrintOutputFile() { return Job().outputFile; }

void SetPrinterOrientation(PrintOrientation orientation)
{
    ProcessPrinter().setPageOrientation(orientation == PrintOrientation::Landscape ? QPageLayout::Landscape
                                                                                  : QPageLayout::Portrait);
}

PrintOrientation PrinterOrientation()
{
    return ProcessPrinter().pageLayout().orientation() == QPageLayout::Landscape ? PrintOrientation::Landscape
                                                                                 : PrintOrientation::Portrait;
}

PrintMetrics ReadPrintMetrics(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    const int res = printer.resolution();
    PrintMetrics m;
    const QRect paint = layout.paintRectPixels(res);
    const QRect full = layout.fullRectPixels(res);
    const QRectF paintMm = layout.paintRect(QPageLayout::Millimeter);
    const QRectF fullMm = layout.fullRect(QPageLayout::Millimeter);
    m.widthDots = paint.width();
    m.heightDots = paint.height();
    m.widthMm = paintMm.width();
    m.heightMm = paintMm.height();
    m.paperWidthDots = full.width();
    m.paperHeightDots = full.height();
    m.paperWidthMm = fullMm.width();
    m.paperHeightMm = fullMm.height();
    m.dpiX = printer.logicalDpiX();
    m.dpiY = printer.logicalDpiY();
    m.offsetXDots = paint.left() - full.left();
    m.offsetYDots = paint.top() - full.top();
    m.marginRightDots = full.right() - paint.right();
    m.marginBottomDots = full.bottom() - paint.bottom();
    m.scalePercent = 100;
    // Example: 4800 printable dots over 203.2 mm give 4800 / 203.2 × 10, about 236 dots per cm. A
    // zero width gives 0 instead of dividing by zero.
    m.dotsPerCm = m.widthMm > 0 ? m.widthDots / m.widthMm * 10 : 0;
    return m;
}

PrintJob::PrintJob() { ++Job().depth; }

PrintJob::~PrintJob()
{
    JobState& j = Job();
    if (--j.depth == 0)
        EndDocument();
}

bool PrintJob::ok() { return Job().ok; }
int PrintJob::pagesStarted() { return Job().pages; }

bool PrintBegin(PrintOrientation orientation)
{
    JobState& j = Job();
    // Without an open job, this call opens one of its own, which the matching PrintEnd closes. A
    // lone PrintBegin/PrintEnd pair therefore makes a one-page document.
    if (j.depth == 0) {
        j.ownJob = true;
        ++j.depth;
    }
    // After one refused page, the rest of the document is refused without a second message.
    if (!j.ok)
        return false;
    QPrinter& printer = ProcessPrinter();
    SetPrinterOrientation(orientation);
    // The first page of a document begins the painter on the printer, and later pages ask for a
    // new page on the same painter. The orientation is set just before, so the page and the
    // metrics read below both follow it.
    if (!j.painter) {
        j.painter = std::make_unique<QPainter>();
        if (!j.painter->begin(&printer)) {
            j.painter.reset();
            ReportFailure();
            if (j.ownJob) {
                // Nothing was started: the caller's PrintEnd finds nothing to end.
                j.ownJob = false;
                --j.depth;
                EndDocument();
            }
            return false;
        }
    } else if (!printer.newPage()) {
        ReportFailure();
        return false;
    }
    ++j.pages;
    j.pageOpen = true;
    j.metrics = ReadPrintMetrics(printer);
    ResetCanvas(*j.painter);
    return true;
}

void PrintEnd()
{
    JobState& j = Job();
    j.pageOpen = false;
    // Only a job that PrintBegin opened itself is closed here. Inside a caller's PrintJob the
    // document stays open for more pages.
    if (j.ownJob) {
        j.ownJob = false;
        if (--j.depth == 0)
            EndDocument();
    }
    // Setting the orientation between pages would change the page being finished on some
    // devices; the next PrintBegin sets its own anyway.
    if (!j.painter)
        SetPrinterOrientation(PrintOrientation::Portrait);
}

QPainter* PrintPainter()
{
    JobState& j = Job();
    // Null between pages and after a refused first page, which turns the Print* helpers below into
    // no-ops.
    return j.pageOpen && j.painter ? j.painter.get() : nullptr;
}

PrintMetrics CurrentPrintMetrics()
{
    JobState& j = Job();
    if (j.pageOpen && j.metrics.valid())
        return j.metrics;
    return ReadPrintMetrics(ProcessPrinter());
}

int CmToDots(double cm) { return CmToDots(CurrentPrintMetrics(), cm); }

void PrintText(int x, int y, const QString& text, const QColor& color, int size)
{
    if (QPainter* p = PrintPainter())
        DrawPrintText(*p, x, y, text, color, size);
}

void PrintRect(const DotRect& rect, Qt::PenStyle penStyle, int penWidth, const QColor& brushColor,
               Qt::BrushStyle brushStyle)
{
    if (QPainter* p = PrintPainter())
        DrawPrintRect(*p, rect, penStyle, penWidth, brushColor, brushStyle);
}

void PrintRoundRect(const DotRect& rect, int penWidth, const QColor& brushColor, Qt::BrushStyle brushStyle)
{
    if (QPainter* p = PrintPainter())
        DrawPrintRoundRect(*p, rect, penWidth, brushColor, brushStyle);
}

void PrintTextLines(const DotRect& rect, int pitch, const QStringList& lines, const QColor& color, int size)
{
    if (QPainter* p = PrintPainter())
        DrawPrintTextLines(*p, rect, pitch, lines, color, size);
}

void PunchMark(const PageLayout& layout)
{
    if (QPainter* p = PrintPainter())
        DrawPunchMark(*p, CurrentPrintMetrics(), layout);
}
