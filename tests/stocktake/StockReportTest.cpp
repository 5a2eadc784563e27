/*
 * Tests for MakeStockReport, which turns a category tree and its item lines into a table of
 * formatted cells per node with marked and red-line rows, for StockReportTotals, which gives the
 * raw per-node sums, and for the month items. Kind 1 reads sheet lines with their own values, kind
 * 2 reads item master lines and computes each value from price and stock, rounding per item. Items
 * go to the node whose name matches their category, ignoring case, unknown categories go to the
 * last node, and every sum rolls up into the ancestors, so the root holds the total. SetUp gives
 * the fixture's dated state a four-node tree and the names used for the company line.
 */
#include "ReportFixture.h"

#include "base/TextConv.h"
#include "stocktake/StockReport.h"

namespace {

const QString Yen = QString(QChar(YenSign));

class StockReportTest : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // A root, two main categories, one sub-category under the first.
        useTree({{0, u"全体"}, {1, u"野菜"}, {2, u"葉物"}, {1, u"肉"}});
        TanaBase.Company.Name = u"本社"_s;
        TanaBase.Department.Name = u"厨房"_s;
        TanaBase.ReportName = u"棚卸報告書"_s;
    }
    // Grid columns 2 to 4 of every node.
    static QList<QStringList> Numbers(const StockReportTable& t)
    {
        QList<QStringList> out;
        for (const QStringList& c : t.cells)
            out << c.mid(1);
        return out;
    }
};

TEST_F(StockReportTest, FourNodeTreeRollsUpWithMarksAndRedLine)
{
    // The trailing empty line must not count, and 白菜, with a first field of 0, still counts: the
    // root reports 4 items and 300 + 594 + 500 + 2700 = 4094.
    const QStringList rows = {
        u"1,玉ねぎ,野菜,10,個,30,300,"_s,
        u"1,キャベツ,葉物,3,個,198,594,"_s,
        u"0,白菜,葉物,2,個,250,500,"_s,
        u"1,豚ロース,肉,1.5,㎏,1800,2700,"_s,
        QString(),
    };
    const StockReportTable t = MakeStockReport(tree, rows, 1, u"¥4,094"_s, u"１２月"_s);
    ASSERT_EQ(t.cells.size(), 4);
    const QList<QStringList> expected = {
        {u"   4"_s, u"    17"_s, Yen + u"4,094"_s},  // 16.5 → 17
        {u"   3"_s, u"    15"_s, Yen + u"1,394"_s},
        {u"   2"_s, u"     5"_s, Yen + u"1,094"_s},
        {u"   1"_s, u"     2"_s, Yen + u"2,700"_s},  // 1.5 → 2
    };
    EXPECT_EQ(Numbers(t), expected);
    // Rows count from 1 for the first node, so 野菜 (node 1) is row 2 and 肉 (node 3) is row 4.
    EXPECT_EQ(t.markedRows, (QSet<int>{2, 4}));
    EXPECT_EQ(t.redLineRows, (QSet<int>{2}));  // under the root only: 野菜 is a main category
    // Column 0 is a full-width blank followed by the node's outline line.
    EXPECT_EQ(t.cells[0][0], u"　"_s + TreeOutlineLines(tree, 0)[0]);
    EXPECT_EQ(t.cells[2][0], u"　"_s + TreeOutlineLines(tree, 0)[2]);
    EXPECT_EQ(t.caption, u"棚卸報告書"_s);
    EXPECT_EQ(t.company, u"本社・厨房"_s);
    EXPECT_EQ(t.month, u"１２月"_s);
    EXPECT_EQ(t.total, u"¥4,094"_s);
}

TEST_F(StockReportTest, DeeperParentsGetTheRedLineBelowThem)
{
    useTree({{0, u"全体"}, {1, u"野菜"}, {2, u"葉物"}, {3, u"春キャベツ"}, {1, u"肉"}});
    const StockReportTable t = MakeStockReport(tree, {}, 1, {}, {});
    EXPECT_EQ(t.markedRows, (QSet<int>{2, 5}));
    EXPECT_EQ(t.redLineRows, (QSet<int>{2, 4}));
}

