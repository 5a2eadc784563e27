// Comma text: reading any text and writing the list back reads the same list again.
#include "base/ShiftJis.h"
#include "base/TextConv.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = DecodeCp932(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    const QStringList list = CommaTextToList(text);
    if (CommaTextToList(ListToCommaText(list)) != list && !(list.size() == 1 && list[0].isEmpty()))
        __builtin_trap();
    return 0;
}
