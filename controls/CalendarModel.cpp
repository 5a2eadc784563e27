/*
 * Computes the calendar's rules from the day numbers and weekdays of Julius. recompute caches the
 * weekday of the shown month's 1st, and cellDay, columnOfDay and rowOfDay derive the grid layout
 * from it. The two lists are parsed once when set, and dayFlags matches dates against the parsed
 * entries by month and day only, so a list line applies in every year. Colours, texts, tooltips
 * and selection all start from the cell codes of cellDay.
 */
#include "controls/CalendarModel.h"

#include "base/TextConv.h"
#include "controls/Julius.h"

namespace {

// Day number of a date, or none for the ten days that never existed.
bool dayNumberOf(int y, int m, int d, int& n)
{
    try {
        // DayNumber throws EJuliusError for a date that has no day number; the caller gets false
        // instead of the exception.
        n = DayNumber(y, m, d);
        return true;
    } catch (const EJuliusError&) {
        return false;
    }
}

int weekdayOfDate(int y, int m, int d)
{
    int n = 0;
    if (!dayNumberOf(y, m, d, n))
        return 0;
    return WeekdayOfDay(n);
}

QString substituteName()
{
    return QStringLiteral(u"振替休日");
}

CalendarDate previousDay(int y, int m, int d)
{
    if (d > 1)
        return {y, m, d - 1};
    if (m > 1)
        return {y, m - 1, DaysInMonth(y, m - 1)};
    // January 1 steps back to December 31 of the previous year.
    return {y - 1, 12, 31};
}

}  // namespace

CalendarFit FitCalendarCells(int width, int height, int lineWidth)
{
    CalendarFit fit;
    // Each row or column has its cell plus one line, e.g. a height of 133 with 1-pixel lines gives
    // (133 − 7) / 7 = 18.
    fit.rowHeight = (height - 7 * lineWidth) / 7;
    fit.colWidth = (width - 7 * lineWidth) / 7;
    // The remainders are taken off the control so that the seven cells fill it exactly.
    fit.width = width - (width - 7 * lineWidth) % 7;
    fit.height = height - (height - 7 * lineWidth) % 7;
    return fit;
}

QStringList CalendarWeekdayNames()
{
    return {QStringLiteral(u"日"), QStringLiteral(u"月"), QStringLiteral(u"火"), QStringLiteral(u"水"),
            QStringLiteral(u"木"), QStringLiteral(u"金"), QStringLiteral(u"土")};
}

CalendarListEntry ParseCalendarListLine(const QString& line)
{
    const QStringList items = CommaTextToList(line);
    CalendarListEntry e;
    bool ok = false;
    if (items.size() > 0) {
        // A month or day that is not a decimal integer becomes 0, which matches no date; the name
        // is kept untrimmed.
        e.month = items.at(0).trimmed().toInt(&ok);
        if (!ok)
            e.month = 0;
    }
    if (items.size() > 1) {
        e.day = items.at(1).trimmed().toInt(&ok);
        if (!ok)
            e.day = 0;
    }
    if (items.size() > 2)
        e.name = items.at(2);
    return e;
}

// An invalid month becomes January and an out-of-range day becomes 1; the day is checked after
// recompute, against the length of the month actually shown.
CalendarModel::CalendarModel(int year, int month, int day)
    : year_(year), month_(month < 1 || month > 12 ? 1 : month), day_(1)
{
    recompute();
    if (day >= 1 && day <= monthLength())
        day_ = day;
}

int CalendarModel::dayOfWeek() const
{
    return weekdayOfDate(year_, month_, day_);
}

int CalendarModel::monthLength() const
{
    return DaysInMonth(year_, month_);
}

void CalendarModel::recompute()
{
    const int w = weekdayOfDate(year_, month_, 1);
    // A 1st without a day number is laid out as if it were a Sunday.
    firstWeekday_ = w == 0 ? 1 : w;
}

bool CalendarModel::setYear(int year)
{
    const int oldDay = day_;
    const bool changed = year != year_;
    year_ = year;
    recompute();
    // Keeps the day inside the new month, e.g. February 29 2024 set to 2023 becomes February 28
    // and the call returns true.
    if (day_ > monthLength())
        day_ = monthLength();
    return changed || day_ != oldDay;
}

bool CalendarModel::setMonth(int month)
{
    // An invalid month is ignored and reported as no change.
    if (month < 1 || month > 12)
        return false;
    const int oldDay = day_;
    const bool changed = month != month_;
    month_ = month;
    recompute();
    if (day_ > monthLength())
        day_ = monthLength();
    return changed || day_ != oldDay;
}

bool CalendarModel::setDay(int day)
{
    // The day already selected counts as no change, which is why a click on it emits OnChange
    // itself.
    if (day < 1 || day > monthLength() || day == day_)
        return false;
    day_ = day;
    return true;
}

void CalendarModel::setTypeOfDayList(const QStringList& lines)
{
    typeOfDayList_ = lines;
    // The parsed entries are rebuilt whole, so they always match the stored lines.
    holidays_.clear();
    for (const QString& line : lines)
        holidays_ << ParseCalendarListLine(line);
}

void CalendarModel::setSpecialDayList(const QStringList& lines)
{
    specialDayList_ = lines;
    specials_.clear();
    for (const QString& line : lines)
        specials_ << ParseCalendarListLine(line);
}

bool CalendarModel::listHas(const QList<CalendarListEntry>& list, int m, int d) const
{
    for (const CalendarListEntry& e : list)
        if (e.month == m && e.day == d)
            return true;
    return false;
}

bool CalendarModel::followsListedHoliday(int y, int m, int d) const
{
    const CalendarDate before = previousDay(y, m, d);
    // Only month and day are compared, since the list entries carry no year.
    return listHas(holidays_, before.month, before.day);
}

