// The three questions of the basic information through the scripted seam: the partner line, the
// category tree without its root, and the data reset with what it clears.
#include "baseinfo/DataReset.h"
#include "baseinfo/PartnerEntry.h"
#include "baseinfo/TreeEditor.h"

#include "support/ScriptedDriver.h"
#include "support/TestProgramDir.h"

#include "base/DataFiles.h"
#include "base/ShiftJis.h"
#include "base/TextConv.h"
#include "data/BasicInfo.h"
#include "data/CategoryTree.h"
#include "data/FileOps.h"
#include "data/ItemMaster.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a tree by appending items in the order given, each at its stated level.
TreeModel MakeTree(const QList<QPair<QString, int>>& items)
{
    TreeModel t;
    for (const auto& [text, level] : items)
        t.append(text, level);
    return t;
}

// Flattens a tree into ordered (text, level) pairs for whole-tree comparison.
QList<QPair<QString, int>> Shape(const TreeModel& t)
{
    QList<QPair<QString, int>> shape;
    for (int i = 0; i < t.count(); ++i)
        shape.append({t.text(i), t.level(i)});
    return shape;
}

// Each call builds a fresh copy, so a test can compare against the untouched tree.
TreeModel FoodTree()
{
    return MakeTree({{u"全体"_s, 0}, {u"野菜"_s, 1}, {u"葉物"_s, 2}, {u"果物"_s, 1}});
}

// --- Partner line ---------------------------------------------------------------------------------

TEST(PartnerLine, FieldsOfLine)
{
    struct Case {
        QString line;
        QStringList fields;
    } cases[] = {
        {u"  1,1,八百屋,03-1111,03-2222,a@b.jp,\"野菜,\""_s,
         {u"1"_s, u"八百屋"_s, u"03-1111"_s, u"03-2222"_s, u"a@b.jp"_s, u"野菜,"_s}},
        // Fewer items: the rest stays empty.
        {u"2,1,魚屋"_s, {u"1"_s, u"魚屋"_s, {}, {}, {}, {}}},
        {QString(), {u"0"_s, {}, {}, {}, {}, {}}},
        // Only exactly "1" ticks the flag.
        {u"3,0,a"_s, {u"0"_s, u"a"_s, {}, {}, {}, {}}},
        {u"3,true,a"_s, {u"0"_s, u"a"_s, {}, {}, {}, {}}},
        {u"3,,a"_s, {u"0"_s, u"a"_s, {}, {}, {}, {}}},
        // Items after the sixth field are ignored.
        {u"4,1,a,b,c,d,e,f,g"_s, {u"1"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s}},
    };
    // Every case expects exactly six fields, starting with the flag. The line's first item and any
    // leading blanks are not fields.
    for (const Case& c : cases)
        EXPECT_EQ(PartnerFieldsOfLine(c.line), c.fields) << c.line.toStdString();
}

TEST(PartnerLine, LineOfFieldsQuotesTrimsAndSurvivesTheGrid)
{
    const QStringList fields{u"1"_s, u"  山田\"商店\", 本店 "_s, u" 03-1 "_s, u""_s, u"x@y.jp"_s, u"野菜,果物,"_s};
    const QString line = PartnerLineOfFields(fields);
    // The line opens with an empty item. Each field is trimmed, quoted with inner quotes doubled,
    // and followed by a comma.
    EXPECT_EQ(line, u",\"1\",\"山田\"\"商店\"\", 本店\",\"03-1\",\"\",\"x@y.jp\",\"野菜,果物,\","_s);
    // Back through comma text (the grid row) the values are the trimmed fields.
    const QStringList items = CommaTextToList(line);
    EXPECT_EQ(items.mid(1, 6), (QStringList{u"1"_s, u"山田\"商店\", 本店"_s, u"03-1"_s, u""_s, u"x@y.jp"_s,
                                            u"野菜,果物,"_s}));
    EXPECT_EQ(PartnerFieldsOfLine(line), items.mid(1, 6));
    // A flag other than "1" is written "0".
    EXPECT_TRUE(PartnerLineOfFields({u"yes"_s}).startsWith(u",\"0\","_s));
}

