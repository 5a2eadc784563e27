// The stocktake screen's face: typing a count and Enter in the real grid values and marks the row,
// the totals show, and leaving with 戻る keeps the rows for the next visit without a question.
#include "master/MasterFixture.h"

#include "base/Choices.h"
#include "base/Settings.h"
#include "sheet/GridModel.h"
#include "sheet/InpSgFm.h"
#include "sheet/InplaceEditEx.h"
#include "sheet/SGridEx.h"
#include "stocktake/StocktakeFile.h"
#include "stocktake/VtOrosiF.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

class StocktakeScreen : public MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        ASSERT_TRUE(WriteBasicInfo().isEmpty());
        MasterList = {Item(u"豚肉"_s, u"肉"_s, u"99"_s), Item(u"キャベツ"_s, u"葉物"_s, u"100"_s)};
        RebuildMasterNameIndex();
        driver.answerKind(Kind::WorkMode, [](const Question&) { return Answer{0, {}, {}}; });
        driver.answerKind(Kind::Confirm, [](const Question&) { return Answer{1, {}, {}}; });
    }
    void TearDown() override
    {
        screen.reset();
        MasterData::TearDown();
    }
    GridModel& grid() { return screen->TInpSgFm1->SGridEx1->grid(); }

    std::unique_ptr<TVtOrosiF> screen;
};

TEST_F(StocktakeScreen, EnterAfterACountValuesTheRowAndMarksIt)
{
    screen = std::make_unique<TVtOrosiF>();
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    ASSERT_EQ(driver.askedCount(Kind::WorkMode), 1);
    EXPECT_EQ(screen->LbGoukei1->text(), u"¥0"_s);
    // キャベツ (葉物) comes before 豚肉 (肉) in the tree.
    ASSERT_EQ(grid().Cells(2, 2), u"豚肉"_s);
    TSGridEx* view = screen->TInpSgFm1->SGridEx1;
    // The screen opened in input mode (Enter moves down) on the count column.
    EXPECT_EQ(grid().Col(), StocktakeColumn(StocktakeField::Quantity));
    grid().setCurrent(StocktakeColumn(StocktakeField::Quantity), 2);
    QApplication::processEvents();
    TInplaceEditEx* editor = view->inplaceEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, u"2.5"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid().Cells(StocktakeColumn(StocktakeField::Quantity), 2), u"2.5"_s);
    EXPECT_EQ(grid().Cells(StocktakeColumn(StocktakeField::Amount), 2), u"     248"_s);
    EXPECT_EQ(grid().Cells(StocktakeColumn(StocktakeField::Check), 2), u"1"_s);
    EXPECT_EQ(screen->LbGoukei1->text(), u"¥248"_s);
    EXPECT_EQ(screen->LbGoukei2->text(), u"¥248"_s);
    // Enter moved down.
    EXPECT_EQ(grid().Row(), 3);

    // 戻る: no question, and the next visit finds the rows as they were.
    driver.clear();
    screen->TInpSgFm1->FormAbortBtn->click();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(driver.askedCount(Kind::Confirm), 0);
    screen->show();
    EXPECT_EQ(driver.askedCount(Kind::WorkMode), 0);
    EXPECT_EQ(screen->rules().flushedRows(),
              (QStringList{u"0,キャベツ,葉物,,個,100,,"_s, u"1,豚肉,肉,2.5,個,99,248,"_s}));
}

TEST_F(StocktakeScreen, ACancelledWorkModeClosesTheScreen)
{
    driver.answerKind(Kind::WorkMode, [](const Question&) { return Answer{3, {}, {}}; });
    screen = std::make_unique<TVtOrosiF>();
    screen->show();
    QTest::qWait(50);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->windowTitle(), u"棚卸表"_s);
}

TEST_F(StocktakeScreen, ItsColourHelpAndScreenCopyAreItsOwn)
{
    screen = std::make_unique<TVtOrosiF>();
    EXPECT_EQ(screen->windowColor(), TVtOrosiF::DesignedColor());
    QList<QWidget*> copied;
    TVtOrosiF::ScreenCopyHook() = [&](QWidget* w) { copied << w; };
    screen->updateHookButtons();
    screen->TInpSgFm1->ScCopyBtn->click();
    TVtOrosiF::ScreenCopyHook() = nullptr;
    EXPECT_EQ(copied, QList<QWidget*>{screen.get()});
    screen->TInpSgFm1->HelpBtn->click();
    EXPECT_EQ(driver.helpTopics, QStringList{u"HLP000028"_s});
    screen->setWindowColor(QColor(10, 20, 30));
    screen.reset();
    EXPECT_EQ(ReadSettingInt(u"VtOrosiF"_s, u"BkColor"_s, -1), 10 + 256 * 20 + 65536 * 30);
}

} // namespace
