// Day numbers, weekdays, leap years and equinox days of the Julius unit.
#include "controls/Julius.h"

#include <QCalendar>
#include <QDate>
#include <gtest/gtest.h>

namespace {

// An independent day number: Qt's proleptic Gregorian and Julian calendars. Qt has no year 0, so
// astronomical year y ≤ 0 is Qt's year y − 1.
qint64 referenceDayNumber(int y, int m, int d, bool julian)
{
    // Astronomical year 0 maps to Qt year −1 and year −4712 to Qt year −4713, so the reference and
    // DayNumber name the same days.
    const int qtYear = y <= 0 ? y - 1 : y;
    // Dates before the reform go through Qt's Julian calendar system and the rest through QDate,
    // which is proleptic Gregorian; toJulianDay puts both on one count.
    if (julian)
        return QCalendar(QCalendar::System::Julian).dateFromParts(qtYear, m, d).toJulianDay();
    return QDate(qtYear, m, d).toJulianDay();
}

// True up to 4 October 1582, the last Julian day; from 5 October on it gives false, and the caller
// skips the ten days from 5 to 14 October.
bool isBeforeReform(int y, int m, int d)
{
    return y < 1582 || (y == 1582 && (m < 10 || (m == 10 && d < 5)));
}

}  // namespace

// The count is the Julian day number: 1 January −4712 is day 0, and 4 and 15 October 1582 are
// neighbours, 2299160 and 2299161.
TEST(Julius, KnownDayNumbers)
{
    struct Case { int y, m, d, n; };
    const Case cases[] = {
        {2000, 1, 1, 2451545}, {1970, 1, 1, 2440588}, {1900, 1, 1, 2415021}, {1858, 11, 17, 2400001},
        {1582, 10, 4, 2299160}, {1582, 10, 15, 2299161}, {1, 1, 1, 1721424}, {-4712, 1, 1, 0},
        {2006, 12, 14, 2454084}, {3999, 12, 31, 3182029},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DayNumber(c.y, c.m, c.d), c.n) << c.y << "-" << c.m << "-" << c.d;
}

TEST(Julius, EveryDayAgreesWithAnIndependentCalendarUpTo3999)
{
    // Starts one before the first day, so the continuity check passes on the first date.
    int previous = DayNumber(-4712, 1, 1) - 1;
    int mismatches = 0;
    for (int y = -4712; y <= 3999; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= DaysInMonth(y, m); ++d) {
                // These ten dates have no day number, and DayNumber throws for them, as
                // TheMissingDaysOf1582 checks.
                if (y == 1582 && m == 10 && d >= 5 && d <= 14)
                    continue;
                const int n = DayNumber(y, m, d);
                const bool julian = isBeforeReform(y, m, d);
                // Every mismatch is counted but only the first nine are reported, so a wrong
                // formula over millions of days does not flood the output.
                if (n != referenceDayNumber(y, m, d, julian) && ++mismatches < 10)
                    ADD_FAILURE() << y << "-" << m << "-" << d << ": " << n << " expected "
                                  << referenceDayNumber(y, m, d, julian);
                // Consecutive days are consecutive numbers, across the reform too.
                if (n != previous + 1 && ++mismatches < 10)
                    ADD_FAILURE() << y << "-" << m << "-" << d << " does not follow the day before";
                previous = n;
            }
        }
    }
    // Also catches the mismatches past the ninth that went unreported.
    EXPECT_EQ(mismatches, 0);
}

TEST(Julius, JulianAndGregorianFormulasDirectly)
{
    // The same civil date in both calendars: ten days apart in 1582, thirteen in 2000.
    EXPECT_EQ(JulianCalendarDay(1582, 10, 15) - GregorianCalendarDay(1582, 10, 15), 10);
    EXPECT_EQ(JulianCalendarDay(2000, 1, 1) - GregorianCalendarDay(2000, 1, 1), 13);
    // 1900 has a 29 February in the Julian calendar only, so the gap is 12 on 28 February and 13
    // from 1 March.
    EXPECT_EQ(JulianCalendarDay(1900, 3, 1) - GregorianCalendarDay(1900, 3, 1), 13);
    EXPECT_EQ(JulianCalendarDay(1900, 2, 28) - GregorianCalendarDay(1900, 2, 28), 12);
    // 28 February and 1 March lie on either side of the leap day; Julian results are checked
    // against Qt's Julian calendar and Gregorian ones against QDate, each in years outside its
    // historical use too.
    for (int y : {1, 500, 1000, 1500, 1582, 1600, 2000, 2024}) {
        EXPECT_EQ(JulianCalendarDay(y, 3, 1), referenceDayNumber(y, 3, 1, true)) << y;
        EXPECT_EQ(JulianCalendarDay(y, 2, 28), referenceDayNumber(y, 2, 28, true)) << y;
    }
    for (int y : {1582, 1600, 1700, 1800, 1900, 2000, 2100, 2400, 3999}) {
        EXPECT_EQ(GregorianCalendarDay(y, 3, 1), referenceDayNumber(y, 3, 1, false)) << y;
        EXPECT_EQ(GregorianCalendarDay(y, 12, 31), referenceDayNumber(y, 12, 31, false)) << y;
    }
}

