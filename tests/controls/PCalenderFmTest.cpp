// The calendar frame: today, the clock, the month buttons and the date box.
#include "controls/PCalenderFm.h"

#include "base/Settings.h"
#include "controls/CalendarEx.h"
#include "controls/JapanHolidays.h"
#include "support/TestProgramDir.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Installs a fixed time through SetClockForTests for as long as it lives, and restores the normal
// clock by passing an invalid QDateTime. Each test declares it before the frame, so the frame is
// destroyed first.
struct FixedClock {
    explicit FixedClock(const QDateTime& t) { SetClockForTests(t); }
    ~FixedClock() { SetClockForTests({}); }
    // Moves the fixed time during a test without restoring the normal clock in between.
    void set(const QDateTime& t) { SetClockForTests(t); }
};

}  // namespace

TEST(PCalenderFm, FrameInitShowsToday)
{
    // The seconds of 09:05:03 must not appear in the clock text.
    FixedClock clock(QDateTime(QDate(2024, 1, 15), QTime(9, 5, 3)));
    TPCalenderFm fm;
    fm.FrameInit();
    // The date box uses a two-digit year with a zero-padded month and day. The label below pads a
    // one-digit month with a space instead ("2024年 1月").
    EXPECT_EQ(fm.NowDayText(), QStringLiteral(u"24年01月15日"));
    EXPECT_EQ(fm.NowDateLabText(), QStringLiteral(u"2024年 1月"));
    EXPECT_EQ(fm.NowTimeText(), QStringLiteral(u"09時05分"));
    EXPECT_EQ(fm.CalendarEx1()->Year(), 2024);
    EXPECT_EQ(fm.CalendarEx1()->Month(), 1);
    EXPECT_EQ(fm.CalendarEx1()->Day(), 15);
    // FrameInit sets the frame's background and the calendar's day colours.
    EXPECT_EQ(fm.palette().color(QPalette::Window), QColor(236, 236, 255));
    EXPECT_EQ(fm.CalendarEx1()->WeekdayColor(), QColor(0, 0, 64));
    EXPECT_EQ(fm.CalendarEx1()->SaturdayColor(), QColor(128, 0, 255));
    EXPECT_EQ(fm.CalendarEx1()->NeighborDayColor(), QColor(0, 128, 0));
    // Once shown, the grid has given up the remainders of its placed size, so its seven cells fill
    // it exactly.
    fm.show();
    // processEvents lets the layout and resize work that follows show() run before any sizes are
    // read.
    QCoreApplication::processEvents();
    const TCalendarEx* cal = fm.CalendarEx1();
    // Each of the seven columns and rows takes its cell size plus one grid line, with nothing left
    // over.
    EXPECT_EQ(cal->width(), 7 * (cal->ColWidth() + cal->GridLineWidth()));
    EXPECT_EQ(cal->height(), 7 * (cal->RowHeight() + cal->GridLineWidth()));
    // The timer ticks every second. TheClockChangesAtMostOnceAMinute shows that the text still
    // changes only once a minute.
    EXPECT_EQ(fm.Timer1()->interval(), 1000);
    EXPECT_EQ(fm.NowDayVbox()->toolTip(), QStringLiteral(u"ｶﾚﾝﾀﾞ-を今日の日付に戻します。"));
}

TEST(PCalenderFm, YearBefore2000InTheDateBox)
{
    // A 1999 date gives "99", so the box shows the year's last two digits and not an offset from
    // 2000.
    FixedClock clock(QDateTime(QDate(1999, 12, 31), QTime(23, 59)));
    TPCalenderFm fm;
    fm.FrameInit();
    EXPECT_EQ(fm.NowDayText(), QStringLiteral(u"99年12月31日"));
}

