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

class GridModel;
class TreeModel;

class SheetEditor {
public:
    SheetEditor(GridModel& grid, TreeModel& tree);

    GridModel& grid() { return grid_; }
    TreeModel& tree() { return tree_; }

    // --- Creation parameters ----------------------------------------------------------------
    QString Section;
    int SheetKind = 0;          // 0 stocktake sheet, 1 order sheet, 2 item master
    int CategoryField = 3;
    bool MemoVisible = false;

    // --- State --------------------------------------------------------------------------------
    QStringList SheetRows;
    int CurrentNode = -1;
    QList<int> RowMemory;       // 200 entries once ManyBtnInit ran
    QString ShownNodeName;
    QStringList UndoSortRows;
    int ColumnChoiceBits = 0;
    QString PrintChoice;
    int PrintOrientation = 0;
    bool Activated = false;
    // What the count label and the status bar show.
    QString CountText;
    QString FileNameText;
    QString EditModeStatus;

    // The order sheet's lists per partner (owned by the order screen) and the memo of the partner
    // shown. Without lists of its own the frame keeps empty ones.
    QList<QStringList>* PartnerRows = nullptr;
    QList<QStringList>* PartnerMemos = nullptr;
    QStringList MemoLines;

    // --- Hooks of the face and the hosts ------------------------------------------------------
    // The tree's change event (a selection that really changed); BunruiTvChange unless a host
    // handles it itself.
    std::function<void(int node)> OnTreeChange;
    // Closes the grid's cell control so that its text is written back (the face sets it).
    std::function<void()> CloseCellControl;
    // Something the face shows changed (count label, status texts, memo, marks).
    std::function<void()> OnViewChanged;
    // The grid's colour for the item entry dialog (R + 256·G + 65536·B).
    int GridColor = 0xFFFFFF;

    // --- Operations -----------------------------------------------------------------------------
    void FmCreate(const QString& section, int sheetKind, int categoryField, bool memoVisible);
    void FmActivate();
    void Sg_Create();
    void MasTxtListInit();
    void ManyBtnInit();
    void TorihikiDataSet_Tv();
    void FmDestroy();
    QString StatusBarFNameSet(const QString& path);
    // Empty text on success; a file that cannot be read changes nothing and gives the error.
    // Apostrophes inside fields are read as "’" (KeepApostrophesAsText), with one notice per file.
    QString LoadSGrid(const QString& path, bool show);
    // Empty text on success, else the reason (nothing is written then).
    QString SaveSGrid(const QString& path);
    int SgSelkeiSet();
    int MaxLabelSet();
    void ListKensuu(int count, bool mark);
    void SgBunruiTvSelect(int node);
    void SgBunruiTvSelect_Call(int node);
    void BunruiTvChange(int node);
    void BunruiTvSelectNewIndex(int node, bool resort);
    void BunruiTvSelectIdx(int node);
    void BunruiCountMArkSetAll();
    void ORD_List2Sg(int partner);
    void ORD_Sg2List(int partner);
    // Asks first; true when the table was cleared.
    bool THyouClearBtnClick();
    void SGridClear_Call();
    void SgGyo_EditCall(int op);
    void EditModeInit(int mode);
    void EdHyouEdCheck();
    // The item entry loop of the buttons with tags 1 (new), 2 (copy and new), 3 (edit).
    void TNewMakeBtnClick(int tag);
    // The duplicate-item check; returns the number of lines deleted.
    int JyuFukuCkClick();
    // Tag 1 sort by a chosen column, tag 2 undo the last sort.
    void CedSortClick(int tag);
    void CedClearClick();
    void FormAbortBtnClick();
    // Shows the whole sheet and returns the lines the search list searches (line k = grid row k + 1).
    QStringList SearchLines();
    // The rows of the whole sheet without changing what is shown (the grid's rows merged in).
    QStringList AllRows();
    // The root shown, so the grid holds the whole sheet (the duplicate check and search work on it).
    void ShowWholeSheet();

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
    QList<QStringList> ownPartnerRows_, ownPartnerMemos_;
    bool widthsRead_ = false; // the stored column widths were applied to the grid
};

// Searches lines for a word (an exact substring; an empty word matches nothing) and returns the
// positions of the matching lines.
QList<int> SearchLinesFor(const QStringList& lines, const QString& word);
