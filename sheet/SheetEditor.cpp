/*
 * Runs one sheet screen over a GridModel and a TreeModel. sheetRows_ holds the whole sheet, and
 * the grid shows the rows of currentNode_: 0 is the whole sheet, −1 means the grid holds no node's
 * rows. SgBunruiTvSelect commits the grid, remembers the row and lets ShowNodeRows swap the shown
 * rows. AllRows merges the grid back into a sorted copy. Order sheets keep rows per partner in
 * partnerRows and partnerMemos and use a tree of partners. The order of calls is FmCreate
 * (settings read), FmActivate (once), then loads and node changes, which are ignored until
 * activation, and finally FmDestroy (settings written). OnViewChanged, CloseCellControl and
 * OnTreeChange let the host follow along.
 */
#include "sheet/SheetEditor.h"

#include "base/DataFileState.h"
#include "base/DataFiles.h"
#include "base/Fields.h"
#include "base/Interaction.h"
#include "base/Settings.h"
#include "base/ShiftJis.h"
#include "base/TextConv.h"
#include "data/BasicInfo.h"
#include "data/CategorySums.h"
#include "data/CategoryTree.h"
#include "data/RowLineRead.h"
#include "data/TreeModel.h"
#include "sheet/EditItemRow.h"
#include "sheet/GridModel.h"
#include "sheet/GridUtils.h"
#include "base/SelectList.h"
#include "sheet/SheetRowOps.h"

#include <QHash>
#include <algorithm>

namespace {
// Only nodes below this number get a remembered row; higher nodes always start at row 1.
constexpr int RowMemorySize = 200;
// Kept in the section of the host screen: the chosen columns, the print choice, the print
// orientation (1 = landscape) and the column widths.
const SettingKey<int> KeyColumnBits{QStringLiteral("SgKSelV"), 0};
const SettingKey<QString> KeyPrintChoice{QStringLiteral("PrinSelStr"), QString()};
const SettingKey<int> KeyOrientation{QStringLiteral("POrient"), 0};
const SettingKey<QString> KeyWidths{QStringLiteral("SGridEx1"), QString()};
} // namespace

SheetEditor::SheetEditor(GridModel& grid, TreeModel& tree) : grid_(grid), tree_(tree)
{
    // By default a tree selection change redraws the grid for the new node. A host can replace the
    // callback.
    OnTreeChange = [this](int node) { BunruiTvChange(node); };
}

void SheetEditor::changed()
{
    if (OnViewChanged)
        OnViewChanged();
}

void SheetEditor::commitGrid()
{
    if (CloseCellControl)
        CloseCellControl();
    grid_.CommitEdit();
}

void SheetEditor::treeChanged(int node)
{
    if (OnTreeChange)
        OnTreeChange(node);
}

QString SheetEditor::nodeNames(int node) const
{
    // An invalid node gives an empty name list.
    return tree_.isValid(node) ? SubtreeNames(tree_, node) : QString();
}

QString SheetEditor::shownNodeText() const
{
    // Only a category node names the rows typed under it; the root shows the whole sheet.
    return currentNode_ > 0 && tree_.isValid(currentNode_) ? tree_.text(currentNode_) : QString();
}

QList<QStringList>& SheetEditor::partnerRows()
{
    // When the host set its own lists, they are used; otherwise the editor's own lists are.
    return partnerRows_ ? *partnerRows_ : ownPartnerRows_;
}

QList<QStringList>& SheetEditor::partnerMemos()
{
    return partnerMemos_ ? *partnerMemos_ : ownPartnerMemos_;
}

// --- Life -------------------------------------------------------------------------------------------

void SheetEditor::FmCreate(const QString& section, SheetKind kind, int categoryField, bool memoVisible)
{
    section_ = section;
    kind_ = kind;
    categoryField_ = categoryField;
    memoVisible_ = memoVisible;
    sheetRows_.clear();
    undoSortRows_.clear();
    columnChoiceBits_ = KeyColumnBits.in(section).read();
    printChoice_ = KeyPrintChoice.in(section).read();
    // Any stored value other than 1 is read as 0.
    printOrientation_ = KeyOrientation.in(section).read() == 1 ? 1 : 0;
    // Clearing activated_ makes the next FmActivate build the grid and the tree again.
    activated_ = false;
}

