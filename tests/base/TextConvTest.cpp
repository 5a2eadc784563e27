/*
 * Checks the text conversion helpers with gtest cases: lenient number parsing, rounding to int,
 * number and money text, quoting, small string routines, CP932 byte widths and comma text. Most
 * tests loop over a table of input and expected result, and stream the input so a failing row can
 * be found. ParseNumber is held to exact equality, including against strtold. The comma text tests
 * pin writing and reading separately, then check that any list written and read back comes out the
 * same.
 */
#include "base/TextConv.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// Turns a UTF-16 literal into a QString so the table rows can hold plain char16_t pointers.
QString S(const char16_t* s) { return QString::fromUtf16(s); }

TEST(ParseNumber, ReadsLeniently)
{
    // Leading text, currency signs and grouping commas are skipped ("1,234円" gives 1234, "ﾀﾏﾈｷﾞ 3"
    // gives 3). A minus after a digit or a second point gives 0 ("3-", "12-3", "1.2.3").
    // Full-width digits are not digits ("１２" gives 0). No exponent is read: "1e5" gives 15.
    const struct { const char16_t* text; long double value; } cases[] = {
        {u"1,234円", 1234}, {u"¥-12.5", -12.5L}, {u"007", 7}, {u"abc", 0}, {u"", 0}, {u"3-", 0},
        {u"0", 0}, {u"-0.50", -0.5L}, {u"12-3", 0}, {u"１２", 0}, {u"0.5", 0.5L}, {u"1.2.3", 0},
        {u"-", 0}, {u".", 0}, {u"5.", 5}, {u" 42 個", 42}, {u"1e5", 15}, {u"ﾀﾏﾈｷﾞ 3", 3},
    };
    // EXPECT_EQ on long double is an exact comparison, so the parser may not round differently
    // from these literals.
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumber(S(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(ParseNumber, UsesAtMostHundredCharacters)
{
    // 103 ones against 100 ones: the three extra digits must not change the result.
    // EXPECT_DOUBLE_EQ still allows a few units in the last place.
    const QString digits = QString(100, u'1') + QStringLiteral("999");
    EXPECT_DOUBLE_EQ(static_cast<double>(ParseNumber(digits)), static_cast<double>(ParseNumber(QString(100, u'1'))));
}

// Short decimals are read without strtold: the value must be the very one strtold gives, on both
// sides of the 19-digit switch and for fractions that have no exact binary value.
TEST(ParseNumber, ShortDecimalsEqualStrtold)
{
    // The cases sit on both sides of 19 digits, in the integer part and in the fraction, and
    // include values such as "0.1" that have no exact binary form.
    const char* cases[] = {
        "0.1", "0.3", "-0.7", "1.15", "2.675", "123.456", "0.000001", "99999.99",
        "1234567890123456789", "9999999999999999999", "12345678901234567890", "-9999999999999999999",
        "0.1234567890123456789", "0.12345678901234567890", "123456789.0123456789", "5.000",
        "4503599627370497.5", "-0",
    };
    for (const char* c : cases) {
        const long double expected = std::strtold(c, nullptr);
        const long double got = ParseNumber(QString::fromLatin1(c));
        EXPECT_EQ(got, expected) << c;
        // "-0" equals "0" under ==, so only signbit shows whether the minus was kept.
        EXPECT_EQ(std::signbit(got), std::signbit(expected)) << c;
    }
}

TEST(ParseInt, RoundsHalfToEvenAndClamps)
{
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2. Values beyond int
    // are clamped to INT_MAX or INT_MIN, even the 60-digit row that no 64-bit integer holds.
    const struct { const char16_t* text; int value; } cases[] = {
        {u"2.5", 2}, {u"3.5", 4}, {u"-2.5", -2}, {u"2.4", 2}, {u"2.6", 3}, {u"1,000", 1000},
        {u"2147483647", INT_MAX}, {u"99999999999", INT_MAX}, {u"-99999999999", INT_MIN},
        {u"1" u"00000000000000000000000000000000000000000000000000000000000", INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseInt(S(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
}

TEST(NumberTexts, IntAndFloat)
{
    EXPECT_EQ(IntText(-42), QStringLiteral("-42"));
    EXPECT_EQ(IntText(1234567), QStringLiteral("1234567"));
    EXPECT_EQ(FloatText(0.5), QStringLiteral("0.5"));
    EXPECT_EQ(FloatText(1234.25), QStringLiteral("1234.25"));
    EXPECT_EQ(FloatText(3), QStringLiteral("3"));
    // 0.1 + 0.2 is not exactly 0.3 in binary, yet the text is "0.3". Very large and very small
    // values switch to "E" with no plus sign and no leading zeros in the exponent.
    EXPECT_EQ(FloatText(0.1 + 0.2), QStringLiteral("0.3"));
    EXPECT_EQ(FloatText(1e20), QStringLiteral("1E20"));
    EXPECT_EQ(FloatText(0.00001), QStringLiteral("1E-5"));
}

TEST(Formatters, CountRoundedMoney)
{
    // With false a zero gives an empty string. The width pads on the left and never cuts: 123456
    // in width 3 stays whole.
    EXPECT_EQ(FormatCount(0, 4, false), QString());
    EXPECT_EQ(FormatCount(0, 4, true), QStringLiteral("   0"));
    EXPECT_EQ(FormatCount(-12, 5, true), QStringLiteral("  -12"));
    EXPECT_EQ(FormatCount(123456, 3, true), QStringLiteral("123456"));
    // FormatRounded sends halves upward (2.5 gives 3, -2.5 gives -2), unlike ParseInt's
    // half-to-even.
    EXPECT_EQ(FormatRounded(2.5, 0, true), QStringLiteral("3"));
    EXPECT_EQ(FormatRounded(-2.5, 0, true), QStringLiteral("-2"));
    EXPECT_EQ(FormatRounded(-2.7, 0, true), QStringLiteral("-3"));
    EXPECT_EQ(FormatRounded(0, 3, false), QString());
    EXPECT_EQ(FormatRounded(12.4, 4, true), QStringLiteral("  12"));
    EXPECT_EQ(FormatMoney(1, 1234.4, 0, true), QStringLiteral("¥1,234"));
    // The width counts only the number, so the yen sign stands outside it: three spaces plus
    // "1,234,568" make 12. The .5 rounds up to 568.
    EXPECT_EQ(FormatMoney(0, 1234567.5, 12, true), QStringLiteral("¥   1,234,568"));
    EXPECT_EQ(FormatMoney(2, -1234, 8, true), QStringLiteral("  -1,234"));
    EXPECT_EQ(FormatMoney(2, 999, 0, true), QStringLiteral("999"));
    EXPECT_EQ(FormatMoney(1, 0, 0, false), QString());
    EXPECT_EQ(FormatMoney(1, 0, 0, true), QStringLiteral("¥0"));
}

TEST(Formatters, NegativeAndHugeValuesPrintTheirRoundedValue)
{
    // -0.3 prints "0", not "-0". Magnitudes past the 64-bit integer range still print every digit.
    // Infinity prints "INF".
    const struct { double x; const char* rounded; const char* money; } cases[] = {
        {-7, "-7", "-7"},
        {-0.3, "0", "0"},
        {-1234567.5, "-1234567", "-1,234,567"},
        {9.3e18, "9300000000000000000", "9,300,000,000,000,000,000"},
        {-1e20, "-100000000000000000000", "-100,000,000,000,000,000,000"},
        {1e300 * 1e300, "INF", "INF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatRounded(c.x, 0, true), QString::fromLatin1(c.rounded)) << c.x;
        EXPECT_EQ(FormatMoney(2, c.x, 0, true), QString::fromLatin1(c.money)) << c.x;
        // Modes 0 and 1 put the yen sign before the whole text, minus included, as in "¥-7".
        EXPECT_EQ(FormatMoney(1, c.x, 0, true), QChar(YenSign) + QString::fromLatin1(c.money)) << c.x;
    }
}

TEST(Quoting, QuoteUnquoteStrip)
{
    // QuoteText trims ASCII and ideographic spaces, then doubles each inner quote and wraps the
    // text in quotes.
    EXPECT_EQ(QuoteText(S(u"  a\"b\u3000")), QStringLiteral("\"a\"\"b\""));
    // UnquoteText keeps only the first quoted token. An unclosed quote takes the rest, trimmed.
    // Text that does not start with a quote comes back unchanged.
    EXPECT_EQ(UnquoteText(QStringLiteral("\"a\"\"b\" rest")), QStringLiteral("a\"b"));
    EXPECT_EQ(UnquoteText(QStringLiteral("\" open")), QStringLiteral("open"));
    EXPECT_EQ(UnquoteText(QStringLiteral("plain \"x\"")), QStringLiteral("plain \"x\""));
    EXPECT_EQ(StripQuotes(QStringLiteral("'it''s' tail")), QStringLiteral("it's"));
    EXPECT_EQ(StripQuotes(QStringLiteral("''\"x\"")), QStringLiteral("''x"));
    EXPECT_EQ(StripQuotes(QStringLiteral("a\"b\"c")), QStringLiteral("abc"));
}

TEST(SmallRoutines, RemoveOverwriteRepeatNthTrim)
{
    // Removal repeats until no match is left: "aabbb" loses "ab" to give "abb", then again to give
    // "b". An empty pattern leaves the text alone.
    EXPECT_EQ(RemoveAll(QStringLiteral("aabbb"), QStringLiteral("ab")), QStringLiteral("b"));
    EXPECT_EQ(RemoveAll(QStringLiteral("x"), QString()), QStringLiteral("x"));
    // The position is 1-based, and the result keeps the original length: "XYZ" at 3 in "abc" gives
    // "abX".
    EXPECT_EQ(OverwriteAt(QStringLiteral("abcdef"), QStringLiteral("XY"), 2), QStringLiteral("aXYdef"));
    EXPECT_EQ(OverwriteAt(QStringLiteral("abc"), QStringLiteral("XYZ"), 3), QStringLiteral("abX"));
    EXPECT_EQ(RepeatChar(3, u'-'), QStringLiteral("---"));
    EXPECT_EQ(RepeatChar(0, u'-'), QString());
    EXPECT_EQ(ChooseInt(1, 5, 7), 5);
    EXPECT_EQ(ChooseInt(2, 5, 7), 7);
    // NthItem counts from 0, and an index past the end gives an empty string. Separators may be
    // longer than one character.
    EXPECT_EQ(NthItem(QStringLiteral("a,b,c"), QStringLiteral(","), 1), QStringLiteral("b"));
    EXPECT_EQ(NthItem(QStringLiteral("a,b,c"), QStringLiteral(","), 3), QString());
    EXPECT_EQ(NthItem(QStringLiteral("a::b"), QStringLiteral("::"), 1), QStringLiteral("b"));
    EXPECT_EQ(TrimBlanks(S(u" \u3000あ い\u3000 ")), S(u"あ い"));
    EXPECT_TRUE(IsAsciiDigit(u'7'));
    EXPECT_FALSE(IsAsciiDigit(u'７'));
    EXPECT_TRUE(IsLeadByte(0x81));
    EXPECT_TRUE(IsLeadByte(0xFC));
    EXPECT_FALSE(IsLeadByte(0xA0));
    EXPECT_FALSE(IsLeadByte(0x7F));
}

TEST(Cp932Widths, CountAndCutAtWholeCharacters)
{
    // ASCII and half-width katakana count one byte, hiragana two: 1 + 1 + 2 = 4.
    EXPECT_EQ(Cp932Width(S(u"aｱあ")), 4);
    // A cut never splits a two-byte character: three bytes of "abあい" would end inside あ, so only
    // "ab" is kept.
    EXPECT_EQ(Cp932Left(S(u"abあい"), 3), QStringLiteral("ab"));
    EXPECT_EQ(Cp932Left(S(u"abあい"), 4), S(u"abあ"));
    EXPECT_EQ(Cp932Left(S(u"ｱｲｳ"), 2), S(u"ｱｲ"));
}

TEST(CommaText, WritesQuotesOnlyWhereNeeded)
{
    // An item is quoted for a space, comma, quote or tab, but not for an ideographic space. An
    // empty item is quoted only when it is the list's only item. An empty list gives empty text.
    const struct { QStringList list; const char16_t* text; } cases[] = {
        {{QStringLiteral("a b"), QString(), QStringLiteral("c\"d")}, u"\"a b\",,\"c\"\"d\""},
        {{QString()}, u"\"\""},
        {{}, u""},
        {{QStringLiteral("x"), QStringLiteral("y,z")}, u"x,\"y,z\""},
        {{S(u"全角\u3000空白")}, u"全角\u3000空白"},
        {{QStringLiteral("tab\there")}, u"\"tab\there\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListToCommaText(c.list), S(c.text));
}

TEST(CommaText, ReadsAsTheFilesExpect)
{
    // When reading, an unquoted space splits like a comma, while an ideographic space does not.
    // Blanks around items are trimmed. A trailing comma adds an empty item, but a comma followed
    // only by blanks does not. Text right after a closing quote starts a new item.
    const struct { const char16_t* text; QStringList list; } cases[] = {
        {u"\"a b\",,\"c\"\"d\"", {QStringLiteral("a b"), QString(), QStringLiteral("c\"d")}},
        {u"a b", {QStringLiteral("a"), QStringLiteral("b")}},
        {u"a,,b", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {u"a,", {QStringLiteral("a"), QString()}},
        {u"a, ", {QStringLiteral("a")}},
        {u",a", {QString(), QStringLiteral("a")}},
        {u"  x ,  y  ", {QStringLiteral("x"), QStringLiteral("y")}},
        {u"\"open", {QStringLiteral("open")}},
        {u"\"\"", {QString()}},
        {u"", {}},
        {u"a\u3000b", {S(u"a\u3000b")}},
        {u"\"q\"x,y", {QStringLiteral("q"), QStringLiteral("x"), QStringLiteral("y")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommaTextToList(S(c.text)), c.list) << QString::fromUtf16(c.text).toStdString();
    // With the second argument true, empty items are dropped.
    EXPECT_EQ(CommaTextToList(QStringLiteral("a,,b,"), true), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(CommaText, RoundTripsAnyList)
{
    // The lists include quotes, commas, spaces, an empty item and NUL characters, all of which
    // must survive writing and reading back.
    const QList<QStringList> lists = {
        {QStringLiteral("a b"), QString(), QStringLiteral("c\"d")},
        {QStringLiteral("\""), QStringLiteral(","), QStringLiteral(" "), QStringLiteral("x")},
        {S(u"ＡＢＣ商店"), QStringLiteral("03-1234-5678"), S(u"担当 山田")},
        {QString()},
        {QString(QChar(0)), QStringLiteral("a") + QChar(0) + QStringLiteral("b")},
    };
    for (const QStringList& l : lists)
        EXPECT_EQ(CommaTextToList(ListToCommaText(l)), l);
}

} // namespace
