/*
 * Keeps a grid's shape (column and row counts, fixed rows and columns), its cell text, column
 * definitions, column widths, current cell, selection anchor and editing options. It shows the
 * non-fixed cells to Qt views as a table model, with the model's rows and columns offset by the
 * fixed counts, and shows the fixed rows and columns as header data. Outside a bulk update, each
 * change emits the narrowest matching signal; beginBulk and endBulk nest, and the outermost pair
 * wraps everything in one model reset. Every method that moves the cursor first records the old
 * current cell and selection, then clamps to the data area, then calls announceSelection, which
 * signals only on a real difference. The edit types (row select, cell select, typing) are sets of
 * these options plus requests to hide or show the editor.
 */
#include "sheet/GridModel.h"

#include "base/TextConv.h"

#include <QVariant>
#include <algorithm>

// --- TCtrlGridCtrls ---------------------------------------------------------------------------

int TCtrlGridCtrls::AddControl(int col, int row, QObject* control, const QString& text)
{
    // Col and row are stored as given; -1 and values of -2 or less are patterns that Matches
    // interprets.
    items_.append(TCtrlGridCtrl{col, row, control, text});
    const int index = int(items_.size()) - 1;
    // The new entry's index is its position in the list, which is what controlAdded reports.
    Q_EMIT grid_->controlAdded(index);
    return index;
}

void TCtrlGridCtrls::Clear()
{
    // Clearing the list emits no signal.
    items_.clear();
}

// -1 matches any position, and -2 or less counts from the end. With a count of 5, -2 matches 4 and
// -3 matches 3; any other value must equal the position.
bool TCtrlGridCtrls::Matches(int value, int i, int count)
{
    if (value == -1)
        return true;
    if (value <= -2)
        return i == count + value + 1;
    return value == i;
}

int TCtrlGridCtrls::Find(int col, int row) const
{
    for (int i = 0; i < items_.size(); ++i) {
        const TCtrlGridCtrl& it = items_.at(i);
        // Entries with a null control are skipped, and the first matching entry wins.
        if (it.Control && Matches(it.Col, col, grid_->ColCount()) && Matches(it.Row, row, grid_->RowCount()))
            return i;
    }
    return -1;
}

// --- GridModel: shape and cells -----------------------------------------------------------------

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent)
{
    // The widths and the column definitions are sized to the starting column count.
    colWidths_ = QList<int>(colCount_, defaultColWidth_);
    columns_.resize(colCount_);
    // Starts with editing on and no row select, range select or always-shown editor; setOptions
    // also sets the anchor to the current cell.
    setOptions(false, false, true, false);
}

GridModel::~GridModel() = default;

void GridModel::beginBulk()
{
    // Only the outermost begin commits the open edit and starts the reset; nested calls only count
    // up.
    if (bulk_++ == 0) {
        CommitEdit();
        beginResetModel();
    }
}

void GridModel::endBulk()
{
    // Only the outermost end finishes. The current cell is clamped before endResetModel so that
    // views never see it outside the new shape, and the width, current and selection signals are
    // always sent.
    if (--bulk_ == 0) {
        clampCurrent();
        endResetModel();
        Q_EMIT columnWidthsChanged();
        Q_EMIT currentCellChanged(current_.col, current_.row);
        Q_EMIT selectionMoved();
    }
}

void GridModel::setRowCount(int n)
{
    // The count is raised to leave at least one data row; with one fixed row, asking for 0 rows
    // gives 2.
    n = std::max({n, fixedRows_ + 1, 1});
    if (n == rowCount_)
        return;
    const bool signal = bulk_ == 0;
    if (n > rowCount_) {
        // Qt rows are grid rows minus the fixed rows: growing from 5 to 8 rows with one fixed row
        // inserts model rows 4 to 6.
        if (signal)
            beginInsertRows({}, rowCount_ - fixedRows_, n - fixedRows_ - 1);
        rows_.resize(n);
        rowCount_ = n;
        if (signal)
            endInsertRows();
    } else {
        if (signal)
            beginRemoveRows({}, n - fixedRows_, rowCount_ - fixedRows_ - 1);
        rows_.resize(n);
        rowCount_ = n;
        if (signal)
            endRemoveRows();
        // Only shrinking can leave the current cell or the anchor beyond the last row.
        const Cell oc = current_;
        const TGridRect os = Selection();
        clampCurrent();
        announceSelection(oc, os);
    }
}

