/*
 * Paints one planned table page in layers, so later strokes stay visible over earlier ones. The
 * layers are the heading box and its texts, the fixed-column and caption fills, row rules, stripes
 * and marks, red lines, column rules and the frame, then the texts, the organisation name and the
 * punch mark. Each column gets one CellStyle for its caption and one for its cells, built once per
 * page. PaintCell keeps a pointer to the style last put on the painter, so the font and pen are
 * set only when they differ.
 */
#include "print/PagePainter.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

void PaintHeading(QPainter& p, const PrintMetrics& m, const PageLayout& layout, int pageNumber,
                  const TablePrintOptions& o, const QString& printDate)
{
    DotRect h = layout.heading;
    // The drawn box stops 0.35 cm above the heading's bottom edge.
    h.bottom -= CmToDots(m, 0.35);
    DrawPrintRoundRect(p, h, 3, Qt::white, Qt::NoBrush);
    const int f = h.top + CmToDots(m, 0.1);
    // t is a third of the box height below f. The title line sits at the first third, raised by
    // 0.4 cm, and the subtitle at the second.
    const int t = (h.bottom - f) / 3;
    const int x = h.left + CmToDots(m, 0.8);

    // The title and the subtitle end before the date and total lines begin: a long one (a company
    // and department name) is printed smaller, down to a size still read easily, and cut short
    // only below that.
    const int x2 = CmToDots(m, 0.5) + ((h.right - h.left) / 3) * 2;
    const int room = x2 - CmToDots(m, 0.3) - x;
    const auto fitted = [&](const QString& text, int size, int y) {
        constexpr int Smallest = 8;
        // Steps down one point at a time until the text fits or 8 points is reached. Eliding then
        // cuts whatever still overflows at that size; a negative room is clamped to 0.
        while (size > Smallest && PrintTextWidth(p, text, size) > room)
            --size;
        QFont small = p.font();
        small.setPointSize(size);
        const QString shown = QFontMetrics(small, p.device()).elidedText(text, Qt::ElideRight, std::max(room, 0));
        DrawPrintText(p, x, y, shown, Qt::black, size);
    };
    QFont font = p.font();
    // The underline is set on the painter font, which DrawPrintText keeps, so only the title is
    // underlined and it is switched off again before the subtitle.
    font.setUnderline(true);
    p.setFont(font);
    fitted(o.title, 16, f + t - CmToDots(m, 0.4));
    font = p.font();
    font.setUnderline(false);
    p.setFont(font);
    fitted(o.subtitle, 12, f + 2 * t);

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

// How the cells of one column are drawn: font, its metrics on the printer, colour, alignment.
// Made once per page and column, not per cell: a font's metrics on the printer cost a font
// engine lookup each time they are made.
struct CellStyle {
    CellStyle(const QFont& base, const QPaintDevice* device, TAlignment align, int size, const QColor& colour)
        : font(WithSize(base, size)), metrics(font, device), pen(colour.isValid() ? colour : QColor(Qt::black)),
          alignment(align)
    {
    }
    // A size of 0 or less falls back to 9 points, and an invalid colour falls back to black.
    static QFont WithSize(QFont f, int size)
    {
        f.setPointSize(size > 0 ? size : 9);
        return f;
    }
    QFont font;
    QFontMetrics metrics;
    QColor pen;
    TAlignment alignment;
};

void PaintCell(QPainter& p, const PrintMetrics& m, const PlannedColumn& col, const DotRect& row,
               const QString& raw, const CellStyle& style, const CellStyle*& current)
{
    const QString text = raw.trimmed();
    // Blank or all-space cells draw nothing and leave `current` as it was.
    if (text.isEmpty())
        return;
    // `current` must point into styles that outlive the calls. Two distinct styles with an equal
    // font or pen skip that setter.
    if (current != &style) {
        if (!current || current->font != style.font)
            p.setFont(style.font);
        if (!current || current->pen != style.pen)
            p.setPen(style.pen);
        current = &style;
    }
    const QFontMetrics& fm = style.metrics;
    // Centres the font's line height in the row and places the baseline: a 37-dot row with height
    // 29 and ascent 25 gives top + 4 + 25.
    const int y = row.top + (row.height() - fm.height()) / 2 + fm.ascent();
    const int w = fm.horizontalAdvance(text);
    int x;
    switch (style.alignment) {
    // Right-aligned text ends 0.08 cm inside the column, and left-aligned text starts 0.05 cm in.
    // Every other alignment is treated as left.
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
    // The fixed column's right edge. With no columns it is the table's left, so the fills cover
    // the whole width.
    const int col0Right = page.columns.isEmpty() ? table.left : page.columns[0].right;

    if (colours.wakPrn) {
        p.fillRect(DotRect{table.left, table.top, col0Right, table.bottom}.toQRect(), ColorFromBgr(colours.wakColor));
        p.fillRect(plan.rowRect(0).toQRect(), ColorFromBgr(colours.wakColor));
    }

    // Marked rows turn stripes off for the whole page. Row 1 is odd, so stripes start on row 2.
    const bool stripes = source.striped() && o.markedRows.isEmpty();
    // Starts at 1 because row 0's top edge is the frame. Each row's rule is its top edge, and the
    // fills leave out the fixed column.
    for (int j = 1; j < rows; ++j) {
        const DotRect r = plan.rowRect(j);
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(table.left, r.top, table.right, r.top);
        const DotRect fill{col0Right, r.top, table.right, r.bottom};
        if (stripes && j % 2 == 0)
            FillRow(p, fill, ColorFromBgr(colours.stpColor));
        // Filled after the stripe, so a marked row shows the mark colour.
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

    // Each column's caption and cell styles, on the font the page has at this point.
    const QFont base = p.font();
    std::vector<CellStyle> captionStyles, cellStyles;
    std::vector<PrintColumn> defs;
    captionStyles.reserve(size_t(page.columns.size()));
    cellStyles.reserve(size_t(page.columns.size()));
    defs.reserve(size_t(page.columns.size()));
    for (const PlannedColumn& c : page.columns) {
        // A column without a source still gets a default definition, so defs and the style vectors
        // keep the same indexes as page.columns.
        defs.push_back(c.source >= 0 ? source.column(c.source) : PrintColumn{});
        const PrintColumn& def = defs.back();
        captionStyles.emplace_back(base, p.device(), def.fixAlignment, def.fixFontSize, def.fixFontColor);
        cellStyles.emplace_back(base, p.device(), def.alignment, def.fontSize, def.fontColor);
    }
    // Null at first, so the first painted text sets both font and pen.
    const CellStyle* current = nullptr;
    for (int j = 0; j < rows; ++j) {
        // Rows with no grid row (-1 or past the list) stay empty. Captions also need page.rows[0]
        // to be 0 or more.
        const int gridRow = page.rows.value(j, -1);
        if (gridRow < 0)
            continue;
        const DotRect r = plan.rowRect(j);
        for (qsizetype k = 0; k < page.columns.size(); ++k) {
            const PlannedColumn& c = page.columns[k];
            if (c.width <= 0 || c.source < 0)
                continue;
            // Row 0 is the caption row, drawn with the fixed styles.
            if (j == 0)
                PaintCell(p, m, c, r, defs[size_t(k)].caption, captionStyles[size_t(k)], current);
            else
                PaintCell(p, m, c, r, source.cell(c.source, gridRow), cellStyles[size_t(k)], current);
        }
    }

    if (!o.organisation.isEmpty()) {
        // Right-aligned 0.5 cm inside the footer's right edge and 0.1 cm below its top.
        const int w = PrintTextWidth(p, o.organisation, 10);
        DrawPrintText(p, layout.footer.right - CmToDots(m, 0.5) - w, layout.footer.top + CmToDots(m, 0.1),
                      o.organisation, Qt::black, 10);
    }
    DrawPunchMark(p, m, layout);
}