TEST(Julius, TheMissingDaysOf1582)
{
    EXPECT_EQ(DayNumber(1582, 10, 4) + 1, DayNumber(1582, 10, 15));
    for (int d = 5; d <= 14; ++d) {
        // Each of the ten missing dates must throw EJuliusError, so reaching ADD_FAILURE means a
        // number came back; message() and what() carry the same text.
        try {
            DayNumber(1582, 10, d);
            ADD_FAILURE() << "1582-10-" << d << " gave a day number";
        } catch (const EJuliusError& e) {
            EXPECT_EQ(e.message(), QStringLiteral(u"1582/10/5-10/14は存在しません。"));
            EXPECT_STREQ(e.what(), "1582/10/5-10/14は存在しません。");
        }
    }
    // Dates on both sides of October 1582 still give numbers.
    EXPECT_NO_THROW(DayNumber(1582, 10, 1));
    EXPECT_NO_THROW(DayNumber(1582, 9, 30));
    EXPECT_NO_THROW(DayNumber(1582, 11, 1));
}

TEST(Julius, Weekdays)
{
    struct Case { int y, m, d, w; };
    // Weekdays run from 1 for Sunday to 7 for Saturday: 1 January 2000, a Saturday, is 7, and 1
    // January 2023, a Sunday, is 1.
    const Case cases[] = {
        {2000, 1, 1, 7}, {1582, 10, 4, 5}, {1582, 10, 15, 6}, {1970, 1, 1, 5}, {2006, 12, 14, 5},
        {2024, 12, 25, 4}, {2023, 1, 1, 1}, {2017, 1, 2, 2}, {1, 1, 1, 7}, {3999, 12, 31, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WeekdayOfDay(DayNumber(c.y, c.m, c.d)), c.w) << c.y << "-" << c.m << "-" << c.d;
    // Against Qt's weekday for a stretch of Gregorian days (Qt: Monday 1 ... Sunday 7).
    for (QDate d(1582, 10, 15); d <= QDate(1600, 12, 31); d = d.addDays(37))
        EXPECT_EQ(WeekdayOfDay(DayNumber(d.year(), d.month(), d.day())), d.dayOfWeek() % 7 + 1);
}

TEST(Julius, LeapYears)
{
    struct Case { int y; bool leap; };
    // Julian rule up to 1582, so 1100 and 1500 are leap; Gregorian after, so 1700 and 1900 are
    // not; multiples of 4000 are not leap either, while 0 and −4712 are leap as multiples of 4.
    const Case cases[] = {
        {1500, true},  {1900, false}, {2000, true},  {4000, false}, {1582, false}, {1584, true},
        {1600, true},  {1700, false}, {2024, true},  {2023, false}, {2100, false}, {2400, true},
        {1100, true},  {1, false},    {4, true},     {0, true},     {-4712, true}, {8000, false},
        {4004, true},  {4400, true},  {1580, true},  {1581, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLeapYear(c.y), c.leap) << c.y;
}

TEST(Julius, DaysInMonth)
{
    const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(DaysInMonth(2023, m), lengths[m - 1]) << m;
        EXPECT_EQ(DaysInMonth(2024, m), lengths[m - 1] + (m == 2 ? 1 : 0)) << m;
    }
    EXPECT_EQ(DaysInMonth(1500, 2), 29);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(4000, 2), 28);
}

TEST(Julius, TheYear4000IsNoLeapYear)
{
    // 4000 has no 29 February, so 28 February and 1 March are one day apart and the year has 365
    // days.
    EXPECT_EQ(DayNumber(4000, 3, 1) - DayNumber(4000, 2, 28), 1);
    EXPECT_EQ(DayNumber(4001, 1, 1) - DayNumber(4000, 1, 1), 365);
    EXPECT_EQ(DayNumber(4000, 1, 1) - DayNumber(3999, 1, 1), 365);
    // From March 4000 on the count is one day behind the proleptic Gregorian count.
    EXPECT_EQ(DayNumber(4000, 2, 28), QDate(4000, 2, 28).toJulianDay());
    EXPECT_EQ(DayNumber(4000, 3, 1), QDate(4000, 3, 1).toJulianDay() - 1);
    EXPECT_EQ(DayNumber(4001, 6, 1), QDate(4001, 6, 1).toJulianDay() - 1);
}

TEST(Julius, EquinoxDays)
{
    // The equinox days published for 1979 to 2044 (spring day, autumn day).
    struct Case { int y, spring, autumn; };
    // SpringEquinoxDay and AutumnEquinoxDay return day numbers, so each published day of the month
    // goes through DayNumber before the comparison.
    const Case cases[] = {
        {1979, 21, 24}, {1980, 20, 23}, {2000, 20, 23}, {2001, 20, 23}, {2002, 21, 23}, {2003, 21, 23},
        {2004, 20, 23}, {2005, 20, 23}, {2006, 21, 23}, {2007, 21, 23}, {2008, 20, 23}, {2009, 20, 23},
        {2010, 21, 23}, {2011, 21, 23}, {2012, 20, 22}, {2013, 20, 23}, {2014, 21, 23}, {2015, 21, 23},
        {2016, 20, 22}, {2017, 20, 23}, {2018, 21, 23}, {2019, 21, 23}, {2020, 20, 22}, {2021, 20, 23},
        {2022, 21, 23}, {2023, 21, 23}, {2024, 20, 22}, {2025, 20, 23}, {2026, 20, 23}, {2027, 21, 23},
        {2028, 20, 22}, {2029, 20, 23}, {2030, 20, 23}, {2044, 20, 22}, {2092, 19, 22},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpringEquinoxDay(c.y), DayNumber(c.y, 3, c.spring)) << c.y;
        EXPECT_EQ(AutumnEquinoxDay(c.y), DayNumber(c.y, 9, c.autumn)) << c.y;
    }
}
