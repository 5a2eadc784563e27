/*
 * Turns loosely typed text into numbers, numbers into report texts, and lists into and out of the
 * quoted comma format of the data files. ParseNumber keeps only digits, points and minus signs. It
 * reads short texts exactly by itself and hands longer ones to strtold; ParseInt and ParseFloat
 * narrow its result. The formatters share RoundHalfUp, RoundedText and PadLeft, and FormatMoney
 * adds thousands commas and the yen sign. ListToCommaText and CommaTextToList write and read the
 * comma text, and the Cp932 routines measure text in the bytes it takes in code page 932.
 */
#include "base/TextConv.h"

#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// The kept characters of ParseNumber must form -?digits[.digits] (either side may be empty, not both).
bool IsPlainDecimal(const char* s, int n)
{
    int i = 0;
    if (i < n && s[i] == '-')
        ++i;
    int digits = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && s[i] >= '0' && s[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    // Digits are counted on both sides of the point, so "-", "." and "-." fail while ".5" and "5."
    // pass. A minus after the first character or a second point ends the scan early and fails the
    // i == n test, so "1-2" and "1.2.3" give false.
    return i == n && digits > 0;
}

// The value of a plain decimal of at most 19 digits without strtold: its digits as an integer
// and the power of ten of its fraction are both exact in a long double, and one division of two
// exact values is rounded correctly, as strtold rounds. Longer texts are left to strtold.
std::optional<long double> ShortDecimal(const char* s, int n)
{
    static constexpr long double kTens[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                            1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                            1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};
    int i = 0;
    const bool negative = s[0] == '-';
    if (negative)
        ++i;
    unsigned long long digits = 0;
    int count = 0;
    // fraction stays -1 without a point and otherwise counts the digits after it: "1234.50" ends
    // with digits 123450 and fraction 2, so the value is 123450 / 100 = 1234.5.
    int fraction = -1;
    for (; i < n; ++i) {
        if (s[i] == '.') {
            fraction = 0;
            continue;
        }
        // Nineteen decimal digits always fit in unsigned long long, and the limit also keeps
        // fraction within the 20 entries of kTens.
        if (++count > 19)
            return std::nullopt;
        digits = digits * 10 + unsigned(s[i] - '0');
        if (fraction >= 0)
            ++fraction;
    }
    long double v = static_cast<long double>(digits);
    if (fraction > 0)
        v /= kTens[fraction];
    return negative ? -v : v;
}

// Commas every three digits of a rounded value's text (its sign, if any, stays in front).
QString GroupThousands(const QString& rounded)
{
    const bool negative = rounded.startsWith(u'-');
    QString digits = negative ? rounded.mid(1) : rounded;
    // Only a text ending in a digit is grouped, so "INF" and "NAN" pass unchanged. Commas go in
    // from the right: "1234567" takes one at 4 and then one at 1, giving "1,234,567", and three
    // digits or fewer get none.
    if (!digits.isEmpty() && IsAsciiDigit(digits.back()))
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, u',');
    return negative ? u'-' + digits : digits;
}

// A text longer than width is returned whole, never cut.
QString PadLeft(const QString& s, int width)
{
    return width > s.size() ? QString(width - s.size(), u' ') + s : s;
}

} // namespace

// Digits, points and minus signs are kept in order and everything else is dropped, so "¥1,234.50"
// reads as "1234.50" and "12 kg" as 12. A kept text that is not one plain decimal, such as "1-2",
// gives 0, as does a text with none of these characters.
long double ParseNumber(const QString& text)
{
    char kept[101];
    int n = 0;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || u == u'.' || u == u'-'))
            continue;
        // Only zeros before the first kept character go: "007" becomes "7", "0.5" becomes ".5",
        // which IsPlainDecimal accepts, and "000" keeps nothing and reads 0.
        if (n == 0 && u == u'0')
            continue; // leading zeros disappear
        // At most 100 characters are kept, and the rest of a longer text is ignored; slot 100
        // stays free for the terminating NUL.
        if (n == 100)
            break;
        kept[n++] = static_cast<char>(u);
    }
    if (n == 0 || !IsPlainDecimal(kept, n))
        return 0;
    if (const std::optional<long double> v = ShortDecimal(kept, n))
        return *v;
    kept[n] = '\0';
    errno = 0;
    const long double v = std::strtold(kept, nullptr);
    // An overflow to infinity reads as 0, while an underflow keeps the tiny or zero value strtold
    // returns.
    if (errno == ERANGE && std::isinf(v))
        return 0;
    return v;
}

