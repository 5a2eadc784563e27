#pragma once
// Everything the sheet editor frame does that needs no pixels: the whole sheet as row lines, the
// node shown in the grid, the row memory per node, clearing, row operations with their follow-up,
// the item entry loop, the duplicate check, sort with undo and the order sheet's partner lists.
// TInpSgFm is its face; tests drive it directly with a grid model and a tree model.
//
// The grid is the master copy of the rows it shows: every path that changes the node shown,
// saves, clears, searches, sorts or closes first commits the open editor and merges the grid back.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "sheet/EditOps.h"
#include "sheet/SheetKind.h"
#include "sheet/SheetRowOps.h"

class GridModel;
class TreeModel;

// The item entry buttons; the numbers are their "tag" properties.
enum class ItemEntry : int {
    New = 1,        // a blank row is inserted where needed, then filled in the entry dialog
    CopyAndNew = 2, // a copy of the current row is inserted, then edited in the entry dialog
    Edit = 3        // the rows from the current one down are edited one after another
};

// The sort entries of the frame's menu; the numbers are their "tag" properties.
enum class SortStep : int { ByChosenColumn = 1, UndoLast = 2 };

class SheetEditor {
public:
    SheetEditor(GridModel& grid, TreeModel& tree);

    GridModel& grid() { return grid_; }
    TreeModel& tree() { return tree_; }

    // --- What the face and the hosts read and set -----------------------------------------------
    // Fixed by FmCreate.
    const QString& section() const { return section_; }
    SheetKind kind() const { return kind_; }
    int categoryField() const { return categoryField_; }
    bool memoVisible() const { return memoVisible_; }

    // The sheet's rows apart from those the grid shows (all of them once the root is shown and
    // merged back; see AllRows for the whole sheet at any time).
    const QStringList& sheetRows() const { return sheetRows_; }
    // The tree node whose rows the grid shows: 0 the root (the whole sheet), −1 none yet.
    int currentNode() const { return currentNode_; }
    // The text of the node shown, for titles and print headings.
    const QString& shownNodeName() const { return shownNodeName_; }
    // There is a sort to undo (the menu's undo entry).
    bool canUndoSort() const { return !undoSortRows_.isEmpty(); }

    // The frame was set up by FmActivate.
    bool isActivated() const { return activated_; }
    // The next FmActivate sets the frame up afresh, as at the first showing; a host whose file was
    // rewritten behind its back calls this before it reloads.
    void requireSetUpAgain() { activated_ = false; }

    // Settings kept per screen: the columns chosen for the clipboard copy (one bit per column), the
    // tables chosen for printing ("0"/"1" per category node below the root) and the print
    // orientation (0 portrait, 1 landscape).
    int columnChoiceBits() const { return columnChoiceBits_; }
    void setColumnChoiceBits(int bits) { columnChoiceBits_ = bits; }
    const QString& printChoice() const { return printChoice_; }
    void setPrintChoice(const QString& marks) { printChoice_ = marks; }
    int printOrientation() const { return printOrientation_; }
    void setPrintOrientation(int orientation) { printOrientation_ = orientation; }

    // What the count label and the status bar show.
    const QString& countText() const { return countText_; }
    const QString& fileNameText() const { return fileNameText_; }
    const QString& editModeStatus() const { return editModeStatus_; }

    // The order sheet's lists per partner, owned by the order screen; without them the frame keeps
    // empty lists of its own.
    void setPartnerLists(QList<QStringList>* rows, QList<QStringList>* memos)
    {
        partnerRows_ = rows;
        partnerMemos_ = memos;
    }
    // The memo of the partner shown; the face writes what is typed into it.
    const QStringList& memoLines() const { return memoLines_; }
    // The memo as typed; MemoChanged hears of every change.
    void setMemoLines(const QStringList& lines)
    {
        if (lines == memoLines_)
            return;
        memoLines_ = lines;
        if (MemoChanged)
            MemoChanged();
    }
    std::function<void()> MemoChanged;
    // The grid's colour for the item entry dialog (R + 256·G + 65536·B).
    void setGridColor(int bgr) { gridColor_ = bgr; }

    // --- Hooks of the face and the hosts ------------------------------------------------------
    // The tree's change event (a selection that really changed); BunruiTvChange unless a host
    // handles it itself.
    std::function<void(int node)> OnTreeChange;
    // Closes the grid's cell control so that its text is written back (the face sets it).
    std::function<void()> CloseCellControl;
    // Something the face shows changed (count label, status texts, memo, marks).
    std::function<void()> OnViewChanged;

