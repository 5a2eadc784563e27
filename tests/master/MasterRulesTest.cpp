// The item master screen's rules on a bare grid and tree, through the seam: registering over a
// broken file, the bytes of the master file, rereading and printing the chosen tables.
#include "MasterFixture.h"

#include "base/DataFileState.h"
#include "master/MasterColumns.h"
#include "master/MasterScreenRules.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "sheet/SheetEditor.h"

#include <QDir>
#include <QFile>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Tests the item master rules on a bare GridModel and TreeModel through SheetEditor and
// MasterScreenRules, without the screen widget. activate() builds the grid, the editor and the
// rules in that order and runs the first activation, which loads the master file. The tests then
// call registerMaster, reread, close and printChosen, answering the questions those calls ask
// through the ScriptedDriver. They check the file's lines or bytes, the file read record, the
// global MasterList and the rows shown.
class MasterRules : public MasterData {
protected:
    void TearDown() override
    {
        // The rules are destroyed before the editor they refer to, and both before the fixture
        // resets the globals.
        rules.reset();
        ed.reset();
        MasterData::TearDown();
    }

    // The frame as the screen creates it, then its first activation.
    void activate()
    {
        SetUpMasterGrid(grid);
        // Row 0 holds the captions, so MinRows + 1 rows give MinRows data rows.
        grid.setRowCount(MinRows + 1);
        ed = std::make_unique<SheetEditor>(grid, tree);
        ed->FmCreate(u"VtMasF"_s, SheetKind::ItemMaster, MasterField::Category, false);
        rules = std::make_unique<MasterScreenRules>(*ed);
        // The rules run the editor's FmActivate through this callback as part of their own
        // activation.
        rules->activate([this] { ed->FmActivate(); });
    }
    void open(const QStringList& master)
    {
        writeMaster(master);
        activate();
    }
    void openBroken()
    {
        original = writeBrokenMaster();
        activate();
        // Opening the broken file must raise exactly one notice. Clearing the driver afterwards
        // makes later question counts start from zero.
        ASSERT_EQ(driver.askedCount(Kind::Notice), 1);
        driver.clear();
    }
    // OK to the register question, the given answer to anything else.
    void answerRegisterOkElse(int other)
    {
        driver.answerKind(Kind::Confirm, [other](const Question& q) {
            // Only a question whose lines are exactly the register question gets 0; any other
            // confirmation gets the given answer.
            return Answer{q.lines == QStringList{u"品目マスタ－を登録しますか。？"_s} ? 0 : other, {}, {}};
        });
    }
    QStringList shownRows()
    {
        QStringList rows;
        GridToList(grid, rows);
        return rows;
    }
    // The grid row holding an item name.
    int rowOf(const QString& name)
    {
        // The search starts at row 1 to skip the captions and returns -1 when no row holds the
        // name.
        for (int r = 1; r < grid.RowCount(); ++r)
            if (grid.Cells(2, r) == name)
                return r;
        return -1;
    }
    void showNode(int node) { ed->BunruiTvSelectIdx(node); }

    GridModel grid;
    TreeModel tree;
    std::unique_ptr<SheetEditor> ed;
    std::unique_ptr<MasterScreenRules> rules;
    QByteArray original;
};

using Registered = MasterScreenRules::Registered;

TEST_F(MasterRules, StartingABrokenFileAnewKeepsTheOldFileBesideTheNewOne)
{
    openBroken();
    grid.setCells(2, 1, u"新しい品"_s);
    answerRegisterOkElse(0);
    // Answering 0 to every question also agrees to start the broken file anew, so the file is
    // rewritten with only the typed row. The file read record then says StartedAnew and names the
    // copy that holds the original bytes.
    EXPECT_EQ(rules->registerMaster(), Registered::Yes);
    EXPECT_EQ(ReadTextFile(masterPath).lines.size(), 1);
    const FileReadRecord rec = FileReadStatus(masterPath);
    EXPECT_EQ(rec.state, FileReadState::StartedAnew);
    QFile kept(rec.keptAs);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), original);
}

TEST_F(MasterRules, RegisteringOverABrokenFileWithoutStartingAnewWritesNothing)
{
    openBroken();
    grid.setCells(2, 1, u"新しい品"_s);
    answerRegisterOkElse(1);
    // Refusing to start anew leaves the broken file byte for byte as it was and returns
    // NotWritten. The typed row remains on the grid.
    EXPECT_EQ(rules->registerMaster(), Registered::NotWritten);
    EXPECT_EQ(fileBytes(), original);
    EXPECT_EQ(shownRows(), QStringList{u",新しい品,,,,,,,,,,,"_s});
}

