#pragma once
// The one reader of the row-line rule: a record line is cut at its first apostrophe (the rest is a
// comment), blanks of both widths are trimmed at the ends of what is left, and that part is split
// at the separator. SplitToFields fills the shared field array by it; the grid and the loops over
// many lines read single fields by it without touching that array.
#include "base/TextConv.h"

#include <QStringView>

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

// Field k (0-based) of the line split at commas; empty beyond the last field. Reads the line only
// up to the end of that field.
inline QStringView RowLineField(QStringView line, int k)
{
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n && IsBlankChar(line[i]))
        ++i;
    for (int f = 0; f < k; ++f) {
        while (i < n && line[i] != u',' && line[i] != u'\'')
            ++i;
        if (i >= n || line[i] == u'\'')
            return {};
        ++i;
    }
    const qsizetype start = i;
    while (i < n && line[i] != u',' && line[i] != u'\'')
        ++i;
    qsizetype end = i;
    if (i >= n || line[i] == u'\'') {
        // The last field: the blanks at the end of the line are not part of it.
        while (end > start && IsBlankChar(line[end - 1]))
            --end;
    }
    return line.mid(start, end - start);
}

// Fields 0 … count - 1 of the line, each as RowLineField gives it, found in one pass (for loops
// that read several fields of every row).
inline void RowLineFirstFields(QStringView line, int count, QStringView* out)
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
            out[f] = line.sliced(start, end - start);
            ++i;
            continue;
        }
        // The last field: the blanks at the end of the line are not part of it; none follow it.
        while (end > start && IsBlankChar(line[end - 1]))
            --end;
        out[f] = line.sliced(start, end - start);
        while (++f < count)
            out[f] = {};
    }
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
