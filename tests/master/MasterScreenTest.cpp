// The item master screen through the seam: loading, registering, rereading, closing, the bytes of
// the master file, printing by hook and the settings it keeps.
#include "MasterFixture.h"
#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/Settings.h"
#include "base/ShiftJis.h"
#include "controls/ComboBoxKw.h"
#include "controls/WinPlace.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/CategoryTree.h"
#include "data/ItemMaster.h"
#include "data/TreeModel.h"
#include "dialogs/CompJFm.h"
#include "master/VtMasF.h"
#include "sheet/GridUtils.h"
#include "sheet/InpSgFm.h"
#include "sheet/SGridEx.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Tests the item master screen TVtMasF as a whole widget over the MasterData fixture. open()
// writes the master file and shows a new screen; the first show loads the file into the grid of
// its TInpSgFm1 sheet form. The tests press the screen's buttons and keys, answer its questions
// through the ScriptedDriver, and check the grid, the file bytes, the global MasterList and
// MasterReloadPending. The print, table-choice and screen-copy actions go through static hooks,
// which must be followed by updateHookButtons before their buttons work, and are cleared in
// TearDown. Settings are checked by destroying a screen and creating another.
const QString Pork = Item(u"豚肉"_s, u"肉"_s, u"380"_s);
const QString Cabbage = Item(u"キャベツ"_s, u"葉物"_s);
const QString Salt = Item(u"塩"_s, u"調味料"_s, u"90"_s);
const QString Carrot = Item(u"人参"_s, u"根菜"_s);
const QString Spinach = Item(u"ほうれん草"_s, u"葉物"_s, u"160"_s);

class MasterScreen : public MasterData {
protected:
    void TearDown() override
    {
        screen.reset();
        // The hooks are static, so a hook left set here would still be in force in the next test.
        TVtMasF::PrintSetupHook() = nullptr;
        TVtMasF::TablePrintHook() = nullptr;
        TVtMasF::SelectTablesHook() = nullptr;
        MasterData::TearDown();
    }

    // Writes the master file and opens the screen on it.
    void open(const QStringList& master)
    {
        writeMaster(master);
        screen = std::make_unique<TVtMasF>();
        screen->show();
    }
    GridModel& grid() { return screen->TInpSgFm1->SGridEx1->grid(); }
    SheetEditor& editor() { return screen->TInpSgFm1->editor(); }
    QStringList shownRows()
    {
        QStringList rows;
        GridToList(grid(), rows);
        return rows;
    }
    // The grid row holding an item name.
    int rowOf(const QString& name)
    {
        for (int r = 1; r < grid().RowCount(); ++r)
            if (grid().Cells(2, r) == name)
                return r;
        return -1;
    }
    void showNode(int node) { screen->TInpSgFm1->BunruiTvSelectIdx(node); }

    std::unique_ptr<TVtMasF> screen;
};

TEST_F(MasterScreen, FirstActivationLoadsTheFileAndSetsUpTheScreen)
{
    open({Pork, Cabbage, Salt, Carrot});
    EXPECT_EQ(screen->windowTitle(), u"品目マスタ－"_s);
    // The first sound recorded marks a first opening; a later visit with nothing to reload plays
    // Ok instead.
    EXPECT_EQ(driver.sounds.value(0), Sound::ScreenOpened);
    // The whole master, grouped in tree order.
    EXPECT_EQ(editor().currentNode(), 0);
    // The rows follow the tree order: 葉物, 根菜, 肉, 調味料. That puts cabbage in row 1 and salt in row
    // 4.
    EXPECT_EQ(grid().Cells(2, 1), u"キャベツ"_s);
    EXPECT_EQ(grid().Cells(2, 4), u"塩"_s);
    EXPECT_EQ(grid().Cells(0, 0), u"No"_s);
    EXPECT_EQ(screen->TInpSgFm1->StatusPanel[2]->text(), u"品目Mas.txt"_s);
    EXPECT_EQ(screen->TCompJFm1->NameLb->text(), u"部署"_s);
    EXPECT_EQ(screen->TCompJFm1->MeCName->text(), u"厨房"_s);
    EXPECT_TRUE(screen->TCompJFm1->MeCTel->isReadOnly());
    // The category combo holds one item per tree node, six in all.
    EXPECT_EQ(screen->TInpSgFm1->CBoxGun->count(), 6);
    EXPECT_EQ(screen->TInpSgFm1->CBoxTan->itemText(1), u"kg"_s);
    EXPECT_EQ(screen->TInpSgFm1->CBoxTenB->itemText(1), u"肉屋"_s);
    EXPECT_EQ(screen->ColumnCaptions, u"No,Ck,品名,読み,分類,単位,規格,単価,発注点,発注量,在庫,仕入A,仕入B,備考,"_s);
    EXPECT_TRUE(screen->TInpSgFm1->TNewMakeBtn->isVisibleTo(screen.get()));
    EXPECT_EQ(screen->TInpSgFm1->TEditNewBtn->toolTip(), u"コピ－して新規"_s);
    EXPECT_EQ(screen->RetryBtn->toolTip(), u"再Read（変更取り消し）"_s);
    // Printing and the stock report are not there yet: their buttons stay off.
    EXPECT_FALSE(screen->HoukokuBtn->isEnabled());
    EXPECT_FALSE(screen->TInpSgFm1->DenPrin1->isEnabled());

    const TCtrlGridCtrls& controls = grid().GridCtrls();
    ASSERT_EQ(controls.Count(), 5);
    // The five column controls cover the check, category, unit and the two partner columns. Each
    // starts with row -1 and text "0".
    const int cols[] = {1, 4, 5, 11, 12};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(controls.Items(i).Col, cols[i]);
        EXPECT_EQ(controls.Items(i).Row, -1);
        EXPECT_EQ(controls.Items(i).Text, u"0"_s);
    }
}

