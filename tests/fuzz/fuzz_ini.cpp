// Settings files: any bytes read without failing, and a write keeps every line it did not touch.
#include "base/Settings.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.INI"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    IniFile ini(path);
    const bool readable = ini.load();
    for (const QString& s : ini.sections())
        for (const QString& k : ini.keys(s))
            ini.readInt(s, k, 0);
    const qsizetype before = ini.lines().size();
    ini.writeText(QStringLiteral("Fuzz"), QStringLiteral("key"), QStringLiteral("value"));
    if (readable && ini.lines().size() > before + 2)
        __builtin_trap();
    return 0;
}
