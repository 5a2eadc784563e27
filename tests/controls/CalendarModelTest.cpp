// The holiday calendar's rules without a widget: cells, flags, colours, texts, selection, sizes.
#include "controls/CalendarModel.h"
#include "controls/JapanHolidays.h"
#include "controls/Julius.h"

#include <gtest/gtest.h>

namespace {

const QStringList japaneseHolidays = {
    QStringLiteral(u"1,1,元日"),       QStringLiteral(u"2,11,建国記念の日"), QStringLiteral(u"4,29,昭和の日"),
    QStringLiteral(u"5,3,憲法記念日"), QStringLiteral(u"5,5,こどもの日"),    QStringLiteral(u"11,3,文化の日"),
};

}  // namespace

TEST(CalendarModel, CellCodesOfALeapFebruary)
{
    CalendarModel c(2024, 2, 10);
    EXPECT_EQ(c.firstWeekday(), 5);  // 2024-02-01 is a Thursday
    EXPECT_EQ(c.monthLength(), 29);
    // Row 0 is the heading.
    for (int col = 0; col < 7; ++col)
        EXPECT_EQ(c.cellDay(col, 0), 0);
    // Row 1: Sunday 28 January … Wednesday 31 January, then 1 to 3 February.
    EXPECT_EQ(c.cellDay(0, 1), 128);
    EXPECT_EQ(c.cellDay(3, 1), 131);
    EXPECT_EQ(c.cellDay(4, 1), 1);
    EXPECT_EQ(c.cellDay(6, 1), 3);
    EXPECT_EQ(c.cellDay(4, 5), 29);
    EXPECT_EQ(c.cellDay(5, 5), 201);
    EXPECT_EQ(c.cellDay(6, 6), 209);
    EXPECT_EQ(c.cellDate(0, 1), (CalendarDate{2024, 1, 28}));
    EXPECT_EQ(c.cellDate(5, 5), (CalendarDate{2024, 3, 1}));
    EXPECT_EQ(c.columnOfDay(29), 4);
    EXPECT_EQ(c.rowOfDay(29), 5);
    EXPECT_EQ(c.columnOfDay(1), 4);
    EXPECT_EQ(c.rowOfDay(1), 1);
    // Every day of the month sits where columnOfDay/rowOfDay say.
    for (int d = 1; d <= 29; ++d)
        EXPECT_EQ(c.cellDay(c.columnOfDay(d), c.rowOfDay(d)), d) << d;
}

TEST(CalendarModel, NeighbourCellsAcrossTheYear)
{
    CalendarModel jan(2025, 1, 1);  // Wednesday 1 January: previous month December 2024
    EXPECT_EQ(jan.firstWeekday(), 4);
    EXPECT_EQ(jan.cellDay(0, 1), 129);
    EXPECT_EQ(jan.cellDate(0, 1), (CalendarDate{2024, 12, 29}));
    CalendarModel dec(2024, 12, 1);  // Sunday 1 December: the first row has no previous days
    EXPECT_EQ(dec.firstWeekday(), 1);
    EXPECT_EQ(dec.cellDay(0, 1), 1);
    EXPECT_EQ(dec.cellDay(3, 5), 201);
    EXPECT_EQ(dec.cellDate(3, 5), (CalendarDate{2025, 1, 1}));
    // March: the previous month is February of the same year.
    CalendarModel mar(2023, 3, 1);  // Wednesday
    EXPECT_EQ(mar.cellDay(0, 1), 126);
    EXPECT_EQ(mar.cellDate(0, 1), (CalendarDate{2023, 2, 26}));
}

TEST(CalendarModel, NeighbourTextsAndSelection)
{
    CalendarModel c(2024, 2, 10);
    EXPECT_EQ(c.cellText(0, 1), QStringLiteral("28"));
    EXPECT_EQ(c.cellText(5, 5), QStringLiteral("1"));
    EXPECT_EQ(c.cellText(4, 5), QStringLiteral("29"));
    EXPECT_EQ(c.cellColor(0, 1), c.neighborDayColor);
    EXPECT_EQ(c.cellColor(5, 5), c.neighborDayColor);
    EXPECT_FALSE(c.canSelect(0, 1));
    EXPECT_FALSE(c.canSelect(5, 5));
    EXPECT_FALSE(c.canSelect(0, 0));
    EXPECT_TRUE(c.canSelect(4, 5));
    c.showNeighbor = false;
    EXPECT_EQ(c.cellText(0, 1), QString());
    EXPECT_EQ(c.cellText(5, 5), QString());
    EXPECT_EQ(c.cellText(4, 5), QStringLiteral("29"));
    EXPECT_FALSE(c.canSelect(0, 1));
    EXPECT_EQ(c.cellText(0, 0), QStringLiteral(u"日"));
    EXPECT_EQ(c.cellText(6, 0), QStringLiteral(u"土"));
    EXPECT_EQ(c.cellColor(3, 0), QColor(0, 0, 0));
}