void SheetEditor::FmActivate()
{
    if (activated_)
        return;
    // activated_ is set only after MasTxtListInit, so the node-0 selection made there moves the
    // tree but does not fill the grid.
    Sg_Create();
    MasTxtListInit();
    EditModeInit(0);
    activated_ = true;
}

void SheetEditor::Sg_Create()
{
    // widthsRead_ lets FmDestroy tell whether the grid ever held the stored widths.
    LoadColumnWidths(KeyWidths.in(section_), grid_);
    widthsRead_ = true;
    for (int c = 0; c < grid_.ColCount(); ++c)
        if (const TGridColumn* def = grid_.column(c))
            grid_.setCells(c, 0, def->Caption());
    grid_.SetEditType(GridEditType::RowSelect);
}

void SheetEditor::MasTxtListInit()
{
    ManyBtnInit();
    if (kind_ == SheetKind::Order) {
        TorihikiDataSet_Tv();
    } else {
        // The tree is loaded at level 1 from the category file. An error is shown to the user, not
        // returned.
        const QString error = LoadTreeAtLevel(tree_, CategoryFile, 1);
        if (!error.isEmpty())
            NoticeBox(QStringLiteral(u"確認"), QuoteText(error));
    }
    // SgBunruiTvSelect_Call does nothing while no node is selected, so a non-empty tree gets node
    // 0 first.
    if (tree_.selected() < 0 && !tree_.isEmpty())
        tree_.select(0);
    SgBunruiTvSelect_Call(0);
}

void SheetEditor::ManyBtnInit()
{
    // −1 marks the grid as holding no node's rows, so AllRows and the next node change do not
    // merge it into sheetRows_.
    currentNode_ = -1;
    // The memory only grows, so rows already remembered survive a new load.
    if (rowMemory_.size() < RowMemorySize)
        rowMemory_.resize(RowMemorySize, 0);
}

void SheetEditor::TorihikiDataSet_Tv()
{
    // The loop stops at the smaller of the returned count and the records actually there.
    const int n = BuildPartnerRecords();
    tree_.clear();
    bool haveTop = false;
    for (int i = 0; i < n && i < PartnerRecords.size(); ++i) {
        const TJigyouSha& rec = PartnerRecords.at(i);
        // Unchecked A, checked B, unchecked C become levels 0, 0 and 1. The first record is always
        // a top node, and later unchecked ones sit under the last top.
        const int level = rec.Checked || !haveTop ? 0 : 1;
        haveTop = haveTop || level == 0;
        tree_.append(rec.Name, level);
    }
}

void SheetEditor::FmDestroy()
{
    SettingsBatch batch;
    KeyColumnBits.in(section_).write(columnChoiceBits_);
    KeyPrintChoice.in(section_).write(printChoice_);
    // A screen never opened still has its designed widths: the stored ones stay.
    if (widthsRead_)
        SaveColumnWidths(KeyWidths.in(section_), grid_);
    KeyOrientation.in(section_).write(printOrientation_);
}

QString SheetEditor::StatusBarFNameSet(const QString& path)
{
    fileNameText_ = FileNamePart(path);
    changed();
    return fileNameText_;
}

// --- Files ------------------------------------------------------------------------------------------

QString SheetEditor::LoadSGrid(const QString& path, bool show)
{
    TextFileResult r = ReadDataFile(path);
    // On failure sheetRows_ stays as it was and the error text is returned; success returns an
    // empty string.
    if (!r.ok())
        return r.error;
    sheetRows_ = std::move(r.lines);
    // A name like "Mac's" is kept whole, not cut at its apostrophe; the user hears of it once.
    const int adjusted = KeepApostrophesAsText(sheetRows_);
    // The grid still shows the previous file's rows, and −1 keeps them from being merged into the
    // new ones.
    ManyBtnInit();
    if (show)
        SgSelkeiSet();
    if (adjusted > 0)
        NoticeBox(QStringLiteral(u"確認"), QuoteText(ApostropheNotice(path, adjusted)));
    return {};
}

