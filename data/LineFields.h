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

// Field k (0-based) of the line split at commas; empty beyond the last field.
inline QStringView RowLineField(QStringView line, int k)
{
    const QStringView body = RowLineBody(line);
    qsizetype start = 0;
    for (int f = 0; f < k; ++f) {
        const qsizetype comma = body.indexOf(u',', start);
        if (comma < 0)
            return {};
        start = comma + 1;
    }
    const qsizetype comma = body.indexOf(u',', start);
    return body.mid(start, comma < 0 ? body.size() - start : comma - start);
}

// Number of separators the splitter would count in the line.
inline qsizetype RowLineSeparators(QStringView line)
{
    return RowLineBody(line).count(u',');
}
