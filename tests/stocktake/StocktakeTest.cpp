// The stocktake sheet's rules on a bare grid and tree, through the seam: a new sheet from the
// master, amounts and totals, Enter, clearing, the work modes, registering and reading back, and a
// broken file that changes nothing.
#include "master/MasterFixture.h"

#include "base/Choices.h"
#include "base/Settings.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "sheet/SheetEditor.h"
#include "stocktake/StocktakeFile.h"
#include "stocktake/StocktakeRules.h"
#include "sheet/SheetRecovery.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

constexpr int QtyCol = StocktakeColumn(StocktakeField::Quantity);
constexpr int CkCol = StocktakeColumn(StocktakeField::Check);
constexpr int AmountCol = StocktakeColumn(StocktakeField::Amount);
// One line of the question about taking the master's stock; the Confirm handler uses it to tell
// that question apart from every other confirmation.
const QString MasterQuestionTail = u"品目マスタ－の"_s;

// A master line with its stock field set and the survey flag given.
QString Stocked(const QString& name, const QString& category, const QString& price, const QString& stock,
                const QString& flag = u"1"_s)
{
    // The survey flag is the first field and the stock the tenth. StocktakeRowFromMaster(Pork)
    // keeps name, category, unit and price as "0,豚肉,肉,,個,380,,", and a line with flag 0 gives an
    // empty row.
    return u"%1,%2,ﾖﾐ,%3,個,1袋,%4,2,5,%5,八百屋,,"_s.arg(flag, name, category, price, stock);
}

// Builds the sheet on a bare GridModel and TreeModel with a SheetEditor and StocktakeRules, and no
// window. Every dialog is answered by the scripted driver from the fields at the end of the class.
class Stocktake : public MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        // managers() later returns this text split at the comma: 田中 and 鈴木.
        TanaBase.Managers = u"田中,鈴木"_s;
        // The printing test expects 24 rows per page in orientation 1, the second of these two
        // values.
        TanaBase.PrintRows[1] = {36, 24};
        // WriteBasicInfo gives back text, and an empty result is taken as success.
        ASSERT_TRUE(WriteBasicInfo().isEmpty());
        // Answers unless a test says otherwise: NO to the master's stock, NO to the check marks.
        driver.answerKind(Kind::Confirm, [this](const Question& q) {
            // The master question defaults here to masterAnswer 1 (NO), so a new sheet starts
            // without the master's stock unless a test sets it to 0.
            if (q.lines.contains(MasterQuestionTail))
                return Answer{masterAnswer, {}, {}};
            return Answer{confirmAnswer, {}, {}};
        });
        // The work mode is returned as the button index, so StocktakeRules::NewSheet,
        // PreviousWork, FromFile or Cancel pick the path activate takes; -1 stands for a dialog
        // that was closed.
        driver.answerKind(Kind::WorkMode, [this](const Question&) { return Answer{workMode, {}, {}}; });
        driver.answerKind(Kind::OpenFile, [this](const Question&) {
            // An empty openName answers the chooser with button 1, which cancels; otherwise the
            // path is chosen with button 0.
            return openName.isEmpty() ? Answer{1, {}, {}} : Answer{0, openName, {}};
        });
        driver.answerKind(Kind::SaveFile, [this](const Question& q) {
            // A null saveName takes the file name the question proposes in extra["fileName"],
            // while an empty but non-null one cancels. So QString(u""_s) refuses to save, and
            // QString() accepts the proposal.
            const QString name = saveName.isNull() ? q.extra.value(u"fileName"_s).toString() : saveName;
            return name.isEmpty() ? Answer{1, {}, {}} : Answer{0, name, {}};
        });
    }
    void TearDown() override
    {
        // rules is built on *ed and ed on *grid and *tree, so they are destroyed in that order,
        // before the base fixture removes its files.
        rules.reset();
        ed.reset();
        MasterData::TearDown();
    }

    void setMaster(const QStringList& lines)
    {
        MasterList = lines;
        // Lookups by item name go through this index, so it must be rebuilt after every change to
        // MasterList.
        RebuildMasterNameIndex();
    }
    // The screen's creation and its first opening with the given work mode.
    bool open(int mode)
    {
        create();
        // workMode is set after create and before activate, because activate is what asks the
        // WorkMode question that the handler answers from it.
        workMode = mode;
        return rules->activate({});
    }
    void create()
    {
        // The old rules and editor go first because they refer to the grid and tree that the next
        // two lines replace.
        rules.reset();
        ed.reset();
        grid = std::make_unique<GridModel>();
        tree = std::make_unique<TreeModel>();
        SetUpStocktakeGrid(*grid);
        // Row 0 is the header, which is why rowOf and every row index in the tests start at 1.
        grid->setRowCount(MinRows + 1);
        ed = std::make_unique<SheetEditor>(*grid, *tree);
        // The form name VtOrosiF is also the settings section that the tests read back with
        // ReadSettingText and ReadSettingInt.
        ed->FmCreate(u"VtOrosiF"_s, SheetKind::Stocktake, StocktakeField::Category, false);
        rules = std::make_unique<StocktakeRules>(*ed);
        rules->FormCreate();
    }
    int rowOf(const QString& name) const
    {
        // Scans the name column (column 2) from the first data row and returns the first match, or
        // -1 when the name is not on the sheet.
        for (int r = 1; r < grid->RowCount(); ++r)
            if (grid->Cells(2, r) == name)
                return r;
        return -1;
    }
    // Types a count into a row and presses Enter on it.
    void count(const QString& name, const QString& quantity)
    {
        const int r = rowOf(name);
        ASSERT_GT(r, 0) << name.toStdString();
        grid->setCells(QtyCol, r, quantity);
        // Calling EnterKey after setCells runs the same valuing and marking as pressing Enter in
        // the grid.
        rules->EnterKey(QtyCol, r);
    }
    // flushedRows gives the whole sheet as comma text in tree order, whatever table is shown; most
    // checks compare against it.
    QStringList sheet() { return rules->flushedRows(); }
    QByteArray bytesOf(const QString& path) const
    {
        QFile f(path);
        // An unreadable or missing file reads as empty bytes.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QList<Question> asked(const QString& kind) const
    {
        QList<Question> out;
        for (const Question& q : driver.asked)
            if (q.kind == kind)
                out << q;
        return out;
    }
    // The pointer is into driver.asked, so it is used only before the next driver.clear() or
    // question.
    const Question* confirmWith(const QString& line) const
    {
        for (const Question& q : driver.asked)
            if (q.kind == Kind::Confirm && q.lines.contains(line))
                return &q;
        return nullptr;
    }

    std::unique_ptr<GridModel> grid;
    std::unique_ptr<TreeModel> tree;
    std::unique_ptr<SheetEditor> ed;
    std::unique_ptr<StocktakeRules> rules;
    int workMode = StocktakeRules::NewSheet;
    int masterAnswer = 1;
    int confirmAnswer = 0;
    QString openName;
    QString saveName; // null: the proposed name
};