void GridModel::setColCount(int n)
{
    n = std::max({n, fixedCols_ + 1, 1});
    if (n == colCount_)
        return;
    // Cells, widths and column definitions are all resized between the begin and end calls, so
    // views never see them disagree.
    const bool signal = bulk_ == 0;
    if (n > colCount_) {
        if (signal)
            beginInsertColumns({}, colCount_ - fixedCols_, n - fixedCols_ - 1);
    } else if (signal) {
        beginRemoveColumns({}, n - fixedCols_, colCount_ - fixedCols_ - 1);
    }
    const bool grow = n > colCount_;
    rows_.setColCount(n);
    colWidths_.resize(n, defaultColWidth_);
    // The collection's resize appends default columns or drops them from the end;
    // TGridColumns::Add relies on this.
    columns_.resize(n);
    colCount_ = n;
    if (signal) {
        if (grow)
            endInsertColumns();
        else
            endRemoveColumns();
    }
    const Cell oc = current_;
    const TGridRect os = Selection();
    clampCurrent();
    announceSelection(oc, os);
    Q_EMIT columnWidthsChanged();
}

void GridModel::setFixedRows(int n)
{
    // At least one non-fixed row remains; a negative count becomes 0.
    n = std::clamp(n, 0, rowCount_ - 1);
    if (n == fixedRows_)
        return;
    // Changing the fixed count changes which cells are headers, so the change is wrapped in a bulk
    // reset.
    beginBulk();
    fixedRows_ = n;
    endBulk();
}

void GridModel::setFixedCols(int n)
{
    n = std::clamp(n, 0, colCount_ - 1);
    if (n == fixedCols_)
        return;
    beginBulk();
    // The row storage gets the new fixed-column count before the field changes.
    rows_.setFixedCols(n);
    fixedCols_ = n;
    endBulk();
}

QString GridModel::Cells(int col, int row) const
{
    // A cell outside the grid reads as an empty string.
    if (row < 0 || row >= rowCount_ || col < 0 || col >= colCount_)
        return {};
    return rows_.readCells(row).at(col);
}

void GridModel::setCells(int col, int row, const QString& text)
{
    if (row < 0 || row >= rowCount_ || col < 0 || col >= colCount_)
        return;
    // Writing what the cell already holds changes nothing, not even a row only read so far.
    if (rows_.readCells(row).at(col) == text)
        return;
    // splitRow gives the row's editable cell list.
    splitRow(row)[col] = text;
    if (bulk_)
        return;
    // A data cell emits dataChanged; a fixed row's cell in a data column updates that horizontal
    // header section; a fixed column's cell in a data row updates the vertical header section. A
    // corner cell, fixed in both directions, emits nothing.
    if (row >= fixedRows_ && col >= fixedCols_) {
        const QModelIndex i = cellIndex(col, row);
        Q_EMIT dataChanged(i, i);
    } else if (row < fixedRows_ && col >= fixedCols_) {
        Q_EMIT headerDataChanged(Qt::Horizontal, col - fixedCols_, col - fixedCols_);
    } else if (col < fixedCols_ && row >= fixedRows_) {
        Q_EMIT headerDataChanged(Qt::Vertical, row - fixedRows_, row - fixedRows_);
    }
}

QStringList GridModel::Rows(int row) const
{
    if (row < 0 || row >= rowCount_)
        return {};
    return rows_.readCells(row);
}

void GridModel::setRows(int row, const QStringList& cells)
{
    if (row < 0 || row >= rowCount_)
        return;
    QList<QString>& cur = splitRow(row);
    // Exactly colCount_ cells are written; missing ones become empty and extra ones are ignored.
    // Three values on a five-column grid leave the last two cells empty.
    for (int c = 0; c < colCount_; ++c)
        cur[c] = c < cells.size() ? cells.at(c) : QString();
    emitCellsChanged(TGridRect{0, row, colCount_ - 1, row});
}

// Only the cell storage loses the column; TGridColumns::Delete removes the width and the
// definition.
void GridModel::removeColumnCells(int col)
{
    rows_.removeColumn(col);
}

void GridModel::setRowLine(int row, const QString& line, int number)
{
    if (row < 0 || row >= rowCount_)
        return;
    rows_.setLine(row, line, number);
}

