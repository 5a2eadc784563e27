// The item master screen through the seam: loading, registering, rereading, closing, the bytes of
// the master file, printing by hook and the settings it keeps.
#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"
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
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// 0 全体 / 1 野菜 / 2 葉物 / 3 根菜 / 4 肉 / 5 調味料 (the last node)
const QStringList TreeLines{u"全体"_s, u"\t野菜"_s, u"\t\t葉物"_s, u"\t\t根菜"_s, u"\t肉"_s, u"\t調味料"_s};

QString Item(const QString& name, const QString& category, const QString& price = u"100"_s)
{
    return u"1,"_s + name + u",ﾖﾐ,"_s + category + u",個,1袋,"_s + price + u",2,5,3,八百屋,,"_s;
}

const QString Pork = Item(u"豚肉"_s, u"肉"_s, u"380"_s);
const QString Cabbage = Item(u"キャベツ"_s, u"葉物"_s);
const QString Salt = Item(u"塩"_s, u"調味料"_s, u"90"_s);
const QString Carrot = Item(u"人参"_s, u"根菜"_s);
const QString Spinach = Item(u"ほうれん草"_s, u"葉物"_s, u"160"_s);

class MasterScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetBasicInfo();
        ResetCategoryTree();
        ResetItemMaster();
        ResetCategorySums();
        ResetFileReadStates();
        dir = std::make_unique<TestProgramDir>();
        TWinPlace::SetStoreFileForTests(dir->path() + u"/placements.ini"_s);
        dir->writeData(u"棚卸分類.txt"_s, TreeLines);
        TreeModel tree;
        ReadTreeLines(tree, TreeLines);
        RefreshCategoryLists(tree);
        TanaBase.Company = {false, u"山の上食堂"_s, {}, {}, {}, {}};
        TanaBase.Department = {false, u"厨房"_s, u"03-1234-5678"_s, u"03-1234-5679"_s, {}, {}};
        TanaBase.Units = u"個,kg,本"_s;
        TanaBase.PrintRows[0] = {40, 28};
        PartnerNames = QStringList{u"八百屋"_s, u"肉屋"_s};
        PartnerNamesText = u"八百屋,肉屋"_s;
    }
    void TearDown() override
    {
        screen.reset();
        TVtMasF::PrintSetupHook() = nullptr;
        TVtMasF::TablePrintHook() = nullptr;
        TVtMasF::SelectTablesHook() = nullptr;
        ResetBasicInfo();
        ResetCategoryTree();
        ResetItemMaster();
        ResetCategorySums();
        dir.reset();
    }

    // Writes the master file and opens the screen on it.
    void open(const QStringList& master)
    {
        masterPath = dir->writeData(u"品目Mas.txt"_s, master);
        screen = std::make_unique<TVtMasF>();
        screen->show();
    }
    GridModel& grid() { return screen->TInpSgFm1->SGridEx1->grid(); }
    SheetEditor& editor() { return screen->TInpSgFm1->editor(); }
    QStringList fileLines() const { return ReadTextFile(masterPath).lines; }
    QByteArray fileBytes() const
    {
        QFile f(masterPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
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

    ScriptedDriver driver;
    std::unique_ptr<TestProgramDir> dir;
    std::unique_ptr<TVtMasF> screen;
    QString masterPath;
};

TEST_F(MasterScreen, FirstActivationLoadsTheFileAndSetsUpTheScreen)
{
    open({Pork, Cabbage, Salt, Carrot});
    EXPECT_EQ(screen->windowTitle(), u"品目マスタ－"_s);
    EXPECT_EQ(driver.sounds.value(0), Sound::ScreenOpened);
    // The whole master, grouped in tree order.
    EXPECT_EQ(editor().CurrentNode, 0);
    EXPECT_EQ(grid().Cells(2, 1), u"キャベツ"_s);
    EXPECT_EQ(grid().Cells(2, 4), u"塩"_s);
    EXPECT_EQ(grid().Cells(0, 0), u"No"_s);
    EXPECT_EQ(screen->TInpSgFm1->StatusPanel[2]->text(), u"品目Mas.txt"_s);
    EXPECT_EQ(screen->TCompJFm1->NameLb->text(), u"部署"_s);
    EXPECT_EQ(screen->TCompJFm1->MeCName->text(), u"厨房"_s);
    EXPECT_TRUE(screen->TCompJFm1->MeCTel->isReadOnly());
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
    screen->TInpSgFm1->FormAbortBtn->click();
    driver.sounds.clear();
    screen->show();
    EXPECT_EQ(driver.sounds.value(0), Sound::Ok);
    EXPECT_EQ(grid().Cells(7, rowOf(u"豚肉"_s)), u"400"_s);
    EXPECT_EQ(grid().GridCtrls().Count(), 5);

    // A stock operation rewrote the file: the next visit loads it afresh.
    screen->hide();
    MasterList = {Salt};
    ASSERT_TRUE(SaveMasterList().isEmpty());
    driver.sounds.clear();
    screen->show();
    EXPECT_EQ(driver.sounds.value(0), Sound::ScreenOpened);
    EXPECT_EQ(shownRows(), QStringList{Salt});
    EXPECT_EQ(grid().GridCtrls().Count(), 5);
    EXPECT_FALSE(MasterReloadPending);
}

TEST_F(MasterScreen, RegisteringWithACategoryShownWritesEveryItemGroupedInTreeOrder)
{
    open({Pork, Cabbage, Salt, Carrot, Spinach});
    showNode(2);
    ASSERT_EQ(editor().CurrentNode, 2);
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
    EXPECT_EQ(fileLines(), expected);
    EXPECT_EQ(MasterList, expected);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    EXPECT_FALSE(MasterReloadPending);
}

// A master with a broken line opens empty; registering must not put the empty screen in its place.
class BrokenMaster : public MasterScreen {
protected:
    void openBroken()
    {
        QByteArray bytes;
        for (const QString& line : {Pork, Cabbage, Salt, Carrot})
            bytes += EncodeCp932(line) + "\r\n";
        bytes += "\x81\x20" "broken\r\n";
        bytes += EncodeCp932(Spinach) + "\r\n";
        original = bytes;
        masterPath = dir->writeBytes(u"品目Mas.txt"_s, bytes);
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
    answerRegisterOkElse(1);
    screen->TInpSgFm1->SaveBtn->click();

    EXPECT_EQ(fileBytes(), original);
    ASSERT_GE(driver.asked.size(), 1);
    const QString text = driver.asked.first().lines.join(u'\n');
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(masterPath))) << text.toStdString();
    EXPECT_TRUE(text.contains(u"5 行目"_s)) << text.toStdString();
    // Nothing was registered: the screen stays open with what was typed.
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(QDir(DataDir).entryList(QDir::Files).join(u' ').contains(u"品目Mas.txt."_s));
}

