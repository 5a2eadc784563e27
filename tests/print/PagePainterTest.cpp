/*
 * Paints one planned table page onto a white A4 image at 150 dpi and samples its pixels. The
 * samples cover the frames, the fill colours, stripes, marked rows, red lines, left-out columns,
 * alignment and the room given to the heading texts. DrawnPage plans with PlanTablePrint, then
 * paints the first planned page with PaintTablePage, so each check takes its dot positions from
 * the same plan that drove the drawing. Colours are compared exactly.
 */
#include "PrintFixture.h"
#include "print/PagePainter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// One planned page drawn on a white A4 image at 150 dpi.
struct DrawnPage {
    TablePlan plan;
    QImage image;

    // The plan has to be made before painting, since PaintTablePage reads plan.pages[0]. Only that
    // first page is drawn.
    DrawnPage(const ListSource& source, const TablePrintOptions& options,
              const PrintColours& colours = PrintColours{})
    {
        const PrintMetrics m = A4();
        plan = PlanTablePrint(m, source, options);
        image = QImage(m.widthDots, m.heightDots, QImage::Format_RGB32);
        // 150 dpi as dots per metre is 150 / 0.0254 ≈ 5905.5, truncated to 5905. This makes the
        // image's resolution match the 150 dpi of the plan's dots.
        image.setDotsPerMeterX(int(150 / 0.0254));
        image.setDotsPerMeterY(int(150 / 0.0254));
        image.fill(Qt::white);
        QPainter p(&image);
        PaintTablePage(p, m, plan, plan.pages[0], source, options, colours, QStringLiteral("26/12/15"));
    }
    // A point inside page row `row`, near the right edge of page column `col` (no text there).
    QColor cellColour(int col, int row) const
    {
        // The sample sits at mid-height of the row and 6 dots in from the column's right edge. The
        // short cell texts stay clear of that spot, so it shows only the cell's fill.
        const DotRect r = plan.rowRect(row);
        return image.pixelColor(plan.pages[0].columns[col].right - 6, (r.top + r.bottom) / 2);
    }
    bool anyPixel(QRgb colour) const
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == colour)
                    return true;
        return false;
    }
};

// Lightness under 100 of 255 counts as a frame line or text. White paper and the pale fills stay
// above it.
bool IsDark(const QColor& c) { return c.lightness() < 100; }

// With 10 rows per page, each page holds the caption row and nine data rows.
TablePrintOptions Options(int rowsPerPage = 10)
{
    TablePrintOptions o;
    o.title = QStringLiteral("T");
    o.rowsPerPage = rowsPerPage;
    return o;
}

}  // namespace

TEST(PagePainter, HeadingFrameAndTableFrame)
{
    const DrawnPage d(ListSource::Make({40, 200, 200}, 3), Options());
    const PageLayout& l = d.plan.layout;
    const int mid = (l.heading.left + l.heading.right) / 2;
    EXPECT_TRUE(IsDark(d.image.pixelColor(mid, l.heading.top)));
    EXPECT_TRUE(IsDark(d.image.pixelColor(mid, l.heading.bottom - CmToDots(A4(), 0.35))));
    EXPECT_FALSE(IsDark(d.image.pixelColor(mid, l.heading.top - 4)));
    // The table frame shows on its top edge and on its left edge at mid-height.
    EXPECT_TRUE(IsDark(d.image.pixelColor(mid, l.table.top)));
    EXPECT_TRUE(IsDark(d.image.pixelColor(l.table.left, (l.table.top + l.table.bottom) / 2)));
}

TEST(PagePainter, FrameColourOnCaptionRowAndFixedColumnOnly)
{
    const DrawnPage d(ListSource::Make({40, 200, 200}, 3), Options());
    // 0xFFF5EC is the default wakColor. The caption row (row 0) and the fixed column 0 get it,
    // while other data cells stay white.
    const QColor wak = ColorFromBgr(0xFFF5EC);
    EXPECT_EQ(d.cellColour(1, 0), wak);
    EXPECT_EQ(d.cellColour(0, 4), wak);
    EXPECT_EQ(d.cellColour(1, 4), QColor(Qt::white));

    PrintColours off;
    // With wakPrn off, the caption row prints on white.
    off.wakPrn = false;
    const DrawnPage plain(ListSource::Make({40, 200, 200}, 3), Options(), off);
    EXPECT_EQ(plain.cellColour(1, 0), QColor(Qt::white));
}