TEST(PCalenderFm, MonthButtonsAcrossTheYear)
{
    FixedClock clock(QDateTime(QDate(2024, 1, 15), QTime(12, 0)));
    TPCalenderFm fm;
    fm.FrameInit();
    // Going down from January wraps to December of the year before, and day 15 is kept.
    QTest::mouseClick(fm.MonDwndBtn(), Qt::LeftButton);
    EXPECT_EQ(fm.CalendarEx1()->Year(), 2023);
    EXPECT_EQ(fm.CalendarEx1()->Month(), 12);
    EXPECT_EQ(fm.CalendarEx1()->Day(), 15);
    EXPECT_EQ(fm.NowDateLabText(), QStringLiteral(u"2023年12月"));
    // Two steps up go from December 2023 through January to February 2024.
    QTest::mouseClick(fm.MonUpBtn(), Qt::LeftButton);
    QTest::mouseClick(fm.MonUpBtn(), Qt::LeftButton);
    EXPECT_EQ(fm.CalendarEx1()->Year(), 2024);
    EXPECT_EQ(fm.CalendarEx1()->Month(), 2);
    EXPECT_EQ(fm.NowDateLabText(), QStringLiteral(u"2024年 2月"));
    // Eleven more steps up from February 2024 reach January 2025. ShownDate follows the calendar's
    // month and year.
    for (int i = 0; i < 11; ++i)
        fm.MCalenderMonUp();
    EXPECT_EQ(fm.CalendarEx1()->Year(), 2025);
    EXPECT_EQ(fm.CalendarEx1()->Month(), 1);
    EXPECT_EQ(fm.ShownDate().Month, 1);
    EXPECT_EQ(fm.ShownDate().Year, 2025);
}

TEST(PCalenderFm, TheDayIsClampedByTheCalendar)
{
    FixedClock clock(QDateTime(QDate(2024, 1, 31), QTime(12, 0)));
    TPCalenderFm fm;
    fm.FrameInit();
    // January 31 moved to February 2024, a leap year, is clamped to the 29th by the calendar.
    fm.MCalenderMonUp();
    EXPECT_EQ(fm.CalendarEx1()->Month(), 2);
    EXPECT_EQ(fm.CalendarEx1()->Day(), 29);
    // The shown day stays 31, so March selects the 31st again.
    fm.MCalenderMonUp();
    EXPECT_EQ(fm.CalendarEx1()->Month(), 3);
    EXPECT_EQ(fm.CalendarEx1()->Day(), 31);
    EXPECT_EQ(fm.ShownDate().Day, 31);
}

TEST(PCalenderFm, TheLastDayOfAMonthSurvivesAShortMonth)
{
    // From 31 March to February (29 in 2024, 28 in 2023) and back; or back with the date box.
    struct Case { int year; bool dateBox; int februaryDay; };
    // Each case gives the year, whether March is reached again through the date box or the
    // month-up button, and February's last day in that year.
    const Case cases[] = {{2024, false, 29}, {2024, true, 29}, {2023, false, 28}, {2023, true, 28}};
    for (const Case& c : cases) {
        // SCOPED_TRACE tags every failure inside the loop with the case it came from.
        SCOPED_TRACE(testing::Message() << c.year << (c.dateBox ? " date box" : " month button"));
        // A fresh clock and frame are made for each case and destroyed at the end of its
        // iteration. Since "today" is 31 March, both the date box and one month up lead back to 31
        // March.
        FixedClock clock(QDateTime(QDate(c.year, 3, 31), QTime(12, 0)));
        TPCalenderFm fm;
        fm.FrameInit();
        fm.MCalenderMonDwnd();
        EXPECT_EQ(fm.CalendarEx1()->Month(), 2);
        EXPECT_EQ(fm.CalendarEx1()->Day(), c.februaryDay);
        if (c.dateBox)
            QTest::mouseClick(fm.NowDayVbox(), Qt::LeftButton);
        else
            QTest::mouseClick(fm.MonUpBtn(), Qt::LeftButton);
        EXPECT_EQ(fm.CalendarEx1()->Year(), c.year);
        EXPECT_EQ(fm.CalendarEx1()->Month(), 3);
        EXPECT_EQ(fm.CalendarEx1()->Day(), 31);
    }
    // Across a year: 31 December 2024 back to 29 February 2024 and on to 31 March.
    FixedClock clock(QDateTime(QDate(2025, 1, 31), QTime(12, 0)));
    TPCalenderFm fm;
    fm.FrameInit();
    // One month down from January 2025 is December 2024, which has a 31st, so nothing is clamped.
    fm.MCalenderMonDwnd();
    EXPECT_EQ(fm.CalendarEx1()->Year(), 2024);
    EXPECT_EQ(fm.CalendarEx1()->Day(), 31);
}