// 0 全体 / 1 野菜 / 2 葉物 / 3 根菜 / 4 肉 / 5 調味料
const QString Pork = Stocked(u"豚肉"_s, u"肉"_s, u"380"_s, u"3"_s);
const QString Cabbage = Stocked(u"キャベツ"_s, u"葉物"_s, u"100"_s, u"4"_s);
const QString Salt = Stocked(u"塩"_s, u"調味料"_s, u"90"_s, u"1"_s);
const QString Carrot = Stocked(u"人参"_s, u"根菜"_s, u"60"_s, u"8"_s);
// Its flag is 0, so a new sheet leaves it out.
const QString Unsurveyed = Stocked(u"胡椒"_s, u"調味料"_s, u"500"_s, u"2"_s, u"0"_s);

TEST_F(Stocktake, AnEmptyMasterGivesAnEmptySheetTotallingZero)
{
    setMaster({Unsurveyed});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    EXPECT_TRUE(sheet().isEmpty());
    EXPECT_EQ(rules->total1(), u"¥0"_s);
    EXPECT_EQ(rules->total2(), u"¥0"_s);
}

TEST_F(Stocktake, ANewSheetTakesTheSurveyedItemsInTreeOrder)
{
    setMaster({Pork, Unsurveyed, Salt, Cabbage});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    // Tree order, not master order: キャベツ (葉物, node 2), 豚肉 (肉, node 4), 塩 (調味料, node 5). The
    // unsurveyed 胡椒 is dropped, and each row starts with mark 0 and an empty count.
    EXPECT_EQ(sheet(), (QStringList{u"0,キャベツ,葉物,,個,100,,"_s, u"0,豚肉,肉,,個,380,,"_s, u"0,塩,調味料,,個,90,,"_s}));
    const Question* q = confirmWith(u"棚卸表の新規作成をしました。"_s);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->defaultButton, 0);
    EXPECT_EQ(rules->month(), StocktakeMonthText(QDate::currentDate().month()));
    // A new sheet is named after today's date in yyMMdd form with the .zik extension.
    EXPECT_EQ(FileNamePart(CurrentStocktakeFile), QDate::currentDate().toString(u"yyMMdd"_s) + u".zik"_s);
}

TEST_F(Stocktake, TheMastersStockBecomesTheCountAndIsValued)
{
    setMaster({Pork, Cabbage});
    // Answering OK to the master question copies each stock into the count: 豚肉 3 × 380 = 1140 and
    // キャベツ 4 × 100 = 400, which gives ¥1,540.
    masterAnswer = 0;
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    EXPECT_EQ(grid->Cells(QtyCol, rowOf(u"豚肉"_s)), u"3"_s);
    // The padding goes when the rows pass through the row list (the root shown again).
    EXPECT_EQ(grid->Cells(AmountCol, rowOf(u"豚肉"_s)).trimmed(), u"1140"_s);
    EXPECT_EQ(rules->total1(), u"¥1,540"_s);
}

TEST_F(Stocktake, EnterValuesTheRowAndMarksANamedRowCounted)
{
    struct Case {
        QString name, quantity, price, amount, check;
    };
    // Amounts are rounded and right-aligned to eight characters: 2.5 × 99 = 247.5 gives "
    // 248", and -3 × 100 gives "    -300". A zero amount stays empty, and a row without a name is
    // valued but not marked.
    const QList<Case> cases = {
        {u"豚肉"_s, u"2.5"_s, u"99"_s, u"     248"_s, u"1"_s},  // 247.5 rounds up
        {u"豚肉"_s, u"0"_s, u"99"_s, u""_s, u"1"_s},           // a zero amount stays empty
        {u""_s, u"4"_s, u"100"_s, u"     400"_s, u""_s},       // no name: valued, not marked
        {u"豚肉"_s, u"-3"_s, u"100"_s, u"    -300"_s, u"1"_s},
    };
    setMaster({});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    for (const Case& c : cases) {
        // Each case rewrites row 1 with the amount and check fields empty, so one case's result
        // cannot carry into the next.
        grid->setRows(1, {u"1"_s, u""_s, c.name, u"肉"_s, c.quantity, u"個"_s, c.price, u""_s, u""_s});
        rules->EnterKey(QtyCol, 1);
        EXPECT_EQ(grid->Cells(AmountCol, 1), c.amount) << c.quantity.toStdString();
        EXPECT_EQ(grid->Cells(CkCol, 1), c.check) << c.name.toStdString();
    }
    // Enter in a column other than the count or the price changes nothing.
    grid->setRows(2, {u"2"_s, u""_s, u"塩"_s, u""_s, u"2"_s, u""_s, u"10"_s, u""_s, u""_s});
    rules->EnterKey(StocktakeColumn(StocktakeField::Remark), 2);
    EXPECT_EQ(grid->Cells(AmountCol, 2), QString());
    EXPECT_EQ(grid->Cells(CkCol, 2), QString());
}

