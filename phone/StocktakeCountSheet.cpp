/*
 * Adapts the stocktake editor to CountSheet. The grid's rows are indexed, plus, when a category
 * other than the root is shown, the sheet rows kept behind it. Each indexed row becomes a Place
 * whose id joins category, name and occurrence number; byId_ finds Places by id and byPosition_
 * groups them by category position. Grid signals set dirty_ and bump version_, and ensureIndex
 * also rebuilds when the shown node or the hidden row list changes. Counts go into grid rows
 * through the real Enter key logic, and into hidden rows through a private scratch grid and rules,
 * whose result is written back.
 */
#include "phone/StocktakeCountSheet.h"

#include "base/RowLine.h"
#include "base/TextConv.h"
#include "data/CategorySums.h"
#include "data/CategoryTree.h"
#include "data/TreeModel.h"
#include "sheet/GridModel.h"
#include "sheet/SheetEditor.h"
#include "stocktake/StocktakeFile.h"
#include "stocktake/StocktakeRules.h"

#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr int QuantityCol = StocktakeColumn(StocktakeField::Quantity);
constexpr int AmountCol = StocktakeColumn(StocktakeField::Amount);
constexpr int NameCol = StocktakeColumn(StocktakeField::Name);
constexpr int CategoryCol = StocktakeColumn(StocktakeField::Category);
// Separates the parts of an item id; no cell can hold it.
constexpr char16_t IdSeparator = u'\x1f';

QString Field(QStringView line, int field)
{
    return RowLineField(line, field).trimmed().toString();
}
} // namespace

StocktakeCountSheet::StocktakeCountSheet(StocktakeRules& rules, SheetEditor& editor, QObject* parent)
    : QObject(parent), rules_(rules), ed_(editor)
{
    // The scratch grid has two rows so that row 1 can hold the single hidden row being counted.
    scratchGrid_ = std::make_unique<GridModel>();
    SetUpStocktakeGrid(*scratchGrid_);
    scratchGrid_->setRowCount(2);
    scratchTree_ = std::make_unique<TreeModel>();
    scratchEditor_ = std::make_unique<SheetEditor>(*scratchGrid_, *scratchTree_);
    scratchRules_ = std::make_unique<StocktakeRules>(*scratchEditor_);

    GridModel* g = &ed_.grid();
    const auto reshaped = [this] {
        dirty_ = true;
        ++version_;
    };
    connect(g, &QAbstractItemModel::modelReset, this, reshaped);
    connect(g, &QAbstractItemModel::rowsInserted, this, reshaped);
    connect(g, &QAbstractItemModel::rowsRemoved, this, reshaped);
    connect(g, &QAbstractItemModel::rowsMoved, this, reshaped);
    connect(g, &QAbstractItemModel::layoutChanged, this, reshaped);
    connect(g, &QAbstractItemModel::dataChanged, this, [this, g](const QModelIndex& tl, const QModelIndex& br) {
        // Every data change bumps the version, so phones refetch counts even when the index itself
        // stays valid.
        ++version_;
        // A changed name or category moves the row to another id or category.
        const int left = g->gridCol(tl), right = g->gridCol(br);
        if (left <= CategoryCol && right >= NameCol)
            dirty_ = true;
    });
}

StocktakeCountSheet::~StocktakeCountSheet() = default;

quint64 StocktakeCountSheet::version()
{
    ensureIndex();
    return version_;
}

void StocktakeCountSheet::ensureIndex()
{
    const int node = ed_.currentNode();
    const void* rows = ed_.sheetRows().constData();
    const qsizetype count = ed_.sheetRows().size();
    // With the root shown the grid holds the whole sheet and the rows behind it are not read.
    if (node != builtNode_ || (node > 0 && (rows != builtRows_ || count != builtRowCount_))) {
        dirty_ = true;
        ++version_;
    }
    if (dirty_)
        buildIndex();
}

