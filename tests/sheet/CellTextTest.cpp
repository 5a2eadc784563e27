// What typing and pasting may put into a cell.
#include "sheet/CellText.h"
#include "sheet/DisplayMask.h"
#include "sheet/GridModel.h"

#include <gtest/gtest.h>

TEST(CellText, Filter)
{
    GridModel g;
    g.setColCount(4);
    g.GridColumns()[2].setDataType(dtInteger);
    g.GridColumns()[3].setImeMode(imSKata);
    // Each case gives the column, the typed text, the text kept, the characters refused, and
    // whether the refusal was because the character has no cp932 form.
    struct Case { int col; QString typed; QString text; QString refused; bool cp932; };
    // Column 1 is plain text, column 2 takes integers and column 3 uses the half-width katakana
    // input mode. Column 0 is not used.
    const Case cases[] = {
        {1, QStringLiteral(u"品名abc"), QStringLiteral(u"品名abc"), {}, false},
        {1, QStringLiteral("a,b"), QStringLiteral(u"a，b"), {}, false},
        {1, QStringLiteral("it's"), QStringLiteral(u"it’s"), {}, false},
        {1, QStringLiteral(u"x\u00E9y"), QStringLiteral("xy"), QStringLiteral(u"\u00E9"), true},   // é: not in cp932
        {1, QStringLiteral(u"a\U0001F600"), QStringLiteral("a"), QStringLiteral(u"\U0001F600"), true},
        {1, QStringLiteral(u"\u301C"), QStringLiteral(u"\uFF5E"), {}, false},   // wave dash folds
        {2, QStringLiteral("-1.5"), QStringLiteral("-1.5"), {}, false},
        {2, QStringLiteral("1a2"), QStringLiteral("12"), QStringLiteral("a"), false},
        // Full-width digits and signs are taken as their half-width forms; kanji numbers are not.
        {2, QStringLiteral(u"３８００"), QStringLiteral("3800"), {}, false},
        {2, QStringLiteral(u"＋１．５"), QStringLiteral("+1.5"), {}, false},
        {2, QStringLiteral(u"千五百円"), QString(), QStringLiteral(u"千五百円"), false},
        {1, QStringLiteral(u"３８００"), QStringLiteral(u"３８００"), {}, false},
        {3, QStringLiteral(u"せろりセロリｾﾛﾘ"), QStringLiteral(u"ｾﾛﾘｾﾛﾘｾﾛﾘ"), {}, false},
        {1, QStringLiteral(u"せろり"), QStringLiteral(u"せろり"), {}, false},
        // The input method commits a word ended with a single n as it was typed: it is ん.
        {3, QStringLiteral(u"だいこｎ"), QStringLiteral(u"ﾀﾞｲｺﾝ"), {}, false},
        {3, QStringLiteral(u"n"), QStringLiteral(u"n"), {}, false},
        {1, QStringLiteral("a\r\nb"), QStringLiteral("ab"), {}, false},
    };
    for (const Case& c : cases) {
        // Every case runs through the same filter, and the typed text is printed with any failing
        // check.
        const TypedText t = FilterTypedText(g, c.col, c.typed);
        EXPECT_EQ(t.text, c.text) << c.typed.toStdString();
        EXPECT_EQ(t.refused, c.refused) << c.typed.toStdString();
        EXPECT_EQ(t.cp932Refused, c.cp932) << c.typed.toStdString();
    }
    // With the fourth argument true, a CR LF pair is kept as a single LF; by default both are
    // dropped.
    EXPECT_EQ(FilterTypedText(g, 1, QStringLiteral("a\r\nb"), true).text, QStringLiteral("a\nb"));
    // With row-line text off, the comma and the apostrophe are no longer replaced by the
    // full-width forms seen in the cases above.
    g.setRowLineText(false);
    EXPECT_EQ(FilterTypedText(g, 1, QStringLiteral("a,b'")).text, QStringLiteral("a,b'"));
}

TEST(DisplayMask, NumbersAndEditMasks)
{
    // The cases cover number masks (grouping, decimals, zero padding, and positive;negative;zero
    // sections such as -5 giving "(5)"), an edit mask with a literal dash, upper-casing with >,
    // and an empty mask that returns the text unchanged.
    struct Case { QString mask; QString text; QString expect; };
    const Case cases[] = {
        {QStringLiteral("#,##0"), QStringLiteral("1234567"), QStringLiteral("1,234,567")},
        {QStringLiteral("#,##0"), QStringLiteral("-1234"), QStringLiteral("-1,234")},
        {QStringLiteral("0.00"), QStringLiteral("3.14159"), QStringLiteral("3.14")},
        {QStringLiteral("#,##0.0#"), QStringLiteral("1234.5"), QStringLiteral("1,234.5")},
        {QStringLiteral("000"), QStringLiteral("7"), QStringLiteral("007")},
        {QStringLiteral("#,##0;(#,##0);zero"), QStringLiteral("-5"), QStringLiteral("(5)")},
        {QStringLiteral("#,##0;(#,##0);zero"), QStringLiteral("0"), QStringLiteral("zero")},
        {QStringLiteral("\\\\#,##0"), QStringLiteral("1500"), QStringLiteral("\\\\1,500")},
        {QStringLiteral("000-0000;0;_"), QStringLiteral("abc1234"), QStringLiteral("abc-1234")},
        {QStringLiteral(">LL"), QStringLiteral("ab"), QStringLiteral("AB")},
        {QString(), QStringLiteral("x"), QStringLiteral("x")},
    };
    // Mask and text are both printed when a case fails.
    for (const Case& c : cases)
        EXPECT_EQ(MaskedText(c.mask, c.text), c.expect) << c.mask.toStdString() << " " << c.text.toStdString();
}
