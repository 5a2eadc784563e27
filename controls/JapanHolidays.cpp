#include "controls/JapanHolidays.h"

#include "base/TextConv.h"
#include "controls/Julius.h"

#include <QHash>
#include <algorithm>
#include <mutex>

namespace {

const QString substituteName = QStringLiteral(u"振替休日");
const QString citizensName = QStringLiteral(u"国民の休日");

// Day numbers from which a rule holds.
int dayOf(int y, int m, int d)
{
    return DayNumber(y, m, d);
}

// The day of the month of the n-th Monday of a month.
int nthMonday(int y, int m, int n)
{
    const int first = WeekdayOfDay(dayOf(y, m, 1));  // 1 = Sunday, 2 = Monday
    const int firstMonday = 1 + (2 - first + 7) % 7;
    return firstMonday + 7 * (n - 1);
}

struct Named {
    int n = 0;  // day number
    QString name;
};

// The holidays named by law (国民の祝日) of a year, including the one-off holidays.
QList<Named> namedHolidays(int y)
{
    QList<Named> list;
    auto add = [&](int m, int d, const QString& name) { list.append({dayOf(y, m, d), name}); };

    if (y >= 1949)
        add(1, 1, QStringLiteral(u"元日"));
    if (y >= 1949)
        add(1, y >= 2000 ? nthMonday(y, 1, 2) : 15, QStringLiteral(u"成人の日"));
    if (y >= 1967)
        add(2, 11, QStringLiteral(u"建国記念の日"));
    if (y >= 2020)
        add(2, 23, QStringLiteral(u"天皇誕生日"));
    if (y >= 1949)
        list.append({SpringEquinoxDay(y), QStringLiteral(u"春分の日")});
    if (y >= 1949 && y <= 1988)
        add(4, 29, QStringLiteral(u"天皇誕生日"));
    else if (y >= 1989 && y <= 2006)
        add(4, 29, QStringLiteral(u"みどりの日"));
    else if (y >= 2007)
        add(4, 29, QStringLiteral(u"昭和の日"));
    if (y >= 1949)
        add(5, 3, QStringLiteral(u"憲法記念日"));
    if (y >= 2007)
        add(5, 4, QStringLiteral(u"みどりの日"));
    if (y >= 1949)
        add(5, 5, QStringLiteral(u"こどもの日"));

    const QString umi = QStringLiteral(u"海の日");
    if (y == 2020)
        add(7, 23, umi);
    else if (y == 2021)
        add(7, 22, umi);
    else if (y >= 2003)
        add(7, nthMonday(y, 7, 3), umi);
    else if (y >= 1996)
        add(7, 20, umi);

    const QString sports = QStringLiteral(u"スポーツの日");
    if (y == 2020)
        add(7, 24, sports);
    else if (y == 2021)
        add(7, 23, sports);

    const QString yama = QStringLiteral(u"山の日");
    if (y == 2020)
        add(8, 10, yama);
    else if (y == 2021)
        add(8, 8, yama);
    else if (y >= 2016)
        add(8, 11, yama);

    if (y >= 1966)
        add(9, y >= 2003 ? nthMonday(y, 9, 3) : 15, QStringLiteral(u"敬老の日"));
    if (y >= 1948)
        list.append({AutumnEquinoxDay(y), QStringLiteral(u"秋分の日")});

    if (y >= 1966 && y <= 1999)
        add(10, 10, QStringLiteral(u"体育の日"));
    else if (y >= 2000 && y <= 2019)
        add(10, nthMonday(y, 10, 2), QStringLiteral(u"体育の日"));
    else if (y >= 2022)
        add(10, nthMonday(y, 10, 2), sports);

    if (y >= 1948) {
        add(11, 3, QStringLiteral(u"文化の日"));
        add(11, 23, QStringLiteral(u"勤労感謝の日"));
    }
    if (y >= 1989 && y <= 2018)
        add(12, 23, QStringLiteral(u"天皇誕生日"));

    // Holidays of one year only, each by its own law.
    switch (y) {
    case 1959: add(4, 10, QStringLiteral(u"皇太子明仁親王の結婚の儀")); break;
    case 1989: add(2, 24, QStringLiteral(u"昭和天皇の大喪の礼")); break;
    case 1990: add(11, 12, QStringLiteral(u"即位礼正殿の儀")); break;
    case 1993: add(6, 9, QStringLiteral(u"皇太子徳仁親王の結婚の儀")); break;
    case 2019:
        add(5, 1, QStringLiteral(u"天皇の即位の日"));
        add(10, 22, QStringLiteral(u"即位礼正殿の儀"));
        break;
    default: break;
    }

    // The law took effect on 20 July 1948; nothing before it is a holiday under it.
    const int lawStart = dayOf(1948, 7, 20);
    list.removeIf([&](const Named& h) { return h.n < lawStart; });
    std::sort(list.begin(), list.end(), [](const Named& a, const Named& b) { return a.n < b.n; });
    return list;
}

QList<JapanHoliday> computeYear(int y)
{
    if (y < FirstJapanHolidayYear || y > LastJapanHolidayYear)
        return {};
    const QList<Named> named = namedHolidays(y);
    QHash<int, QString> names;
    for (const Named& h : named)
        names.insert(h.n, h.name);
    auto isNamed = [&](int n) { return names.contains(n) && names.value(n) != substituteName; };

    // 振替休日: a holiday on a Sunday gives the next day off from 12 April 1973; from 2007 the next
    // day that is not itself a holiday, so that two holidays in a row still give one day.
    const int substituteStart = dayOf(1973, 4, 12);
    const int nextFreeDayStart = dayOf(2007, 1, 1);
    for (const Named& h : named) {
        if (h.n < substituteStart || WeekdayOfDay(h.n) != 1)
            continue;
        int n = h.n + 1;
        if (h.n >= nextFreeDayStart) {
            while (isNamed(n))
                ++n;
        } else if (isNamed(n)) {
            continue;
        }
        if (!names.contains(n))
            names.insert(n, substituteName);
    }

    // 国民の休日: from 27 December 1985, a day between two holidays named by law; before 2007 a
    // Sunday or a substitute holiday stayed as it was.
    const int citizensStart = dayOf(1985, 12, 27);
    for (const Named& h : named) {
        const int n = h.n + 1;
        if (n < citizensStart || names.contains(n) || !isNamed(n + 1) || !isNamed(n - 1))
            continue;
        if (n < nextFreeDayStart && WeekdayOfDay(n) == 1)
            continue;
        names.insert(n, citizensName);
    }

    QList<int> days = names.keys();
    std::sort(days.begin(), days.end());
    const int yearStart = dayOf(y, 1, 1);
    QList<JapanHoliday> result;
    result.reserve(days.size());
    for (int n : days) {
        // Month and day from the day number; every holiday lies within the year.
        int m = 1, rest = n - yearStart + 1;
        while (rest > DaysInMonth(y, m)) {
            rest -= DaysInMonth(y, m);
            ++m;
        }
        result.append({m, rest, names.value(n)});
    }
    return result;
}

}  // namespace

QList<JapanHoliday> JapanHolidays(int year)
{
    // The calendar asks again on every change of the shown year; a year is computed once.
    static std::mutex lock;
    static QHash<int, QList<JapanHoliday>> cache;
    const std::lock_guard<std::mutex> guard(lock);
    auto it = cache.constFind(year);
    if (it == cache.constEnd())
        it = cache.insert(year, computeYear(year));
    return *it;
}

QString JapanHolidayName(int year, int month, int day)
{
    for (const JapanHoliday& h : JapanHolidays(year))
        if (h.month == month && h.day == day)
            return h.name;
    return {};
}

QStringList JapanHolidayLines(int year)
{
    QStringList lines;
    for (const JapanHoliday& h : JapanHolidays(year))
        lines << ListToCommaText({QString::number(h.month), QString::number(h.day), h.name});
    return lines;
}