TEST(PagePainter, StripesOnEvenRowsUnlessRowsAreMarked)
{
    ListSource s = ListSource::Make({40, 200, 200}, 20);
    s.stripes = true;
    // These are the default stpColor and mkgColor values.
    const QColor stripe = ColorFromBgr(0xE6FFFF), marked = ColorFromBgr(0xF4F8FF);
    const DrawnPage striped(s, Options());
    // Rows 1–9 are the data rows of the first page. Only the even ones take the stripe colour.
    for (int j = 1; j < 10; ++j)
        EXPECT_EQ(striped.cellColour(2, j), j % 2 == 0 ? stripe : QColor(Qt::white)) << j;
    EXPECT_EQ(striped.cellColour(0, 2), ColorFromBgr(0xFFF5EC));  // the fixed column keeps its colour

    TablePrintOptions o = Options();
    // Marking row 3 fills that row with the marked colour and leaves rows 2, 4 and 6 white, even
    // though stripes are on.
    o.markedRows = {3};
    const DrawnPage mark(s, o);
    EXPECT_EQ(mark.cellColour(1, 3), marked);
    for (int j : {1, 2, 4, 6})
        EXPECT_EQ(mark.cellColour(1, j), QColor(Qt::white)) << j;

    s.stripes = false;
    EXPECT_EQ(DrawnPage(s, Options()).cellColour(1, 2), QColor(Qt::white));
}

TEST(PagePainter, RedLineAlongTheTopOfItsRow)
{
    TablePrintOptions o = Options();
    o.redLineRows = {4};
    // The row is also marked, so its fill is painted and the line must still show over it.
    o.markedRows = {4};  // a fill does not hide it
    const DrawnPage d(ListSource::Make({40, 200, 200}, 20), o);
    // The line lies on the row's top edge, sampled 20 dots inside column 1's right edge. The next
    // row's top edge must not be red, and neither may the fixed column on this row.
    const int y = d.plan.rowRect(4).top;
    const int x = d.plan.pages[0].columns[1].right - 20;
    EXPECT_EQ(d.image.pixelColor(x, y), QColor(Qt::red));
    EXPECT_NE(d.image.pixelColor(x, d.plan.rowRect(5).top), QColor(Qt::red));
    // Not over the fixed column.
    EXPECT_NE(d.image.pixelColor(d.plan.pages[0].columns[0].right - 4, y), QColor(Qt::red));
}

TEST(PagePainter, LeftOutColumnDrawsNothing)
{
    ListSource s = ListSource::Make({40, 200, 200}, 3);
    // Blue is used only by column 1, so blue pixels anywhere prove the column was drawn. Leaving
    // it out of printedColumns must remove every one of them.
    s.cols[1].fontColor = QColor(0, 0, 255);
    s.cols[1].fixFontColor = QColor(0, 0, 255);
    const DrawnPage shown(s, Options());
    EXPECT_TRUE(shown.anyPixel(qRgb(0, 0, 255)));  // the colour is drawn when the column is printed
    TablePrintOptions o = Options();
    o.printedColumns = {0, 2};
    const DrawnPage hidden(s, o);
    EXPECT_FALSE(hidden.anyPixel(qRgb(0, 0, 255)));
}

