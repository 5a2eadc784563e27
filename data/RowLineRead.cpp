/*
 * Replaces the apostrophes of row lines with "’" so the splitter no longer cuts fields at them,
 * counts the changed lines of a list, and words the notice shown for a file.
 */
#include "data/RowLineRead.h"

#include "base/TextConv.h"

#include <QDir>

namespace {
constexpr char16_t Apostrophe = u'\'';
constexpr char16_t RightSingleQuote = u'\u2019';
} // namespace

bool KeepApostrophesAsText(QString& line)
{
    const qsizetype at = line.indexOf(Apostrophe);
    if (at < 0)
        return false;
    // Blanks before it count as nothing, as the splitter trims them.
    if (TrimBlanks(line.left(at)).isEmpty())
        return false;
    // Every apostrophe of the line changes, not only the first: "Mac's 'x" becomes "Mac’s ’x".
    line.replace(Apostrophe, QChar(RightSingleQuote));
    return true;
}

int KeepApostrophesAsText(QStringList& lines)
{
    int changed = 0;
    for (QString& line : lines)
        if (KeepApostrophesAsText(line))
            ++changed;
    return changed;
}

QString ApostropheNotice(const QString& path, int count)
{
    if (count <= 0)
        return {};
    return QStringLiteral(u"%1 の %2 行で、項目の中の「'」を「’」として読み込みました。")
        .arg(QDir::toNativeSeparators(path))
        .arg(count);
}