void SheetEditor::SetSGridRows(const QStringList& rows, bool show)
{
    sheetRows_ = rows;
    ManyBtnInit();
    if (show)
        SgSelkeiSet();
}

QStringList SheetEditor::AllRows()
{
    // AllRows works on a copy; sheetRows_ itself is not changed.
    QStringList rows = sheetRows_;
    if (currentNode_ >= 0) {
        commitGrid();
        // The grid's rows for the shown node replace that node's rows in the copy, so unsaved
        // edits are included.
        MergeGridRows(grid_, rows, currentNode_, AnyOtherNode, categoryField_, shownNodeText());
    }
    SortRowsByCategory(rows, categoryField_);
    return rows;
}

bool SheetEditor::setSheetRow(qsizetype i, const QString& line)
{
    if (i < 0 || i >= sheetRows_.size())
        return false;
    // Writing detaches the rows from the taken block's share, so the next node change sorts them
    // instead of trusting the recorded place.
    sheetRows_[i] = line;
    return true;
}

QString SheetEditor::SaveSGrid(const QString& path)
{
    // Showing the root first takes the grid's edits back, so with the root shown sheetRows_ is
    // already complete.
    SgBunruiTvSelect_Call(0);
    // Without a shown root (inactive frame, empty tree) the grid still holds rows of its own.
    const QStringList rows = currentNode_ == 0 ? sheetRows_ : AllRows();
    return WriteDataFile(path, rows);
}

int SheetEditor::SgSelkeiSet()
{
    // Rows are sorted by category before display, which is the order node changes rely on.
    SortRowsByCategory(sheetRows_, categoryField_);
    ListToGrid(grid_, sheetRows_);
    // The grid now holds the whole sheet, as it does with the root shown: the next node change
    // must take its rows back, edits included.
    currentNode_ = 0;
    // The undo copy belonged to the grid before this reload.
    undoSortRows_.clear();
    if (!tree_.isEmpty() && tree_.selected() != 0)
        tree_.select(0);
    shownNodeName_ = tree_.isEmpty() ? QString() : tree_.text(0);
    return MaxLabelSet();
}

int SheetEditor::MaxLabelSet()
{
    // With one fixed row and row 5 the last one used, the count is 5.
    const int count = LastUsedRow(grid_) - grid_.FixedRows() + 1;
    ListKensuu(count, true);
    return count;
}

void SheetEditor::ListKensuu(int count, bool mark)
{
    // The count is written four wide, e.g. "  12".
    countText_ = QString::asprintf("%4d", count);
    // The tree mark is set only when asked for and a valid node is selected.
    if (mark && tree_.isValid(tree_.selected()))
        tree_.SetMark(tree_.selected(), count);
    changed();
}

// --- Nodes ------------------------------------------------------------------------------------------

void SheetEditor::SgBunruiTvSelect(int node)
{
    // Node changes before FmActivate are ignored, since the grid has no columns yet.
    if (!activated_)
        return;
    // A negative node is treated as the root.
    node = std::max(0, node);
    commitGrid();
    // An undo copy of a sort applies only to the rows being left.
    undoSortRows_.clear();
    if (currentNode_ >= 0 && currentNode_ < rowMemory_.size())
        rowMemory_[currentNode_] = grid_.Row();
    const QString leaving = shownNodeText();
    shownNodeName_ = tree_.isValid(node) ? tree_.text(node) : QString();
    // takenBlock_ records where the node's rows came from in sheetRows_, so the next change can
    // put them back in place.
    ShowNodeRows(grid_, sheetRows_, currentNode_, node, categoryField_, kind_ == SheetKind::Stocktake ? 6 : 0, nodeNames(node),
                 leaving, &takenBlock_);
    const int remembered = node < rowMemory_.size() ? rowMemory_.at(node) : 0;
    // The row is kept between 1 and the last row: a remembered 0 gives 1, and a remembered 40 in a
    // grid of 10 rows gives 9.
    const int row = std::clamp(remembered, 1, std::max(1, grid_.RowCount() - 1));
    // The column stays where it was, but never on a fixed column.
    grid_.setCurrent(std::max(grid_.Col(), grid_.FixedCols()), row);
    MaxLabelSet();
}