// Under the default rounding mode "2.5" gives 2, "3.5" gives 4, and "99999999999" gives INT_MAX.
int ParseInt(const QString& text)
{
    const long double v = std::nearbyintl(ParseNumber(text)); // default rounding: half to even
    // Beyond 32 bits the value is clamped instead of failing: a typed quantity never stops the screen.
    if (v >= static_cast<long double>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<long double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

double ParseFloat(const QString& text)
{
    return static_cast<double>(ParseNumber(text));
}

QString IntText(long long value)
{
    return QString::number(value);
}

// Fifteen significant digits make 0.1 + 0.2 print "0.3". The exponent Qt writes as "1e-07" comes
// out as "1E-7".
QString FloatText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    QString s = QString::number(value, 'g', 15);
    // "1e+20" → "1E20", "1e-05" → "1E-5": the exponent without plus sign or leading zeros.
    const qsizetype e = s.indexOf(u'e');
    if (e >= 0) {
        QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        bool neg = exp.startsWith(u'-');
        if (exp.startsWith(u'+') || neg)
            exp.remove(0, 1);
        while (exp.size() > 1 && exp.startsWith(u'0'))
            exp.remove(0, 1);
        s = mant + u'E' + (neg ? QStringLiteral("-") : QString()) + exp;
    }
    return s;
}

double RoundHalfUp(double x)
{
    // + 0.0 turns a negative zero into zero, so that nothing prints "-0".
    return std::floor(x + 0.5) + 0.0;
}

// Example: 1234.5 prints "1235" and -2.5 prints "-2".
QString RoundedText(double x)
{
    if (!std::isfinite(x))
        return FloatText(x);
    return QString::number(RoundHalfUp(x), 'f', 0);
}

QString FormatCount(int n, int width, bool showZero)
{
    if (n == 0 && !showZero)
        return {};
    return PadLeft(QString::number(n), width);
}

QString FormatRounded(double x, int width, bool showZero)
{
    if (x == 0 && !showZero)
        return {};
    return PadLeft(RoundedText(x), width);
}

// Example: 1234.5 rounds to "1235" and groups to "1,235"; mode 0 with width 8 gives "¥   1,235",
// the yen sign standing outside the width. Any mode other than 0 or 1 pads without the sign.
QString FormatMoney(int mode, double x, int width, bool showZero)
{
    if (x == 0 && !showZero)
        return {};
    const QString number = GroupThousands(RoundedText(x));
    switch (mode) {
    case 0:
        return QChar(YenSign) + PadLeft(number, width);
    case 1:
        return QChar(YenSign) + number;
    default:
        return PadLeft(number, width);
    }
}

// Half- and full-width blanks are trimmed and inner quotes doubled: ' a"b ' becomes "a""b", which
// UnquoteText turns back into a"b.
QString QuoteText(const QString& text)
{
    QString s = TrimBlanks(text);
    s.replace(u'"', QStringLiteral("\"\""));
    return u'"' + s + u'"';
}

// A text not starting with a quote comes back as it is, untrimmed. Otherwise a doubled quote gives
// one quote and the first single quote ends the text; without a closing quote the whole rest is
// taken.
QString UnquoteText(const QString& text)
{
    if (!text.startsWith(u'"'))
        return text;
    QString out;
    qsizetype i = 1;
    while (i < text.size()) {
        if (text[i] == u'"') {
            if (i + 1 < text.size() && text[i + 1] == u'"') {
                out += u'"';
                i += 2;
                continue;
            }
            break; // closing quote: the rest is dropped
        }
        out += text[i++];
    }
    return TrimBlanks(out);
}

// A leading apostrophe opens a part in which a doubled apostrophe stands for one: "'it''s' x"
// gives "it's". An empty part leaves the text as it was. Double quotes are then removed
// everywhere.
QString StripQuotes(const QString& text)
{
    QString s = text;
    if (s.startsWith(u'\'')) {
        QString part;
        qsizetype i = 1;
        while (i < s.size()) {
            if (s[i] == u'\'') {
                if (i + 1 < s.size() && s[i + 1] == u'\'') {
                    part += u'\'';
                    i += 2;
                    continue;
                }
                break;
            }
            part += s[i++];
        }
        if (!part.isEmpty())
            s = part;
    }
    s.remove(u'"');
    return s;
}

QString RemoveAll(const QString& text, const QString& part)
{
    if (part.isEmpty())
        return text;
    QString s = text;
    // Removing can join two halves into a new occurrence, so repeat until none is left.
    while (s.contains(part))
        s.remove(part);
    return s;
}

// Characters that would fall past the end are dropped, so the length never changes: "abcdef" with
// "XY" at 6 gives "abcdeX". A position below 1 or past the end changes nothing.
QString OverwriteAt(const QString& text, const QString& part, int position)
{
    QString s = text;
    if (position < 1)
        return s;
    for (qsizetype i = 0; i < part.size(); ++i) {
        const qsizetype at = position - 1 + i;
        if (at >= s.size())
            break;
        s[at] = part[i];
    }
    return s;
}

QString RepeatChar(int count, QChar c)
{
    return count > 0 ? QString(count, c) : QString();
}

// The separators are counted from the start: in "a,b,,c" cut at ",", item 2 is "", item 3 is "c"
// and item 4 is empty because there is no fourth separator. An empty separator makes the whole
// text item 0.
QString NthItem(const QString& text, const QString& separator, int n)
{
    if (n < 0)
        return {};
    if (separator.isEmpty())
        return n == 0 ? text : QString();
    qsizetype start = 0;
    for (int k = 0; k < n; ++k) {
        const qsizetype at = text.indexOf(separator, start);
        if (at < 0)
            return {};
        start = at + separator.size();
    }
    const qsizetype end = text.indexOf(separator, start);
    return text.mid(start, end < 0 ? -1 : end - start);
}

QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && IsBlankChar(text[begin]))
        ++begin;
    while (end > begin && IsBlankChar(text[end - 1]))
        --end;
    // The text itself is returned when nothing is trimmed, which saves a copy.
    return (begin == 0 && end == text.size()) ? text : text.mid(begin, end - begin);
}