TEST(PagePainter, AlignmentFollowsTheSourceColumn)
{
    // Column 2 is right-aligned; in the second band it is the first page column after column 0.
    ListSource s = ListSource::Make({40, 200, 200, 200, 200}, 2);
    // The narrower screen width splits the five columns into bands, and the second planned page is
    // checked.
    s.screen = 300;
    s.cols[3].alignment = taRightJustify;
    s.cols[3].fontColor = QColor(0, 0, 255);
    const PrintMetrics m = A4();
    const TablePrintOptions o = Options();
    const TablePlan plan = PlanTablePrint(m, s, o);
    ASSERT_GE(plan.pages.size(), 2);
    const PlannedPage& page = plan.pages[1];
    // The plan is asserted first, so the pixel checks below refer to source column 3 as page
    // column 1.
    ASSERT_EQ(page.columns[1].source, 3);
    QImage image(m.widthDots, m.heightDots, QImage::Format_RGB32);
    image.setDotsPerMeterX(int(150 / 0.0254));
    image.setDotsPerMeterY(int(150 / 0.0254));
    image.fill(Qt::white);
    {
        QPainter p(&image);
        PaintTablePage(p, m, plan, page, s, o, PrintColours{}, QStringLiteral("26/12/15"));
    }
    // The blue text of row 1 ends just left of the column's right edge, far from its left edge.
    const DotRect r = plan.rowRect(1);
    // minX and maxX collect the horizontal extent of the blue text. Blue above 200 with red below
    // 100 separates it from black lines and white paper.
    int minX = INT_MAX, maxX = -1;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = page.columns[1].left; x < page.columns[1].right; ++x)
            if (QColor(image.pixel(x, y)).blue() > 200 && QColor(image.pixel(x, y)).red() < 100) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    ASSERT_GE(maxX, 0);
    // Right-aligned text ends within 4 dots to the left of the column's right edge less a 0.08 cm
    // gap. 0.08 cm is 4.72 dots, so CmToDots gives 5.
    EXPECT_LE(maxX, page.columns[1].right - CmToDots(m, 0.08));
    EXPECT_GE(maxX, page.columns[1].right - CmToDots(m, 0.08) - 4);
    // The text's leftmost pixel lies right of the column's middle, which rules out left alignment.
    EXPECT_GT(minX, (page.columns[1].left + page.columns[1].right) / 2);
}

// A long subtitle (a company and department name) stays left of the date and total lines; a short
// one keeps its size.
TEST(PagePainter, HeadingTextsEndBeforeTheDateAndTotal)
{
    // darkAfter paints a page with the given subtitle and scans the subtitle's line. It returns
    // whether any dark pixel reaches x2, and reports through anyText whether anything was drawn
    // there at all.
    const auto darkAfter = [](const QString& subtitle, bool* anyText) {
        TablePrintOptions o = Options();
        o.subtitle = subtitle;
        const DrawnPage d(ListSource::Make({40, 200, 200}, 3), o);
        const PrintMetrics m = A4();
        DotRect h = d.plan.layout.heading;
        h.bottom -= CmToDots(m, 0.35);
        // The text area starts 0.1 cm below the heading top and ends 0.35 cm above its bottom, and
        // is split into three lines of height t. The third line is the subtitle's. x2 lies 0.5 cm
        // plus two thirds of the heading width from the page edge.
        const int f = h.top + CmToDots(m, 0.1);
        const int t = (h.bottom - f) / 3;
        const int x2 = CmToDots(m, 0.5) + ((h.right - h.left) / 3) * 2;
        // The subtitle's line, away from the frame; nothing else is printed there right of x2.
        *anyText = false;
        int rightmost = -1;
        for (int y = f + 2 * t; y < h.bottom - 4; ++y)
            for (int x = h.left + 8; x < h.right - 8; ++x)
                if (IsDark(d.image.pixelColor(x, y))) {
                    *anyText = true;
                    rightmost = std::max(rightmost, x);
                }
        return rightmost >= x2;
    };
    bool drawn = false;
    // A long name must both be drawn and stay left of x2.
    EXPECT_FALSE(darkAfter(QStringLiteral(u"株式会社グリーンテーブル・洋食レストラン みどり亭 厨房"), &drawn));
    EXPECT_TRUE(drawn);
    // Twenty repeats make an 80-character subtitle, far wider than the room, and it must still
    // show without crossing x2.
    EXPECT_FALSE(darkAfter(QStringLiteral(u"株式会社").repeated(20), &drawn));
    EXPECT_TRUE(drawn);
}
