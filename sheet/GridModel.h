#pragma once
// The extended grid without pixels: text cells, fixed rows and columns, the current cell and the one
// selection rectangle, the options, the column model, the edit types and modes, the copy buffer and
// every row and cell operation. TSGridEx is a QTableView over it; the fixed rows and columns are
// that view's headers, so the Qt face of this model shows only the data cells (Qt row i = grid row
// FixedRows + i, Qt column j = grid column FixedCols + j).
// The rows themselves live in a GridRowStore (GridRowStore.h); the row and cell operations with
// the copy buffer are in GridEditing.cpp.
#include "controls/VColor.h"
#include "sheet/GridColumn.h"
#include "sheet/GridRowStore.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

// A rectangle in cell units, both corners included.
struct TGridRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool contains(int col, int row) const { return col >= Left && col <= Right && row >= Top && row <= Bottom; }
    bool operator==(const TGridRect&) const = default;
};

// Plain cells, or every other row in the stripe colour.
enum TGridStyle { gsNormal, gsStriped };
// Where Enter moves the input (Houkou = direction): down the column or along the row.
enum TGridHoukou { gsDown, gsRight };

// What the grid lets the user do with the mouse and keys. The numbers are the ones the double-click
// cycle and the screens compare.
enum class GridEditType {
    RowSelect = 0,    // whole rows are selected for the row operations; no typing
    CellSelect = 1,   // a range of cells is selected for the cell operations; no typing
    Typing = 2,       // the in-place editor (or a cell control) is shown over the current cell
};

// The four edit modes the screens offer; the numbers are their buttons' and menu items' tags
// and the index of the checked mode button.
enum class GridEditMode {
    Rows = 0,         // row editing (GridEditType::RowSelect)
    Cells = 1,        // cell editing (GridEditType::CellSelect)
    InputRight = 2,   // typing, Enter moves right
    InputDown = 3,    // typing, Enter moves down
};

// Operations on the selected rows; the numbers are the row menu's tags.
enum class RowOp {
    Cut = 1,          // copy into the copy buffer, then delete the rows
    Copy = 2,         // copy into the copy buffer
    Paste = 3,        // insert the buffer's rows above the first selected row
    Delete = 4,       // delete the rows
    Clear = 5,        // empty the selected cells, keep the rows
    InsertOne = 6,    // insert a blank row below the first selected row and go to it
    InsertFive = 7,   // insert five blank rows below it and go to the first
};

// Operations on the selected cells; the numbers are the cell menu's tags.
enum class CellOp {
    Cut = 1,          // copy into the copy buffer (one comma line per row), then empty the cells
    Copy = 2,         // copy into the copy buffer
    Paste = 3,        // write the buffer from the current cell on, clipped at the grid's edges
    Delete = 4,       // empty the cells (cells cannot be removed)
    Clear = 5,        // empty the cells
};

// Where MoveTo puts the current row; the numbers are the move menu's tags.
enum class MovePos {
    Top = 1,          // the first data row
    PageUp = 2,       // the top visible row, or one page above it when already there
    PageDown = 3,     // one page down, at most the last row
    Bottom = 4,       // the last row
};

// One registered cell control. Column and row: −1 every one, −2 the last, −3 the one before …
struct TCtrlGridCtrl {
    int Col = -1;
    int Row = -1;
    QPointer<QObject> Control;
    QString Text;
};

