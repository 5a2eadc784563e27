#include "base/Fields.h"

#include "base/RowLine.h"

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
    const QStringView line = RowLineBody(text);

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
