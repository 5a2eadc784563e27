// Stocktake files: any bytes are either read into rows a sheet can hold, or refused with a message
// naming the file and a line; reading never changes the file, and a refused file is not written over.
#include "base/DataFileState.h"
#include "base/RowLine.h"
#include "base/TextConv.h"
#include "stocktake/StocktakeFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        return 0;
    const QString path = dir.filePath(QStringLiteral("sheet.zik"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    ResetFileReadStates();
    int apostrophes = -1;
    const TextFileResult r = ReadStocktakeFile(path, &apostrophes);
    if (r.ok()) {
        if (apostrophes < 0 || apostrophes > r.lines.size())
            __builtin_trap();
        for (const QString& line : r.lines) {
            if (RowLineSeparators(line) > MaxRowSeparators)
                __builtin_trap();
            // An apostrophe is left only where a whole line is a comment.
            const qsizetype at = line.indexOf(u'\'');
            if (at >= 0 && !TrimBlanks(line.left(at)).isEmpty())
                __builtin_trap();
        }
    } else {
        if (!r.lines.isEmpty() || r.error.isEmpty())
            __builtin_trap();
        if (r.badLine > 0 && WriteDataFile(path, {QStringLiteral("x")}).isEmpty())
            __builtin_trap();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != bytes)
        __builtin_trap();
    return 0;
}