void SheetEditor::SgBunruiTvSelect_Call(int node)
{
    // An empty tree or no selection does nothing.
    if (tree_.selected() < 0)
        return;
    node = std::max(0, node);
    // When the selection already equals the node, selecting it again raises no change, so the
    // change is raised here. Otherwise BunruiTvSelectIdx raises it.
    if (tree_.selected() == node)
        treeChanged(node); // the selection does not change, so the change event is run here
    else
        BunruiTvSelectIdx(node);
    SgBunruiTvSelect(node);
}

void SheetEditor::BunruiTvChange(int node)
{
    SgBunruiTvSelect(node);
}

void SheetEditor::BunruiTvSelectNewIndex(int node, bool resort)
{
    // resort is for callers whose row changes may have broken the category order.
    if (resort)
        SortRowsByCategory(sheetRows_, categoryField_);
    BunruiTvSelectIdx(node);
    BunruiCountMArkSetAll();
}

void SheetEditor::BunruiTvSelectIdx(int node)
{
    const int before = tree_.selected();
    tree_.select(node);
    // The change is reported only when the selection really moved to a valid node.
    if (tree_.selected() != before && tree_.selected() >= 0)
        treeChanged(tree_.selected());
}

void SheetEditor::BunruiCountMArkSetAll()
{
    QList<int> counts;
    if (kind_ == SheetKind::Order) {
        const QString marks = PartnerRowCounts(partnerRows());
        // Each character of the partner counts gives a mark: '1' gives 1, anything else 0.
        for (QChar c : marks)
            counts << (c == u'1' ? 1 : 0);
    } else {
        // The subtree totals go to the marks only; the per-category counts stay as the sort left them.
        const QList<int> perCategory = CategoryRowCounts;
        SumNodeCounts(tree_);
        counts = CategoryRowCounts;
        CategoryRowCounts = perCategory;
    }
    tree_.SetMarks(counts);
    MaxLabelSet();
}

// --- Order sheet lists ------------------------------------------------------------------------------

void SheetEditor::growPartnerLists(int partner)
{
    // Both lists grow to partner+1 entries, so the partner's index is valid in each.
    if (partnerRows().size() <= partner)
        partnerRows().resize(partner + 1);
    if (partnerMemos().size() <= partner)
        partnerMemos().resize(partner + 1);
}

void SheetEditor::ORD_List2Sg(int partner)
{
    if (partner < 0)
        return;
    growPartnerLists(partner);
    QList<QStringList>& rows = partnerRows();
    QList<QStringList>& memos = partnerMemos();
    CommaListToGrid(grid_, rows.at(partner), 38);
    // The memo lines shown are replaced by the partner's memos.
    memoLines_ = memos.at(partner);
    changed();
}

void SheetEditor::ORD_Sg2List(int partner)
{
    if (partner < 0)
        return;
    // The grid is committed first, so an edit still open in a cell is stored too.
    commitGrid();
    growPartnerLists(partner);
    QList<QStringList>& rows = partnerRows();
    QList<QStringList>& memos = partnerMemos();
    GridToCommaList(grid_, rows[partner]);
    memos[partner] = memoLines_;
}

// --- Clearing and rows ------------------------------------------------------------------------------

bool SheetEditor::THyouClearBtnClick()
{
    // A cancel returns false and leaves everything as it was.
    if (!ConfirmBox(QStringLiteral(u"確認"), QStringLiteral(u"この表を、全てクリア－しますか？"), true))
        return false;
    SGridClear_Call();
    return true;
}

void SheetEditor::SGridClear_Call()
{
    commitGrid();
    ClearGrid(grid_);
    const int selected = tree_.selected();
    // With no node selected, only the count is redone.
    if (selected < 0) {
        MaxLabelSet();
        return;
    }
    if (kind_ == SheetKind::Order) {
        // The cleared grid is stored into the partner's list, which empties it.
        ORD_Sg2List(selected);
    } else {
        // With the root shown every sheet row is dropped. Under a category node only the grid is
        // cleared here, and sheetRows_ is just sorted again.
        if (selected == 0)
            sheetRows_.clear();
        SortRowsByCategory(sheetRows_, categoryField_);
    }
    BunruiCountMArkSetAll();
}

