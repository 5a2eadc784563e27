#pragma once
// Lenient numbers, number and money formats, quoting, comma text and small text routines.
#include <QString>
#include <QStringList>

// Reads a number out of any text and never fails (see the .cpp for the exact rules).
long double ParseNumber(const QString& text);
// ParseNumber rounded half-to-even; values beyond 32 bits are clamped to the int range.
int ParseInt(const QString& text);
double ParseFloat(const QString& text);

QString IntText(long long value);
// General format, up to 15 significant digits, "." as decimal point.
QString FloatText(double value);

// "%*d"; empty when n is 0 and showZero is false.
QString FormatCount(int n, int width, bool showZero);
// "%*.0f" of the rounded value; empty when x rounds from 0 and showZero is false.
QString FormatRounded(double x, int width, bool showZero);
// Rounded with thousands separators: mode 0 "¥" + width, mode 1 "¥" without width, mode 2 width only.
QString FormatMoney(int mode, double x, int width, bool showZero);
// The yen sign the money formats start with.
inline constexpr char16_t YenSign = u'\u00A5';

// The rounding of every formatter and of row amounts: half towards positive infinity
// (2.5 -> 3, -2.5 -> -2, -7 stays -7). No integer type in between, so big values stay whole.
double RoundHalfUp(double x);
// The rounded value as plain decimal digits with a minus sign for negatives ("%.0f"); a value
// that is no number reads "NAN", "INF" or "-INF" as FloatText writes them.
QString RoundedText(double x);

QString QuoteText(const QString& text);
QString UnquoteText(const QString& text);
QString StripQuotes(const QString& text);
QString RemoveAll(const QString& text, const QString& part);
// Replaces the characters at the 1-based position by `part`, keeping the length of `text`.
QString OverwriteAt(const QString& text, const QString& part, int position);
QString RepeatChar(int count, QChar c);
inline int ChooseInt(int flag, int a, int b) { return flag == 1 ? a : b; }
// The n-th item (0-based) of `text` cut at every `separator`; empty beyond the last item.
QString NthItem(const QString& text, const QString& separator, int n);
// Removes half- and full-width spaces at both ends.
QString TrimBlanks(const QString& text);
// Removes characters of codes 0 to 32 at both ends (a full-width space stays), as cell texts are
// trimmed when a row becomes a line.
QString TrimControls(const QString& text);
inline bool IsBlankChar(QChar c) { return c == u' ' || c == u'\u3000'; }
inline bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// Code page 932 lead bytes: 0x81-0x9F and 0xE0-0xFC.
inline bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Comma text: the quoted list format of the data files.
QString ListToCommaText(const QStringList& list);
void CommaTextToList(const QString& text, QStringList& list, bool dropEmpty = false);
QStringList CommaTextToList(const QString& text, bool dropEmpty = false);

// Widths in code page 932 bytes: ASCII, half-width katakana and the characters of the single
// bytes 0x80, 0xA0 and 0xFD-0xFF (U+0080, U+F8F0-U+F8F3) are 1 byte, everything else 2.
inline int Cp932CharWidth(QChar c)
{
    const char16_t u = c.unicode();
    return (u <= 0x80 || (u >= 0xFF61 && u <= 0xFF9F) || (u >= 0xF8F0 && u <= 0xF8F3)) ? 1 : 2;
}
int Cp932Width(const QString& text);
// The longest start of `text` that fits in `bytes` code page 932 bytes, cut at a whole character.
QString Cp932Left(const QString& text, int bytes);
