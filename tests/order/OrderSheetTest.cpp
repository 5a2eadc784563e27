// The order sheet's rules on a bare grid and partner tree, through the seam: orders derived per
// partner, the stock reference, use dates, adding items, switching partners, the stock update,
// registering and reading back, and the order forms in one PDF.
#include "master/MasterFixture.h"
#include "print/PdfSupport.h"

#include "base/Choices.h"
#include "base/RowLine.h"
#include "base/Settings.h"
#include "base/TextConv.h"
#include "order/OrderForm.h"
#include "order/OrderQuestions.h"
#include "order/OrderRules.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "sheet/SheetEditor.h"
#include "sheet/SheetRecovery.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// A master line: name, category, reorder point, order quantity, stock, suppliers A and B.
QString Stock(const QString& name, const QString& category, const QString& reorder, const QString& qty,
              const QString& stock, const QString& supA = {}, const QString& supB = {})
{
    // The unit is always 個 and the kana, pack and price fields are fixed, so rows derived from
    // these lines compare equal to Row(), which also writes 個.
    return u"1,%1,ﾖﾐ,%2,個,1袋,100,%3,%4,%5,%6,%7,"_s.arg(name, category, reorder, qty, stock, supA, supB);
}

// Registering stores the order file's name part here and PreviousWork reads it back, so tests set
// or check it to follow the last order file.
Setting<QString> LastOrderFile()
{
    return {u"VtOrdaF"_s, u"TanaOrdaTname"_s, QString()};
}

// A partner line: No, Ck, name, Tel, Fax, mail, order categories.
QString Partner(const QString& name, bool used, const QString& categories = {}, const QString& tel = {},
                const QString& fax = {})
{
    // A partner that is not used still keeps its place in the list, so its rows are addressed by
    // that index, as 酒屋's are at 2.
    return ListToCommaText({QString(), used ? u"1"_s : u"0"_s, name, tel, fax, QString(), categories});
}

// A row as it is stored after the grid showed it: numbered in column 0.
QString Shown(int no, const QString& row)
{
    // Rows that were shown in the grid come back with OrderRowNumber(no) in column 0; rows of a
    // partner never shown keep column 0 empty, so Shown is used only for shown rows.
    QStringList cells = CommaTextToList(row);
    cells[0] = OrderRowNumber(no);
    return OrderRowText(cells);
}

QString Row(const QString& date, const QString& name, const QString& qtyA, const QString& total,
            const QString& remark = {}, const QString& qtyB = {})
{
    // Column order: number, use date, name, quantity A, quantity B, total, unit, remark; the
    // number is left empty.
    return OrderRowText({QString(), date, name, qtyA, qtyB, total, u"個"_s, remark});
}