TEST(PartnerLine, EditPartnerLineOnlyChangesTheLineOnOk)
{
    ScriptedDriver driver;
    // "野菜," is unquoted here, so comma text splits off its comma. The question shows only "野菜",
    // and the empty item after the sixth field is dropped.
    const QString start = u"  5,1,八百屋,03,04,m,野菜,"_s;
    QString line = start;
    const QStringList edited{u"0"_s, u"八百屋"_s, u"03"_s, u"04"_s, u"m"_s, u"果物,"_s};

    struct Case {
        Answer answer;
        bool ok;
    } cases[] = {
        {Answer{0, {}, edited}, true},
        {Answer{1, {}, edited}, false},               // 中止
        {Answer{-1, {}, {}}, false},                  // window closed
        {Answer{0, {}, QStringList{u"1"_s}}, false},  // a broken answer changes nothing
    };
    for (const Case& c : cases) {
        line = start;
        driver.clear();
        // Each case starts from an empty record with one queued answer, so last() and
        // sounds.value(0) belong to this call.
        driver.answer(c.answer);
        EXPECT_EQ(EditPartnerLine(u"編　集"_s, line), c.ok);
        const Question q = driver.last();
        EXPECT_EQ(q.kind, Kind::EditPartnerLine);
        EXPECT_EQ(q.title, u"編　集"_s);
        EXPECT_EQ(q.lines, (QStringList{u"1"_s, u"八百屋"_s, u"03"_s, u"04"_s, u"m"_s, u"野菜"_s}));
        EXPECT_EQ(line, c.ok ? PartnerLineOfFields(edited) : start);
        EXPECT_EQ(driver.sounds.value(0), c.ok ? Sound::Ok : Sound::Cancelled);
    }
}

// --- Category tree --------------------------------------------------------------------------------

TEST(CategoryTreeEdit, TheEditorSeesTheForestAndOkPutsTheRootBack)
{
    ScriptedDriver driver;
    TreeModel tree = FoodTree();
    int notified = 0;
    tree.changed = [&] { ++notified; };
    QVariant shown;
    // The callback answers with the very tree it was shown, so OK makes no change. "tree" in the
    // question holds the forest, without the root.
    driver.answerKind(Kind::EditCategoryTree, [&](const Question& q) {
        shown = q.extra.value(u"tree"_s);
        return Answer{0, {}, shown};
    });
    ASSERT_TRUE(EditCategoryTree(tree, u"品目分類"_s));
    EXPECT_EQ(driver.last().title, u"品目分類"_s);
    TreeModel forest;
    ASSERT_TRUE(TreeFromVariant(shown, forest));
    EXPECT_EQ(Shape(forest), (QList<QPair<QString, int>>{{u"野菜"_s, 0}, {u"葉物"_s, 1}, {u"果物"_s, 0}}));
    // OK without changes gives back exactly the starting tree, and the tree's owner is told.
    EXPECT_EQ(Shape(tree), Shape(FoodTree()));
    EXPECT_GT(notified, 0);
    // The owner's callback is still set after the tree is rebuilt.
    EXPECT_TRUE(bool(tree.changed));
}

TEST(CategoryTreeEdit, EditedForestGoesUnderTheOldRoot)
{
    ScriptedDriver driver;
    TreeModel tree = FoodTree();
    // The root keeps its text as is. Edited items keep theirs too (" 葉物"), and every level moves
    // down one under the root.
    tree.setText(0, u"  全 体 "_s); // the root keeps its text exactly
    TreeModel edited = MakeTree({{u"野菜"_s, 0}, {u" 葉物"_s, 1}, {u"果物"_s, 0}, {u"乾物"_s, 0}});
    driver.answer(Answer{0, {}, TreeToVariant(edited)});
    ASSERT_TRUE(EditCategoryTree(tree, u"品目分類"_s));
    EXPECT_EQ(Shape(tree), (QList<QPair<QString, int>>{
                               {u"  全 体 "_s, 0}, {u"野菜"_s, 1}, {u" 葉物"_s, 2}, {u"果物"_s, 1}, {u"乾物"_s, 1}}));
}

