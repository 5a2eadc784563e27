// The kitchen calculator's key handler and the KitchenCalc seam function, without a window.
#include "dialogs/CalcEngine.h"

#include "base/TextConv.h"
#include "support/ScriptedDriver.h"

#include <gtest/gtest.h>

namespace {

// Feeds every character of `keys` to the handler and returns the outcome of the last one.
CalcEngine::Outcome type(CalcEngine& e, const QString& keys)
{
    CalcEngine::Outcome last = CalcEngine::Outcome::Ignored;
    for (QChar c : keys)
        last = e.key(c);
    return last;
}

CalcEngine started(const QString& startText)
{
    ResetCalcShared();
    CalcEngine e;
    e.activate(startText);
    return e;
}

}  // namespace

TEST(CalcEngine, Activation)
{
    CalcText = QStringLiteral("old");
    CalcOk = true;
    CalcEngine e;
    type(e, QStringLiteral("5+"));
    e.activate(QStringLiteral("12"));
    EXPECT_EQ(e.display(), QStringLiteral("12"));
    EXPECT_EQ(e.accumulator(), 0.0);
    EXPECT_EQ(e.pendingOperator(), QChar(u'+'));
    EXPECT_FALSE(e.entering());
    EXPECT_FALSE(CalcOk);
    EXPECT_EQ(CalcText, QString());
}

TEST(CalcEngine, TheFirstDigitReplacesTheStartText)
{
    CalcEngine e = started(QStringLiteral("12"));
    EXPECT_EQ(type(e, QStringLiteral("3")), CalcEngine::Outcome::Changed);
    EXPECT_EQ(e.display(), QStringLiteral("3"));
    EXPECT_EQ(e.key(u'R'), CalcEngine::Outcome::CloseOk);
    EXPECT_TRUE(CalcOk);
    EXPECT_EQ(CalcText, QStringLiteral("3"));
}

TEST(CalcEngine, RAtOnceTakesTheStartText)
{
    CalcEngine e = started(QStringLiteral("12"));
    EXPECT_EQ(e.key(u'R'), CalcEngine::Outcome::CloseOk);
    EXPECT_EQ(CalcText, QStringLiteral("12"));
    EXPECT_TRUE(CalcOk);
}

TEST(CalcEngine, EntryRules)
{
    struct Case { const char16_t* keys; const char16_t* display; };
    const Case cases[] = {
        {u"05", u"5"},          // a leading zero does not start entry
        {u".5", u".5"},
        {u"100", u"100"},       // a zero inside the entry is appended
        {u"00", u"0"},
        {u"10+2=", u"12"},
        {u"2+3", u"3"},
        {u"2+3=*4=", u"20"},    // "=" continues from the shown result
        {u"2+3=", u"5"},
        {u"5-3*2=", u"4"},      // left to right, no precedence
        {u"7/2=", u"3.5"},
        {u"-5=", u"-5"},        // an operator on an empty display works on 0
        {u"1.5*1.5=", u"2.25"},
        {u".1+.2=", u"0.3"},    // 15 significant digits
        {u"123D", u"12"},
        {u"1DD", u""},
        {u"D", u""},            // D on an empty display does nothing
        {u"12C", u""},
        {u"9+C1=", u"1"},       // C forgets the pending operation
        {u"12x?E ", u"12"},     // characters without a key are ignored
        {u"3=", u"3"},
    };
    for (const Case& c : cases) {
        CalcEngine e = started(QString());
        type(e, QString::fromUtf16(c.keys));
        EXPECT_EQ(e.display(), QString::fromUtf16(c.display)) << QString::fromUtf16(c.keys).toStdString();
    }
}

TEST(CalcEngine, OperatorsUpdateCalcText)
{
    CalcEngine e = started(QString());
    type(e, QStringLiteral("2+"));
    EXPECT_EQ(CalcText, QStringLiteral("2"));
    EXPECT_EQ(e.pendingOperator(), QChar(u'+'));
    type(e, QStringLiteral("3*"));
    EXPECT_EQ(CalcText, QStringLiteral("5"));
    EXPECT_EQ(e.pendingOperator(), QChar(u'*'));
    EXPECT_EQ(e.accumulator(), 5.0);
    type(e, QStringLiteral("4="));
    EXPECT_EQ(CalcText, QStringLiteral("20"));
    EXPECT_EQ(e.accumulator(), 0.0);
    EXPECT_EQ(e.pendingOperator(), QChar(u'+'));
    EXPECT_FALSE(e.entering());
    EXPECT_FALSE(CalcOk);
    // Digits do not touch CalcText.
    type(e, QStringLiteral("7"));
    EXPECT_EQ(CalcText, QStringLiteral("20"));
}

