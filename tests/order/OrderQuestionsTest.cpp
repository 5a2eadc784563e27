// The order questions as the screens ask them: what goes into the question, what comes back, the
// sounds, and that nothing changes unless the user confirmed.
#include "order/DayRange.h"
#include "order/OrderQuestions.h"

#include "support/ScriptedDriver.h"

#include <QVariantList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// SetUp fixes the clock at 2026-12-14 10:00 so every Today() in the expectations is one known day;
// TearDown hands SetClockForTests an empty QDateTime to undo it.
class OrderQuestions : public ::testing::Test {
protected:
    void SetUp() override { SetClockForTests(QDateTime(QDate(2026, 12, 14), QTime(10, 0))); }
    void TearDown() override { SetClockForTests(QDateTime()); }
    // Each answer() queues the reply for the next question, and the driver records every question
    // asked, read back through last(), and every sound played, in sounds.
    ScriptedDriver driver;
};

TEST_F(OrderQuestions, OrderChangeCopiesTheBoxesOnlyOnChange)
{
    // The start ticks differ from every answer offered, so any copy of the boxes into flags would
    // show in the comparison with after.
    const OrderChangeFlags start{false, false, true};
    struct Case {
        Answer answer;
        bool confirmed;
        OrderChangeFlags after;
    };
    // Only button 0 with a list of exactly three booleans counts as confirmed; button 1, a closed
    // question (-1) or a shorter list must leave flags at start and return false.
    const QList<Case> cases = {
        {{0, {}, QVariantList{true, true, false}}, true, {true, true, false}},
        {{1, {}, QVariantList{true, true, false}}, false, start},  // 変更しない with boxes ticked
        {{-1, {}, QVariantList{true, true, true}}, false, start},  // closed
        {{0, {}, QVariantList{true}}, false, start},               // an answer without the three boxes
    };
    for (const Case& c : cases) {
        // Cleared for each case so that sounds holds just this question's single sound.
        driver.clear();
        driver.answer(c.answer);
        OrderChangeFlags flags = start;
        EXPECT_EQ(OrderChangeAsk(u"20261214.ord"_s, flags), c.confirmed);
        EXPECT_EQ(flags, c.after);
        EXPECT_EQ(driver.sounds, QList<Sound>{c.confirmed ? Sound::Ok : Sound::Cancelled});
    }
    // The last case's question is inspected: it lists the file name, offers two buttons with 変更しない
    // (index 1) as the default, and carries the caller's flags as they were on entry under
    // "flags".
    const Question q = driver.last();
    EXPECT_EQ(q.kind, Kind::OrderChange);
    EXPECT_EQ(q.lines, QStringList{u"20261214.ord"_s});
    EXPECT_EQ(q.buttons, (QStringList{u"変更する"_s, u"変更しない"_s}));
    EXPECT_EQ(q.defaultButton, 1);
    EXPECT_EQ(q.extra.value(u"flags"_s).toList(), (QVariantList{false, false, true}));
}

TEST_F(OrderQuestions, DateChangeTakesTheDayOnlyOnOk)
{
    const DateValue old = DateFromYmd(2026, 12, 1);
    DateValue chosen = Today();
    // The 0.75 is a time of day on 2026-12-20; the expectation below shows DateChangeAsk keeps
    // only the whole day.
    driver.answer(Answer{0, {}, DateFromYmd(2026, 12, 20) + 0.75});
    EXPECT_TRUE(DateChangeAsk(chosen, old));
    EXPECT_EQ(chosen, DateFromYmd(2026, 12, 20));
    // The question shows the old date and the chosen value as it stood on entry, here Today().
    EXPECT_EQ(driver.last().extra.value(u"oldDate"_s).toDouble(), old);
    EXPECT_EQ(driver.last().extra.value(u"newDate"_s).toDouble(), Today());

    // Three refusals: button 1 even with a date, a closed question, and button 0 carrying no date;
    // each must leave chosen at Today() and play Cancelled.
    for (const Answer& a : {Answer{1, {}, DateFromYmd(2027, 1, 5)}, Answer{-1, {}, {}}, Answer{0, {}, {}}}) {
        driver.clear();
        driver.answer(a);
        chosen = Today();
        EXPECT_FALSE(DateChangeAsk(chosen, old));
        EXPECT_EQ(chosen, Today());
        EXPECT_EQ(driver.sounds, QList<Sound>{Sound::Cancelled});
    }
}

