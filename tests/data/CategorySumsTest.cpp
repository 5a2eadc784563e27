/*
 * Tests how rows are grouped and summed by category. SortRowsByCategory stably orders CSV rows by
 * the position of the category in a chosen field, using the list in TanaBase.CategoryNames. It
 * drops empty rows and fills CategoryRowCounts with one slot per category plus one more.
 * CategoryTotals fills the counts and the quantity and amount sums for two row layouts.
 * SumNodeTotals and SumNodeCounts then add each node's descendants into it using the tree shape.
 * PartnerRowCounts summarises rows per partner name.
 */
#include "DataTestSupport.h"

namespace {

class CategorySumsTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        // 全体(食品(A, B), 資材) — positions 0 … 4.
        tree = MakeTree({u"0:全体", u"1:食品", u"2:A", u"2:B", u"1:資材"});
        // The category order matches the tree order, so each name's position equals its node
        // index.
        TanaBase.CategoryNames = u"全体,食品,A,B,資材"_s;
    }
    TreeModel tree;
};

TEST_F(CategorySumsTest, SortIsStableByTreePosition)
{
    // Field 2 holds the category. The empty row is removed, and rows of one category keep their
    // input order.
    QStringList rows{u"1,x1,B"_s, u"1,x2,A"_s, u"1,x3,B"_s, QString(), u"1,x4,A"_s};
    SortRowsByCategory(rows, 2);
    EXPECT_EQ(rows, (QStringList{u"1,x2,A"_s, u"1,x4,A"_s, u"1,x1,B"_s, u"1,x3,B"_s}));
    // Six slots for five names: A and B have two rows each, and the extra last slot stays 0.
    EXPECT_EQ(CategoryRowCounts, (QList<int>{0, 0, 2, 2, 0, 0}));
}

TEST_F(CategorySumsTest, RowsAlreadyInOrderAndRunsOfOneCategory)
{
    // In order already: nothing moves, the counts are still made.
    QStringList rows{u"1,x2,A"_s, u"1,x4,a"_s, u"1,x1,B"_s, u"1,x3,B"_s, u"1,x9,資材"_s, u"1,x8,不明"_s};
    const QStringList before = rows;
    SortRowsByCategory(rows, 2);
    EXPECT_EQ(rows, before);
    EXPECT_EQ(CategoryRowCounts, (QList<int>{0, 0, 2, 2, 2, 0}));
    // In order but for an empty line: the line is dropped.
    rows = QStringList{u"1,x2,A"_s, QString(), u"1,x1,B"_s};
    SortRowsByCategory(rows, 2);
    EXPECT_EQ(rows, (QStringList{u"1,x2,A"_s, u"1,x1,B"_s}));
    // A run of one category broken by another, then the first again: stable order by position.
    rows = QStringList{u"1,a,B"_s, u"1,b,B"_s, u"1,c,A"_s, u"1,d,B"_s, u"1,e,a"_s};
    SortRowsByCategory(rows, 2);
    EXPECT_EQ(rows, (QStringList{u"1,c,A"_s, u"1,e,a"_s, u"1,a,B"_s, u"1,b,B"_s, u"1,d,B"_s}));
    EXPECT_EQ(CategoryRowCounts, (QList<int>{0, 0, 2, 3, 0, 0}));
}

TEST_F(CategorySumsTest, UnlistedAndOddCategoriesGoToTheLastNode)
{
    // The field is trimmed, and text from an apostrophe on is ignored: "食品 'note" matches 食品 and
    // "a'" matches A. An empty, missing or unknown category goes to position 4, the last listed
    // node.
    QStringList rows{u"0,z,不明"_s, u"0,y,,5"_s, u"0,x,a"_s, u"0,w,資材"_s, u",,,,,,,"_s, u"0,v,食品 'note"_s,
                     u"0,u,a'"_s, u" 0,t,全体 "_s};
    SortRowsByCategory(rows, 2);
    EXPECT_EQ(rows, (QStringList{u" 0,t,全体 "_s, u"0,v,食品 'note"_s, u"0,x,a"_s, u"0,u,a'"_s, u"0,z,不明"_s,
                                 u"0,y,,5"_s, u"0,w,資材"_s, u",,,,,,,"_s}));
    // Position 4 gets the 資材 row plus the three rows with an empty or unknown category.
    EXPECT_EQ(CategoryRowCounts, (QList<int>{1, 1, 2, 0, 4, 0}));
}

// More than 999 categories and more than 999 rows of one category must still sort by numeric
// position and keep input order.
TEST_F(CategorySumsTest, SortBeyondThreeDigitKeys)
{
    // 1200 categories with one row each, plus 1500 rows of one category, in reverse order.
    QStringList names{u"全体"_s};
    for (int i = 1; i < 1200; ++i)
        names << u"c"_s + QString::number(i);
    TanaBase.CategoryNames = names.join(u',');
    QStringList rows;
    for (int i = 1199; i >= 1; --i)
        rows << u"r"_s + QString::number(i) + u",c"_s + QString::number(i);
    for (int k = 0; k < 1500; ++k)
        rows << u"s"_s + QString::number(k) + u",c7"_s;
    SortRowsByCategory(rows, 1);
    ASSERT_EQ(rows.size(), 1199 + 1500);
    EXPECT_EQ(rows[0], u"r1,c1"_s);
    // r7 sorts before the 1500 s rows because it comes first in the input.
    EXPECT_EQ(rows[6], u"r7,c7"_s);
    EXPECT_EQ(rows[7], u"s0,c7"_s);
    EXPECT_EQ(rows[7 + 1499], u"s1499,c7"_s);
    EXPECT_EQ(rows.last(), u"r1199,c1199"_s);
    EXPECT_EQ(CategoryRowCounts[7], 1501);
}