TEST_F(MasterScreen, LaterVisitsKeepTheRowsAndReloadOnlyAfterAStockOperation)
{
    open({Pork, Cabbage});
    grid().setCells(7, rowOf(u"豚肉"_s), u"400"_s);
    // The abort button hides the screen and keeps its rows, so showing it again finds the edited
    // price.
    screen->TInpSgFm1->FormAbortBtn->click();
    driver.sounds.clear();
    screen->show();
    EXPECT_EQ(driver.sounds.value(0), Sound::Ok);
    EXPECT_EQ(grid().Cells(7, rowOf(u"豚肉"_s)), u"400"_s);
    EXPECT_EQ(grid().GridCtrls().Count(), 5);

    // A stock operation rewrote the file: the next visit loads it afresh.
    screen->hide();
    MasterList = {Salt};
    // An empty result from SaveMasterList means the write succeeded. The rewritten file sets up a
    // reload for the screen's next visit.
    ASSERT_TRUE(SaveMasterList().isEmpty());
    driver.sounds.clear();
    screen->show();
    EXPECT_EQ(driver.sounds.value(0), Sound::ScreenOpened);
    EXPECT_EQ(shownRows(), QStringList{Salt});
    EXPECT_EQ(grid().GridCtrls().Count(), 5);
    // The reload happened on this visit and cleared the pending flag.
    EXPECT_FALSE(MasterReloadPending);
}

TEST_F(MasterScreen, RegisteringWithACategoryShownWritesEveryItemGroupedInTreeOrder)
{
    open({Pork, Cabbage, Salt, Carrot, Spinach});
    // Node 2 is 葉物, which shows cabbage and spinach, so row 2 is spinach.
    showNode(2);
    ASSERT_EQ(editor().currentNode(), 2);
    ASSERT_EQ(shownRows(), (QStringList{Cabbage, Spinach}));
    grid().setCells(7, 2, u"170"_s);

    driver.answerButton(0);
    screen->TInpSgFm1->SaveBtn->click();

    ASSERT_EQ(driver.askedCount(Kind::Confirm), 1);
    const Question q = driver.asked.first();
    EXPECT_EQ(q.title, u"品目マスタ－の登録"_s);
    EXPECT_EQ(q.lines, QStringList{u"品目マスタ－を登録しますか。？"_s});
    EXPECT_EQ(q.defaultButton, 0);
    const QStringList expected{Cabbage, Item(u"ほうれん草"_s, u"葉物"_s, u"170"_s), Carrot, Pork, Salt};
    // Although only one category was shown, every item is written, grouped in tree order, and
    // MasterList takes the same lines.
    EXPECT_EQ(fileLines(), expected);
    EXPECT_EQ(MasterList, expected);
    // Registering with Yes closes the screen as accepted.
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_FALSE(MasterReloadPending);
}

// A master with a broken line opens empty; registering must not put the empty screen in its place.
class BrokenMaster : public MasterScreen {
protected:
    // The broken file opens empty with exactly one notice. The driver is cleared so later checks
    // see only the questions that registering asks.
    void openBroken()
    {
        original = writeBrokenMaster();
        screen = std::make_unique<TVtMasF>();
        screen->show();
        ASSERT_EQ(driver.askedCount(Kind::Notice), 1);
        driver.clear();
    }
    // OK to the register question, the given answer to anything else.
    void answerRegisterOkElse(int other)
    {
        driver.answerKind(Kind::Confirm, [other](const Question& q) {
            return Answer{q.lines == QStringList{u"品目マスタ－を登録しますか。？"_s} ? 0 : other, {}, {}};
        });
    }
    QByteArray original;
};

