/*
 * Tests for the report window TVtReportF and for StockReportShow, which opens it modally. They
 * check that FormInit fills the grid and labels, that DenPrin puts even a 61-node report on one
 * PDF page, that the print button asks for a printer before printing, that chosen columns reach
 * the clipboard with the choice stored in settings, and that stored widths and colour apply once
 * the window is shown. SetUp starts from the fixture's reset, dated state and adds a four-node
 * tree and the company, department and report names the labels show; ScriptedDriver supplies the
 * answers to the questions the form asks.
 */
#include "ReportFixture.h"

#include "base/Settings.h"
#include "base/SelectList.h"
#include "base/TextConv.h"
#include "controls/CuteButton.h"
#include "dialogs/FormChFm.h"
#include "master/MasterScreenRules.h"
#include "print/PdfSupport.h"
#include "print/PrintSettings.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "sheet/SGridEx.h"
#include "stocktake/VtReportF.h"
#include "support/ScriptedDriver.h"
#include "support/WhenModal.h"

#include <QComboBox>
#include <QLabel>
#include <type_traits>

namespace {

class ReportWindowTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        useTree({{0, u"全体"}, {1, u"野菜"}, {2, u"葉物"}, {1, u"肉"}});
        TanaBase.Company.Name = u"本社"_s;
        TanaBase.Department.Name = u"厨房"_s;
        TanaBase.ReportName = u"棚卸報告書"_s;
    }
    // Lines in the form passed with kind 1; the quantities 10, 3 and 1.5 total 14.5 and the values
    // 300, 594 and 2700 total 3594.
    const QStringList rows = {u"1,玉ねぎ,野菜,10,個,30,300,"_s, u"1,キャベツ,葉物,3,個,198,594,"_s,
                              u"1,豚ロース,肉,1.5,㎏,1800,2700,"_s};
    ScriptedDriver driver;
};

TEST_F(ReportWindowTest, FormInitFillsGridAndLabels)
{
    TVtReportF form;
    form.FormInit(tree, rows, u"¥3,594"_s, u" ３月"_s, 1);
    const GridModel& g = form.SGridEx1->grid();
    // Cells are addressed column first: row 0 holds the captions, rows 1 to 4 the four nodes in
    // tree order, and row 5 is the extra row whose first cell is 備考.
    EXPECT_EQ(g.RowCount(), 6); // nodes + 2
    EXPECT_EQ(g.ColCount(), 6);
    EXPECT_EQ(g.Cells(1, 0), u"品目分類"_s);
    EXPECT_EQ(g.Cells(5, 0), u"備考"_s);
    EXPECT_EQ(g.Cells(0, 4), u"  4"_s);
    // Column 2 of row 1, the root, counts all three items.
    EXPECT_EQ(g.Cells(2, 1), u"   3"_s);
    // Row 4 is 肉, whose only item 豚ロース is worth 2700.
    EXPECT_EQ(g.Cells(4, 4), QChar(YenSign) + u"2,700"_s);
    EXPECT_TRUE(g.Cells(1, 3).endsWith(u"葉物"_s));
    EXPECT_EQ(LastUsedRow(g), 4);
    EXPECT_EQ(form.windowTitle(), u"棚卸報告書"_s);
    EXPECT_EQ(form.CompLb->text(), u"本社・厨房"_s);
    EXPECT_EQ(form.LbGoukei2->text(), u"¥3,594"_s);
    EXPECT_EQ(form.tanaTukiCBox->currentText(), u" ３月"_s);
    EXPECT_EQ(form.tanaTukiCBox->count(), 12);
}

TEST_F(ReportWindowTest, PrintsTheWholeReportOnOnePage)
{
    // More nodes than any page's default rows: the report still takes one page.
    tree.clear();
    tree.append(u"全体"_s, 0);
    QStringList many;
    for (int i = 0; i < 60; ++i) {
        const QString name = u"分類%1"_s.arg(i);
        tree.append(name, 1);
        many << u"1,品%1,,%2,個,,10,,,%1,,,"_s.arg(i).arg(name); // item master lines
    }
    RefreshCategoryLists(tree);
    PdfOutput pdf;
    TVtReportF form;
    // Kind 2 reads the lines as item master lines, which gives the 在庫集計表 caption and a month taken
    // from the fixed December clock.
    form.FormInit(tree, many, {}, {}, 2);
    form.setPrintOrientation(0);
    ASSERT_TRUE(form.DenPrin());
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.pageSize(), u"portrait"_s);
    const QString text = pdf.text(1);
    EXPECT_TRUE(InOrder(text, {u"在庫集計表"_s, u"１２月"_s})) << text.toStdString();
    EXPECT_TRUE(text.contains(u"作成日 2026/12/14"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"本社・厨房"_s));
    EXPECT_TRUE(InOrder(text, {u"分類0"_s, u"分類30"_s, u"分類59"_s}));
    EXPECT_TRUE(text.contains(u"合計 ¥17,700"_s)) << text.toStdString(); // 10 × (0 + … + 59)
    if (qEnvironmentVariableIsSet("STOCKLE_REPORT_SHOTS")) {
        const QString out = qEnvironmentVariable("STOCKLE_REPORT_SHOTS");
        QFile::copy(pdf.path(), out + u"/report.pdf"_s);
    }
}

