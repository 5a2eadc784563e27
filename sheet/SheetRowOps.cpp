#include "sheet/SheetRowOps.h"

#include "base/Choices.h"
#include "base/Interaction.h"
#include "base/TextConv.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/CategoryTree.h"
#include "base/RowLine.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "base/SelectList.h"

#include <QObject>
#include <QSet>
#include <algorithm>

namespace {

// A row line whose fields are all empty (only separators left).
bool IsBlankLine(const QString& line)
{
    for (QChar c : line)
        if (c != u',' && !IsBlankChar(c))
            return false;
    return true;
}

double FieldValue(QStringView field)
{
    // This runs once per hidden row. Up to 15 plain digits are exact as a double: read them
    // directly; anything else is read in place by the lenient parser.
    if (field.size() <= 15) {
        qint64 v = 0;
        qsizetype i = 0;
        for (; i < field.size() && IsAsciiDigit(field[i]); ++i)
            v = v * 10 + (field[i].unicode() - u'0');
        if (i == field.size())
            return double(v);
    }
    return ParseFloat(QString::fromRawData(field.data(), field.size()));
}

// Field k of a line whose earlier field `known` is `field`: read on from that field's separator
// instead of from the start of the line (the same field RowLineField(line, k) finds).
QStringView LaterField(QStringView line, QStringView field, int known, int k)
{
    // Blanks at the start count only at the start of the line: the next field must not be first.
    if (k - known >= 2 && field.data()) {
        const qsizetype end = field.data() - line.data() + field.size();
        if (end < line.size() && line[end] == u',')
            return RowLineField(line.sliced(end + 1), k - known - 1);
    }
    return RowLineField(line, k);
}

bool SameText(QStringView a, const QString& b)
{
    // Category texts are short: a plain loop beats the library's vectorised compare.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

// Whether merging the whole sheet back would give `rows` as they are: the grid still holds each
// of their lines in order, none blank, and nothing below them.
bool GridHoldsRows(const GridModel& grid, const QStringList& rows)
{
    const int r0 = grid.FixedRows();
    if (r0 + rows.size() > grid.RowCount())
        return false;
    for (qsizetype k = 0; k < rows.size(); ++k)
        if (!grid.holdsRowLine(r0 + int(k), rows.at(k)))
            return false;
    for (int r = r0 + int(rows.size()); r < grid.RowCount(); ++r)
        if (!IsBlankRow(grid, r))
            return false;
    return true;
}

} // namespace

namespace {
// A row typed while a category is shown has an empty category cell; without its node's name it
// would be saved with none and reappear under the last node.
void NameEmptyCategory(QString& line, int field, const QString& name)
{
    if (name.isEmpty() || field < 0 || !TrimBlanks(RowLineField(line, field).toString()).isEmpty())
        return;
    QStringList fields = line.split(u',');
    if (field >= fields.size())
        return;
    fields[field] = name;
    line = fields.join(u',');
}
} // namespace

void MergeGridRows(GridModel& grid, QStringList& rows, int current, int n, int categoryField,
                   const QString& shownName)
{
    if (current == n || current < 0)
        return;
    if (current == 0) {
        // The root shows the whole sheet; unchanged, it is merged back by keeping the rows.
        grid.CommitEdit();
        if (GridHoldsRows(grid, rows))
            return;
    }
    QStringList shown;
    GridToList(grid, shown);
    // Blank rows are dropped for the root as they are for a category, so they cannot pile up
    // under the last node.
    shown.removeIf(IsBlankLine);
    if (current == 0) {
        // The grid held the whole sheet.
        rows = std::move(shown);
        return;
    }
    rows.reserve(rows.size() + shown.size());
    for (QString& line : shown) {
        NameEmptyCategory(line, categoryField, shownName);
        rows.append(std::move(line));
    }
}

namespace {

// TakeRows on rows that are in category order with `counts` rows at each position: whole runs
// are taken or kept by their position without reading a row's text. False, with rows untouched,
// when the counts do not describe them (an empty row, another number of rows).
bool TakeSortedRuns(QStringList& rows, const QList<int>& counts, const QSet<int>& positions, QStringList& taken,
                    qsizetype& firstAt)
{
    qsizetype total = 0;
    for (int c : counts) {
        if (c < 0)
            return false;
        total += c;
    }
    if (total != rows.size())
        return false;
    for (const QString& line : std::as_const(rows))
        if (line.isEmpty())
            return false;
    QString* const lines = rows.data();
    qsizetype i = 0, kept = 0;
    for (qsizetype p = 0; p < counts.size(); ++p) {
        const qsizetype end = i + counts[p];
        if (positions.contains(int(p))) {
            if (firstAt < 0 && end > i)
                firstAt = kept;
            for (; i < end; ++i)
                taken.append(std::move(lines[i]));
        } else {
            for (; i < end; ++i, ++kept)
                if (kept != i)
                    lines[kept] = std::move(lines[i]);
        }
    }
    rows.resize(kept);
    return true;
}

// TakeNodeRows; also gives the category positions of the node and the index among the rows that
// stay where the first taken row was (−1 when none was taken). With sortedCounts, the rows are
// known to be in category order with these counts per position (as the sort leaves them).
QStringList TakeRows(QStringList& rows, int n, int categoryField, int amountField, const QString& nodeNames,
                     QSet<int>& positions, qsizetype& firstAt, const QList<int>* sortedCounts = nullptr)
{
    // Membership by category position: the same lookup the sort and the counts use, so a node
    // shows exactly the rows it is counted with (letter case ignored, unlisted texts belong to
    // the last node, and so to every node above it).
    const int lastNode = int(CategoryList.size()) - 1;
    positions.clear();
    firstAt = -1;
    if (n == lastNode && lastNode >= 0) {
        // Unlisted texts sit at the last position; a last name that repeats an earlier one is
        // that earlier category and so not the last node's.
        positions.insert(lastNode);
    } else {
        for (const QString& name : nodeNames.split(u',', Qt::SkipEmptyParts))
            positions.insert(CategoryPosition(name));
    }

    HiddenAmountTotal = 0;
    double hidden = 0;
    QStringList taken;
    // Without amounts to add up, the rows that stay need not be read either.
    if (sortedCounts && amountField <= 0 && TakeSortedRuns(rows, *sortedCounts, positions, taken, firstAt))
        return taken;
    // The rows come sorted by category, so a category is looked up once per run of rows; the
    // rows that stay close up in place.
    QString category;
    bool looked = false, inNode = false;
    qsizetype kept = 0;
    constexpr qsizetype ahead = 8;
    QString* const lines = rows.data();
    const qsizetype count = rows.size();
    for (qsizetype i = 0; i < count; ++i) {
        if (i + ahead < count)
            PrefetchLine(lines[i + ahead]);
        QString& line = lines[i];
        if (line.isEmpty())
            continue;
        const QStringView field = RowLineField(line, categoryField);
        if (!looked || !SameText(field, category)) {
            category = field.toString();
            inNode = positions.contains(CategoryPosition(category));
            looked = true;
        }
        if (inNode) {
            if (firstAt < 0)
                firstAt = kept;
            taken.append(std::move(line));
        } else {
            if (amountField > 0)
                hidden += FieldValue(LaterField(line, field, categoryField, amountField));
            if (kept != i)
                lines[kept] = std::move(line);
            ++kept;
        }
    }
    rows.resize(kept);
    HiddenAmountTotal = hidden;
    return taken;
}

int LinePosition(const QString& line, int categoryField)
{
    return CategoryPosition(RowLineField(line, categoryField).toString());
}

// Puts the rows appended to rows after `restSize` (the rows taken back from the grid) in the place
// block recorded, when that is exactly where a stable sort by category would put them: they are
// in order themselves, and fall after every row before that place and before every row after it
// (a row of the same category as one after the place would have to go after it). Sets the counts
// as the sort would. False, with rows untouched, when they cannot go there.
bool PutBlockBack(QStringList& rows, qsizetype restSize, const TakenBlock& block, int categoryField)
{
    const qsizetype at = block.at;
    if (at > restSize)
        return false;
    QList<int> counts = block.restCounts;
    int last = at > 0 ? LinePosition(rows.at(at - 1), categoryField) : -1;
    for (qsizetype i = restSize; i < rows.size(); ++i) {
        const int p = LinePosition(rows.at(i), categoryField);
        if (p < last || p >= counts.size())
            return false;
        ++counts[p];
        last = p;
    }
    if (at < restSize && rows.size() > restSize && LinePosition(rows.at(at), categoryField) <= last)
        return false;
    std::rotate(rows.begin() + at, rows.begin() + restSize, rows.end());
    ResetCategoryTotals(int(counts.size()));
    CategoryRowCounts = std::move(counts);
    return true;
}

} // namespace

QStringList TakeNodeRows(QStringList& rows, int n, int categoryField, int amountField, const QString& nodeNames)
{
    QSet<int> positions;
    qsizetype firstAt = -1;
    return TakeRows(rows, n, categoryField, amountField, nodeNames, positions, firstAt);
}

void ShowNodeRows(GridModel& grid, QStringList& rows, int& current, int n, int categoryField, int amountField,
                  const QString& nodeNames, const QString& shownName, TakenBlock* block)
{
    if (n == 0)
        HiddenAmountTotal = 0;
    // The recorded place holds only while rows are still the very rows that stayed, the shown
    // node the one they were taken for, and the categories the same.
    // For the root (node 0) the record says that rows were in order when the root was shown, with
    // the counts they had then: still the very same rows, they need no sort on the way out.
    bool inPlace = false, rootInOrder = false;
    TakenBlock recorded;
    if (block) {
        recorded = std::move(*block);
        block->clear();
        const bool same = recorded.valid() && rows.constData() == recorded.rest.constData() &&
                          rows.size() == recorded.rest.size() && categoryField == recorded.categoryField &&
                          TanaBase.CategoryNames == recorded.categoryNames;
        inPlace = same && current > 0 && current == recorded.node;
        rootInOrder = same && current == 0 && recorded.node == 0;
        // Let go of the share before rows grow, or they would be copied.
        recorded.rest = QStringList();
    }
    const qsizetype restSize = rows.size();
    const QString* const before = rows.constData();
    // Showing the node that is already shown takes its rows back first as well; otherwise they
    // would be missing from rows when the node's rows are taken out again.
    MergeGridRows(grid, rows, current, AnyOtherNode, categoryField, shownName);
    // Merging the root either keeps rows as they are or puts the grid's lines in their place.
    // Kept, the root's rows were each found to be the grid's own row line.
    const bool rootKept = current == 0 && restSize > 0 && rows.constData() == before && rows.size() == restSize;
    rootInOrder = rootInOrder && rootKept;
    const int dataCols = grid.ColCount() - grid.FixedCols();
    const bool putBack = inPlace && PutBlockBack(rows, restSize, recorded, categoryField);
    if (rootInOrder) {
        ResetCategoryTotals(int(recorded.restCounts.size()));
        CategoryRowCounts = recorded.restCounts;
    } else if (!putBack) {
        SortRowsByCategory(rows, categoryField);
    }
    if (n == 0) {
        ListToGrid(grid, rows);
        if (rootKept && !putBack) {
            // Every row was just found to be the grid's own row line (in this grid's columns), and
            // the grid now holds the same lines again, perhaps in another order: they need no
            // reading when the root is left or gathered next.
            grid.markOwnRowLines(grid.FixedRows(), grid.FixedRows() + int(rows.size()));
        } else if (putBack && recorded.restOwn && recorded.ownCols == dataCols) {
            // The rows that stayed are the very lines the root held as its own before: only the
            // rows put back need reading when the root is left.
            const int r0 = grid.FixedRows();
            const qsizetype back = rows.size() - restSize;
            grid.markOwnRowLines(r0, r0 + int(recorded.at));
            grid.markOwnRowLines(r0 + int(recorded.at + back), r0 + int(rows.size()));
        }
        if (block && !rows.isEmpty()) {
            block->restCounts = CategoryRowCounts;
            block->at = 0;
            block->node = 0;
            block->categoryField = categoryField;
            block->categoryNames = TanaBase.CategoryNames;
            block->rest = rows;
        }
    } else {
        const QList<int> counts = block ? CategoryRowCounts : QList<int>();
        QSet<int> positions;
        qsizetype firstAt = -1;
        // The grid is filled anew below: emptied first, it lets go of rows if it shared them, so
        // taking the node's rows out moves them instead of copying the whole list.
        grid.beginBulk();
        ClearGrid(grid);
        // Sorted, put back or kept in order above: CategoryRowCounts describes rows.
        const QStringList taken =
            TakeRows(rows, n, categoryField, amountField, nodeNames, positions, firstAt, &CategoryRowCounts);
        ListToGrid(grid, taken);
        grid.endBulk();
        if (block && firstAt >= 0) {
            // Every row of the node's positions was taken: the rest has none of them.
            block->restCounts = counts;
            for (int p : std::as_const(positions))
                if (p >= 0 && p < block->restCounts.size())
                    block->restCounts[p] = 0;
            block->at = firstAt;
            block->node = n;
            block->restOwn = rootKept;
            block->ownCols = dataCols;
            block->categoryField = categoryField;
            block->categoryNames = TanaBase.CategoryNames;
            block->rest = rows;
        }
    }
    if (block)
        block->putBack = putBack;
    current = n;
}

QString ColumnCaption(const GridModel& grid, int col)
{
    const TGridColumn* def = grid.column(col);
    if (def && !def->Caption().isEmpty())
        return def->Caption();
    return grid.Cells(col, 0).trimmed();
}

int ChooseColumn(GridModel& grid, const QString& prompt, int first)
{
    QStringList captions;
    for (int c = std::max(0, first); c < grid.ColCount(); ++c)
        captions << ColumnCaption(grid, c);
    const TGridRect s = grid.Selection();
    const QString preset = s.Left == s.Right ? ColumnCaption(grid, s.Left) : QString();
    QString answer;
    if (!ChooseFromList(answer, prompt, preset, true, 300, captions))
        return -1;
    const QString wanted = answer.trimmed();
    for (qsizetype i = 0; i < captions.size(); ++i)
        if (captions.at(i).compare(wanted, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void SetColumnData(GridModel& grid, SheetKind tableKind)
{
    const int c = ChooseColumn(grid, QStringLiteral(u"変換したいﾃﾞ-ﾀの項目名"), 1) + 1;
    if (c < 1 || c > grid.ColCount() - 1)
        return;
    QString name = ColumnCaption(grid, c);
    QStringList choices;
    const QStringList checks = CommaTextToList(QStringLiteral(",0,1"));
    switch (tableKind) {
    case SheetKind::Stocktake:
        if (c == 1) {
            name = QStringLiteral(u"入力済み品目Ｃｋ");
            choices = checks;
        } else if (c == 3) {
            choices = CommaTextToList(TanaBase.CategoryNames);
        } else if (c == 5) {
            choices = CommaTextToList(TanaBase.Units);
        }
        break;
    case SheetKind::Order:
        if (c == 6)
            choices = CommaTextToList(TanaBase.Units);
        break;
    case SheetKind::ItemMaster:
        if (c == 1) {
            name = QStringLiteral(u"棚卸Ｃｋ品目");
            choices = checks;
        } else if (c == 4) {
            choices = CommaTextToList(TanaBase.CategoryNames);
        } else if (c == 5) {
            choices = CommaTextToList(TanaBase.Units);
        } else if (c == 11 || c == 12) {
            choices = CommaTextToList(PartnerNamesText);
        }
        break;
    case SheetKind::PartnerTable:
        if (c == 1) {
            name = QStringLiteral(u"取引Ｃｋ項目");
            choices = checks;
        } else if (c == 6) {
            choices = CommaTextToList(TanaBase.CategoryNames);
        }
        break;
    default:
        break;
    }
    QString answer;
    if (!ChooseFromList(answer, name + QStringLiteral(u"の設定"), QString(), false, 300, choices))
        return;
    const TypedText filled = FillColumn(grid, c, answer);
    if (!filled.refused.isEmpty()) {
        PlaySound(Sound::Refused);
        NoticeBox(QStringLiteral(u"確認"), QuoteText(RefusedCharsMessage(filled)));
    }
}

void SortByChosenColumn(GridModel& grid)
{
    const TGridRect s = grid.Selection();
    const int c = s.Right > s.Left ? ChooseColumn(grid, QStringLiteral(u"ソ－ト項目名"), 1) + 1 : s.Left;
    if (c >= 1 && c <= grid.ColCount() - 1)
        SortByColumn(grid, c);
}

void CopyChosenColumns(GridModel& grid, int& columnBits)
{
    QStringList captions;
    QString marks;
    for (int c = 0; c < grid.ColCount(); ++c) {
        captions << ColumnCaption(grid, c);
        marks += c < 31 && ((columnBits >> c) & 1) ? u'1' : u'0';
    }
    if (!SelectListMarks(captions, marks, QString()))
        return;
    quint64 bits = 0;
    for (qsizetype c = 0; c < marks.size() && c < 31; ++c)
        if (marks.at(c) == u'1')
            bits |= quint64(1) << c;
    columnBits = int(bits);
    if (bits != 0)
        CopyCellsToClipboard(grid, bits, true, true);
}

void ClipboardOperation(GridModel& grid, ClipboardOp op, int& columnBits)
{
    switch (op) {
    case ClipboardOp::CopyChosenColumns:
        CopyChosenColumns(grid, columnBits);
        break;
    case ClipboardOp::InsertAssignedRows:
        AssignClipboardColumns(grid, QStringLiteral(u"品目マスタ－"));
        break;
    case ClipboardOp::CopyCells:
        CopyCellsToClipboard(grid, 0, grid.EditModeIndex() == GridEditMode::Rows, true);
        break;
    case ClipboardOp::OverwriteCells:
        PasteClipboardCells(grid);
        break;
    }
}

void MoveToByTag(QObject* sender, GridModel& grid)
{
    if (sender)
        grid.MoveTo(MovePos(sender->property("tag").toInt()));
}