TEST_F(BrokenMaster, RegisteringSaysWhyAndWritesNothing)
{
    openBroken();
    EXPECT_EQ(LastUsedRow(grid()), 0);
    grid().setCells(2, 1, u"新しい品"_s);
    // Any confirmation other than the register question gets 1, which refuses starting the file
    // anew.
    answerRegisterOkElse(1);
    screen->TInpSgFm1->SaveBtn->click();

    EXPECT_EQ(fileBytes(), original);
    ASSERT_GE(driver.asked.size(), 1);
    const QString text = driver.asked.first().lines.join(u'\n');
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(masterPath))) << text.toStdString();
    EXPECT_TRUE(text.contains(u"5 行目"_s)) << text.toStdString();
    // Nothing was registered: the screen stays open with what was typed.
    EXPECT_TRUE(screen->isVisible());
    // No copy of the old file is kept beside it, because nothing was started anew.
    EXPECT_FALSE(QDir(DataDir).entryList(QDir::Files).join(u' ').contains(u"品目Mas.txt."_s));
}

TEST_F(MasterScreen, NoToTheQuestionWritesNothingAndStillClosesHandingTheRowsOver)
{
    open({Pork, Cabbage});
    const QByteArray before = fileBytes();
    grid().setCells(7, rowOf(u"豚肉"_s), u"400"_s);
    driver.answerButton(1);
    screen->TInpSgFm1->SaveBtn->click();
    // With No the file is untouched, but the screen still closes as rejected and MasterList takes
    // the edited rows.
    EXPECT_EQ(fileBytes(), before);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Rejected);
    EXPECT_EQ(MasterList, (QStringList{Cabbage, Item(u"豚肉"_s, u"肉"_s, u"400"_s)}));
}

TEST_F(MasterScreen, ClosingWithoutRegisteringHandsTheRowsToTheMasterListOnly)
{
    // Both the abort button and closing the window must behave alike.
    const std::function<void(TVtMasF&)> ways[] = {
        [](TVtMasF& s) { s.TInpSgFm1->FormAbortBtn->click(); },
        [](TVtMasF& s) { s.close(); },
    };
    for (const auto& closeIt : ways) {
        open({Pork, Cabbage, Salt});
        const QByteArray before = fileBytes();
        // An edit inside a category and a new item typed at the root.
        showNode(4);
        // Row 1 of node 4 is pork.
        grid().setCells(7, 1, u"420"_s);
        showNode(0);
        const int free = LastUsedRow(grid()) + 1;
        grid().setCells(2, free, u"鶏肉"_s);
        grid().setCells(4, free, u"肉"_s);
        showNode(1);
        closeIt(*screen);
        EXPECT_FALSE(screen->isVisible());
        EXPECT_EQ(fileBytes(), before);
        // The new root row, with category 肉, is placed after pork in the 肉 group. FindItem
        // therefore returns index 2.
        EXPECT_EQ(MasterList, (QStringList{Cabbage, Item(u"豚肉"_s, u"肉"_s, u"420"_s),
                                           u",鶏肉,,肉,,,,,,,,,"_s, Salt}));
        EXPECT_EQ(FindItem(u"鶏肉"_s), 2);
        // Closing without registering asks no confirmation and leaves the file as it was.
        EXPECT_EQ(driver.askedCount(Kind::Confirm), 0);
        screen.reset();
        ResetItemMaster();
    }
}

TEST_F(MasterScreen, EscapeRestoresTheCellAndNeverClosesTheScreen)
{
    open({Pork, Cabbage, Salt});
    screen->activateWindow();
    showNode(0);
    auto* view = screen->TInpSgFm1->SGridEx1;
    // Escape with no cell being edited, on the grid and on the screen itself.
    for (QWidget* target : {static_cast<QWidget*>(view), static_cast<QWidget*>(screen.get())}) {
        QTest::keyClick(target, Qt::Key_Escape);
        EXPECT_TRUE(screen->isVisible()) << target->metaObject()->className();
    }
    // The result stays 0 because the screen was never closed.
    EXPECT_EQ(screen->result(), 0);
}

TEST_F(MasterScreen, ASaveThatCannotBeDoneWritesNothingAndKeepsTheScreenOpen)
{
    open({Pork});
    const QByteArray before = fileBytes();
    // "é" cannot be written in the file's encoding, so the save fails with a notice naming the
    // character's code point U+00E9. The file and the typed cell are both kept.
    grid().setCells(13, rowOf(u"豚肉"_s), u"café"_s);
    driver.answerButton(0);
    screen->TInpSgFm1->SaveBtn->click();
    EXPECT_EQ(fileBytes(), before);
    ASSERT_EQ(driver.askedCount(Kind::Notice), 1);
    EXPECT_TRUE(driver.last().lines.join(u' ').contains(u"U+00E9"_s)) << driver.last().lines.join(u' ').toStdString();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(grid().Cells(13, rowOf(u"豚肉"_s)), u"café"_s);
}

