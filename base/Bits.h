#pragma once
// Bit masks of check lists and the character filters of the search tabs.
#include <QList>
#include <QString>

// 2 to the power n - 1: the bit of position n, counted from 1. Positions outside 1..63 give 0.
qint64 BitOf(int n);
// Whether bit n (counted from 1) of mask is set.
bool HasBit(qint64 mask, int n);

// The mask of the first `count` marks: position i (0-based) adds BitOf(i + 1) when it is set.
qint64 MarksToMask(const QList<bool>& marks, int count);
// The reverse: `count` marks, mark i set when bit i + 1 of mask is.
QList<bool> MaskToMarks(qint64 mask, int count);
// The positions 1 to 50 whose bits are set, in ascending order.
QList<int> MaskToSet(qint64 mask);

// The characters a search tab stands for: "全" stays "全" (everything); "1" the digits and number
// signs; "A" the Latin letters; any other character itself and the four characters after it.
QString FilterChars(const QString& key);
// True for the filter "全"; false for an empty text; otherwise whether the first character of the
// trimmed text is one of the filter's characters.
bool StartsWithAnyOf(const QString& filter, const QString& text);