TEST(CalendarModel, ColoursOfOrdinaryDays)
{
    CalendarModel c(2024, 2, 10);
    // 4 February 2024 is a Sunday, 3 February a Saturday, 5 February a Monday.
    EXPECT_EQ(c.cellColor(c.columnOfDay(4), c.rowOfDay(4)), QColor(128, 0, 0));
    EXPECT_EQ(c.cellColor(c.columnOfDay(3), c.rowOfDay(3)), QColor(0, 0, 128));
    EXPECT_EQ(c.cellColor(c.columnOfDay(5), c.rowOfDay(5)), QColor(0, 0, 0));
    EXPECT_EQ(c.neighborDayColor, QColor(128, 128, 128));
    EXPECT_EQ(c.specialDayColor, QColor(255, 0, 0));
    EXPECT_EQ(c.holidayColor, QColor(128, 0, 0));
}

TEST(CalendarModel, FlagsAndPrecedence)
{
    CalendarModel c(2024, 3, 1);
    c.setTypeOfDayList(japaneseHolidays);
    c.setSpecialDayList({QStringLiteral(u"3,20,棚卸日"), QStringLiteral(u"2,11,記念セール")});
    c.holidayColor = QColor(1, 1, 1);
    // 20 March 2024: the spring equinox day and a special day; special wins the colour.
    EXPECT_EQ(c.dayFlags(2024, 3, 20), DaySpecial | DayEquinox);
    EXPECT_EQ(c.cellColor(c.columnOfDay(20), c.rowOfDay(20)), c.specialDayColor);
    EXPECT_EQ(c.typeOfDayText(2024, 3, 20), QStringLiteral(u"棚卸日,春分の日"));
    // 11 February 2024 is a Sunday and listed; 12 February the substitute holiday.
    EXPECT_EQ(c.dayFlags(2024, 2, 11), DaySunday | DaySpecial | DayListed);
    EXPECT_EQ(c.typeOfDayText(2024, 2, 11), QStringLiteral(u"記念セール,建国記念の日"));
    EXPECT_EQ(c.dayFlags(2024, 2, 12), DaySubstitute);
    EXPECT_EQ(c.typeOfDayText(2024, 2, 12), QStringLiteral(u"振替休日"));
    // Autumn equinox 22 September 2024 (a Sunday), so the 23rd is no substitute: only listed days
    // count for that.
    EXPECT_EQ(c.dayFlags(2024, 9, 22), DaySunday | DayEquinox);
    EXPECT_EQ(c.typeOfDayText(2024, 9, 22), QStringLiteral(u"秋分の日"));
    EXPECT_EQ(c.dayFlags(2024, 9, 23), 0u);
    // Without AutoEquinox the equinox is an ordinary day.
    c.autoEquinox = false;
    EXPECT_EQ(c.dayFlags(2024, 3, 20), DaySpecial);
    EXPECT_EQ(c.typeOfDayText(2024, 3, 20), QStringLiteral(u"棚卸日"));
    c.setSpecialDayList({});
    EXPECT_EQ(c.cellColor(c.columnOfDay(20), c.rowOfDay(20)), c.weekdayColor);
    c.autoEquinox = true;
    EXPECT_EQ(c.cellColor(c.columnOfDay(20), c.rowOfDay(20)), QColor(1, 1, 1));
}

TEST(CalendarModel, SubstituteForASundayNewYear)
{
    CalendarModel c(2023, 1, 2);
    c.setTypeOfDayList({QStringLiteral(u"1,1,元日")});
    EXPECT_EQ(c.dayFlags(2023, 1, 1), DaySunday | DayListed);
    EXPECT_EQ(c.dayFlags(2023, 1, 2), DaySubstitute);
    EXPECT_EQ(c.typeOfDayText(), QStringLiteral(u"振替休日"));
    EXPECT_EQ(c.cellColor(c.columnOfDay(2), c.rowOfDay(2)), c.holidayColor);
    EXPECT_EQ(c.dayFlags(2023, 1, 3), 0u);
    // In 2024 New Year is a Monday: no substitute on the 2nd.
    EXPECT_EQ(c.dayFlags(2024, 1, 2), 0u);
}

