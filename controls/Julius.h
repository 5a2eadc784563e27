#pragma once
// Date arithmetic on the chronological day number (the astronomical Julian day number of the civil
// date: 2000-01-01 is 2451545). Dates before 1582-10-05 are Julian, from 1582-10-15 on Gregorian;
// the ten days between do not exist. Widget-free.
#include <QString>
#include <stdexcept>

class EJuliusError : public std::runtime_error {
public:
    explicit EJuliusError(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The text of the error raised for the ten missing days of October 1582.
QString JuliusMissingDaysMessage();

// Day number of a date in the Julian calendar (any year from -4712 on).
int JulianCalendarDay(int y, int m, int d);
// Day number of a date in the Gregorian calendar (years from 1582 on); a year divisible by 4000 is
// not a leap year, so from the year 4000 on it leaves the proleptic Gregorian count.
int GregorianCalendarDay(int y, int m, int d);
// Julian before 1582-10-05, Gregorian from 1582-10-15; the days between raise EJuliusError.
int DayNumber(int y, int m, int d);

// 1 = Sunday ... 7 = Saturday.
int WeekdayOfDay(int n);
bool IsLeapYear(int y);
int DaysInMonth(int y, int m);

// Day numbers of the Japanese spring and autumn equinox days of a year (astronomical series).
int SpringEquinoxDay(int y);
int AutumnEquinoxDay(int y);