TEST(PCalenderFm, AClickOnTheDateBoxReturnsToToday)
{
    FixedClock clock(QDateTime(QDate(2024, 6, 10), QTime(12, 0)));
    TPCalenderFm fm;
    fm.FrameInit();
    // The date box must undo two month steps and a day set directly on the calendar.
    fm.MCalenderMonDwnd();
    fm.MCalenderMonDwnd();
    fm.CalendarEx1()->setDay(3);
    ASSERT_EQ(fm.CalendarEx1()->Month(), 4);
    QTest::mouseClick(fm.NowDayVbox(), Qt::LeftButton);
    EXPECT_EQ(fm.CalendarEx1()->Year(), 2024);
    EXPECT_EQ(fm.CalendarEx1()->Month(), 6);
    EXPECT_EQ(fm.CalendarEx1()->Day(), 10);
    EXPECT_EQ(fm.NowDateLabText(), QStringLiteral(u"2024年 6月"));
}

TEST(PCalenderFm, TheClockChangesAtMostOnceAMinute)
{
    FixedClock clock(QDateTime(QDate(2024, 6, 10), QTime(9, 5, 3)));
    TPCalenderFm fm;
    // With the timer stopped, only the direct Timer1Timer calls move the clock text.
    fm.Timer1()->stop();
    // The first tick sets the text, which counts as one change.
    fm.Timer1Timer();
    EXPECT_EQ(fm.NowTimeText(), QStringLiteral(u"09時05分"));
    EXPECT_EQ(fm.ClockChanges(), 1);
    // The seconds 4, 9, …, 59 give twelve ticks inside 09:05. None of them may change the text.
    for (int s = 4; s < 60; s += 5) {
        clock.set(QDateTime(QDate(2024, 6, 10), QTime(9, 5, s)));
        fm.Timer1Timer();
    }
    EXPECT_EQ(fm.ClockChanges(), 1);
    clock.set(QDateTime(QDate(2024, 6, 10), QTime(9, 6, 0)));
    // Both ticks fall at 09:06:00. Only the first changes the text, so the count reaches 2.
    fm.Timer1Timer();
    fm.Timer1Timer();
    EXPECT_EQ(fm.NowTimeText(), QStringLiteral(u"09時06分"));
    EXPECT_EQ(fm.ClockChanges(), 2);
}

namespace {

// Maps a day of the shown month to its grid column and row, and returns the colour the calendar
// model gives that cell.
QColor colourOf(const TCalendarEx* cal, int day)
{
    const CalendarModel& m = cal->model();
    return m.cellColor(m.columnOfDay(day), m.rowOfDay(day));
}

}  // namespace

TEST(PCalenderFm, HolidaysOfTheShownYear)
{
    TestProgramDir dir;
    FixedClock clock(QDateTime(QDate(2026, 5, 10), QTime(12, 0)));
    TPCalenderFm fm;
    fm.FrameInit();
    TCalendarEx* cal = fm.CalendarEx1();
    // With no stored setting, automatic holidays are on, and the calendar's list is the generated
    // one for the shown year.
    EXPECT_TRUE(fm.AutoHoliday());
    EXPECT_EQ(cal->TypeOfDayList(), JapanHolidayLines(2026));
    EXPECT_TRUE(cal->SubstituteFromList());
    // 3 to 6 May 2026 in the holiday colour; 6 May named a substitute holiday.
    for (int d = 3; d <= 6; ++d)
        EXPECT_EQ(colourOf(cal, d), cal->HolidayColor()) << d;
    EXPECT_EQ(colourOf(cal, 7), cal->WeekdayColor());
    cal->setDay(6);
    EXPECT_EQ(cal->TypeOfDayText(), QStringLiteral(u"振替休日"));
    cal->setDay(4);
    EXPECT_EQ(cal->TypeOfDayText(), QStringLiteral(u"みどりの日"));

    // December 2026: 23 December is an ordinary Wednesday; January 2027 takes the next year's list.
    for (int i = 0; i < 7; ++i)
        QTest::mouseClick(fm.MonUpBtn(), Qt::LeftButton);
    // Seven steps up from May reach December of the same year, which keeps 2026's list.
    ASSERT_EQ(cal->Month(), 12);
    EXPECT_EQ(colourOf(cal, 23), cal->WeekdayColor());
    EXPECT_EQ(cal->TypeOfDayList(), JapanHolidayLines(2026));
    QTest::mouseClick(fm.MonUpBtn(), Qt::LeftButton);
    ASSERT_EQ(cal->Year(), 2027);
    // Crossing into 2027 replaces the list with that year's.
    EXPECT_EQ(cal->TypeOfDayList(), JapanHolidayLines(2027));
    EXPECT_EQ(colourOf(cal, 1), cal->HolidayColor());
    EXPECT_EQ(colourOf(cal, 11), cal->HolidayColor());
    EXPECT_EQ(colourOf(cal, 12), cal->WeekdayColor());
    // Back across the year, and a year set on the calendar directly.
    QTest::mouseClick(fm.MonDwndBtn(), Qt::LeftButton);
    EXPECT_EQ(cal->TypeOfDayList(), JapanHolidayLines(2026));
    // Setting the year on the calendar itself also refreshes the list, not just the frame's own
    // buttons.
    cal->setYear(2019);
    EXPECT_EQ(cal->TypeOfDayList(), JapanHolidayLines(2019));
}

