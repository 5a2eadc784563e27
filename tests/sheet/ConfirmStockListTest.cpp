/*
 * Tests the stock-list confirmation at three levels: the ConfirmStockList call that asks through
 * the interaction driver, the helpers that set up, fill and read back the list grid, and the
 * TPSelListVF dialog itself. With a ScriptedDriver, the question's lines, status text and mode are
 * checked. On OK the answer's lines replace the caller's list; on cancel the list is left as it
 * was, and each outcome plays a single sound. The grid helpers number the rows, keep at least
 * StockListMinRows rows and write lines back in comma form. The form tests click its delete and OK
 * buttons, and the last test runs the real dialog through RealDriver, answering nested modal
 * windows with WhenModal.
 */
#include "sheet/PSelListVF.h"

#include "controls/CuteButton.h"
#include "dialogs/RealDriver.h"
#include "sheet/GridModel.h"
#include "sheet/PselectListF.h"
#include "sheet/SGridEx.h"
#include "support/ScriptedDriver.h"
#include "support/WhenModal.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The second line quotes a name that holds a blank, and the third leaves its fourth field empty.
const QStringList ThreeLines = {u"1,1,キャベツ,3,個"_s, u"1,1,\"Green tea\",2.5,袋"_s, u"1,1,豚ロース,,㎏"_s};

TEST(ConfirmStockList, AsksThroughTheSeamAndTakesTheRowsLeftOnOk)
{
    ScriptedDriver driver;
    driver.answerKind(Kind::ConfirmStockList, [](const Question& q) {
        // Answers button 0 with only the second line, so the caller's list must shrink to that one
        // line.
        return Answer{0, {}, QStringList{q.lines.at(1)}};
    });
    QStringList lines = ThreeLines;
    EXPECT_TRUE(ConfirmStockList(u"状態"_s, lines, 1));
    ASSERT_EQ(driver.askedCount(Kind::ConfirmStockList), 1);
    const Question q = driver.last();
    EXPECT_EQ(q.lines, ThreeLines);
    EXPECT_EQ(q.extra.value(u"status"_s).toString(), u"状態"_s);
    EXPECT_EQ(q.extra.value(u"mode"_s).toInt(), 1);
    EXPECT_EQ(lines, QStringList{ThreeLines.at(1)});
    // OK plays exactly one Ok sound.
    EXPECT_EQ(driver.sounds, QList<Sound>{Sound::Ok});
}

TEST(ConfirmStockList, CancelKeepsTheLinesAndPlaysTheCancelSound)
{
    ScriptedDriver driver;
    // Button 1 cancels, and the empty answer list must not replace the caller's lines.
    driver.answer(Answer{1, {}, QStringList{}});
    QStringList lines = ThreeLines;
    EXPECT_FALSE(ConfirmStockList(u"状態"_s, lines, 2));
    EXPECT_EQ(lines, ThreeLines);
    EXPECT_EQ(driver.sounds, QList<Sound>{Sound::Cancelled});
}

TEST(ConfirmStockList, CaptionsAndQuestionFollowTheMode)
{
    struct Case {
        int mode;
        QString col1, col3, question;
    };
    const Case cases[] = {
        {1, u"調査済"_s, u"在庫量"_s,
         u"表示中の棚卸デ－タを在庫量とします。,選択されている品目は2件です。,,選択品目の棚卸量を在庫量としてよろしいですか？"_s},
        {2, u"使用日"_s, u"発注量"_s,
         u"表示中の発注デ－タを在庫に加算します。,選択されている品目は2件です。,,選択品目の発注量を在庫に,加算してよろしいですか？"_s},
    };
    for (const Case& c : cases) {
        GridModel g;
        StockListSetup(g, c.mode);
        EXPECT_EQ(g.Cells(0, 0), u"No"_s);
        EXPECT_EQ(g.Cells(1, 0), c.col1);
        EXPECT_EQ(g.Cells(2, 0), u"品　名"_s);
        EXPECT_EQ(g.Cells(3, 0), c.col3);
        EXPECT_EQ(g.Cells(4, 0), u"単位"_s);
        // The count is passed padded to four characters and appears in the question as plain "2件".
        EXPECT_EQ(StockListQuestion(c.mode, u"   2"_s), c.question) << c.mode;
    }
}

TEST(ConfirmStockList, FillNumbersTheRowsAndReadsBackTheWholeNames)
{
    GridModel g;
    StockListSetup(g, 1);
    StockListFill(g, ThreeLines);
    // Three lines are fewer than the minimum, so the grid still has StockListMinRows rows.
    EXPECT_EQ(g.RowCount(), StockListMinRows);
    EXPECT_EQ(g.Cells(0, 2), u"  2"_s); // the list's own numbering replaces field 0
    EXPECT_EQ(g.Cells(2, 2), u"Green tea"_s);
    // The count is the number of filled rows, right-aligned in four characters: 3 becomes "   3".
    EXPECT_EQ(StockListCountText(g), u"   3"_s);
    const QStringList back = StockListLines(g);
    ASSERT_EQ(back.size(), 3);
    // Read back, fields holding blanks come back quoted, both the padded row number and "Green
    // tea"; 袋 does not.
    EXPECT_EQ(back[1], u"\"  2\",1,\"Green tea\",2.5,袋"_s);

    // More lines than the minimum: one row each, plus the caption row.
    QStringList many;
    for (int i = 0; i < 45; ++i)
        many << u"1,1,品%1,%1,個"_s.arg(i);
    StockListFill(g, many);
    // 45 lines pass the minimum, giving 45 data rows plus the caption row, 46 in all.
    EXPECT_EQ(g.RowCount(), 46);
    EXPECT_EQ(StockListCountText(g), u"  45"_s);
}