TEST_F(BrokenMaster, StartingAnewKeepsTheOldFileBesideTheNewOne)
{
    openBroken();
    grid().setCells(2, 1, u"新しい品"_s);
    answerRegisterOkElse(0);
    EXPECT_TRUE(screen->VtMasSave_Check());
    EXPECT_EQ(ReadTextFile(masterPath).lines.size(), 1);
    const FileReadRecord rec = FileReadStatus(masterPath);
    EXPECT_EQ(rec.state, FileReadState::StartedAnew);
    QFile kept(rec.keptAs);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), original);
}

TEST_F(BrokenMaster, AFileRepairedAndReadAgainIsRegisteredAsUsual)
{
    openBroken();
    dir->writeData(u"品目Mas.txt"_s, {Pork});
    driver.answerButton(0); // reread
    screen->RetryBtn->click();
    driver.answerButton(0); // register
    EXPECT_TRUE(screen->VtMasSave_Check());
    EXPECT_EQ(driver.askedCount(Kind::Confirm), 2);
    EXPECT_EQ(fileLines(), QStringList{Pork});
}

TEST_F(MasterScreen, AnItemOfAnUnlistedCategoryIsWrittenLast)
{
    open({Item(u"飴"_s, u"菓子"_s), Pork, Cabbage});
    driver.answerButton(0);
    EXPECT_TRUE(screen->VtMasSave_Check());
    EXPECT_EQ(fileLines(), (QStringList{Cabbage, Pork, Item(u"飴"_s, u"菓子"_s)}));
}