TEST(PCalenderFm, TheAutomaticListCanBeSwitchedOff)
{
    TestProgramDir dir;
    // Holiday3 is never written. The expected list holds only Holiday1 and Holiday2, so Holiday4,
    // after the gap, is not read.
    WriteSettingBool(QStringLiteral("MainMenu"), QStringLiteral("AutoHoliday"), false);
    WriteSettingText(QStringLiteral("MainMenu"), QStringLiteral("Holiday1"), QStringLiteral(u"5,4,Day off"));
    WriteSettingText(QStringLiteral("MainMenu"), QStringLiteral("Holiday2"), QStringLiteral(u"12,25,Christmas"));
    WriteSettingText(QStringLiteral("MainMenu"), QStringLiteral("Holiday4"), QStringLiteral(u"1,2,unread"));
    WriteSettingText(QStringLiteral("MainMenu"), QStringLiteral("SpecialDay1"), QStringLiteral(u"5,8,棚卸"));
    FixedClock clock(QDateTime(QDate(2026, 5, 10), QTime(12, 0)));
    TPCalenderFm fm;
    fm.FrameInit();
    TCalendarEx* cal = fm.CalendarEx1();
    EXPECT_FALSE(fm.AutoHoliday());
    const QStringList userList{QStringLiteral(u"5,4,Day off"), QStringLiteral(u"12,25,Christmas")};
    EXPECT_EQ(cal->TypeOfDayList(), userList);
    EXPECT_EQ(cal->SpecialDayList(), QStringList{QStringLiteral(u"5,8,棚卸")});
    // Substitute days are not taken from a user's list.
    EXPECT_FALSE(cal->SubstituteFromList());
    // The user's list keeps the Monday rule; 6 May is an ordinary day.
    EXPECT_EQ(colourOf(cal, 4), cal->HolidayColor());
    EXPECT_EQ(colourOf(cal, 6), cal->WeekdayColor());
    EXPECT_EQ(colourOf(cal, 8), cal->SpecialDayColor());
    // Eight steps up from May 2026 reach January 2027. The user's list is kept as it is, not
    // regenerated for the new year.
    for (int i = 0; i < 8; ++i)
        fm.MCalenderMonUp();
    ASSERT_EQ(cal->Year(), 2027);
    EXPECT_EQ(cal->TypeOfDayList(), userList);
}

TEST(PCalenderFm, TheSettingIsReadFromTheHostsSection)
{
    TestProgramDir dir;
    WriteSettingBool(QStringLiteral("MainMenu"), QStringLiteral("AutoHoliday"), false);
    FixedClock clock(QDateTime(QDate(2026, 5, 10), QTime(12, 0)));
    TPCalenderFm fm;
    // SetSettingsSection is called before FrameInit. The MainMenu value written above is then not
    // consulted, and automatic holidays fall back to on.
    fm.SetSettingsSection(QStringLiteral("OtherHost"));
    fm.FrameInit();
    EXPECT_TRUE(fm.AutoHoliday());
    EXPECT_EQ(fm.CalendarEx1()->TypeOfDayList(), JapanHolidayLines(2026));
}
