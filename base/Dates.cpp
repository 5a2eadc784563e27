/*
 * Converts between QDate or QDateTime and DateValue, a day count from Epoch with the time of day
 * as fraction, and formats and parses the date and time texts. Every "now" goes through
 * CurrentDateTime, so a clock fixed by SetClockForTests also drives Now, Today, TimeText and the
 * year assumed when parsing. QDateFromDate is the single way back to calendar dates: values below
 * 1, above 3e6 or not a number give an invalid QDate, which DateText, GetCalendarDay and
 * MonthDayWeekdayText each handle as no date.
 */
#include "base/Dates.h"

#include "base/Interaction.h"
#include "base/TextConv.h"

#include <QRegularExpression>
#include <cmath>

namespace {

const QDate Epoch(1899, 12, 30);
QDateTime fixedClock;

// 1999 gives 99 and 2023 gives 23; from 2100 on the result has three digits (2100 gives 100).
int TwoDigitYear(int year)
{
    return year < 2000 ? year - 1900 : year - 2000;
}

QString Two(int v)
{
    // "%.2d": at least two digits, a minus sign in front of negatives.
    return v < 0 ? u'-' + QString::number(-v).rightJustified(2, u'0') : QString::number(v).rightJustified(2, u'0');
}

const char16_t* const ShortWeekdays[7] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};

} // namespace

DateValue DateFromQDate(const QDate& date)
{
    // An invalid date gives 0, which reads back as "no date"; 14 December 2023 gives 45274.
    return date.isValid() ? static_cast<DateValue>(Epoch.daysTo(date)) : 0;
}

DateValue DateFromYmd(int year, int month, int day)
{
    return DateFromQDate(QDate(year, month, day));
}

DateValue DateFromQDateTime(const QDateTime& dt)
{
    const QTime t = dt.time();
    // The time is a fraction of a day: noon adds 43200000 / 86400000 = 0.5.
    return DateFromQDate(dt.date()) + t.msecsSinceStartOfDay() / 86400000.0;
}

QDate QDateFromDate(DateValue date)
{
    // Written as !(date >= 1) so that a NaN value is rejected too.
    if (!(date >= 1) || date > 3e6)
        return {};
    // floor drops the time fraction, so 45274.75 still gives 14 December 2023.
    return Epoch.addDays(static_cast<qint64>(std::floor(date)));
}

QDateTime CurrentDateTime()
{
    return fixedClock.isValid() ? fixedClock : QDateTime::currentDateTime();
}

DateValue Now()
{
    return DateFromQDateTime(CurrentDateTime());
}

DateValue Today()
{
    return DateFromQDate(CurrentDateTime().date());
}

void SetClockForTests(const QDateTime& fixed)
{
    fixedClock = fixed;
}

QString DateText(int mode, DateValue date)
{
    // A value that is no date shows as year 2000, month and day 0; mode 2 then gives "00/00/00".
    int y = 2000, m = 0, d = 0;
    const QDate q = QDateFromDate(date);
    if (q.isValid()) {
        y = q.year();
        m = q.month();
        d = q.day();
    }
    const int yy = TwoDigitYear(y);
    switch (mode) {
    case 2000:
        // arg with width pads with blanks, not zeros: 5 March 2023 gives "2023年 3月 5日".
        return QStringLiteral("%1年%2月%3日").arg(y, 4).arg(m, 2).arg(d, 2);
    case 1:
        return Two(yy) + QStringLiteral("年") + Two(m) + QStringLiteral("月") + Two(d) + QStringLiteral("日");
    case 2:
        return Two(yy) + u'/' + Two(m) + u'/' + Two(d);
    case 3:
        return Two(yy) + u'/' + Two(m);
    case 4:
        return Two(m) + u'/' + Two(d);
    case 5:
        return Two(m) + QStringLiteral("月") + Two(d) + QStringLiteral("日");
    case 6:
        return Two(yy) + Two(m) + Two(d);
    case 41:
        return Two(d);
    default:
        return {};
    }
}

QString TodayText(int mode)
{
    return DateText(mode, Now());
}