class OrderSheet : public MasterData {
protected:
    void SetUp() override
    {
        MasterData::SetUp();
        // Fixed to 2026-12-15, the day that the today field and the printed order date expect.
        SetClockForTests(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
        // The category tree lets an item's sub-category match a partner's order category, as 葉物
        // does for 野菜 below.
        ReadTreeLines(CategoryTree, MasterTreeLines());
        TanaBase.Managers = u"田中,鈴木"_s;
        TanaBase.OrderQtyFormat = u"5.1f"_s;
        // Row counts for the order form; the heading test reads the 20 back as rows per page.
        TanaBase.PrintRows[2] = {30, 20};
        // 酒屋 is not used, and 問屋's category 何でも matches no master category.
        setPartners({Partner(u"八百屋"_s, true, u"野菜"_s, u"011-1"_s, u"011-2"_s), Partner(u"肉屋"_s, true, u"肉"_s),
                     Partner(u"酒屋"_s, false, u"調味料"_s), Partner(u"問屋"_s, true, u"何でも"_s)});
        // These answers read confirmAnswer and workMode when asked, so a test can change them
        // between calls; an order-change question is refused with 変更しない, and a save question keeps
        // the proposed file name.
        driver.answerKind(Kind::Confirm, [this](const Question&) { return Answer{confirmAnswer, {}, {}}; });
        driver.answerKind(Kind::WorkMode, [this](const Question&) { return Answer{workMode, {}, {}}; });
        driver.answerKind(Kind::OrderChange, [](const Question&) { return Answer{1, {}, {}}; });
        driver.answerKind(Kind::SaveFile, [](const Question& q) {
            return Answer{0, q.extra.value(u"fileName"_s).toString(), {}};
        });
    }
    void TearDown() override
    {
        // rules goes before ed because it was built on *ed.
        rules.reset();
        ed.reset();
        SetClockForTests(QDateTime());
        MasterData::TearDown();
    }
    void setPartners(const QStringList& lines)
    {
        PartnerLines = lines;
        ASSERT_TRUE(WriteBasicInfo().isEmpty());
    }
    void setMaster(const QStringList& lines)
    {
        MasterList = lines;
        RebuildMasterNameIndex();
        // Sets both the in-memory list with its name index, which FindItem and stockOf use, and
        // the written master.
        writeMaster(lines);
    }
    // Builds a new grid, tree, editor and rules each time, so a test can open a second screen over
    // the same files.
    void create()
    {
        rules.reset();
        ed.reset();
        grid = std::make_unique<GridModel>();
        tree = std::make_unique<TreeModel>();
        SetUpOrderGrid(*grid);
        grid->setRowCount(39);
        ed = std::make_unique<SheetEditor>(*grid, *tree);
        // VtOrdaF is the same settings section that LastOrderFile and the colour setting use.
        ed->FmCreate(u"VtOrdaF"_s, SheetKind::Order, OrderField::Name, false);
        rules = std::make_unique<OrderRules>(*ed);
        rules->FormCreate();
    }
    bool open(int mode)
    {
        create();
        // workMode is set before activate so the work-mode question is answered with it.
        workMode = mode;
        return rules->activate({});
    }
    // Opens an empty sheet (NO to deriving it) and puts rows in the partner lists.
    void openWith(const QList<QStringList>& rows)
    {
        // NO to deriving leaves the sheet empty; confirmAnswer is then set back to 0 so later
        // confirmations are accepted.
        confirmAnswer = 1;
        ASSERT_TRUE(open(OrderRules::NewSheet));
        confirmAnswer = 0;
        // The rows go straight into the partner lists by index after activation, so
        // OrdaBunruiTvNew_FirstCall(0) is needed to put partner 0's rows into the grid.
        for (int i = 0; i < rows.size(); ++i)
            rules->data().PartnerRows[i] = rows.at(i);
        rules->OrdaBunruiTvNew_FirstCall(0);
    }
    const QStringList& rowsOf(int partner) { return rules->data().PartnerRows.at(partner); }
    // Covers every question since the driver was last cleared.
    QList<Question> asked(const QString& kind) const
    {
        QList<Question> out;
        for (const Question& q : driver.asked)
            if (q.kind == kind)
                out << q;
        return out;
    }
    QString stockOf(const QString& name) const
    {
        const int i = FindItem(name);
        // Empty when the name is not in the master; reads the in-memory list, not the written
        // file.
        return i < 0 ? QString() : RowLineField(MasterList.at(i), MasterField::Stock).toString();
    }

    std::unique_ptr<GridModel> grid;
    std::unique_ptr<TreeModel> tree;
    std::unique_ptr<SheetEditor> ed;
    std::unique_ptr<OrderRules> rules;
    int workMode = OrderRules::NewSheet;
    int confirmAnswer = 0;
    const QString today = MonthDayWeekdayText(DateFromYmd(2026, 12, 15));
};

// --- Deriving a new sheet -----------------------------------------------------------------------

TEST_F(OrderSheet, NewSheetGivesEachItemBelowItsReorderPointToOnePartner)
{
    setMaster({
        Stock(u"キャベツ"_s, u"葉物"_s, u"5"_s, u"10"_s, u"2"_s),               // sub-category of 八百屋's 野菜
        Stock(u"豚肉"_s, u"肉"_s, u"4"_s, u"6"_s, u"4"_s),                     // stock at the reorder point
        Stock(u"鶏肉"_s, u"肉"_s, u"0"_s, u"6"_s, u"-1"_s),                    // reorder point 0
        Stock(u"牛肉"_s, u"肉"_s, u"4"_s, u"3"_s, u"1"_s, u"問屋"_s, u"肉屋"_s), // B is tried before A's later partner
        Stock(u"塩"_s, u"調味料"_s, u"3"_s, u"2"_s, u"0"_s),                   // 酒屋 is not used: 問屋's unknown name
        Stock(u"酢"_s, u"調味料"_s, u"3"_s, u"1"_s, u"0"_s, u"酒屋"_s),         // by supplier even when not used
        Stock(u"人参"_s, u"根菜"_s, u"5"_s, u"8"_s, u"1"_s),
        Stock(u"大根"_s, u"根菜"_s, u"5"_s, u"4"_s, u"1"_s, u"八百屋"_s),     // by supplier: before those by category
    });
    ASSERT_TRUE(open(OrderRules::NewSheet));
    // Traced: 大根 names 八百屋 as supplier and comes first, then キャベツ (stock 2 below reorder 5) and 人参
    // by category; 豚肉 at its reorder point and 鶏肉 with reorder point 0 are not ordered; quantity A
    // and total are the order quantity, and only each partner's first row carries today's date.
    EXPECT_EQ(rowsOf(0), (QStringList{Row(today, u"大根"_s, u"4"_s, u"4"_s), Row({}, u"キャベツ"_s, u"10"_s, u"10"_s),
                                      Row({}, u"人参"_s, u"8"_s, u"8"_s)}));
    EXPECT_EQ(rowsOf(1), (QStringList{Row(today, u"牛肉"_s, u"3"_s, u"3"_s)}));
    EXPECT_EQ(rowsOf(2), (QStringList{Row(today, u"酢"_s, u"1"_s, u"1"_s)}));
    EXPECT_EQ(rowsOf(3), (QStringList{Row(today, u"塩"_s, u"2"_s, u"2"_s)}));
    // The first partner is shown, its first row in grid row 1 and its telephone taken from the
    // partner line.
    EXPECT_EQ(rules->shownPartner(), 0);
    EXPECT_EQ(grid->Cells(OrderField::Name, 1), u"大根"_s);
    EXPECT_EQ(rules->partnerName(), u"八百屋"_s);
    EXPECT_EQ(rules->partnerTel(), u"011-1"_s);
    EXPECT_TRUE(asked(Kind::Confirm).size() == 1) << "no leftovers, so only the derivation question";
}

TEST_F(OrderSheet, LeftoversGoToTheLastPartnerOnlyWhenTheUserAgrees)
{
    setPartners({Partner(u"八百屋"_s, true, u"野菜"_s), Partner(u"肉屋"_s, false, u"調味料"_s)});
    setMaster({Stock(u"塩"_s, u"調味料"_s, u"3"_s, u"2"_s, u"0"_s), Stock(u"酢"_s, u"調味料"_s, u"3"_s, u"1"_s, u"0"_s)});
    for (const int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        driver.clear();
        driver.answerButton(OrderRules::NewSheet);
        driver.answerButton(0);      // derive from the master
        driver.answerButton(answer); // the leftovers
        ASSERT_TRUE(open(OrderRules::NewSheet));
        const QList<Question> confirms = asked(Kind::Confirm);
        ASSERT_EQ(confirms.size(), 2);
        // The second confirmation counts the items whose partner is unknown and names the last
        // partner.
        EXPECT_EQ(confirms.at(1).lines.value(0), u"2件の仕入先不明品目が有ります。"_s);
        EXPECT_TRUE(confirms.at(1).lines.contains(u"仮に肉屋への発注品目に追加しますか？"_s));
        if (answer == 0) {
            // Agreed, both go to the last partner 肉屋 even though it is not used, each with its
            // category as remark, and that partner is then shown; refused, no row is added
            // anywhere.
            EXPECT_EQ(rowsOf(1), (QStringList{Row(today, u"塩"_s, u"2"_s, u"2"_s, u"調味料"_s),
                                              Row({}, u"酢"_s, u"1"_s, u"1"_s, u"調味料"_s)}));
            EXPECT_EQ(rules->shownPartner(), 1);
        } else {
            EXPECT_EQ(rules->data().rowCount(), 0);
            EXPECT_EQ(rules->shownPartner(), 0);
        }
    }
}

TEST_F(OrderSheet, WithoutAnyPartnerTheUserIsToldAndNothingIsAdded)
{
    setPartners({});
    setMaster({Stock(u"塩"_s, u"調味料"_s, u"3"_s, u"2"_s, u"0"_s)});
    // activate still succeeds; a single notice mentioning 取引先 is the only report.
    ASSERT_TRUE(open(OrderRules::NewSheet));
    EXPECT_EQ(rules->data().rowCount(), 0);
    const QList<Question> notices = asked(Kind::Notice);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first().lines.join(u' ').contains(u"取引先"_s));
}

