/*
 * Checks the date helpers. DateValue counts days, with DateFromYmd(1899, 12, 31) as 1, and
 * DateText and TimeText format dates and times by numbered modes. The calendar helpers give
 * weekdays and month lengths, and ParseDateText reads dates back, raising one Notice through the
 * driver for text it rejects. FixedClock pins "now" so the forms that use today or omit the year
 * give known results.
 */
#include "base/Dates.h"

#include "support/ScriptedDriver.h"

#include <gtest/gtest.h>

namespace {

// Builds a QString from a UTF-16 literal so Japanese text compares exactly.
QString S(const char16_t* s) { return QString::fromUtf16(s); }

// Pins the clock for one scope and restores it in the destructor.
struct FixedClock {
    explicit FixedClock(const QDateTime& at) { SetClockForTests(at); }
    ~FixedClock() { SetClockForTests({}); }
};

TEST(DateText, EveryMode)
{
    const DateValue d = DateFromYmd(2006, 12, 14);
    // Modes 7 and 0 give empty text, mode 41 gives only the day, and 2000 gives the four-digit
    // year.
    const struct { int mode; const char16_t* text; } cases[] = {
        {2000, u"2006年12月14日"}, {1, u"06年12月14日"}, {2, u"06/12/14"}, {3, u"06/12"}, {4, u"12/14"},
        {5, u"12月14日"}, {6, u"061214"}, {41, u"14"}, {7, u""}, {0, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateText(c.mode, d), S(c.text)) << c.mode;
    // Mode 2000 pads a one-digit month or day with a space, not a zero.
    EXPECT_EQ(DateText(2000, DateFromYmd(2007, 1, 5)), S(u"2007年 1月 5日"));
}

TEST(DateText, CenturiesAndNoDate)
{
    EXPECT_EQ(DateText(6, DateFromYmd(1999, 1, 5)), QStringLiteral("990105"));
    EXPECT_EQ(DateText(6, DateFromYmd(2000, 1, 5)), QStringLiteral("000105"));
    EXPECT_EQ(DateText(6, DateFromYmd(2026, 12, 15)), QStringLiteral("261215"));
    // No date (0), or a fraction below one day, prints zeros in the two-digit modes; mode 2000
    // shows year 2000 with month and day 0.
    EXPECT_EQ(DateText(1, 0), S(u"00年00月00日"));
    EXPECT_EQ(DateText(2, 0.5), QStringLiteral("00/00/00"));
    EXPECT_EQ(DateText(2000, 0), S(u"2000年 0月 0日"));
}

TEST(DateValue, CountsDaysFromTheEpoch)
{
    EXPECT_EQ(DateFromYmd(1899, 12, 31), 1);
    // The fraction of a day is dropped when converting to QDate, so 39065.75 gives the same day as
    // 39065; 0 gives an invalid QDate.
    EXPECT_EQ(DateFromYmd(2006, 12, 14), 39065);
    EXPECT_EQ(QDateFromDate(39065.75), QDate(2006, 12, 14));
    EXPECT_FALSE(QDateFromDate(0).isValid());
}

TEST(TimeText, EveryMode)
{
    const QTime t(9, 5, 3);
    EXPECT_EQ(TimeText(1, t), S(u"09時05分03秒"));
    EXPECT_EQ(TimeText(2, t), QStringLiteral("09:05:03"));
    EXPECT_EQ(TimeText(3, t), QStringLiteral("09:05"));
    EXPECT_EQ(TimeText(4, t), S(u"09時05分"));
    // Mode 5 gives empty text; the calls below without a time use the fixed clock.
    EXPECT_EQ(TimeText(5, t), QString());
    FixedClock clock(QDateTime(QDate(2006, 12, 14), QTime(23, 59, 1)));
    EXPECT_EQ(TimeText(2), QStringLiteral("23:59:01"));
    EXPECT_EQ(TodayText(6), QStringLiteral("061214"));
}

TEST(Calendar, DayRecordAndMonthArithmetic)
{
    // Weekday counts from 0, while FirstWeekday and WeekdayOf count from 1: for the same Thursday,
    // Weekday is 4 and WeekdayOf is 5.
    const CalendarDay c = GetCalendarDay(DateFromYmd(2004, 2, 1));
    EXPECT_EQ(c.Year, 2004);
    EXPECT_EQ(c.Month, 2);
    EXPECT_EQ(c.Day, 1);
    EXPECT_EQ(c.Weekday, 0);
    EXPECT_EQ(c.FirstWeekday, 1);
    EXPECT_EQ(c.MonthLength, 29);
    EXPECT_EQ(GetCalendarDay(DateFromYmd(2006, 12, 14)).Weekday, 4);
    EXPECT_EQ(GetCalendarDay(DateFromYmd(2006, 12, 14)).FirstWeekday, 6);
    EXPECT_EQ(WeekdayOf(2006, 12, 14), 5);
    EXPECT_EQ(WeekdayOf(2026, 12, 13), 1);
    // Century years are leap years only when divisible by 400, so 1900 and 2100 are not, while
    // 2000 and 2400 are.
    for (int y : {1500, 1900, 2100, 2023})
        EXPECT_FALSE(IsGregorianLeapYear(y)) << y;
    for (int y : {1600, 2000, 2004, 2400})
        EXPECT_TRUE(IsGregorianLeapYear(y)) << y;
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(DaysInMonthOf(2006, m), lengths[m - 1]);
    EXPECT_EQ(DaysInMonthOf(2000, 2), 29);
    // A month outside 1 to 12 gives length 0.
    EXPECT_EQ(DaysInMonthOf(2000, 13), 0);
}

TEST(MonthDayWeekdayText, ShortJapaneseWeekday)
{
    EXPECT_EQ(MonthDayWeekdayText(DateFromYmd(2006, 12, 14)), S(u"12/14(木)"));
    // The month and day are zero-padded, and the weekday is a single kanji in parentheses.
    EXPECT_EQ(MonthDayWeekdayText(DateFromYmd(2007, 1, 7)), S(u"01/07(日)"));
}

TEST(ParseDateText, ReadsTheProgramsFormsAndReportsTheRest)
{
    FixedClock clock(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    ScriptedDriver driver;
    // A missing year takes the fixed clock's year, and a two-digit year 06 reads as 2006. Blank or
    // full-width-space text gives 0 silently; a weekday alone, an impossible date or other
    // separators give 0 with one Notice.
    const struct { const char16_t* text; DateValue value; bool message; } cases[] = {
        {u"2006/12/14(木)", DateFromYmd(2006, 12, 14), false},
        {u"2006/12/14", DateFromYmd(2006, 12, 14), false},
        {u" 2006/1/5 ", DateFromYmd(2006, 1, 5), false},
        {u"12/14(木)", DateFromYmd(2026, 12, 14), false},
        {u"", 0, false},
        {u"\u3000 ", 0, false},
        {u"(月)", 0, true},
        {u" (木) ", 0, true},
        {u"2006/13/40", 0, true},
        {u"2006/02/30", 0, true},
        {u"abc", 0, true},
        {u"2006-12-14", 0, true},
        {u"06/12/14", DateFromYmd(2006, 12, 14), false},
    };
    for (const auto& c : cases) {
        // Cleared before each case so the Notice count belongs to that case only.
        driver.clear();
        EXPECT_EQ(ParseDateText(S(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(driver.askedCount(Kind::Notice), c.message ? 1 : 0) << QString::fromUtf16(c.text).toStdString();
    }
    // Text made by MonthDayWeekdayText parses back to the same day using the clock's year.
    EXPECT_EQ(ParseDateText(MonthDayWeekdayText(DateFromYmd(2026, 3, 1))), DateFromYmd(2026, 3, 1));
}

} // namespace
