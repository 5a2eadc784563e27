// Stand-ins for foundation routines whose implementation is not on this branch yet (the foundation
// issue brings them). Each group switches itself off once the real source file exists, and every
// definition is weak, so a real definition that is linked in wins. Delete this file (and its twin
// in tests/dialogs) once base/ has its sources.
#include "base/Dates.h"
#include "base/Interaction.h"
#include "base/TextConv.h"

#include <QTime>
#include <cmath>

#define STOCKLE_STAND_IN __attribute__((weak))

#if !__has_include("base/TextConv.cpp")
// Keeps only digits, '.' and '-', drops zeros until some other character has been kept, and stops
// after 100 kept characters. It returns 0 when nothing is kept or the rest fails to parse. For
// example "¥012.5円" keeps "12.5" and gives 12.5, "00.5" keeps ".5", and "1-2" fails and gives 0.
STOCKLE_STAND_IN long double ParseNumber(const QString& text)
{
    QString kept;
    for (QChar c : text) {
        if (kept.size() >= 100)
            break;
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'-'))
            continue;
        if (kept.isEmpty() && c == u'0')
            continue;
        kept += c;
    }
    if (kept.isEmpty())
        return 0;
    bool ok = false;
    const double v = kept.toDouble(&ok);
    return ok ? v : 0;
}

STOCKLE_STAND_IN double ParseFloat(const QString& text)
{
    return static_cast<double>(ParseNumber(text));
}

STOCKLE_STAND_IN QString FloatText(double value)
{
    return QString::number(value, 'g', 15);
}

STOCKLE_STAND_IN QString TrimBlanks(const QString& text)
{
    int b = 0, e = text.size();
    while (b < e && IsBlankChar(text.at(b)))
        ++b;
    while (e > b && IsBlankChar(text.at(e - 1)))
        --e;
    return text.mid(b, e - b);
}

// Quotes an item that is empty or holds a space, comma or double quote, and doubles any quote
// inside it. So {"a b", "x", ""} becomes "a b" in quotes, then x, then a pair of quotes, joined by
// commas.
STOCKLE_STAND_IN QString ListToCommaText(const QStringList& list)
{
    QStringList out;
    for (const QString& s : list) {
        if (s.isEmpty() || s.contains(u' ') || s.contains(u',') || s.contains(u'"'))
            out << u'"' + QString(s).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
        else
            out << s;
    }
    return out.join(u',');
}

