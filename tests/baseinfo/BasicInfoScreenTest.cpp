// The basic information screen's rules on a bare partner grid and tree, through the seam:
// loading, registering byte for byte, NO, 戻る and 再Read, the partner entry loop, the category
// choice, sorting back, the table size and the two printouts.
#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"
#include "print/PdfSupport.h"

#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/Dates.h"
#include "base/TextConv.h"
#include "base/Interaction.h"
#include "baseinfo/BasicInfoRules.h"
#include "data/BasicInfo.h"
#include "data/CategoryTree.h"
#include "data/ItemMaster.h"
#include "data/TreeModel.h"
#include "dialogs/SelectTv.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"

#include <QDir>
#include <QFile>
#include "base/ShiftJis.h"
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString Sep = QString::fromUtf16(PartnerSeparator);

// Each tab before a name is one level deeper: 全体 is the root, 野菜 and 肉 sit under it, and 葉物 sits
// under 野菜. LoadsEveryPartOfTheFile expects the flattened names in this order, and the category
// choice lists them without the root.
QStringList TreeFile()
{
    return {u"全体"_s, u"\t野菜"_s, u"\t\t葉物"_s, u"\t肉"_s};
}

class BasicInfoScreen : public ::testing::Test {
protected:
    // Resets every global store, points the data files at a fresh program directory and writes
    // both files there. It then builds the grid and rules and reads the files back. Each test
    // therefore starts from the same loaded state.
    void SetUp() override
    {
        ResetBasicInfo();
        ResetCategoryTree();
        ResetItemMaster();
        ResetFileReadStates();
        // With a fixed clock, anything the rules take from the time is the same on every run.
        SetClockForTests(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        dir = std::make_unique<TestProgramDir>();
        // The banner as this program writes it today, so that an unchanged registration is byte-exact.
        const QString banner = BasicInfoLines().first();
        // The partner rows sit between the two Sep lines as number, flag, name, two phones, mail
        // and categories. 印刷行数 holds six numbers read as three pairs, so PrintRowTexts[2][1] is
        // the sixth value, 20.
        fileLines = {banner,
                     u"本社=山の上食堂,03-1111-2222,03-1111-2223"_s,
                     u"事業=厨房,03-1234-5678,03-1234-5679"_s,
                     u"事業所"_s,
                     Sep,
                     // As this program writes partner rows: the number right-aligned, quotes only where needed.
                     u"\"  1\",1,八百屋,03-0000-0001,,,\"野菜,\""_s,
                     u"\"  2\",0,\"肉屋 本店\",03-0000-0002,,niku@example.jp,\"肉,\""_s,
                     u"\"  3\",1,乾物屋,,03-0000-0003,,"_s,
                     Sep,
                     u"棚卸責任者=田中,鈴木"_s,
                     u"群別名称=全体,野菜,葉物,肉"_s,
                     u"単位=個,kg,本"_s,
                     u"棚卸報告書名=棚卸報告書"_s,
                     u"発注量Fmt=6.1f"_s,
                     u"印刷行数=40,28,36,24,30,20"_s};
        // The data file paths are resolved before they are used to name the files written into the
        // test directory.
        ResolveDataFiles();
        dir->writeData(QFileInfo(BasicInfoFile).fileName(), fileLines);
        dir->writeData(QFileInfo(CategoryFile).fileName(), TreeFile());
        // Both originals are captured before any rule runs, so the later byte comparisons show
        // whether a registration rewrote anything.
        originalInfo = bytes(BasicInfoFile);
        originalTree = bytes(CategoryFile);
        grid = std::make_unique<GridModel>();
        SetUpPartnerGrid(*grid);
        rules = std::make_unique<BasicInfoRules>(*grid, tree);
        // The entry-dialog stub records each title and the line it was handed, then takes the next
        // scripted answer. An exhausted list or a null entry returns false, which ends the entry
        // loop. Otherwise the line is replaced and true is returned.
        rules->EditPartnerLine = [this](const QString& title, QString& line) {
            titles << title;
            seen << line;
            if (entryAnswers.isEmpty())
                return false;
            const QString a = entryAnswers.takeFirst();
            if (a.isNull())
                return false;
            line = a;
            return true;
        };
        // BeforeRestart counts its calls and returns restartAllowed; a false answer makes
        // VtSysSave_Check give up without writing.
        rules->BeforeRestart = [this] {
            ++restartAsked;
            return restartAllowed;
        };
        // An ASSERT here aborts the test itself when the initial reading fails, so no test runs on
        // a half-loaded screen.
        ASSERT_TRUE(rules->KihonJ_Read_Call());
    }
    // Rules go first because they were built on *grid and tree. The global resets mirror SetUp so
    // the next test starts clean.
    void TearDown() override
    {
        rules.reset();
        grid.reset();
        dir.reset();
        SetClockForTests(QDateTime());
        ResetBasicInfo();
        ResetCategoryTree();
        ResetItemMaster();
        ResetFileReadStates();
    }
    // A file that cannot be opened yields an empty array, which never equals a non-empty original.
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Both ends are inclusive: column(NameCol, 1, 4) returns the four cells of rows 1 to 4.
    QStringList column(int col, int from, int to) const
    {
        QStringList out;
        for (int r = from; r <= to; ++r)
            out << grid->Cells(col, r);
        return out;
    }
    // Includes row 0 as well, so a before/after comparison covers the whole grid.
    QList<QStringList> allRows() const
    {
        QList<QStringList> out;
        for (int r = 0; r < grid->RowCount(); ++r)
            out << grid->Rows(r);
        return out;
    }

    // Scripted answers are queued ahead of the call that asks; in these tests button 0 is OK and
    // button 1 is NO.
    ScriptedDriver driver;
    std::unique_ptr<TestProgramDir> dir;
    QStringList fileLines;
    QByteArray originalInfo, originalTree;
    TreeModel tree;
    std::unique_ptr<GridModel> grid;
    std::unique_ptr<BasicInfoRules> rules;
    QStringList entryAnswers;   // a null text cancels
    QStringList titles, seen;
    int restartAsked = 0;
    bool restartAllowed = true;
};

constexpr int NameCol = int(PartnerColumn::Name);

// There is one header row plus 37 numbered rows, with each number right-aligned to three
// characters: row 37 reads " 37". Row 4 has no partner, so its name is empty.
TEST_F(BasicInfoScreen, LoadsEveryPartOfTheFile)
{
    EXPECT_EQ(grid->RowCount(), 38);
    EXPECT_EQ(grid->Cells(0, 1), u"  1"_s);
    EXPECT_EQ(grid->Cells(0, 37), u" 37"_s);
    EXPECT_EQ(column(NameCol, 1, 4), (QStringList{u"八百屋"_s, u"肉屋 本店"_s, u"乾物屋"_s, QString()}));
    EXPECT_EQ(grid->Cells(int(PartnerColumn::OrderCategories), 1), u"野菜,"_s);
    EXPECT_EQ(rules->Company, (EntityTexts{u"山の上食堂"_s, u"03-1111-2222"_s, u"03-1111-2223"_s}));
    EXPECT_EQ(rules->Department.Fax, u"03-1234-5679"_s);
    EXPECT_EQ(rules->ManagersLines, (QStringList{u"田中"_s, u"鈴木"_s}));
    EXPECT_EQ(rules->UnitsLines, (QStringList{u"個"_s, u"kg"_s, u"本"_s}));
    EXPECT_EQ(rules->OrderQtyFormat, u"6.1f"_s);
    EXPECT_EQ(rules->PrintRowTexts[2][1], u"20"_s);
    EXPECT_EQ(tree.texts(), (QStringList{u"全体"_s, u"野菜"_s, u"葉物"_s, u"肉"_s}));
}

// An unchanged screen writes both files back identically, which proves the banner, the
// right-aligned numbers and the quoting all round-trip.
TEST_F(BasicInfoScreen, RegisteringUnchangedWritesBothFilesByteForByteAfterAsking)
{
    driver.answerButton(0);
    EXPECT_TRUE(rules->VtSysSave_Check());
    EXPECT_EQ(driver.last().title, u"基本情報の登録"_s);
    EXPECT_EQ(driver.last().defaultButton, 1) << "NO preselected";
    EXPECT_EQ(driver.last().lines.last(), u"基本情報を登録しますか。？"_s);
    EXPECT_EQ(restartAsked, 1);
    EXPECT_EQ(bytes(BasicInfoFile), originalInfo);
    EXPECT_EQ(bytes(CategoryFile), originalTree);
}

// Partner 3 is copied from row 3 to row 5 and row 3 is blanked, so rows 3 and 4 are empty. The
// save keeps five lines, rows 1 to 5, and drops rows 6 to 37. The blank-row checks skip field 0
// because the number column keeps its text.
TEST_F(BasicInfoScreen, BlankRowsBetweenPartnersStayAndTrailingOnesGo)
{
    // Partner 3 moves down with two blank rows above it; rows after it are left blank.
    grid->setRows(5, grid->Rows(3));
    grid->setRows(3, QStringList(PartnerColumnCount));
    driver.answerButton(0);
    ASSERT_TRUE(rules->VtSysSave_Check());
    ReadBasicInfo();
    ASSERT_EQ(PartnerLines.size(), 5);
    EXPECT_TRUE(CommaTextToList(PartnerLines.at(2)).mid(1).join(QString()).isEmpty());
    EXPECT_TRUE(CommaTextToList(PartnerLines.at(3)).mid(1).join(QString()).isEmpty());
    EXPECT_EQ(CommaTextToList(PartnerLines.at(4)).value(NameCol), u"乾物屋"_s);
    EXPECT_EQ(PartnerNames, (QStringList{u"八百屋"_s, u"肉屋 本店"_s, u"乾物屋"_s}));
}

// Three refusals are tried in turn, each after the company name has changed. The file and tree
// bytes must still match their originals at the end.
TEST_F(BasicInfoScreen, RefusalsWriteNothing)
{
    rules->Company.Name = u"変更後"_s;
    // NO to the question.
    driver.answerButton(1);
    EXPECT_FALSE(rules->VtSysSave_Check());
    EXPECT_EQ(restartAsked, 0);
    // OK, but a sheet declined its own registration question: the restart is off.
    restartAllowed = false;
    driver.answerButton(0);
    EXPECT_FALSE(rules->VtSysSave_Check());
    EXPECT_EQ(restartAsked, 1);
    // A text the file cannot hold.
    restartAllowed = true;
    // This name contains a character the data file's encoding cannot hold, so the save stops with
    // a notice before anything is written.
    rules->Company.Name = u"食堂🍙"_s;
    driver.answerButton(0);
    EXPECT_FALSE(rules->VtSysSave_Check());
    EXPECT_EQ(driver.last().kind, Kind::Notice);
    EXPECT_EQ(bytes(BasicInfoFile), originalInfo);
    EXPECT_EQ(bytes(CategoryFile), originalTree);
}

// 再Read asks with NO preselected. NO leaves the grid edit in place, and OK reloads the company,
// the grid and the managers list, which drops back to two names.
TEST_F(BasicInfoScreen, EditsStayUntilRereadRestoresTheFile)
{
    rules->Company.Name = u"海の家"_s;
    grid->setCells(NameCol, 2, u"魚屋"_s);
    rules->ManagersLines << u"佐藤"_s;
    // 戻る does nothing to the rules: the edits are all still there for the next showing.
    EXPECT_EQ(rules->Company.Name, u"海の家"_s);
    // 再Read answered NO keeps them, OK restores the file's state.
    driver.answerButton(1);
    rules->RetryBtnClick();
    EXPECT_EQ(driver.last().lines, (QStringList{u"基本情報を、"_s, u"立ち上げ時の状態に戻していいですか？"_s}));
    EXPECT_EQ(driver.last().defaultButton, 1);
    EXPECT_EQ(grid->Cells(NameCol, 2), u"魚屋"_s);
    driver.answerButton(0);
    rules->RetryBtnClick();
    EXPECT_EQ(rules->Company.Name, u"山の上食堂"_s);
    EXPECT_EQ(grid->Cells(NameCol, 2), u"肉屋 本店"_s);
    EXPECT_EQ(rules->ManagersLines.size(), 2);
}

TEST_F(BasicInfoScreen, BrokenFileOnRereadKeepsTheScreen)
{
    rules->Company.Name = u"海の家"_s;
    // The file is replaced with bytes the reader rejects. The failed reread must report it and
    // leave both the rules and the grid as they were.
    dir->writeBytes(QFileInfo(BasicInfoFile).fileName(), QByteArray("x\r\n\x81\x20\r\n"));
    driver.answerButton(0);
    rules->RetryBtnClick();
    EXPECT_EQ(driver.last().kind, Kind::Notice);
    EXPECT_EQ(rules->Company.Name, u"海の家"_s);
    EXPECT_EQ(grid->Cells(NameCol, 1), u"八百屋"_s);
}

// A null first answer cancels the very first dialog, so no row is inserted or changed.
TEST_F(BasicInfoScreen, NewPartnerCancelledLeavesTheGridAsItWas)
{
    grid->setCurrent(2, 2);
    const auto before = allRows();
    entryAnswers = {QString()};
    rules->TNewMakeBtnClick(PartnerEntry::New);
    EXPECT_EQ(titles, QStringList{u"新規作成"_s});
    EXPECT_EQ(allRows(), before);
}

// The new row goes in below the current row 1 and pushes the later partners down. For New the
// dialog starts from seven empty fields. The second, null answer ends the loop after one
// insertion.
TEST_F(BasicInfoScreen, NewAndCopiedPartnersAreInsertedUntilCancelled)
{
    grid->setCurrent(2, 1);
    entryAnswers = {u",\"1\",\"魚屋\",\"03\",\"\",\"\",\"\","_s, QString()};
    rules->TNewMakeBtnClick(PartnerEntry::New);
    EXPECT_EQ(column(NameCol, 1, 4), (QStringList{u"八百屋"_s, u"魚屋"_s, u"肉屋 本店"_s, u"乾物屋"_s}));
    EXPECT_EQ(seen.first(), u",,,,,,"_s);

    titles.clear();
    seen.clear();
    grid->setCurrent(2, 1);
    entryAnswers = {u",\"1\",\"八百屋 支店\",\"\",\"\",\"\",\"\","_s, QString()};
    // CopyNew hands the dialog the current row, 八百屋, and inserts the answer below it, so 魚屋 moves
    // from row 2 to row 3.
    rules->TNewMakeBtnClick(PartnerEntry::CopyNew);
    EXPECT_EQ(titles.first(), u"コピ－して作成"_s);
    EXPECT_EQ(CommaTextToList(seen.first()).value(NameCol), u"八百屋"_s) << "the dialog gets a copy of the row";
    EXPECT_EQ(column(NameCol, 1, 3), (QStringList{u"八百屋"_s, u"八百屋 支店"_s, u"魚屋"_s}));
}

// With the table cut to three data rows, editing from row 2 covers only rows 2 and 3. The dialog
// opens twice, and the third answer is left unused.
TEST_F(BasicInfoScreen, EditingStopsAfterTheLastRow)
{
    rules->HyoMaxChange(3);
    ASSERT_EQ(grid->RowCount(), 4);
    grid->setCurrent(2, 2);
    entryAnswers = {u",\"1\",\"A\""_s, u",\"1\",\"B\""_s, u",\"1\",\"C\""_s};
    rules->TNewMakeBtnClick(PartnerEntry::Edit);
    EXPECT_EQ(titles.size(), 2);
    EXPECT_EQ(column(NameCol, 1, 3), (QStringList{u"八百屋"_s, u"A"_s, u"B"_s}));
    EXPECT_EQ(entryAnswers.size(), 1);
}

// Each value maps to the row count that follows it, one header plus the data rows, and the count
// never drops below one data row. For example, 50 gives 51 rows, the last numbered " 50", while 0
// and -3 give 2 rows. The last row is always renumbered.
TEST_F(BasicInfoScreen, TableMaxKeepsOneDataRow)
{
    for (const auto& [value, rows] : {std::pair{50, 51}, {1, 2}, {0, 2}, {-3, 2}}) {
        rules->HyoMaxChange(value);
        EXPECT_EQ(grid->RowCount(), rows) << value;
        EXPECT_EQ(grid->Cells(0, rows - 1), u"%1"_s.arg(rows - 1, 3)) << value;
    }
}

// The answer text carries one mark per listed name. "011" picks 葉物 and 肉, and they are stored as
// names each followed by a comma. Row 3 holds partner 乾物屋, which is PartnerLines.at(2) after
// saving.
TEST_F(BasicInfoScreen, EllipsisChoiceIsStoredAsNamesWithCommas)
{
    // The category selection shows the tree without its root; the marks chosen come back as names.
    driver.answerKind(Kind::SelectCategories, [](const Question& q) {
        EXPECT_EQ(q.title, u"発注分類の選択"_s);
        EXPECT_EQ(q.lines, (QStringList{u"野菜"_s, u"葉物"_s, u"肉"_s}));
        return Answer{0, u"011"_s, {}};
    });
    constexpr int CategoriesCol = int(PartnerColumn::OrderCategories);
    grid->setCurrent(CategoriesCol, 3);
    rules->SGridEx1EllipsisBtnClick();
    EXPECT_EQ(grid->Cells(CategoriesCol, 3), u"葉物,肉,"_s);
    driver.answerButton(0);
    ASSERT_TRUE(rules->VtSysSave_Check());
    ReadBasicInfo();
    EXPECT_EQ(CommaTextToList(PartnerLines.at(2)).value(CategoriesCol), u"葉物,肉,"_s);
    // Cancelled: the cell keeps its text.
    driver.answerKind(Kind::SelectCategories, [](const Question&) { return Answer{1, u"100"_s, {}}; });
    rules->SGridEx1EllipsisBtnClick();
    EXPECT_EQ(grid->Cells(CategoriesCol, 3), u"葉物,肉,"_s);
}

// No undo is offered before a sort. After sorting on the column named 取引先名, one UndoSort restores
// every row as it was.
TEST_F(BasicInfoScreen, SortCanBeUndone)
{
    const auto before = allRows();
    EXPECT_FALSE(rules->canUndoSort());
    rules->SelectAllColumns();
    driver.answer(Answer{0, u"取引先名"_s, {}});
    rules->SortByChosenColumn();
    EXPECT_NE(allRows(), before);
    ASSERT_TRUE(rules->canUndoSort());
    rules->UndoSort();
    EXPECT_EQ(allRows(), before);
}

// SelectAllColumns yields the same rectangle whatever column the current cell is in.
// ClearSelection replaces a partial selection with the rectangle shown.
TEST_F(BasicInfoScreen, SelectionCommands)
{
    grid->setCurrent(3, 2);
    rules->SelectAllColumns();
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 1, 6, 3}));
    grid->setSelection(TGridRect{2, 2, 3, 3});
    rules->ClearSelection();
    EXPECT_EQ(grid->Selection(), (TGridRect{1, 2, 6, 2}));
}