// The registered cell controls, first match wins.
class TCtrlGridCtrls {
public:
    explicit TCtrlGridCtrls(GridModel* grid) : grid_(grid) {}
    // Registers a control and returns its index; the grid hides it and takes over its Enter, Escape
    // and exit, then re-evaluates the control of the current cell.
    int AddControl(int col, int row, QObject* control, const QString& text);
    int Count() const { return int(items_.size()); }
    const TCtrlGridCtrl& Items(int i) const { return items_.at(i); }
    void Clear();
    // Index of the first registration matching the cell, or −1.
    int Find(int col, int row) const;
    // Whether a registered value (−1, −2 …, or an index) matches index `i` of `count`.
    static bool Matches(int value, int i, int count);

private:
    GridModel* grid_;
    QList<TCtrlGridCtrl> items_;
};

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QObject* parent = nullptr);
    ~GridModel() override;

    // --- The underlying grid -----------------------------------------------------------------
    int RowCount() const { return rowCount_; }
    int ColCount() const { return colCount_; }
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void setRowCount(int n);
    void setColCount(int n);   // the column definitions follow
    void setFixedRows(int n);
    void setFixedCols(int n);

    // Cells[col, row]; outside the grid: an empty text, and writes are dropped.
    QString Cells(int col, int row) const;
    void setCells(int col, int row, const QString& text);
    // Row `row` as a list of ColCount texts.
    QStringList Rows(int row) const;
    void setRows(int row, const QStringList& cells);   // cells beyond ColCount are dropped, missing ones emptied

    int Col() const { return current_.col; }
    int Row() const { return current_.row; }
    void setCol(int col) { setCurrent(col, current_.row); }
    void setRow(int row) { setCurrent(current_.col, row); }
    // Makes the cell current; the selection becomes that cell (its row in row-select).
    void setCurrent(int col, int row);
    // Moves the current cell keeping the anchor (a shift-move or a drag); without range-select as setCurrent.
    void extendTo(int col, int row);
    // The selection rectangle; with row-select it spans FixedCols .. last.
    TGridRect Selection() const;
    // As the toolkit: the anchor takes the top-left corner, the current cell the bottom-right one.
    void setSelection(const TGridRect& r);
    // Anchor and current cell at once (the view's mouse and keyboard selection).
    void setAnchorAndCurrent(int anchorCol, int anchorRow, int col, int row);

    // Options.
    bool RowSelect() const { return rowSelect_; }
    bool RangeSelect() const { return rangeSelect_; }
    bool Editing() const { return editing_; }
    bool AlwaysShowEditor() const { return alwaysShowEditor_; }
    void setRowSelect(bool b);
    void setRangeSelect(bool b);
    void setEditing(bool b);
    void setAlwaysShowEditor(bool b);
    // Whether the in-place editor is active; kept by the view, and by SetEditType without one.
    bool EditorMode() const { return editorMode_; }
    void setEditorMode(bool b);

    // The view's viewport, in rows: the first visible data row and the number of fully visible data rows.
    int TopRow() const { return topRow_; }
    int VisibleRowCount() const { return visibleRows_; }
    void setViewportRows(int topRow, int visibleRows);

    // Column widths and the default sizes, in pixels (the view follows them).
    int DefaultColWidth() const { return defaultColWidth_; }
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultColWidth(int w);
    void setDefaultRowHeight(int h);
    int ColWidths(int col) const;
    void setColWidths(int col, int w);

    // Look.
    const QColor& Color() const { return color_; }
    void setColor(const QColor& c);
    const QFont& Font() const { return font_; }
    void setFont(const QFont& f);

    // --- What TSGridEx adds ------------------------------------------------------------------
    TGridColumns& GridColumns() { return columns_; }
    const TGridColumns& GridColumns() const { return columns_; }
    // The definition of a column, or nullptr beyond the definitions.
    const TGridColumn* column(int col) const { return columns_.at(col); }
    TCtrlGridCtrls& GridCtrls() { return ctrls_; }
    const TCtrlGridCtrls& GridCtrls() const { return ctrls_; }

    bool ShowControls() const { return showControls_; }
    void setShowControls(bool b);
    TGridStyle GridStyle() const { return gridStyle_; }
    void setGridStyle(TGridStyle s);
    // Where Enter moves the input (Houkou = direction).
    TGridHoukou GridHoukou() const { return gridHoukou_; }
    void setGridHoukou(TGridHoukou h) { gridHoukou_ = h; }
    // The column typing starts in when it follows row editing (−1: column 2).
    int GridInpCol() const { return gridInpCol_; }
    void setGridInpCol(int c) { gridInpCol_ = c; }
    // The colour of the even data rows under gsStriped.
    const QColor& StripeColor() const { return stripeColor_; }
    void setStripeColor(const QColor& c);
    // The colour of the selected cells.
    const QColor& CellSelectColor() const { return cellSelectColor_; }
    void setCellSelectColor(const QColor& c);
    // The colour of the current cell (the misspelt name is the one the screens use).
    const QColor& CellForcusColor() const { return cellForcusColor_; }
    void setCellForcusColor(const QColor& c);
    // Whether the cells become row lines (texts joined by ","): then "," and "'" are replaced as
    // they are typed or pasted. On by default; a grid whose rows are comma text may switch it off.
    bool RowLineText() const { return rowLineText_; }
    void setRowLineText(bool b) { rowLineText_ = b; }

    // What mouse and keys do now (set by SetEditType, cycled by ToggleEditType).
    GridEditType EditType() const { return editType_; }
    // The mode last set or shown by EditModeText.
    GridEditMode EditModeIndex() const { return editModeIndex_; }
    // What the last row or cell copy took: per row, its cells one per line (row copy) or joined
    // by "," (cell copy). Shared by the row and cell pastes; a host may replace it.
    QStringList& CopyBuffer() { return copyBuffer_; }
    const QStringList& CopyBuffer() const { return copyBuffer_; }

    // --- Operations ----------------------------------------------------------------------------
    // Runs a row operation on the selected rows (commits the typed value first).
    void RowEdit(RowOp op);
    // Runs a cell operation on the selection (commits the typed value first).
    void CellEdit(CellOp op);
    // The status text of the current mode; records that mode as EditModeIndex.
    QString EditModeText();
    void SetEditType(GridEditType type);
    // Switches to a mode and takes the focus to the current cell.
    void SetEditMode(GridEditMode mode);
    // Calls SetEditMode with the sender's "tag" property (a GridEditMode number).
    void SetEditModeByTag(QObject* sender);
    // The double-click action; (col, row) is the cell under the mouse pointer.
    void ToggleEditType(int col, int row);
    // Typing with Enter moving this way, starting at the selection's first cell.
    void SetInputDirection(TGridHoukou direction);
    // Typing at the selection's first cell (the GridInpCol column when coming from row editing).
    void EnterInputMode();
    // Enter while typing: the next cell in the input direction, skipping a column that may not be
    // modified, wrapping at the grid's edges.
    void EnterAdvance();
    // Step 1 of EnterAdvance alone (the direction), as Enter in a cell control moves.
    void EnterDirectionStep();
    void MoveTo(MovePos pos);
    // Inserts a blank row before `index`; false outside the grid.
    bool InsertRow(int index);
    // Removes row `index`; false outside the grid or when it is the last data row.
    bool DeleteRow(int index);
    // Makes the cell current and asks the view to point the mouse at it and take the focus.
    void GoCell(int col, int row);
    // Cell editing with that one cell selected.
    void GoCellEdit(int col, int row);

    // The cell may be modified (columns beyond the definitions always).
    bool CanEdit(int col) const;
    // The integer-column rule for one typed character.
    bool AcceptsChar(int col, QChar c) const;
    // Stores an edited text the way the editor and the cell controls do ("-" → "-0" in integer columns).
    // Returns false when the column may not be modified.
    bool SetEditText(int col, int row, const QString& text);
    // The control that applies to a cell: a registration matches, editing is on and ShowControls is set.
    QObject* ControlFor(int col, int row) const;
    int ControlIndexFor(int col, int row) const;

    // Asks the view to write what is being typed (editor or cell control) into its cell.
    // Every reader of many cells (the utilities) calls it first, so no typed value is lost.
    void CommitEdit();
    void setEditCommitter(std::function<void()> f) { committer_ = std::move(f); }
    const std::function<void()>& editCommitter() const { return committer_; }

    // Bulk writes: cell changes inside are announced once, as a reset, at the end.
    void beginBulk();
    void endBulk();
    // Direct access for fast bulk fills (between beginBulk and endBulk).
    QList<QString>& rowCells(int row) { return rows_.cells(row); }
    const QList<QString>& rowCells(int row) const { return rows_.readCells(row); }
    // Fills a row from a row line without cutting it into cells (bulk): the data cells become the
    // line's fields as SplitToFields cuts them, those beyond the columns dropped; the first fixed
    // column shows `number` (−1 leaves the fixed cells as they are). The line is cut only when
    // the row's cells are read or written, so a grid can take a whole sheet for little more than
    // the lines themselves.
    void setRowLine(int row, const QString& line, int number);
    // setRowLine(first + k, lines[k], first + k) for every line (bulk), sharing the list itself:
    // filling takes the same time whatever the lines hold, and the grid adds one reference to the
    // list, not one per line.
    void setRowLines(int first, const QStringList& lines);
    // Rows from..to−1, filled by setRowLines, hold their own row lines with text: the caller saw
    // holdsRowLine true for these very lines under the present column shape.
    void markOwnRowLines(int from, int to) { rows_.markOwnLines(from, to); }
    // Whether the rows still share this very list (filled by setRowLines); for tests and measurements.
    bool sharesRowLines(const QStringList& lines) const { return rows_.sharesLines(lines); }
    // The first fixed column of a row shows `number` (≥ 0) right-aligned in `width` characters (bulk).
    void setRowNumber(int row, int number, int width);
    // Empties the data cells of a row (bulk).
    void clearRowData(int row) { rows_.clearData(row); }
    // The data cells each trimmed of the codes 0–32, line breaks inside turned into blanks, and
    // joined by ","; whether every data cell is empty. Neither cuts a row that still holds its line.
    QString rowLine(int row) const { return rows_.rowLine(row); }
    bool isBlankRow(int row) const { return rows_.isBlank(row); }
    // Whether a row still holds this very text (shared, not an equal copy) as its row line, and
    // that line holds more than separators and blanks. Reads no text: a sheet that comes back
    // unchanged is recognised without touching its lines.
    bool holdsRowLine(int row, const QString& line) const { return rows_.holdsLine(row, line); }

    // --- Qt face -------------------------------------------------------------------------------
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QModelIndex cellIndex(int col, int row) const;
    int gridRow(const QModelIndex& index) const { return index.row() + fixedRows_; }
    int gridCol(const QModelIndex& index) const { return index.column() + fixedCols_; }
    // Text of a fixed cell as drawn: row 0 shows the column caption when its trimmed text is empty.
    QString fixedCellText(int col, int row) const;
    // Background of a data cell before the selected/focused colours: stripes or column colour, then
    // the highlight of the input modes.
    QColor cellBackground(int col, int row) const;

