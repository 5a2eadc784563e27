#include "data/CategorySums.h"

#include "base/TextConv.h"
#include "data/BasicInfo.h"
#include "base/RowLine.h"
#include "data/TreeModel.h"

#include <QHash>
#include <cmath>
#include <vector>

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

    // Every name as written, in an open-addressing table searched without copying the text: the
    // lookup runs once per row of every sort and total.
    struct Slot {
        size_t hash = 0;
        QString name;
        int position = -1;
    };
    std::vector<Slot> slots;
    size_t mask = 0;

    static size_t Hash(QStringView s)
    {
        size_t h = 1469598103934665603ull; // FNV-1a over the UTF-16 code units
        for (QChar c : s)
            h = (h ^ c.unicode()) * 1099511628211ull;
        return h;
    }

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
        for (int i = 0; i < list.size(); ++i) {
            const QString key = list[i].toCaseFolded();
            if (!first.contains(key))
                first.insert(key, i);
        }
        size_t size = 16;
        while (size < size_t(list.size()) * 2)
            size *= 2;
        slots.assign(size, Slot{});
        mask = size - 1;
        for (const QString& name : list) {
            const size_t h = Hash(name);
            size_t at = h & mask;
            while (slots[at].position >= 0 && !(slots[at].hash == h && slots[at].name == name))
                at = (at + 1) & mask;
            if (slots[at].position < 0)
                slots[at] = Slot{h, name, first.value(name.toCaseFolded())};
        }
    }
    // Unlisted texts belong to the last name (the spare entry when there is none).
    int position(QStringView category) const
    {
        const size_t h = Hash(category);
        for (size_t at = h & mask; slots[at].position >= 0; at = (at + 1) & mask)
            if (slots[at].hash == h && QStringView(slots[at].name) == category)
                return slots[at].position;
        return first.value(category.toString().toCaseFolded(), std::max(0, names - 1));
    }
};

// A number field read leniently, without copying the text.
double FieldNumber(QStringView field)
{
    return ParseFloat(QString::fromRawData(field.data(), field.size()));
}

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
    const qsizetype n = rows.size();
    QList<int> position(n, -1);
    // Rows of one category mostly come in runs: look a category up once per run. Rows that are
    // already in order (the usual case when a sheet goes back and forth between its nodes) need
    // no moving at all.
    bool inOrder = true;
    int lastPosition = -1;
    QStringView lastCategory;
    for (qsizetype i = 0; i < n; ++i) {
        const QString& row = std::as_const(rows)[i];
        if (row.isEmpty()) {
            inOrder = false;
            continue;
        }
        const QStringView category = RowLineField(row, categoryField);
        const int p = (lastPosition >= 0 && category == lastCategory) ? lastPosition : table.position(category);
        if (p < lastPosition)
            inOrder = false;
        lastPosition = p;
        lastCategory = category;
        position[i] = p;
        ++CategoryRowCounts[p];
    }
    if (inOrder)
        return;
    QList<qsizetype> next(CategoryRowCounts.size(), 0);
    for (qsizetype p = 1; p < next.size(); ++p)
        next[p] = next[p - 1] + CategoryRowCounts[p - 1];
    const qsizetype kept = next.isEmpty() ? 0 : next.last() + CategoryRowCounts.last();
    QList<qsizetype> order(kept);
    for (qsizetype i = 0; i < n; ++i)
        if (position[i] >= 0)
            order[next[position[i]]++] = i;
    QStringList sorted;
    sorted.reserve(kept);
    // Moving is only safe when nobody else shares the list; otherwise share the texts.
    if (rows.isDetached()) {
        for (qsizetype i : std::as_const(order))
            sorted.append(std::move(rows[i]));
    } else {
        for (qsizetype i : std::as_const(order))
            sorted.append(std::as_const(rows)[i]);
    }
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
        // The fields of one line, found in one pass up to the last one needed.
        QStringView field[10];
        RowLineFirstFields(line, rowKind == 1 ? 7 : 10, field);
        double quantity;
        double amount;
        if (rowKind == 1) {
            quantity = FieldNumber(field[3]);
            amount = FieldNumber(field[6]);
        } else {
            quantity = FieldNumber(field[9]);
            // The amount the sheets show: price × stock rounded half up.
            const double x = FieldNumber(field[6]) * quantity;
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
