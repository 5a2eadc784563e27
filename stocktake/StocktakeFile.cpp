/*
 * Reads stocktake files, makes a new sheet's row from an item master line, and builds the sheet's
 * month and yen texts. Reading checks every line before it accepts any of them; a refused file is
 * recorded through NoteFileRead, and an accepted one has its apostrophes converted and counted.
 */
#include "stocktake/StocktakeFile.h"

#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/RowLine.h"
#include "base/TextConv.h"
#include "data/RowLineRead.h"

#include <QDir>

using namespace Qt::StringLiterals;


TextFileResult ReadStocktakeFile(const QString& path, int* apostropheLines)
{
    // The count is reset first, so a caller sees 0 on every failure path.
    if (apostropheLines)
        *apostropheLines = 0;
    TextFileResult r = ReadDataFile(path);
    if (!r.ok())
        return r;
    for (qsizetype i = 0; i < r.lines.size(); ++i) {
        if (RowLineSeparators(r.lines.at(i)) > MaxRowSeparators) {
            // The result is built fresh, so a refused file returns no lines at all, not even the
            // lines that passed the check.
            TextFileResult bad;
            // Line numbers count from 1.
            bad.badLine = int(i + 1);
            bad.error = u"%1 の %2 行目は区切りが %3 を超えています。棚卸表の行ではありません。ファイルは読み込みませんでした。"_s
                            .arg(QDir::toNativeSeparators(path))
                            .arg(i + 1)
                            .arg(MaxRowSeparators);
            // What was not read is not written over by what the screen holds.
            NoteFileRead(path, bad);
            return bad;
        }
    }
    const int changed = KeepApostrophesAsText(r.lines);
    if (apostropheLines)
        *apostropheLines = changed;
    return r;
}

QString StocktakeRowFromMaster(const QString& masterLine)
{
    if (RowLineField(masterLine, 0) != u"1"_s)
        return {};
    const auto f = [&masterLine](int k) { return RowLineField(masterLine, k).toString(); };
    // The eight fields are check "0", name (master field 1), category (3), an empty quantity, unit
    // (4), price (6), and an empty amount and remark.
    return u"0,%1,%2,%3,%4,%5,,"_s.arg(f(1), f(3), QString(), f(4), f(6));
}

QStringList StocktakeMonthItems()
{
    QStringList items;
    for (int m = 1; m <= 12; ++m)
        items << StocktakeMonthText(m);
    return items;
}

QString StocktakeMonthText(int month)
{
    static const QString digits = u"０１２３４５６７８９"_s;
    if (month < 1 || month > 12)
        return {};
    if (month < 10)
        return u' ' + digits.at(month) + u'月';
    // Month 10 gives "１" and digits.at(0), so "１０月"; month 12 gives "１２月".
    return QString(digits.at(1)) + digits.at(month - 10) + u'月';
}

QString StocktakeMonthItem(const QString& text)
{
    // Both sides are trimmed, so a stored "３月" finds " ３月".
    const QString bare = TrimBlanks(text);
    const QStringList items = StocktakeMonthItems();
    for (const QString& item : items)
        if (TrimBlanks(item) == bare)
            return item;
    return text;
}

QString YenTotalText(double sum)
{
    return FormatMoney(1, sum, 0, true);
}

