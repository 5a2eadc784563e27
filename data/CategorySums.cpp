#include "data/CategorySums.h"

#include "base/TextConv.h"
#include "data/BasicInfo.h"
#include "data/LineFields.h"
#include "data/TreeModel.h"

#include <QHash>
#include <cmath>

QList<int> CategoryRowCounts;
QList<double> CategoryQtySums;
QList<double> CategoryAmountSums;
double HiddenAmountTotal = 0;
QList<int> PartnerRowCountList;

namespace {

// Category positions for one CategoryNames text, rebuilt when that text changes.
struct PositionTable {
    QString builtFrom;
    bool built = false;
    int names = 0;
    QHash<QString, int> first; // case-folded name -> first position

    void update()
    {
        if (built && builtFrom == TanaBase.CategoryNames)
            return;
        builtFrom = TanaBase.CategoryNames;
        built = true;
        const QStringList list = CommaTextToList(builtFrom);
        names = int(list.size());
        first.clear();
        first.reserve(list.size());
        for (int i = 0; i < list.size(); ++i)
            { const QString key = list[i].toCaseFolded(); if (!first.contains(key)) first.insert(key, i); }
    }
    // Unlisted texts belong to the last name (the spare entry when there is none).
    int position(QStringView category) const
    {
        return first.value(category.toString().toCaseFolded(), std::max(0, names - 1));
    }
};

PositionTable& Positions()
{
    static PositionTable table;
    return table;
}

// Parent of every node, in one pass over the levels.
QList<int> Parents(const TreeModel& tree)
{
    QList<int> parents(tree.count(), -1);
    QList<int> stack; // stack[level] = the last node seen at that level
    for (int i = 0; i < tree.count(); ++i) {
        const int lv = tree.level(i);
        stack.resize(lv + 1);
        parents[i] = lv > 0 ? stack[lv - 1] : -1;
        stack[lv] = i;
    }
    return parents;
}

template <typename T>
void AddUp(QList<T>& values, const QList<int>& parents)
{
    if (values.size() < parents.size())
        values.resize(parents.size());
    for (qsizetype i = parents.size() - 1; i >= 0; --i)
        if (parents[i] >= 0)
            values[parents[i]] += values[i];
}

} // namespace

int CategoryPosition(const QString& category)
{
    Positions().update();
    return Positions().position(category);
}

int ResetCategoryTotals(int n)
{
    n = std::max(0, n);
    CategoryRowCounts.fill(0, n);
    CategoryQtySums.fill(0.0, n);
    CategoryAmountSums.fill(0.0, n);
    return n - 1;
}

void SortRowsByCategory(QStringList& rows, int categoryField)
{
    PositionTable& table = Positions();
    table.update();
    ResetCategoryTotals(table.names + 1);

    // A counting sort on the position: stable, linear, and free of any limit on the number of
    // rows or categories.
    QList<int> position(rows.size(), -1);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows[i].isEmpty())
            continue;
        const int p = table.position(RowLineField(rows[i], categoryField));
        position[i] = p;
        ++CategoryRowCounts[p];
    }
    QList<qsizetype> start(CategoryRowCounts.size() + 1, 0);
    for (qsizetype p = 0; p < CategoryRowCounts.size(); ++p)
        start[p + 1] = start[p] + CategoryRowCounts[p];
    QStringList sorted(start.last());
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (position[i] >= 0)
            sorted[start[position[i]]++] = std::move(rows[i]);
    rows = std::move(sorted);
}

void SumNodeCounts(const TreeModel& tree)
{
    AddUp(CategoryRowCounts, Parents(tree));
}

void CategoryTotals(const QStringList& rows, int rowKind)
{
    PositionTable& table = Positions();
    table.update();
    ResetCategoryTotals(table.names + 1);
    if (rowKind != 1 && rowKind != 2)
        return;
    const int categoryField = rowKind == 1 ? 2 : 3;
    for (const QString& line : rows) {
        if (line.isEmpty())
            continue;
        const QStringView body = RowLineBody(line);
        // The fields of one line, found in one pass.
        QStringView field[10];
        qsizetype start = 0;
        for (int k = 0; k < 10; ++k) {
            const qsizetype comma = body.indexOf(u',', start);
            field[k] = body.mid(start, comma < 0 ? body.size() - start : comma - start);
            if (comma < 0)
                break;
            start = comma + 1;
        }
        double quantity;
        double amount;
        if (rowKind == 1) {
            quantity = ParseFloat(field[3].toString());
            amount = ParseFloat(field[6].toString());
        } else {
            quantity = ParseFloat(field[9].toString());
            // The amount the sheets show: price × stock rounded half up.
            const double x = ParseFloat(field[6].toString()) * quantity;
            amount = x == 0 ? 0 : std::trunc(x + 0.5);
        }
        const int p = table.position(field[categoryField]);
        CategoryQtySums[p] += quantity;
        CategoryAmountSums[p] += amount;
        ++CategoryRowCounts[p];
    }
}

void SumNodeTotals(const TreeModel& tree)
{
    const QList<int> parents = Parents(tree);
    AddUp(CategoryRowCounts, parents);
    AddUp(CategoryQtySums, parents);
    AddUp(CategoryAmountSums, parents);
}

QString PartnerRowCounts(const QList<QStringList>& partnerRows)
{
    const qsizetype n = PartnerNames.size() + 1;
    PartnerRowCountList.fill(0, n);
    QString marks;
    marks.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        PartnerRowCountList[i] = i < partnerRows.size() ? int(partnerRows[i].size()) : 0;
        marks += PartnerRowCountList[i] > 0 ? u'1' : u'0';
    }
    return marks;
}

void ResetCategorySums()
{
    CategoryRowCounts.clear();
    CategoryQtySums.clear();
    CategoryAmountSums.clear();
    HiddenAmountTotal = 0;
    PartnerRowCountList.clear();
    Positions() = PositionTable{};
}
