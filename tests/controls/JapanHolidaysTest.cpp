// The national holidays of Japan: whole years as published, and the edges where the law changed.
#include "controls/JapanHolidays.h"

#include "controls/CalendarModel.h"
#include "controls/Julius.h"

#include <gtest/gtest.h>

namespace {

struct YearCase {
    int year;
    QList<JapanHoliday> holidays;
};

JapanHoliday h(int m, int d, const char16_t* name)
{
    return {m, d, QString::fromUtf16(name)};
}

// The lists as the government published them (the equinox days of 2027 as announced in 2026).
const QList<YearCase> publishedYears = {
    {2019,
     {h(1, 1, u"元日"), h(1, 14, u"成人の日"), h(2, 11, u"建国記念の日"), h(3, 21, u"春分の日"),
      h(4, 29, u"昭和の日"), h(4, 30, u"国民の休日"), h(5, 1, u"天皇の即位の日"), h(5, 2, u"国民の休日"),
      h(5, 3, u"憲法記念日"), h(5, 4, u"みどりの日"), h(5, 5, u"こどもの日"), h(5, 6, u"振替休日"),
      h(7, 15, u"海の日"), h(8, 11, u"山の日"), h(8, 12, u"振替休日"), h(9, 16, u"敬老の日"),
      h(9, 23, u"秋分の日"), h(10, 14, u"体育の日"), h(10, 22, u"即位礼正殿の儀"), h(11, 3, u"文化の日"),
      h(11, 4, u"振替休日"), h(11, 23, u"勤労感謝の日")}},
    {2020,
     {h(1, 1, u"元日"), h(1, 13, u"成人の日"), h(2, 11, u"建国記念の日"), h(2, 23, u"天皇誕生日"),
      h(2, 24, u"振替休日"), h(3, 20, u"春分の日"), h(4, 29, u"昭和の日"), h(5, 3, u"憲法記念日"),
      h(5, 4, u"みどりの日"), h(5, 5, u"こどもの日"), h(5, 6, u"振替休日"), h(7, 23, u"海の日"),
      h(7, 24, u"スポーツの日"), h(8, 10, u"山の日"), h(9, 21, u"敬老の日"), h(9, 22, u"秋分の日"),
      h(11, 3, u"文化の日"), h(11, 23, u"勤労感謝の日")}},
    {2021,
     {h(1, 1, u"元日"), h(1, 11, u"成人の日"), h(2, 11, u"建国記念の日"), h(2, 23, u"天皇誕生日"),
      h(3, 20, u"春分の日"), h(4, 29, u"昭和の日"), h(5, 3, u"憲法記念日"), h(5, 4, u"みどりの日"),
      h(5, 5, u"こどもの日"), h(7, 22, u"海の日"), h(7, 23, u"スポーツの日"), h(8, 8, u"山の日"),
      h(8, 9, u"振替休日"), h(9, 20, u"敬老の日"), h(9, 23, u"秋分の日"), h(11, 3, u"文化の日"),
      h(11, 23, u"勤労感謝の日")}},
    {2025,
     {h(1, 1, u"元日"), h(1, 13, u"成人の日"), h(2, 11, u"建国記念の日"), h(2, 23, u"天皇誕生日"),
      h(2, 24, u"振替休日"), h(3, 20, u"春分の日"), h(4, 29, u"昭和の日"), h(5, 3, u"憲法記念日"),
      h(5, 4, u"みどりの日"), h(5, 5, u"こどもの日"), h(5, 6, u"振替休日"), h(7, 21, u"海の日"),
      h(8, 11, u"山の日"), h(9, 15, u"敬老の日"), h(9, 23, u"秋分の日"), h(10, 13, u"スポーツの日"),
      h(11, 3, u"文化の日"), h(11, 23, u"勤労感謝の日"), h(11, 24, u"振替休日")}},
    {2026,
     {h(1, 1, u"元日"), h(1, 12, u"成人の日"), h(2, 11, u"建国記念の日"), h(2, 23, u"天皇誕生日"),
      h(3, 20, u"春分の日"), h(4, 29, u"昭和の日"), h(5, 3, u"憲法記念日"), h(5, 4, u"みどりの日"),
      h(5, 5, u"こどもの日"), h(5, 6, u"振替休日"), h(7, 20, u"海の日"), h(8, 11, u"山の日"),
      h(9, 21, u"敬老の日"), h(9, 22, u"国民の休日"), h(9, 23, u"秋分の日"), h(10, 12, u"スポーツの日"),
      h(11, 3, u"文化の日"), h(11, 23, u"勤労感謝の日")}},
    {2027,
     {h(1, 1, u"元日"), h(1, 11, u"成人の日"), h(2, 11, u"建国記念の日"), h(2, 23, u"天皇誕生日"),
      h(3, 21, u"春分の日"), h(3, 22, u"振替休日"), h(4, 29, u"昭和の日"), h(5, 3, u"憲法記念日"),
      h(5, 4, u"みどりの日"), h(5, 5, u"こどもの日"), h(7, 19, u"海の日"), h(8, 11, u"山の日"),
      h(9, 20, u"敬老の日"), h(9, 23, u"秋分の日"), h(10, 11, u"スポーツの日"), h(11, 3, u"文化の日"),
      h(11, 23, u"勤労感謝の日")}},
};

QString describe(const QList<JapanHoliday>& list)
{
    QStringList parts;
    for (const JapanHoliday& x : list)
        parts << QStringLiteral("%1/%2 %3").arg(x.month).arg(x.day).arg(x.name);
    return parts.join(QStringLiteral("; "));
}

}  // namespace