class ConfirmListForm : public ::testing::Test {
protected:
    ScriptedDriver driver;
    // A mode 1 dialog, which SetUp fills with the three lines before each test.
    TPSelListVF form{1};
    void SetUp() override { form.setLines(ThreeLines); }
    void selectRows(int top, int bottom)
    {
        GridModel& g = form.SGridEx1->grid();
        // Selects whole rows, from column 0 to the last column, between top and bottom.
        g.setAnchorAndCurrent(0, top, g.ColCount() - 1, bottom);
    }
};

TEST_F(ConfirmListForm, DeleteRemovesTheSelectedRowsAndRecounts)
{
    EXPECT_EQ(form.LbKensuu->text(), u"   3"_s);
    EXPECT_EQ(form.SpeedButton1->text(), u"削除"_s);
    EXPECT_EQ(form.SpeedButton1->toolTip(), u"選択行の削除"_s);
    // Rows 1 and 2 hold キャベツ and Green tea, so only 豚ロース remains.
    selectRows(1, 2);
    form.SpeedButton1->click();
    EXPECT_EQ(form.LbKensuu->text(), u"   1"_s);
    const QStringList left = form.lines();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].contains(u"豚ロース"_s)) << left[0].toStdString();
}

TEST_F(ConfirmListForm, NoToTheQuestionKeepsTheListOpen)
{
    // Answering NO to the confirmation must leave the form open with no result.
    driver.answerButton(1); // NO
    form.StatusBar1->setText(u"　棚卸・在庫量-＞品目ﾏｽﾀ-・在庫へ。在庫に上書きしないﾃﾞ-ﾀは削除！"_s);
    form.show();
    // A screenshot is saved only when this environment variable names a folder.
    if (qEnvironmentVariableIsSet("STOCKLE_REPORT_SHOTS"))
        form.grab().save(qEnvironmentVariable("STOCKLE_REPORT_SHOTS") + u"/confirm.png"_s);
    form.OkBtn->click();
    ASSERT_EQ(driver.askedCount(Kind::Confirm), 1);
    EXPECT_EQ(driver.last().title, u"確認"_s);
    // The question defaults to button 1, NO.
    EXPECT_EQ(driver.last().defaultButton, 1);
    // No row was deleted, so the question counts all three.
    EXPECT_TRUE(driver.last().lines.contains(u"選択されている品目は3件です。"_s));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.result(), 0);

    driver.answerButton(0); // OK
    form.OkBtn->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
}

TEST_F(ConfirmListForm, EveryRowDeletedLeavesNoLines)
{
    selectRows(1, 3);
    form.SpeedButton1->click();
    EXPECT_EQ(form.LbKensuu->text(), u"   0"_s);
    EXPECT_TRUE(form.lines().isEmpty());
}

TEST(ConfirmStockList, RealDriverShowsTheListAndHandsBackWhatIsLeft)
{
    RealDriver driver;
    RegisterSheetDialogs(driver);
    InteractionDriver* before = SetInteractionDriver(&driver);
    // The callback acts on the dialog once it is shown modally.
    WhenModal([](QWidget* w) {
        auto* dlg = qobject_cast<TPSelListVF*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->StatusBar1->text(), u"状態の文"_s);
        EXPECT_EQ(dlg->SGridEx1->grid().Cells(3, 0), u"発注量"_s);
        GridModel& g = dlg->SGridEx1->grid();
        // Deletes row 1 first, so there is a change that the final NO must throw away.
        g.setAnchorAndCurrent(0, 1, g.ColCount() - 1, 1);
        dlg->SpeedButton1->click();
        // The question comes from inside the list's own loop.
        WhenModal([](QWidget* box) {
            box->close(); // NO
        });
        dlg->OkBtn->click();
        // The box answered NO, so OK has not closed the list.
        EXPECT_TRUE(dlg->isVisible());
        // Leaving with NoBtn makes ConfirmStockList return false and keeps the caller's lines
        // whole despite the deletion.
        dlg->NoBtn->click();
    });
    QStringList lines = ThreeLines;
    EXPECT_FALSE(ConfirmStockList(u"状態の文"_s, lines, 2));
    EXPECT_EQ(lines, ThreeLines);
    // Restores the driver that was set before, for the tests that follow.
    SetInteractionDriver(before);
}

} // namespace