void StocktakeCountSheet::buildIndex()
{
    places_.clear();
    byId_.clear();
    byPosition_.clear();
    const int node = ed_.currentNode();
    // What the index was built against is recorded, so that ensureIndex can compare against it
    // next time.
    builtNode_ = node;
    builtRows_ = ed_.sheetRows().constData();
    builtRowCount_ = ed_.sheetRows().size();
    dirty_ = false;
    // A negative node leaves the index empty; applyCount reports Closed before it gets here.
    if (node < 0)
        return;
    // A row typed into the grid without a category belongs to the category shown.
    const QString shown = node > 0 && ed_.tree().isValid(node) ? ed_.tree().text(node) : QString();
    QHash<QString, int> seen;
    QString lastCategory;
    int lastPosition = -1;
    const auto add = [&](bool inGrid, int index, QStringView line) {
        QString name = Field(line, StocktakeField::Name);
        if (name.isEmpty())
            return;
        QString category = Field(line, StocktakeField::Category);
        if (inGrid && category.isEmpty())
            category = shown;
        // CategoryPosition is recomputed only when the category changes from the previous row's.
        if (lastPosition < 0 || category != lastCategory) {
            lastPosition = CategoryPosition(category);
            lastCategory = category;
        }
        QString key = category + IdSeparator + name;
        // Duplicates are numbered in the order they are indexed. Two grid rows with the same
        // category and name get occurrence numbers 0 and 1, and grid rows are numbered before
        // hidden ones.
        const int k = seen[key]++;
        const int at = int(places_.size());
        places_.append(Place{inGrid, index, key + IdSeparator + QString::number(k), std::move(category), std::move(name)});
        byId_.insert(places_.last().id, at);
        byPosition_[lastPosition].append(at);
    };
    const GridModel& g = ed_.grid();
    // Fixed rows and blank rows are never indexed, so they never get an id.
    for (int r = g.FixedRows(); r < g.RowCount(); ++r) {
        if (g.isBlankRow(r))
            continue;
        add(true, r, g.rowLine(r));
    }
    if (node > 0) {
        const QStringList& rows = ed_.sheetRows();
        for (qsizetype i = 0; i < rows.size(); ++i)
            add(false, int(i), rows.at(i));
    }
}

QString StocktakeCountSheet::lineAt(const Place& p)
{
    if (p.inGrid)
        return ed_.grid().rowLine(p.index);
    // QList::value returns an empty string for an index out of range instead of failing.
    return ed_.sheetRows().value(p.index);
}

bool StocktakeCountSheet::stillHolds(const Place& p)
{
    if (p.inGrid ? p.index >= ed_.grid().RowCount() : p.index >= ed_.sheetRows().size())
        return false;
    const QString line = lineAt(p);
    if (Field(line, StocktakeField::Name) != p.name)
        return false;
    const QString category = Field(line, StocktakeField::Category);
    // A grid row with an empty category still matches, because it was indexed under the shown
    // category.
    return category == p.category || (p.inGrid && category.isEmpty());
}

CountItem StocktakeCountSheet::itemAt(const Place& p)
{
    const QString line = lineAt(p);
    CountItem item;
    item.id = p.id;
    item.name = p.name;
    item.unit = Field(line, StocktakeField::Unit);
    item.count = Field(line, StocktakeField::Quantity);
    item.checked = RowLineField(line, StocktakeField::Check).trimmed() == u"1";
    return item;
}

const StocktakeCountSheet::Place* StocktakeCountSheet::find(const QString& id)
{
    ensureIndex();
    auto it = byId_.constFind(id);
    if (it == byId_.cend())
        return nullptr;
    const Place* p = &places_.at(*it);
    if (stillHolds(*p))
        return p;
    // The sheet changed under the index without a signal: look again once.
    dirty_ = true;
    ensureIndex();
    it = byId_.constFind(id);
    if (it == byId_.cend() || !stillHolds(places_.at(*it)))
        return nullptr;
    return &places_.at(*it);
}