    // --- Operations -----------------------------------------------------------------------------
    // Frame set-up for a screen: its settings section, sheet kind, the line field that holds a row's
    // category and whether the memo shows; reads the column choice and print settings.
    void FmCreate(const QString& section, SheetKind kind, int categoryField, bool memoVisible);
    // First showing: grid headings and widths, the tree, row edit mode. Later calls do nothing.
    void FmActivate();
    // Sheet-grid creation: applies the stored column widths, writes the headings, plain editing.
    void Sg_Create();
    // Master-list init: fills the tree (categories, or partners on the order sheet) and shows the root.
    void MasTxtListInit();
    // Resets the per-node row memory ("many buttons" were the original node buttons): no node shown.
    void ManyBtnInit();
    // Partner tree: one node per partner of the basic information (Torihiki = partner, Tv = tree view).
    void TorihikiDataSet_Tv();
    // Frame end: writes the column choice, print choice, orientation and the column widths.
    void FmDestroy();
    // Status-bar file name: shows the name part of the path and returns it.
    QString StatusBarFNameSet(const QString& path);
    // Reads a sheet file into the rows (shown at once with show). Empty text on success; a file that
    // cannot be read changes nothing and gives the error.
    // Apostrophes inside fields are read as "’" (KeepApostrophesAsText), with one notice per file.
    QString LoadSGrid(const QString& path, bool show);
    // Takes rows already read (shared, not copied) as LoadSGrid takes a file's rows.
    void SetSGridRows(const QStringList& rows, bool show);
    // Writes the whole sheet to a file. Empty text on success, else the reason (nothing is written then).
    QString SaveSGrid(const QString& path);
    // Sheet-grid whole-list set: sorts all rows by category and puts them all in the grid (the
    // root shown, sort undo dropped); returns the row count.
    int SgSelkeiSet();
    // Count label set: counts the used grid rows, shows and marks them; returns the count.
    int MaxLabelSet();
    // Shows a row count ("Kensuu") in the count label and, with mark, on the selected tree node.
    void ListKensuu(int count, bool mark);
    // Shows a category node's rows in the grid: the rows shown so far go back into the sheet first,
    // the grid row is remembered per node. Does nothing before activation.
    void SgBunruiTvSelect(int node);
    // Selects the node in the tree (running the tree's change hook even when it was selected
    // already), then shows its rows. The way to change the node shown from code.
    void SgBunruiTvSelect_Call(int node);
    // The tree's default change handler: shows the node's rows.
    void BunruiTvChange(int node);
    // After the rows changed from outside: optionally re-sorts them by category, selects the node
    // and recounts every node's mark.
    void BunruiTvSelectNewIndex(int node, bool resort);
    // Selects the node in the tree only, running the change hook when the selection moved.
    void BunruiTvSelectIdx(int node);
    // Count marks on every tree node: subtree row counts, or on the order sheet 1 per partner with rows.
    void BunruiCountMArkSetAll();
    // Order sheet: the partner's row list and memo into the grid and memo ("List to Sg").
    void ORD_List2Sg(int partner);
    // Order sheet: the grid and memo back into the partner's row list and memo ("Sg to List").
    void ORD_Sg2List(int partner);
    // The table clear button ("Hyou" = table): asks first; true when the table was cleared.
    bool THyouClearBtnClick();
    // Clears the grid without asking and takes the emptiness back into the sheet (or the partner list).
    void SGridClear_Call();
    // A row operation ("Gyo" = row) on the grid's selection, then recount; a node left empty is shown anew.
    void SgGyo_EditCall(RowOp op);
    // Sets the grid's edit mode (0 rows, 1 cells, 2 type then right, 3 type then down).
    void EditModeInit(int mode);
    // Edit-mode status: takes the grid's edit mode text for the status bar.
    void EdHyouEdCheck();
    // The item entry loop of the three entry buttons.
    void TNewMakeBtnClick(ItemEntry how);
    // The duplicate-item check ("JyuFuku" = duplicate): lists the lines whose item name occurs more
    // than once, deletes those the user marks; returns the number of lines deleted.
    int JyuFukuCkClick();
    // Sorts by a chosen column (the rows before it kept for the undo), or undoes the last sort.
    void CedSortClick(SortStep step);
    // Clears the selected cells.
    void CedClearClick();
    // A clipboard entry of the menu; the copy of chosen columns remembers the choice.
    void ClipboardCall(ClipboardOp op);
    // The back button: the rows shown go back into the sheet (or the partner list); a sound plays.
    void FormAbortBtnClick();
    // Shows the whole sheet and returns the lines the search list searches (line k = grid row k + 1).
    QStringList SearchLines();
    // The rows of the whole sheet without changing what is shown (the grid's rows merged in).
    QStringList AllRows();
    // The root shown, so the grid holds the whole sheet (the duplicate check and search work on it).
    void ShowWholeSheet();
    // Replaces row i of sheetRows() — a row of a category the grid does not show — with line, for
    // a change made away from the grid. False (nothing changed) when i is out of range.
    bool setSheetRow(qsizetype i, const QString& line);

private:
    void commitGrid();
    void changed();
    void treeChanged(int node);
    QString nodeNames(int node) const;
    // The text of the category node shown, empty for the root or none.
    QString shownNodeText() const;
    QList<QStringList>& partnerRows();
    // Both per-partner lists reach at least this partner.
    void growPartnerLists(int partner);
    QList<QStringList>& partnerMemos();

    GridModel& grid_;
    TreeModel& tree_;

    QString section_;
    SheetKind kind_ = SheetKind::Stocktake;
    int categoryField_ = 3;
    bool memoVisible_ = false;

    QStringList sheetRows_;
    int currentNode_ = -1;
    TakenBlock takenBlock_;    // where the shown node's rows were taken out of sheetRows_
    QList<int> rowMemory_;     // the grid row last current per node, once ManyBtnInit ran
    QString shownNodeName_;
    QStringList undoSortRows_; // the grid's rows before the last sort
    int columnChoiceBits_ = 0;
    QString printChoice_;
    int printOrientation_ = 0;
    bool activated_ = false;
    QString countText_, fileNameText_, editModeStatus_;
    QList<QStringList>* partnerRows_ = nullptr;
    QList<QStringList>* partnerMemos_ = nullptr;
    QStringList memoLines_;
    int gridColor_ = 0xFFFFFF;
    QList<QStringList> ownPartnerRows_, ownPartnerMemos_;
    bool widthsRead_ = false; // the stored column widths were applied to the grid
};

// Searches lines for a word (an exact substring; an empty word matches nothing) and returns the
// positions of the matching lines.
QList<int> SearchLinesFor(const QStringList& lines, const QString& word);