// NO leaves the table alone. OK empties every partner row, so LastUsedRow becomes 0, but the row
// numbers stay.
TEST_F(BasicInfoScreen, ClearingTheTableAsksAndKeepsNumbers)
{
    driver.answerButton(1);
    rules->THyouClearBtnClick();
    EXPECT_EQ(grid->Cells(NameCol, 1), u"八百屋"_s);
    driver.answerButton(0);
    rules->THyouClearBtnClick();
    EXPECT_EQ(LastUsedRow(*grid), 0);
    EXPECT_EQ(grid->Cells(0, 1), u"  1"_s);
}

// Both questions preselect OK. NO skips RunDataReset. SanpuleBtnClick returns false after OK
// because ChooseSample does, though it was still called once.
TEST_F(BasicInfoScreen, StartAnewAndSampleAskFirstWithOkPreselected)
{
    int resets = 0, samples = 0;
    rules->RunDataReset = [&resets] { ++resets; return true; };
    rules->ChooseSample = [&samples] { ++samples; return false; };
    driver.answerButton(1);
    EXPECT_FALSE(rules->NewMakeBtnClick());
    EXPECT_EQ(driver.last().defaultButton, 0);
    EXPECT_EQ(driver.last().lines.first(), u"お試しデ－タ入力を終了し、"_s);
    EXPECT_EQ(resets, 0);
    driver.answerButton(0);
    EXPECT_TRUE(rules->NewMakeBtnClick());
    EXPECT_EQ(resets, 1);
    driver.answerButton(0);
    EXPECT_FALSE(rules->SanpuleBtnClick());
    EXPECT_EQ(driver.last().lines.first(), u"現在のﾃﾞ-ﾀを全て削除し、"_s);
    EXPECT_EQ(driver.last().lines.last(), u"実行してよろしいですか？"_s);
    EXPECT_EQ(samples, 1);
}