QList<CountCategory> StocktakeCountSheet::categories()
{
    QList<CountCategory> out;
    const TreeModel& tree = ed_.tree();
    // Node numbers are tree indices starting at 1, which skips the root.
    for (int i = 1; i < tree.count(); ++i)
        out.append(CountCategory{i, tree.text(i), tree.level(i)});
    return out;
}

bool StocktakeCountSheet::items(int node, QList<CountItem>& out)
{
    out.clear();
    const TreeModel& tree = ed_.tree();
    if (node < 1 || !tree.isValid(node))
        return false;
    ensureIndex();
    // The node's rows as the sheet shows them: by category position, each category in sheet
    // order; the last node also takes the categories no node names.
    QList<int> positions;
    const int lastNode = int(CategoryList.size()) - 1;
    if (node == lastNode) {
        positions.append(lastNode);
    } else {
        // The set removes repeated positions, and sorting makes the rows follow category position
        // rather than subtree order.
        QSet<int> set;
        for (const QString& name : SubtreeNames(tree, node).split(u',', Qt::SkipEmptyParts))
            set.insert(CategoryPosition(name));
        positions = set.values();
        std::sort(positions.begin(), positions.end());
    }
    for (int position : std::as_const(positions)) {
        const auto it = byPosition_.constFind(position);
        if (it == byPosition_.cend())
            continue;
        out.reserve(out.size() + it->size());
        for (int at : *it)
            out.append(itemAt(places_.at(at)));
    }
    return true;
}

CountResult StocktakeCountSheet::applyCount(const QString& id, const QString& count, CountItem* after)
{
    // A malformed count is refused before the sheet is checked, so "1.2345" is BadCount even when
    // no sheet is open.
    if (!IsCountText(count))
        return CountResult::BadCount;
    if (ed_.currentNode() < 0)
        return CountResult::Closed;
    const Place* found = find(id);
    if (!found)
        return CountResult::UnknownItem;
    // A copy, so the Place stays usable whatever applying does to places_.
    const Place p = *found;
    if (p.inGrid)
        applyOnGrid(p, count);
    else
        applyHidden(p, count);
    ++version_;
    // The row is read again after applying, so `after` and the signal carry what the sheet now
    // holds.
    const CountItem now = itemAt(p);
    if (after)
        *after = now;
    Q_EMIT countApplied(now.name, now.count);
    return CountResult::Applied;
}

void StocktakeCountSheet::applyOnGrid(const Place& p, const QString& count)
{
    GridModel& g = ed_.grid();
    // What the PC is typing goes into its cell first, then the phone's count is typed and entered.
    g.CommitEdit();
    g.SetEditText(QuantityCol, p.index, count);
    rules_.EnterKey(QuantityCol, p.index);
}

void StocktakeCountSheet::applyHidden(const Place& p, const QString& count)
{
    const QString line = ed_.sheetRows().at(p.index);
    // The cells start with one empty entry, followed by each field trimmed.
    QStringList cells{QString()};
    for (int f = 0; f < StocktakeField::Count; ++f)
        cells << Field(line, f);
    GridModel& s = *scratchGrid_;
    s.setRows(1, cells);
    s.SetEditText(QuantityCol, 1, count);
    // The scratch rules run the same Enter logic on the private grid, so the visible grid and
    // cursor are untouched.
    scratchRules_->EnterKey(QuantityCol, 1);
    const QString entered = s.rowLine(1);
    const double before = ParseFloat(Field(line, StocktakeField::Amount));
    const double now = ParseFloat(s.Cells(AmountCol, 1));
    ed_.setSheetRow(p.index, entered);
    // The rows behind the grid are kept summed for the whole sheet's total.
    HiddenAmountTotal += now - before;
    // Writing the row may give the list a new buffer; recording it keeps ensureIndex from treating
    // this write as an outside change and rebuilding.
    builtRows_ = ed_.sheetRows().constData();
    rules_.SGridEx1Kei1();
    rules_.noteRowChangedBehindGrid();
}
