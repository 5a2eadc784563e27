/*
 * Checks table and form printing by reading back, page by page, the text of the PDF that PdfOutput
 * captures. The fixture pins the clock to one moment so the printed date is fixed, and sets an
 * empty date-time on teardown. Options builds one set of headings, total and footer, and each test
 * changes only what it checks. The tests cover page splitting by rowsPerPage, several tables in
 * one document with page numbers restarting per table, orientation, empty footer and total, the
 * lower-level form drawing calls, and an output file that cannot be written.
 */
#include "PdfSupport.h"
#include "PrintFixture.h"
#include "support/ScriptedDriver.h"
#include "base/Dates.h"
#include "print/TablePrint.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class TablePrintPdf : public ::testing::Test {
protected:
    // The fixed clock makes the short date on the first page of the first test come out as
    // 26/12/15.
    void SetUp() override { SetClockForTests(QDateTime(QDate(2026, 12, 15), QTime(10, 0))); }
    void TearDown() override { SetClockForTests(QDateTime()); }
    // Each test of this fixture reads its pages and page size from this member.
    PdfOutput pdf;
};

// Only the title and rows per page vary by test; the other fields stay the same so that tests can
// clear one of them and look for its absence.
TablePrintOptions Options(const QString& title, int rowsPerPage)
{
    TablePrintOptions o;
    o.title = title;
    o.subtitle = QStringLiteral(u"食材部");
    o.dateLine = QStringLiteral(u"実施日 2026/12/01");
    o.totalLine = QStringLiteral(u"合計 12,345円");
    o.organisation = QStringLiteral(u"ストックル食堂");
    o.rowsPerPage = rowsPerPage;
    return o;
}

}  // namespace

TEST_F(TablePrintPdf, OneTableIsOneDocumentOfAllItsPages)
{
    // Worked numbers: rowsPerPage counts the caption row, so 40 leaves 39 data rows a page. Rows
    // 1–39, 40–78, 79–117 and 118 alone make the four pages expected below.
    const ListSource s = ListSource::Make({40, 150, 150}, 118);
    ASSERT_TRUE(TablePrint(s, Options(QStringLiteral(u"棚卸表"), 40)));
    EXPECT_EQ(pdf.pageCount(), 4);
    const QString first = pdf.text(1);
    EXPECT_EQ(PrintedPageNumber(first), 1);
    // The heading items must come in this order, with the clock's date printed as yy/MM/dd between
    // the date line and the subtitle.
    EXPECT_TRUE(InOrder(first, {QStringLiteral(u"棚卸表"), QStringLiteral(u"実施日 2026/12/01"),
                                QStringLiteral("26/12/15"), QStringLiteral(u"食材部"), QStringLiteral(u"合計 12,345円")}))
        << first.toStdString();
    EXPECT_TRUE(InOrder(first, {QStringLiteral("C0"), QStringLiteral("C1"), QStringLiteral("C2"),
                                QStringLiteral("r1c0"), QStringLiteral("r1c1"), QStringLiteral("r1c2"),
                                QStringLiteral("r2c0"), QStringLiteral("r39c2"), QStringLiteral(u"ストックル食堂")}));
    // Row 40 opens page two, so it must not appear on page one.
    EXPECT_FALSE(first.contains(QStringLiteral("r40c1")));
    const QString last = pdf.text(4);
    EXPECT_EQ(PrintedPageNumber(last), 4);
    EXPECT_TRUE(InOrder(last, {QStringLiteral("C1"), QStringLiteral("r118c1")}));
    // Row 117 ends page three and row 118 sits alone on page four.
    EXPECT_FALSE(last.contains(QStringLiteral("r117c1")));
    EXPECT_EQ(pdf.pageSize(), QStringLiteral("portrait"));
}

