#pragma once
// Dates as the sheets, printouts and file names show them.
// A date is a day count since 30 December 1899 with the time as fraction; below 1 means "no date".
#include <QDate>
#include <QDateTime>
#include <QString>

using DateValue = double;

struct CalendarDay {
    qint16 Year = 0;
    qint16 Month = 0;
    qint16 Day = 0;
    qint16 Weekday = 0;       // 0 = Sunday … 6 = Saturday
    qint16 FirstWeekday = 0;  // weekday of the 1st of the month, 1 = Sunday … 7 = Saturday
    qint16 MonthLength = 0;
};

DateValue DateFromQDate(const QDate& date);
DateValue DateFromYmd(int year, int month, int day);
DateValue DateFromQDateTime(const QDateTime& dt);
QDate QDateFromDate(DateValue date);     // invalid for values below 1

// The current moment; tests may fix it.
QDateTime CurrentDateTime();
DateValue Now();
DateValue Today();
void SetClockForTests(const QDateTime& fixed);  // an invalid value returns to the real clock

// Modes 2000, 1, 2, 3, 4, 5, 6, 41; any other mode gives an empty text.
QString DateText(int mode, DateValue date);
QString TodayText(int mode);
// Modes 1 to 4 of the current time; any other mode gives an empty text.
QString TimeText(int mode);
QString TimeText(int mode, const QTime& time);

CalendarDay GetCalendarDay(DateValue date);
int WeekdayOf(int year, int month, int day);   // 1 = Sunday … 7 = Saturday
bool IsGregorianLeapYear(int year);
int DaysInMonthOf(int year, int month);
// "MM/dd(w)" with the short Japanese weekday, e.g. 12/14(木).
QString MonthDayWeekdayText(DateValue date);
// "yyyy/mm/dd" or "mm/dd" (current year); anything from "(" on is ignored; an empty (or blank)
// text gives 0. A text that is empty only once "(" and what follows are cut off is no valid date.
// A text that is no valid date is reported through the message seam and gives 0.
DateValue ParseDateText(const QString& text);
// The same without any message; `ok` tells whether the text was a valid date (or empty).
DateValue ParseDateTextQuiet(const QString& text, bool* ok);
