// Build tool: encodes the UTF-8 sample data files of the repository into the Shift-JIS data files
// the program reads. Usage: sjisencode IN OUT [IN OUT ...]. Fails on invalid UTF-8 and on any
// character Shift-JIS cannot hold, so broken sample data never reaches the program folder.
#include "base/ShiftJis.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <cstdio>

namespace {

QString Encode(const QString& in, const QString& out)
{
    QFile f(in);
    if (!f.open(QIODevice::ReadOnly))
        return in + QStringLiteral(": ") + f.errorString();
    QByteArray bytes = f.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return in + QStringLiteral(": not valid UTF-8");

    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // a final line end adds no empty line
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);

    if (!QDir().mkpath(QFileInfo(out).absolutePath()))
        return out + QStringLiteral(": cannot create the folder");
    return WriteTextFile(out, lines);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3 || argc % 2 != 1) {
        std::fprintf(stderr, "usage: sjisencode IN OUT [IN OUT ...]\n");
        return 2;
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString error = Encode(QString::fromLocal8Bit(argv[i]), QString::fromLocal8Bit(argv[i + 1]));
        if (!error.isEmpty()) {
            std::fprintf(stderr, "sjisencode: %s\n", error.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