// Each PdfOutput collects only the printing done while it exists, so the two printouts are checked
// apart.
TEST_F(BasicInfoScreen, PrintsTheSheetAndThePartnerTable)
{
    {
        PdfOutput pdf;
        rules->TanaJyouhouPrn();
        ASSERT_EQ(pdf.pageCount(), 1);
        const QString text = pdf.text();
        EXPECT_TRUE(InOrder(text, {u"☆ ストックル ☆"_s, u"基本情報"_s, u"名称"_s, u"TEL"_s, u"Fax"_s,
                                   u"会社"_s, u"山の上食堂"_s, u"03-1111-2222"_s, u"部署"_s, u"厨房"_s,
                                   u"担当者"_s, u"品目分類"_s, u"単位"_s}))
            << text.toStdString();
        EXPECT_TRUE(InOrder(text, {u"田中"_s, u"鈴木"_s})) << text.toStdString();
        EXPECT_TRUE(text.contains(u"野菜"_s) && text.contains(u"kg"_s)) << text.toStdString();
    }
    {
        PdfOutput pdf;
        rules->TorihikiJPrin();
        ASSERT_GE(pdf.pageCount(), 1);
        const QString text = pdf.text();
        EXPECT_TRUE(InOrder(text, {u"取引先名"_s, u"八百屋"_s, u"肉屋 本店"_s, u"乾物屋"_s})) << text.toStdString();
        EXPECT_TRUE(text.contains(u"山の上食堂"_s)) << text.toStdString();
        // Row 4 has no partner, so its number followed by a space must not appear in the partner
        // printout.
        EXPECT_FALSE(text.contains(u"  4 "_s)) << "rows after the last partner are not printed";
    }
}

