#pragma once
// One field of a row line, read exactly as SplitToFields would give it, without filling the shared
// field array: for the loops that look at one field of many thousands of lines.
#include "base/TextConv.h"

#include <QStringView>

// The part of a line the splitter looks at: up to the first apostrophe, blanks of both widths
// trimmed at both ends.
inline QStringView RowLineBody(QStringView line)
{
    const qsizetype comment = line.indexOf(u'\'');
    if (comment >= 0)
        line = line.left(comment);
    qsizetype begin = 0, end = line.size();
    while (begin < end && IsBlankChar(line[begin]))
        ++begin;
    while (end > begin && IsBlankChar(line[end - 1]))
        --end;
    return line.mid(begin, end - begin);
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

// Number of separators the splitter would count in the line.
inline qsizetype RowLineSeparators(QStringView line)
{
    return RowLineBody(line).count(u',');
}