TEST_F(MasterScreen, TheFileHoldsExactlyTheMasterLineFormat)
{
    open({Pork});
    // Blanks around values go, empty fields stay, no quoting; a typed row with only a name keeps
    // all thirteen fields.
    const int r = rowOf(u"豚肉"_s) + 1;
    grid().setCells(2, r, u"  ソース－①  "_s);
    grid().setCells(4, r, u"調味料"_s);
    driver.answerButton(0);
    ASSERT_TRUE(screen->VtMasSave_Check());

    const QByteArray bytes = fileBytes();
    const QByteArray porkLine = EncodeCp932(Pork);
    QByteArray expected = porkLine + "\r\n,\x83\x5c\x81\x5b\x83\x58\x81\x7c\x87\x40,,\x92\xb2\x96\xa1\x97\xbf,,,,,,,,,\r\n";
    EXPECT_EQ(bytes, expected) << bytes.toHex(' ').toStdString();
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
}

TEST_F(MasterScreen, NoToTheQuestionWritesNothingAndStillClosesHandingTheRowsOver)
{
    open({Pork, Cabbage});
    const QByteArray before = fileBytes();
    grid().setCells(7, rowOf(u"豚肉"_s), u"400"_s);
    driver.answerButton(1);
    screen->TInpSgFm1->SaveBtn->click();
    EXPECT_EQ(fileBytes(), before);
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Rejected);
    EXPECT_EQ(MasterList, (QStringList{Cabbage, Item(u"豚肉"_s, u"肉"_s, u"400"_s)}));
}

TEST_F(MasterScreen, ClosingWithoutRegisteringHandsTheRowsToTheMasterListOnly)
{
    const std::function<void(TVtMasF&)> ways[] = {
        [](TVtMasF& s) { s.TInpSgFm1->FormAbortBtn->click(); },
        [](TVtMasF& s) { s.close(); },
    };
    for (const auto& closeIt : ways) {
        open({Pork, Cabbage, Salt});
        const QByteArray before = fileBytes();
        // An edit inside a category and a new item typed at the root.
        showNode(4);
        grid().setCells(7, 1, u"420"_s);
        showNode(0);
        const int free = LastUsedRow(grid()) + 1;
        grid().setCells(2, free, u"鶏肉"_s);
        grid().setCells(4, free, u"肉"_s);
        showNode(1);
        closeIt(*screen);
        EXPECT_FALSE(screen->isVisible());
        EXPECT_EQ(fileBytes(), before);
        EXPECT_EQ(MasterList, (QStringList{Cabbage, Item(u"豚肉"_s, u"肉"_s, u"420"_s),
                                           u",鶏肉,,肉,,,,,,,,,"_s, Salt}));
        EXPECT_EQ(FindItem(u"鶏肉"_s), 2);
        EXPECT_EQ(driver.askedCount(Kind::Confirm), 0);
        screen.reset();
        ResetItemMaster();
    }
}