TEST(CalendarModel, SubstituteAcrossMonthAndYearEnds)
{
    CalendarModel c(2023, 5, 1);
    c.setTypeOfDayList({QStringLiteral(u"4,30,月末"), QStringLiteral(u"12,31,大晦日")});
    EXPECT_TRUE(c.followsListedHoliday(2023, 5, 1));
    EXPECT_EQ(c.dayFlags(2023, 5, 1), DaySubstitute);  // Sunday 30 April listed
    EXPECT_TRUE(c.followsListedHoliday(2024, 1, 1));
    EXPECT_EQ(c.dayFlags(2024, 1, 1), DaySubstitute);  // Sunday 31 December 2023 listed
    EXPECT_EQ(c.typeOfDayText(2024, 1, 1), QStringLiteral(u"振替休日"));
}

TEST(CalendarModel, MayFourthIsOnlyASubstitute)
{
    // 3 May 2020 is a Sunday.
    CalendarModel c(2020, 5, 4);
    c.setTypeOfDayList(japaneseHolidays);
    EXPECT_EQ(c.dayFlags(2020, 5, 4), DaySubstitute);
    EXPECT_EQ(c.typeOfDayText(), QStringLiteral(u"振替休日"));
    // Even with May 4 itself listed, the substitute flag replaces the listed one.
    c.setTypeOfDayList(japaneseHolidays + QStringList{QStringLiteral(u"5,4,みどりの日")});
    EXPECT_EQ(c.dayFlags(2020, 5, 4), DaySubstitute);
    EXPECT_EQ(c.typeOfDayText(), QStringLiteral(u"振替休日"));
    // In 2021 May 4 is a Tuesday: listed only.
    EXPECT_EQ(c.dayFlags(2021, 5, 4), DayListed);
    EXPECT_EQ(c.typeOfDayText(2021, 5, 4), QStringLiteral(u"みどりの日"));
    // Another Monday after a listed Sunday keeps both flags.
    c.setTypeOfDayList({QStringLiteral(u"1,1,元日"), QStringLiteral(u"1,2,初売り")});
    EXPECT_EQ(c.dayFlags(2023, 1, 2), DayListed | DaySubstitute);
    EXPECT_EQ(c.typeOfDayText(2023, 1, 2), QStringLiteral(u"初売り,振替休日"));
}

TEST(CalendarModel, ListLines)
{
    EXPECT_EQ(ParseCalendarListLine(QStringLiteral(u"5,3,憲法記念日")).month, 5);
    EXPECT_EQ(ParseCalendarListLine(QStringLiteral(u"5,3,憲法記念日")).day, 3);
    EXPECT_EQ(ParseCalendarListLine(QStringLiteral(u"5,3,憲法記念日")).name, QStringLiteral(u"憲法記念日"));
    EXPECT_EQ(ParseCalendarListLine(QStringLiteral(u"12,24,\"Christmas Eve\"")).name, QStringLiteral("Christmas Eve"));
    const CalendarListEntry bad = ParseCalendarListLine(QStringLiteral("x,3,name"));
    EXPECT_EQ(bad.month, 0);
    EXPECT_EQ(ParseCalendarListLine(QString()).day, 0);
    // Lines that are not dates match nothing and never break the calendar.
    CalendarModel c(2024, 1, 1);
    c.setTypeOfDayList({QString(), QStringLiteral("abc"), QStringLiteral(",,"), QStringLiteral("1")});
    EXPECT_EQ(c.dayFlags(2024, 1, 1), 0u);
    EXPECT_EQ(c.typeOfDayList().size(), 4);
}