TEST(JapanHolidays, WholeYearsAsPublished)
{
    for (const YearCase& c : publishedYears)
        EXPECT_EQ(JapanHolidays(c.year), c.holidays)
            << c.year << "\n got:  " << describe(JapanHolidays(c.year)).toStdString()
            << "\n want: " << describe(c.holidays).toStdString();
}

TEST(JapanHolidays, WhereTheLawChanged)
{
    struct Case {
        int y, m, d;
        const char16_t* name;  // u"" for a working day
    };
    const Case cases[] = {
        // The law took effect on 20 July 1948.
        {1948, 1, 1, u""}, {1948, 5, 3, u""}, {1948, 9, 23, u"秋分の日"}, {1948, 11, 23, u"勤労感謝の日"},
        {1949, 1, 15, u"成人の日"}, {1949, 4, 29, u"天皇誕生日"},
        // Days added in 1966 and 1967, and in 1996 and 2016.
        {1965, 9, 15, u""}, {1966, 9, 15, u"敬老の日"}, {1966, 10, 10, u"体育の日"},
        {1966, 2, 11, u""}, {1967, 2, 11, u"建国記念の日"},
        {1995, 7, 20, u""}, {1996, 7, 20, u"海の日"}, {2015, 8, 11, u""}, {2016, 8, 11, u"山の日"},
        // Substitute holidays begin with the law of 12 April 1973: 11 February 1973 was a Sunday
        // without one, 29 April 1973 the first Sunday holiday with one.
        {1973, 2, 12, u""}, {1973, 4, 30, u"振替休日"},
        // Fixed 成人の日 and 体育の日 until 1999, then Mondays.
        {1999, 1, 15, u"成人の日"}, {1999, 1, 11, u""}, {1999, 10, 10, u"体育の日"}, {1999, 10, 11, u"振替休日"},
        {2000, 1, 10, u"成人の日"}, {2000, 1, 15, u""}, {2000, 10, 9, u"体育の日"}, {2000, 10, 10, u""},
        // Fixed 海の日 and 敬老の日 until 2002, then Mondays.
        {2002, 7, 20, u"海の日"}, {2002, 9, 15, u"敬老の日"}, {2003, 7, 21, u"海の日"}, {2003, 7, 20, u""},
        {2004, 9, 20, u"敬老の日"}, {2004, 9, 15, u""},
        // 4 May between two holidays: from 1988 (1986 a Sunday, 1987 a substitute holiday), named
        // みどりの日 from 2007.
        {1986, 5, 4, u""}, {1987, 5, 4, u"振替休日"}, {1988, 5, 4, u"国民の休日"}, {2006, 5, 4, u"国民の休日"},
        {2007, 5, 4, u"みどりの日"},
        // 29 April.
        {1988, 4, 29, u"天皇誕生日"}, {1989, 4, 29, u"みどりの日"}, {2006, 4, 29, u"みどりの日"},
        {2007, 4, 29, u"昭和の日"},
        // From 2007 a Sunday holiday followed by holidays gives the next free day.
        {2008, 5, 6, u"振替休日"}, {2025, 5, 5, u"こどもの日"}, {2025, 5, 6, u"振替休日"},
        // 天皇誕生日 moves: none at all in 2019.
        {1988, 12, 23, u""}, {1989, 12, 23, u"天皇誕生日"}, {2018, 12, 23, u"天皇誕生日"},
        {2018, 12, 24, u"振替休日"}, {2019, 12, 23, u""}, {2019, 2, 23, u""}, {2019, 4, 29, u"昭和の日"},
        {2020, 2, 23, u"天皇誕生日"},
        // September days between 敬老の日 and 秋分の日.
        {2009, 9, 22, u"国民の休日"}, {2015, 9, 22, u"国民の休日"}, {2026, 9, 22, u"国民の休日"},
        {2032, 9, 21, u"国民の休日"},
        // Holidays of one year.
        {1959, 4, 10, u"皇太子明仁親王の結婚の儀"}, {1960, 4, 10, u""}, {1989, 2, 24, u"昭和天皇の大喪の礼"},
        {1990, 11, 12, u"即位礼正殿の儀"}, {1993, 6, 9, u"皇太子徳仁親王の結婚の儀"},
        // The moved days of 2020 and 2021 left October without スポーツの日.
        {2020, 10, 12, u""}, {2021, 10, 11, u""}, {2020, 8, 11, u""}, {2022, 10, 10, u"スポーツの日"},
        {2019, 10, 14, u"体育の日"},
        // The last year of the table.
        {2099, 1, 1, u"元日"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JapanHolidayName(c.y, c.m, c.d), QString::fromUtf16(c.name)) << c.y << "-" << c.m << "-" << c.d;
}

TEST(JapanHolidays, OutsideTheCoveredYearsNothing)
{
    EXPECT_TRUE(JapanHolidays(FirstJapanHolidayYear - 1).isEmpty());
    EXPECT_TRUE(JapanHolidays(LastJapanHolidayYear + 1).isEmpty());
    EXPECT_TRUE(JapanHolidays(0).isEmpty());
    EXPECT_FALSE(JapanHolidays(FirstJapanHolidayYear).isEmpty());
    EXPECT_EQ(JapanHolidayName(2100, 1, 1), QString());
}

TEST(JapanHolidays, EquinoxDaysAreTheComputedOnes)
{
    for (int y = 1949; y <= 2099; ++y) {
        int spring = 0, autumn = 0;
        for (const JapanHoliday& x : JapanHolidays(y)) {
            if (x.name == QStringLiteral(u"春分の日"))
                spring = DayNumber(y, x.month, x.day);
            if (x.name == QStringLiteral(u"秋分の日"))
                autumn = DayNumber(y, x.month, x.day);
        }
        EXPECT_EQ(spring, SpringEquinoxDay(y)) << y;
        EXPECT_EQ(autumn, AutumnEquinoxDay(y)) << y;
    }
}

// Over every year: dates in order and real, and each rest day where its rule puts it.
TEST(JapanHolidays, EveryYearKeepsTheRules)
{
    for (int y = FirstJapanHolidayYear; y <= LastJapanHolidayYear; ++y) {
        const QList<JapanHoliday> list = JapanHolidays(y);
        auto nameOn = [&](int n) {
            for (const JapanHoliday& x : list)
                if (DayNumber(y, x.month, x.day) == n)
                    return x.name;
            return QString();
        };
        const QString substitute = QStringLiteral(u"振替休日");
        const QString citizens = QStringLiteral(u"国民の休日");
        int previous = 0;
        for (const JapanHoliday& x : list) {
            ASSERT_TRUE(x.month >= 1 && x.month <= 12 && x.day >= 1 && x.day <= DaysInMonth(y, x.month)) << y;
            const int n = DayNumber(y, x.month, x.day);
            EXPECT_GT(n, previous) << y << "-" << x.month << "-" << x.day;
            previous = n;
            if (x.name == substitute) {
                // Back over the holidays before it there is a holiday on a Sunday.
                int k = n - 1;
                while (!nameOn(k).isEmpty() && WeekdayOfDay(k) != 1)
                    --k;
                EXPECT_EQ(WeekdayOfDay(k), 1) << y << "-" << x.month << "-" << x.day;
                EXPECT_FALSE(nameOn(k).isEmpty()) << y << "-" << x.month << "-" << x.day;
            } else if (x.name == citizens) {
                for (int k : {n - 1, n + 1}) {
                    const QString side = nameOn(k);
                    EXPECT_TRUE(!side.isEmpty() && side != substitute && side != citizens)
                        << y << "-" << x.month << "-" << x.day;
                }
            } else if (WeekdayOfDay(n) == 1 && n >= DayNumber(1973, 4, 12)) {
                // A holiday on a Sunday is followed by a rest day, unless (before 2007) the
                // Monday is a holiday itself.
                EXPECT_FALSE(nameOn(n + 1).isEmpty()) << y << "-" << x.month << "-" << x.day;
            }
        }
    }
}

TEST(JapanHolidays, LinesReadBackAsTheCalendarsList)
{
    const QStringList lines = JapanHolidayLines(2026);
    const QList<JapanHoliday> holidays = JapanHolidays(2026);
    ASSERT_EQ(lines.size(), holidays.size());
    EXPECT_EQ(lines.at(0), QStringLiteral(u"1,1,元日"));
    for (int i = 0; i < lines.size(); ++i) {
        const CalendarListEntry e = ParseCalendarListLine(lines.at(i));
        EXPECT_EQ(e.month, holidays.at(i).month);
        EXPECT_EQ(e.day, holidays.at(i).day);
        EXPECT_EQ(e.name, holidays.at(i).name);
    }
}