void GridModel::setRowLines(int first, const QStringList& lines)
{
    // All lines must fit inside the grid; otherwise none is written.
    if (first < 0 || first + lines.size() > rowCount_)
        return;
    rows_.setLines(first, lines);
}

void GridModel::setRowNumber(int row, int number, int width)
{
    if (row < 0 || row >= rowCount_)
        return;
    rows_.setNumber(row, number, width);
}

void GridModel::emitCellsChanged(const TGridRect& r)
{
    if (bulk_)
        return;
    // The rectangle is split over the data area and the two header strips. With one fixed row and
    // one fixed column, (0,0)-(3,2) emits dataChanged for (1,1)-(3,2), horizontal header sections
    // 0 to 2 and vertical sections 0 to 1.
    if (r.Bottom >= fixedRows_ && r.Right >= fixedCols_) {
        Q_EMIT dataChanged(cellIndex(std::max(r.Left, fixedCols_), std::max(r.Top, fixedRows_)),
                           cellIndex(r.Right, r.Bottom));
    }
    if (r.Top < fixedRows_ && r.Right >= fixedCols_)
        Q_EMIT headerDataChanged(Qt::Horizontal, std::max(r.Left, fixedCols_) - fixedCols_, r.Right - fixedCols_);
    if (r.Left < fixedCols_ && r.Bottom >= fixedRows_)
        Q_EMIT headerDataChanged(Qt::Vertical, std::max(r.Top, fixedRows_) - fixedRows_, r.Bottom - fixedRows_);
}

// --- Current cell and selection -------------------------------------------------------------------

void GridModel::clampCurrent()
{
    // Both the current cell and the anchor stay in the data area, never on a fixed cell.
    auto clampCell = [this](Cell& c) {
        c.col = std::clamp(c.col, fixedCols_, colCount_ - 1);
        c.row = std::clamp(c.row, fixedRows_, rowCount_ - 1);
    };
    clampCell(current_);
    clampCell(anchor_);
}

TGridRect GridModel::Selection() const
{
    // The selection is the normalized rectangle between the anchor and the current cell.
    TGridRect r{std::min(anchor_.col, current_.col), std::min(anchor_.row, current_.row),
                std::max(anchor_.col, current_.col), std::max(anchor_.row, current_.row)};
    // Row select spans every data column, whatever columns the anchor and current cell are in.
    if (rowSelect_) {
        r.Left = fixedCols_;
        r.Right = colCount_ - 1;
    }
    return r;
}

void GridModel::announceSelection(const Cell& oc, const TGridRect& os)
{
    if (bulk_)
        return;
    // currentCellChanged needs a moved current cell; selectionMoved is also sent when only the
    // rectangle changed, as when only the anchor moved.
    const bool curMoved = oc.col != current_.col || oc.row != current_.row;
    if (curMoved)
        Q_EMIT currentCellChanged(current_.col, current_.row);
    if (curMoved || !(os == Selection()))
        Q_EMIT selectionMoved();
}

void GridModel::setCurrent(int col, int row)
{
    const Cell oc = current_;
    const TGridRect os = Selection();
    // Setting the current cell collapses the selection to that one cell.
    current_ = Cell{col, row};
    clampCurrent();
    anchor_ = current_;
    announceSelection(oc, os);
}

void GridModel::extendTo(int col, int row)
{
    // Without range select, extending only moves the current cell.
    if (!rangeSelect_) {
        setCurrent(col, row);
        return;
    }
    const Cell oc = current_;
    const TGridRect os = Selection();
    current_ = Cell{col, row};
    clampCurrent();
    announceSelection(oc, os);
}

void GridModel::setSelection(const TGridRect& r)
{
    const Cell oc = current_;
    const TGridRect os = Selection();
    // The anchor takes the top-left corner and the current cell the bottom-right one, whichever
    // way the rectangle was given.
    anchor_ = Cell{std::min(r.Left, r.Right), std::min(r.Top, r.Bottom)};
    current_ = Cell{std::max(r.Left, r.Right), std::max(r.Top, r.Bottom)};
    clampCurrent();
    announceSelection(oc, os);
}

void GridModel::setAnchorAndCurrent(int anchorCol, int anchorRow, int col, int row)
{
    // With neither range nor row select, only the target cell becomes current.
    if (!rangeSelect_ && !rowSelect_) {
        setCurrent(col, row);
        return;
    }
    const Cell oc = current_;
    const TGridRect os = Selection();
    anchor_ = Cell{anchorCol, anchorRow};
    current_ = Cell{col, row};
    clampCurrent();
    announceSelection(oc, os);
}