TEST_F(Stocktake, OneCategoryShownTotalsItsTableAndTheWholeSheet)
{
    setMaster({Pork, Cabbage, Salt, Carrot});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    // The expected amounts are 2 × 380 = 760, 3 × 100 = 300 and 10 × 90 = 900, which give ¥1,960
    // for the whole sheet. total1 sums the table shown and total2 the whole sheet.
    count(u"豚肉"_s, u"2"_s);    // 760
    count(u"キャベツ"_s, u"3"_s); // 300
    count(u"塩"_s, u"10"_s);     // 900
    EXPECT_EQ(rules->total1(), u"¥1,960"_s);
    EXPECT_EQ(rules->total2(), rules->total1());
    ed->SgBunruiTvSelect_Call(4); // 肉
    EXPECT_EQ(rules->categoryLabel(), u"肉"_s);
    EXPECT_EQ(rules->total1(), u"¥760"_s);
    EXPECT_EQ(rules->total2(), u"¥1,960"_s);
    // Selecting a parent node totals its children: 葉物 gives 300 and the uncounted 人参 under 根菜
    // gives 0.
    ed->SgBunruiTvSelect_Call(1); // 野菜: 葉物 and 根菜
    EXPECT_EQ(rules->total1(), u"¥300"_s);
    EXPECT_EQ(rules->total2(), u"¥1,960"_s);
}

TEST_F(Stocktake, ClearingOneCategoryLeavesTheOthersCounted)
{
    setMaster({Pork, Cabbage, Carrot});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    count(u"豚肉"_s, u"2"_s);
    count(u"キャベツ"_s, u"3"_s);
    count(u"人参"_s, u"5"_s);
    ed->SgBunruiTvSelect_Call(2); // 葉物
    // Only 葉物 is cleared. Its row loses the mark entirely (an empty field, not 0), while 人参 (5 ×
    // 60 = 300) and 豚肉 (760) keep theirs, so the whole sheet totals ¥1,060.
    ASSERT_TRUE(rules->ClearBtnClick());
    const Question* q = confirmWith(u"「葉物」表の在庫量をクリア－します。"_s);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->defaultButton, 0);
    EXPECT_EQ(rules->total1(), u"¥0"_s);
    EXPECT_EQ(rules->total2(), u"¥1,060"_s);
    EXPECT_EQ(sheet(), (QStringList{u",キャベツ,葉物,,個,100,,"_s, u"1,人参,根菜,5,個,60,300,"_s,
                                    u"1,豚肉,肉,2,個,380,760,"_s}));
    // NO clears nothing.
    confirmAnswer = 1;
    // A NO answer returns false, and the surviving counts of 300 and 760 still give ¥1,060.
    EXPECT_FALSE(rules->ClearBtnClick());
    EXPECT_EQ(rules->total1(), u"¥1,060"_s);
}

TEST_F(Stocktake, TheMasterQuestionDefaultsToNoForADatedFile)
{
    struct Case {
        QString name;
        int defaultButton;
    };
    // A name in the dated yyMMdd form such as 041220.zik gets a default of 1 (NO); the other names
    // get 0.
    const QList<Case> cases = {{u"041220.zik"_s, 1}, {u"棚卸.zik"_s, 0}, {u"april.zik"_s, 0}};
    setMaster({Pork});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    for (const Case& c : cases) {
        // Every file holds a count of 2 and no amount, and reading values it at 2 × 380 = 760.
        // Because masterAnswer stays 1, the master's stock is not taken.
        const QString path = dir->writeData(c.name, {u"1,豚肉,肉,2,個,380,,"_s});
        driver.clear();
        ASSERT_TRUE(rules->ORS_LoadSGrid(path, true));
        const Question* q = confirmWith(u"%1を読み込みました。"_s.arg(c.name));
        ASSERT_NE(q, nullptr) << c.name.toStdString();
        EXPECT_EQ(q->defaultButton, c.defaultButton) << c.name.toStdString();
        // Reading values every row.
        EXPECT_EQ(sheet(), QStringList{u"1,豚肉,肉,2,個,380,760,"_s});
    }
}

TEST_F(Stocktake, PreviousWorkWithoutAStoredNameFallsBackToTodaysFileThenTheChooser)
{
    setMaster({Pork});
    // The screen's dated file exists by now: it is read without the master question.
    create();
    // create has already set CurrentStocktakeFile to today's dated path, and the test writes that
    // file before activating.
    const QString today = CurrentStocktakeFile;
    dir->writeData(FileNamePart(today), {u"1,豚肉,肉,4,個,380,,"_s});
    workMode = StocktakeRules::PreviousWork;
    ASSERT_TRUE(rules->activate({}));
    // Read straight from today's file with no stored name: 4 × 380 = 1520.
    EXPECT_EQ(sheet(), QStringList{u"1,豚肉,肉,4,個,380,1520,"_s});
    EXPECT_EQ(confirmWith(MasterQuestionTail), nullptr);
    EXPECT_EQ(driver.askedCount(Kind::OpenFile), 0);

    // Without it, the chooser is asked; choosing nothing closes the screen and changes nothing.
    QFile::remove(today);
    driver.clear();
    create();
    const QString fresh = CurrentStocktakeFile;
    workMode = StocktakeRules::PreviousWork;
    // openName is empty, so the chooser is cancelled and activate returns false. The editor is
    // then not activated and the current file name stays as create set it.
    EXPECT_FALSE(rules->activate({}));
    const QList<Question> chooser = asked(Kind::OpenFile);
    ASSERT_EQ(chooser.size(), 1);
    // The missing file is not proposed.
    EXPECT_EQ(chooser[0].extra.value(u"fileName"_s).toString(), QString());
    EXPECT_FALSE(ed->isActivated());
    EXPECT_EQ(CurrentStocktakeFile, fresh);

    // A later visit asks for the work mode again.
    driver.clear();
    // Because the editor never became activated, the next activate starts over with the work mode
    // question.
    EXPECT_TRUE(rules->activate({}) == false);
    EXPECT_EQ(driver.askedCount(Kind::WorkMode), 1);
}