TEST_F(MasterScreen, AMissingFileIsReportedAndShowsAnEmptyMaster)
{
    screen = std::make_unique<TVtMasF>();
    screen->show();
    EXPECT_EQ(driver.askedCount(Kind::Notice), 1);
    EXPECT_EQ(LastUsedRow(grid()), 0);
    // Even with no file, the grid keeps at least MinRows data rows below the captions, and the
    // editor counts as activated.
    EXPECT_GE(grid().RowCount(), MinRows + 1);
    EXPECT_TRUE(editor().isActivated());
}

TEST_F(MasterScreen, ThePrintButtonsReachTheRulesThroughTheHooks)
{
    open({Pork, Cabbage, Salt});
    QList<MasterTablePrint> printed;
    TVtMasF::PrintSetupHook() = [](int& orientation) {
        orientation = 1;
        return true;
    };
    TVtMasF::TablePrintHook() = [&](const MasterTablePrint& job) { printed << job; };
    // The buttons are enabled from the hooks only when updateHookButtons runs, so it is called
    // after each change of a hook.
    screen->updateHookButtons();
    EXPECT_TRUE(screen->TInpSgFm1->DenPrin1->isEnabled());
    EXPECT_FALSE(screen->TInpSgFm1->DenPrin2->isEnabled()); // no table choice yet
    screen->TInpSgFm1->DenPrin1->click();
    ASSERT_EQ(printed.size(), 1);
    // The first print button prints the node being shown, the root here, with all three items.
    EXPECT_EQ(printed[0].subtitle, u"分類：全体    3件"_s);
    EXPECT_EQ(editor().printOrientation(), 1);

    TVtMasF::SelectTablesHook() = [](const QString&, const QStringList&, const QList<int>&, QString& marks) {
        // "00011" marks the fourth and fifth non-root nodes, 肉 and 調味料, so two more tables are
        // printed.
        marks = u"00011"_s;
        return true;
    };
    screen->updateHookButtons();
    ASSERT_TRUE(screen->TInpSgFm1->DenPrin2->isEnabled());
    screen->TInpSgFm1->DenPrin2->click();
    ASSERT_EQ(printed.size(), 3);
    EXPECT_EQ(printed[1].subtitle, u"分類：肉    1件"_s);
    EXPECT_EQ(printed[2].subtitle, u"分類：調味料    1件"_s);
}

TEST_F(MasterScreen, SettingsAreWrittenWhenTheScreenIsDestroyed)
{
    open({Pork});
    screen->setWindowColor(QColor(10, 20, 30));
    screen->TInpSgFm1->SGridEx1->grid().setColWidths(2, 150);
    int writes = 0;
    SetSettingsWriteWatcher([&](const QString&) { ++writes; });
    screen.reset();
    SetSettingsWriteWatcher({});
    // The watcher counts settings writes. Destroying the screen writes all its keys at once.
    EXPECT_EQ(writes, 1); // all of the screen's keys in one write
    // The colour is stored as red + 256 × green + 65536 × blue: 10 + 5120 + 1966080 = 1971210.
    EXPECT_EQ(SettingsFile()->readInt(u"VtMasF"_s, u"BkColor"_s, -1), 10 + 256 * 20 + 65536 * 30);
    EXPECT_EQ(ReadSettingInt(u"VtMasF"_s, u"BkColor"_s, -1), 10 + 256 * 20 + 65536 * 30);
    EXPECT_TRUE(ReadSettingText(u"VtMasF"_s, u"SGridEx1"_s).contains(u"150"_s));
    EXPECT_NE(ReadSettingInt(u"VtMasF"_s, u"BunruiTvWidth"_s, -1), -1);

    // The next creation takes them back.
    screen = std::make_unique<TVtMasF>();
    // The colour is restored when the screen is created, while the column width is applied only
    // once it is shown.
    EXPECT_EQ(screen->windowColor(), QColor(10, 20, 30));
    screen->show();
    EXPECT_EQ(grid().ColWidths(2), 150);
}

TEST_F(MasterScreen, ItsHelpAndScreenCopyAreItsOwn)
{
    open({Pork});
    QList<QWidget*> copied;
    TVtMasF::ScreenCopyHook() = [&](QWidget* w) { copied << w; };
    screen->updateHookButtons();
    screen->TInpSgFm1->ScCopyBtn->click();
    TVtMasF::ScreenCopyHook() = nullptr;
    // The screen-copy hook receives the screen itself, not the sheet form inside it.
    EXPECT_EQ(copied, QList<QWidget*>{screen.get()});
    screen->TInpSgFm1->HelpBtn->click();
    EXPECT_EQ(driver.helpTopics, QStringList{u"HLP000030"_s});
}

} // namespace