// --- Options ----------------------------------------------------------------------------------------

void GridModel::setOptions(bool rowSelect, bool rangeSelect, bool editing, bool alwaysShow)
{
    const Cell oc = current_;
    const TGridRect os = Selection();
    rowSelect_ = rowSelect;
    rangeSelect_ = rangeSelect;
    editing_ = editing;
    alwaysShowEditor_ = alwaysShow;
    // Turning range select off collapses the selection onto the current cell.
    if (!rangeSelect_)
        anchor_ = current_;
    // optionsChanged is emitted even when no option changed.
    Q_EMIT optionsChanged();
    announceSelection(oc, os);
}

// Each single-option setter goes through setOptions, so the collapse rule and the signals apply.
void GridModel::setRowSelect(bool b) { setOptions(b, rangeSelect_, editing_, alwaysShowEditor_); }
void GridModel::setRangeSelect(bool b) { setOptions(rowSelect_, b, editing_, alwaysShowEditor_); }
void GridModel::setEditing(bool b) { setOptions(rowSelect_, rangeSelect_, b, alwaysShowEditor_); }
void GridModel::setAlwaysShowEditor(bool b) { setOptions(rowSelect_, rangeSelect_, editing_, b); }

void GridModel::setEditorMode(bool b)
{
    editorMode_ = b;
}

void GridModel::setViewportRows(int topRow, int visibleRows)
{
    topRow_ = topRow;
    visibleRows_ = std::max(1, visibleRows);
}

void GridModel::setDefaultColWidth(int w)
{
    // Only columns still at the old default width follow the new one. Changing the default from 64
    // to 80 widens a 64 column to 80 and leaves a 100 column alone.
    for (int& cw : colWidths_)
        if (cw == defaultColWidth_)
            cw = w;
    defaultColWidth_ = w;
    Q_EMIT columnWidthsChanged();
}

void GridModel::setDefaultRowHeight(int h)
{
    defaultRowHeight_ = h;
    Q_EMIT columnWidthsChanged();
}

int GridModel::ColWidths(int col) const
{
    // An index outside the columns reads as the default width.
    return col >= 0 && col < colWidths_.size() ? colWidths_.at(col) : defaultColWidth_;
}

void GridModel::setColWidths(int col, int w)
{
    if (col < 0 || col >= colWidths_.size() || colWidths_.at(col) == w)
        return;
    colWidths_[col] = w;
    Q_EMIT columnWidthsChanged();
}

void GridModel::setColor(const QColor& c)
{
    color_ = c;
    Q_EMIT repaintRequested();
}

void GridModel::setFont(const QFont& f)
{
    font_ = f;
    Q_EMIT repaintRequested();
}

void GridModel::setShowControls(bool b)
{
    showControls_ = b;
    Q_EMIT optionsChanged();
    // Turning the controls on also asks for the current cell to be selected again.
    if (b)
        Q_EMIT cellReselected();
}

void GridModel::setGridStyle(TGridStyle s) { gridStyle_ = s; Q_EMIT repaintRequested(); }
void GridModel::setStripeColor(const QColor& c) { stripeColor_ = c; Q_EMIT repaintRequested(); }
void GridModel::setCellSelectColor(const QColor& c) { cellSelectColor_ = c; Q_EMIT repaintRequested(); }
void GridModel::setCellForcusColor(const QColor& c) { cellForcusColor_ = c; Q_EMIT repaintRequested(); }

void GridModel::columnChanged(int index, bool repaint)
{
    // Inside a bulk update nothing is signalled; the reset in endBulk covers it.
    if (bulk_)
        return;
    // A fixed column has no horizontal header section, so only repaint applies to it.
    if (index >= fixedCols_)
        Q_EMIT headerDataChanged(Qt::Horizontal, index - fixedCols_, index - fixedCols_);
    if (repaint)
        Q_EMIT repaintRequested();
}

// --- Rules ----------------------------------------------------------------------------------------

bool GridModel::CanEdit(int col) const
{
    // A column beyond the definitions is editable.
    const TGridColumn* c = column(col);
    return !c || c->CanEdit();
}