TEST_F(Stocktake, AWorkModeQuestionShowsTheChoicesAndCancelClosesTheScreen)
{
    setMaster({Pork});
    EXPECT_FALSE(open(StocktakeRules::Cancel));
    const QList<Question> q = asked(Kind::WorkMode);
    ASSERT_EQ(q.size(), 1);
    EXPECT_EQ(q[0].title, u"棚卸表作成モ－ド"_s);
    // The four choices appear in this order as lines, and their indexes are the button numbers the
    // handler returns.
    EXPECT_EQ(q[0].lines, (QStringList{u"新規作成"_s, u"前回作業内容で"_s, u"ﾌｧｲﾙから選択"_s, u"中　止"_s}));
    EXPECT_EQ(q[0].extra.value(u"helpTopic"_s).toString(), u"HLP000013"_s);
    // Closing the dialog counts as cancel.
    EXPECT_FALSE(open(-1));
}

TEST_F(Stocktake, LaterVisitsKeepTheRowsWithoutAsking)
{
    setMaster({Pork, Cabbage});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    count(u"豚肉"_s, u"2"_s);
    driver.clear();
    ASSERT_TRUE(rules->activate({}));
    EXPECT_EQ(driver.askedCount(Kind::WorkMode), 0);
    // A visit after a successful one only plays the OK sound and keeps the rows as they stand.
    EXPECT_EQ(driver.sounds, QList<Sound>{Sound::Ok});
    EXPECT_EQ(sheet(), (QStringList{u"0,キャベツ,葉物,,個,100,,"_s, u"1,豚肉,肉,2,個,380,760,"_s}));
}

TEST_F(Stocktake, AFullMonthIsRegisteredAndReadBackIdentically)
{
    setMaster({Pork, Cabbage, Salt, Carrot});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    count(u"豚肉"_s, u"2.5"_s);
    count(u"キャベツ"_s, u"3"_s);
    count(u"塩"_s, u"1"_s);
    grid->setCells(StocktakeColumn(StocktakeField::Remark), rowOf(u"塩"_s), u"棚の奥"_s);
    driver.clear();
    // Registers under today's dated name. The proposal is accepted because saveName is null, and
    // no offer to rename is made since the name is already dated.
    ASSERT_TRUE(rules->OrosiSave_Check());
    // Today's dated name needs no offer; the chooser proposes it.
    EXPECT_EQ(confirmWith(u"日付けﾌｧｲﾙ名に変更する事もできます。"_s), nullptr);
    const QList<Question> saves = asked(Kind::SaveFile);
    ASSERT_EQ(saves.size(), 1);
    const QString dated = QDate::currentDate().toString(u"yyMMdd"_s) + u".zik"_s;
    EXPECT_EQ(saves[0].extra.value(u"fileName"_s).toString(), dated);
    // The file is CP932 with CRLF line ends, in tree order: 3 × 100 = 300, the uncounted 人参 with
    // an empty count, 2.5 × 380 = 950, and 1 × 90 = 90 with its remark.
    const QString path = DataPath(dated);
    EXPECT_EQ(bytesOf(path), EncodeCp932(u"1,キャベツ,葉物,3,個,100,300,\r\n"
                                         u"0,人参,根菜,,個,60,,\r\n"
                                         u"1,豚肉,肉,2.5,個,380,950,\r\n"
                                         u"1,塩,調味料,1,個,90,90,棚の奥\r\n"_s));
    // The registered name is stored under TanaOrsiTname, and the next PreviousWork opening reads
    // from it.
    EXPECT_EQ(ReadSettingText(u"VtOrosiF"_s, u"TanaOrsiTname"_s), dated);
    const QStringList registered = sheet();

    // The next run: previous work reads the same rows back.
    driver.clear();
    ASSERT_TRUE(open(StocktakeRules::PreviousWork));
    EXPECT_EQ(sheet(), registered);
    // The rows read back give 950 + 300 + 90 = ¥1,340.
    EXPECT_EQ(rules->total2(), u"¥1,340"_s);
}

TEST_F(Stocktake, RegisteringOffersTheDatedNameForANamedFile)
{
    setMaster({Pork});
    // FromFile asks the chooser, which returns this path, and the opened file becomes
    // CurrentStocktakeFile.
    const QString named = dir->writeData(u"月末.zik"_s, {u"1,豚肉,肉,2,個,380,,"_s});
    openName = named;
    ASSERT_TRUE(open(StocktakeRules::FromFile));
    EXPECT_EQ(CurrentStocktakeFile, named);

    // The offer defaults to NO; NO keeps the name, a cancelled chooser writes nothing.
    const QByteArray before = bytesOf(named);
    confirmAnswer = 0;
    driver.answerKind(Kind::Confirm, [](const Question& q) {
        return Answer{q.lines.contains(u"日付けﾌｧｲﾙ名に変更する事もできます。"_s) ? 1 : 0, {}, {}};
    });
    // A non-null empty saveName makes the save chooser cancel.
    saveName = QString(u""_s);
    driver.clear();
    // The offer to take the dated name is declined and the chooser is cancelled, so registering
    // returns false. The file keeps its bytes and name, no name is stored, and no other .zik file
    // appears.
    EXPECT_FALSE(rules->OrosiSave_Check());
    const Question* offer = confirmWith(u"日付けﾌｧｲﾙ名に変更する事もできます。"_s);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->defaultButton, 1);
    EXPECT_EQ(offer->lines.first(), u"現在のﾌｧｲﾙ名は「月末.zik」です。"_s);
    EXPECT_EQ(bytesOf(named), before);
    EXPECT_EQ(CurrentStocktakeFile, named);
    EXPECT_EQ(ReadSettingText(u"VtOrosiF"_s, u"TanaOrsiTname"_s), QString());
    EXPECT_EQ(QDir(DataDir).entryList({u"*.zik"_s}), QStringList{u"月末.zik"_s});

    // OK takes the dated name.
    driver.answerKind(Kind::Confirm, [](const Question&) { return Answer{0, {}, {}}; });
    saveName = QString();
    // With OK to the offer and the proposal accepted, the sheet is written under the dated name
    // and revalued at 2 × 380 = 760.
    ASSERT_TRUE(rules->OrosiSave_Check());
    EXPECT_EQ(FileNamePart(CurrentStocktakeFile), QDate::currentDate().toString(u"yyMMdd"_s) + u".zik"_s);
    EXPECT_EQ(bytesOf(CurrentStocktakeFile), EncodeCp932(u"1,豚肉,肉,2,個,380,760,\r\n"_s));
}

