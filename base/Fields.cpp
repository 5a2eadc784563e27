#include "base/Fields.h"

#include "base/TextConv.h"

std::array<QString, FieldCount> Fields;
bool FieldsOverflow = false;

int SplitToFields(QChar separator, const QString& text)
{
    for (QString& f : Fields)
        f.clear();
    FieldsOverflow = false;
    if (text.isEmpty())
        return 0;

    QStringView line(text);
    const qsizetype comment = line.indexOf(u'\'');
    if (comment >= 0)
        line = line.left(comment);
    // Trim blanks of both widths at the ends of the whole line only.
    qsizetype begin = 0, end = line.size();
    while (begin < end && IsBlankChar(line[begin]))
        ++begin;
    while (end > begin && IsBlankChar(line[end - 1]))
        --end;
    line = line.mid(begin, end - begin);

    int separators = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < line.size() && separators < MaxSeparators; ++i) {
        if (line[i] != separator)
            continue;
        if (separators < FieldCount)
            Fields[separators] = line.mid(start, i - start).toString();
        ++separators;
        start = i + 1;
    }
    if (separators < FieldCount)
        Fields[separators] = line.mid(start).toString();
    else
        FieldsOverflow = true;
    return separators;
}

int SplitCountFields(QChar separator, const QString& text)
{
    const int n = SplitToFields(separator, text);
    if (n < FieldCount && !Fields[n].isEmpty())
        return n + 1;
    return n;
}