TEST(CalendarModel, DayAndMonthArithmetic)
{
    CalendarModel c(2024, 1, 31);
    EXPECT_EQ(c.day(), 31);
    EXPECT_EQ(c.dayOfWeek(), 4);  // Wednesday
    EXPECT_TRUE(c.setMonth(2));
    EXPECT_EQ(c.day(), 29);
    EXPECT_EQ(c.firstWeekday(), 5);
    EXPECT_TRUE(c.setYear(2023));
    EXPECT_EQ(c.day(), 28);
    EXPECT_FALSE(c.setDay(29));  // beyond the month: ignored
    EXPECT_FALSE(c.setDay(0));
    EXPECT_EQ(c.day(), 28);
    EXPECT_TRUE(c.setDay(14));
    EXPECT_FALSE(c.setDay(14));  // no change
    EXPECT_FALSE(c.setMonth(13));
    EXPECT_FALSE(c.setMonth(0));
    EXPECT_EQ(c.month(), 2);
    EXPECT_TRUE(c.setMonth(3));
    EXPECT_EQ(c.day(), 14);
    EXPECT_EQ(c.firstWeekday(), 4);  // 2023-03-01 is a Wednesday
    EXPECT_FALSE(c.setYear(2023));
}

TEST(CalendarModel, OctoberOf1582DoesNotBreak)
{
    CalendarModel c(1582, 10, 4);
    EXPECT_EQ(c.firstWeekday(), 2);  // 1 October 1582 (Julian) was a Monday
    EXPECT_EQ(c.dayFlags(1582, 10, 10), 0u);
    EXPECT_EQ(c.cellText(c.columnOfDay(10), c.rowOfDay(10)), QStringLiteral("10"));
    c.setDay(10);
    EXPECT_EQ(c.typeOfDayText(), QString());
}

TEST(CalendarModel, ResizingArithmetic)
{
    // Row height := (height − 7·line width) div 7; the control loses the remainders.
    const CalendarFit a = FitCalendarCells(200, 150, 1);
    EXPECT_EQ(a.colWidth, 27);
    EXPECT_EQ(a.rowHeight, 20);
    EXPECT_EQ(a.width, 196);
    EXPECT_EQ(a.height, 147);
    EXPECT_EQ(7 * a.colWidth + 7, a.width);
    EXPECT_EQ(7 * a.rowHeight + 7, a.height);
    const CalendarFit b = FitCalendarCells(217, 182, 2);
    EXPECT_EQ(b.colWidth, 29);
    EXPECT_EQ(b.rowHeight, 24);
    EXPECT_EQ(b.width, 217);
    EXPECT_EQ(b.height, 182);
    const CalendarFit c = FitCalendarCells(210, 140, 0);
    EXPECT_EQ(c.colWidth, 30);
    EXPECT_EQ(c.rowHeight, 20);
}

// A list that names its own substitute holidays (the holiday table's list): the flag follows the
// list, not the Monday rule, and every name is given once.
TEST(CalendarModel, SubstitutesNamedByTheList)
{
    CalendarModel c(2025, 5, 1);
    c.setTypeOfDayList(JapanHolidayLines(2025));
    // The Monday rule, right for a list the user keeps, calls こどもの日 after a Sunday holiday a
    // substitute holiday as well.
    EXPECT_EQ(c.typeOfDayText(2025, 5, 5), QStringLiteral(u"こどもの日,振替休日"));
    EXPECT_EQ(c.typeOfDayText(2025, 5, 6), QStringLiteral(u"振替休日"));

    c.substituteFromList = true;
    struct Case {
        int m, d;
        const char16_t* text;
        bool substitute;
    };
    const Case cases[] = {
        {5, 4, u"みどりの日", false}, {5, 5, u"こどもの日", false}, {5, 6, u"振替休日", true},
        {3, 20, u"春分の日", false},  {9, 23, u"秋分の日", false},  {11, 24, u"振替休日", true},
        {5, 7, u"", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.m << "/" << k.d);
        EXPECT_EQ(c.typeOfDayText(2025, k.m, k.d), QString::fromUtf16(k.text));
        EXPECT_EQ(bool(c.dayFlags(2025, k.m, k.d) & DaySubstitute), k.substitute);
    }
    // 6 May 2025, a Tuesday, in the holiday colour; 7 May a working day.
    EXPECT_EQ(c.cellColor(c.columnOfDay(6), c.rowOfDay(6)), c.holidayColor);
    EXPECT_EQ(c.cellColor(c.columnOfDay(7), c.rowOfDay(7)), c.weekdayColor);

    // Without the equinox flag the list's own equinox line still names the day.
    c.autoEquinox = false;
    EXPECT_EQ(c.typeOfDayText(2025, 3, 20), QStringLiteral(u"春分の日"));
}