TEST_F(Stocktake, RegisteringAnEmptySheetAsksNothing)
{
    setMaster({});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    driver.clear();
    // An empty sheet returns false before any question is asked, and no file is created.
    EXPECT_FALSE(rules->OrosiSave_Check());
    EXPECT_TRUE(driver.asked.isEmpty());
    EXPECT_TRUE(QDir(DataDir).entryList({u"*.zik"_s}).isEmpty());
}

TEST_F(Stocktake, ABrokenFileIsReportedWithItsLineAndChangesNothing)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString line;
    };
    const QByteArray good = EncodeCp932(u"1,豚肉,肉,2,個,380,,\r\n"_s);
    const QList<Case> cases = {
        {"not Shift-JIS", good + good + QByteArray("1,\x81\x20,x\r\n"), u"3 行目"_s},
        {"too many separators", good + QByteArray(101, ',') + "\r\n" + good, u"2 行目"_s},
    };
    setMaster({Pork, Cabbage});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    count(u"キャベツ"_s, u"3"_s);
    const QStringList rowsBefore = sheet();
    const QString fileBefore = CurrentStocktakeFile;
    for (const Case& c : cases) {
        const QString path = dir->writeBytes(u"壊れ.zik"_s, c.bytes);
        // The same file name is reused, so the recorded read states are reset before each case.
        ResetFileReadStates();
        openName = path;
        driver.clear();
        // Load_SelectFiel asks the chooser, which returns openName, and a failed read returns
        // false. The sheet, the current file name and the file's bytes stay as they were, and the
        // master question is never asked.
        EXPECT_FALSE(rules->Load_SelectFiel()) << c.what;
        const QList<Question> notices = asked(Kind::Notice);
        ASSERT_EQ(notices.size(), 1) << c.what;
        const QString message = notices[0].lines.join(u'\n');
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path))) << c.what;
        EXPECT_TRUE(message.contains(c.line)) << c.what << " " << message.toStdString();
        EXPECT_EQ(confirmWith(MasterQuestionTail), nullptr) << c.what;
        EXPECT_EQ(sheet(), rowsBefore) << c.what;
        EXPECT_EQ(CurrentStocktakeFile, fileBefore) << c.what;
        EXPECT_EQ(bytesOf(path), c.bytes) << c.what;
        // What was not read is not written over.
        EXPECT_FALSE(WriteDataFile(path, {u"x"_s}).isEmpty()) << c.what;
        // A file that failed to read refuses a write: WriteDataFile returns non-empty text and the
        // bytes stay the same.
        EXPECT_EQ(bytesOf(path), c.bytes) << c.what;
    }
    // Exactly a hundred separators is still a row.
    const QString edge = dir->writeBytes(u"端.zik"_s, good + QByteArray(100, ',') + "\r\n");
    // 100 separators is the largest count the reader still takes as a row.
    EXPECT_TRUE(rules->ORS_LoadSGrid(edge, false));
}

TEST_F(Stocktake, TypedRemarksKeepTheLineFormatAndRefuseWhatShiftJisCannotHold)
{
    setMaster({});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    const int remark = StocktakeColumn(StocktakeField::Remark);
    const TypedText commas = FilterTypedText(*grid, remark, u"奥,上'段"_s);
    // The ASCII comma and apostrophe are replaced by their full-width forms, so a remark cannot
    // split the comma-separated line.
    EXPECT_EQ(commas.text, u"奥，上’段"_s);
    const TypedText hangul = FilterTypedText(*grid, remark, u"棚한"_s);
    EXPECT_EQ(hangul.text, u"棚"_s);
    // A character CP932 cannot hold is dropped from the text, and cp932Refused is set.
    EXPECT_TRUE(hangul.cp932Refused);
    // The count column takes numbers only.
    EXPECT_EQ(FilterTypedText(*grid, QtyCol, u"2.5個"_s).text, u"2.5"_s);
}

TEST_F(Stocktake, AddedItemsGoInAtTheCurrentRowInTheirOrder)
{
    setMaster({Pork, Cabbage, Salt, Unsurveyed});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    grid->setCurrent(QtyCol, 2);
    QString format;
    // The chooser gets the tree, a number and a format made of "%" and OrderQtyFormat. Its lines
    // are inserted from the current row (row 2) in the order returned.
    rules->TuikaBtnClick([&format](TreeModel&, int, const QString& f) {
        format = f;
        return QStringList{u"胡椒,2,個,3"_s, u"塩,1.5,個,2"_s, u"豚肉,1,個,0"_s};
    });
    EXPECT_EQ(format, u"%"_s + TanaBase.OrderQtyFormat);
    EXPECT_EQ(grid->Cells(2, 2), u"胡椒"_s);
    // 胡椒 is valued 2 × 500 = 1000 and 塩 1.5 × 90 = 135, both right-aligned to eight characters.
    EXPECT_EQ(grid->Cells(AmountCol, 2), u"    1000"_s);
    EXPECT_EQ(grid->Cells(2, 3), u"塩"_s);
    EXPECT_EQ(grid->Cells(AmountCol, 3), u"     135"_s);
    EXPECT_EQ(grid->Cells(2, 4), u"豚肉"_s);
    EXPECT_EQ(grid->Cells(CkCol, 4), QString());
    // Rows are renumbered after the insert, so the third added item shows 4 in column 0.
    EXPECT_EQ(grid->Cells(0, 4).trimmed(), u"4"_s);
    // An empty choice changes nothing.
    const QStringList before = sheet();
    rules->TuikaBtnClick([](TreeModel&, int, const QString&) { return QStringList(); });
    // An empty list from the chooser leaves the sheet as it was.
    EXPECT_EQ(sheet(), before);
}