TEST_F(OrderSheet, NoToDerivingLeavesAnEmptySheet)
{
    setMaster({Stock(u"塩"_s, u"調味料"_s, u"3"_s, u"2"_s, u"0"_s)});
    confirmAnswer = 1;
    ASSERT_TRUE(open(OrderRules::NewSheet));
    // With no rows, registering returns false before any save-file question is asked.
    EXPECT_EQ(rules->OrdaCountMax(), 0);
    EXPECT_FALSE(rules->OrdaSave_Check()) << "an empty sheet is not registered";
    EXPECT_EQ(asked(Kind::SaveFile).size(), 0);
}

// --- Stock reference ------------------------------------------------------------------------------

TEST_F(OrderSheet, StockReferenceJudgesEachRowAgainstStockAndReorderPoint)
{
    struct Case {
        QString total, stock, qtyA, total2, remark;
    };
    // Q = 6, R = 4 throughout.
    const Case cases[] = {
        {u"5"_s, u"2"_s, {}, {}, u"*5"_s},          // T + S > Q: no longer needed
        {u"1"_s, u"1"_s, u"6"_s, u"6"_s, u"*1"_s},  // T + S ≤ R: raised to the order quantity
        {u"3"_s, u"2"_s, u"3"_s, u"3"_s, {}},       // in between: unchanged
    };
    // Each case rebuilds the master with that stock and opens one 玉葱 row whose total is T and
    // whose quantity B is 0.
    for (const Case& c : cases) {
        SCOPED_TRACE((c.total + u' ' + c.stock).toStdString());
        setMaster({Stock(u"玉葱"_s, u"野菜"_s, u"4"_s, u"6"_s, c.stock)});
        openWith({{Row(today, u"玉葱"_s, c.total, c.total, {}, u"0"_s)}});
        rules->ReMake_ORD();
        const QStringList cells = CommaTextToList(rowsOf(0).value(0));
        EXPECT_EQ(cells.value(OrderField::QuantityA), c.qtyA);
        // A judged row, one that gains a remark, loses quantity B; an unchanged row keeps its "0".
        EXPECT_EQ(cells.value(OrderField::QuantityB), c.remark.isEmpty() ? u"0"_s : QString());
        EXPECT_EQ(cells.value(OrderField::Total), c.total2);
        EXPECT_EQ(cells.value(OrderField::Remark), c.remark);
        EXPECT_EQ(cells.value(OrderField::UseDate), today);
    }
}