void SheetEditor::SgGyo_EditCall(RowOp op)
{
    commitGrid();
    grid_.RowEdit(op);
    // When the row operation leaves no rows, an order sheet stores the empty grid and other sheets
    // show the selected node again.
    if (MaxLabelSet() <= 0) {
        const int selected = tree_.selected();
        if (kind_ == SheetKind::Order)
            ORD_Sg2List(selected);
        else if (selected >= 0)
            SgBunruiTvSelect(selected);
    }
    BunruiCountMArkSetAll();
}

void SheetEditor::EditModeInit(int mode)
{
    if (CloseCellControl)
        CloseCellControl();
    // The number is taken directly as a GridEditMode.
    grid_.SetEditMode(GridEditMode(mode));
    EdHyouEdCheck();
}

void SheetEditor::EdHyouEdCheck()
{
    editModeStatus_ = grid_.EditModeText();
    changed();
}

void SheetEditor::CedClearClick()
{
    grid_.CellEdit(CellOp::Clear);
}

void SheetEditor::ClipboardCall(ClipboardOp op)
{
    ClipboardOperation(grid_, op, columnChoiceBits_);
}

// --- Item entry -------------------------------------------------------------------------------------

void SheetEditor::TNewMakeBtnClick(ItemEntry how)
{
    QString title;
    switch (how) {
    case ItemEntry::New:
        title = QStringLiteral(u"新規作成");
        break;
    case ItemEntry::CopyAndNew:
        title = QStringLiteral(u"コピ－して作成");
        break;
    case ItemEntry::Edit:
        title = QStringLiteral(u"編　集");
        break;
    default: // a tag no button carries
        return;
    }
    commitGrid();
    // New and copy entries repeat, one new row per pass, until the dialog is cancelled. Editing
    // moves down one row per pass and stops at the last row.
    for (;;) {
        int inserted = -1;
        if (how != ItemEntry::Edit) {
            const int row = grid_.Row();
            // The current row is copied before any insert, for the copy entry.
            const QString remembered = ListToCommaText(grid_.Rows(row));
            const bool inUse = row < grid_.RowCount() - 3 && !grid_.Cells(3, row).trimmed().isEmpty();
            // A new row is inserted when copying, when the current row's column 3 is filled, or
            // when the cursor is within the last three rows. A blank row higher up is filled in
            // place.
            if (how == ItemEntry::CopyAndNew || inUse || row >= grid_.RowCount() - 3) {
                const int before = grid_.RowCount();
                grid_.setCurrent(grid_.Col(), row);
                grid_.RowEdit(RowOp::InsertOne);
                // A row counts as inserted only if the row count actually grew.
                if (grid_.RowCount() > before)
                    inserted = grid_.Row();
            }
            if (how == ItemEntry::CopyAndNew && inserted >= 0)
                grid_.setRows(inserted, CommaTextToList(remembered));
        }
        grid_.SetEditType(GridEditType::RowSelect);
        EdHyouEdCheck();
        const int row = grid_.Row();
        QString result;
        // On a cancel the row this pass inserted is removed again, so no blank row is left behind.
        if (!EditItemRow(title, ListToCommaText(grid_.Rows(row)), gridColor_, result)) {
            if (inserted >= 0) {
                grid_.setCurrent(grid_.Col(), inserted);
                grid_.RowEdit(RowOp::Delete);
            }
            break;
        }
        // SplitToFields returns the last field's index, so adding 1 gives the count. Only fields
        // that fit both the grid and Fields are written.
        const int n = SplitToFields(u',', result) + 1;
        for (int k = 0; k < n && k < grid_.ColCount() && k < FieldCount; ++k)
            grid_.setCells(k, row, Fields[size_t(k)]);
        if (how == ItemEntry::Edit) {
            if (row >= grid_.RowCount() - 1)
                break;
            grid_.setCurrent(grid_.Col(), row + 1);
        }
    }
    // The marks are counted once, after all passes.
    BunruiCountMArkSetAll();
}

// --- Duplicates, sort, search, back -----------------------------------------------------------------

