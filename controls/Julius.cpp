#include "controls/Julius.h"

#include <cmath>

EJuliusError::EJuliusError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message)
{
}

QString JuliusMissingDaysMessage()
{
    return QStringLiteral(u"1582/10/5-10/14は存在しません。");
}

namespace {

// trunc of a quotient, as the formulas take it (toward zero, also for negative numerators).
int truncDiv(int a, int b)
{
    return a / b;  // C++ integer division truncates toward zero
}

bool divisible(int y, int n)
{
    return y % n == 0;
}

}  // namespace

int JulianCalendarDay(int y, int m, int d)
{
    int a = 0;
    if (m > 2) {
        const int leap = divisible(y + 4712, 4) ? 1 : 0;
        // trunc(0.4·m + 1.2) computed exactly: (4m + 12) / 10 for the positive m of a month.
        a = leap - truncDiv(4 * m + 12, 10) - 1;
    }
    // trunc((y + 4715) × 365.25) exactly: (y + 4715) · 1461 / 4, truncated toward zero.
    const long long years = static_cast<long long>(y + 4715) * 1461;
    const int yearDays = static_cast<int>(years / 4);
    return yearDays + a + d - 1 + 31 * (m - 1) - 1095;
}

int GregorianCalendarDay(int y, int m, int d)
{
    int n = JulianCalendarDay(y, m, d) - 10;
    if (m > 2)
        n += (divisible(y, 400) ? 1 : 0) - (divisible(y, 100) ? 1 : 0) - (divisible(y, 4000) ? 1 : 0);
    // trunc(trunc((y − 1501) / 100) × 0.75): k × 0.75 truncated is 3k / 4 truncated.
    const int centuries = truncDiv(y - 1501, 100);
    n -= truncDiv(3 * centuries, 4) + truncDiv(y - 1, 4000);
    return n;
}

int DayNumber(int y, int m, int d)
{
    if (y < 1582 || (y == 1582 && m < 10) || (y == 1582 && m == 10 && d <= 4))
        return JulianCalendarDay(y, m, d);
    if (y > 1582 || m > 10 || d >= 15)
        return GregorianCalendarDay(y, m, d);
    throw EJuliusError(JuliusMissingDaysMessage());
}

int WeekdayOfDay(int n)
{
    int w = (n + 1) % 7;
    if (w < 0)
        w += 7;  // a day number before the epoch still gives a weekday 1..7
    return w + 1;
}

bool IsLeapYear(int y)
{
    if (y > 1581) {
        if (divisible(y, 4000))
            return false;
        if (divisible(y, 400))
            return true;
        if (divisible(y, 100))
            return false;
        return divisible(y, 4);
    }
    return divisible(y + 4712, 4);
}

int DaysInMonth(int y, int m)
{
    static const int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12)
        return 0;
    return lengths[m - 1] + ((m == 2 && IsLeapYear(y)) ? 1 : 0);
}

namespace {

// The series is evaluated in extended precision and S and T are stored as doubles in between,
// as the original computed them; the stored roundings decide the rare days near midnight.
long double sinDeg(long double angle)
{
    return std::sin(angle / 180.0L * 3.14159265358979323846264338327950288L);
}

}  // namespace

int SpringEquinoxDay(int y)
{
    const long double b = y - 2000;
    const double s = static_cast<double>(
        0.002L * (sinDeg(321.0L - 30.37L * b) + sinDeg(249.0L + 0.19L * b) + sinDeg(202.0L - 132.57L * b)
                  + sinDeg(84.0L - 90.37L * b))
        - 0.00004871850323926L * b + 0.001L * sinDeg(132.0L - 134.81L * b)
        + 0.005L * sinDeg(239.0L - 19.34L * b));
    const double t = static_cast<double>(1e-7L * b * b - s);
    return static_cast<int>(std::trunc(365.24229L * b + 2451624.683L + t));
}

int AutumnEquinoxDay(int y)
{
    const long double b = y - 2000;
    const double s = static_cast<double>(
        0.002L * (sinDeg(485.0L - 30.37L * b) + sinDeg(249.0L + 0.19L * b) + sinDeg(268.2L - 132.57L * b)
                  + sinDeg(309.2L - 90.37L * b))
        + 0.00004871850323926L * b + 0.001L * sinDeg(244.6L - 134.81L * b)
        + 0.005L * sinDeg(248.6L - 19.34L * b));
    const double t = static_cast<double>(1e-7L * b * b - s);
    return static_cast<int>(std::trunc(365.24206L * b + 2451811.096L + t));
}
