#pragma once
// The rules of the holiday calendar without a widget: the shown month and the selected day, the
// cell codes of the 7 × 7 grid, the day flags (Sundays, Saturdays, listed holidays, special days,
// equinox days, substitute holidays), the cell colours and texts, the names of the selected day,
// the selection rules and the resizing arithmetic. TCalendarEx is a view over it.
#include <QColor>
#include <QStringList>

// Flags of one date.
enum DayFlag : unsigned {
    DaySunday = 1u << 0,
    DaySaturday = 1u << 1,
    DaySpecial = 1u << 2,
    DayEquinox = 1u << 3,
    DayListed = 1u << 4,
    DaySubstitute = 1u << 5,
};
using DayFlagSet = unsigned;

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// The cell layout the resizing gives: every cell colWidth × rowHeight, the control made exactly
// width × height so that the seven cells and their lines fill it.
struct CalendarFit {
    int colWidth = 0;
    int rowHeight = 0;
    int width = 0;
    int height = 0;
};
CalendarFit FitCalendarCells(int width, int height, int lineWidth);

// The short weekday names of the heading row, Sunday first.
QStringList CalendarWeekdayNames();

// One line of the holiday or special-day list: comma text, item 0 the month, item 1 the day
// (decimal integers), item 2 the name. A line without a valid month or day matches nothing.
struct CalendarListEntry {
    int month = 0;
    int day = 0;
    QString name;
};
CalendarListEntry ParseCalendarListLine(const QString& line);

class CalendarModel {
public:
    // Shows the month of the given date with that day selected.
    CalendarModel(int year, int month, int day);

    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }
    // Weekday of the selected day, 1 = Sunday ... 7 = Saturday.
    int dayOfWeek() const;
    // Weekday of the 1st of the shown month, 1 = Sunday ... 7 = Saturday.
    int firstWeekday() const { return firstWeekday_; }
    int monthLength() const;

    // Each setter returns whether the shown month or the selected day changed. Setting the year or
    // the month keeps the day, clamped to the new month's length. A day of 0 or beyond the month's
    // length is ignored.
    bool setYear(int year);
    bool setMonth(int month);
    bool setDay(int day);

    const QStringList& typeOfDayList() const { return typeOfDayList_; }
    const QStringList& specialDayList() const { return specialDayList_; }
    void setTypeOfDayList(const QStringList& lines);
    void setSpecialDayList(const QStringList& lines);

    bool autoEquinox = true;
    bool showNeighbor = true;
    // Where the substitute flag comes from. Off: a Monday after a listed holiday is a substitute
    // holiday (the rule for a list the user keeps). On: the list names its substitute holidays
    // itself ("振替休日" lines, as the holiday table writes them), since the law's rule (the next
    // day that is not a holiday) cannot be told from the month and day of the lines.
    bool substituteFromList = false;
    QColor weekdayColor{0, 0, 0};
    QColor sundayColor{128, 0, 0};
    QColor saturdayColor{0, 0, 128};
    QColor holidayColor{128, 0, 0};
    QColor specialDayColor{255, 0, 0};
    QColor neighborDayColor{128, 128, 128};

    // --- Dates -----------------------------------------------------------------------------------
    DayFlagSet dayFlags(int y, int m, int d) const;
    // Whether the day before the date is a listed holiday (for day 1 the last day of the previous
    // month, for January 1 December 31 of the previous year).
    bool followsListedHoliday(int y, int m, int d) const;
    // The names of a date: special-day texts, listed-holiday names, the equinox name and "振替休日",
    // in that order, as comma text.
    QString typeOfDayText(int y, int m, int d) const;
    QString typeOfDayText() const { return typeOfDayText(year_, month_, day_); }

    // --- Cells (column 0..6, row 0..6; row 0 is the heading) ------------------------------------
    // 0 for the heading; 1..D a day of the month; 101.. a day of the previous month (code − 100);
    // 201.. a day of the next month (code − 200).
    int cellDay(int col, int row) const;
    // The real date of a day cell (the neighbouring month's for neighbour codes).
    CalendarDate cellDate(int col, int row) const;
    QColor cellColor(int col, int row) const;
    QString cellText(int col, int row) const;
    // Only the cells of the shown month can be selected.
    bool canSelect(int col, int row) const;
    // The cell of a day of the shown month.
    int columnOfDay(int day) const;
    int rowOfDay(int day) const;

private:
    void recompute();
    bool listHas(const QList<CalendarListEntry>& list, int m, int d) const;

    int year_;
    int month_;
    int day_;
    int firstWeekday_ = 1;
    QStringList typeOfDayList_;
    QStringList specialDayList_;
    QList<CalendarListEntry> holidays_;
    QList<CalendarListEntry> specials_;
};