TEST_F(OrderSheet, TwoRowsForOneItemAreJudgedInTurn)
{
    setMaster({Stock(u"玉葱"_s, u"野菜"_s, u"4"_s, u"6"_s, u"1"_s), Stock(u"塩"_s, u"調味料"_s, u"3"_s, u"2"_s, u"0"_s)});
    // Supplier A's row first: 1 + 1 ≤ 4 raises it to 6, so the stock the next row sees is 7;
    // supplier B's row: 2 + 7 > 6, not needed any more. A row of an item not in the master stays.
    openWith({{Row(today, u"玉葱"_s, u"1"_s, u"1"_s), Row({}, u"大根"_s, u"2"_s, u"2"_s)},
              {Row(today, u"玉葱"_s, u"2"_s, u"2"_s)}});
    rules->ReMake_ORD();
    EXPECT_EQ(rowsOf(0), (QStringList{Row(today, u"玉葱"_s, u"6"_s, u"6"_s, u"*1"_s), Row({}, u"大根"_s, u"2"_s, u"2"_s)}));
    EXPECT_EQ(rowsOf(1), (QStringList{Row(today, u"玉葱"_s, {}, {}, u"*2"_s)}));
    EXPECT_EQ(stockOf(u"玉葱"_s), u"1"_s) << "the master itself is not changed";
}

TEST_F(OrderSheet, ReadingAFileOffersTheChangesAndAppliesThoseTicked)
{
    setMaster({Stock(u"玉葱"_s, u"野菜"_s, u"4"_s, u"6"_s, u"1"_s)});
    // One block: the partner header, its row, the Memo***** line, and the memo lines below it,
    // which land in that partner's memos.
    const QString path = dir->writeData(u"古い発注.ord"_s, {u"取引先=八百屋"_s, Row(u"12/01(火)"_s, u"玉葱"_s, u"1"_s, u"1"_s),
                                                           u"Memo*****"_s, u"午前中に"_s});
    // Only the name part is stored, as registering stores it.
    LastOrderFile().write(FileNamePart(path));
    // With only the second box ticked the row comes back judged against stock (1 + 1 ≤ 4 raises it
    // to 6 with remark *1), while its date 12/01 is kept.
    driver.answerKind(Kind::OrderChange, [](const Question&) {
        return Answer{0, {}, QVariantList{false, true, false}};
    });
    ASSERT_TRUE(open(OrderRules::PreviousWork));
    const QList<Question> changes = asked(Kind::OrderChange);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.first().lines.value(0), u"古い発注.ord"_s);
    // The file's name does not begin with a digit and its last use date is past: dates are offered.
    EXPECT_EQ(changes.first().extra.value(u"flags"_s).toList().value(2).toBool(), true);
    EXPECT_EQ(rowsOf(0), (QStringList{Shown(1, Row(u"12/01(火)"_s, u"玉葱"_s, u"6"_s, u"6"_s, u"*1"_s))}));
    EXPECT_EQ(rules->data().PartnerMemos.at(0), QStringList{u"午前中に"_s});
    EXPECT_EQ(grid->Cells(OrderField::Total, 1), u"6"_s) << "the grid shows the changed rows";
}

// --- Use dates --------------------------------------------------------------------------------

TEST_F(OrderSheet, ShiftingUseDatesAcrossTheYearEndKeepsTheirDistance)
{
    // The clock moves to 12/20 so 12/30 and 12/31 fall in this year and 2027-01-04 in the next.
    SetClockForTests(QDateTime(QDate(2026, 12, 20), QTime(9, 0)));
    openWith({{Row(u"12/30(水)"_s, u"玉葱"_s, u"1"_s, u"1"_s), Row({}, u"人参"_s, u"1"_s, u"1"_s)},
              {Row(u"12/31(木)"_s, u"塩"_s, u"1"_s, u"1"_s)}});
    // Moving the earliest date 12/30 to 01/04 is 5 days, so 12/31 becomes 01/05 with its weekday
    // recomputed; undated rows stay undated and partner 1's rows stay unnumbered.
    driver.answer(Answer{0, {}, DateFromYmd(2027, 1, 4)});
    rules->DenDayChangeBtnClick();
    const QList<Question> q = asked(Kind::DateChange);
    ASSERT_EQ(q.size(), 1);
    EXPECT_EQ(q.first().extra.value(u"oldDate"_s).toDouble(), DateFromYmd(2026, 12, 30));
    EXPECT_EQ(rowsOf(0), (QStringList{Shown(1, Row(u"01/04(月)"_s, u"玉葱"_s, u"1"_s, u"1"_s)),
                                      Shown(2, Row({}, u"人参"_s, u"1"_s, u"1"_s))}));
    EXPECT_EQ(rowsOf(1), (QStringList{Row(u"01/05(火)"_s, u"塩"_s, u"1"_s, u"1"_s)}));
    EXPECT_EQ(grid->Cells(OrderField::UseDate, 1), u"01/04(月)"_s);
}

TEST_F(OrderSheet, UnreadableUseDatesAreReportedOncePerAction)
{
    openWith({{Row(u"13/45(x)"_s, u"玉葱"_s, u"1"_s, u"1"_s), Row(u"99/99"_s, u"人参"_s, u"1"_s, u"1"_s),
               Row(u"13/45(x)"_s, u"塩"_s, u"1"_s, u"1"_s)}});
    driver.clear();
    driver.answerKind(Kind::Period, [](const Question&) { return Answer{1, {}, {}}; });
    bool called = false;
    // The callback notes the call and returns false, so nothing is applied.
    rules->ZaikoSetBtnClick([&](const QString&, QStringList&, int) { return called = true, false; });
    const QList<Question> errors = asked(Kind::Notice);
    ASSERT_EQ(errors.size(), 1);
    // A single notice for the action names both unreadable texts, though 13/45(x) occurs twice.
    EXPECT_TRUE(errors.first().lines.join(u' ').contains(u"13/45"_s));
    EXPECT_TRUE(errors.first().lines.join(u' ').contains(u"99/99"_s));
    EXPECT_TRUE(called) << "no readable date: every row is offered without a period";
}

