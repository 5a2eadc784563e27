/*
 * Checks the outline print of a tree, both as the text lines it builds and as printed PDF pages.
 * FoodTree gives two roots, the first with two children, and the fixture pins the clock so the
 * heading date reads 2026/12/15. TreeOutlinePrintLines yields a heading, a rule and one line per
 * node joined by box-drawing characters. TreeOutlinePrint puts those lines on pages. The tests
 * check node order, horizontal line-up and page breaks.
 */
#include "PdfSupport.h"
#include "base/Dates.h"
#include "data/TreeModel.h"
#include "print/TreeOutlinePrint.h"

#include <QPrinter>
#include <gtest/gtest.h>

namespace {

TreeModel FoodTree()
{
    TreeModel t;
    // The second argument is the depth. 0 makes a root; 1 makes a child of the root appended just
    // before it.
    t.append(QStringLiteral(u"食品"), 0);
    t.append(QStringLiteral(u"野菜"), 1);
    t.append(QStringLiteral(u"肉"), 1);
    t.append(QStringLiteral(u"資材"), 0);
    return t;
}

class TreeOutlinePrintTest : public ::testing::Test {
protected:
    void SetUp() override { SetClockForTests(QDateTime(QDate(2026, 12, 15), QTime(9, 0))); }
    void TearDown() override { SetClockForTests(QDateTime()); }
};

}  // namespace

TEST_F(TreeOutlinePrintTest, HeadingRuleAndLines)
{
    // In the expected lines, ┓ and ┳ open children, ┃ carries a branch down past deeper lines, ┗
    // closes a last child, and a full-width space fills an empty cell.
    const QStringList lines = TreeOutlinePrintLines(FoodTree(), QStringLiteral(u"分類"), 0);
    const QStringList expected = {
        QStringLiteral(u"   分類     2026/12/15"),
        QStringLiteral(u"    ") + QString(26, QChar(u'━')),
        QStringLiteral(u"    ○┓食品"),
        QStringLiteral(u"    ┃┗┳野菜"),
        QStringLiteral(u"    ┃　┗肉"),
        QStringLiteral(u"    ┗資材"),
    };
    EXPECT_EQ(lines, expected);
    // Even an empty tree with no title yields the heading and the rule.
    EXPECT_EQ(TreeOutlinePrintLines(TreeModel(), QString(), 4).size(), 2);  // heading and rule only
}

TEST_F(TreeOutlinePrintTest, PrintedInOrderAndLinedUp)
{
    PdfOutput pdf;
    ASSERT_TRUE(TreeOutlinePrint(FoodTree(), QStringLiteral(u"分類"), 15, 0));
    EXPECT_EQ(pdf.pageCount(), 1);
    QStringList lines = pdf.text().split(QLatin1Char('\n'));
    // Blank lines from the text extraction are dropped so that index 0 is the heading, 1 the rule
    // and 2 to 5 the nodes.
    lines.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
    ASSERT_GE(lines.size(), 6) << pdf.text().toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral(u"分類")) && lines[0].contains(QStringLiteral("2026/12/15")));
    // Only 20 rule characters are required here, a looser check than the 26 in the line list.
    EXPECT_TRUE(lines[1].contains(QString(20, QChar(u'━'))));
    const QStringList names = {QStringLiteral(u"食品"), QStringLiteral(u"野菜"), QStringLiteral(u"肉"), QStringLiteral(u"資材")};
    // Each node on its own line in order; the fixed pitch puts 野菜 two full cells right of 食品,
    // and 肉 under 野菜.
    QList<qsizetype> at;
    for (int i = 0; i < 4; ++i) {
        at << lines[i + 2].indexOf(names[i]);
        EXPECT_GE(at.last(), 0) << lines[i + 2].toStdString();
    }
    // Positions are compared, not exact offsets. A child sits right of its parent, siblings line
    // up, and the second root sits left of the children.
    EXPECT_GT(at[1], at[0]);
    EXPECT_EQ(at[2], at[1]);
    EXPECT_LT(at[3], at[1]);
}

TEST_F(TreeOutlinePrintTest, LongOutlinesGoOnNewPages)
{
    PdfOutput pdf;
    TreeModel t;
    // 200 roots are more than one page holds, so at least one page break must happen.
    for (int i = 0; i < 200; ++i)
        t.append(QStringLiteral(u"分類%1").arg(i), 0);
    ASSERT_TRUE(TreeOutlinePrint(t, QStringLiteral(u"分類"), 15, 4));
    const int pages = pdf.pageCount();
    EXPECT_GT(pages, 1);
    // The first form matches whole names ended by a line break. The second accepts extracted text
    // where the names are not followed by one.
    EXPECT_TRUE(InOrder(pdf.text(), {QStringLiteral(u"分類0\n"), QStringLiteral(u"分類100\n"), QStringLiteral(u"分類199\n")})
                || InOrder(pdf.text(), {QStringLiteral(u"分類0"), QStringLiteral(u"分類100"), QStringLiteral(u"分類199")}));
    // The last name must land on the last page and not on the first.
    EXPECT_TRUE(pdf.text(pages).contains(QStringLiteral(u"分類199")));
    EXPECT_FALSE(pdf.text(1).contains(QStringLiteral(u"分類199")));
}