DayFlagSet CalendarModel::dayFlags(int y, int m, int d) const
{
    int n = 0;
    // A date without a day number has no flags.
    if (!dayNumberOf(y, m, d, n))
        return 0;
    DayFlagSet flags = 0;
    const int w = WeekdayOfDay(n);
    if (w == 1)
        flags |= DaySunday;
    if (w == 7)
        flags |= DaySaturday;
    if (listHas(specials_, m, d))
        flags |= DaySpecial;
    // Equinox days are compared by day number, so they follow the year rather than the list.
    if (autoEquinox && (n == SpringEquinoxDay(y) || n == AutumnEquinoxDay(y)))
        flags |= DayEquinox;
    if (listHas(holidays_, m, d))
        flags |= DayListed;
    // On: only a list line for this date named with the substitute-holiday name sets the flag.
    // Off: a Monday after any listed holiday is one.
    if (substituteFromList) {
        for (const CalendarListEntry& e : holidays_)
            if (e.month == m && e.day == d && e.name == substituteName())
                flags |= DaySubstitute;
    } else if (w == 2 && followsListedHoliday(y, m, d)) {
        flags |= DaySubstitute;
        // May 4 on such a Monday keeps only the substitute flag, so it is named and coloured as a
        // substitute holiday rather than by its list name.
        if (m == 5 && d == 4)
            flags &= ~DayListed;
    }
    return flags;
}

QString CalendarModel::typeOfDayText(int y, int m, int d) const
{
    const DayFlagSet flags = dayFlags(y, m, d);
    QStringList names;
    // Special-day names are taken for every matching entry, whatever the flags.
    for (const CalendarListEntry& e : specials_)
        if (e.month == m && e.day == d)
            names << e.name;
    QString equinoxName;
    // DayEquinox is only set when the date has a day number, so DayNumber here does not throw.
    if (flags & DayEquinox)
        equinoxName = DayNumber(y, m, d) == SpringEquinoxDay(y) ? QStringLiteral(u"春分の日")
                                                               : QStringLiteral(u"秋分の日");
    if (flags & DayListed)
        for (const CalendarListEntry& e : holidays_) {
            if (e.month != m || e.day != d)
                continue;
            // A list that names its substitute holidays also names the equinox days; each name is
            // given once, in its own place.
            if (substituteFromList && (e.name == substituteName() || e.name == equinoxName))
                continue;
            names << e.name;
        }
    if (!equinoxName.isEmpty())
        names << equinoxName;
    if (flags & DaySubstitute)
        names << substituteName();
    return ListToCommaText(names);
}

int CalendarModel::cellDay(int col, int row) const
{
    if (row < 1 || row > 6 || col < 0 || col > 6)
        return 0;
    // With the 1st on a Wednesday (first weekday 4), column 3 of row 1 gives k = 3 − 4 + 2 = 1.
    const int k = col - firstWeekday_ + 2 + 7 * (row - 1);
    const int length = monthLength();
    // Past the month's end, e.g. k = 33 in a 31-day month gives 202, the 2nd of the next month.
    if (k > length)
        return k - length + 200;
    if (k <= 0) {
        // Column 0 in that month gives k = −2; with a 30-day previous month the code is −2 + 30 +
        // 100 = 128, the 28th.
        const int previousLength = month_ == 1 ? 31 : DaysInMonth(year_, month_ - 1);
        return k + previousLength + 100;
    }
    return k;
}

CalendarDate CalendarModel::cellDate(int col, int row) const
{
    const int code = cellDay(col, row);
    if (code == 0)
        return {};
    if (code >= 200)
        return month_ == 12 ? CalendarDate{year_ + 1, 1, code - 200} : CalendarDate{year_, month_ + 1, code - 200};
    if (code >= 100)
        return month_ == 1 ? CalendarDate{year_ - 1, 12, code - 100} : CalendarDate{year_, month_ - 1, code - 100};
    return {year_, month_, code};
}

QColor CalendarModel::cellColor(int col, int row) const
{
    const int code = cellDay(col, row);
    // The heading row is drawn in black.
    if (code == 0)
        return QColor(0, 0, 0);
    if (code >= 100)
        return neighborDayColor;
    // Special days win over holidays, holidays over Sundays, and Sundays over Saturdays.
    const DayFlagSet flags = dayFlags(year_, month_, code);
    if (flags & DaySpecial)
        return specialDayColor;
    if (flags & (DayListed | DayEquinox | DaySubstitute))
        return holidayColor;
    if (flags & DaySunday)
        return sundayColor;
    if (flags & DaySaturday)
        return saturdayColor;
    return weekdayColor;
}

QString CalendarModel::cellText(int col, int row) const
{
    if (row == 0)
        return (col >= 0 && col < 7) ? CalendarWeekdayNames().at(col) : QString();
    const int code = cellDay(col, row);
    if (code == 0)
        return {};
    if (code >= 100)
        return showNeighbor ? QString::number(code % 100) : QString();
    return QString::number(code);
}

bool CalendarModel::canSelect(int col, int row) const
{
    const int code = cellDay(col, row);
    // Codes 1..D are the shown month; 0 and neighbour codes from 101 up cannot be selected.
    return code >= 1 && code <= 100;
}

int CalendarModel::columnOfDay(int day) const
{
    // Inverse of cellDay: with the 1st on a Sunday (first weekday 1), day 1 gives (1 + 1 + 5) % 7
    // = 0.
    return (firstWeekday_ + day + 5) % 7;
}

int CalendarModel::rowOfDay(int day) const
{
    return (day + firstWeekday_ - 2) / 7 + 1;
}