// A failed reread leaves the screen's loaded data against a broken file. Registering first asks
// whether to start the file anew. NO ends it after that single question, and two OKs write the
// screen's data, which equals the original file, while keeping the broken one alongside. That
// leaves at least three files: the info file, the tree and the kept copy.
TEST_F(BasicInfoScreen, AnUnreadableFileIsWrittenOverOnlyWhenStartedAnew)
{
    const QByteArray broken("x\r\n\x81\x20\r\n");
    dir->writeBytes(QFileInfo(BasicInfoFile).fileName(), broken);
    driver.answerButton(0);
    rules->RetryBtnClick();   // the reading fails and is reported
    ASSERT_EQ(driver.last().kind, Kind::Notice);
    // NO to starting it anew: no registration question, nothing written.
    driver.clear();
    driver.answerButton(1);
    EXPECT_FALSE(rules->VtSysSave_Check());
    EXPECT_EQ(driver.asked.size(), 1);
    EXPECT_EQ(bytes(BasicInfoFile), broken);
    // OK to both: the screen's data is written, the old file is kept beside it.
    driver.answerButton(0);
    driver.answerButton(0);
    EXPECT_TRUE(rules->VtSysSave_Check());
    EXPECT_EQ(bytes(BasicInfoFile), originalInfo);
    EXPECT_GE(QDir(DataDir).entryList(QDir::Files).size(), 3);
}