TEST(CategoryTreeEdit, CancelOrABrokenAnswerLeavesTheTree)
{
    const TreeModel edited = MakeTree({{u"乾物"_s, 0}});
    // The levels jump from 0 to 2, and the string after it is no tree at all. Together with 中止 and
    // a closed window, each answer must leave the tree and play the cancel sound.
    const QVariant jump = QVariantList{QStringList{u"a"_s, u"b"_s}, QVariantList{0, 2}};
    const Answer answers[] = {Answer{1, {}, TreeToVariant(edited)}, Answer{-1, {}, {}}, Answer{0, {}, jump},
                              Answer{0, {}, QVariant(u"x"_s)}};
    for (const Answer& a : answers) {
        // A new driver for each answer, so no queued answer or recorded sound carries over.
        ScriptedDriver driver;
        TreeModel tree = FoodTree();
        driver.answer(a);
        EXPECT_FALSE(EditCategoryTree(tree, u"品目分類"_s));
        EXPECT_EQ(Shape(tree), Shape(FoodTree()));
        EXPECT_EQ(driver.sounds.value(0), Sound::Cancelled);
    }
}

TEST(CategoryTreeEdit, AnEmptyTreeGetsARoot)
{
    ScriptedDriver driver;
    TreeModel tree;
    // With no starting tree, 全体 is created as the root above the edited forest.
    driver.answer(Answer{0, {}, TreeToVariant(MakeTree({{u"野菜"_s, 0}}))});
    ASSERT_TRUE(EditCategoryTree(tree, u"品目分類"_s));
    EXPECT_EQ(Shape(tree), (QList<QPair<QString, int>>{{u"全体"_s, 0}, {u"野菜"_s, 1}}));
}

// --- Data reset -----------------------------------------------------------------------------------

class DataResetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetUseRecycleBin(false);
        ResetItemMaster();
        ResetBasicInfo();
        // The company name is set so a test can show that the reset leaves it.
        TanaBase.Company.Name = u"山田食堂"_s;
        master = {u"1,キャベツ,ｷｬﾍﾞﾂ"_s, u"2,トマト,ﾄﾏﾄ"_s};
        dir.writeData(FileNamePart(MasterFile), master);
        MasterList = master;
        dir.writeData(u"261201.zik"_s, {u"a"_s});
        dir.writeData(u"261202.zik"_s, {u"b"_s});
        dir.writeData(u"261203.ord"_s, {u"c"_s});
        dir.writeData(u"zik一覧.txt"_s, {u"kept"_s});
        // The category template uses tabs for levels: 牛 under 肉. zik一覧.txt is a file that must
        // stay after a reset.
        dir.writeData(CategoryTemplateName(), {u"肉"_s, u"\t牛"_s, u"魚"_s});
        tree = FoodTree();
    }
    void TearDown() override
    {
        SetUseRecycleBin(true);
        ResetItemMaster();
        ResetBasicInfo();
        ResetCategoryTree();
    }
    QStringList DataNames() const
    {
        // Names are sorted so comparisons do not depend on the folder's listing order.
        QStringList names = QDir(DataDir).entryList(QDir::Files);
        names.sort();
        return names;
    }
    static QStringList Sorted(QStringList names)
    {
        names.sort();
        return names;
    }
    // The folders beside the data folder that hold what a reset took away.
    QStringList AsideFolders() const
    {
        // Matches the folders named "text.reset*" in the program folder.
        return QDir(dir.path()).entryList({u"text.reset*"_s}, QDir::Dirs | QDir::NoDotAndDotDot);
    }
    QStringList FileLines(const QString& path) const { return ReadTextFile(path).lines; }

    TestProgramDir dir;
    QStringList master;
    TreeModel tree;
};

TEST_F(DataResetTest, CancelOrNoClearsNothing)
{
    const QStringList before = DataNames();
    struct Case {
        QList<Answer> answers;
        int questions;
    } cases[] = {
        {{Answer{1, {}, {}}}, 1},                          // 中止 in the dialog
        {{Answer{-1, {}, {}}}, 1},                         // dialog closed
        {{Answer{0, u"11111111"_s, {}}, Answer{1, {}, {}}}, 2}, // 実行, then NO
    };
    for (const Case& c : cases) {
        ScriptedDriver driver;
        for (const Answer& a : c.answers)
            driver.answer(a);
        // cleared starts all marked, so each case shows that RunDataReset sets it back to none.
        DataResetMarks cleared = DataResetMarks::fromText(u"11111111"_s);
        EXPECT_FALSE(RunDataReset(tree, &cleared));
        EXPECT_EQ(driver.asked.size(), c.questions);
        EXPECT_EQ(cleared, DataResetMarks::none());
        EXPECT_EQ(DataNames(), before);
        EXPECT_EQ(FileLines(MasterFile), master);
        EXPECT_EQ(MasterList, master);
        EXPECT_EQ(Shape(tree), Shape(FoodTree()));
        EXPECT_TRUE(AsideFolders().isEmpty());
    }
}

