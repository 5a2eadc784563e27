#pragma once
// The editing operations of the sheet grid, by name. The numbers are the ones the grid's row and
// cell editing (GridModel::RowEdit, GridModel::CellEdit) and the clipboard routine switch on.

// Row editing: on the selected rows.
enum class RowOp : int {
    Cut = 1,            // copy the rows to the copy buffer, then delete them
    Copy = 2,           // copy the rows to the copy buffer
    Paste = 3,          // insert the copy buffer's rows above the selection
    Delete = 4,         // delete the rows
    Clear = 5,          // empty the selected cells, the rows stay
    InsertBlank = 6,    // one blank row below the current row
    InsertFiveBlank = 7 // five blank rows below the current row
};

// Cell editing: on the selected cells, with the same copy buffer.
enum class CellOp : int { Cut = 1, Copy = 2, Paste = 3, Delete = 4, Clear = 5 };

// The clipboard entries of the frame's menu.
enum class ClipboardOp : int {
    CopyChosenColumns = 1,   // rows: chosen columns to the clipboard
    InsertAssignedRows = 2,  // rows: clipboard data inserted through the assignment dialog
    CopyCells = 3,           // cells: the selection to the clipboard
    OverwriteCells = 4       // cells: clipboard cells written over the selection
};

// The grid's call takes the number.
constexpr int OpCode(RowOp op) { return static_cast<int>(op); }
constexpr int OpCode(CellOp op) { return static_cast<int>(op); }
