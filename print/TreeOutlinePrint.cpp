/*
 * Builds the category tree outline as text lines under a dated heading. It prints any list of
 * lines in the fixed-pitch font, page after page in one document, keeping the orientation the
 * printer already has.
 */
#include "print/TreeOutlinePrint.h"

#include "base/Dates.h"
#include "data/CategoryTree.h"
#include "print/PrintCanvas.h"
#include "print/Printer.h"

#include <QFontMetrics>
#include <QPainter>

QStringList TreeOutlinePrintLines(const TreeModel& tree, const QString& title, int indent)
{
    const QString four = QStringLiteral("    ");
    QStringList lines;
    lines << QStringLiteral("   %1     %2").arg(title, CurrentDateTime().date().toString(QStringLiteral("yyyy/MM/dd")));
    lines << four + QString(26, QChar(u'━'));
    for (const QString& line : TreeOutlineLines(tree, indent))
        lines << four + line;
    return lines;
}

bool PrintPlainTextLines(const QStringList& lines, int fontSize)
{
    PrintJob job;
    const PrintOrientation orientation = PrinterOrientation();
    qsizetype next = 0;
    // A do-while loop, so an empty list still prints one page with nothing on it.
    do {
        if (!PrintBegin(orientation))
            return false;
        QPainter& p = *PrintPainter();
        p.setFont(PrintFont(fontSize));
        const QFontMetrics fm(p.font(), p.device());
        const PrintMetrics m = CurrentPrintMetrics();
        // Example: a page 6000 dots high with 100-dot line spacing holds 60 lines.
        const int pitch = std::max(1, fm.lineSpacing());
        // At least one line per page, or a tiny page would never finish.
        const int perPage = std::max(1, m.heightDots / pitch);
        for (int i = 0; i < perPage && next < lines.size(); ++i, ++next)
            DrawPrintText(p, 0, i * pitch, lines[next]);
        PrintEnd();
    } while (next < lines.size());
    return PrintJob::ok();
}

bool TreeOutlinePrint(const TreeModel& tree, const QString& title, int fontSize, int indent)
{
    return PrintPlainTextLines(TreeOutlinePrintLines(tree, title, indent), fontSize);
}