TEST_F(MasterScreen, RereadingDropsWhatWasNotRegistered)
{
    open({Pork, Cabbage});
    const int free = LastUsedRow(grid()) + 1;
    grid().setCells(2, free, u"鶏肉"_s);
    grid().setCells(4, free, u"肉"_s);
    showNode(4);

    // NO keeps everything.
    driver.answerButton(1);
    screen->RetryBtnClick();
    EXPECT_EQ(driver.last().title, u"確認"_s);
    EXPECT_EQ(driver.last().lines, (QStringList{u"品目マスタ－を、"_s, u"立ち上げ時の状態に戻していいですか？"_s}));
    EXPECT_EQ(driver.last().defaultButton, 1);
    EXPECT_EQ(shownRows(), (QStringList{Pork, u",鶏肉,,肉,,,,,,,,,"_s}));

    driver.answerButton(0);
    screen->RetryBtnClick();
    EXPECT_EQ(editor().CurrentNode, 0);
    EXPECT_EQ(shownRows(), (QStringList{Cabbage, Pork}));
    EXPECT_EQ(rowOf(u"鶏肉"_s), -1);
}

TEST_F(MasterScreen, ASaveThatCannotBeDoneWritesNothingAndKeepsTheScreenOpen)
{
    open({Pork});
    const QByteArray before = fileBytes();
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
    EXPECT_GE(grid().RowCount(), MinRows + 1);
    EXPECT_TRUE(editor().Activated);
}

TEST_F(MasterScreen, PrintingChosenTablesPrintsOneTablePerMarkedNode)
{
    open({Pork, Cabbage, Salt, Carrot, Spinach});
    QList<MasterTablePrint> printed;
    QStringList offered;
    QList<int> counts;
    TVtMasF::PrintSetupHook() = [](int& orientation) {
        orientation = 1;
        return true;
    };
    TVtMasF::TablePrintHook() = [&](const MasterTablePrint& job) { printed << job; };
    TVtMasF::SelectTablesHook() = [&](const QString& title, const QStringList& items, const QList<int>& c,
                                      QString& marks) {
        EXPECT_EQ(title, u"印刷する表の選択"_s);
        offered = items;
        counts = c;
        marks = u"01001"_s;
        return true;
    };
    screen->updateHookButtons();
    EXPECT_TRUE(screen->TInpSgFm1->DenPrin2->isEnabled());
    screen->TInpSgFm1->DenPrin2->click();

    EXPECT_EQ(offered, (QStringList{u"野菜"_s, u"葉物"_s, u"根菜"_s, u"肉"_s, u"調味料"_s}));
    EXPECT_EQ(counts, (QList<int>{3, 2, 1, 1, 1}));
    EXPECT_EQ(editor().PrintChoice, u"01001"_s);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[0].subtitle, u"分類：葉物    2件"_s);
    EXPECT_EQ(printed[0].rows, 3);
    EXPECT_EQ(printed[0].orientation, 1);
    EXPECT_EQ(printed[0].rowsPerPage, 28);
    EXPECT_EQ(printed[0].title, u"品目マスタ－"_s);
    EXPECT_EQ(printed[0].footers.value(0), u"山の上食堂 / ( 厨房 )"_s);
    EXPECT_TRUE(printed[0].footers.value(1).startsWith(u"調査日 "_s));
    EXPECT_EQ(printed[1].subtitle, u"分類：調味料    1件"_s);
    EXPECT_EQ(editor().CurrentNode, 0);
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
    EXPECT_EQ(writes, 1); // all of the screen's keys in one write
    EXPECT_EQ(SettingsFile()->readInt(u"VtMasF"_s, u"BkColor"_s, -1), 10 + 256 * 20 + 65536 * 30);
    EXPECT_EQ(ReadSettingInt(u"VtMasF"_s, u"BkColor"_s, -1), 10 + 256 * 20 + 65536 * 30);
    EXPECT_TRUE(ReadSettingText(u"VtMasF"_s, u"SGridEx1"_s).contains(u"150"_s));
    EXPECT_NE(ReadSettingInt(u"VtMasF"_s, u"BunruiTvWidth"_s, -1), -1);

    // The next creation takes them back.
    screen = std::make_unique<TVtMasF>();
    EXPECT_EQ(screen->windowColor(), QColor(10, 20, 30));
    screen->show();
    EXPECT_EQ(grid().ColWidths(2), 150);
}

} // namespace