TEST_F(CategorySumsTest, TotalsOfStocktakeRows)
{
    // Layout 1: category in field 2, quantity in field 3, amount in field 6. The unknown row has
    // empty numbers and adds only a count at position 4, and the empty string is skipped.
    const QStringList rows{u"1,x,A,2,個,100,200,"_s, u"1,y,B,1.5,㎏,1000,1500,"_s, u"0,z,A,3,個,10,30,"_s,
                           u"0,w,不明,,個,,,"_s, QString()};
    CategoryTotals(rows, 1);
    EXPECT_EQ(CategoryRowCounts, (QList<int>{0, 0, 2, 1, 1, 0}));
    // A gets quantity 2 + 3 = 5 and amount 200 + 30 = 230.
    EXPECT_EQ(CategoryQtySums, (QList<double>{0, 0, 5, 1.5, 0, 0}));
    EXPECT_EQ(CategoryAmountSums, (QList<double>{0, 0, 230, 1500, 0, 0}));
    SumNodeTotals(tree);
    // 食品 becomes A + B (3 rows, 6.5, 1730), and 全体 becomes 食品 + 資材 (4 rows).
    EXPECT_EQ(CategoryRowCounts, (QList<int>{4, 3, 2, 1, 1, 0}));
    EXPECT_EQ(CategoryQtySums, (QList<double>{6.5, 6.5, 5, 1.5, 0, 0}));
    EXPECT_EQ(CategoryAmountSums, (QList<double>{1730, 1730, 230, 1500, 0, 0}));
}

TEST_F(CategorySumsTest, TotalsOfMasterLines)
{
    // Layout 2: category in field 3 and quantity in field 9. The amount is field 6 times the
    // quantity, rounded: 0.5 × 5 = 2.5 gives 3, and 100 × 3 = 300. An empty quantity counts the
    // row but adds nothing.
    const QStringList rows{u"1,x,,A,個,,0.5,,,5,,,"_s, u"1,y,,b,個,,100,,,3,,,"_s, u"1,z,,資材,個,,100,,,,,,"_s};
    CategoryTotals(rows, 2);
    EXPECT_EQ(CategoryQtySums, (QList<double>{0, 0, 5, 3, 0, 0}));
    EXPECT_EQ(CategoryAmountSums, (QList<double>{0, 0, 3, 300, 0, 0})); // 2.5 rounds to 3
    EXPECT_EQ(CategoryRowCounts, (QList<int>{0, 0, 1, 1, 1, 0}));
    // A mode of 7 matches neither layout: every count is zero and the size stays six.
    CategoryTotals(rows, 7);
    EXPECT_EQ(CategoryRowCounts, (QList<int>(6, 0)));
}

TEST_F(CategorySumsTest, NodeCountsAndReset)
{
    QStringList rows{u"a,A"_s, u"b,B"_s, u"c,資材"_s, u"d,全体"_s};
    SortRowsByCategory(rows, 1);
    SumNodeCounts(tree);
    // 食品 gets A + B = 2, and 全体 gets its own row plus 食品 and 資材, 4 in all.
    EXPECT_EQ(CategoryRowCounts, (QList<int>{4, 2, 1, 1, 1, 0}));
    // Resizing to three slots returns 2 here and zeroes every list at the new size.
    EXPECT_EQ(ResetCategoryTotals(3), 2);
    EXPECT_EQ(CategoryRowCounts, (QList<int>{0, 0, 0}));
    EXPECT_EQ(CategoryAmountSums.size(), 3);
}

TEST_F(CategorySumsTest, NoCategoriesAtAll)
{
    TanaBase.CategoryNames.clear();
    QStringList rows{u"a,X"_s, u"b,Y"_s};
    SortRowsByCategory(rows, 1);
    EXPECT_EQ(rows, (QStringList{u"a,X"_s, u"b,Y"_s}));
    // With no category names there is a single slot, every category maps to it, and the order is
    // unchanged.
    EXPECT_EQ(CategoryRowCounts, QList<int>{2});
    EXPECT_EQ(CategoryPosition(u"X"_s), 0);
}

TEST_F(CategorySumsTest, PartnerRowCounts)
{
    PartnerNames = QStringList{u"甲"_s, u"乙"_s, u"丙"_s};
    // The string has one character per partner plus one: 1 where a partner has rows and 0
    // otherwise. PartnerRowCountList keeps the real counts, 1, 0, 2, 0.
    EXPECT_EQ(PartnerRowCounts({{u"r"_s}, {}, {u"r"_s, u"s"_s}}), u"1010"_s);
    EXPECT_EQ(PartnerRowCountList, (QList<int>{1, 0, 2, 0}));
    // With no rows the string still has one digit for each of the three names plus one.
    EXPECT_EQ(PartnerRowCounts({}), u"0000"_s);
}

} // namespace