QString TimeText(int mode, const QTime& t)
{
    switch (mode) {
    case 1: return Two(t.hour()) + QStringLiteral("時") + Two(t.minute()) + QStringLiteral("分") + Two(t.second()) + QStringLiteral("秒");
    case 2: return Two(t.hour()) + u':' + Two(t.minute()) + u':' + Two(t.second());
    case 3: return Two(t.hour()) + u':' + Two(t.minute());
    case 4: return Two(t.hour()) + QStringLiteral("時") + Two(t.minute()) + QStringLiteral("分");
    default: return {};
    }
}

QString TimeText(int mode)
{
    return TimeText(mode, CurrentDateTime().time());
}

CalendarDay GetCalendarDay(DateValue date)
{
    CalendarDay c;
    const QDate q = QDateFromDate(date);
    if (!q.isValid())
        return c;
    c.Year = static_cast<qint16>(q.year());
    c.Month = static_cast<qint16>(q.month());
    c.Day = static_cast<qint16>(q.day());
    // dayOfWeek runs 1 (Monday) to 7 (Sunday); % 7 turns Sunday into 0 as CalendarDay wants.
    c.Weekday = static_cast<qint16>(q.dayOfWeek() % 7);
    c.FirstWeekday = static_cast<qint16>(WeekdayOf(q.year(), q.month(), 1));
    c.MonthLength = static_cast<qint16>(DaysInMonthOf(q.year(), q.month()));
    return c;
}

int WeekdayOf(int year, int month, int day)
{
    const QDate q(year, month, day);
    // Same mapping plus one for the 1-based form: Thursday 14 December 2023 has dayOfWeek 4 and
    // gives 5, a Sunday gives 1.
    return q.isValid() ? q.dayOfWeek() % 7 + 1 : 0;
}

bool IsGregorianLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonthOf(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return days[month - 1] + (month == 2 && IsGregorianLeapYear(year) ? 1 : 0);
}

QString MonthDayWeekdayText(DateValue date)
{
    const QDate q = QDateFromDate(date);
    if (!q.isValid())
        return {};
    return Two(q.month()) + u'/' + Two(q.day()) + u'(' + QString::fromUtf16(ShortWeekdays[q.dayOfWeek() % 7]) + u')';
}

DateValue ParseDateTextQuiet(const QString& text, bool* ok)
{
    if (ok)
        *ok = true;
    // Only a text that is empty as given means "no date"; one that is empty only after the
    // weekday is cut off ("(木)") is no date text at all.
    QString t = TrimBlanks(text);
    if (t.isEmpty())
        return 0;
    // "12/14(木)" is cut to "12/14" before matching.
    const qsizetype paren = t.indexOf(u'(');
    if (paren >= 0)
        t = TrimBlanks(t.left(paren));
    static const QRegularExpression form(QStringLiteral("^(\\d{1,4})/(\\d{1,2})(?:/(\\d{1,2}))?$"));
    const QRegularExpressionMatch m = form.match(t);
    if (m.hasMatch()) {
        int y, mo, d;
        // Two parts are month and day of the current year.
        if (m.captured(3).isEmpty()) {
            y = CurrentDateTime().date().year();
            mo = m.captured(1).toInt();
            d = m.captured(2).toInt();
        } else {
            y = m.captured(1).toInt();
            mo = m.captured(2).toInt();
            d = m.captured(3).toInt();
            // A two-digit year is taken in the window around the current year, as the platform does.
            if (m.captured(1).size() <= 2) {
                const int now = CurrentDateTime().date().year();
                const int century = now / 100 * 100;
                y += century;
                if (y > now + 50)
                    y -= 100;
                else if (y <= now - 50)
                    y += 100;
            }
        }
        const QDate q(y, mo, d);
        // Impossible days such as 2/30 give an invalid QDate, and year 0 is refused, so both fall
        // through to not ok.
        if (q.isValid() && y >= 1)
            return DateFromQDate(q);
    }
    if (ok)
        *ok = false;
    return 0;
}

DateValue ParseDateText(const QString& text)
{
    bool ok = true;
    const DateValue d = ParseDateTextQuiet(text, &ok);
    // An empty text is ok and raises no message; the message names the trimmed text.
    if (!ok)
        NoticeBox(QStringLiteral("エラー"),
                  ListToCommaText({QStringLiteral("「%1」は正しい日付ではありません。").arg(TrimBlanks(text))}));
    return d;
}