TEST_F(OrderQuestions, DeliveryDateAnswers)
{
    const DateValue before = DateFromYmd(2026, 12, 24);
    struct Case {
        const char* what;
        Answer answer;
        bool result;
        DateValue after;
    };
    // はい drops the 0.5 day fraction; 指定しない returns true yet clears the date to 0, while 中止 and a
    // closed question return false and keep the date given.
    const QList<Case> cases = {
        {"はい", {0, {}, DateFromYmd(2026, 12, 28) + 0.5}, true, DateFromYmd(2026, 12, 28)},
        {"指定しない", {1, {}, {}}, true, 0},
        {"中止", {2, {}, {}}, false, before},
        {"closed", {-1, {}, {}}, false, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver.clear();
        driver.answer(c.answer);
        DateValue date = before;
        EXPECT_EQ(DeliveryDatePick(date), c.result);
        EXPECT_EQ(date, c.after);
        EXPECT_EQ(driver.sounds, QList<Sound>{c.result ? Sound::Ok : Sound::Cancelled});
        EXPECT_EQ(driver.last().title, u"納品日を指定します。"_s);
    }
    // No date shows today; a caption of the caller's own replaces the designed one.
    driver.answerButton(2);
    // Button 2 cancels; only the question built from a zero date and the caller's caption is
    // checked.
    DateValue none = 0;
    DeliveryDatePick(none, u"使用日"_s);
    EXPECT_EQ(driver.last().extra.value(u"date"_s).toDouble(), Today());
    EXPECT_EQ(driver.last().extra.value(u"caption"_s).toString(), u"使用日"_s);
}

TEST_F(OrderQuestions, PeriodKeepsToTheOfferedDays)
{
    const DateValue s0 = DateFromYmd(2026, 12, 1), e0 = DateFromYmd(2026, 12, 20);
    struct Case {
        const char* what;
        bool limit;
        Answer answer;
        bool result;
        DateValue start, end;
    };
    // Traced: 2.3 days past s0 is cut to s0 + 2; swapped ends come back in order; with limit on,
    // ends outside s0..e0 are pulled to s0 and e0, without it they are taken as given; a cancel or
    // zero dates return false and keep the range.
    const QList<Case> cases = {
        {"inside", true, {0, {}, QVariantList{s0 + 2.3, e0 - 1}}, true, s0 + 2, e0 - 1},
        {"ends swapped", false, {0, {}, QVariantList{e0 + 5, s0}}, true, s0, e0 + 5},
        {"outside with limit", true, {0, {}, QVariantList{s0 - 10, e0 + 10}}, true, s0, e0},
        {"outside without limit", false, {0, {}, QVariantList{s0 - 10, e0 + 10}}, true, s0 - 10, e0 + 10},
        {"cancelled", true, {1, {}, QVariantList{s0 + 1, s0 + 2}}, false, s0, e0},
        {"no dates", false, {0, {}, QVariantList{0, 0}}, false, s0, e0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        driver.clear();
        driver.answer(c.answer);
        DateValue s = s0, e = e0;
        EXPECT_EQ(PeriodAsk(s, e, c.limit), c.result);
        EXPECT_EQ(s, c.start);
        EXPECT_EQ(e, c.end);
        // The limit flag reaches the question itself under "limit" in every case, the refusals
        // included.
        EXPECT_EQ(driver.last().extra.value(u"limit"_s).toBool(), c.limit);
    }
}

TEST(DayRange, ClicksLimitsAndTheLongestRange)
{
    const QDate d1(2026, 12, 1);
    // Built with PeriodMaxDays, which the counts below show to be a 31-day cap.
    DayRange r(PeriodMaxDays);
    // A click without extending sets the anchor at d1+4 and a range of one day.
    r.click(d1.addDays(4), false);
    EXPECT_EQ(r.first(), d1.addDays(4));
    EXPECT_EQ(r.dayCount(), 1);
    r.click(d1.addDays(9), true);
    EXPECT_EQ(r.first(), d1.addDays(4));
    EXPECT_EQ(r.last(), d1.addDays(9));
    // Stretching back from the same anchor.
    r.click(d1, true);
    EXPECT_EQ(r.first(), d1);
    EXPECT_EQ(r.last(), d1.addDays(4));
    // At most 31 days, either way.
    r.click(d1.addDays(100), true);
    // Extending forward from the anchor d1+4 stops 31 days on, at d1+34, with the anchor kept as
    // first.
    EXPECT_EQ(r.first(), d1.addDays(4));
    EXPECT_EQ(r.dayCount(), 31);
    // Going 200 days back keeps the anchor as last and starts 30 days before it.
    r.click(d1.addDays(4).addDays(-200), true);
    EXPECT_EQ(r.last(), d1.addDays(4));
    EXPECT_EQ(r.dayCount(), 31);
    // select takes its ends in either order and caps from the earlier one: d1 to d1+30.
    r.select(d1.addDays(60), d1);
    EXPECT_EQ(r.first(), d1);
    EXPECT_EQ(r.dayCount(), 31);

    // With limits no day outside them is chosen.
    DayRange limited(PeriodMaxDays);
    limited.setLimits(d1.addDays(10), d1.addDays(5)); // ends in any order
    // d1 lies before the limits d1+5..d1+10, so the range is pulled to d1+5; extending to d1+40
    // then stops at d1+10.
    limited.click(d1, false);
    EXPECT_EQ(limited.first(), d1.addDays(5));
    limited.click(d1.addDays(40), true);
    EXPECT_EQ(limited.last(), d1.addDays(10));
    EXPECT_FALSE(limited.contains(d1.addDays(11)));
    // A selection wider than the limits is cut to them at both ends.
    limited.select(d1, d1.addDays(30));
    EXPECT_EQ(limited.first(), d1.addDays(5));
    EXPECT_EQ(limited.last(), d1.addDays(10));
}

} // namespace