TEST(CalcEngine, RDoesNotFinishAPendingOperation)
{
    CalcEngine e = started(QString());
    EXPECT_EQ(type(e, QStringLiteral("2+3R")), CalcEngine::Outcome::CloseOk);
    EXPECT_EQ(CalcText, QStringLiteral("3"));
    EXPECT_TRUE(CalcOk);
}

TEST(CalcEngine, Abort)
{
    for (QChar abortKey : {QChar(u'a'), QChar(u'O')}) {
        CalcEngine e = started(QStringLiteral("12"));
        type(e, QStringLiteral("45"));
        EXPECT_EQ(e.key(abortKey), CalcEngine::Outcome::CloseAbort);
        EXPECT_FALSE(CalcOk);
        EXPECT_EQ(CalcText, QStringLiteral("45"));
    }
    CalcEngine e = started(QString());
    type(e, QStringLiteral("5R"));
    e.activate(QString());
    EXPECT_EQ(e.key(u'a'), CalcEngine::Outcome::CloseAbort);
    EXPECT_FALSE(CalcOk);  // an earlier R does not count
}

TEST(CalcEngine, DivisionByZeroKeepsTheAccumulatorAndShowsE)
{
    CalcEngine e = started(QString());
    type(e, QStringLiteral("8/0="));
    EXPECT_EQ(e.display(), QStringLiteral("E"));
    EXPECT_TRUE(e.error());
    EXPECT_EQ(e.accumulator(), 8.0);
    EXPECT_EQ(e.pendingOperator(), QChar(u'/'));
    // The next digit starts the divisor again.
    type(e, QStringLiteral("2"));
    EXPECT_FALSE(e.error());
    EXPECT_EQ(e.display(), QStringLiteral("2"));
    type(e, QStringLiteral("="));
    EXPECT_EQ(e.display(), QStringLiteral("4"));

    // An operator right after "E" only replaces the pending operator.
    e = started(QString());
    type(e, QStringLiteral("8/0+"));
    EXPECT_EQ(e.display(), QStringLiteral("E"));
    EXPECT_EQ(e.key(u'-'), CalcEngine::Outcome::Changed);
    EXPECT_EQ(e.display(), QStringLiteral("8"));
    EXPECT_EQ(e.pendingOperator(), QChar(u'-'));
    type(e, QStringLiteral("3="));
    EXPECT_EQ(e.display(), QStringLiteral("5"));

    // "=" after "E" shows the kept accumulator and continues from it.
    e = started(QString());
    type(e, QStringLiteral("9/0=="));
    EXPECT_EQ(e.display(), QStringLiteral("9"));
    type(e, QStringLiteral("+1="));
    EXPECT_EQ(e.display(), QStringLiteral("10"));

    // R after "E" takes the kept accumulator, never "E".
    e = started(QString());
    type(e, QStringLiteral("6/0="));
    EXPECT_EQ(e.key(u'R'), CalcEngine::Outcome::CloseOk);
    EXPECT_EQ(CalcText, QStringLiteral("6"));

    // C after "E" clears everything; keys the handler ignores leave the "E".
    e = started(QString());
    type(e, QStringLiteral("6/0=x"));
    EXPECT_EQ(e.display(), QStringLiteral("E"));
    type(e, QStringLiteral("C"));
    EXPECT_EQ(e.display(), QString());
    EXPECT_EQ(e.accumulator(), 0.0);
    EXPECT_FALSE(e.error());

    // A result too large for the display (the display shows every digit) is treated the same way.
    e = started(QString());
    e.setDisplay(QStringLiteral("1") + QString(89, u'0'));  // 1e89, the largest size shown
    e.key(u'*');
    EXPECT_EQ(e.display(), QStringLiteral("1") + QString(89, u'0'));
    e.setDisplay(QStringLiteral("10"));
    e.key(u'=');
    EXPECT_EQ(e.display(), QStringLiteral("E"));
    EXPECT_DOUBLE_EQ(e.accumulator(), 1e89);  // kept from before the overflow
}