TEST_F(DataResetTest, TheQuestionsAsked)
{
    ScriptedDriver driver;
    driver.answer(Answer{0, DataResetMarks::none().toText(), {}});
    // Even with nothing marked, the confirmation is still asked; 1 answers NO.
    driver.answerButton(1);
    RunDataReset(tree);
    ASSERT_EQ(driver.asked.size(), 2);
    const Question dialog = driver.asked[0];
    EXPECT_EQ(dialog.kind, Kind::DataReset);
    EXPECT_EQ(dialog.lines, DataResetCaptions());
    // Initially marked: 分類名称, the item master and both kinds of work files.
    EXPECT_EQ(dialog.extra.value(u"marks"_s).toString(), u"00010111"_s);
    const Question confirm = driver.asked[1];
    EXPECT_EQ(confirm.kind, Kind::Confirm);
    EXPECT_EQ(confirm.title, u"確　認"_s);
    EXPECT_EQ(confirm.buttons, (QStringList{u"OK"_s, u"NO"_s}));
    EXPECT_EQ(confirm.lines, (QStringList{u"時間をかけて、準備された"_s, u"デ－タを一瞬で失いかねません。"_s, u""_s,
                                          u"マ－クされたデ－タをクリアして"_s, u"よろしいですか。"_s}));
}

TEST_F(DataResetTest, InitialMarksEmptyTheMasterAtOnceAndKeepTheCompany)
{
    ScriptedDriver driver;
    // The default marks are "00010111"; answer button 0 is OK.
    driver.answer(Answer{0, DataResetMarks().toText(), {}});
    driver.answerButton(0);
    DataResetMarks cleared;
    ASSERT_TRUE(RunDataReset(tree, &cleared));
    EXPECT_EQ(cleared, DataResetMarks());

    // The master file is empty now, not at the next registration.
    EXPECT_TRUE(MasterList.isEmpty());
    EXPECT_TRUE(FileLines(MasterFile).isEmpty());
    // Besides emptying the list and the file, the reset leaves a reload pending.
    EXPECT_TRUE(MasterReloadPending);
    // The company is the screen's to clear, and it is not marked.
    EXPECT_FALSE(cleared.company);
    EXPECT_EQ(TanaBase.Company.Name, u"山田食堂"_s);
    // The sheets left the data folder; other files stay.
    EXPECT_EQ(DataNames(), Sorted({CategoryTemplateName(), u"zik一覧.txt"_s, FileNamePart(MasterFile)}));
    // The category tree is the template under 全体.
    EXPECT_EQ(Shape(tree), (QList<QPair<QString, int>>{{u"全体"_s, 0}, {u"肉"_s, 1}, {u"牛"_s, 2}, {u"魚"_s, 1}}));
    EXPECT_EQ(CategoryList, (QStringList{u"全体"_s, u"肉"_s, u"牛"_s, u"魚"_s}));

    // Nothing is lost for good: the sheets and the old master were set aside together.
    const QStringList aside = AsideFolders();
    ASSERT_EQ(aside.size(), 1);
    const QDir kept(dir.path() + u'/' + aside[0]);
    EXPECT_EQ(Sorted(kept.entryList(QDir::Files)),
              Sorted({u"261201.zik"_s, u"261202.zik"_s, u"261203.ord"_s, FileNamePart(MasterFile)}));
    EXPECT_EQ(FileLines(kept.filePath(FileNamePart(MasterFile))), master);
}

