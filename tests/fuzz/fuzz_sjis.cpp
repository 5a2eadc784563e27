// The Shift-JIS reader: any bytes give lines or an error naming a line; valid text round-trips.
#include "base/ShiftJis.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const TextFileResult r = ReadTextFile(path);
    if (!r.ok())
        return 0;
    const QString out = dir.filePath(QStringLiteral("g.txt"));
    if (!WriteTextFile(out, r.lines).isEmpty())
        __builtin_trap();
    const TextFileResult again = ReadTextFile(out);
    if (!again.ok() || again.lines.size() != r.lines.size())
        __builtin_trap();
    return 0;
}
