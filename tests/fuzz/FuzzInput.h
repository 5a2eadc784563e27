#pragma once
// Fuzz input as the file layer would give it: code page 932 text cut into lines at CR LF or LF.
#include "base/ShiftJis.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>

// False when the bytes are not code page 932 (the file layer refuses such a file anyway).
inline bool FuzzLines(const uint8_t* data, size_t size, QStringList& lines)
{
    bool ok = false;
    const QString text = DecodeCp932(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &ok);
    if (!ok)
        return false;
    lines = text.split(u'\n');
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    return true;
}