bool GridModel::AcceptsChar(int col, QChar ch) const
{
    const TGridColumn* c = column(col);
    if (!c || c->DataType() != dtInteger)
        return true;
    // Integer columns take control characters (below 32), space, plus, minus, the point and
    // digits; every other column takes any character.
    const char16_t u = ch.unicode();
    return u < 32 || u == u' ' || u == u'+' || u == u'-' || u == u'.' || (u >= u'0' && u <= u'9');
}

bool GridModel::SetEditText(int col, int row, const QString& text)
{
    if (!CanEdit(col))
        return false;
    const TGridColumn* c = column(col);
    // A lone minus sign in an integer column is stored as "-0".
    if (c && c->DataType() == dtInteger && text == QStringLiteral("-"))
        setCells(col, row, QStringLiteral("-0"));
    else
        setCells(col, row, text);
    return true;
}

int GridModel::ControlIndexFor(int col, int row) const
{
    // Cell controls are offered only while editing is on and controls are shown.
    if (!editing_ || !showControls_)
        return -1;
    return ctrls_.Find(col, row);
}

QObject* GridModel::ControlFor(int col, int row) const
{
    const int i = ControlIndexFor(col, row);
    return i < 0 ? nullptr : ctrls_.Items(i).Control.data();
}

void GridModel::CommitEdit()
{
    // The static flag blocks a nested commit, so a committer that leads back here runs once; it is
    // shared by every GridModel.
    static bool busy = false;
    if (committer_ && !busy) {
        busy = true;
        committer_();
        busy = false;
    }
}

// --- Edit types and modes ---------------------------------------------------------------------------

QString GridModel::EditModeText()
{
    // Row select is checked first, then range select, then the input direction; each branch also
    // records the matching edit mode.
    if (rowSelect_) {
        editModeIndex_ = GridEditMode::Rows;
        return QStringLiteral(u"行編集");
    }
    if (rangeSelect_) {
        editModeIndex_ = GridEditMode::Cells;
        return QStringLiteral(u"ｾﾙ編集");
    }
    if (gridHoukou_ == gsRight) {
        editModeIndex_ = GridEditMode::InputRight;
        return QStringLiteral(u"入力後 右へ");
    }
    editModeIndex_ = GridEditMode::InputDown;
    return QStringLiteral(u"入力後 下へ");
}

void GridModel::SetEditType(GridEditType type)
{
    switch (type) {
    // Row selection hides the editor and turns on row and range select with editing off.
    case GridEditType::RowSelect:
        Q_EMIT hideEditorRequested();
        editorMode_ = false;
        setOptions(true, true, false, false);
        break;
    case GridEditType::CellSelect: {
        Q_EMIT hideEditorRequested();
        editorMode_ = false;
        // Measured before row-select goes off: a row selection spans every data column.
        const TGridRect s = Selection();
        setOptions(false, true, false, false);
        // When the old selection was more than one column wide, the current cell goes to column 2
        // of its row.
        if (s.Right > s.Left)
            setCurrent(2, current_.row);
        break;
    }
    case GridEditType::Typing:
        // Typing is single-cell editing with the editor always shown; it shows the editor and
        // selects the cell again.
        setOptions(false, false, true, true);
        editorMode_ = true;
        Q_EMIT showEditorRequested();
        Q_EMIT cellReselected();
        break;
    default:
        // An unknown type leaves the recorded type unchanged and does not repaint.
        return;
    }
    editType_ = type;
    Q_EMIT repaintRequested();
}

void GridModel::SetEditMode(GridEditMode mode)
{
    // The mode is stored first; then the matching type or direction is applied, and GoCell
    // requests the current cell.
    editModeIndex_ = mode;
    switch (mode) {
    case GridEditMode::Rows: SetEditType(GridEditType::RowSelect); break;
    case GridEditMode::Cells: SetEditType(GridEditType::CellSelect); break;
    case GridEditMode::InputRight: SetInputDirection(gsRight); break;
    case GridEditMode::InputDown: SetInputDirection(gsDown); break;
    }
    GoCell(current_.col, current_.row);
}

void GridModel::SetEditModeByTag(QObject* sender)
{
    // The sender's integer "tag" property is taken as the mode; a null sender is ignored.
    if (sender)
        SetEditMode(GridEditMode(sender->property("tag").toInt()));
}