// Skips characters at or below space around items. A quoted item may hold commas and blanks, with
// "" standing for one quote. An unquoted item ends at the first blank or comma, so a b yields two
// items. A trailing comma adds one empty item, and dropEmpty removes every empty item at the end.
// For example a quoted "  1" followed by ,1,x, gives "  1", "1", "x" and "".
STOCKLE_STAND_IN QStringList CommaTextToList(const QString& text, bool dropEmpty)
{
    QStringList out;
    int i = 0;
    const int n = text.size();
    while (i < n && text.at(i) <= u' ')
        ++i;
    while (i < n) {
        QString item;
        if (text.at(i) == u'"') {
            ++i;
            while (i < n) {
                if (text.at(i) == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
        } else {
            while (i < n && text.at(i) > u' ' && text.at(i) != u',')
                item += text.at(i++);
        }
        out << item;
        while (i < n && text.at(i) <= u' ')
            ++i;
        if (i < n && text.at(i) == u',') {
            ++i;
            if (i == n)
                out << QString();
            while (i < n && text.at(i) <= u' ')
                ++i;
        }
    }
    if (dropEmpty)
        out.removeAll(QString());
    return out;
}
#endif

#if !__has_include("base/Interaction.cpp")
namespace {
class SilentDriver : public InteractionDriver {
public:
    // Every question gets a default-constructed Answer and every other request is ignored, so code
    // that asks the user runs without one.
    Answer ask(const Question&) override { return {}; }
    void playSound(int, const QString&) override {}
    void movePointer(const QPoint&, const QString&) override {}
    QPoint pointerPos() override { return {}; }
    void showHelp(const QString&) override {}
};
SilentDriver silentDriver;
InteractionDriver* currentDriver = nullptr;
}  // namespace

STOCKLE_STAND_IN bool SoundOn = false;

// With no driver installed, or after nullptr is installed, every call goes to the silent driver.
STOCKLE_STAND_IN InteractionDriver& Driver()
{
    return currentDriver ? *currentDriver : silentDriver;
}

// Returns the driver installed before, or nullptr if there was none, so a caller can put it back
// afterwards.
STOCKLE_STAND_IN InteractionDriver* SetInteractionDriver(InteractionDriver* driver)
{
    InteractionDriver* previous = currentDriver;
    currentDriver = driver;
    return previous;
}

STOCKLE_STAND_IN Answer Ask(const Question& question)
{
    return Driver().ask(question);
}

STOCKLE_STAND_IN QString SoundFile(int n)
{
    static const char* const files[] = {"wNO.wav",    "wOK.wav",    "wNO.wav",    "wquest.wav",   "wArara.wav",
                                        "wclik.wav",  "wStart.wav", "wDING.wav",  "wSubStart.WAV"};
    // Only indices 0 to 8 have a name; any other index gives an empty string, which PlaySound then
    // ignores.
    return (n >= 0 && n <= 8) ? QString::fromLatin1(files[n]) : QString();
}

STOCKLE_STAND_IN void PlaySound(int n)
{
    if (SoundOn && !SoundFile(n).isEmpty())
        Driver().playSound(n, SoundFile(n));
}

// Offsets are measured from the rectangle's edges. For QRect(0, 0, 100, 40), where 0 gives (50,
// 15), 2 gives (50, 25), 3 gives (110, 20) past the right edge, and any other value gives the
// centre (50, 20).
STOCKLE_STAND_IN QPoint PointAtTarget(const QRect& r, int where)
{
    switch (where) {
    case 0: return {r.left() + r.width() / 2, r.top() + 15};
    case 2: return {r.left() + r.width() / 2, r.top() + r.height() - 15};
    case 3: return {r.left() + r.width() + 10, r.top() + r.height() / 2};
    default: return {r.left() + r.width() / 2, r.top() + r.height() / 2};
    }
}

STOCKLE_STAND_IN void PointAtRect(const QRect& globalRect, int where, const QString& target)
{
    PlaySound(3);
    Driver().movePointer(PointAtTarget(globalRect, where), target);
}

STOCKLE_STAND_IN QPoint PointerPos()
{
    return Driver().pointerPos();
}
#endif

#if !__has_include("base/Dates.cpp")
namespace {
// An invalid value, which is the default and also what SetClockForTests({}) leaves, means
// CurrentDateTime uses the real clock.
QDateTime fixedClock;
}

STOCKLE_STAND_IN QDateTime CurrentDateTime()
{
    return fixedClock.isValid() ? fixedClock : QDateTime::currentDateTime();
}

STOCKLE_STAND_IN void SetClockForTests(const QDateTime& fixed)
{
    fixedClock = fixed;
}

STOCKLE_STAND_IN DateValue DateFromQDate(const QDate& date)
{
    // Dates count whole days from 30 December 1899, so 1 January 1900 is 2 and 29 February 2024 is
    // 45351.
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date));
}

STOCKLE_STAND_IN QDate QDateFromDate(DateValue date)
{
    // Day numbers below 1 give an invalid QDate, and any fractional part is floored away.
    if (date < 1)
        return {};
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(date)));
}

STOCKLE_STAND_IN DateValue Today()
{
    return DateFromQDate(CurrentDateTime().date());
}

STOCKLE_STAND_IN QString DateText(int mode, DateValue date)
{
    const QDate d = QDateFromDate(date);
    // An invalid date prints as year 2000, month 0 and day 0, which is "00年00月00日" in mode 1.
    const int year = d.isValid() ? d.year() : 2000;
    const int month = d.isValid() ? d.month() : 0;
    const int day = d.isValid() ? d.day() : 0;
    // The year is taken from 1900 or 2000, so 1999 gives 99 and 29 February 2024 prints as
    // "24年02月29日". Only mode 1 is produced; other modes return an empty string.
    const int y2 = year < 2000 ? year - 1900 : year - 2000;
    switch (mode) {
    case 1: return QString::asprintf("%.2d年%.2d月%.2d日", y2, month, day);
    default: return {};
    }
}

STOCKLE_STAND_IN QString TimeText(int mode, const QTime& time)
{
    switch (mode) {
    // Only mode 4 is produced, with two-digit hours and minutes; for example 10:05 gives "10時05分".
    case 4: return QString::asprintf("%.2d時%.2d分", time.hour(), time.minute());
    default: return {};
    }
}

STOCKLE_STAND_IN CalendarDay GetCalendarDay(DateValue date)
{
    const QDate d = QDateFromDate(date);
    CalendarDay c;
    if (!d.isValid())
        return c;
    c.Year = static_cast<qint16>(d.year());
    c.Month = static_cast<qint16>(d.month());
    c.Day = static_cast<qint16>(d.day());
    // Weekday counts Sunday as 0 through Saturday as 6, while FirstWeekday counts Sunday as 1
    // through Saturday as 7. In February 2024 the 1st is a Thursday, so FirstWeekday is 5.
    c.Weekday = static_cast<qint16>(d.dayOfWeek() % 7);
    c.FirstWeekday = static_cast<qint16>(QDate(d.year(), d.month(), 1).dayOfWeek() % 7 + 1);
    c.MonthLength = static_cast<qint16>(d.daysInMonth());
    return c;
}
#endif