// --- Grid work ----------------------------------------------------------------------------------

TEST_F(OrderSheet, SwitchingPartnersKeepsEditsAndTheRowOfEach)
{
    openWith({{Row(today, u"玉葱"_s, u"1"_s, u"1"_s), Row({}, u"人参"_s, u"1"_s, u"1"_s)}, {Row(today, u"塩"_s, u"2"_s, u"2"_s)}});
    // With 4 in A and 1.5 in B, EnterKey on row 2 sets its total to 5.5, formatted with 5.1f.
    grid->setCells(OrderField::QuantityA, 2, u"4"_s);
    grid->setCells(OrderField::QuantityB, 2, u"1.5"_s);
    rules->EnterKey(OrderField::QuantityB, 2);
    EXPECT_EQ(grid->Cells(OrderField::Total, 2), FormatQuantity(u"5.1f"_s, 5.5));
    // The current row is left at 2 so the switch back can show it is restored.
    grid->setCurrent(3, 2);
    rules->OrdaBunruiTvChange(1);
    EXPECT_EQ(grid->Cells(OrderField::Name, 1), u"塩"_s);
    EXPECT_EQ(rules->partnerName(), u"肉屋"_s);
    rules->OrdaBunruiTvChange(0);
    EXPECT_EQ(grid->Cells(OrderField::Total, 2), FormatQuantity(u"5.1f"_s, 5.5));
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Cells(0, 1).trimmed(), u"1"_s) << "column 0 numbered";
    // Coming back to the screen shows the same partner's rows, and what is typed stays with it.
    grid->setCells(OrderField::Remark, 1, u"急ぎ"_s);
    // Aborting and activating again shows the same partner with the remark typed before.
    ed->FormAbortBtnClick();
    rules->activate({});
    EXPECT_EQ(grid->Cells(OrderField::Remark, 1), u"急ぎ"_s);
    grid->setCells(OrderField::Remark, 2, u"朝"_s);
    // Switching away stores the grid's edits into partner 0's list, so the remark typed on row 2
    // is in its second row.
    rules->OrdaBunruiTvChange(1);
    EXPECT_EQ(CommaTextToList(rowsOf(0).value(1)).value(OrderField::Remark), u"朝"_s);
}

TEST_F(OrderSheet, AddedItemsGoBeforeTheFirstLaterDeliveryOrBelowTheLastRow)
{
    struct Case {
        QDate picked;
        int row;
    };
    // Rows are 12/16 (玉葱, with undated 人参 under it) and 12/20 (塩); the first later date decides,
    // so 12/18 and 12/16 both go at row 3 before 12/20, while 12/25 is later than every date and
    // goes below the last row at 4.
    const Case cases[] = {{QDate(2026, 12, 18), 3}, {QDate(2026, 12, 25), 4}, {QDate(2026, 12, 16), 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked.toString().toStdString());
        openWith({{Row(u"12/16(水)"_s, u"玉葱"_s, u"1"_s, u"1"_s), Row({}, u"人参"_s, u"1"_s, u"1"_s),
                   Row(u"12/20(日)"_s, u"塩"_s, u"1"_s, u"1"_s)}});
        driver.answer(Answer{0, {}, DateFromQDate(c.picked)});
        // The picker gets node -1 and the quantity format with a leading %; each returned line
        // gives name, quantity and unit, and its fourth field does not appear in the row.
        rules->TuikaBtnClick([](TreeModel&, int node, const QString& fmt) {
            EXPECT_EQ(node, -1);
            EXPECT_EQ(fmt, u"%5.1f"_s);
            return QStringList{u"大根,2,本,0"_s, u"白菜,3,個,1"_s};
        });
        const QString date = MonthDayWeekdayText(DateFromQDate(c.picked));
        // Only the first added row takes the picked date; the quantity goes to A and to the total,
        // B stays empty, and the current row moves to the first added row.
        EXPECT_EQ(grid->rowCells(c.row).mid(1), (QStringList{date, u"大根"_s, u"2"_s, {}, u"2"_s, u"本"_s, {}}));
        EXPECT_EQ(grid->rowCells(c.row + 1).mid(1), (QStringList{{}, u"白菜"_s, u"3"_s, {}, u"3"_s, u"個"_s, {}}));
        EXPECT_EQ(grid->Row(), c.row);
        EXPECT_EQ(rules->rememberedUseDate(), DateFromQDate(c.picked));
    }
}

// --- Stock update -------------------------------------------------------------------------------

