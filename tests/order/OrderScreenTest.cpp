// The order screen's face: a quantity typed with Enter in the real grid gives the row's total,
// choosing another partner in the tree keeps the rows typed for the first, and 戻る keeps them
// for the next visit.
#include "master/MasterFixture.h"

#include "base/Choices.h"
#include "base/Settings.h"
#include "base/TextConv.h"
#include "controls/TrView.h"
#include "order/VtOrdaF.h"
#include "sheet/GridModel.h"
#include "sheet/InpSgFm.h"
#include "sheet/InplaceEditEx.h"
#include "sheet/SGridEx.h"
#include "sheet/TreeVFm.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The partners get phone and fax 011/012 and 021/022, and each master line names its partner as
// supplier A (キャベツ for 八百屋, 豚肉 for 肉屋), so deriving a sheet gives each partner one row.
class OrderScreen : public MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        TanaBase.OrderQtyFormat = u"4.1f"_s;
        PartnerLines = {ListToCommaText({{}, u"1"_s, u"八百屋"_s, u"011"_s, u"012"_s, {}, {}}),
                        ListToCommaText({{}, u"1"_s, u"肉屋"_s, u"021"_s, u"022"_s, {}, {}})};
        // WriteBasicInfo reports failure as text; an empty string means the partners were written.
        ASSERT_TRUE(WriteBasicInfo().isEmpty());
        MasterList = {u"1,キャベツ,ｷｬﾍﾞﾂ,葉物,個,1玉,100,5,10,1,八百屋,,"_s, u"1,豚肉,ﾌﾞﾀ,肉,kg,1kg,900,2,3,0,肉屋,,"_s};
        RebuildMasterNameIndex();
        // Every work-mode and confirm question is answered with button 0, so showing the screen
        // runs straight through deriving the sheet.
        driver.answerKind(Kind::WorkMode, [](const Question&) { return Answer{0, {}, {}}; });
        driver.answerKind(Kind::Confirm, [](const Question&) { return Answer{0, {}, {}}; });
    }
    void TearDown() override
    {
        // The screen is destroyed first, while the fixture's data is still in place; its
        // destruction also writes the colour setting the second test reads.
        screen.reset();
        MasterData::TearDown();
    }
    GridModel& grid() { return screen->TInpSgFm1->SGridEx1->grid(); }

    std::unique_ptr<TVtOrdaF> screen;
};

TEST_F(OrderScreen, EnterGivesTheTotalAndEachPartnerKeepsItsRows)
{
    screen = std::make_unique<TVtOrdaF>();
    screen->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
    ASSERT_EQ(driver.askedCount(Kind::WorkMode), 1);
    EXPECT_EQ(screen->windowTitle(), u"発注表"_s);
    EXPECT_EQ(screen->StaitCbox->count(), 2);
    ASSERT_EQ(grid().Cells(OrderField::Name, 1), u"キャベツ"_s);
    EXPECT_EQ(screen->CompName->text(), u"八百屋"_s);
    EXPECT_EQ(screen->CompFax->text(), u"012"_s);

    screen->TInpSgFm1->EditModeInit(3);
    grid().setCurrent(OrderField::QuantityB, 1);
    // Events are processed so the in-place editor opens on the current cell before it is looked
    // up.
    QApplication::processEvents();
    TInplaceEditEx* editor = screen->TInpSgFm1->SGridEx1->inplaceEditor();
    ASSERT_NE(editor, nullptr);
    // Quantity A holds the master's order quantity 10; typing 2.5 into B and pressing Return gives
    // the total 10 + 2.5 = 12.5, shown with the 4.1f format.
    QTest::keyClicks(editor, u"2.5"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(grid().Cells(OrderField::Total, 1), u"12.5"_s);

    // Choosing tree node 1 shows 肉屋's rows and heading; choosing node 0 again must show the total
    // typed before.
    screen->TInpSgFm1->TTreeVFm1->BunruiTv->selectItem(1);
    QApplication::processEvents();
    EXPECT_EQ(grid().Cells(OrderField::Name, 1), u"豚肉"_s);
    EXPECT_EQ(screen->CompName->text(), u"肉屋"_s);
    screen->TInpSgFm1->TTreeVFm1->BunruiTv->selectItem(0);
    QApplication::processEvents();
    EXPECT_EQ(grid().Cells(OrderField::Total, 1), u"12.5"_s);

    driver.clear();
    // Aborting hides the screen without a confirm question; showing it again neither asks the work
    // mode nor loses the edit, which is also in the rules' stored rows for partner 0.
    screen->TInpSgFm1->FormAbortBtn->click();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(driver.askedCount(Kind::Confirm), 0);
    screen->show();
    EXPECT_EQ(driver.askedCount(Kind::WorkMode), 0);
    EXPECT_EQ(CommaTextToList(screen->rules().data().PartnerRows.at(0).value(0)).value(OrderField::Total), u"12.5"_s);
    EXPECT_EQ(grid().Cells(OrderField::Total, 1), u"12.5"_s);
}

TEST_F(OrderScreen, ItsColourHelpAndScreenCopyAreItsOwn)
{
    screen = std::make_unique<TVtOrdaF>();
    EXPECT_EQ(screen->windowColor(), TVtOrdaF::DesignedColor());
    QList<QWidget*> copied;
    // ScreenCopyHook is a static slot; updateHookButtons is called after setting it so the copy
    // button uses the hook, and it is cleared right after so no other test sees it.
    TVtOrdaF::ScreenCopyHook() = [&](QWidget* w) { copied << w; };
    screen->updateHookButtons();
    screen->TInpSgFm1->ScCopyBtn->click();
    TVtOrdaF::ScreenCopyHook() = nullptr;
    EXPECT_EQ(copied, QList<QWidget*>{screen.get()});
    screen->TInpSgFm1->HelpBtn->click();
    EXPECT_EQ(driver.helpTopics, QStringList{u"HLP000029"_s});
    screen->setWindowColor(QColor(10, 20, 30));
    screen.reset();
    // The colour is written on destruction as one integer red + 256 × green + 65536 × blue: 10 +
    // 5120 + 1966080 = 1971210; the -1 default would mean nothing was written.
    EXPECT_EQ(ReadSettingInt(u"VtOrdaF"_s, u"BkColor"_s, -1), 10 + 256 * 20 + 65536 * 30);
}

} // namespace
