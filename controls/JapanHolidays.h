#pragma once
// The national holidays of Japan, year by year, by the rules of the holiday law as it stood in each
// year: the fixed days, the Monday holidays, the days that moved, the one-off holidays, the equinox
// days (computed by Julius), the substitute holidays (振替休日) and the days between two holidays
// (国民の休日). Widget-free; each year is computed once and kept.
#include <QList>
#include <QString>
#include <QStringList>

struct JapanHoliday {
    int month = 0;
    int day = 0;
    QString name;
    friend bool operator==(const JapanHoliday&, const JapanHoliday&) = default;
};

// The years the table covers: the law took effect on 20 July 1948; beyond 2099 the equinox series
// and the law itself are guesses.
inline constexpr int FirstJapanHolidayYear = 1948;
inline constexpr int LastJapanHolidayYear = 2099;

// The holidays of a year in date order; empty outside the covered years.
QList<JapanHoliday> JapanHolidays(int year);
// The name of the holiday on a date, empty when the date is no holiday.
QString JapanHolidayName(int year, int month, int day);
// The holidays of a year as lines of the calendar's holiday list: comma text of month, day, name.
QStringList JapanHolidayLines(int year);
