/*
 * Checks the bit and search-filter helpers. BitOf numbers bit positions from 1 and gives 0 for
 * positions 0 and 64. Mask and mark-list conversions round-trip, and MaskToSet lists only
 * positions 1 to 50. FilterChars maps each tab key to the characters that StartsWithAnyOf accepts
 * as a reading's first character.
 */
#include "base/Bits.h"

#include <gtest/gtest.h>

namespace {

TEST(Bits, BitOfAndHasBit)
{
    EXPECT_EQ(BitOf(1), 1);
    EXPECT_EQ(BitOf(2), 2);
    EXPECT_EQ(BitOf(10), 512);
    EXPECT_EQ(BitOf(50), qint64(1) << 49);
    EXPECT_EQ(BitOf(0), 0);
    EXPECT_EQ(BitOf(64), 0);
    EXPECT_TRUE(HasBit(5, 1));
    EXPECT_FALSE(HasBit(5, 2));
    EXPECT_TRUE(HasBit(5, 3));
    EXPECT_FALSE(HasBit(5, 0));
}

TEST(Bits, MarksAndMasksRoundTrip)
{
    const QList<bool> marks{true, false, true, true, false};
    const qint64 mask = MarksToMask(marks, int(marks.size()));
    EXPECT_EQ(mask, 1 + 4 + 8);
    EXPECT_EQ(MaskToMarks(mask, 5), marks);
    // Only the first `count` marks count; a count past the list stops at its end.
    EXPECT_EQ(MarksToMask(marks, 2), 1);
    EXPECT_EQ(MarksToMask(marks, 99), mask);
    EXPECT_EQ(MaskToMarks(mask, 0), QList<bool>{});
}

TEST(Bits, MaskToSetListsPositionsOneToFifty)
{
    EXPECT_EQ(MaskToSet(0), QList<int>{});
    EXPECT_EQ(MaskToSet(1 + 4 + 8), (QList<int>{1, 3, 4}));
    // Bit 51 is set here but dropped, so only 50 is listed.
    EXPECT_EQ(MaskToSet(BitOf(50) | BitOf(51)), QList<int>{50});
}

TEST(SearchFilter, FilterCharsOfEveryKindOfTab)
{
    struct Case { QString key; QString chars; };
    // The null key gives an empty set of characters, unlike "全", which gives itself.
    const Case cases[] = {
        {QStringLiteral(u"全"), QStringLiteral(u"全")},
        {QStringLiteral("1"), QStringLiteral("0123456789.+-/*")},
        {QStringLiteral("A"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")},
        {QStringLiteral(u"ｱ"), QStringLiteral(u"ｱｲｳｴｵ")},
        {QStringLiteral(u"ｶ"), QStringLiteral(u"ｶｷｸｹｺ")},
        {QStringLiteral(u"ﾔ"), QStringLiteral(u"ﾔﾕﾖﾗﾘ")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterChars(c.key), c.chars) << c.key.toStdString();
}

TEST(SearchFilter, StartsWithAnyOf)
{
    const QString digits = FilterChars(QStringLiteral("1"));
    // The digit tab also holds the point and the signs + - / *, so "-5" and "/2" match. Leading
    // blanks are skipped before the test, as "  7up" shows.
    EXPECT_TRUE(StartsWithAnyOf(digits, QStringLiteral("-5")));
    EXPECT_TRUE(StartsWithAnyOf(digits, QStringLiteral("/2")));
    EXPECT_TRUE(StartsWithAnyOf(digits, QStringLiteral("  7up")));
    EXPECT_FALSE(StartsWithAnyOf(digits, QStringLiteral("x1")));

    const QString ka = FilterChars(QStringLiteral(u"ｶ"));
    EXPECT_TRUE(StartsWithAnyOf(ka, QStringLiteral(u"ｷｬﾍﾞﾂ")));
    EXPECT_TRUE(StartsWithAnyOf(ka, QStringLiteral(u"ｺﾞﾎﾞｳ")));
    // The ideographic space U+3000 is skipped as a blank too. A half-width voiced reading such as
    // ｺﾞﾎﾞｳ starts with the plain kana, because the voicing mark is a separate character.
    EXPECT_TRUE(StartsWithAnyOf(ka, QStringLiteral(u"\u3000ｶﾞｰｾﾞ")));
    EXPECT_FALSE(StartsWithAnyOf(ka, QStringLiteral(u"ﾀﾞｲｺﾝ")));
    // An empty reading is found only under "全".
    EXPECT_FALSE(StartsWithAnyOf(ka, QString()));
    EXPECT_FALSE(StartsWithAnyOf(ka, QStringLiteral("   ")));
    EXPECT_TRUE(StartsWithAnyOf(FilterChars(QStringLiteral(u"全")), QString()));
}

} // namespace
