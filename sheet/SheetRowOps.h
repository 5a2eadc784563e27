#pragma once
// The row operations of the sheets that work on a grid: moving the rows of one category node
// between a sheet's row list and its grid, and the popup commands that fill, sort, copy and
// position by a chosen column.
#include <QString>
#include <QStringList>
#include <functional>

#include "sheet/EditOps.h"
#include "sheet/SheetKind.h"

class GridModel;
class QObject;

// Rows of the grid go back into rows: nothing when current is n or −1; the whole grid when the
// root was shown (current 0); otherwise the grid's used rows are appended, blank rows left out,
// and a row whose field categoryField is empty takes shownName, the text of the category node
// shown (a row typed there belongs to it).
// As n for MergeGridRows: merge whatever node is shown.
inline constexpr int AnyOtherNode = -2;
void MergeGridRows(GridModel& grid, QStringList& rows, int current, int n, int categoryField,
                   const QString& shownName);
// Moves the rows of node n out of rows and returns them in their order. A row belongs to the node
// when its category is one of nodeNames (comma-joined, letter case ignored); the last node of the
// tree also takes every row whose category no node has. HiddenAmountTotal becomes the sum of
// field amountField of the rows that stay (when amountField > 0).
QStringList TakeNodeRows(QStringList& rows, int n, int categoryField, int amountField, const QString& nodeNames);
// Where the rows of the shown node were taken out of a sheet's sorted rows, so that taking them
// back can put them in that place instead of sorting every row again. It keeps a share of the
// rows that stayed: any change to those rows in the meantime detaches them from it, and the rows
// are then sorted as usual.
struct TakenBlock {
    QStringList rest;        // the rows as they stayed (shared, never changed through here)
    qsizetype at = -1;       // index in rest where the taken rows were
    int node = -1;           // the node they were taken for
    int categoryField = -1;
    QString categoryNames;   // TanaBase.CategoryNames the positions were found with
    QList<int> restCounts;   // CategoryRowCounts of rest alone
    bool putBack = false;    // the last ShowNodeRows put the rows back without sorting
    // Every row of rest was found to be its own row line in the grid (the root came back
    // unchanged) while the grid had ownCols data columns: filled again, they need not be read.
    bool restOwn = false;
    int ownCols = -1;
    bool valid() const { return at >= 0; }
    void clear() { *this = TakenBlock(); }
};

// Shows node n in the grid: merges the grid back into rows (shownName: the text of node current,
// see MergeGridRows), sorts rows by category, then fills the grid with every row (n = 0) or with
// the rows of node n taken out of rows; current := n.
// With block, the rows taken back from the grid are put where they were taken from when that
// gives exactly the order the sort would, and the sort is skipped; block then records where the
// rows of n were taken.
void ShowNodeRows(GridModel& grid, QStringList& rows, int& current, int n, int categoryField, int amountField,
                  const QString& nodeNames, const QString& shownName, TakenBlock* block = nullptr);

// The caption of a grid column: its definition's caption, else the text of its heading cell.
QString ColumnCaption(const GridModel& grid, int col);
// Asks for one of the captions of the columns first..last; the index within them, or −1.
int ChooseColumn(GridModel& grid, const QString& prompt, int first);
// "選択項目のデ－タｾｯﾄ": one value into a chosen column of the selected rows; the table kind
// decides the column's caption and choices.
void SetColumnData(GridModel& grid, SheetKind tableKind);
// "選択項目によるソ－ト".
void SortByChosenColumn(GridModel& grid);
// The clipboard entries of the frame's menu.
void ClipboardOperation(GridModel& grid, ClipboardOp op, int& columnBits);
void CopyChosenColumns(GridModel& grid, int& columnBits);
// The grid's MoveTo with the sender's "tag" property.
void MoveToByTag(QObject* sender, GridModel& grid);