TEST_F(StockReportTest, CategoryWithoutItemsShowsEmptyCells)
{
    // 玉ねぎ is counted under 野菜 and the root, while 肉 gets no item and all three of its cells stay
    // empty.
    const StockReportTable t = MakeStockReport(tree, {u"1,玉ねぎ,野菜,0,個,30,,"_s}, 1, {}, {});
    // The item counts; its zero quantity and value leave those cells empty.
    EXPECT_EQ(Numbers(t)[1], (QStringList{u"   1"_s, QString(), QString()}));
    EXPECT_EQ(Numbers(t)[3], (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(t.total, QString()); // the root's value cell, empty
}

TEST_F(StockReportTest, QuantitiesAreSummedBeforeRounding)
{
    const StockReportTable t =
        MakeStockReport(tree, {u"1,a,肉,2.4,個,1,,"_s, u"1,b,肉,2.4,個,1,,"_s}, 1, {}, {});
    // 2.4 + 2.4 = 4.8 rounds to 5, whereas rounding each item first would give 2 + 2 = 4.
    EXPECT_EQ(t.cells[3][2], u"     5"_s);
    EXPECT_EQ(t.cells[3][3], QString()); // values never computed count 0
}

TEST_F(StockReportTest, CategoriesMatchIgnoringCaseAndUnknownOnesGoToTheLastNode)
{
    // veg and VEG match Veg, while Sweets and the empty category both fall to Fish, the last node,
    // giving Fish 2 items, 4 + 2 = 6 units and 40 + 20 = 60.
    useTree({{0, u"All"}, {1, u"Veg"}, {1, u"Meat"}, {1, u"Fish"}});
    const QStringList rows = {u"1,a,veg,1,個,1,10,"_s, u"1,b,VEG,1,個,1,10,"_s, u"1,c,Sweets,4,個,1,40,"_s,
                              u"1,d,,2,個,1,20,"_s};
    const StockReportSums s = StockReportTotals(tree, rows, 1);
    EXPECT_EQ(s.counts, (QList<int>{4, 2, 0, 2}));
    EXPECT_EQ(s.quantities, (QList<double>{8, 2, 0, 6}));
    EXPECT_EQ(s.values, (QList<double>{80, 20, 0, 60}));
}

TEST_F(StockReportTest, FromTheMasterValuesAreRoundedPerItemAndTheRootIsTheTotal)
{
    const QStringList master = {
        u"1,キャベツ,ｷｬﾍﾞﾂ,葉物,個,,99,,,2.5,,,"_s,   // 247.5 → 248
        u"0,白菜,ﾊｸｻｲ,葉物,個,,99,,,2.5,,,"_s,        // every line counts, surveyed or not
        u"1,豚ロース,ﾌﾞﾀﾛｰｽ,肉,㎏,,1800,,,,,,"_s,     // no stock: counted, no value
    };
    const StockReportTable t = MakeStockReport(tree, master, 2, {}, {});
    // The root counts all three lines and sums 248 + 248 = 496; 豚ロース has no stock, so 肉 shows a
    // count and no value.
    EXPECT_EQ(Numbers(t)[0], (QStringList{u"   3"_s, u"     5"_s, Yen + u"496"_s}));
    EXPECT_EQ(Numbers(t)[3], (QStringList{u"   1"_s, QString(), QString()}));
    EXPECT_EQ(t.caption, u"在庫集計表"_s);
    EXPECT_EQ(t.total, Yen + u"496"_s);
    EXPECT_EQ(t.month, u"１２月"_s); // the clock says December
    // With the clock in March the month becomes a one-digit item, which starts with a half-width
    // blank.
    SetClockForTests(QDateTime(QDate(2026, 3, 1), QTime(9, 0)));
    EXPECT_EQ(MakeStockReport(tree, master, 2, {}, {}).month, u" ３月"_s);
}

TEST_F(StockReportTest, TheSheetsOwnCategoryTablesAreLeftAlone)
{
    // The sheet's own category tables, shared state, are preset to arbitrary values and must come
    // back untouched.
    CategoryRowCounts = {7, 8};
    CategoryQtySums = {1.5};
    CategoryAmountSums = {};
    MakeStockReport(tree, {u"1,a,肉,1,個,1,1,"_s}, 1, {}, {});
    EXPECT_EQ(CategoryRowCounts, (QList<int>{7, 8}));
    EXPECT_EQ(CategoryQtySums, (QList<double>{1.5}));
    EXPECT_TRUE(CategoryAmountSums.isEmpty());
}

TEST_F(StockReportTest, EmptyTreeOrUnknownKindGivesNothingToShow)
{
    // An empty tree gives no rows at all, while kind 3 keeps one row per node but fills no number
    // cells.
    EXPECT_TRUE(MakeStockReport(TreeModel(), {u"1,a,肉,1,個,1,1,"_s}, 1, {}, {}).cells.isEmpty());
    const StockReportTable t = MakeStockReport(tree, {u"1,a,肉,1,個,1,1,"_s}, 3, {}, {});
    for (const QStringList& c : Numbers(t))
        EXPECT_EQ(c, (QStringList{QString(), QString(), QString()}));
}

// Only 1 to 12 give an item; one-digit months get a half-width blank in front so every item is
// three characters long.
TEST(MonthItems, TwelveItemsWithTheHalfWidthBlankBeforeOneDigit)
{
    EXPECT_EQ(MonthItems().size(), 12);
    EXPECT_EQ(MonthItem(1), u" １月"_s);
    EXPECT_EQ(MonthItem(9), u" ９月"_s);
    EXPECT_EQ(MonthItem(10), u"１０月"_s);
    EXPECT_EQ(MonthItem(0), QString());
    EXPECT_EQ(MonthItem(13), QString());
}

} // namespace