TEST(CalcEngine, LargeAndSmallResultsReadBackAsShown)
{
    // The display never shows an exponent: R hands back exactly the number shown.
    struct Case { const char* keys; const char* shown; double value; };
    const Case cases[] = {
        {"99999999999999+1=", "100000000000000", 1e14},
        {"999999999999999+1=", "1000000000000000", 1e15},
        {"10000000000*10000000000=", "100000000000000000000", 1e20},
        {"0-10000000000*10000000000=", "-100000000000000000000", -1e20},
        {"1/10000=", "0.0001", 1e-4},
        {"1/100000=", "0.00001", 1e-5},
        {"1/10000000=", "0.0000001", 1e-7},
        {"0-1/100000=", "-0.00001", -1e-5},
        {"1/3=", "0.333333333333333", 0.333333333333333},
        {"2/3/100000=", "0.00000666666666666667", 0.00000666666666666667},
    };
    for (const Case& c : cases) {
        CalcEngine e = started(QString());
        type(e, QString::fromLatin1(c.keys));
        EXPECT_EQ(e.display(), QString::fromLatin1(c.shown)) << c.keys;
        EXPECT_EQ(e.key(u'R'), CalcEngine::Outcome::CloseOk) << c.keys;
        EXPECT_EQ(CalcText, QString::fromLatin1(c.shown)) << c.keys;
        EXPECT_DOUBLE_EQ(ParseFloat(CalcText), c.value) << c.keys;
    }

    // Working on from a large result keeps it whole.
    CalcEngine e = started(QString());
    type(e, QStringLiteral("10000000000*10000000000*2="));
    EXPECT_EQ(e.display(), QStringLiteral("200000000000000000000"));
}

TEST(KitchenCalc, AsksThroughTheSeam)
{
    ScriptedDriver driver;
    driver.answer(Answer{0, QStringLiteral("3"), {}});
    const double v = KitchenCalc(QStringLiteral(u"　キャベツ "), QStringLiteral(u" 個 "), QStringLiteral("spec"), true,
                                 QStringLiteral("12"), QStringLiteral(u" 単価 150 "));
    EXPECT_EQ(v, 3.0);
    EXPECT_TRUE(CalcOk);
    EXPECT_EQ(CalcText, QStringLiteral("3"));
    ASSERT_EQ(driver.askedCount(QStringLiteral("KitchenCalc")), 1);
    const Question q = driver.last();
    EXPECT_EQ(q.title, QStringLiteral(u"キャベツ"));
    EXPECT_EQ(q.lines, (QStringList{QStringLiteral(u"単価 150"), QStringLiteral(u"個")}));
    EXPECT_EQ(q.extra.value(QStringLiteral("startText")).toString(), QStringLiteral("12"));
    EXPECT_EQ(q.extra.value(QStringLiteral("unitText")).toString(), QStringLiteral(u"個"));
    EXPECT_EQ(q.extra.value(QStringLiteral("upperLabel")).toString(), QStringLiteral(u"単価 150"));
}

TEST(KitchenCalc, AnythingButRReturnsTheStartValue)
{
    ScriptedDriver driver;
    driver.answer(Answer{1, QStringLiteral("45"), {}});
    EXPECT_EQ(KitchenCalc(QStringLiteral("t"), {}, {}, false, QStringLiteral("12"), {}), 12.0);
    EXPECT_FALSE(CalcOk);
    EXPECT_EQ(CalcText, QStringLiteral("45"));
    driver.answer(Answer{-1, QStringLiteral("7"), {}});
    EXPECT_EQ(KitchenCalc(QStringLiteral("t"), {}, {}, false, QStringLiteral("1,234"), {}), 1234.0);
    EXPECT_FALSE(CalcOk);
    // No driver answer at all (the silent driver): the start value.
    EXPECT_EQ(KitchenCalc(QStringLiteral("t"), {}, {}, false, QStringLiteral("abc"), {}), 0.0);
}

TEST(KitchenCalc, ConfirmedText)
{
    ScriptedDriver driver;
    driver.answer(Answer{0, QStringLiteral(".5"), {}});
    EXPECT_EQ(KitchenCalc(QStringLiteral("t"), {}, {}, false, QStringLiteral("12"), {}), 0.5);
    driver.answer(Answer{0, QStringLiteral("12"), {}});
    EXPECT_EQ(KitchenCalc(QStringLiteral("t"), {}, {}, false, QStringLiteral("12"), {}), 12.0);
    EXPECT_EQ(CalcText, QStringLiteral("12"));
}