// BunruiSetBtnClick updates TanaBase.CategoryNames at once, but the tree file stays untouched
// until registering writes the new child as a line with one tab. When the editor returns false,
// its change to the tree copy is discarded.
TEST_F(BasicInfoScreen, TheCategoryTreeReachesTheFileOnlyOnRegistering)
{
    rules->EditCategoryTree = [](TreeModel& t, const QString& caption) {
        EXPECT_EQ(caption, u"品目分類"_s);
        t.append(u"魚"_s, 1);
        return true;
    };
    ASSERT_TRUE(rules->BunruiSetBtnClick());
    EXPECT_EQ(TanaBase.CategoryNames, u"全体,野菜,葉物,肉,魚"_s);
    EXPECT_EQ(bytes(CategoryFile), originalTree);
    driver.answerButton(0);
    ASSERT_TRUE(rules->VtSysSave_Check());
    EXPECT_EQ(ReadTextFile(CategoryFile).lines.last(), u"\t魚"_s);
    ReadBasicInfo();
    EXPECT_EQ(TanaBase.CategoryNames, u"全体,野菜,葉物,肉,魚"_s);
    // Cancelled: nothing changes.
    rules->EditCategoryTree = [](TreeModel& t, const QString&) { t.append(u"貝"_s, 1); return false; };
    EXPECT_FALSE(rules->BunruiSetBtnClick());
    EXPECT_EQ(TanaBase.CategoryNames, u"全体,野菜,葉物,肉,魚"_s);
}

// Each case sets an edit mode, enters a cell on row 2 and checks the edit type the rules chose for
// that column.
TEST_F(BasicInfoScreen, EnteringTheCheckOrCategoryColumnSwitchesTheEditType)
{
    struct Case {
        GridEditMode mode;
        int col;
        GridEditType expected;
    };
    const Case cases[] = {
        {GridEditMode::Cells, 1, GridEditType::Typing},        // the check box takes a click at once
        {GridEditMode::Cells, 2, GridEditType::CellSelect},
        {GridEditMode::InputRight, 6, GridEditType::CellSelect}, // the category column is chosen, not typed
        {GridEditMode::InputDown, 6, GridEditType::CellSelect},
        {GridEditMode::InputDown, 3, GridEditType::Typing},
        {GridEditMode::Rows, 1, GridEditType::RowSelect},
    };
    for (const Case& c : cases) {
        grid->SetEditMode(c.mode);
        grid->EditModeText();
        grid->setCurrent(c.col, 2);
        rules->SGridEx1SelectCell(c.col, 2);
        EXPECT_EQ(grid->EditType(), c.expected) << int(c.mode) << " " << c.col;
    }
}

} // namespace