TEST_F(ReportWindowTest, PrintButtonAsksForThePrinterFirst)
{
    PdfOutput pdf;
    TVtReportF form;
    form.FormInit(tree, rows, {}, {}, 1);
    // Answer index 1 cancels the printer question, so no PDF may exist afterwards; the second
    // answer accepts with orientation 1, which must print landscape and be kept by the form.
    driver.answer(Answer{1, {}, {}}); // cancelled
    form.PrintBtn->click();
    EXPECT_EQ(driver.last().kind, Kind::PrintSetup);
    EXPECT_FALSE(QFile::exists(pdf.path()));
    driver.answer(Answer{0, {}, 1}); // OK, landscape
    form.PrintBtn->click();
    EXPECT_EQ(pdf.pageCount(), 1);
    EXPECT_EQ(pdf.pageSize(), u"landscape"_s);
    EXPECT_EQ(form.printOrientation(), 1);
}

TEST_F(ReportWindowTest, ChosenColumnsGoToTheClipboardAndTheChoiceIsKept)
{
    // Bit 2 set means column 2 was chosen last time, which is why the list shows its marks as
    // 001000.
    WriteSettingInt(u"VtReportF"_s, u"SgKSelV"_s, 0b100); // column 2 chosen last time
    {
        TVtReportF form;
        form.FormInit(tree, rows, {}, {}, 1);
        GridModel& g = form.SGridEx1->grid();
        // Selects rows 1 and 2, the root and 野菜, across every column.
        g.setAnchorAndCurrent(0, 1, g.ColCount() - 1, 2);
        driver.answerKind(Kind::SelectList, [](const Question& q) {
            EXPECT_EQ(q.lines.value(1), u"品目分類"_s);
            EXPECT_EQ(q.extra.value(u"marks"_s).toString(), u"001000"_s);
            // The answer picks columns 3 and 4, quantity and value: the root's 15 (14.5 rounded)
            // with ¥3,594 and 野菜's 13 with ¥894, each row ending in a tab and CR LF; stored as
            // bits, that choice is 0b11000, read back after the form's scope has ended.
            return Answer{0, u"000110"_s, {}};
        });
        form.N1Click();
        EXPECT_EQ(ClipboardText().toStdString(), u"    15\t¥3,594\t\r\n    13\t¥894\t\r\n"_s.toStdString());
    }
    EXPECT_EQ(ReadSettingInt(u"VtReportF"_s, u"SgKSelV"_s, 0), 0b11000);
}

TEST_F(ReportWindowTest, ShownWindowTakesStoredWidthsAndColour)
{
    // The stored width list gives column 1 a width of 300, and 0x00FF00 must become a pure green
    // window background once the form is shown.
    WriteSettingText(u"VtReportF"_s, u"SGridEx1"_s, u"40,300"_s);
    WriteSettingInt(u"VtReportF"_s, u"BkColor"_s, 0x00FF00);
    TVtReportF form;
    form.FormInit(tree, rows, {}, {}, 1);
    form.show();
    EXPECT_EQ(form.SGridEx1->grid().ColWidths(1), 300);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0, 255, 0));
    if (qEnvironmentVariableIsSet("STOCKLE_REPORT_SHOTS"))
        form.grab().save(qEnvironmentVariable("STOCKLE_REPORT_SHOTS") + u"/report.png"_s);
    form.close();
}

TEST_F(ReportWindowTest, StockReportShowOpensTheFilledReportUntilItIsClosed)
{
    // One master line worth 198 × 3 = 594, which must reach the total label.
    const QStringList master = {u"1,キャベツ,ｷｬﾍﾞﾂ,葉物,個,,198,,,3,,,"_s};
    bool seen = false;
    WhenModal([&seen](QWidget* w) {
        auto* form = qobject_cast<TVtReportF*>(w);
        ASSERT_NE(form, nullptr);
        seen = true;
        EXPECT_EQ(form->windowTitle(), u"在庫集計表"_s);
        EXPECT_EQ(form->LbGoukei2->text(), u"¥594"_s);
        EXPECT_EQ(form->tanaTukiCBox->currentText(), u"１２月"_s);
        // Closing the modal form through its abort button lets StockReportShow return, and it
        // returns false.
        form->TFormChFm1->FormAbortBtn->click();
    });
    EXPECT_FALSE(StockReportShow(tree, master, 2, {}, {}));
    EXPECT_TRUE(seen);
}

} // namespace

// The item master screen calls its report through a hook of its own signature.
static_assert(std::is_assignable_v<MasterScreenRules::StockReport&, decltype(&StockReportShow)>,
              "StockReportShow fits the item master's report hook");
