#include "print/PagePainter.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

void PaintHeading(QPainter& p, const PrintMetrics& m, const PageLayout& layout, int pageNumber,
                  const TablePrintOptions& o, const QString& printDate)
{
    DotRect h = layout.heading;
    h.bottom -= CmToDots(m, 0.35);
    DrawPrintRoundRect(p, h, 3, Qt::white, Qt::NoBrush);
    const int f = h.top + CmToDots(m, 0.1);
    const int t = (h.bottom - f) / 3;
    const int x = h.left + CmToDots(m, 0.8);

    QFont font = p.font();
    font.setUnderline(true);
    p.setFont(font);
    DrawPrintText(p, x, f + t - CmToDots(m, 0.4), o.title, Qt::black, 16);
    font = p.font();
    font.setUnderline(false);
    p.setFont(font);
    DrawPrintText(p, x, f + 2 * t, o.subtitle, Qt::black, 12);

    const int x2 = CmToDots(m, 0.5) + ((h.right - h.left) / 3) * 2;
    DrawPrintText(p, x2, f + t, o.dateLine, Qt::black, 11);
    DrawPrintText(p, x2, f + 2 * t, o.totalLine, Qt::black, 11);

    DrawPrintText(p, h.right - CmToDots(m, 1.1), h.top + CmToDots(m, 0.1),
                  QStringLiteral("p.%1").arg(pageNumber, 3), Qt::black, 8);
    DrawPrintText(p, h.right - CmToDots(m, 1.5), h.top + CmToDots(m, 0.5), printDate, Qt::black, 8);
}

void FillRow(QPainter& p, const DotRect& r, const QColor& colour)
{
    DrawPrintRect(p, r, Qt::SolidLine, 0, colour, Qt::SolidPattern);
}

void PaintCell(QPainter& p, const PrintMetrics& m, const PlannedColumn& col, const DotRect& row,
               const QString& raw, TAlignment alignment, int size, const QColor& colour)
{
    const QString text = raw.trimmed();
    if (text.isEmpty())
        return;
    QFont font = p.font();
    font.setPointSize(size > 0 ? size : 9);
    p.setFont(font);
    p.setPen(colour.isValid() ? colour : QColor(Qt::black));
    const QFontMetrics fm(font, p.device());
    const int y = row.top + (row.height() - fm.height()) / 2 + fm.ascent();
    const int w = fm.horizontalAdvance(text);
    int x;
    switch (alignment) {
    case taRightJustify: x = col.right - CmToDots(m, 0.08) - w; break;
    case taCenter: x = col.left + (col.right - col.left - w) / 2; break;
    default: x = col.left + CmToDots(m, 0.05); break;
    }
    p.drawText(QPoint(x, y), text);
}

}  // namespace

void PaintTablePage(QPainter& p, const PrintMetrics& m, const TablePlan& plan, const PlannedPage& page,
                    const TablePrintSource& source, const TablePrintOptions& o,
                    const PrintColours& colours, const QString& printDate)
{
    const PageLayout& layout = plan.layout;
    ResetCanvas(p);
    PaintHeading(p, m, layout, page.pageNumber, o, printDate);

    const DotRect table = layout.table;
    const int rows = plan.rowsPerPage;
    const int col0Right = page.columns.isEmpty() ? table.left : page.columns[0].right;

    if (colours.wakPrn) {
        p.fillRect(DotRect{table.left, table.top, col0Right, table.bottom}.toQRect(), ColorFromBgr(colours.wakColor));
        p.fillRect(plan.rowRect(0).toQRect(), ColorFromBgr(colours.wakColor));
    }

    const bool stripes = source.striped() && o.markedRows.isEmpty();
    for (int j = 1; j < rows; ++j) {
        const DotRect r = plan.rowRect(j);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(table.left, r.top, table.right, r.top);
        const DotRect fill{col0Right, r.top, table.right, r.bottom};
        if (stripes && j % 2 == 0)
            FillRow(p, fill, ColorFromBgr(colours.stpColor));
        if (o.markedRows.contains(j))
            FillRow(p, fill, ColorFromBgr(colours.mkgColor));
    }
    // Red lines after the fills, so that a filled row's outline does not hide its red line.
    for (int j = 1; j < rows; ++j) {
        if (!o.redLineRows.contains(j))
            continue;
        const int y = plan.rowRect(j).top;
        p.setPen(QPen(Qt::red, 2));
        p.drawLine(col0Right, y, table.right, y);
    }

    p.setPen(QPen(Qt::black, 1));
    for (const PlannedColumn& c : page.columns)
        if (c.width > 0)
            p.drawLine(c.right, table.top, c.right, table.bottom);
    // The frame last, so that the fills do not cover its inner half.
    DrawPrintRect(p, table, Qt::SolidLine, 3, Qt::white, Qt::NoBrush);

    for (int j = 0; j < rows; ++j) {
        const int gridRow = page.rows.value(j, -1);
        if (gridRow < 0)
            continue;
        const DotRect r = plan.rowRect(j);
        for (const PlannedColumn& c : page.columns) {
            if (c.width <= 0 || c.source < 0)
                continue;
            const PrintColumn def = source.column(c.source);
            if (j == 0)
                PaintCell(p, m, c, r, def.caption, def.fixAlignment, def.fixFontSize, def.fixFontColor);
            else
                PaintCell(p, m, c, r, source.cell(c.source, gridRow), def.alignment, def.fontSize, def.fontColor);
        }
    }

    if (!o.organisation.isEmpty()) {
        const int w = PrintTextWidth(p, o.organisation, 10);
        DrawPrintText(p, layout.footer.right - CmToDots(m, 0.5) - w, layout.footer.top + CmToDots(m, 0.1),
                      o.organisation, Qt::black, 10);
    }
    DrawPunchMark(p, m, layout);
}
