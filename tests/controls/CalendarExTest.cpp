// TCalendarEx as a widget: properties, OnChange, clicks, keys, sizes and drawing.
#include "controls/CalendarEx.h"

#include "base/Dates.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A calendar of 7 × 7 cells of 30 × 20 pixels with lines of 1 pixel.
struct Grid {
    TCalendarEx cal;
    // Day 1 exists in every month, so setting it first lets the year and month change in either
    // order before the wanted day is set. The size 217 × 147 is 7 cells of 30 plus 7 lines wide
    // and 7 cells of 20 plus 7 lines high.
    Grid(int y, int m, int d)
    {
        cal.resize(217, 147);
        cal.setDay(1);
        cal.setYear(y);
        cal.setMonth(m);
        cal.setDay(d);
    }
    QPoint centre(int col, int row) const { return cal.CellRect(col, row).center(); }
    QPoint dayCentre(int day) const
    {
        // Goes through the model's column and row for the day, so the point follows each month's
        // layout.
        return centre(cal.model().columnOfDay(day), cal.model().rowOfDay(day));
    }
};

}  // namespace

TEST(CalendarEx, TodayAtCreationAndDefaults)
{
    // The clock is fixed only while the control is built, when it takes today's date, and is reset
    // at once so later tests see the real clock.
    SetClockForTests(QDateTime(QDate(2024, 2, 29), QTime(10, 0)));
    TCalendarEx cal;
    SetClockForTests({});
    EXPECT_EQ(cal.Year(), 2024);
    EXPECT_EQ(cal.Month(), 2);
    EXPECT_EQ(cal.Day(), 29);
    // DayOfWeek counts Sunday as 1, so a Thursday gives 5.
    EXPECT_EQ(cal.DayOfWeek(), 5);
    EXPECT_EQ(cal.WeekdayColor(), QColor(0, 0, 0));
    EXPECT_EQ(cal.SundayColor(), QColor(128, 0, 0));
    EXPECT_EQ(cal.SaturdayColor(), QColor(0, 0, 128));
    EXPECT_EQ(cal.HolidayColor(), QColor(128, 0, 0));
    EXPECT_EQ(cal.SpecialDayColor(), QColor(255, 0, 0));
    EXPECT_EQ(cal.NeighborDayColor(), QColor(128, 128, 128));
    EXPECT_TRUE(cal.AutoEquinox());
    EXPECT_TRUE(cal.ShowNeighbor());
    EXPECT_EQ(cal.GridLineWidth(), 1);
    EXPECT_TRUE(cal.TypeOfDayList().isEmpty());
}

TEST(CalendarEx, ChangesFireOnChange)
{
    Grid g(2024, 1, 31);
    QSignalSpy change(&g.cal, &TCalendarEx::OnChange);
    g.cal.setMonth(2);
    // Moving from 31 January to February clamps the day to 29 and fires a single OnChange.
    EXPECT_EQ(g.cal.Day(), 29);
    EXPECT_EQ(change.count(), 1);
    g.cal.setDay(30);  // beyond February: ignored
    EXPECT_EQ(change.count(), 1);
    g.cal.setDay(10);
    EXPECT_EQ(change.count(), 2);
    // 1 to 3 February fill the end of row 1, so Saturday 10 February lands in column 6 of row 2.
    EXPECT_EQ(g.cal.SelectedCol(), 6);  // Saturday 10 February 2024
    EXPECT_EQ(g.cal.SelectedRow(), 2);
    g.cal.setYear(2025);
    EXPECT_EQ(change.count(), 3);
    // 1 February 2025 is a Saturday, which is 7 when Sunday is 1.
    EXPECT_EQ(g.cal.model().firstWeekday(), 7);
}

TEST(CalendarEx, ClicksSelectDaysOfTheShownMonthOnly)
{
    Grid g(2024, 2, 10);
    QSignalSpy change(&g.cal, &TCalendarEx::OnChange);
    QSignalSpy click(&g.cal, &TCalendarEx::OnClick);
    QTest::mouseClick(&g.cal, Qt::LeftButton, {}, g.dayCentre(14));
    EXPECT_EQ(g.cal.Day(), 14);
    EXPECT_EQ(change.count(), 1);
    EXPECT_EQ(click.count(), 1);
    // The same day again still tells the owner.
    QTest::mouseClick(&g.cal, Qt::LeftButton, {}, g.dayCentre(14));
    EXPECT_EQ(change.count(), 2);
    // Neighbour cells (28 January, 1 March) and the heading cannot be selected.
    QTest::mouseClick(&g.cal, Qt::LeftButton, {}, g.centre(0, 1));
    QTest::mouseClick(&g.cal, Qt::LeftButton, {}, g.centre(5, 5));
    QTest::mouseClick(&g.cal, Qt::LeftButton, {}, g.centre(3, 0));
    EXPECT_EQ(g.cal.Day(), 14);
    EXPECT_EQ(change.count(), 2);
    // ShowNeighbor off: still nothing.
    g.cal.setShowNeighbor(false);
    QTest::mouseClick(&g.cal, Qt::LeftButton, {}, g.centre(0, 1));
    EXPECT_EQ(g.cal.Day(), 14);
    EXPECT_EQ(g.cal.model().cellText(0, 1), QString());
    QSignalSpy dbl(&g.cal, &TCalendarEx::OnDblClick);
    QTest::mouseDClick(&g.cal, Qt::LeftButton, {}, g.dayCentre(20));
    EXPECT_EQ(dbl.count(), 1);
}