void SheetEditor::ShowWholeSheet()
{
    SgBunruiTvSelect_Call(0);
    // Without a shown root (inactive frame, empty tree) the grid is filled from all rows itself.
    if (currentNode_ != 0) {
        sheetRows_ = AllRows();
        SgSelkeiSet();
    }
}

int SheetEditor::JyuFukuCkClick()
{
    ShowWholeSheet();
    // Lines grouped by item name in the order of their first line: the same list a scan of every
    // later line for each line gives, without its square time.
    QHash<QString, QList<int>> byName;
    QList<QString> order;
    QStringList category;
    for (int i = 0; i < sheetRows_.size(); ++i) {
        SplitToFields(u',', sheetRows_.at(i));
        // The name is field 1 in the shared Fields array, used before the next split overwrites
        // it.
        const QString& name = Fields[1];
        auto it = byName.find(name);
        if (it == byName.end()) {
            byName.insert(name, {i});
            order << name;
        } else {
            it->append(i);
        }
    }
    QStringList entries;
    QList<int> lineOf;
    for (const QString& name : std::as_const(order)) {
        const QList<int>& lines = byName[name];
        // Names that occur only once are not listed.
        if (lines.size() < 2)
            continue;
        for (int i : lines) {
            SplitToFields(u',', sheetRows_.at(i));
            // Line index 6 is listed as "0007,<name>,<field 3>", counted from 1 for the user.
            entries << QString::asprintf("%04d,", i + 1) + Fields[1] + u',' + Fields[3];
            lineOf << i;
        }
    }
    const QString title = QStringLiteral(u"確認");
    if (entries.isEmpty()) {
        NoticeBox(title, QStringLiteral(u"重複して登録された品目はありません。"));
        return 0;
    }
    // Every entry starts unchecked, so nothing is deleted unless the user ticks it.
    QString marks(entries.size(), u'0');
    if (!SelectListMarks(entries, marks, QStringLiteral(u"チェックされた重複品目を削除します。")))
        return 0;
    QList<int> doomed;
    for (qsizetype k = 0; k < marks.size() && k < lineOf.size(); ++k)
        if (marks.at(k) == u'1')
            doomed << lineOf.at(k);
    // Indexes are removed from the highest down, so each removal leaves the lower ones valid.
    // Removing 2 and 5 takes 5 first.
    std::sort(doomed.begin(), doomed.end(), std::greater<int>());
    doomed.erase(std::unique(doomed.begin(), doomed.end()), doomed.end());
    for (int i : std::as_const(doomed))
        sheetRows_.removeAt(i);
    SgSelkeiSet();
    if (!doomed.isEmpty())
        NoticeBox(title, QString::asprintf("%d", int(doomed.size())) + QStringLiteral(u"個の重複品目を削除しました。"));
    return int(doomed.size());
}

void SheetEditor::CedSortClick(SortStep step)
{
    if (step == SortStep::ByChosenColumn) {
        commitGrid();
        // The grid's rows are copied before the sort so that UndoLast can restore them.
        GridToList(grid_, undoSortRows_);
        SortByChosenColumn(grid_);
    } else if (step == SortStep::UndoLast && !undoSortRows_.isEmpty()) {
        commitGrid();
        ListToGrid(grid_, undoSortRows_);
        MaxLabelSet();
    }
}

QStringList SheetEditor::SearchLines()
{
    ShowWholeSheet();
    // The returned indexes are those of sheetRows_ with the whole sheet shown, which is what
    // SearchLinesFor's results refer to.
    return sheetRows_;
}

void SheetEditor::FormAbortBtnClick()
{
    PlaySound(Sound::ScreenClosed);
    // An order sheet stores the grid into the selected partner's list; other sheets go back to the
    // root, which takes the grid's rows back.
    if (kind_ == SheetKind::Order)
        ORD_Sg2List(tree_.selected()); // the partner's rows live in the partner lists
    else
        SgBunruiTvSelect(0);
}

QList<int> SearchLinesFor(const QStringList& lines, const QString& word)
{
    QList<int> found;
    // An empty word finds nothing rather than every line.
    if (word.isEmpty())
        return found;
    for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).contains(word))
            found << i;
    return found;
}