TEST_F(MasterRules, ABrokenFileRepairedAndReadAgainIsRegisteredAsUsual)
{
    openBroken();
    dir->writeData(u"品目Mas.txt"_s, {pork});
    // The first confirmation is the reread question and the second is the register question, so
    // exactly two confirmations are asked.
    driver.answerButton(0); // reread
    rules->reread();
    driver.answerButton(0); // register
    EXPECT_EQ(rules->registerMaster(), Registered::Yes);
    EXPECT_EQ(driver.askedCount(Kind::Confirm), 2);
    EXPECT_EQ(fileLines(), QStringList{pork});
}

TEST_F(MasterRules, AnItemOfAnUnlistedCategoryIsWrittenLast)
{
    open({Item(u"飴"_s, u"菓子"_s), pork, cabbage});
    driver.answerButton(0);
    EXPECT_EQ(rules->registerMaster(), Registered::Yes);
    // Items follow the tree order (葉物 under 野菜 comes before 肉). An item whose category is not in
    // the tree goes after all of them.
    EXPECT_EQ(fileLines(), (QStringList{cabbage, pork, Item(u"飴"_s, u"菓子"_s)}));
}

TEST_F(MasterRules, NoToTheRegisterQuestionIsDeclinedAndWritesNothing)
{
    open({pork});
    const QByteArray before = fileBytes();
    grid.setCells(7, rowOf(u"豚肉"_s), u"400"_s);
    driver.answerButton(1);
    // Answering 1 to the register question returns Declined and leaves the file as it was.
    EXPECT_EQ(rules->registerMaster(), Registered::Declined);
    EXPECT_EQ(fileBytes(), before);
}

TEST_F(MasterRules, TheFileHoldsExactlyTheMasterLineFormat)
{
    open({pork});
    // Blanks around values go, empty fields stay, no quoting; a typed row with only a name keeps
    // all thirteen fields.
    const int r = rowOf(u"豚肉"_s) + 1;
    grid.setCells(2, r, u"  ソース－①  "_s);
    grid.setCells(4, r, u"調味料"_s);
    driver.answerButton(0);
    ASSERT_EQ(rules->registerMaster(), Registered::Yes);

    const QByteArray bytes = fileBytes();
    const QByteArray porkLine = EncodeCp932(pork);
    // The expected bytes are pork's line in CP932 and CRLF, then the typed row: trimmed name,
    // category, empty fields, CRLF.
    QByteArray expected = porkLine + "\r\n,\x83\x5c\x81\x5b\x83\x58\x81\x7c\x87\x40,,\x92\xb2\x96\xa1\x97\xbf,,,,,,,,,\r\n";
    EXPECT_EQ(bytes, expected) << bytes.toHex(' ').toStdString();
    // The file must not begin with a UTF-8 byte order mark.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
}

TEST_F(MasterRules, RereadingDropsWhatWasNotRegistered)
{
    open({pork, cabbage});
    // The first row after the last used one is free for a new item.
    const int free = LastUsedRow(grid) + 1;
    grid.setCells(2, free, u"鶏肉"_s);
    grid.setCells(4, free, u"肉"_s);
    showNode(4);

    // NO keeps everything.
    driver.answerButton(1);
    rules->reread();
    EXPECT_EQ(driver.last().title, u"確認"_s);
    EXPECT_EQ(driver.last().lines, (QStringList{u"品目マスタ－を、"_s, u"立ち上げ時の状態に戻していいですか？"_s}));
    EXPECT_EQ(driver.last().defaultButton, 1);
    // With No, the grid still shows node 4 with pork and the unregistered new row.
    EXPECT_EQ(shownRows(), (QStringList{pork, u",鶏肉,,肉,,,,,,,,,"_s}));

    driver.answerButton(0);
    // Yes returns to the root node and shows the file's rows in tree order, and the new row is
    // gone.
    rules->reread();
    EXPECT_EQ(ed->currentNode(), 0);
    EXPECT_EQ(shownRows(), (QStringList{cabbage, pork}));
    EXPECT_EQ(rowOf(u"鶏肉"_s), -1);
}

TEST_F(MasterRules, ClosingHandsTheRowsOfEveryNodeToTheMasterList)
{
    open({pork, cabbage, salt});
    // Row 1 of node 4 is pork, so its price is edited while the 肉 node is shown. Switching to node
    // 1 shows that the edit still reaches the list.
    showNode(4);
    grid.setCells(7, 1, u"420"_s);
    showNode(1);
    rules->close();
    EXPECT_EQ(MasterList, (QStringList{cabbage, Item(u"豚肉"_s, u"肉"_s, u"420"_s), salt}));
    // FindItem gives the item's index in MasterList: 塩 is third, so it returns 2.
    EXPECT_EQ(FindItem(u"塩"_s), 2);
}

