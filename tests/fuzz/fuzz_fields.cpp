// Any line: the splitter never writes past its array and the number readers never fail.
#include "base/Fields.h"
#include "base/ShiftJis.h"
#include "base/TextConv.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString line = DecodeCp932(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    for (QChar sep : {QChar(u','), QChar(u'.'), QChar(u'/')}) {
        const int n = SplitToFields(sep, line);
        if (n < 0 || n > MaxSeparators)
            __builtin_trap();
        SplitCountFields(sep, line);
    }
    ParseNumber(line);
    ParseInt(line);
    UnquoteText(line);
    StripQuotes(line);
    TrimBlanks(line);
    NthItem(line, QStringLiteral(","), 3);
    return 0;
}
