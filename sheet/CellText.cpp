/*
 * Filters what is typed or pasted into a cell one character at a time. FilterTypedText first
 * converts a half-width-katakana column's input to half-width katakana. Each character then goes
 * through line-break handling, number folding for integer columns, folding to code page 932, the
 * grid's own AcceptsChar test and the row-line replacements, in that order. Refused characters are
 * collected in order, and RefusedCharsMessage turns them into the message the user sees. The other
 * helpers apply single steps of that chain to whole strings, and turn line breaks into blanks for
 * single-line output.
 */
#include "sheet/CellText.h"

#include "base/ShiftJis.h"
#include "controls/CompoString.h"
#include "sheet/GridModel.h"

namespace {
constexpr char16_t FullWidthComma = u'\uFF0C';
constexpr char16_t RightSingleQuote = u'\u2019';

// Full-width digits U+FF10 to U+FF19 map by offset (U+FF13 gives '0' + 3 = '3'). The full-width
// plus, full-width hyphen-minus and minus sign, full-width full stop and ideographic space get
// their ASCII forms. Every other character is returned unchanged.
QChar HalfWidthNumberChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0xFF10 && u <= 0xFF19)
        return QChar(char16_t(u'0' + (u - 0xFF10)));
    switch (u) {
    case 0xFF0B: return QChar(u'+');
    case 0xFF0D: case 0x2212: return QChar(u'-');
    case 0xFF0E: return QChar(u'.');
    case 0x3000: return QChar(u' ');
    default: return c;
    }
}
}

QString HalfWidthNumberText(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = HalfWidthNumberChar(c);
    return out;
}

TypedText FilterTypedText(const GridModel& grid, int col, const QString& typed, bool multiLine)
{
    TypedText out;
    const TGridColumn* column = grid.column(col);
    const bool number = column && column->DataType() == dtInteger;
    QString text = typed;
    if (column && column->ImeMode() == imSKata) {
        // The input method commits a word ended with a single n as typed ("だいこｎ"): it is ん.
        const PreeditKana k = KanaOfPreedit(typed);
        // A single typed character is never replaced by the preedit's kana, and neither is a
        // preedit that still ends in a dangling letter.
        if (typed.size() > 1 && k.typed && !k.dangling)
            text = k.kana;
        text = ToHalfWidthKatakana(text);
    }
    out.text.reserve(text.size());
    const bool rowLine = grid.RowLineText();
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        // A surrogate pair is refused as one unit and counts as a code page 932 refusal. A lone
        // surrogate goes on to the IsCp932Char test like any other character.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.refused += text.mid(i, 2);
            out.cp932Refused = true;
            ++i;
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            if (multiLine)
                out.text += QChar(u'\n');
            // CR LF is consumed as a single break. With multiLine, "a\r\nb" becomes "a\nb";
            // without it, it becomes "ab".
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            continue;
        }
        // Folding comes before the code page and AcceptsChar tests, so a full-width "３" reaches
        // them as '3' and an integer column accepts it.
        if (number)
            c = HalfWidthNumberChar(c);
        c = FoldCharToCp932(c);
        if (!IsCp932Char(c)) {
            out.refused += c;
            out.cp932Refused = true;
            continue;
        }
        // A refusal here leaves cp932Refused false, so RefusedCharsMessage shows the digits-only
        // message.
        if (!grid.AcceptsChar(col, c)) {
            out.refused += c;
            continue;
        }
        // Replacement happens after AcceptsChar, so the column's test sees the plain ',' or '\''
        // that was typed.
        if (rowLine && c == u',')
            c = QChar(FullWidthComma);
        else if (rowLine && c == u'\'')
            c = QChar(RightSingleQuote);
        out.text += c;
    }
    return out;
}

QString RowLineSafeText(const QString& text)
{
    QString out = FoldToCp932(text);
    for (QChar& c : out) {
        if (c == u',')
            c = QChar(FullWidthComma);
        else if (c == u'\'')
            c = QChar(RightSingleQuote);
    }
    return out;
}

void AppendNoLineBreaks(QString& out, QStringView text)
{
    // Almost every cell has no line break: append it whole.
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    qsizetype k = 0;
    // Finds the first CR or LF. When there is none, the whole view is appended in one step.
    while (k < n && p[k] != u'\r' && p[k] != u'\n')
        ++k;
    if (k == n) {
        out += text;
        return;
    }
    out += text.left(k);
    // Copying one character at a time starts at the first break: "a\r\nb\nc" becomes "a b c".
    for (qsizetype i = k; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            out += u' ';
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out += c;
        }
    }
}

QString LineBreaksToBlanks(const QString& text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString out;
    out.reserve(text.size());
    AppendNoLineBreaks(out, text);
    return out;
}

QString RefusedCharsMessage(const TypedText& t)
{
    if (t.refused.isEmpty())
        return {};
    // The code page message wins as soon as one character was refused for code page 932, even when
    // others were refused by the column. It lists every refused character.
    if (t.cp932Refused)
        return QStringLiteral(u"この文字は使えません：「") + t.refused + QStringLiteral(u"」");
    return QStringLiteral(u"数字だけ入力できます");
}