TEST_F(TablePrintPdf, ChosenTablesPrintInOneDocumentEachFromPageOne)
{
    const ListSource a = ListSource::Make({40, 150}, 5);
    const ListSource b = ListSource::Make({40, 150}, 3);
    // At 3 rows per page each page has the caption row and two data rows. A's 5 rows take 3 pages
    // and B's 3 rows take 2, and B's page numbers start again from 1.
    ASSERT_TRUE(TablePrintMany({{&a, Options(QStringLiteral(u"表Ａ"), 3)}, {&b, Options(QStringLiteral(u"表Ｂ"), 3)}}));
    EXPECT_EQ(pdf.pageCount(), 5);  // 3 pages of A, 2 of B
    EXPECT_EQ(PrintedPageNumber(pdf.text(3)), 3);
    EXPECT_TRUE(InOrder(pdf.text(3), {QStringLiteral(u"表Ａ"), QStringLiteral("r5c1")}));
    EXPECT_EQ(PrintedPageNumber(pdf.text(4)), 1);
    EXPECT_TRUE(InOrder(pdf.text(4), {QStringLiteral(u"表Ｂ"), QStringLiteral("r1c1")}));
    EXPECT_EQ(PrintedPageNumber(pdf.text(5)), 2);
    EXPECT_TRUE(InOrder(pdf.text(5), {QStringLiteral(u"表Ｂ"), QStringLiteral("r3c1")}));
}

TEST_F(TablePrintPdf, LandscapeTable)
{
    TablePrintOptions o = Options(QStringLiteral(u"発注書"), 10);
    o.orientation = PrintOrientation::Landscape;
    ASSERT_TRUE(TablePrint(ListSource::Make({40, 150}, 3), o));
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.pageSize(), QStringLiteral("landscape"));
}

TEST_F(TablePrintPdf, EmptyFooterAndTotalPrintNothing)
{
    TablePrintOptions o = Options(QStringLiteral(u"品目マスタ－"), 10);
    o.organisation.clear();
    o.totalLine.clear();
    // With organisation and total cleared, neither string may be printed, not even the 合計 label.
    ASSERT_TRUE(TablePrint(ListSource::Make({40, 150}, 2), o));
    const QString t = pdf.text(1);
    EXPECT_TRUE(t.contains(QStringLiteral(u"品目マスタ－")));
    EXPECT_FALSE(t.contains(QStringLiteral(u"ストックル食堂")));
    EXPECT_FALSE(t.contains(QStringLiteral(u"合計")));
}

TEST_F(TablePrintPdf, FormOperationsOnOnePage)
{
    {
        // The PDF is read only after this block closes, once the job has gone out of scope.
        PrintJob job;
        ASSERT_TRUE(PrintBegin(PrintOrientation::Portrait));
        // The layout supplies the heading and table rectangles and the row height that the drawing
        // calls below use.
        const PageLayout l = FormPageLayout(CurrentPrintMetrics(), PrintOrientation::Portrait, 20, 1.5, 1.0,
                                            0.5, 4.0, 0.6, 0.8, 0, 0.5);
        PrintRoundRect(l.heading, 3, Qt::white, Qt::NoBrush);
        PrintText(l.heading.left + CmToDots(0.5), l.heading.top + CmToDots(0.3), QStringLiteral(u"基本情報"), Qt::black, 16);
        PrintRect(l.table, Qt::SolidLine, 1, Qt::yellow, Qt::SolidPattern);
        PrintTextLines(l.table, l.rowHeight, {QStringLiteral(u"一行目"), QStringLiteral(u"二行目")}, Qt::black, 10);
        PunchMark(l);
        PrintEnd();
        // All the drawing in this block must land on the one page the job started.
        EXPECT_EQ(PrintJob::pagesStarted(), 1);
    }
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_TRUE(InOrder(pdf.text(), {QStringLiteral(u"基本情報"), QStringLiteral(u"一行目"), QStringLiteral(u"二行目")}));
}

// No PdfOutput here. Output goes to a file in a folder that does not exist, so opening it fails.
TEST(TablePrintFailure, UnwritableOutputIsReportedAndNothingPrinted)
{
    ScriptedDriver driver;
    SetPrintOutputFile(QStringLiteral("/nonexistent-folder/out.pdf"));
    EXPECT_FALSE(TablePrint(ListSource::Make({40, 150}, 100), Options(QStringLiteral("T"), 10)));
    SetPrintOutputFile(QString());
    // At 10 rows per page, 100 rows would fill several pages, yet the failure must be reported
    // exactly once.
    EXPECT_EQ(driver.asked.size(), 1);  // reported once, not once per page
    EXPECT_FALSE(QFile::exists(QStringLiteral("/nonexistent-folder/out.pdf")));
    // After the failure no painter is left open for later printing.
    EXPECT_EQ(PrintPainter(), nullptr);
}