TEST_F(MasterRules, ClosingAfterRegisteringHandsOverWhatChangedSince)
{
    struct Case {
        const char* what;
        bool editAfter;
        QStringList master;
    };
    const std::vector<Case> cases{
        {"nothing changed", false, {cabbage, pork}},
        {"a price typed after registering", true, {cabbage, Item(u"豚肉"_s, u"肉"_s, u"420"_s)}},
    };
    // Each case rebuilds the rules and editor and resets the item master and driver, so nothing
    // registered in one case reaches the next.
    for (const Case& c : cases) {
        open({pork, cabbage});
        answerRegisterOkElse(1);
        ASSERT_EQ(rules->registerMaster(), Registered::Yes) << c.what;
        EXPECT_EQ(MasterList, (QStringList{cabbage, pork})) << c.what;
        if (c.editAfter)
            grid.setCells(7, rowOf(u"豚肉"_s), u"420"_s);
        rules->close();
        EXPECT_EQ(MasterList, c.master) << c.what;
        EXPECT_EQ(FindItem(u"豚肉"_s), 1) << c.what;
        // Closing only updates MasterList; the file keeps the lines written at registration.
        EXPECT_EQ(fileLines(), (QStringList{cabbage, pork})) << c.what; // only registering writes
        rules.reset();
        ed.reset();
        ResetItemMaster();
        driver.clear();
    }
}

TEST_F(MasterRules, OpeningTakesTheMasterListReadAtStartUp)
{
    writeMaster({pork, u"1,Mac's,ﾏｯｸｽ,野菜,個,,100,,,,,,"_s});
    // The list is loaded into memory as at start-up, before the file is changed behind it.
    ASSERT_TRUE(LoadMasterList());
    // Changed behind the program's back after start-up: the screen shows what was read then,
    // with the same notice a read of the file gives.
    dir->writeData(u"品目Mas.txt"_s, {salt});
    activate();
    // The list read earlier is shown, not the file's current line. The apostrophe of "Mac's"
    // appears in its full-width form, and the 野菜 item comes before pork in tree order.
    EXPECT_EQ(shownRows(), (QStringList{u"1,Mac’s,ﾏｯｸｽ,野菜,個,,100,,,,,,"_s, pork}));
    ASSERT_EQ(driver.askedCount(Kind::Notice), 1);
    EXPECT_TRUE(driver.last().lines.join(u' ').contains(u"品目Mas.txt"_s)) << driver.last().lines.join(u' ').toStdString();

    // After a change of the list in memory, a new frame reads the file.
    rules.reset();
    ed.reset();
    // Changing the list in memory makes the next activation read the file again, which now holds
    // only salt.
    MasterList.removeLast();
    activate();
    EXPECT_EQ(shownRows(), QStringList{salt});
}

TEST_F(MasterRules, PrintingChosenTablesPrintsOneTablePerMarkedNode)
{
    open({pork, cabbage, salt, carrot, spinach});
    QList<MasterTablePrint> printed;
    QStringList offered;
    QList<int> counts;
    // The setup callback sets landscape orientation 1 and returns true, so printing goes ahead.
    const MasterScreenRules::PrintSetup setup = [](int& orientation) {
        orientation = 1;
        return true;
    };
    const MasterScreenRules::TablePrint print = [&](const MasterTablePrint& job) { printed << job; };
    const MasterScreenRules::SelectTables select = [&](const QString& title, const QStringList& items,
                                                       const QList<int>& c, QString& marks) {
        EXPECT_EQ(title, u"印刷する表の選択"_s);
        offered = items;
        counts = c;
        // The marks string has one character per offered node, with "1" meaning print. "01001"
        // picks the second and fifth nodes, 葉物 and 調味料.
        marks = u"01001"_s;
        return true;
    };
    rules->printChosen(select, setup, print);

    EXPECT_EQ(offered, (QStringList{u"野菜"_s, u"葉物"_s, u"根菜"_s, u"肉"_s, u"調味料"_s}));
    // The root is not offered. The counts include items of child nodes, so 野菜 has 3: cabbage and
    // spinach under 葉物 and carrot under 根菜.
    EXPECT_EQ(counts, (QList<int>{3, 2, 1, 1, 1}));
    // The marks chosen are kept on the editor as its print choice.
    EXPECT_EQ(ed->printChoice(), u"01001"_s);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[0].subtitle, u"分類：葉物    2件"_s);
    EXPECT_EQ(printed[0].rows, 3);
    EXPECT_EQ(printed[0].orientation, 1);
    // 28 is the second value of PrintRows[0] set in the fixture.
    EXPECT_EQ(printed[0].rowsPerPage, 28);
    EXPECT_EQ(printed[0].title, u"品目マスタ－"_s);
    EXPECT_EQ(printed[0].footers.value(0), u"山の上食堂 / ( 厨房 )"_s);
    EXPECT_TRUE(printed[0].footers.value(1).startsWith(u"調査日 "_s));
    EXPECT_EQ(printed[1].subtitle, u"分類：調味料    1件"_s);
    // After printing, the editor is back on the root node.
    EXPECT_EQ(ed->currentNode(), 0);
}

} // namespace