TEST_F(OrderSheet, StockUpdateTakesThePeriodWithTheUndatedRowsBelowEachDate)
{
    setMaster({Stock(u"玉葱"_s, u"野菜"_s, u"4"_s, u"6"_s, u"1"_s), Stock(u"人参"_s, u"野菜"_s, u"4"_s, u"6"_s, u"1"_s),
               Stock(u"塩"_s, u"調味料"_s, u"3"_s, u"2"_s, u"1"_s), Stock(u"酢"_s, u"調味料"_s, u"3"_s, u"2"_s, u"1"_s)});
    openWith({{Row(u"12/16(水)"_s, u"玉葱"_s, u"2"_s, u"2"_s), Row({}, u"人参"_s, u"3"_s, u"3"_s)},
              {Row(u"12/20(日)"_s, u"塩"_s, u"4"_s, u"4"_s), Row({}, u"酢"_s, u"5"_s, u"5"_s)}});
    driver.answerKind(Kind::Period, [](const Question& q) {
        // The earliest date is 12/16, yet the period offered starts at today, 12/15, and ends at
        // the latest date, 12/20.
        EXPECT_EQ(q.extra.value(u"start"_s).toDouble(), DateFromYmd(2026, 12, 15)) << "the earliest starts at today";
        EXPECT_EQ(q.extra.value(u"end"_s).toDouble(), DateFromYmd(2026, 12, 20));
        // Choosing 12/20 alone takes 塩's dated row and 酢, the undated row below it, but none of
        // 八百屋's rows.
        return Answer{0, {}, QVariantList{DateFromYmd(2026, 12, 20), DateFromYmd(2026, 12, 20)}};
    });
    // The update is kept when the program offers to take it back.
    confirmAnswer = 1;
    QStringList seen;
    rules->ZaikoSetBtnClick([&](const QString& status, QStringList& lines, int mode) {
        EXPECT_EQ(status, u"　発注量を在庫に加算します。在庫に加算しないﾃﾞ-ﾀは削除！"_s);
        EXPECT_EQ(mode, 2);
        seen = lines;
        return true;
    });
    // 肉屋's rows were never shown, so they carry no number.
    EXPECT_EQ(seen, (QStringList{u",12/20(日),塩,4,個"_s, u",,酢,5,個"_s}));
    EXPECT_EQ(asked(Kind::Period).size(), 1);
    // 塩's stock becomes 1 + 4 = 5, shown with 5.1f; 玉葱 was outside the period and keeps 1.
    EXPECT_EQ(stockOf(u"塩"_s), FormatQuantity(u"5.1f"_s, 5));
    EXPECT_EQ(stockOf(u"玉葱"_s), u"1"_s);
}

TEST_F(OrderSheet, AStockUpdateOverMoreThanThirtyDaysTakesEveryRowWithoutAsking)
{
    setMaster({Stock(u"玉葱"_s, u"野菜"_s, u"4"_s, u"6"_s, u"1"_s)});
    // 11/01 to 12/16 spans 45 days, so no period question is asked and both rows are offered.
    openWith({{Row(u"11/01(日)"_s, u"玉葱"_s, u"2"_s, u"2"_s), Row(u"12/16(水)"_s, u"玉葱"_s, u"3"_s, u"3"_s)}});
    QStringList seen;
    rules->ZaikoSetBtnClick([&](const QString&, QStringList& lines, int) {
        seen = lines;
        return false; // 中止: the master stays as it was
    });
    EXPECT_EQ(asked(Kind::Period).size(), 0);
    EXPECT_EQ(seen.size(), 2);
    EXPECT_EQ(stockOf(u"玉葱"_s), u"1"_s);
}

// --- Registering ------------------------------------------------------------------------------------

TEST_F(OrderSheet, RegisteringWarnsOfBlocksNoPartnerTookAndWritesEveryPartner)
{
    // The second block names a partner not in the list; loading sets it aside and counts it in
    // skippedBlocks.
    const QString path = dir->writeData(u"発注.ord"_s, {u"取引先=八百屋"_s, Row(today, u"玉葱"_s, u"1"_s, u"1"_s),
                                                       u"Memo*****"_s, u"取引先=閉店した店"_s,
                                                       Row(today, u"塩"_s, u"1"_s, u"1"_s), u"Memo*****"_s});
    driver.answerKind(Kind::OpenFile, [path](const Question&) { return Answer{0, path, {}}; });
    ASSERT_TRUE(open(OrderRules::FromFile));
    ASSERT_EQ(rules->skippedBlocks().size(), 1);
    driver.clear();
    grid->setCells(OrderField::Remark, 1, u"急ぎ"_s);
    // Registering first gives a notice naming the skipped partner, then the confirmation titled
    // 発注表の登録, then the save question.
    ASSERT_TRUE(rules->OrdaSave_Check());
    ASSERT_GE(driver.asked.size(), 3);
    EXPECT_EQ(driver.asked.at(0).kind, Kind::Notice);
    EXPECT_TRUE(driver.asked.at(0).lines.join(u' ').contains(u"閉店した店"_s));
    EXPECT_EQ(driver.asked.at(1).kind, Kind::Confirm);
    EXPECT_EQ(driver.asked.at(1).title, u"発注表の登録"_s);
    OrderSheetData back;
    // Read back with the free loader: the remark typed in the grid before registering reached the
    // file, and registering also stored the file name and cleared the skipped blocks.
    const OrderLoadResult r = ORD_LoadSGrid(CurrentOrderFile, OrderPartnerNames(), back);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(CommaTextToList(back.PartnerRows.at(0).value(0)).value(OrderField::Remark), u"急ぎ"_s);
    EXPECT_EQ(LastOrderFile().read(), FileNamePart(CurrentOrderFile));
    EXPECT_TRUE(rules->skippedBlocks().isEmpty());
}

