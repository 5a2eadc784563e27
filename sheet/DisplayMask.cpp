/*
 * Formats a cell's text through its column's display mask. MaskedText picks the path: text made
 * only of sign, point and digit characters is parsed and formatted as a number picture, anything
 * else is merged character by character into an edit mask. FormatFloatPicture picks a section,
 * finds the run of place characters, rounds the value to the picture's fraction places and
 * rebuilds the digits between the section's prefix and suffix. ApplyEditMask walks the mask once,
 * taking text characters for placeholders and blanks where the text runs out.
 */
#include "sheet/DisplayMask.h"

#include "base/TextConv.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

QString MaskedText(const QString& mask, const QString& text)
{
    if (mask.isEmpty() || text.isEmpty())
        return text;
    // Texts such as "-" or "1.2.3" also take the numeric path; ParseFloat decides their value.
    bool numeric = true;
    for (QChar c : text)
        if (!(c == u'+' || c == u'-' || c == u'.' || (c >= u'0' && c <= u'9')))
            numeric = false;
    return numeric ? FormatFloatPicture(mask, ParseFloat(text)) : ApplyEditMask(mask, text);
}

QString FormatFloatPicture(const QString& picture, double value)
{
    const QStringList sections = picture.split(u';');
    QString section = sections.value(0);
    bool useSign = true;
    // A non-empty negative section brings its own sign, so none is added. The zero section is used
    // only for an exact 0, and an empty section falls back to the first.
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty()) {
        section = sections.at(1);
        useSign = false;
    } else if (value == 0 && sections.size() > 2 && !sections.at(2).isEmpty()) {
        section = sections.at(2);
    }
    auto isPlace = [](QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; };
    // Everything before the first place character and after the last one is copied as prefix and
    // suffix: in "(#,##0)" they are "(" and ")".
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < section.size(); ++i)
        if (isPlace(section.at(i))) {
            if (first < 0)
                first = i;
            last = i;
        }
    // A section with no place character is returned as it stands, whatever the value.
    if (first < 0)
        return section;
    const QString body = section.mid(first, last - first + 1);
    const qsizetype dot = body.indexOf(u'.');
    const QString intPart = dot < 0 ? body : body.left(dot);
    const QString fracPart = dot < 0 ? QString() : body.mid(dot + 1);
    const bool thousands = intPart.contains(u',');
    const int minInt = int(intPart.count(u'0'));
    const int minFrac = int(fracPart.count(u'0'));
    const int maxFrac = int(fracPart.count(u'0') + fracPart.count(u'#'));

    // Example: "#,##0.0#" with 1234.5 has maxFrac 2, giving "1234.50". The fraction is trimmed to
    // "5" (minFrac 1), the integer gets a comma at index 1, and the result is "1,234.5".
    QString digits = QString::number(std::fabs(value), 'f', maxFrac);
    QString ip = digits, fp;
    if (const qsizetype d = digits.indexOf(u'.'); d >= 0) {
        ip = digits.left(d);
        fp = digits.mid(d + 1);
    }
    while (fp.size() > minFrac && fp.endsWith(u'0'))
        fp.chop(1);
    // With no '0' before the point, a zero integer part disappears: "#.##" with 0.5 gives ".5".
    if (ip == QStringLiteral("0") && minInt == 0)
        ip.clear();
    while (ip.size() < minInt)
        ip.prepend(u'0');
    if (thousands)
        for (qsizetype i = ip.size() - 3; i > 0; i -= 3)
            ip.insert(i, u',');
    QString number = ip;
    if (!fp.isEmpty())
        number += u'.' + fp;
    // The sign is dropped when rounding leaves zero: -0.004 with "0.00" gives "0.00", not "-0.00".
    const bool negative = value < 0 && useSign && QString::number(std::fabs(value), 'f', maxFrac).toDouble() != 0;
    return section.left(first) + (negative ? QStringLiteral("-") : QString()) + number + section.mid(last + 1);
}

QString ApplyEditMask(const QString& mask, const QString& text)
{
    const QStringList parts = mask.split(u';');
    const QString m = parts.value(0);
    // The blank character is the first character of the third part, and '_' when that part is
    // missing or empty. The second part is not read here.
    const QChar blank = parts.size() > 2 && !parts.at(2).isEmpty() ? parts.at(2).at(0) : QChar(u'_');
    QString out;
    qsizetype t = 0;
    int caseMode = 0;   // 1 upper, -1 lower
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        if (c == u'>') {
            // ">" switches to upper case and "><" turns case changes off; in that case both
            // characters are consumed.
            caseMode = (i + 1 < m.size() && m.at(i + 1) == u'<') ? (++i, 0) : 1;
            continue;
        }
        if (c == u'<') {
            caseMode = -1;
            continue;
        }
        if (c == u'!')
            continue;
        if (c == u'\\' && i + 1 < m.size()) {
            const QChar lit = m.at(++i);
            out += lit;
            // A literal consumes a text character only when they match, so text with or without
            // literals works: mask "000-0000" turns both "1234567" and "123-4567" into "123-4567".
            if (t < text.size() && text.at(t) == lit)
                ++t;
            continue;
        }
        const bool placeholder = QStringLiteral("09#LlAaCc").contains(c);
        if (!placeholder) {
            out += c;
            if (t < text.size() && text.at(t) == c)
                ++t;
            continue;
        }
        if (t < text.size()) {
            QChar v = text.at(t++);
            if (caseMode > 0)
                v = v.toUpper();
            else if (caseMode < 0)
                v = v.toLower();
            out += v;
        } else {
            // When the text runs out, '0' and upper-case placeholders show the blank and the
            // others a space: "000-0000" with "12" gives "12_-____".
            out += c.isUpper() || c == u'0' ? blank : QChar(u' ');
        }
    }
    return out;
}
