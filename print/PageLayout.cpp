/*
 * Turns printer metrics into centimetre-to-dot conversion and builds the page rectangles of table
 * and form printouts from margins given in centimetres. Frame sets the margins and the heading
 * band, and leaves the table as a zero-height band at headingBottom. TablePageLayout and
 * FormPageLayout then size the table, the rows and the footer.
 */
#include "print/PageLayout.h"

#include <cmath>

PrintMetrics PrintMetrics::ForPage(int widthDots, int heightDots, int dpiX, int dpiY)
{
    PrintMetrics m;
    m.widthDots = m.paperWidthDots = widthDots;
    m.heightDots = m.paperHeightDots = heightDots;
    m.dpiX = dpiX;
    m.dpiY = dpiY;
    // For example, 2480 dots at 300 dpi give 2480 × 25.4 / 300 ≈ 209.97 mm. A dpi of 0 leaves the
    // size at 0 and dotsPerCm at 0, so valid() is false.
    m.widthMm = m.paperWidthMm = dpiX > 0 ? widthDots * 25.4 / dpiX : 0;
    m.heightMm = m.paperHeightMm = dpiY > 0 ? heightDots * 25.4 / dpiY : 0;
    // Computed from the millimetres, this equals dpi / 2.54: 2480 / 209.97 × 10 ≈ 118.1 dots per
    // cm at 300 dpi.
    m.dotsPerCm = m.widthMm > 0 ? widthDots / m.widthMm * 10 : 0;
    return m;
}

int CmToDots(const PrintMetrics& metrics, double cm)
{
    if (cm == 0)
        return 0;
    // Rounded to the nearest dot: 1.8 cm at 118.1 dots/cm gives 212.6, so 213.
    return int(std::lround(cm * metrics.dotsPerCm));
}

namespace {

int RowsFor(PrintOrientation orientation, int rows)
{
    // A negative count also falls through to the defaults.
    if (rows > 0)
        return rows;
    return orientation == PrintOrientation::Landscape ? 30 : 80;
}

PageLayout Frame(const PrintMetrics& m, double leftCm, double rightCm, double topCm,
                 double headingBottomCm, double footerHeightCm, double bottomMarginCm)
{
    PageLayout p;
    p.pageWidth = m.widthDots;
    p.pageHeight = m.heightDots;
    p.leftMargin = CmToDots(m, leftCm);
    p.rightMargin = CmToDots(m, rightCm);
    p.topMargin = CmToDots(m, topCm);
    p.headingBottom = CmToDots(m, headingBottomCm);
    p.footerHeight = CmToDots(m, footerHeightCm);
    p.bottomMargin = CmToDots(m, bottomMarginCm);
    const int left = p.leftMargin;
    const int right = m.widthDots - p.rightMargin;
    p.heading = {left, p.topMargin, right, p.headingBottom};
    // Zero height here; each layout function sets table.bottom itself.
    p.table = {left, p.headingBottom, right, p.headingBottom};
    return p;
}

}  // namespace

PageLayout TablePageLayout(const PrintMetrics& m, PrintOrientation orientation, int rows,
                           double leftCm, double rightCm, double topCm, double headingBottomCm,
                           double footerHeightCm, double bottomMarginCm, double rowHeightCm)
{
    PageLayout p = Frame(m, leftCm, rightCm, topCm, headingBottomCm, footerHeightCm, bottomMarginCm);
    p.rows = RowsFor(orientation, rows);
    p.rowHeight = rowHeightCm > 0 ? CmToDots(m, rowHeightCm)
                                  : std::max(0, m.heightDots - p.footerHeight - p.headingBottom) / p.rows;
    // The table ends after whole rows, so it may stop short of the room it was given. The footer
    // hangs below it, less the bottom margin.
    p.table.bottom = p.table.top + p.rows * p.rowHeight;
    p.footer = {p.table.left, p.table.bottom, p.table.right,
                p.table.bottom + p.footerHeight - p.bottomMargin};
    return p;
}

PageLayout FormPageLayout(const PrintMetrics& m, PrintOrientation orientation, int rows,
                          double leftCm, double rightCm, double topCm, double headingBottomCm,
                          double footerHeightCm, double bottomMarginCm, double rowHeightCm,
                          double headingGapCm)
{
    PageLayout p = Frame(m, leftCm, rightCm, topCm, headingBottomCm, footerHeightCm, bottomMarginCm);
    p.rows = RowsFor(orientation, rows);
    // Clamped so that a bottom margin reaching above the heading gives an empty table rather than
    // a negative height.
    p.table.bottom = std::max(p.table.top, m.heightDots - p.bottomMargin);
    p.rowHeight = rowHeightCm > 0 ? CmToDots(m, rowHeightCm) : p.table.height() / p.rows;
    // Replaces the heading bottom that Frame set, so the heading no longer meets the table.
    p.heading.bottom = CmToDots(m, headingBottomCm - headingGapCm - 0.15);
    // The footer lies inside the table's last footerHeight dots, not below it.
    p.footer = {p.table.left, p.table.bottom - p.footerHeight, p.table.right, p.table.bottom};
    return p;
}

PageLayout StandardTableLayout(const PrintMetrics& metrics, PrintOrientation orientation)
{
    // The row height is left at its default of 0, so it is derived from the room between heading
    // and footer.
    return TablePageLayout(metrics, orientation, 55, 1.8, 0.5, 0.3, 2.3, 0.5, 0.3);
}
