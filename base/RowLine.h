#pragma once
// The one reader of the row-line rule: a record line is cut at its first apostrophe (the rest is a
// comment), blanks of both widths are trimmed at the ends of what is left, and that part is split
// at the separator. SplitToFields fills the shared field array by it; the grid and the loops over
// many lines read single fields by it without touching that array.
#include "base/TextConv.h"

#include <QStringView>
#include <algorithm>

// The part of a line the splitter looks at: up to the first apostrophe, blanks of both widths
// trimmed at both ends.
inline QStringView RowLineBody(QStringView line)
{
    const qsizetype comment = line.indexOf(u'\'');   // indexOf scans with SIMD
    if (comment >= 0)
        line.truncate(comment);
    qsizetype begin = 0, end = line.size();
    while (begin < end && IsBlankChar(line[begin]))
        ++begin;
    while (end > begin && IsBlankChar(line[end - 1]))
        --end;
    return line.sliced(begin, end - begin);
}

// Hands fields 0 … count - 1 of the line split at commas to take(k, field) in one pass; those
// beyond the last field are empty. Reads the line only up to the end of field count - 1.
template <typename Take>
inline void ForFirstRowLineFields(QStringView line, int count, Take take)
{
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n && IsBlankChar(line[i]))
        ++i;
    for (int f = 0; f < count; ++f) {
        const qsizetype start = i;
        while (i < n && line[i] != u',' && line[i] != u'\'')
            ++i;
        qsizetype end = i;
        if (i < n && line[i] == u',') {
            take(f, line.sliced(start, end - start));
            ++i;
            continue;
        }
        // The last field: the blanks at the end of the line are not part of it; none follow it.
        while (end > start && IsBlankChar(line[end - 1]))
            --end;
        take(f, line.sliced(start, end - start));
        while (++f < count)
            take(f, QStringView());
    }
}

// Field k (0-based) of the line split at commas; empty beyond the last field.
inline QStringView RowLineField(QStringView line, int k)
{
    k = std::max(k, 0); // (a field before the first is the first)
    QStringView field;
    ForFirstRowLineFields(line, k + 1, [&](int f, QStringView v) {
        if (f == k)
            field = v;
    });
    return field;
}

// Fields 0 … count - 1 of the line into out, found in one pass (for loops that read several
// fields of every row).
inline void RowLineFirstFields(QStringView line, int count, QStringView* out)
{
    ForFirstRowLineFields(line, count, [&](int f, QStringView v) { out[f] = v; });
}

// Number of separators the splitter would count in the line (before its limit of 300).
inline qsizetype RowLineSeparators(QStringView line)
{
    return RowLineBody(line).count(u',');
}

// The fields of a line's body (RowLineBody) in turn, as the splitter cuts them, without touching
// its shared array: a grid row may be cut while a caller still reads that array.
class RowLineFields {
public:
    explicit RowLineFields(QStringView body) : rest_(body) {}
    bool atEnd() const { return done_; }
    QStringView next()
    {
        const qsizetype i = rest_.indexOf(u',');
        if (i < 0) {
            done_ = true;
            return rest_;
        }
        const QStringView field = rest_.first(i);
        rest_ = rest_.sliced(i + 1);
        return field;
    }

private:
    QStringView rest_;
    bool done_ = false;
};