void GridModel::ToggleEditType(int col, int row)
{
    // The types cycle from row select to cell select (at the given cell), then to typing and back
    // to row select.
    switch (editType_) {
    case GridEditType::RowSelect:
        selectCellForCellEditing(col, row);
        SetEditType(GridEditType::CellSelect);
        break;
    case GridEditType::CellSelect:
        SetEditType(GridEditType::Typing);
        break;
    case GridEditType::Typing:
        SetEditType(GridEditType::RowSelect);
        break;
    }
}

void GridModel::SetInputDirection(TGridHoukou direction)
{
    gridHoukou_ = direction;
    // Setting the direction always re-enters input mode at the selection.
    EnterInputMode();
}

void GridModel::EnterInputMode()
{
    const TGridRect s = Selection();
    // With row select, input starts at gridInpCol_, or at column 2 when it is -1; otherwise it
    // starts at the selection's left column. The row is always the selection's top, measured
    // before the options change.
    const int column = rowSelect_ ? (gridInpCol_ == -1 ? 2 : gridInpCol_) : s.Left;
    // Cell select turns row select off first, so setCurrent lands on one cell before typing
    // starts.
    SetEditType(GridEditType::CellSelect);
    setCurrent(column, s.Top);
    SetEditType(GridEditType::Typing);
}

void GridModel::EnterAdvance()
{
    advance(true);
}

void GridModel::EnterDirectionStep()
{
    advance(false);
}

void GridModel::advance(bool canEditStep)
{
    const int lastCol = colCount_ - 1, lastRow = rowCount_ - 1;
    const bool canEdit = !canEditStep || CanEdit(current_.col);
    int col = current_.col, row = current_.row;
    enum { None, Down, Right } key = None;
    // Moving down from the last row wraps to the first data row of the next column, and from the
    // last column back to the first data column. With data rows 1 to 9, (3,9) goes to (4,1) and
    // (3,5) goes to (3,6). Moving right wraps rows the same way.
    if (gridHoukou_ == gsDown) {
        if (row == lastRow) {
            row = fixedRows_;
            col = col == lastCol ? fixedCols_ : col + 1;
        } else {
            key = Down;
        }
    } else {
        if (col == lastCol) {
            col = fixedCols_;
            row = row == lastRow ? fixedRows_ : row + 1;
        } else {
            key = Right;
        }
    }
    // With canEditStep on and a current column that can't be edited, the step goes right instead,
    // wrapping to the next row or, on the last row, to the first data row.
    if (!canEdit) {
        if (col < lastCol) {
            ++col;
        } else if (row < lastRow) {
            col = fixedCols_;
            ++row;
        } else {
            row = fixedRows_;
        }
        key = Right;
    }
    if (key == Down && row < lastRow)
        ++row;
    else if (key == Right && col < lastCol)
        ++col;
    // The editor is hidden before the move and shown again only when editing is on with the editor
    // always shown.
    Q_EMIT hideEditorRequested();
    setCurrent(col, row);
    if (editing_ && alwaysShowEditor_)
        Q_EMIT showEditorRequested();
}

void GridModel::MoveTo(MovePos pos)
{
    int row = current_.row;
    switch (pos) {
    case MovePos::Top:
        // Top asks for row 1, which setCurrent clamps to the data area.
        row = 1;
        break;
    case MovePos::PageUp:
        // At the top visible row, PageUp goes up by visibleRows_+1, stopping at the first data
        // row; elsewhere it goes to the top visible row. With top row 20 and 10 visible rows, 20
        // goes to 9.
        row = row == topRow_ ? std::max(row - visibleRows_ - 1, fixedRows_) : topRow_;
        break;
    case MovePos::PageDown:
        // PageDown adds visibleRows_-1, stopping at the last row: with 10 visible rows, 20 goes to
        // 29.
        row = std::min(row + visibleRows_ - 1, rowCount_ - 1);
        break;
    case MovePos::Bottom:
        row = rowCount_ - 1;
        break;
    default:
        return;   // a tag outside the moves
    }
    setCurrent(current_.col, row);
    Q_EMIT repaintRequested();
}

void GridModel::GoCell(int col, int row)
{
    setCurrent(col, row);
    // The request carries the cell after clamping.
    Q_EMIT goCellRequested(current_.col, current_.row);
}

void GridModel::GoCellEdit(int col, int row)
{
    selectCellForCellEditing(col, row);
    SetEditType(GridEditType::CellSelect);
}

void GridModel::selectCellForCellEditing(int col, int row)
{
    // The named cell, not its whole row: else cell editing would move it to column 2.
    if (rowSelect_)
        setOptions(false, rangeSelect_, editing_, alwaysShowEditor_);
    setCurrent(col, row);
}