TEST_F(DataResetTest, EachMarkClearsOnlyItsPart)
{
    struct Case {
        QString marks;
        QStringList dataNames;
        bool masterEmpty;
        bool treeReplaced;
    } cases[] = {
        {u"11101000"_s,
         {u"261201.zik"_s, u"261202.zik"_s, u"261203.ord"_s, CategoryTemplateName(), u"zik一覧.txt"_s,
          FileNamePart(MasterFile)},
         false, false},
        {u"00000010"_s, {u"261203.ord"_s, CategoryTemplateName(), u"zik一覧.txt"_s, FileNamePart(MasterFile)}, false,
         false},
        {u"00000001"_s,
         {u"261201.zik"_s, u"261202.zik"_s, CategoryTemplateName(), u"zik一覧.txt"_s, FileNamePart(MasterFile)},
         false, false},
        {u"00010100"_s,
         {u"261201.zik"_s, u"261202.zik"_s, u"261203.ord"_s, CategoryTemplateName(), u"zik一覧.txt"_s,
          FileNamePart(MasterFile)},
         true, true},
    };
    for (const Case& c : cases) {
        // SetUp is run again for each case to restore the files and globals. The aside folders are
        // removed at the end so the next case starts without them.
        SetUp();
        ScriptedDriver driver;
        driver.answer(Answer{0, c.marks, {}});
        driver.answerButton(0);
        DataResetMarks cleared;
        ASSERT_TRUE(RunDataReset(tree, &cleared));
        EXPECT_EQ(cleared.toText(), c.marks);
        EXPECT_EQ(DataNames(), Sorted(c.dataNames)) << c.marks.toStdString();
        EXPECT_EQ(MasterList.isEmpty(), c.masterEmpty) << c.marks.toStdString();
        EXPECT_EQ(Shape(tree) != Shape(FoodTree()), c.treeReplaced) << c.marks.toStdString();
        for (const QString& a : AsideFolders())
            QDir(dir.path() + u'/' + a).removeRecursively();
    }
}

TEST_F(DataResetTest, TemplateMissingOrBroken)
{
    // Missing: one new item to be named under 全体.
    QFile::remove(dir.dataPath(CategoryTemplateName()));
    // ApplyDataReset clears directly, without asking. With no template, the tree becomes the root
    // and one empty item.
    ApplyDataReset(DataResetMarks::fromText(u"00010000"_s), tree);
    EXPECT_EQ(Shape(tree), (QList<QPair<QString, int>>{{u"全体"_s, 0}, {QString(), 1}}));

    // A level jump is reported with its line and the tree stays as it was.
    tree = FoodTree();
    dir.writeData(CategoryTemplateName(), {u"肉"_s, u"\t\t牛"_s});
    ScriptedDriver driver;
    // The driver exists only for this second call, so the one notice counted is the one for the
    // broken template.
    const DataResetReport report = ApplyDataReset(DataResetMarks::fromText(u"00010000"_s), tree);
    EXPECT_EQ(Shape(tree), Shape(FoodTree()));
    ASSERT_EQ(report.errors.size(), 1);
    EXPECT_TRUE(report.errors[0].contains(u"2 行目"_s)) << report.errors[0].toStdString();
    ASSERT_EQ(driver.askedCount(Kind::Notice), 1);
    EXPECT_TRUE(driver.last().lines.join(u'\n').contains(u"2 行目"_s));
}

TEST_F(DataResetTest, AMasterThatCannotBeWrittenIsKept)
{
    // A folder in the master file's place: the write fails, memory and disk stay as they were.
    QFile::remove(MasterFile);
    // Replaces the master file with a folder of the same name, so writing the empty master fails.
    QDir().mkpath(MasterFile);
    ScriptedDriver driver;
    const DataResetReport report = ApplyDataReset(DataResetMarks::fromText(u"00000100"_s), tree);
    EXPECT_FALSE(report.errors.isEmpty());
    EXPECT_EQ(MasterList, master);
    EXPECT_GE(driver.askedCount(Kind::Notice), 1);
}

TEST(DataResetMarksText, RoundTripAndShortTexts)
{
    EXPECT_EQ(DataResetMarks().toText(), u"00010111"_s);
    EXPECT_EQ(DataResetMarks::fromText(u"00010111"_s), DataResetMarks());
    // Each position reads as set only for '1'. 'x' and positions past a short text read as clear.
    const DataResetMarks partial = DataResetMarks::fromText(u"1x1"_s);
    EXPECT_TRUE(partial.company);
    EXPECT_FALSE(partial.managers);
    EXPECT_TRUE(partial.partners);
    EXPECT_FALSE(partial.categories);
    EXPECT_FALSE(partial.orderFiles);
}

} // namespace