TEST_F(Stocktake, PrintingTheTableShownKeepsTheOrientationOfTheSetUpMade)
{
    setMaster({Pork, Cabbage});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    QList<StocktakeTablePrint> printed;
    const auto collect = [&printed](const StocktakeTablePrint& p) { printed << p; };
    // The set-up callback gets the orientation by reference and returns whether to print; the
    // orientation it leaves is kept for the next print.
    rules->printShown([](int& o) { o = 1; return true; }, collect);
    ASSERT_EQ(printed.size(), 1);
    // The next set-up is offered the orientation chosen; a cancelled one prints nothing and
    // keeps nothing it changed.
    int offered = -1;
    // A cancelled set-up prints nothing and discards its change to 0, so the next set-up is
    // offered 1 again. An empty callback prints nothing either.
    rules->printShown([&offered](int& o) { offered = o; o = 0; return false; }, collect);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(printed.size(), 1);
    rules->printShown({}, collect);
    EXPECT_EQ(printed.size(), 1);
    rules->printShown([&offered](int& o) { offered = o; return true; }, collect);
    EXPECT_EQ(offered, 1);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[1].orientation, 1);
}

TEST_F(Stocktake, PrintingTheTableShownHandsOverItsTitlesAndTotals)
{
    setMaster({Pork, Cabbage});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    count(u"豚肉"_s, u"2"_s);
    count(u"キャベツ"_s, u"1"_s);
    ed->SgBunruiTvSelect_Call(4);
    // The survey date appears in the footer in yyyy/MM/dd form.
    rules->setSurveyDate(QDate(2026, 12, 1));
    QList<StocktakeTablePrint> printed;
    rules->printShown([](int& o) { o = 1; return true; }, [&printed](const StocktakeTablePrint& p) { printed << p; });
    ASSERT_EQ(printed.size(), 1);
    const StocktakeTablePrint& p = printed[0];
    EXPECT_EQ(p.rows, 2);
    EXPECT_EQ(p.orientation, 1);
    EXPECT_EQ(p.rowsPerPage, 24);
    // Every column is printed except column 1.
    EXPECT_EQ(p.columns, (QList<int>{0, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(p.title, u"棚卸表    / "_s + rules->month());
    // The subtitle gives the shown category, its count of counted rows and its total (2 × 380 =
    // 760). The footer's 合計 is the whole sheet, 760 + 100 = ¥860.
    EXPECT_EQ(p.subtitle, u"【 肉 】 1件  計 ¥760"_s);
    EXPECT_EQ(p.footers, (QStringList{u"山の上食堂 / ( 厨房 )"_s, u"合計 ¥860"_s, u"更新日 2026/12/01"_s}));

    // The chosen tables: the marks offered are the categories with rows.
    printed.clear();
    QString offered;
    // The marks string offered to the chooser is checked as it stands. Every table chosen is
    // printed, and afterwards the root node is current again.
    rules->printChosen(
        [&offered](const QString&, const QStringList&, const QList<int>&, QString& marks) {
            offered = marks;
            return true;
        },
        [](int&) { return true; }, [&printed](const StocktakeTablePrint& p) { printed << p; });
    EXPECT_EQ(offered, u"11010"_s);
    EXPECT_EQ(printed.size(), 3);
    EXPECT_EQ(ed->currentNode(), 0);
}

TEST_F(Stocktake, TheStockButtonsReceiveEveryRowOfTheSheet)
{
    setMaster({Pork, Cabbage});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    ed->SgBunruiTvSelect_Call(4);
    count(u"豚肉"_s, u"2"_s);
    QStringList updated;
    // The stock callback gets every row in tree order even while only 肉 is shown.
    rules->ZaikoSetBtnClick([&updated](const QStringList& rows) { updated = rows; });
    EXPECT_EQ(updated, (QStringList{u"0,キャベツ,葉物,,個,100,,"_s, u"1,豚肉,肉,2,個,380,760,"_s}));
    int kind = 0;
    QString whole;
    rules->HoukokuBtnClick([&](TreeModel&, const QStringList&, int k, const QString& total, const QString&) {
        kind = k;
        whole = total;
    });
    // The report callback is given 1 and the whole sheet's total, 2 × 380 = ¥760.
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(whole, u"¥760"_s);
}

TEST_F(Stocktake, NewOffersToRegisterFirstAndACancelKeepsTheSheet)
{
    setMaster({Pork, Cabbage});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    count(u"豚肉"_s, u"2"_s);
    const QStringList counted = sheet();
    // NO to registering, then cancel: nothing written, the sheet as it was.
    confirmAnswer = 1;
    workMode = StocktakeRules::Cancel;
    driver.clear();
    // After NO to registering, the work mode question comes next; Cancel there keeps the counted
    // sheet, keeps the editor activated and writes no file.
    rules->NewMakeBtnClick();
    EXPECT_NE(confirmWith(u"棚卸表を登録しますか。？"_s), nullptr);
    EXPECT_EQ(driver.askedCount(Kind::WorkMode), 1);
    EXPECT_EQ(sheet(), counted);
    EXPECT_TRUE(ed->isActivated());
    EXPECT_TRUE(QDir(DataDir).entryList({u"*.zik"_s}).isEmpty());
    // A new sheet starts uncounted.
    workMode = StocktakeRules::NewSheet;
    // Choosing NewSheet rebuilds the rows from the master with every count and mark cleared, so
    // the total drops to ¥0.
    rules->NewMakeBtnClick();
    EXPECT_EQ(sheet(), (QStringList{u"0,キャベツ,葉物,,個,100,,"_s, u"0,豚肉,肉,,個,380,,"_s}));
    EXPECT_EQ(rules->total2(), u"¥0"_s);
}

TEST_F(Stocktake, ARestartOffersToRegisterOnlyWorkNotYetRegistered)
{
    setMaster({Pork, Cabbage});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    count(u"豚肉"_s, u"2"_s);
    // NO: the restart goes on, nothing is written.
    confirmAnswer = 1;
    driver.clear();
    // RegisterBeforeRestart returns true in each case here. It asks only while the sheet holds
    // unregistered changes, and NO writes nothing.
    EXPECT_TRUE(rules->RegisterBeforeRestart());
    EXPECT_NE(confirmWith(u"棚卸表を登録しますか。？"_s), nullptr);
    EXPECT_TRUE(QDir(DataDir).entryList({u"*.zik"_s}).isEmpty());
    // OK: the sheet is registered before the restart.
    confirmAnswer = 0;
    driver.clear();
    EXPECT_TRUE(rules->RegisterBeforeRestart());
    // OK writes one .zik file. A restart right after has nothing to ask, until a later count makes
    // the sheet unregistered again.
    EXPECT_EQ(QDir(DataDir).entryList({u"*.zik"_s}).size(), 1);
    // Registered and unchanged since: nothing to ask.
    driver.clear();
    EXPECT_TRUE(rules->RegisterBeforeRestart());
    EXPECT_EQ(confirmWith(u"棚卸表を登録しますか。？"_s), nullptr);
    // A later count asks again.
    count(u"キャベツ"_s, u"1"_s);
    confirmAnswer = 1;
    driver.clear();
    EXPECT_TRUE(rules->RegisterBeforeRestart());
    EXPECT_NE(confirmWith(u"棚卸表を登録しますか。？"_s), nullptr);
}

TEST_F(Stocktake, UnregisteredCountsAreKeptUntilRegistered)
{
    // IntervalMs is shared by every keeper. 50 ms lets the timer fire within the test, and
    // written() waits up to 5 s for it.
    RecoveryKeeper::IntervalMs() = 50;
    setMaster({Pork, Cabbage});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    rules->keepRecovery();
    RecoveryKeeper& keeper = *rules->recovery();
    const auto written = [&] {
        return QTest::qWaitFor([&] { return !keeper.pending() && QFileInfo::exists(StocktakeRecoveryFile()); }, 5000);
    };
    // A count starts the timer; when it fires, the file holds the sheet as it stands.
    count(u"豚肉"_s, u"2"_s);
    EXPECT_TRUE(keeper.pending());
    ASSERT_TRUE(written());
    // The recovery file holds the rows as they stand, the file name without its folder and the
    // month. It is not a registered .zik file.
    RecoveryReadResult kept = ReadStocktakeRecovery(StocktakeRecoveryFile());
    ASSERT_TRUE(kept.ok()) << kept.error.toStdString();
    EXPECT_EQ(kept.content.rows, sheet());
    EXPECT_EQ(kept.content.file, FileNamePart(CurrentStocktakeFile));
    EXPECT_EQ(kept.content.values.value(u"month"_s), rules->month());
    EXPECT_TRUE(QDir(DataDir).entryList({u"*.zik"_s}).isEmpty());

    // Registering removes it; the registered sheet is no unregistered work.
    EXPECT_TRUE(rules->OrosiSave_Check());
    EXPECT_FALSE(QFileInfo::exists(StocktakeRecoveryFile()));
    // Registering deletes the recovery file and clears the unregistered state. A grid refresh
    // afterwards starts no new write, even after 150 ms.
    EXPECT_FALSE(rules->hasUnregisteredWork());
    rules->SgList2Grid();
    QTest::qWait(150);
    EXPECT_FALSE(QFileInfo::exists(StocktakeRecoveryFile()));

    // A later count is kept again, and the program's end writes at once what the timer has not.
    count(u"キャベツ"_s, u"1"_s);
    ASSERT_TRUE(written());
    // With a 600000 ms interval the timer cannot fire during the test. The file keeps the count of
    // 1 until FormDestroy writes the sheet with the count of 6 at once.
    RecoveryKeeper::IntervalMs() = 600000;
    count(u"キャベツ"_s, u"6"_s);
    EXPECT_NE(ReadStocktakeRecovery(StocktakeRecoveryFile()).content.rows, sheet());
    rules->FormDestroy();
    kept = ReadStocktakeRecovery(StocktakeRecoveryFile());
    EXPECT_EQ(kept.content.rows, sheet());
    // Sets the interval to 30000 so later tests do not run with 600000.
    RecoveryKeeper::IntervalMs() = 30000;
}

TEST_F(Stocktake, WorkBroughtBackOpensAsThePreviousWork)
{
    setMaster({Pork, Cabbage});
    SheetRecovery work;
    work.sheet = StocktakeRecoverySheet();
    work.file = u"261130.zik"_s;
    work.values = {{u"month"_s, u"１１月"_s}, {u"manager"_s, u"鈴木"_s}, {u"surveyDate"_s, u"2026-11-30"_s}};
    work.rows = {u"1,キャベツ,葉物,4,個,100,400,"_s, u"0,豚肉,肉,,個,380,,奥の冷凍庫"_s};
    create();
    // A pending recovery counts as unregistered work even before the screen opens.
    rules->setPendingRecovery(work);
    // Waiting for its opening, it still counts as work to keep.
    EXPECT_TRUE(rules->hasUnregisteredWork());
    driver.clear();
    // Activating with a pending recovery skips the work mode question. It restores the rows, the
    // file under DataPath, the month, the manager and the survey date.
    ASSERT_TRUE(rules->activate({}));
    EXPECT_EQ(driver.askedCount(Kind::WorkMode), 0);
    EXPECT_EQ(sheet(), work.rows);
    EXPECT_EQ(CurrentStocktakeFile, DataPath(work.file));
    EXPECT_EQ(rules->month(), u"１１月"_s);
    EXPECT_EQ(rules->manager(), u"鈴木"_s);
    EXPECT_EQ(rules->surveyDate(), QDate(2026, 11, 30));
    // Only キャベツ is counted, at 4 × 100 = 400. 豚肉 keeps its remark with no count.
    EXPECT_EQ(rules->total2(), u"¥400"_s);
    // Not registered: the restart asks.
    confirmAnswer = 1;
    driver.clear();
    EXPECT_TRUE(rules->RegisterBeforeRestart());
    EXPECT_NE(confirmWith(u"棚卸表を登録しますか。？"_s), nullptr);
}

TEST_F(Stocktake, MonthAndManagerAreKeptInTheSettings)
{
    setMaster({});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    EXPECT_EQ(rules->managers(), (QStringList{u"田中"_s, u"鈴木"_s}));
    rules->setMonth(u" ３月"_s);
    rules->setManager(u"鈴木"_s);
    // FormDestroy stores the month and manager in the settings. A later opening reads them back
    // even when its work mode is cancelled.
    rules->FormDestroy();
    ASSERT_TRUE(open(StocktakeRules::Cancel) == false);
    EXPECT_EQ(rules->month(), u" ３月"_s);
    EXPECT_EQ(rules->manager(), u"鈴木"_s);
}

TEST_F(Stocktake, WithoutACategoryTreeTheCountsAreStillRegistered)
{
    // Without the category file the sheet is still written in the order shown here, キャベツ then 豚肉.
    QFile::remove(CategoryFile);
    setMaster({Pork, Cabbage});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    count(u"豚肉"_s, u"2"_s);
    ASSERT_TRUE(rules->OrosiSave_Check());
    EXPECT_EQ(ReadTextFile(CurrentStocktakeFile).lines,
              (QStringList{u"0,キャベツ,葉物,,個,100,,"_s, u"1,豚肉,肉,2,個,380,760,"_s}));
}

TEST(StocktakeTexts, MonthsAndYenTotals)
{
    EXPECT_EQ(StocktakeMonthItems().size(), 12);
    // Months 1 to 9 get a leading half-width blank before full-width digits, so every month text
    // has the same width.
    EXPECT_EQ(StocktakeMonthText(1), u" １月"_s);
    EXPECT_EQ(StocktakeMonthText(9), u" ９月"_s);
    EXPECT_EQ(StocktakeMonthText(12), u"１２月"_s);
    EXPECT_EQ(StocktakeMonthItem(u"３月"_s), u" ３月"_s);
    EXPECT_EQ(StocktakeMonthItem(u"１１月"_s), u"１１月"_s);
    // StocktakeMonthItem adds the blank to a short month and returns text that is not a month
    // unchanged.
    EXPECT_EQ(StocktakeMonthItem(u"期末"_s), u"期末"_s);
    EXPECT_EQ(YenTotalText(0), u"¥0"_s);
    // YenTotalText rounds half up and groups thousands: 1234567.5 gives ¥1,234,568.
    EXPECT_EQ(YenTotalText(1234567.5), u"¥1,234,568"_s);
    EXPECT_EQ(StocktakeRowFromMaster(Pork), u"0,豚肉,肉,,個,380,,"_s);
    EXPECT_EQ(StocktakeRowFromMaster(Unsurveyed), QString());
}

TEST_F(Stocktake, ReadingASheetRevaluesEveryRowWhateverAmountItHeld)
{
    setMaster({});
    ASSERT_TRUE(open(StocktakeRules::NewSheet));
    // Rows as the file holds them: an amount typed by hand, an amount left where the count was
    // emptied, a missing amount, and a row with neither count nor amount.
    const QString path = dir->writeBytes(u"手入力.zik"_s, EncodeCp932(u"1,豚肉,肉,2,個,380,9999,\r\n"
                                                                      u"0,塩,調味料,,個,90,450,\r\n"
                                                                      u"1,人参,根菜,5,個,60,,\r\n"
                                                                      u"0,キャベツ,葉物,,個,100,,\r\n"_s));
    ASSERT_TRUE(rules->ORS_LoadSGrid(path, false));
    // Every row is valued again from count × price. 9999 becomes 2 × 380 = 760, 塩 without a count
    // loses its 450, and 人参 gets 5 × 60 = 300, so the total is ¥1,060.
    EXPECT_EQ(rules->total1(), u"¥1,060"_s);
    EXPECT_EQ(rules->total2(), u"¥1,060"_s);
    // The rows come back in tree order (葉物, 根菜, 肉, 調味料), not file order.
    EXPECT_EQ(sheet(), (QStringList{u"0,キャベツ,葉物,,個,100,,"_s, u"1,人参,根菜,5,個,60,300,"_s,
                                    u"1,豚肉,肉,2,個,380,760,"_s, u"0,塩,調味料,,個,90,,"_s}));
    // Registered as shown.
    ASSERT_TRUE(rules->OrosiSave_Call());
    EXPECT_EQ(bytesOf(CurrentStocktakeFile), EncodeCp932(u"0,キャベツ,葉物,,個,100,,\r\n1,人参,根菜,5,個,60,300,\r\n"
                                                         u"1,豚肉,肉,2,個,380,760,\r\n0,塩,調味料,,個,90,,\r\n"_s));
}

} // namespace
