// The side panels: search list, basket and the check-list dialog.
#include "sheet/PselectListF.h"
#include "sheet/SeLiWdFm.h"
#include "sheet/SelvList0Fm.h"

#include "support/ScriptedDriver.h"
#include "support/WhenModal.h"
#include "controls/CuteButton.h"
#include "dialogs/RealDriver.h"
#include "base/SelectList.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(SearchList, CountsResultsOfAllLines)
{
    ScriptedDriver driver;
    TSeLiWdFm fm;
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines << (i == 0 || i == 7 ? u"1,玉ねぎ,野菜"_s : u"1,other"_s + QString::number(i));
    fm.SearchLiWdCall(lines);
    EXPECT_TRUE(fm.KnjChbox->isChecked());
    // Opening the search plays exactly one PointerMoved sound through the driver.
    EXPECT_EQ(driver.sounds, QList<Sound>{Sound::PointerMoved});
    fm.SeLiWdEd->setText(u"玉ねぎ"_s);
    fm.SeLiWdKensaku();
    ASSERT_EQ(fm.LV->topLevelItemCount(), 2);
    EXPECT_EQ(fm.LV->topLevelItem(0)->text(0), u"0"_s);
    EXPECT_EQ(fm.LV->topLevelItem(1)->text(0), u"7"_s);
    // Column 0 of each result holds the line's zero-based index, and the count reads found /
    // total.
    EXPECT_EQ(fm.CountLb->text(), u"2 / 10"_s);
    fm.LV->setCurrentItem(fm.LV->topLevelItem(1));
    fm.LVSelectItem();
    // Choosing the second result gives 7, the index of its line in the list passed to
    // SearchLiWdCall.
    EXPECT_EQ(fm.foundIndex(), 7);
    fm.ClearBtn->click();
    EXPECT_EQ(fm.CountLb->text(), u"0 / 10"_s);
    // Clearing resets both the count and the found index to 0.
    EXPECT_EQ(fm.foundIndex(), 0);
}

TEST(Basket, DropOrdersAndDeletes)
{
    // The item at `from` is placed just after the item at `to`: (5,1,3) moves item 1 after item 3,
    // (5,3,0) moves item 3 after item 0, and `to` -1 moves it to the end.
    EXPECT_EQ(BasketDropOrder(5, 1, 3), (QList<int>{0, 2, 3, 1, 4}));
    EXPECT_EQ(BasketDropOrder(5, 3, 0), (QList<int>{0, 3, 1, 2, 4}));
    EXPECT_EQ(BasketDropOrder(5, 0, -1), (QList<int>{1, 2, 3, 4, 0}));
    TSelvList0Fm fm;
    for (int i = 0; i < 5; ++i)
        fm.addItem(u"item"_s + QString::number(i), u"1"_s, QString::number(i));
    fm.dropOn(1, 3);
    QStringList names, keys;
    for (int i = 0; i < 5; ++i) {
        names << fm.Lv->topLevelItem(i)->text(1);
        keys << fm.Lv->topLevelItem(i)->text(0);
    }
    EXPECT_EQ(names, (QStringList{u"item0"_s, u"item2"_s, u"item3"_s, u"item1"_s, u"item4"_s}));
    // Keys are renumbered by position after the drop, padded to five characters.
    EXPECT_EQ(keys.at(4), u"    4"_s);
    // The count field shows the item count padded to three characters.
    EXPECT_EQ(fm.LabeledEdit1->text(), u"  5"_s);
    fm.Lv->setCurrentItem(fm.Lv->topLevelItem(4));
    fm.deleteSelected();
    // Deleting the last item makes the new last item current and lowers the count to 4.
    EXPECT_EQ(fm.Lv->currentItem(), fm.Lv->topLevelItem(3));
    EXPECT_EQ(fm.LabeledEdit1->text(), u"  4"_s);
    fm.SpeedButton2->click();
    EXPECT_EQ(fm.Lv->topLevelItemCount(), 0);
}

TEST(CheckList, ButtonsCountAndInvert)
{
    TPselectListF dlg;
    // The marks string holds one '0' or '1' per item, so "0101" marks b and d.
    dlg.setup({u"a"_s, u"b"_s, u"c"_s, u"d"_s}, u"0101"_s, QString());
    EXPECT_EQ(dlg.CountLb->text(), u"2 / 4"_s);
    EXPECT_EQ(dlg.StatusBar1->text(), u" 使用する、項目をﾏ-ｸします。"_s);
    // This button inverts every mark, so the count stays 2 / 4.
    dlg.SpeedButton3->click();
    EXPECT_EQ(dlg.marks(), u"1010"_s);
    EXPECT_EQ(dlg.CountLb->text(), u"2 / 4"_s);
    dlg.SpeedButton1->click();
    EXPECT_EQ(dlg.marks(), u"1111"_s);
    dlg.SpeedButton2->click();
    EXPECT_EQ(dlg.CountLb->text(), u"0 / 4"_s);
}

// The real driver shows the dialog modally; WhenModal's callback works it while it is open.
TEST(CheckList, RealDriverShowsTheDialog)
{
    RealDriver driver;
    RegisterSheetDialogs(driver);
    // The previous driver is kept and put back at the end so later tests are unaffected.
    InteractionDriver* before = SetInteractionDriver(&driver);
    WhenModal([](QWidget* w) {
        auto* dlg = qobject_cast<TPselectListF*>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->CheckListBox1->item(2)->setCheckState(Qt::Checked);
        dlg->BtnOK->click();
    });
    QString marks = u"1"_s;
    EXPECT_TRUE(SelectListMarks({u"x"_s, u"y"_s, u"z"_s}, marks, u"prompt"_s));
    // The one-character marks string covered only x; y comes back unmarked and z marked by the
    // callback.
    EXPECT_EQ(marks, u"101"_s);
    SetInteractionDriver(before);
}

} // namespace