TEST_F(OrderSheet, ATypedMemoIsKeptForRecoveryLikeATypedRow)
{
    openWith({{Row(today, u"玉葱"_s, u"1"_s, u"1"_s)}});
    // keepRecovery starts the tracking; nothing is pending until something changes.
    rules->keepRecovery();
    ASSERT_FALSE(rules->recovery()->pending());
    // Setting the memo to the lines it already holds is no change; different lines make the work
    // pending, as a typed row does.
    ed->setMemoLines(ed->memoLines());
    EXPECT_FALSE(rules->recovery()->pending());
    ed->setMemoLines({u"午前中に"_s});
    EXPECT_TRUE(rules->recovery()->pending());
}

TEST_F(OrderSheet, WorkNotRegisteredComesBackWithEveryPartnersRowsAndMemos)
{
    // The name with a space and the remark with a comma must come through the recovery file
    // unchanged.
    openWith({{Row(today, u"玉葱"_s, u"1"_s, u"1"_s)},
              {Row(today, u"豚肉"_s, u"2"_s, u"2"_s), Row({}, u"鶏 もも"_s, u"1"_s, u"1"_s, u"皮なし, 骨なし"_s)}});
    rules->keepRecovery();
    // Typed on the grid of the partner shown and in its memo, not stored yet; another partner's memo.
    grid->setCells(OrderField::Remark, 1, u"急ぎ"_s);
    ed->setMemoLines({u"午前中に"_s, u"裏口へ"_s});
    rules->data().PartnerMemos[1] = {u"月末締め"_s};
    // flush returns an empty string once the recovery file is written.
    ASSERT_EQ(rules->recovery()->flush(), QString());
    const RecoveryReadResult kept = ReadOrderRecovery(OrderRecoveryFile());
    ASSERT_TRUE(kept.ok()) << kept.error.toStdString();
    // OrdaBunruiTv_Pushu is called the same way on both screens before comparing, so both sets of
    // data are taken alike.
    rules->OrdaBunruiTv_Pushu();
    const OrderSheetData expected = rules->data();
    const QString file = FileNamePart(CurrentOrderFile);

    // A fresh screen opens with it, without the work-mode question.
    create();
    // The recovery content is given before activate, which then opens it without the work-mode
    // question and under the same order file name.
    rules->setPendingRecovery(kept.content);
    driver.clear();
    ASSERT_TRUE(rules->activate({}));
    EXPECT_EQ(driver.askedCount(Kind::WorkMode), 0);
    rules->OrdaBunruiTv_Pushu();
    EXPECT_EQ(rules->data().PartnerRows, expected.PartnerRows);
    EXPECT_EQ(rules->data().PartnerMemos, expected.PartnerMemos);
    EXPECT_EQ(FileNamePart(CurrentOrderFile), file);

    // Registering writes it and removes the recovery file.
    rules->keepRecovery();
    ASSERT_EQ(rules->recovery()->flush(), QString());
    ASSERT_TRUE(QFileInfo::exists(OrderRecoveryFile()));
    // Registering removes the recovery file and leaves no unregistered work.
    EXPECT_TRUE(rules->OrdaSave_Check());
    EXPECT_FALSE(QFileInfo::exists(OrderRecoveryFile()));
    EXPECT_FALSE(rules->hasUnregisteredWork());
}

TEST_F(OrderSheet, ARestartOffersToRegisterOnlyWorkNotYetRegistered)
{
    openWith({{Row(today, u"玉葱"_s, u"1"_s, u"1"_s)}});
    const auto registerQuestions = [this] {
        int n = 0;
        for (const Question& q : asked(Kind::Confirm))
            n += q.lines.contains(u"発注表を登録しますか。？"_s);
        return n;
    };
    // NO: the restart goes on, nothing is written.
    confirmAnswer = 1;
    driver.clear();
    // RegisterBeforeRestart returns true whichever way the question is answered, so the restart
    // goes on.
    EXPECT_TRUE(rules->RegisterBeforeRestart());
    EXPECT_EQ(registerQuestions(), 1);
    EXPECT_TRUE(QDir(DataDir).entryList({u"*.ord"_s}).isEmpty());
    // OK: registered before the restart; then unchanged, nothing to ask.
    confirmAnswer = 0;
    // Accepting writes one .ord file; with nothing changed since, the next call asks nothing.
    EXPECT_TRUE(rules->RegisterBeforeRestart());
    EXPECT_EQ(QDir(DataDir).entryList({u"*.ord"_s}).size(), 1);
    driver.clear();
    EXPECT_TRUE(rules->RegisterBeforeRestart());
    EXPECT_EQ(registerQuestions(), 0);
    // A remark typed afterwards asks again.
    grid->setCells(OrderField::Remark, 1, u"急ぎ"_s);
    confirmAnswer = 1;
    driver.clear();
    EXPECT_TRUE(rules->RegisterBeforeRestart());
    EXPECT_EQ(registerQuestions(), 1);
}

TEST_F(OrderSheet, ASaveThatCannotBeDoneWritesNothingAndSaysWhy)
{
    // With this remark in the only row the save is expected to fail after one save question:
    // neither the proposed name nor its data path exists, one notice titled 発注表の登録 says why, the
    // last-file setting stays empty and the rows stay.
    openWith({{Row(today, u"玉葱"_s, u"1"_s, u"1"_s, u"\U0001F600"_s)}});
    driver.clear();
    EXPECT_FALSE(rules->OrdaSave_Check());
    ASSERT_EQ(asked(Kind::SaveFile).size(), 1);
    const QString proposed = asked(Kind::SaveFile).first().extra.value(u"fileName"_s).toString();
    EXPECT_FALSE(QFileInfo::exists(proposed)) << proposed.toStdString();
    EXPECT_FALSE(QFileInfo::exists(DataPath(proposed)));
    ASSERT_EQ(asked(Kind::Notice).size(), 1);
    EXPECT_EQ(asked(Kind::Notice).first().title, u"発注表の登録"_s);
    EXPECT_TRUE(LastOrderFile().read().isEmpty());
    EXPECT_EQ(rowsOf(0).size(), 1) << "the sheet keeps its rows";
}