// Codes 0 to 32 include NUL, tab and line ends.
QString TrimControls(const QString& s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b).unicode() <= 32)
        ++b;
    while (e > b && s.at(e - 1).unicode() <= 32)
        --e;
    return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

namespace {
// NUL is excluded so that CommaTextToList stops at a NUL instead of skipping it.
inline bool IsCtrlOrBlank(QChar c)
{
    return c.unicode() >= 0x01 && c.unicode() <= 0x20;
}
} // namespace

// A lone empty item is written as "" because an empty text reads back as no items. Example: ["a
// b", "c\"d", "e"] counts 2 commas + 5 + 6 + 1 = 14 characters and writes "a b","c""d",e.
QString ListToCommaText(const QStringList& list)
{
    if (list.size() == 1 && list.first().isEmpty())
        return QStringLiteral("\"\"");
    // First the exact length, then one pass writing into the result.
    qsizetype size = list.isEmpty() ? 0 : list.size() - 1;
    for (const QString& item : list) {
        qsizetype quotes = 0;
        bool quote = false;
        for (QChar c : item) {
            if (c == u'"')
                ++quotes;
            else if (c.unicode() <= 0x20 || c == u',')
                quote = true;
        }
        // A quoted item grows by its two enclosing quotes plus one for each quote it doubles.
        size += item.size() + ((quote || quotes) ? quotes + 2 : 0);
    }
    // The storage is left unset because the second pass fills all size characters; for that, its
    // test for quoting must match the one used in counting.
    QString out(size, Qt::Uninitialized);
    char16_t* w = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            *w++ = u',';
        const QString& item = list[i];
        const char16_t* b = reinterpret_cast<const char16_t*>(item.constData());
        const char16_t* e = b + item.size();
        bool quote = false;
        for (const char16_t* p = b; p < e; ++p) {
            // A NUL is quoted as well: unquoted it would end the reading of the line.
            if (*p == u'"' || *p == u',' || *p <= 0x20) {
                quote = true;
                break;
            }
        }
        if (!quote) {
            w = std::copy(b, e, w);
            continue;
        }
        *w++ = u'"';
        for (const char16_t* p = b; p < e; ++p) {
            if (*p == u'"')
                *w++ = u'"';
            *w++ = *p;
        }
        *w++ = u'"';
    }
    Q_ASSERT(w == reinterpret_cast<char16_t*>(out.data()) + size);
    return out;
}