TEST(CalendarEx, CursorKeysStayInTheMonth)
{
    Grid g(2024, 2, 1);  // Thursday 1 February, column 4 of row 1
    QTest::keyClick(&g.cal, Qt::Key_Left);  // Wednesday 31 January: refused
    EXPECT_EQ(g.cal.Day(), 1);
    QTest::keyClick(&g.cal, Qt::Key_Up);  // the heading: refused
    EXPECT_EQ(g.cal.Day(), 1);
    QTest::keyClick(&g.cal, Qt::Key_Right);
    EXPECT_EQ(g.cal.Day(), 2);
    QTest::keyClick(&g.cal, Qt::Key_Down);
    // Down moves one row, which is seven days, from 2 to 9.
    EXPECT_EQ(g.cal.Day(), 9);
    g.cal.setDay(29);
    QTest::keyClick(&g.cal, Qt::Key_Right);  // 1 March: refused
    EXPECT_EQ(g.cal.Day(), 29);
    QTest::keyClick(&g.cal, Qt::Key_Down);
    EXPECT_EQ(g.cal.Day(), 29);
    g.cal.setDay(3);  // Saturday, last column: no wrap to the next row
    QTest::keyClick(&g.cal, Qt::Key_Right);
    EXPECT_EQ(g.cal.Day(), 3);
}

TEST(CalendarEx, ResizingTrimsTheRemainders)
{
    TCalendarEx cal;
    cal.show();
    cal.resize(200, 150);
    QCoreApplication::processEvents();
    // With line width 1, (200 − 7) / 7 = 27 and (150 − 7) / 7 = 20. The control therefore shrinks
    // to 7·27 + 7 = 196 by 7·20 + 7 = 147.
    EXPECT_EQ(cal.size(), QSize(196, 147));
    EXPECT_EQ(cal.ColWidth(), 27);
    EXPECT_EQ(cal.RowHeight(), 20);
    cal.setGridLineWidth(2);
    // Line width 2 is worked out from the current 196 pixels: (196 − 14) / 7 = 26, and 7·26 + 14
    // is 196 again.
    EXPECT_EQ(cal.ColWidth(), 26);
    EXPECT_EQ(cal.size().width(), 7 * 26 + 14);
}

TEST(CalendarEx, DrawingColours)
{
    Grid g(2024, 3, 5);
    QFont plain = g.cal.font();
    plain.setPointSize(12);
    plain.setStyleStrategy(QFont::NoAntialias);  // text pixels in exactly the cell's colour
    g.cal.setFont(plain);
    g.cal.setTypeOfDayList({QStringLiteral(u"3,20,テスト")});
    g.cal.setSpecialDayColor(QColor(255, 0, 0));
    g.cal.setSpecialDayList({QStringLiteral(u"3,8,棚卸")});
    const QImage img = g.cal.grab().toImage();
    // Reads the pixel one step inside the cell's top-left corner, where the fill shows rather than
    // the text.
    auto fillOf = [&](int day) {
        const QRect r = g.cal.CellRect(g.cal.model().columnOfDay(day), g.cal.model().rowOfDay(day));
        return QColor(img.pixel(r.left() + 1, r.top() + 1));
    };
    // Scans every pixel of the cell for the exact colour, which only works because antialiasing is
    // off.
    auto hasInk = [&](int col, int row, const QColor& c) {
        const QRect r = g.cal.CellRect(col, row);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (QColor(img.pixel(x, y)) == c)
                    return true;
        return false;
    };
    // The selected cell is filled with its colour (Tuesday: the weekday colour).
    EXPECT_EQ(fillOf(5), QColor(0, 0, 0));
    EXPECT_EQ(fillOf(6), QColor(Qt::white));
    auto at = [&](int day) { return std::pair{g.cal.model().columnOfDay(day), g.cal.model().rowOfDay(day)}; };
    // 1 March 2024 is a Friday, so 2 and 3 March are Saturday and Sunday, and row 1 starts on
    // Sunday 25 February.
    EXPECT_TRUE(hasInk(at(3).first, at(3).second, QColor(128, 0, 0)));   // Sunday
    EXPECT_TRUE(hasInk(at(2).first, at(2).second, QColor(0, 0, 128)));   // Saturday
    EXPECT_TRUE(hasInk(at(8).first, at(8).second, QColor(255, 0, 0)));   // special day
    // 20 March is both listed and the spring equinox, so it gets the holiday colour, which by
    // default equals the Sunday colour.
    EXPECT_TRUE(hasInk(at(20).first, at(20).second, QColor(128, 0, 0)));  // listed and equinox
    EXPECT_TRUE(hasInk(0, 1, QColor(128, 128, 128)));                      // 25 February
    // The selected day, 5 March, has no listed or equinox name, so the text is empty. On 20 March
    // the listed name comes before the equinox name.
    EXPECT_EQ(g.cal.TypeOfDayText(), QString());
    g.cal.setDay(20);
    EXPECT_EQ(g.cal.TypeOfDayText(), QStringLiteral(u"テスト,春分の日"));
}
