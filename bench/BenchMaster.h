#pragma once
// The item master the sheet benchmarks start from: 200 categories as a flat tree and item lines
// spread over them in no particular order, every one marked for the stock survey; and the
// kitchen sample's files written as the data files they become.
#include "base/ShiftJis.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

constexpr int BenchCategories = 200;

inline QStringList BenchCategoryNames()
{
    QStringList names{QStringLiteral(u"全体")};
    for (int i = 1; i < BenchCategories; ++i)
        names << QStringLiteral(u"分類%1").arg(i, 3, 10, QChar(u'0'));
    return names;
}

inline QStringList BenchTreeFileLines()
{
    QStringList lines;
    const QStringList names = BenchCategoryNames();
    for (int i = 0; i < names.size(); ++i)
        lines << (i ? QStringLiteral("\t") : QString()) + names[i];
    return lines;
}

inline QStringList BenchMasterLines(int count)
{
    const QStringList cats = BenchCategoryNames();
    const QStringList units{QStringLiteral(u"個"), QStringLiteral(u"㎏"), QStringLiteral(u"本"), QStringLiteral(u"袋")};
    QRandomGenerator rng(42);
    QStringList out;
    out.reserve(count);
    for (int i = 0; i < count; ++i)
        out << QStringLiteral(u"1,品目%1号,ﾋﾝﾓｸ%1,%2,%3,1ｹｰｽ,%4,5,10,%5,青葉青果,丸山精肉店,備考")
                   .arg(i)
                   .arg(cats[int(rng.bounded(BenchCategories))])
                   .arg(units[i % 4])
                   .arg(100 + i % 900)
                   .arg(i % 37);
    return out;
}

// A file of the kitchen sample (kept as UTF-8 in the sources) written as the data file it becomes.
inline void WriteSample(const QString& name, const QString& to)
{
    QFile f(QStringLiteral(STOCKLE_SOURCE_DIR "/assets/食材T/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return;
    QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\n"));
    for (QString& l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    WriteTextFile(to, lines);
}