Q_SIGNALS:
    void currentCellChanged(int col, int row);
    void selectionMoved();
    void optionsChanged();
    void showEditorRequested();
    void hideEditorRequested();
    // The current cell is selected again (SetEditType 2), so that a cell control is shown.
    void cellReselected();
    void goCellRequested(int col, int row);
    void repaintRequested();
    void controlAdded(int index);
    void columnWidthsChanged();
    void viewportScrollRequested(int topRow);

private:
    friend class TGridColumns;
    friend class TCtrlGridCtrls;
    struct Cell { int col = 0, row = 0; };
    void columnChanged(int index, bool repaint);
    void clampCurrent();
    void announceSelection(const Cell& oldCur, const TGridRect& oldSel);
    void setOptions(bool rowSelect, bool rangeSelect, bool editing, bool alwaysShow);
    QString rowBufferText(int row) const;
    QStringList copiedRow(qsizetype k) const;
    void emitCellsChanged(const TGridRect& r);
    void advance(bool canEditStep);
    void selectCellForCellEditing(int col, int row);

    // The row's cells; cuts a row that still holds its line.
    QList<QString>& splitRow(int row) const { return rows_.cells(row); }
    // Removes a column's cells from every row (the column definitions follow).
    void removeColumnCells(int col);

    int rowCount_ = 5, colCount_ = 4, fixedRows_ = 1, fixedCols_ = 1;
    // Mutable: reading a cell of a row that still holds its line cuts the line into cells.
    mutable GridRowStore rows_{rowCount_, colCount_, fixedCols_};
    Cell current_{1, 1}, anchor_{1, 1};
    bool rowSelect_ = false, rangeSelect_ = false, editing_ = true, alwaysShowEditor_ = false;
    bool editorMode_ = false;
    int topRow_ = 1, visibleRows_ = 10;
    int defaultColWidth_ = 64, defaultRowHeight_ = 20;
    QList<int> colWidths_;
    QColor color_ = Qt::white;
    QFont font_;
    TGridColumns columns_{this};
    TCtrlGridCtrls ctrls_{this};
    bool showControls_ = true;
    TGridStyle gridStyle_ = gsNormal;
    TGridHoukou gridHoukou_ = gsDown;
    int gridInpCol_ = -1;
    QColor stripeColor_ = Qt::white;
    QColor cellSelectColor_ = TColorToQColor(13303754);
    QColor cellForcusColor_ = TColorToQColor(16769535);
    bool rowLineText_ = true;
    GridEditType editType_ = GridEditType::RowSelect;
    GridEditMode editModeIndex_ = GridEditMode::Rows;
    QStringList copyBuffer_;
    // The rows a row copy put into the buffer, cell by cell: a cell holding a line break would
    // come back as several cells from its text. Used while the buffer still holds their texts.
    QList<QStringList> copyRows_;
    std::function<void()> committer_;
    int bulk_ = 0;
    bool bulkShape_ = false;
};
