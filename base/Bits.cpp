/*
 * Converts between check lists and 64-bit masks in which position n owns bit n - 1, and decides
 * which texts a search tab lets through. BitOf is the one place where positions become bits, so
 * HasBit, MarksToMask, MaskToMarks and MaskToSet all share its 1..63 rule.
 */
#include "base/Bits.h"

#include "base/TextConv.h"

qint64 BitOf(int n)
{
    if (n < 1 || n > 63)
        return 0;
    // Position 3 gives 1 << 2 = 4; position 63 gives bit 62, so the sign bit is never used.
    return qint64(1) << (n - 1);
}

bool HasBit(qint64 mask, int n)
{
    return (mask & BitOf(n)) != 0;
}

qint64 MarksToMask(const QList<bool>& marks, int count)
{
    qint64 mask = 0;
    const int n = qMin(count, int(marks.size()));
    for (int i = 0; i < n; ++i)
        if (marks[i])
            mask |= BitOf(i + 1);
    return mask;
}

QList<bool> MaskToMarks(qint64 mask, int count)
{
    QList<bool> marks;
    for (int i = 0; i < count; ++i)
        marks << HasBit(mask, i + 1);
    return marks;
}

QList<int> MaskToSet(qint64 mask)
{
    QList<int> set;
    // Only positions up to 50 are reported, although BitOf reaches 63, so higher bits are ignored
    // here.
    for (int n = 1; n <= 50; ++n)
        if (HasBit(mask, n))
            set << n;
    return set;
}

namespace {
const QString AllKey = QStringLiteral(u"全");
}

QString FilterChars(const QString& key)
{
    if (key == AllKey)
        return AllKey;
    if (key == u"1")
        return QStringLiteral("0123456789.+-/*");
    if (key == u"A")
        return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    if (key.isEmpty())
        return {};
    // The tab's character and the four after it: a row of the kana table ("ｱ" gives ｱｲｳｴｵ).
    const char16_t first = key.at(0).unicode();
    QString row;
    // The 0xFFFF check cuts the row short at the end of the 16-bit range instead of wrapping
    // round.
    for (int i = 0; i < 5 && first + i <= 0xFFFF; ++i)
        row += QChar(char16_t(first + i));
    return row;
}

bool StartsWithAnyOf(const QString& filter, const QString& text)
{
    if (filter == AllKey)
        return true;
    // Leading blanks do not decide, and an all-blank text matches no filter but "全".
    const QString trimmed = TrimBlanks(text);
    if (trimmed.isEmpty())
        return false;
    return filter.contains(trimmed.at(0));
}
