#include "base/Fields.h"


namespace {
std::array<QString, FieldCount> store;
int used = FieldCount - 1; // highest index that may hold text

void SetField(int k, QStringView text)
{
    // setUnicode reuses the string's buffer when it is large enough and not shared.
    store[k].setUnicode(reinterpret_cast<const QChar*>(text.utf16()), text.size());
}

void ClearFrom(int first)
{
    for (int k = first; k <= used; ++k)
        store[k].truncate(0);
    used = first - 1;
}
} // namespace

const std::array<QString, FieldCount>& Fields = store;
bool FieldsOverflow = false;

int SplitToFields(QChar separator, const QString& text)
{
    FieldsOverflow = false;
    if (text.isEmpty()) {
        ClearFrom(0);
        return 0;
    }

    // Comment cut, then blanks of both widths trimmed at the ends of the whole line only.
    QStringView line(text);
    const qsizetype comment = line.indexOf(u'\''); // indexOf scans with SIMD
    if (comment >= 0)
        line.truncate(comment);
    qsizetype b = 0, e = line.size();
    while (b < e && (line[b] == u' ' || line[b] == u'\u3000'))
        ++b;
    while (e > b && (line[e - 1] == u' ' || line[e - 1] == u'\u3000'))
        --e;
    line = line.sliced(b, e - b);

    // Fields are short: a plain loop beats a vectorised search per field.
    const char16_t sep = separator.unicode();
    const char16_t* const begin = line.utf16();
    const qsizetype size = line.size();
    int separators = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (begin[i] != sep)
            continue;
        if (separators < FieldCount)
            SetField(separators, line.sliced(start, i - start));
        start = i + 1;
        if (++separators == MaxSeparators)
            break;
    }
    if (separators < FieldCount)
        SetField(separators, line.sliced(start));
    else
        FieldsOverflow = true;
    // Fields the previous line filled beyond this one's are emptied; the others were overwritten.
    ClearFrom(std::min(separators, FieldCount - 1) + 1);
    return separators;
}

int SplitCountFields(QChar separator, const QString& text)
{
    const int n = SplitToFields(separator, text);
    if (n < FieldCount && !Fields[n].isEmpty())
        return n + 1;
    return n;
}