TEST_F(OrderSheet, ABrokenFileKeepsTheSheetShown)
{
    openWith({{Row(today, u"玉葱"_s, u"1"_s, u"1"_s)}});
    // The bytes are written as they are; loading them fails, leaves the rows and the grid as
    // shown, and one notice names the file.
    const QString path = dir->writeBytes(u"壊れ.ord"_s, QByteArray("\x81\x20" "x\r\n"));
    EXPECT_FALSE(rules->ORD_LoadSGrid(path));
    EXPECT_EQ(rowsOf(0).size(), 1);
    EXPECT_EQ(grid->Cells(OrderField::Name, 1), u"玉葱"_s);
    ASSERT_EQ(asked(Kind::Notice).size(), 1);
    EXPECT_TRUE(asked(Kind::Notice).first().lines.join(u' ').contains(u"壊れ.ord"_s));
}

// --- Order forms ----------------------------------------------------------------------------------

TEST_F(OrderSheet, ChosenPartnersPrintIntoOneDocumentEachNumberedFromOne)
{
    openWith({{Row(today, u"玉葱"_s, u"1"_s, u"1"_s), Row({}, u"人参"_s, u"1"_s, u"1"_s), Row({}, u"大根"_s, u"1"_s, u"1"_s),
               Row({}, u"白菜"_s, u"1"_s, u"1"_s), Row({}, u"葱"_s, u"1"_s, u"1"_s), Row({}, u"芋"_s, u"1"_s, u"1"_s)}});
    TanaBase.PrintRows[2] = {5, 5}; // the heading and four rows a page
    rules->setTitle(u"発注書・訂正"_s);
    PdfOutput pdf;
    QStringList items;
    // The first callback is the selection: it gets the title, the partner names, each partner's
    // row count and a mark string of 1s and 0s it may change, and true goes on; each job is then
    // printed from the grid, and InOnePrintDocument puts every job into one output.
    rules->DenPrin2Click(
        [&](const QString& title, const QStringList& shown, const QList<int>& counts, QString& marks) {
            EXPECT_EQ(title, u"印刷する表の選択"_s);
            EXPECT_EQ(counts.value(0), 6);
            EXPECT_EQ(marks.left(4), u"1000"_s);
            items = shown;
            marks = u"11000"_s; // 肉屋 has no rows but is chosen
            return true;
        },
        [](int&) { return true; }, [this](const OrderFormPrint& job) { PrintOrderForm(*grid, job); },
        InOnePrintDocument);
    // The partners by name, as the partner tree's nodes are; the counts come beside them.
    EXPECT_EQ(items, rules->partnerTree().texts());
    EXPECT_EQ(items.value(0), u"八百屋"_s);
    // 八百屋's six rows at four a page take pages 1 and 2; 肉屋, chosen with no rows, still gets a page
    // with the heading and is numbered from 1 again.
    ASSERT_EQ(pdf.pageCount(), 3);
    EXPECT_EQ(PrintedPageNumber(pdf.text(1)), 1);
    EXPECT_EQ(PrintedPageNumber(pdf.text(2)), 2);
    EXPECT_EQ(PrintedPageNumber(pdf.text(3)), 1);
    EXPECT_TRUE(InOrder(pdf.text(1), {u"発注書・訂正"_s, u"八百屋"_s, u"様"_s, u"発注日 2026/12/15"_s, u"Tel 011-1"_s}));
    EXPECT_TRUE(InOrder(pdf.text(3), {u"発注書・訂正"_s, u"肉屋"_s, u"様"_s, u"品名"_s}));
    EXPECT_TRUE(pdf.text(1).contains(u"山の上食堂 / 厨房"_s));
    EXPECT_EQ(rules->shownPartner(), 1) << "the last printed partner stays shown";
}

TEST_F(OrderSheet, TheFormOfThePartnerShownCarriesItsHeading)
{
    openWith({{Row(today, u"玉葱"_s, u"1"_s, u"1"_s)}});
    ed->setPrintOrientation(1);
    // HatuchuuPrn builds the job for the partner shown: its name with 様 in the title, its Tel and
    // Fax from the partner line, the order date from the fixed clock, and all eight columns.
    const OrderFormPrint job = rules->HatuchuuPrn();
    EXPECT_EQ(job.title, u"発注書    八百屋  様"_s);
    EXPECT_EQ(job.subtitle, u"Tel 011-1  Fax 011-2"_s);
    EXPECT_EQ(job.dateLine, u"発注日 2026/12/15"_s);
    EXPECT_EQ(job.organisation, u"山の上食堂 / 厨房   (Tel 03-1234-5678  Fax 03-1234-5679 )"_s);
    EXPECT_EQ(job.rows, 2);
    // With orientation 1, rows per page is the 20 set in PrintRows[2].
    EXPECT_EQ(job.rowsPerPage, 20);
    EXPECT_EQ(job.columns, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

} // namespace