// --- Qt face ---------------------------------------------------------------------------------------

int GridModel::rowCount(const QModelIndex& parent) const
{
    // Qt sees only the data rows, and no index has child rows.
    return parent.isValid() ? 0 : rowCount_ - fixedRows_;
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : colCount_ - fixedCols_;
}

QModelIndex GridModel::cellIndex(int col, int row) const
{
    // Fixed cells and cells outside the grid have no model index.
    if (row < fixedRows_ || col < fixedCols_ || row >= rowCount_ || col >= colCount_)
        return {};
    return index(row - fixedRows_, col - fixedCols_);
}

static Qt::Alignment QtAlignment(TAlignment a)
{
    switch (a) {
    case taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    // Left alignment covers taLeftJustify and any other value.
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int col = gridCol(index), row = gridRow(index);
    const TGridColumn* c = column(col);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return rows_.readCells(row).at(col);
    case Qt::FontRole:
        // A column beyond the definitions uses the grid's font.
        return c ? c->Font() : font_;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(QtAlignment(c ? c->Alignment() : taLeftJustify));
    case Qt::BackgroundRole:
        return cellBackground(col, row);
    default:
        return {};
    }
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole)
        return false;
    // Only EditRole is accepted, and it goes through SetEditText so that the editability and
    // lone-minus rules apply.
    return SetEditText(gridCol(index), gridRow(index), value.toString());
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid index claims to be editable; SetEditText refuses columns that can't be edited.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QString GridModel::fixedCellText(int col, int row) const
{
    const QString t = Cells(col, row);
    // Only in the top fixed row, an empty cell (after TrimControls) shows the column's caption.
    if (row == 0 && TrimControls(t).isEmpty()) {
        if (const TGridColumn* c = column(col))
            return c->Caption();
    }
    return t;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section < 0)
        return {};
    if (orientation == Qt::Horizontal) {
        const int col = section + fixedCols_;
        if (col >= colCount_)
            return {};
        const TGridColumn* c = column(col);
        switch (role) {
        case Qt::DisplayRole: {
            QStringList lines;
            // A column's header text is its fixed rows joined by line feeds. With two fixed rows,
            // an empty row 0 and "kg" in row 1, it reads as the caption, a line feed, then "kg".
            for (int r = 0; r < fixedRows_; ++r)
                lines << fixedCellText(col, r);
            return lines.join(u'\n');
        }
        case Qt::FontRole:
            return c ? c->FixCellFont() : font_;
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(QtAlignment(c ? c->FixAlignment() : taLeftJustify));
        default:
            return {};
        }
    }
    const int row = section + fixedRows_;
    if (row >= rowCount_)
        return {};
    // Every row header takes its font and alignment from column 0's fixed-cell settings.
    const TGridColumn* c = column(0);
    switch (role) {
    case Qt::DisplayRole: {
        // With one fixed column, the row storage's first fixed text is shown; with several, their
        // cells are joined by spaces.
        if (fixedCols_ == 1)
            return rows_.firstFixedText(row);
        QStringList parts;
        for (int k = 0; k < fixedCols_; ++k)
            parts << rows_.readCells(row).at(k);
        return parts.join(u' ');
    }
    case Qt::FontRole:
        return c ? c->FixCellFont() : font_;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(QtAlignment(c ? c->FixAlignment() : taLeftJustify));
    default:
        return {};
    }
}

QColor GridModel::cellBackground(int col, int row) const
{
    QColor bg;
    if (gridStyle_ == gsStriped) {
        // In the striped style, odd rows get the grid colour and even rows the stripe colour;
        // otherwise the column's colour is used, or the grid's beyond the definitions.
        bg = (row % 2 == 1) ? color_ : stripeColor_;
    } else {
        const TGridColumn* c = column(col);
        bg = c ? c->Color() : color_;
    }
    // The row being filled in (input moving right) or the column (input moving down).
    const TGridRect s = Selection();
    // In an input mode, the row being filled in (moving right) or the column (moving down) is
    // drawn in the highlight colour, overriding the style.
    if ((editModeIndex_ == GridEditMode::InputRight && row == s.Top)
        || (editModeIndex_ == GridEditMode::InputDown && col == s.Left))
        bg = QColor(255, 255, 230);
    return bg;
}
