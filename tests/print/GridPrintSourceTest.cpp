/*
 * Checks that GridPrintSource carries a grid model's captions, widths, alignments, font size and
 * colour, stripe style and cells over to the print-source interface. It also checks that
 * TablePrint of a grid view puts those texts into a PDF in order. PdfOutput reads the PDF back
 * with pdftotext.
 */
#include "PdfSupport.h"
#include "print/TablePrint.h"
#include "sheet/GridModel.h"
#include "sheet/SGridEx.h"

#include <gtest/gtest.h>

namespace {

// A grid of three columns: a number column, a name, a right-aligned quantity in 11 pt red.
void MakeGrid(GridModel& g, int dataRows)
{
    g.setColCount(3);
    // Row 0 holds the captions, so the row count is the data rows plus one: 4 data rows give the
    // source 5 rows.
    g.setRowCount(dataRows + 1);
    const QStringList captions = {QStringLiteral("No"), QStringLiteral(u"品名"), QStringLiteral(u"数量")};
    // These widths add up to 30 + 120 + 60 = 210, the screen width the source reports when none is
    // given.
    const QList<int> widths = {30, 120, 60};
    for (int c = 0; c < 3; ++c) {
        g.GridColumns()[c].setCaption(captions[c]);
        g.setColWidths(c, widths[c]);
    }
    // Only column 2 leaves the defaults, and the column(2) checks below read these values back.
    TGridColumn& qty = g.GridColumns()[2];
    qty.setAlignment(taRightJustify);
    qty.setFixAlignment(taCenter);
    QFont f = qty.Font();
    f.setPointSize(11);
    qty.setFont(f);
    qty.setFontColor(Qt::red);
    for (int r = 1; r <= dataRows; ++r) {
        g.setCells(0, r, QString::number(r));
        g.setCells(1, r, QStringLiteral(u"品%1").arg(r));
        g.setCells(2, r, QString::number(r * 10));
    }
}

}  // namespace

TEST(GridPrintSource, TakesCaptionsWidthsAlignmentsFontsAndCells)
{
    GridModel g;
    MakeGrid(g, 4);
    g.setGridStyle(gsStriped);
    const GridPrintSource s(g);
    EXPECT_EQ(s.columnCount(), 3);
    EXPECT_EQ(s.rowCount(), 5);
    EXPECT_EQ(s.screenWidth(), 210);
    EXPECT_TRUE(s.striped());
    const PrintColumn q = s.column(2);
    EXPECT_EQ(q.caption, QStringLiteral(u"数量"));
    EXPECT_EQ(q.width, 60);
    EXPECT_EQ(q.alignment, taRightJustify);
    EXPECT_EQ(q.fixAlignment, taCenter);
    EXPECT_EQ(q.fontSize, 11);
    EXPECT_EQ(q.fontColor, QColor(Qt::red));
    EXPECT_EQ(s.cell(1, 3), QStringLiteral(u"品3"));
    // Row 99 lies past the 5 rows, and cell answers with an empty string.
    EXPECT_EQ(s.cell(1, 99), QString());
    // A width given to the constructor takes the place of the 210 summed from the columns.
    EXPECT_EQ(GridPrintSource(g, 100).screenWidth(), 100);
}

TEST(GridPrintSource, PrintsAGridView)
{
    PdfOutput pdf;
    TSGridEx view;
    MakeGrid(view.grid(), 3);
    view.resize(400, 200);
    TablePrintOptions o;
    o.title = QStringLiteral(u"品目マスタ－");
    o.rowsPerPage = 40;
    // PdfOutput, made before the print, points the print output at its PDF file. With 3 data rows
    // plus the caption and 40 rows per page, everything fits on one page.
    ASSERT_TRUE(TablePrint(view, o));
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(InOrder(pdf.text(), {QStringLiteral(u"品名"), QStringLiteral(u"数量"), QStringLiteral(u"品1"),
                                     QStringLiteral("10"), QStringLiteral(u"品3"), QStringLiteral("30")}));
}