// Items are separated by commas or by blanks, so "a b" gives two items. A quoted item runs to the
// next single quote, a doubled one standing for a quote: "a""b",c gives a"b and c. Reading stops
// at the end, or at a NUL where an item would start.
void CommaTextToList(const QString& text, QStringList& list, bool dropEmpty)
{
    // Items already in the list are overwritten in place: a reader that keeps one list for all its
    // lines reuses the items' storage instead of allocating every item anew.
    qsizetype n = 0;
    auto put = [&](const QChar* b, qsizetype len) {
        if (n < list.size())
            list[n].setUnicode(b, len);
        else
            list.emplace_back(b, len);
        ++n;
    };
    const QChar* p = text.constData();
    const QChar* const e = p + text.size();
    auto skipBlanks = [&] {
        while (p < e && IsCtrlOrBlank(*p))
            ++p;
    };
    skipBlanks();
    while (p < e && p->unicode() != 0) {
        if (*p == u'"') {
            ++p;
            const QChar* start = p;
            while (p < e && *p != u'"')
                ++p;
            if (p + 1 < e && p[1] == u'"') {
                // Doubled quotes inside: build the item character by character.
                QString item(start, p - start);
                while (p + 1 < e && p[1] == u'"') {
                    item += u'"';
                    p += 2;
                    while (p < e && *p != u'"')
                        item += *p++;
                }
                put(item.constData(), item.size());
            } else {
                put(start, p - start);
            }
            if (p < e)
                ++p; // past the closing quote
        } else {
            const QChar* start = p;
            while (p < e && p->unicode() > 0x20 && *p != u',')
                ++p;
            put(start, p - start);
        }
        skipBlanks();
        if (p < e && *p == u',') {
            // A comma at the very end adds an empty last item, so "a," gives "a" and "", and a
            // single "," gives two empty items.
            if (p + 1 == e)
                put(nullptr, 0);
            ++p;
            skipBlanks();
        }
    }
    // Items left over from a longer earlier reading into the same list are dropped here.
    list.resize(n);
    if (dropEmpty)
        list.removeAll(QString());
}

QStringList CommaTextToList(const QString& text, bool dropEmpty)
{
    QStringList list;
    CommaTextToList(text, list, dropEmpty);
    return list;
}

int Cp932Width(const QString& text)
{
    int w = 0;
    for (QChar c : text)
        w += Cp932CharWidth(c);
    return w;
}

// The cut comes before the first character that would overflow: "abc漢" in 4 bytes gives "abc",
// since 漢 takes 2. A limit of 0 or below gives an empty text.
QString Cp932Left(const QString& text, int bytes)
{
    int w = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const int cw = Cp932CharWidth(text[i]);
        if (w + cw > bytes)
            break;
        w += cw;
    }
    return text.left(i);
}
